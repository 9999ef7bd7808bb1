// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

namespace brimlet {

// Diagnostics of the model layer: counts, codes, type names and timings only.
Q_DECLARE_LOGGING_CATEGORY(modelLog)

} // namespace brimlet
