// SPDX-License-Identifier: MIT
// Storage that fails and comes back: retries, the captures that wait in memory meanwhile,
// and a database file that is locked, taken away or damaged under the running model.
#include "EnglishText.h"
#include "model/ModelHarness.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

using namespace brimlet;

namespace {

const FrontmostApp editor{QStringLiteral("org.example.editor"), QStringLiteral("Editor")};

QStringList titles(const QList<Clip>& clips)
{
    QStringList result;
    for (const Clip& clip : clips)
        result.append(clip.title);
    return result;
}

// The titles stored in the file now at the path, read over a new connection.
QStringList storedTitles(ModelHarness& h)
{
    // A connection that is still open would go on reading the old file after it was renamed or
    // replaced. Closing it first makes side() open whatever is at the path now.
    h.closeSide();
    auto listed = h.side().list();
    // The marker keeps a failed read from looking like an empty history.
    return listed ? titles(listed.value()) : QStringList{QStringLiteral("<unavailable>")};
}

QStringList damagedFiles(const ModelHarness& h)
{
    // Sorting by name puts a set-aside database before its journal, because the journal's name is
    // the same with a suffix. The tests use first() and last() on that basis.
    return QDir(h.storeFolder()).entryList({QStringLiteral("History.sqlite3.damaged-*")}, QDir::Files, QDir::Name);
}

// WriteOnly empties an existing file and writes into it, so a program that has it open sees the
// new bytes. A short write counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// 54 bytes repeated 40 times give 2160 bytes without the header SQLite looks for. An empty file
// would not do, since SQLite accepts that as a new database.
const QByteArray garbage = QByteArray("this is not a database, just a note someone left here\n").repeated(40);

} // namespace

// The tests make storage fail in three ways: failOpen refuses the opening, breakStore() disturbs
// an open store, and some change the real file or lock it. A typical path is to cause the failure,
// copy something, let tick() capture it, check that it waits in memory, repair the cause, move
// h.now past the retry time and tick again. What waits is read from clips() and
// pendingClipCount(), what was saved from storedTitles(). Moving h.now alone does nothing until a
// tick or the model's timer looks at it.
class TestModelHealing final : public QObject {
    Q_OBJECT

private slots:
    void retryWaitsLonger();
    void newCopyRetriesAtOnce();
    void retriesWithoutATick();
    void pendingIsBounded_data();
    void pendingIsBounded();
    void rulesApplyBeforeWaiting();
    void waitingClipsCanBeUsed();
    void lockLongerThanTheBusyTimeout_data();
    void lockLongerThanTheBusyTimeout();
    void deletedDatabaseIsReopened_data();
    void deletedDatabaseIsReopened();
    void folderReplacedByAFile();
    void garbageAtStartIsSetAside();
    void damagedUnderTheRunningModel_data();
    void damagedUnderTheRunningModel();
    void unreadableFileIsLeftAlone();
};

void TestModelHealing::retryWaitsLonger()
{
    ModelHarness h;
    h.failOpen = true;
    BrimletModel& model = h.makeModel();
    model.start();
    QCOMPARE(h.openCalls, 1);
    // The wait after each failed try: 1 s, doubling, at most 10 s.
    for (const int wait : {1000, 2000, 4000, 8000, 10000, 10000}) {
        // Each wait is checked from both sides. For 4000 ms, a tick at 3999 ms must not try to
        // open, and one at 4000 ms must try exactly once.
        h.now = h.now.addMSecs(wait - 1);
        const int before = h.openCalls;
        model.tick(editor);
        QCOMPARE(h.openCalls, before);
        h.now = h.now.addMSecs(1);
        model.tick(editor);
        QCOMPARE(h.openCalls, before + 1);
    }
    QCOMPARE(model.storageUnavailable(), true);

    h.failOpen = false;
    // The tries above have all failed, so the longest wait has to pass once more before the model
    // opens the store.
    h.now = h.now.addMSecs(10000);
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), false);
    QVERIFY(model.hasStore());

    // A later failure starts again at one second.
    h.breakStore();
    h.copyText(QStringLiteral("refused"));
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), true);
    // The success in between has reset the wait: the next try is due after 1000 ms, not after the
    // 10000 ms reached before.
    QCOMPARE(model.nextStorageRetry(), h.now.addMSecs(1000));
    h.repairStore();
    h.advance(1);
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), false);
    // The text was captured while the store refused it, so it can only have come from the waiting
    // clips.
    QCOMPARE(storedTitles(h), QStringList{QStringLiteral("refused")});
}

