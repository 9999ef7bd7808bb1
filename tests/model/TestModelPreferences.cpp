// SPDX-License-Identifier: MIT
// Construction from stored preferences, and which writes announce a change.
#include "model/ModelHarness.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>

using namespace brimlet;

// The tests write raw values into a preferences store, build a BrimletModel over it, and check
// what the model loaded, what it wrote back and which signals it sent. The model reads its
// settings while it is constructed, so values have to be stored before makeModel() is called.
// Signal spies are attached after the model exists, so they count what the test triggers and not
// what start-up sends. Slots ending in _data supply the rows for the slot of the same name, which
// Qt Test runs once per row. The last test leaves the harness aside and builds the default model
// with the XDG directories pointed at a temporary one.
class TestModelPreferences final : public QObject {
    Q_OBJECT

private slots:
    void defaultsWithNothingStored();
    void retentionDays_data();
    void retentionDays();
    void excludedAppsLoadSorted();
    void storedShortcut_data();
    void storedShortcut();
    void pasteAfterCopy_data();
    void pasteAfterCopy();
    void constructionWritesAndRegistersNothing();
    void equalWritesAnnounceNothing();
    void alwaysAnnouncedChanges();
    void categoriesRoundTrip();
    void preferenceFileIsOwnerOnly();
    void defaultModelLocations();
};

void TestModelPreferences::defaultsWithNothingStored()
{
    ModelHarness h;
    BrimletModel& model = h.makeModel();
    QCOMPARE(model.paused(), false);
    QVERIFY(model.excluded().isEmpty());
    QCOMPARE(model.retentionDays(), 30);
    // Key code 9 is also what storedShortcut_data() expects wherever the stored shortcut cannot be
    // used, so the two have to change together.
    QCOMPARE(model.configuredShortcut(), std::optional(HistoryShortcut{9, 0x0300, QStringLiteral("V")}));
    // Configured and active are separate states: construction picks a shortcut but registers none.
    QCOMPARE(model.shortcutActive(), false);
    QVERIFY(model.clips().isEmpty());
    QVERIFY(!model.selection());
    QCOMPARE(model.category(), BrimletModel::Category::all);
    QVERIFY(!model.hasStore());
}

// The model accepts particular values, not a range: 14 lies between 7 and 30 and still loads as
// 30. Whatever is not accepted, text included, becomes the default and not the nearest accepted
// value.
void TestModelPreferences::retentionDays_data()
{
    // A QVariant column lets one table hold numbers and text, as a hand-edited preference file
    // might.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("loaded");
    QTest::newRow("1") << QVariant(1) << 1;
    QTest::newRow("7") << QVariant(7) << 7;
    QTest::newRow("30") << QVariant(30) << 30;
    QTest::newRow("90") << QVariant(90) << 90;
    QTest::newRow("14") << QVariant(14) << 30;
    QTest::newRow("0") << QVariant(0) << 30;
    QTest::newRow("-1") << QVariant(-1) << 30;
    QTest::newRow("text") << QVariant(QStringLiteral("seven")) << 30;
}

void TestModelPreferences::retentionDays()
{
    QFETCH(QVariant, stored);
    QFETCH(int, loaded);
    ModelHarness h;
    h.preferences()->setValue(QStringLiteral("retentionDays"), stored);
    QCOMPARE(h.makeModel().retentionDays(), loaded);
}

void TestModelPreferences::excludedAppsLoadSorted()
{
    ModelHarness h;
    // Out of order, with one duplicate and one capitalised entry, so that sorting, de-duplicating
    // and case folding would each give a different result.
    const QStringList stored{QStringLiteral("org.zeta.app"), QStringLiteral("com.alpha.app"),
                             QStringLiteral("com.alpha.app"), QStringLiteral("Org.Beta")};
    h.preferences()->setValue(QStringLiteral("excludedApps"), stored);
    BrimletModel& model = h.makeModel();
    // Sorted by code point (upper case first); neither normalised nor de-duplicated.
    QCOMPARE(model.excluded(), (QStringList{QStringLiteral("Org.Beta"), QStringLiteral("com.alpha.app"),
                                            QStringLiteral("com.alpha.app"), QStringLiteral("org.zeta.app")}));
    // Sorting touches the loaded list alone; the stored list keeps its order until something
    // writes it.
    QCOMPARE(h.preferences()->value(QStringLiteral("excludedApps")).toStringList(), stored);
}

