// SPDX-License-Identifier: MIT
#include "cli/CommandLine.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <array>
#include <limits>

namespace brimlet {

namespace {

using Command = Invocation::Command;

struct CommandInfo {
    Command command;
    const char* name;
    const char* arguments;
    const char* summary;
};

// In the order the help lists them.
constexpr std::array<CommandInfo, 16> commands{{
    {Command::show, "show", "", "Show the history panel (starts Brimlet when it is not running)"},
    {Command::hide, "hide", "", "Hide the history panel"},
    {Command::toggle, "toggle", "", "Show the panel, or hide it when it is open (starts Brimlet when needed)"},
    {Command::list, "list", "[--kind KIND] [--pinned] [--search TEXT] [--limit N] [--json]",
     "List clips, pinned first, then most recent: one \"ID<TAB>title\" line each"},
    {Command::get, "get", "ID [--json]", "Write a clip's stored content to standard output"},
    {Command::copy, "copy", "ID [--paste-into WINDOW]", "Put a clip back on the clipboard, and paste it if asked"},
    {Command::add, "add", "[--type MIME]", "Store standard input as a clip and print its ID"},
    {Command::remove, "delete", "ID", "Delete a clip"},
    {Command::pin, "pin", "ID", "Pin a clip, so it stays until unpinned"},
    {Command::unpin, "unpin", "ID", "Unpin a clip"},
    {Command::clear, "clear", "[--yes]", "Delete every unpinned clip (asks first on a terminal)"},
    {Command::pause, "pause", "", "Stop recording copies"},
    {Command::resume, "resume", "", "Record copies again"},
    {Command::status, "status", "[--json]", "Say what works in this session, and why not"},
    {Command::quit, "quit", "", "Quit the running Brimlet once it has stored what it captured"},
    {Command::help, "help", "[COMMAND]", "Show this help, or a command's usage"},
}};

const CommandInfo* infoFor(Command command)
{
    for (const CommandInfo& info : commands) {
        if (info.command == command) {
            return &info;
        }
    }
    return nullptr;
}

const CommandInfo* infoNamed(const QString& name)
{
    for (const CommandInfo& info : commands) {
        if (name == QLatin1String(info.name)) {
            return &info;
        }
    }
    return nullptr;
}

bool takesId(Command command)
{
    return command == Command::get || command == Command::copy || command == Command::remove ||
           command == Command::pin || command == Command::unpin;
}

QString detailsFor(Command command)
{
    switch (command) {
    case Command::list:
        return QStringLiteral("  --kind KIND    only clips of this kind: text, link, image or file\n"
                              "  --pinned       only pinned clips\n"
                              "  --search TEXT  clips whose title, detail, source or text contains TEXT,\n"
                              "                 ignoring case and accents (the panel's search)\n"
                              "  --limit N      at most N clips\n"
                              "  --json         one JSON array of clip objects\n");
    case Command::get:
        return QStringLiteral("  ID is a clip's ID from \"brimlet list\", or - to read a picker line from\n"
                              "  standard input and take the ID before its first tab.\n"
                              "  --json         print the clip's fields instead of its content\n");
    case Command::copy:
        return QStringLiteral(
            "  ID is a clip's ID from \"brimlet list\", or - to read a picker line from\n"
            "  standard input and take the ID before its first tab.\n"
            "  --paste-into WINDOW\n"
            "                 then paste it into this X11 window (an ID in decimal or 0x hex, as\n"
            "                 \"xdotool getactivewindow\" prints it) when \"Paste after copying\" is on;\n"
            "                 when it is not pasted, the clip stays copied and the exit status is 1\n");
    case Command::remove:
    case Command::pin:
    case Command::unpin:
        return QStringLiteral("  ID is a clip's ID from \"brimlet list\", or - to read a picker line from\n"
                              "  standard input and take the ID before its first tab.\n");
    case Command::add:
        return QStringLiteral(
            "  --type MIME    store the input as this type (text/plain, image/png, text/uri-list, ...);\n"
            "                 without it an image is recognised by its bytes, anything else is UTF-8 text\n");
    case Command::clear:
        return QStringLiteral("  --yes          do not ask first\n");
    case Command::status:
        return QStringLiteral("  --json         one JSON object\n");
    case Command::quit:
        return QStringLiteral("  Answers once the running copy has ended (at most a few seconds); exits 1\n"
                              "  when no copy runs. SIGTERM, SIGINT and SIGHUP end it the same way.\n");
    default:
        return {};
    }
}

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
    static const QRegularExpression form(QStringLiteral("^(0[xX][0-9A-Fa-f]{1,8}|[0-9]{1,10})$"));
    if (!form.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const bool hex = text.size() > 1 && (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X'));
    const qulonglong id = hex ? text.mid(2).toULongLong(&ok, 16) : text.toULongLong(&ok, 10);
    if (!ok || id == 0 || id > std::numeric_limits<quint32>::max()) {
        return std::nullopt;
    }
    return quint32(id);
}

} // namespace

bool Invocation::startsApplication() const
{
    return command == Command::launch || command == Command::show || command == Command::toggle;
}

QString commandName(Command command)
{
    const CommandInfo* info = infoFor(command);
    return info ? QString::fromLatin1(info->name) : QString();
}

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
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!form.match(text).hasMatch()) {
        return std::nullopt;
    }
    const QUuid id = QUuid::fromString(text);
    if (id.isNull()) {
        return std::nullopt;
    }
    return id;
}

