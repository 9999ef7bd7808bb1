// SPDX-License-Identifier: MIT
#include "app/RoundedBackground.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

namespace brimlet {

// Hosts a view edge to edge, paints a filled, rimmed rounded rectangle behind it and, on each
// resize, cuts the window to the same outline. Colours come from the palette at paint time.
RoundedBackground::RoundedBackground(QWidget* content, int radius, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content) {
        content->setParent(this);
        layout->addWidget(content);
    }
}

void RoundedBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = palette().color(QPalette::Window);
    QColor rim = palette().color(QPalette::WindowText);
    rim.setAlphaF(0.14f);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(fill);
    // A pen 1 wide is centred on its path, so the half pixel inset keeps the rim inside: at width
    // 100 the path runs from 0.5 to 99.5 and the rim covers 0 to 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

void RoundedBackground::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Without a compositor the window's corners would show black; the shape hides them.
    if (QWidget* window = this->window(); window == parentWidget() || window == this) {
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        // The outline is in this widget's coordinates, so it fits only a window that this widget
        // fills from the top left corner.
        window->setMask(QRegion(outline.toFillPolygon().toPolygon()));
    }
}

bool RoundedBackground::surfaceComposited()
{
    return QGuiApplication::platformName() == QStringLiteral("wayland");
}

RoundedBackground* roundedEffectBackground(QWidget* view, int radius)
{
    return new RoundedBackground(view, radius);
}

} // namespace brimlet
