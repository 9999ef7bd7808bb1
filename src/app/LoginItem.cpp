// SPDX-License-Identifier: MIT
#include "app/LoginItem.h"

#include "capture/DesktopEntries.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace brimlet {

LoginItem::LoginItem(QString entryPath, QString program)
    : m_entryPath(std::move(entryPath))
    , m_program(std::move(program))
{
}

QString LoginItem::defaultEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/me.zembrolastine.brimlet.desktop");
}

QString LoginItem::execValue(const QString& program)
{
    if (!QFileInfo(program).isAbsolute())
        return {};
    QString quoted;
    for (const QChar c : program) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return {};
        // Inside a quoted argument these four take a backslash; the string escape of the
        // value then doubles every backslash. A percent sign would start a field code.
        if (c == u'"' || c == u'`' || c == u'$')
            quoted += QStringLiteral("\\\\") + c;
        else if (c == u'\\')
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == u'%')
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    return u'"' + quoted + u'"';
}

LoginItemStatus LoginItem::status() const
{
    if (!QFileInfo::exists(m_entryPath))
        return LoginItemStatus::notRegistered;
    const auto keys = DesktopEntries::readEntry(m_entryPath);
    if (keys && keys->value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return LoginItemStatus::notRegistered;
    return LoginItemStatus::enabled;
}

bool LoginItem::registerItem()
{
    const QString exec = execValue(m_program);
    if (exec.isEmpty())
        return false;
    const QString folder = QFileInfo(m_entryPath).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return false;
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QSaveFile file(m_entryPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Brimlet\n"
                                         "Comment=Clipboard history\n"
                                         "Exec=%1\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(exec);
    file.write(entry.toUtf8());
    if (!file.commit())
        return false;
    QFile::setPermissions(m_entryPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool LoginItem::unregisterItem()
{
    return !QFileInfo::exists(m_entryPath) || QFile::remove(m_entryPath);
}

void LoginItem::openSystemSettings()
{
    // The desktop has no approval step; the autostart folder is where the entry lives.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_entryPath).absolutePath()));
}

} // namespace brimlet
