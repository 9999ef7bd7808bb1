// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CommandLine.h"
#include "cli/RequestAnswers.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <span>

namespace brimlet {

struct CommandContext;
class RunningCopy;

// The options a command may take besides -h, --help, --version and --verbose, one bit each.
enum class CommandOption : unsigned {
    json = 1U << 0,
    kind = 1U << 1,
    pinned = 1U << 2,
    search = 1U << 3,
    limit = 1U << 4,
    type = 1U << 5,
    yes = 1U << 6,
    pasteInto = 1U << 7,
};

// A set of CommandOption bits.
class CommandOptions final {
public:
    constexpr CommandOptions() = default;
    template <typename... Options>
    constexpr explicit CommandOptions(Options... options)
        : m_bits((0U | ... | static_cast<unsigned>(options)))
    {
    }
    constexpr bool contains(CommandOption option) const { return (m_bits & static_cast<unsigned>(option)) != 0; }

private:
    unsigned m_bits = 0;
};

// What a command takes after its name.
enum class CommandOperand {
    none,
    clipId,    // one clip ID, or "-" for a picker line on standard input
    helpTopic, // at most one command name
};

// Where a command runs.
enum class CommandPlace {
    immediately, // prints and ends, before anything is set up (help, version)
    application, // needs the running copy's panel: handed to it, or starts one (launch, show, toggle)
    command,     // runCommand: through the running copy where one answers, else directly
};

// One command of the command line: its name and help, what it takes, and what it does, both
// run from the command line and answered in the running copy. The table of them
// (CommandTable.cpp) is all the parser, the help, runCommand and the running copy's request
// handling know of commands.
struct CommandEntry {
    // Runs the command in this process (asking the running copy where one answers) and returns
    // the exit code: 0 success, 1 the operation failed, 2 usage or no such clip. id is the
    // clip a clip-ID operand names, already read from standard input for "-".
    using Run = int (*)(const Invocation& invocation, const CommandContext& context, const std::optional<QUuid>& id);
    // Answers the command's request in the running copy, once, maybe after its work reported.
    using Answer = void (*)(RunningCopy& copy, const Frame& request, const answers::Answer& answer);

    Invocation::Command command;
    const char* name;      // the word typed, and the request's name; null for launch and version
    const char* arguments; // the usage after the name
    const char* summary;   // the help's line for it
    const char* details;   // the usage's lines after the summary (and the clip ID's); empty for none
    CommandOptions options;
    CommandOperand operand;
    CommandPlace place;
    bool onlyReads; // needs no private runtime directory and waits for no copy that is starting
    Run run;        // null for those the application runs (launch, show, toggle)
    Answer answer;  // null for those the running copy is never asked (launch, help, version)
};

// Every command, the named ones in the order the help lists them.
std::span<const CommandEntry> commandTable();
// The entry of a command.
const CommandEntry& commandEntry(Invocation::Command command);
// The entry of the command with this name; null when none has it.
const CommandEntry* commandNamed(const QString& name);

// Answers one request to the running copy as its command's entry says; an unknown request is
// answered as such.
void answerRequest(RunningCopy& copy, const Frame& request, const answers::Answer& answer);

} // namespace brimlet
