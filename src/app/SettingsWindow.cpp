// SPDX-License-Identifier: MIT
#include "app/SettingsWindow.h"

#include "AppId.h"
#include "app/BuildInfo.h"
#include "app/LoginItem.h"
#include "model/BrimletModel.h"
#include "ui/SettingsLoginItem.h"
#include "ui/SettingsView.h"
#include "ui/SymbolIcon.h"
#include "update/WebsiteUpdate.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace brimlet {

namespace {

SettingsAbout buildAbout()
{
    SettingsAbout about;
    const QString version = QString::fromUtf8(BuildInfo::version);
    const QString build = QString::fromUtf8(BuildInfo::build);
    if (!version.isEmpty())
        about.version = version;
    if (!build.isEmpty())
        about.build = build;
    about.privacyPolicy = QString::fromUtf8(BuildInfo::privacyPolicyURL);
    about.updatesAllowed = WebsiteUpdate::isDistributionSigned();
    about.updateEndpoint = WebsiteUpdate::defaultEndpoint();
    return about;
}

} // namespace

QRect placedSettingsFrame(const QRect& visible, const QRect& current, const QSize& needed, bool centred)
{
    const int width = std::min(visible.width(), needed.width());
    const int height = std::min(visible.height(), std::max(current.height(), needed.height()));
    QPoint origin =
        centred ? QPoint(visible.x() + (visible.width() - width) / 2, visible.y() + (visible.height() - height) / 2)
                : current.topLeft();
    origin.setX(std::max(visible.x(), std::min(visible.x() + visible.width() - width, origin.x())));
    origin.setY(std::max(visible.y(), std::min(visible.y() + visible.height() - height, origin.y())));
    return QRect(origin, QSize(width, height));
}

SettingsWindow::SettingsWindow(BrimletModel& model, QWidget* parent)
    : SettingsWindow(model,
                     std::make_unique<LoginItem>(LoginItem::defaultEntryPath(),
                                                 LoginItem::autostartProgram(QCoreApplication::applicationFilePath(),
                                                                             QProcessEnvironment::systemEnvironment())),
                     buildAbout(), parent)
{
}

SettingsWindow::SettingsWindow(BrimletModel& model, std::unique_ptr<SettingsLoginItem> loginItem, SettingsAbout about,
                               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_model(model)
    , m_loginItem(std::move(loginItem))
{
    setWindowTitle(tr("Brimlet Settings"));
    // The installed application icon, else the tray's own mark; never the toolkit's default.
    setWindowIcon(QIcon::fromTheme(QStringLiteral(BRIMLET_APP_ID), trayMark()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window's title bar covers none of the content on this desktop.
    const int titlebarInset = 0;
    m_view = new SettingsView(model, titlebarInset, *m_loginItem, std::move(about), this);
    // Applied in a later turn of the event loop, not inside the view's layout pass.
    connect(m_view, &SettingsView::contentHeightChanged, this, &SettingsWindow::applyContentHeight,
            Qt::QueuedConnection);
    layout->addWidget(m_view);
    resize(settingsWidth, m_contentHeight);

    const auto watchScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, [this] {
            if (isVisible())
                placeOnCurrentScreen();
        });
    };
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, watchScreen);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] {
        if (isVisible())
            placeOnCurrentScreen();
    });
}

SettingsWindow::~SettingsWindow()
{
    // The view refers to the login item, which goes before the base class deletes children.
    delete m_view;
}

void SettingsWindow::showSettings()
{
    const bool wasVisible = isVisible();
    // The autostart entry may have been changed from outside since the window was last seen.
    m_view->refreshLoginStatus();
    QScreen* screen = wasVisible && this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize frameBefore = frameGeometry().size() - geometry().size();
    placeSettings(screen, !wasVisible);
    show();
    // The frame becomes known once the window is shown; place again to account for it.
    if (frameGeometry().size() - geometry().size() != frameBefore)
        placeSettings(screen, !wasVisible);
    if (!m_watchingWindowScreen && windowHandle()) {
        m_watchingWindowScreen = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] {
            if (isVisible())
                placeOnCurrentScreen();
        });
    }
    raise();
    activateWindow();
}

void SettingsWindow::placeSettings(QScreen* screen, bool centred)
{
    if (!screen)
        return;
    const QRect visible = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    // The window manager's frame around the content; none before the window is mapped.
    const QSize frameExtra(frame.width() - client.width(), frame.height() - client.height());
    // Opening starts at the content width; while the window is open the width is the user's.
    const int width = centred ? settingsWidth : client.width();
    const QSize needed = QSize(width, m_contentHeight) + frameExtra;
    const QRect placed = placedSettingsFrame(visible, frame, needed, centred);

    // Resize limits first, so they do not clamp the size set below.
    setMaximumSize(visible.size() - frameExtra);
    setMinimumHeight(std::max(0, std::min(visible.height(), needed.height()) - frameExtra.height()));
    if (QGuiApplication::platformName() == QStringLiteral("wayland")) {
        // The compositor places and may tile windows: a fixed width makes a tiling one
        // float the window at its natural size, and no output stretches the cards.
        const int fixed = std::min(visible.width(), settingsWidth);
        setMinimumWidth(fixed);
        setMaximumWidth(fixed);
    }
    if (placed != frame) {
        resize(placed.size() - frameExtra);
        move(placed.topLeft());
    }
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    // A recording in progress ends with the window, without storing a shortcut.
    m_model.setRecordingShortcut(false);
    event->accept();
}

void SettingsWindow::applyContentHeight(int height)
{
    if (height <= 0 || height == m_contentHeight)
        return;
    m_contentHeight = height;
    placeOnCurrentScreen();
}

void SettingsWindow::placeOnCurrentScreen()
{
    placeSettings(currentScreen(), false);
}

QScreen* SettingsWindow::currentScreen() const
{
    QScreen* own = screen();
    return own ? own : QGuiApplication::primaryScreen();
}

} // namespace brimlet
