// SPDX-License-Identifier: MIT
// Keeping selected text: settling, replacing a growing selection's clip, the clipboard's
// rules on the primary selection, and the switch.
#include "model/ModelHarness.h"

#include <QSignalSpy>

using namespace brimlet;

namespace {

// Drives the model with a primary selection, a clock and mouse buttons that the test controls, and
// checks which selections become stored clips. SelectionHarness joins a ModelHarness to a second
// test board. select() changes that board and makes the model look at once; wait() moves the clock
// and makes it look again, so settling is tested without real delays. The tests then compare the
// stored count and the titles. The capture switch has to be in the preferences before the model
// starts, and the source is attached after that.
const FrontmostApp editor{QStringLiteral("org.example.editor"), QStringLiteral("Editor")};
const FrontmostApp terminal{QStringLiteral("org.example.terminal"), QStringLiteral("Terminal")};

// The model over the harness with a primary selection of its own and a pointer whose
// buttons the test holds and releases.
struct SelectionHarness {
    SelectionHarness()
    {
        // Written before the model starts, because the switch is off by default:
        // switchIsStoredAndWatches() finds capturePrimary() false on a harness without this line.
        h.preferences()->setValue(Preferences::capturePrimary.key, true);
        model = &h.startedModel();
        attach();
    }

    void attach()
    {
        // The lambdas capture this, so a SelectionHarness must stay where it was built. The
        // pointer function reads buttons on each call, so a test changes the pointer just by
        // assigning the field; the new value counts from the model's next look.
        model->setSelectionSource(
            {&selection, [this]() -> std::optional<bool> { return buttons; }, [this](bool on) { watched.append(on); }},
            h.running);
    }

    // The user selects text in the application in front; the selection's change signal
    // makes the model look at once.
    void select(const QString& text, const FrontmostApp& app = editor)
    {
        selection.copy({TestItem::plainText(text)});
        model->tickSelection(app);
    }

    // Moves the harness clock and looks once at the end; there is no look in between. wait(1000)
    // is therefore a single look 1000 ms later, not a series of polls.
    void wait(int milliseconds, const FrontmostApp& app = editor)
    {
        h.now = h.now.addMSecs(milliseconds);
        model->tickSelection(app);
    }

    QStringList titles()
    {
        QStringList result;
        for (const Clip& clip : model->clips())
            result.append(clip.title);
        return result;
    }

    // Declared first, so it outlives the model, whose capture lets go of it on destruction.
    TestBoard selection;
    ModelHarness h;
    // An empty value means that nobody can say whether a button is down. Such a selection is not
    // taken as released; it has to stay unchanged for the settling time, like one whose button is
    // held.
    std::optional<bool> buttons = true; // the user is dragging
    QList<bool> watched;
    // Not owned here: it points at the model that h returned by reference, so it is good only as
    // long as h is.
    BrimletModel* model = nullptr;
};

} // namespace

// The class has no fields. Each test builds its own harness on the stack, so clips, clock and
// switch start afresh for each data row.
class TestModelSelection final : public QObject {
    Q_OBJECT

private slots:
    void selectionIsRecordedOnceSettled_data();
    void selectionIsRecordedOnceSettled();
    void growingSelectionMakesOneClip_data();
    void growingSelectionMakesOneClip();
    void unrelatedSelectionAddsAClip_data();
    void unrelatedSelectionAddsAClip();
    void copiedOrPinnedSelectionStays_data();
    void copiedOrPinnedSelectionStays();
    void clipboardRulesApply_data();
    void clipboardRulesApply();
    void switchOffRecordsNothing();
    void switchIsStoredAndWatches();
    void selectionIsNeverWritten();
};

void TestModelSelection::selectionIsRecordedOnceSettled_data()
{
    QTest::addColumn<std::optional<bool>>("buttons");
    QTest::addColumn<bool>("release");
    QTest::addColumn<int>("waited");
    QTest::addColumn<bool>("recorded");
    // The limit is inclusive and these two rows stand on either side of it: 499 ms after the
    // change the selection is still settling, 500 ms is enough even with the button down.
    QTest::newRow("held, not yet stable") << std::optional(true) << false << 499 << false;
    QTest::newRow("held, stable") << std::optional(true) << false << 500 << true;
    QTest::newRow("released at once") << std::optional(true) << true << 0 << true;
    QTest::newRow("no pointer told, not yet stable") << std::optional<bool>() << false << 499 << false;
    QTest::newRow("no pointer told, stable") << std::optional<bool>() << false << 500 << true;
}

