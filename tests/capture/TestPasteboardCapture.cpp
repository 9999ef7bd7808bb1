// SPDX-License-Identifier: MIT
#include "capture/PasteboardCapture.h"
#include "capture/PasteboardTypes.h"
#include "support/board/TestBoard.h"

#include <QTest>

using namespace brimlet;

// Lets the enum travel through test data columns and QFETCH, which store values as variants. The
// macro has to stand outside any namespace, so the name is fully qualified.
Q_DECLARE_METATYPE(brimlet::PollOutcome::Kind)

namespace {

// Written in lower case, while the application below reports "com.example.Vault". The excluded
// rows pass only if an application's id is folded to lower case before it is looked up.
const QString vaultId = QStringLiteral("com.example.vault");
const FrontmostApp editor{QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")};
const FrontmostApp vault{QStringLiteral("com.example.Vault"), QStringLiteral("Vault")};
const QSet<QString> excluded{vaultId};

ClipPayload textClip(const QByteArray& text, ClipKind kind = ClipKind::text)
{
    ClipPayload p;
    p.kind = kind;
    // Only the url kind gets the URL type; any other kind is labelled plain text.
    p.type = kind == ClipKind::url ? urlType : plainTextType;
    p.data = text;
    return p;
}

// A board, a running-application list and a capture over them.
struct Fixture {
    TestBoard board;
    TestRunningApplications running;
    // Declared last on purpose: members are built in order of declaration and destroyed in
    // reverse, so the board and the application list exist for as long as the capture refers to
    // them.
    PasteboardCapture capture{board, running};

    // By default a poll with the editor in front and capturing switched on. The exclusion set is
    // passed on every poll, so a test chooses only which application is in front.
    PollOutcome poll(const FrontmostApp& frontmost = editor, bool ignoring = false)
    {
        return capture.poll(ignoring, frontmost, excluded);
    }
};

} // namespace

class TestPasteboardCapture final : public QObject {
    Q_OBJECT

private slots:
    void contentPresentAtLaunchIsNeverCaptured();
    void capturesNewCopyWithItsSource();
    void ignoringConsumesChanges_data();
    void ignoringConsumesChanges();
    void deniedIsAlwaysInaccessible();
    void excludedApplications_data();
    void excludedApplications();
    void noAccess_data();
    void noAccess();
    void ownWriteIsSkippedButTheSameContentCopiedAgainIsNot();
    void writeItems();
    void ownChangeIsTheCountAfterWriting();
    void refusedWriteStillOwnsTheClearedBoard();
    void laterRefusalReachesTheCallbackWhileTheCaptureLives();
    void unwritablePayloadsTouchNothing_data();
    void unwritablePayloadsTouchNothing();
    void dropReadUsesTheLookup();
    void boardLearnsTheExcludedIds();
};

void TestPasteboardCapture::contentPresentAtLaunchIsNeverCaptured()
{
    TestBoard board;
    // The copy comes before the capture is built, which is why the fixture is not used: it would
    // create the capture first. The capture starts from the change count it finds and treats that
    // content as old.
    board.copy({TestItem::plainText(QStringLiteral("before launch"))});
    TestRunningApplications running;
    PasteboardCapture capture(board, running);
    QCOMPARE(capture.poll(false, editor, excluded).kind, PollOutcome::Kind::unchanged);
    QCOMPARE(board.typesCalls(), 0);
    // The application in front is remembered even by a poll that finds nothing new. The next poll
    // needs it to judge where a copy may have come from.
    QCOMPARE(capture.previousApp(), editor.bundleIdentifier);
}

void TestPasteboardCapture::capturesNewCopyWithItsSource()
{
    Fixture f;
    // One copy with two items moves the count once and gives two payloads in a single poll.
    f.board.copy({TestItem::plainText(QStringLiteral("one")), TestItem::plainText(QStringLiteral("two"))});
    const PollOutcome outcome = f.poll();
    QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
    QCOMPARE(outcome.payloads.size(), 2);
    QCOMPARE(outcome.payloads[0].data, QByteArray("one"));
    // The source is the display name of the application in front, not its identifier.
    QCOMPARE(outcome.payloads[1].sourceApp, std::optional(QStringLiteral("Text Editor")));
    // The first poll has used up the change, so the same content is not reported again.
    QCOMPARE(f.poll().kind, PollOutcome::Kind::unchanged);
}

void TestPasteboardCapture::ignoringConsumesChanges_data()
{
    QTest::addColumn<bool>("copyWhileIgnoring");
    QTest::addColumn<bool>("copyAfterResuming");
    QTest::addColumn<PollOutcome::Kind>("afterResuming");

    // Nothing is read while paused, but the change count is still followed. That is why a copy
    // made during the pause stays unseen after resuming, and only a newer one is captured.
    QTest::newRow("nothing new") << false << false << PollOutcome::Kind::unchanged;
    QTest::newRow("copy while paused is dropped") << true << false << PollOutcome::Kind::unchanged;
    QTest::newRow("copy after resuming is captured") << true << true << PollOutcome::Kind::captured;
}

void TestPasteboardCapture::ignoringConsumesChanges()
{
    QFETCH(bool, copyWhileIgnoring);
    QFETCH(bool, copyAfterResuming);
    QFETCH(PollOutcome::Kind, afterResuming);

    Fixture f;
    if (copyWhileIgnoring)
        f.board.copy({TestItem::plainText(QStringLiteral("secret while paused"))});
    // A paused poll reports skipped even when the board has not changed, as in the first row.
    QCOMPARE(f.poll(editor, true).kind, PollOutcome::Kind::skipped);
    QCOMPARE(f.board.typesCalls(), 0);
    if (copyAfterResuming)
        f.board.copy({TestItem::plainText(QStringLiteral("after"))});
    QCOMPARE(f.poll().kind, afterResuming);
}

void TestPasteboardCapture::deniedIsAlwaysInaccessible()
{
    Fixture f;
    f.board.setAccess(ClipboardAccess::denied);
    // Denial is reported even though nothing was copied yet, so the caller learns of it on the
    // first poll.
    QCOMPARE(f.poll().kind, PollOutcome::Kind::inaccessible);
    f.board.copy({TestItem::plainText(QStringLiteral("copied while denied"))});
    QCOMPARE(f.poll().kind, PollOutcome::Kind::inaccessible);
    // The types were never asked for: access is checked before the board is read.
    QCOMPARE(f.board.typesCalls(), 0);

    // What was copied while denied is never captured later.
    f.board.setAccess(ClipboardAccess::standard);
    QCOMPARE(f.poll().kind, PollOutcome::Kind::unchanged);
}

void TestPasteboardCapture::excludedApplications_data()
{
    QTest::addColumn<FrontmostApp>("previous");
    QTest::addColumn<FrontmostApp>("current");
    QTest::addColumn<PollOutcome::Kind>("outcome");
    QTest::addColumn<bool>("typesRead");

    // A poll sees only that something changed since the last one, so the copy may have been made
    // in either the previous or the current application. One excluded application on either side
    // is enough to skip it.
    QTest::newRow("copied in an excluded app, then switched away")
        << vault << editor << PollOutcome::Kind::skipped << false;
    QTest::newRow("switched to an excluded app, then copied") << editor << vault << PollOutcome::Kind::skipped << false;
    QTest::newRow("nothing excluded") << editor << editor << PollOutcome::Kind::captured << true;
    // Identifiers are compared whole: "com.example.vault2" begins with the excluded
    // "com.example.vault" and is still captured.
    QTest::newRow("identifier merely starts with an excluded one")
        << FrontmostApp{QStringLiteral("com.example.vault2"), {}} << editor << PollOutcome::Kind::captured << true;
}

void TestPasteboardCapture::excludedApplications()
{
    QFETCH(FrontmostApp, previous);
    QFETCH(FrontmostApp, current);
    QFETCH(PollOutcome::Kind, outcome);
    QFETCH(bool, typesRead);

    Fixture f;
    // This poll finds no change; its purpose is to make the first application the remembered one
    // before the copy is made.
    QCOMPARE(f.poll(previous).kind, PollOutcome::Kind::unchanged);
    f.board.copy({TestItem::plainText(QStringLiteral("password123"))});
    QCOMPARE(f.poll(current).kind, outcome);
    // A skipped copy must be rejected before even its types are requested, so nothing of it is
    // read.
    QCOMPARE(f.board.typesCalls() > 0, typesRead);
}

void TestPasteboardCapture::noAccess_data()
{
    QTest::addColumn<bool>("deniedDuringRead");
    QTest::addColumn<bool>("changedDuringRead");
    QTest::addColumn<PollOutcome::Kind>("outcome");

    // Content that cannot be read on an accessible board is an ordinary skip. Only a board that
    // denies access during the read turns the result into inaccessible, and a count that moves
    // during the read does not.
    QTest::newRow("readable board") << false << false << PollOutcome::Kind::skipped;
    QTest::newRow("denied during the read") << true << false << PollOutcome::Kind::inaccessible;
    QTest::newRow("changed during the read") << false << true << PollOutcome::Kind::skipped;
}

void TestPasteboardCapture::noAccess()
{
    QFETCH(bool, deniedDuringRead);
    QFETCH(bool, changedDuringRead);
    QFETCH(PollOutcome::Kind, outcome);

    Fixture f;
    // A withheld source string makes the read yield noAccess.
    f.board.copy({TestItem().withheld(sourceType).text(plainTextType, QStringLiteral("t"))});
    // The argument picks the content request at which it happens, so access is lost after the poll
    // has begun and passed its first check.
    if (deniedDuringRead)
        f.board.denyOnContentRequest(1);
    if (changedDuringRead)
        f.board.moveCountOnContentRequest(1);
    QCOMPARE(f.poll().kind, outcome);

    // Nothing waits once the board can be read again: the next copy is taken.
    f.board.setAccess(ClipboardAccess::standard);
    // A failed read leaves no pending retry behind: the next copy is judged by itself and
    // captured, whichever way the read before it ended.
    f.board.copy({TestItem::plainText(QStringLiteral("readable"))});
    QCOMPARE(f.poll().kind, PollOutcome::Kind::captured);
}

void TestPasteboardCapture::ownWriteIsSkippedButTheSameContentCopiedAgainIsNot()
{
    Fixture f;
    QVERIFY(f.capture.write({textClip("hello")}));
    // The capture recognises its own write by the change count it notes here, not by the content.
    QCOMPARE(f.capture.ownChange(), std::optional(f.board.changeCount()));
    QCOMPARE(f.poll().kind, PollOutcome::Kind::skipped);
    // The skip has used up the change, so the own write is reported once and then counts as seen.
    QCOMPARE(f.poll().kind, PollOutcome::Kind::unchanged);

    // The same text copied by someone else gets a new count that no longer matches the noted one,
    // so it is captured like any other copy.
    f.board.copy({TestItem::plainText(QStringLiteral("hello"))});
    const PollOutcome again = f.poll();
    QCOMPARE(again.kind, PollOutcome::Kind::captured);
    QCOMPARE(again.payloads.first().data, QByteArray("hello"));
}

void TestPasteboardCapture::writeItems()
{
    Fixture f;
    const qint64 before = f.board.changeCount();
    QVERIFY(f.capture.write({textClip("first"), textClip("https://example.com", ClipKind::url)}));
    // Both payloads go out in one write, so watchers of the board see a single change and not one
    // for each item.
    QCOMPARE(f.board.changeCount(), before + 1);
    const PasteboardItems& items = f.board.writtenItems();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->types(), (QStringList{plainTextType, restoredType, sourceType}));
    QCOMPARE(items[0]->string(plainTextType), std::optional(QStringLiteral("first")));
    // A URL is written as plain text too, so that applications taking only text can paste it. The
    // text comes first, and the two markers follow the content.
    QCOMPARE(items[1]->types(), (QStringList{plainTextType, urlType, restoredType, sourceType}));
    QCOMPARE(items[1]->string(sourceType), std::optional(QStringLiteral("me.zembrolastine.brimlet")));

