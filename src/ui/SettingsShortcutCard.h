// SPDX-License-Identifier: MIT
#pragma once

#include "ui/SettingsCard.h"

class QLabel;
class QPushButton;

namespace brimlet {

class BrimletModel;
struct HistoryShortcut;

// The "Keyboard Shortcut" section: the hot key's status and the buttons that record,
// disable or reset it. It keeps no state: recording is the model's, and the key presses
// are taken by the shell's key handler while the model records.
class SettingsShortcutCard final : public SettingsCard {
    Q_OBJECT
public:
    explicit SettingsShortcutCard(BrimletModel& model, QWidget* parent = nullptr);

    // The status text for the model's state: "Listening…", the shortcut, "Disabled" or
    // "Unavailable".
    static QString statusText(const BrimletModel& model);
    // The same state as a sentence a screen reader says.
    static QString spokenStatus(const BrimletModel& model);
    // The line that binds the shortcut to `brimlet toggle` in the configuration of a
    // desktop known to take one ("sway", "Hyprland"); empty for any other.
    static QString bindingLine(const QString& desktop, const HistoryShortcut& shortcut);
    // The desktop of the session when it is one bindingLine knows; empty otherwise.
    static QString knownDesktop();

private:
    void refresh();

    BrimletModel& m_model;
    QLabel* m_status = nullptr;
    QPushButton* m_record = nullptr;
    QPushButton* m_disable = nullptr;
    QPushButton* m_useDefault = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_issue = nullptr;
    QLabel* m_binding = nullptr;
};

} // namespace brimlet
