// SPDX-License-Identifier: MIT
// The session choice under a real compositor: headless sway offers wlr data-control, so
// capture runs; headless weston offers none, so the board is denied and the application
// says why, in the panel and in the settings.
#include "app/AppDelegate.h"
#include "app/HistoryPanel.h"
#include "capture/DeniedAccess.h"
#include "capture/PasteboardCapture.h"
#include "model/BrimletModel.h"
#include "platform/PlatformSession.h"
#include "store/HistoryStore.h"
#include "support/registrar/FakeHotKeyRegistrar.h"
#include "ui/HistoryView.h"
#include "ui/SettingsCaptureCard.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace brimlet;

// Checks one compositor per run, with a single flag from the environment choosing which outcome
// every test expects. Because the expectation comes from outside rather than from the probe, a
// probe that misjudges the compositor fails instead of agreeing with itself. Qt Test runs
// initTestCase first, which sets the flag the other slots read. The checks then widen: the probe's
// answer alone, a session built from that answer, and finally the whole application over a denied
// session.
class TestSessionUnderCompositor final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void probeNamesTheCompositorsOffer();
    void boardFollowsTheProbe();
    void deniedSessionSaysWhy();

private:
    bool m_dataControl = false;
};

namespace {

// The capture is built on the session's own board and desktop, so callers keep the session alive
// longer than the model.
std::unique_ptr<BrimletModel> modelOver(PlatformSession& session, const QTemporaryDir& dir)
{
    auto settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("Brimlet.conf")), QSettings::IniFormat);
    // Captured by value below, so the opener still has its path after this function has returned.
    const QString store = dir.filePath(QStringLiteral("History.sqlite3"));
    return std::make_unique<BrimletModel>(
        std::move(settings), std::make_unique<PasteboardCapture>(session.board(), session.desktop()),
        [store]() -> Result<std::unique_ptr<HistoryStore>> { return HistoryStore::open(store); },
        std::make_unique<FakeHotKeyRegistrar>(), [] { return QDateTime::currentDateTimeUtc(); });
}

} // namespace

void TestSessionUnderCompositor::initTestCase()
{
    // Which compositor this run is under: set by the test's definition.
    m_dataControl = qgetenv("BRIMLET_EXPECT_DATA_CONTROL") == "1";
    // A failure in initTestCase makes Qt Test skip the remaining slots, so a run without a
    // compositor stops here instead of failing later for unrelated reasons.
    QVERIFY(!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void TestSessionUnderCompositor::probeNamesTheCompositorsOffer()
{
    const SessionProbe probe = probeSession();
    QCOMPARE(probe.kind, SessionKind::wayland);
    if (m_dataControl) {
        QVERIFY2(probe.backend == QLatin1String("ext-data-control-v1") ||
                     probe.backend == QLatin1String("wlr-data-control-unstable-v1"),
                 qPrintable(probe.backend));
        QCOMPARE(probe.access, ClipboardAccess::standard);
        QVERIFY(probe.reason.isEmpty());
    } else {
        QCOMPARE(probe.backend, QStringLiteral("none"));
        QCOMPARE(probe.access, ClipboardAccess::denied);
        QCOMPARE(probe.reason, deniedAccessExplanation().english());
    }
}

void TestSessionUnderCompositor::boardFollowsTheProbe()
{
    const auto session = createPlatformSession(probeSession());
    QCOMPARE(session->board().access(), m_dataControl ? ClipboardAccess::standard : ClipboardAccess::denied);
    // Nothing tells a Wayland client which application is frontmost.
    QCOMPARE(session->desktop().frontmostApplication(), FrontmostApp{});
    if (!m_dataControl) {
        // No value at all, which differs from an empty list of types. Nothing copied could be
        // observed here, so the test ends.
        QVERIFY(!session->board().types());
        return;
    }
    // The spy and the count are both taken before the copy; set up later, they could miss the very
    // change they look for.
    QSignalSpy changed(session.get(), &PlatformSession::boardChanged);
    const qint64 before = session->board().changeCount();
    QProcess copy;
    copy.start(QStringLiteral("wl-copy"), {QStringLiteral("through the session")});
    // Without --foreground, wl-copy leaves a background process serving the text, so its exit here
    // does not end the selection.
    QVERIFY(copy.waitForFinished(10000));
    // An absent list counts as empty, so polling goes on until the text type appears.
    QTRY_VERIFY(session->board().types().value_or(QStringList()).contains(QStringLiteral("public.utf8-plain-text")));
    QVERIFY(session->board().changeCount() != before);
    // The change signal is queued from the board's thread, after the snapshot is out.
    QTRY_VERIFY(!changed.isEmpty());
}

void TestSessionUnderCompositor::deniedSessionSaysWhy()
{
    if (m_dataControl) {
        QSKIP("the compositor offers data-control");
    }
    // The directory and session are declared before the delegate because its model factory holds
    // references to them; locals are destroyed in reverse order, so both outlast it.
    QTemporaryDir dir;
    const auto session = createPlatformSession(probeSession());
    AppEnvironment environment;
    environment.makeModel = [&session, &dir] { return modelOver(*session, dir); };
    environment.pointer = [] { return QPoint(100, 100); };
    environment.useTray = false;
    AppDelegate delegate(std::move(environment));
    QCOMPARE(delegate.launch(), AppDelegate::Launch::running);
    BrimletModel& model = delegate.model();
    QTRY_VERIFY(model.pasteboardUnavailable());

    delegate.toggleHistory(false, QPoint(100, 100));
    QVERIFY(delegate.historyPanel() && delegate.historyPanel()->isVisible());
    HistoryView* view = delegate.historyView();
    QCOMPARE(view->status(), HistoryView::Status::captureUnavailable);
    auto* unavailable = view->findChild<QLabel*>(QStringLiteral("status-capture-unavailable"));
    QVERIFY(unavailable && unavailable->isVisible());
    QCOMPARE(unavailable->toolTip(), deniedAccessExplanation().translated());
    // The empty history says why, in the room it needs; no retry is offered, as none helps.
    auto* empty = view->findChild<QLabel*>(QStringLiteral("history-empty"));
    QVERIFY(empty && empty->isVisible());
    QCOMPARE(empty->text(), HistoryView::deniedMessage());
    QCOMPARE(delegate.historyPanel()->height(), HistoryView::heightFor(HistoryView::explanationRows));
    const QList<QToolButton*> buttons = view->findChildren<QToolButton*>();
    // Only visible buttons count: a Retry button that exists but is hidden passes.
    QVERIFY(std::none_of(buttons.cbegin(), buttons.cend(), [](const QToolButton* button) {
        return button->isVisible() && button->text().contains(QStringLiteral("Retry"));
    }));

    SettingsCaptureCard card(model);
    card.show();
    auto* help = card.findChild<QWidget*>(QStringLiteral("pasteboardAccessHelp"));
    // A child widget is visible only once its ancestors are shown, hence the card.show() above.
    QVERIFY(help && help->isVisible());
    QCOMPARE(card.findChild<QWidget*>(QStringLiteral("pasteboardAccessRow"))->isVisible(), true);
    auto* captureSwitch = card.findChild<QCheckBox*>(QStringLiteral("captureSwitch"));
    QVERIFY(captureSwitch && !captureSwitch->isChecked() && !captureSwitch->isEnabled());
    delegate.terminate();
}

// The panel and card are widgets and need a QApplication, which the guiless main would not create.
QTEST_MAIN(TestSessionUnderCompositor)
#include "TestSessionUnderCompositor.moc"
