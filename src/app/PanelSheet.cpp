// SPDX-License-Identifier: MIT
#include "app/PanelSheet.h"

#include "ui/PaletteColors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brimlet {

namespace {

// Builds a modal-looking card over its parent widget, lays it out, paints it and keeps mouse and
// keyboard input from passing through it. Texts and buttons are to be set before open(), which
// measures the card, remembers the old focus and focuses a button. A button click or Escape ends
// in done(), which hides the sheet, gives the focus back, emits finished and closes. The parent's
// resize events, seen through an event filter, place the sheet again.
constexpr int cardMargin = 12;
constexpr int cardMaxWidth = 300;
constexpr qreal cardRadius = 12;

} // namespace

PanelSheet::PanelSheet(QWidget* panel)
    : QWidget(panel)
{
    setObjectName(QStringLiteral("panelSheet"));
    // The close() at the end of done() also deletes the sheet, so a caller must not keep using a
    // plain pointer to it after finished.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    hide();

    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("sheetCard"));
    auto* layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(6);
    m_text = new QLabel(m_card);
    m_text->setObjectName(QStringLiteral("sheetText"));
    // Plain text shows markup characters in the question literally instead of interpreting them.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    QFont bold = m_text->font();
    bold.setBold(true);
    m_text->setFont(bold);
    m_informative = new QLabel(m_card);
    m_informative->setObjectName(QStringLiteral("sheetInformativeText"));
    m_informative->setTextFormat(Qt::PlainText);
    m_informative->setWordWrap(true);
    m_informative->setPalette(secondaryTextPalette(m_informative->palette()));
    layout->addWidget(m_text);
    layout->addWidget(m_informative);
    layout->addSpacing(6);
    m_buttonRow = new QWidget(m_card);
    auto* row = new QHBoxLayout(m_buttonRow);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch comes before the buttons, which pushes them to the right end of the row.
    row->addStretch(1);
    layout->addWidget(m_buttonRow);

    panel->installEventFilter(this);
}

void PanelSheet::setText(const QString& text)
{
    m_text->setText(text);
}

QString PanelSheet::text() const
{
    return m_text->text();
}

void PanelSheet::setInformativeText(const QString& text)
{
    m_informative->setText(text);
}

QString PanelSheet::informativeText() const
{
    return m_informative->text();
}

// The row owns the button and the order of calls is the order on screen. The first one added also
// takes the focus if no default is set.
QPushButton* PanelSheet::addButton(const QString& text, bool destructive)
{
    auto* button = new QPushButton(text, m_buttonRow);
    // Return presses the focused button, as in a dialog.
    button->setAutoDefault(true);
    if (destructive) {
        QPalette palette = button->palette();
        // A red that reads on light and dark buttons alike.
        const bool dark = palette.color(QPalette::Button).lightnessF() < 0.5;
        palette.setColor(QPalette::ButtonText, dark ? QColor(0xff, 0x7b, 0x72) : QColor(0xc0, 0x1c, 0x28));
        button->setPalette(palette);
    }
    connect(button, &QPushButton::clicked, this, [this, button] {
        // Stored before done(), because receivers of finished ask clickedButton() which one it
        // was: the result is 0 for every button.
        m_clicked = button;
        done(0);
    });
    m_buttonRow->layout()->addWidget(button);
    m_buttons.append(button);
    return button;
}

// Clears the default mark on the other buttons, so at most one has it; null clears it on all. It
// covers only buttons already added, and open() reads the choice.
void PanelSheet::setDefaultButton(QPushButton* button)
{
    m_default = button;
    for (QPushButton* candidate : std::as_const(m_buttons))
        candidate->setDefault(candidate == button);
}

QList<QAbstractButton*> PanelSheet::buttons() const
{
    return {m_buttons.cbegin(), m_buttons.cend()};
}

void PanelSheet::open()
{
    // Measured only now, since the card's height depends on the texts and buttons set after
    // construction.
    place();
    // Must be read before a button of the sheet takes the focus below, or done() would have
    // nowhere in the panel to return it to.
    m_previousFocus = parentWidget() ? parentWidget()->focusWidget() : nullptr;
    show();
    raise();
    // The focus lands on a button; a screen reader says the question with it.
    const QString question =
        m_informative->text().isEmpty() ? m_text->text() : m_text->text() + QLatin1Char('\n') + m_informative->text();
    for (QPushButton* button : std::as_const(m_buttons))
        button->setAccessibleDescription(question);
    // Without a default the first button is taken; value(0) gives null for an empty list, and then
    // no focus is set.
    if (QPushButton* first = m_default ? m_default.data() : m_buttons.value(0))
        first->setFocus(Qt::OtherFocusReason);
}

void PanelSheet::reject()
{
    // Result 1 with no clicked button marks a cancelled sheet.
    done(1);
}

void PanelSheet::done(int result)
{
    // A second call, such as a reject() from a receiver of finished, stops here, so finished is
    // emitted once.
    if (m_done)
        return;
    m_done = true;
    // Hidden before the focus is restored, so hiding a focused button cannot move the focus away
    // again afterwards.
    hide();
    // The keyboard goes back to where it was in the panel (the search field).
    if (m_previousFocus && m_previousFocus->isVisible())
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    // Emitted before close(), while the sheet and its clicked button can still be read.
    emit finished(result);
    close();
}

bool PanelSheet::event(QEvent* event)
{
    // Clicks outside the card land on the dimmed panel and go no further.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Returning true stops the event from travelling on to the panel. Buttons get their own
        // clicks first.
        return true;
    default:
        return QWidget::event(event);
    }
}

bool PanelSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    // The resize is not consumed, so the panel still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void PanelSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Nothing typed while the sheet is open reaches the list behind it.
    event->accept();
}

bool PanelSheet::focusNextPrevChild(bool next)
{
    if (m_buttons.isEmpty())
        return false;
    const qsizetype at = m_buttons.indexOf(qobject_cast<QPushButton*>(focusWidget()));
    const qsizetype count = m_buttons.size();
    // Wraps at both ends: with three buttons, Tab from index 2 gives 3 % 3 = 0 and Backtab from
    // index 0 gives (0 + 2) % 3 = 2. If no button has the focus, it goes to the first.
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    m_buttons.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void PanelSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Dim the panel behind the card in the colour of its own shadows.
    QColor dim = palette().color(QPalette::Shadow);
    dim.setAlpha(90);
    painter.fillRect(rect(), dim);
    QPainterPath card;
    // The half-pixel inset keeps the one-pixel outline drawn below on whole pixels inside the
    // card's bounds.
    card.addRoundedRect(QRectF(m_card->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius, cardRadius);
    painter.fillPath(card, palette().color(QPalette::Window));
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlpha(40);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(card);
}

void PanelSheet::place()
{
    auto* panel = parentWidget();
    if (!panel)
        return;
    setGeometry(panel->rect());
    // A panel 400 wide gets a card of 300 at x 50; one 200 wide gets 176 at x 12. The inner max
    // keeps the width from going negative in a very narrow panel.
    const int width = std::min(cardMaxWidth, std::max(0, panel->width() - 2 * cardMargin));
    // Wrapped labels grow taller as they get narrower, so the height is asked for at the width
    // just chosen.
    const int height = m_card->layout()->hasHeightForWidth() ? m_card->layout()->totalHeightForWidth(width)
                                                             : m_card->sizeHint().height();
    m_card->setGeometry((panel->width() - width) / 2, cardMargin, width, height);
}

} // namespace brimlet
