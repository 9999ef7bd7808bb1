// SPDX-License-Identifier: MIT
// Hot-key states and messages, excluded-application validation and the retention prune.
#include "EnglishText.h"
#include "model/ModelHarness.h"
#include "shortcut/GlobalShortcut.h"

#include <QSignalSpy>

using namespace brimlet;

namespace {

// Checks the settings side of the model: which hot key is configured and which is active, which
// application names may be excluded, and what a new retention period does to stored clips. Each
// test makes a ModelHarness, calls the model and compares the outcome in several places, such as
// the model's getters, the harness's registrar and the stored preferences. A further h.makeModel()
// stands for a restart and shows what was really saved. Refusals have to be set on the registrar
// before the shortcut is applied.
const HistoryShortcut defaultShortcut{9, 0x0300, QStringLiteral("V")};
// Shown to the user as Super+K in the issue texts below. The pair 40 and 0x0100 is also what the
// tests tell the registrar to refuse.
const HistoryShortcut commandK{40, 0x0100, QStringLiteral("K")};

// Gives the stored JSON as raw bytes, empty when the key is absent. The key is spelled out here,
// so a renamed preference would make these tests fail instead of following along.
QByteArray storedShortcut(const ModelHarness& h)
{
    return h.preferences()->value(QStringLiteral("historyShortcut")).toByteArray();
}

} // namespace

class TestModelSettings final : public QObject {
    Q_OBJECT

private slots:
    void applyRegistersAndStores();
    void applyingTheActiveShortcutAgain();
    void refusedChangeKeepsThePreviousHotKey();
    void refusedAtLaunch();
    void desktopWithoutHotKeysSaysHowToBindOne();
    void disableThenUseDefault();
    void pressReachesTheCallback();
    void addExcludedApp_data();
    void addExcludedApp();
    void addExcludedAppKeepsOneSortedEntry();
    void removeExcludedAppIsExact();
    void shorterRetentionPrunesAtOnce();
    void retentionPruneFailure();
};

void TestModelSettings::applyRegistersAndStores()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    // Switched on first, so that the false expected after applyShortcut() proves that applying
    // ends the recording.
    model.setRecordingShortcut(true);
    model.applyShortcut(commandK);
    QCOMPARE(model.recordingShortcut(), false);
    QCOMPARE(model.configuredShortcut(), std::optional(commandK));
    QCOMPARE(model.shortcutActive(), true);
    QVERIFY(!model.shortcutIssue());
    QVERIFY(h.registrar->registrationFor(40, 0x0100));
    // Compared as a parsed shortcut, not as bytes, so the order and spacing of the JSON fields do
    // not matter.
    QCOMPARE(HistoryShortcut::fromJson(storedShortcut(h)), std::optional(commandK));
    // toBool() gives false for a missing key too, so this holds whether the flag is written as
    // false or left out.
    QCOMPARE(h.preferences()->value(QStringLiteral("shortcutDisabled")).toBool(), false);
    QCOMPARE(h.makeModel().configuredShortcut(), std::optional(commandK));
}

void TestModelSettings::applyingTheActiveShortcutAgain()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    model.applyShortcut(defaultShortcut);
    // The refused attempt leaves an issue behind while the default hot key stays active. That is
    // the state in which applying the active shortcut again has something to clear.
    h.registrar->refuse(40, 0x0100);
    model.applyShortcut(commandK);
    QVERIFY(model.shortcutIssue());
    // With the stored value gone, the last check of this test can pass only if applying writes it
    // once more.
    h.preferences()->remove(QStringLiteral("historyShortcut"));
    // Taken after the refused attempt, so that attempt does not count. The model must recognise
    // the active shortcut and leave the registrar alone.
    const int registerCalls = h.registrar->registerCalls();

    model.applyShortcut(defaultShortcut);
    QCOMPARE(h.registrar->registerCalls(), registerCalls); // not registered again
    QVERIFY(!model.shortcutIssue());
    QCOMPARE(model.shortcutActive(), true);
    QCOMPARE(HistoryShortcut::fromJson(storedShortcut(h)), std::optional(defaultShortcut)); // written again
}

