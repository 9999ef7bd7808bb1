// SPDX-License-Identifier: MIT
// The capture queue alone: the limits of the waiting captures, what they offer while they
// wait, their way to the store's thread and back, the retries' growing wait, and the store's
// thread storing into a real database file.
#include "clip/ClipLimits.h"
#include "clip/Payloads.h"
#include "model/CaptureQueue.h"
#include "store/HistoryStore.h"
#include "support/PlainPng.h"

#include <QTemporaryDir>
#include <QTest>

using namespace brimlet;

namespace {

// The optional from textPayload is dereferenced unchecked, so content must be text that
// textPayload accepts. The payload's title follows from the content, which is how the tests
// recognise a clip later.
ClipPayload text(const QString& content)
{
    return *textPayload(content, ClipKind::text);
}

QStringList titles(const QList<Clip>& clips)
{
    QStringList seen;
    for (const Clip& clip : clips)
        seen.append(clip.title);
    return seen;
}

// A fixed UTC instant that the captures are offset from, so times compare exactly whatever the
// machine's clock or zone.
const QDateTime start(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

} // namespace

// Most of these tests drive the queue by hand: they add captures at chosen times, take them for
// writing and report the outcome themselves, so no thread or store is involved.
// writerStoresOnItsThread is the one that submits real jobs and needs the event loop.
class TestCaptureQueue final : public QObject {
    Q_OBJECT

private slots:
    void limitsDropTheOldestClipFirst_data();
    void limitsDropTheOldestClipFirst();
    void waitingClipsAreServed();
    void matchesSearch_data();
    void matchesSearch();
    void placedAheadOfTheUnpinned();
    void givenToTheStoreThreadAndBack();
    void retriesWaitLonger();
    void writerStoresOnItsThread();
};

// Each row gives the number of captures, the items in each, the bytes per item and the clips
// expected to remain.
void TestCaptureQueue::limitsDropTheOldestClipFirst_data()
{
    QTest::addColumn<int>("captures");
    QTest::addColumn<int>("itemsEach");
    QTest::addColumn<qint64>("bytesEach");
    QTest::addColumn<int>("kept");
    QTest::newRow("within") << 10 << 1 << qint64(10) << 10;
    QTest::newRow("clip limit") << 70 << 1 << qint64(10) << CaptureQueue::pendingClipLimit;
    // 40 captures of two items make 80 clips, so the limit has to count clips and not captures.
    QTest::newRow("clip limit, two items each") << 40 << 2 << qint64(10) << CaptureQueue::pendingClipLimit;
    // Five clips of a quarter of the limit come to five quarters. Dropping one leaves four, which
    // just fit, so reaching the limit is allowed and passing it is not.
    QTest::newRow("byte limit") << 5 << 1 << CaptureQueue::pendingByteLimit / 4 << 4;
    // A single clip above the byte limit is not kept even when it is the newest and alone; add
    // reports its own id as dropped.
    QTest::newRow("one too large") << 1 << 1 << CaptureQueue::pendingByteLimit + 1 << 0;
}

// Adds the captures one second apart and collects the ids that each add reports as dropped, then
// checks that kept and dropped clips together account for everything added.
void TestCaptureQueue::limitsDropTheOldestClipFirst()
{
    QFETCH(int, captures);
    QFETCH(int, itemsEach);
    QFETCH(qint64, bytesEach);
    QFETCH(int, kept);
    CaptureQueue queue(this, {});
    QList<QUuid> dropped;
    for (int i = 0; i < captures; ++i) {
        QList<ClipPayload> payloads;
        for (int item = 0; item < itemsEach; ++item) {
            ClipPayload payload = text(QStringLiteral("clip %1.%2").arg(i).arg(item));
            // Replaces the content to reach the wanted size. The title was already set from the
            // text, so "clip 3.1" still names item 1 of capture 3.
            payload.data = QByteArray(bytesEach, 'x');
            payloads.append(payload);
        }
        dropped += queue.add(payloads, start.addSecs(i));
    }
    QCOMPARE(queue.clipCount(), kept);
    QCOMPARE(dropped.size(), captures * itemsEach - kept);
    // A dropped id must no longer resolve, or the queue would still hold content it had reported
    // as gone.
    for (const QUuid& id : std::as_const(dropped))
        QVERIFY(!queue.payload(id));
    // With nothing kept the lists below are empty, and constFirst must not be called on an empty
    // list.
    if (kept == 0)
        return;
    // The newest stay; within the oldest capture kept, its last items went first.
    const QList<CaptureQueue::WaitingClip> waiting = queue.clips();
    // clips() runs from newest to oldest, while captures() below starts with the oldest.
    QCOMPARE(waiting.constFirst().clip.title, QStringLiteral("clip %1.0").arg(captures - 1));
    // The items left in the oldest surviving capture: the remainder, or a full capture when the
    // division is even. With two items each, 5 kept clips would leave 1 item there, and 6 would
    // leave 2.
    const int oldestItems = kept % itemsEach == 0 ? itemsEach : kept % itemsEach;
    QCOMPARE(queue.captures().constFirst().payloads.size(), oldestItems);
    // The division rounds up to count the captures still present. With 40 captures of two items
    // and 5 clips kept, (5 + 1) / 2 = 3 captures remain, so the oldest is number 37 and its first
    // item is "clip 37.0".
    QCOMPARE(queue.captures().constFirst().payloads.constFirst().title,
             QStringLiteral("clip %1.0").arg(captures - (kept + itemsEach - 1) / itemsEach));
}

// Follows waiting clips through listing, searching, copying back and removal, all before anything
// has been written to a store.
void TestCaptureQueue::waitingClipsAreServed()
{
    CaptureQueue queue(this, {});
    ClipPayload first = text(QStringLiteral("first"));
    first.sourceApp = QStringLiteral("org.example.editor");
    queue.add({first}, start);
    queue.add({text(QStringLiteral("second")), text(QStringLiteral("third"))}, start.addSecs(1));
    QCOMPARE(queue.clipCount(), 3);

    const QList<CaptureQueue::WaitingClip> waiting = queue.clips();
    // Newest first; the items of one capture a millisecond apart in clipboard order.
    QCOMPARE(titles({waiting.at(0).clip, waiting.at(1).clip, waiting.at(2).clip}),
             (QStringList{QStringLiteral("second"), QStringLiteral("third"), QStringLiteral("first")}));
    // "third" is the second item of its capture, so it is dated one millisecond before the capture
    // time. Sorting newest first then keeps clipboard order within a capture.
    QCOMPARE(waiting.at(1).clip.capturedAt, start.addSecs(1).addMSecs(-1));
    QCOMPARE(waiting.at(2).bytes, qint64(5));
    // Matches "third" although the case differs; "first" and "second" do not contain the letters.
    QCOMPARE(queue.clips(QStringLiteral("THI")).size(), 1);

    // What a copy back carries has no source; the waiting clip keeps it.
    const QUuid firstId = waiting.at(2).clip.id;
    // content() is the form meant for copying back, payload() the form meant for storing, which is
    // why they differ in the source.
    const std::optional<ClipPayload> content = queue.content(firstId);
    QVERIFY(content);
    QCOMPARE(content->data, QByteArray("first"));
    QVERIFY(!content->sourceApp);
    QCOMPARE(queue.payload(firstId)->sourceApp, first.sourceApp);

    // Starts as true so that the false checked below must have been written by remove.
    bool writing = true;
    QVERIFY(queue.remove(firstId, &writing));
    QVERIFY(!writing);
    QVERIFY(!queue.remove(firstId));
    QVERIFY(!queue.content(firstId));
    // The capture of "first" held a single item and went with it; the two-item capture remains.
    QCOMPARE(queue.captures().size(), 1);
    queue.clear();
    QVERIFY(queue.isEmpty());
}

// Both clips share one source application, so a search for the source finds both, while content
// and title searches tell them apart.
void TestCaptureQueue::matchesSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("textMatches");
    QTest::addColumn<bool>("imageMatches");
    QTest::newRow("empty") << QString() << true << true;
    // A search of nothing but spaces filters nothing, the same as an empty one.
    QTest::newRow("blank") << QStringLiteral("  ") << true << true;
    QTest::newRow("content") << QStringLiteral("quarterly") << true << false;
    QTest::newRow("folded case") << QStringLiteral("QUARTERLY") << true << false;
    QTest::newRow("source") << QStringLiteral("example.editor") << true << true;
    // The image has no searchable text, so it is found by its title, again without regard to case.
    QTest::newRow("title") << QStringLiteral("png image") << false << true;
    QTest::newRow("nowhere") << QStringLiteral("absent") << false << false;
}

