// SPDX-License-Identifier: MIT
#pragma once

#include "ui/SymbolIcon.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QWindow;

namespace brimlet {

struct FrontmostApp;

class BrimletModel;

// The history panel's drop target: content dragged onto the panel is saved to the history
// and put on the clipboard. It accepts drags that carry a type the capture reads, refuses
// drags that started in this application and every drag while capture is paused or the
// history store is missing or failing, hands a drop to the model through a board over the
// drop's data, and shows how it went ("Drop to copy", "Saved to history", "Copied") laid
// over the panel's content, returning to idle 240 ms after a drag leaves and 700 ms after
// a drop. Main thread only.
class DropZone final : public QWidget {
    Q_OBJECT
public:
    // idle: nothing shown; ready: an acceptable drag is over the panel; saved: the drop was
    // stored; copied: stored and also put on the clipboard.
    enum class Feedback { idle, ready, saved, copied };
    Q_ENUM(Feedback)

    static constexpr int exitResetMs = 240;
    static constexpr int dropResetMs = 700;
    static constexpr int cornerRadius = 22;
    static constexpr int padding = 4;
    static constexpr qreal initialScale = 0.72;
    static constexpr int appearMs = 280;

    // frontmost names the application a drop is attributed to.
    DropZone(BrimletModel& model, std::function<FrontmostApp()> frontmost, QWidget* parent = nullptr);
    ~DropZone() override;

    // Takes the drags of a top-level window: every drag over it reaches this zone, before
    // any of its widgets.
    void watch(QWidget* window);

    // The operation a drag gets: none while paused, without a store, with storage failing,
    // for a drag started in this application (a source object) or one with nothing
    // readable; otherwise copy when the drag allows copying.
    Qt::DropAction acceptedOperation(const QMimeData* mimeData, const QObject* source, Qt::DropActions possible) const;

    // The state shown now.
    Feedback feedback() const { return m_feedback; }
    // The text the zone shows for a state.
    static QString feedbackText(Feedback feedback);
    // The width the symbol and the text of a state take, which the zone centres.
    int feedbackWidth(Feedback feedback) const;
    // The symbol beside the text: the arrow while waiting for a drop, the check mark after.
    static Symbol symbolFor(Feedback feedback);
    // Whether the zone is still growing in after leaving idle.
    bool appearing() const { return m_appear.state() == QAbstractAnimation::Running; }
    // Whether a return to idle is pending.
    bool resetPending() const { return m_reset.isActive(); }
    // A zone that stays up in idle too, showing "Drop to copy" (the drop panel's), and is
    // hidden by its owner.
    void setPersistent(bool persistent);
    // Shows the zone and lets it grow in again.
    void appear();
    // The two returns to idle; tests shorten them.
    void setResetDelays(int afterExitMs, int afterDropMs);

signals:
    // The state changed.
    void feedbackChanged(brimlet::DropZone::Feedback feedback);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont headlineFont() const;
    void attachWindow();
    void evaluate(QDragMoveEvent* event);
    void dragLeft();
    void performDrop(QDropEvent* event);
    void setFeedback(Feedback feedback);
    void scheduleFeedbackReset(int milliseconds);

    BrimletModel& m_model;
    std::function<FrontmostApp()> m_frontmost;
    QPointer<QWidget> m_watched;
    QPointer<QWindow> m_window;
    Feedback m_feedback = Feedback::idle;
    QTimer m_reset;
    QVariantAnimation m_appear; // 0 to 1: the zone grows down from its top edge and fades in
    qreal m_expansion = 1;
    bool m_persistent = false;
    int m_exitResetMs = exitResetMs;
    int m_dropResetMs = dropResetMs;
};

} // namespace brimlet
