// SPDX-License-Identifier: MIT
#include "platform/wayland/DataControlEngine.h"

#include "capture/PasteboardTypes.h"
#include "capture/PrivacyRules.h"
#include "capture/WriteQueue.h"
#include "ext-data-control-v1-client-protocol.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

namespace brimlet {

namespace {

using Clock = std::chrono::steady_clock;

const QString extName = QStringLiteral("ext-data-control-v1");
const QString wlrName = QStringLiteral("wlr-data-control-unstable-v1");

// Bytes moved per read or write call; a large pipe saves wake-ups on 16 MiB images.
constexpr qsizetype chunkSize = 256 * 1024;
constexpr int pipeSize = 1024 * 1024;

// What the engine hears from a data-control binding, whichever protocol it is.
class DataControlEvents {
public:
    virtual ~DataControlEvents() = default;
    virtual void dataOffer(void* offer) = 0;
    virtual void offerType(void* offer, const char* mime) = 0;
    virtual void selection(void* offer) = 0;
    virtual void primarySelection(void* offer) = 0;
    virtual void finished() = 0;
    virtual void send(void* source, const char* mime, int fd) = 0;
    virtual void cancelled(void* source) = 0;
};

// One bound data-control manager with its device on a seat. The ext and wlr protocols
// have the same requests and events; only their generated names differ. Offers and
// sources are passed around as opaque handles.
class DataControl {
public:
    virtual ~DataControl() = default;
    virtual QString name() const = 0;
    virtual void* createSource(const QList<QByteArray>& types) = 0;
    virtual void setSelection(void* source) = 0;
    // Whether the bound version has the primary selection.
    virtual bool hasPrimarySelection() const = 0;
    virtual void setPrimarySelection(void* source) = 0;
    virtual void destroySource(void* source) = 0;
    virtual void receive(void* offer, const QByteArray& mime, int fd) = 0;
    virtual void destroyOffer(void* offer) = 0;
};

struct ExtProtocol {
    using Manager = ext_data_control_manager_v1;
    using Device = ext_data_control_device_v1;
    using Source = ext_data_control_source_v1;
    using Offer = ext_data_control_offer_v1;
    using DeviceListener = ext_data_control_device_v1_listener;
    using SourceListener = ext_data_control_source_v1_listener;
    static constexpr const wl_interface* interface = &ext_data_control_manager_v1_interface;
    static constexpr uint32_t version = 1;
    static const QString& name() { return extName; }
    static Device* getDevice(Manager* m, wl_seat* s) { return ext_data_control_manager_v1_get_data_device(m, s); }
    static Source* createSource(Manager* m) { return ext_data_control_manager_v1_create_data_source(m); }
    static void destroyManager(Manager* m) { ext_data_control_manager_v1_destroy(m); }
    static int listen(Device* d, const DeviceListener* l, void* data)
    {
        return ext_data_control_device_v1_add_listener(d, l, data);
    }
    static void setSelection(Device* d, Source* s) { ext_data_control_device_v1_set_selection(d, s); }
    static constexpr uint32_t primarySince = 1;
    static void setPrimarySelection(Device* d, Source* s) { ext_data_control_device_v1_set_primary_selection(d, s); }
    static void destroyDevice(Device* d) { ext_data_control_device_v1_destroy(d); }
    static int listen(Source* s, const SourceListener* l, void* data)
    {
        return ext_data_control_source_v1_add_listener(s, l, data);
    }
    static void offer(Source* s, const char* mime) { ext_data_control_source_v1_offer(s, mime); }
    static void destroySource(Source* s) { ext_data_control_source_v1_destroy(s); }
    static void receive(Offer* o, const char* mime, int fd) { ext_data_control_offer_v1_receive(o, mime, fd); }
    static void destroyOffer(Offer* o) { ext_data_control_offer_v1_destroy(o); }
};

struct WlrProtocol {
    using Manager = zwlr_data_control_manager_v1;
    using Device = zwlr_data_control_device_v1;
    using Source = zwlr_data_control_source_v1;
    using Offer = zwlr_data_control_offer_v1;
    using DeviceListener = zwlr_data_control_device_v1_listener;
    using SourceListener = zwlr_data_control_source_v1_listener;
    static constexpr const wl_interface* interface = &zwlr_data_control_manager_v1_interface;
    // Version 2 adds the primary selection; the clipboard itself is the same in both.
    static constexpr uint32_t version = 2;
    static const QString& name() { return wlrName; }
    static Device* getDevice(Manager* m, wl_seat* s) { return zwlr_data_control_manager_v1_get_data_device(m, s); }
    static Source* createSource(Manager* m) { return zwlr_data_control_manager_v1_create_data_source(m); }
    static void destroyManager(Manager* m) { zwlr_data_control_manager_v1_destroy(m); }
    static int listen(Device* d, const DeviceListener* l, void* data)
    {
        return zwlr_data_control_device_v1_add_listener(d, l, data);
    }
    static void setSelection(Device* d, Source* s) { zwlr_data_control_device_v1_set_selection(d, s); }
    static constexpr uint32_t primarySince = 2;
    static void setPrimarySelection(Device* d, Source* s) { zwlr_data_control_device_v1_set_primary_selection(d, s); }
    static void destroyDevice(Device* d) { zwlr_data_control_device_v1_destroy(d); }
    static int listen(Source* s, const SourceListener* l, void* data)
    {
        return zwlr_data_control_source_v1_add_listener(s, l, data);
    }
    static void offer(Source* s, const char* mime) { zwlr_data_control_source_v1_offer(s, mime); }
    static void destroySource(Source* s) { zwlr_data_control_source_v1_destroy(s); }
    static void receive(Offer* o, const char* mime, int fd) { zwlr_data_control_offer_v1_receive(o, mime, fd); }
    static void destroyOffer(Offer* o) { zwlr_data_control_offer_v1_destroy(o); }
};

template <class P> class DataControlOf final : public DataControl {
public:
    DataControlOf(wl_registry* registry, uint32_t global, uint32_t offered, wl_seat* seat, DataControlEvents* events)
        : m_events(events)
        , m_version(std::min(offered, P::version))
    {
        m_manager = static_cast<typename P::Manager*>(wl_registry_bind(registry, global, P::interface, m_version));
        m_device = P::getDevice(m_manager, seat);
        P::listen(m_device, &deviceListener, this);
    }

    ~DataControlOf() override
    {
        P::destroyDevice(m_device);
        P::destroyManager(m_manager);
    }

    QString name() const override { return P::name(); }

    void* createSource(const QList<QByteArray>& types) override
    {
        typename P::Source* source = P::createSource(m_manager);
        P::listen(source, &sourceListener, this);
        for (const QByteArray& type : types)
            P::offer(source, type.constData());
        return source;
    }

    void setSelection(void* source) override { P::setSelection(m_device, static_cast<typename P::Source*>(source)); }

    bool hasPrimarySelection() const override { return m_version >= P::primarySince; }

    void setPrimarySelection(void* source) override
    {
        P::setPrimarySelection(m_device, static_cast<typename P::Source*>(source));
    }

    void destroySource(void* source) override { P::destroySource(static_cast<typename P::Source*>(source)); }

    void receive(void* offer, const QByteArray& mime, int fd) override
    {
        P::receive(static_cast<typename P::Offer*>(offer), mime.constData(), fd);
    }

    void destroyOffer(void* offer) override { P::destroyOffer(static_cast<typename P::Offer*>(offer)); }

private:
    static DataControlEvents* events(void* data) { return static_cast<DataControlOf*>(data)->m_events; }

    static void onDataOffer(void* data, typename P::Device*, typename P::Offer* offer)
    {
        // An offer may list its types by the thousand, all in one burst that the compositor
        // drops a client for not reading in time: they are taken without a libffi call each.
        wl_proxy_add_dispatcher(reinterpret_cast<wl_proxy*>(offer), &offerDispatcher, nullptr, data);
        events(data)->dataOffer(offer);
    }
    static void onSelection(void* data, typename P::Device*, typename P::Offer* offer)
    {
        events(data)->selection(offer);
    }
    static void onFinished(void* data, typename P::Device*) { events(data)->finished(); }
    static void onPrimarySelection(void* data, typename P::Device*, typename P::Offer* offer)
    {
        events(data)->primarySelection(offer);
    }
    // The offer's one event, "offer" (opcode 0), carries one MIME type.
    static int offerDispatcher(const void*, void* target, uint32_t opcode, const wl_message*, wl_argument* args)
    {
        if (opcode == 0 && args[0].s)
            events(wl_proxy_get_user_data(static_cast<wl_proxy*>(target)))->offerType(target, args[0].s);
        return 0;
    }
    static void onSend(void* data, typename P::Source* source, const char* mime, int32_t fd)
    {
        events(data)->send(source, mime, fd);
    }
    static void onCancelled(void* data, typename P::Source* source) { events(data)->cancelled(source); }

    static constexpr
        typename P::DeviceListener deviceListener{&onDataOffer, &onSelection, &onFinished, &onPrimarySelection};
    static constexpr typename P::SourceListener sourceListener{&onSend, &onCancelled};

    DataControlEvents* m_events;
    uint32_t m_version;
    typename P::Manager* m_manager = nullptr;
    typename P::Device* m_device = nullptr;
};

// The globals a connection's registry announced.
struct Globals {
    uint32_t seat = 0;
    uint32_t ext = 0;
    uint32_t extVersion = 0;
    uint32_t wlr = 0;
    uint32_t wlrVersion = 0;

