// SPDX-License-Identifier: MIT
#include "registrar/FakeHotKeyRegistrar.h"
#include "shortcut/GlobalShortcut.h"

#include <QTest>

using namespace brimlet;

namespace {

// Exercises GlobalShortcut against a fake registrar that records calls, refuses chosen
// combinations and injects presses, so no real keyboard or display takes part. Each test registers
// shortcuts through GlobalShortcut, then looks at both sides: its own state and what the fake
// holds. Two numbers run through the checks: sequence counts the attempts that reached the
// service, while activeID is the number of the last one accepted. A press is taken only if it
// carries the current number and signature while something is registered.
const HistoryShortcut commandShiftV = HistoryShortcut::defaultShortcut();
const HistoryShortcut commandK{40, 0x0100, QStringLiteral("K")};

} // namespace

// GlobalShortcut's rules over an in-memory hot-key service.
class TestGlobalShortcut final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void registersAndDeliversPresses();
    void registeringTheActiveShortcutAgainDoesNothing();
    void refusedRegistrationKeepsThePreviousOne();
    void newCombinationIsRegisteredBeforeTheOldIsReleased();
    void pressOfAReplacedRegistrationIsIgnored();
    void pressWithAnotherSignatureIsIgnored();
    void unregisterKeepsTheHandler();
    void invalidateRemovesTheHandler();
    void unavailableServiceConsumesNoSequenceNumber();
    void pressWithoutCallbackIsStillTaken();

private:
    // Borrowed from m_shortcut, which owns the fake. It dangles once cleanup has run, until the
    // next init replaces it.
    FakeHotKeyRegistrar* m_registrar = nullptr;
    std::unique_ptr<GlobalShortcut> m_shortcut;
    int m_presses = 0;
};

void TestGlobalShortcut::init()
{
    auto registrar = std::make_unique<FakeHotKeyRegistrar>();
    // Taken before the move below, which leaves the local pointer null.
    m_registrar = registrar.get();
    m_shortcut = std::make_unique<GlobalShortcut>(std::move(registrar));
    m_presses = 0;
    m_shortcut->setOnPress([this] { ++m_presses; });
}

void TestGlobalShortcut::cleanup()
{
    m_shortcut->invalidate();
    m_shortcut.reset();
}

void TestGlobalShortcut::registersAndDeliversPresses()
{
    QVERIFY(!m_shortcut->registered());
    QCOMPARE(m_shortcut->sequence(), 0u);

    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    QVERIFY(m_shortcut->registered());
    QVERIFY(m_shortcut->handlerInstalled());
    QCOMPARE(m_shortcut->active(), std::optional(commandShiftV));
    QCOMPARE(m_shortcut->sequence(), 1u);
    QCOMPARE(m_shortcut->activeID(), 1u);

    const auto registration = m_registrar->registrationFor(9, 0x0300);
    QVERIFY(registration);
    // The signature is written out as a number, so changing hotKeySignature alone makes this check
    // fail.
    QCOMPARE(registration->id, (HotKeyID{0x42726C74, 1}));

    QVERIFY(m_registrar->pressCombination(9, 0x0300));
    QCOMPARE(m_presses, 1);
}

void TestGlobalShortcut::registeringTheActiveShortcutAgainDoesNothing()
{
    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    // The repeat succeeds without spending a number or touching the service: one register call in
    // total, and no release.
    QCOMPARE(m_shortcut->sequence(), 1u);
    QCOMPARE(m_registrar->registerCalls(), 1);
    QCOMPARE(m_registrar->unregisterCalls(), 0);
}

void TestGlobalShortcut::refusedRegistrationKeepsThePreviousOne()
{
    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    m_registrar->refuse(40, 0x0100);

    QVERIFY(!m_shortcut->registerShortcut(commandK));
    // The refused attempt used up number 2 although nothing came of it, while activeID stays at 1,
    // the registration still in force.
    QCOMPARE(m_shortcut->sequence(), 2u);
    QCOMPARE(m_shortcut->activeID(), 1u);
    QCOMPARE(m_shortcut->active(), std::optional(commandShiftV));
    QCOMPARE(m_registrar->registrations().size(), 1);
    QVERIFY(m_registrar->pressCombination(9, 0x0300));
    QCOMPARE(m_presses, 1);

    // A refused first registration leaves nothing registered.
    m_shortcut->unregister();
    QVERIFY(!m_shortcut->registerShortcut(commandK));
    QVERIFY(!m_shortcut->registered());
    QCOMPARE(m_shortcut->active(), std::nullopt);
}

