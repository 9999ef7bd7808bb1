// SPDX-License-Identifier: MIT
#include "platform/gnome/ShellBridge.h"

#include "AppId.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServer>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

#include <dbus/dbus.h>
#include <unistd.h>

namespace brimlet {

namespace {

// Runs a private D-Bus link between Brimlet and its GNOME Shell extension. start() listens on a
// Unix socket, and offer() sends the socket's address over the session bus. The extension then
// connects: accept() waits for the handshake, adopt() checks which process is calling, and m_peer
// holds the connection that reads, writes, hot key and paste calls use. Calls in the other
// direction arrive at Callee, which re-emits them as signals of the bridge. setState() announces
// each change of m_state, and the free functions at the end ask the shell about the extension
// without needing a bridge.
Q_LOGGING_CATEGORY(bridgeLog, "brimlet.gnome", QtWarningMsg)

const QString shellName = QStringLiteral("org.gnome.Shell");
// The names shared with the extension (data/gnome-shell/bridge.js): the app id as the bus
// name, interfaces below it, object paths below its path form.
const QString brimletName = QStringLiteral(BRIMLET_APP_ID);
// An app id of "org.example.App" would give "/org/example/App". replace() changes its string in
// place, hence the copy. These constants are initialised in the order written, so brimletName has
// to stay above the paths.
const QString basePath = u'/' + QString(brimletName).replace(u'.', u'/');
const QString bridgePath = basePath + QStringLiteral("/ShellBridge");
const QString bridgeInterface = QStringLiteral(BRIMLET_APP_ID ".ShellBridge1");
const QString shellPath = basePath + QStringLiteral("/Shell");
const QString shellInterface = QStringLiteral(BRIMLET_APP_ID ".Shell1");
const QString brimletPath = basePath + QStringLiteral("/Brimlet");
// How long a call the shell answers at once may take; it runs the user's whole desktop.
constexpr int callTimeoutMs = 2000;
// How long a peer has to authenticate on our socket, looked at every few milliseconds.
constexpr int authenticationLimitMs = 1000;
constexpr int authenticationStepMs = 2;

// The process and user at the other end of a peer-to-peer connection, as the kernel tells
// (SO_PEERCRED); Qt does not expose them.
std::optional<std::pair<unsigned long, unsigned long>> peerCredentials(const QDBusConnection& connection)
{
    // Borrowed from Qt: no reference is taken here, so none is released.
    auto* raw = static_cast<DBusConnection*>(connection.internalPointer());
    unsigned long pid = 0;
    unsigned long uid = 0;
    if (!raw || !dbus_connection_get_unix_process_id(raw, &pid) || !dbus_connection_get_unix_user(raw, &uid))
        return std::nullopt;
    return std::pair(pid, uid);
}

QDBusMessage peerCall(const QString& method, const QVariantList& arguments)
{
    // The service name is empty because a peer-to-peer connection has no bus daemon to route by
    // name.
    QDBusMessage call = QDBusMessage::createMethodCall(QString(), shellPath, shellInterface, method);
    call.setArguments(arguments);
    return call;
}

} // namespace

// What the extension calls on the peer-to-peer connection.
class ShellBridge::Callee final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", BRIMLET_APP_ID ".Brimlet1")
public:
    explicit Callee(ShellBridge& bridge)
        : m_bridge(bridge)
    {
    }

public slots:
    // The parameter types and their order make up the D-Bus signature "utasbsss", which the
    // extension's call has to match. The slot names are the D-Bus method names, capitals included.
    void Changed(uint selection, qulonglong serial, const QStringList& mimeTypes, bool hasSource,
                 const QString& wmClass, const QString& desktopId, const QString& sandboxedId)
    {
        emit m_bridge.changed(static_cast<int>(selection), serial, mimeTypes, hasSource,
                              ShellWindowIds{wmClass, desktopId, sandboxedId});
    }
    void HotKeyPressed() { emit m_bridge.hotKeyPressed(); }

private:
    ShellBridge& m_bridge;
};

ShellBridge::ShellBridge(QObject* parent)
    : QObject(parent)
    , m_callee(std::make_unique<Callee>(*this))
{
}

ShellBridge::~ShellBridge()
{
    // Closed by name, because Qt keeps its own handle to the connection under that name; dropping
    // m_peer alone would leave it open.
    if (m_peer)
        QDBusConnection::disconnectFromPeer(m_peer->name());
    m_server.reset();
    if (!m_socketPath.isEmpty())
        QFile::remove(m_socketPath);
}

