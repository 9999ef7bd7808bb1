// SPDX-License-Identifier: MIT
#pragma once

#include "session/PlatformSession.h"

#include <memory>

namespace brimlet {

// Looks at the environment and, in a Wayland session, asks the compositor which
// data-control protocol it offers. Opens no board; cheap enough to run at every start.
// WAYLAND_DISPLAY wins over DISPLAY: XWayland's CLIPBOARD is not the desktop's clipboard.
SessionProbe probeSession();

// Sets QT_QPA_PLATFORM when the user has not: "wayland" in a Wayland session, "xcb"
// otherwise. Called before the QApplication is made.
void chooseQtPlatform();

// Connects to the desktop the probe describes, through that desktop's session.
std::unique_ptr<PlatformSession> createPlatformSession(const SessionProbe& probe);

} // namespace brimlet
