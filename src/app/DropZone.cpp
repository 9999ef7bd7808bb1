// SPDX-License-Identifier: MIT
#include "app/DropZone.h"

#include "model/BrimletModel.h"
#include "session/PlatformSession.h"
#include "ui/SymbolIcon.h"

#include <QDropEvent>
#include <QEvent>
#include <QIcon>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

#include <algorithm>

namespace brimlet {

namespace {

// Turns the drag events of one watched window into visible feedback and, on a drop, into a save
// through the model. An event filter routes these events to evaluate(), dragLeft() or
// performDrop(), which change the state through setFeedback(). That method also controls
// visibility and the growth animation, and announces the change. One shared timer brings the state
// back to idle, so the order of stopping it, changing the state and starting it again matters.
// Painting derives everything from the current state and m_expansion.
constexpr int headlinePixelSize = 13;
constexpr int symbolSide = 16;
constexpr int symbolGap = 6;

} // namespace

DropZone::DropZone(BrimletModel& model, std::function<FrontmostApp()> frontmost, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_frontmost(std::move(frontmost))
{
    // The zone only shows feedback; the pointer reaches the content below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(feedbackText(Feedback::idle));
    m_reset.setSingleShot(true);
    m_reset.setTimerType(Qt::PreciseTimer);
    // Both delays, after a leave and after a drop, end here, because they run on the same timer.
    connect(&m_reset, &QTimer::timeout, this, [this] { setFeedback(Feedback::idle); });
    m_appear.setStartValue(0.0);
    m_appear.setEndValue(1.0);
    m_appear.setDuration(appearMs);
    // A slight overshoot, like a spring that settles.
    m_appear.setEasingCurve(QEasingCurve(QEasingCurve::OutBack));
    connect(&m_appear, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_expansion = value.toReal();
        update();
    });
    hide();
}

DropZone::~DropZone()
{
    if (m_window) {
        m_window->removeEventFilter(this);
    }
}

void DropZone::watch(QWidget* window)
{
    if (m_watched) {
        m_watched->removeEventFilter(this);
    }
    m_watched = window;
    if (!window) {
        return;
    }
    window->setAcceptDrops(true);
    // The native window may be made (or made again) later; its events are what the drag
    // arrives as, before Qt picks a widget for them.
    window->installEventFilter(this);
    // The widget may already have its native window, in which case no later event need come to
    // attach the filter.
    attachWindow();
}

// Moves the filter to the widget's current native window, and does nothing when that has not
// changed. m_window is a QPointer, so a destroyed window reads as null here rather than as a stale
// address.
void DropZone::attachWindow()
{
    QWindow* window = m_watched ? m_watched->windowHandle() : nullptr;
    if (window == m_window) {
        return;
    }
    if (m_window) {
        m_window->removeEventFilter(this);
    }
    m_window = window;
    if (window) {
        window->installEventFilter(this);
    }
}

Qt::DropAction DropZone::acceptedOperation(const QMimeData* mimeData, const QObject* source,
                                           Qt::DropActions possible) const
{
    if (!m_model.acceptsDrops()) {
        return Qt::IgnoreAction;
    }
    // A clip dragged out of the history would only be stored again.
    if (source || !mimeData || !BrimletModel::readableDrop(*mimeData)) {
        return Qt::IgnoreAction;
    }
    // A drag offering copy and move gets copy; one offering only move or link is refused.
    return possible.testFlag(Qt::CopyAction) ? Qt::CopyAction : Qt::IgnoreAction;
}

Symbol DropZone::symbolFor(Feedback feedback)
{
    return feedback == Feedback::saved || feedback == Feedback::copied ? Symbol::checkmark : Symbol::arrowDown;
}

// Text 90 pixels wide gives 16 + 6 + 90 = 112. paintEvent() subtracts the symbol and gap again to
// get the text's width, so both must use the same font.
int DropZone::feedbackWidth(Feedback feedback) const
{
    return symbolSide + symbolGap + QFontMetrics(headlineFont()).horizontalAdvance(feedbackText(feedback));
}

QFont DropZone::headlineFont() const
{
    QFont headline = font();
    headline.setPixelSize(headlinePixelSize);
    headline.setWeight(QFont::DemiBold);
    return headline;
}

QString DropZone::feedbackText(Feedback feedback)
{
    switch (feedback) {
    case Feedback::idle:
    case Feedback::ready:
        return tr("Drop to copy");
    case Feedback::saved:
        return tr("Saved to history");
    case Feedback::copied:
        //: Said after a dropped item went to the clipboard.
        return tr("Copied");
    }
    return {};
}

// Only records the choice: nothing is shown or hidden until appear() or the next change of state.
void DropZone::setPersistent(bool persistent)
{
    m_persistent = persistent;
}

// Replays the growth without touching the feedback state, so feedbackChanged is not emitted.
void DropZone::appear()
{
    if (QWidget* parent = parentWidget()) {
        setGeometry(parent->rect());
    }
    m_expansion = 0;
    m_appear.start();
    show();
    raise();
}

// A reset already running keeps its old delay; the new values count from the next one scheduled.
void DropZone::setResetDelays(int afterExitMs, int afterDropMs)
{
    m_exitResetMs = afterExitMs;
    m_dropResetMs = afterDropMs;
}

bool DropZone::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched) {
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) {
            attachWindow();
        }
        return false;
    }
    if (watched != m_window) {
        return false;
    }
    // Every drag event of the window is the zone's: none reaches a widget of the panel, so
    // Qt's own drop handling (the search field's text drop) never sees half a drag.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // QDragEnterEvent derives from QDragMoveEvent, so the cast holds for both event types.
        evaluate(static_cast<QDragMoveEvent*>(event));
        return true;
    case QEvent::DragLeave:
        dragLeft();
        return true;
    case QEvent::Drop:
        performDrop(static_cast<QDropEvent*>(event));
        return true;
    default:
        return false;
    }
}

