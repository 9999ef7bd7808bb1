// SPDX-License-Identifier: MIT
#include "app/StopSignals.h"

#include "app/AppLog.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace brimlet {

namespace {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal by way of a pipe. The handler writes the
// signal number as one byte, the notifier wakes the event loop, and readPipe emits stopRequested
// from there, where ordinary code may run. The descriptors are shared by the whole process, so one
// instance at a time can be installed.
constexpr std::array<int, 3> stopSignals{SIGTERM, SIGINT, SIGHUP};
// Written by the handler, so plain descriptors: -1 while no instance is installed.
volatile sig_atomic_t writeEnd = -1;
int readEnd = -1;

extern "C" void onStopSignal(int number)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const int fd = writeEnd;
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(number);
        // A full pipe already holds a stop request; this one may go.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

StopSignals::StopSignals(QObject* parent)
    : QObject(parent)
{
    int fds[2];
    // A second instance stops here without a notifier, so its destructor leaves the first one's
    // handlers and pipe alone.
    if (writeEnd >= 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(appLog) << "no pipe for the stop signals, errno" << errno;
        return;
    }
    readEnd = fds[0];
    writeEnd = fds[1];
    m_notifier = new QSocketNotifier(qintptr(readEnd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::readPipe);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed last, so a signal arriving at once already finds the pipe.
    for (const int number : stopSignals) {
        ::sigaction(number, &action, nullptr);
    }
}

StopSignals::~StopSignals()
{
    if (!m_notifier) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // Default actions return before the pipe closes; otherwise the handler could write to a closed
    // or reused descriptor.
    for (const int number : stopSignals) {
        ::sigaction(number, &action, nullptr);
    }
    const int fd = writeEnd;
    writeEnd = -1;
    ::close(fd);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(readEnd);
    readEnd = -1;
}

void StopSignals::readPipe()
{
    unsigned char numbers[16];
    while (true) {
        const ssize_t got = ::read(readEnd, numbers, sizeof(numbers));
        // The read end is non-blocking, so an emptied pipe gives -1 and ends the loop.
        if (got <= 0) {
            return;
        }
        // SIGINT then SIGTERM before one wake-up arrive as bytes 2 and 15 and are emitted
        // separately, in that order.
        for (ssize_t i = 0; i < got; ++i) {
            qCDebug(appLog) << "stop signal" << int(numbers[i]);
            emit stopRequested(int(numbers[i]));
        }
    }
}

} // namespace brimlet
