// SPDX-License-Identifier: MIT
#include "desktop/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace brimlet;

// The installed applications from the desktop entries of the data directories.
class TestDesktopEntries final : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other tests, which only read these two folders. Tests that change files
    // make a folder of their own, so their changes cannot disturb the lists expected here.
    void initTestCase()
    {
        QVERIFY(m_user.isValid());
        QVERIFY(m_system.isValid());
        write(m_system, "org.example.Editor", "[Desktop Entry]\nName[de]=Bearbeiter\nName=Example Editor\n");
        // Same id as the system entry above, so the two compete. The file holds a backslash and an
        // s, which reads as a space, and the blanks around the equals sign are not part of the
        // value.
        write(m_user, "org.example.Editor", "[Desktop Entry]\nType=Application\nName = Editor\\sof the user\n");
        write(m_system, "gimp", "# comment\n[Desktop Entry]\nType=Application\nName=GNU Image Manipulation Program\n");
        // Names stand in the groups before and after the entry group but not in it, so a reader
        // that ignored group borders would pick up a wrong one.
        write(m_system, "only-actions",
              "[Desktop Action new]\nName=New Window\n[Desktop Entry]\nExec=true\n[Other]\nName=Other\n");
        write(m_system, "empty-name", "[Desktop Entry]\nName=\n");
        // There is no Type key, and the entry still counts as an application: both the name lookup
        // and the menu list expect it.
        write(m_system, "late-name", "[Desktop Action x]\nName=Action\n[Desktop Entry]\nName=Late\n");
        write(m_system, "debian-xterm",
              "[Desktop Entry]\nType=Application\nName=XTerm\nName[de]=XTerm (deutsch)\nIcon=mini.xterm\n"
              "StartupWMClass=XTerm\n");
        // The subfolder becomes part of the id, kde4-konsole. Each translation has a different
        // text, so a test can tell which key was chosen.
        write(m_system, "kde4/konsole",
              "[Desktop Entry]\nType=Application\nName=Konsole\nName[sr@latin]=Konzola\n"
              "Name[sr_RS]=Конзола\nName[sr]=Коnsola\n");
        write(m_system, "helper", "[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\n");
        write(m_system, "removed", "[Desktop Entry]\nType=Application\nName=Removed by the user\n");
        // The user's Hidden entry masks the system entry of the same id written just before. It
        // must not merely be skipped, or the system's name would come back.
        write(m_user, "removed", "[Desktop Entry]\nType=Application\nName=Removed\nHidden=true\n");
        write(m_system, "site", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n");
        // The bytes FF and FE never occur in UTF-8, so the file is refused even though the rest is
        // plain ASCII.
        write(m_system, "broken", "\xff\xfe[Desktop Entry]\nName=Broken\n");
    }

    void name_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("user entry first") << "org.example.Editor" << std::optional<QString>("Editor of the user");
        QTest::newRow("with suffix") << "org.example.Editor.desktop" << std::optional<QString>("Editor of the user");
        // Only the id drawn from the path matters. The entry is found in the test's own folders,
        // which are not under /usr/share.
        QTest::newRow("path from KDE") << "/usr/share/applications/gimp.desktop"
                                       << std::optional<QString>("GNU Image Manipulation Program");
        // The gimp entry has no StartupWMClass, so this name can only match through the id, with
        // the case of the letters set aside.
        QTest::newRow("WM_CLASS capitalised") << "Gimp" << std::optional<QString>("GNU Image Manipulation Program");
        QTest::newRow("WM_CLASS named by StartupWMClass") << "XTerm" << std::optional<QString>("XTerm");
        QTest::newRow("in a subfolder") << "kde4-konsole" << std::optional<QString>("Konsole");
        // The part below the applications folder gives the id, with the slash turned into a
        // hyphen: kde4/konsole becomes kde4-konsole.
        QTest::newRow("subfolder path") << "/usr/share/applications/kde4/konsole.desktop"
                                        << std::optional<QString>("Konsole");
        QTest::newRow("not shown in menus") << "helper" << std::optional<QString>("Helper");
        QTest::newRow("hidden by the user") << "removed" << std::optional<QString>();
        QTest::newRow("no application") << "site" << std::optional<QString>();
        QTest::newRow("not UTF-8") << "broken" << std::optional<QString>();
        QTest::newRow("name in another group only") << "only-actions" << std::optional<QString>();
        QTest::newRow("empty name") << "empty-name" << std::optional<QString>();
        QTest::newRow("entry group after actions") << "late-name" << std::optional<QString>("Late");
        QTest::newRow("missing") << "org.example.Missing" << std::optional<QString>();
        QTest::newRow("hidden file name") << ".." << std::optional<QString>();
        QTest::newRow("empty") << "" << std::optional<QString>();
    }

    void name()
    {
        QFETCH(QString, id);
        QFETCH(std::optional<QString>, expected);
        // The order of the folders is their precedence, user before system. The C locale selects
        // no translation, so the plain Name is expected whatever the language of the machine.
        const DesktopEntries entries({m_user.path(), m_system.path()}, QStringLiteral("C"));
        QCOMPARE(entries.name(id), expected);
    }

    void translatedName_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("language") << "de_DE"
                                  << "debian-xterm"
                                  << "XTerm (deutsch)";
        QTest::newRow("untranslated") << "fr_FR"
                                      << "debian-xterm"
                                      << "XTerm";
        // Both sr_RS and sr@latin fit this locale, and the country key is preferred to the
        // modifier key.
        QTest::newRow("country and modifier beat language") << "sr_RS@latin"
                                                            << "kde4-konsole"
                                                            << "Конзола";
        // No key exists for the country ME, so the search falls through to sr@latin before plain
        // sr.
        QTest::newRow("language and modifier") << "sr_ME@latin"
                                               << "kde4-konsole"
                                               << "Konzola";
        QTest::newRow("language alone") << "sr_ME"
                                        << "kde4-konsole"
                                        << "Коnsola";
        // The system entry has a German name, but entries of one id are not merged: the user's
        // file replaces it whole, translations included.
        QTest::newRow("user's untranslated entry wins") << "de_DE"
                                                        << "org.example.Editor"
                                                        << "Editor of the user";
    }

    void translatedName()
    {
        QFETCH(QString, locale);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        const DesktopEntries entries({m_user.path(), m_system.path()}, locale);
        QCOMPARE(entries.name(id), std::optional<QString>(expected));
    }

    // The list is ordered by name, not by id: gimp comes second because its name starts with GNU.
    // The NoDisplay helper is left out although a lookup by id still names it, and so are the
    // hidden, linked, unreadable and nameless entries.
    void listsWhatMenusShow()
    {
        const DesktopEntries entries({m_user.path(), m_system.path()}, QStringLiteral("C"));
        QStringList ids;
        QStringList names;
        for (const DesktopApplication& app : entries.applications()) {
            ids.append(app.id);
            names.append(app.name);
        }
        QCOMPARE(names,
                 (QStringList{"Editor of the user", "GNU Image Manipulation Program", "Konsole", "Late", "XTerm"}));
        QCOMPARE(ids, (QStringList{"org.example.Editor", "gimp", "kde4-konsole", "late-name", "debian-xterm"}));
        const auto xterm = entries.application(QStringLiteral("debian-xterm"));
        QVERIFY(xterm);
        QCOMPARE(xterm->icon, QStringLiteral("mini.xterm"));
        QCOMPARE(xterm->windowClass, QStringLiteral("XTerm"));
        // The class is matched without regard to case, since the entry says XTerm.
        QCOMPARE(entries.idsForWindowClass(QStringLiteral("xterm")), QStringList{"debian-xterm"});
        // This lookup goes by StartupWMClass alone. The gimp entry has none, so nothing is found,
        // although name() resolves the same text through the id.
        QCOMPARE(entries.idsForWindowClass(QStringLiteral("Gimp")), QStringList{});
    }

    // The one unescaping of string values, which the login item's Exec reading shares.
    void unescapesStringValues_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "Text Editor"
                               << "Text Editor";
        QTest::newRow("each escape") << R"(a\sb\nc\td\re\\f)"
                                     << "a b\nc\td\re\\f";
        QTest::newRow("unknown escape keeps its character") << R"(\q\;)"
                                                            << "q;";
        QTest::newRow("a lone backslash at the end stays") << R"(end\)"
                                                           << R"(end\)";
        // The text must be read once from left to right: the first two characters give one
        // backslash, and the s after them is then an ordinary letter. Replacing one escape after
        // another over the whole text could turn the second backslash and the s into a space.
        QTest::newRow("escaped backslash before s") << R"(\\s)"
                                                    << R"(\s)";
    }

    void unescapesStringValues()
    {
        QFETCH(QString, raw);
        QFETCH(QString, value);
        QCOMPARE(DesktopEntries::unescape(raw), value);
    }

    void readsAgainOnlyAfterAChange()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        write(data, "first", "[Desktop Entry]\nType=Application\nName=First\n");
        const DesktopEntries entries({data.path()}, QStringLiteral("C"));
        // A copy shares the loaded entries and the read count with its original, which the counts
        // below rely on as they mix calls on both.
        const DesktopEntries copy = entries;
        QCOMPARE(entries.name(QStringLiteral("first")), std::optional<QString>("First"));
        QCOMPARE(copy.name(QStringLiteral("second")), std::optional<QString>());
        QCOMPARE(entries.applications().size(), 1);
        // Two name lookups, one of them for a missing id, and a listing together cost a single
        // read.
        QCOMPARE(entries.readCount(), 1);

        write(data, "second", "[Desktop Entry]\nType=Application\nName=Second\n");
        // The change is noticed some time after the write, so the check is repeated while events
        // are processed until it holds or times out.
        QTRY_COMPARE(copy.name(QStringLiteral("second")), std::optional<QString>("Second"));
        // The copy's lookup caused the second read, and the original counts it too. The listing
        // that follows must be served without a third.
        QCOMPARE(entries.readCount(), 2);
        QCOMPARE(entries.applications().size(), 2);
        QCOMPARE(entries.readCount(), 2);

        QVERIFY(QFile::remove(data.filePath(QStringLiteral("applications/first.desktop"))));
        QTRY_COMPARE(entries.name(QStringLiteral("first")), std::optional<QString>());
    }

    void seesAnApplicationsFolderAppear()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const DesktopEntries entries({data.path()}, QStringLiteral("C"));
        // This query comes before the applications folder exists, so an empty result is already
        // held when write() creates the folder. That result must not stay for good.
        QVERIFY(entries.applications().isEmpty());
        write(data, "new", "[Desktop Entry]\nType=Application\nName=New\n");
        QTRY_COMPARE(entries.name(QStringLiteral("new")), std::optional<QString>("New"));
    }

private:
    // An id with a slash, such as kde4/konsole, also creates the subfolder. A failed check here
    // marks the test as failed but returns only from this helper, not from its caller. The file is
    // flushed and closed when it goes out of scope, so the content is complete once the call
    // returns.
    static void write(const QTemporaryDir& dir, const QString& id, const QByteArray& content)
    {
        const QString path = dir.filePath("applications/" + id + ".desktop");
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Both folders live as long as the test object and are deleted with it, so their paths stay
    // valid for each test function.
    QTemporaryDir m_user;
    QTemporaryDir m_system;
};

// Runs with a QCoreApplication and needs no display, while still giving the event loop that the
// retried checks depend on.
QTEST_GUILESS_MAIN(TestDesktopEntries)
#include "TestDesktopEntries.moc"
