// SPDX-License-Identifier: MIT
#include "capture/MemoryItem.h"
#include "capture/MimeDataBoard.h"
#include "capture/MimeMapping.h"
#include "capture/PasteboardTypes.h"

#include <QMimeData>
#include <QTest>

using namespace brimlet;

using Formats = QList<QPair<QString, QByteArray>>;

namespace {

// The types and items a selection board publishes after reading what the plan asks for.
MappedContent throughSelection(const Formats& formats)
{
    // Only the names are offered at first, as a selection owner does; the data is handed over
    // later for the formats the plan picks.
    QStringList offered;
    for (const auto& [format, data] : formats)
        offered.append(format);
    const FetchPlan plan = MimeMapping::plan(offered);
    QHash<QString, QByteArray> fetched;
    // The limit in each plan entry is not applied here, since the test data is tiny. A planned
    // format missing from the input is simply not inserted, as if its owner had not delivered it.
    for (const auto& [format, limit] : plan.content) {
        for (const auto& [name, data] : formats) {
            if (name == format)
                fetched.insert(format, data);
        }
    }
    return MimeMapping::map(fetched);
}

// Turns each item into one line of "type=value" entries joined by "; ", so that a failed
// comparison prints readable text. A type that is listed but has no data shows as "<absent>" and
// not as an empty value.
QStringList describe(const PasteboardItems& items)
{
    QStringList lines;
    for (const auto& item : items) {
        QStringList entries;
        for (const QString& type : item->types())
            entries.append(type + u'=' + QString::fromUtf8(item->data(type).value_or("<absent>")));
        lines.append(entries.join(QStringLiteral("; ")));
    }
    return lines;
}

QByteArray utf16(const QString& text, bool byteOrderMark)
{
    // Each UTF-16 unit takes two bytes, hence the doubled length. It is given explicitly because
    // ASCII characters contain a zero byte that would otherwise end the array early.
    const QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // The mark FF FE announces little-endian order, which agrees with the raw copy above on a
    // little-endian machine.
    return byteOrderMark ? QByteArray("\xFF\xFE") + bytes : bytes;
}

} // namespace

// The one table of MIME types behind the X11, Wayland and drop boards.
class TestMimeMapping final : public QObject {
    Q_OBJECT

private slots:
    // Why an owner's content was not taken, told only when nothing was.
    void notTaken_data()
    {
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("fetched");
        QTest::addColumn<QStringList>("oversized"); // "type=bytes"
        QTest::addColumn<std::optional<NotTaken>>("expected");
        // Names that an X11 selection lists beside its content. They must not be reported as a
        // type that could not be kept.
        const QStringList x11Own{"TARGETS", "TIMESTAMP", "MULTIPLE"};
        QTest::newRow("image over its limit")
            << x11Own + QStringList{"image/png"} << QStringList{} << QStringList{"image/png=16882074"}
            << std::optional(NotTaken{NotTaken::Reason::tooLarge, "image/png", 16882074, MimeMapping::imageLimit});
        // A size of 0 stands for a length nobody could tell. The entry still counts as too large,
        // and the 0 is passed on in the result.
        QTest::newRow("size not known") << QStringList{"text/plain;charset=utf-8"} << QStringList{}
                                        << QStringList{"text/plain;charset=utf-8=0"}
                                        << std::optional(NotTaken{NotTaken::Reason::tooLarge,
                                                                  "text/plain;charset=utf-8", 0,
                                                                  MimeMapping::textLimit});
        // Once something was kept there is nothing to explain, so the oversized image goes
        // unreported.
        QTest::newRow("text kept, image over") << QStringList{"UTF8_STRING", "image/png"} << QStringList{"UTF8_STRING"}
                                               << QStringList{"image/png=20000000"} << std::optional<NotTaken>();
        // The type is supported and was not too large, yet no data came. None of the reasons fits,
        // so none is given.
        QTest::newRow("refused, not over")
            << QStringList{"UTF8_STRING"} << QStringList{} << QStringList{} << std::optional<NotTaken>();
        // The first offered type that is not one of the X11 names is reported, not the later audio
        // type. Size and limit stay 0 because neither played a part.
        QTest::newRow("only a type not kept")
            << x11Own + QStringList{"application/x-example-drawing", "audio/ogg"} << QStringList{} << QStringList{}
            << std::optional(NotTaken{NotTaken::Reason::unsupportedType, "application/x-example-drawing", 0, 0});
        QTest::newRow("nothing offered") << QStringList{} << QStringList{} << QStringList{}
                                         << std::optional<NotTaken>();
        QTest::newRow("only the X server's own")
            << x11Own << QStringList{} << QStringList{} << std::optional<NotTaken>();
    }

    void notTaken()
    {
        QFETCH(QStringList, offered);
        QFETCH(QStringList, fetched);
        QFETCH(QStringList, oversized);
        QFETCH(std::optional<NotTaken>, expected);
        QHash<QString, QByteArray> read;
        for (const QString& type : fetched)
            read.insert(type, "some text");
        QHash<QString, qint64> over;
        for (const QString& entry : oversized) {
            // Splits at the last equals sign because a MIME type can contain one itself:
            // "text/plain;charset=utf-8=0" gives "text/plain;charset=utf-8" and 0. The first sign
            // would cut the type off after "charset".
            const qsizetype split = entry.lastIndexOf(QLatin1Char('='));
            over.insert(entry.left(split), entry.mid(split + 1).toLongLong());
        }
        const MappedContent mapped = MimeMapping::map(read, offered, MimeMapping::plan(offered), over);
        QCOMPARE(mapped.notTaken, expected);
        // Items must exist exactly when something was read, whether or not a reason is given.
        QCOMPARE(mapped.items.isEmpty(), fetched.isEmpty());
    }

