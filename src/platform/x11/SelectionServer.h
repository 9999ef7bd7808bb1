// SPDX-License-Identifier: MIT
#pragma once

#include "platform/x11/TargetMapping.h"

#include <QByteArray>
#include <QList>

#include <chrono>
#include <cstdint>
#include <optional>

struct xcb_selection_request_event_t;

namespace brimlet {

class XcbConnection;

// The serve side of a selection engine: once the selection is ours, answers requestors
// (TARGETS, TIMESTAMP, MULTIPLE and the written targets) from memory, and large data by
// INCR. Runs on the engine's thread, over the engine's connection; who owns the selection
// is the engine's business. Windows, atoms and times are the X protocol's 32-bit values.
class SelectionServer final {
public:
    using Clock = std::chrono::steady_clock;

    // owner is the engine's window that takes selection; serveStep the longest wait for a
    // requestor between two chunks.
    SelectionServer(XcbConnection& x, std::uint32_t owner, std::uint32_t selection,
                    std::chrono::milliseconds serveStep);

    // Serves these targets from now on, the selection ours since time.
    void own(const QList<ServedTarget>& targets, std::uint32_t time);
    // Another program took the selection: nothing more is served; transfers under way finish.
    void clear() { m_served.clear(); }
    // Whether we own the selection.
    bool isServing() const { return !m_served.isEmpty(); }
    // The server time our ownership began.
    std::uint32_t ownTime() const { return m_ownTime; }

    // Answers one request, with a SelectionNotify in every case.
    void serve(const xcb_selection_request_event_t& event);
    // A requestor deleted a property: the next chunk of the transfer it belongs to, if any.
    void propertyDeleted(std::uint32_t window, std::uint32_t property);
    // Drops transfers whose requestor stopped asking.
    void checkDeadlines(Clock::time_point now);
    // The earliest transfer deadline; none without transfers.
    std::optional<Clock::time_point> nextDeadline() const;

private:
    struct ServedAtom {
        std::uint32_t atom = 0;
        QByteArray data;
    };
    // An INCR transfer we serve to one requestor.
    struct Outgoing {
        std::uint32_t requestor = 0;
        std::uint32_t property = 0;
        std::uint32_t type = 0;
        QByteArray data;
        qsizetype offset = 0;
        Clock::time_point deadline;
    };

    // Writes one target into the requestor's property; false when we do not have it.
    bool convert(std::uint32_t requestor, std::uint32_t property, std::uint32_t target);
    bool convertMultiple(std::uint32_t requestor, std::uint32_t property);
    void startOutgoing(std::uint32_t requestor, std::uint32_t property, const ServedAtom& target);
    void sendChunk(qsizetype index);
    void finishOutgoing(qsizetype index);

    XcbConnection& m_x;
    std::uint32_t m_owner;
    std::uint32_t m_selection;
    std::chrono::milliseconds m_serveStep;
    std::uint32_t m_targets = 0;
    std::uint32_t m_timestamp = 0;
    std::uint32_t m_incr = 0;
    std::uint32_t m_multiple = 0;
    std::uint32_t m_atomPair = 0;
    qsizetype m_serveChunk = 0;
    QList<ServedAtom> m_served;
    std::uint32_t m_ownTime = 0;
    QList<Outgoing> m_outgoing;
};

} // namespace brimlet
