// SPDX-License-Identifier: MIT
#pragma once

#include "capture/FrontmostApp.h"
#include "capture/PasteboardReader.h"
#include "clip/Clip.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace brimlet {

class Clipboard;
class RunningApplications;

// What one poll found.
struct PollOutcome {
    enum class Kind {
        unchanged,    // the change count is the one already taken into account
        skipped,      // a change not to be recorded, or a poll made while ignoring
        inaccessible, // the board cannot be read (access is denied)
        captured,     // payloads holds a non-empty list in pasteboard item order
    };
    Kind kind = Kind::unchanged;
    QList<ClipPayload> payloads;
    // skipped: why offered content was not kept, when that is to be told (ReadOutcome's).
    std::optional<NotTaken> notTaken;

    bool operator==(const PollOutcome&) const = default;
};

// Watches one board by its change counter and turns new content into payloads; writes
// clips back and remembers that write so it is not captured again. Both the board and the
// running-application lookup must outlive it. Main thread only.
class PasteboardCapture final {
public:
    // Content already on the board now is taken into account and never captured.
    PasteboardCapture(Clipboard& board, const RunningApplications& running);
    ~PasteboardCapture();
    PasteboardCapture(const PasteboardCapture&) = delete;
    PasteboardCapture& operator=(const PasteboardCapture&) = delete;

    // Decides whether the board holds something new that may be read, and reads it.
    // ignoring consumes changes without recording them (paused, no usable store).
    // excluded holds lower-case bundle identifiers. Cheap when nothing changed.
    PollOutcome poll(bool ignoring, const FrontmostApp& frontmost, const QSet<QString>& excluded);

    // Reads another board (a drop) with this capture's running-application lookup; touches
    // no state of the capture.
    ReadOutcome read(const Clipboard& board, qint64 change, const FrontmostApp& frontmost,
                     const QSet<QString>& excluded, bool asFiles) const;

    // Puts the payloads on the watched board as this application's own content; true when
    // the board took them. An empty list or an unwritable payload touches nothing. Waits
    // for nothing: a board that learns later that the write did not hold calls the
    // write-refused callback.
    bool write(const QList<ClipPayload>& payloads);
    // Sets what is called on the main thread when the board refuses the latest write
    // after write answered true.
    void setWriteRefused(std::function<void()> refused);

    // The watched board.
    Clipboard& board() const { return m_board; }
    // The last change count taken into account.
    qint64 observedChange() const { return m_observedChange; }
    // The frontmost bundle identifier passed to the previous poll.
    const std::optional<QString>& previousApp() const { return m_previousApp; }
    // The change count right after this application's own last write.
    std::optional<qint64> ownChange() const { return m_ownChange; }

private:
    // Tells the board which ids stand for excluded applications when they changed.
    void updateExcludedIds(const FrontmostApp& frontmost, const QSet<QString>& excluded);

    Clipboard& m_board;
    const RunningApplications& m_running;
    // What the board was last told, and what it was worked out from.
    QSet<QString> m_boardExcluded;
    QSet<QString> m_excludedFrom;
    std::optional<QString> m_frontmostFrom;
    qint64 m_observedChange = 0;
    std::optional<QString> m_previousApp;
    std::optional<qint64> m_ownChange;
};

} // namespace brimlet
