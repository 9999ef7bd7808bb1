// SPDX-License-Identifier: MIT
#include "capture/PasteboardReader.h"
#include "capture/PasteboardTypes.h"
#include "support/board/TestBoard.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace brimlet;

// Registers TestItem with Qt's metatype system, which QTest::addColumn and QFETCH use to store and
// type-check the items column.
Q_DECLARE_METATYPE(brimlet::TestItem)

namespace {

const QString pngType = QStringLiteral("public.png");
const QString tiffType = QStringLiteral("public.tiff");
// Sole entry in the exclusion list that readBoard() passes. Rows spell it "COM.example.Vault" and
// "Com.Example.VAULT" and still expect exclusion, so ids must match regardless of case.
const QString vaultId = QStringLiteral("com.example.vault");
// Default frontmost app. Its name is what shows up as "@Text Editor" whenever an item names no
// source of its own.
const FrontmostApp editor{QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")};

// Encodes a one-colour image in memory, so image rows hold data a decoder accepts, unlike the
// "junk" rows. The format picks the encoder, which lets a row match or mismatch the bytes with the
// declared type.
QByteArray imageBytes(int width, int height, const char* format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; filling it gives the encoder defined content.
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QString kindName(ClipKind kind)
{
    // With no default case, compilers that check enum switches can point out a ClipKind added
    // without a name here.
    switch (kind) {
    case ClipKind::text:
        return QStringLiteral("text");
    case ClipKind::url:
        return QStringLiteral("url");
    case ClipKind::image:
        return QStringLiteral("image");
    case ClipKind::file:
        return QStringLiteral("file");
    }
    return {};
}

// One line per payload ("text hello @Text Editor"; images show their type), or the case name.
QStringList summary(const ReadOutcome& outcome)
{
    // Outcomes without payloads become one fixed word, so a row can tell "nothing to capture" from
    // "access was withheld". A payloads outcome with an empty list would give an empty summary and
    // match neither word.
    switch (outcome.kind) {
    case ReadOutcome::Kind::none:
        return {QStringLiteral("none")};
    case ReadOutcome::Kind::noAccess:
        return {QStringLiteral("noAccess")};
    case ReadOutcome::Kind::payloads:
        break;
    }
    QStringList lines;
    for (const ClipPayload& payload : outcome.payloads) {
        // Image data is binary, so its type stands in for it. Image rows therefore check which
        // representation won, not its bytes.
        QString line = kindName(payload.kind) + u' ' +
                       (payload.kind == ClipKind::image ? payload.type : QString::fromUtf8(payload.data));
        // Without a source app the suffix is missing altogether, which is how "malformed source
        // gives no app" differs from attribution to the frontmost app.
        if (payload.sourceApp)
            line += QStringLiteral(" @") + *payload.sourceApp;
        lines.append(line);
    }
    return lines;
}

// Gives an item both a file URL and a text, so rows can tell whether the result came from the URL
// or from the text beside it.
TestItem fileItem(const QString& url, const QString& text)
{
    return TestItem().text(fileURLType, url).text(plainTextType, text);
}

// Calls brimlet::read() with the board's count as it stands before reading starts. A count that
// moves during the read then differs from the one passed in, which copyDuringReadDropsEverything()
// relies on.
ReadOutcome readBoard(const TestBoard& board, bool asFiles = false, const FrontmostApp& frontmost = editor)
{
    TestRunningApplications running;
    // Terminal is the one app registered as running, so a source id of org.gnome.Terminal can be
    // turned into the name "Terminal".
    running.launch(QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminal"));
    return read(board, board.changeCount(), frontmost, {vaultId}, asFiles, running);
}

} // namespace

// Checks how a clipboard or drop is turned into payloads. Data rows describe items, TestBoard
// serves them, readBoard() runs the reader, and summary() flattens the outcome into strings that
// compare in one step. Separate slots use the board's call counters and its movable change count
// to check what the reader asks for and when it gives up.
class TestPasteboardReader final : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void unsupportedTypesLeaveItemsUntouched_data();
    void unsupportedTypesLeaveItemsUntouched();
    void itemLimit_data();
    void itemLimit();
    void sizeLimitStopsAtTheFirstItemThatWouldExceed();
    void copyDuringReadDropsEverything_data();
    void copyDuringReadDropsEverything();
    void linkURL_data();
    void linkURL();
};

// Rows pair the board's items with the expected summary. asFiles is false for a clipboard copy and
// true for a drop, which changes how file URLs come back.
void TestPasteboardReader::read_data()
{
    QTest::addColumn<QList<TestItem>>("items");
    QTest::addColumn<bool>("asFiles");
    QTest::addColumn<QStringList>("expected");

    const QByteArray png = imageBytes(3, 2);
    const TestItem hello = TestItem::plainText(QStringLiteral("hello"));
    const QStringList none{QStringLiteral("none")};
    const QStringList noAccess{QStringLiteral("noAccess")};

    // Privacy markers and exclusions
    QTest::newRow("concealed next to text") << QList{TestItem(hello).text(concealedType, {})} << false << none;
    // The marker entry has no data; the presence of its type alone must be enough to drop the
    // copy.
    QTest::newRow("remote clipboard") << QList{TestItem(hello).text(QStringLiteral("com.apple.is-remote-clipboard"),
                                                                    {})}
                                      << false << none;
    // A marker on any one item drops the whole copy, so the unmarked "hello" before it must not be
    // returned either.
    QTest::newRow("marker on the second item")
        << QList{hello,
                 TestItem::plainText(QStringLiteral("b")).text(QStringLiteral("org.nspasteboard.TransientType"), {})}
        << false << none;
    // PasteboardWriter adds restoredType to the items it fills. Skipping it here keeps a restored
    // clip from being captured again.
    QTest::newRow("our own write-back") << QList{TestItem(hello).text(restoredType, {})} << false << none;
    // The exclusion covers the whole copy: "hello" names no source, yet it is dropped along with
    // the item from the excluded app.
    QTest::newRow("source names an excluded app")
        << QList{hello, TestItem::plainText(QStringLiteral("b")).text(sourceType, QStringLiteral("COM.example.Vault"))}
        << false << none;

    // Attribution
    QTest::newRow("frontmost app") << QList{hello} << false << QStringList{QStringLiteral("text hello @Text Editor")};
    // Attribution is per item: the first falls back to the frontmost app, while the second uses
    // its own source id, looked up among the running apps.
    QTest::newRow("each item its own source")
        << QList{hello, TestItem::plainText(QStringLiteral("b")).text(sourceType, QStringLiteral("org.gnome.Terminal"))}
        << false << QStringList{QStringLiteral("text hello @Text Editor"), QStringLiteral("text b @Terminal")};
    // A source that is present but invalid, here because of the space, must not fall back to the
    // frontmost app, since that would credit the wrong one.
    QTest::newRow("malformed source gives no app")
        << QList{TestItem(hello).text(sourceType, QStringLiteral("bad source"))} << false
        << QStringList{QStringLiteral("text hello")};

    // Withheld content
    QTest::newRow("only item withholds its text") << QList{TestItem().withheld(plainTextType)} << false << noAccess;
    QTest::newRow("supported types but no items") << QList<TestItem>{} << false << noAccess;
    // One readable item is enough for a payloads outcome; noAccess is left for reads that yield
    // nothing because content was withheld.
    QTest::newRow("second item withholds its text") << QList{hello, TestItem().withheld(plainTextType)} << false
                                                    << QStringList{QStringLiteral("text hello @Text Editor")};
    // Unlike withheld text, a withheld source voids the whole read, including "hello". Without the
    // id, the reader can't tell whether the item came from an excluded app.
    QTest::newRow("withheld source string")
        << QList{hello, TestItem::plainText(QStringLiteral("b")).withheld(sourceType)} << false << noAccess;
    QTest::newRow("withheld image, no text") << QList{TestItem().withheld(pngType)} << false << noAccess;
    QTest::newRow("withheld image, with text")
        << QList{TestItem().withheld(pngType).text(plainTextType, QStringLiteral("t"))} << false
        << QStringList{QStringLiteral("text t @Text Editor")};
    QTest::newRow("withheld link falls back to text")
        << QList{TestItem().withheld(urlType).text(plainTextType, QStringLiteral("t"))} << false
        << QStringList{QStringLiteral("text t @Text Editor")};

    // Images
    QTest::newRow("png") << QList{TestItem().bytes(pngType, png)} << false
                         << QStringList{QStringLiteral("image public.png @Text Editor")};
    QTest::newRow("png preferred over text")
        << QList{TestItem().text(plainTextType, QStringLiteral("t")).bytes(pngType, png)} << false
        << QStringList{QStringLiteral("image public.png @Text Editor")};
    // The bytes must match the declared type: a valid PNG labelled as TIFF is refused, and with no
    // text to fall back on the result is none.
    QTest::newRow("png bytes under tiff") << QList{TestItem().bytes(tiffType, png)} << false << none;
    QTest::newRow("bad image falls back to text")
        << QList{TestItem().bytes(pngType, "not a png").text(plainTextType, QStringLiteral("t"))} << false
        << QStringList{QStringLiteral("text t @Text Editor")};
    // A failed image type doesn't end the search within the item; the next image type is still
    // tried.
    QTest::newRow("bad png, then a good jpeg")
        << QList{TestItem().bytes(pngType, "junk").bytes(QStringLiteral("public.jpeg"), imageBytes(2, 2, "JPEG"))}
        << false << QStringList{QStringLiteral("image public.jpeg @Text Editor")};

    // Files
    const QString path = QStringLiteral("/home/u/Report 1.txt");
    const QString url = QStringLiteral("file:///home/u/Report%201.txt");
    // Expects the path decoded from the URL, "/home/u/Report 1.txt", rather than the bare file
    // name in the item's text.
    QTest::newRow("copied file is text on the clipboard")
        << QList{fileItem(url, QStringLiteral("Report 1.txt"))} << false
        << QStringList{QStringLiteral("text ") + path + QStringLiteral(" @Text Editor")};
    QTest::newRow("dropped file is a file clip")
        << QList{fileItem(url, QStringLiteral("Report 1.txt"))} << true
        << QStringList{QStringLiteral("file ") + path + QStringLiteral(" @Text Editor")};
    // The file URL wins on a drop even though the PNG was added to the item first.
    QTest::newRow("dropped file preferred over an image")
        << QList{TestItem().bytes(pngType, png).text(fileURLType, url)} << true
        << QStringList{QStringLiteral("file ") + path + QStringLiteral(" @Text Editor")};
    QTest::newRow("localhost in capitals")
        << QList{fileItem(QStringLiteral("file://LOCALHOST/tmp/a"), QStringLiteral("x"))} << true
        << QStringList{QStringLiteral("file /tmp/a @Text Editor")};
    // A rejected file URL does not fall back to the item's text, so "x" must not appear. Links
    // behave differently: a refused public.url does fall back.
    QTest::newRow("remote host ignores the text")
        << QList{fileItem(QStringLiteral("file://server/tmp/a"), QStringLiteral("x"))} << false << none;
    QTest::newRow("remote host on a drop")
        << QList{fileItem(QStringLiteral("file://server/tmp/a"), QStringLiteral("x"))} << true << none;
    QTest::newRow("unencoded space is not repaired")
        << QList{fileItem(QStringLiteral("file:///tmp/a b"), QStringLiteral("x"))} << true << none;
    QTest::newRow("not a file url") << QList{fileItem(QStringLiteral("https://example.com/a"), QStringLiteral("x"))}
                                    << true << none;
    // With no slash after "file:", the path is "tmp/a", which names no absolute location.
    QTest::newRow("relative path") << QList{fileItem(QStringLiteral("file:tmp/a"), QStringLiteral("x"))} << true
                                   << none;
    // %00 decodes to a NUL byte, which would end the path early for C file APIs.
    QTest::newRow("encoded nul") << QList{fileItem(QStringLiteral("file:///tmp/a%00b"), QStringLiteral("x"))} << true
                                 << none;
    // %E9 is é in Latin-1, but in UTF-8 it starts a three-byte sequence that never completes here,
    // so the path can't be decoded without loss.
    QTest::newRow("path bytes that are not utf-8")
        << QList{fileItem(QStringLiteral("file:///tmp/caf%E9"), QStringLiteral("x"))} << true << none;
    QTest::newRow("path bytes that are not utf-8, copied")
        << QList{fileItem(QStringLiteral("file:///tmp/caf%E9"), QStringLiteral("x"))} << false << none;
    // %C3%A9 decodes to é and %2F to a real separator, giving "/tmp/café/x".
    QTest::newRow("encoded utf-8 and slash")
        << QList{fileItem(QStringLiteral("file:///tmp/caf%C3%A9%2Fx"), QStringLiteral("x"))} << false
        << QStringList{QStringLiteral("text /tmp/café/x @Text Editor")};
    // A withheld file URL hides the text as well, in contrast to "withheld link falls back to
    // text".
    QTest::newRow("withheld file url")
        << QList{TestItem().withheld(fileURLType).text(plainTextType, QStringLiteral("x"))} << false << noAccess;

    // Links
    QTest::newRow("https text is a link")
        << QList{TestItem::plainText(QStringLiteral("https://example.com/a?b=1"))} << false
        << QStringList{QStringLiteral("url https://example.com/a?b=1 @Text Editor")};
    // The text must be a link as a whole. The line break is not trimmed, and it survives unchanged
    // in the payload.
    QTest::newRow("link with a trailing line break is text")
        << QList{TestItem::plainText(QStringLiteral("https://example.com\n"))} << false
        << QStringList{QStringLiteral("text https://example.com\n @Text Editor")};
    QTest::newRow("ftp text is text") << QList{TestItem::plainText(QStringLiteral("ftp://example.com/f"))} << false
                                      << QStringList{QStringLiteral("text ftp://example.com/f @Text Editor")};
    // A type of public.url declares a link, so schemes beyond http and https are accepted; the
    // same string as plain text would stay text.
    QTest::newRow("mailto under public.url")
        << QList{TestItem().text(urlType, QStringLiteral("mailto:a@example.com"))} << false
        << QStringList{QStringLiteral("url mailto:a@example.com @Text Editor")};
    QTest::newRow("file scheme under public.url falls back to text")
        << QList{TestItem()
                     .text(urlType, QStringLiteral("file:///etc/passwd"))
                     .text(plainTextType, QStringLiteral("t"))}
        << false << QStringList{QStringLiteral("text t @Text Editor")};
    QTest::newRow("schemeless public.url without text")
        << QList{TestItem().text(urlType, QStringLiteral("example.com"))} << false << none;

    // Factories' limits reach the result
    QTest::newRow("empty text") << QList{TestItem::plainText(QString())} << false << none;
}

void TestPasteboardReader::read()
{
    QFETCH(QList<TestItem>, items);
    QFETCH(bool, asFiles);
    QFETCH(QStringList, expected);

    TestBoard board;
    board.copy(items);
    // Advertises text on a board without items, so the row exercises an empty item list behind a
    // supported type.
    if (items.isEmpty())
        board.setTypes(QStringList{plainTextType});
    QCOMPARE(summary(readBoard(board, asFiles)), expected);

    // An item list that cannot be read counts as empty.
    if (items.isEmpty()) {
        // The same row runs again with the list unreadable instead of empty and must give the same
        // noAccess.
        board.setItemsUnreadable(true);
        QCOMPARE(summary(readBoard(board, asFiles)), expected);
    }
}

void TestPasteboardReader::unsupportedTypesLeaveItemsUntouched_data()
{
    // An empty optional stands for a type list that could not be read, as opposed to a list with
    // nothing supported in it.
    QTest::addColumn<std::optional<QStringList>>("types");
    QTest::addColumn<bool>("frontmostExcluded");

    QTest::newRow("pdf only") << std::optional(QStringList{QStringLiteral("com.adobe.pdf")}) << false;
    QTest::newRow("types unreadable") << std::optional<QStringList>() << false;
    QTest::newRow("marker among the board's types")
        << std::optional(QStringList{plainTextType, QStringLiteral("org.nspasteboard.AutoGeneratedType")}) << false;
    QTest::newRow("frontmost app excluded, in other case") << std::optional(QStringList{plainTextType}) << true;
}

void TestPasteboardReader::unsupportedTypesLeaveItemsUntouched()
{
    QFETCH(std::optional<QStringList>, types);
    QFETCH(bool, frontmostExcluded);

    TestBoard board;
    board.copy({TestItem::plainText(QStringLiteral("hello"))});
    // Must follow copy(), so that these types replace the ones from the copied item. The item
    // itself stays plain "hello", which would be captured if the reader got that far.
    board.setTypes(types);
    const FrontmostApp frontmost = frontmostExcluded ? FrontmostApp{QStringLiteral("Com.Example.VAULT"), {}} : editor;
    QCOMPARE(summary(readBoard(board, false, frontmost)), QStringList{QStringLiteral("none")});
    // Zero calls show that the decision was made from the types and the frontmost app before any
    // item was requested.
    QCOMPARE(board.itemsCalls(), 0);
}

void TestPasteboardReader::itemLimit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("payloads");

    QTest::newRow("64 items") << 64 << 64;
    // One item over the limit drops the whole copy rather than cutting it down to 64.
    QTest::newRow("65 items") << 65 << 0;
}

void TestPasteboardReader::itemLimit()
{
    QFETCH(int, count);
    QFETCH(int, payloads);

    QList<TestItem> items;
    for (int i = 0; i < count; ++i)
        items.append(TestItem::plainText(QString::number(i)));
    TestBoard board;
    board.copy(items);
    const ReadOutcome outcome = readBoard(board);
    QCOMPARE(outcome.payloads.size(), payloads);
    QCOMPARE(outcome.kind, payloads ? ReadOutcome::Kind::payloads : ReadOutcome::Kind::none);
    // Each text is its own index, so with 64 items the last payload must be "63", which confirms
    // that order is kept and the tail is present.
    if (payloads)
        QCOMPARE(outcome.payloads.last().data, QByteArray::number(count - 1));
}

void TestPasteboardReader::sizeLimitStopsAtTheFirstItemThatWouldExceed()
{
    // 32 texts of exactly 1 MiB fill the 32 MiB budget; the 33rd would exceed it, so reading
    // stops there and the small item after it is never read.
    QList<TestItem> items;
    // ASCII letters take one UTF-8 byte each, so 0x100000 characters make exactly 1 MiB. The
    // letter cycles with the index to make a payload's position recognisable.
    for (int i = 0; i < 33; ++i)
        items.append(TestItem::plainText(QString(0x100000, QChar(u'a' + i % 26))));
    items.append(TestItem::plainText(QStringLiteral("small")));
    TestBoard board;
    board.copy(items);
    const ReadOutcome outcome = readBoard(board);
    QCOMPARE(outcome.kind, ReadOutcome::Kind::payloads);
    QCOMPARE(outcome.payloads.size(), 32);
    // The last accepted text has index 31, and 31 % 26 is 5, so it consists of the letter f.
    QCOMPARE(outcome.payloads.last().data.front(), 'a' + 31 % 26);
    // 32 accepted texts plus the one that went over the budget. A 34th request would mean that
    // "small" had been read.
    QCOMPARE(board.contentRequests(), 33);
}

void TestPasteboardReader::copyDuringReadDropsEverything_data()
{
    QTest::addColumn<int>("request");

    QTest::newRow("while reading the first item") << 1;
    // Each of the three items takes one content request, so the third is the last. Catching this
    // change requires a count check after the final read.
    QTest::newRow("while reading the last item") << 3;
}

void TestPasteboardReader::copyDuringReadDropsEverything()
{
    QFETCH(int, request);

    TestBoard board;
    board.copy({TestItem::plainText(QStringLiteral("a")), TestItem::plainText(QStringLiteral("b")),
                TestItem::plainText(QStringLiteral("c"))});
    board.moveCountOnContentRequest(request);
    QCOMPARE(summary(readBoard(board)), QStringList{QStringLiteral("none")});
}

// Covers the rule for plain text: an http or https scheme in any case, a host, and no whitespace
// anywhere, including U+00A0 and U+2028.
void TestPasteboardReader::linkURL_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("link");

