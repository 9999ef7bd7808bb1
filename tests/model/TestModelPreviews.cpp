// SPDX-License-Identifier: MIT
// Previews and row thumbnails: limits, failures, the cache and cancellation.
#include "model/ModelHarness.h"
#include "support/store/RawSql.h"

#include <QSignalSpy>

using namespace brimlet;

namespace {

using Preview = BrimletModel::Preview;

// A request's outcome as the row sees it.
struct Answer {
    // Counted apart from the image because a null image is itself an answer: calls == 0 means
    // nothing has come yet, while calls == 1 with a null image means the request ended without a
    // picture.
    int calls = 0;
    QImage image;
};

// The callback holds a reference, so the Answer must outlive the request. The tests see to that by
// waiting for the call, or for no request to be pending, before the Answer goes out of scope.
std::function<void(const QImage&)> recordInto(Answer& answer)
{
    return [&answer](const QImage& image) {
        ++answer.calls;
        answer.image = image;
    };
}

} // namespace

// Each test builds a ModelHarness of its own, so no rows, cache or requests carry over from one to
// the next.
class TestModelPreviews final : public QObject {
    Q_OBJECT

private slots:
    void textPreview_data();
    void textPreview();
    void textPreviewTellsTheWholeSize();
    void imagePreview();
    void unreadableImage();
    void imagePreviewArrivesFromThePool();
    void supersededPreviewGetsNoCall();
    void storedContentIsReadOnThePool_data();
    void storedContentIsReadOnThePool();
    void readersFollowAReopenedStore();
    void inMemoryStoreIsReadOnTheMainThread();
    void thumbnailIsDecodedOnceAndCached();
    void copiedAgainAfterDeleteIsDecodedAgain();
    void cancelledRequests_data();
    void cancelledRequests();
    void destroyedWhileDecoding();
    void unavailableWithoutStore();
    void nonImageHasNoThumbnail();
};

void TestModelPreviews::textPreview_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    // The expected texts are counted in UTF-16 units, the limit in characters as a reader sees
    // them. With plain letters the two agree, so 5,000 letters are cut to 800 units.
    const QString longText = QString(5000, QLatin1Char('x'));
    // Replacing the first of 900 letters by e plus a combining accent gives 901 units. The first
    // 800 characters then take 801 units, hence left(801) below.
    const QString accented = QString(900, QLatin1Char('e')).replace(0, 1, QStringLiteral("e\u0301"));
    // Two surrogate pairs and a joiner: 5 units that show as one character. 801 of them go one
    // past the limit, and 800 * 5 = 4,000 units must remain, with no sequence split.
    const QString emoji = QStringLiteral("\U0001F469\u200D\U0001F4BB");
    QString emojis;
    for (int i = 0; i < 801; ++i)
        emojis += emoji;
    QTest::newRow("5,000 characters") << longText.toUtf8() << int(Preview::Kind::text) << longText.left(800);
    QTest::newRow("20 characters whole") << QByteArray("twenty characters!!!") << int(Preview::Kind::text)
                                         << QStringLiteral("twenty characters!!!");
    QTest::newRow("combining mark counts once") << accented.toUtf8() << int(Preview::Kind::text) << accented.left(801);
    QTest::newRow("emoji sequences count once")
        << emojis.toUtf8() << int(Preview::Kind::text) << emojis.left(800 * emoji.size());
    QTest::newRow("invalid UTF-8") << QByteArray("abc\xff\xfe") << int(Preview::Kind::unavailable) << QString();
    // The last two bytes begin a three-byte sequence that never ends. Each byte is valid so far,
    // so only a check at the end of the input finds the error.
    QTest::newRow("truncated sequence") << QByteArray("abc\xe2\x82") << int(Preview::Kind::unavailable) << QString();
}

void TestModelPreviews::textPreview()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    ModelHarness h;
    h.store(textClip(QStringLiteral("placeholder")), h.now.addSecs(-1));
    // The bytes are written straight into the row, since a clip made from a QString could not
    // carry invalid UTF-8. The UPDATE has no WHERE and relies on this being the only row.
    QVERIFY(RawSql::execute(h.side(), "UPDATE clips SET data = ?", {Binding::blob(stored)}).ok());
    BrimletModel& model = h.startedModel();
    const Preview preview = model.preview(model.clips().first());
    QCOMPARE(int(preview.kind), kind);
    QCOMPARE(preview.text, expected);
    // Holds for the undecodable rows too: content that cannot be shown is a matter of that clip,
    // not a failure of the store.
    QCOMPARE(model.storageUnavailable(), false);
    QVERIFY(!model.notice());
}

