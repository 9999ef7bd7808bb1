// SPDX-License-Identifier: MIT
#include "cli/CommandTable.h"

#include "cli/Commands.h"
#include "cli/RequestChannel.h"
#include "cli/RunningCopy.h"
#include "model/BrimletModel.h"

#include <QPointer>

#include <array>
#include <limits>

namespace brimlet {

namespace {

using Command = Invocation::Command;
using Option = CommandOption;
using Operand = CommandOperand;
using Place = CommandPlace;
using steps::Change;

// Ties each command to its name, help texts, options and operand, and to the functions that carry
// it out on either side. In the process that was started, a command that changes something first
// asks the running copy and returns the exit code it gets; only without one does it act here or
// report that Brimlet is not running. In the running copy, answerRequest finds the entry by the
// name in the request and calls its answer function, which acts on the RunningCopy and passes a
// reply frame on. The command line parser and the help text read the same table.
const QString notRunningStartIt = QStringLiteral("Brimlet is not running; start it with brimlet");
// The request header field that holds the window to paste into. Its presence alone marks a copy
// request as one that pastes, even when its value turns out to be invalid.
const QString pasteIntoField = QStringLiteral("pasteInto");

// The change of a command that names a clip.
Change namingClip(const std::optional<QUuid>& id)
{
    Change change;
    change.id = id;
    return change;
}

// --- what each command does: run from the command line, and answered in the running copy ---

int runHelp(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>&)
{
    steps::print(context, helpText(invocation.helpTopic));
    return steps::exitOk;
}

int runVersion(const Invocation&, const CommandContext& context, const std::optional<QUuid>&)
{
    steps::print(context, QStringLiteral("brimlet %1\n").arg(context.version));
    return steps::exitOk;
}

// Show and toggle have only this side: their table entries carry no run function. Hide has both,
// because it has to report when no copy is running.
void answerShow(RunningCopy& copy, const Frame&, const answers::Answer& answer)
{
    copy.showPanel();
    answer(answers::done());
}

int runHide(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>&)
{
    // An empty result means there is no answer to return. Hide then goes straight to the message,
    // with no attempt to act in this process as delete or pin make.
    if (const std::optional<int> answered = steps::askToChange(invocation, context, {})) {
        return *answered;
    }
    return steps::notRunning(context, notRunningStartIt);
}

void answerHide(RunningCopy& copy, const Frame&, const answers::Answer& answer)
{
    copy.hidePanel();
    answer(answers::done());
}

void answerToggle(RunningCopy& copy, const Frame&, const answers::Answer& answer)
{
    copy.togglePanel();
    answer(answers::done());
}

int runList(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>&)
{
    return steps::list(invocation, context);
}

void answerList(RunningCopy& copy, const Frame& request, const answers::Answer& answer)
{
    answer(answers::list(copy.history(), request.header));
}

int runGet(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>& id)
{
    // The ID is dereferenced without a test here and in the delete and pin functions, so whoever
    // calls them must have resolved it first. Their entries ask for Operand::clipId, which makes
    // the parser insist on one.
    return steps::get(invocation, context, *id);
}

void answerGet(RunningCopy& copy, const Frame& request, const answers::Answer& answer)
{
    answer(answers::get(copy.history(), request.header));
}

// Like hide, this has no fallback in the current process. Only the clip's ID goes into the Change;
// the window to paste into stays in the invocation that is passed along with it.
int runCopy(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>& id)
{
    if (const std::optional<int> answered = steps::askToChange(invocation, context, namingClip(id))) {
        return *answered;
    }
    return steps::notRunning(context, notRunningStartIt);
}

// The window a copy request asks to paste into; 0 when it names no X11 window id.
quint64 pasteTargetOf(const QJsonObject& header)
{
    // A missing field or one that is not a number reads as -1 and fails the range test. That test
    // comes first because converting a double too large for qint64 is undefined. The last
    // comparison refuses fractions: 12.5 converts to 12, which differs.
    const double id = header.value(pasteIntoField).toDouble(-1);
    if (id < 1 || id > std::numeric_limits<quint32>::max() || id != double(qint64(id))) {
        return 0;
    }
    return quint64(id);
}

// copy, delete, pin and unpin, on the clip the request names.
void answerClipAction(RunningCopy& copy, const Frame& request, const answers::Answer& answer)
{
    const QString name = request.header.value(QStringLiteral("request")).toString();
    // Comes before the checks, so it also takes effect for a request that is refused below.
    copy.forgetPanelCopy();
    // An older command line names no window and only copies.
    const bool pastes = name == QLatin1String("copy") && request.header.contains(pasteIntoField);
    const quint64 target = pastes ? pasteTargetOf(request.header) : 0;
    // pasteTargetOf returns 0 for no valid ID, so 0 cannot be confused with a real target.
    // Refusing here, before actOnClip, means a bad window ID leaves the clip uncopied rather than
    // copied and not pasted.
    if (pastes && target == 0) {
        answer(answers::failed(2, QStringLiteral("the request names no valid window ID")));
        return;
    }
    // The callback may outlive this call, so it holds its own copy of answer and a QPointer, which
    // becomes null if the RunningCopy is destroyed first.
    const QPointer<RunningCopy> weak(&copy);
    answers::actOnClip(copy.model(), copy.history(), name, request.header,
                       [weak, pastes, target, answer](const Frame& reply) {
                           // After a successful copy the paste step takes over answer, so nothing
                           // is answered here and the request gets no second reply. A failed
                           // action, or a request that names no window, passes its reply on
                           // unchanged. A reply without a numeric status reads as 0 and counts as
                           // success.
                           if (pastes && weak && reply.header.value(QStringLiteral("status")).toInt() == 0) {
                               weak->pasteInto(target, answer);
                               return;
                           }
                           answer(reply);
                       });
}

int runAdd(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>&)
{
    Change change;
    change.answered = steps::printStoredIds;
    // Standard input is read before anyone is asked, because the same Change serves both ways: it
    // is sent to the running copy or, failing that, stored by addHere. If reading fails, neither
    // is tried.
    if (!steps::readInput(invocation, context, change)) {
        return steps::exitFailed;
    }
    if (const std::optional<int> answered = steps::askToChange(invocation, context, change)) {
        return *answered;
    }
    // The lambda captures the local change by reference, so it must not be kept beyond this call.
    // The other fallbacks below capture their locals in the same way.
    return steps::changeHere(invocation, context, change, [&] { return steps::addHere(context, change); });
}

void answerAdd(RunningCopy& copy, const Frame& request, const answers::Answer& answer)
{
    answer(answers::add(copy.model(), request));
}

int runRemove(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>& id)
{
    const Change change = namingClip(id);
    if (const std::optional<int> answered = steps::askToChange(invocation, context, change)) {
        return *answered;
    }
    return steps::changeHere(invocation, context, change, [&] { return steps::removeHere(context, *id); });
}

// Taking the state as a template parameter gives pin and unpin a function each, with the signature
// the table stores, while the steps stay in one place.
template <bool pinned>
int runSetPinned(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>& id)
{
    const Change change = namingClip(id);
    if (const std::optional<int> answered = steps::askToChange(invocation, context, change)) {
        return *answered;
    }
    return steps::changeHere(invocation, context, change, [&] { return steps::setPinnedHere(context, *id, pinned); });
}

int runClear(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>&)
{
    // Confirmation comes before the running copy is asked, so declining changes nothing on either
    // side. Declining is not a failure and exits with exitOk.
    if (!steps::confirmClear(invocation, context)) {
        return steps::exitOk;
    }
    if (const std::optional<int> answered = steps::askToChange(invocation, context, {})) {
        return *answered;
    }
    return steps::changeHere(invocation, context, {}, [&] { return steps::clearHere(context); });
}

void answerClear(RunningCopy& copy, const Frame&, const answers::Answer& answer)
{
    answer(answers::clear(copy.model()));
}

// Instantiated with true for pause and false for resume. Without an answer from a running copy it
// goes on through changeHere, unlike hide and copy, which stop with a message.
template <bool paused>
int runSetPaused(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>&)
{
    if (const std::optional<int> answered = steps::askToChange(invocation, context, {})) {
        return *answered;
    }
    return steps::changeHere(invocation, context, {}, [&] { return steps::setPaused(context, paused); });
}

template <bool paused> void answerSetPaused(RunningCopy& copy, const Frame&, const answers::Answer& answer)
{
    // The change is made through a toggle, so the current state is compared first. Without that, a
    // second pause would start recording again; with it, repeating the request has no effect and
    // is still answered as done.
    if (copy.model().paused() != paused) {
        copy.model().togglePause();
    }
    answer(answers::done());
}

int runStatus(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>&)
{
    return steps::status(invocation, context);
}

void answerStatus(RunningCopy& copy, const Frame&, const answers::Answer& answer)
{
    answer(answers::reply(copy.status()));
}

int runQuit(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>&)
{
    Change change;
    change.answered = steps::awaitEnd;
    if (const std::optional<int> answered = steps::askToChange(invocation, context, change)) {
        return *answered;
    }
    // Has its own message, since the usual advice to start Brimlet would make no sense to someone
    // who wants to quit it.
    return steps::notRunning(context, QStringLiteral("Brimlet is not running; there is nothing to quit"));
}

void answerQuit(RunningCopy& copy, const Frame&, const answers::Answer& answer)
{
    // After the reply is on its way; the command then waits for the lock to be free.
    copy.quit();
    answer(answers::done());
}

// --- the table ---

constexpr CommandOptions none;

// The named commands in the order the help lists them, then launch and version.
const std::array<CommandEntry, 18> table{{
    {Command::show, "show", "", "Show the history panel (starts Brimlet when it is not running)", "", none,
     Operand::none, Place::application, false, nullptr, answerShow},
    {Command::hide, "hide", "", "Hide the history panel", "", none, Operand::none, Place::command, false, runHide,
     answerHide},
    {Command::toggle, "toggle", "", "Show the panel, or hide it when it is open (starts Brimlet when needed)", "", none,
     Operand::none, Place::application, false, nullptr, answerToggle},
    {Command::list, "list", "[--kind KIND] [--pinned] [--search TEXT] [--limit N] [--json]",
     "List clips, pinned first, then most recent: one \"ID<TAB>title\" line each",
     "  --kind KIND    only clips of this kind: text, link, image or file\n"
     "  --pinned       only pinned clips\n"
     "  --search TEXT  clips whose title, detail, source or text contains TEXT,\n"
     "                 ignoring case and accents (the panel's search)\n"
     "  --limit N      at most N clips\n"
     "  --json         one JSON array of clip objects\n",
     CommandOptions(Option::json, Option::kind, Option::pinned, Option::search, Option::limit), Operand::none,
     Place::command, true, runList, answerList},
    {Command::get, "get", "ID [--json]", "Write a clip's stored content to standard output",
     "  --json         print the clip's fields instead of its content\n", CommandOptions(Option::json), Operand::clipId,
     Place::command, true, runGet, answerGet},
    {Command::copy, "copy", "ID [--paste-into WINDOW]", "Put a clip back on the clipboard, and paste it if asked",
     "  --paste-into WINDOW\n"
     "                 then paste it into this X11 window (an ID in decimal or 0x hex, as\n"
     "                 \"xdotool getactivewindow\" prints it) when \"Paste after copying\" is on;\n"
     "                 when it is not pasted, the clip stays copied and the exit status is 1\n",
     CommandOptions(Option::pasteInto), Operand::clipId, Place::command, false, runCopy, answerClipAction},
    {Command::add, "add", "[--type MIME]", "Store standard input as a clip and print its ID",
     "  --type MIME    store the input as this type (text/plain, image/png, text/uri-list, ...);\n"
     "                 without it an image is recognised by its bytes, anything else is UTF-8 text\n",
     CommandOptions(Option::type), Operand::none, Place::command, false, runAdd, answerAdd},
    {Command::remove, "delete", "ID", "Delete a clip", "", none, Operand::clipId, Place::command, false, runRemove,
     answerClipAction},
    {Command::pin, "pin", "ID", "Pin a clip, so it stays until unpinned", "", none, Operand::clipId, Place::command,
     false, runSetPinned<true>, answerClipAction},
    {Command::unpin, "unpin", "ID", "Unpin a clip", "", none, Operand::clipId, Place::command, false,
     runSetPinned<false>, answerClipAction},
    {Command::clear, "clear", "[--yes]", "Delete every unpinned clip (asks first on a terminal)",
     "  --yes          do not ask first\n", CommandOptions(Option::yes), Operand::none, Place::command, false, runClear,
     answerClear},
    {Command::pause, "pause", "", "Stop recording copies", "", none, Operand::none, Place::command, false,
     runSetPaused<true>, answerSetPaused<true>},
    {Command::resume, "resume", "", "Record copies again", "", none, Operand::none, Place::command, false,
     runSetPaused<false>, answerSetPaused<false>},
    {Command::status, "status", "[--json]", "Say what works in this session, and why not",
     "  --json         one JSON object\n", CommandOptions(Option::json), Operand::none, Place::command, true, runStatus,
     answerStatus},
    {Command::quit, "quit", "", "Quit the running Brimlet once it has stored what it captured",
     "  Answers once the running copy has ended (at most a few seconds); exits 1\n"
     "  when no copy runs. SIGTERM, SIGINT and SIGHUP end it the same way.\n",
     none, Operand::none, Place::command, false, runQuit, answerQuit},
    {Command::help, "help", "[COMMAND]", "Show this help, or a command's usage", "", none, Operand::helpTopic,
     Place::immediately, true, runHelp, nullptr},
    {Command::launch, nullptr, "", "", "", none, Operand::none, Place::application, false, nullptr, nullptr},
    {Command::version, nullptr, "", "", "", none, Operand::none, Place::immediately, true, runVersion, nullptr},
}};

} // namespace

// The span views a table with static storage, so it stays valid while the program runs. helpText
// lists the commands in this order and skips the entries without a name.
std::span<const CommandEntry> commandTable()
{
    return table;
}

// The reference points into the static table and may be kept. A new value of Invocation::Command
// needs its entry, and a larger array size, before it is looked up here: running past the loop is
// undefined behaviour, not an error the caller could handle.
const CommandEntry& commandEntry(Invocation::Command command)
{
    for (const CommandEntry& entry : table) {
        if (entry.command == command) {
            return entry;
        }
    }
    // Every value of Invocation::Command has its entry.
    Q_UNREACHABLE();
}

// Matches exactly, including letter case, and returns null when nothing fits. Launch and version
// have a null name, which is tested before the comparison, so "brimlet version" is an unknown
// command while "brimlet --version" works. The name is the typed one: "delete" finds the remove
// entry, "remove" finds nothing.
const CommandEntry* commandNamed(const QString& name)
{
    for (const CommandEntry& entry : table) {
        if (entry.name && name == QLatin1String(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

// Looks the request up by the same names the command line uses. A missing or non-string name reads
// as empty text and matches no entry. An entry without an answer function, such as help, is
// refused just like an unknown name, with code 2, so a null function is never called.
void answerRequest(RunningCopy& copy, const Frame& request, const answers::Answer& answer)
{
    const CommandEntry* entry = commandNamed(request.header.value(QStringLiteral("request")).toString());
    if (!entry || !entry->answer) {
        answer(answers::failed(2, channel::unknownRequest()));
        return;
    }
    entry->answer(copy, request, answer);
}

} // namespace brimlet
