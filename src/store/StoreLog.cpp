// SPDX-License-Identifier: MIT
#include "store/StoreLog.h"

namespace brimlet {

// Debug output is off unless diagnostics are switched on.
Q_LOGGING_CATEGORY(storeLog, "brimlet.store", QtWarningMsg)

} // namespace brimlet
