// SPDX-License-Identifier: MIT
#include "ui/ClipListModel.h"
#include "ui/ClipListView.h"
#include "ui/HistoryHarness.h"
#include "ui/HistoryView.h"
#include "ui/SymbolIcon.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace brimlet;
using Category = BrimletModel::Category;

// Test data travels in QVariant, so a type used as a column or fetched with QFETCH has to be known
// to the meta-type system.
Q_DECLARE_METATYPE(brimlet::BrimletModel::Category)
Q_DECLARE_METATYPE(brimlet::HistoryView::Status)
Q_DECLARE_METATYPE(brimlet::Symbol)
Q_DECLARE_METATYPE(brimlet::ClipKind)

class TestHistoryView final : public QObject {
    Q_OBJECT

private slots:
    void rowsFollowChangesWithoutReset();
    void heights_data();
    void heights();
    void emptyMessages_data();
    void emptyMessages();
    void emptyHistoryExplainsItself();
    void resizeFollowsTheClipCount();
    void hostWindowShrinksAtOnce();
    void statusSlotOrder_data();
    void statusSlotOrder();
    void clearSearchButton();
    void filterAndActionsMenus();
    void hidingForgetsAStaleHover();
    void buttonsNeedASelection();
    void clickingARowCopiesIt();
    void rowMenuFollowsThePin();
    void deletedHoveredRowReportsLeaving();
    void hoverFollowsThePointer();
    void imageRowsLoadTheirThumbnail();
    void dragCarriesTheStoredContent();
    void symbolsDrawWithoutATheme_data();
    void symbolsDrawWithoutATheme();
    void rowsSayWhatTheyAre_data();
    void rowsSayWhatTheyAre();
    void currentRowFollowsTheSelection();
};

namespace {

// Collects what the view reports. The lists are kept by pointer, so they must be alive whenever
// the view emits. Connect after building the view, and only the changes made from then on are
// counted.
void record(HistoryView& view, QList<int>* resizes, QList<std::pair<QUuid, bool>>* hovers = nullptr)
{
    QObject::connect(&view, &HistoryView::heightChanged, &view, [resizes](int height) { resizes->append(height); });
    if (hovers) {
        QObject::connect(&view, &HistoryView::hoverChanged, &view, [hovers](const QUuid& id, bool inside) {
            hovers->append({id, inside});
        });
    }
}

// For children a test cannot go on without. A missing one ends the whole test program instead of
// failing a single test, so code that expects absence calls findChild directly.
template <typename T> T* child(QWidget& view, const char* name)
{
    T* found = view.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("missing child");
    }
    return found;
}

} // namespace

void TestHistoryView::heights_data()
{
    QTest::addColumn<int>("clips");
    QTest::addColumn<int>("height");
    // The fixed parts take 97 and each row 36: three rows give 97 + 3 × 36 = 205 and seven give
    // 349. An empty history keeps one row for its message, so 0 and 1 clips are equally high, and
    // past seven the height stops growing.
    QTest::newRow("empty") << 0 << 133;
    QTest::newRow("one") << 1 << 133;
    QTest::newRow("three") << 3 << 205;
    QTest::newRow("seven") << 7 << 349;
    QTest::newRow("ten scroll") << 10 << 349;
}

void TestHistoryView::heights()
{
    QFETCH(int, clips);
    QFETCH(int, height);
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    harness.addTexts(clips);
    HistoryView view(model);
    QCOMPARE(HistoryView::heightFor(clips), height);
    // The size is checked before the view is shown: a host can take it to size its window first.
    QCOMPARE(view.size(), QSize(354, height));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The list area is rows × 36 high; beyond seven rows it scrolls.
    QCOMPARE(view.list()->isVisible(), clips > 0);
    if (clips > 0) {
        // The height is read from the parent of the list, the area that holds the rows. For 10
        // clips it is 7 × 36 = 252, and the scroll bar must have somewhere to go.
        QCOMPARE(view.list()->parentWidget()->height(), HistoryView::rowsFor(clips) * 36);
        QCOMPARE(view.list()->verticalScrollBar()->maximum() > 0, clips > 7);
    }
}

void TestHistoryView::emptyMessages_data()
{
    QTest::addColumn<int>("clips");
    QTest::addColumn<QString>("query");
    QTest::addColumn<Category>("category");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing stored") << 0 << QString() << Category::all << "Clipboard history is empty";
    // Both a query and a category are set here, and the query decides the message.
    QTest::newRow("query wins over the category") << 2 << "no such text" << Category::pinned << "No matching clips";
    QTest::newRow("no pinned clips") << 2 << QString() << Category::pinned << "No pinned clips";
    // The harness stores text clips, so the text filter is empty only with nothing stored at all.
    // The row also shows that a chosen filter wins over the message for an empty history.
    QTest::newRow("text filter") << 0 << QString() << Category::text << "No clips in this filter";
    QTest::newRow("links filter") << 2 << QString() << Category::links << "No clips in this filter";
    QTest::newRow("images filter") << 2 << QString() << Category::images << "No clips in this filter";
    QTest::newRow("files filter") << 2 << QString() << Category::files << "No clips in this filter";
}