void TestGlobalShortcut::newCombinationIsRegisteredBeforeTheOldIsReleased()
{
    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    QVERIFY(m_shortcut->registerShortcut(commandK));
    QCOMPARE(m_shortcut->activeID(), 2u);
    // The old registration is released once the new one is accepted, so only number 2 is left.
    QCOMPARE(m_registrar->registrations().size(), 1);
    QVERIFY(m_registrar->registrationFor(40, 0x0100));

    // The same combination under another label is still held by the old registration
    // while the new one is made, so the exclusive service refuses it.
    const HistoryShortcut relabelled{40, 0x0100, QStringLiteral("k")};
    // The label counts when shortcuts are compared. Otherwise this would match the active shortcut
    // and succeed at once without asking the service.
    QVERIFY(!m_shortcut->registerShortcut(relabelled));
    QCOMPARE(m_shortcut->active(), std::optional(commandK));
}

void TestGlobalShortcut::pressOfAReplacedRegistrationIsIgnored()
{
    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    QVERIFY(m_shortcut->registerShortcut(commandK));

    // Number 1 belonged to the first shortcut and number 2 replaced it, so a late press bearing 1
    // is turned down. The return value tells whether the press was taken.
    QVERIFY(!m_registrar->press(HotKeyID{hotKeySignature, 1}));
    QCOMPARE(m_presses, 0);
    QVERIFY(m_registrar->press(HotKeyID{hotKeySignature, 2}));
    QCOMPARE(m_presses, 1);
}

void TestGlobalShortcut::pressWithAnotherSignatureIsIgnored()
{
    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    // The number matches the active registration, which leaves the signature as the only reason to
    // turn the press down.
    QVERIFY(!m_registrar->press(HotKeyID{0x41424344, 1}));
    QCOMPARE(m_presses, 0);
}

void TestGlobalShortcut::unregisterKeepsTheHandler()
{
    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    m_shortcut->unregister();

    QVERIFY(!m_shortcut->registered());
    QCOMPARE(m_shortcut->active(), std::nullopt);
    QVERIFY(m_shortcut->handlerInstalled());
    QCOMPARE(m_shortcut->activeID(), 1u);
    QCOMPARE(m_shortcut->sequence(), 1u);
    QVERIFY(m_registrar->registrations().isEmpty());
    // activeID still reads 1 here, so a matching number is not enough: without a live registration
    // the press is refused.
    QVERIFY(!m_registrar->press(HotKeyID{hotKeySignature, 1}));
    QCOMPARE(m_presses, 0);

    // The same shortcut registers afresh, through the handler already installed.
    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    // A fresh number, even for the same combination, keeps a press left over from registration 1
    // from matching.
    QCOMPARE(m_shortcut->activeID(), 2u);
    QCOMPARE(m_registrar->installCalls(), 1);
    QVERIFY(m_registrar->pressCombination(9, 0x0300));
    QCOMPARE(m_presses, 1);
}

void TestGlobalShortcut::invalidateRemovesTheHandler()
{
    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    m_shortcut->invalidate();

    QVERIFY(!m_shortcut->registered());
    QVERIFY(!m_shortcut->handlerInstalled());
    QVERIFY(!m_registrar->handlerInstalled());
    QVERIFY(m_registrar->registrations().isEmpty());

    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    // Invalidating is not final: the next registration installs the handler a second time.
    QCOMPARE(m_registrar->installCalls(), 2);
    QVERIFY(m_registrar->pressCombination(9, 0x0300));
    QCOMPARE(m_presses, 1);
}

void TestGlobalShortcut::unavailableServiceConsumesNoSequenceNumber()
{
    m_registrar->setHandlerUnavailable(true);
    QVERIFY(!m_shortcut->registerShortcut(commandShiftV));
    QVERIFY(!m_shortcut->handlerInstalled());
    QCOMPARE(m_shortcut->sequence(), 0u);
    // The handler is installed before a number is drawn or the service is asked, so a failure
    // there leaves both counts at zero.
    QCOMPARE(m_registrar->registerCalls(), 0);

    m_registrar->setHandlerUnavailable(false);
    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    QCOMPARE(m_shortcut->activeID(), 1u);
}

void TestGlobalShortcut::pressWithoutCallbackIsStillTaken()
{
    m_shortcut->setOnPress(nullptr);
    QVERIFY(m_shortcut->registerShortcut(commandShiftV));
    // True means the press was recognised as ours, whether or not a callback is there to run.
    QVERIFY(m_registrar->pressCombination(9, 0x0300));
}

QTEST_GUILESS_MAIN(TestGlobalShortcut)
#include "TestGlobalShortcut.moc"
