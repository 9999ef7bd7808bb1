// SPDX-License-Identifier: MIT
#include "platform/PlatformSession.h"

#include "capture/DeniedAccess.h"
#include "platform/NoSession.h"
#include "platform/gnome/GnomeSession.h"
#include "platform/wayland/WaylandClipboard.h"
#include "platform/wayland/WaylandSession.h"
#include "platform/x11/X11Session.h"

namespace brimlet {

namespace {

// Chooses the desktop backend from environment variables and from what the running desktop
// answers. probeSession fills a SessionProbe, and createPlatformSession turns its kind into a
// session object. chooseQtPlatform makes the matching choice for Qt from the environment alone. An
// empty variable counts as unset throughout.
bool environmentSet(const char* name)
{
    return !qEnvironmentVariableIsEmpty(name);
}

} // namespace

SessionProbe probeSession()
{
    SessionProbe probe;
    if (environmentSet("WAYLAND_DISPLAY")) {
        probe.kind = SessionKind::wayland;
        // GNOME Shell is asked only when the compositor offers no data-control protocol.
        if (const std::optional<QString> protocol = waylandDataControlProtocol()) {
            probe.backend = *protocol;
            probe.access = ClipboardAccess::standard;
        } else if (std::optional<SessionProbe> gnome = probeGnomeShell()) {
            // Replaces the whole probe, kind included: wayland becomes gnome, so
            // createPlatformSession builds a GnomeSession.
            probe = *gnome;
        } else {
            probe.backend = QStringLiteral("none");
            probe.access = ClipboardAccess::denied;
            probe.reason = deniedAccessExplanation().english();
        }
    } else if (environmentSet("DISPLAY")) {
        probe.kind = SessionKind::x11;
        probe.backend = QStringLiteral("x11");
        probe.access = ClipboardAccess::standard;
    } else {
        probe.kind = SessionKind::none;
        probe.backend = QStringLiteral("none");
        probe.access = ClipboardAccess::denied;
        probe.reason = QStringLiteral("No graphical session was found.");
    }
    return probe;
}

void chooseQtPlatform()
{
    if (environmentSet("QT_QPA_PLATFORM")) {
        return;
    }
    // With both WAYLAND_DISPLAY and DISPLAY set this gives "wayland", the same precedence as in
    // probeSession.
    qputenv("QT_QPA_PLATFORM", environmentSet("WAYLAND_DISPLAY") ? "wayland" : "xcb");
}

std::unique_ptr<PlatformSession> createPlatformSession(const SessionProbe& probe)
{
    switch (probe.kind) {
    case SessionKind::x11:
        return std::make_unique<X11Session>(probe);
    case SessionKind::wayland:
        return std::make_unique<WaylandSession>(probe);
    case SessionKind::gnome:
        return std::make_unique<GnomeSession>(probe);
    case SessionKind::none:
        break;
    }
    // Reached for SessionKind::none. A denied Wayland probe keeps the kind wayland and still gets
    // a WaylandSession.
    return std::make_unique<NoSession>(probe);
}

} // namespace brimlet
