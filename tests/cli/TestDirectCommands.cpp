// SPDX-License-Identifier: MIT
// The commands with no copy of Brimlet running: reads open the database read-only, changes
// open it as the application does, and nothing needs a display.
#include "BrimletProcess.h"
#include "clip/Payloads.h"
#include "store/HistoryStore.h"
#include "support/PlainPng.h"
#include "support/store/RawSql.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace brimlet;

// Runs the brimlet executable as a child process against a small seeded history and checks its
// exit code, its output, its error text and the rows left in the database. QtTest calls init
// before each test function and each data row, so every run gets a fresh BrimletProcess, database
// and set of clip ids. The data tables are filled before init has made those ids, so they name
// clips by placeholders such as {text}, which substitute resolves when the row runs. Changes are
// read back through HistoryStore in rows and not through the command under test.
class TestDirectCommands final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void commands_data();
    void commands();
    void listJsonHasEveryField();
    void getOfAnImageIsItsBytes();
    void addMergesARepeatedContent();
    void pauseIsStoredLikeTheSetting();
    void missingDatabaseIsAnEmptyHistory();
    void lockedDatabaseFails();
    void diagnosticsCarryNoContent();
    void launchWithoutDisplaySaysWhich_data();
    void launchWithoutDisplaySaysWhich();

private:
    // The rows as "title" or "title*" when pinned, in the panel's order.
    QStringList rows() const;
    QString substitute(QString text) const;

    std::unique_ptr<BrimletProcess> m_brimlet;
    QHash<QString, QString> m_ids; // seeded clip ids by their names below
    // The exact bytes of the seeded image, kept to compare with what the commands return and
    // report.
    QByteArray m_png;
};

void TestDirectCommands::init()
{
    m_brimlet = std::make_unique<BrimletProcess>();
    // Nothing here may need a display.
    m_brimlet->environment().remove(QStringLiteral("DISPLAY"));
    m_brimlet->environment().remove(QStringLiteral("WAYLAND_DISPLAY"));
    // SQLite creates a missing database file but not the directories above it, and no child
    // process has run yet that could have made them.
    QVERIFY(QDir().mkpath(QFileInfo(m_brimlet->databasePath()).absolutePath()));
    auto opened = HistoryStore::open(m_brimlet->databasePath());
    QVERIFY(opened);
    HistoryStore& store = *opened.value();
    m_png = pngBytes(4, 4, Qt::darkCyan);
    // The order matters: names below is matched to these payloads by position. The tab in the
    // first text lets the tests tell the stored text from the title that is printed on one line.
    const QList<ClipPayload> payloads{*textPayload(QStringLiteral("Alpha note\twith a tab"), ClipKind::text),
                                      *textPayload(QStringLiteral("https://example.org/page"), ClipKind::url),
                                      *imagePayload(m_png, QStringLiteral("public.png")),
                                      *textPayload(QStringLiteral("kept pinned"), ClipKind::text)};
    QVERIFY(store.insert(payloads, QDateTime::currentDateTimeUtc(), 30, 500, 1 << 27));
    // Listed before anything is pinned, while the clips still stand in the order of the payloads,
    // so that position i belongs to names[i].
    auto listed = store.list();
    QVERIFY(listed);
    QCOMPARE(listed->size(), 4);
    const QStringList names{QStringLiteral("text"), QStringLiteral("link"), QStringLiteral("image"),
                            QStringLiteral("pinned")};
    m_ids.clear();
    for (int i = 0; i < 4; ++i) {
        m_ids.insert(names[i], uuidText(listed->at(i).id));
    }
    // Pinned only after the ids are taken, because a pinned clip moves to the top: index 3 would
    // become index 0 and every name would point to the wrong clip.
    QVERIFY(store.setPinned(listed->at(3).id, true));
    // A well-formed id that belongs to no seeded clip, so that a clip that is not there can be
    // told from an id that cannot be parsed.
    m_ids.insert(QStringLiteral("missing"), QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
}

// Reads the database in the test's own process. A failure comes back as a single row in
// parentheses, so a comparison fails and shows the reason instead of taking it for an empty
// history.
QStringList TestDirectCommands::rows() const
{
    auto opened = HistoryStore::openReadOnly(m_brimlet->databasePath());
    if (!opened) {
        return {QStringLiteral("(unreadable)")};
    }
    const auto listed = opened.value()->list();
    if (!listed) {
        return {QStringLiteral("(unlisted)")};
    }
    QStringList rows;
    for (const Clip& clip : listed.value()) {
        // Tabs become spaces so that the expected rows have the same form as the titles "list"
        // prints. A pinned clip titled "kept pinned" gives "kept pinned*".
        rows.append(QString(clip.title).replace(QLatin1Char('\t'), QLatin1Char(' ')) +
                    (clip.pinned ? QStringLiteral("*") : QString()));
    }
    return rows;
}

// Replaces only the names held in m_ids, so "get {text}" becomes "get" and that clip's id. Other
// braces stay as they are, which lets the counts in a regular expression, such as {8}, pass
// through unchanged.
QString TestDirectCommands::substitute(QString text) const
{
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it) {
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    }
    return text;
}