QString idFromPickerLine(const QString& line)
{
    return line.section(QLatin1Char('\t'), 0, 0).trimmed();
}

QString helpText(std::optional<Command> topic)
{
    const CommandInfo* info = topic ? infoFor(*topic) : nullptr;
    if (info) {
        QString text =
            QStringLiteral("Usage: brimlet %1 %2\n%3.\n")
                .arg(QLatin1String(info->name), QLatin1String(info->arguments), QLatin1String(info->summary));
        text.replace(QStringLiteral("  \n"), QStringLiteral("\n"));
        text.replace(QStringLiteral(" \n"), QStringLiteral("\n"));
        const QString details = detailsFor(*topic);
        if (!details.isEmpty()) {
            text += QLatin1Char('\n') + details;
        }
        return text;
    }
    QString text = QStringLiteral("Usage: brimlet [COMMAND] [OPTIONS]\n"
                                  "Clipboard history for the desktop. Without a command, starts Brimlet, or shows\n"
                                  "the history panel of the copy that is already running.\n\nCommands:\n");
    for (const CommandInfo& command : commands) {
        text += QStringLiteral("  %1%2\n")
                    .arg(QString::fromLatin1(command.name).leftJustified(9), QLatin1String(command.summary));
    }
    text += QStringLiteral("\nOptions:\n"
                           "  -h, --help     show this help, or with a command its usage\n"
                           "  --version      print the version\n"
                           "  --verbose      write diagnostics to standard error (also BRIMLET_DEBUG=1)\n"
                           "\nExit status: 0 success, 1 the operation failed, 2 usage error or no such clip.\n"
                           "See brimlet(1) for the files and variables Brimlet uses.\n");
    return text;
}

