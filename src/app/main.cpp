// SPDX-License-Identifier: MIT
#include "app/AppDelegate.h"
#include "app/DesktopSession.h"
#include "clip/ImageProbe.h"
#include "platform/PlatformSession.h"

#include <QApplication>

namespace {

// Nothing reaches stderr: Qt's own warnings can carry paths and window titles.
void discardMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(discardMessage);
    // Process-wide, so it is set once before any thumbnail thread starts.
    brimlet::applyImageAllocationLimit();
    brimlet::chooseQtPlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimlet"));
    QApplication::setApplicationVersion(QStringLiteral(BRIMLET_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("me.zembrolastine.brimlet"));
    // A tray application: closing the settings window or a confirmation must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    brimlet::DesktopSession session;
    brimlet::AppEnvironment environment = session.environment();
    // Without a directory of the user's own, a running copy cannot be found safely.
    if (environment.runtimeDirectory.isEmpty()) {
        return 1;
    }
    brimlet::AppDelegate delegate(std::move(environment));
    switch (delegate.launch()) {
    case brimlet::AppDelegate::Launch::running:
        break;
    case brimlet::AppDelegate::Launch::handedOver:
        return 0;
    case brimlet::AppDelegate::Launch::failed:
        return 1;
    }
    session.connectChanges(delegate);
    return QApplication::exec();
}
