// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Frame.h"

#include <QString>

#include <optional>

namespace brimlet {

// Where the running copy is found and how a command asks it something: the socket and lock
// file in the user's private runtime directory, and one framed request with its reply per
// connection. Every request header has "request" (its name) and the reply header "status"
// (the exit code the command ends with: 0, 1 or 2) and, on failure, "error" (one line).
namespace channel {

// The socket's and the lock file's names in the runtime directory.
QString socketPath(const QString& directory);
QString lockPath(const QString& directory);

// $XDG_RUNTIME_DIR when it is private, Qt's fallback for sessions that set none; empty
// when the one named (or the fallback) is not private.
QString runtimeDirectory();
// Whether a directory is the user's own and closed to everyone else, so no other user can
// put a socket or lock there that answers in our place.
bool isPrivateDirectory(const QString& directory);

// A request header with its name.
QJsonObject request(const QString& name);
// A reply header: the status and, when not 0, the one-line error.
QJsonObject reply(int status, const QString& error = {});
// The error of a running copy that does not know the request (status 2); older copies
// answer the same words.
QString unknownRequest();
// Whether a reply is that one, so the command may do the work itself.
bool isUnknownRequest(const Frame& reply);

// What sending a request ended in.
struct Exchange {
    enum class Outcome {
        answered,   // reply holds the running copy's answer
        notRunning, // nobody listens on the socket
        broken,     // connected, but no well-formed reply came in time
    };
    Outcome outcome = Outcome::notRunning;
    Frame reply;
};

// Connects to the running copy, sends one frame and waits for its reply, which may carry
// a body (a listing, a clip's content). Blocks for at most connectTimeoutMs to connect and
// replyTimeoutMs for the answer.
Exchange send(const QString& socketPath, const Frame& request, int connectTimeoutMs = 1000, int replyTimeoutMs = 10000);

} // namespace channel

} // namespace brimlet
