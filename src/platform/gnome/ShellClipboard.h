// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Selection.h"
#include "capture/SnapshotBoard.h"

#include <memory>

namespace brimlet {

class ShellBridge;
class ShellEngine;

// The clipboard (or the primary selection) of a GNOME Wayland session, as the Brimlet
// extension reports it: each change names the offered MIME types and the window that had the
// keyboard, and the board reads the types the reader wants through the extension, each with
// a deadline and a size limit, on the main thread without ever waiting. A copy made while
// one of our windows has the keyboard goes through our own Wayland clipboard with every
// type; otherwise the extension offers the one type that suits the clip best.
class ShellClipboard final : public SnapshotBoard {
public:
    ShellClipboard(ShellBridge& bridge, Selection selection, QObject* parent = nullptr);
    ~ShellClipboard() override;

    UserText deniedReason() const override;

private:
    BoardEngine& engine() const override;

    ShellBridge& m_bridge;
    std::unique_ptr<ShellEngine> m_engine;
};

} // namespace brimlet
