// SPDX-License-Identifier: MIT
#include "app/HistoryPanel.h"

#include "app/PanelGeometry.h"
#include "app/RoundedBackground.h"
#include "session/WindowSystem.h"

#include <QEvent>
#include <QVBoxLayout>

namespace brimlet {

HistoryPanel::HistoryPanel(QWidget* view, const WindowSystem* windows, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_view(view)
    , m_windows(windows)
{
    setWindowTitle(tr("Clipboard History"));
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    // It may hold the keyboard itself, but Tab passes it by: it would be a stop that says nothing.
    setFocusPolicy(Qt::ClickFocus);
    if (RoundedBackground::surfaceComposited())
        setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_background = roundedEffectBackground(view, PanelGeometry::cornerRadius);
    layout->addWidget(m_background);
}

void HistoryPanel::cancelOperation()
{
    if (m_sheet) {
        m_sheet->reject();
        return;
    }
    emit cancelled();
}

void HistoryPanel::attachSheet(PanelSheet* sheet)
{
    // A QPointer, so it turns null by itself when the sheet is destroyed.
    m_sheet = sheet;
}

void HistoryPanel::endSheet()
{
    if (m_sheet) {
        // done() with the cancel code: the handler sees neither button chosen.
        m_sheet->reject();
        // Cleared here so that sheet() reports none even if the rejected object still exists.
        m_sheet = nullptr;
    }
}

void HistoryPanel::setOverlay(QWidget* overlay)
{
    m_overlay = overlay;
    if (overlay) {
        // A change of parent hides a widget, so the overlay stays invisible until something shows
        // it.
        overlay->setParent(this);
        overlay->setGeometry(rect());
        overlay->raise();
    }
}

bool HistoryPanel::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        m_activatedSinceShown = true;
    } else if (event->type() == QEvent::WindowDeactivate) {
        emit deactivated();
    } else if (event->type() == QEvent::Show) {
        m_activatedSinceShown = false;
        // Sent before the window is mapped, on every show: window managers drop the hint
        // whenever the panel is hidden.
        if (m_windows)
            m_windows->setSkipTaskbar(windowHandle());
    }
    return QWidget::event(event);
}

void HistoryPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_overlay) {
        m_overlay->setGeometry(rect());
    }
}

} // namespace brimlet