// A model reset would drop the hover, the current row and the scroll position while the user is
// looking at the list. The test therefore makes one change of each kind and counts the signals.
void TestHistoryView::rowsFollowChangesWithoutReset()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    harness.addTexts(3);
    HistoryView view(model);
    view.show();
    QAbstractItemModel* rows = view.list()->model();
    QVERIFY(rows);
    // Rows are newest first: clip 3, clip 2, clip 1. The pointer goes to row 1, clip 2, and the
    // current row is 2, clip 1.
    const QPoint overRow = view.list()->visualRect(rows->index(1, 0)).center();
    QMouseEvent move(QEvent::MouseMove, overRow, view.list()->viewport()->mapToGlobal(overRow), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // The event is sent straight to the viewport, so the hover does not depend on where the real
    // pointer is.
    QApplication::sendEvent(view.list()->viewport(), &move);
    QCOMPARE(view.list()->hoveredClip(), std::optional<QUuid>(model.clips().at(1).id));
    const QModelIndex current = rows->index(2, 0);
    view.list()->setCurrentIndex(current);
    QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(rows, &QAbstractItemModel::rowsMoved);
    // The ids are noted before the changes because row numbers shift. After the insert clip 2 is
    // in row 2 and clip 1 in row 3.
    const QUuid hovered = model.clips().at(1).id;
    const QUuid currentClip = model.clips().at(2).id;

    // A copy arriving while the panel is open comes in as one inserted row.
    harness.addTexts(1, QStringLiteral("new"));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(view.list()->hoveredClip(), std::optional<QUuid>(hovered));
    QCOMPARE(rows->data(view.list()->currentIndex(), ClipListModel::ClipRole).value<Clip>().id, currentClip);

    // Pinning moves a row, deleting removes one; the rows always equal the model's clips.
    model.togglePin(model.clips().at(3));
    QCOMPARE(moved.count(), 1);
    model.deleteClip(model.clips().at(2));
    QCOMPARE(removed.count(), 1);
    // Checked after all three changes, so a reset in any of them is caught.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(rows->rowCount(), int(model.clips().size()));
    // The signal counts alone would not notice a row with old content. Whole clips are compared,
    // so the pin state has to be up to date too.
    for (int row = 0; row < rows->rowCount(); ++row)
        QCOMPARE(rows->data(rows->index(row, 0), ClipListModel::ClipRole).value<Clip>(), model.clips().at(row));
}

void TestHistoryView::emptyMessages()
{
    QFETCH(int, clips);
    QFETCH(QString, query);
    QFETCH(Category, category);
    QFETCH(QString, message);
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    harness.addTexts(clips);
    HistoryView view(model);
    view.show();
    model.setQuery(query);
    model.setCategory(category);
    // A search may end after setQuery has returned, and until then the message can belong to the
    // state before it.
    QTRY_VERIFY(!model.searching());
    auto* empty = child<QLabel>(view, "history-empty");
    QCOMPARE(empty->text(), message);
    QVERIFY(empty->isVisible());
    // The message takes the place of the list; both visible at once would not fit the single row
    // of height 133.
    QVERIFY(!view.list()->isVisible());
    QCOMPARE(view.height(), 133);
}

void TestHistoryView::emptyHistoryExplainsItself()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    HistoryView view(model);
    QList<int> resizes;
    record(view, &resizes);
    view.show();
    auto* empty = child<QLabel>(view, "history-empty");

    // The first-run hint takes three rows until the first clip comes.
    view.setFirstRunHint(QStringLiteral("Open this list again with Shift+Super+V."));
    QCOMPARE(empty->text(), QStringLiteral("Open this list again with Shift+Super+V."));
    QCOMPARE(view.height(), HistoryView::heightFor(HistoryView::explanationRows));
    QCOMPARE(view.preferredHeight(), view.height());
    // Exactly one report: three rows make 97 + 3 × 36 = 205. A second signal for the same change
    // would make the host resize twice.
    QCOMPARE(resizes, QList<int>{205});
    // A search that finds nothing says so in one row.
    model.setQuery(QStringLiteral("nothing"));
    QTRY_VERIFY(!model.searching());
    QCOMPARE(empty->text(), QStringLiteral("No matching clips"));
    QCOMPARE(view.height(), 133);
    model.setQuery(QString());
    QTRY_VERIFY(!model.searching());
    // A clip comes and goes again. The history is as empty as at the start, but the hint must not
    // return; the ordinary message appears with one row of height.
    harness.addTexts(1);
    model.deleteClip(model.clips().first());
    QTRY_VERIFY(model.clips().isEmpty());
    QCOMPARE(empty->text(), QStringLiteral("Clipboard history is empty"));
    QCOMPARE(view.height(), 133);

    // Where the desktop refuses to be read, the empty history says why and what would help.
    harness.board.setAccess(ClipboardAccess::denied);
    // The test board changes its answer silently, so the model has to be told to ask again.
    model.refreshPasteboardAccess();
    QCOMPARE(empty->text(), HistoryView::deniedMessage());
    QVERIFY(empty->wordWrap());
    QCOMPARE(view.height(), 205);
    // The explanation wraps, and the height it needs at its actual width must fit the space it
    // got; otherwise its last lines would be cut off.
    QVERIFY(empty->heightForWidth(empty->width()) <= empty->height());
}

