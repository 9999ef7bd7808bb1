// SPDX-License-Identifier: MIT
#include "ui/SettingsShortcutCard.h"

#include "model/BrimletModel.h"
#include "shortcut/GlobalShortcut.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brimlet {

SettingsShortcutCard::SettingsShortcutCard(BrimletModel& model, QWidget* parent)
    : SettingsCard(tr("Keyboard Shortcut"), parent)
    , m_model(model)
{
    auto* controls = new QWidget(this);
    auto* layout = new QHBoxLayout(controls);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_status = new QLabel(controls);
    m_status->setObjectName(QStringLiteral("shortcutStatus"));
    m_status->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_record = new QPushButton(controls);
    m_record->setObjectName(QStringLiteral("recordButton"));
    m_disable = new QPushButton(tr("Disable"), controls);
    m_disable->setObjectName(QStringLiteral("disableButton"));
    m_useDefault = new QPushButton(tr("Use Default"), controls);
    m_useDefault->setObjectName(QStringLiteral("useDefaultButton"));
    for (QWidget* widget : {static_cast<QWidget*>(m_status), static_cast<QWidget*>(m_record),
                            static_cast<QWidget*>(m_disable), static_cast<QWidget*>(m_useDefault)})
        layout->addWidget(widget);
    content()->addWidget(labelledRow(tr("Open history"), controls, /*stretchControl=*/true, this));

    m_hint = caption(tr("Press a letter or number with Super or Control. Keys the desktop "
                        "already uses can’t be recorded. Esc cancels."),
                     this);
    m_hint->setObjectName(QStringLiteral("shortcutHint"));
    content()->addWidget(m_hint);
    m_issue = issueCaption(this);
    m_issue->setObjectName(QStringLiteral("shortcutIssue"));
    content()->addWidget(m_issue);
    // Where the desktop gives applications no global shortcuts: the command to bind, and
    // the line for the desktop's configuration where it is known, to copy from.
    m_binding = caption(QString(), this);
    m_binding->setObjectName(QStringLiteral("shortcutBinding"));
    m_binding->setTextFormat(Qt::RichText);
    m_binding->setTextInteractionFlags(Qt::TextSelectableByMouse);
    content()->addWidget(m_binding);

    connect(m_record, &QPushButton::clicked, this,
            [this] { m_model.setRecordingShortcut(!m_model.recordingShortcut()); });
    connect(m_disable, &QPushButton::clicked, this, [this] { m_model.disableShortcut(); });
    connect(m_useDefault, &QPushButton::clicked, this,
            [this] { m_model.applyShortcut(HistoryShortcut::defaultShortcut()); });

    connect(&m_model, &BrimletModel::recordingShortcutChanged, this, &SettingsShortcutCard::refresh);
    connect(&m_model, &BrimletModel::configuredShortcutChanged, this, &SettingsShortcutCard::refresh);
    connect(&m_model, &BrimletModel::shortcutActiveChanged, this, &SettingsShortcutCard::refresh);
    connect(&m_model, &BrimletModel::shortcutIssueChanged, this, &SettingsShortcutCard::refresh);
    connect(&m_model, &BrimletModel::shortcutTriggerChanged, this, &SettingsShortcutCard::refresh);
    refresh();
}

QString SettingsShortcutCard::statusText(const BrimletModel& model)
{
    if (model.recordingShortcut())
        return tr("Listening…");
    if (model.shortcutActive() && model.configuredShortcut()) {
        // The key the desktop says it holds, which may not be the one asked for.
        const QString trigger = model.shortcutTrigger();
        return trigger.isEmpty() ? model.configuredShortcut()->displayText() : trigger;
    }
    if (!model.configuredShortcut())
        //: The state of the keyboard shortcut.
        return tr("Disabled");
    //: The state of the keyboard shortcut.
    return tr("Unavailable");
}

QString SettingsShortcutCard::spokenStatus(const BrimletModel& model)
{
    if (model.recordingShortcut())
        //: What a screen reader says of the keyboard shortcut while a new one is recorded.
        return tr("Recording: press the new shortcut");
    if (model.shortcutActive() && model.configuredShortcut())
        //: %1 is a key combination, such as Shift+Super+V.
        return tr("The shortcut is %1").arg(statusText(model));
    if (!model.configuredShortcut())
        return tr("The shortcut is disabled");
    return tr("The shortcut is unavailable");
}