    static void added(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version)
    {
        auto* self = static_cast<Globals*>(data);
        const QByteArray id(interface);
        if (id == wl_seat_interface.name && self->seat == 0) {
            self->seat = name;
        } else if (id == ext_data_control_manager_v1_interface.name) {
            self->ext = name;
            self->extVersion = version;
        } else if (id == zwlr_data_control_manager_v1_interface.name) {
            self->wlr = name;
            self->wlrVersion = version;
        }
    }
    static void removed(void*, wl_registry*, uint32_t) {}
    static constexpr wl_registry_listener listener{&added, &removed};

    std::optional<QString> protocol() const
    {
        if (seat == 0)
            return std::nullopt;
        if (ext != 0)
            return extName;
        if (wlr != 0)
            return wlrName;
        return std::nullopt;
    }
};

// The compositor named by WAYLAND_DISPLAY; none when it names none. libwayland would fall
// back to "wayland-0", which outside a Wayland session is no desktop of the user's.
wl_display* connectToSession()
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return nullptr;
    return wl_display_connect(nullptr);
}

// The types an offer lists, as far as they are kept: an owner may list any number of
// them. An X11 owner's TARGETS are read up to 64 KiB, as many atoms as this.
constexpr qsizetype maxOfferTypes = 16384;
// How long an offer's types may stop coming before the board asks whether it is still heard.
constexpr std::chrono::milliseconds silenceLimit{200};

struct OfferTypes {
    QStringList kept; // those the plan looks at, in the order offered
    qsizetype seen = 0;
};

// One pipe being read from the owner of the selection.
struct PipeRead {
    QString type;
    int fd = -1;
    qsizetype limit = 0;
    QByteArray data;
    Clock::time_point stepDeadline;
    Clock::time_point endDeadline;
    qint64 oversize = -1; // over the limit: its size once read to the end, 0 until then
    qint64 counted = 0;   // over the limit: the bytes read so far
};

enum class Stage { hint, content, settling };

// The reading that follows one selection change.
struct Session {
    void* offer = nullptr;
    QStringList types;
    bool movesCount = true;
    Stage stage = Stage::content;
    FetchPlan plan;
    qsizetype nextContent = 0;
    QHash<QString, QByteArray> fetched;
    QHash<QString, qint64> oversized; // content types over their limit, with their sizes (0: unknown)
    std::optional<PipeRead> read;
    wl_callback* settle = nullptr;
    int settleRounds = 0; // round trips left before the read is published
};

// A transfer we serve to one requestor.
struct PipeWrite {
    int fd = -1;
    QByteArray data;
    qsizetype offset = 0;
    Clock::time_point deadline;
};

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

class DataControlEngine::Worker final : public EngineThread, public DataControlEvents {
public:
    Worker(std::function<void()> published, std::function<void(quint64, bool)> answered, DataControlTiming timing,
           Selection selection)
        : EngineThread(std::move(published), std::move(answered))
        , m_timing(timing)
        , m_which(selection)
    {
    }

