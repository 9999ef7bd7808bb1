// SPDX-License-Identifier: MIT
#include "capture/MemoryItem.h"
#include "capture/PasteboardTypes.h"
#include "capture/PrivacyRules.h"
#include "platform/x11/TargetMapping.h"

#include <QTest>

using namespace brimlet;

namespace {

// Keeps only the target name of each pair, in plan order, so the table rows can check both which
// targets are chosen and the sequence in which they are fetched.
QStringList contentTargets(const FetchPlan& plan)
{
    QStringList names;
    for (const auto& entry : plan.content)
        names.append(entry.first);
    return names;
}

// The entries are moved into an immutable shared item, the form in which the tests hand items to
// served().
std::shared_ptr<const PasteboardItem> item(QList<MemoryItem::Entry> entries)
{
    return std::make_shared<const MemoryItem>(std::move(entries));
}

QStringList names(const QList<ServedTarget>& served)
{
    QStringList result;
    for (const ServedTarget& target : served)
        result.append(QString::fromUtf8(target.name));
    return result;
}

// Returns the data of the first target with this name. The sentinel separates a target that is
// missing from one that is present with empty data, a difference the restoredType check in
// severalFilesBecomeOneList depends on.
QByteArray dataOf(const QList<ServedTarget>& served, const QByteArray& name)
{
    for (const ServedTarget& target : served) {
        if (target.name == name)
            return target.data;
    }
    return "<absent>";
}

} // namespace

