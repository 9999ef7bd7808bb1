// SPDX-License-Identifier: MIT
// The X11 board against real owners. Needs an X server (run under Xvfb):
//   copy latency: from an xclip copy to the published snapshot, measured both from the
//     owner change as a second connection sees it and from starting xclip;
//   main-thread stall: the longest gap of a 1 ms timer on the main thread while the board
//     fetches from an owner that never answers and the app polls on every snapshot;
//   burst: how many of 20 copies made 20 ms apart the capture records;
//   write-back: the main thread's time in writing a 16 MiB image back, until the write
//     answers.
#include "NoisePng.h"
#include "capture/PasteboardCapture.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11Desktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace brimlet;

namespace {

using Nanos = qint64;

// A second connection that notices owner changes the way the board does.
class Stopwatch final {
public:
    Stopwatch()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        std::free(xcb_xfixes_query_version_reply(m_c, xcb_xfixes_query_version(m_c, 5, 0), nullptr));
        m_ownerEvent = xcb_get_extension_data(m_c, &xcb_xfixes_id)->first_event + XCB_XFIXES_SELECTION_NOTIFY;
        m_clipboard = intern("CLIPBOARD");
        xcb_xfixes_select_selection_input(m_c, m_window, m_clipboard,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
        xcb_flush(m_c);
    }
    ~Stopwatch() { xcb_disconnect(m_c); }

    xcb_connection_t* connection() const { return m_c; }
    xcb_window_t window() const { return m_window; }
    xcb_atom_t clipboard() const { return m_clipboard; }

    xcb_atom_t intern(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    // Whether an owner change arrived since the last call (requests to this connection's
    // window, while it owns the clipboard, are not one).
    bool ownerChanged()
    {
        bool changed = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
            changed = changed || (event->response_type & 0x7f) == m_ownerEvent;
            std::free(event);
        }
        return changed;
    }

private:
    xcb_connection_t* m_c;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_NONE;
    uint8_t m_ownerEvent = 0;
};

Nanos median(std::vector<Nanos> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

double ms(Nanos nanos)
{
    return static_cast<double>(nanos) / 1e6;
}

// Copies with xclip and waits, spinning, for the board to publish; the main thread is not
// needed by the board, so nothing but the two clocks runs here.
void copyToSnapshot(benchmark::State& state, const QStringList& arguments, const QByteArray& input,
                    qsizetype expectedBytes)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs an X server");
        return;
    }
    X11Clipboard board;
    Stopwatch stopwatch;
    std::vector<Nanos> fromOwner;
    std::vector<Nanos> fromStart;
    std::vector<std::unique_ptr<QProcess>> copies;
    int round = 0;
    for (auto _ : state) {
        QByteArray data = input;
        if (!data.isEmpty())
            data.replace(0, 8, QByteArray::number(10000000 + round++));
        const qint64 before = board.changeCount();
        stopwatch.ownerChanged();
        QElapsedTimer clock;
        clock.start();
        auto xclip = std::make_unique<QProcess>();
        xclip->start("xclip", arguments);
        xclip->waitForStarted();
        xclip->write(data);
        xclip->waitForBytesWritten();
        xclip->closeWriteChannel();
        Nanos ownerAt = -1;
        while (clock.elapsed() < 10000) {
            if (ownerAt < 0 && stopwatch.ownerChanged())
                ownerAt = clock.nsecsElapsed();
            if (board.changeCount() != before) {
                const auto items = board.pasteboardItems();
                if (items && !items->isEmpty() && items->first()->types().size() > 0) {
                    const Nanos publishedAt = clock.nsecsElapsed();
                    if (ownerAt < 0)
                        ownerAt = publishedAt;
                    fromOwner.push_back(publishedAt - ownerAt);
                    fromStart.push_back(publishedAt);
                    const auto types = items->first()->types();
                    benchmark::DoNotOptimize(types);
                    if (expectedBytes > 0 && items->first()->data(types.first())->size() != expectedBytes)
                        state.SkipWithError("snapshot lacks the copied data");
                    break;
                }
            }
        }
        state.SetIterationTime(ms(fromOwner.empty() ? 0 : fromOwner.back()) / 1000.0);
        copies.push_back(std::move(xclip));
    }
    state.counters["median_from_owner_change_ms"] = ms(median(fromOwner));
    state.counters["median_from_xclip_start_ms"] = ms(median(fromStart));
    state.counters["max_from_owner_change_ms"] =
        fromOwner.empty() ? 0 : ms(*std::max_element(fromOwner.begin(), fromOwner.end()));
    for (auto& copy : copies)
        copy->kill();
    for (auto& copy : copies)
        copy->waitForFinished();
}

void BM_XclipCopyToSnapshot_1KBText(benchmark::State& state)
{
    copyToSnapshot(state, {"-quiet", "-selection", "clipboard", "-i"}, QByteArray(1024, 'k'), 1024);
}

void BM_XclipCopyToSnapshot_16MiBPng(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("noise.png");
    const QByteArray png = noisePng(path);
    state.counters["png_bytes"] = static_cast<double>(png.size());
    copyToSnapshot(state, {"-quiet", "-selection", "clipboard", "-t", "image/png", "-i", path}, {}, png.size());
}

