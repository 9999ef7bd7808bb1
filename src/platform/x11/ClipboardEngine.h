// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"
#include "capture/PublishedSnapshot.h"
#include "capture/Selection.h"
#include "platform/x11/TargetMapping.h"

#include <QList>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace brimlet {

// Deadlines of the selection traffic. A fetch step is one conversion or one INCR chunk.
struct EngineTiming {
    std::chrono::milliseconds fetchStep{300};
    std::chrono::milliseconds fetchTransfer{10000};
    std::chrono::milliseconds serveStep{5000};
    std::chrono::milliseconds ownership{1000};
};

// The watcher and owner of one selection (CLIPBOARD, or PRIMARY): its own xcb connection on
// its own thread, so no owner can stall the caller. Snapshots and the change count are
// readable from any thread without touching the X server.
class ClipboardEngine final {
public:
    // published is called on the engine's thread (or the writer's) after each snapshot.
    explicit ClipboardEngine(std::function<void()> published, EngineTiming timing = {},
                             Selection selection = Selection::clipboard);
    ~ClipboardEngine();
    ClipboardEngine(const ClipboardEngine&) = delete;
    ClipboardEngine& operator=(const ClipboardEngine&) = delete;

    // Connects to the display named by DISPLAY and starts the thread; false without one.
    bool start();
    // Whether the connection is up.
    bool isRunning() const;
    // Watched from the start unless set false before start. While not watched nothing is
    // asked of the selection's owners and the snapshot is empty (or our own content);
    // writing works either way.
    void setWatched(bool watched);
    // Before start: started is called on the engine's thread whenever a program takes
    // XdndSelection, which every drag source does as its drag begins.
    void watchDrags(std::function<void()> started);
    // Whether a pointer button (left, middle or right) is held, asked of the X server on
    // the engine's connection; none without one.
    std::optional<bool> pointerButtonsDown() const;

    // The latest snapshot; never null.
    std::shared_ptr<const BoardSnapshot> snapshot() const;
    // The latest snapshot's count.
    qint64 changeCount() const;
    // Publishes an empty snapshot of our own and returns its count. The X selection is
    // left alone until something is written.
    qint64 clear();
    // Takes the selection with a server timestamp and serves the targets until another
    // program takes it; publishes content as our snapshot once we own it. Waits at most
    // the ownership deadline for the X server; true when we became the owner.
    bool own(QList<ServedTarget> targets, MappedContent content);

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace brimlet
