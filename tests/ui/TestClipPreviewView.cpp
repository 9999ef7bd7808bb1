// SPDX-License-Identifier: MIT
#include "model/BrimletModel.h"
#include "ui/ClipPreviewView.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace brimlet;

// The preview content built from hand-made clips and previews on the offscreen platform.
class TestClipPreviewView final : public QObject {
    Q_OBJECT

private slots:
    void header_data();
    void header();
    void timeFollowsTheLocale_data();
    void timeFollowsTheLocale();
    void sourceLine();
    void textIsCutAfterSevenLines_data();
    void textIsCutAfterSevenLines();
    void longTextSaysItGoesOn();
    void codeIsInMonospace_data();
    void codeIsInMonospace();
    void linkDetail_data();
    void linkDetail();
    void imageFitsTheFrame_data();
    void imageFitsTheFrame();
    void unavailableForEveryKind_data();
    void unavailableForEveryKind();
};

namespace {

// Builds a clip in memory, without a store. The time is fixed so that the date tests can compare
// text, while the id is new on each call, so no test may expect a certain id. Without a source the
// clip has no application to name.
Clip makeClip(ClipKind kind, std::optional<QString> source = std::nullopt, const QString& detail = {})
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.kind = kind;
    clip.capturedAt = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    clip.sourceApp = std::move(source);
    clip.title = QStringLiteral("title");
    clip.detail = detail;
    return clip;
}

// Sets the kind and the text only. A test that needs the size of the whole text, as
// longTextSaysItGoesOn does, fills in the character and line counts itself.
BrimletModel::Preview textPreview(const QString& text)
{
    BrimletModel::Preview preview;
    preview.kind = BrimletModel::Preview::Kind::text;
    preview.text = text;
    return preview;
}

BrimletModel::Preview imagePreview(const QSize& size)
{
    BrimletModel::Preview preview;
    preview.kind = BrimletModel::Preview::Kind::image;
    // A QImage made from a size has undefined pixels until it is filled.
    preview.image = QImage(size, QImage::Format_RGB32);
    preview.image.fill(Qt::darkCyan);
    preview.label = QStringLiteral("Screenshot");
    return preview;
}

// Gives an empty string when the label is missing, so comparing with QString() passes both for no
// label and for an empty one. Tests that must know the label is absent call findChild themselves.
QString labelText(const ClipPreviewView& view, const char* name)
{
    auto* label = view.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

} // namespace

void TestClipPreviewView::header_data()
{
    QTest::addColumn<ClipKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("text") << ClipKind::text << "Text";
    QTest::newRow("url") << ClipKind::url << "Link";
    QTest::newRow("image") << ClipKind::image << "Image";
    QTest::newRow("file") << ClipKind::file << "File";
}

void TestClipPreviewView::header()
{
    QFETCH(ClipKind, kind);
    QFETCH(QString, title);
    ClipPreviewView view(makeClip(kind), textPreview(QStringLiteral("x")));
    QCOMPARE(labelText(view, "kindTitle"), title);
    auto* symbol = view.findChild<QLabel*>(QStringLiteral("kindTitleSymbol"));
    QVERIFY(symbol);
    // A label without a picture is still found by name, so the pixmap has to be checked as well.
    QVERIFY(!symbol->pixmap().isNull());
    QCOMPARE(view.width(), ClipPreviewView::viewWidth);
    QVERIFY(view.sizeHint().height() > 0);
}

void TestClipPreviewView::timeFollowsTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("date");
    // Noon UTC is 1 March in every time zone from −11 to +11 hours.
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "Mar 1, 2026";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "1. März 2026";
    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan) << "2026年3月1日";
}

void TestClipPreviewView::timeFollowsTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, date);
    ClipPreviewView view(makeClip(ClipKind::text), textPreview(QStringLiteral("x")), locale);
    const QString shown = labelText(view, "capturedAt");
    QVERIFY2(shown.startsWith(date), qPrintable(shown));
    // The test pins down only the date. The time part depends on the time zone of the machine, so
    // it is enough that something follows.
    QVERIFY(shown.size() > date.size()); // a time follows
}