void TestModelPreviews::textPreviewTellsTheWholeSize()
{
    ModelHarness h;
    QString text;
    for (int line = 0; line < 81; ++line)
        text += QString(93, QLatin1Char('a' + line % 26)) + (line < 80 ? QStringLiteral("\n") : QString());
    text += QStringLiteral("\U0001F600\n"); // one character in two UTF-16 units, and a final line end
    h.store(textClip(QStringLiteral("placeholder")), h.now.addSecs(-1));
    QVERIFY(RawSql::execute(h.side(), "UPDATE clips SET data = ?", {Binding::blob(text.toUtf8())}).ok());
    BrimletModel& model = h.startedModel();
    const Preview preview = model.preview(model.clips().first());
    // Only the excerpt is cut. The two counts below are of the whole text: 7,533 letters, 80 inner
    // line ends, the emoji as one and the final line end make 7,615 characters. That final line
    // end does not open an 82nd line.
    QCOMPARE(preview.text.size(), 800);
    QCOMPARE(preview.characters, 81 * 93 + 80 + 2);
    QCOMPARE(preview.lines, 81);
}

void TestModelPreviews::imagePreview()
{
    ModelHarness h;
    h.store(*imagePayload(pngBytes(1800, 600), QStringLiteral("public.png")), h.now.addSecs(-1));
    BrimletModel& model = h.startedModel();
    const Clip clip = model.clips().first();
    const Preview preview = model.preview(clip);
    QCOMPARE(preview.kind, Preview::Kind::image);
    // 1800 by 600 is halved to 900 wide, and the 3:1 shape is kept.
    QCOMPARE(preview.image.size(), QSize(900, 300));
    QCOMPARE(preview.label, clip.title);
    // Without this the label comparison above would also pass with two empty strings.
    QVERIFY(!clip.title.isEmpty());
}

void TestModelPreviews::unreadableImage()
{
    ModelHarness h;
    h.store(*imagePayload(pngBytes(30, 30), QStringLiteral("public.png")), h.now.addSecs(-1));
    // The row keeps its image kind and title, and only its bytes stop being a picture, so the
    // failure comes at decoding and not at the check of the kind.
    QVERIFY(RawSql::execute(h.side(), "UPDATE clips SET data = ?", {Binding::blob(QByteArray(64, 'z'))}).ok());
    BrimletModel& model = h.startedModel();
    const Clip clip = model.clips().first();
    QCOMPARE(model.preview(clip).kind, Preview::Kind::unavailable);
    Answer answer;
    model.loadThumbnail(clip, nullptr, recordInto(answer));
    // A failed decode must still answer, exactly once, or a row would wait for its picture
    // forever. The null result is not put in the cache.
    QTRY_COMPARE(answer.calls, 1);
    QVERIFY(answer.image.isNull());
    QVERIFY(model.cachedThumbnail(clip.id).isNull());
}

void TestModelPreviews::imagePreviewArrivesFromThePool()
{
    ModelHarness h;
    h.store(*imagePayload(pngBytes(1800, 600), QStringLiteral("public.png")), h.now.addSecs(-1));
    // One second older than the image, so it is listed second: clips() runs from newest to oldest.
    h.store(textClip(QStringLiteral("plain words")), h.now.addSecs(-2));
    BrimletModel& model = h.startedModel();
    const Clip image = model.clips().at(0);
    const Clip text = model.clips().at(1);

    // What shows at once: the image's label without its image, a text whole.
    const Preview now = model.previewNow(image);
    QCOMPARE(now.kind, Preview::Kind::image);
    QVERIFY(now.image.isNull());
    QCOMPARE(now.label, image.title);
    QCOMPARE(model.previewNow(text), model.preview(text));

    Answer answer;
    // A request number other than 0 means the answer is still to come. 0 means the callback has
    // already run by the time the call returns, as for the text clip below.
    QVERIFY(model.loadPreviewImage(image, nullptr, recordInto(answer)) != 0);
    QCOMPARE(answer.calls, 0); // decoded off the main thread
    QTRY_COMPARE(answer.calls, 1);
    QCOMPARE(answer.image.size(), QSize(900, 300));
    QVERIFY(model.cachedThumbnail(image.id).isNull()); // previews are never cached

    // Not an image: answered at once with nothing.
    Answer none;
    QCOMPARE(model.loadPreviewImage(text, nullptr, recordInto(none)), BrimletModel::ThumbnailRequest(0));
    QCOMPARE(none.calls, 1);
    QVERIFY(none.image.isNull());
}

