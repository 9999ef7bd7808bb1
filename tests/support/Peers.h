// SPDX-License-Identifier: MIT
#pragma once

#include "capture/PasteboardCapture.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace brimlet {

// The other programs a test starts (selection owners, requestors, pointer drivers); all
// that are still running are killed when the test is done with them.
class Peers final {
public:
    Peers() = default;
    ~Peers() { clear(); }
    Peers(const Peers&) = delete;
    Peers& operator=(const Peers&) = delete;

    // Starts a program with its standard input left open for the test to write to.
    QProcess* launch(const QString& program, const QStringList& arguments)
    {
        auto* process = new QProcess;
        m_processes.append(process);
        process->start(program, arguments);
        return process;
    }

    // Starts a program and hands it input on its standard input, which is then closed.
    QProcess* start(const QString& program, const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess* process = launch(program, arguments);
        if (!process->waitForStarted())
            return process;
        process->write(input);
        process->closeWriteChannel();
        return process;
    }

    // Kills every program started so far.
    void clear()
    {
        for (QProcess* process : std::as_const(m_processes)) {
            process->kill();
            process->waitForFinished();
            delete process;
        }
        m_processes.clear();
    }

private:
    QList<QProcess*> m_processes;
};

// Runs a program to its end, at most timeoutMs, and returns what it printed.
inline QByteArray runPeer(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(timeoutMs);
    return process.readAllStandardOutput();
}

// Adds what the peer prints to seen until seen holds text, at most timeoutMs; whether it
// came.
inline bool readUntil(QProcess* peer, QByteArray& seen, const QByteArray& text, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            seen += peer->readAll();
            return seen.contains(text);
        },
        timeoutMs);
}

// Polls until the capture sees a change, at most timeoutMs; unchanged when none came.
inline PollOutcome pollUntilChanged(PasteboardCapture& capture, int timeoutMs)
{
    PollOutcome outcome;
    if (!QTest::qWaitFor([&] { return (outcome = capture.poll(false, {}, {})).kind != PollOutcome::Kind::unchanged; },
                         timeoutMs))
        outcome.kind = PollOutcome::Kind::unchanged;
    return outcome;
}

} // namespace brimlet