    ~Worker() override
    {
        stopThread();
        disconnect();
    }

    bool start()
    {
        if (!connect())
            return false;
        // A wlr binding before version 2 has no primary selection to follow.
        if (m_which == Selection::primary && !m_control->hasPrimarySelection())
            return false;
        m_watching = m_watched.load();
        // The device announces the current selection at once; what is on the clipboard at
        // start is shown without counting as a change.
        if (wl_display_roundtrip(m_display) < 0)
            return false;
        if (!m_sawSelection)
            publish({}, false);
        m_started = true;
        m_name = m_control->name();
        return launch([this] { run(); });
    }

    QString protocolName() const { return m_name; }

    void setExcludedIds(const QSet<QString>& ids)
    {
        const std::lock_guard lock(m_excludedMutex);
        m_excludedIds = ids;
    }

private:
    // What the engine read becomes the snapshot unless a newer write of ours was published.
    void publish(MappedContent content, bool movesCount)
    {
        m_published.publishFetched(std::move(content), movesCount, m_takenWrite);
    }

    void run()
    {
        // A requestor that closes its end early must cost us an EPIPE, not the process.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

        while (!m_stop) {
            if (!turn() && !recover()) {
                lost();
                return;
            }
        }
    }

    // One turn of the loop: commands, deadlines, then whatever the compositor, the queue and
    // the pipes have for us. False when the connection failed.
    bool turn()
    {
        takeCommands();
        applyWatched();
        checkDeadlines();
        while (wl_display_prepare_read(m_display) != 0) {
            if (wl_display_dispatch_pending(m_display) < 0)
                return false;
        }
        // A full socket buffer is flushed once the compositor reads; poll for it.
        const int flush = wl_display_flush(m_display);
        const bool flushed = flush >= 0 || errno == EAGAIN;
        const bool pending = flush < 0 && errno == EAGAIN;

        std::vector<pollfd> fds;
        fds.push_back({wl_display_get_fd(m_display), static_cast<short>(POLLIN | (pending ? POLLOUT : 0)), 0});
        fds.push_back({m_queue.fd(), POLLIN, 0});
        const bool reading = m_session && m_session->read;
        if (reading)
            fds.push_back({m_session->read->fd, POLLIN, 0});
        const std::size_t firstWrite = fds.size();
        for (const PipeWrite& out : std::as_const(m_writes))
            fds.push_back({out.fd, POLLOUT, 0});

        if (!flushed || ::poll(fds.data(), fds.size(), pollTimeout()) < 0) {
            wl_display_cancel_read(m_display);
            return flushed && errno == EINTR;
        }
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            if (wl_display_read_events(m_display) < 0)
                return false;
            m_lastHeard = Clock::now();
        } else {
            wl_display_cancel_read(m_display);
        }
        // A watch change made before these events arrived must decide how they are
        // followed: a selection offered after watching stopped is never read.
        if (fds[1].revents & POLLIN)
            m_queue.drain();
        applyWatched();
        if (wl_display_dispatch_pending(m_display) < 0)
            return false;
        // Events may have replaced the session or ended writes; look at fds of those
        // still in place only.
        if (reading && m_session && m_session->read && m_session->read->fd == fds[2].fd &&
            (fds[2].revents & (POLLIN | POLLHUP | POLLERR)))
            readAvailable();
        for (std::size_t i = firstWrite; i < fds.size(); ++i) {
            if (fds[i].revents == 0)
                continue;
            for (qsizetype w = 0; w < m_writes.size(); ++w) {
                if (m_writes.at(w).fd == fds[i].fd) {
                    writeAvailable(w);
                    break;
                }
            }
        }
        return true;
    }

