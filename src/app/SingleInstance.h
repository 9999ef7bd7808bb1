// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Frame.h"

#include <QHash>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalSocket;
class QSocketNotifier;

namespace brimlet {

// Keeps one copy of the application per user and carries the command line's requests to
// it. The first copy holds a lock file in the user's runtime directory and, once it has
// started, listens on a local socket next to it; a later copy connects, asks the running
// one to reopen and then exits. A socket is only removed as stale after a connect failed
// while we hold the lock, so a live copy's name is never taken over.
//
// Each connection carries one framed request (see Frame) and gets one reply, which the
// handler gives when its work reports; meanwhile other requests are read and answered. A
// frame that is malformed, too long, of an unknown version or not complete within the
// request timeout gets an error reply and the connection is closed. At most maxConnections
// stay open: a new one closes the one idle longest (one still sending before one waiting
// for its answer, which is answered as refused), so a launch's hand-over always gets
// through. The older unframed "reopen" line keeps working.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // What claim() found.
    enum class Role {
        primary,   // this copy runs; it holds the lock and answers later copies once it listens
        secondary, // a running copy was asked to reopen; this copy should exit
        failed,    // another copy holds the lock but does not answer, or no private directory
    };

    // Sends the reply to one request; calls after the first, or once the connection is
    // gone, do nothing. Main thread.
    using Reply = std::function<void(const Frame& reply)>;
    // Answers one request (any but "reopen", which is answered here) through reply, at once
    // or later from the event loop.
    using Handler = std::function<void(const Frame& request, Reply reply)>;

    static constexpr int maxConnections = 16;
    static constexpr int defaultRequestTimeoutMs = 5000;

    // The socket and lock live in the directory given (the runtime directory in production).
    // A copy that holds the lock but does not answer is waited for up to claimTimeoutMs.
    explicit SingleInstance(QString directory, int claimTimeoutMs = 5000, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The runtime directory: $XDG_RUNTIME_DIR, or Qt's fallback for sessions that set
    // none; empty when that one is not a private directory.
    static QString runtimeDirectory();
    // Why runtimeDirectory() is empty, as one line naming the directory and what to do;
    // empty when it is not.
    static QString runtimeDirectoryProblem();
    // Whether a directory is the user's own and closed to everyone else, so no other user
    // can put a socket or lock there that answers in our place.
    static bool isPrivateDirectory(const QString& directory);

    // Hands over to a running copy or becomes the running copy. Blocks for at most a few
    // seconds, only while an older copy is starting up or shutting down.
    Role claim();
    // Starts answering later copies; called by the primary copy once it has started, so
    // a socket that answers belongs to a copy that can show its history. Reopen requests
    // then arrive as signals, the others at the handler.
    bool listen();
    // Stops taking new connections and removes the socket, keeping the lock: a command
    // sent meanwhile waits for the lock and then works on the history directly.
    void stopListening();
    // The end of the running copy: stops listening, sends the replies already given to
    // their clients, closes every connection and removes the lock file. Safe to call twice.
    void release();

    // Installs the answer to every request but "reopen"; without one they fail.
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // How long a connection may take to deliver its whole request (tests shorten it).
    void setRequestTimeout(int milliseconds) { m_requestTimeoutMs = milliseconds; }

    // The socket's and the lock file's full paths.
    QString socketPath() const;
    QString lockPath() const;
    // Client connections open now.
    int connectionCount() const { return int(m_connections.size()); }
    // Requests handed to the handler and not answered yet.
    int pendingCount() const;
    // Answers every request still waiting for the handler with a failure and this reason,
    // written out before this returns (at shutdown: "Brimlet is quitting"). Their later
    // answers are dropped.
    void answerPending(const QString& reason);
    // Whether the listening socket is open.
    bool isListening() const { return m_listener >= 0; }

signals:
    // A later copy asked this one to reopen (show its history).
    void reopenRequested();

private:
    struct Connection;

    bool askRunningCopy();
    void acceptConnections();
    void adopt(int descriptor);
    void readFrom(QLocalSocket* socket);
    void answer(QLocalSocket* socket, const Frame& reply);
    void refuse(QLocalSocket* socket, const QString& error);
    void drop(QLocalSocket* socket);
    void evictIdlest();

    QString m_directory;
    int m_claimTimeoutMs;
    int m_requestTimeoutMs = defaultRequestTimeoutMs;
    std::unique_ptr<QLockFile> m_lock;
    int m_listener = -1;
    int m_spareDescriptor = -1; // given up to take a connection in when descriptors run out
    QSocketNotifier* m_notifier = nullptr;
    QHash<QLocalSocket*, std::shared_ptr<Connection>> m_connections;
    quint64 m_activity = 0; // counts accepts and reads, to tell which connection is idle longest
    Handler m_handler;
};

} // namespace brimlet
