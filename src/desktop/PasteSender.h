// SPDX-License-Identifier: MIT
#pragma once

#include "text/UserText.h"

#include <functional>

namespace brimlet {

// How one paste ended.
enum class PasteOutcome {
    sent,         // the keystroke went to the target
    targetGone,   // the target window was closed meanwhile
    notActivated, // the target did not get the keyboard back in time
    modifierHeld, // a modifier key stayed down too long
    failed,       // the keystroke could not be typed (no key for it, the desktop refused)
};

// Types the paste keystroke into the window the user came from. Implemented per desktop;
// the application creates one through its platform session. Main thread only.
class PasteSender {
public:
    // Told how a paste ended, from the event loop or before paste returns.
    using Finished = std::function<void(PasteOutcome)>;

    // A window as the desktop names it; 0 is none. Where the desktop names no windows
    // (Wayland), anyWindow stands for the one the keyboard returns to.
    using Window = quint64;
    static constexpr Window noWindow = 0;
    static constexpr Window anyWindow = ~Window(0);

    // How long the target may take to get the keyboard back, and a held modifier to be
    // released, before the paste is given up.
    static constexpr int activationTimeoutMs = 500;
    static constexpr int modifierTimeoutMs = 500;

    virtual ~PasteSender() = default;

    // Why this desktop cannot type into other windows; empty where it can.
    virtual UserText unavailableReason() const = 0;
    // The window that has the keyboard now; noWindow when none does.
    virtual Window activeWindow() const = 0;
    // Whether a window named by its id (as the command line does) can be pasted into.
    virtual bool namesWindows() const { return false; }
    // Gives the target the keyboard back and, once it has it and no modifier key is held,
    // types the paste keystroke the target's kind of program understands, then calls done.
    // A paste still in progress is given up (notActivated) for the new one.
    virtual void paste(Window target, Finished done) = 0;
};

// What a desktop without a way to type into other windows says under the switch.
inline UserText pasteUnavailableExplanation()
{
    return BRIMLET_TEXT("brimlet::PasteSender", "This desktop does not let applications type into other windows.");
}

} // namespace brimlet
