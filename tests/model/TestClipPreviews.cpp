// SPDX-License-Identifier: MIT
// The previews part alone: previews made from content, decodes on its pool from handed-over
// bytes and through read connections of a real store file, the cache and cancellation.
#include "clip/Payloads.h"
#include "model/ClipPreviews.h"
#include "store/HistoryStore.h"
#include "support/PlainPng.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace brimlet;

namespace {

// Records what a request reported. The call count separates a request answered with a null image
// from one that was never answered.
struct Answer {
    int calls = 0;
    QImage image;
};

// The callback holds a reference, so the Answer must outlive the request or the request must be
// cancelled first.
ClipPreviews::Done recordInto(Answer& answer)
{
    return [&answer](const QImage& image) {
        ++answer.calls;
        answer.image = image;
    };
}

// A fresh id for each clip keeps cache entries of different clips apart.
Clip imageClip()
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.kind = ClipKind::image;
    clip.title = QStringLiteral("Image");
    return clip;
}

} // namespace

// Decoding happens on a pool, but answers arrive through the event loop of the thread that asked.
// The tests therefore wait with QTRY macros for an answer, and run the loop once more where none
// may come.
class TestClipPreviews final : public QObject {
    Q_OBJECT

private slots:
    void previewOfContent_data();
    void previewOfContent();
    void decodesHandedOverBytes_data();
    void decodesHandedOverBytes();
    void readsStoredContentOnThePool();
    void cancelledRequestsAreNeverAnswered_data();
    void cancelledRequestsAreNeverAnswered();
    void destroyedWhileDecoding();
};

void TestClipPreviews::previewOfContent_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("previewKind");
    QTest::addColumn<qsizetype>("characters");
    QTest::addColumn<qsizetype>("lines");

    const int text = int(ClipPreview::Kind::text);
    // The closing line break ends the second line and does not begin a third, but it does count as
    // a character: 3 + 1 + 3 + 1 = 8.
    QTest::newRow("text") << int(ClipKind::text) << QByteArray("one\ntwo\n") << text << qsizetype(8) << qsizetype(2);
    QTest::newRow("empty") << int(ClipKind::text) << QByteArray() << text << qsizetype(0) << qsizetype(0);
    // Four bytes of UTF-8 that form one code point. QString holds it as two UTF-16 units, so
    // counting the string's length would give 2.
    QTest::newRow("astral") << int(ClipKind::text) << QByteArray("\xF0\x9F\x91\xA9") << text << qsizetype(1)
                            << qsizetype(1);
    // The first byte announces a two-byte sequence and "(" cannot continue it, so the text is
    // refused as a whole and no counts are given.
    QTest::newRow("invalid utf-8") << int(ClipKind::text) << QByteArray("\xC3(") << int(ClipPreview::Kind::unavailable)
                                   << qsizetype(0) << qsizetype(0);
    QTest::newRow("image") << int(ClipKind::image) << pngBytes(1200, 600) << int(ClipPreview::Kind::image)
                           << qsizetype(0) << qsizetype(0);
    QTest::newRow("unreadable image") << int(ClipKind::image) << QByteArray("not an image")
                                      << int(ClipPreview::Kind::unavailable) << qsizetype(0) << qsizetype(0);
}

// Calls the static preview function directly, so neither pool nor cache is involved. The enum
// columns travel as int and are cast back here.
void TestClipPreviews::previewOfContent()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, data);
    QFETCH(int, previewKind);
    QFETCH(qsizetype, characters);
    QFETCH(qsizetype, lines);
    Clip clip = imageClip();
    clip.kind = ClipKind(kind);
    const ClipPreview preview = ClipPreviews::preview(clip, data);
    QCOMPARE(int(preview.kind), previewKind);
    QCOMPARE(preview.characters, characters);
    QCOMPARE(preview.lines, lines);
    if (preview.kind == ClipPreview::Kind::image) {
        // The 1200 by 600 source is twice as wide as high, so scaling the longer side to the limit
        // leaves half of it for the height.
        QCOMPARE(preview.image.size(), QSize(ClipPreviews::previewImageSize, ClipPreviews::previewImageSize / 2));
        QCOMPARE(preview.label, clip.title);
    }
}

void TestClipPreviews::decodesHandedOverBytes_data()
{
    QTest::addColumn<bool>("cached");
    QTest::newRow("row thumbnail") << true;
    QTest::newRow("preview image") << false;
}

