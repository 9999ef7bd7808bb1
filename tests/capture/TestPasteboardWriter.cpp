// SPDX-License-Identifier: MIT
#include "capture/MemoryItem.h"
#include "capture/PasteboardTypes.h"
#include "capture/PasteboardWriter.h"
#include "support/board/TestBoard.h"

#include <QMimeData>
#include <QTest>
#include <QUrl>

using namespace brimlet;

using Entries = QList<QPair<QString, QByteArray>>;

namespace {

const QString pngType = QStringLiteral("public.png");
// Source id that the writer is expected to stamp on each item it fills.
const QByteArray ownId = "me.zembrolastine.brimlet";

// Fills in the three fields the writer tests vary and leaves the rest of ClipPayload at its
// defaults.
ClipPayload payload(ClipKind kind, const QString& type, const QByteArray& data)
{
    ClipPayload p;
    p.kind = kind;
    p.type = type;
    p.data = data;
    return p;
}

// Reduces entries to plain pairs that QCOMPARE can compare. Order is kept, so the rows also fix
// the order in which types are written.
Entries entriesOf(const MemoryItem& item)
{
    Entries result;
    for (const MemoryItem::Entry& entry : item.entries())
        result.append({entry.type, entry.data});
    return result;
}

} // namespace

// Checks both ways a stored clip leaves the app: as a pasteboard item, through pasteboardItem()
// and fillPasteboardItem(), and as drag data, through itemProvider(). Rows compare complete entry
// or format lists, so an extra or reordered type fails just like a missing one.
class TestPasteboardWriter final : public QObject {
    Q_OBJECT

private slots:
    void itemEntries_data();
    void itemEntries();
    void refusedEntry_data();
    void refusedEntry();
    void dragContent_data();
    void dragContent();
};

void TestPasteboardWriter::itemEntries_data()
{
    QTest::addColumn<ClipPayload>("payload");
    QTest::addColumn<Entries>("entries");

    // Appends the two trailing entries expected on every item: an empty restoredType, whose
    // presence alone marks a write-back for the reader, and then the source id.
    const auto markers = [](Entries content) {
        content.append({restoredType, QByteArray()});
        content.append({sourceType, ownId});
        return content;
    };

    QTest::newRow("text") << payload(ClipKind::text, plainTextType, "hello") << markers({{plainTextType, "hello"}});
    // EF BB BF is the UTF-8 byte order mark. A round trip through a decoder that strips it would
    // change the clip's bytes.
    QTest::newRow("text keeps a byte order mark")
        << payload(ClipKind::text, plainTextType, "\xEF\xBB\xBFhi") << markers({{plainTextType, "\xEF\xBB\xBFhi"}});
    // Both entries carry the stored bytes as they are; the space in the query is not
    // percent-encoded.
    QTest::newRow("link") << payload(ClipKind::url, urlType, "https://example.com/?q=a b")
                          << markers({{plainTextType, "https://example.com/?q=a b"},
                                      {urlType, "https://example.com/?q=a b"}});
    QTest::newRow("file with a space") << payload(ClipKind::file, fileURLType, "/home/u/My File.txt")
                                       << markers({{plainTextType, "/home/u/My File.txt"},
                                                   {fileURLType, "file:///home/u/My%20File.txt"}});
    QTest::newRow("folder keeps its slash")
        << payload(ClipKind::file, fileURLType, "/home/u/Docs/")
        << markers({{plainTextType, "/home/u/Docs/"}, {fileURLType, "file:///home/u/Docs/"}});
    // Characters with a meaning in URLs must be escaped: % becomes %25, # becomes %23 and ?
    // becomes %3F. Left raw, # and ? would cut the path short. The text entry keeps the plain
    // path.
    QTest::newRow("file with url delimiters and non-ascii")
        << payload(ClipKind::file, fileURLType, "/tmp/50% off #1?\xC3\x9C")
        << markers(
               {{plainTextType, "/tmp/50% off #1?\xC3\x9C"}, {fileURLType, "file:///tmp/50%25%20off%20%231%3F%C3%9C"}});
    QTest::newRow("doubled leading slash is no host")
        << payload(ClipKind::file, fileURLType, "//tmp/a")
        << markers({{plainTextType, "//tmp/a"}, {fileURLType, "file:////tmp/a"}});
    QTest::newRow("image has no text") << payload(ClipKind::image, pngType, "\x89PNG bytes")
                                       << markers({{pngType, "\x89PNG bytes"}});
}

void TestPasteboardWriter::itemEntries()
{
    QFETCH(ClipPayload, payload);
    QFETCH(Entries, entries);

    const std::shared_ptr<MemoryItem> item = pasteboardItem(payload);
    QVERIFY(item);
    QCOMPARE(entriesOf(*item), entries);
}

