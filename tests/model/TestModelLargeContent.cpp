// SPDX-License-Identifier: MIT
// Large content stored, read and stamped on the store's thread: the list shows a capture at
// once, captures keep their order, failures wait and retry, a copy back lands and is stamped.
#include "cli/RequestAnswers.h"
#include "cli/RequestChannel.h"
#include "model/ModelHarness.h"
#include "support/store/RawSql.h"

#include <QFile>
#include <QSignalSpy>

using namespace brimlet;

namespace {

const FrontmostApp editor{QStringLiteral("org.example.editor"), QStringLiteral("Editor")};
const QString pngType = QStringLiteral("public.png");

// An image file of about `size` bytes: a small picture, then bytes its readers ignore.
QByteArray largeImage(int shade, qsizetype size = 2 * 1024 * 1024)
{
    QByteArray image = pngBytes(4, 4, QColor(shade, 0, 255 - shade));
    image.append(QByteArray(size - image.size(), '\0'));
    return image;
}

QList<QUuid> ids(const QList<Clip>& clips)
{
    QList<QUuid> result;
    for (const Clip& clip : clips)
        result.append(clip.id);
    return result;
}

// The ids in the file now at the path, in display order, read over a new connection.
QList<QUuid> storedIds(ModelHarness& h)
{
    h.closeSide();
    auto listed = h.side().list();
    return listed ? ids(listed.value()) : QList<QUuid>{};
}

QByteArray storedData(ModelHarness& h, const Clip& clip)
{
    auto fetched = h.side().payload(clip);
    return fetched && fetched.value() ? fetched.value()->data : QByteArray();
}

bool lastUsedIsSet(ModelHarness& h, const QUuid& id)
{
    bool set = false;
    (void)RawSql::queryRows(h.side(), "SELECT last_used IS NOT NULL FROM clips WHERE id = ?",
                            {Binding::text(uuidText(id))}, [&set](const Row& row) -> Result<void> {
                                set = row.integer(0) != 0;
                                return {};
                            });
    return set;
}

// The user copies a large image, then this text a second later; no event is handled between
// the ticks, so the image's write is still in flight when the text is captured.
void copyTextBehindALargeImage(ModelHarness& h, BrimletModel& model, int shade, const QString& text)
{
    h.copyImage(largeImage(shade));
    model.tick(editor);
    h.advance(1);
    h.copyText(text);
    model.tick(editor);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestModelLargeContent final : public QObject {
    Q_OBJECT

private slots:
    void largeCaptureShowsAtOnceAndIsStored();
    void capturesBehindKeepTheirOrder();
    void failingWriteWaitsAndRetries_data();
    void failingWriteWaitsAndRetries();
    void damagedFileFoundByTheWriterIsSetAside();
    void deletingAClipBeingStored();
    void clearingWhileStoring();
    void copyBackReadsAndStamps();
    void smallCopyBehindALargeWrite();
    void commandLineCopyAnswersOnceStamped();
    void destroyedWithAWriteInFlight();
    void memoryStoreStaysSynchronous();
};

void TestModelLargeContent::largeCaptureShowsAtOnceAndIsStored()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    QSignalSpy finished(&model, &BrimletModel::storeWritesFinished);
    const QByteArray image = largeImage(1);
    h.copyImage(image);
    model.tick(editor);

    // Listed and served from memory while the store's thread writes it.
    QCOMPARE(model.clips().size(), 1);
    QVERIFY(model.storeWriting());
    QCOMPARE(model.pendingClipCount(), 1);
    const Clip shown = model.clips().first();

    QVERIFY(finished.wait());
    QVERIFY(!model.storeWriting());
    QCOMPARE(model.pendingClipCount(), 0);
    QCOMPARE(model.storageUnavailable(), false);
    // The row keeps the id it was shown under.
    QCOMPARE(model.clips(), QList<Clip>{shown});
    QCOMPARE(storedIds(h), QList<QUuid>{shown.id});
    QCOMPARE(storedData(h, shown), image);
}

void TestModelLargeContent::capturesBehindKeepTheirOrder()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    // No event is handled between the ticks, so the first write is still in flight at each.
    copyTextBehindALargeImage(h, model, 1, QStringLiteral("small one behind"));
    h.advance(1);
    h.copyImage(largeImage(2));
    model.tick(editor);
    const QList<QUuid> shown = ids(model.clips());
    QCOMPARE(shown.size(), 3);
    QCOMPARE(model.clips().at(1).title, QStringLiteral("small one behind"));
    // The small capture queued behind the write in flight rather than wait for its lock.
    QCOMPARE(model.pendingClipCount(), 3);

    QTRY_VERIFY(!model.storeWriting());
    QCOMPARE(model.pendingClipCount(), 0);
    QCOMPARE(ids(model.clips()), shown);
    QCOMPARE(storedIds(h), shown);
}

