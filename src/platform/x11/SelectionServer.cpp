// SPDX-License-Identifier: MIT
#include "platform/x11/SelectionServer.h"

#include "platform/x11/XcbConnection.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace brimlet {

namespace {

// Larger data is served by INCR in chunks of this size; ICCCM owners commonly use less
// than the server's maximum request size so that requestors with small buffers cope.
constexpr qsizetype preferredChunk = 256 * 1024;
// Room left in a ChangeProperty request for its header.
constexpr qsizetype requestHeader = 64;

} // namespace

// The maximum request length is counted in units of four bytes. With 65535 units the limit is
// 65535 * 4 - 64 = 262076 bytes, slightly below preferredChunk (262144), so m_serveChunk becomes
// 262076.
SelectionServer::SelectionServer(XcbConnection& x, xcb_window_t owner, xcb_atom_t selection,
                                 std::chrono::milliseconds serveStep)
    : m_x(x)
    , m_owner(owner)
    , m_selection(selection)
    , m_serveStep(serveStep)
    , m_targets(x.atom("TARGETS"))
    , m_timestamp(x.atom("TIMESTAMP"))
    , m_incr(x.atom("INCR"))
    , m_multiple(x.atom("MULTIPLE"))
    , m_atomPair(x.atom("ATOM_PAIR"))
    // A request longer than the server takes would close the connection.
    , m_serveChunk(
          std::min(preferredChunk, static_cast<qsizetype>(xcb_get_maximum_request_length(x.get())) * 4 - requestHeader))
{
}

// Replaces what new requests are answered with. Entries in m_outgoing are left alone, so transfers
// already under way go on.
void SelectionServer::own(const QList<ServedTarget>& targets, xcb_timestamp_t time)
{
    QList<ServedAtom> served;
    for (const ServedTarget& target : targets)
        served.append({m_x.atom(target.name), target.data});
    m_served = std::move(served);
    m_ownTime = time;
}

// Deleting the property is how a requestor asks for the next INCR chunk. Window and property
// together identify the transfer; deletions that match none are ignored.
void SelectionServer::propertyDeleted(xcb_window_t window, xcb_atom_t property)
{
    for (qsizetype i = 0; i < m_outgoing.size(); ++i) {
        if (m_outgoing.at(i).requestor == window && m_outgoing.at(i).property == property) {
            sendChunk(i);
            return;
        }
    }
}

void SelectionServer::checkDeadlines(Clock::time_point now)
{
    // Runs backwards because finishOutgoing removes the entry, which shifts only the indexes
    // already visited.
    for (qsizetype i = m_outgoing.size() - 1; i >= 0; --i) {
        if (now >= m_outgoing.at(i).deadline)
            finishOutgoing(i);
    }
}

std::optional<SelectionServer::Clock::time_point> SelectionServer::nextDeadline() const
{
    std::optional<Clock::time_point> next;
    for (const Outgoing& out : m_outgoing) {
        if (!next || out.deadline < *next)
            next = out.deadline;
    }
    return next;
}

void SelectionServer::serve(const xcb_selection_request_event_t& event)
{
    xcb_connection_t* c = m_x.get();
    // Obsolete requestors pass no property and expect the target's name to be used.
    const xcb_atom_t property = event.property == XCB_NONE ? event.target : event.property;
    // The signed difference keeps the comparison right when the 32-bit server time wraps: with
    // m_ownTime 4294967291 and event.time 5 it is 10, so the request counts as later. Requests
    // dated before we took the selection are refused.
    const bool current = event.owner == m_owner && event.selection == m_selection && !m_served.isEmpty() &&
                         (event.time == XCB_CURRENT_TIME || static_cast<int32_t>(event.time - m_ownTime) >= 0);
    bool answered = false;
    // MULTIPLE reads its list from the property the requestor named, so the fallback to the
    // target's name cannot serve here.
    if (current && event.target == m_multiple && event.property != XCB_NONE)
        answered = convertMultiple(event.requestor, property);
    else if (current)
        answered = convert(event.requestor, property, event.target);
    // Sent for refusals too, with None as the property, so the requestor is not left waiting. It
    // must follow the conversion, because the requestor reads the property once this arrives.
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = event.time;
    notify.requestor = event.requestor;
    notify.selection = event.selection;
    notify.target = event.target;
    notify.property = answered ? property : XCB_NONE;
    xcb_send_event(c, 0, event.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
}

// Writes one target into the requestor's property; false when we do not have it.
bool SelectionServer::convert(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target)
{
    xcb_connection_t* c = m_x.get();
    if (target == m_targets) {
        QList<xcb_atom_t> atoms{m_targets, m_timestamp, m_multiple};
        for (const ServedAtom& served : std::as_const(m_served))
            atoms.append(served.atom);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.constData());
        return true;
    }
    if (target == m_timestamp) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1, &m_ownTime);
        return true;
    }
    for (const ServedAtom& served : std::as_const(m_served)) {
        if (served.atom != target)
            continue;
        // Data of exactly m_serveChunk bytes still fits one request. For larger data only the INCR
        // announcement is written now, and that already counts as answered.
        if (served.data.size() > m_serveChunk)
            startOutgoing(requestor, property, served);
        else
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, served.atom, 8,
                                static_cast<uint32_t>(served.data.size()), served.data.constData());
        return true;
    }
    return false;
}

