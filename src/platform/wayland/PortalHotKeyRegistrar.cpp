// SPDX-License-Identifier: MIT
#include "platform/wayland/PortalHotKeyRegistrar.h"

#include "AppId.h"
#include "shortcut/HistoryShortcut.h"
#include "text/UserText.h"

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
#include <QKeySequence>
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

// One entry of KDE's allShortcutInfos, a(ssssssaiai): the shortcut's id and names, its
// component's and context's, then the keys it holds and its default keys.
struct KdeShortcutInfo {
    QString id;
    QString friendlyName;
    QString component;
    QString componentFriendlyName;
    QString context;
    QString contextFriendlyName;
    QList<int> keys;
    QList<int> defaultKeys;
};

QDBusArgument& operator<<(QDBusArgument& argument, const KdeShortcutInfo& info)
{
    argument.beginStructure();
    argument << info.id << info.friendlyName << info.component << info.componentFriendlyName << info.context
             << info.contextFriendlyName << info.keys << info.defaultKeys;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, KdeShortcutInfo& info)
{
    argument.beginStructure();
    argument >> info.id >> info.friendlyName >> info.component >> info.componentFriendlyName >> info.context >>
        info.contextFriendlyName >> info.keys >> info.defaultKeys;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)
Q_DECLARE_METATYPE(KdeShortcutInfo)

namespace brimlet {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString shortcutId = QStringLiteral("open-history");
// Every session's token, which KDE takes as the name it files the shortcut under.
const QString sessionToken = QStringLiteral("brimlet");
const QString kdeShortcutsService = QStringLiteral("org.kde.kglobalaccel");

// Asking whether the portal offers the interface may start the portal by activation;
// past this the desktop is taken to have none, rather than freezing the launch.
constexpr int offerDeadlineMs = 1500;

// The portal's own well-known application id for us, so a desktop can list the shortcut
// under Brimlet's name; the call is refused harmlessly by portals that do not know it.
const QString applicationId = QStringLiteral(BRIMLET_APP_ID);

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

// A key as KDE holds it (a Qt key combination), written as the desktop writes keys.
QString kdeKeyText(int key)
{
    const auto modifiers = static_cast<Qt::KeyboardModifiers>(static_cast<uint>(key) & Qt::KeyboardModifierMask);
    QString text;
    if (modifiers & Qt::ControlModifier) {
        text += QStringLiteral("Ctrl+");
    }
    if (modifiers & Qt::AltModifier) {
        text += QStringLiteral("Alt+");
    }
    if (modifiers & Qt::ShiftModifier) {
        text += QStringLiteral("Shift+");
    }
    if (modifiers & Qt::MetaModifier) {
        text += QStringLiteral("Super+");
    }
    const int plain = key & ~static_cast<int>(Qt::KeyboardModifierMask);
    return text + QKeySequence(plain).toString(QKeySequence::PortableText);
}

QString portalKeyName(quint32 keyCode)
{
    const std::optional<QChar> label = labelForKeyCode(keyCode);
    return label ? QString(label->toLower()) : QString();
}

} // namespace

class PortalHotKeyRegistrar::Private final : public QObject {
    Q_OBJECT
public:
    enum class State { Waiting, Opening, Open };

    struct Registration {
        HotKeyID id;
        QString trigger;
        State state = State::Waiting;
        QString sessionHandle;  // known once CreateSession has answered
        QString createdTrigger; // the trigger CreateSession's answer lists, if any
        bool bound = false;
        bool released = false; // let go of while the portal was answering
    };

    Private()
        : bus(QDBusConnection::sessionBus())
    {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<QList<PortalShortcut>>();
        qDBusRegisterMetaType<KdeShortcutInfo>();
        qDBusRegisterMetaType<QList<KdeShortcutInfo>>();
    }

