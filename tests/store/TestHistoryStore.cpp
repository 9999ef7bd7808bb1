// SPDX-License-Identifier: MIT
#include "clip/Payloads.h"
#include "store/HistoryStore.h"
#include "support/store/RawSql.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace brimlet;

namespace {

// A 32-byte digest that differs per seed, for rows written with plain SQL.
QByteArray fakeDigest(int seed)
{
    // Only the low byte of the seed counts, so seeds 0 to 255 give different digests and 256
    // repeats the one of 0.
    return QByteArray(32, static_cast<char>(seed));
}

// Gives the permission bits including set-id and sticky. A path that cannot be read gives 0, which
// matches no mode expected here.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

QStringList columnsOf(HistoryStore& store)
{
    QStringList columns;
    const Result<void> result = RawSql::queryRows(store, "PRAGMA table_info(clips)", {}, [&columns](const Row& row) {
        columns.append(row.text(1));
        return Result<void>();
    });
    return result ? columns : QStringList{QStringLiteral("<failed>")};
}

// Joins type, name and SQL of every schema object, sorted by name, so two states of a database
// compare as plain strings.
QString schemaOf(HistoryStore& store)
{
    QStringList parts;
    const Result<void> result = RawSql::queryRows(
        store, "SELECT type, name, sql FROM sqlite_schema ORDER BY name", {}, [&parts](const Row& row) {
            parts.append(row.text(0) + QLatin1Char(' ') + row.text(1) + QLatin1Char(' ') + row.text(2));
            return Result<void>();
        });
    return result ? parts.join(QLatin1Char('\n')) : QStringLiteral("<failed>");
}

// Writes a row past the merging of insert, so tests can store unknown kinds, malformed ids and
// content of any size. The seed decides the digest, and using one twice in a database makes the
// second insert fail.
Result<void> insertRaw(HistoryStore& store, const QString& id, qint64 kind, const QByteArray& data, int seed)
{
    return RawSql::execute(
        store,
        "INSERT INTO clips (id, kind, type, data, digest, title, detail, captured) "
        "VALUES (?, ?, 'public.utf8-plain-text', ?, ?, 'title', 'detail', 0)",
        {Binding::text(id), Binding::number(kind), Binding::blob(data), Binding::blob(fakeDigest(seed))});
}

} // namespace

// The database layer: file and folder protection, schema and migration, the statement layer
// and how bad input fails without harm.
class TestHistoryStore final : public QObject {
    Q_OBJECT

private slots:
    void newFileGetsSchemaAndOwnerOnlyPermissions();
    void reopeningKeepsSchema();
    void oldLayoutGainsColumnsAndKeepsRows();
    void failedMigrationLeavesDatabaseAsItWas();
    void inMemoryTouchesNoFile();
    void bindingsStoreWhatTheySay();
    void queryRowsPassesCallbackFailureOn();
    void badStatementsAreUnavailable();
    void openDefaultPreparesFolder();
    void openDefaultReportsFileSystemErrors();
    void notADatabaseIsSetAside_data();
    void notADatabaseIsSetAside();
    void lockedDatabaseIsUnavailable();
    void undecodableRowFailsListing_data();
    void undecodableRowFailsListing();
    void payloadSizeLimits_data();
    void payloadSizeLimits();
    void transactionRollsBackOnFailure();
    void writerOnAnotherThread();
    void writerFailsWithoutAFile();
    void damageAWriterFoundIsTheStores();
};

