// SPDX-License-Identifier: MIT
#include "platform/x11/ClipboardEngine.h"

#include "capture/PasteboardTypes.h"
#include "capture/PrivacyRules.h"
#include "capture/WriteQueue.h"
#include "platform/x11/SelectionServer.h"
#include "platform/x11/WindowIdentity.h"
#include "platform/x11/XcbConnection.h"

#include <QByteArray>
#include <QHash>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <poll.h>

namespace brimlet {

namespace {

using Clock = std::chrono::steady_clock;

// Replies of owners are read through a rotating set of properties on a window made for
// each owner change, so a late answer can never be taken for a newer request.
constexpr int propertyPoolSize = 16;
constexpr qsizetype targetsLimit = 64 * 1024;
// Windows of ended fetches kept for owners still answering to them.
constexpr qsizetype retiredLimit = 32;

// One conversion in flight.
struct Request {
    QString target;
    xcb_atom_t property = XCB_NONE;
    qsizetype limit = 0;
    bool incr = false;
    QByteArray data;
    Clock::time_point stepDeadline;
    Clock::time_point endDeadline;
    qint64 oversize = -1; // over the limit: the size the owner gave, 0 when unknown
    qint64 counted = -1;  // over the limit in an INCR transfer: the bytes sent so far
};

enum class Stage { targets, hint, content };

// The fetch that follows one owner change.
struct Session {
    xcb_window_t window = XCB_NONE;
    xcb_window_t owner = XCB_NONE;
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    bool movesCount = true;
    // The active window at the change stands for an excluded application.
    bool activeExcluded = false;
    // The program the owner window belongs to, when its windows name one.
    std::optional<QString> ownerId;
    Stage stage = Stage::targets;
    QStringList offered;
    FetchPlan plan;
    qsizetype nextContent = 0;
    QHash<QString, QByteArray> fetched;
    QHash<QString, qint64> oversized; // content targets over their limit, with their sizes
    std::optional<Request> request;
};

// The window of a fetch that ended with a conversion still asked of its owner. Destroying it
// at once would hand the owner a BadWindow for its answer, and an Xlib program with the
// default error handler (xsel, for one) exits on that, taking the selection with it.
struct RetiredWindow {
    xcb_window_t window = XCB_NONE;
    Clock::time_point until;
};

// An owner change seen while our own write waited for the X server's answer.
struct HeldChange {
    xcb_window_t owner = XCB_NONE;
    xcb_timestamp_t time = XCB_CURRENT_TIME;
};

} // namespace

class ClipboardEngine::Worker final : public EngineThread {
public:
    Worker(std::function<void()> published, std::function<void(quint64, bool)> answered, EngineTiming timing,
           Selection selection)
        : EngineThread(std::move(published), std::move(answered))
        , m_timing(timing)
        , m_which(selection)
    {
    }

    ~Worker() { stopThread(); }

    bool start()
    {
        m_x = XcbConnection::open();
        if (!m_x)
            return false;
        xcb_connection_t* c = m_x->get();
        const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
        if (!xfixes || !xfixes->present)
            return false;
        m_xfixesEvent = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
        xcb_xfixes_query_version_reply_t* version =
            xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr);
        if (!version)
            return false;
        std::free(version);

        m_selection = m_x->atom(m_which == Selection::primary ? "PRIMARY" : "CLIPBOARD");
        m_targets = m_x->atom("TARGETS");
        m_incr = m_x->atom("INCR");
        m_stampProperty = m_x->atom("BRIMLET_TIMESTAMP");
        for (int i = 0; i < propertyPoolSize; ++i)
            m_pool.append(m_x->atom(QByteArray("BRIMLET_SELECTION_") + QByteArray::number(i)));

