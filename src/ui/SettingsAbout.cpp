// SPDX-License-Identifier: MIT
#include "ui/SettingsAbout.h"

namespace brimlet {

std::optional<QUrl> SettingsAbout::privacyPolicyLink() const
{
    const QUrl url(privacyPolicy, QUrl::StrictMode);
    // QUrl lower-cases the scheme; the rule compares it as written.
    if (privacyPolicy.isEmpty() || !url.isValid() || !privacyPolicy.startsWith(QLatin1String("https:")) ||
        url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace brimlet
