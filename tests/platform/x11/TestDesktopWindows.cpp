// SPDX-License-Identifier: MIT
#include "platform/x11/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace brimlet;

// The identity properties a test window carries; empty ones are left unset.
struct WindowProps {
    // Written as _GTK_APPLICATION_ID. The rows expect it to win over WM_CLASS when both are set.
    QByteArray gtkId;
    QByteArray kdeDesktopFile;
    // Instance and class name, each ended by a NUL. The rows pass an explicit length because a
    // QByteArray built from a plain literal would stop at the first NUL.
    QByteArray wmClass;
};
// Lets QTest store the struct in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(WindowProps)

// The frontmost and running applications as a window manager would announce them. Xvfb
// runs none, so the test sets the root window's properties itself.
class TestDesktopWindows final : public QObject {
    Q_OBJECT

private slots:
    // The entries are written before any test constructs an X11Desktop, and the connection made
    // here serves all the tests.
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        QDir(m_data.path()).mkpath("applications");
        writeEntry("org.gnome.TextEditor", "Text Editor");
        writeEntry("org.kde.dolphin", "Dolphin");
        writeEntry("gimp", "GNU Image Manipulation Program");
        m_c = xcb_connect(nullptr, nullptr);
        // xcb_connect returns a non-null connection even when it fails, so the error has to be
        // asked for separately.
        QVERIFY(!xcb_connection_has_error(m_c));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }

    void cleanupTestCase() { xcb_disconnect(m_c); }

    void frontmost_data()
    {
        QTest::addColumn<WindowProps>("props");
        QTest::addColumn<std::optional<QString>>("id");
        QTest::addColumn<std::optional<QString>>("name");
        // The length 6 counts "te", NUL, "Te" and the NUL that ends the literal itself.
        QTest::newRow("gtk id with entry")
            << WindowProps{"org.gnome.TextEditor", "", QByteArray("te\0Te", 6)}
            << std::optional<QString>("org.gnome.TextEditor") << std::optional<QString>("Text Editor");
        // Identifier and name come from different sources here: the id from the GTK property, the
        // name from the class part of WM_CLASS, as no entry exists for the id.
        QTest::newRow("gtk id without entry")
            << WindowProps{"org.example.App", "", QByteArray("app\0App\0", 8)}
            << std::optional<QString>("org.example.App") << std::optional<QString>("App");
        // The property holds a full path, while the expected id has lost both the directory and
        // the .desktop suffix.
        QTest::newRow("kde desktop file")
            << WindowProps{"", "/usr/share/applications/org.kde.dolphin.desktop", QByteArray("dolphin\0dolphin\0", 16)}
            << std::optional<QString>("org.kde.dolphin") << std::optional<QString>("Dolphin");
        // The id keeps the spelling of the class, Gimp, although the name comes from gimp.desktop.
        QTest::newRow("WM_CLASS with entry")
            << WindowProps{"", "", QByteArray("gimp\0Gimp\0", 10)} << std::optional<QString>("Gimp")
            << std::optional<QString>("GNU Image Manipulation Program");
        QTest::newRow("WM_CLASS only") << WindowProps{"", "", QByteArray("xterm\0XTerm\0", 12)}
                                       << std::optional<QString>("XTerm") << std::optional<QString>("XTerm");
        QTest::newRow("nothing announced") << WindowProps{} << std::optional<QString>() << std::optional<QString>();
    }

    void frontmost()
    {
        QFETCH(WindowProps, props);
        QFETCH(std::optional<QString>, id);
        QFETCH(std::optional<QString>, name);
        const xcb_window_t window = createWindow(props);
        // Set before the desktop is constructed, so this covers a window that was already active
        // at start. The compares below do not wait for events.
        setRootWindows("_NET_ACTIVE_WINDOW", {window});
        const X11Desktop desktop(DesktopEntries({m_data.path()}));
        const FrontmostApp app = desktop.frontmostApplication();
        QCOMPARE(app.bundleIdentifier, id);
        QCOMPARE(app.name, name);
        xcb_destroy_window(m_c, window);
        xcb_flush(m_c);
    }

    // Follows one desktop object through a series of changes. The running signal count shows that
    // each real change is announced exactly once, so the steps depend on their order.
    void frontmostFollowsTheActiveWindow()
    {
        // Clears what frontmost() left behind: its last row destroys the window but leaves the
        // root property pointing at it.
        setRootWindows("_NET_ACTIVE_WINDOW", {});
        const X11Desktop desktop(DesktopEntries({m_data.path()}));
        QSignalSpy changed(&desktop, &X11Desktop::frontmostChanged);
        QCOMPARE(desktop.frontmostApplication(), FrontmostApp{});
        const xcb_window_t first = createWindow({"org.gnome.TextEditor", "", ""});
        const xcb_window_t second = createWindow({"", "", QByteArray("gimp\0Gimp\0", 10)});
        setRootWindows("_NET_ACTIVE_WINDOW", {first});
        // The change is noticed through the event loop, which QTRY_COMPARE keeps running until the
        // value matches or the wait times out.
        QTRY_COMPARE(desktop.frontmostApplication().name, QString("Text Editor"));
        QCOMPARE(changed.size(), 1);
        setRootWindows("_NET_ACTIVE_WINDOW", {second});
        QTRY_COMPARE(desktop.frontmostApplication().bundleIdentifier, QString("Gimp"));
        QCOMPARE(changed.size(), 2);
        // A window manager setting the same window again is no change, and is not looked up.
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, second, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, 12,
                            "xterm\0XTerm");
        setRootWindows("_NET_ACTIVE_WINDOW", {second});
        // That nothing happened cannot be waited for, so a real change follows. The count goes
        // from 2 to 3 for this window alone; a new lookup of the second window would have
        // announced XTerm as well.
        setRootWindows("_NET_ACTIVE_WINDOW", {first});
        QTRY_COMPARE(changed.size(), 3);
        // Coming back to the window does look it up again: the name is now XTerm, from the class
        // replaced above, not the earlier gimp entry.
        setRootWindows("_NET_ACTIVE_WINDOW", {second});
        QTRY_COMPARE(desktop.frontmostApplication().name, QString("XTerm"));
        QCOMPARE(changed.size(), 4);
        // A window that went away names no application, even while the root still points at it.
        xcb_destroy_window(m_c, second);
        xcb_flush(m_c);
        // The root property was not touched, so the destruction of the window alone has to clear
        // the application and cause the fifth signal.
        QTRY_COMPARE(desktop.frontmostApplication(), FrontmostApp{});
        QCOMPARE(changed.size(), 5);
        xcb_destroy_window(m_c, first);
        setRootWindows("_NET_ACTIVE_WINDOW", {});
    }

    void runningApplicationByIdentifier()
    {
        const xcb_window_t editor = createWindow({"org.gnome.TextEditor", "", ""});
        const xcb_window_t terminal = createWindow({"", "", QByteArray("xterm\0XTerm\0", 12)});
        setRootWindows("_NET_CLIENT_LIST", {editor, terminal});
        const X11Desktop desktop(DesktopEntries({m_data.path()}));
        QCOMPARE(desktop.localizedName("org.gnome.TextEditor"), QString("Text Editor"));
        // Identifiers match regardless of case, and the name still comes from the entry.
        QCOMPARE(desktop.localizedName("org.gnome.texteditor"), QString("Text Editor"));
        QCOMPARE(desktop.localizedName("xterm"), QString("XTerm"));
        // A leading part of an identifier is no match, although org.gnome.TextEditor is running.
        QCOMPARE(desktop.localizedName("org.gnome"), std::nullopt);
        QCOMPARE(desktop.localizedName("org.example.Gone"), std::nullopt);
        // On a desktop with more clients than are asked, the leading ones are still found.
        setRootWindows("_NET_CLIENT_LIST", QList<xcb_window_t>{editor} + QList<xcb_window_t>(1500, terminal));
        // The list now has 1501 items with the editor at the front, so a lookup that reads only a
        // leading part must still find it.
        QCOMPARE(desktop.localizedName("org.gnome.TextEditor"), QString("Text Editor"));
        setRootWindows("_NET_CLIENT_LIST", {});
        // The window and its desktop entry both still exist; only the client list decides what
        // counts as running. No event loop runs in between, so the call itself must answer from
        // the current list.
        QCOMPARE(desktop.localizedName("org.gnome.TextEditor"), std::nullopt);
        xcb_destroy_window(m_c, editor);
        xcb_destroy_window(m_c, terminal);
        xcb_flush(m_c);
    }