void TestHistoryView::resizeFollowsTheClipCount()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    harness.addTexts(10);
    QList<int> resizes;
    HistoryView view(model);
    record(view, &resizes);

    // Ten to nine clips: the height stays 349, and it is reported all the same.
    model.deleteClip(model.clips().first());
    // Nine clips still show as seven rows, 97 + 7 × 36 = 349. The report follows the change of the
    // clip count and not a change of the height.
    QCOMPARE(resizes, QList<int>{349});

    // Pinning changes the order only.
    model.togglePin(model.clips().last());
    QCOMPARE(model.clips().first().pinned, true);
    // The list still holds one entry, so a new order with the same count reports nothing.
    QCOMPARE(resizes, QList<int>{349});

    // A search that leaves one row shrinks the view.
    model.setQuery(QStringLiteral("clip 2"));
    QTRY_COMPARE(model.clips().size(), 1);
    QCOMPARE(resizes, (QList<int>{349, 133}));
    QCOMPARE(view.height(), 133);
    model.setQuery(QString());
    // Compared without waiting: the full list has to be back and its height reported when setQuery
    // returns.
    QCOMPARE(resizes.last(), 349);
}

void TestHistoryView::hostWindowShrinksAtOnce()
{
    // Hosted like the panel: window, a background with its own layout, the view. The host
    // resizes its window inside the height signal, and each step must take at once,
    // smaller heights included.
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    harness.addTexts(3, QStringLiteral("alpha"));
    harness.addTexts(1, QStringLiteral("beta"));
    QWidget window;
    auto* background = new QWidget;
    (new QVBoxLayout(&window))->setContentsMargins(0, 0, 0, 0);
    window.layout()->addWidget(background);
    auto* inner = new QVBoxLayout(background);
    inner->setContentsMargins(0, 0, 0, 0);
    QList<int> applied;
    auto* view = new HistoryView(model);
    connect(view, &HistoryView::heightChanged, &window, [&window, &applied](int height) {
        window.resize(window.width(), height);
        // What is recorded is the height the window really took, not the one asked for. If a
        // layout still held the old minimum height, the smaller resize would be refused and show
        // up in this list.
        applied.append(window.height());
    });
    inner->addWidget(view);
    window.resize(HistoryView::viewWidth, view->height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Four clips: 97 + 4 × 36 = 241.
    QCOMPARE(window.height(), 241);

    for (const char* query : {"alpha", "beta", "gamma"}) {
        model.setQuery(QString::fromLatin1(query));
        // Each search has to end before the next begins, or a step could be skipped and its height
        // would be missing from the list.
        QTRY_VERIFY(!model.searching());
    }
    model.setQuery(QString());
    // The three alpha clips give 205 and the beta clip 133. Gamma finds nothing, which keeps one
    // row for the message and reports 133 again because the count went from 1 to 0. Clearing the
    // query brings back all four clips and 241.
    QCOMPARE(applied, (QList<int>{205, 133, 133, 241}));
}

void TestHistoryView::statusSlotOrder_data()
{
    QTest::addColumn<bool>("notice");
    QTest::addColumn<bool>("storage");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("pasteboard");
    QTest::addColumn<HistoryView::Status>("status");
    QTest::addColumn<QString>("widget");
    // Each row takes the highest condition of the one before away and leaves the lower ones set,
    // so the order is proved step by step: notice, storage, paused, capture unavailable, and the
    // key hint when there is nothing to report.
    QTest::newRow("notice above everything")
        << true << true << true << true << HistoryView::Status::notice << "status-notice";
    QTest::newRow("storage above paused")
        << false << true << true << true << HistoryView::Status::retryStorage << "status-retry-storage";
    QTest::newRow("paused hides that capture is unavailable")
        << false << false << true << true << HistoryView::Status::paused << "status-paused";
    QTest::newRow("pasteboard") << false << false << false << true << HistoryView::Status::captureUnavailable
                                << "status-capture-unavailable";
    QTest::newRow("nothing to report") << false << false << false << false << HistoryView::Status::hint
                                       << "status-hint";
}

void TestHistoryView::statusSlotOrder()
{
    QFETCH(bool, notice);
    QFETCH(bool, storage);
    QFETCH(bool, paused);
    QFETCH(bool, pasteboard);
    QFETCH(HistoryView::Status, status);
    QFETCH(QString, widget);
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    harness.addTexts(2);
    HistoryView view(model);
    view.show();

    // The order of these steps matters. The notice needs the clips table to delete from, so the
    // table is renamed only after it.
    if (pasteboard) {
        harness.board.setAccess(ClipboardAccess::denied);
        model.refreshPasteboardAccess();
    }
    if (paused) {
        model.togglePause();
    }
    if (notice) {
        // Copying a clip whose row went away meanwhile leaves a notice.
        const Clip gone = model.clips().first();
        // The statement runs on the second connection and does not reload the model, so the model
        // still lists the clip when it is asked to copy it.
        harness.exec("DELETE FROM clips");
        model.copy(gone);
    }
    if (storage) {
        // With the table gone under its name, the next reload cannot read the history and the
        // model reports the storage as unavailable.
        harness.exec("ALTER TABLE clips RENAME TO clips_away");
        model.reload();
    }
    // Checks that the steps above produced exactly the wanted conditions. Without this, a wrong
    // status could come from the set-up as easily as from the view.
    QCOMPARE(model.notice().has_value(), notice);
    QCOMPARE(model.storageUnavailable(), storage);
    QCOMPARE(model.paused(), paused);
    QCOMPARE(model.pasteboardUnavailable(), pasteboard);

    QCOMPARE(view.status(), status);
    const QStringList parts = {"status-notice", "status-retry-storage", "status-paused", "status-capture-unavailable",
                               "status-hint"};
    for (const QString& name : parts) {
        QWidget* part = view.findChild<QWidget*>(name);
        QVERIFY(part);
        // Goes through all the parts, so it fails when the right one is hidden and also when a
        // second one shows beside it.
        QCOMPARE(part->isVisible(), name == widget);
    }
    if (notice) {
        QCOMPARE(child<QLabel>(view, "status-notice")->text(), model.notice()->translated());
        QCOMPARE(child<QLabel>(view, "status-notice")->toolTip(), model.notice()->translated());
    }
    if (status == HistoryView::Status::captureUnavailable) {
        // The footer has no room for why; the label says it on hover and to screen readers.
        const QString why = QStringLiteral("This desktop does not let applications read the clipboard in the "
                                           "background. Brimlet records copies on a desktop that offers a "
                                           "data-control protocol, or in an X11 session.");
        QCOMPARE(child<QLabel>(view, "status-capture-unavailable")->toolTip(), why);
        QCOMPARE(child<QLabel>(view, "status-capture-unavailable")->accessibleDescription(), why);
    }
}

void TestHistoryView::clearSearchButton()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    harness.addTexts(3);
    HistoryView view(model);
    view.show();
    // Key presses and focus need an active window; being visible on screen is not enough.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QLineEdit* search = view.searchField();
    QCOMPARE(search->objectName(), QStringLiteral("history-search"));
    QCOMPARE(search->placeholderText(), QStringLiteral("Search clipboard"));
    auto* clear = child<QToolButton>(view, "clear-search");
    QCOMPARE(clear->accessibleName(), QStringLiteral("Clear search"));
    QVERIFY(!clear->isVisible());

    QTest::keyClicks(search, QStringLiteral("clip 2"));
    // The query follows the typing at once, while the matching clips may arrive later and are
    // waited for.
    QCOMPARE(model.query(), QStringLiteral("clip 2"));
    QTRY_COMPARE(model.clips().size(), 1);
    QVERIFY(clear->isVisible());

    // The focus is taken away first, so that the last check proves the button gives it back and
    // not that it never left.
    view.setSearchFocused(false);
    QVERIFY(!view.searchFocused());
    clear->click();
    QCOMPARE(model.query(), QString());
    QCOMPARE(search->text(), QString());
    QVERIFY(!clear->isVisible());
    QTRY_VERIFY(view.searchFocused());
}

