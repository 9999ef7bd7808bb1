// SPDX-License-Identifier: MIT
// The Wayland board beside the X11 board, in one run on one machine, against real owners.
// Needs both an X server (Xvfb) and a compositor with data-control (headless sway):
// bench/wayland/compare-boards.sh starts both. Each figure is a median with its min and max:
//   copy to snapshot: from starting wl-copy (xclip) with 1 KB of text to the board's
//     published snapshot holding it, and from the selection change as a second client of
//     the same server sees it, which leaves out the copy program's own start;
//   copy to row: the same copy until the model, ticked on every snapshot, lists the row it
//     committed to a real store in a temporary folder;
//   16 MiB PNG: from starting the copy of a noise PNG to the snapshot holding all of it;
//   burst: how many of 20 copies made 20 ms apart the capture records;
//   stall: the longest gap of a 1 ms main-thread timer while an owner never writes.
// The Wayland figures are also taken with this project's owner, which answers from memory
// as xclip does, where wl-copy starts a process for each request.
#include "NoisePng.h"
#include "capture/PasteboardCapture.h"
#include "capture/PasteboardTypes.h"
#include "model/BrimletModel.h"
#include "platform/wayland/WaylandClipboard.h"
#include "platform/x11/X11Clipboard.h"
#include "store/HistoryStore.h"
#include "support/board/TestBoard.h"
#include "support/registrar/FakeHotKeyRegistrar.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <vector>
#include <wayland-client.h>

using namespace brimlet;

namespace {

using Nanos = qint64;

double ms(Nanos nanos)
{
    return static_cast<double>(nanos) / 1e6;
}

// Median, min and max of the samples as counters named after the figure.
void report(benchmark::State& state, const char* name, std::vector<Nanos> samples)
{
    if (samples.empty()) {
        state.SkipWithError("no samples");
        return;
    }
    std::sort(samples.begin(), samples.end());
    const std::string base(name);
    state.counters[base + "_median_ms"] = ms(samples[samples.size() / 2]);
    state.counters[base + "_min_ms"] = ms(samples.front());
    state.counters[base + "_max_ms"] = ms(samples.back());
}

// A second X connection that notices owner changes the way the board does, so a figure can
// leave out how long the copy program takes to start.
class X11Observer final {
public:
    X11Observer()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const xcb_window_t window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        std::free(xcb_xfixes_query_version_reply(m_c, xcb_xfixes_query_version(m_c, 5, 0), nullptr));
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, 9, "CLIPBOARD"), nullptr);
        xcb_xfixes_select_selection_input(m_c, window, atom ? atom->atom : XCB_NONE,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
        std::free(atom);
        xcb_flush(m_c);
    }
    ~X11Observer() { xcb_disconnect(m_c); }
    X11Observer(const X11Observer&) = delete;
    X11Observer& operator=(const X11Observer&) = delete;

    // Whether the selection changed since the last call.
    bool changed()
    {
        bool seen = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
            seen = true;
            std::free(event);
        }
        return seen;
    }

private:
    xcb_connection_t* m_c;
};

// A second data-control client that notices selection changes the way the board does.
class WaylandObserver final {
public:
    WaylandObserver()
        : m_display(wl_display_connect(nullptr))
    {
        wl_registry* registry = wl_display_get_registry(m_display);
        wl_registry_add_listener(registry, &registryListener, this);
        wl_display_roundtrip(m_display);
        if (m_seat && m_manager) {
            zwlr_data_control_device_v1* device = zwlr_data_control_manager_v1_get_data_device(m_manager, m_seat);
            zwlr_data_control_device_v1_add_listener(device, &deviceListener, this);
        }
        wl_display_roundtrip(m_display);
        m_seen = false;
    }
    ~WaylandObserver() { wl_display_disconnect(m_display); }
    WaylandObserver(const WaylandObserver&) = delete;
    WaylandObserver& operator=(const WaylandObserver&) = delete;

