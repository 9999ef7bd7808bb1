// SPDX-License-Identifier: MIT
// Listing with and without a search, and inserting into a full history, over real database
// files of the history's size limits.
#include "store/HistorySearch.h"
#include "store/HistoryStore.h"
#include "support/store/RawSql.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

using namespace brimlet;

namespace {

constexpr int historyCount = 500;
constexpr qint64 historyBytes = 134217728;

// Prose-like text: lower- and upper-case words, digits and punctuation; accented letters
// mixed in when asked, so the search folds through ICU as well.
QByteArray makeText(QRandomGenerator& random, qsizetype size, bool accented)
{
    static const char* const plain[] = {"the",   "Quick", "brown", "fox",     "jumps", "over", "lazy", "dog,",
                                        "Lorem", "ipsum", "dolor", "sit",     "amet.", "2024", "and",  "Linux",
                                        "clip",  "board", "text",  "history", "of",    "a",    "SQL",  "window"};
    static const char* const accents[] = {"café", "crème", "Straße", "naïve", "Ångström", "déjà", "ÜBER", "señor"};
    QByteArray text;
    text.reserve(size + 16);
    while (text.size() < size) {
        if (accented && random.bounded(8) == 0)
            text += accents[random.bounded(int(std::size(accents)))];
        else
            text += plain[random.bounded(int(std::size(plain)))];
        text += random.bounded(12) == 0 ? '\n' : ' ';
    }
    text.truncate(size);
    // A cut inside a multi-byte letter would leave invalid UTF-8; step back to a whole letter.
    while (!text.isEmpty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.chop(1);
    if (!text.isEmpty() && static_cast<unsigned char>(text.back()) >= 0xC0)
        text.chop(1);
    return text;
}

// One database of 500 text clips of the given size, filled once per benchmark.
class History final {
public:
    History(qsizetype clipSize, bool accented)
    {
        auto opened = HistoryStore::open(m_dir.filePath(QStringLiteral("History.sqlite3")), QStringLiteral("en"));
        if (!opened)
            return;
        m_store = std::move(opened).value();
        QRandomGenerator random(7);
        // One insert call, so the history is pruned once rather than after every clip.
        QList<ClipPayload> payloads;
        for (int i = 0; i < historyCount; ++i) {
            const QByteArray text = makeText(random, clipSize, accented);
            payloads.append(ClipPayload{ClipKind::text, QStringLiteral("public.utf8-plain-text"), text,
                                        QString::fromUtf8(text.left(60)).simplified(),
                                        QStringLiteral("%1 characters").arg(text.size()), QStringLiteral("Editor")});
        }
        (void)RawSql::execute(*m_store, "BEGIN IMMEDIATE");
        (void)m_store->insert(payloads, QDateTime::currentDateTimeUtc().addSecs(-60), 30, historyCount, historyBytes);
        (void)RawSql::execute(*m_store, "COMMIT");
    }

    HistoryStore* store() const { return m_store.get(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<HistoryStore> m_store;
};

void listSearch(benchmark::State& state, qsizetype clipSize, bool accented, const QString& search)
{
    History history(clipSize, accented);
    if (!history.store()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    qsizetype listed = 0;
    for (auto _ : state) {
        auto clips = history.store()->list(search);
        if (!clips) {
            state.SkipWithError("list failed");
            return;
        }
        listed = clips->size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["clips"] = static_cast<double>(listed);
}

// The same search on the read connections of a HistorySearch, as the model runs it.
void parallelSearch(benchmark::State& state, qsizetype clipSize, bool accented, const QString& search)
{
    History history(clipSize, accented);
    if (!history.store()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    auto searcher = HistorySearch::open(*history.store(), HistorySearch::defaultConnections());
    if (!searcher) {
        state.SkipWithError("cannot open the read connections");
        return;
    }
    qsizetype listed = 0;
    for (auto _ : state) {
        auto clips = searcher.value()->list(search);
        if (!clips) {
            state.SkipWithError("list failed");
            return;
        }
        listed = clips->size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["clips"] = static_cast<double>(listed);
}

// Resumes the timing for one insert with its prune, bracketed as the model brackets it; false,
// with the error given to the state, when it fails.
bool timedInsert(benchmark::State& state, HistoryStore& store, const ClipPayload& payload)
{
    state.ResumeTiming();
    const Result<void> result = store.transaction(
        [&] { return store.insert({payload}, QDateTime::currentDateTimeUtc(), 30, historyCount, historyBytes); });
    if (!result)
        state.SkipWithError("insert failed");
    return result.ok();
}

void insertIntoFull(benchmark::State& state, qsizetype clipSize)
{
    History history(clipSize, false);
    if (!history.store()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    QRandomGenerator random(11);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray text = QByteArray::number(n++) + ' ' + makeText(random, clipSize, false);
        const ClipPayload payload{ClipKind::text, QStringLiteral("public.utf8-plain-text"),
                                  text,           QStringLiteral("new clip"),
                                  QString(),      std::nullopt};
        if (!timedInsert(state, *history.store(), payload))
            return;
    }
}

// A 16 MiB image, the largest the capture keeps, into a history of small clips: the write the
// store's thread takes over from the interface thread (the digest included).
void insertLarge(benchmark::State& state)
{
    History history(2048, false);
    if (!history.store()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    QByteArray data(16 * 1024 * 1024, '\0');
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new content each time, so every insert adds a row instead of merging.
        std::memcpy(data.data(), &n, sizeof n);
        ++n;
        const ClipPayload payload{
            ClipKind::image, QStringLiteral("public.png"), data, QStringLiteral("Image"), QString(), std::nullopt};
        if (!timedInsert(state, *history.store(), payload))
            return;
    }
}

// Reading back and stamping a stored 16 MiB clip, as a copy back does; the stamp rewrites
// the whole record. firstStamp resets last_used to NULL (untimed) before each stamp.
void copyBackLarge(benchmark::State& state, bool stamp, bool firstStamp)
{
    History history(2048, false);
    if (!history.store()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const QList<ClipPayload> payloads{ClipPayload{ClipKind::image, QStringLiteral("public.png"),
                                                  QByteArray(16 * 1024 * 1024, 'i'), QStringLiteral("Image"), QString(),
                                                  std::nullopt}};
    (void)history.store()->insert(payloads, QDateTime::currentDateTimeUtc(), 30, historyCount, historyBytes);
    auto listed = history.store()->list();
    if (!listed || listed->isEmpty()) {
        state.SkipWithError("list failed");
        return;
    }
    const Clip clip = listed->first();
    QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto _ : state) {
        if (firstStamp) {
            state.PauseTiming();
            (void)RawSql::execute(*history.store(), "UPDATE clips SET last_used = NULL");
            state.ResumeTiming();
        }
        now = now.addMSecs(1);
        const bool done = stamp ? history.store()->markUsed(clip.id, now).ok() : history.store()->payload(clip).ok();
        if (!done) {
            state.SkipWithError("statement failed");
            return;
        }
    }
}

constexpr qsizetype smallClip = 2048;
constexpr qsizetype fullClip = historyBytes / historyCount; // 500 clips filling the size limit

} // namespace

BENCHMARK_CAPTURE(listSearch, miss_500x2KB, smallClip, false, QStringLiteral("zqxjv"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listSearch, miss_128MiB, fullClip, false, QStringLiteral("zqxjv"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listSearch, miss_128MiB_accented, fullClip, true, QStringLiteral("zqxjv"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listSearch, miss_accented_needle_128MiB, fullClip, false, QStringLiteral("crème brûlée"))
    ->Unit(benchmark::kMillisecond);
// Six letters, as typed into the search field: a miss scans every row to its end.
BENCHMARK_CAPTURE(listSearch, six_letters_128MiB, fullClip, false, QStringLiteral("zqxjvk"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listSearch, six_letters_128MiB_accented, fullClip, true, QStringLiteral("zqxjvk"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parallelSearch, six_letters_128MiB, fullClip, false, QStringLiteral("zqxjvk"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parallelSearch, six_letters_128MiB_accented, fullClip, true, QStringLiteral("zqxjvk"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parallelSearch, accented_needle_128MiB_accented, fullClip, true, QStringLiteral("brûlée"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listSearch, no_search_500x2KB, smallClip, false, QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listSearch, no_search_128MiB, fullClip, false, QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(insertIntoFull, full_500x2KB, smallClip)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(insertIntoFull, full_128MiB, fullClip)->Unit(benchmark::kMillisecond);

BENCHMARK(insertLarge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(copyBackLarge, read_16MiB, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(copyBackLarge, stamp_16MiB, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(copyBackLarge, first_stamp_16MiB, true, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
