// SPDX-License-Identifier: MIT
#include "ui/SettingsCaptureCard.h"

#include "model/BrimletModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brimlet {

SettingsCaptureCard::SettingsCaptureCard(BrimletModel& model, QWidget* parent)
    : SettingsCard(QStringLiteral("Capture"), parent)
    , m_model(model)
{
    m_captureSwitch = new QCheckBox(this);
    m_captureSwitch->setObjectName(QStringLiteral("captureSwitch"));
    content()->addWidget(
        labelledRow(QStringLiteral("Capture clipboard changes"), m_captureSwitch, /*stretchControl=*/true, this));
    // clicked fires for the user's flips only, not for the refresh below.
    connect(m_captureSwitch, &QCheckBox::clicked, this, [this] { m_model.togglePause(); });

    m_primarySwitch = new QCheckBox(this);
    m_primarySwitch->setObjectName(QStringLiteral("capturePrimarySwitch"));
    content()->addWidget(
        labelledRow(QStringLiteral("Also keep selected text"), m_primarySwitch, /*stretchControl=*/true, this));
    connect(m_primarySwitch, &QCheckBox::clicked, this, [this](bool on) { m_model.setCapturePrimary(on); });

    // No retry button: the desktop's answer holds for the whole session.
    auto* state = new QLabel(QStringLiteral("Not allowed on this desktop"), this);
    state->setObjectName(QStringLiteral("pasteboardAccessState"));
    m_accessRow = labelledRow(QStringLiteral("Clipboard access"), state, /*stretchControl=*/false, this);
    m_accessRow->setObjectName(QStringLiteral("pasteboardAccessRow"));
    content()->addWidget(m_accessRow);
    m_accessHelp = caption(BrimletModel::pasteboardDeniedExplanation(), this);
    m_accessHelp->setObjectName(QStringLiteral("pasteboardAccessHelp"));
    content()->addWidget(m_accessHelp);

    m_retention = new QComboBox(this);
    m_retention->setObjectName(QStringLiteral("retentionPicker"));
    m_retention->addItem(QStringLiteral("1 day"), 1);
    for (const int days : {7, 30, 90})
        m_retention->addItem(tr("%1 days").arg(days), days);
    connect(m_retention, &QComboBox::activated, this,
            [this](int index) { m_model.setRetentionDays(m_retention->itemData(index).toInt()); });
    content()->addWidget(labelledRow(QStringLiteral("Keep unpinned clips for"), m_retention, false, this));

    content()->addWidget(caption(QStringLiteral("Unpinned history holds up to 500 clips and 128 MiB of clip data. "
                                                "Pins stay until you remove them."),
                                 this));

    connect(&m_model, &BrimletModel::pausedChanged, this, &SettingsCaptureCard::refresh);
    connect(&m_model, &BrimletModel::capturePrimaryChanged, this, &SettingsCaptureCard::refresh);
    connect(&m_model, &BrimletModel::pasteboardUnavailableChanged, this, &SettingsCaptureCard::refresh);
    connect(&m_model, &BrimletModel::retentionDaysChanged, this, &SettingsCaptureCard::refresh);
    refresh();
}

void SettingsCaptureCard::refresh()
{
    const bool unavailable = m_model.pasteboardUnavailable();
    // Where capture cannot run, the switch shows it off and out of reach; pausing is kept
    // as it was for a desktop that allows it.
    m_captureSwitch->setChecked(!m_model.paused() && !unavailable);
    m_captureSwitch->setEnabled(!unavailable);
    m_primarySwitch->setChecked(m_model.capturePrimary());
    // A desktop without a primary selection has nothing to keep.
    m_primarySwitch->setEnabled(m_model.selectionAvailable());
    m_accessRow->setVisible(unavailable);
    m_accessHelp->setVisible(unavailable);
    const int index = m_retention->findData(m_model.retentionDays());
    m_retention->setCurrentIndex(index);
}

} // namespace brimlet