private:
    // Waits for the server's reply. The 0 means the atom is created if it does not exist yet, so
    // no other program has to have used the name before.
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
        const xcb_atom_t result = reply->atom;
        std::free(reply);
        return result;
    }

    void setText(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const QByteArray& value)
    {
        // Skipping empty values leaves the property absent rather than present with no content.
        // The format of 8 makes the length a byte count, so NULs inside WM_CLASS are kept.
        if (!value.isEmpty())
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                                static_cast<uint32_t>(value.size()), value.constData());
    }

    // The window is never mapped, as only its properties matter here. The caller has to destroy
    // it.
    xcb_window_t createWindow(const WindowProps& props)
    {
        const xcb_window_t window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t utf8 = atom("UTF8_STRING");
        setText(window, atom("_GTK_APPLICATION_ID"), utf8, props.gtkId);
        setText(window, atom("_KDE_NET_WM_DESKTOP_FILE"), utf8, props.kdeDesktopFile);
        setText(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, props.wmClass);
        // Requests are only buffered until a flush, and other connections can see the window only
        // once the server has it.
        xcb_flush(m_c);
        return window;
    }

    // The property is set before the lookup is made: the server orders our requests.
    void setRootWindows(const char* property, const QList<xcb_window_t>& windows)
    {
        // With format 32 the length counts windows, not bytes. An empty list leaves the property
        // in place with zero items instead of deleting it.
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_root, atom(property), XCB_ATOM_WINDOW, 32,
                            static_cast<uint32_t>(windows.size()), windows.constData());
        // The focus itself is of no interest: its reply can arrive only after the server has
        // handled the property change, so waiting for it makes the change visible to other
        // connections.
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }

    // Relies on initTestCase having created the applications directory, since opening a file does
    // not create its parents.
    void writeEntry(const QString& id, const QByteArray& name)
    {
        QFile file(m_data.filePath("applications/" + id + ".desktop"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=" + name + "\n");
    }

    QTemporaryDir m_data;
    // The test's own connection, on which it plays both the window manager and the client
    // programs. X11Desktop is not given it.
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = XCB_NONE;
};

// Runs the tests with a QCoreApplication, so there is an event loop for the waiting compares but
// no Qt platform plugin.
QTEST_GUILESS_MAIN(TestDesktopWindows)
#include "TestDesktopWindows.moc"
