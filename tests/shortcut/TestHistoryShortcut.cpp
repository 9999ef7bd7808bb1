// SPDX-License-Identifier: MIT
#include "shortcut/HistoryShortcut.h"

#include <QTest>

using namespace brimlet;

// Checks the shortcut record against fixed values: its JSON form and back, its display text, the
// conversion from Qt modifiers and the link between labels and key positions. Qt Test runs a slot
// ending in _data first, then calls the slot of the same name without that ending once per row,
// and that slot fetches its columns by name. The modifier bits mean the same throughout: 0x0100
// shows as Super, 0x0200 as Shift, 0x0800 as Alt and 0x1000 as Ctrl. The slots share no state. The
// metatype declaration lets the record serve as a column type.
Q_DECLARE_METATYPE(HistoryShortcut)

// The shortcut record: stored form, display text, modifier conversion, key positions.
class TestHistoryShortcut final : public QObject {
    Q_OBJECT

private slots:
    void defaultIsStoredCompactly();
    void roundTrips_data();
    void roundTrips();
    void readsMembersInAnyOrderAndIgnoresOthers();
    void rejectsMalformed_data();
    void rejectsMalformed();
    void equalityCoversTheLabel();
    void displayText_data();
    void displayText();
    void carbonModifiersFromQt_data();
    void carbonModifiersFromQt();
    void keyPositions_data();
    void keyPositions();
    void keyPositionTableIsABijection();
};

void TestHistoryShortcut::defaultIsStoredCompactly()
{
    const HistoryShortcut standard = HistoryShortcut::defaultShortcut();
    QCOMPARE(standard.keyCode, 9u);
    QCOMPARE(standard.modifiers, 0x0300u);
    QCOMPARE(standard.key, QStringLiteral("V"));
    // 768 is 0x0300, Shift's 0x0200 plus Super's 0x0100. The JSON is compared byte for byte, so
    // the order of the members and the lack of spaces belong to the stored form.
    QCOMPARE(standard.toJson(), QByteArray(R"({"key":"V","keyCode":9,"modifiers":768})"));
    QCOMPARE(standard.displayText(), QStringLiteral("Shift+Super+V"));
}

void TestHistoryShortcut::roundTrips_data()
{
    QTest::addColumn<HistoryShortcut>("shortcut");
    QTest::newRow("default") << HistoryShortcut::defaultShortcut();
    // Key code 0 without modifiers is a valid shortcut, not a sign of an unset one;
    // keyPositions_data gives A that position.
    QTest::newRow("zero") << HistoryShortcut{0, 0, QStringLiteral("A")};
    QTest::newRow("all modifiers") << HistoryShortcut{40, 0x1b00, QStringLiteral("K")};
    // 4294967295 is 2^32 - 1, the largest 32-bit value, and must come back exactly.
    QTest::newRow("largest numbers") << HistoryShortcut{4294967295u, 4294967295u, QStringLiteral("9")};
    QTest::newRow("non-ASCII label") << HistoryShortcut{9, 0x0100, QStringLiteral("É")};
    // A label that is present but empty reads back, unlike a missing or null one. QString()
    // compares equal to an empty string.
    QTest::newRow("empty label") << HistoryShortcut{9, 0x0100, QString()};
}

void TestHistoryShortcut::roundTrips()
{
    QFETCH(HistoryShortcut, shortcut);
    const QByteArray json = shortcut.toJson();
    // No label in the rows holds a space or a line break, so one found here would come from the
    // formatting.
    QVERIFY(!json.contains(' '));
    QVERIFY(!json.contains('\n'));
    QCOMPARE(HistoryShortcut::fromJson(json), std::optional(shortcut));
}

void TestHistoryShortcut::readsMembersInAnyOrderAndIgnoresOthers()
{
    // 4352 is 0x1100, Ctrl plus Super. 12.0 counts as the integer 12, while a real fraction such
    // as 9.5 is refused.
    const QByteArray json = R"( { "extra": [1, 2], "modifiers": 4352, "key": "Q", "keyCode": 12.0 } )";
    QCOMPARE(HistoryShortcut::fromJson(json), std::optional(HistoryShortcut{12, 0x1100, QStringLiteral("Q")}));
}

