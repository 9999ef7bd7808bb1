// SPDX-License-Identifier: MIT
// The visible list: search, kind filter, selection repair and moves, preparing for opening.
#include "model/ModelHarness.h"

#include <QSignalSpy>

using namespace brimlet;

namespace {

// Gives the titles in the order shown, so a comparison also checks the sorting.
QStringList titles(const BrimletModel& model)
{
    QStringList result;
    for (const Clip& clip : model.clips())
        result.append(clip.title);
    return result;
}

// Returns the first match, or nothing if the title is not listed. Passing that on to setSelection
// clears the selection, so a mistyped title shows up at the next check of the selection and not
// here.
std::optional<QUuid> idOf(const BrimletModel& model, const QString& title)
{
    for (const Clip& clip : model.clips()) {
        if (clip.title == title)
            return clip.id;
    }
    return std::nullopt;
}

// An empty string stands for no selected clip, so the clips in these tests need titles that are
// not empty.
QString selectedTitle(const BrimletModel& model)
{
    const std::optional<Clip> clip = model.selectedClip();
    return clip ? clip->title : QString();
}

// Stores text clips, the first one newest.
void storeTexts(ModelHarness& h, const QStringList& texts)
{
    // Spaces the clips ten seconds apart: the first is 10 s old, the second 20 s, the third 30 s.
    // Distinct times keep the order fixed, and clips a test stores with an age of 1 to 9 s come
    // above them.
    for (qsizetype i = 0; i < texts.size(); ++i)
        h.store(textClip(texts.at(i)), h.now.addSecs(-10 * (i + 1)));
}

} // namespace

// Each test fills the harness's store first and then starts the model, whose first listing picks
// the rows up. Changes made through h.exec() after that stay unknown to the model until it queries
// again.
class TestModelList final : public QObject {
    Q_OBJECT

private slots:
    void emptyStore();
    void deletingTheSelectedClip_data();
    void deletingTheSelectedClip();
    void selectionSurvivesAtItsRowWhenFiltered();
    void categories_data();
    void categories();
    void search_data();
    void search();
    void unchangedQueryDoesNotQuery();
    void searchComesBackLater();
    void onlyTheNewestSearchIsApplied();
    void clearingTheQueryDropsAPendingSearch();
    void failedListKeepsRows();
    void moveSelection_data();
    void moveSelection();
    void prepareForOpen();
};

void TestModelList::emptyStore()
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    QVERIFY(model.clips().isEmpty());
    QVERIFY(!model.selection());
    QSignalSpy selection(&model, &BrimletModel::selectionChanged);
    // With no rows there is nothing to move to, so neither direction may set a selection or
    // announce one.
    model.moveSelection(1);
    model.moveSelection(-1);
    QCOMPARE(selection.count(), 0);
    QVERIFY(!model.selectedClip());
}

void TestModelList::deletingTheSelectedClip_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("afterwards");
    QTest::newRow("middle: the next moves into its row") << "B"
                                                         << "C";
    QTest::newRow("last: the new last") << "C"
                                        << "B";
    QTest::newRow("first") << "A"
                           << "B";
}