void TestModelHealing::newCopyRetriesAtOnce()
{
    ModelHarness h;
    h.failOpen = true;
    BrimletModel& model = h.makeModel();
    model.start();
    for (int i = 0; i < 4; ++i) { // the wait grows to 8 s
        h.advance(10);
        model.tick(editor);
    }
    h.failOpen = false;
    h.copyText(QStringLiteral("right after"));
    // 350 ms is less than even the shortest retry wait, so only the new copy can have caused this
    // try.
    h.now = h.now.addMSecs(350);
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), false);
    QCOMPARE(storedTitles(h), QStringList{QStringLiteral("right after")});
}

void TestModelHealing::retriesWithoutATick()
{
    // Where the clipboard signals its changes nothing ticks while the desktop is idle; the
    // retry of failing storage keeps its own time.
    ModelHarness h;
    h.failOpen = true;
    BrimletModel& model = h.makeModel();
    model.start();
    h.copyText(QStringLiteral("kept waiting"));
    model.tick(editor);
    QCOMPARE(model.pendingClipCount(), 1);
    const int opens = h.openCalls;
    h.failOpen = false;
    // No tick() follows. QTRY_COMPARE runs the event loop, and the model's own timer has to notice
    // that the retry is due. Exactly one more opening shows that it does not try repeatedly.
    h.now = model.nextStorageRetry();
    QTRY_COMPARE(model.pendingClipCount(), 0);
    QCOMPARE(h.openCalls, opens + 1);
    QCOMPARE(model.storageUnavailable(), false);
    QCOMPARE(storedTitles(h), QStringList{QStringLiteral("kept waiting")});
}

void TestModelHealing::pendingIsBounded_data()
{
    // In MiB rows this is the size each image file is padded to; 0 leaves the small picture as it
    // is.
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("kept");
    QTest::newRow("64 small") << 64 << 0 << 64;
    // The count limit is 64, so the six oldest of 70 are dropped.
    QTest::newRow("70 small") << 70 << 0 << 64;
    // Three of 12 MiB are 36 MiB: the oldest goes.
    QTest::newRow("three of 12 MiB") << 3 << 12 * 1024 * 1024 << 2;
    // Exactly 32 MiB together still fits, so a total equal to the limit drops nothing.
    QTest::newRow("two of 16 MiB") << 2 << 16 * 1024 * 1024 << 2;
}

void TestModelHealing::pendingIsBounded()
{
    QFETCH(int, copies);
    QFETCH(int, size);
    QFETCH(int, kept);
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    h.breakStore();
    QList<QByteArray> expected; // newest first
    for (int i = 0; i < copies; ++i) {
        // Image files of the wanted size: a small picture, then bytes its readers ignore.
        QByteArray image = pngBytes(4, 4, QColor(i, i, 255 - i));
        // The colour depends on i, so no two copies have the same bytes, even after padding with
        // zeros.
        if (size > image.size())
            image.append(QByteArray(size - image.size(), '\0'));
        h.copyImage(image);
        h.advance(1);
        model.tick(editor);
        // Remembers only the last copies that should survive. With 70 copies and 64 kept these are
        // i = 6 to 69, and prepending puts them newest first like the model's list.
        if (i >= copies - kept)
            expected.prepend(image);
    }
    QCOMPARE(model.pendingClipCount(), kept);
    QCOMPARE(model.clips().size(), kept);
    // Large ones fail on the store's thread and wait again once it reports.
    QTRY_VERIFY(!model.storeWriting());
    QCOMPARE(model.storageUnavailable(), true);
    QCOMPARE(model.pendingClipCount(), kept);

    h.repairStore();
    // 11 s is more than the longest retry wait of 10 s, so a try is due however many failures came
    // before.
    h.advance(11);
    model.tick(editor);
    // Large clips are written on another thread. The flag and the rows tell nothing final until
    // that has ended.
    QTRY_VERIFY(!model.storeWriting());
    QCOMPARE(model.storageUnavailable(), false);
    QList<QByteArray> stored;
    for (const Clip& clip : model.clips()) {
        auto fetched = h.side().payload(clip);
        QVERIFY(fetched && fetched.value());
        stored.append(fetched.value()->data);
    }
    // Compares the order and all bytes, so a clip that was swapped, lost or cut short while
    // waiting would show.
    QVERIFY(stored == expected);
}

