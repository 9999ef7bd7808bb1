// SPDX-License-Identifier: MIT
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The part of a panel that Qt's tray looks for before it offers a StatusNotifierItem, and
// where items announce themselves: org.kde.StatusNotifierWatcher.
class StatusNotifierWatcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)
public:
    bool isStatusNotifierHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredStatusNotifierItems() const { return m_items; }

    // Each registered item as (bus name, object path).
    QList<std::pair<QString, QString>> items() const { return m_registered; }

public slots:
    void RegisterStatusNotifierItem(const QString& serviceOrPath, const QDBusMessage& message)
    {
        // An item names its bus name, or only its object path on the sender's connection.
        const bool isPath = serviceOrPath.startsWith(u'/');
        const QString service = isPath ? message.service() : serviceOrPath;
        const QString path = isPath ? serviceOrPath : QStringLiteral("/StatusNotifierItem");
        m_items.append(service + path);
        m_registered.append({service, path});
        emit StatusNotifierItemRegistered(service + path);
    }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& item);

private:
    QStringList m_items;
    QList<std::pair<QString, QString>> m_registered;
};

// The sizes of the IconPixmap property (an array of width, height and ARGB bytes).
QList<QSize> pixmapSizes(const QDBusArgument& argument)
{
    QList<QSize> sizes;
    argument.beginArray();
    while (!argument.atEnd()) {
        int width = 0;
        int height = 0;
        QByteArray bytes;
        argument.beginStructure();
        argument >> width >> height >> bytes;
        argument.endStructure();
        if (bytes.size() == qsizetype(width) * height * 4)
            sizes.append(QSize(width, height));
    }
    argument.endArray();
    return sizes;
}

} // namespace

// The tray icon as a panel sees it over StatusNotifierItem: the installed program sends the
// symbolic icon's theme name, so a themed panel can recolour it; a copy that is not
// installed sends its drawn mark as pixels.
class TestTrayIconName final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sendsTheIconName_data();
    void sendsTheIconName();

private:
    QTemporaryDir m_folder;
    QProcess m_bus;
    QString m_address;
};

void TestTrayIconName::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // A bus of our own that activates nothing, so no desktop service of this machine answers.
    QFile config(m_folder.filePath(QStringLiteral("bus.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>\n"
                                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                     .arg(m_folder.path())
                     .toUtf8());
    config.close();
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(),
                                                QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QVERIFY2(m_bus.waitForStarted(), "dbus-daemon did not start");
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10'000);
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
}

void TestTrayIconName::cleanupTestCase()
{
    m_bus.terminate();
    m_bus.waitForFinished();
}

void TestTrayIconName::sendsTheIconName_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("iconName"); // empty: anything but the theme name
    QTest::addColumn<bool>("paused");

    QTest::newRow("installed") << QStringLiteral(BRIMLET_INSTALL_ROOT "/usr/bin/brimlet") << true
                               << QStringLiteral("me.zembrolastine.brimlet-symbolic") << false;
    QTest::newRow("installed, paused") << QStringLiteral(BRIMLET_INSTALL_ROOT "/usr/bin/brimlet") << true
                                       << QStringLiteral("me.zembrolastine.brimlet-paused-symbolic") << true;
    QTest::newRow("build tree") << QStringLiteral(BRIMLET_BUILD_PROGRAM) << false << QString() << false;
}

void TestTrayIconName::sendsTheIconName()
{
    QFETCH(QString, program);
    QFETCH(bool, installed);
    QFETCH(QString, iconName);
    QFETCH(bool, paused);

    // One watcher per run: Qt's tray asks for it when the program starts.
    const QString connectionName = QStringLiteral("watcher-") + QTest::currentDataTag();
    QDBusConnection bus = QDBusConnection::connectToBus(m_address, connectionName);
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    StatusNotifierWatcher watcher;
    QVERIFY(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                                   QDBusConnection::ExportAllSignals));
    QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("run")));
    QVERIFY(QFile::setPermissions(home.filePath(QStringLiteral("run")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("share")));
    if (paused) {
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config/Brimlet")));
        QFile preferences(home.filePath(QStringLiteral("config/Brimlet/Brimlet.conf")));
        QVERIFY(preferences.open(QIODevice::WriteOnly));
        preferences.write("[General]\ncapturePaused=true\n");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    // The installed copy finds its icons beside the system's hicolor theme; the build tree
    // sees no icons of ours at all, even if this machine has Brimlet installed.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       installed ? QStringLiteral(BRIMLET_INSTALL_ROOT "/usr/share:/usr/share")
                                 : home.filePath(QStringLiteral("share")));
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    QProcess brimlet;
    brimlet.setProcessEnvironment(environment);
    brimlet.start(program, {});
    QVERIFY2(brimlet.waitForStarted(), "brimlet did not start");
    const auto stop = qScopeGuard([&brimlet] {
        brimlet.terminate();
        if (!brimlet.waitForFinished(5000))
            brimlet.kill();
        brimlet.waitForFinished();
    });

    QTRY_VERIFY_WITH_TIMEOUT(!watcher.items().isEmpty(), 15'000);
    const auto [service, path] = watcher.items().first();
    QDBusInterface properties(service, path, QStringLiteral("org.freedesktop.DBus.Properties"), bus);
    const auto property = [&properties](const QString& name) {
        const QDBusReply<QDBusVariant> reply =
            properties.call(QStringLiteral("Get"), QStringLiteral("org.kde.StatusNotifierItem"), name);
        return reply.isValid() ? reply.value().variant() : QVariant();
    };
    const QString sent = property(QStringLiteral("IconName")).toString();
    if (iconName.isEmpty())
        QVERIFY2(sent != QStringLiteral("me.zembrolastine.brimlet-symbolic"), qPrintable(sent));
    else
        QCOMPARE(sent, iconName);
    // Hosts that do not look names up draw the pixels, which are there either way.
    const QVariant pixmaps = property(QStringLiteral("IconPixmap"));
    QVERIFY(pixmaps.canConvert<QDBusArgument>());
    QVERIFY(!pixmapSizes(pixmaps.value<QDBusArgument>()).isEmpty());
    QCOMPARE(property(QStringLiteral("Id")).toString().isEmpty(), false);

    bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    QDBusConnection::disconnectFromBus(connectionName);
}

QTEST_GUILESS_MAIN(TestTrayIconName)
#include "TestTrayIconName.moc"
