// SPDX-License-Identifier: MIT
#include "app/PanelGeometry.h"

#include "ui/HistoryView.h"

#include <algorithm>

namespace brimlet {

namespace {

// Works out where the history panel goes on a screen, using only the rectangles and points passed
// in. An opening frame, a centred one and a resized one each start from a preferred origin, which
// clampOrigin then moves into the usable area. Nothing is remembered between calls, so a caller
// that opened the panel upwards has to pass that choice again to resizedFrame.
constexpr int historyWidth = HistoryView::viewWidth;

} // namespace

QRect PanelGeometry::usableArea(const QRect& availableGeometry)
{
    return availableGeometry.adjusted(screenInset, screenInset, -screenInset, -screenInset);
}

QPoint PanelGeometry::clampOrigin(QPoint origin, QSize size, const QRect& area)
{
    // QRect::right() is one short of the edge, so the edges are computed from width/height.
    const int maxX = area.x() + area.width() - size.width();
    const int maxY = area.y() + area.height() - size.height();
    // The max is outermost on purpose. With an area starting at y 6 and 600 high, a panel 700 high
    // gives maxY -94, and the max brings the result back to 6.
    return {std::max(area.x(), std::min(maxX, origin.x())), std::max(area.y(), std::min(maxY, origin.y()))};
}

QRect PanelGeometry::historyFrame(const QRect& availableGeometry, bool anchored, QPoint point,
                                  const std::optional<QRect>& trayIconFrame, int height)
{
    const QRect area = usableArea(availableGeometry);
    QPoint origin;
    if (anchored) {
        const int iconWidth = trayIconFrame ? trayIconFrame->width() : 0;
        // The point is taken as the icon's left edge. Without an icon frame the width is 0 and the
        // panel's right edge lands on the point itself.
        origin.setX(point.x() - historyWidth + iconWidth);
        // Linux trays sit at the top or the bottom of the screen; the panel opens at the
        // tray's edge so it is next to the icon that opened it.
        const bool upwards = opensUpwards(availableGeometry, anchored, point, trayIconFrame);
        origin.setY(upwards ? area.y() + area.height() - height : area.y());
    } else {
        origin = {point.x() + pointerGap, point.y() + pointerGap};
    }
    const QSize size(historyWidth, height);
    return {clampOrigin(origin, size, area), size};
}

QRect PanelGeometry::centredFrame(const QRect& availableGeometry, int height)
{
    const QRect area = usableArea(availableGeometry);
    const QSize size(historyWidth, height);
    const QPoint origin(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    return {clampOrigin(origin, size, area), size};
}

bool PanelGeometry::opensUpwards(const QRect& availableGeometry, bool anchored, QPoint point,
                                 const std::optional<QRect>& trayIconFrame)
{
    if (!anchored) {
        return false;
    }
    const int iconCentre = trayIconFrame ? trayIconFrame->center().y() : point.y();
    return iconCentre > availableGeometry.center().y();
}

QRect PanelGeometry::resizedFrame(const QRect& frame, int height, const QRect& availableGeometry, bool upwards)
{
    const QSize size(frame.width(), height);
    // Upwards, the bottom edge is kept: y 500 with height 400 ends at 900, so a new height of 300
    // gives y 600.
    const QPoint origin(frame.x(), upwards ? frame.y() + frame.height() - height : frame.y());
    return {clampOrigin(origin, size, usableArea(availableGeometry)), size};
}

} // namespace brimlet
