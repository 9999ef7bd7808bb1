// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace brimlet {

// The system's list of running applications, as far as source attribution needs it.
// The platform layer implements it; main thread only.
class RunningApplications {
public:
    virtual ~RunningApplications() = default;

    // The display name of the first running application with this bundle identifier,
    // or none when no such application runs.
    virtual std::optional<QString> localizedName(const QString& bundleIdentifier) const = 0;

    // The other ids an application known by this id also goes by: on Linux the desktop
    // entries whose StartupWMClass is this window class. None by default.
    virtual QStringList aliases(const QString& bundleIdentifier) const
    {
        Q_UNUSED(bundleIdentifier);
        return {};
    }
};

} // namespace brimlet
