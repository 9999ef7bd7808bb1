// SPDX-License-Identifier: MIT
#pragma once

#include "text/UserText.h"

namespace brimlet {

// Why capture is off where the board's access is `denied`: the desktop refuses background
// reads of its clipboard (a Wayland compositor without a data-control protocol). Shown by
// the history panel and the settings, and reported by the session probe.
inline UserText deniedAccessExplanation()
{
    return BRIMLET_TEXT("brimlet::DeniedAccess",
                        "This desktop does not let applications read the clipboard in the background. Brimlet "
                        "records copies on a desktop that offers a data-control protocol, or in an X11 session.");
}

} // namespace brimlet
