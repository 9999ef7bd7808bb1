// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

namespace brimlet {

// The store's diagnostics: SQLite result codes, counts and timings, never content or paths.
Q_DECLARE_LOGGING_CATEGORY(storeLog)

} // namespace brimlet