// An invalid QVariant stands for a key that is absent. The disabled flag outranks valid data,
// while unusable data leads to the default shortcut and not to having none.
void TestModelPreferences::storedShortcut_data()
{
    QTest::addColumn<QVariant>("disabled");
    QTest::addColumn<QVariant>("json");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<quint32>("keyCode");

    const QByteArray commandK = R"({"keyCode":40,"modifiers":256,"key":"K"})";
    QTest::newRow("stored") << QVariant() << QVariant(commandK) << true << 40u;
    QTest::newRow("disabled false") << QVariant(false) << QVariant(commandK) << true << 40u;
    // The key code of 0 is a filler: with no configured shortcut the test does not compare it.
    QTest::newRow("disabled with valid data") << QVariant(true) << QVariant(commandK) << false << 0u;
    QTest::newRow("not json") << QVariant() << QVariant(QByteArray("garbage")) << true << 9u;
    // The JSON parses, but without "key" the whole shortcut is rejected; key code 40 is not kept
    // and combined with defaults.
    QTest::newRow("member missing") << QVariant() << QVariant(QByteArray(R"({"keyCode":40,"modifiers":256})")) << true
                                    << 9u;
    // Here the test's last comparison is invalid against invalid, which shows that the default was
    // not written under the key.
    QTest::newRow("missing") << QVariant() << QVariant() << true << 9u;
}

void TestModelPreferences::storedShortcut()
{
    QFETCH(QVariant, disabled);
    QFETCH(QVariant, json);
    QFETCH(bool, configured);
    QFETCH(quint32, keyCode);
    ModelHarness h;
    {
        auto prefs = h.preferences();
        // Setting an invalid variant is not the same as leaving the key out, so absent values are
        // skipped.
        if (disabled.isValid())
            prefs->setValue(QStringLiteral("shortcutDisabled"), disabled);
        if (json.isValid())
            prefs->setValue(QStringLiteral("historyShortcut"), json);
    }
    BrimletModel& model = h.makeModel();
    // QCOMPARE returns from the test when it fails, so the dereference below is not reached with
    // an empty optional.
    QCOMPARE(model.configuredShortcut().has_value(), configured);
    if (configured)
        QCOMPARE(model.configuredShortcut()->keyCode, keyCode);
    // Bad data stays stored until a registration overwrites it.
    QCOMPARE(h.preferences()->value(QStringLiteral("historyShortcut")), json);
}

void TestModelPreferences::pasteAfterCopy_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("missing") << QVariant() << false;
    QTest::newRow("true") << QVariant(true) << true;
    QTest::newRow("false") << QVariant(false) << false;
}

void TestModelPreferences::pasteAfterCopy()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, loaded);
    ModelHarness h;
    if (stored.isValid())
        h.preferences()->setValue(QStringLiteral("pasteAfterCopy"), stored);
    BrimletModel& model = h.makeModel();
    QCOMPARE(model.pasteAfterCopy(), loaded);

    QSignalSpy changed(&model, &BrimletModel::pasteAfterCopyChanged);
    // Writing the value already held is silent; the opposite value is announced once.
    model.setPasteAfterCopy(loaded);
    QCOMPARE(changed.count(), 0);
    model.setPasteAfterCopy(!loaded);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(h.preferences()->value(QStringLiteral("pasteAfterCopy")).toBool(), !loaded);
    // A model built afterwards loads the new value, so the setting outlives the instance that made
    // it.
    QCOMPARE(h.makeModel().pasteAfterCopy(), !loaded);
}