void TestModelHealing::rulesApplyBeforeWaiting()
{
    ModelHarness h;
    h.failOpen = true;
    BrimletModel& model = h.makeModel();
    QVERIFY(model.addExcludedApp(QStringLiteral("org.example.vault")));
    model.start();

    // Storage is failing throughout, so whatever passes the rules would be counted as waiting.
    // Concealed text, a copy from an excluded app and one made during a pause must be turned away
    // before that, or they would be saved once the store returns.
    h.board.copy({TestItem::plainText(QStringLiteral("concealed"))
                      .text(QStringLiteral("org.nspasteboard.ConcealedType"), QString())});
    model.tick(editor);
    h.copyText(QStringLiteral("from an excluded app"));
    model.tick(FrontmostApp{QStringLiteral("org.example.vault"), QStringLiteral("Vault")});
    model.togglePause();
    h.copyText(QStringLiteral("while paused"));
    model.tick(editor);
    // The text from the pause is still on the clipboard. The tick after resuming must not record
    // it belatedly.
    model.togglePause();
    model.tick(editor);
    QCOMPARE(model.pendingClipCount(), 0);
    QVERIFY(model.clips().isEmpty());

    // Shows that capturing works in this setup, so the zero above is due to the rules.
    h.copyText(QStringLiteral("recorded"));
    model.tick(editor);
    QCOMPARE(titles(model.clips()), QStringList{QStringLiteral("recorded")});
}

void TestModelHealing::waitingClipsCanBeUsed()
{
    ModelHarness h;
    h.store(textClip(QStringLiteral("pinned")), h.now.addSecs(-20));
    // Run before "older" is stored, since it pins all rows present.
    h.exec("UPDATE clips SET pinned = 1");
    h.store(textClip(QStringLiteral("older")), h.now.addSecs(-10));
    BrimletModel& model = h.startedModel();
    h.breakStore();
    h.copyText(QStringLiteral("waiting one"));
    model.tick(editor);
    // Gives the two waiting clips different times, so that their order is certain.
    h.advance(1);
    h.copyText(QStringLiteral("waiting two"));
    model.tick(editor);
    // Pinned first, then the waiting clips, newest first, then the stored ones.
    QCOMPARE(titles(model.clips()), (QStringList{QStringLiteral("pinned"), QStringLiteral("waiting two"),
                                                 QStringLiteral("waiting one"), QStringLiteral("older")}));
    const Clip one = model.clips().at(2);
    // The store is broken, so the text can only come from memory.
    QCOMPARE(model.preview(one).text, QStringLiteral("waiting one"));

    // The search applies to them as well; the stored part stays as last listed.
    model.setQuery(QStringLiteral("TWO"));
    // "TWO" finds "waiting two" whatever the case. "pinned" and "older" don't match but stay,
    // because the broken store can't be searched and its last result is kept.
    QTRY_COMPARE(titles(model.clips()),
                 (QStringList{QStringLiteral("pinned"), QStringLiteral("waiting two"), QStringLiteral("older")}));
    // Brings "waiting one" back, so the indexes used below fit the full list again.
    model.setQuery(QString());

    model.copy(one);
    QCOMPARE(h.board.writtenItems().size(), 1);
    QCOMPARE(h.board.writtenItems().first()->string(plainTextType),
             std::optional<QString>(QStringLiteral("waiting one")));
    model.tick(editor); // its own write is not captured again
    QCOMPARE(model.pendingClipCount(), 2);

    // This is "waiting two": copying "waiting one" did not move it up, unlike a stored clip. The
    // final list confirms which of them was removed.
    model.deleteClip(model.clips().at(1));
    QCOMPARE(model.pendingClipCount(), 1);

    h.repairStore();
    h.advance(2);
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), false);
    // Stored under the id it was shown with.
    QCOMPARE(model.clips().at(1).id, one.id);
    QCOMPARE(titles(model.clips()),
             (QStringList{QStringLiteral("pinned"), QStringLiteral("waiting one"), QStringLiteral("older")}));
}

void TestModelHealing::lockLongerThanTheBusyTimeout_data()
{
    QTest::addColumn<QByteArray>("hold");
    QTest::newRow("exclusive lock") << QByteArray("BEGIN EXCLUSIVE");
    // BEGIN alone takes no lock. The SELECT takes a shared one that lasts until COMMIT, and it
    // keeps a writer from finishing although nothing is being written.
    QTest::newRow("long read transaction") << QByteArray("BEGIN; SELECT count(*) FROM clips");
}

