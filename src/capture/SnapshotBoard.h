// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"
#include "capture/MimeMapping.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace brimlet {

class PublishedSnapshot;

// A board's own thread and connection as the board on the main thread sees it.
class BoardEngine {
public:
    virtual ~BoardEngine() = default;

    // Whether the connection is up.
    virtual bool isRunning() const = 0;
    // Starts or stops following the selection's owners; writing works either way.
    virtual void setWatched(bool watched) = 0;
    // The snapshots the engine publishes.
    virtual const PublishedSnapshot& snapshots() const = 0;
    // Publishes an empty snapshot of our own and returns its count; the platform's
    // selection is left alone until something is written.
    virtual qint64 clear() = 0;
    // Publishes content as our snapshot at once and hands the offered types to the
    // engine's thread, which makes them the selection; returns the write's number, or
    // none without a connection. Each write's answer is reported by number.
    virtual std::optional<quint64> own(QList<OfferedType> offered, MappedContent content) = 0;
    // The lower-case ids of excluded applications, read on the engine's thread before it
    // asks an owner for content; an engine that cannot tell who is active or who owns the
    // selection uses what an owner names as its source.
    virtual void setExcludedIds(const QSet<QString>& ids) { (void)ids; }
    // Waits at most limitMs until every change the platform told of before the call is
    // published; engines that publish as they hear need not wait.
    virtual bool settleChanges(int limitMs)
    {
        (void)limitMs;
        return true;
    }
};

// The main-thread half shared by the boards whose engine publishes snapshots (X11,
// Wayland): every read takes the latest snapshot and never waits on another program;
// before the engine started, or once its connection is lost, the board is `denied`.
class SnapshotBoard : public QObject, public Clipboard {
    Q_OBJECT
public:
    qint64 changeCount() const override;
    std::optional<QStringList> types() const override;
    std::optional<PasteboardItems> pasteboardItems() const override;
    ClipboardAccess access() const override;
    std::optional<NotTaken> notTaken() const override;
    qint64 prepareForNewContents() override;
    bool writeObjects(const PasteboardItems& items) override;
    void setWriteRefusedHandler(std::function<void()> refused) override;
    void setExcludedIds(const QSet<QString>& ids) override;
    void whenWriteAnswered(QObject* context, std::function<void(bool held)> answered) override;
    bool settleChanges(int limitMs) override;
    // Starts or stops reading the selection's owners (a primary selection's board starts
    // unwatched); writing works either way.
    void setWatched(bool watched);

signals:
    // A new snapshot was published, so the application can poll at once. Emitted on the
    // board's own thread (queued from the engine).
    void snapshotPublished();

protected:
    explicit SnapshotBoard(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    // The derived board's engine, alive as long as the board.
    virtual BoardEngine& engine() const = 0;
    // Whether the engine has started; reads and writes wait for it.
    bool isStarted() const { return m_started; }
    void setStarted(bool started) { m_started = started; }
    // Called on the main thread with the engine's answer to a write, which answers the older
    // writes too. Only a refusal of the latest write is told to the refused handler, as a
    // newer one replaced what an older one offered.
    void writeAnswered(quint64 write, bool held);
    // What the engine calls on its own thread after each snapshot, and with each write it
    // answers; the board hears of both on its own thread, unless it is gone by then.
    std::function<void()> publishedOnThisThread();
    std::function<void(quint64, bool)> answeredOnThisThread();

private:
    struct Waiter {
        quint64 write = 0;
        bool bound = false; // to context: dropped once it is gone
        QPointer<QObject> context;
        std::function<void(bool)> answered;
    };

    bool m_started = false;
    quint64 m_lastWrite = 0;
    quint64 m_answered = 0;     // the newest write the engine answered
    bool m_answeredHeld = true; // and whether it holds
    std::vector<Waiter> m_waiters;
    std::function<void()> m_refused;
};

// What an engine calls on its own thread to have call(board) run on the board's thread, unless
// the board is gone by then.
template <typename Board> auto callsOnThreadOf(Board& board)
{
    const QPointer<Board> self(&board);
    return [self](auto call) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, call] {
                if (self)
                    call(*self);
            },
            Qt::QueuedConnection);
    };
}

} // namespace brimlet