void TestModelSettings::refusedChangeKeepsThePreviousHotKey()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    model.applyShortcut(defaultShortcut);
    h.registrar->refuse(40, 0x0100);
    model.setRecordingShortcut(true);
    // Created after the default was applied, so it counts only what the refused change emits, and
    // that must be nothing.
    QSignalSpy configured(&model, &BrimletModel::configuredShortcutChanged);

    model.applyShortcut(commandK);
    QCOMPARE(model.recordingShortcut(), false);
    QCOMPARE(englishOf(model.shortcutIssue()),
             std::optional(QStringLiteral("Super+K is unavailable. Choose another shortcut.")));
    // The issue concerns the new combination only. The old one stays registered, configured and
    // stored, so an active shortcut and an issue can exist side by side.
    QCOMPARE(model.shortcutActive(), true);
    QCOMPARE(model.configuredShortcut(), std::optional(defaultShortcut));
    QCOMPARE(configured.count(), 0);
    QVERIFY(h.registrar->registrationFor(9, 0x0300));
    QCOMPARE(HistoryShortcut::fromJson(storedShortcut(h)), std::optional(defaultShortcut));
}

void TestModelSettings::desktopWithoutHotKeysSaysHowToBindOne()
{
    ModelHarness h;
    BrimletModel& model = h.makeModel();
    // Set before start(), so the model does not see a working hot-key service at any moment of its
    // run.
    h.registrar->setServiceMissing(true);
    model.start();
    model.applyShortcut(*model.configuredShortcut());
    QCOMPARE(model.shortcutActive(), false);
    // Configured and active are separate states: the default remains the user's choice although
    // nothing could be registered for it.
    QCOMPARE(model.configuredShortcut(), std::optional(defaultShortcut));
    QCOMPARE(englishOf(model.shortcutIssue()),
             std::optional(QStringLiteral("This desktop does not offer global shortcuts to applications. Bind a key "
                                          "in the desktop’s settings to the command brimlet toggle.")));
}

void TestModelSettings::refusedAtLaunch()
{
    ModelHarness h;
    // Stored before the model is made, so the model reads it as a choice saved by an earlier run.
    h.preferences()->setValue(QStringLiteral("historyShortcut"), commandK.toJson());
    BrimletModel& model = h.makeModel();
    h.registrar->refuse(40, 0x0100);
    model.start();
    model.applyShortcut(*model.configuredShortcut());
    // Unlike a refused change, there is no earlier hot key to keep here. The refused one stays
    // configured, which is what lets the same call succeed later.
    QCOMPARE(model.configuredShortcut(), std::optional(commandK));
    QCOMPARE(model.shortcutActive(), false);
    QCOMPARE(englishOf(model.shortcutIssue()),
             std::optional(QStringLiteral("Super+K is unavailable. Choose another shortcut.")));

    // The next attempt (a reopen of the application) succeeds once the combination is free.
    h.registrar->allow(40, 0x0100);
    // The same shortcut is applied a second time, but it is not active yet, so this must be a real
    // attempt at registering and not the short way taken for an active one.
    model.applyShortcut(*model.configuredShortcut());
    QCOMPARE(model.shortcutActive(), true);
    QVERIFY(!model.shortcutIssue());
}

