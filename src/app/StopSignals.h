// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QSocketNotifier;

namespace brimlet {

// Turns SIGTERM, SIGINT and SIGHUP (a session's logout, kill, Control+C, a closed terminal)
// into a signal on the main thread's event loop. The handler only writes the signal's number
// to a pipe, whose other end the event loop watches; nothing else runs in the handler.
// One per process; the default actions come back when it is destroyed.
class StopSignals final : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // Whether the pipe and the handlers are in place.
    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    // One of the signals arrived; a second one while stopping arrives again.
    void stopRequested(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace brimlet
