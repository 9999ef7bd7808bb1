// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Selection.h"
#include "capture/SnapshotBoard.h"

#include <QObject>

#include <memory>

namespace brimlet {

class ClipboardEngine;

// An X11 selection as a board: CLIPBOARD, or PRIMARY for the selection history. An engine
// thread with its own X connection follows owner changes and publishes immutable
// snapshots; every call here reads the latest snapshot and never waits on another program.
// Writing publishes the written item at once and leaves the takeover to the engine, which
// serves the item from memory and reports a takeover the X server refused. Without an X
// display, or once the connection is lost, the board is `denied`.
class X11Clipboard final : public SnapshotBoard {
    Q_OBJECT
public:
    explicit X11Clipboard(QObject* parent = nullptr);
    // A board of PRIMARY starts unwatched: nothing is asked of its owners until
    // setWatched(true).
    explicit X11Clipboard(Selection selection, QObject* parent = nullptr);
    ~X11Clipboard() override;

    // Whether the board reached an X server.
    bool isConnected() const;
    // Whether a pointer button is held, asked on the board's own connection.
    std::optional<bool> pointerButtonsDown() const;

signals:
    // Another program (or this one) started a drag: it took XdndSelection. Only the
    // CLIPBOARD board reports drags.
    void dragStarted();

private:
    BoardEngine& engine() const override;

    std::unique_ptr<ClipboardEngine> m_engine;
};

} // namespace brimlet
