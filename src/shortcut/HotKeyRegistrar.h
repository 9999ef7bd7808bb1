// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace brimlet {

// The identity a registration carries and every press reports back: a four-character
// signature and a number.
struct HotKeyID {
    quint32 signature = 0;
    quint32 number = 0;

    bool operator==(const HotKeyID&) const = default;
};

// An opaque, non-zero handle for one registered hot key.
using HotKeyRef = quint64;

// What the desktop made of a registration it confirms later: whether it holds the key,
// the key as the desktop writes it (it may have chosen another), or why it does not.
struct HotKeyOutcome {
    // Why the desktop holds no key; the model says it to the user in a whole sentence.
    enum class Refusal {
        none,
        refused,    // the desktop refused the registration
        noKeyBound, // it took the registration but bound no key to it
        taken,      // another of the desktop's shortcuts uses the key
    };
    bool registered = false;
    QString trigger;
    Refusal refusal = Refusal::none;
};

// The platform's system-wide hot-key service as GlobalShortcut drives it. Presses are
// delivered on the main thread.
class HotKeyRegistrar {
public:
    // Called for each press with the identity of the registration it belongs to; returns
    // whether the press was taken.
    using PressHandler = std::function<bool(const HotKeyID&)>;
    // Called once for each registration of a service that confirms later.
    using OutcomeHandler = std::function<void(HotKeyRef, const HotKeyOutcome&)>;

    virtual ~HotKeyRegistrar() = default;

    // Starts delivering presses to the handler; false when the service is unavailable.
    virtual bool installHandler(PressHandler handler) = 0;
    // Stops delivering presses; registrations are untouched.
    virtual void removeHandler() = 0;
    // Registers the combination exclusively under the identity; none when the combination
    // is held by anyone (this process included) or refused by the system.
    virtual std::optional<HotKeyRef> registerHotKey(quint32 keyCode, quint32 modifiers, const HotKeyID& id) = 0;
    // Releases a registration; an unknown handle is ignored.
    virtual void unregisterHotKey(HotKeyRef ref) = 0;
    // Whether the desktop lets applications have system-wide hot keys at all. Where it does
    // not, every registration is refused and the user binds a key in the desktop instead.
    virtual bool serviceOffered() const { return true; }
    // Whether a registration only asks the desktop, whose answer comes later through the
    // outcome handler; until then the key may not work.
    virtual bool confirmsLater() const { return false; }
    virtual void setOutcomeHandler(OutcomeHandler handler) { Q_UNUSED(handler); }
};

} // namespace brimlet
