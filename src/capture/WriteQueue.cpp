// SPDX-License-Identifier: MIT
#include "capture/WriteQueue.h"

#include <sys/eventfd.h>
#include <unistd.h>

namespace brimlet {

// Carries writes from one thread to another in a deque guarded by a mutex, paired with an eventfd.
// A push appends under the lock and then wakes the poller, which drains the descriptor, takes the
// batch and reports each outcome through the callback. open has to succeed before a wake can reach
// anyone, as m_fd starts at -1.
WriteQueue::WriteQueue(std::function<void(quint64, bool)> answered)
    : m_answered(std::move(answered))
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
    // One read resets the eventfd's counter however many wakes were added, so a single wake may
    // stand for several queued writes.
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
    if (m_answered)
        m_answered(write, false);
}

void WriteQueue::held(quint64 write)
{
    if (m_answered)
        m_answered(write, true);
}

void WriteQueue::refuseQueued()
{
    for (const WriteCommand& command : take())
        refuse(command.write);
}

} // namespace brimlet
