// SPDX-License-Identifier: MIT
#include "app/LoginItem.h"
#include "model/ModelHarness.h"
#include "ui/SettingsGeneralCard.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace brimlet;

// The XDG autostart entry that stands for the login item, and the "General" card over it.
class TestLoginItem final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after every test function, and again for each row
    // of a data-driven one, so no row sees an entry left by another.
    void init();
    void cleanup();
    void writesAndRemovesTheEntry();
    void treatsAHiddenEntryAsOff();
    void quotesTheProgram_data();
    void quotesTheProgram();
    void startsTheInstalledProgram_data();
    void startsTheInstalledProgram();
    void switchesTheLoginItem();
    void reportsARefusedRegistration();
    void reportsARefusedRemoval();

private:
    // Worked out anew on each call, so it follows XDG_CONFIG_HOME. Between init() and cleanup() it
    // points into the temporary folder.
    QString entryPath() const { return LoginItem::defaultEntryPath(); }

    // Made in init() and reset in cleanup(), which deletes the folder with whatever a test left
    // inside.
    std::unique_ptr<QTemporaryDir> m_config;
    QByteArray m_savedConfigHome;
};

void TestLoginItem::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    // Must be read before the next line overwrites the variable, or cleanup() would put back the
    // temporary path.
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

void TestLoginItem::cleanup()
{
    qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    m_config.reset();
}

// Follows one entry through its whole life: absent, written, rewritten, removed, and removed once
// more.
void TestLoginItem::writesAndRemovesTheEntry()
{
    QCOMPARE(entryPath(), m_config->path() + QStringLiteral("/autostart/me.zembrolastine.brimlet.desktop"));
    // The test does not create this program, so registering may not depend on its being there.
    LoginItem item(entryPath(), QStringLiteral("/opt/Brimlet/bin/brimlet"));
    QCOMPARE(item.status(), LoginItemStatus::notRegistered);

    QVERIFY(item.registerItem());
    QCOMPARE(item.status(), LoginItemStatus::enabled);
    QFile file(entryPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray entry = file.readAll();
    QVERIFY(entry.startsWith("[Desktop Entry]\n"));
    // The newlines on both sides pin a whole line. Without the leading one, a TryExec line could
    // satisfy a search for "Exec=".
    QVERIFY(entry.contains("\nType=Application\n"));
    // The Exec value is quoted even though this path needs no escaping, while TryExec below takes
    // the bare path.
    QVERIFY(entry.contains("\nExec=\"/opt/Brimlet/bin/brimlet\"\n"));
    // A desktop skips the entry once the program is gone, and shows our icon in its list.
    QVERIFY(entry.contains("\nTryExec=/opt/Brimlet/bin/brimlet\n"));
    QVERIFY(entry.contains("\nIcon=me.zembrolastine.brimlet\n"));
    // The tool has to be installed: if it cannot start, waitForFinished() returns false and the
    // test fails. Its output becomes the failure message.
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entryPath()});
    QVERIFY(validate.waitForFinished(10000));
    QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
    // Masks out reading and writing by the owner, after which nothing may remain. Mode 0600
    // passes; 0644 would leave the read bits of group and others. Qt reports the owner and the
    // current user separately, hence both pairs.
    QCOMPARE(file.permissions() &
                 ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::Permissions());
    QCOMPARE(QFileInfo(QFileInfo(entryPath()).absolutePath()).permissions() & QFileDevice::ReadOther,
             QFileDevice::Permissions());

    // Registering again rewrites the same entry.
    QVERIFY(item.registerItem());
    QCOMPARE(item.status(), LoginItemStatus::enabled);

    QVERIFY(item.unregisterItem());
    QVERIFY(!QFileInfo::exists(entryPath()));
    QCOMPARE(item.status(), LoginItemStatus::notRegistered);
    // Removing an entry that is already gone counts as success.
    QVERIFY(item.unregisterItem());
}

