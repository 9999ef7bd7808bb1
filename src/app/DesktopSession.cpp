// SPDX-License-Identifier: MIT
#include "app/DesktopSession.h"

#include "app/SingleInstance.h"
#include "cli/Commands.h"
#include "desktop/PasteSender.h"
#include "model/BrimletModel.h"
#include "platform/PlatformSession.h"

#include <QFileInfo>
#include <QSystemTrayIcon>

namespace brimlet {

// Turns the platform session into the callbacks through which the delegate asks about the desktop.
// No session exists at first: makeModel probes for one, keeps it in m_platform and builds the
// model on its board. Until then the callbacks that read the session answer with none, null, false
// or an empty value. connectChanges routes the session's signals to the delegate, so it has to
// come after the model is made. This class answers window questions the same way, checking the
// owner's pointer at each call.
class DesktopSession::SessionWindows final : public WindowSystem {
public:
    explicit SessionWindows(const std::unique_ptr<PlatformSession>& platform)
        : m_platform(platform)
    {
    }

    void setSkipTaskbar(QWindow* window) const override
    {
        // Before the session is made the request is dropped, not kept for later.
        if (m_platform)
            m_platform->windows().setSkipTaskbar(window);
    }
    bool hasKeyboardFocus(QWindow* window) const override
    {
        return m_platform && m_platform->windows().hasKeyboardFocus(window);
    }
    std::optional<quint32> keyCodeForScanCode(quint32 scanCode) const override
    {
        return m_platform ? m_platform->windows().keyCodeForScanCode(scanCode) : std::nullopt;
    }

private:
    // Refers to the owner's pointer, which is still empty when this object is built; a raw pointer
    // copied then would stay null.
    const std::unique_ptr<PlatformSession>& m_platform;
};

// A denied Wayland probe gives session "wayland" and access "denied"; backend and reason pass
// through unchanged.
SessionReport sessionReportOf(const SessionProbe& probe)
{
    SessionReport report;
    switch (probe.kind) {
    case SessionKind::x11:
        report.session = QStringLiteral("x11");
        break;
    case SessionKind::wayland:
        report.session = QStringLiteral("wayland");
        break;
    case SessionKind::gnome:
        report.session = QStringLiteral("gnome");
        break;
    case SessionKind::none:
        report.session = QStringLiteral("none");
        break;
    }
    report.backend = probe.backend;
    switch (probe.access) {
    case ClipboardAccess::standard:
        report.access = QStringLiteral("standard");
        break;
    case ClipboardAccess::denied:
        report.access = QStringLiteral("denied");
        break;
    }
    report.reason = probe.reason;
    return report;
}

// Relies on m_platform being declared before m_windows: it is constructed first and destroyed
// last, so the reference held by SessionWindows stays valid.
DesktopSession::DesktopSession()
    : m_windows(std::make_unique<SessionWindows>(m_platform))
{
}

// Defined here because the unique_ptr members need both complete types to delete them.
DesktopSession::~DesktopSession() = default;

AppEnvironment DesktopSession::environment()
{
    AppEnvironment environment;
    environment.pointerButtonsDown = [this]() -> std::optional<bool> {
        return m_platform ? m_platform->pointerButtonsDown() : std::nullopt;
    };
    // Takes its own copy of the buttons callback, since the local environment is gone by the time
    // this runs.
    environment.makeModel = [this, buttonsDown = environment.pointerButtonsDown] {
        // Must be set first: the model is built from this session's board, desktop and hot-key
        // registrar.
        m_platform = createPlatformSession(probeSession());
        auto model =
            BrimletModel::createDefault(m_platform->board(), m_platform->desktop(), m_platform->makeHotKeyRegistrar());
        // Null where the session offers no selection board; the model then gets no selection
        // source.
        if (Clipboard* selection = m_platform->selectionBoard()) {
            PlatformSession* platform = m_platform.get();
            model->setSelectionSource(
                {selection, buttonsDown, [platform](bool on) { platform->setSelectionWatched(on); }},
                m_platform->desktop());
        }
        return model;
    };
    environment.frontmost = [this] {
        return m_platform ? m_platform->desktop().frontmostApplication() : FrontmostApp{};
    };
    environment.changesSignalled = [this] { return m_platform && m_platform->changesSignalled(); };
    environment.makePasteSender = [this]() -> std::unique_ptr<PasteSender> {
        return m_platform ? m_platform->makePasteSender() : nullptr;
    };
    // Valid even before the session exists, but owned here, so this object must outlive the
    // delegate.
    environment.windows = m_windows.get();
    environment.settleBoards = [this](int limitMs) {
        if (m_platform) {
            m_platform->board().settleChanges(limitMs);
        }
    };
    environment.session = [this]() -> std::optional<SessionProbe> {
        return m_platform ? std::optional(m_platform->current()) : std::nullopt;
    };
    environment.runtimeDirectory = SingleInstance::runtimeDirectory();
    // No history kept yet: the first launch, before the store is made.
    environment.firstLaunch = [] { return !QFileInfo::exists(BrimletModel::defaultDatabasePath()); };
    environment.trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    return environment;
}

void DesktopSession::connectChanges(AppDelegate& delegate)
{
    // Without a session nothing is connected, and no later call makes up for it by itself.
    if (m_platform) {
        QObject::connect(m_platform.get(), &PlatformSession::boardChanged, &delegate, &AppDelegate::poll);
        // Each poll hands the capture the frontmost application, which it remembers as the
        // previous one for the next copy; polling at every switch keeps that one current.
        QObject::connect(m_platform.get(), &PlatformSession::frontmostChanged, &delegate, &AppDelegate::poll);
        // The delegate is the context object, so the connection ends with it.
        QObject::connect(m_platform.get(), &PlatformSession::selectionChanged, &delegate, [this, &delegate] {
            delegate.model().tickSelection(m_platform->desktop().frontmostApplication());
        });
        // Only X11 tells of drags elsewhere; on Wayland the open history panel takes drops.
        QObject::connect(m_platform.get(), &PlatformSession::dragStarted, &delegate, &AppDelegate::dragStarted);
    }
}

} // namespace brimlet
