// SPDX-License-Identifier: MIT
#include "model/BrimletModel.h"

#include "capture/PasteboardCapture.h"
#include "model/PayloadReaders.h"
#include "model/SearchWorker.h"
#include "shortcut/GlobalShortcut.h"
#include "store/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace brimlet {

namespace {

QDateTime systemNow()
{
    return QDateTime::currentDateTimeUtc();
}

// Stands for "never": the first tick after a failed start prunes at once.
QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

void restrictToOwner(const QString& path, QFileDevice::Permissions permissions)
{
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, permissions);
}

} // namespace

bool BrimletModel::codePointLess(const QString& a, const QString& b)
{
    // UTF-8 byte order is code-point order; QString's own order is UTF-16 code units.
    return a.toUtf8() < b.toUtf8();
}

BrimletModel::BrimletModel(std::unique_ptr<QSettings> defaults, std::unique_ptr<PasteboardCapture> capture,
                           StoreOpener openStore, std::unique_ptr<HotKeyRegistrar> registrar, Clock clock,
                           QObject* parent)
    : QObject(parent)
    , m_defaults(std::move(defaults))
    , m_capture(std::move(capture))
    , m_openStore(std::move(openStore))
    , m_clock(clock ? std::move(clock) : Clock(systemNow))
    , m_lastPrune(distantPast())
    , m_thumbnails(thumbnailCacheLimit)
    , m_shortcut(std::make_unique<GlobalShortcut>(std::move(registrar)))
{
    // A fixed few threads, each reading through one of the store's read connections: more
    // rows decoded at once buy nothing the user sees.
    m_thumbnailPool.setMaxThreadCount(static_cast<int>(PayloadReaders::maxConnections));
    m_thumbnailPool.setThreadPriority(QThread::LowPriority);
    m_capture->setWriteRefused([this] { writeRefused(); });
    // The shortcut lives and dies with the model.
    m_shortcut->setOnPress([this] { emit shortcutPressed(); });
    m_shortcut->setOnOutcome([this](const HotKeyOutcome& outcome) { shortcutConfirmed(outcome); });
    loadPreferences();
}

BrimletModel::~BrimletModel()
{
    for (const auto& task : std::as_const(m_thumbnailRequests))
        cancelTask(*task);
    m_thumbnailPool.clear();
    m_thumbnailPool.waitForDone();
}

QString BrimletModel::defaultPreferencesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Brimlet/Brimlet.conf");
}

QString BrimletModel::defaultDatabasePath()
{
    return HistoryStore::defaultFolder() + QStringLiteral("/History.sqlite3");
}

