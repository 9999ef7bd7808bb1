// SPDX-License-Identifier: MIT
#include "ui/ClipRowDelegate.h"

#include "clip/Clip.h"
#include "ui/ClipListModel.h"
#include "ui/PaletteColors.h"
#include "ui/SymbolIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace brimlet {

namespace {

// Paints one row of the clip list from what the model's roles supply, keeping no state between
// calls. The paint step reads the clip, draws the highlight if needed, asks the layout step for
// rectangles, then draws artwork, title and pin into them. The layout step works left to right and
// mirrors its results at the end, so painting needs no direction-specific coordinates.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

constexpr qreal glyphSide = 14;
constexpr int pinSide = 11;

// The rect mirrored in the row for a right-to-left direction; as it is otherwise.
QRectF visualRect(Qt::LayoutDirection direction, const QRect& row, const QRectF& rect)
{
    if (direction == Qt::LeftToRight)
        return rect;
    // QRect's right edge is left + width - 1, hence the + 1, while QRectF's is exact. In a row
    // from 0, 336 wide, a glyph spanning 12 to 26 moves to 310 to 324.
    return QRectF(row.left() + row.right() + 1 - rect.right(), rect.top(), rect.width(), rect.height());
}

} // namespace

ClipRowDelegate::Parts ClipRowDelegate::layout(const QStyleOptionViewItem& option, bool image, bool pinned)
{
    // Laid out left to right, then mirrored as a whole.
    const QRect row = option.rect;
    const int centreY = row.top() + row.height() / 2;
    int x = row.left() + sideInset;
    Parts parts;
    if (image) {
        parts.artwork = QRectF(x, centreY - imageArtworkHeight / 2.0, imageArtworkWidth, imageArtworkHeight);
        x += imageArtworkWidth;
    } else {
        parts.artwork = QRectF(x + (symbolArtworkWidth - glyphSide) / 2, centreY - glyphSide / 2, glyphSide, glyphSide);
        x += symbolArtworkWidth;
    }
    x += spacing;
    const int right = row.right() + 1 - sideInset;
    // The title stops 4 short of the pin or of the inset. In a 336 wide row from 0, that is 313
    // when pinned and 324 otherwise.
    const int titleRight = pinned ? right - pinSide - 4 : right - 4;
    // A row too narrow for its fixed parts gets a zero-width title, not a negative one.
    parts.title = QRect(x, row.top(), std::max(0, titleRight - x), row.height());
    if (pinned)
        parts.pin = QRectF(right - pinSide, centreY - pinSide / 2.0, pinSide, pinSide);
    parts.artwork = visualRect(option.direction, row, parts.artwork);
    parts.title = QStyle::visualRect(option.direction, row, parts.title);
    parts.pin = visualRect(option.direction, row, parts.pin);
    return parts;
}

QSize ClipRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // 336 stands in when the option carries no width yet; the height never depends on the clip.
    return {option.rect.width() > 0 ? option.rect.width() : 336, rowHeight};
}

void ClipRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Clip clip = index.data(ClipListModel::ClipRole).value<Clip>();
    // Selection comes from the model's role, not from the option's state flags.
    const bool selected = index.data(ClipListModel::SelectedRole).toBool();
    const QPalette& palette = option.palette;
    const QColor accent = palette.color(QPalette::Highlight);
    const QColor primary = palette.color(QPalette::WindowText);
    const QRect row = option.rect;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (selected) {
        // Trimming 2 at top and bottom leaves a 32 high highlight in a 36 high row.
        const QRectF highlight = QRectF(row).adjusted(0, highlightInset, 0, -highlightInset);
        painter->setPen(Qt::NoPen);
        painter->setBrush(withAlpha(accent, 0.17));
        painter->drawRoundedRect(highlight, highlightRadius, highlightRadius);
    }

    const Parts parts = layout(option, clip.kind == ClipKind::image, clip.pinned);
    if (clip.kind == ClipKind::image) {
        const QRectF box = parts.artwork;
        QPainterPath clipPath;
        clipPath.addRoundedRect(box, 5, 5);
        painter->save();
        painter->setClipPath(clipPath);
        painter->fillRect(box, withAlpha(primary, 0.08));
        const QImage thumbnail = index.data(ClipListModel::ThumbnailRole).value<QImage>();
        if (!thumbnail.isNull()) {
            // A square thumbnail becomes 26 by 26 in the 34 by 26 box, leaving 4 of the tint
            // visible on either side.
            const QSizeF fitted = QSizeF(thumbnail.size()).scaled(box.size(), Qt::KeepAspectRatio);
            const QRectF target(box.center().x() - fitted.width() / 2, box.center().y() - fitted.height() / 2,
                                fitted.width(), fitted.height());
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(target, thumbnail);
        } else {
            paintGlyph(*painter, Symbol::photo,
                       QRectF(box.center().x() - glyphSide / 2, box.center().y() - glyphSide / 2, glyphSide, glyphSide),
                       accent);
        }
        // Drops the rounded clip path, which would otherwise cut off the title and pin drawn next.
        painter->restore();
    } else {
        paintGlyph(*painter, kindSymbol(clip.kind), parts.artwork, accent);
    }

    QFont font = option.font;
    font.setPixelSize(titlePixelSize);
    font.setWeight(selected ? QFont::Medium : QFont::Normal);
    painter->setFont(font);
    painter->setPen(primary);
    // One line only: line breaks in a title would otherwise be drawn as nothing or as boxes.
    QString title = clip.title;
    title.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Measured with the final size and weight, since the selected row's medium weight can be wider
    // and elide sooner.
    const QString elided = QFontMetrics(font).elidedText(title, Qt::ElideRight, parts.title.width());
    // Flips left to right for right-to-left rows and marks the result absolute, so the painter's
    // own direction doesn't flip it back.
    const Qt::Alignment alignment = QStyle::visualAlignment(option.direction, Qt::AlignLeft | Qt::AlignVCenter);
    painter->setLayoutDirection(option.direction);
    painter->drawText(parts.title, int(alignment) | Qt::TextSingleLine, elided);

    if (clip.pinned)
        paintGlyph(*painter, Symbol::pin, parts.pin, secondaryTextColor(palette));
    // Pairs with the first save, so the font, pen and direction set here don't leak into whatever
    // the painter draws next.
    painter->restore();
}

} // namespace brimlet
