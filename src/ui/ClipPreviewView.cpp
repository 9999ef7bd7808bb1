// SPDX-License-Identifier: MIT
#include "ui/ClipPreviewView.h"

#include "ui/PaletteColors.h"
#include "ui/SymbolIcon.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTextLayout>
#include <QVBoxLayout>

#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace brimlet {

namespace {

// Builds the preview panel for one clip as a fixed column: a header with kind and time, the source
// application if known, then a body chosen by the preview's kind. Everything is laid out once in
// the constructor, which finally fixes the height from the finished layout; afterwards only the
// picture can be replaced, through setImage. Small helpers make the fonts, dimmed palettes and
// elided labels, a private widget draws line-limited text, and ICU formats the capture time, with
// QLocale as the fallback. The cached formatter is the one piece of state shared between previews.
constexpr int captionPixelSize = 11;
constexpr int caption2PixelSize = 10;
constexpr int bodyPixelSize = 13;
constexpr int calloutPixelSize = 12;
constexpr int symbolSide = 12;
constexpr int symbolGap = 4;

QFont pixelFont(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

QPalette secondaryPalette(QPalette palette)
{
    // The dimmed colour is worked out from the palette before its text colour is replaced. Setting
    // the role without a group covers the active, inactive and disabled groups alike.
    palette.setColor(QPalette::WindowText, secondaryTextColor(palette));
    return palette;
}

// A one-line label, elided at a width; the full text stays in the accessible name.
QLabel* lineLabel(const QString& text, const QFont& font, int width, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    label->setAccessibleName(text);
    // Names and details come from outside the program; plain text keeps QLabel from reading markup
    // in them.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A symbol and a text side by side, as one label.
QWidget* symbolLabel(const QIcon& icon, QLabel* text, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(symbolGap);
    auto* symbol = new QLabel(box);
    // Derived from the text's object name, so callers must name the text label before passing it
    // in.
    symbol->setObjectName(text->objectName() + QStringLiteral("Symbol"));
    symbol->setPixmap(icon.pixmap(symbolSide, symbolSide));
    row->addWidget(symbol);
    // The box takes over the label, which callers may create without a parent.
    text->setParent(box);
    row->addWidget(text);
    row->addStretch(1);
    return box;
}

// Text wrapped at the content width and cut after a number of lines. QLabel cannot stop
// after a line count, so the lines are laid out and drawn here.
class PreviewTextBody final : public QWidget {
public:
    // more: the text goes on beyond what it was given (the model previews the beginning).
    PreviewTextBody(const QString& text, const QFont& font, int maxLines, bool more, QWidget* parent)
        : QWidget(parent)
    {
        setFont(font);
        // QTextLayout breaks lines only at line separators, not at newlines. The length is
        // kept, so positions in the layout are positions in the text.
        QString laidOut = text;
        for (qsizetype i = 0; i < laidOut.size(); ++i) {
            if (laidOut.at(i) == QLatin1Char('\r') && i + 1 < laidOut.size() &&
                laidOut.at(i + 1) == QLatin1Char('\n')) {
                laidOut[i] = QChar(0x200B); // zero width space
            } else if (laidOut.at(i) == QLatin1Char('\r') || laidOut.at(i) == QLatin1Char('\n')) {
                laidOut[i] = QChar(QChar::LineSeparator);
            }
        }
        m_layout.setText(laidOut);
        m_layout.setFont(font);
        QTextOption option(Qt::AlignLeading);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        qreal y = 0;
        int end = 0;
        while (m_lines < maxLines) {
            QTextLine line = m_layout.createLine();
            if (!line.isValid()) {
                break;
            }
            line.setLineWidth(ClipPreviewView::contentWidth);
            line.setPosition(QPointF(0, y));
            y += line.height();
            end = line.textStart() + line.textLength();
            ++m_lines;
        }
        // Text the limit left out means there is more, too; a closing line end is none.
        if (m_lines == maxLines) {
            QString rest = laidOut.mid(end);
            rest.remove(QChar(0x200B));
            more = more || !rest.trimmed().isEmpty();
        }
        m_layout.endLayout();
        m_height = static_cast<int>(std::ceil(y));
        m_shown = text.left(std::min<int>(end, static_cast<int>(text.size())));
        m_cut = more && m_lines > 0;
        if (m_cut) {
            // The last line ends in an ellipsis, so the cut shows.
            const QTextLine last = m_layout.lineAt(m_lines - 1);
            QString tail = laidOut.mid(last.textStart(), last.textLength());
            while (!tail.isEmpty() && (tail.back() == QChar(QChar::LineSeparator) || tail.back().isSpace() ||
                                       tail.back() == QChar(0x200B)))
                tail.chop(1);
            const QFontMetrics metrics(font);
            const QString ellipsis(QChar(0x2026));
            m_lastLine = metrics.horizontalAdvance(tail + ellipsis) <= ClipPreviewView::contentWidth
                             ? tail + ellipsis
                             : metrics.elidedText(tail + ellipsis, Qt::ElideRight, ClipPreviewView::contentWidth);
        }
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(m_height);
    }

    int lineCount() const { return m_lines; }
    const QString& shown() const { return m_shown; }
    bool cut() const { return m_cut; }
    const QString& lastLine() const { return m_lastLine; }
    QSize sizeHint() const override { return QSize(ClipPreviewView::contentWidth, m_height); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const int drawn = m_cut ? m_lines - 1 : m_lines;
        for (int i = 0; i < drawn; ++i) {
            m_layout.lineAt(i).draw(&painter, QPointF(0, 0));
        }
        if (m_cut) {
            const QTextLine last = m_layout.lineAt(m_lines - 1);
            painter.setFont(font());
            painter.drawText(QPointF(0, last.y() + last.ascent()), m_lastLine);
        }
    }

private:
    QTextLayout m_layout;
    int m_lines = 0;
    int m_height = 0;
    QString m_shown;
    bool m_cut = false;
    QString m_lastLine;
};

} // namespace

ClipPreviewView::ClipPreviewView(const Clip& clip, const ClipPreview& preview, const QLocale& locale, QWidget* parent)
    : QWidget(parent)
    , m_clip(clip)
{
    // The preview's window is never active, yet it reads like the active panel beside it:
    // styles that dim inactive windows (dark ones especially) would invert its hierarchy.
    QPalette own = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        own.setColor(QPalette::Inactive, r, own.color(QPalette::Active, r));
    }
    setPalette(own);
    setFixedWidth(viewWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(spacing);
    addHeader(layout, locale);
    addSource(layout);
    switch (preview.kind) {
    case ClipPreview::Kind::text:
        addText(layout, preview.text, preview.characters > preview.text.size());
        if (clip.kind == ClipKind::url && !clip.detail.isEmpty()) {
            addDetail(layout);
        }
        if (clip.kind == ClipKind::text && preview.characters > 0) {
            addSize(layout, preview, locale);
        }
        break;
    case ClipPreview::Kind::image:
        addImage(layout, preview);
        addDetail(layout);
        break;
    case ClipPreview::Kind::unavailable:
        addUnavailable(layout);
        break;
    }
    // The panel takes exactly this size.
    setFixedHeight(layout->sizeHint().height());
}

QString ClipPreviewView::kindTitle(ClipKind kind)
{
    switch (kind) {
    case ClipKind::text:
        //: The kind of a clip.
        return tr("Text");
    case ClipKind::url:
        return tr("Link");
    case ClipKind::image:
        return tr("Image");
    case ClipKind::file:
        return tr("File");
    }
    return {};
}

namespace {

using DateFormat = std::unique_ptr<UDateFormat, decltype(&udat_close)>;

// The abbreviated date ("Mar 1, 2026", "1. März 2026") and the short time in the locale's
// own order. QLocale knows only numeric short dates and long ones with the weekday, so ICU
// picks the locale's pattern for that combination. Null when ICU has none.
DateFormat openDateFormat(const QByteArray& localeName)
{
    // One status runs through all the ICU calls. Warnings, such as falling back to a parent
    // locale's data, still count as success; only real errors lead to the null result.
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UDateTimePatternGenerator, decltype(&udatpg_close)> generator(
        udatpg_open(localeName.constData(), &status), &udatpg_close);
    std::array<UChar, 128> pattern{};
    // A skeleton lists the wanted fields, not their order: year, abbreviated month, day, hour and
    // minutes. The j stands for the hour in the locale's preferred cycle, so one locale gets "3:05
    // PM" and another "15:05".
    const std::u16string skeleton = u"yMMMdjmm";
    // A pattern longer than the buffer sets an error status, and no formatter is opened.
    const int32_t length = U_SUCCESS(status)
                               ? udatpg_getBestPattern(generator.get(), skeleton.data(), int32_t(skeleton.size()),
                                                       pattern.data(), int32_t(pattern.size()), &status)
                               : 0;
    // UDAT_PATTERN in both style places makes ICU use the given pattern. The null zone id selects
    // the default time zone.
    DateFormat format(U_SUCCESS(status) ? udat_open(UDAT_PATTERN, UDAT_PATTERN, localeName.constData(), nullptr, -1,
                                                    pattern.data(), length, &status)
                                        : nullptr,
                      &udat_close);
    return U_SUCCESS(status) ? std::move(format) : DateFormat(nullptr, &udat_close);
}

// Opening the generator and the formatter loads the locale's data and takes milliseconds,
// and every preview asks for the same locale: the last one is kept. Main thread only.
UDateFormat* dateFormat(const QByteArray& localeName)
{
    static QByteArray cachedName;
    static DateFormat cached(nullptr, &udat_close);
    // A failed open leaves the cache null, so the next call tries again even for the same name.
    if (!cached || cachedName != localeName) {
        cached = openDateFormat(localeName);
        cachedName = localeName;
    }
    // The cache keeps ownership; the pointer is good only until a call with another locale name
    // replaces the formatter.
    return cached.get();
}

} // namespace

QString ClipPreviewView::timeText(const QDateTime& capturedAt, const QLocale& locale)
{
    std::array<UChar, 128> text{};
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* format = dateFormat(locale.name().toUtf8());
    // UDate counts milliseconds since the epoch, the same unit Qt returns, so no conversion is
    // needed. Without a formatter written stays 0 and the fallback below is used.
    const int32_t written = format ? udat_format(format, UDate(capturedAt.toMSecsSinceEpoch()), text.data(),
                                                 int32_t(text.size()), nullptr, &status)
                                   : 0;
    // ICU returns the length it needs, which can exceed the buffer; a result that fills or
    // overruns the 128 units is not used.
    if (U_SUCCESS(status) && written > 0 && written < int32_t(text.size())) {
        return QString::fromUtf16(text.data(), written);
    }
    // Short numeric date and time, converted to local time to match the default zone the formatter
    // uses.
    const QDateTime local = capturedAt.toLocalTime();
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(local.time(), QLocale::ShortFormat);
}

void ClipPreviewView::addHeader(QLayout* layout, const QLocale& locale)
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QFont titleFont = pixelFont(font(), captionPixelSize);
    titleFont.setWeight(QFont::DemiBold);
    auto* title = new QLabel(kindTitle(m_clip.kind));
    title->setObjectName(QStringLiteral("kindTitle"));
    title->setFont(titleFont);
    row->addWidget(symbolLabel(glyphIcon(kindSymbol(m_clip.kind)), title, header));
    // The stretch pushes the time to the right edge.
    row->addStretch(1);
    auto* time = new QLabel(timeText(m_clip.capturedAt, locale), header);
    time->setObjectName(QStringLiteral("capturedAt"));
    time->setFont(pixelFont(font(), caption2PixelSize));
    time->setPalette(secondaryPalette(palette()));
    row->addWidget(time);
    layout->addWidget(header);
}

void ClipPreviewView::addSource(QLayout* layout)
{
    if (!m_clip.sourceApp) {
        return;
    }
    const QString& name = *m_clip.sourceApp;
    auto* text = lineLabel(tr("From %1").arg(name), pixelFont(font(), caption2PixelSize),
                           contentWidth - symbolSide - symbolGap, nullptr);
    text->setObjectName(QStringLiteral("source"));
    QWidget* source = symbolLabel(symbolIcon(Symbol::app, secondaryTextColor(palette())), text, this);
    source->setPalette(secondaryPalette(palette()));
    source->setToolTip(tr("Copied from %1").arg(name));
    layout->addWidget(source);
}

void ClipPreviewView::addText(QLayout* layout, const QString& text, bool more)
{
    QFont body = pixelFont(font(), bodyPixelSize);
    m_monospace = m_clip.kind == ClipKind::url || looksLikeCode(text);
    if (m_monospace) {
        body = pixelFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), bodyPixelSize);
    }
    auto* view = new PreviewTextBody(text, body, maxTextLines, more, this);
    view->setObjectName(QStringLiteral("body"));
    m_textLines = view->lineCount();
    m_shownText = view->shown();
    m_cut = view->cut();
    m_lastLine = view->lastLine();
    // The body draws its lines itself; a screen reader reads what it shows from here.
    view->setAccessibleName(m_cut ? m_shownText + QChar(0x2026) : m_shownText);
    layout->addWidget(view);
}

