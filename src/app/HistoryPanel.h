// SPDX-License-Identifier: MIT
#pragma once

#include "app/PanelSheet.h"

#include <QPointer>
#include <QWidget>

namespace brimlet {

class RoundedBackground;
class WindowSystem;

// The floating history window: frameless, always on top, a tool window that takes the
// keyboard although it has no title bar, and that taskbars and pagers leave out. It is created once and only ever
// hidden. A confirmation shown on it is its "sheet": while one is open, Escape goes to it and losing the focus does not
// hide the panel.
class HistoryPanel final : public QWidget {
    Q_OBJECT
public:
    // Hosts the view on the rounded background; windows (none in tests) keeps it out of
    // taskbars.
    explicit HistoryPanel(QWidget* view, const WindowSystem* windows = nullptr, QWidget* parent = nullptr);

    // Escape: dismisses an open confirmation (its own Escape), else announces cancelled().
    void cancelOperation();

    // The confirmation shown on the panel, or null.
    PanelSheet* sheet() const { return m_sheet; }
    // Attaches a confirmation; it is forgotten once it closes.
    void attachSheet(PanelSheet* sheet);
    // Closes an open confirmation as cancelled.
    void endSheet();

    // Lays a widget (the drop zone) over the whole content; it keeps covering the content
    // when the panel resizes, and shows and hides on its own.
    void setOverlay(QWidget* overlay);
    QWidget* overlay() const { return m_overlay; }

    // The view the panel hosts.
    QWidget* view() const { return m_view; }

    // Whether the panel has had the keyboard since it was last shown.
    bool activatedSinceShown() const { return m_activatedSinceShown; }

signals:
    // The panel stopped being the active window.
    void deactivated();
    // Escape while no confirmation is open.
    void cancelled();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<PanelSheet> m_sheet;
    QPointer<QWidget> m_overlay;
    QWidget* m_view;
    const WindowSystem* m_windows;
    bool m_activatedSinceShown = false;
    RoundedBackground* m_background;
};

} // namespace brimlet