    // Binds the data-control protocol on a new connection; false without a compositor or
    // protocol.
    bool connect()
    {
        m_display = connectToSession();
        if (!m_display)
            return false;
        m_registry = wl_display_get_registry(m_display);
        m_globals = {};
        wl_registry_add_listener(m_registry, &Globals::listener, &m_globals);
        if (wl_display_roundtrip(m_display) < 0 || !m_globals.protocol())
            return false;
        m_seat = static_cast<wl_seat*>(wl_registry_bind(m_registry, m_globals.seat, &wl_seat_interface, 1));
        if (m_globals.ext != 0)
            m_control = std::make_unique<DataControlOf<ExtProtocol>>(m_registry, m_globals.ext, m_globals.extVersion,
                                                                     m_seat, this);
        else
            m_control = std::make_unique<DataControlOf<WlrProtocol>>(m_registry, m_globals.wlr, m_globals.wlrVersion,
                                                                     m_seat, this);
        return true;
    }

    // Lets go of the connection and everything on it.
    void disconnect()
    {
        endSession();
        dropIdleOffer();
        for (PipeWrite& out : m_writes)
            closeFd(out.fd);
        m_writes.clear();
        if (m_offerSync)
            wl_callback_destroy(m_offerSync);
        m_offerSync = nullptr;
        m_offerOpen = false;
        if (m_source)
            m_control->destroySource(m_source);
        m_source = nullptr;
        m_served.clear();
        for (void* offer : m_offers.keys())
            m_control->destroyOffer(offer);
        m_offers.clear();
        m_control.reset();
        if (m_seat)
            wl_seat_destroy(m_seat);
        m_seat = nullptr;
        if (m_registry)
            wl_registry_destroy(m_registry);
        m_registry = nullptr;
        if (m_display)
            wl_display_disconnect(m_display);
        m_display = nullptr;
    }