void TestCaptureQueue::matchesSearch()
{
    QFETCH(QString, search);
    QFETCH(bool, textMatches);
    QFETCH(bool, imageMatches);
    ClipPayload note = text(QStringLiteral("the quarterly plan"));
    note.sourceApp = QStringLiteral("org.example.editor");
    ClipPayload image = *imagePayload(pngBytes(2, 2), QStringLiteral("public.png"));
    image.sourceApp = note.sourceApp;
    QCOMPARE(CaptureQueue::matchesSearch(note, search), textMatches);
    QCOMPARE(CaptureQueue::matchesSearch(image, search), imageMatches);
}

// Checks where waiting clips go in a stored listing and what the search is applied to.
void TestCaptureQueue::placedAheadOfTheUnpinned()
{
    CaptureQueue queue(this, {});
    // The pinned clip is the older of the two, so its first place cannot be explained by its date.
    // Both are older than the waiting clips added below.
    const QList<Clip> stored{
        Clip{QUuid::createUuid(), ClipKind::text, start.addDays(-2), std::nullopt, QStringLiteral("pinned"), {}, true},
        Clip{QUuid::createUuid(), ClipKind::text, start.addDays(-1), std::nullopt, QStringLiteral("stored"), {}, false},
    };
    // With nothing waiting, the stored listing comes back unchanged.
    QCOMPARE(queue.placedAmong(stored, {}), stored);
    queue.add({text(QStringLiteral("older"))}, start);
    queue.add({text(QStringLiteral("newer"))}, start.addSecs(1));
    QCOMPARE(titles(queue.placedAmong(stored, {})), (QStringList{QStringLiteral("pinned"), QStringLiteral("newer"),
                                                                 QStringLiteral("older"), QStringLiteral("stored")}));
    // The search filters the waiting clips, so "older" disappears. The stored clips pass through
    // although neither matches: the caller is expected to hand in a listing that has already been
    // searched.
    QCOMPARE(titles(queue.placedAmong(stored, QStringLiteral("newer"))),
             (QStringList{QStringLiteral("pinned"), QStringLiteral("newer"), QStringLiteral("stored")}));
}

