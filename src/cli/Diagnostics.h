// SPDX-License-Identifier: MIT
#pragma once

namespace brimlet {

// Whether diagnostics were asked for by the environment (BRIMLET_DEBUG=1).
bool diagnosticsRequestedByEnvironment();

// Installs the process's message handler. Off, nothing reaches standard error: Qt's own
// warnings can carry paths and window titles. On, the brimlet.* categories (counts, codes,
// type names, timings) are switched to debug and written to standard error; everything
// else is still dropped.
void setUpDiagnostics(bool enabled);

// Whether diagnostics are on.
bool diagnosticsEnabled();

} // namespace brimlet
