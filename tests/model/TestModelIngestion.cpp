// SPDX-License-Identifier: MIT
// Start, the capture tick, drops, pausing and pasteboard access.
#include "model/ModelHarness.h"

#include <QMimeData>
#include <QSignalSpy>

using namespace brimlet;

namespace {

// Drives a BrimletModel by hand through ModelHarness, which supplies the clock, a test clipboard
// and a second connection to the store. A test puts content on the board, moves the clock with
// advance and calls tick. Nothing is captured between ticks, so the order of those calls decides
// what the model sees. Results are checked twice where it matters: in the model's own list and in
// the stored rows. Each test builds its own harness, so no state passes from one to the next.
const FrontmostApp editor{QStringLiteral("org.example.editor"), QStringLiteral("Editor")};

// Keeps the model's order, newest first, so comparing against a list of titles checks the sorting
// as well as the content.
QStringList titles(const BrimletModel& model)
{
    QStringList result;
    for (const Clip& clip : model.clips())
        result.append(clip.title);
    return result;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test: it fills the rows for the slot of the same stem, so the two names have to change
// together.
class TestModelIngestion final : public QObject {
    Q_OBJECT

private slots:
    void tickStoresACopy();
    void failedOpenIsRetried();
    void periodicPrune_data();
    void periodicPrune();
    void pruneReloadsOnlyWhenItRemoves();
    void failedInsertWaitsUntilStored();
    void insertIsAllOrNothing();
    void pauseAndResume_data();
    void pauseAndResume();
    void pauseIsStored();
    void excludedAppIsNotRecorded();
    void pasteboardAccess_data();
    void pasteboardAccess();
    void drop_data();
    void drop();
    void dropIsNotRecordedAgain();
    void dropWithFailingInsert();
};

void TestModelIngestion::tickStoresACopy()
{
    ModelHarness h;
    h.copyText(QStringLiteral("already there"));
    BrimletModel& model = h.startedModel();
    QCOMPARE(h.openCalls, 1);
    QCOMPARE(model.storageUnavailable(), false);

    model.tick(editor);
    QVERIFY(model.clips().isEmpty()); // content present at launch is never captured

    h.copyText(QStringLiteral("hello"));
    // Created after the first tick, so the count covers the capture alone: one signal for one new
    // clip.
    QSignalSpy clips(&model, &BrimletModel::clipsChanged);
    model.tick(editor);
    QCOMPARE(titles(model), QStringList{QStringLiteral("hello")});
    // The clip records the application's display name, the second field of editor, not its
    // identifier.
    QCOMPARE(model.clips().first().sourceApp, std::optional<QString>(QStringLiteral("Editor")));
    QCOMPARE(model.selection(), std::optional(model.clips().first().id));
    QCOMPARE(clips.count(), 1);

    model.tick(editor); // nothing changed: nothing announced
    QCOMPARE(clips.count(), 1);
}

void TestModelIngestion::failedOpenIsRetried()
{
    ModelHarness h;
    h.failOpen = true;
    BrimletModel& model = h.makeModel();
    model.start();
    QCOMPARE(model.storageUnavailable(), true);
    QVERIFY(!model.hasStore());
    QCOMPARE(h.openCalls, 1);

    QMimeData mime;
    mime.setText(QStringLiteral("dropped"));
    // Without a store a drop is turned away and not queued: the list checked after the next tick
    // holds "waiting" alone.
    QCOMPARE(model.saveDrop(MimeDataBoard(mime), editor), DropResult::none);

    // A copy tries the store at once and waits in memory, shown in the list.
    h.copyText(QStringLiteral("waiting"));
    model.tick(editor);
    QCOMPARE(h.openCalls, 2);
    QCOMPARE(titles(model), QStringList{QStringLiteral("waiting")});
    QCOMPARE(model.pendingClipCount(), 1);

    // "Retry Storage" with a working disk stores what waited.
    h.failOpen = false;
    // Written through the second connection and dated ten seconds back, so it sorts below
    // "waiting". The two titles expected after start show that it both loads the rows already
    // there and stores what was held in memory.
    h.store(textClip(QStringLiteral("kept")), h.now.addSecs(-10));
    model.start();
    QCOMPARE(h.openCalls, 3);
    QCOMPARE(model.storageUnavailable(), false);
    QCOMPARE(titles(model), (QStringList{QStringLiteral("waiting"), QStringLiteral("kept")}));
    QCOMPARE(model.pendingClipCount(), 0);
    QCOMPARE(h.storedCount(), 2);
    QCOMPARE(model.lastPrune(), h.now);
}

void TestModelIngestion::periodicPrune_data()
{
    QTest::addColumn<bool>("withStore");
    QTest::addColumn<bool>("failing"); // every statement fails from the second tick on
    // Seconds between the first tick and the second. The minute is inclusive: 59 does not prune,
    // 60 does.
    QTest::addColumn<int>("gap");
    QTest::addColumn<bool>("prunes");
    QTest::newRow("59 s") << true << false << 59 << false;
    QTest::newRow("60 s") << true << false << 60 << true;
    QTest::newRow("600 s") << true << false << 600 << true;
    QTest::newRow("no store, 59 s") << false << false << 59 << false;
    QTest::newRow("no store, 60 s") << false << false << 60 << true;
    QTest::newRow("failing store, 59 s") << true << true << 59 << false;
    QTest::newRow("failing store, 60 s") << true << true << 60 << true;
}

void TestModelIngestion::periodicPrune()
{
    QFETCH(bool, withStore);
    QFETCH(bool, failing);
    QFETCH(int, gap);
    QFETCH(bool, prunes);
    ModelHarness h;
    // The rows without a store never call start, so there tick has to move lastPrune with nothing
    // to prune.
    h.failOpen = !withStore;
    BrimletModel& model = h.makeModel();
    model.tick(editor); // the first tick prunes at once: lastPrune starts in the distant past
    const QDateTime first = h.now;
    QCOMPARE(model.lastPrune(), first);
    if (withStore) {
        model.start();
        // The clock has not moved since the tick, so this holds whether or not start prunes again.
        QCOMPARE(model.lastPrune(), first);
        // A clip that expires by the next prune, stored behind the model's back.
        h.store(textClip(QStringLiteral("old")), first.addDays(-31));
    }

    // The fault comes after the clip is in, so a failing row still has something to remove. At 59
    // s no prune is due, the tick runs into no failing statement and the storage flag stays down.
    if (failing)
        h.breakStore();

    h.advance(gap);
    model.tick(editor);
    // A failed prune still moves lastPrune: the next attempt comes a minute later.
    QCOMPARE(model.lastPrune(), prunes ? h.now : first);
    QCOMPARE(model.storageUnavailable(), failing && prunes);
    if (failing)
        h.repairStore();
    // A retry after a failure does not wait for the next full minute. With a gap of 60 the prune
    // fails at 60 s, lastPrune moves there, and the tick at 61 s still prunes and clears the flag.
    if (failing && prunes) {
        h.advance(1);
        model.tick(editor); // retried a second after the failure, which prunes
        QCOMPARE(model.storageUnavailable(), false);
    }
    // In the 59 s rows the count of 1 shows that an expired clip stays until a prune is due. Rows
    // without a store put nothing in, so there is nothing to count.
    if (withStore)
        QCOMPARE(h.storedCount(), prunes ? 0 : 1);
}

void TestModelIngestion::pruneReloadsOnlyWhenItRemoves()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    h.store(textClip(QStringLiteral("old")), h.now.addDays(-31));
    // The clip went in after start, so no prune has met it yet. Reload lists it although it has
    // expired, which gives the next tick something to remove.
    model.reload();
    QCOMPARE(model.clips().size(), 1);
    QSignalSpy changes(&model, &BrimletModel::clipsChanged);

    h.advance(60);
    model.tick(editor);
    QCOMPARE(changes.size(), 1);
    QVERIFY(model.clips().isEmpty());

    // A minute that removes nothing leaves the list alone.
    h.advance(60);
    model.tick(editor);
    QCOMPARE(model.lastPrune(), h.now);
    QCOMPARE(changes.size(), 1);
}

void TestModelIngestion::failedInsertWaitsUntilStored()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    // The refusal is a trigger inside the database, so it binds the model's connection too and
    // lasts until the DROP TRIGGER below.
    h.refuseInserts();

