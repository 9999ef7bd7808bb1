// SPDX-License-Identifier: MIT
#include "clip/ImageFixtures.h"
#include "clip/ImageProbe.h"
#include "clip/Payloads.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTest>
#include <QtConcurrent>

using namespace brimlet;
using namespace brimlet::fixtures;

namespace {

// Checks that image bytes offered under a type identifier become a payload only when content, type
// and claimed size all agree, and that thumbnails come out with the right size and orientation.
// Data functions build the inputs through fixtureFor and the header-patching fixtures; the tests
// pass them to imagePayload and makeThumbnail and compare title, detail text, dimensions and
// sampled colours. Types that cannot be encoded on the machine give empty fixtures, which the
// per-type tests skip. This default size is written out again in expected texts such as "64 × 48",
// so the two must change together.
const QSize fixtureSize(64, 48);

// A readable fixture of the given type, or empty when this machine cannot make one.
QByteArray fixtureFor(const QString& type, QSize size = fixtureSize)
{
    const QImage image = quadrantImage(size);
    if (type == "public.png")
        return encoded(image, "png");
    if (type == "public.tiff")
        return encoded(image, "tiff");
    if (type == "public.jpeg")
        return encoded(image, "jpeg");
    if (type == "com.compuserve.gif")
        return gif(image);
    if (type == "public.heic")
        return canEncodeHeic() ? heif(image) : QByteArray();
    // Same encoder as HEIC; only the major brand differs, which is what separates the two types in
    // the mismatch rows.
    if (type == "public.heif")
        return canEncodeHeic() ? heif(image, 1, true) : QByteArray();
    if (type == "org.webmproject.webp")
        return encoded(image, "webp");
    if (type == "com.microsoft.bmp")
        return encoded(image, "bmp");
    // An unknown type looks the same as a missing encoder, so a type added to imageTypes() without
    // a branch here is skipped, not failed.
    return {};
}

} // namespace

