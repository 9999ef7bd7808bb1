// SPDX-License-Identifier: MIT
#include "clip/Clip.h"

#include <QCryptographicHash>
#include <QTest>

using namespace brimlet;

// Clip kinds, the content digest, identifier text and the 2001 time base.
class TestClip final : public QObject {
    Q_OBJECT
private slots:
    void kindFromRaw_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<int>("expected"); // 0: no kind
        QTest::newRow("0") << qint64(0) << 0;
        QTest::newRow("-1") << qint64(-1) << 0;
        QTest::newRow("text") << qint64(1) << 1;
        QTest::newRow("url") << qint64(2) << 2;
        QTest::newRow("image") << qint64(3) << 3;
        QTest::newRow("file") << qint64(4) << 4;
        QTest::newRow("5") << qint64(5) << 0;
        QTest::newRow("7") << qint64(7) << 0;
        // This is 2^32 + 1 = 4294967297, whose low 32 bits are 1. A conversion that narrowed to 32
        // bits before checking the range would take it for text.
        QTest::newRow("huge") << qint64(1) + (qint64(1) << 32) << 0;
    }
    void kindFromRaw()
    {
        QFETCH(qint64, raw);
        QFETCH(int, expected);
        const auto kind = clipKindFromRaw(raw);
        // A rejected value is settled here. The raw value is compared only when there is a kind,
        // as dereferencing an empty optional is undefined.
        QCOMPARE(kind.has_value(), expected != 0);
        if (kind)
            QCOMPARE(rawValue(*kind), expected);
    }

    void allKindsInOrder()
    {
        const auto& kinds = allClipKinds();
        // Index 0 must hold raw value 1 and index 3 raw value 4, so the list order follows the raw
        // values.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(rawValue(kinds[i]), i + 1);
    }

    void digestExample()
    {
        ClipPayload payload{ClipKind::text, "public.utf8-plain-text", "abc", "abc", "", std::nullopt};
        // A fixed digest catches a change to the hashed byte layout. Comparing two computed
        // digests would not, since both sides would change together.
        QCOMPARE(digest(payload).toHex(),
                 QByteArray("974461b7a4c0b3bf0d833f7e00ab6b40499db9a59a40cd4ff92320e62907caa3"));
        QCOMPARE(digest(payload).size(), 32);
    }

    void digestCoversKindTypeAndDataOnly()
    {
        const ClipPayload png{ClipKind::image, "public.png", "bytes", "PNG image", "", std::nullopt};
        // Copying first and then changing the type alone shows that the type by itself changes the
        // digest.
        ClipPayload tiff = png;
        tiff.type = "public.tiff";
        QVERIFY(digest(png) != digest(tiff));

        const ClipPayload text{ClipKind::text, "public.utf8-plain-text", "https://a.b", "", "", std::nullopt};
        const ClipPayload link{ClipKind::url, "public.url", "https://a.b", "", "", std::nullopt};
        QVERIFY(digest(text) != digest(link));

        // The descriptive fields must stay out of the hash, so the same content keeps its digest
        // whatever its title, detail or source application.
        ClipPayload relabelled = text;
        relabelled.title = "other";
        relabelled.detail = "other";
        relabelled.sourceApp = "Editor";
        QCOMPARE(digest(relabelled), digest(text));

        // Empty data hashes kind byte + type + 0x00: compare with a hand-made buffer.
        const ClipPayload empty{ClipKind::text, "public.utf8-plain-text", {}, "", "", std::nullopt};
        // The zero byte is built with an explicit length, because a plain "\0" literal would be
        // appended as an empty string.
        QByteArray bytes = QByteArray(1, '\x01') + "public.utf8-plain-text" + QByteArray(1, '\0');
        // One kind byte, 22 characters of type and one zero byte make 24, which proves that the
        // terminator is really in the buffer.
        QCOMPARE(bytes.size(), 2 + 22);
        QCOMPARE(digest(empty), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
    }

    void clipEqualityCoversEveryField()
    {
        const Clip a{QUuid::createUuid(), ClipKind::text, fromStoredTime(10), "App", "t", "d", false};
        Clip b = a;
        QCOMPARE(a, b);
        b.pinned = true;
        QVERIFY(a != b);
        // Restoring the copy first leaves the source application as the only difference, now
        // absent instead of "App".
        b = a;
        b.sourceApp.reset();
        QVERIFY(a != b);
    }

    void uuidTextIsCanonicalUpperCase()
    {
        const QUuid id = QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
        QCOMPARE(uuidText(id), QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
        QCOMPARE(uuidFromText(uuidText(id)), id);
        QVERIFY(uuidFromText("not-a-uuid").isNull());
        // QUuid itself parses the braced form, so this pins the stricter rule that only the bare
        // text is accepted.
        QVERIFY(uuidFromText("{0F8FAD5B-D9CB-469F-A165-70867728950E}").isNull());
    }

    void referenceTimeBase()
    {
        QCOMPARE(fromStoredTime(0.0), QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
        const QDateTime t = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        // 978307200 is the Unix time of 2001-01-01 UTC, so the stored value here is 721692800
        // seconds.
        QCOMPARE(toStoredTime(t), 1700000000.0 - 978307200.0);
        QCOMPARE(fromStoredTime(toStoredTime(t)), t);
        QVERIFY(!fromStoredTime(std::numeric_limits<double>::quiet_NaN()).isValid());
        QVERIFY(!fromStoredTime(std::numeric_limits<double>::infinity()).isValid());
        // These values are finite, yet far outside the 64-bit milliseconds a QDateTime holds, so a
        // check for NaN and infinity alone would not reject them.
        QVERIFY(!fromStoredTime(1e300).isValid());
        QVERIFY(!fromStoredTime(-1e300).isValid());
    }
};

QTEST_GUILESS_MAIN(TestClip)
#include "TestClip.moc"
