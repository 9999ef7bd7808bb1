// SPDX-License-Identifier: MIT
// Copying back, pinning, deleting and clearing, with their notices and storage rules.
#include "EnglishText.h"
#include "model/ModelHarness.h"

#include <QMimeData>
#include <QSignalSpy>

using namespace brimlet;

namespace {

const FrontmostApp editor{QStringLiteral("org.example.editor"), QStringLiteral("Editor")};
// Both texts are compared character for character with englishOf(model.notice()), so the
// typographic apostrophe U+2019 matters: a straight one would fail the tests.
const QString readFailure = QStringLiteral("Couldn\u2019t read this clip from local history.");
const QString copyFailure = QStringLiteral("Couldn\u2019t copy this clip to the clipboard.");

// Keeps the model's own order, so one comparison checks which clips are listed and how they are
// sorted.
QStringList titles(const BrimletModel& model)
{
    QStringList result;
    for (const Clip& clip : model.clips())
        result.append(clip.title);
    return result;
}

// Returns a copy, so the clip stays usable after an action has changed the model's list. The first
// match wins, which is why the tests give their clips different titles. A missing title ends the
// whole test program through qFatal, not just the running test.
Clip clipTitled(const BrimletModel& model, const QString& title)
{
    for (const Clip& clip : model.clips()) {
        if (clip.title == title)
            return clip;
    }
    qFatal("no such clip");
}

} // namespace

// Each test builds its own ModelHarness, prepares rows through it, acts on the model and then
// checks several places that must agree: the listed clips, the stored rows, the fake clipboard,
// the notice and the storage flag. Time is h.now, so ages and expiry need no real waiting. Qt Test
// calls a function ending in _data first and then runs its partner once for each row.
class TestModelActions final : public QObject {
    Q_OBJECT

private slots:
    void copyMovesToTopAndCloses();
    void copyFailures_data();
    void copyFailures();
    void copyWithFailingStampStillSucceeds();
    void refusalAfterTheCopyShowsTheNotice();
    void refusalAfterADropShowsTheNotice();
    void pinAndUnpin();
    void unpinningAnExpiredClipDeletesIt();
    void pinIsUndoneWhenItsPruneFails();
    void deleteAndClearDropThumbnails();
    void clearKeepsPinned();
    void failingStatements_data();
    void failingStatements();
    void noStoreDoesNothing();
};

void TestModelActions::copyMovesToTopAndCloses()
{
    ModelHarness h;
    h.store(textClip(QStringLiteral("older")), h.now.addSecs(-20));
    h.store(textClip(QStringLiteral("newer")), h.now.addSecs(-10));
    BrimletModel& model = h.startedModel();
    int closed = 0;
    QObject::connect(&model, &BrimletModel::closeHistoryRequested, &model, [&] { ++closed; });
    QCOMPARE(titles(model), (QStringList{"newer", "older"}));

    // The copied clip is stamped as just used, so the one from 20 s ago overtakes the one from 10
    // s ago. The close request has to come exactly once, and only one item may reach the
    // clipboard.
    model.copy(clipTitled(model, QStringLiteral("older")));
    QCOMPARE(closed, 1);
    QVERIFY(!model.notice());
    QCOMPARE(titles(model), (QStringList{"older", "newer"}));
    QCOMPARE(h.board.writtenItems().size(), 1);
    QCOMPARE(h.board.writtenItems().first()->string(plainTextType), std::optional<QString>(QStringLiteral("older")));

    // The next tick sees the application's own write and records no duplicate.
    const QList<Clip> before = model.clips();
    h.advance(1);
    model.tick(editor);
    QCOMPARE(model.clips(), before);
    // The database is counted separately, because a duplicate row could exist without being in the
    // model's list yet.
    QCOMPARE(h.storedCount(), 2);
}

void TestModelActions::copyFailures_data()
{
    QTest::addColumn<QString>("failure"); // "row gone", "write refused", "fetch fails", "empty content"
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("storageUnavailable");
    // The flag tells the two kinds of failure apart. A missing row is a query that worked and
    // found nothing, and a refused write concerns the clipboard, so neither marks storage as
    // unavailable. A failed read does, and so does content that comes back with no bytes.
    QTest::newRow("row removed meanwhile") << "row gone" << copyFailure << false;
    QTest::newRow("clipboard refuses the write") << "write refused" << copyFailure << false;
    QTest::newRow("reading the row fails") << "fetch fails" << readFailure << true;
    QTest::newRow("stored content empty") << "empty content" << readFailure << true;
}

