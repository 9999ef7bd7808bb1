// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace brimlet {

// The rounded panel background shared by the history and preview panels: the window colour
// in a rounded rectangle. The window's shape is cut to the same rounded outline, so the
// corners are see-through with or without a compositor. Where every surface is composited
// (Wayland) a shape cuts no pixels, only input: there the panels' surfaces are translucent
// and the corners outside the outline are left clear.
class RoundedBackground final : public QWidget {
    Q_OBJECT
public:
    // Hosts content, which fills the background edge to edge.
    RoundedBackground(QWidget* content, int radius, QWidget* parent = nullptr);

    int radius() const { return m_radius; }

    // Whether the windows' surfaces are composited, so a translucent one shows what lies
    // beneath its clear pixels.
    static bool surfaceComposited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_radius;
};

// Wraps a view in the rounded background of the given radius; the result becomes the
// panel's only child.
RoundedBackground* roundedEffectBackground(QWidget* view, int radius);

} // namespace brimlet