    h.copyText(QStringLiteral("first"));
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), true);
    h.advance(1);
    h.copyText(QStringLiteral("second"));
    model.tick(editor); // tried at once, refused again
    QCOMPARE(model.storageUnavailable(), true);
    QCOMPARE(h.storedCount(), 0);
    QCOMPARE(titles(model), (QStringList{QStringLiteral("second"), QStringLiteral("first")}));

    // The fault clears; the next copy is stored at its own tick, after those that waited.
    h.exec("DROP TRIGGER refuse_inserts");
    h.advance(1);
    h.copyText(QStringLiteral("third"));
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), false);
    QCOMPARE(model.pendingClipCount(), 0);
    const QStringList expected{QStringLiteral("third"), QStringLiteral("second"), QStringLiteral("first")};
    QCOMPARE(titles(model), expected);
    // Read over the second connection, so this compares the rows in the store and not the model's
    // own list.
    auto stored = h.side().list();
    QVERIFY(stored);
    QStringList storedTitles;
    for (const Clip& clip : stored.value())
        storedTitles.append(clip.title);
    QCOMPARE(storedTitles, expected);
    // Each keeps the time it was copied at.
    QCOMPARE(stored.value().at(2).capturedAt, h.now.addSecs(-2));
    // The clock moved one second before "second" and one more before "third", so the three were
    // copied at now - 2 s, now - 1 s and now. Stamping the rows when they finally went in would
    // give all three the same time.
    QCOMPARE(stored.value().at(1).capturedAt, h.now.addSecs(-1));
}