// Image payloads through the header probe, and thumbnails through scaled reads.
class TestImagePayloads final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other tests and their data functions, so locale, log
    // filter and allocation limit are in place before a fixture is read.
    void initTestCase()
    {
        // Details format sizes in the user's locale; pin one so the expected texts hold.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The image libraries' own complaints about the broken fixtures are expected here.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
        applyImageAllocationLimit();
    }

    void everyType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        // Rows come from the program's own list, so a newly listed type gets a row without an edit
        // here.
        for (const QString& type : imageTypes())
            QTest::newRow(qPrintable(type)) << type << imageTypeNames().value(type) + " image";
    }
    void everyType()
    {
        QFETCH(QString, type);
        QFETCH(QString, title);
        const QByteArray bytes = fixtureFor(type);
        if (bytes.isEmpty())
            QSKIP("no encoder for this type on this machine");
        const auto payload = imagePayload(bytes, type);
        QVERIFY(payload);
        QCOMPARE(payload->kind, ClipKind::image);
        QCOMPARE(payload->type, type);
        QCOMPARE(payload->data, bytes);
        QCOMPARE(payload->title, title);
        QVERIFY(!payload->sourceApp);
        // The byte count varies with the encoder, so the expected text is formatted at run time.
        // byteCountInDetail checks the same format against fixed strings.
        const QString sizeText = QLocale().formattedDataSize(bytes.size(), 1, QLocale::DataSizeSIFormat);
        QCOMPARE(payload->detail, QStringLiteral("64 × 48 · ") + sizeText);

        const QImage thumbnail = makeThumbnail(bytes, 32);
        // 64 × 48 limited to 32 on its longer side halves both sides.
        QCOMPARE(thumbnail.size(), QSize(32, 24));
        // The samples are pixels (6, 4) and (25, 19) of 32 × 24, well away from the quadrant
        // borders, where scaling and lossy coding mix colours. Red would also show swapped red and
        // blue channels.
        QVERIFY(sameColour(colourAt(thumbnail, 0.2, 0.2), qRgb(255, 0, 0)));
        QVERIFY(sameColour(colourAt(thumbnail, 0.8, 0.8), qRgb(255, 255, 255)));
    }

    // The detected format decides; the pasteboard's word must match it exactly.
    void typeMustMatchContent_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("offeredAs");
        QTest::newRow("PNG as TIFF") << "public.png"
                                     << "public.tiff";
        QTest::newRow("JPEG as PNG") << "public.jpeg"
                                     << "public.png";
        QTest::newRow("GIF as BMP") << "com.compuserve.gif"
                                    << "com.microsoft.bmp";
        QTest::newRow("WebP as JPEG") << "org.webmproject.webp"
                                      << "public.jpeg";
        // These two rows hold valid HEIF data whose major brand belongs to the other type, so
        // accepting the family as a whole is not enough.
        QTest::newRow("HEIC as HEIF") << "public.heic"
                                      << "public.heif";
        QTest::newRow("HEIF as HEIC") << "public.heif"
                                      << "public.heic";
        QTest::newRow("PNG as text") << "public.png"
                                     << "public.utf8-plain-text";
        // Identifiers are compared with case, although the content is a good PNG.
        QTest::newRow("PNG as upper case") << "public.png"
                                           << "public.PNG";
    }
    void typeMustMatchContent()
    {
        QFETCH(QString, content);
        QFETCH(QString, offeredAs);
        const QByteArray bytes = fixtureFor(content);
        if (bytes.isEmpty())
            QSKIP("no encoder for this type on this machine");
        // Acceptance under the true type comes first, so the refusal below can only be due to the
        // offered type.
        QVERIFY(imagePayload(bytes, content));
        QVERIFY(!imagePayload(bytes, offeredAs));
    }

    void badBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        const QByteArray png = fixtureFor("public.png");
        const QByteArray jpeg = fixtureFor("public.jpeg");
        QTest::newRow("empty") << QByteArray() << "public.png";
        QTest::newRow("PNG signature only") << png.left(8) << "public.png";
        // Width ends at byte 20, so the height is missing.
        QTest::newRow("PNG cut in its header") << png.left(20) << "public.png";
        QTest::newRow("JPEG cut before its frame header") << jpeg.left(30) << "public.jpeg";
        // Nine bytes hold the signature, the width and half of the height.
        QTest::newRow("GIF cut in its header") << fixtureFor("com.compuserve.gif").left(9) << "com.compuserve.gif";
        // The width starts at byte 18, so only two of its four bytes are left.
        QTest::newRow("BMP cut in its header") << fixtureFor("com.microsoft.bmp").left(20) << "com.microsoft.bmp";
        // The eight bytes kept are the TIFF header, which merely points to the directory that was
        // cut off.
        QTest::newRow("TIFF cut before its directory") << fixtureFor("public.tiff").left(8) << "public.tiff";
        QTest::newRow("WebP cut in its header")
            << fixtureFor("org.webmproject.webp").left(16) << "org.webmproject.webp";
        QTest::newRow("PDF") << QByteArray("%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<<>>\n%%EOF\n")
                             << "com.adobe.pdf";
        QTest::newRow("PDF offered as PNG") << QByteArray("%PDF-1.4\n%%EOF\n") << "public.png";
        QTest::newRow("ICO, readable but not listed") << encoded(quadrantImage(QSize(16, 16)), "ico") << "public.png";
        // 10,000,000,000 pixels, a product that does not fit in 32 bits. The header checksum is
        // valid, so the size itself has to be the reason for refusal.
        QTest::newRow("PNG claims 100,000 × 100,000") << withPngSize(png, 100'000, 100'000) << "public.png";
        QTest::newRow("PNG claims 0 wide") << withPngSize(png, 0, 10) << "public.png";
        QTest::newRow("BMP claims 100,000 × 100,000")
            << withBmpSize(fixtureFor("com.microsoft.bmp"), 100'000, 100'000) << "com.microsoft.bmp";
        // One pixel over the limit, with all of them in the height.
        QTest::newRow("BMP claims 1 × 40,000,001")
            << withBmpSize(fixtureFor("com.microsoft.bmp"), 1, 40'000'001) << "com.microsoft.bmp";
        // The largest size GIF's 16-bit fields can state, about 4.29 billion pixels.
        QTest::newRow("GIF claims 65,535 × 65,535")
            << withGifSize(fixtureFor("com.compuserve.gif"), 65535, 65535) << "com.compuserve.gif";
        // The literal is split after \x18 because the f of "ftyp" would otherwise be read as
        // another hex digit. The explicit length of 24 keeps the embedded zero bytes, and equals
        // the box size stated in the first four.
        QTest::newRow("HEIF brand with garbage") << QByteArray("\0\0\0\x18"
                                                               "ftypheic\0\0\0\0mif1heic",
                                                               24) +
                                                        QByteArray(64, 'x')
                                                 << "public.heic";
        // Fixed seeds make the same bytes on each run, so a failure can be repeated.
        for (quint32 seed : {1u, 2u, 3u}) {
            QByteArray random(4096, '\0');
            QRandomGenerator generator(seed);
            for (char& c : random)
                c = char(generator.bounded(256));
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(seed))) << random << "public.png";
        }
    }
    void badBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        QVERIFY(!imagePayload(bytes, type));
        // Trying each listed type shows that the content is refused, not just its pairing with one
        // type. The check above is still needed for a type outside the list, such as the PDF
        // row's.
        for (const QString& any : imageTypes())
            QVERIFY(!imagePayload(bytes, any));
        QVERIFY(makeThumbnail(bytes, 108).isNull());
    }

    // A file cut inside its pixel data still has a complete header; the probe reads no
    // further, and the thumbnail is whatever the decoder recovers, or none: never a crash.
    void truncatedPixelData_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString& type : imageTypes())
            QTest::newRow(qPrintable(type)) << type;
    }
    void truncatedPixelData()
    {
        QFETCH(QString, type);
        const QByteArray bytes = fixtureFor(type, QSize(300, 200));
        if (bytes.isEmpty())
            QSKIP("no encoder for this type on this machine");
        // Cuts at a quarter, at half and one byte before the end.
        for (const qsizetype keep : {bytes.size() / 4, bytes.size() / 2, bytes.size() - 1}) {
            const QByteArray cut = bytes.left(keep);
            const auto payload = imagePayload(cut, type);
            // Neither outcome is demanded, but a payload that is returned must carry the cut bytes
            // unchanged.
            if (payload)
                QCOMPARE(payload->data, cut);
            const QImage thumbnail = makeThumbnail(cut, 108);
            // The source is 300 × 200, so width is the longer side and the only one that needs
            // checking.
            QVERIFY(thumbnail.isNull() || thumbnail.width() <= 108);
        }
    }

    void pixelSizeLimits_data()
    {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1 × 1") << qint64(1) << qint64(1) << true;
        // Exactly 40,000,000 pixels: the limit itself is allowed. One more column makes
        // 40,005,000.
        QTest::newRow("8,000 × 5,000") << qint64(8000) << qint64(5000) << true;
        QTest::newRow("8,001 × 5,000") << qint64(8001) << qint64(5000) << false;
        // Only the product is limited; a single side may be as long as the whole limit.
        QTest::newRow("40,000,000 × 1") << qint64(40'000'000) << qint64(1) << true;
        QTest::newRow("40,000,001 × 1") << qint64(40'000'001) << qint64(1) << false;
        QTest::newRow("1 × 40,000,000") << qint64(1) << qint64(40'000'000) << true;
        QTest::newRow("1 × 40,000,001") << qint64(1) << qint64(40'000'001) << false;
        // 39,999,300 pixels, while 6,325 squared in the next row is 40,005,625: the closest
        // near-square pair around the limit.
        QTest::newRow("6,324 × 6,325") << qint64(6324) << qint64(6325) << true;
        QTest::newRow("6,325 × 6,325") << qint64(6325) << qint64(6325) << false;
        QTest::newRow("100,000 × 100,000") << qint64(100'000) << qint64(100'000) << false;
        QTest::newRow("0 × 10") << qint64(0) << qint64(10) << false;
        QTest::newRow("10 × 0") << qint64(10) << qint64(0) << false;
        // The product is +25, so a check on the product alone would let it through; the sides must
        // be tested too.
        QTest::newRow("negative") << qint64(-5) << qint64(-5) << false;
    }
    void pixelSizeLimits()
    {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(bool, accepted);
        QCOMPARE(acceptablePixelSize(width, height), accepted);
    }

    // Headers at the edges of the limits, read without decoding the pixels they claim.
    void claimedSizes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("detailStart"); // empty: no payload
        const QByteArray png = fixtureFor("public.png");
        const QByteArray bmp = fixtureFor("com.microsoft.bmp");
        // The pixel data is still that of a 64 × 48 image, so a payload here means the header
        // alone was read. The detail shows sizes without digit grouping.
        QTest::newRow("PNG 8,000 × 5,000") << withPngSize(png, 8000, 5000) << "public.png"
                                           << "8000 × 5000 · ";
        QTest::newRow("PNG 8,001 × 5,000") << withPngSize(png, 8001, 5000) << "public.png"
                                           << "";
        QTest::newRow("BMP 40,000,000 × 1") << withBmpSize(bmp, 40'000'000, 1) << "com.microsoft.bmp"
                                            << "40000000 × 1 · ";
        // 39,976,350 pixels; at this width one more row would make 40,041,885 and pass the limit.
        QTest::newRow("GIF 65,535 × 610")
            << withGifSize(fixtureFor("com.compuserve.gif"), 65535, 610) << "com.compuserve.gif"
            << "65535 × 610 · ";
    }
    void claimedSizes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        QFETCH(QString, detailStart);
        const auto payload = imagePayload(bytes, type);
        // An empty expected text stands for refusal, so presence is compared before the text is
        // looked at.
        QCOMPARE(payload.has_value(), !detailStart.isEmpty());
        if (payload)
            QVERIFY2(payload->detail.startsWith(detailStart), qPrintable(payload->detail));
    }

    void sizeLimit()
    {
        // A valid PNG padded past 16 MiB is refused before it is read; at the limit it is
        // accepted (trailing bytes after IEND are ignored by readers).
        QByteArray png = fixtureFor("public.png");
        // 16 × 1,024 × 1,024 bytes in total, padding included.
        png.append(QByteArray(16'777'216 - png.size(), '\0'));
        const auto payload = imagePayload(png, "public.png");
        QVERIFY(payload);
        // 16,777,216 bytes are 16.78 million, shown as 16.8 with decimal units.
        QCOMPARE(payload->detail, QStringLiteral("64 × 48 · 16.8 MB"));
        png.append('\0');
        QVERIFY(!imagePayload(png, "public.png"));
    }

    void byteCountInDetail_data()
    {
        QTest::addColumn<qsizetype>("fileSize");
        QTest::addColumn<QString>("detail");
        QTest::newRow("bytes") << qsizetype(999) << "4 × 4 · 999 bytes";
        QTest::newRow("kilobytes") << qsizetype(1'500) << "4 × 4 · 1.5 kB";
        // This count tells the bases apart: 2.1 in units of 1,000,000 but 2.0 in units of
        // 1,048,576.
        QTest::newRow("megabytes") << qsizetype(2'100'000) << "4 × 4 · 2.1 MB";
        QTest::newRow("decimal, not binary") << qsizetype(1'048'576) << "4 × 4 · 1.0 MB";
    }
    void byteCountInDetail()
    {
        QFETCH(qsizetype, fileSize);
        QFETCH(QString, detail);
        // Readers stop at the GIF trailer, so padding sets the byte count alone.
        QByteArray bytes = fixtureFor("com.compuserve.gif", QSize(4, 4));
        // The 4 × 4 GIF takes 49 bytes, so the smallest row, 999, still leaves 950 to pad. A
        // fileSize below 49 would make the count negative.
        bytes.append(QByteArray(fileSize - bytes.size(), '\0'));
        const auto payload = imagePayload(bytes, "com.compuserve.gif");
        QVERIFY(payload);
        QCOMPARE(payload->detail, detail);
    }

    // The stored orientation is applied: a landscape image stored with a 90° clockwise
    // rotation comes out portrait, its top-left quadrant moved to the top right.
    void thumbnailOrientation_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("storedSize"); // empty: not checked
        // Unequal sides make a quarter turn visible in the thumbnail's dimensions as well as in
        // its colours.
        const QImage image = quadrantImage(QSize(80, 40));
        // The two rows store the rotation by different means: an Exif segment inserted into
        // finished JPEG bytes, and the TIFF writer's own transformation setting.
        QTest::newRow("JPEG") << withExifOrientation(encoded(image, "jpeg"), 6) << "public.jpeg"
                              << "80 × 40";
        QTest::newRow("TIFF") << encoded(image, "tiff", QImageIOHandler::TransformationRotate90) << "public.tiff"
                              << "80 × 40";
        // libheif's writer records the rotated size in its files, so there is no stored size
        // to compare with.
        if (canEncodeHeic())
            QTest::newRow("HEIC") << heif(image, 6) << "public.heic"
                                  << "";
    }
    void thumbnailOrientation()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        QFETCH(QString, storedSize);
        // Fixtures here have to exist: an empty one fails instead of being skipped.
        QVERIFY(!bytes.isEmpty());
        const QImage thumbnail = makeThumbnail(bytes, 40);
        // 80 × 40 turned is 40 × 80, and a limit of 40 on the longer side gives 20 × 40. Without
        // the turn it would be 40 × 20.
        QCOMPARE(thumbnail.size(), QSize(20, 40));
        // Points at quarters are quadrant centres. Three corners settle the direction: a
        // counter-clockwise turn would put red at the bottom left, and a mirrored image would
        // misplace at least one of them.
        QVERIFY(sameColour(colourAt(thumbnail, 0.75, 0.25), qRgb(255, 0, 0)));     // red: was top left
        QVERIFY(sameColour(colourAt(thumbnail, 0.25, 0.75), qRgb(255, 255, 255))); // white: was bottom right
        QVERIFY(sameColour(colourAt(thumbnail, 0.25, 0.25), qRgb(0, 0, 255)));     // blue: was bottom left
        // The detail gives the stored pixel size, as the readers' headers report it.
        const auto payload = imagePayload(bytes, type);
        QVERIFY(payload);
        if (!storedSize.isEmpty())
            QVERIFY2(payload->detail.startsWith(storedSize + " · "), qPrintable(payload->detail));
    }

    void thumbnailSizes_data()
    {
        QTest::addColumn<QSize>("imageSize");
        QTest::addColumn<int>("maxPixelSize");
        QTest::addColumn<QSize>("expected");
        // 300 × 108 / 400 = 81 for the shorter side.
        QTest::newRow("landscape") << QSize(400, 300) << 108 << QSize(108, 81);
        QTest::newRow("portrait") << QSize(300, 400) << 108 << QSize(81, 108);
        QTest::newRow("never enlarged") << QSize(64, 48) << 900 << QSize(64, 48);
        QTest::newRow("exact") << QSize(108, 50) << 108 << QSize(108, 50);
        // 2 × 108 / 2000 is about 0.1 and would round to 0; the shorter side is kept at 1 so that
        // an image remains.
        QTest::newRow("thin keeps a pixel") << QSize(2000, 2) << 108 << QSize(108, 1);
        // The default QSize counts as empty, which the test reads as a null thumbnail expected.
        QTest::newRow("size zero") << QSize(64, 48) << 0 << QSize();
        QTest::newRow("negative size") << QSize(64, 48) << -1 << QSize();
    }
    void thumbnailSizes()
    {
        QFETCH(QSize, imageSize);
        QFETCH(int, maxPixelSize);
        QFETCH(QSize, expected);
        for (const char* format : {"png", "jpeg"}) {
            const QImage thumbnail = makeThumbnail(encoded(quadrantImage(imageSize), format), maxPixelSize);
            if (expected.isEmpty())
                QVERIFY(thumbnail.isNull());
            else
                QCOMPARE(thumbnail.size(), expected);
        }
    }

    // The probe and the thumbnails run on worker threads; results must not depend on it.
    void concurrentCalls()
    {
        QList<QPair<QString, QByteArray>> jobs;
        for (int round = 0; round < 6; ++round) {
            for (const QString& type : imageTypes()) {
                // The width grows from 120 to 125 with the rounds, so details differ between jobs
                // of one type and a mixed-up result is noticed.
                const QByteArray bytes = fixtureFor(type, QSize(120 + round, 90));
                if (!bytes.isEmpty())
                    jobs.append({type, bytes});
            }
        }
        // Reduces a job to its detail text and thumbnail size, values that compare cheaply; a
        // refused payload becomes an empty string.
        const auto run = [](const QPair<QString, QByteArray>& job) {
            const auto payload = imagePayload(job.second, job.first);
            return QPair<QString, QSize>(payload ? payload->detail : QString(), makeThumbnail(job.second, 60).size());
        };
        // blockingMapped returns results in input order, so index i matches jobs[i] when the same
        // work is repeated on this thread.
        const QList<QPair<QString, QSize>> parallel = QtConcurrent::blockingMapped(jobs, run);
        QCOMPARE(parallel.size(), jobs.size());
        for (qsizetype i = 0; i < jobs.size(); ++i) {
            QCOMPARE(parallel[i], run(jobs[i]));
            // Needed because two failures would compare equal above.
            QVERIFY(!parallel[i].first.isEmpty());
            // Each source is wider than tall and wider than 60, so the limit lands on the width.
            QCOMPARE(parallel[i].second.width(), 60);
        }
    }

    // A header that claims more pixels than allowed is refused before decoding.
    void thumbnailOfHugeClaim()
    {
        // Just over the limit at 40,005,000 pixels, then far over it. makeThumbnail is called
        // directly, so it has to refuse without imagePayload having run first.
        QVERIFY(makeThumbnail(withPngSize(fixtureFor("public.png"), 8001, 5000), 108).isNull());
        QVERIFY(makeThumbnail(withPngSize(fixtureFor("public.png"), 100'000, 100'000), 108).isNull());
    }
};

QTEST_MAIN(TestImagePayloads)
#include "TestImagePayloads.moc"
