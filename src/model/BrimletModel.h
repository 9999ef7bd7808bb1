// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"
#include "clip/Retention.h"
#include "model/CaptureQueue.h"
#include "model/ClipPreviews.h"
#include "model/HistoryList.h"
#include "model/Preferences.h"
#include "model/SelectionRecorder.h"
#include "shortcut/HistoryShortcut.h"
#include "text/UserText.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QMimeData;
class QSettings;
class QTimer;

namespace brimlet {

// The store and the capture are the model's own: its public interface names their types
// only by declaration, so views reach them through the model's operations alone.
class Clipboard;
class GlobalShortcut;
class HistoryStore;
class HotKeyRegistrar;
struct HotKeyOutcome;
class PasteboardCapture;
class RunningApplications;
class StoreError;
struct FrontmostApp;
struct NotTaken;
template <typename T> class Result;

// What a drop on the status item ended in: nothing stored, stored, or stored and also put
// on the clipboard.
enum class DropResult { none, saved, copied };

// Opens the history store when the model starts (and again on "Retry Storage" while none
// is open).
using StoreOpener = std::function<Result<std::unique_ptr<HistoryStore>>()>;
// The current time; injected so the once-a-minute prune can be tested without waiting.
using Clock = std::function<QDateTime()>;

// The one application state object the views and the shell see: its properties and
// operations (the capture tick, clip actions, the settings that change while the application
// runs) over parts that own their state: Preferences, CaptureQueue, HistoryList,
// ClipPreviews and SelectionRecorder. Views read its properties and call its operations;
// they never touch the store, the capture or the parts. Every property has its own change signal, and a write of an
// equal value announces nothing (except the pause toggle, the open count and removing an
// excluded application, which always announce). Main thread only.
class BrimletModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<brimlet::Clip> clips READ clips NOTIFY clipsChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(QStringList excluded READ excluded NOTIFY excludedChanged)
    Q_PROPERTY(int retentionDays READ retentionDays WRITE setRetentionDays NOTIFY retentionDaysChanged)
    Q_PROPERTY(bool pasteboardUnavailable READ pasteboardUnavailable NOTIFY pasteboardUnavailableChanged)
    Q_PROPERTY(bool storageUnavailable READ storageUnavailable NOTIFY storageUnavailableChanged)
    Q_PROPERTY(std::optional<brimlet::UserText> shortcutIssue READ shortcutIssue NOTIFY shortcutIssueChanged)
    Q_PROPERTY(std::optional<brimlet::HistoryShortcut> configuredShortcut READ configuredShortcut NOTIFY
                   configuredShortcutChanged)
    Q_PROPERTY(bool shortcutActive READ shortcutActive NOTIFY shortcutActiveChanged)
    Q_PROPERTY(std::optional<brimlet::UserText> notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(int openCount READ openCount NOTIFY openCountChanged)
    Q_PROPERTY(bool recordingShortcut READ recordingShortcut WRITE setRecordingShortcut NOTIFY recordingShortcutChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(brimlet::HistoryList::Category category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(std::optional<QUuid> selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(bool pasteAfterCopy READ pasteAfterCopy WRITE setPasteAfterCopy NOTIFY pasteAfterCopyChanged)
    Q_PROPERTY(bool capturePrimary READ capturePrimary WRITE setCapturePrimary NOTIFY capturePrimaryChanged)

public:
    // The history view's kind filter, in the order the filter control offers it.
    using Category = HistoryList::Category;

    // What the preview panel can show for a clip.
    using Preview = ClipPreview;

    // The last copy that was not kept although it offered content, for the status report.
    struct NotKeptCopy {
        QString reason; // in English: "an image of 16.1 MiB is larger than the 16 MiB limit"
        QDateTime at;
    };

    // Identifies a pending thumbnail request for cancelThumbnail; 0 is no request.
    using ThumbnailRequest = ClipPreviews::Request;

    // The fixed sizes (the history bounds passed with every prune and insert are ClipLimits).
    static constexpr int pruneIntervalSeconds = 60;
    // While storage fails, this thread does not wait for a lock at all, so the tries never
    // hold up the interface and the capture.
    static constexpr int failingBusyTimeoutMilliseconds = 0;

    // The desktop's primary selection, as the model follows it while selected text is kept.
    using SelectionSource = SelectionRecorder::Source;

    // Reads the preferences and keeps the dependencies; opens, registers and writes
    // nothing (start opens the store, applyShortcut registers the hot key). The model owns
    // the preference store, the capture and the registrar; openStore is called by start.
    BrimletModel(std::unique_ptr<QSettings> defaults, std::unique_ptr<PasteboardCapture> capture, StoreOpener openStore,
                 std::unique_ptr<HotKeyRegistrar> registrar, Clock clock, QObject* parent = nullptr);
    // Waits for thumbnail decodes still running; their results are dropped.
    ~BrimletModel() override;

    // The model of the real application: preferences in $XDG_CONFIG_HOME/Brimlet/Brimlet.conf
    // (owner-only), the store in the default database folder, the system clock.
    // The board and the running-application lookup must outlive the model.
    static std::unique_ptr<BrimletModel> createDefault(Clipboard& board, const RunningApplications& running,
                                                       std::unique_ptr<HotKeyRegistrar> registrar,
                                                       QObject* parent = nullptr);
    // The file the real application keeps its preferences in.
    static QString defaultPreferencesPath();
    // The database file the real application keeps its history in.
    static QString defaultDatabasePath();
    // The shortcut issue where the desktop offers applications no system-wide hot keys.
    static UserText shortcutServiceMissing();
    // Why capture is off while pasteboardUnavailable, as the board tells (the desktop refuses
    // background reads, the desktop's extension is missing or off) and what would help.
    UserText pasteboardDeniedExplanation() const;

    // The title and raw value of a category ("All clips", "Pinned", "Text", "Links",
    // "Images", "Files").
    static QString categoryTitle(Category category) { return HistoryList::categoryTitle(category); }
    // The category with that raw value, or none.
    static std::optional<Category> categoryFromRaw(const QString& raw) { return HistoryList::categoryFromRaw(raw); }
    // All categories in display order.
    static const std::array<Category, 6>& allCategories() { return HistoryList::allCategories(); }

    // --- observable properties ---

    // The clips visible in the history, in display order.
    const QList<Clip>& clips() const { return m_list.clips(); }
    // Capture is paused by the user.
    bool paused() const { return m_paused; }
    // Bundle identifiers whose copies are not recorded, sorted.
    const QStringList& excluded() const { return m_excluded; }
    // Age limit of unpinned clips in days.
    int retentionDays() const { return m_retentionDays; }
    // The system denies reading the clipboard.
    bool pasteboardUnavailable() const { return m_pasteboardUnavailable; }
    // The last storage operation failed, or the store could not be opened.
    bool storageUnavailable() const { return m_storageUnavailable; }
    // Why the chosen hot key could not be registered.
    const std::optional<UserText>& shortcutIssue() const { return m_shortcutIssue; }
    // The hot key the user wants; none when disabled.
    const std::optional<HistoryShortcut>& configuredShortcut() const { return m_configuredShortcut; }
    // A hot key is registered with the system.
    bool shortcutActive() const { return m_shortcutActive; }
    // The key as the desktop holds it, where it says (it may have kept another than the
    // configured one); empty when it does not say or holds none.
    QString shortcutTrigger() const;
    // Whether the desktop has yet to answer for the configured shortcut.
    bool shortcutPending() const;
    // A short message about the last clip action.
    const std::optional<UserText>& notice() const { return m_notice; }
    // How many times the history was prepared for opening.
    int openCount() const { return m_openCount; }
    // The settings wait for the user to press a new hot key.
    bool recordingShortcut() const { return m_recordingShortcut; }
    // The search text.
    const QString& query() const { return m_list.query(); }
    // The kind filter.
    Category category() const { return m_list.category(); }
    // The selected clip's id.
    const std::optional<QUuid>& selection() const { return m_list.selection(); }
    // Selected text (the primary selection) is recorded as well as the clipboard.
    bool capturePrimary() const { return m_capturePrimary; }

    // --- plain members ---

    // A store is open (start opened it). The command line and tests reach it through storeOf
    // (model/ModelStore.h); views use the operations below.
    bool hasStore() const { return m_store != nullptr; }
    // The clipboard watcher and writer.
    PasteboardCapture& capture() const { return *m_capture; }
    // Calls answered on this thread once the clipboard has answered the latest copy written
    // to it (held: the clipboard holds it), as Clipboard::whenWriteAnswered does.
    void whenCopyAnswered(QObject* context, std::function<void(bool held)> answered) const;
    // The hot key; the shell invalidates it at termination.
    GlobalShortcut& shortcut() const { return *m_shortcut; }
    // When the tick last ran its periodic prune.
    const QDateTime& lastPrune() const { return m_lastPrune; }
    // Clips captured while storage failed that wait to be stored.
    int pendingClipCount() const;
    // The last copy not kept for its size or type; none since the start.
    const std::optional<NotKeptCopy>& lastNotKept() const { return m_lastNotKept; }
    // When failing storage is tried next; only meaningful while it fails.
    const QDateTime& nextStorageRetry() const { return m_queue.nextRetry(); }
    // Large content is being stored, or read or stamped for a copy, on the store's thread;
    // storeWritesFinished comes when the last of it has reported.
    bool storeWriting() const { return m_queue.writing(); }
    // A clip listed from memory: waiting for storage, or being stored on the store's thread.
    using WaitingClip = CaptureQueue::WaitingClip;
    // The waiting clips that the search keeps (every one for an empty search), newest first,
    // as the panel lists them ahead of the stored unpinned clips.
    QList<WaitingClip> waitingClips(const QString& search = {}) const;
    // A waiting clip's content; none when no waiting clip has the id.
    std::optional<QByteArray> waitingContent(const QUuid& id) const;
    // The name a damaged history file was set aside under since this model was made; none
    // when none was.
    const std::optional<QString>& setAsideFile() const { return m_setAsideFile; }

    // Asks the shell for the settings window (the history view's "Settings…").
    void openSettings();

    // --- capture tick and ingestion ---

    // Opens the store if none is open, prunes once and loads the list; "Retry Storage".
    void start();
    // One capture tick, when the clipboard or the frontmost application changed (or on the
    // shell's timer where the board cannot tell): the periodic prune, a poll of the
    // clipboard, storing what it found, retrying failing storage when due. Once started, the
    // model also prunes and retries on its own timers, so an idle desktop needs no tick.
    void tick(const FrontmostApp& frontmost);
    // Stores dropped content (a board over the drop) and puts it on the clipboard.
    DropResult saveDrop(const Clipboard& dropped, const FrontmostApp& frontmost);
    // Stores content dropped on the panel or the status item and puts it on the clipboard.
    DropResult saveDrop(const QMimeData& dropped, const FrontmostApp& frontmost);
    // Whether a drop is taken now: capture runs and the store works.
    bool acceptsDrops() const;
    // Whether dropped data carries a format the capture reads (text, links, files, images).
    static bool readableDrop(const QMimeData& dropped);
    // A dragged row's content as the clipboard would offer it; empty when the store has none.
    std::unique_ptr<QMimeData> dragContent(const Clip& clip) const;
    // The MIME types the history list names for its rows' drags (text and file lists).
    static QStringList dragTypes();
    // Stores payloads given on the command line as a drop stores them, without touching the
    // clipboard; false when storage failed (storageUnavailable is then set).
    bool storePayloads(const QList<ClipPayload>& payloads);
    // Pauses or resumes capture; either way what is on the clipboard now is never recorded.
    // The frontmost application is the one the last tick was given.
    void togglePause();
    // Re-reads whether the system lets the application read the clipboard.
    void refreshPasteboardAccess();

    // --- selected text ---

    // Follows the primary selection through this source, attributing it with the running
    // applications (which must outlive the model); without one nothing is selected.
    void setSelectionSource(SelectionSource source, const RunningApplications& running);
    // Turns keeping selected text on or off and stores it; either way what is selected now
    // is never recorded.
    void setCapturePrimary(bool on);
    // Polls the selection and records it once it has settled (a timer of the model's own
    // waits for that); called whenever the selection changes. Its clips follow the
    // clipboard's rules.
    void tickSelection(const FrontmostApp& frontmost);
    // A changed selection waits to settle before it is recorded.
    bool selectionSettling() const;
    // The desktop has a primary selection to follow.
    bool selectionAvailable() const { return m_recorder.available(); }

    // --- list, search and selection ---

    // Rebuilds the visible list from the store and repairs the selection. A search runs on
    // a worker thread and is applied when it comes back, unless a newer reload came first;
    // searching() tells whether one is still out.
    void reload();
    // A search started by reload has not been applied yet.
    bool searching() const;
    // Sets the search text; reloads when it changed.
    void setQuery(const QString& query);
    // Sets the kind filter; reloads when it changed.
    void setCategory(Category category);
    // Sets the selected clip's id (not checked against the list).
    void setSelection(const std::optional<QUuid>& selection);
    // Moves the selection by a signed number of rows, clamped; with no selection a step
    // below 1 selects the last clip, otherwise the first.
    void moveSelection(int step);
    // The first visible clip with the selected id.
    std::optional<Clip> selectedClip() const;
    // Empty search, all kinds, first clip selected, notice cleared, openCount raised.
    void prepareForOpen();

    // --- clip actions ---

    // How a copy ended, for a caller that waits for it (the command line).
    enum class CopyResult {
        written,    // on the clipboard (the board may still refuse it, see whenWriteAnswered)
        readFailed, // the stored content could not be read
        gone,       // no stored content any more
        notWritten, // the clipboard did not take it
    };
    using CopyDone = std::function<void(CopyResult)>;

    // Puts the clip's content on the clipboard, marks it used and closes the history. done,
    // when given, hears how it ended once the content was written, on this thread (a large
    // clip is read on the store's thread first); never after the model is gone.
    void copy(const std::optional<Clip>& clip, CopyDone done = {});
    // Pins an unpinned clip or unpins a pinned one, then prunes.
    void togglePin(const std::optional<Clip>& clip);
    // Deletes the clip and its cached thumbnail.
    void deleteClip(const std::optional<Clip>& clip);
    // Deletes every unpinned clip and empties the thumbnail cache.
    void clearUnpinned();

    // --- previews and thumbnails ---

    // What the preview panel shows for the clip; synchronous.
    Preview preview(const Clip& clip);
    // Asks for the row thumbnail of an image clip. done runs on the main thread with the
    // image, or a null image when there is none. When the answer is known at once (cached,
    // not an image, no store) done runs before this returns and the result is 0; otherwise
    // the content is read (through a read connection of the pool's own where the store has
    // one) and decoded on a low-priority pool thread, and the returned request can be
    // cancelled. A cancelled request (cancelThumbnail, or receiver destroyed) never calls
    // done, reads nothing more and caches nothing. receiver may be null.
    ThumbnailRequest loadThumbnail(const Clip& clip, QObject* receiver, std::function<void(const QImage&)> done);
    // What the preview panel shows at once: preview() for text, links and files; for an image
    // clip an image preview with its label and no image yet, which loadPreviewImage brings.
    Preview previewNow(const Clip& clip);
    // Decodes an image clip's preview image (at most 900 pixels) on the thumbnail pool, with
    // the thumbnails' rules for done, receiver and cancellation; a null image when there is
    // none. Previews are never cached.
    ThumbnailRequest loadPreviewImage(const Clip& clip, QObject* receiver, std::function<void(const QImage&)> done);
    // Cancels a pending request; unknown or finished requests are ignored.
    void cancelThumbnail(ThumbnailRequest request);
    // The cached thumbnail of a clip, or a null image.
    QImage cachedThumbnail(const QUuid& id) const;
    // Requests whose decode has not come back to the main thread yet, cancelled ones
    // included.
    int pendingThumbnails() const { return m_previews.pending(); }

    // --- settings ---

    // Registers the shortcut as the hot key and stores it; on refusal keeps the previous
    // one and sets shortcutIssue.
    void applyShortcut(const HistoryShortcut& shortcut);
    // Unregisters the hot key and remembers that the user disabled it.
    void disableShortcut();
    // Starts or stops waiting for a new hot key.
    void setRecordingShortcut(bool recording);
    // Adds a bundle identifier to the excluded applications (trimmed, lower-cased); false
    // when it is not a valid identifier.
    bool addExcludedApp(const QString& bundleIdentifier);
    // Removes every excluded entry exactly equal to the text.
    void removeExcludedApp(const QString& bundleIdentifier);
    // Sets and stores the retention period and prunes with it at once.
    void setRetentionDays(int days);
    // A copy from the history panel is also pasted into the window it was opened over.
    bool pasteAfterCopy() const { return m_pasteAfterCopy; }
    // Sets and stores whether copies from the panel are pasted.
    void setPasteAfterCopy(bool paste);
    // Why this desktop cannot paste into other windows; none where it can. Set by the shell.
    const std::optional<UserText>& pasteUnavailable() const { return m_pasteUnavailable; }
    void setPasteUnavailable(const std::optional<UserText>& reason) { m_pasteUnavailable = reason; }

signals:
    void clipsChanged();
    void pausedChanged();
    void excludedChanged();
    void retentionDaysChanged();
    void pasteboardUnavailableChanged();
    void storageUnavailableChanged();
    void shortcutIssueChanged();
    void configuredShortcutChanged();
    void shortcutActiveChanged();
    void shortcutTriggerChanged();
    void noticeChanged();
    void openCountChanged();
    void recordingShortcutChanged();
    void queryChanged();
    void categoryChanged();
    void selectionChanged();
    void capturePrimaryChanged();
    // A copy succeeded: the history panel closes.
    void closeHistoryRequested();
    // The settings window should open.
    void openSettingsRequested();
    // The hot key was pressed.
    void shortcutPressed();
    void pasteAfterCopyChanged();
    // The store's thread has reported its last job; storeWriting() is false.
    void storeWritesFinished();

private:
    friend HistoryStore* storeOf(const BrimletModel& model);
    friend StoreError lastStoreError(const BrimletModel& model);

    // Ascending Unicode code-point order, the order the excluded list is kept in.
    static bool codePointLess(const QString& a, const QString& b);

    void loadPreferences();
    // What the selection recorder records into: this history, under its rules and storage.
    SelectionRecorder::History recordedSelections();

    // A storage operation's ending: success clears storageUnavailable (and reloads when
    // asked), failure sets it.
    bool finishStorage(bool succeeded, bool reloadAfter = true);
    // Prunes in a transaction of its own; *removed, when given, is told how many clips went.
    bool pruneInTransaction(const QDateTime& now, qint64* removed = nullptr);
    // The periodic prune, at most once a minute.
    void pruneIfDue(const QDateTime& now);
    // Tries failing storage again when its time has come, or at once for a new copy.
    void retryStorageIfDue(const QDateTime& now, bool copied);
    // Sets the timers of the next prune and, while storage fails, of the next retry.
    void scheduleUpkeep();
    bool insertInTransaction(const QList<ClipPayload>& payloads, const QDateTime& now);
    bool ignoringChanges() const;
    bool storageFailing() const { return !m_store || m_storageUnavailable; }
    // Sets storageUnavailable; the first failure schedules a retry.
    void storageFailed();
    // Releases a store whose file was moved away or found damaged (setting a damaged
    // file aside), opens one if none is open, then stores the waiting captures, or prunes
    // when none wait. Reloads either way; true on success.
    bool storeWaiting(const QDateTime& now);
    bool openStore();
    // Whether storeWaiting hands the waiting captures to the store's thread: a write is in
    // flight there already (the new ones queue behind it), or one of them is large.
    bool storesInBackground() const;
    // forLock: the captures met another program's lock here, and the store's thread waits
    // for it; the captures that come meanwhile wait in memory for its report.
    void storeInBackground(bool forLock = false);
    // A transaction on this thread's connection that fails at once on another's lock.
    Result<void> transactionWithoutWaiting(const std::function<Result<void>()>& body);
    // Whether a change that failed here goes to the store's thread to wait for a lock.
    bool waitsForLockInBackground(const Result<void>& result) const;
    // The prune with the model's limits, for the store's thread.
    StoreWriter::Job pruneJob(const QDateTime& now) const;
    void storedInBackground(const QList<QUuid>& ids);
    void notStoredInBackground(const QList<QUuid>& ids, std::uint64_t storeSerial, const StoreError& error);
    // Runs a change on the store's thread, behind what runs there, ending as a change on
    // this thread does.
    void submitBackground(StoreWriter::Job job);
    // A background job failed: its error becomes the store's, and storage fails.
    void backgroundFailed(std::uint64_t storeSerial, const StoreError& error);
    // Reads a large stored clip on the store's thread and copies it from there; false
    // when the clip is small or the store has no second connection.
    bool copyInBackground(const Clip& clip, CopyDone& done);
    // The rest of a copy once the content is read: the write, the notice, the stamp.
    void copyContent(const Clip& clip, const Result<std::optional<ClipPayload>>& fetched, bool stampInBackground,
                     const CopyDone& done);
    void queueCapture(const QList<ClipPayload>& payloads, const QDateTime& now);
    // Tells of a copy not kept: the notice (now and at the next open), the status, the log.
    void notKept(const NotTaken& why, const QDateTime& now);
    // A clip's content: from the waiting captures, else from the store.
    Result<std::optional<ClipPayload>> content(const Clip& clip) const;

    // Hands an image clip's decode to the previews: content waiting in memory, or without
    // read connections the stored content, read here; else the pool reads it.
    ThumbnailRequest startDecode(const Clip& clip, QObject* receiver, std::function<void(const QImage&)> done, int size,
                                 bool cached);

    // Announces a change of the list's properties as the model's own.
    void listChanged(HistoryList::Change change);
    void setPaused(bool paused);
    void setExcluded(QStringList excluded, bool alwaysAnnounce);
    void setRetentionDaysValue(int days);
    void setPasteboardUnavailable(bool unavailable);
    void setStorageUnavailable(bool unavailable);
    void setShortcutIssue(const std::optional<UserText>& issue);
    void setConfiguredShortcut(const std::optional<HistoryShortcut>& shortcut);
    void setShortcutActive(bool active);
    void shortcutConfirmed(const HotKeyOutcome& outcome);
    void setNotice(const std::optional<UserText>& notice);
    // The clipboard did not keep what the model wrote to it.
    void writeRefused();

    Preferences m_preferences;
    std::unique_ptr<PasteboardCapture> m_capture;
    StoreOpener m_openStore;
    std::unique_ptr<HistoryStore> m_store;
    std::unique_ptr<StoreError> m_storeOpenError; // why the last start could not open it; null once open
    Clock m_clock;
    QDateTime m_lastPrune;
    std::unique_ptr<GlobalShortcut> m_shortcut;

    bool m_paused = false;
    QStringList m_excluded;
    QSet<QString> m_excludedSet; // what every poll is given, kept with m_excluded
    int m_retentionDays = Retention::defaultDays;
    bool m_pasteboardUnavailable = false;
    bool m_storageUnavailable = false;
    std::optional<UserText> m_shortcutIssue;
    std::optional<HistoryShortcut> m_configuredShortcut;
    bool m_shortcutActive = false;
    std::optional<UserText> m_notice;
    int m_openCount = 0;
    bool m_recordingShortcut = false;
    bool m_pasteAfterCopy = false;
    std::optional<UserText> m_pasteUnavailable;

    std::optional<QString> m_lastFrontmost; // the bundle identifier the last tick was given

    bool m_started = false;         // start ran: captures are stored or wait for storage
    QTimer* m_pruneTimer = nullptr; // made at start
    QTimer* m_retryTimer = nullptr;
    // Told at the next open: a new history over a damaged file, a copy refused after the
    // panel closed.
    std::optional<UserText> m_openNotice;
    std::optional<NotKeptCopy> m_lastNotKept;
    std::optional<QString> m_setAsideFile;
    bool m_capturePrimary = false;
    SelectionRecorder m_recorder;
    // Alive while the store's thread drains: its reports reload the list.
    HistoryList m_list;
    // Drained after the previews, before anything else goes.
    CaptureQueue m_queue{this, [this] { emit storeWritesFinished(); }};
    ClipPreviews m_previews; // last member: its pool is drained first
};

} // namespace brimlet
