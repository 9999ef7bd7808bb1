// SPDX-License-Identifier: MIT
#include "store/HistoryStore.h"
#include "support/store/RawSql.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

using namespace brimlet;

// A writer killed with SIGKILL at arbitrary points leaves a database that opens, passes the
// integrity check and still holds every clip whose transaction had committed.
class TestCrashSafety final : public QObject {
    Q_OBJECT

private slots:
    void committedClipsSurviveKills();
};

void TestCrashSafety::committedClipsSurviveKills()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("History.sqlite3"));
    QRandomGenerator random(20261222);
    std::set<QString> committed;

    for (int run = 0; run < 20; ++run) {
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QStringLiteral(CRASH_WRITER_PATH), {path, QString::number(run)});
        QVERIFY(writer.waitForStarted(5000));

        // Kill after a random number of commits; the writer keeps going meanwhile, so the kill
        // lands anywhere in its loop: inside a transaction, a commit or the journal's removal.
        const int commitsBeforeKill = random.bounded(1, 12);
        int seen = 0;
        QByteArray pending;
        QDeadlineTimer deadline(10000);
        while (seen < commitsBeforeKill && !deadline.hasExpired()) {
            writer.waitForReadyRead(100);
            pending += writer.readAllStandardOutput();
            seen = static_cast<int>(pending.count('\n'));
            QCOMPARE(writer.state(), QProcess::Running);
        }
        QVERIFY2(seen >= commitsBeforeKill, "the writer stopped committing");
        writer.kill();
        QVERIFY(writer.waitForFinished(5000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        pending += writer.readAllStandardOutput();
        for (const QByteArray& line : pending.split('\n'))
            if (!line.isEmpty())
                committed.insert(QString::fromUtf8(line));

        auto store = HistoryStore::open(path);
        QVERIFY(store);
        QStringList integrity;
        QVERIFY(RawSql::queryRows(**store, "PRAGMA integrity_check", {}, [&integrity](const Row& row) {
            integrity.append(row.text(0));
            return Result<void>();
        }));
        QCOMPARE(integrity, QStringList{"ok"});
        auto clips = (*store)->list();
        QVERIFY(clips);
        std::set<QString> stored;
        for (const Clip& clip : *clips)
            stored.insert(clip.title);
        for (const QString& title : committed)
            QVERIFY2(stored.count(title) == 1, qPrintable(title));
    }
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "TestCrashSafety.moc"