void TestModelHealing::lockLongerThanTheBusyTimeout()
{
    QFETCH(QByteArray, hold);
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    // The statements run one by one after the model has opened its store, so the lock hinders only
    // the later write. The transaction stays open until the COMMIT below.
    for (const QByteArray& statement : hold.split(';'))
        h.exec(statement.trimmed().constData());

    h.copyText(QStringLiteral("during the lock"));
    // This thread does not wait: the copy is listed from memory at once while the store's
    // thread waits out the busy timeout, and a copy after it waits behind it.
    model.tick(editor);
    QCOMPARE(titles(model.clips()), QStringList{QStringLiteral("during the lock")});
    QCOMPARE(model.storageUnavailable(), false);
    // Makes the second copy newer, so it must be listed first.
    h.now = h.now.addMSecs(10);
    h.copyText(QStringLiteral("behind it"));
    model.tick(editor);
    QCOMPARE(titles(model.clips()), (QStringList{QStringLiteral("behind it"), QStringLiteral("during the lock")}));
    // The flag changes only after the busy timeout has run out in real time, so the test has to
    // wait for it. Both clips must still be there afterwards.
    QTRY_COMPARE(model.storageUnavailable(), true);
    QCOMPARE(model.pendingClipCount(), 2);

    h.exec("COMMIT");
    h.advance(1);
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), false);
    QCOMPARE(storedTitles(h), (QStringList{QStringLiteral("behind it"), QStringLiteral("during the lock")}));
}

void TestModelHealing::deletedDatabaseIsReopened_data()
{
    QTest::addColumn<bool>("renamed");
    QTest::newRow("deleted") << false;
    QTest::newRow("moved away") << true;
}

// On Unix an open file stays usable after it is deleted or renamed, so writes could go on
// succeeding into a file nobody finds at the path. The model has to notice this and create a new
// database there.
void TestModelHealing::deletedDatabaseIsReopened()
{
    QFETCH(bool, renamed);
    ModelHarness h;
    h.store(textClip(QStringLiteral("before")), h.now.addSecs(-10));
    h.closeSide();
    BrimletModel& model = h.startedModel();
    if (renamed)
        QVERIFY(QFile::rename(h.storePath(), h.storePath() + QStringLiteral(".moved")));
    else
        QVERIFY(QFile::remove(h.storePath()));

    h.copyText(QStringLiteral("after"));
    model.tick(editor);
    h.advance(1);
    // One second later, so that a first retry is due if the tick before met a failure.
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), false);
    QVERIFY(QFileInfo::exists(h.storePath()));
    // "before" went away with the old file. Neither the new database nor the list may still show
    // it.
    QCOMPARE(storedTitles(h), QStringList{QStringLiteral("after")});
    QCOMPARE(titles(model.clips()), QStringList{QStringLiteral("after")});
}

void TestModelHealing::folderReplacedByAFile()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    h.closeSide();
    const QString away = h.dir.filePath(QStringLiteral("away"));
    QVERIFY(QFile::rename(h.storeFolder(), away));
    // With a plain file in the folder's place, no path below it can be opened or created.
    QVERIFY(writeFile(h.storeFolder(), "a file where the folder was"));

    h.copyText(QStringLiteral("while unwritable"));
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), true);
    h.advance(1);
    model.tick(editor);
    // The retry has failed as well, and the clip must still be waiting after it.
    QCOMPARE(model.storageUnavailable(), true);
    QCOMPARE(titles(model.clips()), QStringList{QStringLiteral("while unwritable")});

    // The file has to go first, because QFile::rename() does not replace an existing target.
    QVERIFY(QFile::remove(h.storeFolder()));
    QVERIFY(QFile::rename(away, h.storeFolder()));
    // Two failures in a row have made the wait 2 s.
    h.advance(2);
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), false);
    QCOMPARE(storedTitles(h), QStringList{QStringLiteral("while unwritable")});
}