    // Even if the count were missed, the restored marker keeps a write-back out.
    QCOMPARE(f.capture.read(f.board, f.board.changeCount(), editor, {}, false).kind, ReadOutcome::Kind::none);
}

void TestPasteboardCapture::ownChangeIsTheCountAfterWriting()
{
    Fixture f;
    // Makes the board move its count once more during the write itself. A count noted before
    // writing would then be out of date, and the next poll would capture the capture's own text.
    f.board.setWriteMovesCount(true);
    QVERIFY(f.capture.write({textClip("hello")}));
    QCOMPARE(f.capture.ownChange(), std::optional(f.board.changeCount()));
    QCOMPARE(f.poll().kind, PollOutcome::Kind::skipped);
}

void TestPasteboardCapture::refusedWriteStillOwnsTheClearedBoard()
{
    Fixture f;
    f.board.setRefuseWrites(true);
    // The board was cleared before the write was refused, so its count has moved although nothing
    // was stored. The call reports failure, but the change is still noted as the capture's own, or
    // the next poll would take it for a copy.
    QVERIFY(!f.capture.write({textClip("hello")}));
    QCOMPARE(f.capture.ownChange(), std::optional(f.board.changeCount()));
    QCOMPARE(f.poll().kind, PollOutcome::Kind::skipped);
}

