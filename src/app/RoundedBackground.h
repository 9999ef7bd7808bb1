// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace brimlet {

// The rounded panel background shared by the history and preview panels: the window colour
// in a rounded rectangle. The window's shape is cut to the same rounded outline, so the
// corners are see-through with or without a compositor.
class RoundedBackground final : public QWidget {
    Q_OBJECT
public:
    // Hosts content, which fills the background edge to edge.
    RoundedBackground(QWidget* content, int radius, QWidget* parent = nullptr);

    int radius() const { return m_radius; }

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
