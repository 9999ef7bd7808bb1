// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/DesktopEntries.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace brimlet {

// Chooses one of the installed applications: the desktop entries a menu shows, by their
// name and icon, narrowed by a search field. The choice is the entry's desktop file id.
class ApplicationPicker final : public QDialog {
    Q_OBJECT
public:
    explicit ApplicationPicker(const DesktopEntries& entries, QWidget* parent = nullptr);

    // The chosen application's desktop file id; empty while nothing is chosen.
    QString chosenId() const;
    // Leaves only the applications whose name or id contains the text, ignoring case, and
    // selects the first of them.
    void filter(const QString& text);
    // Whether the note that the chosen app's windows cannot be recognised is shown.
    bool unrecognisableNoteShown() const;

protected:
    // Up and down in the search field move through the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectFirstShown();
    void choiceChanged();

    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_exclude = nullptr;
    QLabel* m_unrecognisable = nullptr;
};

} // namespace brimlet
