// SPDX-License-Identifier: MIT
#include "cli/ClipSummary.h"
#include "cli/CommandLine.h"

#include <QTest>

using namespace brimlet;
using Command = Invocation::Command;

// Lets the enum be a column type in commands_data. The macro has to stand at global scope, before
// the first use of the column.
Q_DECLARE_METATYPE(Invocation::Command)

// The arguments of the brimlet executable: what each command line asks for, and which ones
// are usage errors.
class TestCommandLine final : public QObject {
    Q_OBJECT

private slots:
    // Slots with a _data partner run once per row of its table. listOptions, helpNamesEveryCommand
    // and pickerLines have none and run once.
    void commands_data();
    void commands();
    void usageErrors_data();
    void usageErrors();
    void listOptions();
    void pasteWindows_data();
    void pasteWindows();
    void helpNamesEveryCommand();
    void clipIds_data();
    void clipIds();
    void pickerLines();
};

namespace {

// Upper case with dashes and no braces is the form uuidText writes, as clipIds checks. The
// lower-case, braced and damaged variants in the tables are all derived from this one.
const QString someId = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");

// Splits at spaces and drops empty parts, with no quoting as in a shell. Arguments that include
// someId are therefore put together as lists.
QStringList words(const char* line)
{
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

void TestCommandLine::commands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("id");
    // No arguments is not an error: it means starting the application.
    QTest::newRow("nothing") << QStringList() << Command::launch << QString();
    QTest::newRow("--version") << words("--version") << Command::version << QString();
    QTest::newRow("--help") << words("--help") << Command::help << QString();
    QTest::newRow("-h") << words("-h") << Command::help << QString();
    QTest::newRow("show") << words("show") << Command::show << QString();
    QTest::newRow("hide") << words("hide") << Command::hide << QString();
    QTest::newRow("toggle") << words("toggle") << Command::toggle << QString();
    QTest::newRow("list") << words("list") << Command::list << QString();
    QTest::newRow("get") << QStringList{QStringLiteral("get"), someId} << Command::get << someId;
    // The ID is handed on as typed, so lower case stays lower case here. Bringing it to one form
    // is left to parseClipId and uuidText.
    QTest::newRow("get lower case") << QStringList{QStringLiteral("get"), someId.toLower()} << Command::get
                                    << someId.toLower();
    // A lone dash is accepted where an ID is expected and is passed through as it is, not treated
    // as an option.
    QTest::newRow("copy -") << words("copy -") << Command::copy << QStringLiteral("-");
    QTest::newRow("add") << words("add --type image/png") << Command::add << QString();
    // The word typed is delete, but the enumerator is remove because delete is a C++ keyword.
    QTest::newRow("delete") << QStringList{QStringLiteral("delete"), someId} << Command::remove << someId;
    QTest::newRow("pin") << QStringList{QStringLiteral("pin"), someId} << Command::pin << someId;
    QTest::newRow("unpin") << QStringList{QStringLiteral("unpin"), someId} << Command::unpin << someId;
    QTest::newRow("clear") << words("clear --yes") << Command::clear << QString();
    QTest::newRow("pause") << words("pause") << Command::pause << QString();
    QTest::newRow("resume") << words("resume") << Command::resume << QString();
    QTest::newRow("status") << words("status --json") << Command::status << QString();
    QTest::newRow("quit") << words("quit") << Command::quit << QString();
    // An option may come before the command without being taken for it.
    QTest::newRow("verbose first") << words("--verbose status") << Command::status << QString();
    // Both ways of asking for help give the help command, and the ID stays empty: the word list is
    // a topic, not an ID.
    QTest::newRow("help list") << words("help list") << Command::help << QString();
    QTest::newRow("list --help") << words("list --help") << Command::help << QString();
}

void TestCommandLine::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(Command, command);
    QFETCH(QString, id);
    const Invocation invocation = parseArguments(arguments);
    // Checked first, so a row that fails to parse shows the parser's message and not just a wrong
    // command.
    QCOMPARE(invocation.usageError, QString());
    QCOMPARE(invocation.command, command);
    QCOMPARE(invocation.id, id);
}

