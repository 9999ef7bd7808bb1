// SPDX-License-Identifier: MIT
#pragma once

#include "capture/MimeMapping.h"

#include <QList>

#include <condition_variable>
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
// reports the ones that did not hold.
class WriteQueue final {
public:
    // refused is called on the board's thread with the number of a write that did not hold.
    explicit WriteQueue(std::function<void(quint64)> refused);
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
    // Marks every write up to this one as answered: it holds, was refused or was overtaken.
    void answered(quint64 write);
    // Waits at most limitMs until write was answered; false if it was not by then.
    bool waitAnswered(quint64 write, int limitMs);

private:
    std::function<void(quint64)> m_refused;
    std::mutex m_mutex;
    std::deque<WriteCommand> m_commands;
    std::condition_variable m_answeredChanged;
    quint64 m_answered = 0;
    int m_fd = -1;
};

} // namespace brimlet