void TestModelSettings::disableThenUseDefault()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    model.applyShortcut(commandK);
    model.setRecordingShortcut(true);
    model.disableShortcut();
    QCOMPARE(model.recordingShortcut(), false);
    QVERIFY(!model.configuredShortcut());
    QCOMPARE(model.shortcutActive(), false);
    QVERIFY(h.registrar->registrations().isEmpty());
    // Both halves matter. A missing historyShortcut alone reads as the default hot key, so the
    // flag is what keeps a restart from bringing it back.
    QCOMPARE(h.preferences()->value(QStringLiteral("shortcutDisabled")).toBool(), true);
    QVERIFY(!h.preferences()->contains(QStringLiteral("historyShortcut")));

    // A restart loads no hot key, although a default exists.
    BrimletModel& restarted = h.makeModel();
    QVERIFY(!restarted.configuredShortcut());
    // This has to equal the defaultShortcut constant at the top, which the next line compares it
    // with. Applying it also has to clear the disabled flag.
    restarted.applyShortcut(HistoryShortcut::defaultShortcut()); // "Use Default"
    QCOMPARE(restarted.configuredShortcut(), std::optional(defaultShortcut));
    QVERIFY(h.registrar->registrationFor(9, 0x0300));
    QCOMPARE(h.preferences()->value(QStringLiteral("shortcutDisabled")).toBool(), false);
    QCOMPARE(HistoryShortcut::fromJson(storedShortcut(h)), std::optional(defaultShortcut));
}

void TestModelSettings::pressReachesTheCallback()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    int presses = 0;
    QObject::connect(&model, &BrimletModel::shortcutPressed, &model, [&] { ++presses; });
    model.applyShortcut(defaultShortcut);
    // pressCombination() tells whether a registration took the press. After disableShortcut() it
    // returns false and the count stays at 1.
    QVERIFY(h.registrar->pressCombination(9, 0x0300));
    QCOMPARE(presses, 1);
    model.disableShortcut();
    QVERIFY(!h.registrar->pressCombination(9, 0x0300));
    QCOMPARE(presses, 1);
}

void TestModelSettings::addExcludedApp_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");
    // White space around the name is trimmed, including line breaks and tabs, and the rest is
    // lower-cased. White space inside the name is refused by rows further down.
    QTest::newRow("trimmed and lower-cased") << " \n Com.Example.App\t " << true << "com.example.app";
    QTest::newRow("digits and hyphen") << "org.example-1.app2" << true << "org.example-1.app2";
    QTest::newRow("two parts") << "a.b" << true << "a.b";
    QTest::newRow("xterm") << "xterm" << true << "xterm";
    QTest::newRow("firefox") << "firefox" << true << "firefox";
    QTest::newRow("WM_CLASS") << " XTerm " << true << "xterm";
    QTest::newRow("reverse dns") << "org.keepassxc.KeePassXC" << true << "org.keepassxc.keepassxc";
    QTest::newRow("desktop file id") << "debian-xterm" << true << "debian-xterm";
    QTest::newRow("underscore") << "jetbrains-idea_ce" << true << "jetbrains-idea_ce";
    // Lower-casing reaches beyond ASCII: capital A with diaeresis becomes the small letter.
    QTest::newRow("non-ASCII letter lower-cased") << "Ex\u00c4mple" << true << "ex\u00e4mple";
    // The letter a takes one byte in UTF-8, so 255 characters are 255 bytes, the longest name
    // accepted. One more is refused, not cut off.
    QTest::newRow("255 bytes") << QString(255, u'a') << true << QString(255, u'a');
    QTest::newRow("256 bytes") << QString(256, u'a') << false << "";
    QTest::newRow("inner space") << "com.example app" << false << "";
    QTest::newRow("inner tab") << "x\tterm" << false << "";
    // The hex escape ends before the t, which is no hex digit, so the input is x, the control
    // character 1, then term.
    QTest::newRow("control character") << "x\x01term" << false << "";
    QTest::newRow("empty") << "" << false << "";
    // Trimming leaves nothing, so this ends up refused just like the empty name.
    QTest::newRow("only spaces") << "   " << false << "";
}

void TestModelSettings::addExcludedApp()
{
    QFETCH(QString, input);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    QSignalSpy excluded(&model, &BrimletModel::excludedChanged);
    QCOMPARE(model.addExcludedApp(input), accepted);
    QCOMPARE(model.excluded(), accepted ? QStringList{stored} : QStringList{});
    QCOMPARE(excluded.count(), accepted ? 1 : 0);
    QCOMPARE(h.preferences()->value(QStringLiteral("excludedApps")).toStringList(),
             accepted ? QStringList{stored} : QStringList{});
    // Needed beside the list check: a missing key also reads as an empty list, so only contains()
    // shows that a refused name wrote nothing.
    QCOMPARE(h.preferences()->contains(QStringLiteral("excludedApps")), accepted);
}

