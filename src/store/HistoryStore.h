// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"
#include "store/Result.h"
#include "store/SearchFold.h"
#include "store/StoredClip.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace brimlet {

// One statement parameter. Text and blob values are copied by SQLite when bound.
class Binding final {
public:
    // TEXT of the UTF-8 bytes with the length given explicitly; an absent string binds NULL.
    static Binding text(const std::optional<QString>& value);
    // BLOB of the bytes; an empty buffer binds a zero-length BLOB, never NULL.
    static Binding blob(const QByteArray& value);
    // INTEGER.
    static Binding number(qint64 value);
    // REAL seconds in the stored time format (toStoredTime).
    static Binding date(const QDateTime& value);
    // REAL seconds already in the stored time format (keeps sub-millisecond offsets).
    static Binding date(double storedSeconds);

    // Binds this value at the 1-based position; false when SQLite refuses it.
    bool bindTo(sqlite3_stmt* statement, int position) const;

private:
    struct Blob {
        QByteArray bytes;
    };
    using Value = std::variant<std::monostate, QByteArray, Blob, qint64, double>; // monostate: NULL text
    explicit Binding(Value value)
        : m_value(std::move(value))
    {
    }
    Value m_value;
};

// The statement positioned on one result row, handed to a queryRows callback. Valid only
// during the callback.
class Row final {
public:
    explicit Row(sqlite3_stmt* statement)
        : m_statement(statement)
    {
    }

    // True when the column holds SQL NULL.
    bool isNull(int column) const;
    // The column as a 64-bit integer.
    qint64 integer(int column) const;
    // The column as a REAL.
    double real(int column) const;
    // The column as text; NULL reads as the empty string, invalid UTF-8 as U+FFFD.
    QString text(int column) const;
    // The column's bytes (a copy); NULL reads as empty.
    QByteArray bytes(int column) const;
    // The column's size in bytes.
    qint64 size(int column) const;

private:
    sqlite3_stmt* m_statement;
};

// The clip history in one SQLite database: location and protection of the file, schema and
// migration, the search function, the statement layer and the history operations. Confined
// to the thread that opened it (the main thread); owned through std::unique_ptr, and
// destroying it closes the connection. Nothing throws: every operation returns a Result.
class HistoryStore final {
public:
    // Called for each result row of queryRows; a failure ends the statement and is passed on.
    using RowCallback = std::function<Result<void>(const Row&)>;

    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // The database folder: "Brimlet" under $XDG_DATA_HOME (default ~/.local/share).
    static QString defaultFolder();
    // Creates the folder (0700, applied again on every start) and opens its "History.sqlite3".
    // Fails with the file-system error of the folder step, or as open() does.
    static Result<std::unique_ptr<HistoryStore>> openDefault();
    // Opens, configures, migrates and registers the search function. ":memory:" opens a
    // private in-memory database and skips the permission step; any other file gets 0600.
    // searchLanguage is the language whose case rules the search uses (for example "tr");
    // none means the default locale's. On failure no connection stays open.
    static Result<std::unique_ptr<HistoryStore>> open(const QString& path,
                                                      const std::optional<QString>& searchLanguage = std::nullopt);
    // A second, read-only connection to the same file, configured as the store's own and with
    // the same search rules, for searching on another thread; it may be used from one thread
    // at a time. An in-memory database has no second connection and fails.
    Result<std::unique_ptr<HistoryStore>> openReader() const;
    // Opens another read-write connection to this store's file on whichever thread calls it.
    using Opener = std::function<Result<std::unique_ptr<HistoryStore>>()>;
    // An opener of writable connections to the same file, configured as the store's own and
    // with the same search rules, for writing on another thread; it migrates, creates and
    // re-permits nothing (the store did that), and a file gone from the path fails. Empty
    // for an in-memory database, which has no second connection.
    Opener writerOpener() const;
    // An opener of read connections like openReader's, for whichever thread calls it, also after this
    // store is gone. Empty for an in-memory database.
    Opener readerOpener() const;
    // Ends the statement running on this connection as soon as it can; callable from any
    // thread while the store exists. A statement that starts later runs normally.
    void interrupt();
    // Tells this store from every other opened in the process, also one at the same address.
    std::uint64_t serial() const { return m_serial; }

    // Renames a file that is no database (or a corrupt one) beside itself to
    // "<name>.damaged-YYYYMMDDTHHMMSSZ", its journal and write-ahead files with it, so its
    // bytes are kept and never written to. The new file name, or the rename's error.
    static Result<QString> setAsideDamaged(const QString& path);
    // The name a damaged file at the path was kept under when this open started a new
    // history; none otherwise.
    const std::optional<QString>& keptDamagedFile() const { return m_keptDamagedFile; }
    // The database file's path; empty in memory.
    QString path() const;
    // The file was deleted, renamed or replaced since it was opened, so this connection
    // no longer writes to the file at the path.
    bool fileHasMoved() const;
    // A statement found the file to be no database or corrupt; it stays so.
    bool foundDamaged() const { return m_damaged; }

    // How long a statement waits for another connection's lock before it fails; restore
    // goes back to the usual second.
    void setBusyTimeout(int milliseconds);
    void restoreBusyTimeout();
    // The wait set last.
    int busyTimeout() const { return m_busyTimeout; }