        m_owner = m_x->createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);
        m_server = std::make_unique<SelectionServer>(*m_x, m_owner, m_selection, m_timing.serveStep);
        xcb_xfixes_select_selection_input(c, m_owner, m_selection,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        // Every drag source takes XdndSelection when a drag starts.
        if (m_dragStarted) {
            m_xdnd = m_x->atom("XdndSelection");
            xcb_xfixes_select_selection_input(c, m_owner, m_xdnd, XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
        }
        // What is on the clipboard at start is shown without counting as a change.
        m_watching = m_watched.load();
        if (m_watching)
            fetchCurrent();
        else
            publish({}, false);
        xcb_flush(c);
        return launch([this] { run(); });
    }

    void watchDrags(std::function<void()> started) { m_dragStarted = std::move(started); }

    std::optional<bool> pointerButtonsDown() const
    {
        if (!m_x || !m_running)
            return std::nullopt;
        xcb_connection_t* c = m_x->get();
        xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, m_x->root()), nullptr);
        if (!reply)
            return std::nullopt;
        const bool down = (reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3)) != 0;
        std::free(reply);
        return down;
    }

    void setExcludedIds(const QSet<QString>& ids)
    {
        const std::lock_guard lock(m_excludedMutex);
        m_excludedIds = ids;
    }

    bool settle(int limitMs)
    {
        if (!m_running)
            return true;
        const quint64 ticket = ++m_settleAsked;
        m_queue.wake();
        std::unique_lock lock(m_settleMutex);
        return m_settleDone.wait_for(lock, std::chrono::milliseconds(limitMs),
                                     [&] { return m_settled >= ticket || !m_running; });
    }