void TestModelHealing::garbageAtStartIsSetAside()
{
    ModelHarness h;
    QVERIFY(writeFile(h.storePath(), garbage));
    // The journal belongs to the damaged database and must move with it. Left behind, SQLite could
    // take it for the journal of the new one.
    QVERIFY(writeFile(h.storePath() + QStringLiteral("-journal"), "journal bytes"));
    BrimletModel& model = h.startedModel();
    QCOMPARE(model.storageUnavailable(), false);

    const QStringList damaged = damagedFiles(h);
    QCOMPARE(damaged.size(), 2);
    const QString kept = damaged.first();
    // The name ends in eight digits, a T, six digits and a Z. The journal must carry the same
    // stamp, so that the two can be matched later.
    QVERIFY2(QRegularExpression(QStringLiteral("^History\\.sqlite3\\.damaged-\\d{8}T\\d{6}Z$")).match(kept).hasMatch(),
             qPrintable(kept));
    QCOMPARE(damaged.last(), kept + QStringLiteral("-journal"));
    QFile file(h.storeFolder() + QLatin1Char('/') + kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), garbage);

    h.copyText(QStringLiteral("new history"));
    model.tick(editor);
    QCOMPARE(storedTitles(h), QStringList{QStringLiteral("new history")});

    // Told once, at the next open.
    model.prepareForOpen();
    QCOMPARE(englishOf(model.notice()),
             std::optional<QString>(QStringLiteral("Brimlet started a new history. The damaged file was kept as ") +
                                    kept + QLatin1Char('.')));
    model.prepareForOpen();
    QCOMPARE(model.notice(), std::nullopt);

    // The next start finds a good database and sets nothing aside.
    h.makeModel().start();
    // Still the database and the journal from the first start, nothing more.
    QCOMPARE(damagedFiles(h).size(), 2);
}

void TestModelHealing::damagedUnderTheRunningModel_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("overwritten in place") << QStringLiteral("overwritten");
    QTest::newRow("replaced by another file") << QStringLiteral("replaced");
    // Another program cuts the file short: an error to recover from, never a crash.
    QTest::newRow("truncated") << QStringLiteral("truncated");
}

void TestModelHealing::damagedUnderTheRunningModel()
{
    QFETCH(QString, damage);
    ModelHarness h;
    h.store(textClip(QStringLiteral("old")), h.now.addSecs(-10));
    h.store(textClip(QStringLiteral("older")), h.now.addSecs(-20));
    h.closeSide();
    BrimletModel& model = h.startedModel();
    if (damage == QLatin1String("overwritten")) {
        QVERIFY(writeFile(h.storePath(), garbage)); // truncates and rewrites the same file
    } else if (damage == QLatin1String("replaced")) {
        QVERIFY(writeFile(h.storePath() + QStringLiteral(".new"), garbage));
        // rename() puts the new file in place of the old in one step, which QFile::rename() would
        // refuse. The open store still refers to the intact old file, while the path now leads to
        // the garbage.
        QVERIFY(::rename(QFile::encodeName(h.storePath() + QStringLiteral(".new")).constData(),
                         QFile::encodeName(h.storePath()).constData()) == 0);
    } else {
        QFile file(h.storePath());
        // A quarter of more than 8192 bytes is over 2048, so the header at the start survives
        // while most of the data behind it is missing.
        QVERIFY(file.size() > 8192);
        QVERIFY(file.resize(file.size() / 4));
    }
    QFile damaged(h.storePath());
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    // Read before the model acts, for comparison with the file it sets aside.
    const QByteArray left = damaged.readAll();
    damaged.close();

    h.copyText(QStringLiteral("after the damage"));
    model.tick(editor);
    h.advance(1);
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), false);
    const QStringList kept = damagedFiles(h);
    QCOMPARE(kept.size(), 1);
    QFile file(h.storeFolder() + QLatin1Char('/') + kept.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == left); // never written to
    QCOMPARE(storedTitles(h), QStringList{QStringLiteral("after the damage")});
    model.prepareForOpen();
    QVERIFY(model.notice());
    // Only the ending is compared, since the file name depends on when the damage was found.
    QVERIFY(model.notice()->english().endsWith(kept.first() + QLatin1Char('.')));
}

void TestModelHealing::unreadableFileIsLeftAlone()
{
    // A directory at the path cannot be opened, whoever runs the test; it is no damaged file.
    ModelHarness h;
    QVERIFY(QDir(h.storeFolder()).mkdir(QStringLiteral("History.sqlite3")));
    BrimletModel& model = h.startedModel();
    // Failing to open the path is not the same as finding bad content. Only bad content is set
    // aside; here the model keeps retrying and leaves the path as it is.
    QCOMPARE(model.storageUnavailable(), true);
    h.advance(1);
    model.tick(editor);
    QVERIFY(QFileInfo(h.storePath()).isDir());
    QVERIFY(damagedFiles(h).isEmpty());

    // rmdir() succeeds only on an empty directory, so this also shows that nothing was put inside.
    QVERIFY(QDir(h.storeFolder()).rmdir(QStringLiteral("History.sqlite3")));
    // The start and one retry have failed, so the next try is due after 2 s. With the path free
    // again, it creates the database.
    h.advance(2);
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), false);
}

QTEST_GUILESS_MAIN(TestModelHealing)
#include "TestModelHealing.moc"
