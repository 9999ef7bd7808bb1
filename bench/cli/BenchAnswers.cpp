// SPDX-License-Identifier: MIT
// What the running copy spends answering the command line's reads with 500 clips: a list
// (plain, searched), the status report, and reading the listing again after a change.
#include "cli/RequestAnswers.h"
#include "cli/RequestChannel.h"
#include "model/ModelHarness.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace brimlet;

namespace {

void fillHistory(ModelHarness& h, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString text = QStringLiteral("note %1 about the quarterly plan, item %2").arg(i).arg(i * 7);
        h.store(textClip(text), h.now.addSecs(-10 * (i + 1)));
    }
}

void answer(benchmark::State& state, const QJsonObject& request, int expected)
{
    ModelHarness h;
    fillHistory(h, 500);
    BrimletModel& model = h.startedModel();
    answers::RunningHistory history(model);
    for (auto _ : state) {
        const Frame reply = answers::list(history, request);
        benchmark::DoNotOptimize(reply.body.size());
        if (reply.header.value(QStringLiteral("count")).toInt() != expected)
            state.SkipWithError("the listing is not the history");
    }
}

// "brimlet list": the listing read once, then kept until the next change.
void listAll(benchmark::State& state)
{
    answer(state, channel::request(QStringLiteral("list")), 500);
}
BENCHMARK(listAll)->Unit(benchmark::kMillisecond);

// "brimlet list --search": one query over every stored text each time.
void listSearched(benchmark::State& state)
{
    QJsonObject request = channel::request(QStringLiteral("list"));
    request.insert(QStringLiteral("search"), QStringLiteral("item 7"));
    answer(state, request, 18);
}
BENCHMARK(listSearched)->Unit(benchmark::kMillisecond);

// The listing read again, as after each change of the panel's list.
void listAfterAChange(benchmark::State& state)
{
    ModelHarness h;
    fillHistory(h, 500);
    BrimletModel& model = h.startedModel();
    answers::RunningHistory history(model);
    for (auto _ : state) {
        emit model.clipsChanged();
        benchmark::DoNotOptimize(history.list({}).size());
    }
}
BENCHMARK(listAfterAChange)->Unit(benchmark::kMillisecond);

// The storage part of "brimlet status".
void statusStorage(benchmark::State& state)
{
    ModelHarness h;
    fillHistory(h, 500);
    BrimletModel& model = h.startedModel();
    answers::RunningHistory history(model);
    for (auto _ : state)
        benchmark::DoNotOptimize(history.storage().size());
}
BENCHMARK(statusStorage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
