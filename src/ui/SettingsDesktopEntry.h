// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace brimlet {

// The parts of freedesktop desktop entries the settings read: the keys of the
// "[Desktop Entry]" group and the desktop file id that stands for an application's
// bundle identifier.
class SettingsDesktopEntry final {
public:
    // The keys and raw values of the "[Desktop Entry]" group; none when the file cannot be
    // read, is not UTF-8 text of a sane size, or has no such group. Localised keys are kept
    // under their full name ("Name[de]").
    static std::optional<QHash<QString, QString>> read(const QString& path);
    // The desktop file id: the path below the last "applications" folder with "/" turned
    // into "-" and without ".desktop", else the file name without ".desktop"; empty when
    // the name does not end in ".desktop".
    static QString fileIdentifier(const QString& path);
    // The desktop file id of an application entry (Type=Application); none for anything else.
    static std::optional<QString> applicationIdentifier(const QString& path);
};

} // namespace brimlet