void TestDirectCommands::commands_data()
{
    QTest::addColumn<QString>("arguments"); // words; {name} stands for a seeded clip's id
    QTest::addColumn<QString>("input");     // "(binary)" stands for bytes that are not UTF-8
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // a regular expression over all of standard output
    QTest::addColumn<QStringList>("after");

    const QString image = QStringLiteral("PNG image");
    // The state init leaves: the pinned clip first, then the others in the order they were
    // inserted. A row that expects this list says that its command changed nothing.
    const QStringList seeded{QStringLiteral("kept pinned*"), QStringLiteral("Alpha note with a tab"),
                             QStringLiteral("https://example.org/page"), image};
    // The id of an added clip cannot be known beforehand, so only its form is matched.
    const QString anyId = QStringLiteral("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    // Each line is an id, a tab and a title. The tab inside the first clip's title is printed as a
    // space, so the first tab on a line always ends the id.
    QTest::newRow("list") << "list"
                          << "" << 0
                          << QStringLiteral("{pinned}\tkept pinned\n{text}\tAlpha note with a tab\n"
                                            "{link}\thttps://example.org/page\n{image}\t") +
                                 image + QStringLiteral("\n")
                          << seeded;
    QTest::newRow("list --kind link") << "list --kind link"
                                      << "" << 0 << "{link}\thttps://example.org/page\n"
                                      << seeded;
    QTest::newRow("list --pinned") << "list --pinned"
                                   << "" << 0 << "{pinned}\tkept pinned\n"
                                   << seeded;
    QTest::newRow("list --search ignores case and accents") << "list --search ÁLPHA"
                                                            << "" << 0 << "{text}\tAlpha note with a tab\n"
                                                            << seeded;
    // A search without a match is a success: exit code 0 and no clips printed.
    QTest::newRow("list --search finds no image bytes") << "list --search PNG --kind text"
                                                        << "" << 0 << "" << seeded;
    // The limit counts from the top of the panel's order, so the one clip shown is the pinned one,
    // though it was inserted last.
    QTest::newRow("list --limit") << "list --limit 1"
                                  << "" << 0 << "{pinned}\tkept pinned\n"
                                  << seeded;
    // The content keeps its tab here, where "list" prints a space.
    QTest::newRow("get text") << "get {text}"
                              << "" << 0 << "Alpha note\twith a tab" << seeded;
    // The input is a line as "list" prints it. The id before the tab is used and the title after
    // it is not part of the id, so the output of one command can feed the other.
    QTest::newRow("get -") << "get -"
                           << "{link}\thttps://example.org/page\n"
                           << 0 << "https://example.org/page" << seeded;
    QTest::newRow("get lower-case id") << "get {text}"
                                       << "" << 0 << "Alpha note\twith a tab" << seeded;
    // The dot does not match a line break, so the pattern also requires the object to stand on one
    // line.
    QTest::newRow("get --json") << "get --json {link}"
                                << "" << 0 << ".*\"kind\":\"link\".*\n"
                                << seeded;
    // Exit code 2 stands for a request that cannot be met as written: an unknown or malformed id,
    // no id at all, an unknown command or option. Failures of the work itself, such as unusable
    // content for "add", give 1.
    QTest::newRow("get of no clip") << "get {missing}"
                                    << "" << 2 << "" << seeded;
    QTest::newRow("get of a bad id") << "get 12345"
                                     << "" << 2 << "" << seeded;
    QTest::newRow("get - of a bad line") << "get -"
                                         << "not an id\tx\n"
                                         << 2 << "" << seeded;
    QTest::newRow("get - of nothing") << "get -"
                                      << "" << 2 << "" << seeded;
    // The newly pinned clip goes above the one that init pinned.
    QTest::newRow("pin") << "pin {link}"
                         << "" << 0 << ""
                         << QStringList{QStringLiteral("https://example.org/page*"), QStringLiteral("kept pinned*"),
                                        QStringLiteral("Alpha note with a tab"), image};
    // Without its pin the clip falls back to its place among the others, which is the last one
    // because it was inserted fourth.
    QTest::newRow("unpin") << "unpin {pinned}"
                           << "" << 0 << ""
                           << QStringList{QStringLiteral("Alpha note with a tab"),
                                          QStringLiteral("https://example.org/page"), image,
                                          QStringLiteral("kept pinned")};
    QTest::newRow("pin of no clip") << "pin {missing}"
                                    << "" << 2 << "" << seeded;
    QTest::newRow("delete") << "delete {text}"
                            << "" << 0 << ""
                            << QStringList{QStringLiteral("kept pinned*"), QStringLiteral("https://example.org/page"),
                                           image};
    // The text after the tab is not the clip's title, "PNG image", and the delete still works: the
    // id alone decides.
    QTest::newRow("delete -") << "delete -"
                              << "{image}\tPNG\n"
                              << 0 << ""
                              << QStringList{QStringLiteral("kept pinned*"), QStringLiteral("Alpha note with a tab"),
                                             QStringLiteral("https://example.org/page")};
    QTest::newRow("clear") << "clear --yes"
                           << "" << 0 << "" << QStringList{QStringLiteral("kept pinned*")};
    // Nothing is on the input that could answer a question, and the command still succeeds without
    // --yes. Pinned clips survive in both forms.
    QTest::newRow("clear from a script asks nothing") << "clear"
                                                      << "" << 0 << "" << QStringList{QStringLiteral("kept pinned*")};
    // A new clip goes below the pinned ones and above all the older clips that are not pinned.
    QTest::newRow("add") << "add"
                         << "a new text" << 0 << anyId + QStringLiteral("\n")
                         << QStringList{QStringLiteral("kept pinned*"), QStringLiteral("a new text"),
                                        QStringLiteral("Alpha note with a tab"),
                                        QStringLiteral("https://example.org/page"), image};
    QTest::newRow("add of a link") << "add"
                                   << "https://example.com/x" << 0 << anyId + QStringLiteral("\n")
                                   << QStringList{QStringLiteral("kept pinned*"),
                                                  QStringLiteral("https://example.com/x"),
                                                  QStringLiteral("Alpha note with a tab"),
                                                  QStringLiteral("https://example.org/page"), image};
    QTest::newRow("add of nothing") << "add"
                                    << "" << 1 << "" << seeded;
    QTest::newRow("add of bytes that are no text") << "add"
                                                   << "(binary)" << 1 << "" << seeded;
    // The declared type is checked against the bytes: this input would be accepted as text but is
    // refused as a PNG.
    QTest::newRow("add as an image that is not one") << "add --type image/png"
                                                     << "plain words" << 1 << "" << seeded;
    // init starts no running copy, so commands that only such a copy can carry out end with 1 and
    // leave the history alone.
    QTest::newRow("copy needs the running copy") << "copy {text}"
                                                 << "" << 1 << "" << seeded;
    QTest::newRow("copy --paste-into needs the running copy") << "copy {text} --paste-into 0x400007"
                                                              << "" << 1 << "" << seeded;
    QTest::newRow("hide needs the running copy") << "hide"
                                                 << "" << 1 << "" << seeded;
    // The groups that match whole lines let other lines stand around the storage line, so only the
    // first line and the count of the four seeded clips are fixed.
    QTest::newRow("status") << "status"
                            << "" << 0 << "Brimlet .*, not running\n(.*\n)*Storage: ok, 4 clips.*\n(.*\n)*" << seeded;
    QTest::newRow("--version") << "--version"
                               << "" << 0 << "brimlet \\d+\\.\\d+\\.\\d+\n"
                               << seeded;
    QTest::newRow("--help") << "--help"
                            << "" << 0 << "Usage: brimlet (.*\n)*" << seeded;
    QTest::newRow("help get") << "help get"
                              << "" << 0 << "Usage: brimlet get (.*\n)*" << seeded;
    QTest::newRow("unknown command") << "frobnicate"
                                     << "" << 2 << "" << seeded;
    QTest::newRow("unknown option") << "list --colour"
                                    << "" << 2 << "" << seeded;
}

void TestDirectCommands::commands()
{
    QFETCH(QString, arguments);
    QFETCH(QString, input);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QStringList, after);

    // Placeholders are replaced before the split, and an id has no spaces, so each stays one
    // argument. A table row cannot express an argument that contains a space. The binary input
    // gives its length because it contains a zero byte that would otherwise end it, and 0xff never
    // occurs in UTF-8.
    const BrimletProcess::Outcome outcome = m_brimlet->run(
        substitute(arguments).split(QLatin1Char(' ')),
        input == QLatin1String("(binary)") ? QByteArray("\xff\xfe\x00\x01", 4) : substitute(input).toUtf8());
    QCOMPARE(outcome.exitCode, exitCode);
    const QString printed = QString::fromUtf8(outcome.output);
    const QRegularExpression expected(QLatin1Char('^') + substitute(output) + QLatin1Char('$'));
    QVERIFY2(expected.match(printed).hasMatch(), qPrintable(printed));
    if (exitCode == 0) {
        QCOMPARE(outcome.errors, QByteArray());
    } else {
        // One line that says what failed.
        QVERIFY2(outcome.errors.startsWith("brimlet: ") && outcome.errors.count('\n') == 1, outcome.errors);
    }
    // Checked after failures too, so a refused command must leave every row and its order as they
    // were.
    QCOMPARE(rows(), after);
}