// Walks captures through the writing state: takeForWriting marks them, notStored returns them to
// waiting, and stored takes them out.
void TestCaptureQueue::givenToTheStoreThreadAndBack()
{
    CaptureQueue queue(this, {});
    queue.add({text(QStringLiteral("one"))}, start);
    ClipPayload large = text(QStringLiteral("large"));
    // Exactly the threshold size, which must already count as large.
    large.data = QByteArray(CaptureQueue::backgroundStoreBytes, 'x');
    QVERIFY(!queue.hasLargeContent());
    queue.add({large}, start.addSecs(1));
    QVERIFY(queue.hasLargeContent());
    QVERIFY(!queue.allWriting());

    const QList<CaptureQueue::Capture> batch = queue.takeForWriting();
    QCOMPARE(batch.size(), 2);
    QVERIFY(queue.allWriting());
    QVERIFY(!queue.anyNotWriting());
    // Given once only.
    QVERIFY(queue.takeForWriting().isEmpty());
    // Starts as false so that the true checked at the end must come from remove.
    bool writing = false;
    // A capture handed to the writer is still served from the queue, since the store may not have
    // it yet.
    QVERIFY(queue.payload(batch.at(0).ids.constFirst()));

    queue.add({text(QStringLiteral("meanwhile"))}, start.addSecs(2));
    QVERIFY(queue.anyNotWriting());
    // A failed write waits again; a stored one waits no more.
    queue.notStored(batch.at(0).ids);
    // The two are the failed capture and the one added meanwhile. The large capture is still being
    // written and must not be handed out twice.
    QCOMPARE(queue.takeForWriting().size(), 2);
    queue.stored(batch.at(1).ids);
    // Three clips were in the queue and one has been stored, leaving "one" and "meanwhile".
    QCOMPARE(queue.clipCount(), 2);
    // Removing a clip during its write succeeds but reports the write, so the caller knows that a
    // row may still reach the store.
    QVERIFY(queue.remove(batch.at(0).ids.constFirst(), &writing));
    QVERIFY(writing);
}