void TestPasteboardCapture::laterRefusalReachesTheCallbackWhileTheCaptureLives()
{
    TestBoard board;
    TestRunningApplications running;
    int refused = 0;
    {
        // The inner scope ends the capture while the board lives on, which is the only way to see
        // whether its handler is removed.
        PasteboardCapture capture(board, running);
        capture.setWriteRefused([&] { ++refused; });
        // The write is accepted at first and refused only afterwards. Its result can no longer
        // tell the caller, so the callback has to.
        QVERIFY(capture.write({textClip("hello")}));
        board.refuseLatestWrite();
        QCOMPARE(refused, 1);
    }
    // A capture that is gone leaves nothing behind on the board to be called.
    QVERIFY(!board.hasWriteRefusedHandler());
}

void TestPasteboardCapture::unwritablePayloadsTouchNothing_data()
{
    QTest::addColumn<QList<ClipPayload>>("payloads");

    QTest::newRow("empty list") << QList<ClipPayload>{};
    // C0 AF is never valid in UTF-8. The bad payload comes second, so the row also shows that all
    // payloads are checked before the first is written.
    QTest::newRow("invalid utf-8") << QList{textClip("ok"), textClip("\xC0\xAF")};
}

void TestPasteboardCapture::unwritablePayloadsTouchNothing()
{
    QFETCH(QList<ClipPayload>, payloads);

    Fixture f;
    QVERIFY(f.capture.write({textClip("earlier")}));
    // The earlier write gives the own change a real value, so the test can tell a kept value from
    // one that was reset or replaced.
    const std::optional<qint64> ownBefore = f.capture.ownChange();
    f.board.copy({TestItem::plainText(QStringLiteral("keep me"))});
    const qint64 countBefore = f.board.changeCount();

    QVERIFY(!f.capture.write(payloads));
    // An unchanged count shows that the board was not even cleared: the checks come before the
    // first step that touches it.
    QCOMPARE(f.board.changeCount(), countBefore);
    QCOMPARE(f.capture.ownChange(), ownBefore);
    QCOMPARE(f.board.writtenItems().size(), 0);
    // The copy made by someone else is still there and still new to the capture, so the refused
    // write cost the user nothing.
    QCOMPARE(f.poll().payloads.first().data, QByteArray("keep me"));
}