    // Whether the selection changed since the last call.
    bool changed()
    {
        while (wl_display_prepare_read(m_display) != 0)
            wl_display_dispatch_pending(m_display);
        wl_display_flush(m_display);
        pollfd fd{wl_display_get_fd(m_display), POLLIN, 0};
        if (::poll(&fd, 1, 0) > 0)
            wl_display_read_events(m_display);
        else
            wl_display_cancel_read(m_display);
        wl_display_dispatch_pending(m_display);
        const bool seen = m_seen;
        m_seen = false;
        return seen;
    }

private:
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
    {
        auto* self = static_cast<WaylandObserver*>(data);
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->m_seat)
            self->m_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
            self->m_manager = static_cast<zwlr_data_control_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
    }
    static void globalRemove(void*, wl_registry*, uint32_t) {}
    static void dataOffer(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {}
    static void selection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
    {
        static_cast<WaylandObserver*>(data)->m_seen = true;
        if (offer)
            zwlr_data_control_offer_v1_destroy(offer);
    }
    static void finished(void*, zwlr_data_control_device_v1*) {}
    static void primary(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
    {
        if (offer)
            zwlr_data_control_offer_v1_destroy(offer);
    }
    static constexpr wl_registry_listener registryListener{&global, &globalRemove};
    static constexpr zwlr_data_control_device_v1_listener deviceListener{&dataOffer, &selection, &finished, &primary};

    wl_display* m_display;
    wl_seat* m_seat = nullptr;
    zwlr_data_control_manager_v1* m_manager = nullptr;
    bool m_seen = false;
};

struct X11Rig {
    using Board = X11Clipboard;
    using Observer = X11Observer;
    static bool available() { return !qEnvironmentVariableIsEmpty("DISPLAY"); }
    static std::unique_ptr<Board> board() { return std::make_unique<X11Clipboard>(); }
    static QPair<QString, QStringList> copyText() { return {"xclip", {"-quiet", "-selection", "clipboard", "-i"}}; }
    static QPair<QString, QStringList> copyPng(const QString& path)
    {
        return {"xclip", {"-quiet", "-selection", "clipboard", "-t", "image/png", "-i", path}};
    }
    static QPair<QString, QStringList> hungOwner() { return {X11_PEER, {"--hang-on", "UTF8_STRING"}}; }
};

struct WaylandRig {
    using Board = WaylandClipboard;
    using Observer = WaylandObserver;
    static bool available() { return waylandDataControlProtocol().has_value(); }
    static std::unique_ptr<Board> board()
    {
        auto board = std::make_unique<WaylandClipboard>();
        board->start();
        return board;
    }
    static QPair<QString, QStringList> copyText() { return {"wl-copy", {"--foreground"}}; }
    static QPair<QString, QStringList> copyPng(const QString& path)
    {
        return {"wl-copy", {"--foreground", "--type", "image/png", "<" + path}};
    }
    static QPair<QString, QStringList> hungOwner() { return {WAYLAND_OWNER, {"--hang", "text/plain;charset=utf-8"}}; }
};

// The Wayland board with copies made by this project's owner, which answers from memory
// as xclip does; wl-copy starts a process for every request it answers.
struct WaylandOwnerRig : WaylandRig {
    static QPair<QString, QStringList> copyText() { return {WAYLAND_OWNER, {"text/plain;charset=utf-8:@/dev/stdin"}}; }
};

// Copy programs of one benchmark, ended together at its end.
class Owners final {
public:
    ~Owners()
    {
        for (auto& process : m_processes)
            process->kill();
        for (auto& process : m_processes)
            process->waitForFinished();
    }

    // Starts a copy; an argument "<PATH" feeds that file on its standard input.
    QProcess& start(const QPair<QString, QStringList>& command, const QByteArray& input = {})
    {
        auto process = std::make_unique<QProcess>();
        QStringList arguments = command.second;
        if (!arguments.isEmpty() && arguments.last().startsWith('<'))
            process->setStandardInputFile(arguments.takeLast().mid(1));
        process->start(command.first, arguments);
        process->waitForStarted();
        if (!input.isEmpty()) {
            process->write(input);
            process->waitForBytesWritten();
        }
        process->closeWriteChannel();
        m_processes.push_back(std::move(process));
        return *m_processes.back();
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// Spins until the board's snapshot holds data of the given size under type; the board
// needs no main thread, so nothing else runs meanwhile. changedAt is when the observer saw
// the selection change (the snapshot's own time if it saw none).
template <class Board, class Observer>
bool waitForSnapshot(const Board& board, qint64 before, const QString& type, qsizetype size, const QElapsedTimer& clock,
                     Observer& observer, Nanos& changedAt)
{
    Nanos seen = -1;
    while (clock.elapsed() < 20000) {
        if (seen < 0 && observer.changed())
            seen = clock.nsecsElapsed();
        if (board.changeCount() == before)
            continue;
        const auto items = board.pasteboardItems();
        if (items && !items->isEmpty()) {
            const std::optional<QByteArray> data = items->first()->data(type);
            if (data && data->size() == size) {
                changedAt = seen < 0 ? clock.nsecsElapsed() : seen;
                return true;
            }
        }
    }
    return false;
}

template <class Rig> void copyToSnapshot(benchmark::State& state)
{
    if (!Rig::available()) {
        state.SkipWithError("needs the board's display server");
        return;
    }
    auto board = Rig::board();
    typename Rig::Observer observer;
    Owners owners;
    std::vector<Nanos> samples;
    std::vector<Nanos> fromChange;
    int round = 0;
    for (auto _ : state) {
        QByteArray text(1024, 'k');
        text.replace(0, 8, QByteArray::number(10000000 + round++));
        const qint64 before = board->changeCount();
        observer.changed();
        QElapsedTimer clock;
        clock.start();
        owners.start(Rig::copyText(), text);
        Nanos changedAt = 0;
        if (!waitForSnapshot(*board, before, plainTextType, text.size(), clock, observer, changedAt)) {
            state.SkipWithError("the copy was not published");
            return;
        }
        samples.push_back(clock.nsecsElapsed());
        fromChange.push_back(samples.back() - changedAt);
        state.SetIterationTime(static_cast<double>(fromChange.back()) / 1e9);
    }
    report(state, "copy_to_snapshot", samples);
    report(state, "selection_change_to_snapshot", fromChange);
}

template <class Rig> void copyToRow(benchmark::State& state)
{
    if (!Rig::available()) {
        state.SkipWithError("needs the board's display server");
        return;
    }
    QTemporaryDir dir;
    auto board = Rig::board();
    TestRunningApplications running;
    auto capture = std::make_unique<PasteboardCapture>(*board, running);
    const QString storePath = dir.filePath("History.sqlite3");
    BrimletModel model(
        std::make_unique<QSettings>(dir.filePath("Brimlet.conf"), QSettings::IniFormat), std::move(capture),
        [storePath]() -> Result<std::unique_ptr<HistoryStore>> { return HistoryStore::open(storePath); },
        std::make_unique<FakeHotKeyRegistrar>(), [] { return QDateTime::currentDateTimeUtc(); });
    model.start();
    // The application ticks on every published snapshot, besides its timer.
    QObject context;
    QObject::connect(board.get(), &Rig::Board::snapshotPublished, &context, [&model] { model.tick({}); });
    Owners owners;
    std::vector<Nanos> samples;
    int round = 0;
    for (auto _ : state) {
        const QByteArray prefix = QByteArray::number(10000000 + round++);
        QByteArray text(1024, 'r');
        text.replace(0, prefix.size(), prefix);
        QElapsedTimer clock;
        clock.start();
        owners.start(Rig::copyText(), text);
        bool stored = false;
        while (!stored && clock.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const QList<Clip> clips = model.clips();
            stored = !clips.isEmpty() && clips.first().title.startsWith(QString::fromUtf8(prefix));
        }
        if (!stored) {
            state.SkipWithError("the copy was not committed");
            return;
        }
        samples.push_back(clock.nsecsElapsed());
        state.SetIterationTime(static_cast<double>(samples.back()) / 1e9);
    }
    report(state, "copy_to_row", samples);
}

template <class Rig> void pngToSnapshot(benchmark::State& state)
{
    if (!Rig::available()) {
        state.SkipWithError("needs the board's display server");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("noise.png");
    const QByteArray png = noisePng(path);
    auto board = Rig::board();
    typename Rig::Observer observer;
    Owners owners;
    std::vector<Nanos> samples;
    std::vector<Nanos> fromChange;
    for (auto _ : state) {
        // Text in between, so each PNG copy is a change of its own.
        const qint64 cleared = board->changeCount();
        QElapsedTimer between;
        between.start();
        owners.start(Rig::copyText(), "between");
        Nanos ignored = 0;
        waitForSnapshot(*board, cleared, plainTextType, 7, between, observer, ignored);

        const qint64 before = board->changeCount();
        observer.changed();
        QElapsedTimer clock;
        clock.start();
        owners.start(Rig::copyPng(path));
        Nanos changedAt = 0;
        if (!waitForSnapshot(*board, before, QStringLiteral("public.png"), png.size(), clock, observer, changedAt)) {
            state.SkipWithError("the PNG was not published whole");
            return;
        }
        samples.push_back(clock.nsecsElapsed());
        fromChange.push_back(samples.back() - changedAt);
        state.SetIterationTime(static_cast<double>(fromChange.back()) / 1e9);
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
    report(state, "png_to_snapshot", samples);
    report(state, "selection_change_to_png_snapshot", fromChange);
}

template <class Rig> void twentyCopies20msApart(benchmark::State& state)
{
    if (!Rig::available()) {
        state.SkipWithError("needs the board's display server");
        return;
    }
    auto board = Rig::board();
    TestRunningApplications running;
    PasteboardCapture capture(*board, running);
    QSet<QByteArray> captured;
    int published = 0;
    int withText = 0;
    QObject context;
    QObject::connect(board.get(), &Rig::Board::snapshotPublished, &context, [&] {
        ++published;
        if (board->types() && board->types()->contains(plainTextType))
            ++withText;
        for (const ClipPayload& payload : capture.poll(false, {}, {}).payloads)
            captured.insert(payload.data);
    });
    Owners owners;
    std::vector<Nanos> counts;
    int burst = 0;
    for (auto _ : state) {
        captured.clear();
        QEventLoop loop;
        int sent = 0;
        QTimer copier;
        copier.setTimerType(Qt::PreciseTimer);
        copier.setInterval(20);
        QObject::connect(&copier, &QTimer::timeout, &loop, [&] {
            if (sent == 20) {
                copier.stop();
                QTimer::singleShot(1000, &loop, &QEventLoop::quit);
                return;
            }
            owners.start(Rig::copyText(), "burst " + QByteArray::number(burst) + " copy " + QByteArray::number(sent++));
        });
        copier.start();
        loop.exec();
        ++burst;
        // Kept as nanoseconds-shaped numbers so the same reporter gives median, min, max.
        counts.push_back(static_cast<Nanos>(captured.size()) * 1000000);
    }
    std::sort(counts.begin(), counts.end());
    state.counters["recorded_of_20_median"] = static_cast<double>(counts[counts.size() / 2] / 1000000);
    state.counters["recorded_of_20_min"] = static_cast<double>(counts.front() / 1000000);
    state.counters["recorded_of_20_max"] = static_cast<double>(counts.back() / 1000000);
    state.counters["snapshots"] = published;
    state.counters["snapshots_with_text"] = withText;
}

template <class Rig> void stallBehindSilentOwner(benchmark::State& state)
{
    if (!Rig::available()) {
        state.SkipWithError("needs the board's display server");
        return;
    }
    auto board = Rig::board();
    TestRunningApplications running;
    PasteboardCapture capture(*board, running);
    QObject context;
    QObject::connect(board.get(), &Rig::Board::snapshotPublished, &context,
                     [&] { benchmark::DoNotOptimize(capture.poll(false, {}, {})); });
    Owners owners;
    std::vector<Nanos> gaps;
    for (auto _ : state) {
        QProcess& owner = owners.start(Rig::hungOwner());
        owner.waitForReadyRead(5000);
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        Nanos last = -1;
        Nanos worst = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const Nanos now = clock.nsecsElapsed();
            if (last >= 0)
                worst = std::max(worst, now - last - 1000000);
            last = now;
            benchmark::DoNotOptimize(board->changeCount());
            benchmark::DoNotOptimize(board->types());
            if (now > 800'000'000)
                loop.quit();
        });
        tick.start();
        loop.exec();
        gaps.push_back(worst);
    }
    report(state, "worst_main_thread_gap", gaps);
}

} // namespace

BENCHMARK_TEMPLATE(copyToSnapshot, X11Rig)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(copyToSnapshot, WaylandRig)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(copyToSnapshot, WaylandOwnerRig)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(copyToRow, X11Rig)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(copyToRow, WaylandRig)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(pngToSnapshot, X11Rig)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(pngToSnapshot, WaylandRig)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(copyToRow, WaylandOwnerRig)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(twentyCopies20msApart, X11Rig)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(twentyCopies20msApart, WaylandRig)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(twentyCopies20msApart, WaylandOwnerRig)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(stallBehindSilentOwner, X11Rig)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(stallBehindSilentOwner, WaylandRig)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
