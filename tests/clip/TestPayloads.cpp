// SPDX-License-Identifier: MIT
#include "clip/Payloads.h"

#include <QTest>

using namespace brimlet;

// Checks how text, links and file URLs become clip payloads, and which input is refused. Each
// table-driven test pairs a data method, which adds named rows, with a test method of the same
// name, which Qt runs once per row. The builders return an optional, so each test either checks
// that it holds a value before reading fields, or checks only acceptance. The rows share no state,
// so their order does not matter. A last test fixes the list of image types and their display
// names.
Q_DECLARE_METATYPE(brimlet::ClipKind)

// Text, link and file payloads: acceptance limits, titles and details.
class TestPayloads final : public QObject {
    Q_OBJECT
private slots:
    void textTitle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "hello"
                               << "hello";
        QTest::newRow("first line") << "first\nsecond"
                                    << "first";
        QTest::newRow("trimmed both ends") << " \t hello world \t "
                                           << "hello world";
        // The title is the first line that still has content after trimming. Here the empty lines,
        // the line of spaces and a tab, and the one ended by U+2028 are passed over, and "rest" is
        // never reached.
        QTest::newRow("blank lines first") << "\n\n  \t\r\n\u2028  Title here  \nrest"
                                           << "Title here";
        QTest::newRow("CR LF") << "\r\n\r\nline\r\nnext"
                               << "line";
        QTest::newRow("every separator") << "\n\v\f\r\u0085\u2028\u2029x"
                                         << "x";
        QTest::newRow("Zs spaces trimmed") << "\u00a0\u2003\u3000word\u202f\u205f"
                                           << "word";
        QTest::newRow("inner spaces kept") << "a \u00a0 b"
                                           << "a \u00a0 b";
        // U+200B is a format character, not a space separator: the line is not blank.
        QTest::newRow("zero width space is content") << " \u200b "
                                                     << "\u200b";
        // Text without any visible content is still accepted. It gets the fixed title "Whitespace"
        // instead of an empty one, while the data keeps the original characters.
        QTest::newRow("only whitespace") << " \t\n\r\n \u00a0\u2029\t"
                                         << "Whitespace";
        QTest::newRow("single space") << " "
                                      << "Whitespace";
    }
    void textTitle()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        const auto payload = textPayload(text, ClipKind::text);
        // QVERIFY returns from the test method on failure, so the dereferences below never touch
        // an empty optional.
        QVERIFY(payload);
        QCOMPARE(payload->title, title);
        QCOMPARE(payload->kind, ClipKind::text);
        QCOMPARE(payload->type, QStringLiteral("public.utf8-plain-text"));
        QCOMPARE(payload->data, text.toUtf8()); // untrimmed, whole
        QCOMPARE(payload->detail, QString());
        QVERIFY(!payload->sourceApp);
    }

    // The limit of 160 counts characters as a reader sees them, not UTF-16 units. Most rows
    // therefore use clusters of several units and expect a title longer than 160 units.
    void titleCutToCharacters_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("title");
        const QString a200(200, u'a');
        QTest::newRow("200 letters") << a200 << a200.left(160);
        QTest::newRow("exactly 160") << a200.left(160) << a200.left(160);
        const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA"); // two regional indicators
        QString flags;
        // One flag is two surrogate pairs, so 4 units. The 170 flags make 680 units, and the
        // expected 160 flags make 640.
        for (int i = 0; i < 170; ++i)
            flags += flag;
        QString flags160;
        for (int i = 0; i < 160; ++i)
            flags160 += flag;
        QTest::newRow("flags count one each") << flags << flags160;
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        // The family is three emoji joined by two U+200D, 8 units in all, but it counts as the
        // 160th character after 159 letters. The title is thus 167 units long, and "tail" is
        // dropped.
        QTest::newRow("ZWJ sequence is one") << QString(159, u'x') + family + "tail" << QString(159, u'x') + family;
        const QString accented = QStringLiteral("e\u0301\u0302");
        QString accents;
        for (int i = 0; i < 161; ++i)
            accents += accented;
        // Each letter carries two combining marks, so 161 characters are 483 units, and the cut
        // falls after 480 without separating a mark from its letter.
        QTest::newRow("combining marks stay") << accents << accents.left(160 * 3);
        // A huge line must not be cut inside a character that straddles the searched prefix.
        QString longMarks = QString(159, u'y') + u'z' + QString(5000, QChar(0x0301)) + "after";
        QTest::newRow("long cluster at the cut")
            << longMarks << QString(159, u'y') + u'z' + QString(5000, QChar(0x0301));
        QString longLine = QString(1279, u'b') + flags;
        // The 100 letters leave room for 60 flags, and 60 times 4 units gives the 240 taken from
        // flags160.
        QTest::newRow("flags at the prefix edge")
            << QString(100, u'c') + flags << QString(100, u'c') + flags160.left(240);
        // The 1,279 letters alone exceed the limit, so the title is 160 letters and no flag gets
        // into it.
        QTest::newRow("long line") << longLine << longLine.left(160);
    }
    void titleCutToCharacters()
    {
        QFETCH(QString, line);
        QFETCH(QString, title);
        // The line under test is placed second, indented and followed by another, so the cut has
        // to work on the chosen, trimmed line and not on the start of the whole text.
        const auto payload = textPayload("\n " + line + "\nnext", ClipKind::text);
        QVERIFY(payload);
        QCOMPARE(payload->title, title);
    }

    void textLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("one byte") << "x" << true;
        // The limit is inclusive: 1,048,576 bytes pass and one more is refused, not shortened.
        QTest::newRow("1,048,576 bytes") << QString(1'048'576, u'x') << true;
        QTest::newRow("1,048,577 bytes") << QString(1'048'577, u'x') << false;
        // 349,525 three-byte characters and one byte: exactly the limit in UTF-8.
        QTest::newRow("multi-byte at the limit") << QString(349'525, QChar(0x20AC)) + "x" << true;
        // 349,526 characters of three bytes make 1,048,578 bytes, two over the limit, although the
        // string has far fewer UTF-16 units. A check on the string's length would wrongly let it
        // through.
        QTest::newRow("multi-byte over the limit") << QString(349'526, QChar(0x20AC)) << false;
    }
    void textLimits()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(textPayload(text, ClipKind::text).has_value(), accepted);
        // Links obey the same size limits as plain text, so each row must give the same answer for
        // both kinds.
        QCOMPARE(textPayload(text, ClipKind::url).has_value(), accepted);
    }

    void otherKindsRefused_data()
    {
        QTest::addColumn<ClipKind>("kind");
        QTest::newRow("image") << ClipKind::image;
        QTest::newRow("file") << ClipKind::file;
    }
    void otherKindsRefused()
    {
        QFETCH(ClipKind, kind);
        // The text is a valid link of modest size, so the kind alone can cause the refusal.
        QVERIFY(!textPayload("https://example.com", kind));
    }

    void linkDetail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::newRow("https") << "https://www.example.com/path?q=1"
                               << "https://www.example.com/path?q=1"
                               << "www.example.com";
        // Only the host goes into the detail; the user name and port stay in the title and data.
        QTest::newRow("port and user") << "http://user@example.org:8080/x"
                                       << "http://user@example.org:8080/x"
                                       << "example.org";
        QTest::newRow("no host") << "mailto:someone@example.com"
                                 << "mailto:someone@example.com"
                                 << "";
        // The space makes the host invalid. The payload is still built, with an empty detail,
        // because the url kind does not require text that parses as a link.
        QTest::newRow("does not parse") << "http://exa mple.com"
                                        << "http://exa mple.com"
                                        << "";
        QTest::newRow("plain words") << "not a link"
                                     << "not a link"
                                     << "";
        QTest::newRow("trimmed title") << "  https://example.net/\n"
                                       << "https://example.net/"
                                       << "";
    }
    void linkDetail()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        const auto payload = textPayload(text, ClipKind::url);
        QVERIFY(payload);
        QCOMPARE(payload->kind, ClipKind::url);
        QCOMPARE(payload->type, QStringLiteral("public.url"));
        // The data is the text exactly as given, including surrounding whitespace that the title
        // loses.
        QCOMPARE(payload->data, text.toUtf8());
        QCOMPARE(payload->title, title);
        QCOMPARE(payload->detail, detail);
    }

    void filePayloads_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("file") << QUrl("file:///home/me/Report.pdf") << "/home/me/Report.pdf"
                              << "Report.pdf";
        // The decoded path is what counts: %20 becomes a space and the three bytes %E2%82%AC
        // become one euro sign.
        QTest::newRow("percent-decoded") << QUrl("file:///tmp/My%20File%E2%82%AC.txt") << "/tmp/My File€.txt"
                                         << "My File€.txt";
        // The trailing slash stays in the stored path, but the title is the last named folder and
        // not the empty piece after the slash.
        QTest::newRow("directory with slash") << QUrl("file:///home/me/Projects/") << "/home/me/Projects/"
                                              << "Projects";
        // The root has no last name to show, so the path itself serves as the title.
        QTest::newRow("root") << QUrl("file:///") << "/"
                              << "/";
        // Built from a local path, # and ? belong to the file name and must not be taken for a
        // fragment or a query.
        QTest::newRow("from local file") << QUrl::fromLocalFile("/a/b#c?.txt") << "/a/b#c?.txt"
                                         << "b#c?.txt";
        const QString longName(200, u'n');
        QTest::newRow("long name cut") << QUrl::fromLocalFile("/d/" + longName) << "/d/" + longName
                                       << longName.left(160);
    }
    void filePayloads()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, path);
        QFETCH(QString, title);
        const auto payload = filePayload(url);
        QVERIFY(payload);
        QCOMPARE(payload->kind, ClipKind::file);
        QCOMPARE(payload->type, QStringLiteral("public.file-url"));
        // The data holds the decoded path in UTF-8, not the URL text, even though the type is
        // public.file-url.
        QCOMPARE(payload->data, path.toUtf8());
        QCOMPARE(payload->title, title);
        QCOMPARE(payload->detail, QString());
        QVERIFY(!payload->sourceApp);
    }

    void filePathLimit_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("accepted");
        // The leading slash counts too: 1 + 1,048,575 bytes is exactly the limit, and the next row
        // is one byte over.
        QTest::newRow("1,048,576 bytes") << QUrl::fromLocalFile("/" + QString(1'048'575, u'p')) << true;
        QTest::newRow("1,048,577 bytes") << QUrl::fromLocalFile("/" + QString(1'048'576, u'p')) << false;
        QTest::newRow("not a file URL") << QUrl("https://example.com/a") << false;
        QTest::newRow("empty") << QUrl() << false;
    }
    void filePathLimit()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, accepted);
        QCOMPARE(filePayload(url).has_value(), accepted);
    }

    void imageTypeTable()
    {
        const QStringList expected{"public.png",  "public.tiff", "public.jpeg",          "com.compuserve.gif",
                                   "public.heic", "public.heif", "org.webmproject.webp", "com.microsoft.bmp"};
        // Comparing the lists also fixes their order, so rearranging the types fails here.
        QCOMPARE(imageTypes(), expected);
        const QStringList names{"PNG", "TIFF", "JPEG", "GIF", "HEIC", "HEIF", "WebP", "BMP"};
        // Equal sizes rule out additional names that the loop, which only looks up the expected
        // types, would not notice.
        QCOMPARE(imageTypeNames().size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(imageTypeNames().value(expected[i]), names[i]);
        QVERIFY(!imageTypeNames().contains("public.PNG")); // exact identifiers only
        QVERIFY(!imageTypeNames().contains("com.adobe.pdf"));
    }
};

QTEST_GUILESS_MAIN(TestPayloads)
#include "TestPayloads.moc"