void TestHistoryView::filterAndActionsMenus()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    HistoryView view(model);
    auto* filter = child<QToolButton>(view, "filter-button");
    QCOMPARE(filter->toolTip(), QStringLiteral("Filter history"));
    QCOMPARE(filter->accessibleName(), QStringLiteral("Filter history"));
    QCOMPARE(filter->menu()->title(), QStringLiteral("Filter history"));
    QStringList titles;
    for (QAction* action : filter->menu()->actions()) {
        titles << action->text();
    }
    QCOMPARE(titles, (QStringList{"All clips", "Pinned", "Text", "Links", "Images", "Files"}));
    QCOMPARE(filter->property("filtered").toBool(), false);
    for (const Category category : BrimletModel::allCategories()) {
        model.setCategory(category);
        // The button carries its state in a property, which has to follow the model no matter who
        // changed the category.
        QCOMPARE(filter->property("filtered").toBool(), category != Category::all);
        QCOMPARE(filter->accessibleDescription(), BrimletModel::categoryTitle(category));
        for (QAction* action : filter->menu()->actions()) {
            // Exactly one entry is checked in each round: the comparison also fails when the entry
            // of the category before stays checked.
            QCOMPARE(action->isChecked(), action->text() == BrimletModel::categoryTitle(category));
        }
    }
    // Choosing an item sets the category, and a chip beside the search names it.
    view.show();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    auto* chip = child<QToolButton>(view, "filter-chip");
    model.setCategory(Category::all);
    QVERIFY(!chip->isVisible());
    // The menu is really opened and not just triggered, because the open menu takes the keyboard
    // and the test is about getting it back.
    filter->menu()->popup(view.mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(filter->menu()->isVisible());
    // Entry 4, counted from 0, is "Images" in the list of titles checked above.
    filter->menu()->actions().at(4)->trigger();
    filter->menu()->close();
    QCOMPARE(model.category(), Category::images);
    QVERIFY(chip->isVisible());
    QCOMPARE(chip->text(), QStringLiteral("Images"));
    QCOMPARE(chip->accessibleName(), QStringLiteral("Show all clips"));
    // The menu had the keyboard; typing goes to the search again once it has closed.
    QTRY_VERIFY(view.searchField()->hasFocus());
    QTest::keyClicks(view.searchField(), QStringLiteral("ab"));
    QCOMPARE(model.query(), QStringLiteral("ab"));
    // The query is emptied so that the chip is pressed with the category as the only restriction
    // left.
    model.setQuery(QString());
    // The chip clears the filter and leaves the caret in the search.
    chip->click();
    QCOMPARE(model.category(), Category::all);
    QVERIFY(!chip->isVisible());
    QVERIFY(view.searchField()->hasFocus());
    model.setCategory(Category::images);

    auto* actions = child<QToolButton>(view, "actions-button");
    QCOMPARE(actions->toolTip(), QStringLiteral("History actions"));
    QCOMPARE(actions->accessibleName(), QStringLiteral("History actions"));
    // Reads the menu anew on each call, since the first entry changes its text with the pause
    // state. Separators have no text of their own and are written as "-".
    const auto actionTitles = [actions] {
        QStringList texts;
        for (QAction* action : actions->menu()->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return texts;
    };
    QCOMPARE(actionTitles(),
             (QStringList{"Pause Capture", "Settings…", "-", "Clear Unpinned History…", "Quit Brimlet"}));
    actions->menu()->actions().at(0)->trigger();
    QVERIFY(model.paused());
    QCOMPARE(actionTitles().first(), QStringLiteral("Resume Capture"));
}

void TestHistoryView::hidingForgetsAStaleHover()
{
    // "Settings…" hides the panel while its menu holds the pointer; on X11 the button then
    // never hears the pointer leave and keeps its hover state (set by hand here). Hidden,
    // the view forgets it, so the button does not come back drawn as hovered.
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    HistoryView view(model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* actions = child<QToolButton>(view, "actions-button");
    // This attribute is what underMouse reads below, so the set and the check speak of the same
    // state.
    actions->setAttribute(Qt::WA_UnderMouse);
    view.hide();
    QVERIFY(!actions->underMouse());
}

void TestHistoryView::buttonsNeedASelection()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    HistoryView view(model);
    QSignalSpy previews(&view, &HistoryView::togglePreviewRequested);
    auto* preview = child<QToolButton>(view, "preview-button");
    auto* copy = child<QToolButton>(view, "copy-button");
    QCOMPARE(preview->toolTip(), QStringLiteral("Preview selected clip (Ctrl+Y)"));
    QCOMPARE(copy->toolTip(), QStringLiteral("Copy selected clip (Return)"));
    QVERIFY(!preview->isEnabled());
    QVERIFY(!copy->isEnabled());

    harness.addTexts(2);
    // Nothing was chosen by hand: the first clips to arrive bring a selection with them, and this
    // is what enables the two buttons.
    QVERIFY(model.selection().has_value());
    QVERIFY(preview->isEnabled());
    QVERIFY(copy->isEnabled());
    preview->click();
    QCOMPARE(previews.size(), 1);
    copy->click();
    // One click writes one item to the board, so a button connected twice would fail here.
    QCOMPARE(harness.board.writtenItems().size(), 1);
    QCOMPARE(copy->text(), QStringLiteral("Copy"));

    // Where Return also pastes, the footer says so; where the desktop cannot paste, it does not.
    model.setPasteAfterCopy(true);
    QCOMPARE(copy->text(), QStringLiteral("Paste"));
    QCOMPARE(copy->toolTip(), QStringLiteral("Paste selected clip (Return)"));
    model.setPasteUnavailable(UserText("brimlet::Test", "no keyboard to type with"));
    // The option is switched off and on again after the desktop said it cannot paste. Although the
    // option is asked for, the button must go on promising only what Return will do.
    model.setPasteAfterCopy(false);
    model.setPasteAfterCopy(true);
    QCOMPARE(copy->text(), QStringLiteral("Copy"));
    QCOMPARE(preview->text(), QStringLiteral("Ctrl+Y Preview"));
    QVERIFY(child<QLabel>(view, "status-hint")->text().contains(QStringLiteral("Del")));
    QVERIFY(child<QLabel>(view, "status-hint")->text().contains(QStringLiteral("Ctrl+P")));
}

void TestHistoryView::clickingARowCopiesIt()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    harness.addTexts(3);
    int closed = 0;
    QObject::connect(&model, &BrimletModel::closeHistoryRequested, &model, [&closed] { ++closed; });
    HistoryView view(model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A copy of the clip and not a reference, because the click changes the order of the model's
    // list and row 1 then holds another clip.
    const Clip second = model.clips().at(1);
    // The harness clock stands still unless a test moves it. Clip 3 was stored at 12:00:03, so the
    // click must happen at 12:00:04 for clip 2 to become the newest and go to the top.
    harness.now = harness.now.addSecs(1);
    const QRect row = view.list()->visualRect(view.list()->model()->index(1, 0));
    QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, row.center());
    // One click both copies the row and asks the panel to close, each exactly once.
    QCOMPARE(closed, 1);
    QCOMPARE(harness.board.writtenItems().size(), 1);
    QCOMPARE(harness.board.writtenItems().first()->string(QStringLiteral("public.utf8-plain-text")), second.title);
    // The copied clip moves to the top.
    QCOMPARE(model.clips().first().id, second.id);
}

