// SPDX-License-Identifier: MIT
#pragma once

#include "ui/SettingsAbout.h"
#include "ui/SettingsCard.h"
#include "update/WebsiteUpdate.h"

#include <optional>

class QLabel;
class QPushButton;

namespace brimlet {

// The "About" section: the version and build, the privacy policy link, and in
// distribution builds the manual update check with its outcome and a "Download" link.
class SettingsAboutCard final : public SettingsCard {
    Q_OBJECT
public:
    explicit SettingsAboutCard(SettingsAbout about, QWidget* parent = nullptr);

    // Whether the card has anything to show (version information or a privacy link).
    static bool hasContent(const SettingsAbout& about);

    // Starts an update check; ignored while one runs.
    void checkForUpdates();

    bool checkingForUpdates() const { return m_checking; }
    const std::optional<QString>& updateMessage() const { return m_updateMessage; }
    const std::optional<WebsiteUpdate::Release>& availableUpdate() const { return m_availableUpdate; }

    // The message shown for an outcome of the check.
    static QString outcomeMessage(const WebsiteUpdate::Outcome& outcome);

private:
    void applyOutcome(const WebsiteUpdate::Outcome& outcome);
    void render();
    QLabel* makeLink(const QUrl& url);

    SettingsAbout m_about;
    bool m_checking = false;
    std::optional<QString> m_updateMessage;
    std::optional<WebsiteUpdate::Release> m_availableUpdate;
    QPushButton* m_updateButton = nullptr;
    QPushButton* m_download = nullptr;
};

} // namespace brimlet