void TestModelActions::copyFailures()
{
    QFETCH(QString, failure);
    QFETCH(QString, notice);
    QFETCH(bool, storageUnavailable);
    ModelHarness h;
    h.store(textClip(QStringLiteral("text")), h.now.addSecs(-20));
    BrimletModel& model = h.startedModel();
    int closed = 0;
    QObject::connect(&model, &BrimletModel::closeHistoryRequested, &model, [&] { ++closed; });
    // Taken before the damage is done. The changes below go past the model, so it still lists a
    // clip whose row may be gone, empty or unreadable, and copy() has to find that out itself.
    const Clip clip = model.clips().first();
    if (failure == QStringLiteral("row gone"))
        h.exec("DELETE FROM clips");
    else if (failure == QStringLiteral("write refused"))
        h.board.setRefuseWrites(true);
    else if (failure == QStringLiteral("fetch fails"))
        h.breakStore();
    else
        h.exec("UPDATE clips SET data = x''");

    model.copy(clip);
    QCOMPARE(englishOf(model.notice()), std::optional(notice));
    QCOMPARE(model.storageUnavailable(), storageUnavailable);
    // A failed copy must not ask the panel to close, or the notice would vanish with it.
    QCOMPARE(closed, 0);

    // A later successful copy clears the notice.
    if (failure == QStringLiteral("write refused")) {
        h.board.setRefuseWrites(false);
        model.copy(clip);
        QVERIFY(!model.notice());
        QCOMPARE(closed, 1);
    }
}

void TestModelActions::copyWithFailingStampStillSucceeds()
{
    ModelHarness h;
    h.store(textClip(QStringLiteral("text")), h.now.addSecs(-20));
    BrimletModel& model = h.startedModel();
    int closed = 0;
    QObject::connect(&model, &BrimletModel::closeHistoryRequested, &model, [&] { ++closed; });
    // The stamp fails while the fetch still works.
    h.exec("CREATE TRIGGER refuse_stamp BEFORE UPDATE OF last_used ON clips BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The trigger fires only for updates of last_used, so reading the content still works. The
    // text has reached the clipboard by then, so the copy counts as done: the panel closes and no
    // notice appears, while the failed stamp shows only in the storage flag.
    model.copy(model.clips().first());
    QVERIFY(!model.notice());
    QCOMPARE(model.storageUnavailable(), true);
    QCOMPARE(closed, 1);
    QCOMPARE(h.board.writtenItems().size(), 1);
}

// The board took the write and the panel closed; the clipboard refuses it afterwards.
void TestModelActions::refusalAfterTheCopyShowsTheNotice()
{
    ModelHarness h;
    h.store(textClip(QStringLiteral("text")), h.now.addSecs(-20));
    BrimletModel& model = h.startedModel();
    int closed = 0;
    QObject::connect(&model, &BrimletModel::closeHistoryRequested, &model, [&] { ++closed; });
    model.copy(model.clips().first());
    QCOMPARE(closed, 1);
    QVERIFY(!model.notice());

    // The refusal arrives after copy() has returned and cleared the notice, so the model must
    // raise it again on its own. It is a clipboard failure and leaves the storage flag alone.
    h.board.refuseLatestWrite();
    QCOMPARE(englishOf(model.notice()), std::optional(copyFailure));
    QCOMPARE(model.storageUnavailable(), false);
    // The panel had closed: the next open tells it once more, the one after does not.
    model.prepareForOpen();
    QCOMPARE(englishOf(model.notice()), std::optional(copyFailure));
    model.prepareForOpen();
    QVERIFY(!model.notice());

    // A refusal a later copy answered is not told again at the open after it.
    h.board.refuseLatestWrite();
    // The new copy has to cancel both the visible notice and the repeat kept for the next open. If
    // it cleared only the notice, prepareForOpen() would bring the old refusal back.
    model.copy(model.clips().first());
    QVERIFY(!model.notice());
    model.prepareForOpen();
    QVERIFY(!model.notice());
    // One close for each of the two copies; the refusals add none.
    QCOMPARE(closed, 2);
}

void TestModelActions::refusalAfterADropShowsTheNotice()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    QMimeData mime;
    mime.setText(QStringLiteral("dropped"));
    // saveDrop() also writes to the clipboard and has already answered "copied" when the refusal
    // comes, so its return value can't report it. The notice is the only way left to tell the
    // user.
    QCOMPARE(model.saveDrop(MimeDataBoard(mime), editor), DropResult::copied);
    h.board.refuseLatestWrite();
    QCOMPARE(englishOf(model.notice()), std::optional(copyFailure));
}

