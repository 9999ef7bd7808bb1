// SPDX-License-Identifier: MIT
#include "platform/x11/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace brimlet;

// Names of applications from the desktop entries of the data directories.
class TestDesktopEntries final : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the test rows, so every row reads the same files. A failed check here keeps
    // the rows from running.
    void initTestCase()
    {
        QVERIFY(m_user.isValid());
        QVERIFY(m_system.isValid());
        // The same id exists in both directories with different names, so a lookup that preferred
        // the system directory would return Example Editor and fail the first row.
        write(m_system, "org.example.Editor", "[Desktop Entry]\nName[de]=Bearbeiter\nName=Example Editor\n");
        // Covers blanks around the equals sign and the \s escape, which stands for a space: the
        // row expects "Editor of the user".
        write(m_user, "org.example.Editor", "[Desktop Entry]\nType=Application\nName = Editor\\sof the user\n");
        write(m_system, "gimp", "# comment\n[Desktop Entry]\nName=GNU Image Manipulation Program\n");
        // Name appears only in the groups before and after the entry group, so a parser that
        // ignored group headers would return New Window or Other instead of nothing.
        write(m_system, "only-actions",
              "[Desktop Action new]\nName=New Window\n[Desktop Entry]\nExec=true\n[Other]\nName=Other\n");
        write(m_system, "empty-name", "[Desktop Entry]\nName=\n");
        write(m_system, "late-name", "[Desktop Action x]\nName=Action\n[Desktop Entry]\nName=Late\n");
    }

    void name_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("user entry first") << "org.example.Editor" << std::optional<QString>("Editor of the user");
        QTest::newRow("with suffix") << "org.example.Editor.desktop" << std::optional<QString>("Editor of the user");
        QTest::newRow("path from KDE") << "/usr/share/applications/gimp.desktop"
                                       << std::optional<QString>("GNU Image Manipulation Program");
        // The file is gimp.desktop, so this id is found only if its case is folded.
        QTest::newRow("WM_CLASS capitalised") << "Gimp" << std::optional<QString>("GNU Image Manipulation Program");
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
        // List order is precedence: the user directory comes first. Each row builds its own
        // object, so no row depends on an earlier lookup.
        const DesktopEntries entries({m_user.path(), m_system.path()});
        QCOMPARE(entries.name(id), expected);
    }

private:
    static void write(const QTemporaryDir& dir, const QString& id, const QByteArray& content)
    {
        // mkpath also succeeds when the directory is already there, so each call can repeat it.
        QDir(dir.path()).mkpath("applications");
        QFile file(dir.filePath("applications/" + id + ".desktop"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_user;
    QTemporaryDir m_system;
};

QTEST_GUILESS_MAIN(TestDesktopEntries)
#include "TestDesktopEntries.moc"