void TestHistoryView::rowMenuFollowsThePin()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    harness.addTexts(2);
    HistoryView view(model);
    const auto titles = [&view](const Clip& clip) {
        QStringList texts;
        // The caller owns the menu, and its actions go with it. The lambda returns copied texts
        // and never the actions.
        const std::unique_ptr<QMenu> menu = view.rowMenu(clip);
        for (QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return texts;
    };
    const Clip first = model.clips().first();
    QCOMPARE(titles(first), (QStringList{"Copy to Clipboard", "Pin", "-", "Delete"}));
    // The temporary menu lives until the end of this statement, so the action still exists while
    // it runs.
    view.rowMenu(first)->actions().at(1)->trigger();
    QVERIFY(model.clips().first().pinned);
    // The clip is taken from the model again: the copy in "first" still says it is not pinned, and
    // the menu is built from the clip it is given.
    QCOMPARE(titles(model.clips().first()), (QStringList{"Copy to Clipboard", "Unpin", "-", "Delete"}));
    // The separator counts as an entry, so "Delete" is number 3 and not 2.
    view.rowMenu(model.clips().first())->actions().at(3)->trigger();
    QCOMPARE(model.clips().size(), 1);
}

void TestHistoryView::deletedHoveredRowReportsLeaving()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    harness.addTexts(3);
    QList<int> resizes;
    QList<std::pair<QUuid, bool>> hovers;
    HistoryView view(model);
    record(view, &resizes, &hovers);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const Clip first = model.clips().first();
    const QRect row = view.list()->visualRect(view.list()->model()->index(0, 0));
    QTest::mouseMove(view.list()->viewport(), row.center());
    // The pointer event may take a moment to arrive, so the first report is waited for. The one
    // after the deletion is not: it must be there when deleteClip returns.
    QTRY_COMPARE(hovers.size(), 1);
    QCOMPARE(hovers.first(), std::make_pair(first.id, true));

    model.deleteClip(first);
    // The pointer does not move, yet leaving is reported, or a preview host would wait for ever on
    // a clip that is gone. The count of 2 also says that the row sliding under the resting pointer
    // is not reported as entered at this moment.
    QCOMPARE(hovers.size(), 2);
    QCOMPARE(hovers.last(), std::make_pair(first.id, false));
}

