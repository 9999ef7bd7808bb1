// SPDX-License-Identifier: MIT
// The history list alone over a real store file: the listing, the kind filter, the search on
// the worker's thread, the waiting clips placed among the stored ones, the selection rules
// and a failing listing.
#include "clip/ClipLimits.h"
#include "clip/Payloads.h"
#include "model/HistoryList.h"
#include "store/HistoryStore.h"
#include "support/PlainPng.h"
#include "support/store/RawSql.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace brimlet;

using Category = HistoryList::Category;

// Each test fills a real store, builds a list over it with makeList and reads back both the clips
// and the changes the list reported. The callbacks that makeList passes in record into the
// members, so the tests can also check what the list asked for and how often.
class TestHistoryList final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void categoryKeeps_data();
    void categoryKeeps();
    void searchIsAppliedWhenItComesBack();
    void onlyTheNewestSearchIsApplied();
    void waitingClipsLeadTheUnpinned();
    void selectionIsRepaired();
    void moveSelection_data();
    void moveSelection();
    void failedListingKeepsTheLastGoodOne();
    void withoutStoreTheListStays();

private:
    // Stores a payload captured `age` seconds ago; its id.
    QUuid store(const ClipPayload& payload, int age)
    {
        // The id is chosen here and handed to the insert, so the caller can name the clip without
        // listing the store. A smaller age means a newer clip, which is listed earlier.
        const QUuid id = QUuid::createUuid();
        if (!m_store->insert({payload}, m_now.addSecs(-age), 90, ClipLimits::maxUnpinnedCount,
                             ClipLimits::maxUnpinnedBytes, {id}))
            qFatal("test insert failed");
        return id;
    }
    QUuid storeText(const QString& text, int age) { return store(*textPayload(text, ClipKind::text), age); }
    HistoryList& makeList()
    {
        // The list asks for the store through this function instead of keeping a pointer, so a
        // test that resets m_store makes the list see no store from then on.
        m_list = std::make_unique<HistoryList>([this] { return m_store.get(); },
                                               [this](const QList<Clip>& stored, const QString& search) {
                                                   // Stands in for the capture queue: it notes the
                                                   // search it was given and puts the waiting clips in
                                                   // front, without filtering them or looking at pins.
                                                   m_searches.append(search);
                                                   return QList<Clip>(m_waiting) + stored;
                                               },
                                               [this] { ++m_failures; },
                                               [this](HistoryList::Change change) { m_changes.append(change); });
        return *m_list;
    }
    // Needs a list from makeList, as m_list is dereferenced unchecked.
    QList<QString> titles() const
    {
        QList<QString> seen;
        for (const Clip& clip : m_list->clips())
            seen.append(clip.title);
        return seen;
    }

    // The order of these three members matters: they are destroyed in reverse, so the list goes
    // before the store and the store closes before its folder is deleted.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HistoryStore> m_store;
    std::unique_ptr<HistoryList> m_list;
    QDateTime m_now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    QList<Clip> m_waiting;
    QStringList m_searches;
    int m_failures = 0;
    QList<HistoryList::Change> m_changes;
};

// Qt Test runs this before each test function and again for each data row, so every row starts
// with an empty database and no recorded changes.
void TestHistoryList::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    auto opened = HistoryStore::open(m_dir->filePath(QStringLiteral("History.sqlite3")));
    QVERIFY(opened);
    m_store = std::move(opened.value());
    m_waiting.clear();
    m_searches.clear();
    m_failures = 0;
    m_changes.clear();
}

// The list goes first because it reaches the store through its callback and may have a search
// under way. The store is closed here, before the next init replaces the folder its file is in.
void TestHistoryList::cleanup()
{
    m_list.reset();
    m_store.reset();
}

// The expected titles are in listing order: the pinned clip, then the others from newest to
// oldest.
void TestHistoryList::categoryKeeps_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("all") << int(Category::all)
                         << QStringList{QStringLiteral("pinned note"), QStringLiteral("https://example.org/"),
                                        QStringLiteral("note"), QStringLiteral("PNG image")};
    QTest::newRow("pinned") << int(Category::pinned) << QStringList{QStringLiteral("pinned note")};
    // Being pinned does not take a clip out of its kind, so the pinned note appears here as well.
    QTest::newRow("text") << int(Category::text) << QStringList{QStringLiteral("pinned note"), QStringLiteral("note")};
    QTest::newRow("links") << int(Category::links) << QStringList{QStringLiteral("https://example.org/")};
    QTest::newRow("images") << int(Category::images) << QStringList{QStringLiteral("PNG image")};
    QTest::newRow("files") << int(Category::files) << QStringList();
}

