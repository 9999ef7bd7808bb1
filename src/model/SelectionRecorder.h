// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Payloads.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace brimlet {

class Clipboard;
class PasteboardCapture;
class RunningApplications;
struct FrontmostApp;

// Keeps selected text: follows the desktop's primary selection through a capture of its
// own, lets a changed selection settle (unchanged for a while, or the pointer's buttons
// released: while the user drags, it grows with every move), and hands the settled text to
// the history as text clips; a selection that extends the last one replaces the clip that one
// made. Owns the source, its capture, the settling selection, the last selection's clip and
// the settle timer. Main thread only.
class SelectionRecorder final : public QObject {
    Q_OBJECT

public:
    // A selection is recorded once it has not changed for this long, or once no pointer
    // button is held.
    static constexpr int settleMilliseconds = 500;

    // The desktop's primary selection, as the recorder follows it.
    struct Source {
        // The selection's board, which is never written; it must outlive the recorder.
        Clipboard* board = nullptr;
        // Whether a pointer button is held; none where the desktop does not tell.
        std::function<std::optional<bool>()> pointerButtonsDown;
        // Starts or stops the board's reading of the selection's owners.
        std::function<void(bool)> setWatched;
    };

    // What the recorder asks of the history it records into.
    struct History {
        // Whether selected text is recorded now: kept, capture started and not paused.
        std::function<bool()> recording;
        // The applications whose selections are not recorded.
        std::function<const QSet<QString>&()> excluded;
        // The clipboard capture's change count.
        std::function<qint64()> clipboardChange;
        // Whether the clip is listed and not pinned, so a selection extending it may replace it.
        std::function<bool(const QUuid&)> replaceable;
        // Stores the settled selection under ids, removing the replaced clip first; true when
        // the first payload now has a row of its own under the first id (content already in
        // the history merges into its row instead, and content that waits in memory has none).
        std::function<bool(const QList<ClipPayload>& payloads, const QList<QUuid>& ids,
                           const std::optional<QUuid>& replaced, const QDateTime& now)>
            store;
        // The current time.
        std::function<QDateTime()> now;
    };

    explicit SelectionRecorder(History history, QObject* parent = nullptr);
    ~SelectionRecorder() override;

    // Follows the selection through this source, attributing it with the running
    // applications (which must outlive the recorder); watched tells whether to read it now.
    void setSource(Source source, const RunningApplications& running, bool watched);
    // The desktop has a primary selection to follow.
    bool available() const { return m_capture != nullptr; }
    // Starts or stops reading the selection; either way what is selected now is never
    // recorded. frontmost is the application the last tick was given.
    void setWatched(bool watched, const std::optional<QString>& frontmost);
    // Polls the selection and records it once it has settled; called whenever it changes.
    void poll(const FrontmostApp& frontmost);
    // A changed selection waits to settle.
    bool settling() const { return m_pending.has_value(); }

private:
    // The selection read at its last change, waiting to settle.
    struct Pending {
        QList<ClipPayload> payloads;
        QDateTime seenAt;
    };
    // The clip the last settled selection made, which a selection extending it replaces.
    struct Last {
        QUuid id;
        QByteArray data;
        std::optional<QString> sourceApp;
        qint64 clipboardChange = 0; // the clipboard capture's count when it was made
    };

    void settle();
    void record(const QList<ClipPayload>& payloads, const QDateTime& now);

    const History m_history;
    Source m_source;
    std::unique_ptr<PasteboardCapture> m_capture;
    const RunningApplications* m_running = nullptr;
    std::optional<Pending> m_pending;
    std::optional<Last> m_last;
    QTimer m_settle;
};

} // namespace brimlet
