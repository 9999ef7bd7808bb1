// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"

#include <QObject>
#include <QTest>

#include <optional>

namespace brimlet {

// Runs the event loop until the board has answered its latest write, at most timeoutMs;
// true when the write holds.
inline bool writeHeld(Clipboard& board, int timeoutMs)
{
    QObject context;
    std::optional<bool> held;
    board.whenWriteAnswered(&context, [&held](bool answer) { held = answer; });
    return QTest::qWaitFor([&held] { return held.has_value(); }, timeoutMs) && *held;
}

} // namespace brimlet