void SettingsShortcutCard::refresh()
{
    const bool recording = m_model.recordingShortcut();
    const auto& configured = m_model.configuredShortcut();
    m_status->setText(statusText(m_model));
    m_record->setText(recording ? tr("Cancel") : tr("Record…"));
    // The status sits beside the buttons; whoever is on a button hears it from there.
    const QString spoken = spokenStatus(m_model);
    m_status->setAccessibleName(spoken);
    //: What a screen reader says for the Cancel button that ends recording a keyboard shortcut.
    m_record->setAccessibleName(recording ? tr("Cancel recording") : QString());
    m_record->setAccessibleDescription(spoken);
    m_disable->setVisible(configured.has_value());
    // A default that failed to register stays on offer, so the user can retry it.
    m_useDefault->setVisible(!(configured == HistoryShortcut::defaultShortcut() && m_model.shortcutActive()));
    m_hint->setVisible(recording);
    const auto& issue = m_model.shortcutIssue();
    m_issue->setText(issue ? issue->translated() : QString());
    m_issue->setVisible(issue.has_value());

    const bool offered = m_model.shortcut().serviceOffered();
    for (QPushButton* button : {m_record, m_disable, m_useDefault})
        button->setEnabled(offered);
    if (!offered) {
        const auto code = [](const QString& text) {
            return QStringLiteral("<code>") + text.toHtmlEscaped() + QStringLiteral("</code>");
        };
        //: %1 is the command to bind to a key.
        QString note = tr("Command: %1").arg(code(QStringLiteral("brimlet toggle")));
        const QString desktop = knownDesktop();
        const QString line = bindingLine(desktop, configured.value_or(HistoryShortcut::defaultShortcut()));
        if (!line.isEmpty())
            //: %1 is a desktop's name (sway, Hyprland), %2 a line of its configuration file.
            note += QStringLiteral("<br>") + tr("In the %1 configuration: %2").arg(desktop, code(line));
        m_binding->setText(note);
    }
    m_binding->setVisible(!offered);
}

QString SettingsShortcutCard::knownDesktop()
{
    const QString current = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    if (qEnvironmentVariableIsSet("SWAYSOCK") || current.contains(QStringLiteral("sway"), Qt::CaseInsensitive))
        return QStringLiteral("sway");
    if (qEnvironmentVariableIsSet("HYPRLAND_INSTANCE_SIGNATURE") ||
        current.contains(QStringLiteral("Hyprland"), Qt::CaseInsensitive))
        return QStringLiteral("Hyprland");
    return {};
}

QString SettingsShortcutCard::bindingLine(const QString& desktop, const HistoryShortcut& shortcut)
{
    const quint32 bits = shortcut.modifiers;
    if (desktop == QStringLiteral("sway")) {
        QString keys;
        if (bits & carbon::control)
            keys += QStringLiteral("Ctrl+");
        if (bits & carbon::option)
            keys += QStringLiteral("Mod1+");
        if (bits & carbon::shift)
            keys += QStringLiteral("Shift+");
        if (bits & carbon::command)
            keys += QStringLiteral("Mod4+");
        return QStringLiteral("bindsym ") + keys + shortcut.key.toLower() + QStringLiteral(" exec brimlet toggle");
    }
    if (desktop == QStringLiteral("Hyprland")) {
        QStringList modifiers;
        if (bits & carbon::control)
            modifiers << QStringLiteral("CTRL");
        if (bits & carbon::option)
            modifiers << QStringLiteral("ALT");
        if (bits & carbon::shift)
            modifiers << QStringLiteral("SHIFT");
        if (bits & carbon::command)
            modifiers << QStringLiteral("SUPER");
        return QStringLiteral("bind = ") + modifiers.join(u' ') + QStringLiteral(", ") + shortcut.key.toUpper() +
               QStringLiteral(", exec, brimlet toggle");
    }
    return {};
}

} // namespace brimlet
