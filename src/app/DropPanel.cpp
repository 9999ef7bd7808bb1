// SPDX-License-Identifier: MIT
#include "app/DropPanel.h"

#include "app/DropZone.h"
#include "model/BrimletModel.h"
#include "session/WindowSystem.h"
#include "ui/ClipListView.h"

#include <QEvent>
#include <QPainterPath>
#include <QRegion>
#include <QWindow>

#include <algorithm>

namespace brimlet {

DropPanel::DropPanel(BrimletModel& model, std::function<FrontmostApp()> frontmost,
                     std::function<std::optional<bool>()> buttonsDown, const WindowSystem* windows, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_model(model)
    , m_buttonsDown(std::move(buttonsDown))
    , m_windows(windows)
{
    setWindowTitle(tr("Drop to Copy"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(panelWidth, panelHeight);
    m_zone = new DropZone(model, std::move(frontmost), this);
    m_zone->setPersistent(true);
    m_zone->setGeometry(rect());
    winId();
    m_zone->watch(this);
    // Installed after the zone's filter, so it sees each drag event first.
    windowHandle()->installEventFilter(this);

    m_quiet.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, &DropPanel::dismiss);
    m_buttons.setInterval(buttonPollMs);
    connect(&m_buttons, &QTimer::timeout, this, &DropPanel::checkButtons);
    // After a drop's feedback, the panel goes with it.
    connect(m_zone, &DropZone::feedbackChanged, this, [this](DropZone::Feedback feedback) {
        const bool afterDrop =
            m_lastFeedback == DropZone::Feedback::saved || m_lastFeedback == DropZone::Feedback::copied;
        m_lastFeedback = feedback;
        if (feedback == DropZone::Feedback::idle && afterDrop)
            dismiss();
    });
}

bool DropPanel::canStore() const
{
    return m_model.acceptsDrops();
}

QRect DropPanel::placement(const QRect& available, std::optional<QRect> trayFrame)
{
    // One past the last column, unlike QRect::right(), so subtracting a width gives a left edge
    // directly.
    const int right = available.x() + available.width();
    const int bottom = available.y() + available.height();
    int x = 0;
    int y = 0;
    if (trayFrame) {
        const QRect& r = *trayFrame;
        // An icon at x 1000, 24 wide, has the integer centre 1011; adding 1 gives its true middle
        // 1012, and the 228 wide panel starts at 898.
        x = r.center().x() + 1 - panelWidth / 2;
        const bool lower = r.center().y() > available.center().y();
        y = lower ? r.top() - panelHeight : r.bottom() + 1;
    } else {
        x = right - cornerMargin - panelWidth;
        y = available.y() + cornerMargin;
    }
    // In an area from 0 to 1920 an x of 1850 becomes 1692. The outer max wins, so in an area
    // narrower than the panel the left edge stays visible.
    x = std::max(available.x(), std::min(right - panelWidth, x));
    y = std::max(available.y(), std::min(bottom - panelHeight, y));
    return QRect(x, y, panelWidth, panelHeight);
}

void DropPanel::dragStarted(const QRect& available, std::optional<QRect> trayFrame)
{
    // A clip dragged out of the history would only be stored again.
    if (!canStore() || ClipListView::dragging())
        return;
    // A panel already on screen skips this and just has its timers restarted, so it neither moves
    // nor emits shown again.
    if (!isVisible()) {
        m_over = false;
        m_releasedOver.invalidate();
        setGeometry(placement(available, trayFrame));
        show();
        raise();
        m_zone->appear();
        emit shown();
    }
    m_quiet.start(m_quietMs);
    m_buttons.start();
}

void DropPanel::checkButtons()
{
    const std::optional<bool> down = m_buttonsDown ? m_buttonsDown() : std::nullopt;
    const DropZone::Feedback feedback = m_zone->feedback();
    if (feedback == DropZone::Feedback::saved || feedback == DropZone::Feedback::copied) {
        m_buttons.stop(); // the feedback's own reset ends it
        return;
    }
    if (!down || *down) {
        m_releasedOver.invalidate();
        // Held buttons are the drag going on, however slowly it moves: only where the
        // buttons cannot be read does the quiet time end it.
        if (down)
            m_quiet.stop();
        return;
    }
    // Released: a drop elsewhere, or given up. Over the panel the drop is on its way.
    if (!m_over) {
        dismiss();
        return;
    }
    if (!m_releasedOver.isValid())
        m_releasedOver.start();
    else if (m_releasedOver.elapsed() > dropGraceMs)
        dismiss();
}

void DropPanel::dismiss()
{
    // The timers stop even when the panel is already hidden, but dismissed is emitted just once
    // for each showing.
    m_quiet.stop();
    m_buttons.stop();
    m_over = false;
    if (isVisible()) {
        hide();
        emit dismissed();
    }
}

bool DropPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            m_over = true;
            m_quiet.stop();
            break;
        case QEvent::DragLeave:
            m_over = false;
            if (!m_buttonsDown || !m_buttonsDown())
                m_quiet.start(m_quietMs);
            break;
        case QEvent::Drop:
            m_over = false;
            m_quiet.stop();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool DropPanel::event(QEvent* event)
{
    if (event->type() == QEvent::Show) {
        // Sent before every map: window managers forget the hint while it is hidden.
        if (m_windows)
            m_windows->setSkipTaskbar(windowHandle());
    }
    return QWidget::event(event);
}

void DropPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_zone->setGeometry(rect());
    // The zone's rounded card is the window's shape, as the history panel's background is.
    QPainterPath outline;
    const QRectF card =
        QRectF(rect()).adjusted(DropZone::padding, DropZone::padding, -DropZone::padding, -DropZone::padding);
    outline.addRoundedRect(card, DropZone::cornerRadius, DropZone::cornerRadius);
    // A region holds whole pixels, hence the conversion to an integer polygon. Outside the mask
    // the window neither paints nor receives the pointer.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

} // namespace brimlet