ShellBridge::State ShellBridge::start(int limitMs)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !gnomeShellRunning()) {
        // m_socketPath is still empty on this path, so the destructor has no file to remove.
        setState(State::noShell);
        return m_state;
    }
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The pid keeps two running instances apart: process 4711 listens on
    // "brimlet-shell-4711.socket".
    m_socketPath = runtime + QStringLiteral("/brimlet-shell-%1.socket").arg(QCoreApplication::applicationPid());
    // Pids are reused, so an ended process may have left a file of this name.
    QFile::remove(m_socketPath);
    m_server = std::make_unique<QDBusServer>(QStringLiteral("unix:path=") + m_socketPath);
    if (!m_server->isConnected()) {
        qCWarning(bridgeLog) << "no socket for the shell's connection";
        setState(State::noShell);
        return m_state;
    }
    // The runtime folder is the user's alone already; the socket is too.
    QFile::setPermissions(m_socketPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Connected before offer() gives out the address, so that a quick answer from the extension
    // finds a handler.
    connect(m_server.get(), &QDBusServer::newConnection, this, &ShellBridge::accept);
    // The extension trusts the process that owns this name (and is named brimlet).
    bus.registerService(brimletName);
    // A shell that starts again, or an extension enabled again, asks for the address anew.
    bus.connect(shellName, bridgePath, bridgeInterface, QStringLiteral("Ready"), this, SLOT(offer()));
    // Fires when the shell quits, starts or is replaced, and passes the new owner, which is empty
    // when nobody holds the name.
    auto* watcher = new QDBusServiceWatcher(shellName, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                if (m_peer)
                    QDBusConnection::disconnectFromPeer(m_peer->name());
                // The old connection belonged to the previous shell process. With a new owner the
                // state is connecting until the extension's Ready signal leads to offer().
                m_peer.reset();
                setState(owner.isEmpty() ? State::noShell : State::connecting);
            });
    // Sent last: the listener, the bus name and the Ready subscription have to be in place before
    // the extension learns the address.
    offer();
    if (m_state == State::connecting) {
        // The reply to the offer and the extension's connection both arrive through the event
        // loop, so start() has to run one to see them. When limitMs passes first, the state
        // returned is still connecting, and a later connection is still taken by accept().
        QEventLoop loop;
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
        // The loop is the context object, so this connection ends with it and the captured
        // reference cannot outlive the loop.
        connect(this, &ShellBridge::stateChanged, &loop, [this, &loop] {
            if (m_state != State::connecting)
                loop.quit();
        });
        // User input is held back until the loop ends, so no click or key is handled while the
        // start is half done.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return m_state;
}

void ShellBridge::offer()
{
    if (m_state == State::connected)
        return;
    setState(State::connecting);
    QDBusMessage call = QDBusMessage::createMethodCall(shellName, bridgePath, bridgeInterface, QStringLiteral("Offer"));
    // Goes out as a string and an unsigned 32-bit number; the type of protocolVersion fixes the
    // second.
    call << m_server->address() << protocolVersion;
    auto* pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, callTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending] {
        // Deleted later, not at once, because the watcher is still emitting the signal that runs
        // this lambda.
        pending->deleteLater();
        offered(pending->reply());
    });
}

void ShellBridge::offered(const QDBusMessage& reply)
{
    // An error also stands for a missing bridge object or for no answer within callTimeoutMs;
    // classifyMissing() finds out which state fits.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCInfo(bridgeLog) << "the extension did not take the address:" << reply.errorName();
        classifyMissing();
        return;
    }
    const QList<QVariant> arguments = reply.arguments();
    // The extension answers with its own protocol version. Anything but 1 is incompatible, and so
    // is a value that is no number, since toUInt() then gives 0.
    if (arguments.isEmpty() || arguments.first().toUInt() != protocolVersion) {
        setState(State::incompatible);
        return;
    }
    // The extension connects next; accept() moves the state on.
}

void ShellBridge::classifyMissing()
{
    // Blocks the main thread for up to two calls of callTimeoutMs, 4 seconds in all, if the shell
    // is slow to answer.
    const State found = installedExtensionState();
    // The extension's object is there, yet it did not take the address: another version.
    setState(found == State::connected ? State::incompatible : found);
}

void ShellBridge::accept(const QDBusConnection& connection)
{
    // libdbus hands over a connection before its peer authenticated, and knows the peer's
    // credentials only after that; the handshake takes a round trip or two.
    auto* raw = static_cast<DBusConnection*>(connection.internalPointer());
    // Each connection gets its own timer, so several handshakes can be under way together.
    auto* wait = new QTimer(this);
    wait->setInterval(authenticationStepMs);
    auto deadline = std::make_shared<QDeadlineTimer>(authenticationLimitMs);
    // The connection is captured by value to keep it open while the handshake runs; raw points
    // into it and is valid only that long.
    connect(wait, &QTimer::timeout, this, [this, wait, connection, raw, deadline] {
        const bool authenticated = raw && dbus_connection_get_is_authenticated(raw);
        // A handshake done after 5 ms is noticed at the tick near 6 ms. One that finishes just as
        // the deadline passes still counts, because authenticated is looked at first.
        if (!authenticated && !deadline->hasExpired())
            return;
        wait->deleteLater();
        if (authenticated)
            adopt(connection);
        else
            QDBusConnection::disconnectFromPeer(connection.name());
    });
    wait->start();
}