void TestHistoryStore::newFileGetsSchemaAndOwnerOnlyPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("History.sqlite3"));
    auto store = HistoryStore::open(path);
    QVERIFY(store);
    QCOMPARE(modeOf(path), mode_t(0600));
    // The store sits in a pointer inside a result, so the first star unwraps the result and the
    // second the pointer.
    QCOMPARE(columnsOf(**store), (QStringList{"id", "kind", "type", "data", "digest", "title", "detail", "captured",
                                              "pinned", "source_app", "last_used"}));
    // SQLite uses an index on an expression only for a query with the same expression, so this
    // text and the ORDER BY of the listing have to change together.
    QVERIFY(schemaOf(**store).contains(
        "index clips_recent CREATE INDEX clips_recent ON clips(pinned DESC, coalesce(last_used, captured) DESC, id)"));
    // The texts stored files hold, word for word.
    QVERIFY(schemaOf(**store).contains("index clips_rows CREATE INDEX clips_rows ON clips(pinned DESC, "
                                       "coalesce(last_used, captured) DESC, id, kind, captured, title, detail, "
                                       "source_app, last_used, length(data))"));

    // The listing and pruning order is served by an index rather than a sort, and the
    // listing reads the index alone, never the rows' content.
    QString plan;
    QVERIFY(RawSql::queryRows(**store,
                              "EXPLAIN QUERY PLAN SELECT id, kind, captured, title, detail, pinned, source_app "
                              "FROM clips ORDER BY pinned DESC, coalesce(last_used, captured) DESC, id",
                              {}, [&plan](const Row& row) {
                                  // Field 3 of each plan row holds the readable description of the
                                  // step.
                                  plan += row.text(3);
                                  return Result<void>();
                              }));
    // "COVERING INDEX" means that the columns come from the index alone, and "TEMP B-TREE" would
    // mean a separate sorting step.
    QVERIFY2(plan.contains("COVERING INDEX") && !plan.contains("TEMP B-TREE"), qPrintable(plan));

    // Permissions are applied on every open, not only at creation.
    store = Failure::unavailable;
    // Assigning a failure to the result has just released the store, so the file is closed when
    // its mode is loosened here.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    QVERIFY(HistoryStore::open(path));
    QCOMPARE(modeOf(path), mode_t(0600));
}

void TestHistoryStore::reopeningKeepsSchema()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite3"));
    QString first;
    {
        // The block closes this store before the same path is opened again.
        auto store = HistoryStore::open(path);
        QVERIFY(store);
        QVERIFY(insertRaw(**store, "6F9619FF-8B86-D011-B42D-00C04FC964FF", 1, "kept", 1));
        first = schemaOf(**store);
    }
    auto again = HistoryStore::open(path);
    QVERIFY(again);
    // Opening an existing file must neither add nor rewrite a schema object, so the two texts have
    // to be equal.
    QCOMPARE(schemaOf(**again), first);
    // Identifiers decode in either letter case.
    QVERIFY(insertRaw(**again, "6f9619ff-8b86-d011-b42d-00c04fc964fe", 1, "lower", 2));
    auto clips = (*again)->list();
    QVERIFY(clips);
    QCOMPARE(clips->size(), 2);
    QVERIFY(clips->contains(Clip{QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FE")),
                                 ClipKind::text, fromStoredTime(0), std::nullopt, "title", "detail", false}));
}

// Rebuilds a table of nine columns without source_app and last_used inside a file, then opens that
// file again to start the migration.
void TestHistoryStore::oldLayoutGainsColumnsAndKeepsRows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.sqlite3"));
    {
        auto store = HistoryStore::open(path);
        QVERIFY(store);
        // Dropping a table also drops its indexes in SQLite, so the old file has neither the new
        // columns nor the two clips indexes.
        QVERIFY(RawSql::execute(**store, "DROP TABLE clips"));
        QVERIFY(RawSql::execute(**store, "CREATE TABLE clips (id TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                                         "type TEXT NOT NULL, data BLOB NOT NULL, digest BLOB NOT NULL UNIQUE, "
                                         "title TEXT NOT NULL, detail TEXT NOT NULL, captured REAL NOT NULL, "
                                         "pinned INTEGER NOT NULL DEFAULT 0)"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(RawSql::execute(
                **store,
                "INSERT INTO clips (id, kind, type, data, digest, title, detail, captured) "
                "VALUES (?, 1, 't', 'x', ?, 'old', '', ?)",
                {Binding::text(uuidText(QUuid::createUuid())), Binding::blob(fakeDigest(i)), Binding::number(i)}));
        }
    }
    auto store = HistoryStore::open(path);
    QVERIFY(store);
    // Skips the nine old columns. The new ones stand behind them, in the order in which they were
    // added.
    QCOMPARE(columnsOf(**store).mid(9), (QStringList{"source_app", "last_used"}));
    int rows = 0;
    QVERIFY(RawSql::queryRows(**store, "SELECT source_app, last_used FROM clips", {}, [&rows](const Row& row) {
        ++rows;
        // A value other than NULL turns into a failure of the whole query, which the surrounding
        // check then reports.
        return (row.isNull(0) && row.isNull(1)) ? Result<void>() : Result<void>(Failure::unavailable);
    }));
    // Counts the rows as well, because a query over an empty table would also succeed.
    QCOMPARE(rows, 3);
    // This index names last_used, so it can only be made once that column has been added.
    QVERIFY(schemaOf(**store).contains("clips_recent"));
}