    ~Private() override
    {
        for (const Registration& registration : std::as_const(registrations)) {
            closeSession(registration.sessionHandle, {});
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

    bool kdeShortcutsRunning() const
    {
        const QDBusConnectionInterface* daemon = bus.interface();
        return daemon && daemon->isServiceRegistered(kdeShortcutsService).value();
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

    // Calls then once the bus has answered the call, whatever it answered.
    void callThen(const QDBusMessage& call, std::function<void()> then)
    {
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [then](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            if (then) {
                then();
            }
        });
    }

    // Runs the next step on a later turn, so a registration and the release of the one it
    // replaces, made in the same turn, are both known first.
    void schedule()
    {
        if (!scheduled) {
            scheduled = true;
            QMetaObject::invokeMethod(this, &Private::advance, Qt::QueuedConnection);
        }
    }

    // One portal conversation at a time: the session token is always the same, so the
    // desktop files the shortcut under one name across starts, and a session must be
    // closed before the next one with that token is made.
    void advance()
    {
        scheduled = false;
        if (busy) {
            return;
        }
        if (!toClose.isEmpty()) {
            const Closing closing = toClose.takeFirst();
            busy = true;
            closeSession(closing.session, [this, drop = closing.dropBinding] {
                if (drop) {
                    dropDesktopBinding([this] { done(); });
                } else {
                    done();
                }
            });
            return;
        }
        auto it = registrations.find(current);
        if (it == registrations.end() || it->state != State::Waiting) {
            return;
        }
        it->state = State::Opening;
        busy = true;
        // The first registration of a start keeps what the desktop remembers for us (its
        // user may have chosen another key there); a change made here replaces it.
        const bool replace = madeOne;
        madeOne = true;
        const HotKeyRef ref = current;
        if (replace) {
            dropDesktopBinding([this, ref] { createSession(ref); });
        } else {
            createSession(ref);
        }
    }

    void done()
    {
        busy = false;
        schedule();
    }

    // KDE keeps a shortcut's key after its portal session has closed, and a new session of
    // the same name gets the remembered key instead of the one asked for: forget it first.
    void dropDesktopBinding(std::function<void()> then)
    {
        if (!kdeShortcutsRunning()) {
            then();
            return;
        }
        QDBusMessage call =
            QDBusMessage::createMethodCall(kdeShortcutsService, QStringLiteral("/kglobalaccel"),
                                           QStringLiteral("org.kde.KGlobalAccel"), QStringLiteral("unregister"));
        call << sessionToken << shortcutId;
        callThen(call, std::move(then));
    }

    PortalShortcut shortcutFor(const Registration& registration) const
    {
        PortalShortcut shortcut;
        shortcut.id = shortcutId;
        // The desktop lists it in its own settings, in the user's language.
        shortcut.options.insert(QStringLiteral("description"),
                                BRIMLET_TEXT("brimlet::PortalHotKeyRegistrar", "Open clipboard history").translated());
        shortcut.options.insert(QStringLiteral("preferred_trigger"), registration.trigger);
        return shortcut;
    }

    // The trigger an answer lists for our shortcut; empty when it lists none.
    static QString listedTrigger(const QVariantMap& results)
    {
        const QVariant listed = results.value(QStringLiteral("shortcuts"));
        QList<PortalShortcut> shortcuts;
        if (listed.canConvert<QDBusArgument>()) {
            listed.value<QDBusArgument>() >> shortcuts;
        } else {
            shortcuts = listed.value<QList<PortalShortcut>>();
        }
        for (const PortalShortcut& shortcut : std::as_const(shortcuts)) {
            if (shortcut.id == shortcutId) {
                return shortcut.options.value(QStringLiteral("trigger_description")).toString();
            }
        }
        return {};
    }

    void createSession(HotKeyRef ref)
    {
        const auto found = registrations.constFind(ref);
        if (found == registrations.constEnd()) {
            done();
            return;
        }
        QVariantMap options;
        options.insert(QStringLiteral("session_handle_token"), sessionToken);
        // Plasma 5.27 binds only what is named here; newer portals bind in BindShortcuts.
        options.insert(QStringLiteral("shortcuts"), QVariant::fromValue(QList<PortalShortcut>{shortcutFor(*found)}));
        request(QStringLiteral("CreateSession"), {}, options, [this, ref](uint code, const QVariantMap& results) {
            const QVariant handle = results.value(QStringLiteral("session_handle"));
            // Some portals send the handle as an object path, the documented form is a string.
            const QString session = handle.canConvert<QDBusObjectPath>() && handle.userType() != QMetaType::QString
                                        ? handle.value<QDBusObjectPath>().path()
                                        : handle.toString();
            auto it = registrations.find(ref);
            if (it == registrations.end() || it->released) {
                const bool drop = it != registrations.end() && handler;
                if (it != registrations.end()) {
                    registrations.erase(it);
                }
                if (code == 0 && !session.isEmpty()) {
                    toClose.append({session, drop});
                }
                done();
                return;
            }
            if (code != 0 || session.isEmpty()) {
                busy = false;
                finish(ref, HotKeyOutcome{false, {}, HotKeyOutcome::Refusal::refused});
                return;
            }
            it->state = State::Open;
            it->sessionHandle = session;
            it->createdTrigger = listedTrigger(results);
            bindShortcut(ref);
        });
    }

    void bindShortcut(HotKeyRef ref)
    {
        const Registration& registration = registrations.value(ref);
        const QList<QVariant> arguments{QVariant::fromValue(QDBusObjectPath(registration.sessionHandle)),
                                        QVariant::fromValue(QList<PortalShortcut>{shortcutFor(registration)}),
                                        QString()};
        request(QStringLiteral("BindShortcuts"), arguments, {}, [this, ref](uint code, const QVariantMap& results) {
            auto it = registrations.find(ref);
            if (it == registrations.end() || it->released) {
                if (it != registrations.end()) {
                    toClose.append({it->sessionHandle, static_cast<bool>(handler)});
                    registrations.erase(it);
                }
                done();
                return;
            }
            if (code != 0) {
                // Refused, or the user dismissed the portal's dialog.
                busy = false;
                finish(ref, HotKeyOutcome{false, {}, HotKeyOutcome::Refusal::refused});
                return;
            }
            QString trigger = listedTrigger(results);
            if (trigger.isEmpty()) {
                trigger = it->createdTrigger;
            }
            if (trigger.isEmpty()) {
                busy = false;
                finish(ref, HotKeyOutcome{false, {}, HotKeyOutcome::Refusal::noKeyBound});
                return;
            }
            confirmWithDesktop(ref, trigger);
        });
    }

    // Plasma's portal answers with the trigger asked for even when another shortcut holds
    // that key and KDE gave ours none: KDE's own shortcut service says which key it holds.
    void confirmWithDesktop(HotKeyRef ref, const QString& portalTrigger)
    {
        if (!kdeShortcutsRunning()) {
            busy = false;
            finish(ref, HotKeyOutcome{true, portalTrigger, {}});
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            kdeShortcutsService, QStringLiteral("/component/") + sessionToken,
            QStringLiteral("org.kde.kglobalaccel.Component"), QStringLiteral("allShortcutInfos"));
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, ref, portalTrigger](QDBusPendingCallWatcher* finished) {
                    finished->deleteLater();
                    const QDBusPendingReply<QList<KdeShortcutInfo>> reply = *finished;
                    busy = false;
                    if (reply.isError()) {
                        // Filed under another name than ours (newer Plasma): the portal's word.
                        finish(ref, HotKeyOutcome{true, portalTrigger, {}});
                        return;
                    }
                    for (const KdeShortcutInfo& info : reply.value()) {
                        if (info.id != shortcutId) {
                            continue;
                        }
                        for (const int key : info.keys) {
                            if (key != 0) {
                                finish(ref, HotKeyOutcome{true, kdeKeyText(key), {}});
                                return;
                            }
                        }
                    }
                    finish(ref, HotKeyOutcome{false, {}, HotKeyOutcome::Refusal::taken});
                });
    }

