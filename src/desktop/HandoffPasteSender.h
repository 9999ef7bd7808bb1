// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/PasteSender.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace brimlet {

// A paste sender for desktops that name no windows: the target is whichever window gets the
// keyboard once none of ours has it. Waits, in steps, until our windows let go of the
// keyboard (at most activationTimeoutMs) and then one step more, and only then has the
// desktop type the keystroke. The desktop says whether it can type at all and types.
class HandoffPasteSender : public PasteSender {
public:
    // Whether one of our own windows has the keyboard, asked at every step.
    using OwnFocus = std::function<bool()>;

    // Empty while the desktop can type.
    UserText unavailableReason() const override;
    Window activeWindow() const final;
    void paste(Window target, Finished done) final;

    // The wait between two looks at our windows' keyboard focus.
    static constexpr int stepMs = 5;

protected:
    explicit HandoffPasteSender(OwnFocus ownFocus);

    // Whether the desktop can type the keystroke now; a paste fails at once when not.
    virtual bool working() const = 0;
    // Types the keystroke into the window that has the keyboard; false when it could not.
    virtual bool send() = 0;

private:
    void step();
    void finish(PasteOutcome outcome);

    OwnFocus m_ownFocus;
    QTimer m_timer;
    Finished m_done;
    QElapsedTimer m_waiting;
    bool m_pending = false;
    bool m_handedBack = false;
};

} // namespace brimlet