void TestModelIngestion::insertIsAllOrNothing()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    // Items are stored last to first, so the first item fails after the second went in.
    h.exec("CREATE TRIGGER refuse_first BEFORE INSERT ON clips WHEN CAST(NEW.data AS TEXT) = 'first' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // One copy holding two items, which become two clips.
    h.board.copy({TestItem::plainText(QStringLiteral("first")), TestItem::plainText(QStringLiteral("second"))});
    model.tick(editor);
    QCOMPARE(model.storageUnavailable(), true);
    // "second" had already gone in when "first" was refused, so 0 rather than 1 shows that its row
    // was rolled back.
    QCOMPARE(h.storedCount(), 0);
    QCOMPARE(model.pendingClipCount(), 2); // both wait for the next try
}

void TestModelIngestion::pauseAndResume_data()
{
    QTest::addColumn<bool>("tickWhilePaused");
    // Without a tick during the pause, resuming itself has to pass over what was copied meanwhile.
    // With one, the paused tick has already seen the change. Both must end with nothing stored.
    QTest::newRow("copy, resume") << false;
    QTest::newRow("copy, tick, resume") << true;
}

void TestModelIngestion::pauseAndResume()
{
    QFETCH(bool, tickWhilePaused);
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    model.togglePause();
    QCOMPARE(model.paused(), true);

    h.copyText(QStringLiteral("secret while paused"));
    if (tickWhilePaused)
        model.tick(editor);
    model.togglePause();
    QCOMPARE(model.paused(), false);
    model.tick(editor);
    // The second tick shows that the paused copy was dropped for good and not merely put off by
    // one tick.
    model.tick(editor);
    QCOMPARE(h.storedCount(), 0);

    h.copyText(QStringLiteral("after resuming"));
    model.tick(editor);
    QCOMPARE(titles(model), QStringList{QStringLiteral("after resuming")});
}

void TestModelIngestion::pauseIsStored()
{
    ModelHarness h;
    // This model is never started: the pause is written to the preferences without a store. They
    // belong to the harness, so the next model reads what this one wrote.
    h.makeModel().togglePause();
    QCOMPARE(h.preferences()->value(QStringLiteral("capturePaused")).toBool(), true);
    BrimletModel& restarted = h.makeModel();
    QCOMPARE(restarted.paused(), true);
    restarted.start();
    QMimeData mime;
    mime.setText(QStringLiteral("dropped while paused"));
    // The store is open by now, so the refusal comes from the pause, which covers drops as well as
    // the tick.
    QCOMPARE(restarted.saveDrop(MimeDataBoard(mime), editor), DropResult::none);
    QCOMPARE(h.storedCount(), 0);
}

void TestModelIngestion::excludedAppIsNotRecorded()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    QVERIFY(model.addExcludedApp(QStringLiteral("org.example.vault")));
    const FrontmostApp vault{QStringLiteral("org.example.vault"), QStringLiteral("Vault")};
    // This tick tells the model that the vault is in front. The copy is found only at the next
    // tick, which already names the editor, so the rule has to look at the application seen at the
    // tick before as well.
    model.tick(vault);
    h.copyText(QStringLiteral("password"));
    model.tick(editor); // copied while the vault was frontmost
    QCOMPARE(h.storedCount(), 0);
}