    // The compositor drops a client that does not take an offer's burst of type events as
    // fast as it sends them (libwayland's server keeps no more than the socket holds): it
    // closes the connection, or sends it nothing more until its next request. The board
    // then follows the selection on a new connection, which is told the current selection
    // at once. While each new connection fails in the same way (that offer is still the
    // selection), the next one waits a little longer, up to a quarter of a second.
    bool recover()
    {
        disconnect();
        if (m_recoveries > 0) {
            const int waitMs = std::min(250, 25 << std::min(m_recoveries, 4));
            pollfd wake{m_queue.fd(), POLLIN, 0};
            ::poll(&wake, 1, waitMs);
        }
        ++m_recoveries;
        if (m_stop || !connect())
            return false;
        return !(m_which == Selection::primary && !m_control->hasPrimarySelection());
    }

    // An offer whose selection event has not come, with nothing heard for a while: the
    // compositor may have given up on us. A request tells: a compositor that gave up closes
    // the connection when it reads it. Asked only once the compositor has nothing more to
    // send, since a request answered into a full socket is what it gives up on.
    void askWhetherHeard()
    {
        m_offerSync = wl_display_sync(m_display);
        wl_callback_add_listener(m_offerSync, &offerSyncListener, this);
    }

    std::optional<Clock::time_point> heardDeadline() const
    {
        if (!m_offerOpen || m_offerSync)
            return std::nullopt;
        return m_lastHeard + silenceLimit;
    }

    static void offerSynced(void* data, wl_callback* callback, uint32_t)
    {
        auto* self = static_cast<Worker*>(data);
        wl_callback_destroy(callback);
        if (self->m_offerSync == callback)
            self->m_offerSync = nullptr;
    }
    static constexpr wl_callback_listener offerSyncListener{&offerSynced};

    // The compositor went away: nothing can be read or written again, and the thread ends
    // rather than spinning on a dead socket.
    void lost()
    {
        endSession();
        for (PipeWrite& out : m_writes)
            closeFd(out.fd);
        m_writes.clear();
        connectionLost();
    }

