// SPDX-License-Identifier: MIT
#include "platform/x11/X11HotKeyRegistrar.h"
#include "shortcut/GlobalShortcut.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

using namespace brimlet;

namespace {

const HistoryShortcut superShiftV = HistoryShortcut::defaultShortcut();
const HistoryShortcut superShiftB{11, 0x0300, QStringLiteral("B")};
const HistoryShortcut superK{40, 0x0100, QStringLiteral("K")};
const HistoryShortcut superM{46, 0x0100, QStringLiteral("M")}; // the ordering marker

// Sends keys through the XTEST extension, as a user's keyboard would.
bool xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Another X client on its own connection, holding key grabs on the root window.
class OtherClient final {
public:
    OtherClient()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
    }
    ~OtherClient() { xcb_disconnect(m_connection); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    // The first keycode that types the keysym in the current mapping.
    xcb_keycode_t keycode(char keysym) const
    {
        xcb_key_symbols_t* table = xcb_key_symbols_alloc(m_connection);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(table, static_cast<xcb_keysym_t>(keysym));
        const xcb_keycode_t first = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(table);
        return first;
    }

    // Grabs the key with the modifiers on the root window; true once the server took it.
    bool grab(char keysym, quint16 modifiers)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 1, root, modifiers, keycode(keysym),
                                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
        std::free(error);
        return error == nullptr;
    }

    // The symbols of one keycode, as many as the server keeps per keycode.
    QList<xcb_keysym_t> symbols(xcb_keycode_t keycode) const
    {
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
            xcb_get_keyboard_mapping_reply(m_connection, xcb_get_keyboard_mapping(m_connection, keycode, 1), nullptr),
            &std::free);
        QList<xcb_keysym_t> result;
        if (reply) {
            const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
            result = QList<xcb_keysym_t>(keysyms, keysyms + reply->keysyms_per_keycode);
        }
        return result;
    }

    // A keycode that types nothing in the current mapping.
    xcb_keycode_t unusedKeycode() const
    {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        for (int keycode = setup->max_keycode; keycode >= setup->min_keycode; --keycode) {
            const QList<xcb_keysym_t> keysyms = symbols(static_cast<xcb_keycode_t>(keycode));
            if (!keysyms.isEmpty() && keysyms.count(XCB_NO_SYMBOL) == keysyms.size()) {
                return static_cast<xcb_keycode_t>(keycode);
            }
        }
        return 0;
    }

    // Replaces the symbols of one keycode, as a keyboard layout change does.
    void remap(xcb_keycode_t keycode, QList<xcb_keysym_t> keysyms)
    {
        const int perKeycode = static_cast<int>(symbols(keycode).size());
        keysyms.resize(perKeycode, XCB_NO_SYMBOL);
        xcb_change_keyboard_mapping(m_connection, 1, keycode, static_cast<quint8>(perKeycode), keysyms.constData());
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t* m_connection;
};

// Counts the keyboard mapping changes that reach the application.
class MappingWatcher final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_MAPPING_NOTIFY) {
            ++changes;
        }
        return false;
    }

    int changes = 0;
};

// Counts the key presses of one keycode that reach the application.
class PressCounter final : public QAbstractNativeEventFilter {
public:
    explicit PressCounter(xcb_keycode_t keycode)
        : m_keycode(keycode)
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_key_press_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_KEY_PRESS &&
            event->detail == m_keycode) {
            ++presses;
        }
        return false;
    }

    int presses = 0;

private:
    xcb_keycode_t m_keycode;
};

// A window of ours that counts the key presses Qt delivers to it.
class KeyWindow final : public QWindow {
public:
    int keyPresses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keyPresses;
        QWindow::keyPressEvent(event);
    }
};

} // namespace

// The X11 hot-key service under GlobalShortcut, driven by real key presses.
class TestX11HotKeyRegistrar final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pressCallsOnPressOnce();
    void firesWithLockOn_data();
    void firesWithLockOn();
    void combinationHeldElsewhereIsRefused();
    void unregisteredCombinationCallsNothing();
    void replacedRegistrationIgnoresQueuedPress();
    void heldKeyFiresOnce();
    void strokeThatOpensOwnWindow();
    void unrecordableKeyIsRefused();
    void followsKeyboardMappingChanges();
    void scanCodesMapToKeyPositions();

