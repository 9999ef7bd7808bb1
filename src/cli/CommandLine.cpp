// SPDX-License-Identifier: MIT
#include "cli/CommandLine.h"

#include "cli/CommandTable.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <array>
#include <limits>

namespace brimlet {

namespace {

using Command = Invocation::Command;

// Turns the program's arguments into one Invocation and writes the help texts. parseArguments
// looks up the command word in the command table, lets QCommandLineParser split the words, and
// then checks in turn for options the command does not take, for its operand and for the option
// values; the first problem becomes usageError and ends the parse. The options array feeds the
// parser, names the options in errors and holds the functions that read their values. The small
// text helpers define how kinds and clip IDs are spelled.
std::optional<ClipKind> kindNamed(const QString& name)
{
    for (ClipKind kind : allClipKinds()) {
        if (kindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

// An X11 window id in decimal or 0x hex; 0 is no window.
std::optional<quint32> parseWindowId(const QString& text)
{
    // The digit limits keep the number far inside qulonglong. Ten decimal digits can still exceed
    // 32 bits: 9999999999 passes this pattern and is refused by the range check below.
    static const QRegularExpression form(QStringLiteral("^(0[xX][0-9A-Fa-f]{1,8}|[0-9]{1,10})$"));
    if (!form.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    // The prefix is cut off before the conversion, so 0x3a00007 is read as 3a00007 in base 16 and
    // gives 60817415.
    const bool hex = text.size() > 1 && (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X'));
    const qulonglong id = hex ? text.mid(2).toULongLong(&ok, 16) : text.toULongLong(&ok, 10);
    if (!ok || id == 0 || id > std::numeric_limits<quint32>::max()) {
        return std::nullopt;
    }
    return quint32(id);
}

// The lines of a clip-ID operand in a command's usage.
const QString clipIdDetails =
    QStringLiteral("  ID is a clip's ID from \"brimlet list\", or - to read a picker line from\n"
                   "  standard input and take the ID before its first tab.\n");

// One option a command may take: its names, its value's name (none for a flag), and how it
// reads into the invocation.
struct OptionEntry {
    // Compared with the options in the command's table entry to decide whether that command takes
    // this one.
    CommandOption option;
    const char* shortName; // or null
    const char* name;
    const char* valueName; // null for a flag
    // Reads the option's value; the usage error without its hint, empty when it is fine.
    QString (*read)(Invocation& invocation, const QString& value);
};

// In the order their errors are reported.
constexpr std::array<OptionEntry, 8> options{{
    {CommandOption::json, nullptr, "json", nullptr,
     [](Invocation& invocation, const QString&) {
         invocation.json = true;
         return QString();
     }},
    {CommandOption::kind, nullptr, "kind", "KIND",
     [](Invocation& invocation, const QString& value) {
         // An unknown name leaves the optional empty, which is also the test for the error.
         invocation.kind = kindNamed(value);
         return invocation.kind ? QString()
                                : QStringLiteral("--kind takes text, link, image or file, not \"%1\"").arg(value);
     }},
    {CommandOption::pinned, nullptr, "pinned", nullptr,
     [](Invocation& invocation, const QString&) {
         invocation.pinnedOnly = true;
         return QString();
     }},
    {CommandOption::search, nullptr, "search", "TEXT",
     [](Invocation& invocation, const QString& value) {
         invocation.search = value;
         return QString();
     }},
    {CommandOption::limit, nullptr, "limit", "N",
     [](Invocation& invocation, const QString& value) {
         bool ok = false;
         // The conversion fails on empty, fractional or overflowing text, so those are refused
         // along with negative numbers. 0 is accepted and stored as a limit, distinct from no
         // limit at all.
         const qint64 limit = value.toLongLong(&ok);
         if (!ok || limit < 0) {
             return QStringLiteral("--limit takes a whole number of clips");
         }
         invocation.limit = limit;
         return QString();
     }},
    {CommandOption::type, nullptr, "type", "MIME",
     [](Invocation& invocation, const QString& value) {
         // The trimmed text is both checked and stored. Whatever follows a semicolon is not
         // checked further: "text/plain;charset=utf-8" passes, while "text" fails for want of a
         // slash.
         invocation.mimeType = value.trimmed();
         static const QRegularExpression mimeForm(QStringLiteral("^[A-Za-z0-9.+-]+/[A-Za-z0-9.+_-]+(;.*)?$"));
         return mimeForm.match(invocation.mimeType).hasMatch()
                    ? QString()
                    : QStringLiteral("--type takes a MIME type such as text/plain");
     }},
    {CommandOption::yes, "y", "yes", nullptr,
     [](Invocation& invocation, const QString&) {
         invocation.yes = true;
         return QString();
     }},
    {CommandOption::pasteInto, nullptr, "paste-into", "WINDOW",
     [](Invocation& invocation, const QString& value) {
         invocation.pasteInto = parseWindowId(value);
         return invocation.pasteInto
                    ? QString()
                    : QStringLiteral("--paste-into takes an X11 window ID such as 0x3a00007 or 60817415");
     }},
}};

// Builds the parser's option from one row. A value name is what makes QCommandLineOption expect a
// value, so flags go through the constructor without one.
QCommandLineOption parserOption(const OptionEntry& entry)
{
    QStringList names;
    if (entry.shortName) {
        names.append(QLatin1String(entry.shortName));
    }
    names.append(QLatin1String(entry.name));
    return entry.valueName ? QCommandLineOption(names, {}, QLatin1String(entry.valueName)) : QCommandLineOption(names);
}

// Where a command is found: the first word that is not an option; options may come before
// it. -1 when there is none.
qsizetype commandIndexOf(const QStringList& arguments)
{
    // A lone "-" counts as a word, as it does for the parser. "--verbose list" gives 1; "-- list"
    // stops at the first word and gives -1, so that "list" is later refused as an unexpected
    // argument of a plain launch.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith(QLatin1Char('-')) || arguments[i] == QLatin1String("-")) {
            return i;
        }
        if (arguments[i] == QLatin1String("--")) {
            break;
        }
    }
    return -1;
}

// Reads what the command takes after its name into the invocation; the usage error without
// its hint, empty when it is fine.
QString readOperand(const CommandEntry& entry, const QStringList& positional, Invocation& invocation)
{
    switch (entry.operand) {
    case CommandOperand::helpTopic:
        if (positional.size() > 1) {
            return QStringLiteral("help takes at most one command");
        }
        if (!positional.isEmpty()) {
            const CommandEntry* topic = commandNamed(positional.first());
            if (!topic) {
                // Its own hint: the topic is unknown, not the command's usage.
                invocation.usageError =
                    QStringLiteral("unknown command \"%1\"; see brimlet --help").arg(positional.first());
                // Returns no error because the caller would append its usual hint to it;
                // parseArguments tests usageError after this call instead.
                return {};
            }
            invocation.helpTopic = topic->command;
        }
        return {};
    case CommandOperand::clipId:
        if (positional.size() != 1) {
            return QStringLiteral("%1 takes one clip ID").arg(QLatin1String(entry.name));
        }
        invocation.id = positional.first();
        // What "-" stands for is only known once standard input is read, so it passes unchecked.
        // Any other text must parse as an ID, but is kept as typed.
        if (invocation.id != QLatin1String("-") && !parseClipId(invocation.id)) {
            return QStringLiteral("\"%1\" is not a clip ID").arg(invocation.id);
        }
        return {};
    // Leaves the switch for the check below, which refuses the first leftover word.
    case CommandOperand::none:
        break;
    }
    if (!positional.isEmpty()) {
        return QStringLiteral("unexpected argument \"%1\"").arg(positional.first());
    }
    return {};
}

} // namespace

// The launch and version entries have no name, so both give an empty string.
QString commandName(Command command)
{
    const CommandEntry& entry = commandEntry(command);
    return entry.name ? QString::fromLatin1(entry.name) : QString();
}

// kindNamed and ClipSummary::fromJson find a kind by comparing with these names, so changing one
// changes what --kind accepts and which JSON can be read back. The return after the switch covers
// a value outside the enumerators.
QString kindName(ClipKind kind)
{
    switch (kind) {
    case ClipKind::text:
        return QStringLiteral("text");
    case ClipKind::url:
        return QStringLiteral("link");
    case ClipKind::image:
        return QStringLiteral("image");
    case ClipKind::file:
        return QStringLiteral("file");
    }
    return QStringLiteral("text");
}

std::optional<QUuid> parseClipId(const QString& text)
{
    // The pattern insists on the plain 36-character form, because QUuid::fromString also accepts a
    // UUID in braces.
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!form.match(text).hasMatch()) {
        return std::nullopt;
    }
    const QUuid id = QUuid::fromString(text);
    // Text of the right form can still give the null UUID, which counts as no ID.
    if (id.isNull()) {
        return std::nullopt;
    }
    return id;
}

// section returns the whole line when it has no tab, so a bare ID works as well as a full picker
// line. The result is still unchecked text and has to go through parseClipId.
QString idFromPickerLine(const QString& line)
{
    return line.section(QLatin1Char('\t'), 0, 0).trimmed();
}

// A topic with a name gets its own usage, built from its table entry. No topic, or one without a
// name such as launch, gets the general text.
QString helpText(std::optional<Command> topic)
{
    const CommandEntry* entry = topic ? &commandEntry(*topic) : nullptr;
    if (entry && entry->name) {
        QString text =
            QStringLiteral("Usage: brimlet %1 %2\n%3.\n")
                .arg(QLatin1String(entry->name), QLatin1String(entry->arguments), QLatin1String(entry->summary));
        // A command without arguments leaves a blank before the line break, as in "Usage: brimlet
        // hide ", and these two replacements remove it. They run before the details are added, so
        // the layout of those stays as written.
        text.replace(QStringLiteral("  \n"), QStringLiteral("\n"));
        text.replace(QStringLiteral(" \n"), QStringLiteral("\n"));
        // The shared lines about ID come before the command's own option lines. When both are
        // empty the usage ends after the summary, without a blank line.
        const QString details =
            (entry->operand == CommandOperand::clipId ? clipIdDetails : QString()) + QLatin1String(entry->details);
        if (!details.isEmpty()) {
            text += QLatin1Char('\n') + details;
        }
        return text;
    }
    QString text = QStringLiteral("Usage: brimlet [COMMAND] [OPTIONS]\n"
                                  "Clipboard history for the desktop. Without a command, starts Brimlet, or shows\n"
                                  "the history panel of the copy that is already running.\n\nCommands:\n");
    for (const CommandEntry& command : commandTable()) {
        if (command.name) {
            // Names are padded to nine columns so that the summaries line up; entries without a
            // name are left out of the list.
            text += QStringLiteral("  %1%2\n")
                        .arg(QString::fromLatin1(command.name).leftJustified(9), QLatin1String(command.summary));
        }
    }
    text += QStringLiteral("\nOptions:\n"
                           "  -h, --help     show this help, or with a command its usage\n"
                           "  --version      print the version\n"
                           "  --verbose      write diagnostics to standard error (also BRIMLET_DEBUG=1)\n"
                           "\nExit status: 0 success, 1 the operation failed, 2 usage error or no such clip.\n"
                           "See brimlet(1) for the files and variables Brimlet uses.\n");
    return text;
}

// Failure shows only as a non-empty usageError, and the other fields may then be partly filled, so
// a caller has to test it first. For "list --limit 5" the command index is 0, the list entry
// accepts the limit option, no operand is left over, and the option's read function stores 5.
Invocation parseArguments(const QStringList& arguments)
{
    Invocation invocation;
    const qsizetype commandIndex = commandIndexOf(arguments);
    const CommandEntry* named = nullptr;
    if (commandIndex >= 0) {
        named = commandNamed(arguments[commandIndex]);
        if (!named) {
            invocation.usageError =
                QStringLiteral("unknown command \"%1\"; see brimlet --help").arg(arguments[commandIndex]);
            return invocation;
        }
        invocation.command = named->command;
    }
    // Without a command word the command is still launch, whose entry takes no operand and none of
    // the options in the array.
    const CommandEntry& entry = commandEntry(invocation.command);

    QCommandLineParser parser;
    // Makes "-json" mean "--json"; by default the parser would take it as the short options j, s,
    // o and n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"));
    parser.addOptions({helpOption, versionOption, verboseOption});
    // Every option is known to the parser; each command takes only its own.
    QList<QCommandLineOption> parserOptions;
    for (const OptionEntry& option : options) {
        // Keeps the order of the options array, since the loops below use one index for both
        // lists.
        parserOptions.append(parserOption(option));
    }
    parser.addOptions(parserOptions);
    QStringList words = arguments;
    // parse takes the first word as the program's name and skips it, while these arguments start
    // after that name.
    words.prepend(QStringLiteral("brimlet"));
    if (!parser.parse(words)) {
        // Without a command the hint ends in a blank, which the trimming below removes.
        invocation.usageError = parser.errorText() + QStringLiteral("; see brimlet help ") +
                                (named ? QLatin1String(named->name) : QLatin1String(""));
        invocation.usageError = invocation.usageError.trimmed();
        return invocation;
    }
    invocation.verbose = parser.isSet(verboseOption);
    QStringList positional = parser.positionalArguments();
    if (commandIndex >= 0) {
        positional.removeFirst();
    }
    // Tested before the operand and the options are checked, so "copy --help" shows the usage
    // although no clip ID was given. It also wins over --version.
    if (parser.isSet(helpOption)) {
        invocation.helpTopic = named ? std::optional<Command>(named->command) : std::nullopt;
        invocation.command = Command::help;
        return invocation;
    }
    if (parser.isSet(versionOption)) {
        invocation.command = Command::version;
        return invocation;
    }

    const bool launch = invocation.command == Command::launch;
    // Launch has no name to put after "help", so its hint points to the general help.
    const QString usageHint = launch ? QStringLiteral("; see brimlet --help")
                                     : QStringLiteral("; see brimlet help %1").arg(QLatin1String(entry.name));
    for (qsizetype i = 0; i < parserOptions.size(); ++i) {
        // Refuses another command's option before any value is read: "pin --json" gives "pin takes
        // no --json option; see brimlet help pin". With several such options, the one that comes
        // first in the array is reported, not the first one typed.
        if (parser.isSet(parserOptions[i]) && !entry.options.contains(options[size_t(i)].option)) {
            invocation.usageError = QStringLiteral("%1 takes no --%2 option")
                                        .arg(launch ? QStringLiteral("brimlet") : QLatin1String(entry.name),
                                             QLatin1String(options[size_t(i)].name)) +
                                    usageHint;
            return invocation;
        }
    }
    if (const QString error = readOperand(entry, positional, invocation); !error.isEmpty()) {
        invocation.usageError = error + usageHint;
        return invocation;
    }
    // An unknown help topic has already set its own error, and help takes none of the options read
    // below.
    if (!invocation.usageError.isEmpty() || entry.operand == CommandOperand::helpTopic) {
        return invocation;
    }
    for (qsizetype i = 0; i < parserOptions.size(); ++i) {
        if (!parser.isSet(parserOptions[i])) {
            continue;
        }
        // For a repeated option the parser returns the last value, so "--limit 5 --limit 9" stores
        // 9. The read functions of flags ignore the value.
        if (const QString error = options[size_t(i)].read(invocation, parser.value(parserOptions[i]));
            !error.isEmpty()) {
            invocation.usageError = error + usageHint;
            return invocation;
        }
    }
    return invocation;
}

} // namespace brimlet