void TestDirectCommands::listJsonHasEveryField()
{
    const BrimletProcess::Outcome outcome = m_brimlet->run({QStringLiteral("list"), QStringLiteral("--json")});
    QCOMPARE(outcome.exitCode, 0);
    const QJsonArray clips = QJsonDocument::fromJson(outcome.output).array();
    QCOMPARE(clips.size(), 4);
    const QJsonObject pinned = clips[0].toObject();
    QCOMPARE(pinned.value(QStringLiteral("id")).toString(), m_ids.value(QStringLiteral("pinned")));
    QCOMPARE(pinned.value(QStringLiteral("kind")).toString(), QStringLiteral("text"));
    QCOMPARE(pinned.value(QStringLiteral("title")).toString(), QStringLiteral("kept pinned"));
    QVERIFY(pinned.value(QStringLiteral("detail")).isString());
    // A key that is absent reads as undefined and not as null, so this and the check of lastUsed
    // require the keys to be present with an explicit null.
    QVERIFY(pinned.value(QStringLiteral("sourceApp")).isNull());
    QVERIFY(pinned.value(QStringLiteral("lastUsed")).isNull());
    QCOMPARE(pinned.value(QStringLiteral("pinned")).toBool(), true);
    // The size of the content in bytes: "kept pinned" is 4 + 1 + 6 = 11.
    QCOMPARE(pinned.value(QStringLiteral("bytes")).toInteger(), 11);
    const QDateTime captured =
        QDateTime::fromString(pinned.value(QStringLiteral("captured")).toString(), Qt::ISODateWithMs);
    QVERIFY(captured.isValid());
    // ISO text without a zone would be read as local time, so this requires the time to be written
    // with its UTC mark.
    QCOMPARE(captured.timeSpec(), Qt::UTC);
    // Ten minutes leave room for a slow run and still catch a time written in the wrong zone,
    // which would be off by 3600 seconds for a single hour.
    QVERIFY(qAbs(captured.secsTo(QDateTime::currentDateTimeUtc())) < 600);
    const QJsonObject image = clips[3].toObject();
    QCOMPARE(image.value(QStringLiteral("kind")).toString(), QStringLiteral("image"));
    QCOMPARE(image.value(QStringLiteral("bytes")).toInteger(), m_png.size());
}

