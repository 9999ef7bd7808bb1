// SPDX-License-Identifier: MIT
#include "ui/SettingsCard.h"

#include "ui/PaletteColors.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace brimlet {

namespace {
constexpr int cardPadding = 15;
constexpr int cardSpacing = 12;
constexpr qreal cornerRadius = 19;

// Takes 1.5 points off but stops at 7, so a 10-point font becomes 8.5 while an 8-point one becomes
// 7 rather than 6.5. A font sized in pixels reports -1 points and also ends up at 7.
QFont captionFont(QFont font)
{
    font.setPointSizeF(std::max(7.0, font.pointSizeF() - 1.5));
    return font;
}
} // namespace

SettingsCard::SettingsCard(const QString& title, QWidget* parent)
    : QFrame(parent)
{
    // Maximum makes the size hint the upper limit for the height, so spare room in the surrounding
    // column doesn't stretch a card.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    layout->setSpacing(cardSpacing);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("cardTitle"));
    QFont headline = heading->font();
    headline.setBold(true);
    headline.setPointSizeF(headline.pointSizeF() + 1);
    heading->setFont(headline);
    heading->setAccessibleName(title);
    layout->addWidget(heading);
    // Created without a parent; addLayout below hands it to the card's own layout. Subclasses fill
    // it through content().
    m_content = new QVBoxLayout;
    m_content->setSpacing(cardSpacing);
    layout->addLayout(m_content);
}

QWidget* SettingsCard::labelledRow(const QString& label, QWidget* control, bool stretchControl, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(label, row);
    text->setBuddy(control);
    layout->addWidget(text);
    if (stretchControl) {
        layout->addStretch(1);
        layout->addWidget(control);
    } else {
        layout->addWidget(control);
        layout->addStretch(1);
    }
    // A button that says what it does keeps its words; the label tells what it is about.
    if (const auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().isEmpty()) {
        // Texts a caller has already set win over the label. A switch without words of its own
        // takes the other branch and gets the label as its name.
        if (control->accessibleDescription().isEmpty())
            control->setAccessibleDescription(label);
    } else if (control->accessibleName().isEmpty()) {
        control->setAccessibleName(label);
    }
    return row;
}

QLabel* SettingsCard::caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(captionFont(label->font()));
    label->setPalette(secondaryTextPalette(label->palette()));
    return label;
}

QLabel* SettingsCard::issueCaption(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(captionFont(label->font()));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xE6, 0x7E, 0x22));
    label->setPalette(palette);
    // Starts empty and explicitly hidden, so showing the card doesn't reveal it. The owning card
    // sets text and visibility together.
    label->hide();
    return label;
}

void SettingsCard::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel is taken off each side to keep the outline inside the widget: at a width of 200
    // the path runs from 0.5 to 199.5.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    // The palette's lightness picks the direction: above 128 the fill is darkened slightly, at 128
    // or below it is lightened. Reading it on each paint lets the card follow a palette change.
    const QColor window = palette().color(QPalette::Window);
    // The regular material: a shade off the window background, with a faint edge.
    painter.fillPath(shape, window.lightness() > 128 ? window.darker(106) : window.lighter(125));
    painter.setPen(QPen(palette().color(QPalette::Mid), 0.5));
    painter.drawPath(shape);
}

} // namespace brimlet