// MULTIPLE names (target, property) pairs in the requestor's property; each pair we
// cannot convert gets None for its property, as ICCCM asks.
bool SelectionServer::convertMultiple(xcb_window_t requestor, xcb_atom_t property)
{
    const std::optional<QByteArray> list = m_x.property(requestor, property, 4096);
    if (!list || list->isEmpty())
        return false;
    // Property data comes as bytes, four to an atom: 16 bytes make four atoms, or two pairs.
    // Leftover bytes are dropped by the division, and the loop below skips an unpaired last atom.
    QList<xcb_atom_t> pairs(list->size() / 4);
    std::memcpy(pairs.data(), list->constData(), static_cast<size_t>(pairs.size()) * 4);
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        // The order matters, since convert writes to the requestor's window: a nested MULTIPLE or
        // a pair without a property is turned down before it is called.
        if (pairs.at(i) == m_multiple || pairs.at(i + 1) == XCB_NONE ||
            !convert(requestor, pairs.at(i + 1), pairs.at(i)))
            pairs[i + 1] = XCB_NONE;
    }
    // The list is written back even if every pair failed; the requestor learns the outcome of each
    // pair from it, so the request as a whole is answered.
    xcb_change_property(m_x.get(), XCB_PROP_MODE_REPLACE, requestor, property, m_atomPair, 32,
                        static_cast<uint32_t>(pairs.size()), pairs.constData());
    return true;
}

void SelectionServer::startOutgoing(xcb_window_t requestor, xcb_atom_t property, const ServedAtom& target)
{
    xcb_connection_t* c = m_x.get();
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Property events must be selected before the INCR property is written, or a quick requestor's
    // deletion could go unseen and the transfer would stall until its deadline.
    xcb_change_window_attributes(c, requestor, XCB_CW_EVENT_MASK, &mask);
    const uint32_t size = static_cast<uint32_t>(target.data.size());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, m_incr, 32, 1, &size);
    // No data is sent yet: offset 0 waits for the first deletion, which reaches sendChunk through
    // propertyDeleted.
    m_outgoing.append({requestor, property, target.atom, target.data, 0, Clock::now() + m_serveStep});
}

// The requestor deleted the property: the next chunk, or the empty one that ends it.
void SelectionServer::sendChunk(qsizetype index)
{
    Outgoing& out = m_outgoing[index];
    // With a chunk size of 262076, 600000 bytes go out as 262076, 262076 and 75848, then 0. That
    // empty write tells the requestor the data is complete.
    const qsizetype length = std::min(m_serveChunk, out.data.size() - out.offset);
    xcb_change_property(m_x.get(), XCB_PROP_MODE_REPLACE, out.requestor, out.property, out.type, 8,
                        static_cast<uint32_t>(length), out.data.constData() + out.offset);
    out.offset += length;
    // The deadline is renewed with each chunk, so it limits the requestor's pause between
    // deletions and not the length of the whole transfer.
    out.deadline = Clock::now() + m_serveStep;
    // Must stay last, because removing the entry invalidates the out reference.
    if (length == 0)
        finishOutgoing(index);
}

void SelectionServer::finishOutgoing(qsizetype index)
{
    // Copied out first, as the entry is gone after removeAt.
    const xcb_window_t requestor = m_outgoing.at(index).requestor;
    m_outgoing.removeAt(index);
    // The event mask belongs to the window, not to one transfer. Clearing it while another
    // transfer to the same requestor is running would cut that one off from its deletions.
    for (const Outgoing& out : std::as_const(m_outgoing)) {
        if (out.requestor == requestor)
            return;
    }
    const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(m_x.get(), requestor, XCB_CW_EVENT_MASK, &none);
}

} // namespace brimlet