void TestHistoryList::categoryKeeps()
{
    QFETCH(int, category);
    QFETCH(QStringList, kept);
    store(*imagePayload(pngBytes(4, 4), QStringLiteral("public.png")), 40);
    storeText(QStringLiteral("note"), 30);
    store(*textPayload(QStringLiteral("https://example.org/"), ClipKind::url), 20);
    const QUuid pinned = storeText(QStringLiteral("pinned note"), 10);
    QVERIFY(m_store->setPinned(pinned, true));

    HistoryList& list = makeList();
    list.reload();
    list.setCategory(Category(category));
    // A new list already shows all kinds, so choosing that category again reports no change.
    QCOMPARE(m_changes.count(HistoryList::Change::category), Category(category) == Category::all ? 0 : 1);
    QCOMPARE(titles(), kept);
    // The listing before the filter is the store's.
    QCOMPARE(list.storedClips().size(), 4);
}

// Follows one search from the query change, which is reported at once, to the changed list, which
// comes later.
void TestHistoryList::searchIsAppliedWhenItComesBack()
{
    storeText(QStringLiteral("alpha"), 20);
    storeText(QStringLiteral("beta"), 10);
    HistoryList& list = makeList();
    list.reload();
    QCOMPARE(list.clips().size(), 2);

    // Drops what reload reported, so the comparison below sees the query change alone.
    m_changes.clear();
    list.setQuery(QStringLiteral("alp"));
    QCOMPARE(m_changes, QList<HistoryList::Change>{HistoryList::Change::query});
    // The search runs on the worker; the list changes once its answer comes back here.
    QVERIFY(list.searching());
    QTRY_VERIFY(m_changes.contains(HistoryList::Change::clips));
    QVERIFY(!list.searching());
    QCOMPARE(titles(), QStringList{QStringLiteral("alpha")});
    // The placing function gets the search too, as the waiting clips have to be filtered by it and
    // are not in the database.
    QCOMPARE(m_searches.constLast(), QStringLiteral("alp"));

    list.setQuery(QStringLiteral("alp"));
    // Setting the same query again is not a change and is not reported.
    QCOMPARE(m_changes.count(HistoryList::Change::query), 1);
    // An empty search lists at once.
    list.setQuery(QString());
    QVERIFY(!list.searching());
    QCOMPARE(list.clips().size(), 2);
}

// Sets three queries without returning to the event loop, so no answer can be applied in between.
void TestHistoryList::onlyTheNewestSearchIsApplied()
{
    for (int i = 0; i < 200; ++i)
        storeText(QStringLiteral("note %1").arg(i), i + 1);
    HistoryList& list = makeList();
    list.reload();
    m_changes.clear();
    // The three searches give clearly different results, so a stale answer would show: "note 1"
    // matches 111 notes (1, 10 to 19 and 100 to 199), "note 19" matches 11, and "note 199" matches
    // one.
    list.setQuery(QStringLiteral("note 1"));
    list.setQuery(QStringLiteral("note 19"));
    list.setQuery(QStringLiteral("note 199"));
    QTRY_VERIFY(!list.searching());
    QCOMPARE(titles(), QStringList{QStringLiteral("note 199")});
    // Nothing that comes later changes it.
    QCoreApplication::processEvents();
    QCOMPARE(titles(), QStringList{QStringLiteral("note 199")});
    // Three queries lead to a single change of the list; the overtaken searches leave no trace.
    QCOMPARE(m_changes.count(HistoryList::Change::clips), 1);
}

void TestHistoryList::waitingClipsLeadTheUnpinned()
{
    storeText(QStringLiteral("stored"), 10);
    HistoryList& list = makeList();
    list.reload();
    // Added after the reload, so the list does not know of it until showWaiting.
    m_waiting.append(
        Clip{QUuid::createUuid(), ClipKind::text, m_now, std::nullopt, QStringLiteral("waiting"), {}, false});
    // The store is not read again: the last listing and the waiting clip are the list.
    QVERIFY(RawSql::execute(*m_store, "DELETE FROM clips"));
    list.showWaiting();
    QCOMPARE(titles(), (QStringList{QStringLiteral("waiting"), QStringLiteral("stored")}));
    QCOMPARE(m_searches.constLast(), QString());
}