private:
    // What the engine fetched becomes the snapshot unless a newer write of ours was published.
    void publish(MappedContent content, bool movesCount)
    {
        m_published.publishFetched(std::move(content), movesCount, m_takenWrite);
    }

    void run()
    {
        xcb_connection_t* c = m_x->get();
        while (!m_stop) {
            takeCommands();
            applyWatched();
            checkDeadlines();
            while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
                handle(event);
                std::free(event);
            }
            xcb_flush(c);
            if (xcb_connection_has_error(c)) {
                if (m_pendingWrite)
                    m_queue.refuse(m_pendingWrite->write);
                connectionLost();
                std::lock_guard lock(m_settleMutex);
                m_settleDone.notify_all();
                return;
            }
            if (settleRoundTrip())
                continue; // the events that came before the answer are handled first
            pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {m_queue.fd(), POLLIN, 0}};
            ::poll(fds, 2, pollTimeout());
            if (fds[1].revents & POLLIN)
                m_queue.drain();
        }
        endSession();
    }

    // A settle asked for from another thread: a round trip puts every event the X server
    // sent before it in the queue (true: handle them now); once no fetch is under way,
    // the changes they announced are published and the asker is told.
    bool settleRoundTrip()
    {
        const quint64 asked = m_settleAsked.load();
        if (asked > m_settleSent) {
            xcb_connection_t* c = m_x->get();
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
            m_settleSent = asked;
            return true;
        }
        if (m_settleSent > m_settledSeen && !m_session) {
            m_settledSeen = m_settleSent;
            std::lock_guard lock(m_settleMutex);
            m_settled = m_settleSent;
            m_settleDone.notify_all();
        }
        return false;
    }

    int pollTimeout() const
    {
        std::optional<Clock::time_point> next;
        const auto consider = [&next](Clock::time_point t) {
            if (!next || t < *next)
                next = t;
        };
        if (m_session && m_session->request) {
            consider(m_session->request->stepDeadline);
            consider(m_session->request->endDeadline);
        }
        if (const std::optional<Clock::time_point> serving = m_server->nextDeadline())
            consider(*serving);
        if (!m_retired.isEmpty())
            consider(m_retired.first().until);
        if (!next)
            return -1;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()).count();
        return wait < 0 ? 0 : static_cast<int>(wait) + 1;
    }

    void checkDeadlines()
    {
        const Clock::time_point now = Clock::now();
        if (m_session && m_session->request &&
            (now >= m_session->request->stepDeadline || now >= m_session->request->endDeadline))
            requestDone(std::nullopt);
        m_server->checkDeadlines(now);
        while (!m_retired.isEmpty() && now >= m_retired.first().until)
            xcb_destroy_window(m_x->get(), m_retired.takeFirst().window);
    }

    void takeCommands()
    {
        for (WriteCommand& command : m_queue.take()) {
            // A newer write replaces one still waiting for its timestamp; the older one
            // was not refused, only overtaken.
            m_takenWrite = command.write;
            m_pendingWrite = std::move(command);
            // Our write is newer than whatever was being fetched.
            endSession();
            // A zero-length append still produces a PropertyNotify, which carries the
            // server time that ownership must be taken with.
            xcb_change_property(m_x->get(), XCB_PROP_MODE_APPEND, m_owner, m_stampProperty, XCB_ATOM_INTEGER, 32, 0,
                                nullptr);
        }
    }

    // Whether a write of ours was published but the X server has not answered its takeover.
    bool writeInFlight() const { return m_pendingWrite || m_published.writes() != m_takenWrite; }

    // Follows the watched flag set from the caller's thread. What is selected when watching
    // begins is shown without counting as a change, as at start.
    void applyWatched()
    {
        const bool watched = m_watched.load();
        if (watched == m_watching)
            return;
        m_watching = watched;
        // Our own content, written or on its way, stays the snapshot either way.
        if (m_server->isServing() || writeInFlight())
            return;
        if (!watched) {
            endSession();
            publish({}, false);
        } else {
            fetchCurrent();
        }
    }

    // Starts fetching from whoever owns the selection now, without moving the count.
    void fetchCurrent()
    {
        xcb_connection_t* c = m_x->get();
        if (xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr)) {
            if (owner->owner != XCB_NONE && owner->owner != m_owner)
                startSession(owner->owner, XCB_CURRENT_TIME, false);
            else if (owner->owner == XCB_NONE)
                publish({}, false); // an empty clipboard can be read: it has no types
            std::free(owner);
        }
    }

    void handle(xcb_generic_event_t* event)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == m_xfixesEvent) {
            const auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
            if (m_xdnd != XCB_NONE && notify->selection == m_xdnd) {
                if (notify->owner != XCB_NONE)
                    m_dragStarted();
                return;
            }
            if (notify->selection != m_selection)
                return;
            // Our own takeover is announced too; it is not a new change.
            if (notify->owner != XCB_NONE && notify->owner == m_owner)
                return;
            // A change from before our takeover can still be queued behind it; fetching
            // for it would replace our own snapshot with nothing.
            if (m_server->isServing() && static_cast<int32_t>(notify->selection_timestamp - m_server->ownTime()) < 0)
                return;
            ownerChanged({notify->owner, notify->selection_timestamp});
            return;
        }
        switch (type) {
        case XCB_SELECTION_NOTIFY:
            converted(*reinterpret_cast<xcb_selection_notify_event_t*>(event));
            break;
        case XCB_PROPERTY_NOTIFY:
            propertyChanged(*reinterpret_cast<xcb_property_notify_event_t*>(event));
            break;
        case XCB_SELECTION_REQUEST:
            m_server->serve(*reinterpret_cast<xcb_selection_request_event_t*>(event));
            break;
        case XCB_SELECTION_CLEAR: {
            const auto* clear = reinterpret_cast<xcb_selection_clear_event_t*>(event);
            if (clear->selection == m_selection && clear->owner == m_owner)
                m_server->clear();
            break;
        }
        default:
            break; // errors of requests to vanished windows end up here and need nothing
        }
    }

    // Fetching from the owner.

    void ownerChanged(HeldChange change)
    {
        // Our published write is newer than a change seen before the X server answered
        // its takeover; the change is kept for the case that the takeover is refused.
        if (writeInFlight()) {
            m_heldChange = change;
            return;
        }
        // A change made after watching was asked for is counted even when this thread has
        // not applied the watch yet: the caller may change the selection right after asking.
        if (!m_watching && m_watched.load())
            m_watching = true;
        // Unwatched, nothing is asked of the new owner: the content is simply unknown.
        if (!m_watching) {
            publish({}, true);
            return;
        }
        startSession(change.owner, change.time, true);
    }

    void startSession(xcb_window_t owner, xcb_timestamp_t time, bool movesCount)
    {
        endSession();
        if (owner == XCB_NONE) {
            publish({}, movesCount);
            return;
        }
        Session session;
        session.window = m_x->createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);
        session.owner = owner;
        session.time = time;
        session.movesCount = movesCount;
        session.activeExcluded = activeIsExcluded();
        m_session = std::move(session);
        request(QStringLiteral("TARGETS"), targetsLimit);
    }

    QSet<QString> excludedIds() const
    {
        const std::lock_guard lock(m_excludedMutex);
        return m_excludedIds;
    }

    static bool names(const QSet<QString>& excluded, const std::optional<QString>& id)
    {
        return id && excluded.contains(id->toLower());
    }

    // Whether the active window, asked of the X server now, reports an excluded id. Costs
    // nothing while nothing is excluded.
    bool activeIsExcluded()
    {
        const QSet<QString> excluded = excludedIds();
        if (excluded.isEmpty())
            return false;
        if (m_activeWindowAtom == XCB_NONE)
            m_activeWindowAtom = m_x->atom("_NET_ACTIVE_WINDOW");
        const QList<uint32_t> active = m_x->values(m_x->root(), m_activeWindowAtom, 4);
        if (active.isEmpty() || active.first() == XCB_NONE)
            return false;
        const WindowIdentity identity = WindowIdentity::of(*m_x, {active.first()}).first();
        if (identity.ours())
            return false;
        const QStringList reported = identity.reportedIds();
        return std::any_of(reported.cbegin(), reported.cend(),
                           [&](const QString& id) { return excluded.contains(id.toLower()); });
    }

    void endSession()
    {
        if (!m_session)
            return;
        // A late reply of the old owner goes to a window no session reads. One still asked
        // for is let arrive before the window goes.
        if (m_session->request) {
            if (m_retired.size() >= retiredLimit)
                xcb_destroy_window(m_x->get(), m_retired.takeFirst().window);
            m_retired.append({m_session->window, Clock::now() + m_timing.fetchTransfer});
        } else {
            xcb_destroy_window(m_x->get(), m_session->window);
        }
        m_session.reset();
    }

    // The owner has answered to a retired window: nothing more is written to it (an INCR
    // owner waits for a deletion that never comes).
    void retiredAnswered(xcb_window_t window)
    {
        for (qsizetype i = 0; i < m_retired.size(); ++i) {
            if (m_retired.at(i).window == window) {
                xcb_destroy_window(m_x->get(), window);
                m_retired.removeAt(i);
                return;
            }
        }
    }

    void request(const QString& target, qsizetype limit)
    {
        Request next;
        next.target = target;
        next.property = m_pool.at(m_nextProperty++ % propertyPoolSize);
        next.limit = limit;
        const Clock::time_point now = Clock::now();
        next.stepDeadline = now + m_timing.fetchStep;
        next.endDeadline = now + m_timing.fetchTransfer;
        xcb_convert_selection(m_x->get(), m_session->window, m_selection, m_x->atom(target.toUtf8()), next.property,
                              m_session->time);
        m_session->request = std::move(next);
    }

    void converted(const xcb_selection_notify_event_t& event)
    {
        if (!m_session || event.requestor != m_session->window)
            retiredAnswered(event.requestor);
        if (!m_session || !m_session->request || event.requestor != m_session->window || event.selection != m_selection)
            return;
        Request& current = *m_session->request;
        if (event.property == XCB_NONE) {
            if (event.target == m_x->atom(current.target.toUtf8()))
                requestDone(std::nullopt);
            return;
        }
        if (event.property != current.property || current.incr)
            return;
        const std::optional<Taken> taken = take(current.limit);
        if (!taken || taken->tooLarge) {
            if (taken)
                current.oversize = taken->size;
            requestDone(std::nullopt);
            return;
        }
        if (taken->type == m_incr) {
            uint32_t lowerBound = 0;
            if (taken->format == 32 && taken->data.size() >= 4)
                std::memcpy(&lowerBound, taken->data.constData(), sizeof lowerBound);
            if (lowerBound > static_cast<uint64_t>(current.limit)) {
                current.oversize = lowerBound;
                requestDone(std::nullopt);
                return;
            }
            // Taking the property told the owner to send the first chunk.
            current.incr = true;
            current.stepDeadline = Clock::now() + m_timing.fetchStep;
            return;
        }
        // An answer of no type is a missing property; one of the wrong shape is no answer.
        if (taken->type == XCB_NONE || !wellFormed(current, *taken)) {
            requestDone(std::nullopt);
            return;
        }
        requestDone(taken->data);
    }

    void incrChunk()
    {
        Request& current = *m_session->request;
        if (current.counted >= 0) {
            countChunk(current);
            return;
        }
        const std::optional<Taken> taken = take(current.limit - current.data.size());
        if (!taken || taken->tooLarge) {
            if (taken)
                current.oversize = 0;
            if (taken && m_session->stage == Stage::content) {
                // Taking it asked for the next chunk: the rest is counted, not kept, so the
                // user can be told how large the content was.
                current.counted = current.data.size() + taken->size;
                current.data = QByteArray();
                current.stepDeadline = Clock::now() + m_timing.fetchStep;
                return;
            }
            requestDone(std::nullopt);
            return;
        }
        // A notification for a chunk already taken; only a written empty chunk ends the transfer.
        if (taken->type == XCB_NONE)
            return;
        if (taken->data.isEmpty()) {
            QByteArray data = std::move(current.data);
            requestDone(std::move(data));
            return;
        }
        if (!wellFormed(current, *taken)) {
            requestDone(std::nullopt);
            return;
        }
        current.data.append(taken->data);
        current.stepDeadline = Clock::now() + m_timing.fetchStep;
    }

    // One chunk of a transfer over its limit, read only for its size; the size is known
    // once the owner ends the transfer, unless it goes on past many times the limit.
    void countChunk(Request& current)
    {
        const std::optional<Taken> taken = take(0);
        if (!taken) {
            requestDone(std::nullopt);
            return;
        }
        if (taken->type == XCB_NONE)
            return;
        if (!taken->tooLarge) {
            current.oversize = current.counted;
            requestDone(std::nullopt);
            return;
        }
        current.counted += taken->size;
        if (current.counted > 16 * qint64(current.limit)) {
            requestDone(std::nullopt);
            return;
        }
        current.stepDeadline = Clock::now() + m_timing.fetchStep;
    }

    // What one read of the current request's property found.
    struct Taken {
        xcb_atom_t type = XCB_NONE;
        uint8_t format = 0;
        QByteArray data;
        bool tooLarge = false;
        qint64 size = 0; // the whole property's, read or not
    };

    // Reads and deletes the current request's property, at most room bytes of it; none
    // when the server gave no reply.
    std::optional<Taken> take(qsizetype room)
    {
        xcb_connection_t* c = m_x->get();
        const xcb_atom_t property = m_session->request->property;
        const uint32_t longs = static_cast<uint32_t>(room / 4 + 2);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 1, m_session->window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs), nullptr);
        if (!reply)
            return std::nullopt;
        const int length = xcb_get_property_value_length(reply);
        Taken taken{reply->type,
                    reply->format,
                    {},
                    reply->bytes_after > 0 || length > room,
                    qint64(length) + reply->bytes_after};
        if (!taken.tooLarge)
            taken.data = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), length);
        std::free(reply);
        // The server deletes only a property read to its end.
        if (taken.tooLarge)
            xcb_delete_property(c, m_session->window, property);
        return taken;
    }

    // TARGETS is a list of atoms; everything else we fetch is bytes.
    bool wellFormed(const Request& request, const Taken& taken) const
    {
        if (request.target == QLatin1String("TARGETS"))
            return taken.format == 32 && (taken.type == XCB_ATOM_ATOM || taken.type == m_targets);
        return taken.format == 8;
    }

    void propertyChanged(const xcb_property_notify_event_t& event)
    {
        if (event.window == m_owner && event.atom == m_stampProperty) {
            stamped(event.time);
            return;
        }
        if (m_session && m_session->request && event.window == m_session->window &&
            event.atom == m_session->request->property) {
            if (m_session->request->incr && event.state == XCB_PROPERTY_NEW_VALUE)
                incrChunk();
            return;
        }
        if (event.state == XCB_PROPERTY_DELETE)
            m_server->propertyDeleted(event.window, event.atom);
    }

    // One request has its answer (or none, after a refusal, an error or its deadline).
    void requestDone(std::optional<QByteArray> data)
    {
        Session& session = *m_session;
        const QString target = session.request->target;
        const qint64 oversize = session.request->oversize;
        session.request.reset();
        switch (session.stage) {
        case Stage::targets: {
            if (!data) {
                finishSession({});
                return;
            }
            session.offered = m_x->atomNames(*data);
            session.plan = TargetMapping::plan(session.offered);
            if (!session.plan.markers.isEmpty()) {
                finishSession(TargetMapping::markersOnly(session.plan.markers));
                return;
            }
            // An excluded application's content never enters the process: nothing but its
            // TARGETS is asked of it. The owner's program is found while it still owns the
            // selection, from the X server alone.
            session.ownerId = WindowIdentity::ofProcess(*m_x, session.owner);
            if (session.activeExcluded || names(excludedIds(), session.ownerId)) {
                finishSession({});
                return;
            }
            if (session.plan.hint) {
                session.stage = Stage::hint;
                request(*session.plan.hint, TargetMapping::smallLimit);
                return;
            }
            session.stage = Stage::content;
            break;
        }
        case Stage::hint:
            // A hint that gives no value may well be "secret": keep the content out.
            if (hintConceals(data)) {
                finishSession(TargetMapping::markersOnly({concealedType}));
                return;
            }
            session.stage = Stage::content;
            break;
        case Stage::content:
            // A source target is read before any content; one naming an excluded
            // application ends the reading there.
            if (data && target == sourceType && names(excludedIds(), QString::fromUtf8(*data))) {
                finishSession({});
                return;
            }
            if (data)
                session.fetched.insert(target, *data);
            else if (oversize >= 0)
                session.oversized.insert(target, oversize);
            break;
        }
        if (session.nextContent < session.plan.content.size()) {
            const auto& [next, limit] = session.plan.content.at(session.nextContent++);
            request(next, limit);
            return;
        }
        // An owner that names no source of its own is attributed to the program it belongs to.
        if (!session.fetched.contains(sourceType) && session.ownerId)
            session.fetched.insert(sourceType, session.ownerId->toUtf8());
        finishSession(TargetMapping::map(session.fetched, session.offered, session.plan, session.oversized));
    }

    void finishSession(MappedContent content)
    {
        const bool movesCount = m_session->movesCount;
        endSession();
        publish(std::move(content), movesCount);
    }

    // Owning and serving.

    void stamped(xcb_timestamp_t time)
    {
        if (!m_pendingWrite)
            return;
        WriteCommand command = std::move(*m_pendingWrite);
        m_pendingWrite.reset();
        const std::optional<HeldChange> held = std::exchange(m_heldChange, std::nullopt);
        xcb_connection_t* c = m_x->get();
        xcb_set_selection_owner(c, m_owner, m_selection, time);
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr);
        const bool owned = reply && reply->owner == m_owner;
        std::free(reply);
        if (!owned) {
            // A program took the selection after our timestamp; its change is on its way
            // and gets fetched, and so does one held meanwhile.
            m_queue.refuse(command.write);
            if (held)
                ownerChanged(*held);
            return;
        }
        m_server->own(command.offered, time);
        m_queue.held(command.write);
    }

    std::function<void()> m_dragStarted; // called on the engine's thread
    xcb_atom_t m_xdnd = XCB_NONE;
    EngineTiming m_timing;
    Selection m_which;
    bool m_watching = true; // what the engine's thread acts on
    std::unique_ptr<XcbConnection> m_x;
    uint8_t m_xfixesEvent = 0;
    xcb_atom_t m_selection = XCB_NONE;
    xcb_atom_t m_targets = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
    xcb_atom_t m_stampProperty = XCB_NONE;
    xcb_atom_t m_activeWindowAtom = XCB_NONE;
    mutable std::mutex m_excludedMutex;
    QSet<QString> m_excludedIds; // set from any thread, under the mutex
    QList<xcb_atom_t> m_pool;
    quint32 m_nextProperty = 0;
    xcb_window_t m_owner = XCB_NONE;

    std::optional<Session> m_session;
    QList<RetiredWindow> m_retired; // oldest first
    std::unique_ptr<SelectionServer> m_server;
    std::optional<WriteCommand> m_pendingWrite;
    quint64 m_takenWrite = 0;
    std::optional<HeldChange> m_heldChange;

    std::atomic<quint64> m_settleAsked{0};
    quint64 m_settleSent = 0;  // the last ticket whose round trip is done (engine thread)
    quint64 m_settledSeen = 0; // the last ticket told as settled (engine thread)
    std::mutex m_settleMutex;
    std::condition_variable m_settleDone;
    quint64 m_settled = 0; // under m_settleMutex
};

ClipboardEngine::ClipboardEngine(std::function<void()> published, std::function<void(quint64, bool)> answered,
                                 EngineTiming timing, Selection selection)
    : m_worker(std::make_unique<Worker>(std::move(published), std::move(answered), timing, selection))
{
}

ClipboardEngine::~ClipboardEngine() = default;

bool ClipboardEngine::start()
{
    return m_worker->start();
}

void ClipboardEngine::watchDrags(std::function<void()> started)
{
    m_worker->watchDrags(std::move(started));
}

std::optional<bool> ClipboardEngine::pointerButtonsDown() const
{
    return m_worker->pointerButtonsDown();
}

bool ClipboardEngine::settleChanges(int limitMs)
{
    return m_worker->settle(limitMs);
}

EngineThread& ClipboardEngine::thread() const
{
    return *m_worker;
}

void ClipboardEngine::setExcludedIds(const QSet<QString>& ids)
{
    m_worker->setExcludedIds(ids);
}

} // namespace brimlet