void TestModelPreviews::supersededPreviewGetsNoCall()
{
    ModelHarness h;
    h.store(*imagePayload(pngBytes(1200, 800), QStringLiteral("public.png")), h.now.addSecs(-1));
    h.store(*imagePayload(pngBytes(64, 64), QStringLiteral("public.png")), h.now.addSecs(-2));
    BrimletModel& model = h.startedModel();
    // The receiver bounds the life of the request: once it is destroyed, its callback must not
    // run. Here it goes before the event loop has had a chance to deliver anything.
    auto first = std::make_unique<QObject>();
    Answer dropped;
    model.loadPreviewImage(model.clips().at(0), first.get(), recordInto(dropped));
    first.reset(); // the panel moved on to another clip
    QObject second;
    Answer shown;
    model.loadPreviewImage(model.clips().at(1), &second, recordInto(shown));
    QTRY_COMPARE(shown.calls, 1);
    // The small image may be done before the large one. Waiting until nothing is pending gives the
    // dropped request its full chance to call, and only then does a count of 0 prove something.
    QTRY_COMPARE(model.pendingThumbnails(), 0);
    QCOMPARE(dropped.calls, 0);
    QCOMPARE(shown.image.size(), QSize(64, 64));
}

void TestModelPreviews::storedContentIsReadOnThePool_data()
{
    QTest::addColumn<QByteArray>("meanwhile"); // what the locking connection does before it lets go
    QTest::addColumn<bool>("decoded");
    QTest::newRow("nothing") << QByteArray() << true;
    // The reader finds the table but no row.
    QTest::newRow("deletes the clip") << QByteArray("DELETE FROM clips") << false;
    // Here the query itself fails, as the table is no longer there under its name. The request
    // must end the same way as for a missing row.
    QTest::newRow("breaks the table") << QByteArray("ALTER TABLE clips RENAME TO clips_away") << false;
}

void TestModelPreviews::storedContentIsReadOnThePool()
{
    QFETCH(QByteArray, meanwhile);
    QFETCH(bool, decoded);
    ModelHarness h;
    h.store(*imagePayload(pngBytes(400, 200), QStringLiteral("public.png")), h.now.addSecs(-1));
    BrimletModel& model = h.startedModel();
    // Taken before the lock, so the model's list still names the clip even when its row is gone by
    // the time it is read.
    const Clip clip = model.clips().first();

    // While another connection holds the file, a read on the main thread could not end;
    // both requests are under way all the same, and their reads wait for the lock.
    QVERIFY(RawSql::execute(h.side(), "BEGIN EXCLUSIVE").ok());
    Answer thumbnail;
    Answer preview;
    QVERIFY(model.loadThumbnail(clip, nullptr, recordInto(thumbnail)) != 0);
    QVERIFY(model.loadPreviewImage(clip, nullptr, recordInto(preview)) != 0);
    QCOMPARE(thumbnail.calls + preview.calls, 0);
    // Runs inside the transaction that holds the lock, so the waiting readers see the change only
    // together with the COMMIT. That must come before the waits below, as the reads cannot end
    // until then.
    if (!meanwhile.isEmpty())
        QVERIFY(RawSql::execute(h.side(), meanwhile.toStdString()).ok());
    QVERIFY(RawSql::execute(h.side(), "COMMIT").ok());

    QTRY_COMPARE(thumbnail.calls, 1);
    QTRY_COMPARE(preview.calls, 1);
    // A null QImage has the size 0 by 0, so one comparison covers both outcomes. When decoded, 400
    // by 200 shrinks to 108 by 54 as a thumbnail but is left at full size as a preview.
    QCOMPARE(thumbnail.image.size(), decoded ? QSize(108, 54) : QSize(0, 0));
    QCOMPARE(preview.image.size(), decoded ? QSize(400, 200) : QSize(0, 0));
    QCOMPARE(model.cachedThumbnail(clip.id).isNull(), !decoded);
    QCOMPARE(model.storageUnavailable(), false);
    QVERIFY(!model.notice());
}

