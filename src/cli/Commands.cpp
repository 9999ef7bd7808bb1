// SPDX-License-Identifier: MIT
#include "cli/Commands.h"

#include "cli/CliLog.h"
#include "cli/ClipSummary.h"
#include "cli/CommandTable.h"
#include "cli/ContentIntake.h"
#include "cli/RequestChannel.h"
#include "clip/ClipLimits.h"
#include "clip/Retention.h"
#include "model/BrimletModel.h"
#include "model/Preferences.h"
#include "shortcut/HistoryShortcut.h"
#include "store/HistoryStore.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QLockFile>
#include <QSettings>
#include <QThread>

#include <unistd.h>

namespace brimlet {

namespace {

using steps::exitFailed;
using steps::exitOk;
using steps::exitUsage;
// One byte over the largest item a drop stores, to tell "too large" from "just fits".
constexpr qint64 inputLimit = ClipLimits::maxContentBytes + 1;
// A copy that holds the lock is starting or writing; wait for it this long.
constexpr int lockWaitMs = 5000;

// Takes the length from the array and not from a terminator, so clip content with zero bytes in it
// goes out whole.
void write(FILE* stream, const QByteArray& bytes)
{
    if (!bytes.isEmpty()) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    }
}

void writeLine(FILE* stream, const QString& line)
{
    write(stream, (line + QLatin1Char('\n')).toUtf8());
}

// Collects whole buffers until the stream ends or at least limit bytes are in hand, so the result
// can run past limit by nearly one buffer: with a limit of 100 and a long input, the first read
// may already give 65536 bytes. Callers therefore have to test for an overrun with >= and not with
// ==.
QByteArray readAll(FILE* stream, qint64 limit)
{
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() < limit) {
        const size_t got = std::fread(buffer, 1, sizeof buffer, stream);
        // A read of zero bytes means end of input or a read error; both end the loop, and what was
        // read so far is returned.
        if (got == 0) {
            break;
        }
        bytes.append(buffer, qsizetype(got));
    }
    return bytes;
}

// Returns the line without its newline. End of input and an empty line both give an empty string,
// which resolveId reports as no ID and confirmClear takes as a no.
QString readLine(FILE* stream)
{
    QByteArray line;
    // An int, not a char: EOF has to stay distinct from each byte value, 0xFF included.
    int c = 0;
    // The 64 KiB cap keeps input without a newline from growing the array without bound.
    while ((c = std::fgetc(stream)) != EOF && c != '\n' && line.size() < 64 * 1024) {
        line.append(char(c));
    }
    return QString::fromUtf8(line);
}

// The clip id the command names: the argument, or the picker line on standard input.
std::optional<QUuid> resolveId(const Invocation& invocation, const CommandContext& context)
{
    // Only the picker-line path prints its own failure. An argument that does not parse gives none
    // without a message from here, and runCommand turns either case into exitUsage.
    if (invocation.id != QLatin1String("-")) {
        return parseClipId(invocation.id);
    }
    const QString id = idFromPickerLine(readLine(context.input));
    const std::optional<QUuid> parsed = parseClipId(id);
    if (!parsed) {
        // An empty ID and a malformed one get different messages; the malformed text is cut to 64
        // characters so that a long stray line does not flood the terminal.
        printFailure(context.errors, id.isEmpty() ? QStringLiteral("no clip ID on standard input; expected a line "
                                                                   "from brimlet list")
                                                  : QStringLiteral("\"%1\" is not a clip ID; expected a line from "
                                                                   "brimlet list")
                                                        .arg(id.left(64)));
    }
    return parsed;
}

// Formats in powers of 1000 with one decimal, in the C locale, so the text does not vary with the
// user's settings: 1500 gives "1.5 kB".
QString sizeText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// Returns the exit code so that callers can report a store failure and leave in one return
// statement.
int reportStorage(const CommandContext& context, const StoreError& error)
{
    printFailure(context.errors, messages::storageUnavailable(error));
    return exitFailed;
}

// Declared ahead of its definition because the reading commands below ask the running copy first.
std::optional<channel::Exchange> askRunningCopy(const CommandContext& context, const Frame& request, bool waitForStart);

// --- reading: the running copy, which lists what the panel lists, else the file ---

// The running copy's answer to a list or get; none when no copy answers it (none runs, it
// broke off, or it is older than the request), and the command reads the file itself.
std::optional<Frame> readThroughRunningCopy(const Invocation& invocation, const CommandContext& context,
                                            const std::optional<QUuid>& id)
{
    // Options that were not given are left out of the header altogether, so the request carries
    // only the filters the user typed.
    Frame request;
    request.header = channel::request(commandName(invocation.command));
    if (id) {
        request.header.insert(QStringLiteral("id"), uuidText(*id));
    }
    if (invocation.json) {
        request.header.insert(QStringLiteral("json"), true);
    }
    if (invocation.kind) {
        request.header.insert(QStringLiteral("kind"), rawValue(*invocation.kind));
    }
    if (invocation.pinnedOnly) {
        request.header.insert(QStringLiteral("pinned"), true);
    }
    if (!invocation.search.isEmpty()) {
        request.header.insert(QStringLiteral("search"), invocation.search);
    }
    if (invocation.limit) {
        request.header.insert(QStringLiteral("limit"), *invocation.limit);
    }
    // Reading passes false for waitForStart: if a copy is still starting, the command goes to the
    // file at once instead of waiting for the socket.
    std::optional<channel::Exchange> exchange = askRunningCopy(context, request, false);
    // Three cases fall back to the file: nobody listens, the exchange ended without an answer, and
    // the copy does not know this request. A reply that carries a failure status is still
    // returned, so the caller must check the status itself.
    if (!exchange || exchange->outcome != channel::Exchange::Outcome::answered ||
        channel::isUnknownRequest(exchange->reply)) {
        return std::nullopt;
    }
    return std::move(exchange->reply);
}

