// SPDX-License-Identifier: MIT
// The limits and privacy rules users rely on, each checked at its edge through the model.
#include "EnglishText.h"
#include "model/ModelHarness.h"

#include <QFile>
#include <QScopeGuard>

using namespace brimlet;

namespace {

// Checks limits at their edges: how many clips and bytes are stored, how long they stay, how many
// thumbnails are cached, and which content is refused. Most tests fill the store through the
// harness's second connection, start the model, take one step past the edge and read the stored
// rows again. The privacy and refusal tests go through the board and tick instead. Checking what
// stays beside what goes shows that a rule removes no more than it must.
const FrontmostApp editor{QStringLiteral("org.example.editor"), QStringLiteral("Editor")};

// Stores behind the model's back with limits far beyond the model's own.
void storeUnlimited(ModelHarness& h, const QList<ClipPayload>& payloads, const QDateTime& at)
{
    // The cast comes before the shift because 1 << 40 does not fit in an int. A failed insert ends
    // the whole run, since every count after it would mean nothing.
    if (!h.side().insert(payloads, at, 90, 1'000'000, qint64(1) << 40))
        qFatal("test insert failed");
}

// The title is separate from the content, so a test can find a clip of many mebibytes by name. A
// different fill character gives each clip different bytes.
ClipPayload sizedText(const QString& title, qsizetype size, char fill)
{
    return ClipPayload{
        ClipKind::text, QStringLiteral("public.utf8-plain-text"), QByteArray(size, fill), title, QString(),
        std::nullopt};
}

// A failed read gives an empty list, which would satisfy a check that a title is gone. Pair such a
// check with one for a title that must be there.
QStringList storedTitles(ModelHarness& h)
{
    QStringList result;
    auto listed = h.side().list();
    if (listed) {
        for (const Clip& clip : listed.value())
            result.append(clip.title);
    }
    return result;
}

} // namespace

class TestModelLimits final : public QObject {
    Q_OBJECT

private slots:
    void fiveHundredUnpinnedClips();
    void oneHundredTwentyEightMebibytes();
    void deletedBytesLeaveTheFile();
    void retentionOfOneDay_data();
    void retentionOfOneDay();
    void everyPrivacyMarkerBlocksCapture_data();
    void everyPrivacyMarkerBlocksCapture();
    void thumbnailCacheHoldsSixtyFour();
    void contentNotKeptIsTold_data();
    void contentNotKeptIsTold();
};

void TestModelLimits::fiveHundredUnpinnedClips()
{
    ModelHarness h;
    QList<ClipPayload> payloads;
    for (int i = 0; i < 500; ++i)
        payloads.append(textClip(QStringLiteral("clip %1").arg(i)));
    // The first payload is the newest, so "clip 499" is the oldest.
    storeUnlimited(h, payloads, h.now.addSecs(-60));
    BrimletModel& model = h.startedModel();
    QCOMPARE(h.storedCount(), 500); // exactly at the limit: all kept

    h.copyText(QStringLiteral("clip 500"));
    model.tick(editor);
    QCOMPARE(h.storedCount(), 500);
    const QStringList titles = storedTitles(h);
    QCOMPARE(titles.first(), QStringLiteral("clip 500"));
    // 501 clips compete for 500 places. "clip 499" is the oldest and goes; "clip 498", the next
    // oldest, shows that only one was dropped.
    QVERIFY(!titles.contains(QStringLiteral("clip 499")));
    QVERIFY(titles.contains(QStringLiteral("clip 498")));
}

void TestModelLimits::oneHundredTwentyEightMebibytes()
{
    ModelHarness h;
    constexpr qsizetype sixteenMiB = 16 * 1024 * 1024;
    // Eight of 16 MiB are 134,217,728 bytes, exactly the limit.
    for (int i = 0; i < 8; ++i)
        storeUnlimited(h, {sizedText(QStringLiteral("big %1").arg(i), sixteenMiB, char('a' + i))},
                       h.now.addSecs(-100 + i));
    BrimletModel& model = h.startedModel();
    QCOMPARE(h.storedCount(), 8);

    h.copyText(QStringLiteral("one byte more than the limit allows, and a few"));
    model.tick(editor);
    QStringList titles = storedTitles(h);
    // Eight big clips and the text make nine. Dropping "big 0" frees 16,777,216 bytes, far more
    // than the short text needs, so seven big clips and the text remain.
    QCOMPARE(titles.size(), 8);
    QCOMPARE(titles.first(), QStringLiteral("one byte more than the limit allows, and a few"));
    QVERIFY(!titles.contains(QStringLiteral("big 0"))); // the oldest
    QVERIFY(titles.contains(QStringLiteral("big 1")));
}

