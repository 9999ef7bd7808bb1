// SPDX-License-Identifier: MIT
#include "capture/PasteboardCapture.h"
#include "capture/PasteboardReader.h"
#include "support/board/TestBoard.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts heap allocations so the benchmark can show that an idle poll makes none.
namespace {
// Replaces the program's global operator new and delete with malloc-backed versions that bump one
// shared counter, then times two capture paths on a test board. The idle-poll benchmark samples
// the counter around its loop and reports the growth per iteration. The 64-item read ignores the
// counter and checks its payload count instead.
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, so a zero size asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// The memory came from malloc above, so it has to go back through free.
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

using namespace brimlet;

namespace {

const FrontmostApp editor{QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")};

// The common tick: nothing was copied since the last poll.
void pollUnchanged(benchmark::State& state)
{
    TestBoard board;
    TestRunningApplications running;
    PasteboardCapture capture(board, running);
    const QSet<QString> excluded{QStringLiteral("com.example.vault")};
    // Polled once before the counter is sampled, so first-poll allocations stay out of the figure.
    capture.poll(false, editor, excluded);

    const long before = allocations.load();
    for (auto _ : state) {
        PollOutcome outcome = capture.poll(false, editor, excluded);
        benchmark::DoNotOptimize(outcome);
    }
    // kAvgIterations divides by the iteration count: 3000 allocations over 1000 polls show as 3.
    state.counters["allocs/poll"] =
        benchmark::Counter(double(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(pollUnchanged);

// A full read of a board holding the most items a read accepts.
void read64TextItems(benchmark::State& state)
{
    QList<TestItem> items;
    for (int i = 0; i < 64; ++i)
        items.append(TestItem::plainText(QStringLiteral("Clipboard line number %1 with a little text").arg(i)));
    TestBoard board;
    board.copy(items);
    TestRunningApplications running;
    const QSet<QString> excluded{QStringLiteral("com.example.vault")};

    for (auto _ : state) {
        ReadOutcome outcome = read(board, board.changeCount(), editor, excluded, false, running);
        if (outcome.payloads.size() != 64)
            state.SkipWithError("read did not give 64 payloads");
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(read64TextItems);

} // namespace

BENCHMARK_MAIN();