std::unique_ptr<BrimletModel> BrimletModel::createDefault(Clipboard& board, const RunningApplications& running,
                                                          std::unique_ptr<HotKeyRegistrar> registrar, QObject* parent)
{
    const QString path = defaultPreferencesPath();
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    restrictToOwner(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A file left readable by others is closed at once, not at the next written setting.
    restrictToOwner(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto defaults = std::make_unique<QSettings>(path, QSettings::IniFormat);
    auto capture = std::make_unique<PasteboardCapture>(board, running);
    return std::make_unique<BrimletModel>(
        std::move(defaults), std::move(capture), [] { return HistoryStore::openDefault(); }, std::move(registrar),
        Clock(systemNow), parent);
}

QString BrimletModel::categoryTitle(Category category)
{
    switch (category) {
    case Category::all:
        return QStringLiteral("All clips");
    case Category::pinned:
        return QStringLiteral("Pinned");
    case Category::text:
        return QStringLiteral("Text");
    case Category::links:
        return QStringLiteral("Links");
    case Category::images:
        return QStringLiteral("Images");
    case Category::files:
        return QStringLiteral("Files");
    }
    return {};
}

std::optional<BrimletModel::Category> BrimletModel::categoryFromRaw(const QString& raw)
{
    for (Category category : allCategories()) {
        if (categoryTitle(category) == raw)
            return category;
    }
    return std::nullopt;
}

const std::array<BrimletModel::Category, 6>& BrimletModel::allCategories()
{
    static const std::array<Category, 6> categories{Category::all,   Category::pinned, Category::text,
                                                    Category::links, Category::images, Category::files};
    return categories;
}

void BrimletModel::loadPreferences()
{
    // Typed reads: a missing key reads as false, 0 or absent; the defaults are applied here.
    m_paused = m_defaults->value(capturePausedKey).toBool();

    QStringList excluded = m_defaults->value(excludedAppsKey).toStringList();
    std::sort(excluded.begin(), excluded.end(), codePointLess);
    m_excluded = excluded;
    m_excludedSet = QSet<QString>(m_excluded.cbegin(), m_excluded.cend());

    m_retentionDays = Retention::fromDays(m_defaults->value(retentionDaysKey).toInt()).days();
    m_pasteAfterCopy = m_defaults->value(pasteAfterCopyKey).toBool();
    m_capturePrimary = m_defaults->value(capturePrimaryKey).toBool();

    if (!m_defaults->value(shortcutDisabledKey).toBool()) {
        std::optional<HistoryShortcut> stored;
        if (m_defaults->contains(historyShortcutKey))
            stored = HistoryShortcut::fromJson(m_defaults->value(historyShortcutKey).toByteArray());
        m_configuredShortcut = stored.value_or(HistoryShortcut::defaultShortcut());
    }
}

void BrimletModel::writePreference(const char* key, const QVariant& value)
{
    m_defaults->setValue(QLatin1String(key), value);
    syncPreferences();
}

void BrimletModel::removePreference(const char* key)
{
    m_defaults->remove(QLatin1String(key));
    syncPreferences();
}

void BrimletModel::syncPreferences()
{
    // Written at once: nothing is saved at exit.
    m_defaults->sync();
    if (m_defaults->format() == QSettings::IniFormat)
        restrictToOwner(m_defaults->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void BrimletModel::openSettings()
{
    emit openSettingsRequested();
}

// --- property writers: an equal value is stored without announcing ---

void BrimletModel::setClips(QList<Clip> clips)
{
    if (clips == m_clips)
        return;
    m_clips = std::move(clips);
    emit clipsChanged();
}

void BrimletModel::setExcluded(QStringList excluded, bool alwaysAnnounce)
{
    const bool changed = excluded != m_excluded;
    m_excluded = std::move(excluded);
    m_excludedSet = QSet<QString>(m_excluded.cbegin(), m_excluded.cend());
    if (changed || alwaysAnnounce)
        emit excludedChanged();
}

void BrimletModel::setRetentionDaysValue(int days)
{
    if (days == m_retentionDays)
        return;
    m_retentionDays = days;
    emit retentionDaysChanged();
}

void BrimletModel::setPasteboardUnavailable(bool unavailable)
{
    if (unavailable == m_pasteboardUnavailable)
        return;
    m_pasteboardUnavailable = unavailable;
    emit pasteboardUnavailableChanged();
}

void BrimletModel::setStorageUnavailable(bool unavailable)
{
    if (unavailable == m_storageUnavailable)
        return;
    m_storageUnavailable = unavailable;
    emit storageUnavailableChanged();
}

void BrimletModel::setShortcutIssue(const std::optional<QString>& issue)
{
    if (issue == m_shortcutIssue)
        return;
    m_shortcutIssue = issue;
    emit shortcutIssueChanged();
}

void BrimletModel::setConfiguredShortcut(const std::optional<HistoryShortcut>& shortcut)
{
    if (shortcut == m_configuredShortcut)
        return;
    m_configuredShortcut = shortcut;
    emit configuredShortcutChanged();
}

void BrimletModel::setShortcutActive(bool active)
{
    if (active == m_shortcutActive)
        return;
    m_shortcutActive = active;
    emit shortcutActiveChanged();
}

void BrimletModel::setNotice(const std::optional<QString>& notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    emit noticeChanged();
}

} // namespace brimlet