void TestClipPreviewView::sourceLine()
{
    ClipPreviewView without(makeClip(ClipKind::text), textPreview(QStringLiteral("x")));
    QVERIFY(!without.findChild<QLabel*>(QStringLiteral("source")));

    ClipPreviewView with(makeClip(ClipKind::text, QStringLiteral("Text Editor")), textPreview(QStringLiteral("x")));
    auto* source = with.findChild<QLabel*>(QStringLiteral("source"));
    QVERIFY(source);
    QCOMPARE(source->text(), QStringLiteral("From Text Editor"));
    QCOMPARE(source->parentWidget()->toolTip(), QStringLiteral("Copied from Text Editor"));
    // The "app" symbol is there with or without an icon theme.
    auto* symbol = with.findChild<QLabel*>(QStringLiteral("sourceSymbol"));
    QVERIFY(symbol);
    QVERIFY(!symbol->pixmap().isNull());
    // The source takes a line of its own, so the view with a source must ask for more height than
    // the one without.
    QVERIFY(with.sizeHint().height() > without.sizeHint().height());

    // A long name is cut on its one line, beside the symbol and within the view.
    const QString longName = QString(200, QLatin1Char('W'));
    ClipPreviewView cut(makeClip(ClipKind::text, longName), textPreview(QStringLiteral("x")));
    auto* cutSource = cut.findChild<QLabel*>(QStringLiteral("source"));
    // 200 wide letters cannot fit on the line, so the visible text ends in an ellipsis. The whole
    // name has to stay reachable through the accessible name and the tooltip, which are compared
    // uncut below.
    QVERIFY(cutSource->text().endsWith(QChar(0x2026)));
    QCOMPARE(cutSource->accessibleName(), QStringLiteral("From ") + longName);
    QCOMPARE(cutSource->parentWidget()->toolTip(), QStringLiteral("Copied from ") + longName);
    cut.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cut));
    // The right edge of the text is its position in the view plus the width it asks for. The
    // window is shown first because the layout places the label only then; before that the mapped
    // position would mean nothing.
    QVERIFY(cutSource->mapTo(&cut, QPoint(cutSource->sizeHint().width(), 0)).x() <=
            ClipPreviewView::viewWidth - ClipPreviewView::inset);
}

void TestClipPreviewView::textIsCutAfterSevenLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("cut");
    QTest::newRow("one line") << "short" << 1 << "short" << false;
    QTest::newRow("seven lines") << "1\n2\n3\n4\n5\n6\n7" << 7 << "1\n2\n3\n4\n5\n6\n7" << false;
    QTest::newRow("ten lines") << "1\n2\n3\n4\n5\n6\n7\n8\n9\n10" << 7 << "1\n2\n3\n4\n5\n6\n7\n" << true;
    QTest::newRow("windows line ends") << "a\r\nb" << 2 << "a\r\nb" << false;
    // A line end after the seventh line starts no eighth line: the count stays 7 and nothing is
    // cut.
    QTest::newRow("seven lines and a line end") << "1\n2\n3\n4\n5\n6\n7\n" << 7 << "1\n2\n3\n4\n5\n6\n7\n" << false;
    // A Windows line end is one break, not two. Counted twice, these eight lines would be cut
    // after the fourth.
    QTest::newRow("eight windows lines") << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8" << 7
                                         << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n"
                                         << true;
}

void TestClipPreviewView::textIsCutAfterSevenLines()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(QString, shown);
    QFETCH(bool, cut);
    ClipPreviewView view(makeClip(ClipKind::text), textPreview(text));
    QCOMPARE(view.textLineCount(), lines);
    QCOMPARE(view.shownText(), shown);
    QCOMPARE(view.textCut(), cut);
    if (cut) {
        // The ellipsis follows the last visible character and not the line end kept in shownText:
        // "7" and a line break become "7…".
        QCOMPARE(view.cutLastLine(), QStringLiteral("7…"));
    }
}

void TestClipPreviewView::longTextSaysItGoesOn()
{
    // The model previews the beginning of a long text and tells its whole size.
    BrimletModel::Preview preview = textPreview(QStringLiteral("A short start"));
    // The preview holds 13 characters on one line, far below the line limit, yet the clip has
    // 7650. The view must go by these numbers and mark the text as cut although all it was given
    // is shown.
    preview.characters = 7650;
    preview.lines = 81;
    ClipPreviewView view(makeClip(ClipKind::text), preview, QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(view.textCut());
    QCOMPARE(view.cutLastLine(), QStringLiteral("A short start…"));
    QCOMPARE(labelText(view, "size"), QStringLiteral("7,650 characters · 81 lines"));
    // The locale decides the digit grouping, 7,650 or 7.650, while the words stay English because
    // no translator is installed in this test.
    QCOMPARE(ClipPreviewView::sizeText(7650, 81, QLocale(QLocale::German, QLocale::Germany)),
             QStringLiteral("7.650 characters · 81 lines"));
    QCOMPARE(ClipPreviewView::sizeText(1, 1, QLocale::c()), QStringLiteral("1 character · 1 line"));
    // A link says its host instead.
    ClipPreviewView link(makeClip(ClipKind::url, std::nullopt, QStringLiteral("example.org")), preview);
    QVERIFY(!link.findChild<QLabel*>(QStringLiteral("size")));
}

void TestClipPreviewView::codeIsInMonospace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("code");
    QTest::newRow("c") << "int main() {\n    return 0;\n}\n" << true;
    QTest::newRow("python") << "def run(x):\n    if x:\n        print(x)\n" << true;
    QTest::newRow("json") << "{\n  \"a\": 1,\n  \"b\": [2, 3]\n}" << true;
    // Comments and plain commands are not enough to count as code: this script stays in the normal
    // font, and the test holds that result in place.
    QTest::newRow("shell") << "#!/bin/sh\nset -e\nmake -j4 install\n" << false;
    QTest::newRow("prose") << "Dear Sam,\nthe meeting moved to Friday.\nSee you there." << false;
    // A single line is not taken for code, even when it ends like a statement.
    QTest::newRow("one line of code") << "return x;" << false;
}