void TestModelPreferences::constructionWritesAndRegistersNothing()
{
    ModelHarness h;
    h.makeModel();
    // Defaults live in memory only. An empty key list here means a later change of a default
    // reaches users who never chose a value.
    QVERIFY(h.preferences()->allKeys().isEmpty());
    QCOMPARE(h.registrar->registerCalls(), 0);
    QCOMPARE(h.openCalls, 0);
}

void TestModelPreferences::equalWritesAnnounceNothing()
{
    ModelHarness h;
    // Stored before the model starts, so the clip is already in the list when the spies are
    // attached and the first load is not counted.
    h.store(textClip(QStringLiteral("one")), h.now.addSecs(-5));
    BrimletModel& model = h.startedModel();
    QCOMPARE(model.clips().size(), 1);

    QSignalSpy clips(&model, &BrimletModel::clipsChanged);
    QSignalSpy query(&model, &BrimletModel::queryChanged);
    QSignalSpy category(&model, &BrimletModel::categoryChanged);
    QSignalSpy selection(&model, &BrimletModel::selectionChanged);
    QSignalSpy storage(&model, &BrimletModel::storageUnavailableChanged);
    QSignalSpy retention(&model, &BrimletModel::retentionDaysChanged);
    QSignalSpy recording(&model, &BrimletModel::recordingShortcutChanged);

    // Each call repeats the current state: the same rows, an empty query, the category and
    // selection already set, and 30 days, which is the default because nothing was stored.
    model.reload();
    model.setQuery(QString());
    model.setCategory(BrimletModel::Category::all);
    model.setSelection(model.selection());
    model.setRetentionDays(30);
    model.setRecordingShortcut(false);
    QCOMPARE(clips.count(), 0);
    QCOMPARE(query.count(), 0);
    QCOMPARE(category.count(), 0);
    QCOMPARE(selection.count(), 0);
    QCOMPARE(storage.count(), 0);
    QCOMPARE(retention.count(), 0);
    QCOMPARE(recording.count(), 0);
    // The retention period is written even when it did not change.
    QVERIFY(h.preferences()->contains(QStringLiteral("retentionDays")));
    QCOMPARE(h.preferences()->value(QStringLiteral("retentionDays")).toInt(), 30);

    // A change in any one field of a clip is a change of the list.
    h.exec("UPDATE clips SET title = 'renamed'");
    // The title was changed directly in the database, behind the model, so this reload is where
    // the difference shows. The clip is the same one, hence no selection signal.
    model.reload();
    QCOMPARE(clips.count(), 1);
    QCOMPARE(selection.count(), 0);
}

void TestModelPreferences::alwaysAnnouncedChanges()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    QSignalSpy paused(&model, &BrimletModel::pausedChanged);
    QSignalSpy opened(&model, &BrimletModel::openCountChanged);
    QSignalSpy excluded(&model, &BrimletModel::excludedChanged);

    // Two toggles end where they began, yet each is announced: false to true, then true to false.
    model.togglePause();
    model.togglePause();
    QCOMPARE(paused.count(), 2);
    model.prepareForOpen();
    model.prepareForOpen();
    // Opening is counted, not held as a state, so a repeated call still sends a signal and raises
    // openCount() by one.
    QCOMPARE(opened.count(), 2);
    QCOMPARE(model.openCount(), 2);
    // The app is not in the list, which stays empty, but the call still announces and writes the
    // list. That is the opposite of the setters in equalWritesAnnounceNothing().
    model.removeExcludedApp(QStringLiteral("com.absent.app"));
    QCOMPARE(excluded.count(), 1);
    QCOMPARE(h.preferences()->contains(QStringLiteral("excludedApps")), true);
}

