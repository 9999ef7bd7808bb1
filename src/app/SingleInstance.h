// SPDX-License-Identifier: MIT
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace brimlet {

// Keeps one copy of the application per user. The first copy holds a lock file in the
// user's runtime directory and, once it has started, listens on a local socket next to it;
// a later copy connects, asks the running one to reopen and then exits. A socket is only
// removed as stale after a connect failed while we hold the lock, so a live copy's name is
// never taken over.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // What claim() found.
    enum class Role {
        primary,   // this copy runs; it holds the lock and answers later copies once it listens
        secondary, // a running copy was asked to reopen; this copy should exit
        failed,    // another copy holds the lock but does not answer, or no private directory
    };

    // The socket and lock live in the directory given (the runtime directory in production).
    // A copy that holds the lock but does not answer is waited for up to claimTimeoutMs.
    explicit SingleInstance(QString directory, int claimTimeoutMs = 5000, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The runtime directory: $XDG_RUNTIME_DIR, else Qt's fallback for sessions without
    // one; empty when neither is a private directory.
    static QString runtimeDirectory();
    // Whether a directory is the user's own and closed to everyone else, so no other user
    // can put a socket or lock there that answers in our place.
    static bool isPrivateDirectory(const QString& directory);

    // Hands over to a running copy or becomes the running copy. Blocks for at most a few
    // seconds, only while an older copy is starting up or shutting down.
    Role claim();
    // Starts answering later copies; called by the primary copy once it has started, so
    // a socket that answers belongs to a copy that can show its history. Reopen requests
    // then arrive as signals.
    bool listen();

    // The socket's full path.
    QString socketPath() const;

signals:
    // A later copy asked this one to reopen (show its history).
    void reopenRequested();

private:
    bool askRunningCopy();
    void acceptConnections();

    QString m_directory;
    int m_claimTimeoutMs;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace brimlet