void TestModelSelection::selectionIsRecordedOnceSettled()
{
    QFETCH(std::optional<bool>, buttons);
    QFETCH(bool, release);
    QFETCH(int, waited);
    QFETCH(bool, recorded);
    SelectionHarness s;
    s.buttons = buttons;
    // Each row starts with the buttons held or unknown, so this first look may notice the text but
    // must not store it. That is what the two checks after it pin down.
    s.select(QStringLiteral("selected words"));
    QVERIFY(s.model->selectionSettling());
    QCOMPARE(s.h.storedCount(), 0);
    if (release)
        s.buttons = false;
    // In the released row this is wait(0): the clock stands still, so the release alone must have
    // settled the selection.
    s.wait(waited);
    QCOMPARE(s.h.storedCount(), recorded ? 1 : 0);
    // Settling and recorded exclude each other here: a selection that became a clip is no longer
    // pending, and one that is pending has no clip yet.
    QCOMPARE(s.model->selectionSettling(), !recorded);
    if (recorded)
        QCOMPARE(s.titles(), QStringList{QStringLiteral("selected words")});
}

void TestModelSelection::growingSelectionMakesOneClip_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("stepMs");
    // Slow steps settle one by one and replace each other; fast ones settle only at the end.
    QTest::newRow("forwards, pausing") << false << 600;
    QTest::newRow("backwards, pausing") << true << 600;
    QTest::newRow("forwards, quick") << false << 100;
}

void TestModelSelection::growingSelectionMakesOneClip()
{
    QFETCH(bool, backwards);
    QFETCH(int, stepMs);
    SelectionHarness s;
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog");
    for (int step = 1; step <= 10; ++step) {
        // The sentence has 43 characters, so step 1 takes 43 * 1 / 10 = 4 of them, step 2 takes 8
        // and step 10 all 43. Each piece contains the one before it, which is what lets a later
        // piece replace an earlier clip.
        const qsizetype length = sentence.size() * step / 10;
        s.select(backwards ? sentence.right(length) : sentence.left(length));
        s.wait(stepMs);
    }
    // Needed for the quick row: its last piece is only 100 ms old with the button still down. The
    // release settles it without more time. In the pausing rows the last piece has already settled
    // after 600 ms.
    s.buttons = false;
    s.wait(0);
    QCOMPARE(s.h.storedCount(), 1);
    QCOMPARE(s.titles(), QStringList{sentence});
}

void TestModelSelection::unrelatedSelectionAddsAClip_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("otherApp");
    QTest::addColumn<int>("clips");
    // The first selection is "first words". Text that contains it or is contained in it takes over
    // its clip, but only when it comes from the same application; the last row grows the same text
    // in the terminal and gets a second clip.
    QTest::newRow("extends it") << QStringLiteral("first words and more") << false << 1;
    QTest::newRow("shrinks it") << QStringLiteral("first") << false << 1;
    QTest::newRow("other text") << QStringLiteral("something else") << false << 2;
    QTest::newRow("same text grown elsewhere") << QStringLiteral("first words and more") << true << 2;
}

void TestModelSelection::unrelatedSelectionAddsAClip()
{
    QFETCH(QString, second);
    QFETCH(bool, otherApp);
    QFETCH(int, clips);
    SelectionHarness s;
    // With no button down, the look inside select() stores the text straight away, so no wait() is
    // needed between the two selections.
    s.buttons = false;
    s.select(QStringLiteral("first words"));
    QCOMPARE(s.h.storedCount(), 1);
    s.h.advance(1);
    s.select(second, otherApp ? terminal : editor);
    QCOMPARE(s.h.storedCount(), clips);
    // The newest clip is listed first, so this holds both when the second selection replaced the
    // first clip and when it was added beside it.
    QCOMPARE(s.titles().first(), second);
}

void TestModelSelection::copiedOrPinnedSelectionStays_data()
{
    QTest::addColumn<bool>("copy");
    QTest::newRow("copied with Ctrl+C") << true;
    QTest::newRow("pinned") << false;
}

// The user copied or pinned the selection's clip: it is theirs now, and a longer selection
// is a clip of its own.
void TestModelSelection::copiedOrPinnedSelectionStays()
{
    QFETCH(bool, copy);
    SelectionHarness s;
    s.buttons = false;
    s.select(QStringLiteral("keep this"));
    QCOMPARE(s.h.storedCount(), 1);
    if (copy) {
        // Puts the selected text on the ordinary clipboard as well. The tick() after it lets the
        // model see that copy, which joins the existing clip instead of adding one.
        s.h.copyText(QStringLiteral("keep this"));
        s.model->tick(editor);
        QCOMPARE(s.h.storedCount(), 1); // the same content, one clip
    } else {
        s.model->togglePin(s.model->clips().first());
    }
    // Same application and the old text at its start: without the copy or the pin this would
    // replace the clip, as the "extends it" row above shows.
    s.select(QStringLiteral("keep this and that"));
    QCOMPARE(s.h.storedCount(), 2);
}