// Removes the selected clip step by step and follows where the selection goes until the list is
// empty.
void TestHistoryList::selectionIsRepaired()
{
    const QUuid first = storeText(QStringLiteral("first"), 10);
    const QUuid second = storeText(QStringLiteral("second"), 20);
    const QUuid third = storeText(QStringLiteral("third"), 30);
    HistoryList& list = makeList();
    // Loads the listing as well as selecting the first row; there was no reload before it.
    list.resetForOpen();
    QCOMPARE(list.selection(), std::optional(first));
    QCOMPARE(list.selectedClip()->title, QStringLiteral("first"));

    // A selected clip that survives stays selected; one that goes leaves its row selected.
    list.setSelection(second);
    list.reload();
    QCOMPARE(list.selection(), std::optional(second));
    QVERIFY(m_store->remove(second));
    list.reload();
    // "second" was in row 1, and after its removal row 1 holds "third".
    QCOMPARE(list.selection(), std::optional(third));
    QVERIFY(m_store->remove(third));
    list.reload();
    // Row 1 no longer exists in a list of one, so the selection falls back to the last row, row 0.
    QCOMPARE(list.selection(), std::optional(first));
    QVERIFY(m_store->remove(first));
    list.reload();
    QCOMPARE(list.selection(), std::nullopt);
    QVERIFY(!list.selectedClip());
    // The five are first, second, third, first and none. The reload in which "second" survived
    // changed nothing and is not counted.
    QCOMPARE(m_changes.count(HistoryList::Change::selection), 5);
}

// The list has rows 0 to 2. A move stops at either end instead of wrapping, so 1 + 10 gives 2.
// With nothing selected, moving down enters at the first row and moving up at the last.
void TestHistoryList::moveSelection_data()
{
    QTest::addColumn<int>("start"); // -1: nothing selected
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("selected");
    QTest::newRow("down") << 0 << 1 << 1;
    QTest::newRow("up at the top") << 0 << -1 << 0;
    QTest::newRow("far down") << 1 << 10 << 2;
    QTest::newRow("none, down") << -1 << 1 << 0;
    QTest::newRow("none, up") << -1 << -1 << 2;
}

void TestHistoryList::moveSelection()
{
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(int, selected);
    // Ages of 10, 20 and 30 seconds make the number in the title equal to the row.
    for (int i = 0; i < 3; ++i)
        storeText(QStringLiteral("clip %1").arg(i), 10 * (i + 1));
    HistoryList& list = makeList();
    list.reload();
    list.setSelection(start < 0 ? std::nullopt : std::optional(list.clips().at(start).id));
    list.moveSelection(step);
    QCOMPARE(list.selection(), std::optional(list.clips().at(selected).id));
}

// Renaming the table makes the listing fail while the connection stays open; renaming it back lets
// the next reload succeed.
void TestHistoryList::failedListingKeepsTheLastGoodOne()
{
    storeText(QStringLiteral("kept"), 10);
    HistoryList& list = makeList();
    list.reload();
    QVERIFY(RawSql::execute(*m_store, "ALTER TABLE clips RENAME TO clips_away"));
    list.reload();
    QCOMPARE(m_failures, 1);
    QCOMPARE(titles(), QStringList{QStringLiteral("kept")});
    QVERIFY(RawSql::execute(*m_store, "ALTER TABLE clips_away RENAME TO clips"));
    // The clip is removed so that the next listing is validly empty. An empty result must replace
    // the old clips, whereas a failed one must not.
    QVERIFY(m_store->remove(list.clips().constFirst().id));
    list.reload();
    QVERIFY(list.clips().isEmpty());
    QCOMPARE(m_failures, 1);
}

// A missing store is a state of its own: it starts no search, clears nothing and is not reported
// as a failure.
void TestHistoryList::withoutStoreTheListStays()
{
    storeText(QStringLiteral("kept"), 10);
    HistoryList& list = makeList();
    list.reload();
    m_store.reset();
    list.setQuery(QStringLiteral("something"));
    QVERIFY(!list.searching());
    // The clip stays although it does not match the new query, since no search could be run.
    QCOMPARE(titles(), QStringList{QStringLiteral("kept")});
    // The stored clips have to be dropped explicitly; after that a reload without a store has
    // nothing left to show.
    list.forgetStored();
    list.reload();
    QVERIFY(list.clips().isEmpty());
    QCOMPARE(m_failures, 0);
}

QTEST_GUILESS_MAIN(TestHistoryList)
#include "TestHistoryList.moc"