void TestDirectCommands::getOfAnImageIsItsBytes()
{
    const BrimletProcess::Outcome outcome =
        m_brimlet->run({QStringLiteral("get"), m_ids.value(QStringLiteral("image"))});
    QCOMPARE(outcome.exitCode, 0);
    // Compared as raw bytes. A PNG holds bytes that are not valid UTF-8, so a conversion to text
    // or an added line break would fail here.
    QCOMPARE(outcome.output, m_png);
}

void TestDirectCommands::addMergesARepeatedContent()
{
    const BrimletProcess::Outcome outcome = m_brimlet->run({QStringLiteral("add")}, "kept pinned");
    QCOMPARE(outcome.exitCode, 0);
    // The row that already held the content, still pinned.
    QCOMPARE(outcome.output, m_ids.value(QStringLiteral("pinned")).toUtf8() + '\n');
    QCOMPARE(rows().first(), QStringLiteral("kept pinned*"));
    QCOMPARE(rows().size(), 4);

    // The seeded image is 4 by 4 pixels, so this one is different content and becomes a fifth row.
    // No type is given, so the command has to accept the PNG from its bytes.
    const BrimletProcess::Outcome image = m_brimlet->run({QStringLiteral("add")}, pngBytes(9, 9, Qt::darkCyan));
    QCOMPARE(image.exitCode, 0);
    QCOMPARE(rows().size(), 5);
}

