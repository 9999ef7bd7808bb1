// SPDX-License-Identifier: MIT
#include "ui/SymbolIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <cmath>

namespace brimlet {

namespace {

// Paints a glyph at whatever size the icon is asked for, so it stays crisp at every scale.
class GlyphEngine final : public QIconEngine {
public:
    // An invalid colour is stored as it is and resolved only when painting. With `trayMark` set,
    // the colour goes unused and the symbol matters only for whether it is `pause`.
    GlyphEngine(Symbol symbol, QColor color, bool trayMark)
        : m_symbol(symbol)
        , m_color(color)
        , m_trayMark(trayMark)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Looked up on every paint, so an icon built without a colour takes the palette in force
        // at that moment, not the one from when it was made.
        QColor color = m_color.isValid() ? m_color : QGuiApplication::palette().color(QPalette::WindowText);
        if (mode == QIcon::Disabled) {
            // Scales the existing alpha instead of replacing it: an opaque colour drops to 0.35, a
            // half-transparent one to about 0.175. The other modes are painted like the normal
            // one.
            color.setAlphaF(color.alphaF() * 0.35f);
        }
        if (m_trayMark) {
            // The tray mark has fixed colours, so neither the chosen colour nor the disabled fade
            // reaches it.
            paintTray(*painter, rect, m_symbol == Symbol::pause);
        } else {
            paintGlyph(*painter, m_symbol, rect, color);
        }
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap has undefined contents; without this fill, stray pixels would show around
        // the glyph.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Painted at the enlarged size first and tagged with the scale afterwards, so the drawing
        // runs in plain pixels: 16 × 16 at scale 1.5 becomes a 24 × 24 pixmap that still counts as
        // 16 × 16 in layout.
        QPixmap result = pixmap(size * scale, mode, state);
        result.setDevicePixelRatio(scale);
        return result;
    }

    // The caller owns the copy. An invalid colour is copied unresolved, so the clone keeps
    // following the palette too.
    QIconEngine* clone() const override { return new GlyphEngine(m_symbol, m_color, m_trayMark); }
    QString key() const override { return QStringLiteral("brimlet-glyph"); }

private:
    static void paintTray(QPainter& p, const QRectF& rect, bool paused)
    {
        // A light board with a dark rim reads on light and dark tray backgrounds alike.
        const qreal side = std::min(rect.width(), rect.height());
        // One cell of a 16 × 16 grid: at 24 pixels `u` is 1.5, which makes the 1.2-unit rim 1.8
        // pixels wide.
        const qreal u = side / 16.0;
        const QColor dark(28, 28, 34);
        // The painter belongs to the caller, so the translation, pen and brush set below must be
        // undone by the matching `restore`.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Centres the square in the longer direction: a 32 × 16 rect gives a side of 16 and moves
        // the origin 8 to the right.
        p.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
        p.setPen(QPen(dark, 1.2 * u));
        p.setBrush(QColor(246, 246, 248));
        p.drawRoundedRect(QRectF(2.2 * u, 2.4 * u, 11.6 * u, 12.8 * u), 2 * u, 2 * u);
        // Drawn after the board, so the clip (0.9 to 4.3 down the grid) covers the board's top
        // edge at 2.4.
        p.setBrush(dark);
        p.drawRoundedRect(QRectF(5 * u, 0.9 * u, 6 * u, 3.4 * u), 1.2 * u, 1.2 * u);
        if (paused) {
            // Two bars instead of the lines: capture is paused.
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(QRectF(5.2 * u, 6.4 * u, 2.2 * u, 6.8 * u), 0.6 * u, 0.6 * u);
            p.drawRoundedRect(QRectF(8.6 * u, 6.4 * u, 2.2 * u, 6.8 * u), 0.6 * u, 0.6 * u);
        } else {
            p.setPen(QPen(dark, 1.4 * u, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(5 * u, 7.6 * u), QPointF(11 * u, 7.6 * u));
            p.drawLine(QPointF(5 * u, 10.4 * u), QPointF(11 * u, 10.4 * u));
            p.drawLine(QPointF(5 * u, 13 * u), QPointF(8.6 * u, 13 * u));
        }
        p.restore();
    }

    Symbol m_symbol;
    QColor m_color;
    bool m_trayMark;
};

// `unit` is the size of a grid cell, and callers pass a fraction of it for a finer line. Round
// caps reach half the width, 0.8 units, beyond each end point, so end points need that much room
// to the image's edge.
QPen strokePen(const QColor& color, qreal unit)
{
    QPen pen(color, 1.6 * unit);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void drawCircleWith(QPainter& p, qreal u, const QColor& color, bool filled)
{
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(8 * u, 8 * u), 7 * u, 7 * u);
    } else {
        p.setPen(strokePen(color, u));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8 * u, 8 * u), 6.6 * u, 6.6 * u);
    }
}

} // namespace