// The translation between selection targets and type identifiers.
class TestX11ClipboardTargets final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this function first and then calls planChoosesContentTargets once per row. The
    // column names and types here must match the QFETCH lines there.
    void planChoosesContentTargets_data()
    {
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QStringList>("expected");
        // Both text targets are offered but a single one is planned, and TARGETS itself is not
        // treated as content.
        QTest::newRow("utf8 text wins over plain")
            << QStringList{"TARGETS", "text/plain", "UTF8_STRING"} << QStringList{"UTF8_STRING"};
        QTest::newRow("charset text first")
            << QStringList{"UTF8_STRING", "text/plain;charset=utf-8"} << QStringList{"text/plain;charset=utf-8"};
        // The choice is made per kind of content: uri-list displaces the gnome list, while the
        // text target is still fetched beside it.
        QTest::newRow("uri-list before gnome list")
            << QStringList{"x-special/gnome-copied-files", "text/uri-list", "UTF8_STRING"}
            << QStringList{"text/uri-list", "UTF8_STRING"};
        QTest::newRow("moz-url only without uri-list")
            << QStringList{"text/x-moz-url", "text/plain"} << QStringList{"text/x-moz-url", "text/plain"};
        // Preference decides, not position in the offer: png comes last here and is still the one
        // image picked.
        QTest::newRow("first image in reader order")
            << QStringList{"image/bmp", "image/jpeg", "image/png"} << QStringList{"image/png"};
        // The source target is offered last yet planned first, and it belongs to the content list,
        // since the test body requires markers to be empty for this row too.
        QTest::newRow("source fetched first") << QStringList{"UTF8_STRING", "org.nspasteboard.source"}
                                              << QStringList{"org.nspasteboard.source", "UTF8_STRING"};
        QTest::newRow("unknown targets ignored") << QStringList{"application/pdf", "SAVE_TARGETS"} << QStringList{};
    }

    void planChoosesContentTargets()
    {
        QFETCH(QStringList, targets);
        QFETCH(QStringList, expected);
        const FetchPlan plan = TargetMapping::plan(targets);
        QCOMPARE(contentTargets(plan), expected);
        QVERIFY(plan.markers.isEmpty());
        QVERIFY(!plan.hint);
    }

    // Markers are reported apart from content, in the order offered. The hint target only names
    // something to fetch; hintConceals then judges the fetched bytes, and a trailing newline after
    // "secret" does not change its answer.
    void planFindsMarkersAndHint()
    {
        const FetchPlan plan = TargetMapping::plan({"UTF8_STRING", "org.nspasteboard.TransientType",
                                                    "text/x-kde-passwordManagerHint", "com.agilebits.onepassword"});
        QCOMPARE(plan.markers, QStringList({"org.nspasteboard.TransientType", "com.agilebits.onepassword"}));
        QCOMPARE(plan.hint, QString("text/x-kde-passwordManagerHint"));
        QVERIFY(hintConceals("secret"));
        QVERIFY(hintConceals("secret\n"));
        QVERIFY(!hintConceals("accepted"));
    }

    void uriListGivesOneItemPerEntry()
    {
        // The list holds five lines before its final line break. The comment and the blank line
        // are skipped, which leaves two file entries and one web link, so three items.
        const MappedContent content = TargetMapping::map(
            {{"text/uri-list", "# comment\r\nfile:///tmp/a%20b\r\nhttps://example.com/\r\n\r\nFILE:///tmp/c\r\n"},
             {"UTF8_STRING", "/tmp/a b"},
             {"image/png", "PNG"},
             {"org.nspasteboard.source", "org.example.Files"}});
        QCOMPARE(content.items.size(), 3);
        // The image and the text join the first item only, whereas the source is repeated on the
        // later ones. The type order is fixed by map() and not by the input, where the image came
        // after the list.
        QCOMPARE(content.items.at(0)->types(), QStringList({"public.png", fileURLType, plainTextType, sourceType}));
        QCOMPARE(content.items.at(0)->data(fileURLType), QByteArray("file:///tmp/a%20b"));
        QCOMPARE(content.items.at(1)->types(), QStringList({urlType, sourceType}));
        QCOMPARE(content.items.at(1)->data(urlType), QByteArray("https://example.com/"));
        // The scheme is recognised in upper case, but the entry is stored exactly as it was
        // received.
        QCOMPARE(content.items.at(2)->data(fileURLType), QByteArray("FILE:///tmp/c"));
        QCOMPARE(content.items.at(2)->data(sourceType), QByteArray("org.example.Files"));
        // This is the union over all items in order of first appearance: four types from the first
        // item, then urlType from the second. The third adds nothing new.
        QCOMPARE(content.types, QStringList({"public.png", fileURLType, plainTextType, sourceType, urlType}));
    }

    void gnomeListKeepsFileEntries()
    {
        // The leading "cut" line names the operation and yields no item. The smb entry is dropped,
        // so two of the four lines remain.
        const MappedContent content =
            TargetMapping::map({{"x-special/gnome-copied-files", "cut\nfile:///home/a\nsmb://host/b\nfile:///c"}});
        QCOMPARE(content.items.size(), 2);
        QCOMPARE(content.items.at(0)->data(fileURLType), QByteArray("file:///home/a"));
        QCOMPARE(content.items.at(1)->data(fileURLType), QByteArray("file:///c"));
    }

    void mozUrlFirstLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf-8") << QByteArray("https://example.com/\nExample");
        const QString text = "https://example.com/\nExample";
        // Each UTF-16 unit takes two bytes, hence the doubled size. The length must be explicit
        // because the zero bytes in ASCII text would otherwise end the array early.
        QTest::newRow("utf-16") << QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QTest::newRow("utf-16 with bom") << QByteArray("\xFF\xFE") +
                                                QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                                           text.size() * 2);
    }

    void mozUrlFirstLine()
    {
        QFETCH(QByteArray, bytes);
        const MappedContent content = TargetMapping::map({{"text/x-moz-url", bytes}});
        QCOMPARE(content.items.size(), 1);
        // All three encodings must give the same single-byte URL, with the title on the second
        // line left out.
        QCOMPARE(content.items.first()->data(urlType), QByteArray("https://example.com/"));
    }

    void nothingFetchedGivesNoItems()
    {
        const MappedContent content = TargetMapping::map({});
        QVERIFY(content.items.isEmpty());
        QVERIFY(content.types.isEmpty());
    }

    void servedTargetsOfOneItem_data()
    {
        QTest::addColumn<QList<MemoryItem::Entry>>("entries");
        QTest::addColumn<QStringList>("expected");
        const MemoryItem::Entry restored{restoredType, ""};
        const MemoryItem::Entry source{sourceType, "me.zembrolastine.brimlet"};
        // One text entry fans out into three targets, followed by the markers under their own type
        // names.
        QTest::newRow("text") << QList<MemoryItem::Entry>{{plainTextType, "hi"}, restored, source}
                              << QStringList{"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", restoredType,
                                             sourceType};
        QTest::newRow("link") << QList<MemoryItem::Entry>{{plainTextType, "https://a.example/"},
                                                          {urlType, "https://a.example/"}}
                              << QStringList{"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "text/uri-list"};
        // A file URL is offered as uri-list and also as the gnome list; the web link in the row
        // above gets only the uri-list.
        QTest::newRow("file") << QList<MemoryItem::Entry>{{plainTextType, "/tmp/x"}, {fileURLType, "file:///tmp/x"}}
                              << QStringList{"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "text/uri-list",
                                             "x-special/gnome-copied-files"};
        QTest::newRow("image") << QList<MemoryItem::Entry>{{"public.heic", "HEIC"}, restored}
                               << QStringList{"image/heic", restoredType};
        // The concealed marker is left out of the result, but the text beside it is still served.
        QTest::newRow("concealed never written")
            << QList<MemoryItem::Entry>{{plainTextType, "pw"}, {concealedType, ""}}
            << QStringList{"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"};
        QTest::newRow("other marker by name") << QList<MemoryItem::Entry>{{"org.nspasteboard.TransientType", ""}}
                                              << QStringList{"org.nspasteboard.TransientType"};
        QTest::newRow("unknown type dropped") << QList<MemoryItem::Entry>{{"com.adobe.pdf", "%PDF"}} << QStringList{};
    }

    void servedTargetsOfOneItem()
    {
        QFETCH(QList<MemoryItem::Entry>, entries);
        QFETCH(QStringList, expected);
        // The second item holds only text. The image and unknown type rows expect no text target,
        // which shows that its text is not used to fill in for the first item.
        const QList<ServedTarget> served = TargetMapping::served({item(entries), item({{plainTextType, "second"}})});
        QCOMPARE(names(served), expected);
    }

    void servedContentOfFileAndLink()
    {
        const QList<ServedTarget> file =
            TargetMapping::served({item({{plainTextType, "/tmp/a b"}, {fileURLType, "file:///tmp/a%20b"}})});
        QCOMPARE(dataOf(file, "UTF8_STRING"), QByteArray("/tmp/a b"));
        // In uri-list every entry ends with CRLF, even a lone one. The gnome form instead starts
        // with a "copy" line and has no line break at the end.
        QCOMPARE(dataOf(file, "text/uri-list"), QByteArray("file:///tmp/a%20b\r\n"));
        QCOMPARE(dataOf(file, "x-special/gnome-copied-files"), QByteArray("copy\nfile:///tmp/a%20b"));
    }

    void severalFilesBecomeOneList()
    {
        const QList<ServedTarget> served = TargetMapping::served({
            item({{plainTextType, "/tmp/a"}, {fileURLType, "file:///tmp/a"}, {restoredType, ""}}),
            item({{plainTextType, "/tmp/b"}, {fileURLType, "file:///tmp/b"}, {restoredType, ""}}),
        });
        // File URLs are gathered from both items, and their plain texts are joined with a newline,
        // so each served target describes the whole selection.
        QCOMPARE(dataOf(served, "text/uri-list"), QByteArray("file:///tmp/a\r\nfile:///tmp/b\r\n"));
        QCOMPARE(dataOf(served, "x-special/gnome-copied-files"), QByteArray("copy\nfile:///tmp/a\nfile:///tmp/b"));
        QCOMPARE(dataOf(served, "text/plain;charset=utf-8"), QByteArray("/tmp/a\n/tmp/b"));
        QCOMPARE(dataOf(served, restoredType.toUtf8()), QByteArray(""));
    }

    void nothingToServe() { QVERIFY(TargetMapping::served({}).isEmpty()); }
};

// The guiless main creates no GUI application, so the tests run without a display. The moc include
// that follows is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestX11ClipboardTargets)
#include "TestX11ClipboardTargets.moc"