void TestHistoryStore::failedMigrationLeavesDatabaseAsItWas()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.sqlite3"));
    const char* const oldTable = "CREATE TABLE clips (id TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                                 "type TEXT NOT NULL, data BLOB NOT NULL, digest BLOB NOT NULL UNIQUE, "
                                 "title TEXT NOT NULL, detail TEXT NOT NULL, captured REAL NOT NULL, "
                                 "pinned INTEGER NOT NULL DEFAULT 0)";
    QString before;
    {
        auto store = HistoryStore::open(path);
        QVERIFY(store);
        QVERIFY(RawSql::execute(**store, "DROP TABLE clips"));
        QVERIFY(RawSql::execute(**store, oldTable));
        // A table under the index's name makes the last migration step fail after both columns went in.
        QVERIFY(RawSql::execute(**store, "CREATE TABLE clips_recent (x)"));
        QVERIFY(insertRaw(**store, uuidText(QUuid::createUuid()), 1, "kept", 1));
        // The state that the failed opening must leave behind, taken with the extra table already
        // in place.
        before = schemaOf(**store);
    }
    auto failed = HistoryStore::open(path);
    QVERIFY(!failed);
    QVERIFY(failed.error().isUnavailable());

    // Nothing of the migration stayed, and no lock or journal is left behind.
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    // Opening the path as a store would start the migration again. An in-memory store attaches the
    // file instead and reads it under the name old, without touching its schema.
    auto probe = HistoryStore::open(QStringLiteral(":memory:"));
    QVERIFY(probe);
    QVERIFY(RawSql::execute(**probe, "ATTACH DATABASE ? AS old", {Binding::text(path)}));
    QStringList columns;
    QVERIFY(RawSql::queryRows(**probe, "SELECT name FROM pragma_table_info('clips', 'old')", {},
                              [&columns](const Row& row) {
                                  columns.append(row.text(0));
                                  return Result<void>();
                              }));
    // Eleven would mean that both added columns had outlived the failure.
    QCOMPARE(columns.size(), 9);
    int rows = 0;
    QVERIFY(RawSql::queryRows(**probe, "SELECT count(*) FROM old.clips", {}, [&rows](const Row& row) {
        rows = static_cast<int>(row.integer(0));
        return Result<void>();
    }));
    QCOMPARE(rows, 1);
    QStringList parts;
    QVERIFY(RawSql::queryRows(
        **probe, "SELECT type, name, sql FROM old.sqlite_schema ORDER BY name", {}, [&parts](const Row& row) {
            parts.append(row.text(0) + QLatin1Char(' ') + row.text(1) + QLatin1Char(' ') + row.text(2));
            return Result<void>();
        }));
    // The comparison also covers objects other than the clips table, so a leftover index would
    // show here.
    QCOMPARE(parts.join(QLatin1Char('\n')), before);
}