void TestClipPreviewView::codeIsInMonospace()
{
    QFETCH(QString, text);
    QFETCH(bool, code);
    QCOMPARE(ClipPreviewView::looksLikeCode(text), code);
    ClipPreviewView view(makeClip(ClipKind::text), textPreview(text));
    // The static check and the built view are compared with the same expectation, so a view that
    // no longer follows looksLikeCode fails here.
    QCOMPARE(view.monospace(), code);
}

void TestClipPreviewView::linkDetail_data()
{
    QTest::addColumn<ClipKind>("kind");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("shown");
    QTest::newRow("link with detail") << ClipKind::url << "example.org" << true;
    QTest::newRow("link without detail") << ClipKind::url << "" << false;
    // Text clips can carry a detail as well, but the view leaves it out for them.
    QTest::newRow("text never") << ClipKind::text << "12 characters" << false;
}

void TestClipPreviewView::linkDetail()
{
    QFETCH(ClipKind, kind);
    QFETCH(QString, detail);
    QFETCH(bool, shown);
    ClipPreviewView view(makeClip(kind, std::nullopt, detail), textPreview(QStringLiteral("https://example.org/")));
    QCOMPARE(labelText(view, "detail"), shown ? detail : QString());
    // A long wrapped link stays within the line limit, too.
    ClipPreviewView wrapped(makeClip(kind), textPreview(QStringLiteral("https://example.org/") + QString(2000, 'a')));
    // The link has no line break, so the limit must count wrapped lines. Its 2020 characters fill
    // the allowed lines, and the rest is left out of shownText.
    QCOMPARE(wrapped.textLineCount(), ClipPreviewView::maxTextLines);
    QVERIFY(wrapped.shownText().size() < 2000);
}

void TestClipPreviewView::imageFitsTheFrame_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("shown");
    // The picture keeps its proportions inside a fixed frame. Filling the width of 239 gives a
    // height of 239 × 300 / 900 = 79.67, cut to 79. The tall image is limited by the height
    // instead: 144 × 300 / 900 = 48.
    QTest::newRow("wide fills the width") << QSize(900, 300) << QSize(239, 79);
    QTest::newRow("tall fills the height") << QSize(300, 900) << QSize(48, 144);
    QTest::newRow("small is scaled up to fit") << QSize(10, 10) << QSize(144, 144);
}

void TestClipPreviewView::imageFitsTheFrame()
{
    QFETCH(QSize, imageSize);
    QFETCH(QSize, shown);
    ClipPreviewView view(makeClip(ClipKind::image, std::nullopt, QStringLiteral("900 × 300 PNG")),
                         imagePreview(imageSize));
    auto* image = view.findChild<QLabel*>(QStringLiteral("image"));
    QVERIFY(image);
    // The label keeps the size of the whole frame whatever the image measures; only the pixmap
    // inside follows the proportions.
    QCOMPARE(image->size(), QSize(ClipPreviewView::contentWidth, ClipPreviewView::imageHeight));
    QCOMPARE(image->alignment(), Qt::AlignCenter);
    // The size is taken without the screen's pixel ratio, so the expected numbers also hold on a
    // high-density screen.
    QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), shown);
    QCOMPARE(image->accessibleName(), QStringLiteral("Screenshot"));
    QCOMPARE(labelText(view, "detail"), QStringLiteral("900 × 300 PNG"));
    QCOMPARE(view.textLineCount(), 0);
}

void TestClipPreviewView::unavailableForEveryKind_data()
{
    QTest::addColumn<ClipKind>("kind");
    for (ClipKind kind : allClipKinds()) {
        // newRow copies the name, so the temporary string behind qPrintable may go at the end of
        // the statement.
        QTest::newRow(qPrintable(ClipPreviewView::kindTitle(kind))) << kind;
    }
}

void TestClipPreviewView::unavailableForEveryKind()
{
    QFETCH(ClipKind, kind);
    // A default-made preview carries no content. The clip does have a source and a detail, which
    // shows that the source line stays while the detail goes away together with the content.
    ClipPreviewView view(makeClip(kind, QStringLiteral("Files"), QStringLiteral("detail")), BrimletModel::Preview{});
    QCOMPARE(labelText(view, "unavailable"), QStringLiteral("Preview unavailable"));
    QCOMPARE(labelText(view, "source"), QStringLiteral("From Files"));
    QVERIFY(!view.findChild<QLabel*>(QStringLiteral("image")));
    QVERIFY(!view.findChild<QLabel*>(QStringLiteral("detail")));
}

QTEST_MAIN(TestClipPreviewView)
#include "TestClipPreviewView.moc"
