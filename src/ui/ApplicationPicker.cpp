// SPDX-License-Identifier: MIT
#include "ui/ApplicationPicker.h"

#include "ui/SymbolIcon.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace brimlet {

namespace {

// Shows a searchable list of applications in a dialog and reports the id of the current row. The
// constructor fills the list once; after that, a search only hides or shows rows and makes the
// first visible one current. The list's current row is the sole record of the choice:
// choiceChanged() sets the button and the note from it, and chosenId() reads it on demand.
constexpr int idRole = Qt::UserRole;
constexpr int recognisableRole = Qt::UserRole + 1;
constexpr int iconSize = 24;

// Takes an absolute path as an image file and other non-empty text as a theme icon name. An empty
// name leaves the icon null, so the generic symbol is used.
QIcon applicationIcon(const QString& icon)
{
    QIcon result;
    if (QDir::isAbsolutePath(icon))
        result = QIcon(icon);
    else if (!icon.isEmpty())
        result = QIcon::fromTheme(icon);
    return result.isNull() ? symbolIcon(Symbol::app) : result;
}

} // namespace

ApplicationPicker::ApplicationPicker(const DesktopEntries& entries, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Choose App"));
    setObjectName(QStringLiteral("applicationPicker"));
    resize(420, 480);

    auto* layout = new QVBoxLayout(this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("applicationSearch"));
    m_search->setPlaceholderText(tr("Search applications"));
    m_search->setAccessibleName(tr("Search applications"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("applicationList"));
    m_list->setIconSize(QSize(iconSize, iconSize));
    m_list->setUniformItemSizes(true);
    for (const DesktopApplication& app : entries.applications()) {
        // Passing the list as parent both appends the item and gives the list ownership of it.
        auto* item = new QListWidgetItem(applicationIcon(app.icon), app.name, m_list);
        item->setData(idRole, app.id);
        // Stored with the row, so choiceChanged() can decide on the note without going back to the
        // entries.
        item->setData(recognisableRole, windowsRecognisable(app));
        item->setToolTip(app.id);
    }
    layout->addWidget(m_list, 1);

    // Said as the app is chosen, not after: its copies may still be kept.
    m_unrecognisable = new QLabel(this);
    m_unrecognisable->setObjectName(QStringLiteral("unrecognisableNote"));
    m_unrecognisable->setWordWrap(true);
    m_unrecognisable->setTextFormat(Qt::PlainText);
    m_unrecognisable->setText(tr("This app doesn't say how to recognise its windows, so Brimlet may "
                                 "still keep what you copy in it. Pause capture while you use it."));
    layout->addWidget(m_unrecognisable);

    auto* buttons = new QDialogButtonBox(this);
    m_exclude = buttons->addButton(tr("Exclude App"), QDialogButtonBox::AcceptRole);
    m_exclude->setObjectName(QStringLiteral("excludeAppButton"));
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_search, &QLineEdit::textChanged, this, &ApplicationPicker::filter);
    // Return accepts only while a visible row is current, so a search that matches nothing cannot
    // close the dialog with an empty id.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (!chosenId().isEmpty())
            accept();
    });
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(m_list, &QListWidget::currentItemChanged, this, &ApplicationPicker::choiceChanged);
    m_search->installEventFilter(this);
    selectFirstShown();
    // With an empty list the current item stays null and no change is signalled, so the button and
    // the note get their first state here.
    choiceChanged();
    m_search->setFocus();
}

void ApplicationPicker::choiceChanged()
{
    m_exclude->setEnabled(!chosenId().isEmpty());
    const QListWidgetItem* item = m_list->currentItem();
    m_unrecognisable->setVisible(!chosenId().isEmpty() && item && !item->data(recognisableRole).toBool());
}

bool ApplicationPicker::unrecognisableNoteShown() const
{
    // isVisibleTo() answers for the note's own state even before the dialog is on screen, when
    // isVisible() would be false.
    return m_unrecognisable->isVisibleTo(this);
}

QString ApplicationPicker::chosenId() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // Hiding a row does not stop it being current, so a hidden one counts as no choice.
    if (!item || item->isHidden())
        return {};
    return item->data(idRole).toString();
}

void ApplicationPicker::filter(const QString& text)
{
    // A search of only spaces trims to nothing and shows every row again.
    const QString needle = text.trimmed();
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        const bool match = needle.isEmpty() || item->text().contains(needle, Qt::CaseInsensitive) ||
                           item->data(idRole).toString().contains(needle, Qt::CaseInsensitive);
        item->setHidden(!match);
    }
    selectFirstShown();
    choiceChanged();
}

bool ApplicationPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // The list handles the key at once while the focus stays in the search field, so
            // typing can go on; returning true keeps the field from handling it as well.
            QCoreApplication::sendEvent(m_list, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ApplicationPicker::selectFirstShown()
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (!m_list->item(row)->isHidden()) {
            m_list->setCurrentRow(row);
            return;
        }
    }
    // No row is visible, so the current item is cleared; chosenId() is then empty and the button
    // goes off.
    m_list->setCurrentItem(nullptr);
}

} // namespace brimlet
