// SPDX-License-Identifier: MIT
#include "store/HistorySearch.h"
#include "store/HistoryStore.h"
#include "support/store/RawSql.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace brimlet;

// Checks what a history store merges, drops, orders and finds, one behaviour per test slot. Qt
// Test calls init before and cleanup after each test function and each data row, so m_store is a
// new store in a new temporary folder every time. Tests change it through the store's methods or,
// for states those do not produce, through RawSql, and then mostly compare the listed titles. A
// slot ending in _data fills the table from which the slot of the same name fetches its values;
// the metatype declarations let such tables carry optional values.
Q_DECLARE_METATYPE(std::optional<brimlet::ClipKind>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Limits passed to insert by tests that are not about pruning; they are wide enough that nothing
// those tests add gets dropped.
constexpr qint64 maxCount = 500;
// 128 MiB: 128 * 1024 * 1024 bytes.
constexpr qint64 maxBytes = 134217728;
constexpr int retentionDays = 30;

// A fixed time in UTC, so results depend neither on the machine's clock nor on its time zone.
const QDateTime baseTime(QDate(2026, 12, 20), QTime(12, 0), Qt::UTC);

// The title takes the first 40 bytes of the text and the detail its length in bytes: "same" gets
// the title "same" and the detail "4 characters". Both are searched as well, so a search word in a
// test can match them too.
ClipPayload textPayload(const QByteArray& text, const std::optional<QString>& source = std::nullopt)
{
    return ClipPayload{ClipKind::text,
                       QStringLiteral("public.utf8-plain-text"),
                       text,
                       QString::fromUtf8(text.left(40)),
                       QStringLiteral("%1 characters").arg(text.size()),
                       source};
}

// Reads one column of every row, in rowid order.
QStringList column(HistoryStore& store, const char* sql)
{
    QStringList values;
    const Result<void> result = RawSql::queryRows(store, sql, {}, [&values](const Row& row) {
        // NULL is spelled out so that a test can tell it from an empty text.
        values.append(row.isNull(0) ? QStringLiteral("NULL") : row.text(0));
        return Result<void>();
    });
    // A failed query gives a marker that no test expects, so a test expecting an empty list cannot
    // pass by failure.
    return result ? values : QStringList{QStringLiteral("<failed>")};
}

// Turns a failed listing into a marker title, so a failure shows up in the comparison instead of
// looking like an empty history.
QStringList titlesOf(const Result<QList<Clip>>& clips)
{
    QStringList result;
    if (!clips)
        return {QStringLiteral("<failed>")};
    for (const Clip& clip : *clips)
        result.append(clip.title);
    return result;
}

// Works like titlesOf for the rows of storedClips, which wrap the clip together with its size and
// last use.
QStringList storedTitles(const Result<QList<StoredClip>>& clips)
{
    QStringList result;
    if (!clips)
        return {QStringLiteral("<failed>")};
    for (const StoredClip& stored : *clips)
        result.append(stored.clip.title);
    return result;
}

// Without a search the argument is a null string, for which the store lists every clip in display
// order.
QStringList titles(HistoryStore& store, const QString& search = {})
{
    return titlesOf(store.list(search));
}

} // namespace

// Insert, merge, prune, list with search, fetch and the single-statement changes.
class TestHistoryOperations final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void repeatedContentMergesIntoOneRow();
    void repeatedContentStaysPinned();
    void oneReadGetsMicrosecondOffsets();
    void failedInsertRollsBackWithItsTransaction();
    void pruneKeepsTheNewestWithinCountAndSize_data();
    void pruneKeepsTheNewestWithinCountAndSize();
    void pruneJudgesAgeByCaptureTime();
    void listOrdersPinnedThenRecentThenId();
    void searchFindsTheTrimmedText_data();
    void searchFindsTheTrimmedText();
    void payloadFetchesStoredContent();
    void singleStatementChanges();
    void storedClipsFilterAndDescribe_data();
    void storedClipsFilterAndDescribe();
    void lookupsByIdAndContent();

private:
    // Declared before m_store: members are destroyed in reverse order, so the store closes before
    // its folder is deleted.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HistoryStore> m_store;
};

