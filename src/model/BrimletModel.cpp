// SPDX-License-Identifier: MIT
#include "model/BrimletModel.h"

#include "capture/PasteboardCapture.h"
#include "model/Announce.h"
#include "shortcut/GlobalShortcut.h"
#include "store/HistoryStore.h"

#include <QSettings>

#include <algorithm>

namespace brimlet {

namespace {

// The default clock: createDefault passes it, and the constructor falls back to it when given an
// empty Clock. It returns UTC, like distantPast.
QDateTime systemNow()
{
    return QDateTime::currentDateTimeUtc();
}

// Stands for "never": the first tick after a failed start prunes at once.
QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

} // namespace

// Compares the encoded bytes, so U+FF5E (EF BD 9E) comes before U+1F600 (F0 9F 98 80); by UTF-16
// units the second would come first, as its surrogate D83D is below FF5E.
bool BrimletModel::codePointLess(const QString& a, const QString& b)
{
    // UTF-8 byte order is code-point order; QString's own order is UTF-16 code units.
    return a.toUtf8() < b.toUtf8();
}

// Members are initialised in the header's order: recordedSelections() runs before m_list, m_queue
// and m_previews exist, so it may only capture this, not use them. The list's callbacks look up
// m_store at each call and so follow a store that is opened or released later.
BrimletModel::BrimletModel(std::unique_ptr<QSettings> defaults, std::unique_ptr<PasteboardCapture> capture,
                           StoreOpener openStore, std::unique_ptr<HotKeyRegistrar> registrar, Clock clock,
                           QObject* parent)
    : QObject(parent)
    , m_preferences(std::move(defaults))
    , m_capture(std::move(capture))
    , m_openStore(std::move(openStore))
    , m_clock(clock ? std::move(clock) : Clock(systemNow))
    , m_lastPrune(distantPast())
    , m_shortcut(std::make_unique<GlobalShortcut>(std::move(registrar)))
    , m_recorder(recordedSelections())
    , m_list([this] { return m_store.get(); },
             [this](const QList<Clip>& stored, const QString& search) { return m_queue.placedAmong(stored, search); },
             [this] { storageFailed(); }, [this](HistoryList::Change change) { listChanged(change); })
{
    m_capture->setWriteRefused([this] { writeRefused(); });
    // The shortcut lives and dies with the model.
    m_shortcut->setOnPress([this] { emit shortcutPressed(); });
    m_shortcut->setOnOutcome([this](const HotKeyOutcome& outcome) { shortcutConfirmed(outcome); });
    // Needs m_preferences only; nothing can be connected to the model's signals yet, so none has
    // to be emitted.
    loadPreferences();
}

// Defined here because destroying the unique_ptr members needs their complete types, which the
// header only declares.
BrimletModel::~BrimletModel() = default;

QString BrimletModel::defaultPreferencesPath()
{
    return Preferences::defaultPath();
}

QString BrimletModel::defaultDatabasePath()
{
    return HistoryStore::defaultFolder() + QStringLiteral("/History.sqlite3");
}

std::unique_ptr<BrimletModel> BrimletModel::createDefault(Clipboard& board, const RunningApplications& running,
                                                          std::unique_ptr<HotKeyRegistrar> registrar, QObject* parent)
{
    auto defaults = Preferences::openFile(Preferences::defaultPath());
    auto capture = std::make_unique<PasteboardCapture>(board, running);
    // The opener is only kept here and runs when the model asks for a store, so creating the model
    // opens no database.
    return std::make_unique<BrimletModel>(
        std::move(defaults), std::move(capture), [] { return HistoryStore::openDefault(); }, std::move(registrar),
        Clock(systemNow), parent);
}

void BrimletModel::loadPreferences()
{
    // The stored list may come in any order; sorting it first gives m_excluded the order its
    // readers rely on, and the set is built from the same entries.
    QStringList excluded = m_preferences.value(Preferences::excludedApps);
    std::sort(excluded.begin(), excluded.end(), codePointLess);
    m_excluded = excluded;
    m_excludedSet = QSet<QString>(m_excluded.cbegin(), m_excluded.cend());
    m_paused = m_preferences.value(Preferences::capturePaused);
    m_retentionDays = m_preferences.value(Preferences::retentionDays);
    m_pasteAfterCopy = m_preferences.value(Preferences::pasteAfterCopy);
    m_capturePrimary = m_preferences.value(Preferences::capturePrimary);
    m_configuredShortcut = m_preferences.shortcut();
}

void BrimletModel::openSettings()
{
    emit openSettingsRequested();
}

// --- property writers: an equal value is stored without announcing ---

void BrimletModel::listChanged(HistoryList::Change change)
{
    // Without a default case, a compiler that warns about unhandled enumerators points here when a
    // Change is added.
    switch (change) {
    case HistoryList::Change::clips:
        emit clipsChanged();
        break;
    case HistoryList::Change::query:
        emit queryChanged();
        break;
    case HistoryList::Change::category:
        emit categoryChanged();
        break;
    case HistoryList::Change::selection:
        emit selectionChanged();
        break;
    }
}

// Takes the list as given, so callers pass it already in codePointLess order.
void BrimletModel::setExcluded(QStringList excluded, bool alwaysAnnounce)
{
    // Compared before the move overwrites the old list. Order counts: the same entries in another
    // order are a change.
    const bool changed = excluded != m_excluded;
    m_excluded = std::move(excluded);
    // Rebuilt before the signal, so a slot that triggers a poll finds the set and the list in
    // agreement.
    m_excludedSet = QSet<QString>(m_excluded.cbegin(), m_excluded.cend());
    if (changed || alwaysAnnounce)
        emit excludedChanged();
}

void BrimletModel::setRetentionDaysValue(int days)
{
    // Changes the held value only; with 30 held, writing 30 emits nothing and writing 7 emits
    // once.
    assignAndAnnounce(this, &BrimletModel::retentionDaysChanged, m_retentionDays, days);
}

void BrimletModel::setPasteboardUnavailable(bool unavailable)
{
    assignAndAnnounce(this, &BrimletModel::pasteboardUnavailableChanged, m_pasteboardUnavailable, unavailable);
}

void BrimletModel::setStorageUnavailable(bool unavailable)
{
    // A run of failures announces only the first: false to true emits, true to true does not.
    assignAndAnnounce(this, &BrimletModel::storageUnavailableChanged, m_storageUnavailable, unavailable);
}

void BrimletModel::setShortcutIssue(const std::optional<UserText>& issue)
{
    assignAndAnnounce(this, &BrimletModel::shortcutIssueChanged, m_shortcutIssue, issue);
}

void BrimletModel::setConfiguredShortcut(const std::optional<HistoryShortcut>& shortcut)
{
    // Neither registers the hot key nor writes the preference; none stands for a disabled
    // shortcut.
    assignAndAnnounce(this, &BrimletModel::configuredShortcutChanged, m_configuredShortcut, shortcut);
}

void BrimletModel::setShortcutActive(bool active)
{
    assignAndAnnounce(this, &BrimletModel::shortcutActiveChanged, m_shortcutActive, active);
}

void BrimletModel::setNotice(const std::optional<UserText>& notice)
{
    // Passing none clears the notice, silently when there was none.
    assignAndAnnounce(this, &BrimletModel::noticeChanged, m_notice, notice);
}

} // namespace brimlet