QString themeIconName(Symbol symbol)
{
    switch (symbol) {
    case Symbol::magnifyingGlass:
        return QStringLiteral("edit-find");
    case Symbol::clearSearch:
        return QStringLiteral("edit-clear");
    case Symbol::actions:
        return QStringLiteral("open-menu");
    case Symbol::pause:
        return QStringLiteral("media-playback-pause");
    case Symbol::eye:
        return QStringLiteral("view-reveal");
    case Symbol::text:
        return QStringLiteral("text-x-generic");
    case Symbol::link:
        return QStringLiteral("insert-link");
    case Symbol::photo:
        return QStringLiteral("image-x-generic");
    case Symbol::document:
        return QStringLiteral("x-office-document");
    case Symbol::pin:
        return QStringLiteral("view-pin");
    case Symbol::clipboard:
        return QStringLiteral("edit-paste");
    case Symbol::app:
        return QStringLiteral("application-x-executable");
    case Symbol::arrowDown:
        return QStringLiteral("go-down");
    case Symbol::checkmark:
        return QStringLiteral("object-select-symbolic");
    // These have no theme name, so `symbolIcon` falls through to the drawn glyph for them.
    case Symbol::filter:
    case Symbol::filterActive:
    case Symbol::returnKey:
        break;
    }
    return {};
}

Symbol kindSymbol(ClipKind kind)
{
    switch (kind) {
    case ClipKind::text:
        return Symbol::text;
    case ClipKind::url:
        return Symbol::link;
    case ClipKind::image:
        return Symbol::photo;
    case ClipKind::file:
        return Symbol::document;
    }
    // Reached only by a value outside the cases above, which is shown as text.
    return Symbol::text;
}

QIcon glyphIcon(Symbol symbol, const QColor& color)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new GlyphEngine(symbol, color, false));
}

QIcon symbolIcon(Symbol symbol, const QColor& fallbackColor)
{
    const QString name = themeIconName(symbol);
    // A theme icon is returned as it comes; `fallbackColor` has no effect on it.
    if (!name.isEmpty() && QIcon::hasThemeIcon(name)) {
        return QIcon::fromTheme(name);
    }
    return glyphIcon(symbol, fallbackColor);
}

QIcon trayMark(bool paused)
{
    // `clipboard` here just means "not paused"; `paintTray` draws its own board and never calls
    // `paintGlyph`.
    return QIcon(new GlyphEngine(paused ? Symbol::pause : Symbol::clipboard, {}, true));
}