void TestModelLargeContent::failingWriteWaitsAndRetries_data()
{
    QTest::addColumn<QString>("fault");
    // Another connection holds the write lock past the busy timeout.
    QTest::newRow("locked by another connection") << "lock";
    QTest::newRow("insert refused") << "refuse";
}

void TestModelLargeContent::failingWriteWaitsAndRetries()
{
    QFETCH(QString, fault);
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    if (fault == QStringLiteral("lock"))
        h.exec("BEGIN IMMEDIATE");
    else
        h.refuseInserts();
    const QByteArray image = largeImage(3);
    h.copyImage(image);
    model.tick(editor);
    const QList<QUuid> shown = ids(model.clips());

    QTRY_VERIFY(!model.storeWriting());
    QCOMPARE(model.storageUnavailable(), true);
    QCOMPARE(model.pendingClipCount(), 1);
    QCOMPARE(ids(model.clips()), shown);
    const QDateTime firstRetry = model.nextStorageRetry();
    QCOMPARE(firstRetry, h.now.addMSecs(CaptureQueue::firstRetryMilliseconds));

    // Not yet due: nothing is tried.
    model.tick(editor);
    QVERIFY(!model.storeWriting());

    // Due while the fault lasts: tried in the background, failing again with a longer wait.
    h.now = firstRetry;
    model.tick(editor);
    QVERIFY(model.storeWriting());
    QTRY_VERIFY(!model.storeWriting());
    QCOMPARE(model.storageUnavailable(), true);
    QCOMPARE(model.nextStorageRetry(), h.now.addMSecs(2 * CaptureQueue::firstRetryMilliseconds));

    if (fault == QStringLiteral("lock"))
        h.exec("COMMIT");
    else
        h.exec("DROP TRIGGER refuse_inserts");
    h.now = model.nextStorageRetry();
    model.tick(editor);
    QTRY_VERIFY(!model.storeWriting());
    QCOMPARE(model.storageUnavailable(), false);
    QCOMPARE(model.pendingClipCount(), 0);
    QCOMPARE(ids(model.clips()), shown);
    QCOMPARE(storedIds(h), shown);
    QCOMPARE(storedData(h, model.clips().first()), image);
}

void TestModelLargeContent::damagedFileFoundByTheWriterIsSetAside()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    // Overwritten in place: the store's connection does not notice until a statement reads.
    QVERIFY(writeFile(h.storePath(), QByteArray("this is not a database any more\n").repeated(4096)));
    h.copyImage(largeImage(4));
    model.tick(editor);
    QTRY_VERIFY(!model.storeWriting());
    QCOMPARE(model.storageUnavailable(), true);
    QCOMPARE(model.pendingClipCount(), 1);

    h.now = model.nextStorageRetry();
    model.tick(editor);
    QTRY_VERIFY(!model.storeWriting());
    QCOMPARE(model.storageUnavailable(), false);
    QCOMPARE(model.pendingClipCount(), 0);
    QCOMPARE(storedIds(h), ids(model.clips()));
    QCOMPARE(model.clips().size(), 1);
    QCOMPARE(QDir(h.storeFolder()).entryList({QStringLiteral("History.sqlite3.damaged-*")}, QDir::Files).size(), 1);
    model.prepareForOpen();
    QVERIFY(model.notice().has_value());
}

void TestModelLargeContent::deletingAClipBeingStored()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    copyTextBehindALargeImage(h, model, 5, QStringLiteral("kept"));
    QCOMPARE(model.clips().size(), 2);
    model.deleteClip(model.clips().at(1));
    QCOMPARE(model.clips().size(), 1);

    QTRY_VERIFY(!model.storeWriting());
    QCOMPARE(model.clips().size(), 1);
    QCOMPARE(model.clips().first().title, QStringLiteral("kept"));
    QCOMPARE(storedIds(h), ids(model.clips()));
}

void TestModelLargeContent::clearingWhileStoring()
{
    ModelHarness h;
    h.store(textClip(QStringLiteral("pinned")), h.now.addSecs(-20));
    h.exec("UPDATE clips SET pinned = 1");
    BrimletModel& model = h.startedModel();
    copyTextBehindALargeImage(h, model, 12, QStringLiteral("queued behind"));
    QCOMPARE(model.clips().size(), 3);

    model.clearUnpinned();
    QTRY_VERIFY(!model.storeWriting());
    QCOMPARE(model.storageUnavailable(), false);
    QCOMPARE(model.pendingClipCount(), 0);
    QCOMPARE(model.clips().size(), 1);
    QCOMPARE(model.clips().first().title, QStringLiteral("pinned"));
    QCOMPARE(h.storedCount(), 1);
}