void TestModelList::deletingTheSelectedClip()
{
    QFETCH(QString, selected);
    QFETCH(QString, afterwards);
    ModelHarness h;
    storeTexts(h, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    BrimletModel& model = h.startedModel();
    QCOMPARE(titles(model), (QStringList{"A", "B", "C"}));
    QCOMPARE(selectedTitle(model), QStringLiteral("A")); // no selection selects the first

    model.setSelection(idOf(model, selected));
    // The selection stays at its row number, limited to the last row. Deleting B at row 1 leaves A
    // and C, so row 1 is now C. Deleting C at row 2 leaves rows 0 and 1, so it falls back to B.
    model.deleteClip(model.selectedClip());
    QCOMPARE(model.clips().size(), 2);
    QCOMPARE(selectedTitle(model), afterwards);
}

void TestModelList::selectionSurvivesAtItsRowWhenFiltered()
{
    ModelHarness h;
    h.store(*imagePayload(pngBytes(4, 4, Qt::red), QStringLiteral("public.png")), h.now.addSecs(-1));
    h.store(*imagePayload(pngBytes(4, 4, Qt::blue), QStringLiteral("public.png")), h.now.addSecs(-2));
    // These are 10, 20 and 30 s old, so the two images, 1 and 2 s old, come before them in the
    // full list.
    storeTexts(h, {QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("A")});
    BrimletModel& model = h.startedModel();
    model.setCategory(BrimletModel::Category::text);
    QCOMPARE(titles(model), (QStringList{"P", "Q", "A"}));
    // A is at row 2 of the text list, one past the end of the image list that comes next, so its
    // row cannot simply be reused.
    model.setSelection(idOf(model, QStringLiteral("A")));

    model.setCategory(BrimletModel::Category::images);
    QCOMPARE(model.clips().size(), 2);
    QCOMPARE(model.selection(), std::optional(model.clips().at(1).id)); // row min(1, 2)

    // A clip that survives keeps the selection.
    model.setSelection(model.clips().at(0).id);
    model.setCategory(BrimletModel::Category::all);
    QCOMPARE(model.selection(), std::optional(model.clips().at(0).id));
}

void TestModelList::categories_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("expected");
    // Pinned clips come first, and each group is sorted newest first: example.com (2 s old) and
    // the pinned note (5 s), then note (1 s), tmp (3 s) and image (4 s).
    QTest::newRow("all") << int(BrimletModel::Category::all)
                         << QStringList{"example.com", "pinned note", "note", "tmp", "image"};
    QTest::newRow("pinned, any kind") << int(BrimletModel::Category::pinned)
                                      << QStringList{"example.com", "pinned note"};
    // The pinned clip leads inside a kind as well, although the plain note is four seconds newer.
    QTest::newRow("text, pinned or not") << int(BrimletModel::Category::text) << QStringList{"pinned note", "note"};
    QTest::newRow("links") << int(BrimletModel::Category::links) << QStringList{"example.com"};
    QTest::newRow("files") << int(BrimletModel::Category::files) << QStringList{"tmp"};
    QTest::newRow("images") << int(BrimletModel::Category::images) << QStringList{"image"};
}

void TestModelList::categories()
{
    QFETCH(int, category);
    QFETCH(QStringList, expected);
    ModelHarness h;
    h.store(textClip(QStringLiteral("note")), h.now.addSecs(-1));
    h.store(*textPayload(QStringLiteral("https://example.com/"), ClipKind::url), h.now.addSecs(-2));
    h.store(*filePayload(QUrl::fromLocalFile(QStringLiteral("/tmp"))), h.now.addSecs(-3));
    ClipPayload image = *imagePayload(pngBytes(4, 4), QStringLiteral("public.png"));
    h.store(image, h.now.addSecs(-4));
    h.store(textClip(QStringLiteral("pinned note")), h.now.addSecs(-5));
    // Kind 2 is the link, so one text clip and one link are pinned, which lets the pinned category
    // show that it crosses kinds.
    h.exec("UPDATE clips SET pinned = 1 WHERE title = 'pinned note' OR kind = 2");
    // Fixed titles keep the expected lists independent of how a link, a file or an image gets its
    // title. All of these updates must precede the start, since the model's first listing reads
    // them.
    h.exec("UPDATE clips SET title = 'example.com' WHERE kind = 2");
    h.exec("UPDATE clips SET title = 'tmp' WHERE kind = 4");
    h.exec("UPDATE clips SET title = 'image' WHERE kind = 3");

    BrimletModel& model = h.startedModel();
    model.setCategory(BrimletModel::Category(category));
    QCOMPARE(titles(model), expected);
}

void TestModelList::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << QString() << QStringList{"Grocery list", "Meeting notes", "Café"};
    // A query of nothing but white space counts as empty and lists everything; it is not searched
    // for literally.
    QTest::newRow("only spaces and newlines")
        << QStringLiteral("  \n \t\n") << QStringList{"Grocery list", "Meeting notes", "Café"};
    QTest::newRow("case and diacritics") << QStringLiteral("CAFE") << QStringList{"Café"};
    QTest::newRow("padded") << QStringLiteral("  notes ") << QStringList{"Meeting notes"};
    QTest::newRow("no match") << QStringLiteral("zebra") << QStringList{};
}

void TestModelList::search()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    ModelHarness h;
    storeTexts(h, {QStringLiteral("Grocery list"), QStringLiteral("Meeting notes"), QStringLiteral("Café")});
    BrimletModel& model = h.startedModel();
    model.setQuery(query);
    // The result is handed over through the event loop, which this wait keeps running. Reading the
    // list straight after setQuery would still give the old rows.
    QTRY_VERIFY(!model.searching());
    QCOMPARE(titles(model), expected);
    // The selection follows the result: with no rows it is cleared, and otherwise the first row is
    // selected. For "notes", the Grocery list selected at the start is filtered out and Meeting
    // notes takes its place.
    if (expected.isEmpty())
        QVERIFY(!model.selection());
    else
        QCOMPARE(model.selection(), std::optional(model.clips().first().id));
}

