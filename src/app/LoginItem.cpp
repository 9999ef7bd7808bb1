// SPDX-License-Identifier: MIT
#include "app/LoginItem.h"

#include "AppId.h"
#include "desktop/DesktopEntries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace brimlet {

// Manages the autostart entry that opens the application at login. No registration state is kept
// in memory: status() looks at the file each time, registerItem() writes it whole with m_program
// quoted by execValue(), and unregisterItem() deletes it. autostartProgram() works the other way
// round, reading the Exec value of the entry that launched this process to find the program's
// path.
LoginItem::LoginItem(QString entryPath, QString program)
    : m_entryPath(std::move(entryPath))
    , m_program(std::move(program))
{
}

QString LoginItem::defaultEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/" BRIMLET_APP_ID ".desktop");
}

namespace {

// The first argument of an Exec value: quoted with its backslash escapes undone, or up to
// the first space.
QString execProgram(const QString& exec)
{
    const QString trimmed = exec.trimmed();
    if (!trimmed.startsWith(u'"'))
        return trimmed.section(u' ', 0, 0);
    // Text behind the closing quote is ignored, so "/opt/a b" %U gives /opt/a b.
    QString program;
    for (qsizetype i = 1; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c == u'"')
            return program;
        // An escaped quote is added to the program here and so does not end the argument.
        if (c == u'\\' && i + 1 < trimmed.size())
            program += trimmed[++i];
        else
            program += c;
    }
    return {}; // no closing quote
}

// A TryExec value: the program's path as a string value, so a desktop skips the entry
// once the program is gone. execValue has refused control characters already.
QString tryExecValue(const QString& program)
{
    QString value = program;
    return value.replace(u'\\', QStringLiteral("\\\\"));
}

} // namespace

QString LoginItem::autostartProgram(const QString& executable, const QProcessEnvironment& environment)
{
    const QString launcher = environment.value(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE"));
    // The variable is inherited by everything the launched program starts; only the pid
    // tells that it is about this process.
    const bool launchedFromEntry = !launcher.isEmpty() &&
                                   QFileInfo(launcher).fileName() == QLatin1String(BRIMLET_APP_ID ".desktop") &&
                                   environment.value(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE_PID")) ==
                                       QString::number(QCoreApplication::applicationPid());
    if (!launchedFromEntry)
        return executable;
    const auto keys = DesktopEntries::readEntry(launcher);
    if (!keys)
        return executable;
    const QString program = execProgram(DesktopEntries::unescape(keys->value(QStringLiteral("Exec"))));
    QString found;
    if (QFileInfo(program).isAbsolute())
        found = program;
    else if (!program.isEmpty() && !program.contains(u'/'))
        found = QStandardPaths::findExecutable(
            program, environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts));
    const QFileInfo info(found);
    if (found.isEmpty() || !info.isFile() || !info.isExecutable())
        return executable;
    return info.absoluteFilePath();
}

QString LoginItem::execValue(const QString& program)
{
    if (!QFileInfo(program).isAbsolute())
        return {};
    // Each layer doubles a backslash, so one in the path becomes four, while /a$b becomes /a\\$b
    // and 50% becomes 50%%.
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
    // An entry that exists but cannot be read also counts as enabled.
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
                                         "TryExec=%2\n"
                                         "Icon=" BRIMLET_APP_ID "\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(exec, tryExecValue(m_program));
    file.write(entry.toUtf8());
    if (!file.commit())
        return false;
    QFile::setPermissions(m_entryPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool LoginItem::unregisterItem()
{
    // A missing entry counts as success, so a repeated call does no harm.
    return !QFileInfo::exists(m_entryPath) || QFile::remove(m_entryPath);
}

} // namespace brimlet
