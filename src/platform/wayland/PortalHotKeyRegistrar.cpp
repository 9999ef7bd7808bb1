// SPDX-License-Identifier: MIT
#include "platform/wayland/PortalHotKeyRegistrar.h"

#include "shortcut/HistoryShortcut.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <functional>

namespace {

// One entry of BindShortcuts' a(sa{sv}): an id and its options.
struct PortalShortcut {
    QString id;
    QVariantMap options;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.options;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.options;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

namespace brimlet {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString shortcutId = QStringLiteral("open-history");

// Asking whether the portal offers the interface may start the portal by activation;
// past this the desktop is taken to have none, rather than freezing the launch.
constexpr int offerDeadlineMs = 1500;

// The portal's own well-known application id for us, so a desktop can list the shortcut
// under Brimlet's name; the call is refused harmlessly by portals that do not know it.
const QString applicationId = QStringLiteral("me.zembrolastine.brimlet");

// Waits for one Response signal on a request object, then calls back once and goes away.
class PendingRequest final : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(uint response, const QVariantMap& results)>;

    PendingRequest(QDBusConnection bus, QString path, Done done, QObject* parent)
        : QObject(parent)
        , m_bus(std::move(bus))
        , m_path(std::move(path))
        , m_done(std::move(done))
    {
        m_bus.connect(portalService, m_path, requestInterface, QStringLiteral("Response"), this,
                      SLOT(response(uint, QVariantMap)));
    }

    ~PendingRequest() override
    {
        m_bus.disconnect(portalService, m_path, requestInterface, QStringLiteral("Response"), this,
                         SLOT(response(uint, QVariantMap)));
    }

    // The portal answered with another path than predicted (an older portal): listen there.
    void follow(const QString& path)
    {
        if (path == m_path) {
            return;
        }
        m_bus.disconnect(portalService, m_path, requestInterface, QStringLiteral("Response"), this,
                         SLOT(response(uint, QVariantMap)));
        m_path = path;
        m_bus.connect(portalService, m_path, requestInterface, QStringLiteral("Response"), this,
                      SLOT(response(uint, QVariantMap)));
    }

    // The call itself failed: answer as the portal does for an ended interaction.
    void fail() { response(2, {}); }

public slots:
    void response(uint code, const QVariantMap& results)
    {
        if (!m_done) {
            return;
        }
        Done done = std::move(m_done);
        m_done = nullptr;
        deleteLater();
        done(code, results);
    }

private:
    QDBusConnection m_bus;
    QString m_path;
    Done m_done;
};

QString portalKeyName(quint32 keyCode)
{
    const std::optional<QChar> label = labelForKeyCode(keyCode);
    return label ? QString(label->toLower()) : QString();
}

} // namespace

class PortalHotKeyRegistrar::Private final : public QObject {
    Q_OBJECT
public:
    struct Registration {
        HotKeyID id;
        QString trigger;
        QString sessionHandle; // known once CreateSession has answered
        bool bound = false;
    };

    Private()
        : bus(QDBusConnection::sessionBus())
    {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<QList<PortalShortcut>>();
    }

    ~Private() override
    {
        for (const Registration& registration : std::as_const(registrations)) {
            closeSession(registration.sessionHandle);
        }
    }

    // The sender part of the portal's predicted object paths: our unique name without the
    // colon, dots as underscores.
    QString senderPart() const { return bus.baseService().mid(1).replace(u'.', u'_'); }

    QString nextToken() { return QStringLiteral("brimlet%1").arg(++tokens); }

    bool checkOffered()
    {
        if (offered) {
            return *offered;
        }
        offered = false;
        if (!bus.isConnected()) {
            return false;
        }
        QDBusMessage get = QDBusMessage::createMethodCall(
            portalService, portalPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << shortcutsInterface << QStringLiteral("version");
        const QDBusMessage reply = bus.call(get, QDBus::Block, offerDeadlineMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return false;
        }
        const uint version = reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt();
        offered = version >= 1;
        if (*offered) {
            registerApplication();
            bus.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                        SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
        }
        return *offered;
    }

    // Host applications are named to the portal before their first request; portals too
    // old to know this ignore it.
    void registerApplication()
    {
        QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath,
                                                           QStringLiteral("org.freedesktop.host.portal.Registry"),
                                                           QStringLiteral("Register"));
        call << applicationId << QVariantMap();
        bus.asyncCall(call);
    }

