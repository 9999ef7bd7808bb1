// SPDX-License-Identifier: MIT
// A scripted desktop portal for tests: owns org.freedesktop.portal.Desktop on the test's
// private session bus and answers GlobalShortcuts requests as a real portal does, with a
// Response signal on each request object after the method has returned. A control
// interface lets the test press a bound shortcut, and read what was bound and closed.
//
//   brimlet-test-portal [--refuse-bind] [--bind-nothing] [--plasma-5-27] [--without-shortcuts]
//
// --refuse-bind answers every BindShortcuts with response 1 (the user cancelled);
// --bind-nothing answers success with no shortcut listed;
// --plasma-5-27 binds what CreateSession's shortcuts option names and nothing else, and
// answers BindShortcuts with the session's shortcuts whatever it was given, as Plasma 5.27 does;
// --without-shortcuts owns the name but offers no GlobalShortcuts interface, as portals
// without a backend for it do.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <cstdio>
#include <functional>

namespace {

struct Shortcut {
    QString id;
    QVariantMap options;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.options;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.options;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(Shortcut)
Q_DECLARE_METATYPE(QList<Shortcut>)

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

QString senderPart(const QString& sender)
{
    return sender.mid(1).replace(u'.', u'_');
}

QDBusConnection bus()
{
    return QDBusConnection::sessionBus();
}

// Sends a request's Response once the method call that created it has been answered, then
// runs the follow-up, so what the test reads afterwards was answered before.
void respondLater(const QString& path, uint code, const QVariantMap& results, std::function<void()> then = {})
{
    QTimer::singleShot(0, [path, code, results, then] {
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << code << results;
        bus().send(signal);
        if (then) {
            then();
        }
    });
}

// The answer's form of a bound shortcut: its trigger as the desktop writes it.
QList<Shortcut> answered(const QList<Shortcut>& shortcuts)
{
    QList<Shortcut> answer;
    for (const Shortcut& shortcut : shortcuts) {
        answer.append(
            {shortcut.id,
             {{QStringLiteral("description"), shortcut.options.value(QStringLiteral("description"))},
              {QStringLiteral("trigger_description"), shortcut.options.value(QStringLiteral("preferred_trigger"))}}});
    }
    return answer;
}

QStringList boundEntries(const QString& session, const QList<Shortcut>& shortcuts)
{
    QStringList entries;
    for (const Shortcut& shortcut : shortcuts) {
        entries << QStringLiteral("%1 %2 %3")
                       .arg(session, shortcut.id,
                            shortcut.options.value(QStringLiteral("preferred_trigger")).toString());
    }
    return entries;
}

struct State {
    bool refuseBind = false;
    bool bindNothing = false;
    bool plasma527 = false;
    QStringList bound;  // "session shortcut-id preferred-trigger" per bound shortcut
    QStringList closed; // session handles closed by the client
};

State& state()
{
    static State instance;
    return instance;
}

class Session final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")
public:
    using QObject::QObject;
    QList<Shortcut> shortcuts; // given to CreateSession

public slots:
    void Close()
    {
        state().closed << objectName();
        bus().unregisterObject(objectName());
        deleteLater();
    }
};

class GlobalShortcuts final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    using QObject::QObject;
    uint version() const { return 1; }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options)
    {
        const QString sender = senderPart(message().service());
        const QString request = requestPath(sender, options);
        const QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                                    .arg(sender, options.value(QStringLiteral("session_handle_token")).toString());
        if (bus().objectRegisteredAt(session)) {
            // One session per token, as the real portal has it.
            respondLater(request, 2, {});
            return QDBusObjectPath(request);
        }
        auto* object = new Session(this);
        object->setObjectName(session);
        bus().registerObject(session, object, QDBusConnection::ExportAllSlots);
        QVariantMap results{{QStringLiteral("session_handle"), session}};
        if (state().plasma527) {
            const QVariant given = options.value(QStringLiteral("shortcuts"));
            if (given.canConvert<QDBusArgument>()) {
                given.value<QDBusArgument>() >> object->shortcuts;
            }
            results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(answered(object->shortcuts)));
            respondLater(request, 0, results,
                         [entries = boundEntries(session, object->shortcuts)] { state().bound << entries; });
            return QDBusObjectPath(request);
        }
        respondLater(request, 0, results);
        return QDBusObjectPath(request);
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath& session, const QList<Shortcut>& shortcuts,
                                  const QString& parentWindow, const QVariantMap& options)
    {
        Q_UNUSED(parentWindow);
        const QString request = requestPath(senderPart(message().service()), options);
        if (state().refuseBind) {
            respondLater(request, 1, {});
            return QDBusObjectPath(request);
        }
        if (state().plasma527) {
            const auto* object = findChild<Session*>(session.path());
            const QList<Shortcut> kept = object ? object->shortcuts : QList<Shortcut>{};
            respondLater(request, 0, {{QStringLiteral("shortcuts"), QVariant::fromValue(answered(kept))}});
            return QDBusObjectPath(request);
        }
        if (state().bindNothing) {
            respondLater(request, 0, {{QStringLiteral("shortcuts"), QVariant::fromValue(QList<Shortcut>{})}});
            return QDBusObjectPath(request);
        }
        // Listed as bound once the client has been told: a press the test sends after
        // reading the list reaches the client after the answer.
        respondLater(request, 0, {{QStringLiteral("shortcuts"), QVariant::fromValue(answered(shortcuts))}},
                     [entries = boundEntries(session.path(), shortcuts)] { state().bound << entries; });
        return QDBusObjectPath(request);
    }

private:
    static QString requestPath(const QString& sender, const QVariantMap& options)
    {
        return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
            .arg(sender, options.value(QStringLiteral("handle_token")).toString());
    }
};

// What the test drives: presses, and what the client asked for.
class Control final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "me.zembrolastine.brimlet.TestPortal")
public:
    using QObject::QObject;

public slots:
    QStringList Bound() { return state().bound; }
    QStringList Closed() { return state().closed; }
    // Emits Activated for a session and shortcut, as a press of its trigger does.
    void Press(const QString& session, const QString& shortcut)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            portalPath, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"), QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcut << qulonglong(0) << QVariantMap();
        bus().send(signal);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    state().refuseBind = arguments.contains(QStringLiteral("--refuse-bind"));
    state().bindNothing = arguments.contains(QStringLiteral("--bind-nothing"));
    state().plasma527 = arguments.contains(QStringLiteral("--plasma-5-27"));
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<QList<Shortcut>>();

    QObject root;
    Control control;
    GlobalShortcuts shortcuts;
    if (!arguments.contains(QStringLiteral("--without-shortcuts"))) {
        bus().registerObject(portalPath, &shortcuts,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
    } else {
        bus().registerObject(portalPath, &root, QDBusConnection::ExportAllSlots);
    }
    bus().registerObject(QStringLiteral("/control"), &control, QDBusConnection::ExportAllSlots);
    // The name last: once it is seen, every object is in place.
    if (!bus().registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fputs("portal name taken\n", stderr);
        return 1;
    }
    return QCoreApplication::exec();
}

#include "PortalService.moc"