void DropZone::evaluate(QDragMoveEvent* event)
{
    const Qt::DropAction action = acceptedOperation(event->mimeData(), event->source(), event->possibleActions());
    if (action == Qt::CopyAction) {
        // setFeedback() returns early when the state is already ready, leaving the timer alone.
        // Without this stop, a drag that leaves and comes back after 100 ms would still drop to
        // idle at 240 ms while over the window.
        m_reset.stop();
        setFeedback(Feedback::ready);
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        setFeedback(Feedback::idle);
        event->ignore();
    }
}

// Only ready is given the exit delay: a leave arriving while saved or copied shows must not cut
// its 700 ms down to 240.
void DropZone::dragLeft()
{
    // Qt reports a drag that leaves and one that is given up alike.
    if (m_feedback == Feedback::ready) {
        scheduleFeedbackReset(m_exitResetMs);
    }
}

void DropZone::performDrop(QDropEvent* event)
{
    const QMimeData* mimeData = event->mimeData();
    // Checked afresh, since capture may have been paused after the last move was accepted.
    if (acceptedOperation(mimeData, event->source(), event->possibleActions()) != Qt::CopyAction) {
        setFeedback(Feedback::idle);
        event->ignore();
        return;
    }
    const DropResult result = m_model.saveDrop(*mimeData, m_frontmost ? m_frontmost() : FrontmostApp{});
    if (result == DropResult::none) {
        setFeedback(Feedback::idle);
        event->ignore();
        return;
    }
    setFeedback(result == DropResult::copied ? Feedback::copied : Feedback::saved);
    // Has to follow setFeedback(), which stops the timer on a change. When a second drop gives the
    // same result, setFeedback() does nothing and this restarts the full delay.
    scheduleFeedbackReset(m_dropResetMs);
    // The source learns this action; were it told move, it could remove its original.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DropZone::setFeedback(Feedback feedback)
{
    if (feedback == m_feedback) {
        return; // a pending reset stays
    }
    m_reset.stop();
    // Read before the state is overwritten: only leaving idle plays the growth, so ready to saved
    // changes the text in place.
    const bool appears = m_feedback == Feedback::idle;
    m_feedback = feedback;
    setAccessibleName(feedbackText(feedback));
    if (feedback == Feedback::idle) {
        if (m_persistent) {
            update();
        } else {
            hide();
        }
    } else {
        // The parent may have been resized since the zone was last laid over it.
        if (QWidget* parent = parentWidget()) {
            setGeometry(parent->rect());
        }
        if (appears) {
            m_expansion = 0;
            m_appear.start();
        }
        show();
        raise();
        update();
    }
    // Emitted last, so listeners see the new state and visibility. After a drop, the reset is not
    // yet scheduled at this point.
    emit feedbackChanged(feedback);
}

void DropZone::scheduleFeedbackReset(int milliseconds)
{
    m_reset.start(milliseconds);
}

void DropZone::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF zone = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    // Scaled around the top centre while it grows in.
    const qreal scale = initialScale + (1 - initialScale) * m_expansion;
    // The easing overshoots 1: the scale may follow it, but opacity has to stay between 0 and 1.
    painter.setOpacity(std::clamp(m_expansion, 0.0, 1.0));
    painter.translate(zone.center().x(), zone.top());
    painter.scale(scale, scale);
    painter.translate(-zone.center().x(), -zone.top());
    // While a drag is over it the card fills with the accent colour and its rim thickens,
    // so the pointer's arrival shows from across the screen.
    const bool over = m_feedback == Feedback::ready;
    const QColor rim = palette().color(QPalette::Highlight);
    QColor fill = palette().color(QPalette::Window);
    if (over) {
        const qreal mix = 0.35;
        // Moves each channel 35% of the way to the accent: from 1.0 towards 0.2 gives 0.72.
        fill = QColor::fromRgbF(fill.redF() + (rim.redF() - fill.redF()) * mix,
                                fill.greenF() + (rim.greenF() - fill.greenF()) * mix,
                                fill.blueF() + (rim.blueF() - fill.blueF()) * mix);
    }
    const qreal rimWidth = over ? 3.5 : 1.5;
    painter.setPen(QPen(rim, rimWidth));
    painter.setBrush(fill);
    // A pen is centred on its path, so insetting by half its width keeps the outer edge in place
    // when the rim goes from 1.5 to 3.5.
    painter.drawRoundedRect(zone.adjusted(rimWidth / 2, rimWidth / 2, -rimWidth / 2, -rimWidth / 2), cornerRadius,
                            cornerRadius);

    painter.setFont(headlineFont());
    const QString text = feedbackText(m_feedback);
    const QIcon icon = symbolIcon(symbolFor(m_feedback), palette().color(QPalette::WindowText));
    const int textWidth = feedbackWidth(m_feedback) - symbolSide - symbolGap;
    // In a widget 228 wide the centre is 114; with 90 pixels of text the row starts at 114 - 56 =
    // 58 and the text at 80.
    const int left = static_cast<int>(zone.center().x()) - (symbolSide + symbolGap + textWidth) / 2;
    const int middle = static_cast<int>(zone.center().y());
    icon.paint(&painter, QRect(left, middle - symbolSide / 2, symbolSide, symbolSide));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(left + symbolSide + symbolGap, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text);
}

} // namespace brimlet
