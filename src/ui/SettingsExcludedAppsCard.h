// SPDX-License-Identifier: MIT
#pragma once

#include "ui/SettingsCard.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace brimlet {

class BrimletModel;

// The "Excluded Apps" section: an identifier field with "Add" and "Choose App…", one row
// per excluded application with its remove button, and the note on privacy markers. The
// model validates and stores the list; the card keeps the field's text and its message.
class SettingsExcludedAppsCard final : public SettingsCard {
    Q_OBJECT
public:
    explicit SettingsExcludedAppsCard(BrimletModel& model, QWidget* parent = nullptr);

    // Adds the field's text; on success empties the field and clears the message.
    void add();
    // Opens the application chooser on the active window; does nothing without one.
    void chooseApp();
    // Excludes the application of a chosen desktop entry, or shows why it cannot.
    void excludeChosenApp(const QString& path);
    // The message under the field, if any.
    std::optional<QString> exclusionIssue() const;

private:
    void setExclusionIssue(const std::optional<QString>& issue);
    void rebuildRows();

    BrimletModel& m_model;
    QLineEdit* m_field = nullptr;
    QPushButton* m_add = nullptr;
    QLabel* m_issue = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

} // namespace brimlet