private:
    // Presses the marker and waits for it, so every press sent before it has been handled.
    void pressMarker();

    std::unique_ptr<GlobalShortcut> m_shortcut;
    std::unique_ptr<GlobalShortcut> m_marker;
    int m_presses = 0;
    int m_markers = 0;
};

void TestX11HotKeyRegistrar::init()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_presses = 0;
    m_markers = 0;
    m_shortcut = std::make_unique<GlobalShortcut>(std::make_unique<X11HotKeyRegistrar>());
    m_shortcut->setOnPress([this] { ++m_presses; });
    m_marker = std::make_unique<GlobalShortcut>(std::make_unique<X11HotKeyRegistrar>());
    m_marker->setOnPress([this] { ++m_markers; });
    QVERIFY(m_marker->registerShortcut(superM));
}

void TestX11HotKeyRegistrar::cleanup()
{
    m_shortcut->invalidate();
    m_marker->invalidate();
    m_shortcut.reset();
    m_marker.reset();
}

void TestX11HotKeyRegistrar::pressMarker()
{
    const int before = m_markers;
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+m")}));
    QTRY_COMPARE(m_markers, before + 1);
}

void TestX11HotKeyRegistrar::pressCallsOnPressOnce()
{
    QVERIFY(m_shortcut->registerShortcut(superShiftV));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+v")}));
    QTRY_COMPARE(m_presses, 1);
    pressMarker();
    QCOMPARE(m_presses, 1);
}

void TestX11HotKeyRegistrar::firesWithLockOn_data()
{
    QTest::addColumn<QString>("lock");
    QTest::newRow("CapsLock") << QStringLiteral("Caps_Lock");
    QTest::newRow("NumLock") << QStringLiteral("Num_Lock");
}

void TestX11HotKeyRegistrar::firesWithLockOn()
{
    QFETCH(QString, lock);
    QVERIFY(m_shortcut->registerShortcut(superShiftV));
    QVERIFY(xdotool({QStringLiteral("key"), lock}));
    const bool pressed = xdotool({QStringLiteral("key"), QStringLiteral("super+shift+v")});
    const bool markerPressed = xdotool({QStringLiteral("key"), QStringLiteral("super+m")});
    QVERIFY(xdotool({QStringLiteral("key"), lock})); // off again for the next test
    QVERIFY(pressed && markerPressed);
    QTRY_COMPARE(m_markers, 1);
    QCOMPARE(m_presses, 1);
}

void TestX11HotKeyRegistrar::combinationHeldElsewhereIsRefused()
{
    OtherClient other;
    QVERIFY(other.grab('k', XCB_MOD_MASK_4));

    // Refused as the first registration: nothing is registered.
    QVERIFY(!m_shortcut->registerShortcut(superK));
    QVERIFY(!m_shortcut->registered());

    // Refused as a change: the previous hot key keeps working.
    QVERIFY(m_shortcut->registerShortcut(superShiftV));
    const quint32 sequence = m_shortcut->sequence();
    QVERIFY(!m_shortcut->registerShortcut(superK));
    QCOMPARE(m_shortcut->sequence(), sequence + 1);
    QCOMPARE(m_shortcut->active(), std::optional(superShiftV));

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+k")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+v")}));
    QTRY_COMPARE(m_presses, 1);
    pressMarker();
    QCOMPARE(m_presses, 1);
}

void TestX11HotKeyRegistrar::unregisteredCombinationCallsNothing()
{
    QVERIFY(m_shortcut->registerShortcut(superShiftV));
    m_shortcut->unregister();
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+v")}));
    pressMarker();
    QCOMPARE(m_presses, 0);

    // Registering again reuses the installed handler and the combination is live again.
    QVERIFY(m_shortcut->registerShortcut(superShiftV));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+v")}));
    QTRY_COMPARE(m_presses, 1);
}

void TestX11HotKeyRegistrar::replacedRegistrationIgnoresQueuedPress()
{
    QVERIFY(m_shortcut->registerShortcut(superShiftV));
    // The press reaches this client's queue while the old grab is live, but is handled only
    // after the registration was replaced (nothing runs the event loop in between).
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+v")}));
    QVERIFY(m_shortcut->registerShortcut(superShiftB));
    pressMarker();
    QCOMPARE(m_presses, 0);

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+v")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+b")}));
    QTRY_COMPARE(m_presses, 1);
    pressMarker();
    QCOMPARE(m_presses, 1);
}