void TestHistoryView::hoverFollowsThePointer()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    // Ten clips, because the list has a scroll bar only beyond seven rows and the last step needs
    // one.
    harness.addTexts(10);
    QList<int> resizes;
    QList<std::pair<QUuid, bool>> hovers;
    HistoryView view(model);
    record(view, &resizes, &hovers);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QUuid first = model.clips().at(0).id;
    const QUuid second = model.clips().at(1).id;
    QWidget* viewport = view.list()->viewport();
    QTest::mouseMove(viewport, view.list()->visualRect(view.list()->model()->index(0, 0)).center());
    QTRY_COMPARE(hovers.size(), 1);
    QTest::mouseMove(viewport, view.list()->visualRect(view.list()->model()->index(1, 0)).center());
    // One report for entering the first row, then two for the change: the old row is left before
    // the new one is entered. In the other order a listener that clears its state on leaving would
    // lose the second row.
    QTRY_COMPARE(hovers.size(), 3);
    QCOMPARE(hovers, (QList<std::pair<QUuid, bool>>{{first, true}, {first, false}, {second, true}}));

    // Onto the scroll bar: the rows are left although the list is not.
    QVERIFY(view.list()->verticalScrollBar()->isVisible());
    QEvent left(QEvent::Leave);
    // Moving onto the scroll bar means leaving the viewport only, so the event goes there and not
    // to the list.
    QCoreApplication::sendEvent(viewport, &left);
    QCOMPARE(hovers.size(), 4);
    QCOMPARE(hovers.last(), std::make_pair(second, false));
}

