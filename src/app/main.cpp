// SPDX-License-Identifier: MIT
#include "app/AppDelegate.h"
#include "app/DesktopSession.h"
#include "app/SingleInstance.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Diagnostics.h"
#include "cli/RequestChannel.h"
#include "clip/ImageProbe.h"
#include "model/BrimletModel.h"
#include "platform/PlatformSession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

using brimlet::Invocation;

QtMessageHandler diagnosticsHandler = nullptr;
// The variable that names the display Qt is about to connect to, while it starts.
const char* displayVariable = nullptr;

// Qt ends the process when its platform plugin cannot reach the display; say which
// variable named it instead of aborting without a word.
void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && displayVariable) {
        brimlet::printFailure(stderr, QStringLiteral("could not connect to the display named by %1; check that "
                                                     "the desktop session is running and %1 is right")
                                          .arg(QLatin1String(displayVariable)));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (diagnosticsHandler) {
        diagnosticsHandler(type, context, message);
    }
}

// Which variable the display comes from, or a failure line when it is missing.
QString checkDisplay(const char*& variable)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.startsWith("xcb")) {
        variable = "DISPLAY";
        return x11 ? QString() : QStringLiteral("no display: DISPLAY is not set; start Brimlet inside an X11 session");
    }
    if (platform.startsWith("wayland")) {
        variable = "WAYLAND_DISPLAY";
        return wayland ? QString()
                       : QStringLiteral("no display: WAYLAND_DISPLAY is not set; start Brimlet inside a Wayland "
                                        "session");
    }
    if (platform.isEmpty()) {
        variable = wayland ? "WAYLAND_DISPLAY" : "DISPLAY";
        return (x11 || wayland) ? QString()
                                : QStringLiteral("no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start "
                                                 "Brimlet inside a desktop session");
    }
    return {};
}

// What this session offers, for the status report.
brimlet::SessionReport sessionReport()
{
    const brimlet::SessionProbe probe = brimlet::probeSession();
    brimlet::SessionReport report;
    switch (probe.kind) {
    case brimlet::SessionKind::x11:
        report.session = QStringLiteral("x11");
        break;
    case brimlet::SessionKind::wayland:
        report.session = QStringLiteral("wayland");
        break;
    case brimlet::SessionKind::gnome:
        report.session = QStringLiteral("gnome");
        break;
    case brimlet::SessionKind::none:
        report.session = QStringLiteral("none");
        break;
    }
    report.backend = probe.backend;
    switch (probe.access) {
    case brimlet::ClipboardAccess::standard:
        report.access = QStringLiteral("standard");
        break;
    case brimlet::ClipboardAccess::allowed:
        report.access = QStringLiteral("allowed");
        break;
    case brimlet::ClipboardAccess::ask:
        report.access = QStringLiteral("ask");
        break;
    case brimlet::ClipboardAccess::denied:
        report.access = QStringLiteral("denied");
        break;
    }
    report.reason = probe.reason;
    return report;
}

brimlet::CommandContext commandContext()
{
    brimlet::CommandContext context;
    context.runtimeDirectory = brimlet::SingleInstance::runtimeDirectory();
    context.databasePath = brimlet::BrimletModel::defaultDatabasePath();
    context.preferencesPath = brimlet::BrimletModel::defaultPreferencesPath();
    context.version = QStringLiteral(BRIMLET_VERSION);
    context.session = sessionReport();
    return context;
}

void setNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("Brimlet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRIMLET_VERSION));
}

// Asks a running copy to reopen, show or toggle its panel; true when one answered.
bool forward(const Invocation& invocation, int argc, char** argv, int& exitCode)
{
    QCoreApplication core(argc, argv);
    setNames();
    Invocation asked = invocation;
    if (asked.command == Invocation::Command::launch) {
        asked.command = Invocation::Command::show;
    }
    return brimlet::forwardToRunningCopy(asked, commandContext(), exitCode);
}

int runApplication(const Invocation& invocation, int argc, char** argv)
{
    if (int exitCode = 0; forward(invocation, argc, argv, exitCode)) {
        return exitCode;
    }
    const QString runtimeDirectory = brimlet::SingleInstance::runtimeDirectory();
    // Without a directory of the user's own, a running copy cannot be found safely.
    if (runtimeDirectory.isEmpty()) {
        brimlet::printFailure(stderr, QStringLiteral("no private runtime directory: XDG_RUNTIME_DIR is not set or "
                                                     "is open to other users; it must be yours with mode 0700"));
        return 1;
    }
    if (const QString problem = checkDisplay(displayVariable); !problem.isEmpty()) {
        brimlet::printFailure(stderr, problem);
        return 1;
    }
    brimlet::chooseQtPlatform();
    diagnosticsHandler = qInstallMessageHandler(startupMessage);
    QApplication application(argc, argv);
    displayVariable = nullptr;
    setNames();
    QGuiApplication::setDesktopFileName(QStringLiteral("me.zembrolastine.brimlet"));
    // A tray application: closing the settings window or a confirmation must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    brimlet::DesktopSession session;
    brimlet::AppEnvironment environment = session.environment();
    environment.runtimeDirectory = runtimeDirectory;
    brimlet::AppDelegate delegate(std::move(environment));
    switch (delegate.launch()) {
    case brimlet::AppDelegate::Launch::running:
        break;
    case brimlet::AppDelegate::Launch::handedOver:
        return 0;
    case brimlet::AppDelegate::Launch::failed:
        brimlet::printFailure(stderr, QStringLiteral("another Brimlet holds the lock file %1 but does not answer; "
                                                     "end that process, or remove the file if none runs")
                                          .arg(brimlet::channel::lockPath(runtimeDirectory)));
        return 1;
    }
    if (invocation.command != Invocation::Command::launch) {
        // "show" and "toggle" started this copy to see its panel.
        QTimer::singleShot(0, &delegate, [&delegate] { delegate.reopen(); });
    }
    session.connectChanges(delegate);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing reaches stderr while the arguments are read: Qt's own warnings can carry paths.
    brimlet::setUpDiagnostics(false);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const Invocation invocation = brimlet::parseArguments(arguments);
    brimlet::setUpDiagnostics(invocation.verbose || brimlet::diagnosticsRequestedByEnvironment());
    if (!invocation.usageError.isEmpty()) {
        brimlet::printFailure(stderr, invocation.usageError);
        return 2;
    }
    switch (invocation.command) {
    case Invocation::Command::help:
        std::fputs(brimlet::helpText(invocation.helpTopic).toUtf8().constData(), stdout);
        return 0;
    case Invocation::Command::version:
        std::fputs("brimlet " BRIMLET_VERSION "\n", stdout);
        return 0;
    default:
        break;
    }
    // Process-wide, so it is set once before any thumbnail thread starts.
    brimlet::applyImageAllocationLimit();
    if (invocation.startsApplication()) {
        return runApplication(invocation, argc, argv);
    }
    QCoreApplication application(argc, argv);
    setNames();
    return brimlet::runCommand(invocation, commandContext());
}
