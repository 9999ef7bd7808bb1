// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <optional>

namespace brimlet {

// Placement of the history panel, kept apart from the window so the rules can be checked
// without a screen. The panel is as wide and as high as its view (HistoryView::viewWidth,
// HistoryView::heightFor). All rectangles are in Qt's global coordinates (y grows down).
struct PanelGeometry final {
    static constexpr int screenInset = 6;
    static constexpr int pointerGap = 8;
    static constexpr int cornerRadius = 24;

    // The part of a screen's available area the panels may cover: inset by 6 on every side.
    static QRect usableArea(const QRect& availableGeometry);
    // Moves a frame of the given size into the area; where it cannot fit, its top-left
    // edges win, so the search field stays on screen.
    static QPoint clampOrigin(QPoint origin, QSize size, const QRect& area);
    // Where the panel opens. Anchored (from the tray icon): the right edge lines up with the
    // icon's right edge, and the panel sits against the screen edge the tray is on (top or
    // bottom). Not anchored (the hot key): the top-left corner 8 right of and 8 below the
    // pointer. Either way clamped into the usable area.
    static QRect historyFrame(const QRect& availableGeometry, bool anchored, QPoint point,
                              const std::optional<QRect>& trayIconFrame, int height);
    // Where the panel opens when the compositor places windows (Wayland): centred in the
    // usable area of the output, as neither the pointer nor the tray icon can be located.
    static QRect centredFrame(const QRect& availableGeometry, int height);
    // Whether a panel opened at this anchor hangs above a tray at the bottom of the screen,
    // so that it grows and shrinks upwards from its bottom edge.
    static bool opensUpwards(const QRect& availableGeometry, bool anchored, QPoint point,
                             const std::optional<QRect>& trayIconFrame);
    // A new height asked for by the view: the width and the edge next to the tray stay (the
    // top edge, or the bottom edge for a panel that opens upwards), then clamped.
    static QRect resizedFrame(const QRect& frame, int height, const QRect& availableGeometry, bool upwards = false);
};

} // namespace brimlet
