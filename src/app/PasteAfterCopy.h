// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/PasteSender.h"

#include <QObject>

#include <memory>

namespace brimlet {

class BrimletModel;

// "Paste after copying": remembers the window that had the keyboard when the history panel
// opened and, when a copy from the panel succeeds while the switch is on, has the paste
// keystroke typed into it. Never into a window of ours, and only once per opening. Tells
// the model whether this desktop can paste at all. Main thread only.
class PasteAfterCopy final : public QObject {
    Q_OBJECT
public:
    // A null sender is a desktop that cannot paste.
    PasteAfterCopy(BrimletModel& model, std::unique_ptr<PasteSender> sender, QObject* parent = nullptr);
    ~PasteAfterCopy() override;

    // The panel is about to open over whatever has the keyboard now.
    void panelOpening();
    // A copy from the open panel succeeded and the panel is hiding.
    void copied();
    // Forgets the window remembered at opening: the next copy is not one from the panel.
    void forget() { m_target = PasteSender::noWindow; }
    // Why a paste into a window named by its id (the command line) cannot be tried here;
    // empty when it can.
    QString refusalFor(PasteSender::Window window) const;
    // Pastes into the named window whether or not the switch is on (the command line);
    // done, when given, hears how this paste ended.
    void pasteInto(PasteSender::Window window, PasteSender::Finished done = {});
    // The window remembered at the last opening; noWindow when there is none.
    PasteSender::Window target() const { return m_target; }

signals:
    // A paste ended; for the log and the tests.
    void finished(brimlet::PasteOutcome outcome);

private:
    bool isOurs(PasteSender::Window window) const;

    BrimletModel& m_model;
    std::unique_ptr<PasteSender> m_sender;
    PasteSender::Window m_target = PasteSender::noWindow;
};

} // namespace brimlet