void TestPasteboardCapture::dropReadUsesTheLookup()
{
    Fixture f;
    // Registers the display name that the lookup should find for the identifier carried by the
    // drop.
    f.running.launch(QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Files"));
    TestBoard drop;
    drop.copy({TestItem()
                   .text(fileURLType, QStringLiteral("file:///tmp/a.txt"))
                   .text(sourceType, QStringLiteral("org.gnome.Nautilus"))});
    // The drop is a board of its own, so its own change count is passed and not that of the
    // capture's board. The frontmost application is the editor, yet the source below is "Files",
    // because the identifier on the item takes precedence.
    const ReadOutcome outcome = f.capture.read(drop, drop.changeCount(), editor, excluded, true);
    QCOMPARE(outcome.kind, ReadOutcome::Kind::payloads);
    QCOMPARE(outcome.payloads.first().kind, ClipKind::file);
    QCOMPARE(outcome.payloads.first().sourceApp, std::optional(QStringLiteral("Files")));
    QCOMPARE(f.running.lookups(), 1);
    // Reading a drop must not move the position on the main board, or a copy made there meanwhile
    // could be missed.
    QCOMPARE(f.capture.observedChange(), f.board.changeCount());
}

namespace {

// Running applications whose frontmost window reports a class besides its id.
class AliasedApplications final : public RunningApplications {
public:
    std::optional<QString> localizedName(const QString&) const override { return std::nullopt; }
    QStringList aliases(const QString& id) const override
    {
        // One alias is the excluded id in another letter case, and the other equals the class
        // itself once it is in lower case. The class alone would match nothing in the set.
        return id == QLatin1String("KeePassXC") ? QStringList{"org.keepassxc.KeePassXC", "keepassxc"} : QStringList();
    }
};

} // namespace

// A board reading ahead learns the excluded ids before the next change, the aliases of an
// excluded frontmost application among them; a paused poll's empty set lifts nothing, and
// an unchanged set is not told again.
void TestPasteboardCapture::boardLearnsTheExcludedIds()
{
    TestBoard board;
    AliasedApplications running;
    PasteboardCapture capture(board, running);
    // Hides the application of the same name declared at the top; in this test it is the set of
    // excluded ids.
    const QSet<QString> vault{"org.keepassxc.keepassxc"};

    capture.poll(false, editor, vault);
    QCOMPARE(board.excludedIds(), vault);
    capture.poll(false, editor, vault);
    // Two polls with an equal set led to one call, so the board is told only when the set differs
    // from the last one.
    QCOMPARE(board.excludedIdsCalls(), 1);

    // The class and its two aliases become three lower-case names. Two of them are equal and one
    // is already in the set, so a single name is added and the board ends up with two.
    capture.poll(false, FrontmostApp{QStringLiteral("KeePassXC"), QStringLiteral("KeePassXC")}, vault);
    QCOMPARE(board.excludedIds(), QSet<QString>({"org.keepassxc.keepassxc", "keepassxc"}));

    // The empty set of a paused poll is not passed on, so a board that reads ahead keeps its
    // exclusions during the pause.
    capture.poll(true, editor, {});
    QCOMPARE(board.excludedIds(), QSet<QString>({"org.keepassxc.keepassxc", "keepassxc"}));
    // The same empty set outside a pause is a real change of settings. It clears everything,
    // including the alias that was added along the way.
    capture.poll(false, editor, {});
    QCOMPARE(board.excludedIds(), QSet<QString>());
}

QTEST_GUILESS_MAIN(TestPasteboardCapture)
#include "TestPasteboardCapture.moc"
