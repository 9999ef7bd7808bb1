// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/DesktopEntries.h"
#include "ui/SettingsCard.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace brimlet {

class BrimletModel;

// The "Excluded Apps" section: an application id field with "Add" and "Choose App…", one row
// per excluded application with its remove button, and the note on privacy markers. The
// model validates and stores the list; the card keeps the field's text and its message.
class SettingsExcludedAppsCard final : public SettingsCard {
    Q_OBJECT
public:
    explicit SettingsExcludedAppsCard(BrimletModel& model, QWidget* parent = nullptr);

    // Adds the field's text; on success empties the field and clears the message.
    void add();
    // Opens the application picker on the active window; does nothing without one.
    void chooseApp();
    // Excludes the application a desktop file id names, or shows why it cannot.
    void excludeChosenApp(const QString& desktopFileId);
    // The installed applications the picker offers.
    void setDesktopEntries(DesktopEntries entries);
    // The message under the field, if any.
    std::optional<QString> exclusionIssue() const;

private:
    void setExclusionIssue(const std::optional<QString>& issue);
    void rebuildRows();

    BrimletModel& m_model;
    DesktopEntries m_entries = DesktopEntries::fromEnvironment();
    QLineEdit* m_field = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_choose = nullptr;
    QLabel* m_issue = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

} // namespace brimlet
