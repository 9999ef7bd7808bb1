// SPDX-License-Identifier: MIT
#pragma once

#include "cli/ClipSummary.h"
#include "cli/Frame.h"
#include "store/Result.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace brimlet {

class BrimletModel;
class HistoryStore;

// The running copy's answers to the requests that act on the model and read its store,
// as the panel and the tray menu act. The shell answers the rest (the panel, the tray).
// Main thread.
namespace answers {

// Sends a request's one reply.
using Answer = std::function<void(const Frame& reply)>;

// A reply frame with this header.
Frame reply(QJsonObject header);
// A reply with a non-zero status and its one-line reason.
Frame failed(int status, const QString& error);
// The reply to a request that was carried out.
Frame done();
// The reply to requests still waiting when the running copy ends.
Frame quitting();

// One answer that waits for work to report: given once, after which its waits end. Gone
// unanswered (its parent went first), it answers quitting().
class PendingAnswer final : public QObject {
    Q_OBJECT
public:
    PendingAnswer(Answer answer, QObject* parent);
    ~PendingAnswer() override;

    // Sends the reply unless one was sent; the object goes once the event loop runs.
    void give(const Frame& reply);
    // Gives otherwise if no reply was given within this many milliseconds.
    void within(int milliseconds, const Frame& otherwise);
    bool given() const { return m_given; }

private:
    Answer m_answer;
    bool m_given = false;
};

// What the command line reads in the running copy, as the panel lists it: the stored clips
// through a connection of its own that never waits for a lock, with the clips waiting in
// memory or on the store's thread. While the file cannot be read (another process holds
// its lock, storage fails) the stored clips are the last listing read, kept current after
// each change of the panel's list while storage works; their content cannot be searched
// or read then. Lives as long as the model (its child).
class RunningHistory final : public QObject {
    Q_OBJECT
public:
    explicit RunningHistory(BrimletModel& model);
    ~RunningHistory() override;

    // The clips the filter keeps, in the panel's order.
    QList<ClipSummary> list(const ListFilter& filter);
    // The clip with this id; none when neither the store nor memory has it; an error when
    // the store cannot be read and its last listing does not have it.
    Result<std::optional<ClipSummary>> find(const QUuid& id);
    // The content of a clip waiting in memory; none for any other id.
    std::optional<QByteArray> waitingContent(const QUuid& id) const;
    // The status report's storage object: state, clips, pinned and bytes (waiting clips
    // counted), the reason and SQLite code while storage is unavailable, and the name of a
    // damaged file set aside since start. Never waits for a lock.
    QJsonObject storage();

private:
    // The connection reads go through, made for the model's open store; null without one.
    HistoryStore* reader();
    // Reads the whole listing again if a change came since the last; false when it failed.
    bool refresh();
    void changed();

    BrimletModel& m_model;
    std::unique_ptr<HistoryStore> m_reader;
    std::uint64_t m_readerStore = 0; // serial of the model's store m_reader reads
    QList<ClipSummary> m_stored;     // the last listing read
    bool m_current = false;          // no change came since it was read
    bool m_refreshQueued = false;
};

// "clear": deletes every unpinned clip.
Frame clear(BrimletModel& model);
// "add": stores the request's content as a drop would and answers with the rows' ids.
Frame add(BrimletModel& model, const Frame& request);
// "list": the clips the request's filter keeps, as summaries in the reply's "clips".
Frame list(RunningHistory& history, const QJsonObject& header);
// "get": the clip's summary ("clip") when the request asks for "json"; else the content of
// a clip waiting in memory as the reply's body, or "stored" for one the command reads from
// the file itself.
Frame get(RunningHistory& history, const QJsonObject& header);
// "copy", "delete", "pin" and "unpin" on the clip the request names; a copy answers once
// the clipboard holds the clip and its use is stamped, or that failed.
void actOnClip(BrimletModel& model, RunningHistory& history, const QString& name, const QJsonObject& header,
               Answer answer);

} // namespace answers

} // namespace brimlet