void TestModelIngestion::pasteboardAccess_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("unavailableAfterTick");
    QTest::addColumn<bool>("unavailableAfterResume");
    QTest::newRow("standard") << int(ClipboardAccess::standard) << false << false;
    QTest::newRow("denied") << int(ClipboardAccess::denied) << true << true;
}

void TestModelIngestion::pasteboardAccess()
{
    QFETCH(int, access);
    QFETCH(bool, unavailableAfterTick);
    QFETCH(bool, unavailableAfterResume);
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    h.board.setAccess(ClipboardAccess(access));
    // Nothing was copied, yet the tick notices the denied access.
    model.tick(editor);
    QCOMPARE(model.pasteboardUnavailable(), unavailableAfterTick);
    // Pausing and resuming must not hide the problem: while access is still denied, the flag is up
    // again afterwards.
    model.togglePause();
    model.togglePause();
    QCOMPARE(model.pasteboardUnavailable(), unavailableAfterResume);

    // Access comes back: "Retry Clipboard Access" clears the flag, and the next copy is taken.
    h.board.setAccess(ClipboardAccess::standard);
    model.refreshPasteboardAccess();
    QCOMPARE(model.pasteboardUnavailable(), false);
    h.copyText(QStringLiteral("readable"));
    model.tick(editor);
    QCOMPARE(h.storedCount(), 1);
}

void TestModelIngestion::drop_data()
{
    QTest::addColumn<bool>("refuseWrite");
    QTest::addColumn<bool>("deniedDrop");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("stored");
    QTest::newRow("copied") << false << false << int(DropResult::copied) << 1;
    // The clip is kept even when the clipboard refuses the write; only the result differs, saved
    // instead of copied.
    QTest::newRow("saved, clipboard refuses") << true << false << int(DropResult::saved) << 1;
    QTest::newRow("drop denies access") << false << true << int(DropResult::none) << 0;
}

void TestModelIngestion::drop()
{
    QFETCH(bool, refuseWrite);
    QFETCH(bool, deniedDrop);
    QFETCH(int, result);
    QFETCH(int, stored);
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    h.board.setRefuseWrites(refuseWrite);
    QMimeData mime;
    mime.setText(QStringLiteral("dropped text"));
    // Watches the flag for the system clipboard. Neither a refused write nor a drop that denies
    // its own data may change it.
    QSignalSpy pasteboard(&model, &BrimletModel::pasteboardUnavailableChanged);
    const MimeDataBoard dropped(mime, deniedDrop ? ClipboardAccess::denied : ClipboardAccess::standard);
    QCOMPARE(int(model.saveDrop(dropped, editor)), result);
    QCOMPARE(h.storedCount(), stored);
    QCOMPARE(model.clips().size(), stored);
    QCOMPARE(pasteboard.count(), 0);
}

void TestModelIngestion::dropIsNotRecordedAgain()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    QMimeData mime;
    mime.setText(QStringLiteral("dropped text"));
    QCOMPARE(model.saveDrop(MimeDataBoard(mime), editor), DropResult::copied);
    const QList<Clip> before = model.clips();
    // A second capture would now carry a later time, so the comparison below can tell it from the
    // first.
    h.advance(1);
    model.tick(editor);
    QCOMPARE(model.clips(), before); // no second capture moved its time
    QCOMPARE(h.storedCount(), 1);
}

void TestModelIngestion::dropWithFailingInsert()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    h.refuseInserts();
    QMimeData mime;
    mime.setText(QStringLiteral("dropped text"));
    // The drop has to be stored before it is put on the clipboard. In the other order a refused
    // insert would still have replaced what the user had there, and this count would have moved.
    const qint64 countBefore = h.board.changeCount();
    QCOMPARE(model.saveDrop(MimeDataBoard(mime), editor), DropResult::none);
    QCOMPARE(model.storageUnavailable(), true);
    QCOMPARE(h.board.changeCount(), countBefore); // nothing was put on the clipboard
}

// Runs under QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestModelIngestion)
#include "TestModelIngestion.moc"
