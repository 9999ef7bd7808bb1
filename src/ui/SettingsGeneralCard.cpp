// SPDX-License-Identifier: MIT
#include "ui/SettingsGeneralCard.h"

#include "model/BrimletModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace brimlet {

SettingsGeneralCard::SettingsGeneralCard(SettingsLoginItem& loginItem, BrimletModel& model, QWidget* parent)
    : SettingsCard(tr("General"), parent)
    , m_loginItem(loginItem)
    , m_model(model)
    , m_status(loginItem.status())
{
    m_switch = new QCheckBox(this);
    m_switch->setObjectName(QStringLiteral("loginSwitch"));
    content()->addWidget(labelledRow(tr("Start at login"), m_switch, /*stretchControl=*/true, this));
    // clicked fires for the user's action but not for setChecked(), so render() can set the switch
    // without registering or unregistering anything.
    connect(m_switch, &QCheckBox::clicked, this, &SettingsGeneralCard::setLoginItem);

    m_issueLabel = issueCaption(this);
    m_issueLabel->setObjectName(QStringLiteral("loginIssue"));
    content()->addWidget(m_issueLabel);

    m_pasteSwitch = new QCheckBox(this);
    m_pasteSwitch->setObjectName(QStringLiteral("pasteSwitch"));
    content()->addWidget(labelledRow(tr("Paste after copying"), m_pasteSwitch, /*stretchControl=*/true, this));
    connect(m_pasteSwitch, &QCheckBox::clicked, this, [this](bool on) { m_model.setPasteAfterCopy(on); });
    m_pasteReason = caption(QString(), this);
    m_pasteReason->setObjectName(QStringLiteral("pasteUnavailable"));
    content()->addWidget(m_pasteReason);
    connect(&m_model, &BrimletModel::pasteAfterCopyChanged, this, &SettingsGeneralCard::renderPaste);
    // Both switches were created unchecked; these calls bring them in line with the status and the
    // model.
    render();
    renderPaste();
}

void SettingsGeneralCard::refreshStatus()
{
    // Leaves m_issue alone, so a message from an earlier failed attempt stays until the switch is
    // used again.
    setStatus(m_loginItem.status());
}

void SettingsGeneralCard::setLoginItem(bool enable)
{
    m_issue.reset();
    // Read afresh because the status may have changed since m_status was stored. If the system
    // already matches the request, neither call is made.
    const LoginItemStatus current = m_loginItem.status();
    if (enable && current != LoginItemStatus::enabled) {
        if (!m_loginItem.registerItem())
            m_issue = tr("Brimlet couldn’t be added to the desktop’s autostart.");
    } else if (!enable && current == LoginItemStatus::enabled) {
        if (!m_loginItem.unregisterItem())
            m_issue = tr("Brimlet couldn’t be removed from the desktop’s autostart.");
    }
    // The result is read back, not assumed. The click has already flipped the switch, so after a
    // refusal this returns it to the actual status, with the message beneath.
    setStatus(m_loginItem.status());
}

void SettingsGeneralCard::setStatus(LoginItemStatus status)
{
    m_status = status;
    render();
}

void SettingsGeneralCard::render()
{
    m_switch->setChecked(m_status == LoginItemStatus::enabled);
    m_issueLabel->setText(m_issue.value_or(QString()));
    m_issueLabel->setVisible(m_issue.has_value());
}

void SettingsGeneralCard::renderPaste()
{
    const std::optional<UserText>& reason = m_model.pasteUnavailable();
    m_pasteSwitch->setEnabled(!reason);
    // Where pasting is unavailable the switch shows off even if the model's setting is on. The
    // setting itself is kept, because setChecked() doesn't emit clicked, and it shows again once
    // the reason is gone and this runs.
    m_pasteSwitch->setChecked(!reason && m_model.pasteAfterCopy());
    m_pasteReason->setText(reason ? reason->translated() : QString());
    m_pasteReason->setVisible(reason.has_value());
}

} // namespace brimlet