void TestModelSettings::addExcludedAppKeepsOneSortedEntry()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    QVERIFY(model.addExcludedApp(QStringLiteral("org.zeta.app")));
    QVERIFY(model.addExcludedApp(QStringLiteral("com.alpha.app")));
    QSignalSpy excluded(&model, &BrimletModel::excludedChanged);
    // The name matches an entry once lower-cased. The call still reports success, since the
    // application is excluded, but nothing changed and so no signal is sent.
    QVERIFY(model.addExcludedApp(QStringLiteral("COM.ALPHA.APP")));
    QCOMPARE(excluded.count(), 0);
    // org.zeta.app was added first, so this order shows that the list is sorted and not kept in
    // order of entry.
    const QStringList expected{QStringLiteral("com.alpha.app"), QStringLiteral("org.zeta.app")};
    QCOMPARE(model.excluded(), expected);
    QCOMPARE(h.preferences()->value(QStringLiteral("excludedApps")).toStringList(), expected);
    QCOMPARE(h.makeModel().excluded(), expected);
}

void TestModelSettings::removeExcludedAppIsExact()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    QVERIFY(model.addExcludedApp(QStringLiteral("com.example.app")));
    // Adding lower-cases its input, removing does not: the upper-case name matches no entry and
    // the list stays as it was. Callers have to pass the name as excluded() lists it.
    model.removeExcludedApp(QStringLiteral("COM.EXAMPLE.APP"));
    QCOMPARE(model.excluded(), QStringList{QStringLiteral("com.example.app")});
    model.removeExcludedApp(QStringLiteral("com.example.app"));
    QVERIFY(model.excluded().isEmpty());
    QVERIFY(h.preferences()->value(QStringLiteral("excludedApps")).toStringList().isEmpty());
    QVERIFY(h.makeModel().excluded().isEmpty());
}

void TestModelSettings::shorterRetentionPrunesAtOnce()
{
    ModelHarness h;
    h.store(textClip(QStringLiteral("two days old")), h.now.addDays(-2));
    h.store(textClip(QStringLiteral("pinned and old")), h.now.addDays(-5));
    // Pinned by SQL because no model exists yet. The clips have to be in the store before
    // startedModel(), which then finds all three within the default of 30 days.
    h.exec("UPDATE clips SET pinned = 1 WHERE title = 'pinned and old'");
    h.store(textClip(QStringLiteral("an hour old")), h.now.addSecs(-3600));
    BrimletModel& model = h.startedModel();
    QCOMPARE(model.clips().size(), 3);
    QSignalSpy retention(&model, &BrimletModel::retentionDaysChanged);

    model.setRetentionDays(1);
    QCOMPARE(retention.count(), 1);
    // With a limit of one day, the clip of two days ago goes and the one of an hour ago stays. The
    // pinned clip is five days old and stays because pins are exempt from pruning.
    QCOMPARE(model.clips().size(), 2);
    // The pinned clip comes first although it is the older of the two: pins are listed ahead of
    // newer clips.
    QCOMPARE(model.clips().at(0).title, QStringLiteral("pinned and old"));
    QCOMPARE(model.clips().at(1).title, QStringLiteral("an hour old"));
    QCOMPARE(h.preferences()->value(QStringLiteral("retentionDays")).toInt(), 1);
    QCOMPARE(h.makeModel().retentionDays(), 1);
}

void TestModelSettings::retentionPruneFailure()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    // Broken only after the model has started, so it is the prune set off by the new retention
    // period that meets the failure and marks the storage as unavailable.
    h.breakStore();
    model.setRetentionDays(7);
    QCOMPARE(model.storageUnavailable(), true);
    QCOMPARE(model.retentionDays(), 7);
    QCOMPARE(h.preferences()->value(QStringLiteral("retentionDays")).toInt(), 7); // stored anyway
}

QTEST_GUILESS_MAIN(TestModelSettings)
#include "TestModelSettings.moc"
