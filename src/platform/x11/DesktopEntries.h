// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace brimlet {

// The installed desktop entries, looked up by application id: the display name an
// application goes by in menus. Searched in the applications folder of each data
// directory, the user's own first.
class DesktopEntries final {
public:
    // Over the given data directories (each holding an applications folder).
    explicit DesktopEntries(QStringList dataDirs);
    // Over $XDG_DATA_HOME and $XDG_DATA_DIRS, with their standard defaults.
    static DesktopEntries fromEnvironment();

    // The Name of the entry for an application id ("org.gnome.TextEditor", or a desktop
    // file name with or without ".desktop"); none when no readable entry has one.
    std::optional<QString> name(const QString& applicationId) const;

    // The desktop file id for an application id as windows announce it: the base name
    // without ".desktop", so a path in _KDE_NET_WM_DESKTOP_FILE works as well.
    static QString fileId(const QString& applicationId);

private:
    QStringList m_dataDirs;
};

} // namespace brimlet
