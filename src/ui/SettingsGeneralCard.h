// SPDX-License-Identifier: MIT
#pragma once

#include "ui/SettingsCard.h"
#include "ui/SettingsLoginItem.h"

#include <optional>

class QCheckBox;
class QLabel;

namespace brimlet {

// The "General" section: the "Open at Login" switch over the login-item service, the
// approval row while the system waits for the user's approval, and problems in orange.
// The switch always shows the status last read from the system.
class SettingsGeneralCard final : public SettingsCard {
    Q_OBJECT
public:
    explicit SettingsGeneralCard(SettingsLoginItem& loginItem, QWidget* parent = nullptr);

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

    SettingsLoginItem& m_loginItem;
    LoginItemStatus m_status;
    std::optional<QString> m_issue;
    QCheckBox* m_switch = nullptr;
    QWidget* m_approvalRow = nullptr;
    QLabel* m_issueLabel = nullptr;
};

} // namespace brimlet
