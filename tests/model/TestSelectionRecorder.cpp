// SPDX-License-Identifier: MIT
// The selection recorder alone, over a test board as the primary selection and a history of
// the test's own: settling, which selection replaces which clip, the rules that keep a
// selection out, and the switch.
#include "capture/PasteboardCapture.h"
#include "model/SelectionRecorder.h"
#include "support/PlainPng.h"
#include "support/board/TestBoard.h"

#include <QTest>

using namespace brimlet;

namespace {

// Tests the selection recorder without the model, with the test class playing the history. The
// callbacks set up in init() answer from the test's fields, so a test changes the history's
// answers by assigning a field. select() and wait() make the recorder poll the board; once a
// selection has settled, the recorder calls store, which logs the texts and the clip to be
// replaced in m_stored for the checks. A new recorder and board are made for each row, the old
// recorder going first.
const FrontmostApp editor{QStringLiteral("org.example.editor"), QStringLiteral("Editor")};
const FrontmostApp vault{QStringLiteral("org.example.vault"), QStringLiteral("Vault")};

// One call of the history's store.
struct Stored {
    QStringList texts;
    // The id of the clip this selection takes the place of, or empty when it is to be a clip of
    // its own.
    std::optional<QUuid> replaced;
};

} // namespace

class TestSelectionRecorder final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void settles_data();
    void settles();
    void settlesOnItsOwnTimer();
    void extendingSelectionReplacesItsClip_data();
    void extendingSelectionReplacesItsClip();
    void keptOut_data();
    void keptOut();
    void switchingForgetsWhatIsSelected();

private:
    void select(const QString& text, const FrontmostApp& app = editor)
    {
        m_board->copy({TestItem::plainText(text)});
        m_recorder->poll(app);
    }
    // Moves only the test's clock. The recorder reads the time through history.now, so no real
    // time has to pass.
    void wait(int milliseconds)
    {
        m_now = m_now.addMSecs(milliseconds);
        m_recorder->poll(editor);
    }

    // Declared before the recorder, so that it is also destroyed after it when the test object
    // goes.
    std::unique_ptr<TestBoard> m_board;
    TestRunningApplications m_running;
    std::unique_ptr<SelectionRecorder> m_recorder;
    QDateTime m_now;
    std::optional<bool> m_buttons;
    bool m_recording = true;
    // The history's answer for whichever id it is asked about; false plays a clip that was pinned
    // or deleted in the meantime.
    bool m_replaceable = true;
    // What store returns: true when the selection became a row of its own, false when it was
    // merged into one that already existed.
    bool m_makesRow = true;
    // Stands for the clipboard's change count. The recorder can only compare it with an earlier
    // value, so raising it by one plays a copy made in between.
    qint64 m_clipboardChange = 0;
    QSet<QString> m_excluded;
    QList<Stored> m_stored;
    // The ids handed to the latest store call. Each call overwrites them, so a test that needs the
    // first id has to save it before selecting again.
    QList<QUuid> m_lastIds;
    QList<bool> m_watched;
};

void TestSelectionRecorder::init()
{
    // The recorder's capture lets go of the board it reads when it goes, so it goes first.
    m_recorder.reset();
    m_board = std::make_unique<TestBoard>();
    m_now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    m_buttons = true;
    m_recording = true;
    m_replaceable = true;
    m_makesRow = true;
    m_clipboardChange = 0;
    m_excluded.clear();
    m_stored.clear();
    m_watched.clear();
    SelectionRecorder::History history;
    history.recording = [this] { return m_recording; };
    // The written return type matters: without it the lambda would return a copy of the set, and
    // the reference passed on would dangle. It also lets a test add names after init().
    history.excluded = [this]() -> const QSet<QString>& { return m_excluded; };
    history.clipboardChange = [this] { return m_clipboardChange; };
    history.replaceable = [this](const QUuid&) { return m_replaceable; };
    history.store = [this](const QList<ClipPayload>& payloads, const QList<QUuid>& ids,
                           const std::optional<QUuid>& replaced, const QDateTime& now) {
        Q_UNUSED(now);
        QStringList texts;
        for (const ClipPayload& payload : payloads)
            texts.append(QString::fromUtf8(payload.data));
        m_stored.append({texts, replaced});
        m_lastIds = ids;
        return m_makesRow;
    };
    history.now = [this] { return m_now; };
    m_recorder = std::make_unique<SelectionRecorder>(std::move(history));
    // The last argument switches watching on, and the recorder passes that to the watch function
    // at once. m_watched therefore starts with one true in each test.
    m_recorder->setSource({m_board.get(), [this] { return m_buttons; }, [this](bool on) { m_watched.append(on); }},
                          m_running, true);
    QVERIFY(m_recorder->available());
    QCOMPARE(m_watched, QList<bool>{true});
}