// The main thread ticks a 1 ms timer and polls on every snapshot while an owner that never
// answers holds the clipboard, then while a normal copy follows it.
void BM_MainThreadStallBehindHungOwner(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs an X server");
        return;
    }
    X11Clipboard board;
    X11Desktop desktop;
    PasteboardCapture capture(board, desktop);
    Nanos worstGap = 0;
    Nanos worstCall = 0;
    int published = 0;
    QObject context;
    QObject::connect(&board, &X11Clipboard::snapshotPublished, &context, [&] {
        ++published;
        QElapsedTimer call;
        call.start();
        benchmark::DoNotOptimize(capture.poll(false, {}, {}));
        worstCall = std::max(worstCall, call.nsecsElapsed());
    });
    const bool withHungOwner = state.range(0) != 0;
    for (auto _ : state) {
        // The hung owner is a connection of ours that never reads its requests; without
        // it the figure is the timer's own jitter on this machine.
        Stopwatch hung;
        if (withHungOwner) {
            xcb_set_selection_owner(hung.connection(), hung.window(), hung.clipboard(), XCB_CURRENT_TIME);
            xcb_flush(hung.connection());
        }

        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        Nanos last = -1;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const Nanos now = clock.nsecsElapsed();
            if (last >= 0)
                worstGap = std::max(worstGap, now - last - 1000000);
            last = now;
            QElapsedTimer call;
            call.start();
            benchmark::DoNotOptimize(board.changeCount());
            benchmark::DoNotOptimize(board.types());
            worstCall = std::max(worstCall, call.nsecsElapsed());
            if (now > 800'000'000)
                loop.quit();
        });
        tick.start();
        loop.exec();
    }
    state.counters["worst_main_thread_gap_ms"] = ms(worstGap);
    state.counters["worst_board_call_ms"] = ms(worstCall);
    state.counters["snapshots"] = published;
}

// Twenty copies 20 ms apart, the app polling on every published snapshot.
void BM_TwentyCopies20msApart(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs an X server");
        return;
    }
    X11Clipboard board;
    X11Desktop desktop;
    PasteboardCapture capture(board, desktop);
    QSet<QByteArray> captured;
    int published = 0;
    QObject context;
    QObject::connect(&board, &X11Clipboard::snapshotPublished, &context, [&] {
        ++published;
        const PollOutcome outcome = capture.poll(false, {}, {});
        for (const ClipPayload& payload : outcome.payloads)
            captured.insert(payload.data);
    });
    std::vector<std::unique_ptr<QProcess>> copies;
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
                QTimer::singleShot(500, &loop, &QEventLoop::quit);
                return;
            }
            auto xclip = std::make_unique<QProcess>();
            xclip->start("xclip", {"-quiet", "-selection", "clipboard", "-i"});
            xclip->write("burst copy " + QByteArray::number(sent++));
            xclip->closeWriteChannel();
            copies.push_back(std::move(xclip));
        });
        copier.start();
        loop.exec();
    }
    state.counters["captured_of_20"] = captured.size();
    state.counters["snapshots"] = published;
    for (auto& copy : copies)
        copy->kill();
    for (auto& copy : copies)
        copy->waitForFinished();
}

// The main thread writes a 16 MiB PNG back through the capture; the time is the call's,
// measured on the main thread. Between writes another program takes the clipboard, so
// each write is a real takeover.
void BM_WriteBack16MiBImage(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs an X server");
        return;
    }
    QTemporaryDir dir;
    const QByteArray png = noisePng(dir.filePath("noise.png"));
    X11Clipboard board;
    X11Desktop desktop;
    PasteboardCapture capture(board, desktop);
    Stopwatch stopwatch;
    std::vector<Nanos> calls;
    int round = 0;
    for (auto _ : state) {
        QByteArray data = png;
        data[data.size() - 1] = static_cast<char>(round++);
        const ClipPayload image{ClipKind::image, QStringLiteral("public.png"), data, QStringLiteral("PNG"), {}, {}};
        // Someone else's copy first (an owner that answers nothing; the write abandons it).
        xcb_set_selection_owner(stopwatch.connection(), stopwatch.window(), stopwatch.clipboard(), XCB_CURRENT_TIME);
        xcb_flush(stopwatch.connection());
        QElapsedTimer settle;
        settle.start();
        while (!stopwatch.ownerChanged() && settle.elapsed() < 5000) {
        }
        QElapsedTimer clock;
        clock.start();
        const bool written = capture.write({image});
        const Nanos call = clock.nsecsElapsed();
        while (!stopwatch.ownerChanged() && clock.elapsed() < 5000) {
        }
        calls.push_back(call);
        if (!written)
            state.SkipWithError("the write was refused");
        state.SetIterationTime(static_cast<double>(call) / 1e9);
        QCoreApplication::processEvents();
    }
    state.counters["median_main_thread_ms"] = ms(median(calls));
    state.counters["min_main_thread_ms"] = calls.empty() ? 0 : ms(*std::min_element(calls.begin(), calls.end()));
    state.counters["max_main_thread_ms"] = calls.empty() ? 0 : ms(*std::max_element(calls.begin(), calls.end()));
}

} // namespace

BENCHMARK(BM_WriteBack16MiBImage)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XclipCopyToSnapshot_1KBText)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XclipCopyToSnapshot_16MiBPng)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainThreadStallBehindHungOwner)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyCopies20msApart)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Xvfb resets when its last client leaves and refuses connections meanwhile; a
    // connection held for the whole run keeps the server up between benchmarks.
    xcb_connection_t* keeper = xcb_connect(nullptr, nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    xcb_disconnect(keeper);
    return 0;
}