void TestModelActions::pinAndUnpin()
{
    ModelHarness h;
    h.store(textClip(QStringLiteral("keep")), h.now.addSecs(-20));
    h.store(textClip(QStringLiteral("new")), h.now.addSecs(-10));
    BrimletModel& model = h.startedModel();
    // "keep" is 10 s older than "new", so its place at the top comes from the pin alone.
    model.togglePin(clipTitled(model, QStringLiteral("keep")));
    QCOMPARE(titles(model), (QStringList{"keep", "new"}));
    QCOMPARE(model.clips().first().pinned, true);

    // Pinned clips survive every later prune.
    h.advance(40 * 86400);
    // Nothing new was copied, so this tick alone has to prune. Both clips are now about 40 days
    // old, and only the unpinned one goes.
    model.tick(editor);
    QCOMPARE(titles(model), QStringList{"keep"});

    model.togglePin(model.clips().first()); // now older than the retention period: gone at once
    QVERIFY(model.clips().isEmpty());
    QCOMPARE(h.storedCount(), 0);
}

void TestModelActions::unpinningAnExpiredClipDeletesIt()
{
    ModelHarness h;
    h.store(textClip(QStringLiteral("ancient")), h.now.addDays(-60));
    // The UPDATE has no WHERE clause, so it must run before "recent" is stored; otherwise both
    // clips would be pinned.
    h.exec("UPDATE clips SET pinned = 1");
    h.store(textClip(QStringLiteral("recent")), h.now.addSecs(-5));
    BrimletModel& model = h.startedModel();
    QCOMPARE(titles(model), (QStringList{"ancient", "recent"}));
    model.togglePin(clipTitled(model, QStringLiteral("ancient")));
    QCOMPARE(titles(model), QStringList{"recent"});
    // Losing the clip is the expected result of unpinning it at this age, not a storage failure.
    QCOMPARE(model.storageUnavailable(), false);
}

void TestModelActions::pinIsUndoneWhenItsPruneFails()
{
    ModelHarness h;
    h.store(textClip(QStringLiteral("recent")), h.now.addSecs(-5));
    BrimletModel& model = h.startedModel();
    const Clip recent = model.clips().first();
    // An expired clip arrives behind the model's back, and deleting it fails: the pin and
    // the prune are one transaction, so the pin is rolled back with the prune.
    h.store(textClip(QStringLiteral("expired")), h.now.addDays(-40));
    // Created only now, so the rows above are already stored. RAISE(ABORT) makes each DELETE on
    // clips fail, while the UPDATE that sets the pin would succeed by itself.
    h.exec("CREATE TRIGGER refuse_deletes BEFORE DELETE ON clips BEGIN SELECT RAISE(ABORT, 'refused'); END");

    model.togglePin(recent);
    QCOMPARE(model.storageUnavailable(), true);
    // The rows are read from the store, not from the model's list. Two rows mean the expired clip
    // is still there, and two unpinned rows mean the pin did not outlive the failed prune.
    auto stored = h.side().list();
    QVERIFY(stored.ok());
    QCOMPARE(stored.value().size(), 2);
    for (const Clip& clip : stored.value())
        QCOMPARE(clip.pinned, false);
    // The list stays as it was before the attempt: "recent" is unpinned, and the expired row
    // stored meanwhile has not slipped in.
    QCOMPARE(model.clips(), QList<Clip>{recent});
}

void TestModelActions::deleteAndClearDropThumbnails()
{
    ModelHarness h;
    h.store(*imagePayload(pngBytes(20, 10, Qt::red), QStringLiteral("public.png")), h.now.addSecs(-1));
    h.store(*imagePayload(pngBytes(20, 10, Qt::blue), QStringLiteral("public.png")), h.now.addSecs(-2));
    h.store(*imagePayload(pngBytes(20, 10, Qt::green), QStringLiteral("public.png")), h.now.addSecs(-3));
    // Pins the oldest picture, the green one from 3 s ago, which moves it to the front. The list
    // is then green at 0, red at 1 and blue at 2, and the indexes below rely on that order.
    h.exec("UPDATE clips SET pinned = 1 WHERE captured = (SELECT min(captured) FROM clips)");
    BrimletModel& model = h.startedModel();
    const QList<Clip> clips = model.clips();
    QCOMPARE(clips.size(), 3);
    for (const Clip& clip : clips)
        model.loadThumbnail(clip, nullptr, [](const QImage&) {});
    // Thumbnails finish through the event loop, which QTRY_COMPARE keeps running. The callback is
    // empty because only the cache matters here.
    QTRY_COMPARE(model.pendingThumbnails(), 0);
    for (const Clip& clip : clips)
        QVERIFY(!model.cachedThumbnail(clip.id).isNull());

    model.deleteClip(clips.at(1));
    // Deleting red drops its thumbnail only; green keeps its own.
    QVERIFY(model.cachedThumbnail(clips.at(1).id).isNull());
    QVERIFY(!model.cachedThumbnail(clips.at(0).id).isNull());

    model.clearUnpinned(); // pinned clips lose their thumbnails too
    QVERIFY(model.cachedThumbnail(clips.at(0).id).isNull());
    QVERIFY(model.cachedThumbnail(clips.at(2).id).isNull());
    // The pinned clip is still listed, so its thumbnail has to be loaded again when next needed.
    QCOMPARE(model.clips().size(), 1);
}