void ShellBridge::adopt(const QDBusConnection& connection)
{
    const auto peer = peerCredentials(connection);
    // Asked of the bus for every connection, so after a restart of the shell the new process id is
    // the one compared.
    const QDBusReply<uint> shellPid = QDBusConnection::sessionBus().interface()->servicePid(shellName);
    // With the shell running as process 2100, a connection from process 3300 is refused even when
    // it has the same user. A refusal leaves the state alone, so a waiting start() goes on
    // waiting.
    if (!peer || !shellPid.isValid() || peer->first != shellPid.value() || peer->second != ::getuid()) {
        qCWarning(bridgeLog) << "refused a connection from a process that is not GNOME Shell";
        QDBusConnection::disconnectFromPeer(connection.name());
        return;
    }
    // A second connection from the shell replaces the first; there is one peer at a time.
    if (m_peer)
        QDBusConnection::disconnectFromPeer(m_peer->name());
    m_peer = connection;
    // The object is registered before the state changes, so the extension's calls find it once
    // listeners have asked for change reports.
    m_peer->registerObject(brimletPath, m_callee.get(), QDBusConnection::ExportAllSlots);
    // Comes after m_peer is set: ShellEngine calls setWatched() from stateChanged, and that does
    // nothing without a peer.
    setState(State::connected);
}

void ShellBridge::setState(State state)
{
    // Repeating a state is silent, so listeners run on real changes only.
    if (state == m_state)
        return;
    // Stored before the signal, because listeners read the state back through isConnected() or
    // m_state.
    m_state = state;
    emit stateChanged();
}

