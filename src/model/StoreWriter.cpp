// SPDX-License-Identifier: MIT
#include "model/StoreWriter.h"

#include "model/Handoff.h"
#include "store/HistoryStore.h"

#include <QMetaObject>

namespace brimlet {

StoreWriter::StoreWriter(QObject* receiver, std::function<void()> idle)
    : m_receiver(receiver)
    , m_idle(std::move(idle))
{
    // One thread keeps the jobs in order and never has two of them wait on each other's lock.
    m_pool.setMaxThreadCount(1);
}

StoreWriter::~StoreWriter()
{
    m_pool.waitForDone();
}

void StoreWriter::submit(Opener open, int busyTimeout, Job job, Done done)
{
    ++m_inFlight;
    const auto run = [this](auto task) { m_pool.start(std::move(task)); };
    handOver(run, [this, open = std::move(open), busyTimeout, job = std::move(job), done = std::move(done)]() mutable {
        Result<void> result;
        {
            auto opened = open ? open() : Result<std::unique_ptr<HistoryStore>>(Failure::unavailable);
            if (!opened) {
                result = opened.error();
            } else {
                opened.value()->setBusyTimeout(busyTimeout);
                result = job(*opened.value());
            }
        } // the connection closes here, before the report
        const auto report = [this](auto call) {
            QMetaObject::invokeMethod(m_receiver, std::move(call), Qt::QueuedConnection);
        };
        // The report takes done with it, so what done holds is freed on the receiver's thread,
        // not here after the receiver has used it.
        handOver(report, [this, done = std::move(done), result] {
            done(result);
            // Counted down after done, so a job that done queues keeps the writer busy.
            if (--m_inFlight == 0 && m_idle)
                m_idle();
        });
    });
}

} // namespace brimlet
