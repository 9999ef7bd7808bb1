// SPDX-License-Identifier: MIT
#include "app/TrayController.h"

#include "AppId.h"
#include "model/BrimletModel.h"
#include "ui/SymbolIcon.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>

#include <algorithm>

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
    // What a screen reader calls the menu: its name as the icon's tool tip gives it.
    m_statusMenu->setAccessibleName(tr("Brimlet"));
    // The recent clips come first, filled in as the menu opens.
    m_recentEnd = m_statusMenu->addSeparator();
    m_recentEnd->setVisible(false);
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
    refreshStatusIcon();
    connect(&m_model, &BrimletModel::pausedChanged, this, &TrayController::refreshStatusIcon);
    connect(&m_model, &BrimletModel::pasteboardUnavailableChanged, this, &TrayController::refreshStatusIcon);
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

QString TrayController::statusIconName() const
{
    return m_model.paused() ? QStringLiteral(BRIMLET_APP_ID "-paused-symbolic")
                            : QStringLiteral(BRIMLET_APP_ID "-symbolic");
}

void TrayController::refreshStatusIcon()
{
    // By theme name, so that a StatusNotifierItem host receives the name and recolours the
    // installed symbolic icon for its panel; the drawn mark stands in where it is not installed.
    m_statusItem->setIcon(QIcon::fromTheme(statusIconName(), trayMark(m_model.paused())));
    if (m_model.paused()) {
        m_statusItem->setToolTip(tr("Brimlet — capture paused"));
    } else if (m_model.pasteboardUnavailable()) {
        m_statusItem->setToolTip(tr("Brimlet — this desktop doesn't let it read the clipboard"));
    } else {
        m_statusItem->setToolTip(tr("Brimlet"));
    }
}

void TrayController::refreshRecentClips()
{
    for (QAction* action : std::as_const(m_recentItems)) {
        m_statusMenu->removeAction(action);
        action->deleteLater();
    }
    m_recentItems.clear();
    // The whole history, not what a search in the closed panel left: the panel resets it
    // when it opens again anyway.
    if (!m_model.query().isEmpty()) {
        m_model.setQuery(QString());
    }
    if (m_model.category() != BrimletModel::Category::all) {
        m_model.setCategory(BrimletModel::Category::all);
    }
    // The list keeps pinned clips first, then the most recently used.
    const QList<Clip>& clips = m_model.clips();
    const QFontMetrics metrics(m_statusMenu->font());
    for (qsizetype i = 0; i < std::min<qsizetype>(clips.size(), recentClipCount); ++i) {
        const Clip clip = clips.at(i);
        QString title = clip.title.simplified();
        title = metrics.elidedText(title, Qt::ElideRight, metrics.averageCharWidth() * 40);
        // A title is data: an ampersand in it is no mnemonic.
        title.replace(u'&', QStringLiteral("&&"));
        auto* action = new QAction(symbolIcon(kindSymbol(clip.kind)), title, m_statusMenu.get());
        action->setToolTip(clip.title);
        action->setData(clip.id);
        connect(action, &QAction::triggered, this, [this, clip] { m_model.copy(clip); });
        m_statusMenu->insertAction(m_recentEnd, action);
        m_recentItems.append(action);
    }
    m_recentEnd->setVisible(!m_recentItems.isEmpty());
}

void TrayController::refreshStatusMenu()
{
    refreshRecentClips();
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
