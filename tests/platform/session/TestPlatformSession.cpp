// SPDX-License-Identifier: MIT
// The session probe and the Qt platform choice, from the environment alone.
#include "capture/DeniedAccess.h"
#include "platform/PlatformSession.h"
#include "session/DeniedClipboard.h"

#include <QTemporaryDir>
#include <QTest>

using namespace brimlet;

// Checks how a session is recognised from WAYLAND_DISPLAY and DISPLAY, how the Qt platform is
// picked, and what a session without clipboard access gives its callers. The first two are table
// tests: a row's values go into the process environment through ScopedEnvironment, the function
// under test reads them, and the old values return when the test function ends. The last two tests
// leave the environment alone and use a denied board and a probe filled in by hand.
Q_DECLARE_METATYPE(brimlet::SessionKind)
Q_DECLARE_METATYPE(brimlet::ClipboardAccess)

namespace {

// Sets or clears an environment variable for the life of the object.
class ScopedEnvironment final {
public:
    // A null value clears the variable, while an empty but non-null one sets it to an empty
    // string; the rows with QByteArray() and QByteArrayLiteral("") rely on that difference. The
    // old state is read in the initialiser list, before the body changes it.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // m_had tells a variable that was unset from one that was set to nothing, so the first is
    // removed again and not left behind empty.
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestPlatformSession final : public QObject {
    Q_OBJECT

private slots:
    void probe_data();
    void probe();
    void qtPlatform_data();
    void qtPlatform();
    void deniedBoardHoldsNothing();
    void deniedSessionBuildsTheDeniedBoard();
};

void TestPlatformSession::probe_data()
{
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<SessionKind>("kind");
    QTest::addColumn<QString>("backend");
    QTest::addColumn<ClipboardAccess>("access");
    // A compositor that is not there offers no data-control protocol either.
    const QByteArray missing = QByteArrayLiteral("brimlet-no-such-compositor");
    QTest::newRow("x11") << QByteArray() << QByteArrayLiteral(":99") << SessionKind::x11 << QStringLiteral("x11")
                         << ClipboardAccess::standard;
    QTest::newRow("wayland without data-control")
        << missing << QByteArray() << SessionKind::wayland << QStringLiteral("none") << ClipboardAccess::denied;
    // XWayland's DISPLAY beside WAYLAND_DISPLAY: the session is Wayland's, never XWayland's.
    QTest::newRow("wayland with xwayland") << missing << QByteArrayLiteral(":0") << SessionKind::wayland
                                           << QStringLiteral("none") << ClipboardAccess::denied;
    // The variable exists here but is empty, so DISPLAY decides and the kind is x11; the row
    // above, with a name in it, gives wayland.
    QTest::newRow("empty wayland display is unset")
        << QByteArrayLiteral("") << QByteArrayLiteral(":0") << SessionKind::x11 << QStringLiteral("x11")
        << ClipboardAccess::standard;
    QTest::newRow("no session") << QByteArray() << QByteArray() << SessionKind::none << QStringLiteral("none")
                                << ClipboardAccess::denied;
}

void TestPlatformSession::probe()
{
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, display);
    QFETCH(SessionKind, kind);
    QFETCH(QString, backend);
    QFETCH(ClipboardAccess, access);
    QTemporaryDir runtime;
    // Wayland clients look up a relative display name in XDG_RUNTIME_DIR, so a fresh folder keeps
    // the made-up compositor name from finding a socket.
    const ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const ScopedEnvironment waylandDisplay("WAYLAND_DISPLAY", wayland);
    const ScopedEnvironment xDisplay("DISPLAY", display);

    const SessionProbe probe = probeSession();
    QCOMPARE(probe.kind, kind);
    QCOMPARE(probe.backend, backend);
    QCOMPARE(probe.access, access);
    // The reason must be empty for standard access and filled in for denied access.
    QCOMPARE(probe.reason.isEmpty(), access == ClipboardAccess::standard);
}

void TestPlatformSession::qtPlatform_data()
{
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("preset");
    QTest::addColumn<QByteArray>("chosen");
    QTest::newRow("wayland session") << QByteArrayLiteral("wayland-1") << QByteArray() << QByteArrayLiteral("wayland");
    QTest::newRow("x11 session") << QByteArray() << QByteArray() << QByteArrayLiteral("xcb");
    QTest::newRow("the user's choice stays")
        << QByteArrayLiteral("wayland-1") << QByteArrayLiteral("xcb") << QByteArrayLiteral("xcb");
}

void TestPlatformSession::qtPlatform()
{
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, preset);
    QFETCH(QByteArray, chosen);
    const ScopedEnvironment waylandDisplay("WAYLAND_DISPLAY", wayland);
    // This guard also undoes what chooseQtPlatform() writes, so one row's choice does not become
    // the next row's preset.
    const ScopedEnvironment platform("QT_QPA_PLATFORM", preset);
    chooseQtPlatform();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), chosen);
}

void TestPlatformSession::deniedBoardHoldsNothing()
{
    DeniedClipboard board;
    QCOMPARE(board.access(), ClipboardAccess::denied);
    QVERIFY(!board.types());
    QVERIFY(!board.pasteboardItems());
    const qint64 before = board.changeCount();
    QVERIFY(!board.writeObjects({}));
    // The count is compared with its earlier value, not a fixed number: neither the refused write
    // nor the preparation may move it.
    QCOMPARE(board.prepareForNewContents(), before);
    QCOMPARE(board.changeCount(), before);
}

void TestPlatformSession::deniedSessionBuildsTheDeniedBoard()
{
    SessionProbe probe;
    probe.kind = SessionKind::wayland;
    probe.backend = QStringLiteral("none");
    probe.access = ClipboardAccess::denied;
    probe.reason = deniedAccessExplanation().english();
    const auto session = createPlatformSession(probe);
    QCOMPARE(session->board().access(), ClipboardAccess::denied);
    QVERIFY(!session->board().types());
    // Wayland names no frontmost or running application to a client.
    QCOMPARE(session->desktop().frontmostApplication(), FrontmostApp{});
    QVERIFY(!session->desktop().localizedName(QStringLiteral("firefox")));
}

QTEST_GUILESS_MAIN(TestPlatformSession)
#include "TestPlatformSession.moc"
