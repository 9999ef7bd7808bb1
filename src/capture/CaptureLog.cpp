// SPDX-License-Identifier: MIT
#include "capture/CaptureLog.h"

namespace brimlet {

// Debug output is off unless diagnostics are switched on.
Q_LOGGING_CATEGORY(captureLog, "brimlet.capture", QtWarningMsg)

} // namespace brimlet
