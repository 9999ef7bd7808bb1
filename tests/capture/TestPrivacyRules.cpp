// SPDX-License-Identifier: MIT
#include "capture/MimeMapping.h"
#include "capture/PrivacyRules.h"
#include "desktop/DesktopEntries.h"
#include "support/board/TestBoard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace brimlet;

using OptString = std::optional<QString>;
// addColumn and QFETCH carry row data by meta-type, so the optional is declared to Qt here,
// outside any namespace as the macro needs. An optional string lets a row tell an absent
// identifier from an empty one, a difference the exclusion and attribution rows depend on.
Q_DECLARE_METATYPE(OptString)

using OptBytes = std::optional<QByteArray>;
// The same for the hint's value: no value at all and a value of zero bytes are separate rows in
// passwordManagerHint_data.
Q_DECLARE_METATYPE(OptBytes)

namespace {

// Encodes text byte by byte, so the result depends on the order asked for and not on the machine
// running the test. The letter s (0x0073) becomes 73 00 in little-endian and 00 73 in big-endian
// order.
QByteArray utf16(const QString& text, QSysInfo::Endian order, bool byteOrderMark)
{
    QByteArray bytes;
    // Works on UTF-16 code units, so a character outside the basic plane would come out as its two
    // surrogates, one after the other.
    for (const QChar c : text) {
        const auto unit = c.unicode();
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xff);
        // The braces build a two-byte array from a list of chars. That keeps the zero byte of an
        // ASCII letter, where a C string would end at it.
        bytes += order == QSysInfo::LittleEndian ? QByteArray{low, high} : QByteArray{high, low};
    }
    // The mark is written in the same order as the text, FF FE or FE FF, and goes in last so that
    // the loop above need not know about it.
    if (byteOrderMark)
        bytes.prepend(order == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF"));
    return bytes;
}

// The running applications as the desktop entries of one folder name them.
class EntryAliases final : public RunningApplications {
public:
    // Takes the entries by value and moves them in, so a caller can pass a temporary, as
    // linuxExclusion does.
    explicit EntryAliases(DesktopEntries entries)
        : m_entries(std::move(entries))
    {
    }
    // Looks the name up by desktop entry id, not by window class.
    std::optional<QString> localizedName(const QString& id) const override { return m_entries.name(id); }
    // Treats the reported id as a window class and answers with the ids of entries that claim it.
    // This is the link that lets "XTerm" lead to debian-xterm.
    QStringList aliases(const QString& id) const override { return m_entries.idsForWindowClass(id); }

private:
    // Owned here, so both lookups stay valid for as long as this object lives.
    DesktopEntries m_entries;
};

} // namespace

// Checks the rules that decide whether a clip may be read and which application it is credited to.
// Qt Test pairs each slot with the one of the same name plus _data: the _data slot fills a table
// once, then the test slot runs once per row. A renamed slot therefore needs its partner renamed
// too. The object has no fields, so rows and tests share no state through it, and linuxExclusion
// and attribution build their fixtures anew for each row.
class TestPrivacyRules final : public QObject {
    Q_OBJECT

private slots:
    void markerTest_data();
    void markerTest();
    void supportTest_data();
    void supportTest();
    void exclusion_data();
    void exclusion();
    void linuxExclusion_data();
    void linuxExclusion();
    void bundleIdentifierShape_data();
    void bundleIdentifierShape();
    void attribution_data();
    void attribution();
    void frontmostSourceSkipsTheRunningList();
    void passwordManagerHint_data();
    void passwordManagerHint();
};

void TestPrivacyRules::markerTest_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<bool>("marked");

    // One row per marker the code knows, so a new marker is covered without a change here. Plain
    // text stands beside each marker to show that readable content does not outweigh it. The "%s"
    // keeps a marker's text from being taken as a format.
    for (const QString& marker : privacyMarkerTypes())
        QTest::addRow("%s", qPrintable(marker))
            << QStringList{QStringLiteral("public.utf8-plain-text"), marker} << true;
    QTest::newRow("plain text only") << QStringList{QStringLiteral("public.utf8-plain-text")} << false;
    QTest::newRow("empty") << QStringList{} << false;
    // Marker names are compared with case, unlike the application identifiers in exclusion_data.
    QTest::newRow("marker differs in case") << QStringList{QStringLiteral("org.nspasteboard.concealedtype")} << false;
    // Shares its prefix with the concealed marker, so a match on the prefix alone would fail this
    // row.
    QTest::newRow("source type is no marker") << QStringList{QStringLiteral("org.nspasteboard.source")} << false;
}

