// SPDX-License-Identifier: MIT
#include "app/TrayController.h"

#include "model/BrimletModel.h"
#include "ui/SymbolIcon.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>

namespace brimlet {

namespace {

// Announces a right press on an embedded tray icon before the icon opens its menu: a
// history panel hidden after the menu is up would close the menu again as it gives up the
// keyboard.
class TrayPressFilter final : public QObject {
public:
    explicit TrayPressFilter(TrayController& tray)
        : QObject(&tray)
        , m_tray(tray)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && watched->isWidgetType() &&
            qstrcmp(watched->metaObject()->className(), "QSystemTrayIconSys") == 0) {
            emit m_tray.menuOpening();
        }
        return false;
    }

private:
    TrayController& m_tray;
};

} // namespace

TrayController::TrayController(BrimletModel& model, bool visible, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_statusMenu(std::make_unique<QMenu>())
{
    m_historyItem = m_statusMenu->addAction(tr("Open History"), this, &TrayController::openHistoryRequested);
    m_pauseItem = m_statusMenu->addAction(tr("Pause Capture"), this, [this] { m_model.togglePause(); });
    m_statusMenu->addSeparator();
    QAction* settings = m_statusMenu->addAction(tr("Settings…"), this, &TrayController::settingsRequested);
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    QAction* quitItem = m_statusMenu->addAction(tr("Quit Brimlet"), this, &TrayController::quitRequested);
    quitItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The shortcuts are shown in the menu; the key filter does the work, so they must not
    // fire a second time from the menu.
    for (QAction* action : {settings, quitItem}) {
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    connect(m_statusMenu.get(), &QMenu::aboutToShow, this, &TrayController::refreshStatusMenu);

    // By theme name, so that a StatusNotifierItem host receives the name and recolours the
    // installed symbolic icon for its panel; the drawn mark stands in where it is not installed.
    m_statusItem = new QSystemTrayIcon(this);
    m_statusItem->setIcon(QIcon::fromTheme(QStringLiteral("me.zembrolastine.brimlet-symbolic"), trayMark()));
    m_statusItem->setToolTip(tr("Brimlet"));
    m_statusItem->setContextMenu(m_statusMenu.get());
    qApp->installEventFilter(new TrayPressFilter(*this));
    connect(m_statusItem, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Context) {
            // The tray opens the menu itself.
            emit menuOpening();
        } else if (reason == QSystemTrayIcon::Trigger) {
            emit clicked();
        }
    });
    // Without a tray host the icon simply does not appear; capture, the hot key and
    // reopening through a second launch still work.
    if (visible) {
        m_statusItem->show();
    }
}

TrayController::~TrayController() = default;

void TrayController::refreshStatusMenu()
{
    m_pauseItem->setText(m_model.paused() ? tr("Resume Capture") : tr("Pause Capture"));
    const auto& shortcut = m_model.configuredShortcut();
    if (shortcut && m_model.shortcutActive()) {
        m_historyItem->setText(tr("Open History") + QStringLiteral("    ") + shortcut->displayText());
    } else {
        m_historyItem->setText(tr("Open History"));
    }
}

std::optional<QRect> TrayController::statusButtonFrame() const
{
    if (!m_statusItem->isVisible()) {
        return std::nullopt;
    }
    const QRect frame = m_statusItem->geometry();
    if (!frame.isValid() || frame.isEmpty()) {
        return std::nullopt;
    }
    return frame;
}

} // namespace brimlet