void TestHistoryStore::inMemoryTouchesNoFile()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // With an empty folder as the working folder, a file that was really created under the name
    // ":memory:" would turn up in it.
    QVERIFY(QDir::setCurrent(dir.path()));
    auto store = HistoryStore::open(QStringLiteral(":memory:"));
    // Restored before the first check, because a failing check returns at once and would leave the
    // process in a folder that is about to be deleted.
    QDir::setCurrent(previous);
    QVERIFY(store);
    QVERIFY(insertRaw(**store, uuidText(QUuid::createUuid()), 1, "x", 1));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestHistoryStore::bindingsStoreWhatTheySay()
{
    auto store = HistoryStore::open(QStringLiteral(":memory:"));
    QVERIFY(store);
    // Columns without a declared type keep each value in the type it was bound with. NOT NULL on b
    // makes the insert fail if an empty byte array is bound as NULL.
    QVERIFY(RawSql::execute(**store, "CREATE TABLE t (a, b BLOB NOT NULL, c, d, e)"));
    const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    // The last text has a zero in the middle: 6 bytes for "naïve", 1 for the zero and 4 for "tail"
    // make 11. Binding it only up to the zero would store 6.
    QVERIFY(RawSql::execute(**store, "INSERT INTO t VALUES (?, ?, ?, ?, ?)",
                            {Binding::text(std::nullopt), Binding::blob(QByteArray()),
                             Binding::number(std::numeric_limits<qint64>::min()), Binding::date(epoch.addSecs(90)),
                             Binding::text(QString::fromUtf8("naïve\u0000tail", 11))}));
    QStringList seen;
    QVERIFY(RawSql::queryRows(**store,
                              "SELECT typeof(a), typeof(b), length(b), c, typeof(d), d, length(CAST(e AS BLOB)) "
                              "FROM t",
                              {}, [&seen](const Row& row) {
                                  for (int i = 0; i < 7; ++i)
                                      seen.append(row.text(i));
                                  return Result<void>();
                              }));
    // The date lies 90 seconds after the start of 2001 in UTC and is stored as the real number
    // 90.0. The integer is the smallest that 64 bits hold.
    QCOMPARE(seen, (QStringList{"null", "blob", "0", "-9223372036854775808", "real", "90.0", "11"}));
}

void TestHistoryStore::queryRowsPassesCallbackFailureOn()
{
    auto store = HistoryStore::open(QStringLiteral(":memory:"));
    QVERIFY(store);
    int calls = 0;
    // An error that the query itself would not produce, so finding it in the result shows that it
    // was passed on unchanged.
    const StoreError ownError(std::make_error_code(std::errc::interrupted));
    const Result<void> result = RawSql::queryRows(**store, "SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3", {},
                                                  [&](const Row& row) -> Result<void> {
                                                      ++calls;
                                                      if (row.integer(0) == 2)
                                                          return ownError;
                                                      return {};
                                                  });
    QVERIFY(!result);
    QCOMPARE(result.error(), ownError);
    // The failure at the second of three rows stops the query, so the callback never sees the
    // third.
    QCOMPARE(calls, 2);
    // The statement was finalized: the connection is free for a write.
    QVERIFY(RawSql::execute(**store, "CREATE TABLE after (x)"));
}

void TestHistoryStore::badStatementsAreUnavailable()
{
    auto store = HistoryStore::open(QStringLiteral(":memory:"));
    QVERIFY(store);
    const auto unavailable = [](const Result<void>& result) { return !result && result.error().isUnavailable(); };
    QVERIFY(unavailable(RawSql::execute(**store, "SELEC nothing")));
    // An empty text contains no statement to run, and that counts as a failure rather than as
    // nothing to do.
    QVERIFY(unavailable(RawSql::execute(**store, "")));
    // One placeholder but two values: the surplus value is an error and is not ignored.
    QVERIFY(unavailable(RawSql::execute(**store, "SELECT ?", {Binding::number(1), Binding::number(2)})));
    QVERIFY(unavailable(RawSql::execute(**store, "INSERT INTO clips (id) VALUES ('x')"))); // NOT NULL constraints
    // Only the first statement of a text runs.
    QVERIFY(RawSql::execute(**store, "CREATE TABLE one (x); CREATE TABLE two (x)"));
    // Fails because the table two was never created.
    QVERIFY(unavailable(RawSql::execute(**store, "SELECT * FROM two")));
}

void TestHistoryStore::openDefaultPreparesFolder()
{
    QTemporaryDir dir;
    // Neither of these folders exists yet, so openDefault has to create the whole path and not
    // just the last folder.
    const QString dataHome = dir.filePath(QStringLiteral("deep/share"));
    // defaultFolder follows this variable, which keeps the test away from the real history of the
    // user running it.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    const QString folder = dataHome + QStringLiteral("/Brimlet");
    QCOMPARE(HistoryStore::defaultFolder(), folder);
    {
        auto store = HistoryStore::openDefault();
        QVERIFY(store);
    }
    QCOMPARE(modeOf(folder), mode_t(0700));
    QCOMPARE(modeOf(folder + QStringLiteral("/History.sqlite3")), mode_t(0600));

    // An existing folder with looser permissions is tightened again on the next start.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    QVERIFY(HistoryStore::openDefault());
    QCOMPARE(modeOf(folder), mode_t(0700));
    // The variable belongs to the whole process and would otherwise steer later tests into a
    // deleted folder.
    qunsetenv("XDG_DATA_HOME");
}

