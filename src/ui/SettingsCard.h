// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace brimlet {

// One section of the settings: a rounded card with a heading and the section's content
// below it, and the row and caption styles every section shares.
class SettingsCard : public QFrame {
    Q_OBJECT
public:
    // A card headed by title.
    explicit SettingsCard(const QString& title, QWidget* parent = nullptr);

    // Where a section adds its rows, below the heading.
    QVBoxLayout* content() const { return m_content; }

    // A row with a label and a control; stretchControl pushes the control to the trailing
    // edge (the switch and shortcut rows), otherwise it follows the label.
    static QWidget* labelledRow(const QString& label, QWidget* control, bool stretchControl, QWidget* parent);
    // Small secondary text that wraps.
    static QLabel* caption(const QString& text, QWidget* parent);
    // Small orange text that wraps, for problems shown in place.
    static QLabel* issueCaption(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_content = nullptr;
};

} // namespace brimlet