    // A drop and a selection offering the same formats give the same items.
    void dropAndSelectionAgree_data()
    {
        QTest::addColumn<Formats>("formats");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("X11 name of UTF-8 text")
            << Formats{{"UTF8_STRING", "caf\xC3\xA9"}} << QStringList{"public.utf8-plain-text=café"};
        // Three names for one text give a single item. The charset name wins although the X11 name
        // is offered first, so the offered order does not decide.
        QTest::newRow("charset text before X11 name")
            << Formats{{"UTF8_STRING", "x11"}, {"text/plain;charset=utf-8", "utf8"}, {"text/plain", "plain"}}
            << QStringList{"public.utf8-plain-text=utf8"};
        // The data is an address and a title on separate lines. Only the first line becomes the
        // URL, and the mark must not end up in it.
        QTest::newRow("firefox link with byte-order mark")
            << Formats{{"text/x-moz-url", utf16("https://example.com/\nExample", true)}}
            << QStringList{"public.url=https://example.com/"};
        QTest::newRow("firefox link without byte-order mark")
            << Formats{{"text/x-moz-url", utf16("https://example.com/\nExample", false)}}
            << QStringList{"public.url=https://example.com/"};
        // The PNG is offered last and still wins, and the other two formats produce no items of
        // their own.
        QTest::newRow("first image in reader order")
            << Formats{{"image/bmp", "BMP"}, {"image/jpeg", "JPEG"}, {"image/png", "PNG"}}
            << QStringList{"public.png=PNG"};
        // The file list suppresses the link altogether, and the carriage return at the end of its
        // line is not part of the address.
        QTest::newRow("uri-list before the firefox link")
            << Formats{{"text/uri-list", "file:///a\r\n"}, {"text/x-moz-url", "https://example.com/\nExample"}}
            << QStringList{"public.file-url=file:///a"};
        // Two lines in the list give two items, and the single source value is repeated on both,
        // so each item can be traced on its own.
        QTest::newRow("source on every item")
            << Formats{{"text/uri-list", "file:///a\nfile:///b"}, {"org.nspasteboard.source", "org.gnome.Nautilus"}}
            << QStringList{"public.file-url=file:///a; org.nspasteboard.source=org.gnome.Nautilus",
                           "public.file-url=file:///b; org.nspasteboard.source=org.gnome.Nautilus"};
    }

    void dropAndSelectionAgree()
    {
        QFETCH(Formats, formats);
        QFETCH(QStringList, items);
        // The same formats take two routes: through a QMimeData as a drop, and through plan and
        // map as a selection. Both are compared with the same expected lines.
        QMimeData mimeData;
        for (const auto& [format, data] : formats)
            mimeData.setData(format, data);
        const MimeDataBoard drop(mimeData);
        QCOMPARE(describe(drop.pasteboardItems().value_or(PasteboardItems())), items);
        const MappedContent selection = throughSelection(formats);
        QCOMPARE(describe(selection.items), items);
        // Items could agree while the published type lists differ, so the lists are compared with
        // each other as well.
        QCOMPARE(drop.types(), std::optional(selection.types));
    }

    // Written items are offered under the same MIME types by every board that can be written.
    void writtenTextIsOfferedUnderEveryTextName()
    {
        const auto item = std::make_shared<const MemoryItem>(QList<MemoryItem::Entry>{
            {plainTextType, "hi"}, {restoredType, ""}, {sourceType, "me.zembrolastine.brimlet"}});
        QList<QByteArray> names;
        for (const OfferedType& offered : MimeMapping::served({item}))
            names.append(offered.name);
        // One plain text entry is served under three names, the most specific first. The two
        // marker types keep their own names and come after it in the item's order.
        QCOMPARE(names, QList<QByteArray>({"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                           restoredType.toUtf8(), sourceType.toUtf8()}));
    }

    // The board's own copy keeps every entry of every item in order.
    void copiedKeepsEveryEntry()
    {
        const auto first = std::make_shared<const MemoryItem>(
            QList<MemoryItem::Entry>{{fileURLType, "file:///a"}, {plainTextType, "/a"}});
        const auto second = std::make_shared<const MemoryItem>(QList<MemoryItem::Entry>{{fileURLType, "file:///b"}});
        const MappedContent copy = MimeMapping::copied({first, second});
        QCOMPARE(describe(copy.items),
                 QStringList({"public.file-url=file:///a; public.utf8-plain-text=/a", "public.file-url=file:///b"}));
        // The file URL occurs in both items but is listed once, in the order of first appearance.
        // The items themselves keep their duplicates.
        QCOMPARE(copy.types, QStringList({fileURLType, plainTextType}));
    }
};

QTEST_GUILESS_MAIN(TestMimeMapping)
#include "TestMimeMapping.moc"