void TestSelectionRecorder::settles_data()
{
    QTest::addColumn<std::optional<bool>>("buttons");
    QTest::addColumn<int>("waited");
    QTest::addColumn<bool>("recorded");
    // The 499 is a literal while the other rows use the recorder's constant, so this row fails if
    // the settling time ever drops to 499 ms or less.
    QTest::newRow("held, not yet stable") << std::optional(true) << 499 << false;
    QTest::newRow("held, stable") << std::optional(true) << SelectionRecorder::settleMilliseconds << true;
    QTest::newRow("released") << std::optional(false) << 0 << true;
    QTest::newRow("no pointer told, not yet stable") << std::optional<bool>() << 499 << false;
    QTest::newRow("no pointer told, stable") << std::optional<bool>() << SelectionRecorder::settleMilliseconds << true;
}

void TestSelectionRecorder::settles()
{
    QFETCH(std::optional<bool>, buttons);
    QFETCH(int, waited);
    QFETCH(bool, recorded);
    select(QStringLiteral("selected words"));
    QCOMPARE(m_recorder->settling(), true);
    // Set only after the selection was seen. During that first poll the button is still held from
    // init(), so each row starts out settling.
    m_buttons = buttons;
    wait(waited);
    QCOMPARE(m_recorder->settling(), !recorded);
    QCOMPARE(m_stored.size(), recorded ? 1 : 0);
    if (recorded) {
        QCOMPARE(m_stored.constFirst().texts, QStringList{QStringLiteral("selected words")});
        QVERIFY(!m_stored.constFirst().replaced);
    }
}

void TestSelectionRecorder::settlesOnItsOwnTimer()
{
    // No other change comes: the recorder's timer records the selection when it is due.
    select(QStringLiteral("left alone"));
    // The test's clock moves on before the timer fires, as the real one would.
    m_now = m_now.addMSecs(SelectionRecorder::settleMilliseconds);
    // Runs the event loop until the count is right or the macro's timeout ends the attempt, which
    // gives the recorder's real timer its chance to fire. The button is still held, so it is the
    // elapsed time that settles the text.
    QTRY_COMPARE(m_stored.size(), 1);
    QVERIFY(!m_recorder->settling());
}

void TestSelectionRecorder::extendingSelectionReplacesItsClip_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("replaceable");
    QTest::addColumn<bool>("madeRow");
    QTest::addColumn<bool>("clipboardChanged");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("grown") << QStringLiteral("the quick brown") << true << true << false << true;
    QTest::newRow("shrunk") << QStringLiteral("the") << true << true << false << true;
    // Drags can grow towards the start as well: "the quick" stands at the end of the new text, and
    // that is enough to replace its clip.
    QTest::newRow("grown backwards") << QStringLiteral("so the quick") << true << true << false << true;
    QTest::newRow("unrelated") << QStringLiteral("another thing") << true << true << false << false;
    QTest::newRow("pinned or gone meanwhile") << QStringLiteral("the quick brown") << false << true << false << false;
    // The first selection joined a row that already existed. That row was not made by the
    // selection, so a longer selection must not take its place.
    QTest::newRow("merged into a row") << QStringLiteral("the quick brown") << true << false << false << false;
    QTest::newRow("copied meanwhile") << QStringLiteral("the quick brown") << true << true << true << false;
}