void TestModelPreviews::readersFollowAReopenedStore()
{
    ModelHarness h;
    h.store(*imagePayload(pngBytes(40, 20), QStringLiteral("public.png")), h.now.addSecs(-10));
    // An open SQLite connection stays with the file it opened, even after a rename. The harness's
    // own one is closed so that it does not go on looking at the moved file.
    h.closeSide();
    BrimletModel& model = h.startedModel();
    Answer before;
    model.loadThumbnail(model.clips().first(), nullptr, recordInto(before));
    // Besides checking the picture, this makes sure that the pool has read from the first file
    // before it is moved.
    QTRY_COMPARE(before.calls, 1);
    QCOMPARE(before.image.size(), QSize(40, 20));

    // The file is moved away under the open connections; the model stores the next copy in
    // a new file at the path, whose clips the old connections cannot see.
    QVERIFY(QFile::rename(h.storePath(), h.storePath() + QStringLiteral(".moved")));
    const FrontmostApp paint{QStringLiteral("org.example.paint"), std::nullopt};
    h.copyImage(pngBytes(30, 60));
    model.tick(paint);
    h.advance(1);
    model.tick(paint);
    QTRY_COMPARE(h.storedCount(), 1);
    QTRY_COMPARE(model.clips().size(), 1);

    Answer after;
    model.loadThumbnail(model.clips().first(), nullptr, recordInto(after));
    QTRY_COMPARE(after.calls, 1);
    // The shape tells the files apart: 40 by 20 was stored in the moved one, 30 by 60 only in the
    // new one. Both are small enough to be left unscaled.
    QCOMPARE(after.image.size(), QSize(30, 60));
}

void TestModelPreviews::inMemoryStoreIsReadOnTheMainThread()
{
    ModelHarness h;
    // Must be set before the model is made. A plain in-memory SQLite database belongs to the
    // connection that opened it, so a second connection on a pool thread would not see these
    // clips.
    h.inMemory = true;
    BrimletModel& model = h.startedModel();
    h.copyImage(pngBytes(200, 100));
    model.tick(FrontmostApp{QStringLiteral("org.example.paint"), std::nullopt});
    QTRY_COMPARE(model.clips().size(), 1);
    const Clip clip = model.clips().first();

    Answer thumbnail;
    Answer preview;
    model.loadThumbnail(clip, nullptr, recordInto(thumbnail));
    model.loadPreviewImage(clip, nullptr, recordInto(preview));
    QTRY_COMPARE(thumbnail.calls, 1);
    QTRY_COMPARE(preview.calls, 1);
    QCOMPARE(thumbnail.image.size(), QSize(108, 54));
    QCOMPARE(preview.image.size(), QSize(200, 100));

    // Read on the main thread, a missing row is known at once.
    model.deleteClip(clip);
    Answer gone;
    // Contrast with a store on disk, where a deleted row is found out only on the pool and the
    // request starts with a number other than 0.
    QCOMPARE(model.loadPreviewImage(clip, nullptr, recordInto(gone)), BrimletModel::ThumbnailRequest(0));
    QCOMPARE(gone.calls, 1);
    QVERIFY(gone.image.isNull());
}

void TestModelPreviews::thumbnailIsDecodedOnceAndCached()
{
    ModelHarness h;
    h.store(*imagePayload(pngBytes(400, 200), QStringLiteral("public.png")), h.now.addSecs(-1));
    BrimletModel& model = h.startedModel();
    const Clip clip = model.clips().first();

    Answer first;
    const auto request = model.loadThumbnail(clip, nullptr, recordInto(first));
    QVERIFY(request != 0);
    QCOMPARE(first.calls, 0); // decoded off the main thread
    QTRY_COMPARE(first.calls, 1);
    QCOMPARE(first.image.size(), QSize(108, 54));
    // The request is already off the books when its callback has run.
    QCOMPARE(model.pendingThumbnails(), 0);

    // The second request is answered from the cache at once, with no decode.
    Answer second;
    QCOMPARE(model.loadThumbnail(clip, nullptr, recordInto(second)), BrimletModel::ThumbnailRequest(0));
    QCOMPARE(second.calls, 1);
    QCOMPARE(second.image, first.image);
    QVERIFY(model.preview(clip).image.size() != second.image.size()); // previews never come from the cache
}

void TestModelPreviews::copiedAgainAfterDeleteIsDecodedAgain()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    const QByteArray png = pngBytes(50, 50);
    const FrontmostApp app{QStringLiteral("org.example.paint"), std::nullopt};
    h.copyImage(png);
    model.tick(app);
    const Clip first = model.clips().first();
    Answer answer;
    model.loadThumbnail(first, nullptr, recordInto(answer));
    QTRY_COMPARE(answer.calls, 1);

    model.deleteClip(first);
    h.copyImage(png);
    model.tick(app);
    const Clip again = model.clips().first();
    // The cache is asked by clip id. The same bytes copied again come as a new clip, so the
    // picture decoded for the deleted one must not answer for it, and the request below has to
    // start a decode.
    QVERIFY(again.id != first.id);
    Answer decoded;
    QVERIFY(model.loadThumbnail(again, nullptr, recordInto(decoded)) != 0);
    QTRY_COMPARE(decoded.calls, 1);
    QVERIFY(!decoded.image.isNull());
}