void TestHistoryOperations::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    auto opened = HistoryStore::open(m_dir->filePath(QStringLiteral("History.sqlite3")), QStringLiteral("en"));
    // When this fails, Qt Test does not run the test function, so the tests can use m_store
    // without checking it for null.
    QVERIFY(opened);
    m_store = std::move(opened).value();
}

void TestHistoryOperations::cleanup()
{
    // The store goes first, because its database file lies in the folder that the next line
    // deletes.
    m_store.reset();
    m_dir.reset();
}

// Sends the same bytes through four inserts. A repeat takes over the new capture time and source,
// clears the last use and keeps the id; only the other kind in the last insert makes a second row.
void TestHistoryOperations::repeatedContentMergesIntoOneRow()
{
    QVERIFY(
        m_store->insert({textPayload("same", QStringLiteral("Editor"))}, baseTime, retentionDays, maxCount, maxBytes));
    const QUuid firstId = m_store->list()->first().id;
    // Gives last_used a value, so the check for NULL further down proves that the merge reset it.
    QVERIFY(m_store->markUsed(firstId, baseTime.addSecs(30)));

    const QDateTime later = baseTime.addSecs(60);
    QVERIFY(
        m_store->insert({textPayload("same", QStringLiteral("Terminal"))}, later, retentionDays, maxCount, maxBytes));
    auto clips = m_store->list();
    QVERIFY(clips);
    QCOMPARE(clips->size(), 1);
    QCOMPARE(clips->first().id, firstId);
    QCOMPARE(clips->first().capturedAt, later);
    QCOMPARE(clips->first().sourceApp, std::optional<QString>(QStringLiteral("Terminal")));
    // The display order prefers last_used to captured. Had the use at 30 seconds stayed, the clip
    // would sort by it although it was captured again at 60 seconds.
    QCOMPARE(column(*m_store, "SELECT last_used FROM clips"), QStringList{"NULL"});

    // A capture without a source clears the stored one.
    QVERIFY(m_store->insert({textPayload("same")}, later.addSecs(1), retentionDays, maxCount, maxBytes));
    QCOMPARE(m_store->list()->first().sourceApp, std::nullopt);

    // The same bytes as a link are other content.
    ClipPayload link = textPayload("same");
    // Bytes, title and detail stay those of the text clip, so a merge decided by the data alone
    // would still leave one row here.
    link.kind = ClipKind::url;
    link.type = QStringLiteral("public.url");
    QVERIFY(m_store->insert({link}, later.addSecs(2), retentionDays, maxCount, maxBytes));
    QCOMPARE(m_store->list()->size(), 2);
}

// A merge renews the capture but must leave the pin alone; otherwise copying a pinned text again
// would expose it to pruning.
void TestHistoryOperations::repeatedContentStaysPinned()
{
    QVERIFY(m_store->insert({textPayload("keep me")}, baseTime, retentionDays, maxCount, maxBytes));
    QVERIFY(m_store->setPinned(m_store->list()->first().id, true));
    QVERIFY(m_store->insert({textPayload("keep me")}, baseTime.addSecs(5), retentionDays, maxCount, maxBytes));
    auto clips = m_store->list();
    QCOMPARE(clips->size(), 1);
    QVERIFY(clips->first().pinned);
}

// The payloads of one insert share one time, so each later one is stored a microsecond earlier
// than the one before. That keeps the given order in a list sorted newest first: with n as the
// time, the rows hold n, n - 0.000001 and n - 0.000002.
void TestHistoryOperations::oneReadGetsMicrosecondOffsets()
{
    QVERIFY(m_store->insert({textPayload("first"), textPayload("second"), textPayload("third")}, baseTime,
                            retentionDays, maxCount, maxBytes));
    QList<double> captured;
    QVERIFY(RawSql::queryRows(*m_store, "SELECT captured FROM clips ORDER BY title", {}, [&captured](const Row& row) {
        captured.append(row.real(0));
        return Result<void>();
    }));
    const double now = toStoredTime(baseTime);
    QCOMPARE(captured.size(), 3); // first, second, third by title
    // Stored times are seconds since 2001, about 8.2e8 here, where neighbouring doubles lie
    // roughly 1.2e-7 apart. A difference below 1e-7 therefore means the very same double. Each
    // offset has to be taken from the shared time, since subtracting step by step can round to a
    // neighbour.
    QVERIFY(qAbs(captured[0] - now) < 1e-7);
    QVERIFY(qAbs(captured[1] - (now - 1e-6)) < 1e-7);
    QVERIFY(qAbs(captured[2] - (now - 2e-6)) < 1e-7);
    QCOMPARE(titles(*m_store), (QStringList{"first", "second", "third"}));
}

