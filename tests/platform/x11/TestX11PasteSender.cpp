// SPDX-License-Identifier: MIT
#include "platform/x11/X11PasteSender.h"

#include <QTest>

#include <optional>

using namespace brimlet;

// Checks two things about pasting on X11: which keystroke a window's class names select, and how a
// sender reports a target it cannot paste into. The first is a table whose rows are fed one at a
// time to pasteKeysForClass, with no display involved; declaring PasteKeys as a metatype lets the
// rows carry it. The other tests build a real X11PasteSender, and paste hands its result to a
// callback that stores it in a local optional.
Q_DECLARE_METATYPE(brimlet::PasteKeys)

// The paste keys by WM_CLASS, and a sender that gives up on windows it cannot paste into,
// on a private X server without a window manager.
class TestX11PasteSender final : public QObject {
    Q_OBJECT
private slots:
    void keysByWindowClass_data();
    void keysByWindowClass();
    void typesWhereTheServerHasXTest();
    void givesUpOnAWindowThatIsGone();
};

void TestX11PasteSender::keysByWindowClass_data()
{
    QTest::addColumn<QByteArray>("instance");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<PasteKeys>("keys");
    QTest::newRow("editor") << QByteArray("gedit") << QByteArray("Gedit") << PasteKeys::controlV;
    // A window with neither name still gets an answer, the ordinary keys.
    QTest::newRow("unnamed") << QByteArray() << QByteArray() << PasteKeys::controlV;
    QTest::newRow("gnome-terminal") << QByteArray("gnome-terminal-server") << QByteArray("Gnome-terminal")
                                    << PasteKeys::controlShiftV;
    QTest::newRow("konsole") << QByteArray("konsole") << QByteArray("konsole") << PasteKeys::controlShiftV;
    QTest::newRow("kitty") << QByteArray("kitty") << QByteArray("kitty") << PasteKeys::controlShiftV;
    QTest::newRow("alacritty") << QByteArray("Alacritty") << QByteArray("Alacritty") << PasteKeys::controlShiftV;
    QTest::newRow("foot") << QByteArray("foot") << QByteArray("foot") << PasteKeys::controlShiftV;
    QTest::newRow("terminator") << QByteArray("terminator") << QByteArray("Terminator") << PasteKeys::controlShiftV;
    QTest::newRow("tilix") << QByteArray("tilix") << QByteArray("Tilix") << PasteKeys::controlShiftV;
    QTest::newRow("xfce4-terminal") << QByteArray("xfce4-terminal") << QByteArray("Xfce4-terminal")
                                    << PasteKeys::controlShiftV;
    QTest::newRow("xterm") << QByteArray("xterm") << QByteArray("XTerm") << PasteKeys::shiftInsert;
    QTest::newRow("urxvt") << QByteArray("urxvt") << QByteArray("URxvt") << PasteKeys::shiftInsert;
    // Both names carry a suffix, so the terminal must be recognised without either being exactly
    // "st".
    QTest::newRow("st") << QByteArray("st-256color") << QByteArray("st-256color") << PasteKeys::shiftInsert;
    // A name that merely contains a terminal's is not that terminal.
    QTest::newRow("stellarium") << QByteArray("stellarium") << QByteArray("Stellarium") << PasteKeys::controlV;
}

void TestX11PasteSender::keysByWindowClass()
{
    QFETCH(QByteArray, instance);
    QFETCH(QByteArray, className);
    QFETCH(PasteKeys, keys);
    QCOMPARE(pasteKeysForClass(instance, className), keys);
}

void TestX11PasteSender::typesWhereTheServerHasXTest()
{
    // Xvfb has XTest; with no window manager nothing is active.
    X11PasteSender sender({});
    QVERIFY(sender.unavailableReason().isEmpty());
    QCOMPARE(sender.activeWindow(), PasteSender::noWindow);
}

void TestX11PasteSender::givesUpOnAWindowThatIsGone()
{
    X11PasteSender sender({});
    // Empty until the callback runs, which tells "not ended yet" apart from every outcome.
    std::optional<PasteOutcome> outcome;
    // An id no client has made: the server never handed it out.
    sender.paste(0x7ffffff0, [&](PasteOutcome ended) { outcome = ended; });
    // The result may arrive only once the event loop runs, so this spins it for up to two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 2000);
    QCOMPARE(*outcome, PasteOutcome::targetGone);

    // Cleared so that the targetGone from the first paste cannot pass for the second result.
    outcome.reset();
    sender.paste(PasteSender::noWindow, [&](PasteOutcome ended) { outcome = ended; });
    // Compared without waiting: with no window to aim at, the callback has to run before paste
    // returns.
    QCOMPARE(outcome, std::optional(PasteOutcome::failed));
}

QTEST_GUILESS_MAIN(TestX11PasteSender)
#include "TestX11PasteSender.moc"