void TestPrivacyRules::markerTest()
{
    QFETCH(QStringList, types);
    QFETCH(bool, marked);
    QCOMPARE(hasPrivacyMarker(types), marked);
}

void TestPrivacyRules::supportTest_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<bool>("supported");

    QTest::newRow("text") << QStringList{QStringLiteral("public.utf8-plain-text")} << true;
    QTest::newRow("link") << QStringList{QStringLiteral("public.url")} << true;
    QTest::newRow("file") << QStringList{QStringLiteral("public.file-url")} << true;
    QTest::newRow("bmp, the last image type") << QStringList{QStringLiteral("com.microsoft.bmp")} << true;
    QTest::newRow("pdf only") << QStringList{QStringLiteral("com.adobe.pdf")} << false;
    // Close to the accepted public.utf8-plain-text, yet refused: the type has to be one of the
    // listed names.
    QTest::newRow("legacy plain text") << QStringList{QStringLiteral("public.plain-text")} << false;
    QTest::newRow("nothing") << QStringList{} << false;
}

void TestPrivacyRules::supportTest()
{
    QFETCH(QStringList, types);
    QFETCH(bool, supported);
    QCOMPARE(hasSupportedType(types), supported);
    // The two sizes are pinned, so adding or removing a type fails here until the number is
    // changed as well. That makes a change to either list a deliberate one.
    QCOMPARE(supportedTypes().size(), 11);
    QCOMPARE(privacyMarkerTypes().size(), 10);
}

void TestPrivacyRules::exclusion_data()
{
    QTest::addColumn<OptString>("identifier");
    QTest::addColumn<bool>("excluded");

    QTest::newRow("exact") << OptString(QStringLiteral("com.example.vault")) << true;
    // Letter case is ignored, so com.Example.Vault hits the excluded com.example.vault.
    QTest::newRow("differs in case") << OptString(QStringLiteral("com.Example.Vault")) << true;
    // This row and the next try a prefix in both directions: neither a longer nor a shorter
    // identifier counts, just the whole one.
    QTest::newRow("starts with an excluded one") << OptString(QStringLiteral("com.example.vault.helper")) << false;
    QTest::newRow("prefix of an excluded one") << OptString(QStringLiteral("com.example")) << false;
    QTest::newRow("absent") << OptString() << false;
    // Holds an empty string, while the row above holds no value. Both must come out as not
    // excluded.
    QTest::newRow("empty") << OptString(QString()) << false;
}

void TestPrivacyRules::exclusion()
{
    QFETCH(OptString, identifier);
    QFETCH(bool, excluded);
    // No running applications are passed, so the identifier itself has to match. Matches by way of
    // aliases are tested in linuxExclusion.
    QCOMPARE(isExcluded(identifier, {QStringLiteral("com.example.vault")}), excluded);
}

// On Linux the board may report a window class while the user excluded a desktop entry, so a hit
// can come from the identifier itself or from an entry that claims it as its class. The excluded
// ids in these rows are all lower case and the reported ones often are not, so case must be
// ignored on the way.
void TestPrivacyRules::linuxExclusion_data()
{
    QTest::addColumn<QString>("identifier"); // as the board reports it
    QTest::addColumn<QStringList>("excluded");
    QTest::addColumn<bool>("hit");

    const QStringList xtermEntry{QStringLiteral("debian-xterm")};
    // XTerm is the StartupWMClass of debian-xterm, so the excluded entry is found through its
    // alias.
    QTest::newRow("WM_CLASS of an excluded entry") << "XTerm" << xtermEntry << true;
    QTest::newRow("the entry's own id") << "debian-xterm" << xtermEntry << true;
    // Here the class itself was excluded, and XTerm matches xterm without help from an entry.
    QTest::newRow("typed class") << "XTerm" << QStringList{"xterm"} << true;
    // UXTerm belongs to debian-uxterm, which is not excluded. It contains "XTerm", so a search for
    // part of a name would wrongly hit.
    QTest::newRow("class of another entry") << "UXTerm" << xtermEntry << false;
    // The test writes no entry for firefox, so this row and the next show that an application
    // without one can still be excluded.
    QTest::newRow("firefox") << "firefox" << QStringList{"firefox"} << true;
    QTest::newRow("firefox by its class") << "Firefox-esr" << QStringList{"firefox-esr"} << true;
    QTest::newRow("reverse dns in its case")
        << "org.keepassxc.KeePassXC" << QStringList{"org.keepassxc.keepassxc"} << true;
    // Needs case ignored twice: KeePassXC finds the entry whose class is keepassxc, and that
    // entry's id org.keepassxc.KeePassXC then has to match the lower-case excluded one.
    QTest::newRow("KeePassXC class names the entry") << "KeePassXC" << QStringList{"org.keepassxc.keepassxc"} << true;
    QTest::newRow("prefix only") << "firefox" << QStringList{"firefox-esr"} << false;
    QTest::newRow("nothing excluded") << "XTerm" << QStringList{} << false;
}

