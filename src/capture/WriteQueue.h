// SPDX-License-Identifier: MIT
#pragma once

#include "capture/MimeMapping.h"

#include <QList>

#include <deque>
#include <functional>
#include <mutex>

namespace brimlet {

// A write handed from the main thread to a board's own thread: what to offer, and the
// number PublishedSnapshot::publishWrite gave it.
struct WriteCommand {
    QList<OfferedType> offered;
    quint64 write = 0;
};

// The writes on their way from the main thread to a board's own thread, with the
// descriptor that wakes that thread's poll. Nobody waits for a write: the board's thread
// reports each answer, and the board hears of it as a call queued to its own thread.
class WriteQueue final {
public:
    // answered is called on the board's thread with a write's number once the platform
    // answered it: held true when it holds (which answers every older write too, as
    // overtaken), false when it did not hold.
    explicit WriteQueue(std::function<void(quint64 write, bool held)> answered);
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Makes the wake descriptor; false when the system has none to give.
    bool open();
    // The descriptor to poll for input; a wake makes it readable.
    int fd() const { return m_fd; }

    // Queues a write and wakes the board's thread.
    void push(WriteCommand command);
    // Wakes the board's thread (to stop it, for one).
    void wake();
    // Empties the descriptor once poll found it readable, before the thread looks at what
    // woke it; emptied any earlier, a wake could be lost.
    void drain();
    // Hands over the queued writes, oldest first.
    std::deque<WriteCommand> take();

    // Reports a write that did not hold.
    void refuse(quint64 write);
    // Reports every write still queued as refused, as the board's thread ends.
    void refuseQueued();
    // Reports a write that holds, and with it every older one.
    void held(quint64 write);

private:
    std::function<void(quint64, bool)> m_answered;
    std::mutex m_mutex;
    std::deque<WriteCommand> m_commands;
    int m_fd = -1;
};

} // namespace brimlet