void TestModelLimits::deletedBytesLeaveTheFile()
{
    ModelHarness h;
    // 21 bytes repeated 200 times are 4,200, more than SQLite's default page of 4,096, so at that
    // size the text does not fit on a single page.
    const QByteArray marker = QByteArray("SECRET-MARKER-7d1f3a ").repeated(200);
    h.store(textClip(QString::fromLatin1(marker)), h.now.addSecs(-10));
    h.store(textClip(QStringLiteral("stays")), h.now.addSecs(-5));
    h.closeSide();
    BrimletModel& model = h.startedModel();
    // Reads the raw bytes of the file. A query no longer shows a deleted row, but its bytes can
    // linger in free space until something overwrites them.
    const auto read = [&h] {
        QFile file(h.storePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Shows that the marker can be found in the file in plain form; without this, its absence
    // after the delete would prove nothing.
    QVERIFY(read().contains("SECRET-MARKER-7d1f3a"));

    std::optional<Clip> secret;
    for (const Clip& clip : model.clips()) {
        if (clip.title.startsWith(QStringLiteral("SECRET")))
            secret = clip;
    }
    QVERIFY(secret);
    model.deleteClip(secret);
    QCOMPARE(model.clips().size(), 1);
    QVERIFY(!read().contains("SECRET-MARKER-7d1f3a"));
    // A rollback journal holds the pages as they were before the change, so one left behind would
    // still contain the deleted text.
    QVERIFY(!QFileInfo::exists(h.storePath() + QStringLiteral("-journal")));
}

void TestModelLimits::retentionOfOneDay_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("kept");
    // A day is 86,400 seconds; the rows lie one second to either side of it.
    QTest::newRow("86,399 s") << 86399 << true;
    QTest::newRow("86,401 s") << 86401 << false;
}

void TestModelLimits::retentionOfOneDay()
{
    QFETCH(int, age);
    QFETCH(bool, kept);
    ModelHarness h;
    h.store(textClip(QStringLiteral("aged")), h.now.addSecs(-age));
    BrimletModel& model = h.startedModel();
    QCOMPARE(h.storedCount(), 1);
    // The clip outlived start under the retention set until then, so its removal is due to this
    // call, which prunes at once without a tick.
    model.setRetentionDays(1);
    QCOMPARE(h.storedCount(), kept ? 1 : 0);
}

void TestModelLimits::everyPrivacyMarkerBlocksCapture_data()
{
    QTest::addColumn<QString>("marker");
    // Written out rather than taken from the rule's own list, so a name dropped from it shows.
    for (const char* marker :
         {"org.nspasteboard.TransientType", "org.nspasteboard.ConcealedType", "org.nspasteboard.AutoGeneratedType",
          "com.agilebits.onepassword", "com.typeit4me.clipping", "Pasteboard generator type",
          "de.petermaurer.TransientPasteboardType", "net.antelle.keeweb", "com.apple.is-remote-clipboard",
          "me.zembrolastine.brimlet.restored"})
        QTest::newRow(marker) << QString::fromLatin1(marker);
}

void TestModelLimits::everyPrivacyMarkerBlocksCapture()
{
    QFETCH(QString, marker);
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    // On the item with the text, and on a second item of its own.
    h.board.copy({TestItem::plainText(QStringLiteral("marked")).bytes(marker, QByteArray())});
    model.tick(editor);
    // The marker had no bytes in the copy above and has one here: its presence counts, not its
    // content. On one item it blocks the whole copy, including the text on the other.
    h.board.copy({TestItem::plainText(QStringLiteral("marked nearby")), TestItem().bytes(marker, QByteArray("1"))});
    model.tick(editor);
    QCOMPARE(h.storedCount(), 0);
    QVERIFY(model.clips().isEmpty());

    // An ordinary copy is taken straight afterwards, so the marker was what blocked the others and
    // the block does not linger.
    h.copyText(QStringLiteral("unmarked"));
    model.tick(editor);
    QCOMPARE(h.storedCount(), 1);
}

void TestModelLimits::thumbnailCacheHoldsSixtyFour()
{
    ModelHarness h;
    // Each picture has its own shade of red, so the 70 files differ.
    for (int i = 0; i < 70; ++i)
        h.store(*imagePayload(pngBytes(8, 8, QColor(i, 0, 0)), QStringLiteral("public.png")), h.now.addSecs(-100 + i));
    BrimletModel& model = h.startedModel();
    QCOMPARE(model.clips().size(), 70);
    int answered = 0;
    for (const Clip& clip : model.clips())
        model.loadThumbnail(clip, nullptr, [&answered](const QImage&) { ++answered; });
    // The answers may arrive through the event loop, which this runs while it waits. The cache is
    // counted only after every request has been answered.
    QTRY_COMPARE(answered, 70);
    int cached = 0;
    for (const Clip& clip : model.clips())
        cached += model.cachedThumbnail(clip.id).isNull() ? 0 : 1;
    // Six of the 70 thumbnails are no longer cached, although each request got its answer.
    QCOMPARE(cached, 64);
}

void TestModelLimits::contentNotKeptIsTold_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    // A small picture, then bytes its readers ignore, to 16.1 MiB.
    QByteArray image = pngBytes(4, 4, Qt::red);
    // Padding by the difference makes the total exactly 16,882,074 bytes: above the limit of
    // 16,777,216, and 16.1 MiB when shown to one decimal.
    image.append(QByteArray(16'882'074 - image.size(), '\0'));
    QTest::newRow("image over 16 MiB") << "en_US"
                                       << "public.png" << image
                                       << "an image of 16.1 MiB is larger than the 16 MiB limit";
    // The locale changes only the decimal sign; the sentence stays in English.
    QTest::newRow("sizes the locale's way")
        << "de_DE"
        << "public.png" << image << "an image of 16,1 MiB is larger than the 16 MiB limit";
    // 1,572,864 bytes are 1.5 times 1,048,576.
    QTest::newRow("text over 1 MiB") << "en_US"
                                     << "public.utf8-plain-text" << QByteArray(1'572'864, 'a')
                                     << "a text of 1.5 MiB is larger than the 1 MiB limit";
    QTest::newRow("a type not kept") << "en_US"
                                     << "com.example.drawing" << QByteArray("lines and curves")
                                     << "Brimlet does not keep content of the type com.example.drawing";
    // An owner's own name for its type is shown printable and cut short.
    const QString odd = QStringLiteral("com.example.\x07") + QString(100, QLatin1Char('x'));
    // The name has 113 characters: 12 of prefix, one control character and 100 x. The first 80 are
    // shown, 12 + 1 + 67, with U+FFFD in place of the control character and an ellipsis after the
    // cut.
    QTest::newRow("an odd type name") << "en_US" << odd << QByteArray("bytes")
                                      << QStringLiteral("Brimlet does not keep content of the type com.example.") +
                                             QChar(0xFFFD) + QString(67, QLatin1Char('x')) + QChar(0x2026);
}