void TestModelPreferences::categoriesRoundTrip()
{
    const QStringList titles{QStringLiteral("All clips"), QStringLiteral("Pinned"), QStringLiteral("Text"),
                             QStringLiteral("Links"),     QStringLiteral("Images"), QStringLiteral("Files")};
    QStringList seen;
    for (BrimletModel::Category category : BrimletModel::allCategories()) {
        seen.append(BrimletModel::categoryTitle(category));
        // The title doubles as the raw value, so rewording a title also changes what
        // categoryFromRaw() accepts.
        QCOMPARE(BrimletModel::categoryFromRaw(seen.last()), std::optional(category));
    }
    // Comparing whole lists fixes the order of allCategories() and its length as well as the
    // titles.
    QCOMPARE(seen, titles);
    // Matching is case-sensitive, and an unknown or empty string gives no category instead of
    // falling back to Category::all.
    QVERIFY(!BrimletModel::categoryFromRaw(QStringLiteral("all clips")));
    QVERIFY(!BrimletModel::categoryFromRaw(QString()));
}

void TestModelPreferences::preferenceFileIsOwnerOnly()
{
    ModelHarness h;
    BrimletModel& model = h.makeModel();
    // Construction writes nothing, so a change is needed before there is a file to check.
    model.togglePause();
    // Qt reports the owner's rights and the current user's rights as separate flags. For a file
    // the user owns both are set, so mode 0600 appears as these four.
    QCOMPARE(QFile::permissions(h.preferencesPath()),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // Written at once, readable by a fresh model.
    QCOMPARE(h.makeModel().paused(), true);
}

void TestModelPreferences::defaultModelLocations()
{
    QTemporaryDir home;
    // The environment is the process's; put it back as it was.
    const auto saved = [](const char* name) {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    };
    const auto put = [](const char* name, const std::optional<QByteArray>& value) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    };
    const std::optional<QByteArray> savedConfig = saved("XDG_CONFIG_HOME");
    const std::optional<QByteArray> savedData = saved("XDG_DATA_HOME");
    // A guard is used because a failing QVERIFY or QCOMPARE returns early. It is declared before
    // the model, so the model is destroyed first, while the variables still point at the temporary
    // directory.
    const auto restore = qScopeGuard([&] {
        put("XDG_CONFIG_HOME", savedConfig);
        put("XDG_DATA_HOME", savedData);
    });
    // Both variables have to be set before the default paths are asked for.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());

    const QString conf = home.filePath(QStringLiteral("config/Brimlet/Brimlet.conf"));
    QCOMPARE(BrimletModel::defaultPreferencesPath(), conf);
    // A file from an earlier run, readable by everyone.
    QVERIFY(QDir().mkpath(QFileInfo(conf).absolutePath()));
    {
        QFile old(conf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[General]\nretentionDays=90\n");
    }
    // Mode 0644, wider than the model allows, to show that an existing file is tightened too.
    QVERIFY(QFile::setPermissions(conf, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther));
    // Declared ahead of the model, which is handed references to them, so they are destroyed after
    // it.
    TestBoard board;
    TestRunningApplications running;
    auto model = BrimletModel::createDefault(board, running, std::make_unique<FakeHotKeyRegistrar>());
    // Checked before anything is changed through the model: creating it is enough to take 0644
    // down to 0600. The current user's flags are masked out, leaving the owner's as the only ones
    // expected.
    QCOMPARE(QFile::permissions(conf) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // 90 is not the default, so this shows the old file's content was read and survived the change
    // of permissions.
    QCOMPARE(model->retentionDays(), 90);
    model->start();
    QVERIFY(model->hasStore());
    QCOMPARE(model->storageUnavailable(), false);
    QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("data/Brimlet/History.sqlite3"))));
    // The directory is closed to group and others as well, not just the file in it.
    QCOMPARE(QFile::permissions(QFileInfo(conf).absolutePath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());

    model->setRetentionDays(7);
    QCOMPARE(QSettings(conf, QSettings::IniFormat).value(QStringLiteral("retentionDays")).toInt(), 7);
    // Saving may replace the file, so the permissions are checked again after a write.
    QCOMPARE(QFile::permissions(conf) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

// These tests need an event loop but no display, so a core application object is enough.
QTEST_GUILESS_MAIN(TestModelPreferences)
#include "TestModelPreferences.moc"