void TestLoginItem::treatsAHiddenEntryAsOff()
{
    // The configuration folder starts empty and QFile does not create parent folders, so autostart
    // has to be made first.
    QVERIFY(QDir().mkpath(QFileInfo(entryPath()).absolutePath()));
    QFile file(entryPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nExec=brimlet\nHidden=true\n");
    // Closing flushes the buffered text, so that status() reads the complete entry.
    file.close();
    LoginItem item(entryPath(), QStringLiteral("/usr/bin/brimlet"));
    QCOMPARE(item.status(), LoginItemStatus::notRegistered);
    QVERIFY(item.registerItem());
    QCOMPARE(item.status(), LoginItemStatus::enabled);
}

void TestLoginItem::quotesTheProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec"); // empty: refused

    QTest::newRow("plain") << "/usr/bin/brimlet"
                           << R"("/usr/bin/brimlet")";
    QTest::newRow("space") << "/home/me/My Apps/brimlet"
                           << R"("/home/me/My Apps/brimlet")";
    // Two layers of escaping apply. Quoting turns a"b into a\"b, then the escaping of string
    // values doubles the backslash, giving a\\"b in the file.
    QTest::newRow("quote") << R"(/tmp/a"b)"
                           << R"("/tmp/a\\"b")";
    QTest::newRow("dollar and backtick") << "/tmp/$HOME`id`"
                                         << R"("/tmp/\\$HOME\\`id\\`")";
    // Both layers double the backslash, so one becomes two and then four.
    QTest::newRow("backslash") << R"(/tmp/a\b)"
                               << R"("/tmp/a\\\\b")";
    // A lone %u would be read as a field code and replaced at launch; a doubled percent sign
    // stands for a literal one.
    QTest::newRow("field code") << "/tmp/100%u"
                                << R"("/tmp/100%%u")";
    // A line break would end the Exec line early, so the path is refused. A null and an empty
    // QString compare equal, so either result passes.
    QTest::newRow("newline") << "/tmp/a\nb" << QString();
    QTest::newRow("relative") << "bin/brimlet" << QString();
}

void TestLoginItem::quotesTheProgram()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QCOMPARE(LoginItem::execValue(program), exec);
}

void TestLoginItem::startsTheInstalledProgram_data()
{
    // Paths below are relative to a folder holding bin/brimlet, "My Apps/brimlet" (both
    // executable), plain/brimlet (not executable) and the launching entries.
    QTest::addColumn<QString>("entryName"); // the entry the launcher names; empty: none
    // An @ stands for the temporary folder, whose path is not known until the test body creates it
    // and fills it in.
    QTest::addColumn<QString>("exec");
    QTest::addColumn<bool>("ourPid");
    QTest::addColumn<QString>("expected"); // empty: the running executable

    const QString ours = QStringLiteral("me.zembrolastine.brimlet.desktop");
    QTest::newRow("not started from an entry") << QString() << QString() << true << QString();
    // A bare name is looked up in PATH, whose first folder is the temporary bin.
    QTest::newRow("entry names the program") << ours << "brimlet" << true << "bin/brimlet";
    QTest::newRow("entry with arguments") << ours << "brimlet --verbose" << true << "bin/brimlet";
    QTest::newRow("entry with a quoted absolute path")
        << ours << R"("@/My Apps/brimlet" %U)" << true << "My Apps/brimlet";
    // In a desktop entry \s is the escape for a space; inside the quotes it stays part of the one
    // path.
    QTest::newRow("entry with an escaped space") << ours << R"("@/My\sApps/brimlet")" << true << "My Apps/brimlet";
    QTest::newRow("another application's entry") << "org.example.Other.desktop"
                                                 << "brimlet" << true << QString();
    // A child process inherits the launcher's variables, so a process ID that is not ours means
    // the entry started something else.
    QTest::newRow("entry that launched another process") << ours << "brimlet" << false << QString();
    QTest::newRow("program not on the path") << ours << "brimlet-elsewhere" << true << QString();
    QTest::newRow("relative path") << ours << "bin/brimlet" << true << QString();
    QTest::newRow("not executable") << ours << "@/plain/brimlet" << true << QString();
    // The path itself names an executable file, so the missing closing quote alone must cause the
    // fallback.
    QTest::newRow("unclosed quote") << ours << R"("@/bin/brimlet)" << true << QString();
}

void TestLoginItem::startsTheInstalledProgram()
{
    QFETCH(QString, entryName);
    QFETCH(QString, exec);
    QFETCH(bool, ourPid);
    QFETCH(QString, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const auto makeProgram = [&root](const QString& relative, bool executable) {
        const QString path = root.filePath(relative);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        if (executable)
            QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    };
    makeProgram(QStringLiteral("bin/brimlet"), true);
    makeProgram(QStringLiteral("My Apps/brimlet"), true);
    makeProgram(QStringLiteral("plain/brimlet"), false);

    // Lies outside the temporary folder, so a fallback to the running executable cannot be
    // mistaken for a program found there.
    const QString running = QStringLiteral("/home/me/src/brimlet/build/src/app/brimlet");
    // Starts out empty, so the PATH and launcher variables of the session running the test cannot
    // affect the result.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), root.filePath(QStringLiteral("bin")) + QStringLiteral(":/nowhere"));
    if (!entryName.isEmpty()) {
        const QString entry = root.filePath(QStringLiteral("applications/") + entryName);
        QVERIFY(QDir().mkpath(QFileInfo(entry).absolutePath()));
        QFile file(entry);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Brimlet\nExec=" + exec.replace(u'@', root.path()).toUtf8() +
                   "\n");
        file.close();
        environment.insert(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE"), entry);
        // One above our own ID is enough for a mismatch.
        environment.insert(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE_PID"),
                           QString::number(QCoreApplication::applicationPid() + (ourPid ? 0 : 1)));
    }

    const QString program = LoginItem::autostartProgram(running, environment);
    // An empty expectation means that the running path must come back unchanged.
    QCOMPARE(program, expected.isEmpty() ? running : root.filePath(expected));

    // The entry starts exactly that program.
    LoginItem item(entryPath(), program);
    QVERIFY(item.registerItem());
    QFile written(entryPath());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("\nExec=" + LoginItem::execValue(program).toUtf8() + "\n"));
}