void TestX11HotKeyRegistrar::heldKeyFiresOnce()
{
    QVERIFY(m_shortcut->registerShortcut(superShiftV));
    // Installed after the registrar's filter, so it sees every press first.
    PressCounter counter(OtherClient().keycode('v'));
    qApp->installNativeEventFilter(&counter);
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("super+shift+v")}));
    // The server repeats a held key: wait until it has delivered a few repeats.
    QTRY_VERIFY(counter.presses >= 3);
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("super+shift+v")}));
    qApp->removeNativeEventFilter(&counter);
    pressMarker();
    QCOMPARE(m_presses, 1);

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+v")}));
    QTRY_COMPARE(m_presses, 2);
}

void TestX11HotKeyRegistrar::strokeThatOpensOwnWindow()
{
    // The press opens a window of ours that takes the keyboard, as the history panel does;
    // the key's repeats and its release are then reported to that window, not the root.
    KeyWindow window;
    window.setGeometry(0, 0, 120, 80);
    m_shortcut->setOnPress([this, &window] {
        ++m_presses;
        window.show();
        window.requestActivate();
    });
    QVERIFY(m_shortcut->registerShortcut(superShiftV));
    PressCounter counter(OtherClient().keycode('v'));
    qApp->installNativeEventFilter(&counter);
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("super+shift+v")}));
    QTRY_COMPARE(m_presses, 1);
    QTRY_VERIFY(window.isActive());
    // Repeats while the window has the keyboard belong to the stroke, not to the window.
    const int before = counter.presses;
    QTRY_VERIFY(counter.presses >= before + 3);
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("super+shift+v")}));
    qApp->removeNativeEventFilter(&counter);
    window.hide();
    QTRY_VERIFY(!window.isActive());
    QCOMPARE(window.keyPresses, 0);
    QCOMPARE(m_presses, 1);

    // The next stroke, with the keyboard elsewhere again, is a new press.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+v")}));
    QTRY_COMPARE(m_presses, 2);
}

void TestX11HotKeyRegistrar::unrecordableKeyIsRefused()
{
    // Escape's key position: only letters and digits can be grabbed.
    QVERIFY(!m_shortcut->registerShortcut(HistoryShortcut{53, 0x0100, QStringLiteral("⎋")}));
    QVERIFY(!m_shortcut->registered());
}

void TestX11HotKeyRegistrar::followsKeyboardMappingChanges()
{
    OtherClient keyboard;
    const xcb_keycode_t oldKeycode = keyboard.keycode('v');
    const xcb_keycode_t newKeycode = keyboard.unusedKeycode();
    QVERIFY(oldKeycode && newKeycode);
    const QList<xcb_keysym_t> vSymbols = keyboard.symbols(oldKeycode);

    // Installed before the registrar's filter, so it sees each change after the registrar.
    MappingWatcher watcher;
    qApp->installNativeEventFilter(&watcher);
    QVERIFY(m_shortcut->registerShortcut(superShiftV));

    // A layout that moves V to another key.
    keyboard.remap(newKeycode, vSymbols);
    keyboard.remap(oldKeycode, {});
    QTRY_COMPARE(watcher.changes, 2);
    QCOMPARE(keyboard.keycode('v'), newKeycode);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+v")}));
    QTRY_COMPARE(m_presses, 1);

    keyboard.remap(oldKeycode, vSymbols);
    keyboard.remap(newKeycode, {});
    QTRY_COMPARE(watcher.changes, 4);
    qApp->removeNativeEventFilter(&watcher);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+v")}));
    QTRY_COMPARE(m_presses, 2);
}

void TestX11HotKeyRegistrar::scanCodesMapToKeyPositions()
{
    OtherClient keyboard;
    QCOMPARE(keyCodeForScanCode(keyboard.keycode('v')), std::optional<quint32>(9));
    QCOMPARE(keyCodeForScanCode(keyboard.keycode('7')), std::optional<quint32>(26));
    QCOMPARE(keyCodeForScanCode(keyboard.keycode('a')), std::optional<quint32>(0));
    QCOMPARE(keyCodeForScanCode(keyboard.keycode(' ')), std::nullopt);
    QCOMPARE(keyCodeForScanCode(1000), std::nullopt);
}

QTEST_MAIN(TestX11HotKeyRegistrar)
#include "TestX11HotKeyRegistrar.moc"
