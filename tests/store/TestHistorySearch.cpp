// SPDX-License-Identifier: MIT
// Read connections and the search that runs on them; what it finds is checked against
// HistoryStore::list in the operations' search table.
#include "store/HistorySearch.h"
#include "store/HistoryStore.h"
#include "support/store/RawSql.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace brimlet;

namespace {

const QDateTime baseTime(QDate(2026, 12, 20), QTime(12, 0), Qt::UTC);

// Cuts the title after 20 bytes of the text, while the search still sees all of the content.
ClipPayload textPayload(const QByteArray& text)
{
    return ClipPayload{ClipKind::text,
                       QStringLiteral("public.utf8-plain-text"),
                       text,
                       QString::fromUtf8(text.left(20)),
                       QStringLiteral("text"),
                       std::nullopt};
}

} // namespace

// Most tests open a reader or a HistorySearch on the file-backed store that init creates, change
// the rows through that store, and compare what the other connections see. The one for in-memory
// stores opens its own.
class TestHistorySearch final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readerSeesCommittedRowsAndWritesNothing();
    void inMemoryStoreHasNoReader();
    void interruptEndsARunningSearch();
    void searchAfterAnInterruptRunsNormally();
    void rowsSplitAcrossConnectionsKeepDisplayOrder();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HistoryStore> m_store;
};

void TestHistorySearch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    auto opened = HistoryStore::open(m_dir->filePath(QStringLiteral("History.sqlite3")), QStringLiteral("en"));
    QVERIFY(opened);
    m_store = std::move(opened).value();
}

void TestHistorySearch::cleanup()
{
    m_store.reset();
    m_dir.reset();
}

void TestHistorySearch::readerSeesCommittedRowsAndWritesNothing()
{
    // The reader is opened before the row exists, so the match below shows that it sees later
    // commits and not a snapshot from its opening.
    auto reader = m_store->openReader();
    QVERIFY(reader);
    QVERIFY(m_store->insert({textPayload("Crème brûlée")}, baseTime, 30, 500, 1 << 20));
    auto found = reader.value()->list(QStringLiteral("creme"));
    QVERIFY(found);
    QCOMPARE(found->size(), 1);
    // The connection itself refuses the write, and the count taken through the store confirms that
    // the row is still there.
    QVERIFY(!RawSql::execute(*reader.value(), "DELETE FROM clips"));
    QCOMPARE(m_store->list()->size(), 1);
}

void TestHistorySearch::inMemoryStoreHasNoReader()
{
    auto memory = HistoryStore::open(QStringLiteral(":memory:"));
    QVERIFY(memory);
    // In SQLite a second connection to ":memory:" gets a separate, empty database, so there is
    // nothing a reader could share.
    QVERIFY(!memory.value()->openReader());
    QVERIFY(!HistorySearch::open(*memory.value(), 2));
}

void TestHistorySearch::interruptEndsARunningSearch()
{
    // Enough text that the scan is still running when the interrupts land.
    QList<ClipPayload> payloads;
    // The leading number keeps the texts distinct, so none merge. Each repeats 14 bytes 80,000
    // times, which makes about 18 MB to scan in all.
    for (int i = 0; i < 16; ++i)
        payloads.append(textPayload(QByteArray::number(i) + QByteArray(" café au lait").repeated(80000)));
    QVERIFY(m_store->insert(payloads, baseTime, 30, 500, 1 << 30));
    auto searcher = HistorySearch::open(*m_store, 2, 0);
    QVERIFY(searcher);

    std::atomic<bool> finished = false;
    // The interrupts repeat until the search is over, because one that comes before it starts has
    // no effect.
    std::thread interrupter([&] {
        while (!finished.load())
            searcher.value()->interrupt();
    });
    // The word occurs in none of the texts.
    const auto interrupted = searcher.value()->list(QStringLiteral("zebra"));
    // The flag must be set before the join, or the thread would never end. The check waits until
    // after it, since an early return would destroy a running thread and end the process.
    finished = true;
    interrupter.join();
    QVERIFY(!interrupted);
}

void TestHistorySearch::searchAfterAnInterruptRunsNormally()
{
    QVERIFY(m_store->insert({textPayload("alpha"), textPayload("beta")}, baseTime, 30, 500, 1 << 20));
    auto searcher = HistorySearch::open(*m_store, 2, 0);
    QVERIFY(searcher);
    searcher.value()->interrupt(); // nothing runs: no effect on what follows
    auto found = searcher.value()->list(QStringLiteral("BETA"));
    QVERIFY(found);
    QCOMPARE(found->size(), 1);
    QCOMPARE(found->first().title, QStringLiteral("beta"));
}

void TestHistorySearch::rowsSplitAcrossConnectionsKeepDisplayOrder()
{
    // Rowid order is the reverse of display order here, and a pinned old row leads.
    QList<ClipPayload> payloads;
    for (int i = 0; i < 40; ++i)
        payloads.append(textPayload("match " + QByteArray::number(i) + (i % 3 == 0 ? " other" : "")));
    QVERIFY(m_store->insert(payloads, baseTime, 30, 500, 1 << 20));
    const QList<Clip> all = *m_store->list();
    QVERIFY(m_store->setPinned(all.last().id, true));
    // This clip moves up to second place, right behind the pinned one.
    QVERIFY(m_store->markUsed(all.at(20).id, baseTime.addSecs(5)));

    // The searches match all 40 clips, the 14 whose number divides by three, and none.
    for (const QString& search : {QStringLiteral("match"), QStringLiteral("OTHER"), QStringLiteral("none")}) {
        const QList<Clip> expected = *m_store->list(search);
        for (const int connections : {2, 5}) {
            auto searcher = HistorySearch::open(*m_store, connections, 0);
            QVERIFY(searcher);
            auto found = searcher.value()->list(search);
            QVERIFY(found);
            QCOMPARE(*found, expected);
        }
    }
}

QTEST_GUILESS_MAIN(TestHistorySearch)
#include "TestHistorySearch.moc"
