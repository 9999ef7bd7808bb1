// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/PasteSender.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>

namespace brimlet {

class XcbConnection;

// The keys that paste the clipboard in a kind of program.
enum class PasteKeys {
    controlV,      // most applications
    controlShiftV, // terminal emulators, where Ctrl+V is a control character
    shiftInsert,   // xterm, URxvt and st, which paste only the primary selection by key
};

// The paste keys for a window by its WM_CLASS instance and class names, ignoring case.
PasteKeys pasteKeysForClass(const QByteArray& instance, const QByteArray& className);

// Pastes by XTest: asks the window manager to activate the target, waits for
// _NET_ACTIVE_WINDOW to name it and for the modifier keys to be up, then presses the paste
// keys found in the server's keyboard mapping. For xterm-like terminals offerSelection
// puts the clip on PRIMARY just before Shift+Insert; without it, or when it fails or does
// not answer within selectionTimeoutMs, nothing is typed. Uses its own X connection on the
// main thread; each wait step is one round trip.
class X11PasteSender final : public PasteSender {
public:
    // Puts the clip on PRIMARY and calls offered on the main thread once the X server
    // answered both takeovers (true when PRIMARY and CLIPBOARD are ours), never once
    // context is gone.
    using SelectionOffer = std::function<void(QObject* context, std::function<void(bool)> offered)>;

    explicit X11PasteSender(SelectionOffer offerSelection);
    ~X11PasteSender() override;

    UserText unavailableReason() const override;
    Window activeWindow() const override;
    bool namesWindows() const override { return true; }
    void paste(Window target, Finished done) override;

    // The wait between two looks at the active window and the modifiers.
    static constexpr int stepMs = 5;
    // How long the two takeovers before Shift+Insert may take.
    static constexpr int selectionTimeoutMs = 1000;

private:
    void step();
    void finish(PasteOutcome outcome);
    bool targetExists() const;
    // The modifiers held now, lock keys (Caps Lock, Num Lock) left out.
    quint16 heldModifiers() const;
    bool press(PasteKeys keys);

    std::unique_ptr<XcbConnection> m_x;
    bool m_xtest = false;
    // Types the keys once the selection offered for them is in place.
    void offered(quint64 paste, PasteKeys keys, bool held);

    SelectionOffer m_offerSelection;
    QTimer m_timer;
    QTimer m_offerTimeout;
    quint64 m_paste = 0; // counts pastes, so a late answer to an older one is ignored
    bool m_offering = false;
    Finished m_done;
    QElapsedTimer m_waiting;
    Window m_target = noWindow;
    bool m_activated = false;
};

} // namespace brimlet