// Prints a failed reply's line; the exit code it ends with.
int replyFailure(const Frame& reply, const CommandContext& context)
{
    // A reply without a numeric status counts as failed. Only exitUsage is passed on; other values
    // become exitFailed, so an unexpected status such as 7 ends the command with 1.
    const int status = reply.header.value(QStringLiteral("status")).toInt(exitFailed);
    printFailure(context.errors, reply.header.value(QStringLiteral("error")).toString());
    return status == exitUsage ? exitUsage : exitFailed;
}

// --- the database, read-only ---

struct ReadOnlyStore {
    std::unique_ptr<HistoryStore> store; // null for a missing database: an empty history
    // Set when an existing file could not be opened. With store null and error empty the database
    // does not exist, so callers must check error first and only then take a null store as an
    // empty history.
    std::optional<StoreError> error;
};

ReadOnlyStore openForReading(const CommandContext& context)
{
    ReadOnlyStore opened;
    // Tested before opening so that a missing database reads as an empty history and not as a
    // storage failure.
    if (!QFileInfo::exists(context.databasePath)) {
        return opened;
    }
    auto result = HistoryStore::openReadOnly(context.databasePath);
    if (!result) {
        opened.error = result.error();
    } else {
        opened.store = std::move(result.value());
    }
    return opened;
}

// Shared by both sources of a list, so the output has the same form whether the running copy or
// the file supplied the clips. An empty list prints "[]" as JSON and nothing at all as picker
// lines; both end with exitOk.
int printList(const Invocation& invocation, const CommandContext& context, const QList<ClipSummary>& clips)
{
    qCDebug(cliLog) << "listed" << clips.size() << "clips";
    if (invocation.json) {
        QJsonArray array;
        for (const ClipSummary& clip : clips) {
            array.append(clip.toJson());
        }
        write(context.output, QJsonDocument(array).toJson(QJsonDocument::Compact) + '\n');
        return exitOk;
    }
    QByteArray lines;
    for (const ClipSummary& clip : clips) {
        lines += clip.pickerLine().toUtf8() + '\n';
    }
    write(context.output, lines);
    return exitOk;
}

// Asks the running copy first and opens the database only when that gives no answer. A failure the
// copy reports is final: the file is not tried after it.
int runList(const Invocation& invocation, const CommandContext& context)
{
    if (const std::optional<Frame> answered = readThroughRunningCopy(invocation, context, std::nullopt)) {
        if (answered->header.value(QStringLiteral("status")).toInt(exitFailed) != exitOk) {
            return replyFailure(*answered, context);
        }
        QList<ClipSummary> clips;
        // A body that is not a JSON array becomes an empty array here, and entries that
        // ClipSummary cannot read are skipped, so one unreadable entry does not lose the rest of
        // the list.
        const QJsonArray array = QJsonDocument::fromJson(answered->body).array();
        for (const QJsonValue& clip : array) {
            if (std::optional<ClipSummary> summary = ClipSummary::fromJson(clip.toObject())) {
                clips.append(std::move(*summary));
            }
        }
        return printList(invocation, context, clips);
    }
    ReadOnlyStore opened = openForReading(context);
    if (opened.error) {
        return reportStorage(context, *opened.error);
    }
    QList<ClipSummary> clips;
    if (opened.store) {
        // Carries the same four filters that readThroughRunningCopy puts in its request; a new
        // filter has to be added in both places for the two paths to agree.
        ListFilter filter{invocation.kind, invocation.pinnedOnly, invocation.search, invocation.limit};
        auto listed = opened.store->storedClips(filter);
        if (!listed) {
            return reportStorage(context, listed.error());
        }
        clips = summariesOf(std::move(listed.value()));
    }
    return printList(invocation, context, clips);
}