void TestSelectionRecorder::extendingSelectionReplacesItsClip()
{
    QFETCH(QString, second);
    QFETCH(bool, replaceable);
    QFETCH(bool, madeRow);
    QFETCH(bool, clipboardChanged);
    QFETCH(bool, replaces);
    m_buttons = false;
    // Set before the first selection, whose store call it answers. It goes back to true before the
    // second, so only the first clip is a merged one.
    m_makesRow = madeRow;
    select(QStringLiteral("the quick"));
    QCOMPARE(m_stored.size(), 1);
    const QUuid first = m_lastIds.constFirst();
    m_replaceable = replaceable;
    m_makesRow = true;
    // Falls between the two selections, so the recorder finds another count than it had when it
    // stored the first clip and leaves that clip alone.
    if (clipboardChanged)
        ++m_clipboardChange;
    select(second);
    QCOMPARE(m_stored.size(), 2);
    QCOMPARE(m_stored.constLast().texts, QStringList{second});
    QCOMPARE(m_stored.constLast().replaced, replaces ? std::optional(first) : std::nullopt);
}

void TestSelectionRecorder::keptOut_data()
{
    QTest::addColumn<int>("rule");
    QTest::newRow("not recording") << 0;
    QTest::newRow("excluded application") << 1;
    QTest::newRow("an image") << 2;
    QTest::newRow("stopped while settling") << 3;
}

void TestSelectionRecorder::keptOut()
{
    QFETCH(int, rule);
    m_buttons = true;
    // Excluded for each rule, but only case 1 selects in this application; the other cases use the
    // editor and must be kept out for their own reason.
    m_excluded.insert(vault.bundleIdentifier.value());
    switch (rule) {
    case 0:
        m_recording = false;
        select(QStringLiteral("words"));
        break;
    case 1:
        select(QStringLiteral("words"), vault);
        break;
    case 2:
        m_board->copy({TestItem().bytes(QStringLiteral("public.png"), pngBytes(2, 2))});
        m_recorder->poll(editor);
        break;
    case 3:
        // Recording is still on when the text is selected, so it begins to settle. The recorder
        // has to ask again when the selection is due, or it would store text after recording had
        // stopped.
        select(QStringLiteral("words"));
        QVERIFY(m_recorder->settling());
        m_recording = false;
        break;
    }
    // From here on nothing else holds a selection back: the button is up, the settling time has
    // passed and the editor is in front. An empty m_stored is thus the work of the rule.
    m_buttons = false;
    wait(SelectionRecorder::settleMilliseconds);
    QVERIFY(!m_recorder->settling());
    QVERIFY(m_stored.isEmpty());
}

void TestSelectionRecorder::switchingForgetsWhatIsSelected()
{
    select(QStringLiteral("selected before"));
    QVERIFY(m_recorder->settling());
    m_recorder->setWatched(false, editor.bundleIdentifier);
    // Switching off drops the pending selection at once instead of leaving it to settle later.
    QVERIFY(!m_recorder->settling());
    // What was selected when it was switched on again is never recorded.
    m_recorder->setWatched(true, editor.bundleIdentifier);
    m_buttons = false;
    wait(SelectionRecorder::settleMilliseconds);
    QVERIFY(m_stored.isEmpty());
    // The first true comes from setSource() in init(), the other two from the calls above: each
    // switch reaches the watch function once.
    QCOMPARE(m_watched, (QList<bool>{true, false, true}));
    // The selection is only read, never written.
    QVERIFY(m_board->writtenItems().isEmpty());
}

QTEST_GUILESS_MAIN(TestSelectionRecorder)
#include "TestSelectionRecorder.moc"
