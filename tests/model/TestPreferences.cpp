// SPDX-License-Identifier: MIT
// The preference table alone, over a real preference file: what each stored value reads as,
// what a write leaves in the file, and the file's permissions.
#include "model/Preferences.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace brimlet;

// Runs the typed preference table over a real INI file in a temporary folder. init() gives each
// row a new empty folder, a test puts raw values into the file with QSettings, and a Preferences
// object built over the same path is then asked for the typed value. Each call of file() makes a
// new QSettings object, whose ownership passes to the Preferences it is given to. Seeding
// therefore has to be finished before that Preferences is built.
class TestPreferences final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void storedValues_data();
    void storedValues();
    void shortcut_data();
    void shortcut();
    void writesReachTheFileAtOnce();
    void openFileClosesTheFileToOthers();

private:
    // The config folder inside the temporary one is not created by init(). QSettings makes it on
    // its first write, and openFileClosesTheFileToOthers() relies on it being absent at the start.
    QString path() const { return m_dir->filePath(QStringLiteral("config/Brimlet.conf")); }
    std::unique_ptr<QSettings> file() const { return std::make_unique<QSettings>(path(), QSettings::IniFormat); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPreferences::init()
{
    // QTest calls init() before each data row. Replacing the pointer deletes the previous folder
    // with its files, so no stored value reaches the next row.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Each preference's stored value, as a written file holds it, and what it reads as; a
// missing value or one the check refuses reads as the default.
void TestPreferences::storedValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
    QTest::addColumn<QVariant>("read");

    QTest::newRow("paused: missing") << "capturePaused" << QVariant() << QVariant(false);
    QTest::newRow("paused: true") << "capturePaused" << QVariant(true) << QVariant(true);
    // An INI file holds a boolean as text, so the word true has to read the same as a real
    // boolean.
    QTest::newRow("paused: text true") << "capturePaused" << QVariant(QStringLiteral("true")) << QVariant(true);
    QTest::newRow("retention: missing") << "retentionDays" << QVariant() << QVariant(30);
    for (int days : {1, 7, 30, 90})
        QTest::addRow("retention: %d", days) << "retentionDays" << QVariant(days) << QVariant(days);
    // A refused number falls back to the default, not to the nearest allowed one: 14 reads as 30,
    // not as 7.
    for (int days : {0, 14, -1})
        QTest::addRow("retention: refused %d", days) << "retentionDays" << QVariant(days) << QVariant(30);
    QTest::newRow("retention: text") << "retentionDays" << QVariant(QStringLiteral("seven")) << QVariant(30);
    QTest::newRow("excluded: missing") << "excludedApps" << QVariant() << QVariant(QStringList());
    // A list of one needs its own row, because QSettings writes it to an INI file like a plain
    // string and it has to come back as a list.
    QTest::newRow("excluded: one") << "excludedApps" << QVariant(QStringList{QStringLiteral("org.example.a")})
                                   << QVariant(QStringList{QStringLiteral("org.example.a")});
    // Kept as stored: the model orders the list.
    QTest::newRow("excluded: two") << "excludedApps"
                                   << QVariant(QStringList{QStringLiteral("org.z"), QStringLiteral("com.a")})
                                   << QVariant(QStringList{QStringLiteral("org.z"), QStringLiteral("com.a")});
    QTest::newRow("paste after copy: missing") << "pasteAfterCopy" << QVariant() << QVariant(false);
    QTest::newRow("paste after copy: true") << "pasteAfterCopy" << QVariant(true) << QVariant(true);
    QTest::newRow("primary: missing") << "capturePrimary" << QVariant() << QVariant(false);
    QTest::newRow("primary: true") << "capturePrimary" << QVariant(true) << QVariant(true);
}

void TestPreferences::storedValues()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, read);
    // An invalid variant stands for "nothing stored" and skips the write. Otherwise the temporary
    // QSettings is destroyed at the end of its statement and so writes the value out before
    // Preferences opens the file.
    if (stored.isValid())
        file()->setValue(key, stored);
    const Preferences preferences(file());
    QVariant value;
    // Each entry of the table has its own value type, so the key from the data row cannot be
    // passed on directly and the branch picks the typed entry. A key without a branch leaves value
    // invalid and fails the comparison.
    if (key == QLatin1String(Preferences::capturePaused.key))
        value = preferences.value(Preferences::capturePaused);
    else if (key == QLatin1String(Preferences::retentionDays.key))
        value = preferences.value(Preferences::retentionDays);
    else if (key == QLatin1String(Preferences::excludedApps.key))
        value = preferences.value(Preferences::excludedApps);
    else if (key == QLatin1String(Preferences::pasteAfterCopy.key))
        value = preferences.value(Preferences::pasteAfterCopy);
    else if (key == QLatin1String(Preferences::capturePrimary.key))
        value = preferences.value(Preferences::capturePrimary);
    QCOMPARE(value, read);
}

