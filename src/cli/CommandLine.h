// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace brimlet {

// What one run of the brimlet executable was asked to do, parsed from its arguments
// before anything else is set up (no application object, display or database).
struct Invocation {
    enum class Command {
        launch, // no command: start, or hand over to the running copy
        help,
        version,
        show,
        hide,
        toggle,
        list,
        get,
        copy,
        add,
        remove, // "delete"
        pin,
        unpin,
        clear,
        pause,
        resume,
        status,
        quit,
    };

    Command command = Command::launch;
    // The command whose usage "help COMMAND" or "COMMAND --help" asks for.
    std::optional<Command> helpTopic;
    // Set when the arguments are not understood; the one line to print (exit code 2).
    QString usageError;

    bool verbose = false;
    bool json = false;
    bool pinnedOnly = false;
    bool yes = false;
    std::optional<ClipKind> kind;
    QString search;
    std::optional<qint64> limit;
    // The clip's id as given: a UUID (either letter case) or "-" for a picker line on stdin.
    QString id;
    // The MIME type "add" stores its input under; empty to guess it from the bytes.
    QString mimeType;
    // The X11 window "copy" pastes the clip into once it is copied.
    std::optional<quint32> pasteInto;
};

// Parses the arguments after the program name.
Invocation parseArguments(const QStringList& arguments);

// The command's name on the command line ("delete" for remove).
QString commandName(Invocation::Command command);
// The whole help text, or one command's usage.
QString helpText(std::optional<Invocation::Command> topic = std::nullopt);

// The canonical upper-case id of a UUID typed in either letter case; none when the text
// is not a 36-character UUID.
std::optional<QUuid> parseClipId(const QString& text);
// The id in a picker line: the text before the first tab, trimmed.
QString idFromPickerLine(const QString& line);

// The name a kind has on the command line and in JSON ("text", "link", "image", "file").
QString kindName(ClipKind kind);

} // namespace brimlet
