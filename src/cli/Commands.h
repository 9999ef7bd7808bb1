// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CommandLine.h"
#include "store/Result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <cstdio>
#include <functional>
#include <optional>

namespace brimlet {

class HistoryStore;

// What the session offers, as the platform layer found it; filled in by main.
struct SessionReport {
    QString session = QStringLiteral("none");  // "x11", "wayland", "none"
    QString backend;                           // the clipboard backend's name, empty without one
    QString access = QStringLiteral("denied"); // "standard" or "denied"
    QString reason;                            // why access is not standard; empty when it is
};

// Where a command runs and what it may touch.
struct CommandContext {
    QString runtimeDirectory; // holds the running copy's socket; empty when there is none
    QString databasePath;
    QString preferencesPath;
    QString version;
    SessionReport session;
    FILE* input = stdin;
    FILE* output = stdout;
    FILE* errors = stderr;
};

// Runs every command but launch, show and toggle (which need the application's display), as
// its entry in the command table says: through the running copy where one answers, else on
// the database and preferences directly. Reads the clip ID a command takes first (from
// standard input for "-"). Prints the command's output and at most one "brimlet: " line on
// failure. Returns the exit code: 0 success, 1 the operation failed, 2 usage or no such clip.
int runCommand(const Invocation& invocation, const CommandContext& context);

// Asks the running copy to show or toggle its panel; false when none answers.
bool forwardToRunningCopy(const Invocation& invocation, const CommandContext& context, int& exitCode);

// Prints one "brimlet: " line on the stream.
void printFailure(FILE* stream, const QString& message);

// The words for a storage failure with its SQLite code, for replies and the status report.
QString storageFailureText(const StoreError& error);
// The status report's storage object over a store (null when none is open): state, clips,
// pinned and bytes, and the reason and SQLite code when the totals fail or, failing that,
// when otherwise names an error.
QJsonObject storageReport(HistoryStore* store, const std::optional<StoreError>& otherwise);
// The clipboard part of the status report: backend, access and reason.
QJsonObject clipboardReport(const SessionReport& session);

// The one-line errors shared by the running copy's answers and the direct path.
namespace messages {
QString noSuchClip(const QUuid& id);
QString storageUnavailable(const StoreError& error);
QString nothingToStore();
} // namespace messages

class HistoryStore;
class Retention;
struct Frame;

// The steps the commands of the command table are made of.
namespace steps {

constexpr int exitOk = 0;
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

// What a command's successful answer from the running copy still needs; the exit code.
using Answered = int (*)(const Frame& reply, const CommandContext& context);

// A change the command asks of the running copy, or makes here when none runs: the clip it
// names, add's content and its type, and what its answer needs besides.
struct Change {
    std::optional<QUuid> id;
    QByteArray input;
    QString mimeType;
    Answered answered = nullptr;
};

// list, get and status: answered by the running copy where one answers, else read from the
// database and preferences.
int list(const Invocation& invocation, const CommandContext& context);
int get(const Invocation& invocation, const CommandContext& context, const QUuid& id);
int status(const Invocation& invocation, const CommandContext& context);

// Asks the running copy for the change, waiting for one that is starting, and finishes with
// its answer; none when no copy runs.
std::optional<int> askToChange(const Invocation& invocation, const CommandContext& context, const Change& change);
// With no copy running: says so (exit 1).
int notRunning(const CommandContext& context, const QString& message);
// With no copy running: makes the change here through write, under the writer lock; a copy
// that started meanwhile is asked instead.
int changeHere(const Invocation& invocation, const CommandContext& context, const Change& change,
               const std::function<int()>& write);

// Reads add's standard input and its type into the change; false once it said why nothing
// can be stored.
bool readInput(const Invocation& invocation, const CommandContext& context, Change& change);
// True unless the user, asked on a terminal without --yes, did not agree to clear.
bool confirmClear(const Invocation& invocation, const CommandContext& context);
// quit's answer: waits for the running copy to end.
int awaitEnd(const Frame& reply, const CommandContext& context);
// add's answer: prints the stored clips' IDs.
int printStoredIds(const Frame& reply, const CommandContext& context);
// Writes the text to the command's output.
void print(const CommandContext& context, const QString& text);

// The changes made here with no copy running.
int setPaused(const CommandContext& context, bool paused);
int addHere(const CommandContext& context, const Change& change);
int clearHere(const CommandContext& context);
int removeHere(const CommandContext& context, const QUuid& id);
int setPinnedHere(const CommandContext& context, const QUuid& id, bool pinned);

} // namespace steps

} // namespace brimlet
