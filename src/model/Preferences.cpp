// SPDX-License-Identifier: MIT
#include "model/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace brimlet {

namespace {

// Reads and writes preferences through a QSettings object and narrows file permissions around it.
// The header's typed templates come down to storedValue, store and erase, and each write ends in
// sync, which flushes, narrows the file's mode again and turns the QSettings status into the
// returned bool. The hot key spans two entries, a disabled flag and a JSON value, which
// setShortcut changes together before a single sync.
void restrictToOwner(const QString& path, QFileDevice::Permissions permissions)
{
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, permissions);
}

} // namespace

Preferences::Preferences(std::unique_ptr<QSettings> store)
    : m_store(std::move(store))
{
}

Preferences::~Preferences() = default;

QString Preferences::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Brimlet/Brimlet.conf");
}

std::unique_ptr<QSettings> Preferences::openFile(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    restrictToOwner(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    restrictToOwner(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

std::optional<HistoryShortcut> Preferences::shortcut() const
{
    // The flag is checked first, so it wins over a stored shortcut.
    if (value(shortcutDisabled))
        return std::nullopt;
    std::optional<HistoryShortcut> stored;
    if (m_store->contains(QLatin1String(historyShortcut.key)))
        stored = HistoryShortcut::fromJson(value(historyShortcut));
    return stored.value_or(HistoryShortcut::defaultShortcut());
}

bool Preferences::setShortcut(const std::optional<HistoryShortcut>& shortcut)
{
    const QByteArray json = shortcut ? shortcut->toJson() : QByteArray();
    m_store->setValue(QLatin1String(shortcutDisabled.key), !shortcut.has_value());
    // Empty covers two cases: with no shortcut the flag is now true and shortcut() returns none; a
    // shortcut whose JSON is empty leaves the flag false, so the default is read back.
    if (json.isEmpty())
        m_store->remove(QLatin1String(historyShortcut.key));
    else
        m_store->setValue(QLatin1String(historyShortcut.key), json);
    return sync();
}

QVariant Preferences::storedValue(const char* key) const
{
    return m_store->value(QLatin1String(key));
}

bool Preferences::store(const char* key, const QVariant& value)
{
    m_store->setValue(QLatin1String(key), value);
    return sync();
}

bool Preferences::erase(const char* key)
{
    m_store->remove(QLatin1String(key));
    return sync();
}

bool Preferences::sync()
{
    // Written at once: nothing is saved at exit.
    m_store->sync();
    // Only the INI format is sure to name a plain file; native settings may live elsewhere. This
    // runs after the flush because that may have just created the file.
    if (m_store->format() == QSettings::IniFormat)
        restrictToOwner(m_store->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return m_store->status() == QSettings::NoError;
}

} // namespace brimlet
