// SPDX-License-Identifier: MIT
#include "cli/CliLog.h"

namespace brimlet {

// Debug output is off unless diagnostics are switched on.
Q_LOGGING_CATEGORY(cliLog, "brimlet.cli", QtWarningMsg)

} // namespace brimlet