void TestDirectCommands::pauseIsStoredLikeTheSetting()
{
    QCOMPARE(m_brimlet->run({QStringLiteral("pause")}).exitCode, 0);
    // Reads the preferences file itself. A missing key would read as false, so this passes only
    // when "pause" has written the value.
    QCOMPARE(QSettings(m_brimlet->preferencesPath(), QSettings::IniFormat).value("capturePaused").toBool(), true);
    // Masks out the owner's bits and requires that neither the group nor others can read or write
    // the file.
    QCOMPARE(QFileInfo(m_brimlet->preferencesPath()).permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    // A separate process answers, so the paused state must have come from what was stored.
    BrimletProcess::Outcome status = m_brimlet->run({QStringLiteral("status"), QStringLiteral("--json")});
    QCOMPARE(QJsonDocument::fromJson(status.output).object().value(QStringLiteral("capture")).toString(),
             QStringLiteral("paused"));
    QCOMPARE(m_brimlet->run({QStringLiteral("resume")}).exitCode, 0);
    QCOMPARE(QSettings(m_brimlet->preferencesPath(), QSettings::IniFormat).value("capturePaused").toBool(), false);
}

void TestDirectCommands::missingDatabaseIsAnEmptyHistory()
{
    QVERIFY(QFile::remove(m_brimlet->databasePath()));
    BrimletProcess::Outcome list = m_brimlet->run({QStringLiteral("list")});
    QCOMPARE(list.exitCode, 0);
    QCOMPARE(list.output, QByteArray());
    BrimletProcess::Outcome json = m_brimlet->run({QStringLiteral("list"), QStringLiteral("--json")});
    QCOMPARE(json.output, QByteArray("[]\n"));
    // Without a database the id is simply not found, so the code is 2 as for any unknown clip and
    // not 1 as for a database that fails.
    QCOMPARE(m_brimlet->run({QStringLiteral("get"), m_ids.value(QStringLiteral("text"))}).exitCode, 2);
    BrimletProcess::Outcome status = m_brimlet->run({QStringLiteral("status"), QStringLiteral("--json")});
    QCOMPARE(status.exitCode, 0);
    const QJsonObject report = QJsonDocument::fromJson(status.output).object();
    // The default is the opposite of the expected value, so a missing key fails instead of passing
    // as false. The default of -1 for the number of clips below does the same.
    QCOMPARE(report.value(QStringLiteral("running")).toBool(true), false);
    QCOMPARE(report.value(QStringLiteral("session")).toString(), QStringLiteral("none"));
    const QJsonObject storage = report.value(QStringLiteral("storage")).toObject();
    QCOMPARE(storage.value(QStringLiteral("state")).toString(), QStringLiteral("ok"));
    QCOMPARE(storage.value(QStringLiteral("clips")).toInteger(-1), 0);
    QCOMPARE(storage.value(QStringLiteral("path")).toString(), m_brimlet->databasePath());
    // A read never creates it.
    QVERIFY(!QFileInfo::exists(m_brimlet->databasePath()));
}

void TestDirectCommands::lockedDatabaseFails()
{
    // Another connection holds the database's write lock and keeps readers out.
    auto holder = HistoryStore::open(m_brimlet->databasePath());
    QVERIFY(holder);
    QVERIFY(RawSql::execute(*holder.value(), "BEGIN EXCLUSIVE"));

    BrimletProcess::Outcome list = m_brimlet->run({QStringLiteral("list")});
    QCOMPARE(list.exitCode, 1);
    QVERIFY2(list.errors.startsWith("brimlet: the history database is unavailable (database is locked"), list.errors);
    QCOMPARE(list.errors.count('\n'), 1);

    BrimletProcess::Outcome status = m_brimlet->run({QStringLiteral("status"), QStringLiteral("--json")});
    // "status" reports the locked database as its finding and succeeds, where "list" and "delete"
    // fail with 1.
    QCOMPARE(status.exitCode, 0);
    const QJsonObject storage =
        QJsonDocument::fromJson(status.output).object().value(QStringLiteral("storage")).toObject();
    QCOMPARE(storage.value(QStringLiteral("state")).toString(), QStringLiteral("unavailable"));
    // SQLite keeps the primary code in the low byte of an extended one, so the mask accepts each
    // kind of busy: 261 & 0xff is 5.
    QCOMPARE(storage.value(QStringLiteral("code")).toInt() & 0xff, 5); // SQLITE_BUSY

    QCOMPARE(m_brimlet->run({QStringLiteral("delete"), m_ids.value(QStringLiteral("text"))}).exitCode, 1);
    QVERIFY(RawSql::execute(*holder.value(), "ROLLBACK"));
    // The same command works once the lock is released, which shows that the lock was the cause of
    // the failure.
    QCOMPARE(m_brimlet->run({QStringLiteral("list")}).exitCode, 0);
}

void TestDirectCommands::diagnosticsCarryNoContent()
{
    const BrimletProcess::Outcome verbose = m_brimlet->run(
        {QStringLiteral("--verbose"), QStringLiteral("list"), QStringLiteral("--search"), QStringLiteral("Alpha")});
    QCOMPARE(verbose.exitCode, 0);
    // The log gives the number of matches, one for "Alpha", and the loop below checks that it does
    // not give the search term.
    QVERIFY2(verbose.errors.contains("brimlet.cli: listed 1 clips"), verbose.errors);
    // The second way to turn the diagnostics on: this run has no --verbose. The variable lasts
    // only for this test, because init makes a new environment.
    m_brimlet->environment().insert(QStringLiteral("BRIMLET_DEBUG"), QStringLiteral("1"));
    const BrimletProcess::Outcome get = m_brimlet->run({QStringLiteral("get"), m_ids.value(QStringLiteral("text"))});
    QVERIFY(get.errors.contains("brimlet.cli:"));
    for (const QByteArray& secret : {QByteArray("Alpha"), QByteArray("example.org"), QByteArray("Brimlet/History")}) {
        QVERIFY2(!verbose.errors.contains(secret) && !get.errors.contains(secret), secret.constData());
    }
}

void TestDirectCommands::launchWithoutDisplaySaysWhich_data()
{
    // An empty platform removes the variable and an empty display leaves DISPLAY unset. The last
    // column is the text that the error has to contain.
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("variable");
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << "DISPLAY nor WAYLAND_DISPLAY";
    QTest::newRow("xcb without DISPLAY") << "xcb"
                                         << ""
                                         << "DISPLAY";
    QTest::newRow("wayland without WAYLAND_DISPLAY") << "wayland"
                                                     << ""
                                                     << "WAYLAND_DISPLAY";
    // The number is chosen and held in the test: the suite's own X servers take free
    // numbers as they start.
    QTest::newRow("DISPLAY of no server") << "xcb"
                                          << "held"
                                          << "DISPLAY";
}

void TestDirectCommands::launchWithoutDisplaySaysWhich()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, variable);
    if (platform.isEmpty()) {
        // Removed and not just left alone, because a value inherited from the test's own
        // environment would choose the platform.
        m_brimlet->environment().remove(QStringLiteral("QT_QPA_PLATFORM"));
    } else {
        m_brimlet->environment().insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    // A display's abstract socket, bound and never listening: an X server starting
    // meanwhile finds the number taken, and a client is refused.
    int held = -1;
    // Captures by reference because held is assigned later. A failed check returns from the
    // function at once, and the guard still closes the socket then.
    const auto release = qScopeGuard([&held] {
        if (held >= 0) {
            ::close(held);
        }
    });
    if (display == QLatin1String("held")) {
        for (int number = 900; number < 1000 && held < 0; ++number) {
            // A socket file means that a server may be using this number, even when the abstract
            // name could still be bound.
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
                continue;
            }
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            QVERIFY(fd >= 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = QByteArrayLiteral("/tmp/.X11-unix/X") + QByteArray::number(number);
            // The name starts at index 1. The zero left at index 0 is what marks an abstract
            // socket on Linux, which leaves no file behind.
            std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
            // An abstract name is ended by this length and not by a zero byte. For display 900 it
            // is 2 + 1 + 19 = 22; the size of the whole structure would make the trailing zeros
            // part of the name, and clients would look for a different one.
            const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
            // Fails when another process holds the name. The socket is then closed and the next
            // number is tried.
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
                held = fd;
                display = QStringLiteral(":%1").arg(number);
            } else {
                ::close(fd);
            }
        }
        // If none of the numbers from 900 to 999 could be taken, the test stops here instead of
        // running without the display it is about.
        QVERIFY(held >= 0);
    }
    if (!display.isEmpty()) {
        m_brimlet->environment().insert(QStringLiteral("DISPLAY"), display);
    }
    for (const char* command : {"", "show"}) {
        // Launching takes an empty argument list. A list holding an empty string would pass one
        // empty argument instead.
        const QStringList arguments = *command ? QStringList{QLatin1String(command)} : QStringList();
        const BrimletProcess::Outcome outcome = m_brimlet->run(arguments);
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.errors.startsWith("brimlet: ") && outcome.errors.count('\n') == 1, outcome.errors);
        QVERIFY2(outcome.errors.contains(variable.toUtf8()), outcome.errors);
    }
}

// Creates a QCoreApplication and no GUI application, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TestDirectCommands)
#include "TestDirectCommands.moc"
