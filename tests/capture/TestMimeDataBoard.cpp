// SPDX-License-Identifier: MIT
#include "capture/MimeDataBoard.h"
#include "capture/PasteboardReader.h"
#include "capture/PasteboardTypes.h"
#include "support/board/TestBoard.h"

#include <QMimeData>
#include <QTest>

using namespace brimlet;

using Formats = QList<QPair<QString, QByteArray>>;

namespace {

// One line per item: "type=content" entries joined by "; ".
QStringList describe(const MimeDataBoard& board)
{
    QStringList lines;
    // A board without items is treated like an empty list, so both give no lines at all.
    const PasteboardItems items = board.pasteboardItems().value_or(PasteboardItems());
    for (const auto& item : items) {
        QStringList entries;
        for (const QString& type : item->types())
            entries.append(type + u'=' + item->string(type).value_or(QStringLiteral("<absent>")));
        lines.append(entries.join(QStringLiteral("; ")));
    }
    return lines;
}

QByteArray utf16(const QString& text)
{
    // Two bytes per UTF-16 unit in the machine's own byte order, with no byte-order mark. The
    // array copies the bytes, so it does not depend on the string afterwards.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

// Fills a QMimeData, wraps it in a board and compares what the board publishes with text lines,
// one per item. Most cases are rows of a single table. The last test passes a board on to the
// reader, to check that its items turn into the right clips.
class TestMimeDataBoard final : public QObject {
    Q_OBJECT

private slots:
    void mapsFormatsToItems_data();
    void mapsFormatsToItems();
    void droppedFilesBecomeFileClips();
};

void TestMimeDataBoard::mapsFormatsToItems_data()
{
    QTest::addColumn<Formats>("formats");
    QTest::addColumn<QStringList>("items");

    // The preferred format is offered second, so the choice must follow the kind of text and not
    // the order of offering. The loser adds no entry of its own.
    QTest::newRow("utf-8 text wins over plain text")
        << Formats{{QStringLiteral("text/plain"), "plain"}, {QStringLiteral("text/plain;charset=utf-8"), "utf8"}}
        << QStringList{QStringLiteral("public.utf8-plain-text=utf8")};
    QTest::newRow("plain text") << Formats{{QStringLiteral("text/plain"), "caf\xC3\xA9"}}
                                << QStringList{QStringLiteral("public.utf8-plain-text=café")};
    // The "#" line is a comment and gives no item, the CRLF endings are dropped, and %20 stays
    // encoded in the URL. The accompanying text goes to the first item alone, so it is not
    // repeated for the second file.
    QTest::newRow("uri-list of two files is two items")
        << Formats{{QStringLiteral("text/uri-list"), "# from a file manager\r\nfile:///a%20b\r\nfile:///c\r\n"},
                   {QStringLiteral("text/plain"), "/a b\n/c"}}
        << QStringList{QStringLiteral("public.file-url=file:///a%20b; public.utf8-plain-text=/a b\n/c"),
                       QStringLiteral("public.file-url=file:///c")};
    // The same format gives public.url for a web address and public.file-url for a file, so the
    // type depends on the scheme of each entry.
    QTest::newRow("web link in a uri-list") << Formats{{QStringLiteral("text/uri-list"), "https://example.com/\n"}}
                                            << QStringList{QStringLiteral("public.url=https://example.com/")};
    // The first line names the operation and is not a URL, so three lines give two items.
    QTest::newRow("gnome copied files") << Formats{{QStringLiteral("x-special/gnome-copied-files"),
                                                    "copy\nfile:///a\nfile:///b"}}
                                        << QStringList{QStringLiteral("public.file-url=file:///a"),
                                                       QStringLiteral("public.file-url=file:///b")};
    // The data holds the address on the first line and the title on the second, and only the
    // address is kept.
    QTest::newRow("firefox link in utf-16")
        << Formats{{QStringLiteral("text/x-moz-url"), utf16(QStringLiteral("https://example.com/\nExample"))}}
        << QStringList{QStringLiteral("public.url=https://example.com/")};
    QTest::newRow("png") << Formats{{QStringLiteral("image/png"), "PNGDATA"}}
                         << QStringList{QStringLiteral("public.png=PNGDATA")};
    // The hint becomes a marker with empty content, placed before the text. The text itself is
    // still published, which leaves it to the reader of the items to act on the marker.
    QTest::newRow("password manager hint")
        << Formats{{QStringLiteral("text/plain"), "hunter2"}, {QStringLiteral("x-kde-passwordManagerHint"), "secret"}}
        << QStringList{QStringLiteral("org.nspasteboard.ConcealedType=; public.utf8-plain-text=hunter2")};
    // The hint's value decides, not its presence: anything but "secret" must leave the item
    // unmarked.
    QTest::newRow("hint without secret") << Formats{{QStringLiteral("text/plain"), "t"},
                                                    {QStringLiteral("x-kde-passwordManagerHint"), "public"}}
                                         << QStringList{QStringLiteral("public.utf8-plain-text=t")};
    // A format that already bears a pasteboard type name is passed through under it, even when its
    // data is empty.
    QTest::newRow("marker by name") << Formats{{QStringLiteral("text/plain"), "t"},
                                               {QStringLiteral("org.nspasteboard.TransientType"), ""}}
                                    << QStringList{
                                           QStringLiteral("org.nspasteboard.TransientType=; public.utf8-plain-text=t")};
    // Each file becomes an item of its own, so the source has to be repeated or the second file
    // would lose it.
    QTest::newRow("source on every item")
        << Formats{{QStringLiteral("text/uri-list"), "file:///a\nfile:///b"},
                   {QStringLiteral("org.nspasteboard.source"), "org.gnome.Nautilus"}}
        << QStringList{QStringLiteral("public.file-url=file:///a; org.nspasteboard.source=org.gnome.Nautilus"),
                       QStringLiteral("public.file-url=file:///b; org.nspasteboard.source=org.gnome.Nautilus")};
    // An unknown format must give no item at all, not an item without types.
    QTest::newRow("nothing usable") << Formats{{QStringLiteral("application/pdf"), "%PDF"}} << QStringList{};
}

void TestMimeDataBoard::mapsFormatsToItems()
{
    QFETCH(Formats, formats);
    QFETCH(QStringList, items);

    QMimeData mimeData;
    for (const auto& [format, data] : formats)
        mimeData.setData(format, data);
    const MimeDataBoard board(mimeData);
    QCOMPARE(describe(board), items);

    // Gathers the types of the items without repeats, in order of first appearance. Two files with
    // a source give four entries but just two types: the file URL and the source.
    QStringList itemTypes;
    const PasteboardItems boardItems = board.pasteboardItems().value_or(PasteboardItems());
    for (const auto& item : boardItems) {
        for (const QString& type : item->types()) {
            if (!itemTypes.contains(type))
                itemTypes.append(type);
        }
    }
    // The board must list exactly what its items hold. In the row with nothing usable it therefore
    // has to return an empty list and not an empty optional.
    QCOMPARE(board.types(), std::optional(itemTypes));
}

void TestMimeDataBoard::droppedFilesBecomeFileClips()
{
    QMimeData mimeData;
    mimeData.setData(QStringLiteral("text/uri-list"), "file:///home/u/a.txt\r\nfile:///home/u/Pictures/\r\n");
    // Adds text/plain beside the uri-list, as a file manager may do, so the reader has to choose
    // between the two.
    mimeData.setText(QStringLiteral("/home/u/a.txt\n/home/u/Pictures/"));
    const MimeDataBoard board(mimeData);
    TestRunningApplications running;

    const ReadOutcome outcome = read(board, board.changeCount(), {}, {}, true, running);
    QCOMPARE(outcome.kind, ReadOutcome::Kind::payloads);
    // Two clips and not three: the accompanying text must not become a clip of its own.
    QCOMPARE(outcome.payloads.size(), 2);
    QCOMPARE(outcome.payloads[0].kind, ClipKind::file);
    QCOMPARE(outcome.payloads[0].data, QByteArray("/home/u/a.txt"));
    // The trailing slash of the folder survives the conversion.
    QCOMPARE(outcome.payloads[1].data, QByteArray("/home/u/Pictures/"));
    // The drop carries no source format, so no application may be made up for it.
    QVERIFY(!outcome.payloads[0].sourceApp);
}

// QMimeData belongs to Qt Core, so no graphical application is needed.
QTEST_GUILESS_MAIN(TestMimeDataBoard)
#include "TestMimeDataBoard.moc"