QString ClipPreviewView::sizeText(qsizetype characters, qsizetype lines, const QLocale& locale)
{
    // The counts pick the plural form; %1 is the count as the given locale writes it.
    const auto count = [](qsizetype n) { return int(std::min<qsizetype>(n, std::numeric_limits<int>::max())); };
    const QString chars = characters == 1
                              ? tr("1 character")
                              : tr("%1 characters", nullptr, count(characters)).arg(locale.toString(characters));
    const QString rows = lines == 1 ? tr("1 line") : tr("%1 lines", nullptr, count(lines)).arg(locale.toString(lines));
    //: The size of a text clip: %1 its characters, %2 its lines.
    return tr("%1 · %2").arg(chars, rows);
}

bool ClipPreviewView::looksLikeCode(const QString& text)
{
    // Code is told by its shape: lines indented, or ending in the punctuation that closes
    // statements and blocks, in a good share of the lines; prose seldom has either.
    const QStringList lines = text.split(u'\n');
    int nonEmpty = 0;
    int codeLike = 0;
    for (const QString& raw : lines) {
        QString line = raw;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        ++nonEmpty;
        const QString trimmed = line.trimmed();
        const bool indented = line.startsWith(u'\t') || line.startsWith(QLatin1String("  "));
        const QChar lastChar = trimmed.back();
        const bool closes = lastChar == u';' || lastChar == u'{' || lastChar == u'}' || lastChar == u')' ||
                            lastChar == u'(' || lastChar == u'[' || lastChar == u']' || lastChar == u'>';
        const bool opens = trimmed.startsWith(QLatin1String("#include")) || trimmed.startsWith(QLatin1String("#!")) ||
                           trimmed.startsWith(QLatin1String("//")) || trimmed.startsWith(QLatin1String("def ")) ||
                           trimmed.startsWith(QLatin1String("import ")) || trimmed.startsWith(QLatin1String("</"));
        if (indented || closes || opens)
            ++codeLike;
    }
    return nonEmpty >= 2 && codeLike * 2 >= nonEmpty;
}