void TestPrivacyRules::linuxExclusion()
{
    QFETCH(QString, identifier);
    QFETCH(QStringList, excluded);
    QFETCH(bool, hit);

    // Each row gets its own folder, removed when the function returns. It is declared before the
    // entries that are read from it, so it is destroyed after them.
    QTemporaryDir data;
    QVERIFY(data.isValid());
    // Opening a QFile for writing does not create missing folders, so applications has to exist
    // before the first write.
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("applications")));
    // The file name without .desktop is the entry's id. The QFile closes at the end of each call,
    // so the text is on disk before the entries are loaded below.
    const auto write = [&](const QString& id, const QByteArray& entry) {
        QFile file(data.filePath(QStringLiteral("applications/") + id + QStringLiteral(".desktop")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entry);
    };
    write(QStringLiteral("debian-xterm"), "[Desktop Entry]\nType=Application\nName=XTerm\nStartupWMClass=XTerm\n");
    write(QStringLiteral("debian-uxterm"), "[Desktop Entry]\nType=Application\nName=UXTerm\nStartupWMClass=UXTerm\n");
    // The id has capitals and the class has none, which the KeePassXC rows rely on.
    write(QStringLiteral("org.keepassxc.KeePassXC"),
          "[Desktop Entry]\nType=Application\nName=KeePassXC\nStartupWMClass=keepassxc\n");
    // Built after the three writes so that the folder is complete when it is read. It is given the
    // folder above applications, not applications itself.
    const EntryAliases running{DesktopEntries({data.path()})};
    const QSet<QString> set(excluded.cbegin(), excluded.cend());
    QCOMPARE(isExcluded(identifier, set, running), hit);
}

// The rows fix a length of 1 to 255 bytes and refuse whitespace and control characters. Dots are
// not required, since on Linux a plain window class such as xterm is an identifier too.
void TestPrivacyRules::bundleIdentifierShape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("reverse dns") << QStringLiteral("org.gnome.TextEditor") << true;
    QTest::newRow("digits and hyphen") << QStringLiteral("com.app-2") << true;
    QTest::newRow("one byte") << QStringLiteral("a") << true;
    QTest::newRow("255 bytes") << QString(255, u'a') << true;
    QTest::newRow("256 bytes") << QString(256, u'a') << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("space") << QStringLiteral("com.example app") << false;
    QTest::newRow("xterm") << QStringLiteral("xterm") << true;
    QTest::newRow("firefox") << QStringLiteral("firefox") << true;
    QTest::newRow("keepassxc") << QStringLiteral("org.keepassxc.KeePassXC") << true;
    QTest::newRow("WM_CLASS with a version") << QStringLiteral("Gimp-2.10") << true;
    QTest::newRow("underscore") << QStringLiteral("jetbrains-idea_ce") << true;
    QTest::newRow("non-ascii letter") << QStringLiteral("com.exämple") << true;
    // The limit counts UTF-8 bytes, not characters: 127 letters of two bytes and one of one byte
    // make 255. The next row has just 128 characters but 256 bytes, so it is refused.
    QTest::newRow("255 bytes of two-byte letters") << QString(127, u'ä') + u'a' << true;
    QTest::newRow("256 bytes of two-byte letters") << QString(128, u'ä') << false;
    QTest::newRow("leading space") << QStringLiteral(" xterm") << false;
    QTest::newRow("tab") << QStringLiteral("x\tterm") << false;
    QTest::newRow("newline") << QStringLiteral("xterm\n") << false;
    // U+00A0 lies outside ASCII, so a check for the ordinary space alone would let it through.
    QTest::newRow("no-break space") << QStringLiteral("x\u00a0term") << false;
    QTest::newRow("bell") << QStringLiteral("x\aterm") << false;
    // The hex escape ends at 7f because t is no hex digit, so the text holds the delete character
    // followed by "term".
    QTest::newRow("delete") << QStringLiteral("x\x7fterm") << false;
}

void TestPrivacyRules::bundleIdentifierShape()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(isBundleIdentifier(text), valid);
}

