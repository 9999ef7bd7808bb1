// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

namespace brimlet {

// The small pictures the history interface and the tray use, by meaning.
enum class Symbol {
    magnifyingGlass,
    clearSearch,
    filter,
    filterActive,
    actions,
    pause,
    eye,
    returnKey,
    text,
    link,
    photo,
    document,
    pin,
    clipboard,
    app,
    arrowDown,
    checkmark,
};

// The symbol that stands for a clip kind in rows and previews.
Symbol kindSymbol(ClipKind kind);

// The freedesktop icon name of the same meaning, or empty where the theme has none or the
// difference matters (the filter's two states).
QString themeIconName(Symbol symbol);
// The theme's icon when the theme has it, else our drawn glyph in the colour (an invalid
// colour follows the palette's text colour).
QIcon symbolIcon(Symbol symbol, const QColor& fallbackColor = {});
// Our drawn glyph in one colour, scalable to any size; an invalid colour follows the palette.
QIcon glyphIcon(Symbol symbol, const QColor& color = {});
// Draws the glyph into the box (kept square and centred) in the colour.
void paintGlyph(QPainter& painter, Symbol symbol, const QRectF& box, const QColor& color);
// The tray's mark: a clipboard drawn to stay visible on light and dark panels; while
// capture is paused, with pause bars on the board instead of lines.
QIcon trayMark(bool paused = false);

} // namespace brimlet