// Has three outcomes for a running copy's reply: content in the reply is printed, a failure is
// reported, and a reply marked "stored" sends the command on to the database, just as if no copy
// had answered.
int runGet(const Invocation& invocation, const CommandContext& context, const QUuid& id)
{
    const std::optional<Frame> answered = readThroughRunningCopy(invocation, context, id);
    // Stored content is read here, as with no copy running, rather than sent over the socket.
    if (answered && !answered->header.value(QStringLiteral("stored")).toBool()) {
        if (answered->header.value(QStringLiteral("status")).toInt(exitFailed) != exitOk) {
            return replyFailure(*answered, context);
        }
        // For JSON the clip's description travels in the reply's header; otherwise the body is the
        // content itself.
        if (invocation.json) {
            write(context.output, QJsonDocument(answered->header.value(QStringLiteral("clip")).toObject())
                                          .toJson(QJsonDocument::Compact) +
                                      '\n');
        } else {
            qCDebug(cliLog) << "wrote" << answered->body.size() << "bytes";
            write(context.output, answered->body);
        }
        return exitOk;
    }
    ReadOnlyStore opened = openForReading(context);
    if (opened.error) {
        return reportStorage(context, *opened.error);
    }
    // No database means no clip can have this ID, which is the user's mistake (exitUsage) and not
    // a storage failure.
    if (!opened.store) {
        printFailure(context.errors, messages::noSuchClip(id));
        return exitUsage;
    }
    // JSON needs only the stored clip's summary, so this branch returns without asking for the
    // content.
    if (invocation.json) {
        auto found = opened.store->storedClip(id);
        if (!found) {
            return reportStorage(context, found.error());
        }
        // Two levels to tell apart: the outer result fails when the database cannot be read (exit
        // 1), while a successful result that holds nothing means the ID is unknown (exit 2).
        if (!found.value()) {
            printFailure(context.errors, messages::noSuchClip(id));
            return exitUsage;
        }
        write(context.output,
              QJsonDocument(ClipSummary(*found.value()).toJson()).toJson(QJsonDocument::Compact) + '\n');
        return exitOk;
    }
    auto content = opened.store->content(id);
    if (!content) {
        return reportStorage(context, content.error());
    }
    if (!content.value()) {
        printFailure(context.errors, messages::noSuchClip(id));
        return exitUsage;
    }
    qCDebug(cliLog) << "wrote" << content.value()->size() << "bytes";
    // Written without a trailing newline, so that redirecting the output to a file gives the
    // clip's exact bytes, which matters for images.
    write(context.output, *content.value());
    return exitOk;
}

// --- the database and preferences, written as the application does ---

// Held while a command writes without a running copy, so a copy starting meanwhile waits
// for it rather than writing beside it.
class WriterLock {
public:
    explicit WriterLock(const QString& directory)
    {
        // Without a runtime directory there is no place for a lock file. m_lock then stays null
        // and acquire succeeds at once.
        if (directory.isEmpty()) {
            return;
        }
        m_lock = std::make_unique<QLockFile>(channel::lockPath(directory));
        // Zero turns off expiry by age. With QLockFile's default, a lock held for longer than 30
        // seconds could be taken for stale and seized from a copy that is still running.
        m_lock->setStaleLockTime(0);
    }
    // True once this process holds the lock; false when a copy holds it past the wait.
    bool acquire(int timeoutMs) { return !m_lock || m_lock->tryLock(timeoutMs); }

private:
    // Null when there is no runtime directory. Destroying the QLockFile releases the lock, so the
    // lock lasts as long as the WriterLock object.
    std::unique_ptr<QLockFile> m_lock;
};

// The preferences as the application reads them; a missing file reads as the defaults and
// is not made.
Preferences readPreferences(const CommandContext& context)
{
    return Preferences(std::make_unique<QSettings>(context.preferencesPath, QSettings::IniFormat));
}

// The stored value of a preference as the application reads it; the default while no
// preference file was written, which is then neither made nor parsed.
template <typename T> T storedPreference(const CommandContext& context, const Preference<T>& preference)
{
    if (!QFileInfo::exists(context.preferencesPath)) {
        return preference.defaultValue();
    }
    return readPreferences(context).value(preference);
}

// --- status ---

QJsonObject directHotKey(const CommandContext& context)
{
    // The preference file is checked first so that asking for the status does not parse a file
    // that was never written; the default shortcut is reported instead. An empty shortcut becomes
    // JSON null, which printStatus shows as "none".
    const std::optional<HistoryShortcut> shortcut = QFileInfo::exists(context.preferencesPath)
                                                        ? readPreferences(context).shortcut()
                                                        : HistoryShortcut::defaultShortcut();
    return QJsonObject{
        {QStringLiteral("shortcut"), shortcut ? QJsonValue(shortcut->displayText()) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("registered"), false},
        {QStringLiteral("reason"), QStringLiteral("Brimlet is not running")},
    };
}

bool pausedInPreferences(const CommandContext& context)
{
    return storedPreference(context, Preferences::capturePaused);
}

// A missing database passes a null store and no error on to storageReport, which gives state "ok"
// with zero counts.
QJsonObject directStorage(const CommandContext& context)
{
    const ReadOnlyStore opened = openForReading(context);
    return storageReport(opened.store.get(), opened.error);
}

