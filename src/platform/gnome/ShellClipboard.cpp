// SPDX-License-Identifier: MIT
#include "platform/gnome/ShellClipboard.h"

#include "capture/MimeTypes.h"
#include "capture/PasteboardTypes.h"
#include "capture/PrivacyRules.h"
#include "capture/PublishedSnapshot.h"
#include "platform/gnome/ShellBridge.h"
#include "platform/gnome/ShellDesktop.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace brimlet {

namespace {

// Deadlines of one read through the shell: the hint is small, content may be 16 MiB.
constexpr int hintTimeoutMs = 300;
constexpr int contentTimeoutMs = 3000;
// How long after a copy through our own Wayland clipboard its change notice may arrive
// (it takes some 20 ms) before the copy is taken for ignored.
constexpr int ownWriteNoticeMs = 1000;

// The one type the extension offers for a clip: what most applications paste.
const OfferedType& bestType(const QList<OfferedType>& offered)
{
    for (const QLatin1StringView prefix :
         {MimeTypes::imagePrefix, MimeTypes::uriList, MimeTypes::utf8PlainText, MimeTypes::plainText}) {
        for (const OfferedType& type : offered) {
            if (type.name.startsWith(prefix.latin1()))
                return type;
        }
    }
    return offered.first();
}

} // namespace

class ShellEngine final : public BoardEngine {
public:
    ShellEngine(ShellBridge& bridge, Selection selection, std::function<void()> published,
                std::function<void(quint64, bool)> answered)
        : m_bridge(bridge)
        , m_selection(selection == Selection::primary ? ShellBridge::primary : ShellBridge::clipboard)
        , m_published(std::move(published))
        , m_answered(std::move(answered))
        , m_watched(selection == Selection::clipboard)
    {
        QObject::connect(
            &m_bridge, &ShellBridge::changed, &m_bridge,
            [this](int which, quint64 serial, const QStringList& types, bool hasSource, const ShellWindowIds& ids) {
                if (which == m_selection)
                    changed(serial, types, hasSource, ids);
            });
        QObject::connect(&m_bridge, &ShellBridge::stateChanged, &m_bridge, [this] {
            if (m_bridge.isConnected())
                m_bridge.setWatched(m_selection, m_watched);
            else
                m_published.publish({}, true, false);
        });
        if (m_bridge.isConnected())
            m_bridge.setWatched(m_selection, m_watched);
    }

    bool isRunning() const override { return m_bridge.isConnected(); }

    void setWatched(bool watched) override
    {
        m_watched = watched;
        m_bridge.setWatched(m_selection, watched);
        if (!watched) {
            m_fetch.reset();
            m_published.publishFetched({}, false, m_published.writes());
        }
    }

    const PublishedSnapshot& snapshots() const override { return m_published; }

    qint64 clear() override { return m_published.publish({}, true); }

    std::optional<quint64> own(QList<OfferedType> offered, MappedContent content) override
    {
        if (!m_bridge.isConnected() || offered.isEmpty())
            return std::nullopt;
        const quint64 write = m_published.publishWrite(std::move(content));
        m_fetch.reset();
        if (QGuiApplication::focusWindow()) {
            // Our window has the keyboard, so the compositor takes a selection from us: it can
            // offer every type, markers included, which the extension cannot.
            auto* data = new QMimeData;
            for (const OfferedType& type : std::as_const(offered))
                data->setData(QString::fromUtf8(type.name), type.data);
            m_ownNotice = OwnNotice{QString::fromUtf8(offered.first().name), write};
            QGuiApplication::clipboard()->setMimeData(
                data, m_selection == ShellBridge::primary ? QClipboard::Selection : QClipboard::Clipboard);
            // The compositor ignores a selection set without a recent input event of ours
            // (a command-line copy while the panel is open): then the shell writes instead.
            QTimer::singleShot(ownWriteNoticeMs, &m_context, [this, write, type = bestType(offered)] {
                if (m_ownNotice && m_ownNotice->write == write) {
                    m_ownNotice.reset();
                    writeThroughShell(write, type);
                }
            });
            return write;
        }
        writeThroughShell(write, bestType(offered));
        return write;
    }

    void setExcludedIds(const QSet<QString>& ids) override { m_excluded = ids; }

private:
    struct Fetch {
        quint64 serial = 0;
        quint64 taken = 0;
        FetchPlan plan;
        qsizetype next = 0;
        QHash<QString, QByteArray> fetched;
        QString source;
        bool hasSource = false;
        QStringList types;
    };
    struct OwnNotice {
        QString firstType;
        quint64 write = 0;
    };

    void writeThroughShell(quint64 write, const OfferedType& type)
    {
        m_bridge.write(m_selection, QString::fromUtf8(type.name), type.data,
                       [this, write](bool taken) { m_answered(write, taken); });
    }