void ShellBridge::read(int selection, quint64 serial, const QString& mime, qsizetype limit, int timeoutMs,
                       std::function<void(std::optional<QByteArray>)> done)
{
    if (!m_peer) {
        // Without a peer done runs before read() returns; otherwise it runs later from the event
        // loop. Callers have to cope with both.
        done(std::nullopt);
        return;
    }
    // The casts give the D-Bus types the extension receives, so limit and timeoutMs have to fit in
    // 32 unsigned bits.
    const QDBusMessage call =
        peerCall(QStringLiteral("Read"), {uint(selection), qulonglong(serial), mime, uint(limit), uint(timeoutMs)});
    // The call outlasts the deadline passed to the extension, leaving it time to report its own
    // timeout: a 3000 ms read is given up here after 5000 ms.
    auto* pending = new QDBusPendingCallWatcher(m_peer->asyncCall(call, timeoutMs + callTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [pending, done = std::move(done)] {
        pending->deleteLater();
        const QDBusPendingReply<QByteArray> reply = *pending;
        // An error, a timeout or a reply of another type gives none; an empty byte array is a
        // valid answer and is passed on.
        done(reply.isValid() ? std::optional(reply.value()) : std::nullopt);
    });
}

void ShellBridge::write(int selection, const QString& mime, const QByteArray& data, std::function<void(bool)> done)
{
    if (!m_peer) {
        done(false);
        return;
    }
    const QDBusMessage call = peerCall(QStringLiteral("Write"), {uint(selection), mime, data});
    auto* pending = new QDBusPendingCallWatcher(m_peer->asyncCall(call, callTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [pending, done = std::move(done)] {
        pending->deleteLater();
        // Any reply that is not an error counts as taken; its arguments are not looked at.
        done(!pending->isError());
    });
}

void ShellBridge::setWatched(int selection, bool watched)
{
    // The reply is ignored, and without a peer the request is not kept. ShellEngine therefore
    // sends its wish again when the bridge connects.
    if (m_peer)
        m_peer->asyncCall(peerCall(QStringLiteral("SetWatched"), {uint(selection), watched}), callTimeoutMs);
}

bool ShellBridge::setHotKey(const QStringList& accelerators)
{
    if (!m_peer)
        return false;
    // Blocks the caller for up to callTimeoutMs, because the result is returned directly.
    const QDBusReply<bool> reply =
        m_peer->call(peerCall(QStringLiteral("SetHotKey"), {accelerators}), QDBus::Block, callTimeoutMs);
    return reply.isValid() && reply.value();
}

bool ShellBridge::paste(bool terminal)
{
    if (!m_peer)
        return false;
    const QDBusReply<bool> reply =
        m_peer->call(peerCall(QStringLiteral("Paste"), {terminal}), QDBus::Block, callTimeoutMs);
    // False covers a failed call as well as a refusal by the shell.
    return reply.isValid() && reply.value();
}

std::optional<ShellWindowIds> ShellBridge::focus()
{
    if (!m_peer)
        return std::nullopt;
    const QDBusMessage reply = m_peer->call(peerCall(QStringLiteral("Focus"), {}), QDBus::Block, callTimeoutMs);
    const QList<QVariant> values = reply.arguments();
    // Takes exactly three values, in the order of the fields of ShellWindowIds; a reply of another
    // length is treated as no answer.
    if (reply.type() != QDBusMessage::ReplyMessage || values.size() != 3)
        return std::nullopt;
    return ShellWindowIds{values.at(0).toString(), values.at(1).toString(), values.at(2).toString()};
}

ShellBridge::State installedExtensionState()
{
    QDBusMessage call = QDBusMessage::createMethodCall(shellName, QStringLiteral("/org/gnome/Shell"),
                                                       QStringLiteral("org.gnome.Shell.Extensions"),
                                                       QStringLiteral("GetExtensionInfo"));
    call << shellExtensionUuid();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return ShellBridge::State::noShell;
    // A nested map arrives as a packed D-Bus argument, which qdbus_cast unpacks.
    const QVariantMap info = qdbus_cast<QVariantMap>(reply.arguments().first());
    // An empty map is how the shell answers for a uuid it does not know.
    if (info.isEmpty())
        return ShellBridge::State::notInstalled;
    // The shell's extension states: 1 enabled, 2 disabled, 3 error, 4 out of date,
    // 6 initialized (installed, never enabled).
    switch (info.value(QStringLiteral("state")).toInt()) {
    case 1:
        break;
    case 2:
    case 6:
        return ShellBridge::State::disabled;
    case 4:
        return ShellBridge::State::incompatible;
    // Takes state 3, numbers not listed above, and a reply without "state", which reads as 0.
    default:
        return ShellBridge::State::notLoaded;
    }
    // Enabled in the settings; loaded only if its object is on the bus.
    QDBusMessage introspect = QDBusMessage::createMethodCall(
        shellName, bridgePath, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    // A valid reply is not enough: introspection may succeed on a path without the interface, so
    // the XML is searched for its name.
    const QDBusReply<QString> xml = QDBusConnection::sessionBus().call(introspect, QDBus::Block, callTimeoutMs);
    return xml.isValid() && xml.value().contains(bridgeInterface) ? ShellBridge::State::connected
                                                                  : ShellBridge::State::notLoaded;
}

bool gnomeShellRunning()
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // interface() is null without a session bus, and a failed query reads as false, so both count
    // as not running.
    return bus && bus->isServiceRegistered(shellName).value();
}

QString shellExtensionUuid()
{
    // shellBridgeExplanation() spells this uuid out again in its commands; a change here has to be
    // made there too.
    return QStringLiteral("brimlet@zembrolastine.me");
}

UserText shellBridgeExplanation(ShellBridge::State state)
{
    switch (state) {
    case ShellBridge::State::connected:
        return {};
    // A user sees connecting when the extension has not come in time, so the advice is the same as
    // for one not loaded.
    case ShellBridge::State::connecting:
    case ShellBridge::State::notLoaded:
        //: The command in backquotes is typed as it is; "Log out" as the desktop's menu says it.
        return BRIMLET_TEXT("brimlet::ShellBridge",
                            "GNOME Shell has not loaded the Brimlet extension. Log out and back in; if that does "
                            "not help, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and "
                            "back in.");
    case ShellBridge::State::notInstalled:
        return BRIMLET_TEXT("brimlet::ShellBridge",
                            "On GNOME only a Shell extension can read the clipboard, and the Brimlet extension is "
                            "not installed. Install Brimlet's package with its extension, run `gnome-extensions "
                            "enable brimlet@zembrolastine.me`, then log out and back in.");
    case ShellBridge::State::disabled:
        //: "Extensions" is the name of GNOME's application that turns extensions on and off.
        return BRIMLET_TEXT("brimlet::ShellBridge",
                            "The Brimlet extension for GNOME Shell is turned off. Enable it in Extensions, or run "
                            "`gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.");
    case ShellBridge::State::incompatible:
        return BRIMLET_TEXT("brimlet::ShellBridge",
                            "The Brimlet extension in GNOME Shell belongs to another version of Brimlet. Install "
                            "the extension that came with this Brimlet, then log out and back in.");
    case ShellBridge::State::noShell:
        break;
    }
    // Serves noShell, and keeps a return on every path through the function.
    return BRIMLET_TEXT("brimlet::ShellBridge",
                        "GNOME Shell does not answer on the session bus, so Brimlet cannot reach its extension.");
}

} // namespace brimlet

#include "ShellBridge.moc"
