// SPDX-License-Identifier: MIT
#include "platform/wayland/VirtualKeyboardPaste.h"

#include <QGuiApplication>
#include <QTest>

#include <optional>

using namespace brimlet;

// Whether a compositor lets us type into other windows: sway offers virtual keyboards,
// weston does not and the switch says so. Each function runs under its own compositor.
class TestVirtualKeyboardPaste final : public QObject {
    Q_OBJECT
private slots:
    void typesUnderSway();
    void refusesUnderWeston();
};

void TestVirtualKeyboardPaste::typesUnderSway()
{
    VirtualKeyboardPaste sender;
    QVERIFY(sender.unavailableReason().isEmpty());
    // None of our windows has the keyboard, so some other window has it.
    QCOMPARE(sender.activeWindow(), PasteSender::anyWindow);
    std::optional<PasteOutcome> outcome;
    sender.paste(PasteSender::noWindow, [&](PasteOutcome ended) { outcome = ended; });
    QCOMPARE(outcome, std::optional(PasteOutcome::failed));
}

void TestVirtualKeyboardPaste::refusesUnderWeston()
{
    VirtualKeyboardPaste sender;
    QCOMPARE(sender.unavailableReason().english(),
             QStringLiteral("This desktop does not let applications type into other windows."));
    std::optional<PasteOutcome> outcome;
    sender.paste(PasteSender::anyWindow, [&](PasteOutcome ended) { outcome = ended; });
    QCOMPARE(outcome, std::optional(PasteOutcome::failed));
}

QTEST_MAIN(TestVirtualKeyboardPaste)
#include "TestVirtualKeyboardPaste.moc"
