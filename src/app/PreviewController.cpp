// SPDX-License-Identifier: MIT
#include "app/PreviewController.h"

#include "app/PreviewPanel.h"
#include "model/BrimletModel.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace brimlet {

PreviewController::PreviewController(BrimletModel& model, std::function<QPoint()> pointer, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_pointer(std::move(pointer))
{
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setTimerType(Qt::PreciseTimer);
    m_hoverTimer.setInterval(hoverDelayMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &PreviewController::hoverElapsed);
    // Made with the history panel, so the first preview builds only its own content.
    m_panel = std::make_unique<PreviewPanel>();
    m_panel->prepare();
}

PreviewController::~PreviewController() = default;

void PreviewController::historyPlaced(QWidget* history, QScreen* screen)
{
    m_history = history;
    m_screen = screen;
}

QWidget* PreviewController::visibleHistory() const
{
    return m_history && m_history->isVisible() ? m_history.data() : nullptr;
}

void PreviewController::hover(const QUuid& id, bool entered)
{
    if (!entered) {
        // A late "left" for a row that is no longer the hovered one changes nothing.
        if (m_hoveredID == id) {
            m_hoveredID.reset();
            if (!m_keyboardPreview) {
                hidePreview();
            }
        }
        return;
    }
    if (!visibleHistory()) {
        return;
    }
    m_hoveredID = id;
    m_model.setSelection(id);
    if (m_keyboardPreview) {
        return; // the selection change brings the preview along
    }
    hidePreview();
    m_pendingID = id;
    m_hoverTimer.start();
}

void PreviewController::hoverElapsed()
{
    const std::optional<QUuid> id = std::exchange(m_pendingID, std::nullopt);
    if (!id || m_hoveredID != id) {
        return;
    }
    for (const Clip& clip : m_model.clips()) {
        if (clip.id == *id) {
            showPreview(clip, m_pointer ? m_pointer() : QPoint());
            return;
        }
    }
}

void PreviewController::togglePreview()
{
    if (!m_model.selectedClip()) {
        return;
    }
    m_keyboardPreview = !m_keyboardPreview;
    hidePreview();
    if (m_keyboardPreview) {
        if (const std::optional<Clip> clip = m_model.selectedClip()) {
            showPreview(*clip, std::nullopt);
        }
    }
}

void PreviewController::selectionChanged()
{
    if (!m_keyboardPreview) {
        return;
    }
    if (const std::optional<Clip> clip = m_model.selectedClip()) {
        showPreview(*clip, std::nullopt);
    } else {
        hidePreview();
    }
}

void PreviewController::historyMoved()
{
    if (!m_keyboardPreview) {
        return;
    }
    if (const std::optional<Clip> clip = m_model.selectedClip()) {
        showPreview(*clip, std::nullopt);
    }
}

void PreviewController::showPreview(const Clip& clip, std::optional<QPoint> pointer)
{
    QWidget* history = visibleHistory();
    QScreen* screen = m_screen;
    if (!history || !screen) {
        return;
    }
    // Where the compositor places windows (Wayland), a tool tip window with a parent is a
    // popup of it, placed beside it; without one it would be placed on its own.
    if (history->windowHandle() && m_panel->winId() &&
        m_panel->windowHandle()->transientParent() != history->windowHandle()) {
        m_panel->windowHandle()->setTransientParent(history->windowHandle());
    }
    m_panel->showClip(clip, m_model, history->frameGeometry(), screen->availableGeometry(), pointer);
}

void PreviewController::hidePreview()
{
    m_hoverTimer.stop();
    m_pendingID.reset();
    m_panel->hidePreview();
}

void PreviewController::historyHidden()
{
    m_keyboardPreview = false;
    m_hoveredID.reset();
    hidePreview();
}

} // namespace brimlet
