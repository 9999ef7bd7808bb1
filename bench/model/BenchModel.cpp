// SPDX-License-Identifier: MIT
// The model's hot paths: an idle tick, a reload that finds nothing new, a search keystroke.
#include "model/ModelHarness.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace brimlet;

namespace {

const FrontmostApp editor{QStringLiteral("org.example.editor"), QStringLiteral("Editor")};

// A started model over a history of `count` text clips.
void fillHistory(ModelHarness& h, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString text = QStringLiteral("note %1 about the quarterly plan, item %2").arg(i).arg(i * 7);
        h.store(textClip(text), h.now.addSecs(-10 * (i + 1)));
    }
}

// Nothing changed on the clipboard and the minute is not up: no database access.
void idleTick(benchmark::State& state)
{
    ModelHarness h;
    BrimletModel& model = h.startedModel();
    for (auto _ : state)
        model.tick(editor);
    if (h.storedCount() != 0)
        state.SkipWithError("the idle tick stored something");
}
BENCHMARK(idleTick);

// The result is the same 500 clips: one query, nothing announced.
void unchangedReload(benchmark::State& state)
{
    ModelHarness h;
    fillHistory(h, 500);
    BrimletModel& model = h.startedModel();
    int announced = 0;
    QObject::connect(&model, &BrimletModel::clipsChanged, [&] { ++announced; });
    for (auto _ : state)
        model.reload();
    if (model.clips().size() != 500 || announced != 0)
        state.SkipWithError("the reload changed the list");
}
BENCHMARK(unchangedReload)->Unit(benchmark::kMillisecond);

// One keystroke in the search field until `clips` holds the new result.
void searchKeystroke(benchmark::State& state)
{
    ModelHarness h;
    fillHistory(h, 500);
    BrimletModel& model = h.startedModel();
    const QStringList typed{QStringLiteral("note 4"), QStringLiteral("note 42")};
    qsizetype next = 0;
    for (auto _ : state) {
        model.setQuery(typed.at(next));
        next = 1 - next;
        benchmark::DoNotOptimize(model.clips().size());
    }
}
BENCHMARK(searchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