void TestCommandLine::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown command") << words("frobnicate");
    QTest::newRow("unknown option") << words("--frobnicate");
    // list and status accept --json but copy does not, so options are checked against the command
    // they come with.
    QTest::newRow("option of another command") << words("copy --json -");
    QTest::newRow("get without ID") << words("get");
    // Each dash would be valid alone, so it is the number of arguments that is refused.
    QTest::newRow("get with two IDs") << words("get - -");
    QTest::newRow("malformed ID") << words("get 1234");
    // Braces are a common way to write a UUID, yet they are refused here as in clipIds.
    QTest::newRow("braced ID") << QStringList{QStringLiteral("pin"), QLatin1Char('{') + someId + QLatin1Char('}')};
    QTest::newRow("stray argument") << words("list everything");
    QTest::newRow("quit with an argument") << words("quit now");
    QTest::newRow("quit with an option") << words("quit --json");
    QTest::newRow("bad kind") << words("list --kind pictures");
    QTest::newRow("bad limit") << words("list --limit many");
    QTest::newRow("negative limit") << words("list --limit -3");
    QTest::newRow("bad MIME type") << words("add --type png");
    QTest::newRow("help of nothing known") << words("help frobnicate");
    QTest::newRow("paste without a window") << words("copy - --paste-into");
    // Zero parses as a number but names no window, so it needs a check of its own.
    QTest::newRow("paste into no window") << words("copy - --paste-into 0");
    QTest::newRow("paste into a name") << words("copy - --paste-into editor");
    QTest::newRow("paste into bad hex") << words("copy - --paste-into 0x3g");
    QTest::newRow("paste into a negative id") << words("copy - --paste-into -5");
    // 0x100000000 is 4294967296, one more than the largest value 32 bits can hold. The next row
    // gives the same number in decimal, so neither form may wrap round to 0.
    QTest::newRow("paste into an id past 32 bits") << words("copy - --paste-into 0x100000000");
    QTest::newRow("paste into decimal past 32 bits") << words("copy - --paste-into 4294967296");
    // The window is well formed, so this row fails just because pin does not take the option.
    QTest::newRow("paste from another command") << words("pin - --paste-into 0x3a00007");
}

void TestCommandLine::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Invocation invocation = parseArguments(arguments);
    QVERIFY(!invocation.usageError.isEmpty());
    // The message has to fit on one line.
    QVERIFY(!invocation.usageError.contains(QLatin1Char('\n')));
}

void TestCommandLine::listOptions()
{
    const Invocation invocation = parseArguments(words("list --kind link --pinned --search note --limit 5 --json"));
    QCOMPARE(invocation.usageError, QString());
    // The word on the command line is link, while the enumerator is url.
    QCOMPARE(invocation.kind, std::optional<ClipKind>(ClipKind::url));
    QVERIFY(invocation.pinnedOnly);
    QCOMPARE(invocation.search, QStringLiteral("note"));
    // The limit is optional, so a limit that was given can be told from none.
    QCOMPARE(invocation.limit, std::optional<qint64>(5));
    QVERIFY(invocation.json);
}

// The first three rows are one window in three spellings: 0x3a00007 is 58 * 1048576 + 7 =
// 60817415.
void TestCommandLine::pasteWindows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<quint32>("id");
    QTest::newRow("decimal") << QStringLiteral("60817415") << quint32(60817415);
    QTest::newRow("hex") << QStringLiteral("0x3a00007") << quint32(0x3a00007);
    QTest::newRow("upper-case hex") << QStringLiteral("0X3A00007") << quint32(0x3a00007);
    // A leading zero does not mean octal: 010 is ten, not eight.
    QTest::newRow("decimal with a leading zero") << QStringLiteral("010") << quint32(10);
    // The top of the range, 4294967295. One more is a usage error in usageErrors_data.
    QTest::newRow("largest") << QStringLiteral("0xffffffff") << quint32(0xffffffff);
}

