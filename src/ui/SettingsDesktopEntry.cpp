// SPDX-License-Identifier: MIT
#include "ui/SettingsDesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

namespace brimlet {

namespace {
// Desktop entries are a few kilobytes; a chosen file far larger is not one.
constexpr qint64 maxEntrySize = 1 << 20;
} // namespace

// Makes one pass over the lines: inGroup tells whether the current line belongs to the wanted
// group, and found remembers whether that group appeared at all.
std::optional<QHash<QString, QString>> SettingsDesktopEntry::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxEntrySize)
        return std::nullopt;
    // Asks for one byte more than the limit, because the size reported above may not match what is
    // read. Getting 1048577 bytes proves the file is too large.
    const QByteArray bytes = file.read(maxEntrySize + 1);
    if (bytes.size() > maxEntrySize)
        return std::nullopt;
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decode(bytes);
    // The decoder records errors while it converts, so this test has to follow the construction of
    // text.
    if (decode.hasError())
        return std::nullopt;

    QHash<QString, QString> keys;
    bool inGroup = false;
    bool found = false;
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Any other group header, such as "[Desktop Action New]", ends the group, so its keys
            // do not mix with the wanted ones.
            inGroup = line == QLatin1String("[Desktop Entry]");
            found = found || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines without "=" and lines with nothing before it.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first occurrence of a key counts.
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    if (!found)
        return std::nullopt;
    // A group without keys still counts as found and gives an empty map.
    return keys;
}

QString SettingsDesktopEntry::fileIdentifier(const QString& path)
{
    const QString suffix = QStringLiteral(".desktop");
    // A file named just ".desktop" is refused too, as nothing would be left for the id.
    if (!path.endsWith(suffix) || QFileInfo(path).fileName() == suffix)
        return {};
    const QString marker = QStringLiteral("/applications/");
    const qsizetype at = path.lastIndexOf(marker);
    // "/usr/share/applications/kde/viewer.desktop" becomes "kde/viewer.desktop" here, and
    // "kde-viewer" after the two steps below.
    QString relative = at >= 0 ? path.mid(at + marker.size()) : QFileInfo(path).fileName();
    relative.chop(suffix.size());
    return relative.replace(u'/', u'-');
}

std::optional<QString> SettingsDesktopEntry::applicationIdentifier(const QString& path)
{
    // The name is checked first, so a path without a usable id is rejected before the file is
    // opened.
    const QString identifier = fileIdentifier(path);
    if (identifier.isEmpty())
        return std::nullopt;
    const auto keys = read(path);
    if (!keys || keys->value(QStringLiteral("Type")) != QLatin1String("Application"))
        return std::nullopt;
    return identifier;
}

} // namespace brimlet