void TestClipPreviews::decodesHandedOverBytes()
{
    QFETCH(bool, cached);
    ClipPreviews previews;
    const Clip clip = imageClip();
    Answer answer;
    // Without readers the image is decoded from the bytes handed over. The null receiver ties the
    // request to no object's lifetime.
    const ClipPreviews::Request request = previews.decode(
        clip, nullptr, pngBytes(400, 200), ClipPreviews::rowThumbnailSize, cached, nullptr, recordInto(answer));
    // Zero is kept free to mean that there is no request.
    QVERIFY(request != 0);
    QCOMPARE(previews.pending(), 1);
    QTRY_COMPARE(answer.calls, 1);
    QCOMPARE(answer.image.size(), QSize(ClipPreviews::rowThumbnailSize, ClipPreviews::rowThumbnailSize / 2));
    QCOMPARE(previews.pending(), 0);
    // The same decode leaves a cache entry in one row and none in the other; the cached flag alone
    // decides.
    QCOMPARE(previews.cached(clip.id) != nullptr, cached);

    previews.forgetAll();
    QVERIFY(!previews.cached(clip.id));
    // Bytes that are no image answer with a null image, cached nowhere.
    Answer none;
    previews.decode(clip, nullptr, QByteArray("nothing"), ClipPreviews::rowThumbnailSize, cached, nullptr,
                    recordInto(none));
    QTRY_COMPARE(none.calls, 1);
    QVERIFY(none.image.isNull());
    QVERIFY(!previews.cached(clip.id));
}

// Hands over no bytes, so the pool has to read the content through the readers of the store.
void TestClipPreviews::readsStoredContentOnThePool()
{
    QTemporaryDir dir;
    auto opened = HistoryStore::open(dir.filePath(QStringLiteral("History.sqlite3")));
    QVERIFY(opened);
    HistoryStore& store = *opened.value();
    const std::optional<ClipPayload> payload = imagePayload(pngBytes(300, 300), QStringLiteral("public.png"));
    QVERIFY(payload);
    Clip clip = imageClip();
    // Stored under the clip's own id, which is what the readers look the content up by.
    QVERIFY(store.insert({*payload}, QDateTime::currentDateTimeUtc(), 30, 500, 1 << 27, {clip.id}));

    ClipPreviews previews;
    // Without an open store there is nothing to read from, so no readers are made.
    QVERIFY(!previews.readers(nullptr));
    const std::shared_ptr<PayloadReaders> readers = previews.readers(&store);
    QVERIFY(readers);
    // The same connections while the store stays open.
    QCOMPARE(previews.readers(&store), readers);
    Answer answer;
    previews.decode(clip, readers, {}, ClipPreviews::rowThumbnailSize, true, nullptr, recordInto(answer));
    QTRY_COMPARE(answer.calls, 1);
    QCOMPARE(answer.image.size(), QSize(ClipPreviews::rowThumbnailSize, ClipPreviews::rowThumbnailSize));
    QVERIFY(previews.cached(clip.id));

    // A clip deleted meanwhile leaves nothing to decode.
    QVERIFY(store.remove(clip.id));
    // The store's removal does not reach the cache. Without this call the old thumbnail would
    // still be there for the last check.
    previews.forget(clip.id);
    Answer gone;
    previews.decode(clip, readers, {}, ClipPreviews::rowThumbnailSize, true, nullptr, recordInto(gone));
    QTRY_COMPARE(gone.calls, 1);
    QVERIFY(gone.image.isNull());
    QVERIFY(!previews.cached(clip.id));
}

void TestClipPreviews::cancelledRequestsAreNeverAnswered_data()
{
    QTest::addColumn<bool>("byReceiver");
    QTest::newRow("cancel") << false;
    QTest::newRow("receiver destroyed") << true;
}

// Withdraws a request either by its number or by destroying its receiver; both must silence the
// answer.
void TestClipPreviews::cancelledRequestsAreNeverAnswered()
{
    QFETCH(bool, byReceiver);
    ClipPreviews previews;
    const Clip clip = imageClip();
    auto receiver = std::make_unique<QObject>();
    Answer answer;
    // A large image keeps the pool busy for longer. Even if it finished at once, its answer could
    // not be delivered before the cancellation, as the event loop has not run yet.
    const ClipPreviews::Request request = previews.decode(
        clip, nullptr, pngBytes(2000, 2000), ClipPreviews::rowThumbnailSize, true, receiver.get(), recordInto(answer));
    if (byReceiver)
        receiver.reset();
    else
        previews.cancel(request);
    // Counted until the pool reports back; then gone, unanswered and uncached.
    QTRY_COMPARE(previews.pending(), 0);
    // Gives an answer that was queued wrongly the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(answer.calls, 0);
    QVERIFY(!previews.cached(clip.id));
    previews.cancel(request); // finished: ignored
}

// Destroys the previews with up to four decodes outstanding. The answer lives outside the block,
// so a late callback would be counted rather than write to a dead object.
void TestClipPreviews::destroyedWhileDecoding()
{
    Answer answer;
    {
        ClipPreviews previews;
        for (int i = 0; i < 4; ++i)
            previews.decode(imageClip(), nullptr, pngBytes(1500, 1500), ClipPreviews::rowThumbnailSize, true, nullptr,
                            recordInto(answer));
    }
    QCoreApplication::processEvents();
    QCOMPARE(answer.calls, 0);
}

QTEST_GUILESS_MAIN(TestClipPreviews)
#include "TestClipPreviews.moc"
