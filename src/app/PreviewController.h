// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QScreen;
class QWidget;

namespace brimlet {

class BrimletModel;
class PreviewPanel;

// When the preview panel shows which clip: after the pointer rests on a row for 240 ms
// (hover preview), or for the selected row while the keyboard preview is on, following the
// selection. Owns the preview panel (made hidden at once) and the one pending hover
// delay, a main-thread timer that hiding cancels. Main thread only.
class PreviewController final : public QObject {
    Q_OBJECT
public:
    static constexpr int hoverDelayMs = 240;

    // The pointer is asked for the global position a hover preview is placed by.
    PreviewController(BrimletModel& model, std::function<QPoint()> pointer, QObject* parent = nullptr);
    ~PreviewController() override;

    // The history panel was placed on a screen: previews show beside it while it is visible.
    void historyPlaced(QWidget* history, QScreen* screen);

    // The history view's hover callback: the pointer entered (or left) the row of the clip.
    void hover(const QUuid& id, bool entered);
    // The keyboard preview toggle (Control+Y, the Preview button): does nothing without a
    // selected clip.
    void togglePreview();
    // The history view's selection callback: the keyboard preview follows the selection.
    void selectionChanged();
    // The history panel moved or changed size: a keyboard preview follows it.
    void historyMoved();
    // Shows the clip beside the history panel; a pointer position makes it a hover preview.
    // Nothing happens while the history panel is hidden or has no screen.
    void showPreview(const Clip& clip, std::optional<QPoint> pointer);
    // Cancels a pending hover, forgets the shown clip and hides the panel.
    void hidePreview();
    // The history panel went away: the keyboard preview goes off, the hovered row is
    // forgotten and the preview hidden.
    void historyHidden();

    // Whether the keyboard preview is on.
    bool keyboardPreview() const { return m_keyboardPreview; }
    // The row the pointer is over, or none.
    const std::optional<QUuid>& hoveredID() const { return m_hoveredID; }
    // Whether a hover delay is running.
    bool hoverPending() const { return m_hoverTimer.isActive(); }
    // The delay before a hover preview; tests shorten it.
    void setHoverDelay(int milliseconds) { m_hoverTimer.setInterval(milliseconds); }
    // The panel; hidden until the first preview.
    PreviewPanel* panel() const { return m_panel.get(); }

private:
    QWidget* visibleHistory() const;
    void hoverElapsed();

    BrimletModel& m_model;
    std::function<QPoint()> m_pointer;
    QPointer<QWidget> m_history;
    QPointer<QScreen> m_screen;
    std::unique_ptr<PreviewPanel> m_panel;
    QTimer m_hoverTimer;
    std::optional<QUuid> m_hoveredID;
    std::optional<QUuid> m_pendingID; // the row the running delay is for
    bool m_keyboardPreview = false;
};

} // namespace brimlet
