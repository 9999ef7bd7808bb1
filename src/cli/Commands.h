// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CommandLine.h"
#include "store/Result.h"

#include <QJsonObject>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>

namespace brimlet {

class HistoryStore;

// What the session offers, as the platform layer found it; filled in by main.
struct SessionReport {
    QString session = QStringLiteral("none");  // "x11", "wayland", "none"
    QString backend;                           // the clipboard backend's name, empty without one
    QString access = QStringLiteral("denied"); // "standard", "allowed", "ask", "denied"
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

// Runs every command but launch, show and toggle (which need the application's display):
// through the running copy where one answers, else on the database and preferences
// directly. Prints the command's output and at most one "brimlet: " line on failure.
// Returns the exit code: 0 success, 1 the operation failed, 2 usage or no such clip.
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

} // namespace brimlet