void TestModelSelection::clipboardRulesApply_data()
{
    QTest::addColumn<QList<TestItem>>("items");
    QTest::addColumn<bool>("excludedInFront");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("password-manager hint")
        << QList<TestItem>{TestItem::plainText(QStringLiteral("hunter2")).text(concealedType, {})} << false << false;
    QTest::newRow("selected in an excluded application")
        << QList<TestItem>{TestItem::plainText(QStringLiteral("hunter2"))} << true << false;
    QTest::newRow("an image is not selected text")
        << QList<TestItem>{TestItem().bytes(QStringLiteral("public.png"), pngBytes(4, 4))} << false << false;
    // The control row: it goes the same way as the others and is stored, so a count of 0 elsewhere
    // comes from the rule under test and not from the setup.
    QTest::newRow("plain text") << QList<TestItem>{TestItem::plainText(QStringLiteral("visible"))} << false << true;
}

void TestModelSelection::clipboardRulesApply()
{
    QFETCH(QList<TestItem>, items);
    QFETCH(bool, excludedInFront);
    QFETCH(bool, recorded);
    SelectionHarness s;
    QVERIFY(s.model->addExcludedApp(QStringLiteral("org.example.vault")));
    const FrontmostApp vault{QStringLiteral("org.example.vault"), QStringLiteral("Vault")};
    s.buttons = false;
    s.selection.copy(items);
    s.model->tickSelection(excludedInFront ? vault : editor);
    // Looks again with the editor in front, long after any settling time. The text selected in the
    // vault must stay out even though the application in front is now an allowed one.
    s.wait(1000);
    QCOMPARE(s.h.storedCount(), recorded ? 1 : 0);
}

void TestModelSelection::switchOffRecordsNothing()
{
    SelectionHarness s;
    s.model->setCapturePrimary(false);
    s.buttons = false;
    s.select(QStringLiteral("not kept"));
    s.wait(1000);
    QCOMPARE(s.h.storedCount(), 0);
    // What was selected while the switch was off is not recorded when it comes back on.
    s.model->setCapturePrimary(true);
    // The board still holds "not kept" at this point. Switching on must treat that content as
    // already seen, or this look would store it.
    s.wait(1000);
    QCOMPARE(s.h.storedCount(), 0);
    s.select(QStringLiteral("kept"));
    QCOMPARE(s.titles(), QStringList{QStringLiteral("kept")});
}

void TestModelSelection::switchIsStoredAndWatches()
{
    TestBoard selection; // outlives the model
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    QCOMPARE(model.capturePrimary(), false);
    QList<bool> watched;
    QVERIFY(!model.selectionAvailable());
    // No pointer function is given, which the source allows. The watch function is called during
    // this call with the current state of the switch, hence the single false expected below.
    model.setSelectionSource({&selection, {}, [&](bool on) { watched.append(on); }}, h.running);
    QVERIFY(model.selectionAvailable());
    QCOMPARE(watched, QList<bool>{false});

    QSignalSpy changed(&model, &BrimletModel::capturePrimaryChanged);
    model.setCapturePrimary(true);
    // The repeated value must change nothing: one signal and one further watch call in all, not
    // two.
    model.setCapturePrimary(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(watched, (QList<bool>{false, true}));
    QCOMPARE(h.preferences()->value(Preferences::capturePrimary.key).toBool(), true);
    // A second model over the same preferences stands for a restart and must find the switch on.
    QCOMPARE(h.makeModel().capturePrimary(), true);
}

// Copying a clip back writes the clipboard only, never the selection.
void TestModelSelection::selectionIsNeverWritten()
{
    SelectionHarness s;
    s.buttons = false;
    s.select(QStringLiteral("selected"));
    s.model->copy(s.model->clips().first());
    // Checked first, so that the empty selection board in the next line means something: the copy
    // really wrote, and it wrote to the other board.
    QVERIFY(!s.h.board.writtenItems().isEmpty());
    QVERIFY(s.selection.writtenItems().isEmpty());
}

// Supplies main() with a QCoreApplication, so the tests need no display. The moc file is included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestModelSelection)
#include "TestModelSelection.moc"