void TestHistoryStore::openDefaultReportsFileSystemErrors()
{
    QTemporaryDir dir;
    // A file where a folder must go fails for everyone, root included.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The data home is a plain file here, so no folder can be made below it, and the error names
    // that cause.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker.fileName()));
    auto blocked = HistoryStore::openDefault();
    QVERIFY(!blocked);
    QCOMPARE(blocked.error().fileSystemError(), std::make_error_code(std::errc::not_a_directory));

    const QString readOnly = dir.filePath(QStringLiteral("readonly"));
    QVERIFY(QDir().mkdir(readOnly));
    // Mode 0500 allows listing and entering the folder but not creating anything in it.
    QVERIFY(::chmod(QFile::encodeName(readOnly).constData(), 0500) == 0);
    qputenv("XDG_DATA_HOME", QFile::encodeName(readOnly));
    auto refused = HistoryStore::openDefault();
    qunsetenv("XDG_DATA_HOME");
    // The mode is restored before the skip and the checks below, since each of them can leave the
    // function early.
    QVERIFY(::chmod(QFile::encodeName(readOnly).constData(), 0700) == 0);
    // Root passes over permission bits, so the refusal expected below would not happen.
    if (::geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QVERIFY(!refused);
    QCOMPARE(refused.error().fileSystemError(), std::make_error_code(std::errc::permission_denied));
}

void TestHistoryStore::notADatabaseIsSetAside_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("text") << QByteArray("These are my notes, not a database.\n").repeated(200);
    // The signature is valid, 15 characters and a zero, but 4080 bytes of junk follow it, 4096 in
    // all. The file looks like a database by its start and fails only when more of it is read.
    QByteArray header("SQLite format 3");
    // Appended on its own, because building the array from a literal stops at the first zero.
    header.append('\0');
    QTest::newRow("damaged header") << header + QByteArray(4080, '\x7f');
}

void TestHistoryStore::notADatabaseIsSetAside()
{
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    // Closing writes the buffered contents out, so that the store finds the complete file.
    file.close();

    // Kept beside itself under a dated name, untouched; a new history starts at the path.
    auto store = HistoryStore::open(path);
    QVERIFY(store);
    const std::optional<QString> kept = (*store)->keptDamagedFile();
    QVERIFY(kept);
    // The name ends in a date of eight digits, a T, a time of six digits and a Z for UTC. It has
    // no colons.
    QVERIFY2(QRegularExpression(QStringLiteral("^notes\\.txt\\.damaged-\\d{8}T\\d{6}Z$")).match(*kept).hasMatch(),
             qPrintable(*kept));
    QFile keptFile(dir.filePath(*kept));
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    QCOMPARE(keptFile.readAll(), contents);
    // Exactly two files remain: the new history and the one set aside, with no journal or further
    // copy.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("notes.txt"), *kept}));
    QVERIFY((*store)->insert({*textPayload(QStringLiteral("new"), ClipKind::text)}, QDateTime::currentDateTimeUtc(), 30,
                             500, 1 << 20));
    QCOMPARE((*store)->list()->size(), 1);

    // Opening the new history again keeps it.
    store = HistoryStore::open(path);
    QVERIFY(store);
    // Nothing was set aside in this opening, so there is no name to report, and the clip added
    // before is still listed.
    QCOMPARE((*store)->keptDamagedFile(), std::nullopt);
    QCOMPARE((*store)->list()->size(), 1);
}

void TestHistoryStore::lockedDatabaseIsUnavailable()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite3"));
    auto store = HistoryStore::open(path);
    auto holder = HistoryStore::open(path);
    QVERIFY(store && holder);
    // An exclusive transaction keeps out readers too, but only with a rollback journal. In WAL
    // mode the listing below would succeed.
    QVERIFY(RawSql::execute(**holder, "BEGIN EXCLUSIVE"));

    QElapsedTimer waited;
    waited.start();
    auto listed = (*store)->list();
    QVERIFY(!listed);
    QVERIFY(listed.error().isUnavailable());
    // 900 milliseconds leave some slack below the full second, so coarse timing does not fail the
    // test.
    QVERIFY(waited.elapsed() >= 900); // it waited for the busy timeout, not failing at once

    // Opening while the lock is held waits the same second, then fails without harm.
    auto blocked = HistoryStore::open(path);
    QVERIFY(!blocked);
    QVERIFY(blocked.error().isUnavailable());

    QVERIFY(RawSql::execute(**holder, "COMMIT"));
    // The same store works again once the lock is gone, so the failure did not leave it unusable.
    QVERIFY((*store)->list());
    QVERIFY(HistoryStore::open(path));
}

