// SPDX-License-Identifier: MIT
#pragma once

#include "app/DropZone.h"

#include <QElapsedTimer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace brimlet {

class BrimletModel;
class WindowSystem;

// The drop panel: a small window beside the tray icon that appears when a drag starts
// anywhere on the desktop (a program took XdndSelection) and takes the drop, since tray
// icons take none. It shows only while capture could store a drop, never for a drag
// started in this process, and stays for as long as the drag lasts (a pointer button is
// held), however long it takes to arrive. It goes away when the drag ends: every pointer
// button up while the drag is not over it, or a drop (after its feedback); only where the
// buttons cannot be read, after 2 s with no drag over it. It never takes the keyboard.
// Main thread only.
class DropPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 228;
    static constexpr int panelHeight = 84;
    static constexpr int quietHideMs = 2000;
    static constexpr int buttonPollMs = 40;
    // How long a drop may follow the buttons' release over the panel.
    static constexpr int dropGraceMs = 1000;
    // Its distance from the work area's edges where no tray icon tells where to be.
    static constexpr int cornerMargin = 8;

    // buttonsDown tells whether a pointer button is held (none when it cannot tell);
    // windows (none in tests) keeps the panel out of taskbars.
    DropPanel(BrimletModel& model, std::function<FrontmostApp()> frontmost,
              std::function<std::optional<bool>()> buttonsDown, const WindowSystem* windows = nullptr,
              QWidget* parent = nullptr);

    // A drag started: shows the panel where placement puts it, unless nothing could be
    // stored or the drag is our own. A panel already shown stays where it is.
    void dragStarted(const QRect& available, std::optional<QRect> trayFrame);
    // Where the panel goes in the work area: centred on the tray icon, above it when the
    // icon is in the lower half of the screen and below it otherwise, kept inside the
    // area; without an icon, in the area's top-right corner.
    static QRect placement(const QRect& available, std::optional<QRect> trayFrame);

    DropZone& zone() const { return *m_zone; }
    // The quiet time before it hides; tests shorten it.
    void setQuietHideMs(int milliseconds) { m_quietMs = milliseconds; }

signals:
    void shown();
    void dismissed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void checkButtons();
    void dismiss();
    bool canStore() const;

    BrimletModel& m_model;
    std::function<std::optional<bool>()> m_buttonsDown;
    const WindowSystem* m_windows;
    DropZone* m_zone = nullptr;
    QTimer m_quiet;
    QTimer m_buttons;
    QElapsedTimer m_releasedOver; // since the buttons went up with the drag over the panel
    bool m_over = false;
    DropZone::Feedback m_lastFeedback = DropZone::Feedback::idle;
    int m_quietMs = quietHideMs;
};

} // namespace brimlet