void TestModelList::unchangedQueryDoesNotQuery()
{
    ModelHarness h;
    storeTexts(h, {QStringLiteral("one")});
    BrimletModel& model = h.startedModel();
    model.setQuery(QStringLiteral("one"));
    // The first search must have ended before the store is broken, or it would fail itself and
    // raise the flag too early.
    QTRY_VERIFY(!model.searching());
    h.breakStore(); // a query now would fail and raise the flag
    QSignalSpy query(&model, &BrimletModel::queryChanged);
    model.setQuery(QStringLiteral("one"));
    QCOMPARE(model.storageUnavailable(), false);
    QCOMPARE(query.count(), 0);
    // The counterpart that gives the checks above their meaning: a query that really differs does
    // reach the broken store. The failure comes back from the worker, so the flag has to be waited
    // for.
    model.setQuery(QStringLiteral("on"));
    QTRY_COMPARE(model.storageUnavailable(), true);
    QCOMPARE(query.count(), 1);
}

void TestModelList::searchComesBackLater()
{
    ModelHarness h;
    storeTexts(h, {QStringLiteral("Grocery list"), QStringLiteral("Meeting notes")});
    BrimletModel& model = h.startedModel();
    // A copy of the list, so it keeps the old rows when the model's own list is replaced.
    const QList<Clip> before = model.clips();
    model.setQuery(QStringLiteral("notes"));
    // The search runs on the worker: nothing has changed when setQuery returns.
    QVERIFY(model.searching());
    QCOMPARE(model.clips(), before);
    QTRY_COMPARE(titles(model), QStringList{"Meeting notes"});
    QVERIFY(!model.searching());
    // Grocery list was selected until the search filtered it out.
    QCOMPARE(selectedTitle(model), QStringLiteral("Meeting notes"));
}

void TestModelList::onlyTheNewestSearchIsApplied()
{
    ModelHarness h;
    storeTexts(h, {QStringLiteral("alpha"), QStringLiteral("alphabet"), QStringLiteral("beta")});
    BrimletModel& model = h.startedModel();
    QList<QStringList> shown;
    // Takes a snapshot at each change of the list, so a result that showed for a moment and was
    // then replaced would still leave its entry.
    connect(&model, &BrimletModel::clipsChanged, &model, [&] { shown.append(titles(model)); });
    // Typed letter by letter faster than the searches come back.
    for (const char* typed : {"a", "al", "alp", "alph", "alpha", "alphab"})
        model.setQuery(QString::fromLatin1(typed));
    QTRY_VERIFY(!model.searching());
    // Exactly one change. Had the search for "alpha" been applied, an entry with both alpha and
    // alphabet would come before this one.
    QCOMPARE(shown, (QList<QStringList>{{"alphabet"}}));
}

void TestModelList::clearingTheQueryDropsAPendingSearch()
{
    ModelHarness h;
    storeTexts(h, {QStringLiteral("alpha"), QStringLiteral("beta")});
    BrimletModel& model = h.startedModel();
    QSignalSpy changed(&model, &BrimletModel::clipsChanged);
    model.setQuery(QStringLiteral("beta"));
    // An empty query needs no worker: the search for "beta" is given up and searching() is false
    // as soon as this call returns.
    model.setQuery(QString());
    QVERIFY(!model.searching());
    // Whatever the dropped search found never shows; a later empty search still lists all.
    model.setQuery(QStringLiteral("zzz"));
    // A space differs from an empty string as a query but also lists everything. It replaces the
    // search for "zzz", whose empty result must not reach the list.
    model.setQuery(QStringLiteral(" "));
    QTRY_VERIFY(!model.searching());
    QCOMPARE(titles(model), (QStringList{"alpha", "beta"}));
    // Both clips stayed listed throughout. A dropped result, one row for "beta" or none for "zzz",
    // would have been announced here.
    QCOMPARE(changed.count(), 0);
}

