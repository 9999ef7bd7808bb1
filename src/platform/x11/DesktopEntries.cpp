// SPDX-License-Identifier: MIT
#include "platform/x11/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace brimlet {

namespace {

// Desktop entries are small; anything larger is not one.
constexpr qint64 maxEntryBytes = 256 * 1024;

// Reads left to right and consumes both characters of an escape at once, so a doubled backslash
// followed by n gives one backslash and an n, not a newline.
QString unescape(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept; this check also keeps the
        // at(++i) below in range.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            result.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            result.append(QLatin1Char(' '));
            break;
        case 'n':
            result.append(QLatin1Char('\n'));
            break;
        case 't':
            result.append(QLatin1Char('\t'));
            break;
        case 'r':
            result.append(QLatin1Char('\r'));
            break;
        // Covers the doubled backslash, which becomes one; an unknown escape just loses its
        // backslash.
        default:
            result.append(next);
            break;
        }
    }
    return result;
}

// The unlocalised Name of the [Desktop Entry] group.
std::optional<QString> entryName(const QString& path)
{
    QFile file(path);
    // A missing file has size 0 and passes the size check, so it is open that rejects it.
    if (file.size() > maxEntryBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.read(maxEntryBytes)).split(QLatin1Char('\n'));
    bool inEntry = false;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Every group header sets this anew, so a Name in a later group, such as a desktop
            // action, is not taken.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The key must match exactly, which leaves out localised keys such as Name[de]. Only the
        // first equals sign splits the line, so the value may contain more.
        if (equals < 0 || line.left(equals).trimmed() != QLatin1String("Name"))
            continue;
        const QString name = unescape(line.mid(equals + 1).trimmed());
        if (name.isEmpty())
            return std::nullopt;
        return name;
    }
    return std::nullopt;
}

} // namespace

DesktopEntries::DesktopEntries(QStringList dataDirs)
    : m_dataDirs(std::move(dataDirs))
{
}

DesktopEntries DesktopEntries::fromEnvironment()
{
    return DesktopEntries(QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

QString DesktopEntries::fileId(const QString& applicationId)
{
    // "/usr/share/applications/org.kde.kate.desktop" becomes "org.kde.kate"; an id without a slash
    // is taken whole, and one ending in a slash gives an empty id, which name() rejects.
    QString id = applicationId.section(QLatin1Char('/'), -1);
    if (id.endsWith(QLatin1String(".desktop")))
        id.chop(8);
    return id;
}

std::optional<QString> DesktopEntries::name(const QString& applicationId) const
{
    const QString id = fileId(applicationId);
    if (id.isEmpty() || id.startsWith(QLatin1Char('.')))
        return std::nullopt;
    // WM_CLASS classes are capitalised ("Gimp-2.10") where the files are not.
    QStringList candidates{id};
    if (id.toLower() != id)
        candidates.append(id.toLower());
    // Directories are the outer loop, so a lowercase match in an earlier directory wins over the
    // exact spelling in a later one.
    for (const QString& dir : m_dataDirs) {
        for (const QString& candidate : std::as_const(candidates)) {
            const QString path =
                QDir(dir).filePath(QStringLiteral("applications/") + candidate + QStringLiteral(".desktop"));
            // An entry that is unreadable or has no Name does not end the search; the next
            // candidate is tried.
            if (std::optional<QString> found = entryName(path))
                return found;
        }
    }
    return std::nullopt;
}

} // namespace brimlet