// The colour is used as given. The palette fallback for an invalid one happens in
// `GlyphEngine::paint`, so direct callers should pass a valid colour.
void paintGlyph(QPainter& painter, Symbol symbol, const QRectF& box, const QColor& color)
{
    // Glyphs are drawn on a 16 × 16 grid, into an image of their own: the filled variants
    // punch their marks out, which must not clear what lies under the glyph.
    const qreal side = std::min(box.width(), box.height());
    if (side <= 0) {
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Rounded up to whole device pixels: a side of 15 at ratio 1.25 is 18.75, so the image gets 19
    // pixels and `u` is 19 / 16 = 1.1875.
    const int pixels = int(std::ceil(side * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const qreal u = pixels / 16.0;
    p.setRenderHint(QPainter::Antialiasing);
    // The starting state for every case is an outline pen without a fill; cases that need solid
    // shapes switch it themselves.
    p.setPen(strokePen(color, u));
    p.setBrush(Qt::NoBrush);

    switch (symbol) {
    case Symbol::magnifyingGlass:
        p.drawEllipse(QPointF(6.8 * u, 6.8 * u), 4.6 * u, 4.6 * u);
        p.drawLine(QPointF(10.3 * u, 10.3 * u), QPointF(14 * u, 14 * u));
        break;
    case Symbol::clearSearch:
        drawCircleWith(p, u, color, true);
        // From here on strokes erase the disc instead of colouring it, whatever the pen's colour.
        // The pen has to be set again because the filled circle removed it. The mode needs no
        // reset, as `p` ends with this glyph.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(strokePen(color, u));
        p.drawLine(QPointF(5.5 * u, 5.5 * u), QPointF(10.5 * u, 10.5 * u));
        p.drawLine(QPointF(10.5 * u, 5.5 * u), QPointF(5.5 * u, 10.5 * u));
        break;
    case Symbol::filter:
    case Symbol::filterActive: {
        const bool filled = symbol == Symbol::filterActive;
        drawCircleWith(p, u, color, filled);
        if (filled) {
            p.setCompositionMode(QPainter::CompositionMode_Clear);
        }
        // The same three shrinking lines serve both states: strokes inside the ring when inactive,
        // holes in the disc when active.
        p.setPen(strokePen(color, u * 0.9));
        p.drawLine(QPointF(4.6 * u, 5.8 * u), QPointF(11.4 * u, 5.8 * u));
        p.drawLine(QPointF(5.8 * u, 8.2 * u), QPointF(10.2 * u, 8.2 * u));
        p.drawLine(QPointF(7.0 * u, 10.6 * u), QPointF(9.0 * u, 10.6 * u));
        break;
    }
    case Symbol::actions:
        drawCircleWith(p, u, color, false);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (const qreal x : {4.9, 8.0, 11.1}) {
            p.drawEllipse(QPointF(x * u, 8 * u), 1.05 * u, 1.05 * u);
        }
        break;
    case Symbol::pause:
        drawCircleWith(p, u, color, false);
        // Relies on the stroke pen that the outlined circle left set.
        p.drawLine(QPointF(6.5 * u, 5.5 * u), QPointF(6.5 * u, 10.5 * u));
        p.drawLine(QPointF(9.5 * u, 5.5 * u), QPointF(9.5 * u, 10.5 * u));
        break;
    case Symbol::eye: {
        QPainterPath lid;
        lid.moveTo(1.5 * u, 8 * u);
        // A quadratic curve passes halfway to its control point: with ends at 8 and the control at
        // 1, the lid peaks at 4.5, and its mirror image bottoms out at 11.5. The pupil's radius of
        // 2.3 fits between them.
        lid.quadTo(8 * u, 1 * u, 14.5 * u, 8 * u);
        lid.quadTo(8 * u, 15 * u, 1.5 * u, 8 * u);
        p.drawPath(lid);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(8 * u, 8 * u), 2.3 * u, 2.3 * u);
        break;
    }
    case Symbol::returnKey: {
        QPainterPath path;
        path.moveTo(13 * u, 3.5 * u);
        path.lineTo(13 * u, 9.5 * u);
        path.lineTo(3.5 * u, 9.5 * u);
        p.drawPath(path);
        p.drawLine(QPointF(3.5 * u, 9.5 * u), QPointF(6.5 * u, 6.5 * u));
        p.drawLine(QPointF(3.5 * u, 9.5 * u), QPointF(6.5 * u, 12.5 * u));
        break;
    }
    case Symbol::text:
        p.drawLine(QPointF(2.5 * u, 4 * u), QPointF(13.5 * u, 4 * u));
        p.drawLine(QPointF(2.5 * u, 7 * u), QPointF(10.5 * u, 7 * u));
        p.drawLine(QPointF(2.5 * u, 10 * u), QPointF(13.5 * u, 10 * u));
        p.drawLine(QPointF(2.5 * u, 13 * u), QPointF(8.5 * u, 13 * u));
        break;
    case Symbol::link: {
        // Two rounded links, crossed at 45 degrees.
        p.translate(8 * u, 8 * u);
        // The origin must already be at the centre, or the rotation would swing the links out of
        // the image. The two shapes span -7 to 1 and -1 to 7, overlapping by 2 units, and the
        // corner radius of half their height makes the ends fully round.
        p.rotate(-45);
        p.drawRoundedRect(QRectF(-7 * u, -2.6 * u, 8 * u, 5.2 * u), 2.6 * u, 2.6 * u);
        p.drawRoundedRect(QRectF(-1 * u, -2.6 * u, 8 * u, 5.2 * u), 2.6 * u, 2.6 * u);
        break;
    }
    case Symbol::photo: {
        p.drawRoundedRect(QRectF(1.8 * u, 3 * u, 12.4 * u, 10 * u), 1.8 * u, 1.8 * u);
        QPainterPath hills;
        hills.moveTo(2.5 * u, 12 * u);
        hills.lineTo(6.5 * u, 7.5 * u);
        hills.lineTo(9.5 * u, 10.5 * u);
        hills.lineTo(11 * u, 9 * u);
        hills.lineTo(13.5 * u, 11.5 * u);
        p.drawPath(hills);
        // The hills needed the stroke pen without a fill; only the disc above them is solid.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(10.5 * u, 6 * u), 1.2 * u, 1.2 * u);
        break;
    }
    case Symbol::document: {
        QPainterPath page;
        page.moveTo(3.5 * u, 1.8 * u);
        page.lineTo(9.5 * u, 1.8 * u);
        page.lineTo(12.5 * u, 4.8 * u);
        page.lineTo(12.5 * u, 14.2 * u);
        page.lineTo(3.5 * u, 14.2 * u);
        page.closeSubpath();
        p.drawPath(page);
        // These two lines complete the folded corner, whose slanted edge is already part of the
        // page outline.
        p.drawLine(QPointF(9.5 * u, 1.8 * u), QPointF(9.5 * u, 4.8 * u));
        p.drawLine(QPointF(9.5 * u, 4.8 * u), QPointF(12.5 * u, 4.8 * u));
        break;
    }
    case Symbol::pin: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        QPainterPath head;
        head.moveTo(5 * u, 1.5 * u);
        head.lineTo(11 * u, 1.5 * u);
        head.lineTo(10 * u, 3 * u);
        head.lineTo(10.5 * u, 7 * u);
        head.lineTo(12.5 * u, 9.5 * u);
        head.lineTo(3.5 * u, 9.5 * u);
        head.lineTo(5.5 * u, 7 * u);
        head.lineTo(6 * u, 3 * u);
        head.closeSubpath();
        p.drawPath(head);
        // The head was filled without an outline, so the needle needs the stroke pen back.
        p.setPen(strokePen(color, u));
        p.drawLine(QPointF(8 * u, 9.5 * u), QPointF(8 * u, 14.5 * u));
        break;
    }
    case Symbol::clipboard: {
        QPainterPath board;
        board.addRoundedRect(QRectF(2.5 * u, 2.8 * u, 11 * u, 12.2 * u), 2 * u, 2 * u);
        p.setBrush(Qt::NoBrush);
        p.drawPath(board);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(5.2 * u, 1.2 * u, 5.6 * u, 3.2 * u), 1.2 * u, 1.2 * u);
        p.setPen(strokePen(color, u * 0.9));
        p.drawLine(QPointF(5.2 * u, 8 * u), QPointF(10.8 * u, 8 * u));
        p.drawLine(QPointF(5.2 * u, 11 * u), QPointF(9.2 * u, 11 * u));
        break;
    }
    case Symbol::app:
        // A window with a title bar and a grid of two by two tiles.
        p.drawRoundedRect(QRectF(1.8 * u, 2.2 * u, 12.4 * u, 11.6 * u), 2.2 * u, 2.2 * u);
        p.drawLine(QPointF(1.8 * u, 5.2 * u), QPointF(14.2 * u, 5.2 * u));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // With tiles 2.8 wide, the columns cover 4.6 to 7.4 and 8.6 to 11.4, leaving equal margins
        // on both sides of the grid.
        for (const qreal x : {4.6, 8.6}) {
            for (const qreal y : {7.2, 10.2}) {
                p.drawRoundedRect(QRectF(x * u, y * u, 2.8 * u, 2 * u), 0.5 * u, 0.5 * u);
            }
        }
        break;
    case Symbol::arrowDown:
        p.drawLine(QPointF(8 * u, 2.2 * u), QPointF(8 * u, 13.5 * u));
        p.drawLine(QPointF(3.5 * u, 9 * u), QPointF(8 * u, 13.5 * u));
        p.drawLine(QPointF(12.5 * u, 9 * u), QPointF(8 * u, 13.5 * u));
        break;
    case Symbol::checkmark: {
        QPainterPath tick;
        tick.moveTo(2.8 * u, 8.6 * u);
        tick.lineTo(6.4 * u, 12.2 * u);
        tick.lineTo(13.2 * u, 4 * u);
        p.drawPath(tick);
        break;
    }
    }
    // Painting must be finished before the image is retagged and drawn.
    p.end();
    // Set only now, because a painter opened on an image with a ratio would scale the coordinates
    // again, on top of `u`. The 19-pixel image at 1.25 then covers 15.2 logical units, slightly
    // more than its side of 15.
    image.setDevicePixelRatio(ratio);
    // Blended over the target with the caller's own painter state, so punched-out marks show what
    // was there before. A 40 × 20 box at the origin puts the image at (10, 0).
    painter.drawImage(QPointF(box.center().x() - side / 2, box.center().y() - side / 2), image);
}

} // namespace brimlet