void TestModelLargeContent::copyBackReadsAndStamps()
{
    ModelHarness h;
    const QByteArray image = largeImage(6, 16 * 1024 * 1024);
    h.store(*imagePayload(image, pngType), h.now.addSecs(-20));
    h.store(textClip(QStringLiteral("newer")), h.now.addSecs(-10));
    BrimletModel& model = h.startedModel();
    h.exec("UPDATE clips SET last_used = NULL");
    QSignalSpy closed(&model, &BrimletModel::closeHistoryRequested);
    const Clip clip = model.clips().at(1);
    QCOMPARE(clip.kind, ClipKind::image);

    model.copy(clip);
    QVERIFY(model.storeWriting());
    QCOMPARE(h.board.writtenItems().size(), 0);

    // The board takes the write, then the panel closes.
    QVERIFY(closed.wait());
    QCOMPARE(closed.size(), 1);
    QCOMPARE(h.board.writtenItems().size(), 1);
    QCOMPARE(h.board.writtenItems().first()->data(pngType), std::optional<QByteArray>(image));
    QVERIFY(!model.notice());

    // Then the stamp moves it to the top.
    QTRY_VERIFY(!model.storeWriting());
    QCOMPARE(model.clips().first().id, clip.id);
    QVERIFY(lastUsedIsSet(h, clip.id));
    QCOMPARE(model.storageUnavailable(), false);

    // The next tick sees the application's own write and records nothing.
    h.advance(1);
    model.tick(editor);
    QVERIFY(!model.storeWriting());
    QCOMPARE(h.storedCount(), 2);
}

void TestModelLargeContent::smallCopyBehindALargeWrite()
{
    ModelHarness h;
    h.store(textClip(QStringLiteral("small")), h.now.addSecs(-20));
    BrimletModel& model = h.startedModel();
    h.exec("UPDATE clips SET last_used = NULL");
    const Clip small = model.clips().first();
    h.copyImage(largeImage(8));
    model.tick(editor);
    QVERIFY(model.storeWriting());

    // Read, written and stamped behind the write in flight, rather than wait for its lock.
    QSignalSpy closed(&model, &BrimletModel::closeHistoryRequested);
    h.advance(1);
    model.copy(small);
    QVERIFY(closed.wait());
    QCOMPARE(h.board.writtenItems().size(), 1);
    QCOMPARE(h.board.writtenItems().first()->string(plainTextType), std::optional<QString>(QStringLiteral("small")));
    QTRY_VERIFY(!model.storeWriting());
    QVERIFY(lastUsedIsSet(h, small.id));
    QCOMPARE(model.clips().first().id, small.id);
    QCOMPARE(h.storedCount(), 2);
}

void TestModelLargeContent::commandLineCopyAnswersOnceStamped()
{
    ModelHarness h;
    const QByteArray image = largeImage(11);
    h.store(*imagePayload(image, pngType), h.now.addSecs(-20));
    h.store(textClip(QStringLiteral("newer")), h.now.addSecs(-10));
    BrimletModel& model = h.startedModel();
    const Clip clip = model.clips().at(1);
    QJsonObject request = channel::request(QStringLiteral("copy"));
    request.insert(QStringLiteral("id"), uuidText(clip.id));

    std::optional<Frame> reply;
    answers::RunningHistory history(model);
    answers::actOnClip(model, history, QStringLiteral("copy"), request,
                       [&reply](const Frame& given) { reply = given; });
    // The answer comes from the event loop once the clip is on the clipboard and stamped: a
    // list right after shows it first.
    QVERIFY(!reply);
    QTRY_VERIFY(reply.has_value());
    QCOMPARE(reply->header.value(QStringLiteral("status")).toInt(), 0);
    QVERIFY(!model.storeWriting());
    QCOMPARE(h.board.writtenItems().size(), 1);
    QCOMPARE(h.board.writtenItems().first()->data(pngType), std::optional<QByteArray>(image));
    QVERIFY(lastUsedIsSet(h, clip.id));
    QCOMPARE(storedIds(h).first(), clip.id);
}

void TestModelLargeContent::destroyedWithAWriteInFlight()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    const QByteArray image = largeImage(9, 16 * 1024 * 1024);
    h.copyImage(image);
    model.tick(editor);
    QVERIFY(model.storeWriting());
    const QUuid id = model.clips().first().id;
    h.model.reset();

    // The write ran to its end: the capture is kept.
    QCOMPARE(storedIds(h), QList<QUuid>{id});
    BrimletModel& again = h.startedModel();
    QCOMPARE(ids(again.clips()), QList<QUuid>{id});
    QCOMPARE(storedData(h, again.clips().first()), image);
}

void TestModelLargeContent::memoryStoreStaysSynchronous()
{
    ModelHarness h;
    h.inMemory = true;
    BrimletModel& model = h.startedModel();
    h.copyImage(largeImage(10));
    model.tick(editor);
    QVERIFY(!model.storeWriting());
    QCOMPARE(model.pendingClipCount(), 0);
    QCOMPARE(model.clips().size(), 1);

    model.copy(model.clips().first());
    QVERIFY(!model.storeWriting());
    QCOMPARE(h.board.writtenItems().size(), 1);
}

QTEST_GUILESS_MAIN(TestModelLargeContent)
#include "TestModelLargeContent.moc"