void TestHistoryStore::undecodableRowFailsListing_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<qint64>("kind");
    QTest::newRow("kind 7") << "6F9619FF-8B86-D011-B42D-00C04FC964FF" << qint64(7);
    // Kinds start at 1, which is text, so zero must not be taken for a valid default.
    QTest::newRow("kind 0") << "6F9619FF-8B86-D011-B42D-00C04FC964FF" << qint64(0);
    QTest::newRow("id not a UUID") << "not-a-uuid" << qint64(1);
    // QUuid::fromString accepts braces, so refusing them takes a check of the form in addition to
    // that call.
    QTest::newRow("id with braces") << "{6F9619FF-8B86-D011-B42D-00C04FC964FF}" << qint64(1);
}

void TestHistoryStore::undecodableRowFailsListing()
{
    QFETCH(QString, id);
    QFETCH(qint64, kind);
    QTemporaryDir dir;
    auto store = HistoryStore::open(dir.filePath(QStringLiteral("h.sqlite3")));
    QVERIFY(store);
    // A good row stands beside the bad one, which shows that the listing fails as a whole and does
    // not leave the bad row out.
    QVERIFY(insertRaw(**store, uuidText(QUuid::createUuid()), 1, "good", 1));
    QVERIFY(insertRaw(**store, id, kind, "bad", 2));
    auto listed = (*store)->list();
    QVERIFY(!listed);
    QVERIFY(listed.error().isUnavailable());
    auto searched = (*store)->list(QStringLiteral("bad"));
    QVERIFY(!searched);
}

void TestHistoryStore::payloadSizeLimits_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("fetched");
    QTest::newRow("empty") << qsizetype(0) << false;
    QTest::newRow("one byte") << qsizetype(1) << true;
    // The limit itself is included: 16777216 bytes can be fetched and 16777217 cannot. Empty
    // content is refused as well.
    QTest::newRow("16 MiB") << qsizetype(16 * 1024 * 1024) << true;
    QTest::newRow("16 MiB and one") << qsizetype(16 * 1024 * 1024 + 1) << false;
}

void TestHistoryStore::payloadSizeLimits()
{
    QFETCH(qsizetype, size);
    QFETCH(bool, fetched);
    QTemporaryDir dir;
    auto store = HistoryStore::open(dir.filePath(QStringLiteral("h.sqlite3")));
    QVERIFY(store);
    const QByteArray data(size, 'z');
    const QUuid id = QUuid::createUuid();
    // Plain SQL puts the row in whatever its size, so the limit is met on fetching.
    QVERIFY(insertRaw(**store, uuidText(id), 1, data, 1));
    auto listed = (*store)->list();
    QVERIFY(listed);
    QCOMPARE(listed->size(), 1); // listing shows it whatever its size
    auto result = (*store)->payload(listed->first());
    QCOMPARE(result.ok(), fetched);
    if (fetched) {
        QVERIFY(result->has_value());
        QCOMPARE((*result)->data, data);
    } else {
        // The refusal is an error, unlike the empty value that payload gives for a row that no
        // longer exists.
        QVERIFY(result.error().isUnavailable());
    }
}

void TestHistoryStore::transactionRollsBackOnFailure()
{
    QTemporaryDir dir;
    auto store = HistoryStore::open(dir.filePath(QStringLiteral("h.sqlite3")));
    QVERIFY(store);
    // The first row goes in and the second fails on the unique digest, so there is something to
    // roll back when the callback returns its error.
    const Result<void> result = (*store)->transaction([&]() -> Result<void> {
        if (Result<void> inserted = insertRaw(**store, uuidText(QUuid::createUuid()), 1, "a", 1); !inserted)
            return inserted;
        return insertRaw(**store, uuidText(QUuid::createUuid()), 1, "b", 1); // same digest
    });
    QVERIFY(!result);
    // The first row had been written by then, so a count of zero proves that it was taken back.
    QCOMPARE((*store)->list()->size(), 0);
    // No transaction is left open.
    QVERIFY(RawSql::execute(**store, "BEGIN IMMEDIATE"));
    // Ends the transaction just begun. SQLite allows no BEGIN inside an open transaction, so the
    // one above worked only because the failed one had ended.
    QVERIFY(RawSql::execute(**store, "COMMIT"));
}

