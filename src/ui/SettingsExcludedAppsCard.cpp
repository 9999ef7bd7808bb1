// SPDX-License-Identifier: MIT
#include "ui/SettingsExcludedAppsCard.h"

#include "model/BrimletModel.h"
#include "ui/ApplicationPicker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace brimlet {

namespace {

// A minus in a circle, for themes without a "list-remove" icon.
QIcon removeIcon()
{
    // The theme's own icon wins; the drawing below is used only when the lookup yields a null
    // icon.
    const QIcon themed = QIcon::fromTheme(QStringLiteral("list-remove"));
    if (!themed.isNull())
        return themed;
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 2.5));
    // The circle spans 3 to 29, and half the 2.5 pen adds 1.25 on each side, so the stroke stays
    // within the 32-pixel pixmap. The bar at y = 16 passes through its centre.
    painter.drawEllipse(QRectF(3, 3, 26, 26));
    painter.drawLine(QPointF(10, 16), QPointF(22, 16));
    return QIcon(pixmap);
}

// What is wrong with a typed application id, in the words the field shows; none when the
// model takes it. The model's rule: not empty, at most 255 bytes, no spaces or control
// characters.
std::optional<QString> identifierProblem(const QString& typed)
{
    // Blanks around the text are dropped first, so only a space inside the ID is reported as one.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return SettingsExcludedAppsCard::tr("Type an application ID, such as org.keepassxc.KeePassXC.");
    // Walks whole code points, so a character stored as a surrogate pair is tested once, as
    // itself. The first offending character decides the message. A tab is both a space and a
    // control character and gets the wording for spaces, because that test comes first.
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isSpace(c))
            return SettingsExcludedAppsCard::tr("An application ID can't contain spaces.");
        if (QChar::category(c) == QChar::Other_Control)
            return SettingsExcludedAppsCard::tr("An application ID can't contain control characters.");
    }
    // The limit counts UTF-8 bytes, not characters: 255 ASCII letters pass, but 128 letters of two
    // bytes each make 256 and don't.
    if (text.toUtf8().size() > 255)
        return SettingsExcludedAppsCard::tr("An application ID can't be longer than 255 bytes.");
    return std::nullopt;
}

} // namespace

SettingsExcludedAppsCard::SettingsExcludedAppsCard(BrimletModel& model, QWidget* parent)
    : SettingsCard(tr("Excluded Apps"), parent)
    , m_model(model)
{
    auto* input = new QHBoxLayout;
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("applicationIdField"));
    m_field->setPlaceholderText(tr("Application ID"));
    m_field->setAccessibleName(tr("Application ID"));
    m_add = new QPushButton(tr("Add"), this);
    m_add->setObjectName(QStringLiteral("addButton"));
    // The field starts empty and textChanged fires only on a change, so the initial state has to
    // be set here.
    m_add->setEnabled(false);
    m_choose = new QPushButton(tr("Choose App…"), this);
    m_choose->setObjectName(QStringLiteral("chooseAppButton"));
    input->addWidget(m_field, 1);
    input->addWidget(m_add);
    input->addWidget(m_choose);
    content()->addLayout(input);

    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_add->setEnabled(!text.trimmed().isEmpty()); });
    // Return runs Add even while the button is disabled; the model rejects blank text.
    connect(m_field, &QLineEdit::returnPressed, this, &SettingsExcludedAppsCard::add);
    connect(m_add, &QPushButton::clicked, this, &SettingsExcludedAppsCard::add);
    connect(m_choose, &QPushButton::clicked, this, &SettingsExcludedAppsCard::chooseApp);

    m_issue = issueCaption(this);
    m_issue->setObjectName(QStringLiteral("exclusionIssue"));
    content()->addWidget(m_issue);

    // The rows get a layout of their own, which lets rebuildRows() empty it completely without
    // touching the field, the message or the note.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(6);
    content()->addLayout(m_rows);

    content()->addWidget(caption(tr("Copies made in these apps are not kept, nor are passwords that password "
                                    "managers mark as secret. Brimlet knows an app by the window you copy in, "
                                    "which not every desktop tells; to be sure, pause capture before copying "
                                    "something sensitive."),
                                 this));

    connect(&m_model, &BrimletModel::excludedChanged, this, &SettingsExcludedAppsCard::rebuildRows);
    // The signal reports later changes only; the applications already on the list need this first
    // fill.
    rebuildRows();
}