void TestHistoryOperations::failedInsertRollsBackWithItsTransaction()
{
    // The trigger makes a chosen row fail in the middle of an insert. RAISE(ABORT) undoes only the
    // failing statement and leaves the transaction open, so the rollback has to come from the
    // store's transaction method.
    QVERIFY(RawSql::execute(*m_store, "CREATE TRIGGER refuse BEFORE INSERT ON clips WHEN NEW.title = 'refused' "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QVERIFY(m_store->insert({textPayload("older")}, baseTime, retentionDays, maxCount, maxBytes));
    // Payloads go in from the last to the first, so "fine" is written before "refused" fails.
    const Result<void> result = m_store->transaction([this] {
        return m_store->insert({textPayload("refused"), textPayload("fine")}, baseTime.addSecs(1), retentionDays,
                               maxCount, maxBytes);
    });
    QVERIFY(!result);
    QVERIFY(result.error().isUnavailable());
    // "fine" had already been written, so its absence proves the rollback. "older" went in before
    // the transaction and stays.
    QCOMPARE(titles(*m_store), QStringList{"older"});
}

void TestHistoryOperations::pruneKeepsTheNewestWithinCountAndSize_data()
{
    // Clips are given newest first by size in bytes; negative sizes are pinned clips.
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<qint64>("countLimit");
    QTest::addColumn<qint64>("byteLimit");
    QTest::addColumn<QList<int>>("kept"); // indexes into sizes

    // With 501 unpinned clips and a limit of 500, index 500, the oldest, is the one to go.
    QTest::newRow("501 clips lose the oldest") << QList<int>(501, 4) << maxCount << maxBytes << [] {
        QList<int> kept;
        for (int i = 0; i < 500; ++i)
            kept.append(i);
        return kept;
    }();
    // The three pinned clips come on top of the 500 unpinned ones that the limit allows, so all
    // 503 stay.
    QTest::newRow("pinned clips do not count") <<
        [] {
            QList<int> sizes(500, 4);
            sizes.append({-4, -4, -4});
            return sizes;
        }() << maxCount << maxBytes
                                               << [] {
                                                      QList<int> kept;
                                                      for (int i = 0; i < 503; ++i)
                                                          kept.append(i);
                                                      return kept;
                                                  }();
    // 102400 bytes fit into 131072, but adding 51200 makes 153600, so the second clip goes.
    QTest::newRow("100 then 50 over 128")
        << QList<int>{100 * 1024, 50 * 1024} << maxCount << qint64(128 * 1024) << QList<int>{0};
    // The last clip would fit beside the first, 102401 of 131072 bytes, but it is older than the
    // clip that crossed the limit. The unpinned clips that stay are an unbroken run of the newest.
    QTest::newRow("below the first crossing goes too")
        << QList<int>{100 * 1024, 50 * 1024, 1} << maxCount << qint64(128 * 1024) << QList<int>{0};
    // 64 + 64 makes exactly 128; clips go only when the sum is above the limit.
    QTest::newRow("exactly at the size limit") << QList<int>{64, 64} << maxCount << qint64(128) << QList<int>{0, 1};
    // Only the 100 bytes in the middle count against 128. With the pinned ones the sum would be
    // 300.
    QTest::newRow("pinned bytes do not count")
        << QList<int>{-100, 100, -100} << maxCount << qint64(128) << QList<int>{0, 1, 2};
    // Even the newest clip goes when it alone is above the limit, here 200 against 128, while the
    // pinned one is exempt.
    QTest::newRow("too large alone") << QList<int>{200, -5} << maxCount << qint64(128) << QList<int>{1};
}

void TestHistoryOperations::pruneKeepsTheNewestWithinCountAndSize()
{
    QFETCH(QList<int>, sizes);
    QFETCH(qint64, countLimit);
    QFETCH(qint64, byteLimit);
    QFETCH(QList<int>, kept);

    // One transaction spares a commit for each of up to 503 clips, so insert and prune both have
    // to work inside a transaction that is already open.
    QVERIFY(RawSql::execute(*m_store, "BEGIN IMMEDIATE"));
    for (int i = 0; i < sizes.size(); ++i) {
        // Distinct content per clip, so none merges with another.
        QByteArray data = QByteArray::number(i) + '-';
        const int size = qAbs(sizes[i]);
        // Pads the index to the wanted size, or cuts it when the size is too small for index and
        // dash. Size 4 at index 7 gives "7-xx", size 1 at index 2 gives "2".
        data = size >= data.size() ? data.leftJustified(size, 'x') : QByteArray::number(i).right(size);
        ClipPayload payload = textPayload(data);
        payload.title = QString::number(i);
        // Each clip is a second older than the one before. The limits leave room for ten clips
        // more than the row has and for 2^40 bytes, so whatever is missing at the end was dropped
        // by the prune call below.
        QVERIFY(m_store->insert({payload}, baseTime.addSecs(-i), retentionDays, sizes.size() + 10, qint64(1) << 40));
        if (sizes[i] < 0)
            QVERIFY(RawSql::execute(*m_store, "UPDATE clips SET pinned = 1 WHERE title = ?",
                                    {Binding::text(payload.title)}));
    }
    QVERIFY(m_store->prune(retentionDays, countLimit, byteLimit, baseTime));
    QVERIFY(RawSql::execute(*m_store, "COMMIT"));

    QStringList expected;
    for (int index : kept)
        expected.append(QString::number(index));
    QStringList actual = titles(*m_store);
    // The listing puts pinned clips first, so the titles are sorted back into index order. They
    // compare as numbers, because as text "10" would come before "9".
    std::sort(actual.begin(), actual.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    QCOMPARE(actual, expected);
}

// The age limit looks at the capture time: a recent use does not save an old clip, a pin does.
void TestHistoryOperations::pruneJudgesAgeByCaptureTime()
{
    const auto insertAt = [this](const QByteArray& text, const QDateTime& when) {
        // A retention of 90 days covers the clip captured 80 days ago, so no insert drops what the
        // final prune is meant to judge.
        return m_store->insert({textPayload(text)}, when, 90, maxCount, maxBytes);
    };
    // 25 hours lie beyond the one day that prune is given below, and the 23 hours of "recent" lie
    // within it.
    QVERIFY(insertAt("old but used", baseTime.addSecs(-25 * 3600)));
    QVERIFY(m_store->markUsed(m_store->list()->first().id, baseTime.addSecs(-3600)));
    QVERIFY(insertAt("old and pinned", baseTime.addDays(-80)));
    // The search picks the clip by a word in its text; it is not first in the plain listing, where
    // the recently used clip stands above it.
    QVERIFY(m_store->setPinned(m_store->list(QStringLiteral("pinned"))->first().id, true));
    QVERIFY(insertAt("recent", baseTime.addSecs(-23 * 3600)));

    QVERIFY(m_store->prune(1, maxCount, maxBytes, baseTime));
    QCOMPARE(titles(*m_store), (QStringList{"old and pinned", "recent"}));
}

void TestHistoryOperations::listOrdersPinnedThenRecentThenId()
{
    const QList<QString> ids{
        QStringLiteral("00000000-0000-4000-8000-00000000000B"), QStringLiteral("00000000-0000-4000-8000-00000000000A"),
        QStringLiteral("00000000-0000-4000-8000-00000000000C"), QStringLiteral("00000000-0000-4000-8000-00000000000D")};
    // B and A share a capture time, and B is inserted first, so an order that followed insertion
    // instead of the id would show.
    const QList<double> captured{100, 100, 50, 10};
    for (int i = 0; i < ids.size(); ++i) {
        // Plain SQL sets ids and equal times directly. The digest column takes no duplicates, so
        // each row gets 32 bytes made from its own index.
        QVERIFY(RawSql::execute(*m_store,
                                "INSERT INTO clips (id, kind, type, data, digest, title, detail, captured) "
                                "VALUES (?, 1, 'public.utf8-plain-text', 'x', ?, ?, '', ?)",
                                {Binding::text(ids[i]), Binding::blob(QByteArray(32, static_cast<char>(i))),
                                 Binding::text(ids[i].right(1)), Binding::date(captured[i])}));
    }
    // Equal times fall back to the id; D, the oldest, is pinned; C was used after the others' capture.
    QCOMPARE(titles(*m_store), (QStringList{"A", "B", "C", "D"}));
    QVERIFY(m_store->setPinned(QUuid::fromString(ids[3]), true));
    // 200 is later than every capture time here, so C passes A and B, yet it stays behind the
    // pinned D.
    QVERIFY(m_store->markUsed(QUuid::fromString(ids[2]), fromStoredTime(200)));
    QCOMPARE(titles(*m_store), (QStringList{"D", "C", "A", "B"}));
    auto clips = m_store->list();
    QCOMPARE(clips->first().id, QUuid::fromString(ids[3]));
    // Pinning moves the clip to the top but leaves its capture time as it was.
    QCOMPARE(clips->first().capturedAt, fromStoredTime(10));
}

void TestHistoryOperations::searchFindsTheTrimmedText_data()
{
    QTest::addColumn<QString>("search");
    // The titles may stand in any order here, because the test brings them into list order before
    // comparing.
    QTest::addColumn<QStringList>("found");

    const QStringList all{"Shopping note", "example.com", "Long text", "Photo", "Report.pdf", "Percent"};
    QTest::newRow("empty") << QString() << all;
    // Trimming leaves nothing, which lists everything just as no search does.
    QTest::newRow("spaces and line breaks") << QStringLiteral("  \n\t \r\n ") << all;
    QTest::newRow("note") << QStringLiteral("note") << QStringList{"Shopping note"};
    QTest::newRow("note padded") << QStringLiteral("  note ") << QStringList{"Shopping note"};
    // Only the ends are trimmed. The two spaces inside do not match the single one in "Shopping
    // note".
    QTest::newRow("inner spaces count") << QStringLiteral("shopping  note") << QStringList();
    // Only the link's source application holds this word, and in other letter case.
    QTest::newRow("source application") << QStringLiteral("firefox") << QStringList{"example.com"};
    QTest::newRow("link host in detail") << QStringLiteral("EXAMPLE.COM") << QStringList{"example.com"};
    // About 60,000 bytes of filler stand before these words, so searching only a title or a short
    // prefix would miss them.
    QTest::newRow("deep inside long text") << QStringLiteral("needle at the end") << QStringList{"Long text"};
    // A file clip's content is its path, which is searched regardless of case.
    QTest::newRow("file path") << QStringLiteral("/home/ana/documents") << QStringList{"Report.pdf"};
    // The image's data does contain these words, but image content is not searched as text.
    QTest::newRow("never image bytes") << QStringLiteral("hidden words") << QStringList();
    // The percent sign counts as a plain character. Taken as a wildcard, it would also find "Long
    // text", whose filler repeats 1000.
    QTest::newRow("100%") << QStringLiteral("100%") << QStringList{"Percent"};
    QTest::newRow("100") << QStringLiteral("100") << QStringList{"Percent", "Long text"};
    // Folding has to go beyond ASCII letters, since the note spells the word with a small é.
    QTest::newRow("diacritics ignored") << QStringLiteral("CAFÉ") << QStringList{"Shopping note"};
}

// Runs one search along four routes, the store's list, HistorySearch, storedClips and
// MemorySearch, and expects the same clips in the same order from each.
void TestHistoryOperations::searchFindsTheTrimmedText()
{
    QFETCH(QString, search);
    QFETCH(QStringList, found);

    QByteArray longText = QByteArray("Long text ") + QByteArray("filler 1000 ").repeated(5000) + "needle at the end";
    ClipPayload longClip = textPayload(longText);
    longClip.title = QStringLiteral("Long text");
    ClipPayload link{ClipKind::url,          QStringLiteral("public.url"),  "https://example.com/a?b",
                     QStringLiteral("Link"), QStringLiteral("example.com"), QStringLiteral("Firefox")};
    link.title = QStringLiteral("example.com");
    link.detail = QStringLiteral("Example.com");
    const ClipPayload image{ClipKind::image,         QStringLiteral("public.png"), "\x89PNG hidden words",
                            QStringLiteral("Photo"), QStringLiteral("PNG image"),  std::nullopt};
    const ClipPayload file{ClipKind::file,
                           QStringLiteral("public.file-url"),
                           "/home/ana/Documents/Report.pdf",
                           QStringLiteral("Report.pdf"),
                           QStringLiteral("PDF document"),
                           std::nullopt};
    ClipPayload percent = textPayload("we are 100% sure");
    percent.title = QStringLiteral("Percent");
    ClipPayload note = textPayload("eggs, café, milk");
    note.title = QStringLiteral("Shopping note");

    // Newest first in list order: note, link, long, image, file, percent.
    QVERIFY(m_store->insert({note, link, longClip, image, file, percent}, baseTime, retentionDays, maxCount, maxBytes));
    // The matches come in list order.
    QStringList expected;
    for (const QString& title : titles(*m_store))
        if (found.contains(title))
            expected.append(title);
    QCOMPARE(titles(*m_store, search), expected);

    // The search on read connections finds the same, also with every row in a range of its own.
    for (const int connections : {1, 3, 8}) {
        // The table has six rows, so with 8 connections there are more connections than rows to
        // share out.
        auto searcher = HistorySearch::open(*m_store, connections, 0);
        QVERIFY(searcher);
        QCOMPARE(titlesOf(searcher.value()->list(search)), expected);
    }

    // So do the command line's listing and the search of clips held in memory.
    ClipFilter filter;
    filter.search = search;
    QCOMPARE(storedTitles(m_store->storedClips(filter)), expected);
    // MemorySearch is asked only when a search text remains after trimming; this test leaves its
    // answer for an empty one open.
    if (!search.trimmed().isEmpty()) {
        QStringList inMemory;
        MemorySearch memory(search);
        // The payloads are walked in the order they were inserted, which is also their list order,
        // so both lists compare directly.
        for (const ClipPayload& payload : {note, link, longClip, image, file, percent}) {
            if (memory.matches(payload.kind, payload.title, payload.detail, payload.sourceApp, payload.data))
                inMemory.append(payload.title);
        }
        QCOMPARE(inMemory, expected);
    }
}

void TestHistoryOperations::payloadFetchesStoredContent()
{
    // The length is given because the data ends in two zero bytes. Without it QByteArray would
    // stop at the first zero and keep 8 of the 10 bytes.
    ClipPayload image{ClipKind::image,         QStringLiteral("public.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10),
                      QStringLiteral("Image"), QStringLiteral("PNG image"),  QStringLiteral("Viewer")};
    QVERIFY(m_store->insert({image}, baseTime, retentionDays, maxCount, maxBytes));
    const Clip clip = m_store->list()->first();
    auto fetched = m_store->payload(clip);
    QVERIFY(fetched);
    // The result has two layers: the outer one tells whether the call worked, the inner one
    // whether the row still exists.
    QVERIFY(fetched->has_value());
    // The fetched payload comes without its source application, so the expected one drops it too.
    image.sourceApp = std::nullopt;
    QCOMPARE(**fetched, image);

    QVERIFY(m_store->remove(clip.id));
    // The clip in hand is stale now. Fetching it succeeds with an empty value and is not reported
    // as an error.
    auto gone = m_store->payload(clip);
    QVERIFY(gone);
    QVERIFY(!gone->has_value());
}

void TestHistoryOperations::singleStatementChanges()
{
    QVERIFY(m_store->insert({textPayload("a"), textPayload("b"), textPayload("c")}, baseTime, retentionDays, maxCount,
                            maxBytes));
    // This listing is kept for the whole test, so indexes 0, 1 and 2 mean a, b and c however the
    // order in the store changes.
    auto clips = m_store->list();
    QCOMPARE(titles(*m_store), (QStringList{"a", "b", "c"}));
    QVERIFY(m_store->setPinned(clips->at(2).id, true));
    QVERIFY(m_store->markUsed(clips->at(1).id, baseTime.addSecs(10)));
    // c leads by its pin, b follows by its use ten seconds later, and a has only its capture time.
    QCOMPARE(titles(*m_store), (QStringList{"c", "b", "a"}));
    QVERIFY(m_store->setPinned(clips->at(2).id, false));
    // Without the pin c falls back to its capture time, which is the oldest of the three.
    QCOMPARE(titles(*m_store), (QStringList{"b", "a", "c"}));
    QVERIFY(m_store->setPinned(clips->at(0).id, true));
    QVERIFY(m_store->clearUnpinned());
    QCOMPARE(titles(*m_store), QStringList{"a"});
    QVERIFY(m_store->remove(clips->at(0).id));
    QCOMPARE(titles(*m_store), QStringList());
    // Naming a clip that is gone changes nothing and is no failure.
    QVERIFY(m_store->remove(clips->at(0).id));
    QVERIFY(m_store->markUsed(clips->at(1).id, baseTime));
}

void TestHistoryOperations::storedClipsFilterAndDescribe_data()
{
    QTest::addColumn<std::optional<ClipKind>>("kind");
    QTest::addColumn<bool>("pinnedOnly");
    QTest::addColumn<QString>("search");
    QTest::addColumn<std::optional<qint64>>("limit");
    QTest::addColumn<QStringList>("found");

    const std::optional<ClipKind> anyKind;
    const std::optional<qint64> noLimit;
    // The order comes from the test's set-up: b is pinned, link was used at 5 seconds, c at 4
    // seconds, and a was never used.
    QTest::newRow("everything") << anyKind << false << QString() << noLimit << QStringList{"b", "link", "c", "a"};
    QTest::newRow("links") << std::optional(ClipKind::url) << false << QString() << noLimit << QStringList{"link"};
    QTest::newRow("pinned") << anyKind << true << QString() << noLimit << QStringList{"b"};
    // The search is trimmed and ignores case. It finds the text c and the link, whose detail is
    // "c.example".
    QTest::newRow("search") << anyKind << false << QStringLiteral("  C ") << noLimit << QStringList{"link", "c"};
    QTest::newRow("limit") << anyKind << false << QString() << std::optional<qint64>(2) << QStringList{"b", "link"};
    // A limit of zero gives no rows, unlike an absent limit, which gives all of them.
    QTest::newRow("limit 0") << anyKind << false << QString() << std::optional<qint64>(0) << QStringList();
    // The limit applies after the other filters. Applied first, it would pick b, which the search
    // then rejects, and nothing would be left.
    QTest::newRow("all at once") << std::optional(ClipKind::text) << false << QStringLiteral("c")
                                 << std::optional<qint64>(1) << QStringList{"c"};
    QTest::newRow("none of the kind pinned")
        << std::optional(ClipKind::url) << true << QString() << noLimit << QStringList();
}

void TestHistoryOperations::storedClipsFilterAndDescribe()
{
    QFETCH(std::optional<ClipKind>, kind);
    QFETCH(bool, pinnedOnly);
    QFETCH(QString, search);
    QFETCH(std::optional<qint64>, limit);
    QFETCH(QStringList, found);

    ClipPayload link{ClipKind::url,          QStringLiteral("public.url"), "https://c.example/",
                     QStringLiteral("link"), QStringLiteral("c.example"),  std::nullopt};
    const auto plain = [](const char* text) {
        ClipPayload payload = textPayload(text);
        // The default detail of a one-letter text is "1 characters", which would make every text
        // match the search for "c".
        payload.detail.clear();
        return payload;
    };
    QVERIFY(m_store->insert({link, plain("c"), plain("b"), plain("a")}, baseTime, retentionDays, maxCount, maxBytes));
    // Taken before any pin or use, so indexes 0 to 3 are link, c, b and a.
    const QList<Clip> clips = m_store->list().value();
    QVERIFY(m_store->setPinned(clips.at(2).id, true));               // b
    QVERIFY(m_store->markUsed(clips.at(0).id, baseTime.addSecs(5))); // link, used after its capture
    QVERIFY(m_store->markUsed(clips.at(1).id, baseTime.addSecs(4))); // c

    auto listed = m_store->storedClips(ClipFilter{kind, pinnedOnly, search, limit});
    QCOMPARE(storedTitles(listed), found);
    // Each row as the panel lists it, with its last use and content size.
    for (const StoredClip& stored : *listed) {
        const auto same = std::find_if(clips.cbegin(), clips.cend(),
                                       [&stored](const Clip& clip) { return clip.id == stored.clip.id; });
        QVERIFY(same != clips.cend());
        QCOMPARE(stored.clip.kind, same->kind);
        QCOMPARE(stored.clip.capturedAt, same->capturedAt);
        // The earlier listing predates the pin, so the expected value comes from the title and not
        // from that listing.
        QCOMPARE(stored.clip.pinned, stored.clip.title == QLatin1String("b"));
        QCOMPARE(stored.bytes, stored.clip.title == QLatin1String("link") ? qint64(link.data.size()) : qint64(1));
        // Only the two clips passed to markUsed have a last use; pinning b does not count as one.
        QCOMPARE(stored.lastUsed.has_value(),
                 stored.clip.title == QLatin1String("link") || stored.clip.title == QLatin1String("c"));
    }
}

void TestHistoryOperations::lookupsByIdAndContent()
{
    const ClipPayload text = textPayload("some text");
    // Seven bytes are the six written in the literal and its closing zero, so the content holds
    // zeros in the middle and at the end.
    const ClipPayload image{ClipKind::image,         QStringLiteral("public.png"), QByteArray("\x89PNG\0\1", 7),
                            QStringLiteral("Image"), QStringLiteral("PNG image"),  std::nullopt};
    // An empty history has totals of zero and is not a failure.
    auto empty = m_store->totals();
    QVERIFY(empty);
    QCOMPARE(empty->clips, 0);
    QCOMPARE(empty->bytes, 0);
    const QList<QUuid> given{QUuid::createUuid(), QUuid::createUuid()};
    // The ids are matched to the payloads by position: text gets given[0] and image given[1].
    QVERIFY(m_store->insert({text, image}, baseTime, retentionDays, maxCount, maxBytes, given));
    QVERIFY(m_store->setPinned(given[1], true));

    // The rows holding these contents, new or merged into, in the payloads' order.
    QCOMPARE(m_store->idsOf({image, text}).value(), (QList<QUuid>{given[1], given[0]}));
    // This content is already stored, so the insert merges into its row and the new id offered
    // here goes unused.
    QVERIFY(m_store->insert({text}, baseTime.addSecs(1), retentionDays, maxCount, maxBytes, {QUuid::createUuid()}));
    QCOMPARE(m_store->idsOf({text}).value(), QList<QUuid>{given[0]});
    // Content that was never stored is left out of the answer without an error.
    QCOMPARE(m_store->idsOf({textPayload("never stored")}).value(), QList<QUuid>());

    auto found = m_store->storedClip(given[1]);
    QVERIFY(found && found->has_value());
    QCOMPARE((*found)->clip.title, QStringLiteral("Image"));
    QVERIFY((*found)->clip.pinned);
    QCOMPARE((*found)->bytes, 7);
    QCOMPARE(m_store->content(given[1]).value(), std::optional<QByteArray>(image.data));

    auto totals = m_store->totals();
    QVERIFY(totals);
    QCOMPARE(totals->clips, 2);
    QCOMPARE(totals->pinned, 1);
    QCOMPARE(totals->bytes, text.data.size() + image.data.size());

    // Both lookups answer an unknown id with an empty optional inside a successful result.
    const QUuid unknown = QUuid::createUuid();
    QCOMPARE(m_store->storedClip(unknown).value(), std::nullopt);
    QCOMPARE(m_store->content(unknown).value(), std::nullopt);
}

// Runs the tests under a core application, so they need no display.
QTEST_GUILESS_MAIN(TestHistoryOperations)
#include "TestHistoryOperations.moc"