void TestModelLimits::contentNotKeptIsTold()
{
    QFETCH(QString, locale);
    QFETCH(QString, type);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    // The notice writes its sizes when it is shown, the report when the copy was refused.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    // The default locale belongs to the whole process. The guard puts it back even when a failed
    // check returns early, so later rows and tests are not affected.
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    QCOMPARE(model.lastNotKept().has_value(), false);
    if (type == plainTextType)
        h.copyText(QString::fromUtf8(content));
    else
        h.board.copy({TestItem().bytes(type, content)});
    model.tick(editor);

    // The limits stay: nothing is kept, and the copy is told of at once and at the next open.
    QCOMPARE(h.storedCount(), 0);
    // A refusal for size or type is not a storage failure, so the content is not queued for
    // another try.
    QCOMPARE(model.pendingClipCount(), 0);
    const QString notice = QStringLiteral("Not kept: ") + reason;
    QCOMPARE(englishOf(model.notice()), std::optional<QString>(notice));
    QVERIFY(model.lastNotKept());
    QCOMPARE(model.lastNotKept()->reason, reason);
    QCOMPARE(model.lastNotKept()->at, h.now);
    // The first open after the copy still shows the notice; the second clears it.
    model.prepareForOpen();
    QCOMPARE(englishOf(model.notice()), std::optional<QString>(notice));
    model.prepareForOpen();
    QCOMPARE(model.notice(), std::nullopt);

    // Told once: the same change is not told again, and a copy that is kept tells nothing.
    model.tick(editor);
    QCOMPARE(model.notice(), std::nullopt);
    h.advance(1);
    h.copyText(QStringLiteral("kept"));
    model.tick(editor);
    QCOMPARE(storedTitles(h), QStringList{QStringLiteral("kept")});
    QCOMPARE(model.notice(), std::nullopt);
    // The report outlasts the notice: neither the opens nor a later copy that is kept erases it.
    QCOMPARE(model.lastNotKept()->reason, reason);
}

// QImage needs no GUI application, so the thumbnail test runs under QCoreApplication too.
QTEST_GUILESS_MAIN(TestModelLimits)
#include "TestModelLimits.moc"
