// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/DesktopEntries.h"
#include "session/PlatformSession.h"

namespace brimlet {

// A desktop that tells a client nothing about other applications (Wayland, no session). An
// app id an offer names still stands for the desktop entries whose windows report it.
class AnonymousDesktop final : public DesktopIdentity {
public:
    FrontmostApp frontmostApplication() const override { return {}; }
    std::optional<QString> localizedName(const QString&) const override { return std::nullopt; }
    QStringList aliases(const QString& bundleIdentifier) const override
    {
        return DesktopEntries::fromEnvironment().idsForWindow({bundleIdentifier});
    }
};

} // namespace brimlet
