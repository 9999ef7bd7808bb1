// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace brimlet {

// How long unpinned clips are kept: one of a few choices of days. The settings offer the
// choices, the model and the command line read the stored preference through it, and the
// store prunes with its days.
class Retention final {
public:
    // The choices offered, shortest first.
    static constexpr std::array<int, 4> choices{1, 7, 30, 90};
    static constexpr int defaultDays = 30;

    constexpr Retention() = default;

    // Whether days is one of the choices.
    static constexpr bool isChoice(int days)
    {
        for (const int choice : choices) {
            if (choice == days)
                return true;
        }
        return false;
    }
    // The retention of a stored or given number of days: the default for any that is not a choice.
    static constexpr Retention fromDays(int days) { return Retention(isChoice(days) ? days : defaultDays); }

    constexpr int days() const { return m_days; }

    constexpr bool operator==(const Retention&) const = default;

private:
    constexpr explicit Retention(int days)
        : m_days(days)
    {
    }

    int m_days = defaultDays;
};

} // namespace brimlet