    void finish(HotKeyRef ref, const HotKeyOutcome& outcome)
    {
        auto it = registrations.find(ref);
        if (it == registrations.end()) {
            schedule();
            return;
        }
        if (it->released) {
            toClose.append({it->sessionHandle, static_cast<bool>(handler)});
            registrations.erase(it);
            schedule();
            return;
        }
        it->bound = outcome.registered;
        if (!outcome.registered) {
            // Nothing for us in this session: close it now; the caller lets go of the handle.
            toClose.append({it->sessionHandle, false});
            it->sessionHandle.clear();
        }
        schedule();
        if (outcomeHandler) {
            const OutcomeHandler tell = outcomeHandler;
            tell(ref, outcome);
        }
    }

    void closeSession(const QString& session, std::function<void()> then)
    {
        if (session.isEmpty()) {
            if (then) {
                then();
            }
            return;
        }
        const QDBusMessage call =
            QDBusMessage::createMethodCall(portalService, session, sessionInterface, QStringLiteral("Close"));
        if (then) {
            callThen(call, std::move(then));
        } else {
            bus.asyncCall(call);
        }
    }

    void release(HotKeyRef ref)
    {
        const auto it = registrations.find(ref);
        if (it == registrations.end()) {
            return;
        }
        // Dropping the desktop's binding is for the user letting go of the key; a release
        // without a handler is the process ending, and a replaced key is dropped by the
        // registration replacing it.
        const bool drop = handler && ref == current;
        if (ref == current) {
            current = 0;
        }
        switch (it->state) {
        case State::Waiting:
            registrations.erase(it);
            break;
        case State::Opening:
            it->released = true;
            break;
        case State::Open:
            if (!it->sessionHandle.isEmpty() || drop) {
                toClose.append({it->sessionHandle, drop});
            }
            registrations.erase(it);
            break;
        }
        if (handler) {
            schedule();
        } else {
            // Ending: no later turn may come.
            for (const Closing& closing : std::as_const(toClose)) {
                closeSession(closing.session, {});
            }
            toClose.clear();
        }
    }

public slots:
    void activated(const QDBusObjectPath& session, const QString& shortcut, qulonglong, const QVariantMap&)
    {
        if (!handler || shortcut != shortcutId) {
            return;
        }
        for (const Registration& registration : std::as_const(registrations)) {
            if (registration.bound && !registration.released && registration.sessionHandle == session.path()) {
                // The handler may release registrations: call it with a copy.
                const PressHandler press = handler;
                press(registration.id);
                return;
            }
        }
    }

public:
    struct Closing {
        QString session;
        bool dropBinding = false;
    };

    QDBusConnection bus;
    std::optional<bool> offered;
    PressHandler handler;
    OutcomeHandler outcomeHandler;
    QHash<HotKeyRef, Registration> registrations;
    QList<Closing> toClose;
    HotKeyRef current = 0;
    HotKeyRef lastRef = 0;
    quint32 tokens = 0;
    bool busy = false;
    bool scheduled = false;
    bool madeOne = false;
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
    Private::Registration registration;
    registration.id = id;
    registration.trigger = trigger;
    m_private->registrations.insert(ref, registration);
    m_private->current = ref;
    m_private->schedule();
    return ref;
}

void PortalHotKeyRegistrar::unregisterHotKey(HotKeyRef ref)
{
    m_private->release(ref);
}

bool PortalHotKeyRegistrar::confirmsLater() const
{
    return true;
}

void PortalHotKeyRegistrar::setOutcomeHandler(OutcomeHandler handler)
{
    m_private->outcomeHandler = std::move(handler);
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