void TestHistoryView::imageRowsLoadTheirThumbnail()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    harness.addTexts(1);
    harness.addPayload(*imagePayload(HistoryHarness::pngBytes(200, 100), QStringLiteral("public.png")));
    HistoryView view(model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QAbstractItemModel* rows = view.list()->model();
    const int imageRow = model.clips().first().kind == ClipKind::image ? 0 : 1;
    // The thumbnail is not ready at the first request. Each round of the wait asks the row again
    // until an image comes back.
    QTRY_VERIFY(!rows->index(imageRow, 0).data(ClipListModel::ThumbnailRole).value<QImage>().isNull());
    const QImage thumbnail = rows->index(imageRow, 0).data(ClipListModel::ThumbnailRole).value<QImage>();
    // The longer side is brought to 108. The stored image is 200 × 100, so its width decides.
    QCOMPARE(std::max(thumbnail.width(), thumbnail.height()), 108);
    // Text rows never ask.
    QVERIFY(!rows->index(1 - imageRow, 0).data(ClipListModel::ThumbnailRole).isValid());
}

void TestHistoryView::dragCarriesTheStoredContent()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    harness.addTexts(2);
    ClipListModel rows(model);
    // The caller of mimeData owns the result, hence the unique_ptr here and in the two drags
    // below.
    std::unique_ptr<QMimeData> dragged(rows.mimeData({rows.index(0)}));
    QCOMPARE(dragged->text(), model.clips().first().title);

    // A file row is offered as a file: its URI, and the GNOME list file managers take.
    QFile file(harness.dir.filePath(QStringLiteral("report.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QUrl url = QUrl::fromLocalFile(file.fileName());
    harness.addPayload(*filePayload(url));
    QCOMPARE(model.clips().first().kind, ClipKind::file);
    std::unique_ptr<QMimeData> files(rows.mimeData({rows.index(0)}));
    QCOMPARE(files->urls(), QList<QUrl>{url});
    // The first line names the action and the second holds the encoded URI. File managers read
    // exactly this form, so a different separator or a bare path would not do.
    QCOMPARE(files->data(QStringLiteral("x-special/gnome-copied-files")), "copy\n" + url.toEncoded());

    // A row whose content went away gives an empty drag, not an error.
    harness.exec("DELETE FROM clips");
    // The delete does not reload the model, so row 1 is still listed although its content cannot
    // be read any more. The result must be an object without formats; a null pointer would crash
    // the check below.
    std::unique_ptr<QMimeData> empty(rows.mimeData({rows.index(1)}));
    QVERIFY(empty->formats().isEmpty());
}

void TestHistoryView::symbolsDrawWithoutATheme_data()
{
    // The list is written by hand, so a new symbol has to be added here to be tested. The rows are
    // named by the number of the symbol.
    QTest::addColumn<Symbol>("symbol");
    const QList<Symbol> symbols = {
        Symbol::magnifyingGlass, Symbol::clearSearch, Symbol::filter,    Symbol::filterActive, Symbol::actions,
        Symbol::pause,           Symbol::eye,         Symbol::returnKey, Symbol::text,         Symbol::link,
        Symbol::photo,           Symbol::document,    Symbol::pin,       Symbol::clipboard,    Symbol::app,
        Symbol::arrowDown,       Symbol::checkmark};
    for (const Symbol symbol : symbols) {
        QTest::newRow(qPrintable(QString::number(int(symbol)))) << symbol;
    }
}

void TestHistoryView::symbolsDrawWithoutATheme()
{
    QFETCH(Symbol, symbol);
    // A desktop without an icon theme still gets every picture, drawn by us.
    const QString theme = QIcon::themeName();
    // The theme name belongs to the whole application. It is put back right after the icon is
    // made, so a failing check below cannot leave the false name behind for the next rows.
    QIcon::setThemeName(QStringLiteral("brimlet-no-such-theme"));
    const QIcon icon = symbolIcon(symbol, Qt::black);
    QIcon::setThemeName(theme);
    const QImage image = icon.pixmap(QSize(16, 16), 1.0).toImage();
    QVERIFY(!image.isNull());
    // An image can be valid and still blank. Counting the pixels that are not fully transparent
    // shows that something was drawn: more than 8 of the 256 pixels at 16 × 16.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    QVERIFY2(inked > 8, qPrintable(QString::number(inked)));
}

// The macro needs only the class declaration. The test functions defined below it belong to the
// class as well and run with the others.
QTEST_MAIN(TestHistoryView)
void TestHistoryView::rowsSayWhatTheyAre_data()
{
    QTest::addColumn<ClipKind>("kind");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heard");
    // The name is read out as one sentence: the line break in the title becomes a space, then come
    // the kind and, last, the pin.
    QTest::newRow("text") << ClipKind::text << false << "two\nlines"
                          << "two lines, text";
    QTest::newRow("pinned text") << ClipKind::text << true << "note"
                                 << "note, text, pinned";
    QTest::newRow("link") << ClipKind::url << false << "https://example.com"
                          << "https://example.com, link";
    QTest::newRow("pinned link") << ClipKind::url << true << "https://a.example"
                                 << "https://a.example, link, pinned";
    QTest::newRow("image") << ClipKind::image << false << "PNG image"
                           << "PNG image, image";
    QTest::newRow("pinned image") << ClipKind::image << true << "PNG image"
                                  << "PNG image, image, pinned";
    QTest::newRow("file") << ClipKind::file << false << "report.pdf"
                          << "report.pdf, file";
    QTest::newRow("pinned file") << ClipKind::file << true << "report.pdf"
                                 << "report.pdf, file, pinned";
}

void TestHistoryView::rowsSayWhatTheyAre()
{
    QFETCH(ClipKind, kind);
    QFETCH(bool, pinned);
    QFETCH(QString, title);
    QFETCH(QString, heard);
    Clip clip;
    clip.kind = kind;
    clip.pinned = pinned;
    clip.title = title;
    // spokenName works on the clip alone, so neither a store nor a view is needed.
    QCOMPARE(ClipListModel::spokenName(clip), heard);
}

void TestHistoryView::currentRowFollowsTheSelection()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    // Stored first, the link is the oldest of the three clips and lands in row 2, below clip 2 and
    // clip 1.
    harness.addPayload(*textPayload(QStringLiteral("https://example.com/page"), ClipKind::url));
    harness.addTexts(2);
    HistoryView view(model);
    ClipListView* list = view.list();
    const auto current = [&] { return list->currentIndex().row(); };
    // The view is built after the clips, so it has to take over a selection that existed before
    // it, without a signal to tell it.
    QCOMPARE(current(), model.clips().indexOf(*model.selectedClip()));
    // Three steps up is more than there can be above any of the three rows, so the selection must
    // stop at row 0 instead of wrapping or being lost.
    model.moveSelection(-int(model.clips().size()));
    QCOMPARE(current(), 0);
    model.moveSelection(2);
    QCOMPARE(current(), 2);
    // The row a screen reader reads: its title, kind and pin, and the link's host.
    const QModelIndex row = list->currentIndex();
    QCOMPARE(row.data(Qt::AccessibleTextRole).toString(), QStringLiteral("https://example.com/page, link"));
    QCOMPARE(row.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("example.com"));
    // The current row and the selected row are separate things in Qt's views. Both must point to
    // the same single row, or the highlight and what the keyboard acts on would differ.
    QVERIFY(list->selectionModel()->isSelected(row));
    QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
    model.togglePin(model.selectedClip());
    // Pinning moves the link from row 2 to the top, so the current index is asked for again; the
    // one kept in "row" was taken before the move.
    QTRY_COMPARE(list->currentIndex().data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("https://example.com/page, link, pinned"));
    // Rows that go keep the current row on the selected clip.
    model.deleteClip(model.clips().last());
    QCOMPARE(list->currentIndex().data(ClipListModel::ClipRole).value<Clip>().id, *model.selection());
}

#include "TestHistoryView.moc"