Invocation parseArguments(const QStringList& arguments)
{
    Invocation invocation;
    // The command is the first word that is not an option; options may come before it.
    qsizetype commandIndex = -1;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith(QLatin1Char('-')) || arguments[i] == QLatin1String("-")) {
            commandIndex = i;
            break;
        }
        if (arguments[i] == QLatin1String("--")) {
            break;
        }
    }
    const CommandInfo* info = nullptr;
    if (commandIndex >= 0) {
        info = infoNamed(arguments[commandIndex]);
        if (!info) {
            invocation.usageError =
                QStringLiteral("unknown command \"%1\"; see brimlet --help").arg(arguments[commandIndex]);
            return invocation;
        }
        invocation.command = info->command;
    }

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"));
    const QCommandLineOption jsonOption(QStringLiteral("json"));
    const QCommandLineOption kindOption(QStringLiteral("kind"), {}, QStringLiteral("KIND"));
    const QCommandLineOption pinnedOption(QStringLiteral("pinned"));
    const QCommandLineOption searchOption(QStringLiteral("search"), {}, QStringLiteral("TEXT"));
    const QCommandLineOption limitOption(QStringLiteral("limit"), {}, QStringLiteral("N"));
    const QCommandLineOption typeOption(QStringLiteral("type"), {}, QStringLiteral("MIME"));
    const QCommandLineOption yesOption(QStringList{QStringLiteral("y"), QStringLiteral("yes")});
    const QCommandLineOption pasteOption(QStringLiteral("paste-into"), {}, QStringLiteral("WINDOW"));
    parser.addOptions({helpOption, versionOption, verboseOption, jsonOption, kindOption, pinnedOption, searchOption,
                       limitOption, typeOption, yesOption, pasteOption});
    const Command command = invocation.command;
    QStringList words = arguments;
    words.prepend(QStringLiteral("brimlet"));
    if (!parser.parse(words)) {
        invocation.usageError = parser.errorText() + QStringLiteral("; see brimlet help ") +
                                (info ? QLatin1String(info->name) : QLatin1String(""));
        invocation.usageError = invocation.usageError.trimmed();
        return invocation;
    }
    invocation.verbose = parser.isSet(verboseOption);
    QStringList positional = parser.positionalArguments();
    if (commandIndex >= 0) {
        positional.removeFirst();
    }
    if (parser.isSet(helpOption)) {
        invocation.helpTopic = info ? std::optional<Command>(info->command) : std::nullopt;
        invocation.command = Command::help;
        return invocation;
    }
    if (parser.isSet(versionOption)) {
        invocation.command = Command::version;
        return invocation;
    }
    const QString usageHint = QStringLiteral("; see brimlet help %1").arg(commandName(command));
    // Every option is known to the parser; each command takes only its own.
    const auto takes = [command](const QCommandLineOption& option) {
        const QString name = option.names().constLast();
        if (name == QLatin1String("json")) {
            return command == Command::list || command == Command::get || command == Command::status;
        }
        if (name == QLatin1String("type")) {
            return command == Command::add;
        }
        if (name == QLatin1String("yes")) {
            return command == Command::clear;
        }
        if (name == QLatin1String("paste-into")) {
            return command == Command::copy;
        }
        return command == Command::list;
    };
    for (const QCommandLineOption* option : {&jsonOption, &kindOption, &pinnedOption, &searchOption, &limitOption,
                                             &typeOption, &yesOption, &pasteOption}) {
        if (parser.isSet(*option) && !takes(*option)) {
            invocation.usageError =
                QStringLiteral("%1 takes no --%2 option")
                    .arg(command == Command::launch ? QStringLiteral("brimlet") : commandName(command),
                         option->names().constLast()) +
                (command == Command::launch ? QStringLiteral("; see brimlet --help") : usageHint);
            return invocation;
        }
    }

    if (command == Command::help) {
        if (positional.size() > 1) {
            invocation.usageError = QStringLiteral("help takes at most one command") + usageHint;
        } else if (!positional.isEmpty()) {
            const CommandInfo* topic = infoNamed(positional.first());
            if (!topic) {
                invocation.usageError =
                    QStringLiteral("unknown command \"%1\"; see brimlet --help").arg(positional.first());
            } else {
                invocation.helpTopic = topic->command;
            }
        }
        return invocation;
    }
    if (takesId(command)) {
        if (positional.size() != 1) {
            invocation.usageError = QStringLiteral("%1 takes one clip ID").arg(commandName(command)) + usageHint;
            return invocation;
        }
        invocation.id = positional.first();
        if (invocation.id != QLatin1String("-") && !parseClipId(invocation.id)) {
            invocation.usageError = QStringLiteral("\"%1\" is not a clip ID").arg(invocation.id) + usageHint;
            return invocation;
        }
    } else if (!positional.isEmpty()) {
        invocation.usageError = QStringLiteral("unexpected argument \"%1\"").arg(positional.first()) +
                                (command == Command::launch ? QStringLiteral("; see brimlet --help") : usageHint);
        return invocation;
    }

    invocation.json = parser.isSet(jsonOption);
    invocation.pinnedOnly = parser.isSet(pinnedOption);
    invocation.yes = parser.isSet(yesOption);
    if (parser.isSet(kindOption)) {
        invocation.kind = kindNamed(parser.value(kindOption));
        if (!invocation.kind) {
            invocation.usageError =
                QStringLiteral("--kind takes text, link, image or file, not \"%1\"").arg(parser.value(kindOption)) +
                usageHint;
            return invocation;
        }
    }
    invocation.search = parser.value(searchOption);
    if (parser.isSet(limitOption)) {
        bool ok = false;
        const qint64 limit = parser.value(limitOption).toLongLong(&ok);
        if (!ok || limit < 0) {
            invocation.usageError = QStringLiteral("--limit takes a whole number of clips") + usageHint;
            return invocation;
        }
        invocation.limit = limit;
    }
    if (parser.isSet(typeOption)) {
        invocation.mimeType = parser.value(typeOption).trimmed();
        static const QRegularExpression mimeForm(QStringLiteral("^[A-Za-z0-9.+-]+/[A-Za-z0-9.+_-]+(;.*)?$"));
        if (!mimeForm.match(invocation.mimeType).hasMatch()) {
            invocation.usageError = QStringLiteral("--type takes a MIME type such as text/plain") + usageHint;
            return invocation;
        }
    }
    if (parser.isSet(pasteOption)) {
        invocation.pasteInto = parseWindowId(parser.value(pasteOption));
        if (!invocation.pasteInto) {
            invocation.usageError =
                QStringLiteral("--paste-into takes an X11 window ID such as 0x3a00007 or 60817415") + usageHint;
            return invocation;
        }
    }
    return invocation;
}

} // namespace brimlet