    // Sends a portal request whose answer comes as a Response on its request object. The
    // Response is listened for before the call goes out, so it cannot be missed.
    void request(const QString& method, QList<QVariant> arguments, QVariantMap options, PendingRequest::Done done)
    {
        const QString token = nextToken();
        options.insert(QStringLiteral("handle_token"), token);
        arguments.append(options);
        const QString predicted =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(senderPart(), token);
        auto* pending = new PendingRequest(bus, predicted, std::move(done), this);
        QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, method);
        call.setArguments(arguments);
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        const QPointer<PendingRequest> guard(pending);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [guard](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *finished;
            if (!guard) {
                return;
            }
            if (reply.isError()) {
                guard->fail();
            } else {
                guard->follow(reply.value().path());
            }
        });
    }

    void createSession(HotKeyRef ref)
    {
        QVariantMap options;
        options.insert(QStringLiteral("session_handle_token"), nextToken());
        request(QStringLiteral("CreateSession"), {}, options, [this, ref](uint code, const QVariantMap& results) {
            const QVariant handle = results.value(QStringLiteral("session_handle"));
            // Some portals send the handle as an object path, the documented form is a string.
            const QString session = handle.canConvert<QDBusObjectPath>() && handle.userType() != QMetaType::QString
                                        ? handle.value<QDBusObjectPath>().path()
                                        : handle.toString();
            auto it = registrations.find(ref);
            if (it == registrations.end()) {
                // Released while the portal was answering.
                closeSession(session);
                return;
            }
            if (code != 0 || session.isEmpty()) {
                registrations.erase(it);
                return;
            }
            it->sessionHandle = session;
            bindShortcut(ref);
        });
    }

    void bindShortcut(HotKeyRef ref)
    {
        const Registration& registration = registrations.value(ref);
        PortalShortcut shortcut;
        shortcut.id = shortcutId;
        shortcut.options.insert(QStringLiteral("description"), QStringLiteral("Open clipboard history"));
        shortcut.options.insert(QStringLiteral("preferred_trigger"), registration.trigger);
        const QList<QVariant> arguments{QVariant::fromValue(QDBusObjectPath(registration.sessionHandle)),
                                        QVariant::fromValue(QList<PortalShortcut>{shortcut}), QString()};
        request(QStringLiteral("BindShortcuts"), arguments, {}, [this, ref](uint code, const QVariantMap&) {
            auto it = registrations.find(ref);
            if (it == registrations.end()) {
                return;
            }
            if (code != 0) {
                // Refused, or the user dismissed the portal's dialog.
                closeSession(it->sessionHandle);
                registrations.erase(it);
                return;
            }
            it->bound = true;
        });
    }

    void closeSession(const QString& session)
    {
        if (session.isEmpty()) {
            return;
        }
        bus.asyncCall(
            QDBusMessage::createMethodCall(portalService, session, sessionInterface, QStringLiteral("Close")));
    }

public slots:
    void activated(const QDBusObjectPath& session, const QString& shortcut, qulonglong, const QVariantMap&)
    {
        if (!handler || shortcut != shortcutId) {
            return;
        }
        for (const Registration& registration : std::as_const(registrations)) {
            if (registration.bound && registration.sessionHandle == session.path()) {
                // The handler may release registrations: call it with a copy.
                const PressHandler press = handler;
                press(registration.id);
                return;
            }
        }
    }

public:
    QDBusConnection bus;
    std::optional<bool> offered;
    PressHandler handler;
    QHash<HotKeyRef, Registration> registrations;
    HotKeyRef lastRef = 0;
    quint32 tokens = 0;
};

PortalHotKeyRegistrar::PortalHotKeyRegistrar()
    : m_private(std::make_unique<Private>())
{
}

PortalHotKeyRegistrar::~PortalHotKeyRegistrar() = default;

bool PortalHotKeyRegistrar::installHandler(PressHandler handler)
{
    if (!m_private->checkOffered()) {
        return false;
    }
    m_private->handler = std::move(handler);
    return true;
}

void PortalHotKeyRegistrar::removeHandler()
{
    m_private->handler = nullptr;
}

std::optional<HotKeyRef> PortalHotKeyRegistrar::registerHotKey(quint32 keyCode, quint32 modifiers, const HotKeyID& id)
{
    const QString trigger = preferredTrigger(keyCode, modifiers);
    if (trigger.isEmpty() || !m_private->checkOffered()) {
        return std::nullopt;
    }
    const HotKeyRef ref = ++m_private->lastRef;
    m_private->registrations.insert(ref, Private::Registration{id, trigger, {}, false});
    m_private->createSession(ref);
    return ref;
}

void PortalHotKeyRegistrar::unregisterHotKey(HotKeyRef ref)
{
    const auto it = m_private->registrations.constFind(ref);
    if (it == m_private->registrations.constEnd()) {
        return;
    }
    m_private->closeSession(it->sessionHandle);
    m_private->registrations.erase(it);
}

bool PortalHotKeyRegistrar::serviceOffered() const
{
    return m_private->checkOffered();
}

int PortalHotKeyRegistrar::boundCount() const
{
    const auto& registrations = m_private->registrations;
    return static_cast<int>(
        std::count_if(registrations.cbegin(), registrations.cend(), [](const auto& r) { return r.bound; }));
}

QString PortalHotKeyRegistrar::preferredTrigger(quint32 keyCode, quint32 modifiers)
{
    const QString key = portalKeyName(keyCode);
    if (key.isEmpty()) {
        return {};
    }
    // The order the shortcut is shown in: Ctrl, Alt, Shift, Super.
    QStringList parts;
    if (modifiers & carbon::control) {
        parts << QStringLiteral("CTRL");
    }
    if (modifiers & carbon::option) {
        parts << QStringLiteral("ALT");
    }
    if (modifiers & carbon::shift) {
        parts << QStringLiteral("SHIFT");
    }
    if (modifiers & carbon::command) {
        parts << QStringLiteral("LOGO");
    }
    parts << key;
    return parts.join(u'+');
}

} // namespace brimlet

#include "PortalHotKeyRegistrar.moc"
