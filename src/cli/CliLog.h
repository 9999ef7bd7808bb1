// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

namespace brimlet {

// Diagnostics of the cli layer: counts, codes, type names and timings only.
Q_DECLARE_LOGGING_CATEGORY(cliLog)

} // namespace brimlet