// Without a source, or with one equal to the frontmost id, the frontmost name is used. Any other
// source is looked up among the running applications. When the name found is missing or unusable,
// the identifier stands in for it, and a malformed source gives no name at all.
void TestPrivacyRules::attribution_data()
{
    QTest::addColumn<OptString>("source");
    QTest::addColumn<OptString>("frontmostId");
    QTest::addColumn<OptString>("frontmostName");
    QTest::addColumn<OptString>("expected");

    const OptString editorId(QStringLiteral("org.gnome.TextEditor"));
    const OptString editorName(QStringLiteral("Text Editor"));
    const OptString termId(QStringLiteral("org.gnome.Terminal"));

    QTest::newRow("frontmost, no source") << OptString() << editorId << editorName << editorName;
    QTest::newRow("source equals frontmost ignoring case")
        << OptString(QStringLiteral("ORG.GNOME.TEXTEDITOR")) << editorId << editorName << editorName;
    QTest::newRow("source of a running app")
        << termId << editorId << editorName << OptString(QStringLiteral("Terminal"));
    QTest::newRow("source of an app that quit") << OptString(QStringLiteral("org.example.Gone")) << editorId
                                                << editorName << OptString(QStringLiteral("org.example.Gone"));
    // The fixture launches this id as "Bell\aRinger". The control character makes that name
    // unusable, so the id is shown instead.
    QTest::newRow("running name with a control character")
        << OptString(QStringLiteral("org.example.Bell")) << editorId << editorName
        << OptString(QStringLiteral("org.example.Bell"));
    QTest::newRow("running name empty") << OptString(QStringLiteral("org.example.Blank")) << OptString() << OptString()
                                        << OptString(QStringLiteral("org.example.Blank"));
    // 256 bytes is one too many, so the id replaces the name. The next row keeps a name of exactly
    // 255.
    QTest::newRow("frontmost name too long") << OptString() << editorId << OptString(QString(256, u'n')) << editorId;
    QTest::newRow("frontmost name of 255 bytes")
        << OptString() << editorId << OptString(QString(255, u'n')) << OptString(QString(255, u'n'));
    QTest::newRow("frontmost without a name") << OptString() << editorId << OptString() << editorId;
    // A malformed source yields nothing, even with a usable frontmost application at hand:
    // crediting the clip to the editor would be a guess.
    QTest::newRow("source with a space") << OptString(QStringLiteral("org.example app")) << editorId << editorName
                                         << OptString();
    QTest::newRow("source with a control character")
        << OptString(QStringLiteral("org.example\x01app")) << editorId << editorName << OptString();
    QTest::newRow("source named by its class")
        << OptString(QStringLiteral("XTerm")) << editorId << editorName << OptString(QStringLiteral("XTerm"));
    // A source that is present but empty still counts as given, so it does not lead to the
    // frontmost application as an absent one does.
    QTest::newRow("empty source does not fall back") << OptString(QString()) << editorId << editorName << OptString();
    QTest::newRow("nothing frontmost, no source") << OptString() << OptString() << OptString() << OptString();
    QTest::newRow("nothing frontmost, running source")
        << termId << OptString() << OptString() << OptString(QStringLiteral("Terminal"));
}