QString clipCount(qint64 count)
{
    return count == 1 ? QStringLiteral("1 clip") : QStringLiteral("%1 clips").arg(count);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// Both forms come from the same object: JSON prints it as it is, and the text form picks its
// fields. Absent fields read as an empty string, false or zero, so a partial report still prints.
void printStatus(const QJsonObject& status, const CommandContext& context, bool json)
{
    if (json) {
        write(context.output, QJsonDocument(status).toJson(QJsonDocument::Indented));
        return;
    }
    const QJsonObject clipboard = status.value(QStringLiteral("clipboard")).toObject();
    const QJsonObject hotKey = status.value(QStringLiteral("hotKey")).toObject();
    const QJsonObject storage = status.value(QStringLiteral("storage")).toObject();
    // Adds the reason in brackets only when there is one. With no copy running and no shortcut
    // set, the hot key line reads "Hot key: none, not registered (Brimlet is not running)".
    const auto withReason = [](const QString& text, const QString& reason) {
        return reason.isEmpty() ? text : text + QStringLiteral(" (") + reason + QLatin1Char(')');
    };
    QStringList lines;
    lines << QStringLiteral("Brimlet %1, %2")
                 .arg(status.value(QStringLiteral("version")).toString(),
                      status.value(QStringLiteral("running")).toBool() ? QStringLiteral("running")
                                                                       : QStringLiteral("not running"));
    lines << QStringLiteral("Session: ") + status.value(QStringLiteral("session")).toString();
    // A null backend, as clipboardReport writes for an empty one, reads back as an empty string
    // and is shown as "none".
    const QString backend = clipboard.value(QStringLiteral("backend")).toString();
    lines << QStringLiteral("Clipboard: ") +
                 withReason((backend.isEmpty() ? QStringLiteral("none") : backend) + QStringLiteral(", ") +
                                clipboard.value(QStringLiteral("access")).toString(),
                            clipboard.value(QStringLiteral("reason")).toString());
    const QString shortcut = hotKey.value(QStringLiteral("shortcut")).toString();
    lines << QStringLiteral("Hot key: ") + withReason((shortcut.isEmpty() ? QStringLiteral("none") : shortcut) +
                                                          (hotKey.value(QStringLiteral("registered")).toBool()
                                                               ? QStringLiteral(", registered")
                                                               : QStringLiteral(", not registered")),
                                                      hotKey.value(QStringLiteral("reason")).toString());
    lines << QStringLiteral("Tray: ") + yesNo(status.value(QStringLiteral("tray")).toBool());
    lines << QStringLiteral("Capture: ") + status.value(QStringLiteral("capture")).toString();
    // The first arg call fills %1 and %2 together; each later call fills the lowest marker left,
    // so their order matters. State ok with 1 clip, 0 pinned and 1500 bytes gives "ok, 1 clip (0
    // pinned), 1.5 kB".
    QString stored = QStringLiteral("%1, %2 (%3 pinned), %4")
                         .arg(storage.value(QStringLiteral("state")).toString(),
                              clipCount(storage.value(QStringLiteral("clips")).toInteger()))
                         .arg(storage.value(QStringLiteral("pinned")).toInteger())
                         .arg(sizeText(storage.value(QStringLiteral("bytes")).toInteger()));
    // An absent count reads as 0 and adds nothing. storageReport does not set this field, so it
    // can only come from a running copy's reply.
    if (const qint64 waiting = storage.value(QStringLiteral("waiting")).toInteger(); waiting > 0) {
        stored += QStringLiteral(", %1 waiting to be stored").arg(waiting);
    }
    lines << QStringLiteral("Storage: ") + withReason(stored, storage.value(QStringLiteral("reason")).toString());
    lines << QStringLiteral("Database: ") + storage.value(QStringLiteral("path")).toString();
    if (const QString setAside = storage.value(QStringLiteral("setAside")).toString(); !setAside.isEmpty()) {
        lines << QStringLiteral("Damaged file set aside: ") + setAside;
    }
    // The time arrives as ISO text and is shown in local time and the user's own locale, unlike
    // the sizes above, which use the C locale.
    if (const QJsonObject notKept = status.value(QStringLiteral("notKept")).toObject(); !notKept.isEmpty()) {
        const QDateTime at = QDateTime::fromString(notKept.value(QStringLiteral("at")).toString(), Qt::ISODate);
        lines << QStringLiteral("Last copy not kept: %1 (%2)")
                     .arg(notKept.value(QStringLiteral("reason")).toString(),
                          QLocale().toString(at.toLocalTime(), QLocale::ShortFormat));
    }
    write(context.output, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// Builds one report from two sources. It starts with what this process knows, then takes the rest
// from the running copy's reply header or, without one, from the preferences and the database. It
// returns exitOk even when the storage is unavailable, since the report itself succeeded.
int runStatus(const Invocation& invocation, const CommandContext& context, const std::optional<QJsonObject>& running)
{
    QJsonObject status{
        {QStringLiteral("version"), context.version},
        {QStringLiteral("session"), context.session.session},
        {QStringLiteral("clipboard"), clipboardReport(context.session)},
        {QStringLiteral("running"), running.has_value()},
    };
    if (running) {
        // A running copy tells its own session's board, not a probe of this process.
        for (const char* key : {"session", "clipboard"}) {
            if (running->contains(QLatin1String(key)))
                status.insert(QLatin1String(key), running->value(QLatin1String(key)));
        }
        // No presence check here: inserting the undefined value of an absent key leaves that key
        // out of the object, and printStatus then falls back to its defaults, such as "no" for the
        // tray.
        for (const char* key : {"hotKey", "tray", "capture", "storage"}) {
            status.insert(QLatin1String(key), running->value(QLatin1String(key)));
        }
        if (running->contains(QStringLiteral("notKept"))) {
            status.insert(QStringLiteral("notKept"), running->value(QStringLiteral("notKept")));
        }
    } else {
        status.insert(QStringLiteral("hotKey"), directHotKey(context));
        status.insert(QStringLiteral("tray"), false);
        // Nothing captures while no copy runs, so the choice is between "paused", when the saved
        // preference says so, and "unavailable".
        status.insert(QStringLiteral("capture"),
                      pausedInPreferences(context) ? QStringLiteral("paused") : QStringLiteral("unavailable"));
        status.insert(QStringLiteral("storage"), directStorage(context));
    }
    // toObject gives a copy, so the changed object has to be put back. This runs after both
    // branches, so the path shown is this command's database path in either case.
    QJsonObject storage = status.value(QStringLiteral("storage")).toObject();
    storage.insert(QStringLiteral("path"), context.databasePath);
    status.insert(QStringLiteral("storage"), storage);
    printStatus(status, context, invocation.json);
    return exitOk;
}

// --- the running copy ---

// Asks the running copy; none when nobody listens. A copy that holds the lock but is not
// listening yet is starting: it is waited for.
std::optional<channel::Exchange> askRunningCopy(const CommandContext& context, const Frame& request, bool waitForStart)
{
    // Without a runtime directory there is neither a socket nor a lock to look at, so the answer
    // is the same as for no running copy.
    if (context.runtimeDirectory.isEmpty()) {
        return std::nullopt;
    }
    const QString socket = channel::socketPath(context.runtimeDirectory);
    // With a wait of 0 the deadline has already passed at its first check, so one send and one
    // look at the lock are all that happens.
    const QDeadlineTimer deadline(waitForStart ? lockWaitMs : 0);
    while (true) {
        channel::Exchange exchange = channel::send(socket, request);
        // Everything except notRunning goes back to the caller, including a request that was taken
        // but not answered. Callers therefore never see notRunning and need to handle only
        // answered and unanswered.
        if (exchange.outcome != channel::Exchange::Outcome::notRunning) {
            return exchange;
        }
        // The lock tells a copy that is starting from none at all. Getting it means nobody holds
        // it; it is released again on return, so a caller that goes on to write must take its own
        // lock, as changeHere does.
        QLockFile lock(channel::lockPath(context.runtimeDirectory));
        lock.setStaleLockTime(0);
        if (lock.tryLock(0)) {
            return std::nullopt;
        }
        // Giving up looks the same to the caller as no running copy. For a change this is still
        // guarded, because changeHere waits for the same lock before it writes.
        if (deadline.hasExpired()) {
            return std::nullopt;
        }
        // Polls every 50 ms, so a wait of 5000 ms means at most about 100 tries. The deadline is
        // checked after a send, so the last pause is followed by one more try.
        QThread::msleep(50);
    }
}

// Builds the request for commands other than list and get. With an empty Change it holds just the
// command's name and, if given, the window to paste into.
Frame requestFor(const Invocation& invocation, const steps::Change& change)
{
    Frame frame;
    frame.header = channel::request(commandName(invocation.command));
    if (change.id) {
        frame.header.insert(QStringLiteral("id"), uuidText(*change.id));
    }
    if (invocation.pasteInto) {
        frame.header.insert(QStringLiteral("pasteInto"), qint64(*invocation.pasteInto));
    }
    // Only input turns the frame into a content frame with a type and a body. Empty input would be
    // sent as a plain request, which is why readInput refuses it beforehand.
    if (!change.input.isEmpty()) {
        frame.kind = Frame::Kind::content;
        frame.header.insert(QStringLiteral("type"), change.mimeType);
        frame.body = change.input;
    }
    return frame;
}

// The line for a copy that takes requests but never answers them: which lock file it
// holds, and by which process, so the user can end the right one.
QString silentHolder(const CommandContext& context)
{
    const QString path = channel::lockPath(context.runtimeDirectory);
    // This object only reads the lock file's details and never takes the lock. If they cannot be
    // read or the process ID is not positive, the message leaves the process out.
    QLockFile lock(path);
    qint64 pid = 0;
    QString host;
    QString application;
    const QString holder =
        lock.getLockInfo(&pid, &host, &application) && pid > 0 ? QStringLiteral(" (process %1)").arg(pid) : QString();
    // Both values go in with one arg call, so a percent sign in the path is not mistaken for a
    // marker.
    return QStringLiteral("the Brimlet holding the lock file %1%2 does not answer; end that process, then try again")
        .arg(path, holder);
}

// Turns an exchange into the command's exit code, printing the failure line where there is one.
// The checks go from the outside in: was there an answer, did it succeed, did it paste, and only
// then the command's own handling of the reply.
int finishExchange(const channel::Exchange& exchange, const Invocation& invocation, const CommandContext& context,
                   steps::Answered answered)
{
    // askRunningCopy has already filtered out notRunning, so this is a copy that took the request
    // and gave no reply.
    if (exchange.outcome != channel::Exchange::Outcome::answered) {
        printFailure(context.errors, silentHolder(context));
        return exitFailed;
    }
    const QJsonObject& reply = exchange.reply.header;
    const int status = reply.value(QStringLiteral("status")).toInt(exitFailed);
    if (status != exitOk) {
        printFailure(context.errors, reply.value(QStringLiteral("error")).toString());
        return status == exitUsage ? exitUsage : exitFailed;
    }
    // Reached only after a success status, so the copy itself was made. The paste has to be
    // confirmed in the reply; a missing "pasted" counts as not pasted and fails the command.
    if (invocation.pasteInto && !reply.value(QStringLiteral("pasted")).toBool()) {
        // A running copy older than the paste copies and ignores the window.
        printFailure(context.errors, QStringLiteral("copied, but not pasted: the running Brimlet is an older "
                                                    "version; restart it"));
        return exitFailed;
    }
    // A command with nothing to do with the reply passes an empty callback, and success is then
    // the exit code.
    return answered ? answered(exchange.reply, context) : exitOk;
}

} // namespace

void printFailure(FILE* stream, const QString& message)
{
    write(stream, (QStringLiteral("brimlet: ") + message + QLatin1Char('\n')).toUtf8());
}

// Chooses the source of the text by the kind of error: a file system error brings its own message,
// while the rest are described from their SQLite code.
QString storageFailureText(const StoreError& error)
{
    if (!error.isUnavailable()) {
        return QString::fromStdString(error.fileSystemError().message());
    }
    return HistoryStore::describeFailure(error.sqliteCode());
}

QJsonObject clipboardReport(const SessionReport& session)
{
    return QJsonObject{
        {QStringLiteral("backend"),
         session.backend.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(session.backend)},
        {QStringLiteral("access"), session.access},
        {QStringLiteral("reason"), session.reason},
    };
}

// Takes a store, an error, both or neither. With neither it reports state "ok" and zero counts,
// which is how a missing database shows up in the status.
QJsonObject storageReport(HistoryStore* store, const std::optional<StoreError>& otherwise)
{
    QJsonObject storage{{QStringLiteral("state"), QStringLiteral("ok")},
                        {QStringLiteral("clips"), 0},
                        {QStringLiteral("pinned"), 0},
                        {QStringLiteral("bytes"), 0}};
    std::optional<StoreError> error;
    if (store) {
        // If the totals cannot be read the counts stay 0, and this error takes precedence over the
        // one passed in, which is used only when reading raised none. A store that reads well
        // together with a passed error reports real counts with state "unavailable".
        auto totals = store->totals();
        if (totals) {
            storage.insert(QStringLiteral("clips"), totals->clips);
            storage.insert(QStringLiteral("pinned"), totals->pinned);
            storage.insert(QStringLiteral("bytes"), totals->bytes);
        } else {
            error = totals.error();
        }
    }
    if (!error) {
        error = otherwise;
    }
    if (error) {
        storage.insert(QStringLiteral("state"), QStringLiteral("unavailable"));
        storage.insert(QStringLiteral("reason"), storageFailureText(*error));
        storage.insert(QStringLiteral("code"), error->sqliteCode());
    }
    return storage;
}

namespace messages {

QString noSuchClip(const QUuid& id)
{
    return QStringLiteral("no clip has the ID %1; see brimlet list").arg(uuidText(id));
}

QString storageUnavailable(const StoreError& error)
{
    return QStringLiteral("the history database is unavailable (%1); see brimlet status")
        .arg(storageFailureText(error));
}

QString nothingToStore()
{
    return QStringLiteral("nothing was stored: the input is empty, too large, or not text or an image of its type");
}

} // namespace messages

// Returns false, leaving exitCode untouched, when no running copy took the request. True means the
// request was dealt with, perhaps unsuccessfully, and exitCode then holds the result.
bool forwardToRunningCopy(const Invocation& invocation, const CommandContext& context, int& exitCode)
{
    const std::optional<channel::Exchange> exchange = askRunningCopy(context, requestFor(invocation, {}), false);
    if (!exchange) {
        return false;
    }
    exitCode = finishExchange(*exchange, invocation, context, nullptr);
    return true;
}

int runCommand(const Invocation& invocation, const CommandContext& context)
{
    const CommandEntry& entry = commandEntry(invocation.command);
    // The commands that the application runs have no run function in the table, so the null check
    // has to come before the call.
    if (!entry.run) {
        return exitUsage;
    }
    // Resolved here once for all commands, because "-" consumes a line of standard input that
    // could not be read a second time. For commands without a clip ID operand it stays empty.
    std::optional<QUuid> id;
    if (entry.operand == CommandOperand::clipId) {
        id = resolveId(invocation, context);
        if (!id) {
            return exitUsage;
        }
    }
    return entry.run(invocation, context, id);
}

namespace steps {

int list(const Invocation& invocation, const CommandContext& context)
{
    return runList(invocation, context);
}

int get(const Invocation& invocation, const CommandContext& context, const QUuid& id)
{
    return runGet(invocation, context, id);
}

int status(const Invocation& invocation, const CommandContext& context)
{
    QElapsedTimer timer;
    timer.start();
    const std::optional<channel::Exchange> exchange = askRunningCopy(context, requestFor(invocation, {}), false);
    qCDebug(cliLog) << "request" << commandName(invocation.command) << (exchange ? "answered" : "no running copy")
                    << "after" << timer.elapsed() << "ms";
    std::optional<QJsonObject> running;
    // An exchange that ended without an answer leaves running empty, so the report is then built
    // from the preferences and the database, as with no copy at all.
    if (exchange && exchange->outcome == channel::Exchange::Outcome::answered) {
        running = exchange->reply.header;
    }
    return runStatus(invocation, context, running);
}

// The first half of a change: a running copy makes it where there is one. An empty result means
// that no copy took the request and nothing was changed, which is the case changeHere is for; a
// value is the final exit code.
std::optional<int> askToChange(const Invocation& invocation, const CommandContext& context, const Change& change)
{
    QElapsedTimer timer;
    timer.start();
    // Passes true, unlike the reading commands, so a copy that is just starting gets up to 5
    // seconds to take the change instead of having it written beside it.
    const std::optional<channel::Exchange> exchange = askRunningCopy(context, requestFor(invocation, change), true);
    qCDebug(cliLog) << "request" << commandName(invocation.command) << (exchange ? "answered" : "no running copy")
                    << "after" << timer.elapsed() << "ms";
    if (!exchange) {
        return std::nullopt;
    }
    return finishExchange(*exchange, invocation, context, change.answered);
}

int notRunning(const CommandContext& context, const QString& message)
{
    printFailure(context.errors, message);
    return exitFailed;
}

int changeHere(const Invocation& invocation, const CommandContext& context, const Change& change,
               const std::function<int()>& write)
{
    // Lives until the function returns, so the lock covers the whole of write().
    WriterLock lock(context.runtimeDirectory);
    if (!lock.acquire(lockWaitMs)) {
        // A copy may have started between the question and the lock.
        if (const auto late = askRunningCopy(context, requestFor(invocation, change), false)) {
            return finishExchange(*late, invocation, context, change.answered);
        }
        printFailure(context.errors, silentHolder(context));
        return exitFailed;
    }
    return write();
}

// Fills change with the input and its type, or prints why not and returns false. After false,
// change may be partly filled and must not be sent or stored.
bool readInput(const Invocation& invocation, const CommandContext& context, Change& change)
{
    change.input = readAll(context.input, inputLimit);
    change.mimeType = invocation.mimeType;
    if (change.input.isEmpty()) {
        printFailure(context.errors, QStringLiteral("nothing was stored: standard input is empty"));
        return false;
    }
    // The limit is one byte over the largest clip, so input of exactly maxContentBytes passes and
    // one byte more is refused. The comparison is >= because readAll can return more than its
    // limit.
    if (change.input.size() >= inputLimit) {
        printFailure(context.errors, QStringLiteral("nothing was stored: standard input is larger than %1 MiB, "
                                                    "the largest clip Brimlet keeps")
                                         .arg(ClipLimits::maxContentBytes / ClipLimits::mebibyte));
        return false;
    }
    // A type given by the user is taken as it is; guessing happens only without one. An empty
    // guess is refused here, before anything is sent or written.
    if (change.mimeType.isEmpty()) {
        change.mimeType = intake::guessMimeType(change.input);
        if (change.mimeType.isEmpty()) {
            printFailure(context.errors, QStringLiteral("nothing was stored: standard input is neither an image "
                                                        "nor UTF-8 text; give its type with --type"));
            return false;
        }
    }
    return true;
}

bool confirmClear(const Invocation& invocation, const CommandContext& context)
{
    // Asks only when a person can answer: with --yes, or with input that is not a terminal such as
    // a pipe, the clear goes ahead without a question.
    if (invocation.yes || !::isatty(::fileno(context.input))) {
        return true;
    }
    // Goes to the error stream so that the command's regular output stays free of it. The question
    // has no newline, hence the flush, without which a buffered stream might not show it before
    // the read.
    write(context.errors, "Clear unpinned history? Pinned clips will stay in your history. [y/N] ");
    std::fflush(context.errors);
    // Anything but y or yes counts as a no, including just Enter and end of input. Case and
    // surrounding spaces do not matter: " Y " is accepted, "yep" is not.
    const QString answer = readLine(context.input).trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
}

int awaitEnd(const Frame& /*reply*/, const CommandContext& context)
{
    // The copy has ended once its lock is free.
    QLockFile lock(channel::lockPath(context.runtimeDirectory));
    lock.setStaleLockTime(0);
    // Waits up to 5 seconds for the lock. Getting it serves only as proof that the copy let go, so
    // it is given back at once for the next one to take.
    if (!lock.tryLock(lockWaitMs)) {
        printFailure(context.errors, silentHolder(context));
        return exitFailed;
    }
    lock.unlock();
    return exitOk;
}

// Prints one ID per line, the same output addHere gives when no copy runs. A reply without IDs
// prints nothing and still succeeds.
int printStoredIds(const Frame& reply, const CommandContext& context)
{
    const QJsonArray ids = reply.header.value(QStringLiteral("ids")).toArray();
    for (const QJsonValue& stored : ids) {
        writeLine(context.output, stored.toString());
    }
    return exitOk;
}

void print(const CommandContext& context, const QString& text)
{
    write(context.output, text.toUtf8());
}

// Changes the preference file directly, and a failed save becomes exit code 1. The status command
// reads the same preference back while no copy runs.
int setPaused(const CommandContext& context, bool paused)
{
    Preferences preferences(Preferences::openFile(context.preferencesPath));
    if (!preferences.setValue(Preferences::capturePaused, paused)) {
        printFailure(context.errors, QStringLiteral("could not save the setting; check that the "
                                                    "configuration folder is writable"));
        return exitFailed;
    }
    return exitOk;
}

// Opens the store, reads the retention preference and hands both to change, whose return value
// becomes the exit code. The store belongs to this function, so change must not keep the
// reference. No lock is taken here; changeHere holds one around the function it is given.
int changeStore(const CommandContext& context, const std::function<int(HistoryStore&, const Retention&)>& change)
{
    auto opened = HistoryStore::openDefault();
    if (!opened) {
        return reportStorage(context, opened.error());
    }
    return change(*opened.value(), Retention::fromDays(storedPreference(context, Preferences::retentionDays)));
}

int addHere(const CommandContext& context, const Change& change)
{
    return changeStore(context, [&](HistoryStore& store, const Retention& retention) {
        // One input can yield several payloads. None at all means that the content did not fit its
        // type, which readInput cannot tell when the user named the type.
        const QList<ClipPayload> payloads = intake::payloads(change.input, change.mimeType);
        if (payloads.isEmpty()) {
            printFailure(context.errors, messages::nothingToStore());
            return exitFailed;
        }
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Wrapped in a transaction so that the payloads are stored together or not at all. The
        // retention period and the unpinned limits go along, since an insert can push older clips
        // past them.
        Result<void> stored = store.transaction([&] {
            return store.insert(payloads, now, retention.days(), ClipLimits::maxUnpinnedCount,
                                ClipLimits::maxUnpinnedBytes);
        });
        if (!stored) {
            return reportStorage(context, stored.error());
        }
        // The insert reports only success or failure, so the IDs are looked up from the payloads
        // afterwards. If this lookup fails the command ends with 1 although the insert has already
        // succeeded.
        auto ids = store.idsOf(payloads);
        if (!ids) {
            return reportStorage(context, ids.error());
        }
        for (const QUuid& added : std::as_const(ids.value())) {
            writeLine(context.output, uuidText(added));
        }
        return exitOk;
    });
}

int clearHere(const CommandContext& context)
{
    return changeStore(context, [&](HistoryStore& store, const Retention&) {
        Result<void> cleared = store.clearUnpinned();
        return cleared ? exitOk : reportStorage(context, cleared.error());
    });
}

// Does the work of both removeHere and setPinnedHere: an empty pinned removes the clip, true pins
// it and false unpins it.
int changeClipHere(const CommandContext& context, const QUuid& id, std::optional<bool> pinned)
{
    return changeStore(context, [&](HistoryStore& store, const Retention& retention) {
        // Looked up first so that an unknown ID ends with exitUsage and its own message, and not
        // as a storage failure or a change that silently did nothing.
        auto found = store.storedClip(id);
        if (!found) {
            return reportStorage(context, found.error());
        }
        if (!found.value()) {
            printFailure(context.errors, messages::noSuchClip(id));
            return exitUsage;
        }
        Result<void> changed;
        if (!pinned) {
            changed = store.remove(id);
        } else {
            const QDateTime now = QDateTime::currentDateTimeUtc();
            // As the row menu does: the change and a prune in one transaction, so an unpinned
            // clip past the limits goes at once.
            changed = store.transaction([&]() -> Result<void> {
                // Returning the error from inside makes the transaction fail, so the prune is not
                // run after a pin change that did not succeed.
                if (Result<void> set = store.setPinned(id, *pinned); !set) {
                    return set;
                }
                return store.prune(retention.days(), ClipLimits::maxUnpinnedCount, ClipLimits::maxUnpinnedBytes, now);
            });
        }
        return changed ? exitOk : reportStorage(context, changed.error());
    });
}

int removeHere(const CommandContext& context, const QUuid& id)
{
    return changeClipHere(context, id, std::nullopt);
}

int setPinnedHere(const CommandContext& context, const QUuid& id, bool pinned)
{
    return changeClipHere(context, id, pinned);
}

} // namespace steps

} // namespace brimlet
