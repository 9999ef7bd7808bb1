// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QRect>

#include <memory>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace brimlet {

class BrimletModel;

// The tray icon, its menu and its clicks. The icon and its tool tip show when capture is
// paused. The menu lists the five most recent clips (pinned ones first), each copied by a
// click, above the history, pause, settings and quit items; its titles follow the model
// each time it opens, and the pause item toggles capture itself; everything about windows
// is announced for the shell to do. Main thread only.
class TrayController final : public QObject {
    Q_OBJECT
public:
    static constexpr int recentClipCount = 5;

    // Makes the icon and its menu; the icon appears only when visible is true (a desktop
    // without a tray host simply never shows it).
    TrayController(BrimletModel& model, bool visible, QObject* parent = nullptr);
    ~TrayController() override;

    // Brings the menu's titles up to date; runs before the menu opens.
    void refreshStatusMenu();
    // The theme name of the icon shown now: the paused variant while capture is paused.
    QString statusIconName() const;
    // The menu's clip items, most recent first.
    const QList<QAction*>& recentItems() const { return m_recentItems; }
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
    void refreshStatusIcon();
    void refreshRecentClips();

    BrimletModel& m_model;
    std::unique_ptr<QMenu> m_statusMenu;
    QAction* m_historyItem = nullptr;
    QAction* m_pauseItem = nullptr;
    QAction* m_recentEnd = nullptr; // the separator under the clips
    QList<QAction*> m_recentItems;
    QSystemTrayIcon* m_statusItem = nullptr;
};

} // namespace brimlet