void TestModelActions::clearKeepsPinned()
{
    ModelHarness h;
    h.store(textClip(QStringLiteral("a")), h.now.addSecs(-1));
    h.store(textClip(QStringLiteral("b")), h.now.addSecs(-2));
    h.store(textClip(QStringLiteral("c")), h.now.addSecs(-3));
    BrimletModel& model = h.startedModel();
    model.togglePin(clipTitled(model, QStringLiteral("b")));
    model.clearUnpinned();
    QCOMPARE(titles(model), QStringList{"b"});
    // "a" and "c" are gone, so the selection must rest on the clip that survived the clear.
    QCOMPARE(model.selectedClip()->title, QStringLiteral("b"));
}

void TestModelActions::failingStatements_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("pin") << "pin";
    QTest::newRow("delete") << "delete";
    QTest::newRow("clear") << "clear";
}

void TestModelActions::failingStatements()
{
    QFETCH(QString, action);
    ModelHarness h;
    h.store(*imagePayload(pngBytes(8, 8), QStringLiteral("public.png")), h.now.addSecs(-1));
    BrimletModel& model = h.startedModel();
    const Clip clip = model.clips().first();
    // The thumbnail is loaded while the store still works, so that the check after the failure has
    // a cached picture to look for.
    model.loadThumbnail(clip, nullptr, [](const QImage&) {});
    QTRY_COMPARE(model.pendingThumbnails(), 0);

    h.breakStore();
    // Connected after the setup, so it counts only what the action emits. Unlike a failed copy, a
    // failed pin, delete or clear sets the storage flag and shows no notice.
    QSignalSpy notice(&model, &BrimletModel::noticeChanged);
    if (action == QStringLiteral("pin"))
        model.togglePin(clip);
    else if (action == QStringLiteral("delete"))
        model.deleteClip(clip);
    else
        model.clearUnpinned();
    QCOMPARE(model.storageUnavailable(), true);
    QCOMPARE(notice.count(), 0);
    QCOMPARE(model.clips(), QList<Clip>{clip});
    QVERIFY(!model.cachedThumbnail(clip.id).isNull()); // the cache is untouched on failure

    // The next successful operation clears the flag.
    h.repairStore();
    // Works for all three rows, because the failed delete and clear left the clip in place.
    model.togglePin(clip);
    QCOMPARE(model.storageUnavailable(), false);
    QCOMPARE(model.clips().first().pinned, true);
}

void TestModelActions::noStoreDoesNothing()
{
    ModelHarness h;
    // Must be set before start(), which is where the model tries to open its store.
    h.failOpen = true;
    BrimletModel& model = h.makeModel();
    model.start();
    int closed = 0;
    QObject::connect(&model, &BrimletModel::closeHistoryRequested, &model, [&] { ++closed; });
    // Built by hand because there is no store to list one from.
    const Clip clip{QUuid::createUuid(), ClipKind::text, h.now, std::nullopt, QStringLiteral("t"), QString(), false};
    // Connected after start(), so the failed opening is not counted. Zero signals then means that
    // none of the calls below changes the flag again. The last one passes no clip at all, and it
    // must be as harmless as the others.
    QSignalSpy storage(&model, &BrimletModel::storageUnavailableChanged);
    model.copy(clip);
    model.togglePin(clip);
    model.deleteClip(clip);
    model.clearUnpinned();
    model.copy(std::nullopt);
    QVERIFY(!model.notice());
    QCOMPARE(closed, 0);
    QCOMPARE(storage.count(), 0);
    QCOMPARE(h.board.writtenItems().size(), 0);
}

QTEST_GUILESS_MAIN(TestModelActions)
#include "TestModelActions.moc"
