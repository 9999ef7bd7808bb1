// SPDX-License-Identifier: MIT
#pragma once

#include "capture/EngineThread.h"
#include "capture/Selection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace brimlet {

// Deadlines of the pipe traffic. A read step is the wait for the owner's next bytes.
struct DataControlTiming {
    std::chrono::milliseconds readStep{300};
    std::chrono::milliseconds readTransfer{10000};
    std::chrono::milliseconds serveStep{5000};
};

// One of the seat's selections (the clipboard, or the primary selection) through a
// data-control protocol, watched and owned on a Wayland connection and thread of its own, so
// no owner can stall the caller. Snapshots and the change count are readable from any
// thread without touching the compositor, and a write waits for nothing.
class DataControlEngine final : public ThreadedEngine {
public:
    // published is called on the engine's thread (or the writer's) after each snapshot;
    // answered on the engine's thread with the number of a write once its source was set
    // (held), or when the engine could not make it (its compositor was lost first).
    DataControlEngine(std::function<void()> published, std::function<void(quint64, bool)> answered,
                      DataControlTiming timing = {}, Selection selection = Selection::clipboard);
    ~DataControlEngine() override;
    DataControlEngine(const DataControlEngine&) = delete;
    DataControlEngine& operator=(const DataControlEngine&) = delete;

    // Connects to WAYLAND_DISPLAY, binds ext-data-control-v1 (else the wlr protocol) on
    // the first seat and starts the thread; false without a compositor or protocol, or for
    // the primary selection without a binding that has it (wlr before version 2). Watched
    // from the start unless setWatched(false) came first. While not watched nothing is read
    // from the selection's owners and the snapshot is empty (or our own content); writing
    // works either way. The engine's thread sets a source offering a write's types as the
    // selection and serves it until another client replaces it.
    bool start();
    // The bound protocol's name; empty before a successful start.
    QString protocolName() const;

    // Wayland tells no client who is active: an offer whose source type names one of these
    // ids is read no further than that type, and the snapshot holds nothing.
    void setExcludedIds(const QSet<QString>& ids) override;

private:
    EngineThread& thread() const override;

    class Worker;
    std::unique_ptr<Worker> m_worker;
};

// The data-control protocol the compositor of WAYLAND_DISPLAY offers, ext preferred, from
// a short-lived connection of its own; none without a compositor or protocol.
std::optional<QString> probeDataControl();

} // namespace brimlet