void ClipPreviewView::addSize(QLayout* layout, const ClipPreview& preview, const QLocale& locale)
{
    auto* size = new QLabel(sizeText(preview.characters, preview.lines, locale), this);
    size->setObjectName(QStringLiteral("size"));
    size->setFont(pixelFont(font(), caption2PixelSize));
    size->setPalette(secondaryPalette(palette()));
    size->setTextFormat(Qt::PlainText);
    layout->addWidget(size);
}

void ClipPreviewView::addImage(QLayout* layout, const ClipPreview& preview)
{
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("image"));
    m_image->setFixedSize(contentWidth, imageHeight);
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setAccessibleName(preview.label);
    showImage(preview.image);
    layout->addWidget(m_image);
}

void ClipPreviewView::setImage(const QImage& image)
{
    // Text and unavailable previews have no image label, and a picture sent to them is ignored.
    if (m_image)
        showImage(image);
}

void ClipPreviewView::showImage(const QImage& image)
{
    // A null image leaves what is shown in place instead of clearing it.
    if (image.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    // The box is measured in device pixels, so at ratio 2 the picture is scaled to twice the width
    // and height. Smaller pictures are enlarged to fit as well, and the proportions are kept.
    const QSize box = QSize(contentWidth, imageHeight) * ratio;
    QPixmap pixmap = QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Tells the label the pixmap is already dense; without it, the picture would be drawn too
    // large for the label at ratios above 1.
    pixmap.setDevicePixelRatio(ratio);
    m_image->setPixmap(pixmap);
}

void ClipPreviewView::addUnavailable(QLayout* layout)
{
    auto* note = new QLabel(tr("Preview unavailable"), this);
    note->setObjectName(QStringLiteral("unavailable"));
    note->setFont(pixelFont(font(), calloutPixelSize));
    note->setPalette(secondaryPalette(palette()));
    layout->addWidget(note);
}

void ClipPreviewView::addDetail(QLayout* layout)
{
    // No symbol stands beside this line, so it may use the whole content width.
    auto* detail = lineLabel(m_clip.detail, pixelFont(font(), caption2PixelSize), contentWidth, this);
    detail->setObjectName(QStringLiteral("detail"));
    detail->setPalette(secondaryPalette(palette()));
    layout->addWidget(detail);
}

} // namespace brimlet
