// SPDX-License-Identifier: MIT
#include "app/DropZone.h"
#include "app/HistoryPanel.h"
#include "ui/HistoryHarness.h"
#include "ui/HistoryView.h"

#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace brimlet;

// Real drags on a private X server: another process drags content onto the history panel
// by the XDND protocol, the pointer moved by xdotool.
class TestDropZoneX11 final : public QObject {
    Q_OBJECT

private slots:
    void dropFromAnotherApplication_data();
    void dropFromAnotherApplication();
    void dragFromThisApplicationIsRefused();
};

namespace {

// Both places are in screen coordinates, as xdotool expects. The source's window starts at 40 and
// the panel at 600, far enough apart that the pointer has to leave one to reach the other.
constexpr QPoint sourceAt(40, 40);
const QRect panelFrame(600, 100, 354, 300);

// Runs xdotool with the arguments to its end.
bool xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // waitForFinished also answers false when the program could not be started, so a missing
    // xdotool fails the test. The wait does not run this process's event loop.
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

bool movePointer(QPoint to)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
}

// Counts the drag moves a window receives before the drop zone sees them.
class DragMoves final : public QObject {
public:
    explicit DragMoves(QWindow* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    // Returning false passes the event on, so counting does not change what the panel does with
    // the drag.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DragMove) {
            ++count;
        }
        return false;
    }
};

struct Fixture {
    // The reset delays are left as they are here: dropFromAnotherApplication polls for the clips
    // first and then reads the copied state, which must still be showing.
    Fixture()
    {
        harness.addTexts(1);
        BrimletModel& model = harness.started();
        harness.now = harness.now.addSecs(60);
        history = std::make_unique<HistoryPanel>(new HistoryView(model));
        history->setGeometry(panelFrame);
        zone = new DropZone(model, {});
        history->setOverlay(zone);
        zone->watch(history.get());
        history->show();
    }

    HistoryHarness harness;
    std::unique_ptr<HistoryPanel> history;
    DropZone* zone = nullptr;
};

} // namespace

void TestDropZoneX11::dropFromAnotherApplication_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("added");
    QTest::newRow("text") << "text" << 1;
    QTest::newRow("two files") << "files" << 2;
}

void TestDropZoneX11::dropFromAnotherApplication()
{
    QFETCH(QString, mode);
    QFETCH(int, added);
    Fixture fixture;
    // The window has to be on the X server's screen before a pointer can find it there.
    QVERIFY(QTest::qWaitForWindowExposed(fixture.history.get()));
    QStringList content;
    if (mode == QLatin1String("text")) {
        content << QStringLiteral("dragged from elsewhere");
    } else {
        for (const char* name : {"a.txt", "b.txt"}) {
            QFile file(fixture.harness.dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
            content << file.fileName();
        }
    }
    QProcess source;
    // The helper gets its window position, the mode and then the content: one text, or one path
    // per file.
    source.start(QStringLiteral(DROP_SOURCE_PATH),
                 QStringList{QString::number(sourceAt.x()), QString::number(sourceAt.y()), mode} + content);
    QVERIFY(source.waitForStarted());
    QByteArray output;
    // Output can arrive in pieces, so each try appends to what came before; a word split over two
    // reads is still found.
    QTRY_VERIFY_WITH_TIMEOUT((output += source.readAllStandardOutput()).contains("ready"), 10000);

    const QPoint inSource = sourceAt + QPoint(100, 100);
    const QPoint inPanel = panelFrame.topLeft() + QPoint(150, 150);
    QVERIFY(movePointer(inSource));
    QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    // Qt starts a drag after the pointer has moved a few pixels with the button down.
    QVERIFY(movePointer(inSource + QPoint(30, 0)));
    // Two stops, at 730 and 750 across, both lie inside the panel, so it sees the pointer move as
    // well as arrive.
    QVERIFY(movePointer(inPanel - QPoint(20, 0)));
    QVERIFY(movePointer(inPanel));
    // The button is held until the panel has answered, because an XDND source drops only on a
    // target that has accepted.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.zone->feedback(), DropZone::Feedback::ready, 10000);
    QVERIFY(fixture.zone->isVisible());
    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));

    QTRY_COMPARE_WITH_TIMEOUT(fixture.harness.model->clips().size(), 1 + added, 10000);
    QCOMPARE(fixture.zone->feedback(), DropZone::Feedback::copied);
    QTRY_COMPARE(fixture.zone->feedback(), DropZone::Feedback::idle);
    QVERIFY(!fixture.zone->isVisible());
    // The source was told the content was copied.
    QTRY_VERIFY_WITH_TIMEOUT((output += source.readAllStandardOutput()).contains("dropped 1"), 10000);
    // Waiting after the kill lets the process end before its QProcess is destroyed.
    source.kill();
    source.waitForFinished();
}

void TestDropZoneX11::dragFromThisApplicationIsRefused()
{
    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(fixture.history.get()));
    QWidget source;
    // Without a frame the window's content begins exactly at sourceAt, so the press below lands
    // inside it.
    source.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    source.setGeometry(QRect(sourceAt, QSize(200, 200)));
    source.show();
    QVERIFY(QTest::qWaitForWindowExposed(&source));

    const QPoint inPanel = panelFrame.topLeft() + QPoint(150, 150);
    DragMoves moves(fixture.history->windowHandle());
    bool sawReady = false;
    // The drag runs its own event loop; the pointer is moved from inside it.
    QTimer::singleShot(0, this, [&] {
        movePointer(inPanel - QPoint(20, 0));
        movePointer(inPanel);
        QTRY_VERIFY_WITH_TIMEOUT(moves.count > 0, 10000);
        // Read while the button is still down, as letting go ends the drag and could hide that the
        // zone had opened.
        sawReady = fixture.zone->feedback() != DropZone::Feedback::idle;
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    });
    QVERIFY(movePointer(sourceAt + QPoint(100, 100)));
    // The button must be down before the drag starts, because its release is what ends it.
    QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    auto* drag = new QDrag(&source);
    auto* data = new QMimeData;
    data->setText(QStringLiteral("a clip dragged out of the history"));
    // The drag takes ownership of the data, and Qt deletes the drag itself after it has ended, so
    // neither is deleted here.
    drag->setMimeData(data);
    QCOMPARE(drag->exec(Qt::CopyAction), Qt::IgnoreAction);
    // Without this, a drag that never reached the panel would pass as a refused one.
    QVERIFY(moves.count > 0);
    QVERIFY(!sawReady);
    QCOMPARE(fixture.harness.model->clips().size(), 1);
}

QTEST_MAIN(TestDropZoneX11)
#include "TestDropZoneX11.moc"
