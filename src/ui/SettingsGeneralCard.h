// SPDX-License-Identifier: MIT
#pragma once

#include "ui/SettingsCard.h"
#include "ui/SettingsLoginItem.h"

#include <optional>

class QCheckBox;
class QLabel;

namespace brimlet {

class BrimletModel;

// The "General" section: the "Start at login" switch over the login-item service, and
// problems in orange;
// then the "Paste after copying" switch, disabled with the reason beneath it where the
// desktop lets no application type into other windows. The login switch always shows the
// status last read from the system.
class SettingsGeneralCard final : public SettingsCard {
    Q_OBJECT
public:
    SettingsGeneralCard(SettingsLoginItem& loginItem, BrimletModel& model, QWidget* parent = nullptr);

    // Reads the login item's status again (first showing, the application becoming active).
    void refreshStatus();
    // Registers or unregisters the login item as the switch asks.
    void setLoginItem(bool enable);

    // The last status read.
    LoginItemStatus loginStatus() const { return m_status; }
    // The message under the row, if any.
    const std::optional<QString>& loginIssue() const { return m_issue; }

private:
    void setStatus(LoginItemStatus status);
    void render();

    void renderPaste();

    SettingsLoginItem& m_loginItem;
    BrimletModel& m_model;
    LoginItemStatus m_status;
    std::optional<QString> m_issue;
    QCheckBox* m_switch = nullptr;
    QLabel* m_issueLabel = nullptr;
    QCheckBox* m_pasteSwitch = nullptr;
    QLabel* m_pasteReason = nullptr;
};

} // namespace brimlet
