// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QRect>

#include <memory>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace brimlet {

class BrimletModel;

// The tray icon, its menu and its clicks. The menu's titles follow the model each time it
// opens, and the pause item toggles capture itself; everything about windows is announced
// for the shell to do. Main thread only.
class TrayController final : public QObject {
    Q_OBJECT
public:
    // Makes the icon and its menu; the icon appears only when visible is true (a desktop
    // without a tray host simply never shows it).
    TrayController(BrimletModel& model, bool visible, QObject* parent = nullptr);
    ~TrayController() override;

    // Brings the menu's titles up to date; runs before the menu opens.
    void refreshStatusMenu();
    // The icon's frame on the screen when the tray reports one.
    std::optional<QRect> statusButtonFrame() const;

    QSystemTrayIcon* statusItem() const { return m_statusItem; }
    QMenu* statusMenu() const { return m_statusMenu.get(); }

signals:
    // A left click on the icon.
    void clicked();
    // The menu is about to open over the desktop: the history panel must go first.
    void menuOpening();
    // "Open History".
    void openHistoryRequested();
    // "Settings…".
    void settingsRequested();
    // "Quit Brimlet".
    void quitRequested();

private:
    BrimletModel& m_model;
    std::unique_ptr<QMenu> m_statusMenu;
    QAction* m_historyItem = nullptr;
    QAction* m_pauseItem = nullptr;
    QSystemTrayIcon* m_statusItem = nullptr;
};

} // namespace brimlet
