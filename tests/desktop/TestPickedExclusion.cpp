// SPDX-License-Identifier: MIT
#include "capture/PrivacyRules.h"
#include "desktop/DesktopEntries.h"
#include "platform/PlatformSession.h"
#include "platform/x11/X11Desktop.h"
#include "session/AnonymousDesktop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace brimlet;

// An application picked from the installed desktop entries is excluded by whatever id its
// windows report, while windows of other applications and of Brimlet itself are not. The
// entries are real files in a data folder of the test's own; the windows are real windows
// on the test's X server, one of them a running xterm.
class TestPickedExclusion final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        QDir(m_data.path()).mkpath("applications");
        // xterm's own entry, as Debian installs it.
        const QString installed =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, "applications/debian-xterm.desktop");
        QVERIFY2(!installed.isEmpty(), "xterm is not installed");
        QVERIFY(QFile::copy(installed, m_data.filePath("applications/debian-xterm.desktop")));
        // A reverse-DNS id whose windows carry a class of their own.
        writeEntry("org.example.Notes", "Name=Notes\nExec=/usr/bin/notes %F\nStartupWMClass=notes-main\n");
        // No StartupWMClass: the windows are known by the program's name, or the id's last part.
        writeEntry("galculator", "Name=Calculator\nExec=galculator\n");
        writeEntry("org.keepassxc.KeePassXC", "Name=KeePassXC\nExec=keepassxc\n");
        // Started through a launcher, without StartupWMClass: nothing tells its windows apart.
        writeEntry("legacy-tool", "Name=Legacy Tool\nExec=env LEGACY=1 legacytool\n");
        // The running application reads the entries of the environment's data folders.
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        qputenv("XDG_DATA_DIRS", m_data.path().toUtf8());
        m_c = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(m_c));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }

    void cleanupTestCase()
    {
        if (m_xterm.state() != QProcess::NotRunning) {
            m_xterm.kill();
            m_xterm.waitForFinished();
        }
        xcb_disconnect(m_c);
    }

    void excludedByTheWindowsIds_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QByteArray>("gtkId");
        QTest::addColumn<QByteArray>("wmClass");
        QTest::addColumn<bool>("excluded");
        QTest::addColumn<bool>("recognisable");
        const auto wmClass = [](const char* instance, const char* cls) {
            return QByteArray(instance) + '\0' + QByteArray(cls) + '\0';
        };
        QTest::newRow("xterm, by its running window") << "debian-xterm" << QByteArray() << QByteArray() << true << true;
        QTest::newRow("xterm, another window")
            << "debian-xterm" << QByteArray() << wmClass("gimp", "Gimp") << false << true;
        QTest::newRow("reverse-DNS id, StartupWMClass")
            << "org.example.Notes" << QByteArray() << wmClass("notes", "notes-main") << true << true;
        QTest::newRow("reverse-DNS id, announced as GTK id")
            << "org.example.Notes" << QByteArray("org.example.Notes") << wmClass("notes", "Notes") << true << true;
        QTest::newRow("reverse-DNS id, window class the id's last part")
            << "org.keepassxc.KeePassXC" << QByteArray() << wmClass("keepassxc", "KeePassXC") << true << true;
        QTest::newRow("no StartupWMClass, program's name as instance")
            << "galculator" << QByteArray() << wmClass("galculator", "Galculator") << true << true;
        QTest::newRow("no StartupWMClass, other program")
            << "galculator" << QByteArray() << wmClass("xcalc", "XCalc") << false << true;
        QTest::newRow("launcher without StartupWMClass")
            << "legacy-tool" << QByteArray() << wmClass("legacytool", "LegacyTool") << false << false;
    }

    void excludedByTheWindowsIds()
    {
        QFETCH(QString, picked);
        QFETCH(QByteArray, gtkId);
        QFETCH(QByteArray, wmClass);
        QFETCH(bool, excluded);
        QFETCH(bool, recognisable);
        const DesktopEntries entries({m_data.path()});
        const std::optional<DesktopApplication> app = entries.application(picked);
        QVERIFY(app);
        QCOMPARE(windowsRecognisable(*app), recognisable);

        xcb_window_t window = XCB_NONE;
        bool own = false;
        if (wmClass.isEmpty() && gtkId.isEmpty()) {
            window = xtermWindow();
            QVERIFY(window != XCB_NONE);
        } else {
            window = createWindow(gtkId, wmClass);
            own = true;
        }
        setActiveWindow(window);
        const X11Desktop desktop(entries);
        const FrontmostApp frontmost = desktop.frontmostApplication();
        QVERIFY(frontmost.bundleIdentifier);
        // The model keeps an excluded id lower-cased.
        const QSet<QString> set{picked.toLower()};
        QCOMPARE(isExcluded(frontmost.bundleIdentifier, set, desktop), excluded);
        if (own) {
            xcb_destroy_window(m_c, window);
            xcb_flush(m_c);
        }
    }

    // The running application asks the session's desktop, which answers for the same ids.
    void excludedThroughTheSession()
    {
        const std::unique_ptr<PlatformSession> session = createPlatformSession(probeSession());
        const xcb_window_t window = xtermWindow();
        QVERIFY(window != XCB_NONE);
        setActiveWindow(window);
        const DesktopIdentity& desktop = session->desktop();
        QTRY_COMPARE(desktop.frontmostApplication().bundleIdentifier, std::optional<QString>("XTerm"));
        QVERIFY(isExcluded(desktop.frontmostApplication().bundleIdentifier, {QStringLiteral("debian-xterm")}, desktop));
        QVERIFY(!isExcluded(desktop.frontmostApplication().bundleIdentifier, {QStringLiteral("galculator")}, desktop));
    }

    // A Wayland offer names its source by app id only; an id a window reports stands for
    // the entry all the same.
    void excludedByAnAppIdAlone()
    {
        setActiveWindow(XCB_NONE);
        const X11Desktop desktop(DesktopEntries({m_data.path()}));
        const QSet<QString> set{QStringLiteral("org.keepassxc.keepassxc"), QStringLiteral("org.example.notes")};
        QVERIFY(isExcluded(QStringLiteral("KeePassXC"), set, desktop));
        QVERIFY(isExcluded(QStringLiteral("notes-main"), set, desktop));
        QVERIFY(isExcluded(QStringLiteral("org.example.Notes"), set, desktop));
        QVERIFY(!isExcluded(QStringLiteral("org.example.Other"), set, desktop));
        // What a Wayland session's desktop answers for the ids an offer names.
        const AnonymousDesktop wayland;
        QCOMPARE(wayland.frontmostApplication(), FrontmostApp{});
        QVERIFY(isExcluded(QStringLiteral("KeePassXC"), set, wayland));
        QVERIFY(isExcluded(QStringLiteral("org.keepassxc.KeePassXC.desktop"), set, wayland));
        QVERIFY(isExcluded(QStringLiteral("notes-main"), set, wayland));
        QVERIFY(!isExcluded(QStringLiteral("org.example.Other"), set, wayland));
    }

    // With no other window active, the window manager still names the hidden panel of the
    // copy it last activated; that is no application a copy came from.
    void ownWindowIsNoSource()
    {
        QWidget widget;
        widget.setWindowTitle(QStringLiteral("own window"));
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        setActiveWindow(static_cast<xcb_window_t>(widget.windowHandle()->winId()));
        const X11Desktop desktop(DesktopEntries({m_data.path()}));
        QCOMPARE(desktop.frontmostApplication(), FrontmostApp{});
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
        const xcb_atom_t result = reply->atom;
        std::free(reply);
        return result;
    }

    QByteArray property(xcb_window_t window, xcb_atom_t name)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        QByteArray value;
        if (reply) {
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
            std::free(reply);
        }
        return value;
    }

    // Starts xterm once and answers its top-level window, found by its WM_CLASS.
    xcb_window_t xtermWindow()
    {
        if (m_xterm.state() == QProcess::NotRunning) {
            m_xterm.start(QStringLiteral("xterm"), {QStringLiteral("-e"), QStringLiteral("cat")});
            if (!m_xterm.waitForStarted())
                return XCB_NONE;
        }
        xcb_window_t found = XCB_NONE;
        const auto look = [&] {
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr);
            if (!tree)
                return false;
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
                if (property(children[i], XCB_ATOM_WM_CLASS).startsWith(QByteArray("xterm\0", 6)))
                    found = children[i];
            }
            std::free(tree);
            return found != XCB_NONE;
        };
        QDeadlineTimer deadline(10000);
        while (!look() && !deadline.hasExpired())
            QTest::qWait(20);
        return found;
    }

    xcb_window_t createWindow(const QByteArray& gtkId, const QByteArray& wmClass)
    {
        const xcb_window_t window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        if (!gtkId.isEmpty())
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, atom("_GTK_APPLICATION_ID"), atom("UTF8_STRING"), 8,
                                static_cast<uint32_t>(gtkId.size()), gtkId.constData());
        if (!wmClass.isEmpty())
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                                static_cast<uint32_t>(wmClass.size()), wmClass.constData());
        xcb_flush(m_c);
        return window;
    }

    // Xvfb runs no window manager: the test announces the active window itself, and a
    // round trip makes sure the server has it before the desktop reads it.
    void setActiveWindow(xcb_window_t window)
    {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32,
                            window == XCB_NONE ? 0 : 1, &window);
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }

    void writeEntry(const QString& id, const QByteArray& keys)
    {
        QFile file(m_data.filePath("applications/" + id + ".desktop"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\n" + keys);
    }

    QTemporaryDir m_data;
    QProcess m_xterm;
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
};

QTEST_MAIN(TestPickedExclusion)
#include "TestPickedExclusion.moc"
