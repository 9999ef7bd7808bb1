// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace brimlet {

// The application frontmost at a poll or a drop: its bundle identifier (on Linux the
// desktop application id) and its display name. Either may be absent.
struct FrontmostApp {
    std::optional<QString> bundleIdentifier;
    std::optional<QString> name;

    bool operator==(const FrontmostApp&) const = default;
};

} // namespace brimlet
