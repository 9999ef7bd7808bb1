// SPDX-License-Identifier: MIT

#include "AppId.h"
#include "app/AppDelegate.h"
#include "app/DesktopSession.h"
#include "app/MenuAccessibility.h"
#include "app/SingleInstance.h"
#include "app/StopSignals.h"
#include "app/Translations.h"
#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "cli/Commands.h"
#include "cli/Diagnostics.h"
#include "cli/RequestChannel.h"
#include "clip/ImageProbe.h"
#include "model/BrimletModel.h"
#include "platform/PlatformSession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QScopeGuard>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

using brimlet::Invocation;

QtMessageHandler diagnosticsHandler = nullptr;
// The variable that names the display Qt is about to connect to, while it starts.
const char* displayVariable = nullptr;
// The running copy, from its launch on: what is left to do when the display goes away.
brimlet::AppDelegate* runningCopy = nullptr;

// Qt's platform plugins warn and then exit at once when the display's connection breaks
// (the X server or the compositor ended): the store has committed everything it
// acknowledged, so only the socket and the lock are removed before ending with one line.
void displayLost(QtMsgType type, const QString& message)
{
    if (type != QtWarningMsg || !runningCopy ||
        !(message.startsWith(QLatin1String("The X11 connection broke")) ||
          message.startsWith(QLatin1String("The Wayland connection")))) {
        return;
    }
    const bool x11 = message.startsWith(QLatin1String("The X11"));
    brimlet::printFailure(stderr, QStringLiteral("lost the connection to the display named by %1 (the %2 ended); "
                                                 "the history is kept: start Brimlet again in the new session")
                                      .arg(QLatin1String(x11 ? "DISPLAY" : "WAYLAND_DISPLAY"),
                                           QLatin1String(x11 ? "X server" : "compositor")));
    std::fflush(stderr);
    runningCopy->abandon();
    std::_Exit(1);
}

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
    displayLost(type, message);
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
    // Matching the prefix also accepts longer values such as "wayland-egl". A variable that is set
    // but empty counts as missing.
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
    // With no platform forced, either variable will do. For example, DISPLAY=:0 without
    // WAYLAND_DISPLAY names DISPLAY and reports no problem; with both set, WAYLAND_DISPLAY is the
    // one named.
    if (platform.isEmpty()) {
        variable = wayland ? "WAYLAND_DISPLAY" : "DISPLAY";
        return (x11 || wayland) ? QString()
                                : QStringLiteral("no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start "
                                                 "Brimlet inside a desktop session");
    }
    // Other platforms, such as offscreen, are not checked. The variable stays null, so
    // startupMessage will not blame a display for their fatal messages.
    return {};
}

// What this session offers, for the status report.
brimlet::SessionReport sessionReport()
{
    return brimlet::sessionReportOf(brimlet::probeSession());
}

// Both callers construct a core application and call setNames first, so whatever consults the
// application object or its name finds them ready.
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

// Repeated after each application object is constructed; until a name is set, Qt falls back to the
// executable's name.
void setNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("Brimlet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRIMLET_VERSION));
}

// Asks a running copy to reopen, show or toggle its panel; true when one answered.
bool forward(const Invocation& invocation, int argc, char** argv, int& exitCode)
{
    // Only one application object may exist at a time. This one ends with the function, which
    // leaves room for the QApplication, and it needs no display.
    QCoreApplication core(argc, argv);
    setNames();
    Invocation asked = invocation;
    // A plain launch is sent as show. Only the copy is changed, so runApplication can still tell a
    // launch from an explicit show or toggle.
    if (asked.command == Invocation::Command::launch) {
        asked.command = Invocation::Command::show;
    }
    return brimlet::forwardToRunningCopy(asked, commandContext(), exitCode);
}

int runApplication(const Invocation& invocation, int argc, char** argv)
{
    // Without a directory of the user's own, a running copy can be neither found nor
    // announced safely: another user could answer in its place, and a second copy of the
    // session would not find this one.
    if (const QString problem = brimlet::SingleInstance::runtimeDirectoryProblem(); !problem.isEmpty()) {
        brimlet::printFailure(stderr, problem);
        return 1;
    }
    if (int exitCode = 0; forward(invocation, argc, argv, exitCode)) {
        return exitCode;
    }
    const QString runtimeDirectory = brimlet::SingleInstance::runtimeDirectory();
    if (const QString problem = checkDisplay(displayVariable); !problem.isEmpty()) {
        brimlet::printFailure(stderr, problem);
        return 1;
    }
    brimlet::chooseQtPlatform();
    diagnosticsHandler = qInstallMessageHandler(startupMessage);
    QApplication application(argc, argv);
    const brimlet::MenuAccessibility menuAccessibility;
    displayVariable = nullptr;
    setNames();
    brimlet::installTranslations(application, QLocale::system().uiLanguages(), brimlet::translationDirectories());
    QGuiApplication::setDesktopFileName(QStringLiteral(BRIMLET_APP_ID));
    // A tray application: closing the settings window or a confirmation must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    // Before the launch, which may wait for an older copy: a logout meanwhile is answered
    // once the event loop runs.
    brimlet::StopSignals stopSignals;
    brimlet::DesktopSession session;
    brimlet::AppEnvironment environment = session.environment();
    environment.runtimeDirectory = runtimeDirectory;
    brimlet::AppDelegate delegate(std::move(environment));
    runningCopy = &delegate;
    const auto forgetDelegate = qScopeGuard([] { runningCopy = nullptr; });
    // A second signal while storing changes nothing: the end is bounded already.
    QObject::connect(&stopSignals, &brimlet::StopSignals::stopRequested, &delegate,
                     [&delegate] { delegate.shutDown(0); });
    QObject::connect(&delegate, &brimlet::AppDelegate::finished, qApp, &QCoreApplication::exit, Qt::QueuedConnection);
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
    const brimlet::CommandEntry& command = brimlet::commandEntry(invocation.command);
    if (command.place == brimlet::CommandPlace::immediately) {
        brimlet::CommandContext context;
        context.version = QStringLiteral(BRIMLET_VERSION);
        return brimlet::runCommand(invocation, context);
    }
    // Process-wide, so it is set once before any thumbnail thread starts.
    brimlet::applyImageAllocationLimit();
    if (command.place == brimlet::CommandPlace::application) {
        return runApplication(invocation, argc, argv);
    }
    QCoreApplication application(argc, argv);
    setNames();
    // Reads need no running copy; a change made beside one that cannot be found could
    // race it.
    if (const QString problem = brimlet::SingleInstance::runtimeDirectoryProblem();
        !problem.isEmpty() && !command.onlyReads) {
        brimlet::printFailure(stderr, problem);
        return 1;
    }
    return brimlet::runCommand(invocation, commandContext());
}
