// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace brimlet {

// An installed application as its desktop entry describes it.
struct DesktopApplication {
    QString id;          // the desktop file id without ".desktop" ("org.gnome.TextEditor", "debian-xterm")
    QString name;        // Name in the user's language, else the plain Name
    QString icon;        // Icon: a theme icon name or an absolute path; may be empty
    QString windowClass; // StartupWMClass: the WM_CLASS class its windows carry; may be empty
    QString program;     // the base name of the program Exec starts, when it starts one itself
    bool shown = true;   // false for NoDisplay entries, which menus leave out
};

// The ids, lower-cased, that the windows of an application may report for it: the desktop
// file id (a GTK application id, a KDE desktop file and a Wayland app id are it by
// convention), StartupWMClass, the program's name (the WM_CLASS instance toolkits take
// from it) and the last part of a reverse-DNS id (the class Qt and GTK programs often use).
QStringList windowIds(const DesktopApplication& app);
// Whether windows of the application can be told from others by more than the desktop file
// id, which X11 windows seldom announce: a StartupWMClass, a program of its own, or a
// reverse-DNS id.
bool windowsRecognisable(const DesktopApplication& app);

// The installed desktop entries of the data directories' applications folders, read once
// and read again only after one of those folders changed. An id found in several
// directories is the first directory's; a Hidden entry hides the id altogether. Copies
// share one index. Main thread only.
class DesktopEntries final {
public:
    // Over the given data directories (each holding an applications folder), earliest first.
    // locale ("de_DE") picks the translated names.
    explicit DesktopEntries(QStringList dataDirs, QString locale = {});
    // The process's reader over $XDG_DATA_HOME and $XDG_DATA_DIRS in the system locale.
    static DesktopEntries fromEnvironment();

    // The entry for an application id as windows and boards announce it: a desktop file
    // id, a desktop file name or path, or a WM_CLASS class. Tried as the file id, then in
    // lower case, then as the StartupWMClass of an entry (ignoring case).
    std::optional<DesktopApplication> application(const QString& applicationId) const;
    // That entry's name; none when there is no such entry or its Name is empty.
    std::optional<QString> name(const QString& applicationId) const;
    // The ids of the entries whose StartupWMClass equals the class, ignoring case.
    QStringList idsForWindowClass(const QString& windowClass) const;
    // The ids of the entries (hidden ones included) that one of the ids a window reports
    // (its class, instance, application id) stands for, by windowIds and ignoring case;
    // in reading order, each once.
    QStringList idsForWindow(const QStringList& reportedIds) const;
    // The applications a menu offers (NoDisplay ones left out), by name.
    QList<DesktopApplication> applications() const;
    // How many times the folders have been read; moves only after a change.
    int readCount() const;

    // The desktop file id that an announced desktop file stands for: below the last
    // "applications" folder with "/" turned into "-", else the base name; without ".desktop".
    static QString fileId(const QString& applicationId);
    // The keys and raw values of the "[Desktop Entry]" group; none when the file cannot be
    // read, is not UTF-8 text of a sane size, or has no such group. Localised keys are kept
    // under their full name ("Name[de]"); the first occurrence of a key counts.
    static std::optional<QHash<QString, QString>> readEntry(const QString& path);
    // A string value of such an entry with its escapes (\s, \n, \t, \r, \\) undone.
    static QString unescape(const QString& value);

private:
    struct Index;
    std::shared_ptr<Index> m_index;
};

} // namespace brimlet