    // Opens an existing database for reading only: creates, configures, migrates and sets
    // aside nothing, so a reader never changes the file the running copy writes. A missing
    // file fails.
    static Result<std::unique_ptr<HistoryStore>> openReadOnly(const QString& path);
    // SQLite's words for an extended result code, with the code ("database is locked, SQLite
    // code 5"); "unknown failure" for 0.
    static QString describeFailure(int sqliteCode);
    // The failure was another connection's lock outlasting the busy timeout: the same
    // statement may succeed once that connection lets go.
    static bool isLockFailure(const StoreError& error);
    // The last statement failure on this connection, with its SQLite code (0 before any).
    StoreError lastFailure() const { return StoreError(Failure::unavailable, m_failureCode); }
    // Takes a failure another connection to this file met as this store's own, so the
    // report and the damage check see it.
    void noteFailure(const StoreError& error);

    // "BEGIN IMMEDIATE", body, "COMMIT"; when the body or the commit fails, "ROLLBACK" (its
    // own failure ignored) and the first failure is returned.
    Result<void> transaction(const std::function<Result<void>()>& body);

    // Stores the payloads, each content once (a repeated content merges into its row, which
    // keeps its id and pinned state), the first payload newest by one microsecond per
    // position; then prunes with the same limits. Opens no transaction of its own.
    // ids, when given, are the ids new rows get (one per payload), else random ones.
    Result<void> insert(const QList<ClipPayload>& payloads, const QDateTime& now, int retentionDays, qint64 maxCount,
                        qint64 maxBytes, const QList<QUuid>& ids = {});
    // Deletes unpinned clips captured before now minus retentionDays, and those ranked after
    // maxCount or where the running data size from the most recent one exceeds maxBytes.
    Result<void> prune(int retentionDays, qint64 maxCount, qint64 maxBytes, const QDateTime& now);
    // All clips in display order (pinned first, then most recently used or captured), or
    // those whose title, detail, source or text content contains the trimmed search text,
    // ignoring case and diacritics. One undecodable row fails the whole listing.
    Result<QList<Clip>> list(const QString& search = {});
    // The rowid and content size of every row, in rowid order; cheap, the content is not read.
    Result<QList<std::pair<qint64, qint64>>> rowSizes();
    // The rowids within [first, last] whose searchable text contains the trimmed search text
    // as list() matches it, in rowid order.
    Result<QList<qint64>> matchingRowids(const QString& trimmedSearch, qint64 first, qint64 last);
    // The clips of these rowids in display order, as list() returns them.
    Result<QList<Clip>> listRowids(const QList<qint64>& rowids);
    // The clip's stored content, or none when no row has its id. Empty content or content
    // above ClipLimits::maxContentBytes fails.
    Result<std::optional<ClipPayload>> payload(const Clip& clip);
    // The size of the clip's stored content in bytes, or none when no row has its id; the
    // content itself is not read.
    Result<std::optional<qint64>> payloadSize(const QUuid& id);

    // The stored clips the filter keeps, in display order, with their last use and content
    // size (the command line's listing). One undecodable row fails the whole listing.
    Result<QList<StoredClip>> storedClips(const ClipFilter& filter);
    // The stored clip with this id, or none.
    Result<std::optional<StoredClip>> storedClip(const QUuid& id);
    // The clip's stored bytes as they are, or none when no row has the id.
    Result<std::optional<QByteArray>> content(const QUuid& id);
    // How many clips are stored, how many pinned, and their content's bytes.
    Result<HistoryTotals> totals();
    // The ids of the rows holding these payloads' contents (after an insert: new or merged),
    // in the payloads' order; a content no row holds has none.
    Result<QList<QUuid>> idsOf(const QList<ClipPayload>& payloads);

    // Pins or unpins one clip (the caller follows it with a prune in one transaction).
    Result<void> setPinned(const QUuid& id, bool pinned);
    // Deletes one clip.
    Result<void> remove(const QUuid& id);
    // Stamps the clip's last use, after it was copied back.
    Result<void> markUsed(const QUuid& id, const QDateTime& now);
    // Deletes every unpinned clip.
    Result<void> clearUnpinned();
    // How many rows the last insert, update or delete on this connection changed.
    qint64 changedRows() const;

private:
    // Raw statements for the tests that set up or inspect what no operation reaches.
    friend class RawSql;

    // Closes the connection when the store goes.
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

    HistoryStore(Connection db, SearchFold::CaseRules rules);
    // One open attempt; *failureCode is SQLite's extended result code of a failure.
    static Result<std::unique_ptr<HistoryStore>>
    openFile(const QString& path, const std::optional<QString>& searchLanguage, int* failureCode);
    static Result<void> migrate(HistoryStore& store);
    static Result<std::unique_ptr<HistoryStore>> openReaderOf(const QString& file, SearchFold::CaseRules rules);
    // Runs one statement (the first in the text) to completion, stepping past any rows.
    Result<void> execute(std::string_view sql, const QList<Binding>& bindings = {});
    // Runs one statement and calls onRow for every result row.
    Result<void> queryRows(std::string_view sql, const QList<Binding>& bindings, const RowCallback& onRow);
    Result<QList<Clip>> listClips(std::string_view sql, const QList<Binding>& bindings);
    // Remembers why a statement failed; the failure carries SQLite's code.
    StoreError failed(int resultCode);

    Connection m_db;
    SearchFold::CaseRules m_rules;
    std::uint64_t m_serial;
    int m_failureCode = 0; // SQLite's extended result code of the last failed statement
    int m_busyTimeout;
    bool m_damaged = false;
    std::optional<QString> m_keptDamagedFile;
};

} // namespace brimlet
