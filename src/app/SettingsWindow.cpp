// SPDX-License-Identifier: MIT
#include "app/SettingsWindow.h"

#include "model/BrimletModel.h"
#include "ui/SettingsLoginItem.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace brimlet {

QRect placedSettingsFrame(const QRect& visible, const QRect& current, const QSize& needed, bool centred)
{
    const int width = std::min(visible.width(), needed.width());
    const int height = std::min(visible.height(), std::max(current.height(), needed.height()));
    QPoint origin = centred ? visible.center() - QPoint(width / 2, height / 2) : current.topLeft();
    origin.setX(std::max(visible.left(), std::min(visible.left() + visible.width() - width, origin.x())));
    origin.setY(std::max(visible.top(), std::min(visible.top() + visible.height() - height, origin.y())));
    return QRect(origin, QSize(width, height));
}

SettingsWindow::SettingsWindow(BrimletModel& model, QWidget* parent)
    : SettingsWindow(model, nullptr, SettingsAbout{}, parent)
{
}

SettingsWindow::SettingsWindow(BrimletModel& model, std::unique_ptr<SettingsLoginItem> loginItem, SettingsAbout,
                               QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_model(model)
    , m_loginItem(std::move(loginItem))
{
    setWindowTitle(QStringLiteral("Brimlet Settings"));
    resize(settingsWidth, m_contentHeight);
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::showSettings()
{
    show();
    raise();
    activateWindow();
}

void SettingsWindow::placeSettings(QScreen*, bool) {}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    m_model.setRecordingShortcut(false);
    event->accept();
}

void SettingsWindow::applyContentHeight(int) {}
void SettingsWindow::placeOnCurrentScreen() {}
void SettingsWindow::updateResizeLimits(QScreen*) {}
QScreen* SettingsWindow::currentScreen() const
{
    return QGuiApplication::primaryScreen();
}

} // namespace brimlet