// An empty refused list means the payload's own bytes are invalid; otherwise the item rejects the
// listed type.
void TestPasteboardWriter::refusedEntry_data()
{
    QTest::addColumn<ClipPayload>("payload");
    QTest::addColumn<QStringList>("refused");

    const ClipPayload text = payload(ClipKind::text, plainTextType, "hello");
    QTest::newRow("invalid utf-8") << payload(ClipKind::text, plainTextType, "caf\xE9") << QStringList{};
    QTest::newRow("invalid utf-8 path") << payload(ClipKind::file, fileURLType, "/tmp/\xFF") << QStringList{};
    QTest::newRow("text refused") << text << QStringList{plainTextType};
    QTest::newRow("link's url refused") << payload(ClipKind::url, urlType, "https://a.example") << QStringList{urlType};
    QTest::newRow("file url refused") << payload(ClipKind::file, fileURLType, "/tmp/a") << QStringList{fileURLType};
    QTest::newRow("image data refused") << payload(ClipKind::image, pngType, "x") << QStringList{pngType};
    // A lost marker must fail the whole write, because the reader would then take the restored
    // clip for a new copy.
    QTest::newRow("restored marker refused") << text << QStringList{restoredType};
    QTest::newRow("source refused") << text << QStringList{sourceType};
}

void TestPasteboardWriter::refusedEntry()
{
    QFETCH(ClipPayload, payload);
    QFETCH(QStringList, refused);

    RefusingItem item(refused);
    QVERIFY(!fillPasteboardItem(item, payload));
    // pasteboardItem() takes no item from the caller, so a refusing one can't be passed in; just
    // the invalid payloads can be checked through it.
    if (refused.isEmpty())
        QVERIFY(!pasteboardItem(payload));
}

void TestPasteboardWriter::dragContent_data()
{
    QTest::addColumn<ClipPayload>("payload");
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");

    QTest::newRow("image") << payload(ClipKind::image, pngType, "\x89PNG") << QStringList{QStringLiteral("image/png")}
                           << QList<QUrl>{} << QString();
    // Without a known MIME type the drag offers no formats, yet dragContent() still expects an
    // object rather than null.
    QTest::newRow("unknown image type") << payload(ClipKind::image, QStringLiteral("com.adobe.pdf"), "%PDF")
                                        << QStringList{} << QList<QUrl>{} << QString();
    const QStringList fileFormats{QStringLiteral("text/uri-list"), QStringLiteral("x-special/gnome-copied-files")};
    QTest::newRow("file") << payload(ClipKind::file, fileURLType, "/tmp/a b") << fileFormats
                          << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a b"))} << QString();
    // The expected URL is parsed from a string because QUrl::fromLocalFile() would treat "//tmp/a"
    // as a network path with host "tmp".
    QTest::newRow("file with a doubled leading slash")
        << payload(ClipKind::file, fileURLType, "//tmp/a") << fileFormats
        << QList<QUrl>{QUrl(QStringLiteral("file:////tmp/a"))} << QString();
    QTest::newRow("link") << payload(ClipKind::url, urlType, "https://example.com/x")
                          << QStringList{QStringLiteral("text/uri-list"), QStringLiteral("text/plain")}
                          << QList<QUrl>{QUrl(QStringLiteral("https://example.com/x"))}
                          << QStringLiteral("https://example.com/x");
    // The space makes the host invalid, so no URL can be offered and the text is what remains.
    QTest::newRow("link that does not parse drags as text")
        << payload(ClipKind::url, urlType, "https://exa mple.com") << QStringList{QStringLiteral("text/plain")}
        << QList<QUrl>{} << QStringLiteral("https://exa mple.com");
    QTest::newRow("text") << payload(ClipKind::text, plainTextType, "hello")
                          << QStringList{QStringLiteral("text/plain")} << QList<QUrl>{} << QStringLiteral("hello");
    // C3 opens a two-byte sequence with nothing after it, so the text can't be decoded and no
    // format is offered.
    QTest::newRow("invalid utf-8 text") << payload(ClipKind::text, plainTextType, "\xC3") << QStringList{}
                                        << QList<QUrl>{} << QString();
}

void TestPasteboardWriter::dragContent()
{
    QFETCH(ClipPayload, payload);
    QFETCH(QStringList, formats);
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);

    const std::unique_ptr<QMimeData> mimeData = itemProvider(payload.kind, payload.type, payload.data);
    QVERIFY(mimeData);
    QCOMPARE(mimeData->formats(), formats);
    QCOMPARE(mimeData->urls(), urls);
    // Skipped when no text is expected, since QMimeData::text() falls back to the URLs and would
    // return something for file rows.
    if (!text.isEmpty())
        QCOMPARE(mimeData->text(), text);
    // The unknown image type has an empty format list, on which first() must not be called.
    if (payload.kind == ClipKind::image && !formats.isEmpty())
        QCOMPARE(mimeData->data(formats.first()), payload.data);
    // File managers copy files (not links) from the GNOME list: "copy", then the URIs.
    if (payload.kind == ClipKind::file)
        QCOMPARE(mimeData->data(QStringLiteral("x-special/gnome-copied-files")), "copy\n" + urls.first().toEncoded());
}

QTEST_GUILESS_MAIN(TestPasteboardWriter)
#include "TestPasteboardWriter.moc"