    int pollTimeout() const
    {
        std::optional<Clock::time_point> next;
        const auto consider = [&next](Clock::time_point t) {
            if (!next || t < *next)
                next = t;
        };
        if (m_session && m_session->read) {
            consider(m_session->read->stepDeadline);
            consider(m_session->read->endDeadline);
        }
        for (const PipeWrite& out : m_writes)
            consider(out.deadline);
        if (const std::optional<Clock::time_point> heard = heardDeadline())
            consider(*heard);
        if (!next)
            return -1;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()).count();
        return wait < 0 ? 0 : static_cast<int>(wait) + 1;
    }

    void checkDeadlines()
    {
        const Clock::time_point now = Clock::now();
        if (const std::optional<Clock::time_point> heard = heardDeadline(); heard && now >= *heard)
            askWhetherHeard();
        if (m_session && m_session->read &&
            (now >= m_session->read->stepDeadline || now >= m_session->read->endDeadline))
            readDone(std::nullopt);
        for (qsizetype i = m_writes.size() - 1; i >= 0; --i) {
            if (now >= m_writes.at(i).deadline)
                finishWrite(i);
        }
    }

    // Events of the selection.

    void dataOffer(void* offer) override
    {
        m_offers.insert(offer, {});
        m_offerOpen = true;
    }

    // Called once per type of an offer, thousands of times for some: only the types the
    // plan looks at are kept, and those beyond the limit are not looked at.
    void offerType(void* offer, const char* mime) override
    {
        const auto it = m_offers.find(offer);
        if (it == m_offers.end() || ++it->seen > maxOfferTypes)
            return;
        const QByteArrayView name(mime);
        if (MimeMapping::isPlanned(name))
            it->kept.append(QString::fromUtf8(name));
    }

    void selection(void* offer) override
    {
        offerClosed();
        if (m_which == Selection::clipboard)
            followed(offer);
        else
            ignored(offer);
    }

    void primarySelection(void* offer) override
    {
        offerClosed();
        if (m_which == Selection::primary)
            followed(offer);
        else
            ignored(offer);
    }

    // A selection event ends the offer before it: the compositor kept up with us.
    void offerClosed()
    {
        m_offerOpen = false;
        m_recoveries = 0;
    }

    // The other selection's offers are destroyed unread.
    void ignored(void* offer)
    {
        if (offer && m_offers.remove(offer) > 0)
            m_control->destroyOffer(offer);
    }

    void followed(void* offer)
    {
        m_sawSelection = true;
        const QStringList types = m_offers.take(offer).kept;
        dropIdleOffer();
        // While our source is alive the selection is our own: its content was published
        // when it was written, and it is not a new change.
        if (m_source) {
            if (offer)
                m_control->destroyOffer(offer);
            return;
        }
        // A change made after watching was asked for is counted even when this thread has
        // not applied the watch yet: the caller may change the selection right after asking.
        if (!m_watching && m_watched.load())
            m_watching = true;
        // Unwatched, the offer is kept unread for when watching begins; meanwhile the
        // content is simply unknown.
        if (!m_watching) {
            m_idleOffer = offer;
            m_idleTypes = types;
            publish({}, m_started);
            return;
        }
        startSession(offer, types, m_started);
    }

    void dropIdleOffer()
    {
        if (m_idleOffer)
            m_control->destroyOffer(m_idleOffer);
        m_idleOffer = nullptr;
        m_idleTypes.clear();
    }

    // Follows the watched flag set from the caller's thread. What is selected when watching
    // begins is shown without counting as a change, as at start.
    void applyWatched()
    {
        const bool watched = m_watched.load();
        if (watched == m_watching)
            return;
        m_watching = watched;
        if (!watched) {
            // The offer being read is kept unread for later, like any other while unwatched.
            if (m_session && m_session->offer) {
                m_idleOffer = std::exchange(m_session->offer, nullptr);
                m_idleTypes = m_session->types;
            }
            endSession();
            if (!m_source)
                publish({}, false);
            return;
        }
        if (m_source)
            return;
        void* offer = std::exchange(m_idleOffer, nullptr);
        const QStringList types = std::exchange(m_idleTypes, {});
        startSession(offer, types, false);
    }

    void finished() override
    {
        // The device is gone (its seat was removed): nothing more can be followed.
        m_stop = true;
        lost();
    }

    // Reading from the owner.

    void startSession(void* offer, const QStringList& types, bool movesCount)
    {
        endSession();
        if (!offer) {
            publish({}, movesCount);
            return;
        }
        Session session;
        session.offer = offer;
        session.types = types;
        session.movesCount = movesCount;
        session.plan = MimeMapping::plan(types);
        m_session = std::move(session);
        if (!m_session->plan.markers.isEmpty()) {
            finishSession(MimeMapping::markersOnly(m_session->plan.markers));
            return;
        }
        if (m_session->plan.hint) {
            m_session->stage = Stage::hint;
            if (!startRead(*m_session->plan.hint, MimeMapping::smallLimit))
                finishSession(MimeMapping::markersOnly({concealedType}));
            return;
        }
        nextRead();
    }

    void endSession()
    {
        if (!m_session)
            return;
        if (m_session->read)
            closeFd(m_session->read->fd);
        if (m_session->settle)
            wl_callback_destroy(m_session->settle);
        if (m_session->offer)
            m_control->destroyOffer(m_session->offer);
        m_session.reset();
    }

    // Asks the owner for one type; false when no pipe could be had.
    bool startRead(const QString& type, qsizetype limit)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) < 0)
            return false;
        // Only our end is non-blocking: an owner handed a non-blocking end may take a full
        // pipe for the end of its data, and what we read would be cut short.
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        if (limit > chunkSize)
            ::fcntl(fds[0], F_SETPIPE_SZ, pipeSize);
        // The request carries a duplicate of the write end; ours must close, or the read
        // never sees the end of the data.
        m_control->receive(m_session->offer, type.toUtf8(), fds[1]);
        ::close(fds[1]);
        PipeRead read;
        read.type = type;
        read.fd = fds[0];
        read.limit = limit;
        const Clock::time_point now = Clock::now();
        read.stepDeadline = now + m_timing.readStep;
        read.endDeadline = now + m_timing.readTransfer;
        m_session->read = std::move(read);
        return true;
    }

    void readAvailable()
    {
        PipeRead& current = *m_session->read;
        if (current.oversize >= 0) {
            countAvailable(current);
            return;
        }
        for (;;) {
            const qsizetype room = std::min(chunkSize, current.limit - current.data.size() + 1);
            const qsizetype before = current.data.size();
            current.data.resize(before + room);
            const ssize_t got = ::read(current.fd, current.data.data() + before, static_cast<size_t>(room));
            current.data.resize(before + std::max<ssize_t>(got, 0));
            if (got > 0) {
                if (current.data.size() > current.limit) {
                    current.oversize = 0;
                    if (m_session->stage != Stage::content) {
                        readDone(std::nullopt);
                        return;
                    }
                    // The rest is counted, not kept, so the user can be told how large it was.
                    current.counted = current.data.size();
                    current.data = QByteArray();
                    countAvailable(current);
                    return;
                }
                continue;
            }
            if (got == 0) {
                QByteArray data = std::move(current.data);
                readDone(std::move(data));
                return;
            }
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN) {
                readDone(std::nullopt);
                return;
            }
            current.stepDeadline = Clock::now() + m_timing.readStep;
            return;
        }
    }

    // Reads what content over its limit has ready, keeping only the count; its size is known
    // once the owner closes the pipe, unless it goes on past many times the limit.
    void countAvailable(PipeRead& current)
    {
        std::array<char, 64 * 1024> scratch;
        for (;;) {
            const ssize_t got = ::read(current.fd, scratch.data(), scratch.size());
            if (got > 0) {
                current.counted += got;
                if (current.counted > 16 * qint64(current.limit)) {
                    readDone(std::nullopt);
                    return;
                }
                continue;
            }
            if (got == 0) {
                current.oversize = current.counted;
                readDone(std::nullopt);
                return;
            }
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN) {
                readDone(std::nullopt);
                return;
            }
            current.stepDeadline = Clock::now() + m_timing.readStep;
            return;
        }
    }

    // One read has its answer (or none, after an error, the size limit or a deadline).
    void readDone(std::optional<QByteArray> data)
    {
        Session& session = *m_session;
        const QString type = session.read->type;
        const qint64 oversize = session.read->oversize;
        closeFd(session.read->fd);
        session.read.reset();
        if (session.stage == Stage::hint) {
            // A hint that gives no value may well be "secret": keep the content out.
            if (hintConceals(data)) {
                finishSession(MimeMapping::markersOnly({concealedType}));
                return;
            }
            session.stage = Stage::content;
        } else if (data && type == sourceType && namesExcluded(QString::fromUtf8(*data))) {
            // The source type is read before any content: an excluded application's
            // content is never asked for.
            finishSession({});
            return;
        } else if (data) {
            session.fetched.insert(type, *data);
        } else if (oversize >= 0) {
            session.oversized.insert(type, oversize);
        }
        nextRead();
    }

    bool namesExcluded(const QString& id) const
    {
        const std::lock_guard lock(m_excludedMutex);
        return m_excludedIds.contains(id.toLower());
    }

    void nextRead()
    {
        Session& session = *m_session;
        while (session.nextContent < session.plan.content.size()) {
            const auto& [next, limit] = session.plan.content.at(session.nextContent++);
            if (startRead(next, limit))
                return;
        }
        // An owner that dies mid-write ends its pipe like one that is done. The compositor
        // replaces its selection as it notices, which it may do after answering a round trip
        // it read in the same wake-up as the owner's hang-up; a second round trip, asked
        // once the first is answered, comes after that, and so does the replacement.
        session.stage = Stage::settling;
        session.settleRounds = 2;
        settle();
    }

    void settle()
    {
        Session& session = *m_session;
        --session.settleRounds;
        session.settle = wl_display_sync(m_display);
        wl_callback_add_listener(session.settle, &settleListener, this);
    }

    static void settled(void* data, wl_callback* callback, uint32_t)
    {
        auto* self = static_cast<Worker*>(data);
        if (!self->m_session || self->m_session->settle != callback) {
            wl_callback_destroy(callback);
            return;
        }
        self->m_session->settle = nullptr;
        wl_callback_destroy(callback);
        if (self->m_session->settleRounds > 0) {
            self->settle();
            return;
        }
        const Session& session = *self->m_session;
        self->finishSession(MimeMapping::map(session.fetched, session.types, session.plan, session.oversized));
    }
    static constexpr wl_callback_listener settleListener{&settled};

    void finishSession(MappedContent content)
    {
        const bool movesCount = m_session->movesCount;
        endSession();
        publish(std::move(content), movesCount);
    }

    // Owning and serving.

    void takeCommands()
    {
        for (WriteCommand& command : m_queue.take()) {
            m_takenWrite = command.write;
            if (!m_running) {
                m_queue.refuse(command.write);
                continue;
            }
            QList<QByteArray> names;
            for (const OfferedType& type : std::as_const(command.offered))
                names.append(type.name);
            void* source = m_control->createSource(names);
            if (m_which == Selection::primary)
                m_control->setPrimarySelection(source);
            else
                m_control->setSelection(source);
            // The old source's cancellation may still be on its way; it no longer matters.
            if (m_source)
                m_control->destroySource(m_source);
            m_source = source;
            m_served = std::move(command.offered);
            // Our write, published already, is newer than whatever was being read.
            endSession();
            dropIdleOffer();
            m_queue.held(command.write);
        }
    }

    void send(void* source, const char* mime, int fd) override
    {
        const QByteArray name(mime);
        if (source == m_source) {
            for (const OfferedType& type : std::as_const(m_served)) {
                if (type.name != name)
                    continue;
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
                m_writes.append({fd, type.data, 0, Clock::now() + m_timing.serveStep});
                writeAvailable(m_writes.size() - 1);
                return;
            }
        }
        ::close(fd);
    }

    void cancelled(void* source) override
    {
        // Another client owns the selection now; transfers already under way finish.
        if (source == m_source) {
            m_source = nullptr;
            m_served.clear();
        }
        m_control->destroySource(source);
    }

    void writeAvailable(qsizetype index)
    {
        PipeWrite& out = m_writes[index];
        while (out.offset < out.data.size()) {
            const qsizetype length = std::min(chunkSize, out.data.size() - out.offset);
            const ssize_t written = ::write(out.fd, out.data.constData() + out.offset, static_cast<size_t>(length));
            if (written > 0) {
                out.offset += written;
                out.deadline = Clock::now() + m_timing.serveStep;
                continue;
            }
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0 && errno == EAGAIN)
                return;
            break; // EPIPE: the requestor gave up
        }
        finishWrite(index);
    }

    void finishWrite(qsizetype index)
    {
        closeFd(m_writes[index].fd);
        m_writes.removeAt(index);
        // The blocked SIGPIPE of a broken pipe stays pending on this thread; take it.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        const timespec none{0, 0};
        while (::sigtimedwait(&pipeSignal, nullptr, &none) == SIGPIPE) {
        }
    }

    DataControlTiming m_timing;
    Selection m_which;
    bool m_watching = true;      // what the engine's thread acts on
    void* m_idleOffer = nullptr; // the latest offer while unwatched, unread
    QStringList m_idleTypes;
    wl_display* m_display = nullptr;
    Globals m_globals; // filled by the registry for as long as it lives
    wl_callback* m_offerSync = nullptr;
    bool m_offerOpen = false; // an offer's selection event is still to come
    Clock::time_point m_lastHeard;
    int m_recoveries = 0; // new connections since one last kept up with an offer
    wl_registry* m_registry = nullptr;
    wl_seat* m_seat = nullptr;
    std::unique_ptr<DataControl> m_control;
    QString m_name;
    bool m_sawSelection = false;
    bool m_started = false;

    QHash<void*, OfferTypes> m_offers;
    std::optional<Session> m_session;
    void* m_source = nullptr;
    QList<OfferedType> m_served;
    QList<PipeWrite> m_writes;

    mutable std::mutex m_excludedMutex;
    QSet<QString> m_excludedIds; // set from any thread, under the mutex

    quint64 m_takenWrite = 0;
};

DataControlEngine::DataControlEngine(std::function<void()> published, std::function<void(quint64, bool)> answered,
                                     DataControlTiming timing, Selection selection)
    : m_worker(std::make_unique<Worker>(std::move(published), std::move(answered), timing, selection))
{
}

DataControlEngine::~DataControlEngine() = default;

bool DataControlEngine::start()
{
    return m_worker->start();
}

QString DataControlEngine::protocolName() const
{
    return m_worker->protocolName();
}

EngineThread& DataControlEngine::thread() const
{
    return *m_worker;
}

void DataControlEngine::setExcludedIds(const QSet<QString>& ids)
{
    m_worker->setExcludedIds(ids);
}

std::optional<QString> probeDataControl()
{
    wl_display* display = connectToSession();
    if (!display)
        return std::nullopt;
    wl_registry* registry = wl_display_get_registry(display);
    Globals globals;
    wl_registry_add_listener(registry, &Globals::listener, &globals);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered ? globals.protocol() : std::nullopt;
}

} // namespace brimlet