// Passes the time in by hand, so the growing waits are checked without any real waiting.
void TestCaptureQueue::retriesWaitLonger()
{
    CaptureQueue queue(this, {});
    QVERIFY(!queue.retrying());
    queue.firstFailure(start);
    QVERIFY(queue.retrying());
    QCOMPARE(queue.nextRetry(), start.addMSecs(CaptureQueue::firstRetryMilliseconds));
    QList<qint64> waits;
    QDateTime now = start;
    for (int i = 0; i < 6; ++i) {
        queue.failedAgain(now);
        waits.append(now.msecsTo(queue.nextRetry()));
        // Each failure falls exactly when the retry was due, so a wait is measured from the latest
        // failure and not from the first.
        now = queue.nextRetry();
    }
    // The wait doubles from 2000 to 8000 milliseconds; the next doubling would give 16000 and is
    // held at 10000.
    QCOMPARE(waits, (QList<qint64>{2000, 4000, 8000, 10000, 10000, 10000}));
    queue.succeeded();
    QVERIFY(!queue.retrying());
    // A failure after success starts from the shortest wait again.
    queue.firstFailure(now);
    queue.failedAgain(now);
    QCOMPARE(now.msecsTo(queue.nextRetry()), qint64(2000));
}

// Sends two captures through the real writer into a database file and checks the order of the
// reports, the single finish callback and the stored rows.
void TestCaptureQueue::writerStoresOnItsThread()
{
    QTemporaryDir dir;
    auto opened = HistoryStore::open(dir.filePath(QStringLiteral("History.sqlite3")));
    QVERIFY(opened);
    HistoryStore& store = *opened.value();

    // Declared before the queue because the callback refers to it: locals are destroyed in reverse
    // order, so the queue goes first. The same order keeps the store open until the queue is gone.
    int finished = 0;
    CaptureQueue queue(this, [&] { ++finished; });
    queue.add({text(QStringLiteral("one"))}, start);
    queue.add({text(QStringLiteral("two"))}, start.addSecs(1));
    const QList<CaptureQueue::Capture> batch = queue.takeForWriting();
    QList<QUuid> ids;
    for (const CaptureQueue::Capture& capture : batch)
        ids += capture.ids;

    QList<int> reports;
    for (int job = 0; job < 2; ++job) {
        // The first function does the insert on the writer's thread, through the store it is given
        // there. It holds its own copy of the capture, so it never reads the queue from that
        // thread. The second function receives the result on this thread, so it can append to
        // reports without a lock.
        queue.writer().submit(
            store.writerOpener(), store.busyTimeout(),
            [capture = batch.at(job)](HistoryStore& writer) {
                // Passing the queue's ids gives the rows the same identity as the waiting clips.
                return writer.insert(capture.payloads, capture.capturedAt, 30, ClipLimits::maxUnpinnedCount,
                                     ClipLimits::maxUnpinnedBytes, capture.ids);
            },
            [&, job](const Result<void>& result) {
                // On failure this leaves just the lambda. The job is then missing from reports, so
                // the comparison further down fails as well.
                QVERIFY(result.ok());
                reports.append(job);
            });
    }
    QVERIFY(queue.writing());
    // Keeps the event loop running while it waits, which the reports need in order to arrive on
    // this thread.
    QTRY_VERIFY(!queue.writing());
    // Reported here, in order, then once idle.
    QCOMPARE(reports, (QList<int>{0, 1}));
    QCOMPARE(finished, 1);
    // Reporting the ids as stored is what takes the clips out of the queue; here the test does it
    // in the place of the queue's owner.
    queue.stored(ids);
    QVERIFY(queue.isEmpty());
    auto listed = store.list();
    QVERIFY(listed);
    QCOMPARE(titles(listed.value()), (QStringList{QStringLiteral("two"), QStringLiteral("one")}));
}

QTEST_GUILESS_MAIN(TestCaptureQueue)
#include "TestCaptureQueue.moc"