void TestHistoryShortcut::rejectsMalformed_data()
{
    // The rows up to "fraction" each spoil one member of the default record and leave the rest
    // valid, so a wrong acceptance points to the check of that member.
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("modifiers as string") << QByteArray(R"({"keyCode":9,"modifiers":"768","key":"V"})");
    QTest::newRow("key missing") << QByteArray(R"({"keyCode":9,"modifiers":768})");
    QTest::newRow("keyCode missing") << QByteArray(R"({"modifiers":768,"key":"V"})");
    QTest::newRow("modifiers missing") << QByteArray(R"({"keyCode":9,"key":"V"})");
    QTest::newRow("key as number") << QByteArray(R"({"keyCode":9,"modifiers":768,"key":86})");
    QTest::newRow("key null") << QByteArray(R"({"keyCode":9,"modifiers":768,"key":null})");
    QTest::newRow("keyCode as bool") << QByteArray(R"({"keyCode":true,"modifiers":768,"key":"V"})");
    QTest::newRow("negative") << QByteArray(R"({"keyCode":-1,"modifiers":768,"key":"V"})");
    // 2^32 is one past the largest accepted number. Cut to 32 bits it would become key code 0,
    // which is valid, so the range check has to catch it.
    QTest::newRow("past 32 bits") << QByteArray(R"({"keyCode":4294967296,"modifiers":768,"key":"V"})");
    // Converting a double this large to an integer is undefined in C++, so code that holds the
    // number as a double must test the range before it converts.
    QTest::newRow("far past 64 bits") << QByteArray(R"({"keyCode":1e300,"modifiers":768,"key":"V"})");
    QTest::newRow("fraction") << QByteArray(R"({"keyCode":9.5,"modifiers":768,"key":"V"})");
    QTest::newRow("array") << QByteArray(R"([9,768,"V"])");
    QTest::newRow("truncated") << QByteArray(R"({"keyCode":9,"modifiers":768,"key":"V")");
    QTest::newRow("empty") << QByteArray();
    // An ordinary literal, because a raw one would keep \xff as four characters. The byte 0xFF
    // never occurs in UTF-8.
    QTest::newRow("not UTF-8") << QByteArray("{\"keyCode\":9,\"modifiers\":768,\"key\":\"\xff\"}");
}

void TestHistoryShortcut::rejectsMalformed()
{
    QFETCH(QByteArray, json);
    QCOMPARE(HistoryShortcut::fromJson(json), std::nullopt);
}

void TestHistoryShortcut::equalityCoversTheLabel()
{
    const HistoryShortcut standard = HistoryShortcut::defaultShortcut();
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The three records after this one each differ from the default in one member:
    // label, key code, then modifiers.
    QCOMPARE(standard, (HistoryShortcut{9, 0x0300, QStringLiteral("V")}));
    QVERIFY(standard != (HistoryShortcut{9, 0x0300, QStringLiteral("W")}));
    QVERIFY(standard != (HistoryShortcut{11, 0x0300, QStringLiteral("V")}));
    QVERIFY(standard != (HistoryShortcut{9, 0x0100, QStringLiteral("V")}));
}

void TestHistoryShortcut::displayText_data()
{
    QTest::addColumn<quint32>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0u << QStringLiteral("K");
    QTest::newRow("command") << 0x0100u << QStringLiteral("Super+K");
    // 0x1b00 is 0x1000 + 0x0800 + 0x0200 + 0x0100; the names follow from the highest bit to the
    // lowest.
    QTest::newRow("control option shift command") << 0x1b00u << QStringLiteral("Ctrl+Alt+Shift+Super+K");
    QTest::newRow("option command") << 0x0900u << QStringLiteral("Alt+Super+K");
    QTest::newRow("control shift") << 0x1200u << QStringLiteral("Ctrl+Shift+K");
    QTest::newRow("unknown bits add nothing") << 0x0001u << QStringLiteral("K");
}