void TestLoginItem::switchesTheLoginItem()
{
    // Declared before the card, as is the harness, so both are destroyed after it.
    LoginItem item(entryPath(), QStringLiteral("/usr/bin/brimlet"));
    ModelHarness models;
    SettingsGeneralCard card(item, models.makeModel());
    auto* loginSwitch = card.findChild<QCheckBox*>(QStringLiteral("loginSwitch"));
    QCOMPARE(loginSwitch->accessibleName(), QStringLiteral("Start at login"));
    QVERIFY(!loginSwitch->isChecked());

    // click() delivers its signals directly, so the entry can be checked on the next line without
    // running the event loop.
    loginSwitch->click();
    QVERIFY(QFileInfo::exists(entryPath()));
    QVERIFY(loginSwitch->isChecked());
    QCOMPARE(card.loginStatus(), LoginItemStatus::enabled);

    // Turning it on while already on changes nothing and says nothing.
    card.setLoginItem(true);
    QVERIFY(!card.loginIssue());
    QVERIFY(loginSwitch->isChecked());

    // Removed behind the card's back: the next refresh shows it.
    QVERIFY(QFile::remove(entryPath()));
    card.refreshStatus();
    QVERIFY(!loginSwitch->isChecked());

    loginSwitch->click();
    QVERIFY(loginSwitch->isChecked());
    loginSwitch->click();
    QVERIFY(!QFileInfo::exists(entryPath()));
    QVERIFY(!loginSwitch->isChecked());
    QVERIFY(!card.loginIssue());
}

void TestLoginItem::reportsARefusedRegistration()
{
    // The autostart folder cannot be made where a file stands.
    QFile blocker(m_config->filePath(QStringLiteral("autostart")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LoginItem item(entryPath(), QStringLiteral("/usr/bin/brimlet"));
    ModelHarness models;
    SettingsGeneralCard card(item, models.makeModel());
    auto* loginSwitch = card.findChild<QCheckBox*>(QStringLiteral("loginSwitch"));
    loginSwitch->click();
    // The click itself checks the box; the failed registration has to set it back, so that the
    // switch shows the real state.
    QVERIFY(!loginSwitch->isChecked());
    QCOMPARE(card.loginIssue(), QStringLiteral("Brimlet couldn’t be added to the desktop’s autostart."));
    auto* issue = card.findChild<QLabel*>(QStringLiteral("loginIssue"));
    // The card is never shown, so isVisible() would be false regardless. isVisibleTo() tells
    // whether the label would appear along with the card.
    QVERIFY(issue->isVisibleTo(&card));
    QCOMPARE(issue->text(), QStringLiteral("Brimlet couldn’t be added to the desktop’s autostart."));

    // A later change that works clears the message.
    QVERIFY(blocker.remove());
    loginSwitch->click();
    QVERIFY(loginSwitch->isChecked());
    QVERIFY(!card.loginIssue());
    QVERIFY(!issue->isVisibleTo(&card));
}

void TestLoginItem::reportsARefusedRemoval()
{
    // A folder in the entry's place exists but cannot be removed as a file.
    QVERIFY(QDir().mkpath(entryPath() + QStringLiteral("/inside")));
    LoginItem item(entryPath(), QStringLiteral("/usr/bin/brimlet"));
    ModelHarness models;
    SettingsGeneralCard card(item, models.makeModel());
    auto* loginSwitch = card.findChild<QCheckBox*>(QStringLiteral("loginSwitch"));
    // Something at the entry's path already counts as on, even a folder, which lets the next click
    // attempt a removal.
    QVERIFY(loginSwitch->isChecked());
    loginSwitch->click();
    // The entry's path is still occupied, so the switch must return to on after the refusal.
    QVERIFY(loginSwitch->isChecked());
    QCOMPARE(card.loginIssue(), QStringLiteral("Brimlet couldn’t be removed from the desktop’s autostart."));
}

// Creates the application object before the tests run; the card's widgets cannot be built without
// one.
QTEST_MAIN(TestLoginItem)
#include "TestLoginItem.moc"