void TestPreferences::shortcut_data()
{
    // Key code 0 is used on purpose as a stored value: it is a valid code and must not be mistaken
    // for a missing one. The default has 9, so the two cannot be confused.
    const QByteArray commandA = R"({"keyCode":0,"modifiers":256,"key":"A"})";
    QTest::addColumn<QVariant>("disabled");
    QTest::addColumn<QVariant>("json");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<quint32>("keyCode");
    QTest::newRow("nothing stored") << QVariant() << QVariant() << true << 9u;
    QTest::newRow("stored") << QVariant() << QVariant(commandA) << true << 0u;
    QTest::newRow("stored, enabled") << QVariant(false) << QVariant(commandA) << true << 0u;
    // Broken JSON counts as nothing stored and gives the default; it does not switch the hot key
    // off.
    QTest::newRow("unreadable") << QVariant() << QVariant(QByteArray("{")) << true << 9u;
    // The flag wins over a shortcut that is still stored. In both disabled rows the key code is a
    // filler that is not compared.
    QTest::newRow("disabled") << QVariant(true) << QVariant(commandA) << false << 0u;
    QTest::newRow("disabled, none stored") << QVariant(true) << QVariant() << false << 0u;
}

void TestPreferences::shortcut()
{
    QFETCH(QVariant, disabled);
    QFETCH(QVariant, json);
    QFETCH(bool, configured);
    QFETCH(quint32, keyCode);
    {
        // The block ends the life of this QSettings, which writes its values to the file before
        // Preferences reads them.
        auto seeded = file();
        if (disabled.isValid())
            seeded->setValue(QLatin1String(Preferences::shortcutDisabled.key), disabled);
        if (json.isValid())
            seeded->setValue(QLatin1String(Preferences::historyShortcut.key), json);
    }
    Preferences preferences(file());
    const std::optional<HistoryShortcut> read = preferences.shortcut();
    QCOMPARE(read.has_value(), configured);
    if (configured)
        QCOMPARE(read->keyCode, keyCode);

    // What is written reads back the same, through a fresh file.
    QVERIFY(preferences.setShortcut(read));
    // Compares the optionals themselves, so the disabled rows are covered too: an empty value must
    // come back empty.
    QVERIFY(Preferences(file()).shortcut() == read);
    // Writing an empty shortcut sets the flag and removes the key; writing a real one clears the
    // flag and stores it. In the "nothing stored" row the default is therefore in the file
    // afterwards.
    QCOMPARE(file()->value(QLatin1String(Preferences::shortcutDisabled.key)).toBool(), !configured);
    QCOMPARE(file()->contains(QLatin1String(Preferences::historyShortcut.key)), configured);
}

void TestPreferences::writesReachTheFileAtOnce()
{
    Preferences preferences(file());
    QVERIFY(preferences.setValue(Preferences::retentionDays, 7));
    QVERIFY(preferences.setValue(Preferences::excludedApps, QStringList{QStringLiteral("org.example.a")}));
    QVERIFY(preferences.setValue(Preferences::capturePaused, true));
    // Another reader of the file sees each write while the writer still lives.
    const Preferences reader(file());
    QCOMPARE(reader.value(Preferences::retentionDays), 7);
    QCOMPARE(reader.value(Preferences::excludedApps), QStringList{QStringLiteral("org.example.a")});
    QCOMPARE(reader.value(Preferences::capturePaused), true);
    // Masks out the owner's bits and asks only about group and others, none of which may read or
    // write the file.
    QCOMPARE(QFile::permissions(path()) &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    QVERIFY(preferences.remove(Preferences::retentionDays));
    // remove() takes the key out of the file instead of storing the default there, so the 30 read
    // next comes from the table.
    QVERIFY(!file()->contains(QLatin1String(Preferences::retentionDays.key)));
    QCOMPARE(Preferences(file()).value(Preferences::retentionDays), 30);
}

void TestPreferences::openFileClosesTheFileToOthers()
{
    const QString folder = QFileInfo(path()).absolutePath();
    // Nothing exists yet: the folder is made owner-only, the file is not made until a write.
    {
        Preferences preferences(Preferences::openFile(path()));
        QVERIFY(QFileInfo(folder).isDir());
        // Checked before any value is read or written: opening alone must not leave an empty file
        // behind.
        QVERIFY(!QFileInfo::exists(path()));
        QCOMPARE(preferences.value(Preferences::retentionDays), 30);
    }
    QCOMPARE(QFile::permissions(folder) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());

    // A file from an earlier run, readable by everyone, is closed before anything is written.
    {
        // The inner block closes the file, so its text is on disk before the permissions change
        // and openFile() runs.
        QFile old(path());
        QVERIFY(old.open(QIODevice::WriteOnly));
        // QSettings keeps keys without a group under [General]. The value is 90 and not the
        // default of 30, so the last check can tell the old content from a lost file.
        old.write("[General]\nretentionDays=90\n");
    }
    // Set explicitly, because the permissions of a newly made file depend on the umask of the
    // process running the test.
    QVERIFY(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther));
    // Nothing is written through this object, so the narrower permissions found next can come only
    // from opening the file.
    const Preferences preferences(Preferences::openFile(path()));
    QCOMPARE(QFile::permissions(path()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    QCOMPARE(preferences.value(Preferences::retentionDays), 90);
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "TestPreferences.moc"
