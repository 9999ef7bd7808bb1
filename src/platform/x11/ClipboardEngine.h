// SPDX-License-Identifier: MIT
#pragma once

#include "capture/EngineThread.h"
#include "capture/Selection.h"
#include "platform/x11/TargetMapping.h"

#include <QList>
#include <QSet>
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
};

// The watcher and owner of one selection (CLIPBOARD, or PRIMARY): its own xcb connection on
// its own thread, so no owner can stall the caller. Snapshots and the change count are
// readable from any thread without touching the X server, and a write waits for nothing.
class ClipboardEngine final : public ThreadedEngine {
public:
    // published is called on the engine's thread (or the writer's) after each snapshot;
    // answered on the engine's thread with the number of a write once the X server gave
    // us the selection (held) or refused the takeover, or the engine could not make it.
    ClipboardEngine(std::function<void()> published, std::function<void(quint64, bool)> answered,
                    EngineTiming timing = {}, Selection selection = Selection::clipboard);
    ~ClipboardEngine() override;
    ClipboardEngine(const ClipboardEngine&) = delete;
    ClipboardEngine& operator=(const ClipboardEngine&) = delete;

    // Connects to the display named by DISPLAY and starts the thread; false without one.
    // Watched from the start unless setWatched(false) came first. While not watched nothing
    // is asked of the selection's owners and the snapshot is empty (or our own content);
    // writing works either way. The engine's thread takes a write's selection with a server
    // timestamp and serves the targets until another program takes it.
    bool start();
    // Before start: started is called on the engine's thread whenever a program takes
    // XdndSelection, which every drag source does as its drag begins.
    void watchDrags(std::function<void()> started);
    // Whether a pointer button (left, middle or right) is held, asked of the X server on
    // the engine's connection; none without one.
    std::optional<bool> pointerButtonsDown() const;
    // A round trip to the X server brings every owner change it announced before the call;
    // then the fetch of the last one is awaited.
    bool settleChanges(int limitMs) override;

    // Looked at on each owner change: while the active window (_NET_ACTIVE_WINDOW) reports
    // one of these ids, or the owner's program or source target names one, the owner is
    // asked for its TARGETS and nothing else, and the snapshot holds nothing.
    void setExcludedIds(const QSet<QString>& ids) override;

private:
    EngineThread& thread() const override;

    class Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace brimlet
