// SPDX-License-Identifier: MIT
#include "capture/WriteQueue.h"

#include <sys/eventfd.h>
#include <unistd.h>

namespace brimlet {

// Carries numbered writes from the main thread to a board's thread, and their answers back. push
// queues under the lock, then signals the eventfd that open made; the board's thread drains it,
// takes the whole batch and reports through answered or refuse, which release waitAnswered.
WriteQueue::WriteQueue(std::function<void(quint64)> refused)
    : m_refused(std::move(refused))
{
}

WriteQueue::~WriteQueue()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool WriteQueue::open()
{
    if (m_fd < 0)
        m_fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return m_fd >= 0;
}

void WriteQueue::push(WriteCommand command)
{
    {
        std::lock_guard lock(m_mutex);
        m_commands.push_back(std::move(command));
    }
    wake();
}

void WriteQueue::wake()
{
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_fd, &one, sizeof one);
}

void WriteQueue::drain()
{
    quint64 value = 0;
    [[maybe_unused]] const ssize_t got = ::read(m_fd, &value, sizeof value);
}

std::deque<WriteCommand> WriteQueue::take()
{
    std::deque<WriteCommand> commands;
    std::lock_guard lock(m_mutex);
    commands.swap(m_commands);
    return commands;
}

void WriteQueue::refuse(quint64 write)
{
    if (m_refused)
        m_refused(write);
    // Answered only after the handler ran, so a released waiter finds the refusal already
    // reported.
    answered(write);
}

void WriteQueue::answered(quint64 write)
{
    {
        std::lock_guard lock(m_mutex);
        // The mark never moves back: once 5 is answered, a late 3 leaves it at 5.
        m_answered = std::max(m_answered, write);
    }
    m_answeredChanged.notify_all();
}

bool WriteQueue::waitAnswered(quint64 write, int limitMs)
{
    std::unique_lock lock(m_mutex);
    return m_answeredChanged.wait_for(lock, std::chrono::milliseconds(limitMs), [&] { return m_answered >= write; });
}

void WriteQueue::refuseQueued()
{
    // take has released the mutex before refuse runs; answered locks it again, so holding it here
    // would deadlock.
    for (const WriteCommand& command : take())
        refuse(command.write);
}

} // namespace brimlet
