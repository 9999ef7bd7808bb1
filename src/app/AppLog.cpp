// SPDX-License-Identifier: MIT
#include "app/AppLog.h"

namespace brimlet {

// Debug output is off unless diagnostics are switched on.
Q_LOGGING_CATEGORY(appLog, "brimlet.app", QtWarningMsg)

} // namespace brimlet
