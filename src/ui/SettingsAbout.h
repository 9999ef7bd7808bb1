// SPDX-License-Identifier: MIT
#pragma once

#include "update/WebsiteUpdate.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace brimlet {

// What the "About" card shows, taken from the build configuration by the shell.
struct SettingsAbout {
    std::optional<QString> version; // the short version, e.g. 0.1.0
    std::optional<QString> build;   // the build number
    QString privacyPolicy;          // the configured address, unchecked
    bool updatesAllowed = false;    // a distribution build, which offers the update check
    WebsiteUpdate::Endpoint updateEndpoint;

    // Version information exists only with both a version and a build.
    bool hasVersion() const { return version.has_value() && build.has_value(); }
    // The privacy policy link: only an address that parses, says "https" and names a host.
    std::optional<QUrl> privacyPolicyLink() const;
};

} // namespace brimlet