void TestCommandLine::pasteWindows()
{
    QFETCH(QString, window);
    QFETCH(quint32, id);
    const Invocation invocation =
        parseArguments({QStringLiteral("copy"), someId, QStringLiteral("--paste-into"), window});
    QCOMPARE(invocation.usageError, QString());
    QCOMPARE(invocation.command, Command::copy);
    QCOMPARE(invocation.id, someId);
    QCOMPARE(invocation.pasteInto, std::optional<quint32>(id));
    // Without the option there is no window at all, rather than a window of 0.
    QCOMPARE(parseArguments({QStringLiteral("copy"), someId}).pasteInto, std::nullopt);
}

void TestCommandLine::helpNamesEveryCommand()
{
    const QString help = helpText();
    // The names are listed by hand, so a new command has to be added here to be covered.
    for (const char* name : {"show", "hide", "toggle", "list", "get", "copy", "add", "delete", "pin", "unpin", "clear",
                             "pause", "resume", "status", "quit", "help"}) {
        // The two spaces in front and the one behind pin down a whole name in the command list.
        // Without them "unpin" would also satisfy the search for "pin".
        QVERIFY2(help.contains(QStringLiteral("  %1 ").arg(QLatin1String(name))), name);
        const Invocation invocation = parseArguments({QStringLiteral("help"), QLatin1String(name)});
        // The topic must be set, or the call below would not be asking for this command's own
        // help.
        QVERIFY(invocation.helpTopic);
        QVERIFY(
            helpText(invocation.helpTopic).startsWith(QStringLiteral("Usage: brimlet %1").arg(QLatin1String(name))));
    }
}

void TestCommandLine::clipIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("canonical") << someId << true;
    QTest::newRow("lower case") << someId.toLower() << true;
    QTest::newRow("braces") << QLatin1Char('{') + someId + QLatin1Char('}') << false;
    // Works on a copy, because remove changes the string in place and someId is const.
    QTest::newRow("no dashes") << QString(someId).remove(QLatin1Char('-')) << false;
    QTest::newRow("trailing space") << someId + QLatin1Char(' ') << false;
    // Length and dashes stay right, so the G alone makes this invalid.
    QTest::newRow("not hex") << QString(someId).replace(0, 1, QLatin1Char('G')) << false;
    QTest::newRow("empty") << QString() << false;
}

void TestCommandLine::clipIds()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const std::optional<QUuid> id = parseClipId(text);
    QCOMPARE(id.has_value(), valid);
    if (valid) {
        // The lower-case row must come back in upper case too, so either spelling ends in one text
        // form.
        QCOMPARE(uuidText(*id), someId);
    }
}

void TestCommandLine::pickerLines()
{
    // The ID is what stands before the first tab. Later tabs belong to the title and must not
    // matter.
    QCOMPARE(idFromPickerLine(someId + QStringLiteral("\tsome title\twith a tab\n")), someId);
    // A line without a tab is taken whole, with the spaces around it trimmed.
    QCOMPARE(idFromPickerLine(QStringLiteral("  ") + someId + QStringLiteral("  ")), someId);
    ClipSummary summary;
    summary.clip.id = QUuid::fromString(someId);
    // Holds the characters that could break a line or add a column: a tab, a line feed, a carriage
    // return with line feed, and the Unicode line separator.
    summary.clip.title = QStringLiteral("one\ttwo\nthree\r\nfour\u2028five");
    // Each such character turns into one space, so the \r\n leaves two between three and four. The
    // one tab left is the separator that idFromPickerLine cuts at.
    QCOMPARE(summary.pickerLine(), someId + QStringLiteral("\tone two three  four five"));
}

// Runs without any application object, so code tested here must not depend on one.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