void SettingsExcludedAppsCard::add()
{
    // The model decides, and identifierProblem() is consulted only after a refusal, to put it into
    // words. If it finds nothing wrong, the general message stands in. The refused text stays in
    // the field for correction.
    if (m_model.addExcludedApp(m_field->text())) {
        // Clearing also fires textChanged, which disables Add again.
        m_field->clear();
        setExclusionIssue(std::nullopt);
    } else {
        setExclusionIssue(identifierProblem(m_field->text()).value_or(tr("Brimlet can't use this ID.")));
    }
}

void SettingsExcludedAppsCard::chooseApp()
{
    QWidget* key = QApplication::activeWindow();
    if (!key)
        return;
    auto* picker = new ApplicationPicker(m_entries, key);
    picker->setWindowModality(Qt::WindowModal);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // The choice is read while accepted is being emitted, before the picker deletes itself on
    // close. With the card as context, the connection ends if the card goes first.
    connect(picker, &QDialog::accepted, this, [this, picker] { excludeChosenApp(picker->chosenId()); });
    // Returns at once, without waiting for the dialog. The result arrives through accepted, so
    // cancelling leaves the list and the message as they were.
    picker->open();
}

void SettingsExcludedAppsCard::excludeChosenApp(const QString& desktopFileId)
{
    // An empty ID is refused before the model is asked. Unlike add(), this path leaves any text in
    // the field alone.
    if (desktopFileId.isEmpty() || !m_model.addExcludedApp(desktopFileId)) {
        setExclusionIssue(tr("This app has no usable application ID."));
        return;
    }
    // Excluded by its id all the same: a window that announces it is still recognised.
    const std::optional<DesktopApplication> app = m_entries.application(desktopFileId);
    // Reached only once the exclusion has been accepted, so the message here is a warning and not
    // a failure. An ID without an entry in m_entries gives no warning and clears the old message.
    if (app && !windowsRecognisable(*app)) {
        setExclusionIssue(tr("%1 doesn't say how to recognise its windows, so its copies may still be "
                             "kept. Pause capture while you use it.")
                              .arg(app->name.isEmpty() ? desktopFileId : app->name));
    } else {
        setExclusionIssue(std::nullopt);
    }
}

void SettingsExcludedAppsCard::setDesktopEntries(DesktopEntries entries)
{
    // Affects later pickers and the recognition check in excludeChosenApp(). The rows show bare
    // IDs, so they need no rebuild.
    m_entries = std::move(entries);
}

std::optional<QString> SettingsExcludedAppsCard::exclusionIssue() const
{
    // isHidden() looks at the label's own flag, whereas isVisible() would also be false while the
    // window is closed. A message is therefore reported even before the card is on screen.
    if (m_issue->isHidden())
        return std::nullopt;
    return m_issue->text();
}

void SettingsExcludedAppsCard::setExclusionIssue(const std::optional<QString>& issue)
{
    m_issue->setText(issue.value_or(QString()));
    // Visibility is what exclusionIssue() reads as "there is a message", so it must change
    // together with the text.
    m_issue->setVisible(issue.has_value());
}

void SettingsExcludedAppsCard::rebuildRows()
{
    // A row's own remove button may be mid-click here: detach the old rows now and
    // delete them once the click is done.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            row->hide();
            row->setParent(nullptr);
            row->deleteLater();
        }
        // takeAt() passes ownership of the layout item to the caller. Deleting the item doesn't
        // delete its widget, which is why the row is handled separately above.
        delete item;
    }
    // New rows would come last in the window's tab order, after the cards below this one.
    QWidget* previous = m_choose;
    for (const QString& identifier : m_model.excluded()) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("excludedRow"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(row);
        // Shown verbatim: an identifier is data, never markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(identifier);
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("removeButton"));
        remove->setIcon(removeIcon());
        remove->setAutoRaise(true);
        //: %1 is an application ID.
        const QString removeText = tr("Remove %1").arg(identifier);
        remove->setAccessibleName(removeText);
        remove->setToolTip(removeText);
        // The lambda holds its own copy of the ID, since the loop's reference doesn't outlive this
        // function. The row isn't removed here: it goes when the model emits excludedChanged and
        // the rows are rebuilt.
        connect(remove, &QToolButton::clicked, this, [this, identifier] { m_model.removeExcludedApp(identifier); });
        layout->addWidget(label);
        layout->addStretch(1);
        layout->addWidget(remove);
        m_rows->addWidget(row);
        // Each button is chained after the one before: with two rows, Tab goes from Choose App… to
        // the first remove button, then to the second.
        setTabOrder(previous, remove);
        previous = remove;
    }
}

} // namespace brimlet
