// SPDX-License-Identifier: MIT
#pragma once

#include "ui/SettingsCard.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace brimlet {

class BrimletModel;

// The "Capture" section: the capture switch, the selected-text switch, the pasteboard
// access row while the clipboard cannot be read, and the retention period.
class SettingsCaptureCard final : public SettingsCard {
    Q_OBJECT
public:
    explicit SettingsCaptureCard(BrimletModel& model, QWidget* parent = nullptr);

private:
    void refresh();

    BrimletModel& m_model;
    QCheckBox* m_captureSwitch = nullptr;
    QCheckBox* m_primarySwitch = nullptr;
    QWidget* m_accessRow = nullptr;
    QLabel* m_accessHelp = nullptr;
    QComboBox* m_retention = nullptr;
};

} // namespace brimlet
