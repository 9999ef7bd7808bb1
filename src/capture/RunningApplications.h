// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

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
};

} // namespace brimlet
