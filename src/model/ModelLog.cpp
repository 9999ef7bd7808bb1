// SPDX-License-Identifier: MIT
#include "model/ModelLog.h"

namespace brimlet {

// Debug output is off unless diagnostics are switched on.
Q_LOGGING_CATEGORY(modelLog, "brimlet.model", QtWarningMsg)

} // namespace brimlet
