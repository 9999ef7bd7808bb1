// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace brimlet {

class RunningApplications;

// The ten marker types that stop a capture when the pasteboard or any item lists one.
const QStringList& privacyMarkerTypes();
// The eleven types the reader understands: text, link, file URL and the image types.
const QStringList& supportedTypes();

// Whether the types include a privacy marker.
bool hasPrivacyMarker(const QStringList& types);
// Whether the types include a supported type.
bool hasSupportedType(const QStringList& types);

// The password-manager hint among offered MIME types (X11 targets), x-kde-passwordManagerHint
// or text/x-kde-passwordManagerHint in any letter case, spelled as the owner offers it;
// none when it offers neither.
std::optional<QString> passwordManagerHint(const QStringList& offered);
// Whether a listed password-manager hint keeps the content out of histories. It does unless
// it says what it is: a hint that gave nothing (refused, failed, too late: none), nothing but
// whitespace and NULs, or "secret" in UTF-8 or UTF-16 of either byte order, with or without
// a byte-order mark, in any letter case and with whitespace and NULs around it.
bool hintConceals(const std::optional<QByteArray>& value);

// True when the identifier is present and its lower-case form is in the excluded set
// (which holds lower-case identifiers). Exact membership: no prefix or wildcard match.
bool isExcluded(const std::optional<QString>& bundleIdentifier, const QSet<QString>& excluded);
// The same, or one of the identifier's aliases among the running applications is excluded:
// excluding a desktop entry also excludes the windows of its StartupWMClass.
bool isExcluded(const std::optional<QString>& bundleIdentifier, const QSet<QString>& excluded,
                const RunningApplications& running);

// An application id as Linux desktops and boards report them ("xterm", "firefox",
// "org.keepassxc.KeePassXC"): 1 to 255 bytes of UTF-8 without white space or control
// characters.
bool isBundleIdentifier(const QString& text);

// The name to record as a payload's source application: the display name when it can be
// found and trusted, else the bare bundle identifier, else none when there is no
// well-formed identifier. source is the item's own source string, when it has one.
// Asks the running applications at most once.
std::optional<QString> sourceAppName(const std::optional<QString>& source,
                                     const std::optional<QString>& frontmostBundleIdentifier,
                                     const std::optional<QString>& frontmostName, const RunningApplications& running);

} // namespace brimlet