void TestHistoryShortcut::displayText()
{
    QFETCH(quint32, modifiers);
    QFETCH(QString, text);
    QCOMPARE((HistoryShortcut{40, modifiers, QStringLiteral("K")}.displayText()), text);
}

void TestHistoryShortcut::carbonModifiersFromQt_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("qt");
    QTest::addColumn<quint32>("carbon");
    QTest::newRow("none") << Qt::KeyboardModifiers() << 0u;
    QTest::newRow("super is command") << Qt::KeyboardModifiers(Qt::MetaModifier) << 0x0100u;
    QTest::newRow("shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0x0200u;
    QTest::newRow("alt is option") << Qt::KeyboardModifiers(Qt::AltModifier) << 0x0800u;
    QTest::newRow("control") << Qt::KeyboardModifiers(Qt::ControlModifier) << 0x1000u;
    QTest::newRow("all four") << (Qt::MetaModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)
                              << 0x1b00u;
    // Keypad and group switch have no counterpart in the result, so only Shift's 0x0200 remains.
    QTest::newRow("keypad and group switch ignored")
        << (Qt::KeypadModifier | Qt::GroupSwitchModifier | Qt::ShiftModifier) << 0x0200u;
}

void TestHistoryShortcut::carbonModifiersFromQt()
{
    QFETCH(Qt::KeyboardModifiers, qt);
    QFETCH(quint32, carbon);
    QCOMPARE(carbonModifiers(qt), carbon);
}

void TestHistoryShortcut::keyPositions_data()
{
    QTest::addColumn<QChar>("label");
    QTest::addColumn<std::optional<quint32>>("code");
    QTest::newRow("V") << QChar('V') << std::optional<quint32>(9);
    QTest::newRow("lower-case v") << QChar('v') << std::optional<quint32>(9);
    // Position 0 is a real key, which is why the lookup returns an optional: a plain 0 could not
    // also mean "no key".
    QTest::newRow("A") << QChar('A') << std::optional<quint32>(0);
    QTest::newRow("M") << QChar('M') << std::optional<quint32>(46);
    QTest::newRow("0") << QChar('0') << std::optional<quint32>(29);
    QTest::newRow("5") << QChar('5') << std::optional<quint32>(23);
    QTest::newRow("minus") << QChar('-') << std::optional<quint32>();
    // É may be the label of a record, as in roundTrips_data, yet it has no key position.
    QTest::newRow("accented") << QChar(0x00C9) << std::optional<quint32>();
    QTest::newRow("space") << QChar(' ') << std::optional<quint32>();
}

void TestHistoryShortcut::keyPositions()
{
    QFETCH(QChar, label);
    QFETCH(std::optional<quint32>, code);
    QCOMPARE(keyCodeForLabel(label), code);
}

// Goes from each of the 36 labels to its code and back, and collects the codes in a set. A set
// drops duplicates, so equal sizes at the end prove that no two labels share a position.
void TestHistoryShortcut::keyPositionTableIsABijection()
{
    const QString labels = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QSet<quint32> codes;
    for (const QChar label : labels) {
        const std::optional<quint32> code = keyCodeForLabel(label);
        // Leaves the test before an empty optional would be dereferenced below, and names the
        // label that has no code.
        QVERIFY2(code, qPrintable(QString(label)));
        QCOMPARE(labelForKeyCode(*code), std::optional(label));
        codes.insert(*code);
    }
    QCOMPARE(codes.size(), labels.size());
    // Punctuation and the keys beyond the main block have no label.
    QCOMPARE(labelForKeyCode(24), std::nullopt);
    QCOMPARE(labelForKeyCode(10), std::nullopt);
    QCOMPARE(labelForKeyCode(53), std::nullopt);
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestHistoryShortcut)
#include "TestHistoryShortcut.moc"
