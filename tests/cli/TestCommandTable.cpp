// SPDX-License-Identifier: MIT
#include "cli/CommandTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace brimlet;
using Command = Invocation::Command;

// The table of commands against itself and against what is written outside it: the manual
// page and the shell completions name the same commands in the same order.
class TestCommandTable final : public QObject {
    Q_OBJECT

private slots:
    void everyCommandHasOneEntry();
    void entriesRunWhereTheyArePlaced();
    void othersNameTheTablesCommands_data();
    void othersNameTheTablesCommands();
};

namespace {

// Keeps the table's order, because othersNameTheTablesCommands compares its result position by
// position.
QStringList tableNames()
{
    QStringList names;
    for (const CommandEntry& entry : commandTable()) {
        // An entry may have a null name. It is skipped here, since it has nothing the outside
        // files could list.
        if (entry.name) {
            names.append(QLatin1String(entry.name));
        }
    }
    return names;
}

// A file that cannot be opened gives the same empty string as an empty file, so the caller has to
// reject empty text before it matches anything.
QString readSource(const char* path)
{
    QFile file(QStringLiteral(BRIMLET_SOURCE_DIR "/") + QLatin1String(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

void TestCommandTable::everyCommandHasOneEntry()
{
    QSet<Command> seen;
    QSet<QString> names;
    for (const CommandEntry& entry : commandTable()) {
        QVERIFY2(!seen.contains(entry.command), entry.name);
        seen.insert(entry.command);
        // The addresses are compared, so the lookup must return the table's own entry and not an
        // equal copy.
        QCOMPARE(&commandEntry(entry.command), &entry);
        if (entry.name) {
            QVERIFY2(!names.contains(QLatin1String(entry.name)), entry.name);
            names.insert(QLatin1String(entry.name));
            QCOMPARE(commandNamed(QLatin1String(entry.name)), &entry);
            QVERIFY2(*entry.summary != '\0', entry.name);
        }
    }
    // Walks the numeric values from launch to quit, so launch has to stay the first command and
    // quit the last. A command placed after quit would not be checked.
    for (int raw = int(Command::launch); raw <= int(Command::quit); ++raw) {
        QVERIFY2(seen.contains(Command(raw)), qPrintable(QString::number(raw)));
    }
    QCOMPARE(commandNamed(QStringLiteral("version")), nullptr);
    // A null string must not find an entry whose name is null.
    QCOMPARE(commandNamed(QString()), nullptr);
}

void TestCommandTable::entriesRunWhereTheyArePlaced()
{
    for (const CommandEntry& entry : commandTable()) {
        // The application runs its own; every other entry runs here.
        QCOMPARE(entry.run == nullptr, entry.place == CommandPlace::application);
        // The running copy is asked only what it can answer, and never to print help.
        if (entry.place == CommandPlace::immediately) {
            QVERIFY2(!entry.answer, entry.name);
        } else if (entry.name) {
            QVERIFY2(entry.answer, entry.name);
        }
    }
}

void TestCommandTable::othersNameTheTablesCommands_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("pattern"); // captures one command name per match, in order
    QTest::newRow("manual page") << QStringLiteral("data/man/brimlet.1")
                                 << QStringLiteral("^\\.TP\\n\\.B[RI]? ([a-z]+)\\b");
    QTest::newRow("bash") << QStringLiteral("data/completions/brimlet.bash")
                          << QStringLiteral("^    local commands=\"([a-z ]+)\"");
    QTest::newRow("fish") << QStringLiteral("data/completions/brimlet.fish")
                          << QStringLiteral("^set -l commands ([a-z ]+)$");
    // The fish file holds the names twice, in its list and in one completion line per command, so
    // each place has its own row.
    QTest::newRow("fish descriptions")
        << QStringLiteral("data/completions/brimlet.fish")
        << QStringLiteral("^complete -c brimlet -n \"not __fish_seen_subcommand_from \\$commands\" -a ([a-z]+) ");
    QTest::newRow("zsh") << QStringLiteral("data/completions/_brimlet") << QStringLiteral("^        '([a-z]+):");
}

void TestCommandTable::othersNameTheTablesCommands()
{
    QFETCH(QString, file);
    QFETCH(QString, pattern);
    const QString text = readSource(file.toUtf8().constData());
    QVERIFY2(!text.isEmpty(), qPrintable(file));
    QStringList named;
    // With this option ^ and $ match at every line and not just at the ends of the file.
    const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
    for (auto match = expression.globalMatch(text); match.hasNext();) {
        // A capture is either one name or a whole list: "get" adds one item, "list get pin" adds
        // three.
        named.append(match.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    // A missing, extra, repeated or moved name fails here.
    QCOMPARE(named, tableNames());
}

QTEST_APPLESS_MAIN(TestCommandTable)
#include "TestCommandTable.moc"
