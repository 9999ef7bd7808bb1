// SPDX-License-Identifier: MIT
#include "store/HistoryStore.h"

#include "clip/ClipLimits.h"
#include "store/ClipStatements.h"
#include "store/Connection.h"
#include "store/SearchFunction.h"
#include "store/Statement.h"
#include "store/StoreLog.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sys/stat.h>

namespace brimlet {

namespace {

// Keeps the clip history in an SQLite file: it opens and prepares connections and turns each
// operation into prepared statements. Values go in as Bindings and results come out as Rows;
// queryRows sits between them, and the listing, lookup and change methods all end there. A
// statement that fails passes through failed, which leaves its code in m_failureCode for
// transaction and openFile and sets the lasting m_damaged mark. The main store creates and
// migrates its table before use, while the extra readers and writers open the same file with the
// same case rules and leave the schema alone.
constexpr double secondsPerDay = 86400.0;

// The files SQLite keeps beside a database, moved along with it when it is set aside.
constexpr std::array<const char*, 3> companionSuffixes{"-journal", "-wal", "-shm"};

// A clip from the first columns of a listing (statements::clipColumns); false when the row
// names no valid id or kind.
bool readClip(const Row& row, Clip& clip)
{
    clip.id = uuidFromText(row.text(0));
    const std::optional<ClipKind> kind = clipKindFromRaw(row.integer(1));
    // An SQL NULL reads as integer 0, so the kind column is also tested for NULL; otherwise a
    // missing kind could pass for a kind numbered 0.
    if (clip.id.isNull() || !kind || row.isNull(1))
        return false;
    clip.kind = *kind;
    clip.capturedAt = fromStoredTime(row.real(2));
    clip.title = row.text(3);
    clip.detail = row.text(4);
    clip.pinned = row.integer(5) != 0;
    // Without a stored source the field keeps its unset state, which differs from an empty name.
    if (!row.isNull(6))
        clip.sourceApp = row.text(6);
    return true;
}

// A clip with its last use and content size, from a row of statements::listStoredClips.
bool readStoredClip(const Row& row, StoredClip& stored)
{
    // Columns 0 to 6 are shared with readClip; the two extra ones follow at 7 and 8, so the column
    // order of both listings has to stay in step.
    if (!readClip(row, stored.clip))
        return false;
    if (!row.isNull(7))
        stored.lastUsed = fromStoredTime(row.real(7));
    stored.bytes = row.integer(8);
    return true;
}

// Extended codes carry the primary code in their low byte, so masking catches the variants as
// well: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
bool isDamageCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// True for a non-empty regular file whose first bytes are not SQLite's header.
bool hasForeignHeader(const QString& path)
{
    // The array has 16 bytes, 15 characters and the NUL, and sizeof counts them all.
    static constexpr char header[] = "SQLite format 3"; // and its terminating NUL
    if (path == QLatin1String(":memory:"))
        return false;
    QFile file(path);
    // An absent or empty file is one SQLite can start a database in, so it is not foreign. A file
    // that cannot be read is left for SQLite to report.
    if (!QFileInfo(path).isFile() || file.size() == 0 || !file.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than 16 bytes yields a shorter array, which compares unequal and so counts as
    // foreign.
    return file.read(sizeof header) != QByteArray(header, sizeof header);
}

// Reads errno, so it must be called right after the failing system call, before anything else can
// change it.
std::error_code lastSystemError()
{
    return std::error_code(errno, std::generic_category());
}

// Creates each missing folder of the path with 0700, then applies 0700 to the last one.
std::error_code prepareFolder(const std::filesystem::path& folder)
{
    std::filesystem::path partial;
    for (const auto& component : folder) {
        partial /= component;
        // EEXIST is the normal answer for the parts already there. It is also given for a plain
        // file of that name, which is why the last component is checked for being a folder below.
        if (::mkdir(partial.c_str(), S_IRWXU) != 0 && errno != EEXIST)
            return lastSystemError();
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return lastSystemError();
    if (!S_ISDIR(info.st_mode))
        return std::make_error_code(std::errc::not_a_directory);
    // mkdir's mode is narrowed by the umask and has no effect on a folder that already existed, so
    // the mode is set explicitly.
    if (::chmod(folder.c_str(), S_IRWXU) != 0)
        return lastSystemError();
    return {};
}

} // namespace

// A missing value binds as SQL NULL, while an empty string that is present binds as empty text.
Binding Binding::text(const std::optional<QString>& value)
{
    if (!value)
        return Binding(Value(std::monostate{}));
    return Binding(Value(value->toUtf8()));
}

// Wrapped in Blob because text is held as a QByteArray too; the wrapper type is what tells bindTo
// which of the two to bind.
Binding Binding::blob(const QByteArray& value)
{
    return Binding(Value(Blob{value}));
}

Binding Binding::number(qint64 value)
{
    return Binding(Value(value));
}

Binding Binding::date(const QDateTime& value)
{
    return Binding(Value(toStoredTime(value)));
}

// Takes seconds already in stored form, for callers that have done arithmetic on them, such as
// insert and prune.
Binding Binding::date(double storedSeconds)
{
    return Binding(Value(storedSeconds));
}

// Positions count from 1, as SQLite's do. Text and blobs are bound with SQLITE_TRANSIENT, which
// makes SQLite take its own copy, so the Binding need not outlive the call.
bool Binding::bindTo(sqlite3_stmt* statement, int position) const
{
    // Starts as an error so that a value matching no branch reports failure instead of passing as
    // bound.
    int rc = SQLITE_ERROR;
    if (std::holds_alternative<std::monostate>(m_value)) {
        rc = sqlite3_bind_null(statement, position);
    } else if (const auto* text = std::get_if<QByteArray>(&m_value)) {
        // constData() of an empty QByteArray is "" rather than null, so empty text stays text.
        rc = sqlite3_bind_text64(statement, position, text->constData(), static_cast<sqlite3_uint64>(text->size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (const auto* blob = std::get_if<Blob>(&m_value)) {
        // A zero-length blob, never NULL, for an empty buffer.
        if (blob->bytes.isEmpty())
            rc = sqlite3_bind_zeroblob(statement, position, 0);
        else
            rc = sqlite3_bind_blob64(statement, position, blob->bytes.constData(),
                                     static_cast<sqlite3_uint64>(blob->bytes.size()), SQLITE_TRANSIENT);
    } else if (const auto* number = std::get_if<qint64>(&m_value)) {
        rc = sqlite3_bind_int64(statement, position, *number);
    } else if (const auto* seconds = std::get_if<double>(&m_value)) {
        rc = sqlite3_bind_double(statement, position, *seconds);
    }
    return rc == SQLITE_OK;
}

// Ask this before the other accessors: they may convert the value, and SQLite leaves the column
// type undefined after a conversion.
bool Row::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

// NULL reads as 0 here and as 0.0 in real(), so a column that may be NULL needs isNull() first.
qint64 Row::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double Row::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QString Row::text(int column) const
{
    // The text is fetched before its size because the fetch may convert the value, and the size
    // must be that of the UTF-8 form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    if (text == nullptr || size <= 0)
        return QString();
    return QString::fromUtf8(text, size);
}

// Copies the bytes out, as SQLite's pointer lasts only until the next step or the end of the
// statement. NULL and a zero-length blob both come back empty.
QByteArray Row::bytes(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    if (data == nullptr || size <= 0)
        return QByteArray();
    return QByteArray(data, size);
}

// Gives the length of a blob without copying it, so payload() can refuse a large one first.
qint64 Row::size(int column) const
{
    return sqlite3_column_bytes(m_statement, column);
}

void HistoryStore::ConnectionCloser::operator()(sqlite3* db) const
{
    // Unlike sqlite3_close, this form accepts a connection with unfinished statements and releases
    // it once the last of them is finalized.
    sqlite3_close_v2(db);
}

HistoryStore::HistoryStore(Connection db, SearchFold::CaseRules rules)
    : m_db(std::move(db))
    , m_rules(rules)
    , m_busyTimeout(connection::busyTimeoutMilliseconds)
{
    // Shared by all stores in the process and atomic, since stores may be opened on several
    // threads. The first store gets serial 1, and no two get the same one.
    static std::atomic<std::uint64_t> opened = 0;
    m_serial = ++opened;
}

HistoryStore::~HistoryStore() = default;

QString HistoryStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Brimlet");
}

Result<std::unique_ptr<HistoryStore>> HistoryStore::openDefault()
{
    const QString folder = defaultFolder();
    const std::filesystem::path folderPath(folder.toStdString());
    // The folder has to exist before open(), because SQLite creates the file but not the folders
    // above it.
    if (const std::error_code error = prepareFolder(folderPath))
        return StoreError(error);
    // Excluding the folder from backups has no counterpart here.
    return open(folder + QStringLiteral("/History.sqlite3"));
}

Result<std::unique_ptr<HistoryStore>> HistoryStore::open(const QString& path,
                                                         const std::optional<QString>& searchLanguage)
{
    // A file that does not even start as a database is set aside before SQLite touches it
    // or the journal beside it.
    const bool foreign = hasForeignHeader(path);
    // A foreign file is given the code SQLite would report for it, so it takes the same path below
    // as damage found while opening.
    int failureCode = foreign ? SQLITE_NOTADB : SQLITE_OK;
    Result<std::unique_ptr<HistoryStore>> opened = foreign ? Result<std::unique_ptr<HistoryStore>>(Failure::unavailable)
                                                           : openFile(path, searchLanguage, &failureCode);
    // openFile returns some failures without a code and leaves the code in failureCode. It is put
    // into the error here so that the caller can tell, for example, a locked file from a damaged
    // one.
    if (!opened && opened.error().isUnavailable() && opened.error().sqliteCode() == 0)
        opened = StoreError(Failure::unavailable, failureCode);
    // Only damage leads to setting the file aside. A busy file, a full disk or a permission error
    // returns as it is, with the history left in place.
    if (opened || !isDamageCode(failureCode) || path == QLatin1String(":memory:"))
        return opened;
    // Not a database, or a corrupt one: keep its bytes under another name and start anew
    // rather than write into it.
    Result<QString> kept = setAsideDamaged(path);
    if (!kept)
        return kept.error();
    opened = openFile(path, searchLanguage, &failureCode);
    // Holds the file name alone, without its folder, as setAsideDamaged returns it.
    if (opened)
        opened.value()->m_keptDamagedFile = kept.value();
    return opened;
}

Result<std::unique_ptr<HistoryStore>>
HistoryStore::openFile(const QString& path, const std::optional<QString>& searchLanguage, int* failureCode)
{
    const bool inMemory = path == QLatin1String(":memory:");
    sqlite3* raw = connection::open(path, connection::readWriteFlags, failureCode);
    if (raw == nullptr)
        return Failure::unavailable;
    // From here the connection has an owner, so every early return below closes it.
    Connection db(raw);

    if (!inMemory) {
        std::error_code error;
        std::filesystem::permissions(std::filesystem::path(path.toStdString()),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, error);
        if (error)
            return StoreError(error);
    }

    // configure runs before the store exists, so its code goes straight to the caller; the later
    // steps fetch theirs from the store's m_failureCode.
    if (const int rc = connection::configure(db.get()); rc != SQLITE_OK) {
        *failureCode = rc;
        return Failure::unavailable;
    }
    const SearchFold::CaseRules rules =
        searchLanguage ? SearchFold::rulesForLanguage(*searchLanguage) : SearchFold::defaultRules();
    std::unique_ptr<HistoryStore> store(new HistoryStore(std::move(db), rules));
    if (Result<void> result = store->execute(statements::createTable); !result) {
        *failureCode = store->m_failureCode;
        return result.error();
    }
    // In one transaction, so a migration that fails midway leaves the table as it was.
    if (Result<void> result = store->transaction([&store] { return migrate(*store); }); !result) {
        *failureCode = store->m_failureCode;
        return result.error();
    }

    // Functions belong to a connection, not to the file, so each connection that searches has to
    // register its own.
    if (!registerSearchFunction(store->m_db.get(), rules))
        return Failure::unavailable;
    return store;
}

// Uses this store's case rules, so that a reader matches the same rows as the store itself.
Result<std::unique_ptr<HistoryStore>> HistoryStore::openReader() const
{
    return openReaderOf(path(), m_rules);
}

// The returned function captures copies of the path and rules and not the store, so it can run on
// another thread or after the store is gone. It is empty for a database without a file, which a
// second connection could not reach; test it before calling.
HistoryStore::Opener HistoryStore::readerOpener() const
{
    const QString file = path();
    if (file.isEmpty())
        return {};
    return [file, rules = m_rules] { return openReaderOf(file, rules); };
}

Result<std::unique_ptr<HistoryStore>> HistoryStore::openReaderOf(const QString& file, SearchFold::CaseRules rules)
{
    if (file.isEmpty())
        return Failure::unavailable;
    // Opened read-only and without the create flag, so a missing file is a failure. No table is
    // created or migrated: the store that owns the file has done that.
    sqlite3* raw = connection::open(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_PRIVATECACHE, nullptr);
    if (raw == nullptr)
        return Failure::unavailable;
    Connection db(raw);
    if (connection::configure(db.get()) != SQLITE_OK)
        return Failure::unavailable;
    std::unique_ptr<HistoryStore> reader(new HistoryStore(std::move(db), rules));
    if (!registerSearchFunction(reader->m_db.get(), rules))
        return Failure::unavailable;
    return reader;
}

// Like readerOpener, captures copies only and is empty when there is no file.
HistoryStore::Opener HistoryStore::writerOpener() const
{
    const QString file = path();
    if (file.isEmpty())
        return {};
    return [file, rules = m_rules]() -> Result<std::unique_ptr<HistoryStore>> {
        // Without the create flag, a file taken away meanwhile fails rather than starting an
        // empty one the store does not read.
        int failureCode = SQLITE_OK;
        sqlite3* raw = connection::open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_PRIVATECACHE, &failureCode);
        if (raw == nullptr)
            return StoreError(Failure::unavailable, failureCode);
        Connection db(raw);
        if (const int rc = connection::configure(db.get()); rc != SQLITE_OK)
            return StoreError(Failure::unavailable, rc);
        std::unique_ptr<HistoryStore> writer(new HistoryStore(std::move(db), rules));
        if (!registerSearchFunction(writer->m_db.get(), rules))
            return Failure::unavailable;
        return writer;
    };
}

// SQLite allows this call from another thread while the connection is open. The running statement
// ends with SQLITE_INTERRUPT, which queryRows returns as a failure.
void HistoryStore::interrupt()
{
    sqlite3_interrupt(m_db.get());
}

// Renames within the same folder, so no content is copied, and returns the new name without the
// folder.
Result<QString> HistoryStore::setAsideDamaged(const QString& path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString target = path + QStringLiteral(".damaged-") + stamp;
    // Two damaged files within one second keep both.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (::rename(path.toUtf8().constData(), target.toUtf8().constData()) != 0)
        return StoreError(lastSystemError());
    // The companions take the new base name, so they stay matched to the file they belong to. Left
    // behind, an old journal would lie beside the new database under the name SQLite looks for.
    for (const char* suffix : companionSuffixes) {
        const QByteArray from = (path + QLatin1String(suffix)).toUtf8();
        const QByteArray to = (target + QLatin1String(suffix)).toUtf8();
        struct stat info {};
        // A companion that does not exist is skipped; one that exists but cannot be moved fails
        // the whole step, so no new database is started beside it.
        if (::lstat(from.constData(), &info) == 0 && ::rename(from.constData(), to.constData()) != 0)
            return StoreError(lastSystemError());
    }
    return QFileInfo(target).fileName();
}

// Empty for an in-memory database, which is what the openers test for.
QString HistoryStore::path() const
{
    const char* name = sqlite3_db_filename(m_db.get(), "main");
    return name ? QString::fromUtf8(name) : QString();
}

// Zero or less turns waiting off, so a locked file fails at once. The value is kept in
// m_busyTimeout as well.
void HistoryStore::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(m_db.get(), milliseconds);
    m_busyTimeout = milliseconds;
}

void HistoryStore::restoreBusyTimeout()
{
    setBusyTimeout(connection::busyTimeoutMilliseconds);
}

// Asks SQLite whether the open file has been renamed, replaced or deleted since it was opened. If
// the question itself fails, the answer is false.
bool HistoryStore::fileHasMoved() const
{
    int moved = 0;
    if (sqlite3_file_control(m_db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0;
}

// Adds only what is missing, so it can run at each opening. A table that already has both columns
// gets no column change.
Result<void> HistoryStore::migrate(HistoryStore& store)
{
    QStringList columns;
    Result<void> listed = store.queryRows(statements::tableColumns, {}, [&columns](const Row& row) -> Result<void> {
        columns.append(row.text(1));
        return {};
    });
    if (!listed)
        return listed;
    if (!columns.contains(QLatin1String("source_app"))) {
        if (Result<void> result = store.execute(statements::addSourceColumn); !result)
            return result;
    }
    if (!columns.contains(QLatin1String("last_used"))) {
        if (Result<void> result = store.execute(statements::addLastUsedColumn); !result)
            return result;
    }
    // The indexes come after the columns, so that one covering a new column can be built on an
    // older table.
    if (Result<void> result = store.execute(statements::createRecentIndex); !result)
        return result;
    return store.execute(statements::createRowsIndex);
}

// Passes an empty callback: rows are stepped over, and the statement still runs to its end.
Result<void> HistoryStore::execute(std::string_view sql, const QList<Binding>& bindings)
{
    return queryRows(sql, bindings, {});
}

// Every statement of the store runs through here: prepare, bind, then step until done. A Row given
// to onRow is a view of the current row, valid only during the call, so the callback must copy
// what it keeps.
Result<void> HistoryStore::queryRows(std::string_view sql, const QList<Binding>& bindings, const RowCallback& onRow)
{
    const Statement statement(m_db.get(), sql);
    if (!statement.isValid())
        return failed(sqlite3_extended_errcode(m_db.get()));
    // The count is 64 bits wide and SQLite's positions are int, so the cast below needs this
    // limit.
    if (bindings.size() > std::numeric_limits<int>::max())
        return Failure::unavailable;
    for (int i = 0; i < static_cast<int>(bindings.size()); ++i) {
        // List index 0 goes to position 1. The code is read at once, before another call on the
        // connection can replace it.
        if (!bindings[i].bindTo(statement.handle(), i + 1))
            return failed(sqlite3_extended_errcode(m_db.get()));
    }
    for (;;) {
        const int rc = sqlite3_step(statement.handle());
        if (rc == SQLITE_DONE)
            return {};
        if (rc != SQLITE_ROW)
            return failed(rc);
        if (onRow) {
            // A callback's failure ends the query and is returned unchanged. It does not pass
            // through failed(), so m_failureCode and m_damaged keep their values.
            if (Result<void> result = onRow(Row(statement.handle())); !result)
                return result;
        }
    }
}

// Either all changes of the body are kept or none. If the start fails, nothing is rolled back, as
// nothing was begun; a failed commit is rolled back like a failed body, since SQLite can leave the
// transaction open after it.
Result<void> HistoryStore::transaction(const std::function<Result<void>()>& body)
{
    if (Result<void> begun = execute(statements::begin); !begun)
        return begun;
    Result<void> result = body();
    if (result)
        result = execute(statements::commit);
    if (!result) {
        // The rollback's own ending must not hide why the change failed.
        const int cause = m_failureCode;
        (void)execute(statements::rollback);
        m_failureCode = cause;
    }
    return result;
}

StoreError HistoryStore::failed(int resultCode)
{
    m_failureCode = resultCode;
    // Once set, the mark stays: a later failure of another kind does not clear it.
    m_damaged = m_damaged || isDamageCode(resultCode);
    qCDebug(storeLog) << "statement failed, SQLite code" << resultCode;
    return StoreError(Failure::unavailable, resultCode);
}

// Records an error as if a statement here had raised it, so damage carried in by an error also
// sets m_damaged. Errors without an SQLite code change nothing.
void HistoryStore::noteFailure(const StoreError& error)
{
    if (error.isUnavailable() && error.sqliteCode() != 0)
        (void)failed(error.sqliteCode());
}

Result<std::unique_ptr<HistoryStore>> HistoryStore::openReadOnly(const QString& path)
{
    int failureCode = SQLITE_OK;
    sqlite3* raw = connection::open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_PRIVATECACHE, &failureCode);
    if (raw == nullptr)
        return StoreError(Failure::unavailable, failureCode);
    const SearchFold::CaseRules rules = SearchFold::defaultRules();
    std::unique_ptr<HistoryStore> store(new HistoryStore(Connection(raw), rules));
    if (!registerSearchFunction(store->m_db.get(), rules))
        return Failure::unavailable;
    return store;
}

// Code 5, for example, gives "database is locked, SQLite code 5".
QString HistoryStore::describeFailure(int sqliteCode)
{
    if (sqliteCode == 0)
        return QStringLiteral("unknown failure");
    return QStringLiteral("%1, SQLite code %2").arg(QString::fromUtf8(sqlite3_errstr(sqliteCode))).arg(sqliteCode);
}

bool HistoryStore::isLockFailure(const StoreError& error)
{
    // The low byte is the primary code, so SQLITE_BUSY_SNAPSHOT, 517, counts as SQLITE_BUSY, 5.
    const int primary = error.sqliteCode() & 0xff;
    return error.isUnavailable() && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

// Runs one statement per payload and then prunes, without opening a transaction; a caller who
// needs all or nothing wraps the call in transaction(). A payload beyond the end of ids gets a new
// id.
Result<void> HistoryStore::insert(const QList<ClipPayload>& payloads, const QDateTime& now, int retentionDays,
                                  qint64 maxCount, qint64 maxBytes, const QList<QUuid>& ids)
{
    const double nowSeconds = toStoredTime(now);
    // Goes from last to first, so the first payload is written last. Each is dated a microsecond
    // earlier per position: position 0 gets now and position 2 gets now minus 0.000002 seconds,
    // which keeps their order when sorted by time.
    for (qsizetype position = payloads.size() - 1; position >= 0; --position) {
        const ClipPayload& payload = payloads[position];
        const QList<Binding> bindings{
            Binding::text(uuidText(position < ids.size() ? ids[position] : QUuid::createUuid())),
            Binding::number(rawValue(payload.kind)),
            Binding::text(payload.type),
            Binding::blob(payload.data),
            Binding::blob(digest(payload)),
            Binding::text(payload.title),
            Binding::text(payload.detail),
            Binding::date(nowSeconds + static_cast<double>(position) / -1000000.0),
            Binding::text(payload.sourceApp),
        };
        if (Result<void> result = execute(statements::insert, bindings); !result)
            return result;
    }
    return prune(retentionDays, maxCount, maxBytes, now);
}

// Counts the latest insert, update or delete on this connection, so read it directly after the
// change in question. After insert() the prune has already run.
qint64 HistoryStore::changedRows() const
{
    return sqlite3_changes64(m_db.get());
}

Result<void> HistoryStore::prune(int retentionDays, qint64 maxCount, qint64 maxBytes, const QDateTime& now)
{
    // With 30 days the cutoff lies 2,592,000 seconds before now. It is bound twice because the
    // statement takes it at two positions.
    const double cutoff = toStoredTime(now) - static_cast<double>(retentionDays) * secondsPerDay;
    return execute(statements::prune, {Binding::date(cutoff), Binding::date(cutoff), Binding::number(maxCount),
                                       Binding::number(maxBytes)});
}

Result<QList<Clip>> HistoryStore::list(const QString& search)
{
    const QString trimmed = search.trimmed();
    // Blank text means no filter, so the search condition is left out instead of being run with an
    // empty needle.
    if (trimmed.isEmpty())
        return listClips(statements::join<statements::listClips, statements::inPanelOrder>, {});
    return listClips(statements::join<statements::listClips, statements::where, statements::searchCondition,
                                      statements::inPanelOrder>,
                     {Binding::text(trimmed)});
}

// Pairs of rowid and size; splitRows takes the first and last pair as the ends of the scan, so the
// statement's order matters to it.
Result<QList<std::pair<qint64, qint64>>> HistoryStore::rowSizes()
{
    QList<std::pair<qint64, qint64>> sizes;
    Result<void> result = queryRows(statements::rowSizes, {}, [&sizes](const Row& row) -> Result<void> {
        sizes.append({row.integer(0), row.integer(1)});
        return {};
    });
    if (!result)
        return result.error();
    return sizes;
}

// Expects text already trimmed, as list() does it for itself. Both bounds belong to the range,
// because neighbouring ranges share no rowid.
Result<QList<qint64>> HistoryStore::matchingRowids(const QString& trimmedSearch, qint64 first, qint64 last)
{
    const QList<Binding> bindings{Binding::text(trimmedSearch), Binding::number(first), Binding::number(last)};
    QList<qint64> rowids;
    Result<void> result = queryRows(statements::matchingRowids, bindings, [&rowids](const Row& row) -> Result<void> {
        rowids.append(row.integer(0));
        return {};
    });
    if (!result)
        return result.error();
    return rowids;
}

Result<QList<Clip>> HistoryStore::listRowids(const QList<qint64>& rowids)
{
    if (rowids.isEmpty())
        return QList<Clip>();
    // The rowids travel as one JSON array, such as [3,7,12], bound as a single text value. The SQL
    // stays the same for any number of rows, and SQLite's limit on parameters does not come into
    // play.
    QString array(QLatin1Char('['));
    for (qsizetype i = 0; i < rowids.size(); ++i) {
        if (i > 0)
            array += QLatin1Char(',');
        array += QString::number(rowids[i]);
    }
    array += QLatin1Char(']');
    return listClips(statements::listRowids, {Binding::text(array)});
}

Result<QList<Clip>> HistoryStore::listClips(std::string_view sql, const QList<Binding>& bindings)
{
    QList<Clip> clips;
    Result<void> result = queryRows(sql, bindings, [&clips](const Row& row) -> Result<void> {
        Clip clip;
        // One unreadable row fails the whole listing rather than being left out silently.
        if (!readClip(row, clip))
            return Failure::unavailable;
        clips.append(clip);
        return {};
    });
    if (!result)
        return result.error();
    return clips;
}

Result<QList<StoredClip>> HistoryStore::storedClips(const ClipFilter& filter)
{
    std::string sql(statements::listStoredClips);
    QList<Binding> bindings;
    bool conditioned = false;
    // The first condition is joined with the where piece and later ones with the also piece. SQL
    // and value are appended together, so values keep the order of their conditions; only fixed
    // pieces enter the SQL, while user text is bound.
    const auto addCondition = [&](std::string_view condition, const QList<Binding>& values) {
        sql += conditioned ? statements::also : statements::where;
        conditioned = true;
        sql += condition;
        bindings.append(values);
    };
    if (const QString search = filter.search.trimmed(); !search.isEmpty())
        addCondition(statements::searchCondition, {Binding::text(search)});
    if (filter.kind)
        addCondition(statements::ofKind, {Binding::number(rawValue(*filter.kind))});
    if (filter.pinnedOnly)
        addCondition(statements::onlyPinned, {});
    sql += statements::inPanelOrder;
    // The limit comes after the ordering, so it keeps the first clips in panel order. With a
    // search, a kind and a limit, the bindings are text 1, kind 2 and limit 3.
    if (filter.limit) {
        sql += statements::limit;
        bindings.append(Binding::number(*filter.limit));
    }
    QList<StoredClip> clips;
    Result<void> result = queryRows(sql, bindings, [&clips](const Row& row) -> Result<void> {
        StoredClip stored;
        if (!readStoredClip(row, stored))
            return Failure::unavailable;
        clips.append(std::move(stored));
        return {};
    });
    if (!result)
        return result.error();
    return clips;
}

// An id without a row is a success with an empty optional; an error means that the query failed or
// the row was unreadable.
Result<std::optional<StoredClip>> HistoryStore::storedClip(const QUuid& id)
{
    std::optional<StoredClip> found;
    Result<void> result =
        queryRows(statements::storedClip, {Binding::text(uuidText(id))}, [&found](const Row& row) -> Result<void> {
            StoredClip stored;
            if (!readStoredClip(row, stored))
                return Failure::unavailable;
            found = std::move(stored);
            return {};
        });
    if (!result)
        return result.error();
    return found;
}

// Returns the content without the size limits payload() applies. An empty optional means no such
// row, an empty array a row with empty or NULL content.
Result<std::optional<QByteArray>> HistoryStore::content(const QUuid& id)
{
    std::optional<QByteArray> found;
    Result<void> result =
        queryRows(statements::content, {Binding::text(uuidText(id))}, [&found](const Row& row) -> Result<void> {
            found = row.bytes(0);
            return {};
        });
    if (!result)
        return result.error();
    return found;
}

Result<HistoryTotals> HistoryStore::totals()
{
    HistoryTotals totals;
    Result<void> result = queryRows(statements::totals, {}, [&totals](const Row& row) -> Result<void> {
        totals.clips = row.integer(0);
        totals.pinned = row.integer(1);
        totals.bytes = row.integer(2);
        return {};
    });
    if (!result)
        return result.error();
    return totals;
}

// Looks clips up by digest, as insert() stores it. A payload with no stored row adds nothing, so
// the result can be shorter than the input and must not be matched to it by position.
Result<QList<QUuid>> HistoryStore::idsOf(const QList<ClipPayload>& payloads)
{
    QList<QUuid> ids;
    for (const ClipPayload& payload : payloads) {
        Result<void> result =
            queryRows(statements::idOfDigest, {Binding::blob(digest(payload))}, [&ids](const Row& row) -> Result<void> {
                ids.append(uuidFromText(row.text(0)));
                return {};
            });
        if (!result)
            return result.error();
    }
    return ids;
}

Result<std::optional<ClipPayload>> HistoryStore::payload(const Clip& clip)
{
    std::optional<ClipPayload> found;
    Result<void> result = queryRows(
        statements::payload, {Binding::text(uuidText(clip.id))}, [&found, &clip](const Row& row) -> Result<void> {
            // The size is checked before the content is copied. NULL, empty or oversized content
            // is a failure, which keeps it apart from the empty optional for a missing row.
            const qint64 size = row.size(1);
            if (row.isNull(1) || size < 1 || size > ClipLimits::maxContentBytes)
                return Failure::unavailable;
            // Only the type and the content come from the row; kind, title and detail are taken
            // from the given clip, and the source is left unset.
            found = ClipPayload{clip.kind, row.text(0), row.bytes(1), clip.title, clip.detail, std::nullopt};
            return {};
        });
    if (!result)
        return result.error();
    return found;
}

// Lets a caller learn the size without loading the content; empty when the id has no row.
Result<std::optional<qint64>> HistoryStore::payloadSize(const QUuid& id)
{
    std::optional<qint64> size;
    Result<void> result =
        queryRows(statements::payloadSize, {Binding::text(uuidText(id))}, [&size](const Row& row) -> Result<void> {
            size = row.integer(0);
            return {};
        });
    if (!result)
        return result.error();
    return size;
}

// An id that matches no row is still a success, here as in remove and markUsed; changedRows()
// tells whether a row was touched.
Result<void> HistoryStore::setPinned(const QUuid& id, bool pinned)
{
    return execute(statements::setPinned, {Binding::number(pinned ? 1 : 0), Binding::text(uuidText(id))});
}

Result<void> HistoryStore::remove(const QUuid& id)
{
    return execute(statements::remove, {Binding::text(uuidText(id))});
}

Result<void> HistoryStore::markUsed(const QUuid& id, const QDateTime& now)
{
    return execute(statements::markUsed, {Binding::date(now), Binding::text(uuidText(id))});
}

Result<void> HistoryStore::clearUnpinned()
{
    return execute(statements::clearUnpinned);
}

} // namespace brimlet