void TestModelList::failedListKeepsRows()
{
    ModelHarness h;
    storeTexts(h, {QStringLiteral("one"), QStringLiteral("two")});
    BrimletModel& model = h.startedModel();
    const QList<Clip> before = model.clips();
    const std::optional<QUuid> selected = model.selection();
    // An undecodable row fails the whole listing.
    h.exec("UPDATE clips SET kind = 7 WHERE title = 'two'");
    // The readable row "one" is not shown on its own: a listing that fails leaves the rows and the
    // selection as they were and raises the flag.
    model.reload();
    QCOMPARE(model.storageUnavailable(), true);
    QCOMPARE(model.clips(), before);
    QCOMPARE(model.selection(), selected);

    // A successful reload alone does not clear the flag; a storage operation does.
    h.exec("UPDATE clips SET kind = 1");
    model.reload();
    QCOMPARE(model.storageUnavailable(), true);
    // The clips are only seconds old, so a limit of 30 days removes nothing; what counts is that
    // the operation succeeds on the repaired store.
    model.setRetentionDays(30);
    QCOMPARE(model.storageUnavailable(), false);
}

void TestModelList::moveSelection_data()
{
    QTest::addColumn<QString>("start"); // empty: no selection; "gone": an id not in the list
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QString>("end");
    // The steps are applied one after another: B to C, then C again, because the selection stops
    // at the end and does not wrap round to A.
    QTest::newRow("down twice from the middle stops at the last") << "B" << QList<int>{1, 1} << "C";
    // Row 1 minus 5 is -4, which is limited to row 0.
    QTest::newRow("up five goes to the first") << "B" << QList<int>{-5} << "A";
    QTest::newRow("down from the last stays") << "C" << QList<int>{1} << "C";
    QTest::newRow("nothing selected, up selects the last") << "" << QList<int>{-1} << "C";
    QTest::newRow("nothing selected, down selects the first") << "" << QList<int>{1} << "A";
    // Without a selection just the sign of the step matters: a positive one enters at the top, and
    // zero goes with the negative ones to the bottom.
    QTest::newRow("nothing selected, zero selects the last") << "" << QList<int>{0} << "C";
    // An id that is not listed has no row to count from, so it is handled like having no
    // selection.
    QTest::newRow("selection not in the list, down") << "gone" << QList<int>{1} << "A";
    QTest::newRow("large step does not overflow") << "A" << QList<int>{std::numeric_limits<int>::max()} << "C";
    QTest::newRow("large negative step") << "C" << QList<int>{std::numeric_limits<int>::min()} << "A";
}

void TestModelList::moveSelection()
{
    QFETCH(QString, start);
    QFETCH(QList<int>, steps);
    QFETCH(QString, end);
    ModelHarness h;
    storeTexts(h, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    BrimletModel& model = h.startedModel();
    // The selection has to be cleared explicitly, because a freshly started model has already
    // selected its first row.
    if (start.isEmpty())
        model.setSelection(std::nullopt);
    else if (start == QStringLiteral("gone"))
        model.setSelection(QUuid::createUuid());
    else
        model.setSelection(idOf(model, start));
    for (int step : steps)
        model.moveSelection(step);
    QCOMPARE(selectedTitle(model), end);
}

void TestModelList::prepareForOpen()
{
    ModelHarness h;
    storeTexts(h, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    BrimletModel& model = h.startedModel();
    // A failed copy leaves a notice behind.
    Clip gone = model.clips().at(2);
    // Removed without telling the model, which still lists C. The copy then finds no content for
    // it and leaves the notice.
    h.exec("DELETE FROM clips WHERE title = 'C'");
    model.copy(gone);
    QVERIFY(model.notice());
    // Query, category and selection are all moved away from their defaults, so each check below
    // depends on prepareForOpen resetting it. The search started here may still be running at that
    // point and must not replace the full list.
    model.setQuery(QStringLiteral("B"));
    model.setCategory(BrimletModel::Category::text);
    model.setSelection(std::nullopt);

    QSignalSpy opened(&model, &BrimletModel::openCountChanged);
    model.prepareForOpen();
    QVERIFY(!model.notice());
    QCOMPARE(model.query(), QString());
    QCOMPARE(model.category(), BrimletModel::Category::all);
    // Checked without waiting, so the list has been read again by the time prepareForOpen returns.
    // C is gone because its row was deleted.
    QCOMPARE(titles(model), (QStringList{"A", "B"}));
    QCOMPARE(selectedTitle(model), QStringLiteral("A"));
    QCOMPARE(opened.count(), 1);

    // The first row wins over the row a reload would keep.
    model.setSelection(idOf(model, QStringLiteral("B")));
    model.prepareForOpen();
    QCOMPARE(selectedTitle(model), QStringLiteral("A"));
    // Each call counts, including this second one, which found the query and the category already
    // at their defaults.
    QCOMPARE(model.openCount(), 2);
}

// A QCoreApplication is enough here: it supplies the event loop that search results arrive
// through, and no window is needed.
QTEST_GUILESS_MAIN(TestModelList)
#include "TestModelList.moc"