    QTest::newRow("https") << QStringLiteral("https://example.com") << true;
    QTest::newRow("http upper-case scheme") << QStringLiteral("HTTP://example.com/x") << true;
    // The third slash starts the path right away, leaving the host empty.
    QTest::newRow("no host") << QStringLiteral("https:///path") << false;
    QTest::newRow("no scheme") << QStringLiteral("example.com") << false;
    QTest::newRow("leading space") << QStringLiteral(" https://example.com") << false;
    QTest::newRow("no-break space inside") << QStringLiteral("https://example.com/a\u00a0b") << false;
    QTest::newRow("line separator") << QStringLiteral("https://example.com\u2028") << false;
    QTest::newRow("tab") << QStringLiteral("https://example.com/\t") << false;
    QTest::newRow("mailto") << QStringLiteral("mailto:a@example.com") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
}

void TestPasteboardReader::linkURL()
{
    QFETCH(QString, text);
    QFETCH(bool, link);
    // The namespace is required because the test slot of the same name hides the function inside
    // this class.
    QCOMPARE(brimlet::linkURL(text).has_value(), link);
}

// Runs on QCoreApplication, so no display is needed; QImage works without a GUI application.
QTEST_GUILESS_MAIN(TestPasteboardReader)
#include "TestPasteboardReader.moc"