    void changed(quint64 serial, const QStringList& types, bool hasSource, const ShellWindowIds& ids)
    {
        if (!m_watched)
            return;
        if (m_ownNotice && types.contains(m_ownNotice->firstType)) {
            // The change our own Wayland copy made: already published as our write.
            m_answered(m_ownNotice->write, true);
            m_ownNotice.reset();
            return;
        }
        m_ownNotice.reset();
        // The shell offers its own copy of the text once the owner quits. A copy passed over
        // unread (an excluded application's, one behind a secret hint or a marker) cannot be
        // recognised by its content: it is known by coming next, with no owner, offering
        // nothing the copy did not.
        if (!hasSource && m_passedOver && !types.isEmpty() &&
            std::all_of(types.begin(), types.end(),
                        [this](const QString& type) { return m_passedOver->contains(type); }))
            return;
        // The owner leaving (no types) comes between the copy and the shell's own offer.
        if (!types.isEmpty())
            m_passedOver.reset();
        if (hasSource && excluded(ids))
            m_passedOver = types;
        Fetch fetch;
        fetch.serial = serial;
        fetch.taken = m_published.writes();
        fetch.plan = MimeMapping::plan(types);
        fetch.hasSource = hasSource;
        fetch.types = types;
        if (hasSource)
            fetch.source = ShellDesktop::applicationId(ids);
        m_fetch = std::move(fetch);
        // An excluded application's content is never asked for.
        if (types.isEmpty() || (hasSource && excluded(ids))) {
            finish({});
            return;
        }
        if (!m_fetch->plan.markers.isEmpty()) {
            m_passedOver = types;
            finish(MimeMapping::markersOnly(m_fetch->plan.markers));
            return;
        }
        if (m_fetch->plan.hint) {
            // Nothing but the hint is read until its value says the content may be kept. Until
            // then the copy counts as passed over: the owner may quit before the hint is
            // answered, and the shell's copy of its text must not be read in its place.
            m_passedOver = types;
            read(*m_fetch->plan.hint, MimeMapping::smallLimit, hintTimeoutMs, [this](std::optional<QByteArray> hint) {
                if (hintConceals(hint)) {
                    finish(MimeMapping::markersOnly({concealedType}));
                    return;
                }
                m_passedOver.reset();
                next();
            });
            return;
        }
        next();
    }

    bool excluded(const ShellWindowIds& ids) const
    {
        for (const QString& id : {ShellDesktop::applicationId(ids), ids.wmClass, ids.sandboxedId}) {
            if (!id.isEmpty() && m_excluded.contains(id.toLower()))
                return true;
        }
        return false;
    }

    void next()
    {
        Fetch& fetch = *m_fetch;
        if (fetch.next >= fetch.plan.content.size()) {
            // The shell offers a copy of its own once the owner quits: the same content
            // again is no new copy (and must not bring back one that was passed over).
            const bool again = !fetch.hasSource && !fetch.fetched.isEmpty() && fetch.fetched == m_lastFetched;
            if (!fetch.fetched.isEmpty())
                m_lastFetched = fetch.fetched;
            if (!fetch.source.isEmpty() && !fetch.fetched.contains(sourceType))
                fetch.fetched.insert(sourceType, fetch.source.toUtf8());
            finish(MimeMapping::map(fetch.fetched), !again);
            return;
        }
        const auto& [type, limit] = fetch.plan.content.at(fetch.next++);
        read(type, limit, contentTimeoutMs, [this, type](std::optional<QByteArray> data) {
            if (data)
                m_fetch->fetched.insert(type, *data);
            next();
        });
    }

    // Reads one type of the change being fetched; an answer for an older change is dropped.
    void read(const QString& type, qsizetype limit, int timeoutMs, std::function<void(std::optional<QByteArray>)> then)
    {
        const quint64 serial = m_fetch->serial;
        m_bridge.read(m_selection, serial, type, limit, timeoutMs,
                      [this, serial, then = std::move(then)](std::optional<QByteArray> data) {
                          if (m_fetch && m_fetch->serial == serial)
                              then(std::move(data));
                      });
    }

    void finish(MappedContent content, bool movesCount = true)
    {
        const quint64 taken = m_fetch->taken;
        m_fetch.reset();
        m_published.publishFetched(std::move(content), movesCount, taken);
    }

    ShellBridge& m_bridge;
    int m_selection;
    PublishedSnapshot m_published;
    std::function<void(quint64, bool)> m_answered;
    bool m_watched;
    std::optional<Fetch> m_fetch;
    std::optional<OwnNotice> m_ownNotice;
    QObject m_context;                        // for timers that must not outlive the engine
    QHash<QString, QByteArray> m_lastFetched; // the content types of the latest change read
    QSet<QString> m_excluded;                 // lower-case ids of excluded applications
    std::optional<QStringList> m_passedOver;  // the types of the latest change passed over unread
};

ShellClipboard::ShellClipboard(ShellBridge& bridge, Selection selection, QObject* parent)
    : SnapshotBoard(parent)
    , m_bridge(bridge)
    , m_engine(std::make_unique<ShellEngine>(bridge, selection, publishedOnThisThread(), answeredOnThisThread()))
{
    setStarted(true);
}

ShellClipboard::~ShellClipboard() = default;

UserText ShellClipboard::deniedReason() const
{
    return shellBridgeExplanation(m_bridge.state());
}

BoardEngine& ShellClipboard::engine() const
{
    return *m_engine;
}

} // namespace brimlet