void TestPrivacyRules::attribution()
{
    QFETCH(OptString, source);
    QFETCH(OptString, frontmostId);
    QFETCH(OptString, frontmostName);
    QFETCH(OptString, expected);

    // Set up again for each row, so the lookup count checked at the end belongs to a single call.
    TestRunningApplications running;
    running.launch(QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminal"));
    running.launch(QStringLiteral("org.example.Bell"), QStringLiteral("Bell\aRinger"));
    running.launch(QStringLiteral("org.example.Blank"), QString());

    QCOMPARE(sourceAppName(source, frontmostId, frontmostName, running), expected);
    // Rows settled by the frontmost application need no lookup and the others may use one, so the
    // bound is shared by the whole table.
    QVERIFY(running.lookups() <= 1);
}

void TestPrivacyRules::frontmostSourceSkipsTheRunningList()
{
    TestRunningApplications running;
    // The same id runs under another name, so the result reveals which of the two names was used.
    running.launch(QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Other Name"));
    const OptString name = sourceAppName(OptString(QStringLiteral("org.gnome.TextEditor")),
                                         OptString(QStringLiteral("org.gnome.TextEditor")),
                                         OptString(QStringLiteral("Text Editor")), running);
    QCOMPARE(name, OptString(QStringLiteral("Text Editor")));
    // The equal name alone would not prove that the list was left alone; the count does.
    QCOMPARE(running.lookups(), 0);
}

// Starts a QCoreApplication without the GUI part, so the test needs no display.
QTEST_GUILESS_MAIN(TestPrivacyRules)
#include "TestPrivacyRules.moc"

// The hint is found whatever the letter case of its name, and only a value that says what
// it is lets the content be read: one that gave nothing may be secret.
void TestPrivacyRules::passwordManagerHint_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<OptBytes>("value");
    QTest::addColumn<bool>("conceals");

    const QString hint = QStringLiteral("x-kde-passwordManagerHint");
    const QString textHint = QStringLiteral("text/x-kde-passwordManagerHint");
    QTest::newRow("secret") << hint << OptBytes("secret") << true;
    QTest::newRow("text form") << textHint << OptBytes("secret") << true;
    QTest::newRow("upper-case value") << hint << OptBytes("SECRET") << true;
    QTest::newRow("mixed-case value") << hint << OptBytes("Secret") << true;
    QTest::newRow("upper-case name") << QStringLiteral("X-KDE-PASSWORDMANAGERHINT") << OptBytes("secret") << true;
    QTest::newRow("lower-case text name") << textHint.toLower() << OptBytes("secret") << true;
    // The length of 7 takes in the literal's closing NUL after the six letters.
    QTest::newRow("trailing NUL") << hint << OptBytes(QByteArray("secret", 7)) << true;
    // The explicit 9 counts two NULs, six letters and one NUL. Without it the array would end at
    // the first byte and be empty.
    QTest::newRow("NULs around") << hint << OptBytes(QByteArray("\0\0secret\0", 9)) << true;
    QTest::newRow("newline") << hint << OptBytes("secret\n") << true;
    QTest::newRow("spaces and tabs") << hint << OptBytes(" \tsecret \r\n") << true;
    QTest::newRow("UTF-8 byte-order mark") << hint << OptBytes("\xEF\xBB\xBFsecret") << true;
    // With no mark to announce the encoding, the zero bytes between the letters must not hide the
    // word.
    QTest::newRow("UTF-16 LE") << hint << OptBytes(utf16("secret", QSysInfo::LittleEndian, false)) << true;
    QTest::newRow("UTF-16 LE with mark") << hint << OptBytes(utf16("secret", QSysInfo::LittleEndian, true)) << true;
    QTest::newRow("UTF-16 BE") << hint << OptBytes(utf16("secret", QSysInfo::BigEndian, false)) << true;
    QTest::newRow("UTF-16 BE with mark") << hint << OptBytes(utf16("secret", QSysInfo::BigEndian, true)) << true;
    QTest::newRow("UTF-16 upper case, NUL and newline")
        << hint << OptBytes(utf16(QString("SECRET\n") + QChar(0), QSysInfo::LittleEndian, true)) << true;
    // No value could be had, which conceals just as an empty value does in the next row.
    QTest::newRow("nothing given") << hint << OptBytes() << true;
    QTest::newRow("empty") << hint << OptBytes(QByteArray()) << true;
    QTest::newRow("only NULs") << hint << OptBytes(QByteArray("\0\0", 2)) << true;
    QTest::newRow("a single NUL") << hint << OptBytes(QByteArray("\0", 1)) << true;
    QTest::newRow("only whitespace") << hint << OptBytes(" \n") << true;
    // Once the mark is taken off nothing is left, so this counts as an empty value.
    QTest::newRow("only a byte-order mark") << hint << OptBytes("\xFF\xFE") << true;
    QTest::newRow("accepted") << hint << OptBytes("accepted") << false;
    QTest::newRow("UTF-16 accepted") << hint << OptBytes(utf16("accepted", QSysInfo::LittleEndian, true)) << false;
    // From here on the value does say something other than "secret", so the content may be read.
    // NULs and spaces are dropped at the ends but not inside, and the word must be the whole
    // value.
    QTest::newRow("longer word") << hint << OptBytes("secrets") << false;
    QTest::newRow("inner space") << hint << OptBytes("sec ret") << false;
    QTest::newRow("inner NUL") << hint << OptBytes(QByteArray("sec\0ret", 7)) << false;
    QTest::newRow("sentence") << hint << OptBytes("not secret") << false;
}

void TestPrivacyRules::passwordManagerHint()
{
    QFETCH(QString, name);
    QFETCH(OptBytes, value);
    QFETCH(bool, conceals);
    // The namespace is spelled out because inside this slot the bare name would find the slot
    // itself. The hint must come back as the board spelled it, since that spelling is what gets
    // read. It stands last here and first in the plan below, so its position must not matter.
    QCOMPARE(brimlet::passwordManagerHint({QStringLiteral("UTF8_STRING"), name}), std::optional(name));
    QCOMPARE(hintConceals(value), conceals);
    // Every board reads the hint it plans to read through the same mapping.
    QCOMPARE(MimeMapping::plan({name, QStringLiteral("UTF8_STRING")}).hint, std::optional(name));
}