void TestModelPreviews::cancelledRequests_data()
{
    QTest::addColumn<bool>("destroyReceiver");
    QTest::newRow("cancelled") << false;
    QTest::newRow("row destroyed") << true;
}

void TestModelPreviews::cancelledRequests()
{
    QFETCH(bool, destroyReceiver);
    ModelHarness h;
    // The widths run from 300 to 305 so that no two payloads are alike, and the size check below
    // makes sure that all six are listed.
    for (int i = 0; i < 6; ++i)
        h.store(*imagePayload(pngBytes(300 + i, 300), QStringLiteral("public.png")), h.now.addSecs(-1 - i));
    BrimletModel& model = h.startedModel();
    QCOMPARE(model.clips().size(), 6);

    int calls = 0;
    for (const Clip& clip : model.clips()) {
        // Lives for one turn of the loop, so it is destroyed in both cases. In the "cancelled"
        // case the request is withdrawn first, while its receiver still exists.
        auto row = std::make_unique<QObject>();
        const auto request = model.loadThumbnail(clip, row.get(), [&](const QImage&) { ++calls; });
        QVERIFY(request != 0);
        if (destroyReceiver)
            row.reset();
        else
            model.cancelThumbnail(request);
    }
    // Cancelled requests count as pending until their work has ended. Checking the calls any
    // sooner could pass merely because nothing had been delivered yet.
    QTRY_COMPARE(model.pendingThumbnails(), 0);
    QCOMPARE(calls, 0);
    for (const Clip& clip : model.clips())
        QVERIFY(model.cachedThumbnail(clip.id).isNull());
    model.cancelThumbnail(12345); // unknown requests are ignored
}

void TestModelPreviews::destroyedWhileDecoding()
{
    ModelHarness h;
    for (int i = 0; i < 4; ++i)
        h.store(*imagePayload(pngBytes(600 + i, 600), QStringLiteral("public.png")), h.now.addSecs(-1 - i));
    BrimletModel& model = h.startedModel();
    int calls = 0;
    // With no receiver given, nothing but the end of the model can hold these calls back.
    for (const Clip& clip : model.clips())
        model.loadThumbnail(clip, nullptr, [&](const QImage&) { ++calls; });
    h.model.reset(); // waits for the decodes and drops their results
    // Delivers whatever might still be queued for this thread. Without it the count would be 0
    // even if a late result had survived the model. The reference taken above is dangling by now
    // and must not be used.
    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);
}

void TestModelPreviews::unavailableWithoutStore()
{
    ModelHarness h;
    h.failOpen = true;
    BrimletModel& model = h.makeModel();
    model.start();
    // Made by hand, as there is no store to list one. Its kind is image, so the refusal comes from
    // the missing store and not from the kind.
    const Clip clip{QUuid::createUuid(), ClipKind::image, h.now, std::nullopt, QStringLiteral("PNG"), QString(), false};
    QCOMPARE(model.preview(clip).kind, Preview::Kind::unavailable);
    Answer answer;
    QCOMPARE(model.loadThumbnail(clip, nullptr, recordInto(answer)), BrimletModel::ThumbnailRequest(0));
    QCOMPARE(answer.calls, 1);
    QVERIFY(answer.image.isNull());
}

void TestModelPreviews::nonImageHasNoThumbnail()
{
    ModelHarness h;
    h.store(textClip(QStringLiteral("words")), h.now.addSecs(-1));
    BrimletModel& model = h.startedModel();
    h.breakStore(); // a row missing or failing does not touch the flags either
    Answer answer;
    model.loadThumbnail(model.clips().first(), nullptr, recordInto(answer));
    // Needs no wait: a clip that is not an image is turned away before anything is read, so the
    // broken store plays no part.
    QCOMPARE(answer.calls, 1);
    QVERIFY(answer.image.isNull());
    // The same clip relabelled as an image gets past the check of the kind and reaches the broken
    // store. The Answer is used again, so its count goes on to 2.
    Clip asImage = model.clips().first();
    asImage.kind = ClipKind::image;
    model.loadThumbnail(asImage, nullptr, recordInto(answer));
    QTRY_COMPARE(answer.calls, 2);
    QVERIFY(answer.image.isNull());
    QCOMPARE(model.preview(asImage).kind, Preview::Kind::unavailable);
    QCOMPARE(model.storageUnavailable(), false);
}

// Provides the application object whose event loop the QTRY macros run while they wait. Results
// from the pool reach the callbacks through that loop.
QTEST_MAIN(TestModelPreviews)
#include "TestModelPreviews.moc"