void TestHistoryStore::writerOnAnotherThread()
{
    QTemporaryDir dir;
    auto store = HistoryStore::open(dir.filePath(QStringLiteral("h.sqlite3")));
    QVERIFY(store);
    // The opener is a callable that is taken here and called on the other thread, where it opens a
    // connection of its own. The store's connection stays with this thread.
    const HistoryStore::Opener open = (*store)->writerOpener();
    QVERIFY(open);
    const QByteArray data(3 * 1024 * 1024, 'w');
    const QUuid id = QUuid::createUuid();
    // Starts as a failure, so a writer that could not open its connection is noticed after the
    // join.
    Result<void> written = Failure::unavailable;
    std::thread writer([&] {
        auto opened = open();
        if (opened)
            written = opened.value()->insert({*textPayload(QStringLiteral("x"), ClipKind::text)},
                                             QDateTime::currentDateTimeUtc(), 30, 500, qint64(1) << 30);
        // Runs only when the first insert worked; otherwise its result would cover up the earlier
        // error.
        if (opened && written)
            written = insertRaw(**opened, uuidText(id), 1, data, 7);
    });
    // After the join the result and the committed rows can be read here without a lock.
    writer.join();
    QVERIFY(written);
    // The store's own connection sees the rows, and the size without reading the content.
    QCOMPARE((*store)->list()->size(), 2);
    QCOMPARE((*store)->payloadSize(id).value(), std::optional<qint64>(data.size()));
    // An unknown id gives an empty value in a successful result, not a size of zero.
    QCOMPARE((*store)->payloadSize(QUuid::createUuid()).value(), std::nullopt);
    // The search function is there too.
    auto opened = open();
    QVERIFY(opened);
    // SQLite registers functions per connection, so each connection the opener makes needs its own
    // registration.
    QVERIFY(RawSql::execute(*opened.value(), "SELECT brimlet_contains('abc', 'B')"));

    auto memory = HistoryStore::open(QStringLiteral(":memory:"));
    QVERIFY(memory);
    // An in-memory database cannot be reached from a second connection, so the opener is empty and
    // callers have to test it before calling.
    QVERIFY(!(*memory)->writerOpener());
}

void TestHistoryStore::writerFailsWithoutAFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite3"));
    auto store = HistoryStore::open(path);
    QVERIFY(store);
    const HistoryStore::Opener open = (*store)->writerOpener();
    // Removes only the name: the store still holds the file open, but a new connection by path
    // finds nothing.
    QVERIFY(QFile::remove(path));
    auto opened = open();
    QVERIFY(!opened);
    // SQLite keeps the primary code in the low byte of an extended one, so the mask accepts every
    // variant of this error.
    QCOMPARE(opened.error().sqliteCode() & 0xff, SQLITE_CANTOPEN);
    // No empty file took its place.
    QVERIFY(!QFile::exists(path));
}

void TestHistoryStore::damageAWriterFoundIsTheStores()
{
    QTemporaryDir dir;
    auto store = HistoryStore::open(dir.filePath(QStringLiteral("h.sqlite3")));
    QVERIFY(store);
    QVERIFY(!(*store)->foundDamaged());
    (*store)->noteFailure(StoreError(Failure::unavailable, SQLITE_BUSY));
    // A busy database is remembered as the last failure but does not count as damage.
    QVERIFY(!(*store)->foundDamaged());
    QCOMPARE((*store)->lastFailure().sqliteCode(), SQLITE_BUSY);
    (*store)->noteFailure(StoreError(Failure::unavailable, SQLITE_NOTADB));
    // The store counts as damaged through a failure it was merely told about, without having met
    // the damage on its own connection.
    QVERIFY((*store)->foundDamaged());
    // The newer failure has replaced the busy one.
    QCOMPARE((*store)->lastFailure().sqliteCode(), SQLITE_NOTADB);
}

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "TestHistoryStore.moc"
