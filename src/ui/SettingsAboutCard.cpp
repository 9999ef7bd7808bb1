// SPDX-License-Identifier: MIT
#include "ui/SettingsAboutCard.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brimlet {

// Lays out version, privacy link and update controls from the given settings, then runs the manual
// update check as a small state machine. The checking flag, message and available release are the
// shared state: checkForUpdates clears the old result and starts the request, applyOutcome stores
// the answer, and render turns the state into button text and visibility. Whoever changes that
// state must call render afterwards. The buttons exist only when a version, a build and permission
// for updates are all present.
SettingsAboutCard::SettingsAboutCard(SettingsAbout about, QWidget* parent)
    : SettingsCard(tr("About"), parent)
    , m_about(std::move(about))
{
    const auto link = m_about.privacyPolicyLink();
    const bool updateControls = m_about.hasVersion() && m_about.updatesAllowed;

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    if (m_about.hasVersion()) {
        auto* version = new QLabel(this);
        version->setObjectName(QStringLiteral("versionLabel"));
        version->setTextFormat(Qt::PlainText);
        version->setText(tr("Version %1").arg(*m_about.version));
        version->setToolTip(tr("Build %1").arg(*m_about.build));
        // The version line is the last thing to give up its width.
        version->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        left->addWidget(version);
    }
    // The link sits under the version only when the update buttons take the right side; without
    // them it goes to the right edge instead, so it appears at most once.
    if (updateControls && link)
        left->addWidget(makeLink(*link));
    left->addStretch(1);
    row->addLayout(left);
    row->addSpacing(8);
    row->addStretch(1);

    if (updateControls) {
        auto* controls = new QHBoxLayout;
        controls->setSpacing(8);
        m_updateButton = new QPushButton(this);
        m_updateButton->setObjectName(QStringLiteral("updateButton"));
        m_updateButton->setAccessibleDescription(tr("Checks for a newer version of Brimlet."));
        connect(m_updateButton, &QPushButton::clicked, this, &SettingsAboutCard::checkForUpdates);
        m_download = new QPushButton(tr("Download"), this);
        m_download->setObjectName(QStringLiteral("downloadLink"));
        m_download->setDefault(true);
        // The release is read at click time, so the button opens the address found by the latest
        // check.
        connect(m_download, &QPushButton::clicked, this, [this] {
            if (m_availableUpdate)
                QDesktopServices::openUrl(m_availableUpdate->downloadURL);
        });
        controls->addWidget(m_updateButton);
        controls->addWidget(m_download);
        row->addLayout(controls);
        row->setAlignment(controls, Qt::AlignTop);
    } else if (link) {
        QLabel* right = makeLink(*link);
        row->addWidget(right, 0, Qt::AlignTop);
    }
    content()->addLayout(row);
    // Gives the update button its first title and hides Download, which would otherwise appear
    // along with the card.
    render();
}

bool SettingsAboutCard::hasContent(const SettingsAbout& about)
{
    return about.hasVersion() || about.privacyPolicyLink().has_value();
}

QLabel* SettingsAboutCard::makeLink(const QUrl& url)
{
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("privacyLink"));
    label->setTextFormat(Qt::RichText);
    // The address comes from the build configuration; escape it so it stays an address.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(QString::fromUtf8(url.toEncoded()).toHtmlEscaped(), tr("Privacy Policy").toHtmlEscaped()));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setOpenExternalLinks(true);
    label->setProperty("url", url);
    return label;
}

void SettingsAboutCard::checkForUpdates()
{
    // The version test also guards the dereferences of version and build below, which would be
    // undefined on empty optionals.
    if (m_checking || !m_about.hasVersion())
        return;
    // The state is set and drawn before the request starts, so an earlier result and its Download
    // button are gone while the new check runs.
    m_checking = true;
    m_updateMessage.reset();
    m_availableUpdate.reset();
    render();
    WebsiteUpdate::check(m_about.updateEndpoint, *m_about.version, *m_about.build, this,
                         [this](const WebsiteUpdate::Outcome& outcome) { applyOutcome(outcome); });
}

QString SettingsAboutCard::outcomeMessage(const WebsiteUpdate::Outcome& outcome)
{
    // An outcome holding anything but a Result counts as a failed check.
    const auto* result = std::get_if<WebsiteUpdate::Result>(&outcome);
    if (!result)
        return tr("Couldn’t check for updates. Try again later.");
    switch (result->kind) {
    case WebsiteUpdate::Result::Kind::upToDate:
        return tr("You’re up to date.");
    case WebsiteUpdate::Result::Kind::unpublished:
        return tr("No website release is available.");
    case WebsiteUpdate::Result::Kind::available:
        break;
    }
    //: %1 is a version number, %2 a build number.
    return tr("Brimlet %1 (build %2) is available.").arg(result->release.version, result->release.build);
}

void SettingsAboutCard::applyOutcome(const WebsiteUpdate::Outcome& outcome)
{
    // Other outcomes need no reset here, because checkForUpdates already emptied the release.
    if (const auto* result = std::get_if<WebsiteUpdate::Result>(&outcome);
        result && result->kind == WebsiteUpdate::Result::Kind::available)
        m_availableUpdate = result->release;
    m_updateMessage = outcomeMessage(outcome);
    m_checking = false;
    render();
    // Qt has no announcement event; a name change makes screen readers read the new title.
    QAccessibleEvent event(m_updateButton, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void SettingsAboutCard::render()
{
    // Both buttons are created together, so this one test covers m_download too.
    if (!m_updateButton)
        return;
    // A running check wins over a stored message, and the message over the default. For version
    // 1.2.0, build 34, the title becomes "Brimlet 1.2.0 (build 34) is available." and a click
    // checks again.
    const QString title = m_checking ? tr("Checking…") : m_updateMessage.value_or(tr("Check for Updates"));
    m_updateButton->setText(title);
    m_updateButton->setEnabled(!m_checking);
    m_updateButton->setToolTip(m_updateMessage.value_or(tr("Check for Updates")));
    m_download->setVisible(m_availableUpdate.has_value());
}

} // namespace brimlet
