// SPDX-License-Identifier: MIT
#pragma once

#include "cli/RequestAnswers.h"

#include <QJsonObject>
#include <QObject>

namespace brimlet {

class BrimletModel;

// What the commands' answers in the running copy reach beyond the model: its panel, its end,
// its status and its paste. The shell implements it and keeps it as long as it runs; an
// answer that waits holds it through a QPointer.
class RunningCopy : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual BrimletModel& model() = 0;
    // The command line's view of the model's history.
    virtual answers::RunningHistory& history() = 0;

    // Shows the history panel, or hides it, or shows it unless it is open.
    virtual void showPanel() = 0;
    virtual void hidePanel() = 0;
    virtual void togglePanel() = 0;
    // Ends the running copy once the current answer is on its way.
    virtual void quit() = 0;
    // The status reply: hot key, tray, capture, storage and, when known, session, clipboard
    // and the last copy not kept.
    virtual QJsonObject status() = 0;
    // A copy from the command line is no copy from the panel, even while the panel is open.
    virtual void forgetPanelCopy() = 0;
    // Pastes the clip just copied into the X11 window, as the panel pastes, and answers once
    // the keystroke was typed or given up.
    virtual void pasteInto(quint64 window, const answers::Answer& answer) = 0;
};

} // namespace brimlet
