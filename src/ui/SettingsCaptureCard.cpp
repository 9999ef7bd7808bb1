// SPDX-License-Identifier: MIT
#include "ui/SettingsCaptureCard.h"

#include "clip/ClipLimits.h"
#include "clip/Retention.h"
#include "model/BrimletModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace brimlet {

SettingsCaptureCard::SettingsCaptureCard(BrimletModel& model, QWidget* parent)
    : SettingsCard(tr("Capture"), parent)
    , m_model(model)
{
    m_captureSwitch = new QCheckBox(this);
    m_captureSwitch->setObjectName(QStringLiteral("captureSwitch"));
    content()->addWidget(labelledRow(tr("Capture clipboard changes"), m_captureSwitch, /*stretchControl=*/true, this));
    // clicked fires for the user's flips only, not for the refresh below.
    connect(m_captureSwitch, &QCheckBox::clicked, this, [this] { m_model.togglePause(); });

    m_primarySwitch = new QCheckBox(this);
    m_primarySwitch->setObjectName(QStringLiteral("capturePrimarySwitch"));
    content()->addWidget(labelledRow(tr("Also keep selected text"), m_primarySwitch, /*stretchControl=*/true, this));
    connect(m_primarySwitch, &QCheckBox::clicked, this, [this](bool on) { m_model.setCapturePrimary(on); });

    // No retry button: the desktop's answer holds for the whole session.
    auto* state = new QLabel(tr("Not allowed on this desktop"), this);
    state->setObjectName(QStringLiteral("pasteboardAccessState"));
    m_accessRow = labelledRow(tr("Clipboard access"), state, /*stretchControl=*/false, this);
    m_accessRow->setObjectName(QStringLiteral("pasteboardAccessRow"));
    content()->addWidget(m_accessRow);
    m_accessHelp = caption(m_model.pasteboardDeniedExplanation().translated(), this);
    m_accessHelp->setObjectName(QStringLiteral("pasteboardAccessHelp"));
    content()->addWidget(m_accessHelp);

    m_retention = new QComboBox(this);
    m_retention->setObjectName(QStringLiteral("retentionPicker"));
    for (const int days : Retention::choices) {
        //: How long unpinned clips are kept.
        m_retention->addItem(days == 1 ? tr("1 day") : tr("%n days", nullptr, days), days);
    }
    connect(m_retention, &QComboBox::activated, this,
            [this](int index) { m_model.setRetentionDays(m_retention->itemData(index).toInt()); });
    content()->addWidget(labelledRow(tr("Keep unpinned clips for"), m_retention, false, this));

    static_assert(ClipLimits::maxUnpinnedBytes % ClipLimits::mebibyte == 0, "the caption counts whole MiB");
    //: %n is the most unpinned clips kept, %1 the most data they take in MiB.
    auto* bounds = caption(tr("Unpinned history holds up to %n clips and %1 MiB of clip data. "
                              "Pins stay until you remove them.",
                              nullptr, int(ClipLimits::maxUnpinnedCount))
                               .arg(QLocale().toString(ClipLimits::maxUnpinnedBytes / ClipLimits::mebibyte)),
                           this);
    bounds->setObjectName(QStringLiteral("historyBoundsCaption"));
    content()->addWidget(bounds);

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
