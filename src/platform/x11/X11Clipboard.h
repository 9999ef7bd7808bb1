// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"
#include "capture/Selection.h"

#include <QObject>

#include <memory>

namespace brimlet {

class ClipboardEngine;

// An X11 selection as a board: CLIPBOARD, or PRIMARY for the selection history. An engine thread with its own X
// connection follows owner changes and publishes immutable snapshots; every call here reads the latest snapshot and
// never waits on another program. Writing takes ownership and serves the written item from memory. Without an X
// display, or once the connection is lost, the board is `denied`.
class X11Clipboard final : public QObject, public Clipboard {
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
    // Starts or stops fetching from the selection's owners; writing works either way.
    void setWatched(bool watched);

    qint64 changeCount() const override;
    std::optional<QStringList> types() const override;
    std::optional<PasteboardItems> pasteboardItems() const override;
    ClipboardAccess access() const override;
    qint64 prepareForNewContents() override;
    bool writeObjects(const PasteboardItems& items) override;

signals:
    // A new snapshot was published, so the application can poll at once. Emitted on
    // the board's own thread (queued from the engine).
    void snapshotPublished();
    // Another program (or this one) started a drag: it took XdndSelection. Only the
    // CLIPBOARD board reports drags.
    void dragStarted();

private:
    std::unique_ptr<ClipboardEngine> m_engine;
    bool m_connected = false;
};

} // namespace brimlet
