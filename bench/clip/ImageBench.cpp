// SPDX-License-Identifier: MIT
// The image probe and thumbnails on the largest images the history accepts. Each benchmark
// reports, besides time, the peak resident memory it added: the kernel's high-water mark is
// reset before the timed loop (/proc/self/clear_refs) and read after it, as growth over the
// resident size at the reset.
#include "clip/ImageProbe.h"
#include "clip/Payloads.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <functional>
#include <malloc.h>

using namespace brimlet;

namespace {

constexpr double mebibyte = 1024.0 * 1024.0;

// A resident-memory field of /proc/self/status, in bytes.
qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Makes the peak resident size start again from the current resident size.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QByteArray encode(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// Gradients with noise of the given amplitude on every rowStep-th row, so that neither codec
// skips through the pixels as through a flat fill. For the PNG, faint noise on every other
// row keeps 40 megapixels within the 16 MiB the history stores.
QImage noisyGradient(QSize size, int amplitude, int rowStep)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator generator(3);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = y % rowStep == 0 ? int(generator.bounded(amplitude)) : 0;
            line[x] = qRgb((x * 200) / size.width() + noise, (y * 200) / size.height() + noise, 128);
        }
    }
    return image;
}

// Noise does not compress, so this PNG is as large as the pixels: just under 16 MiB.
const QByteArray& largePng()
{
    static const QByteArray bytes = [] {
        QImage image(2048, 2720, QImage::Format_RGB888);
        QRandomGenerator generator(7);
        for (int y = 0; y < image.height(); ++y)
            generator.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.bytesPerLine() / 4);
        return encode(image, "png", 50);
    }();
    return bytes;
}

// Also written to the file BRIMLET_BENCH_JPEG names, so `djpeg -scale 1/8` can be timed on
// the same bytes.
const QByteArray& bigJpeg()
{
    static const QByteArray bytes = [] {
        QByteArray encoded = encode(noisyGradient(QSize(8000, 5000), 32, 1), "jpeg", 90);
        if (const QString path = qEnvironmentVariable("BRIMLET_BENCH_JPEG"); !path.isEmpty()) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(encoded) != encoded.size())
                qFatal("cannot write the JPEG");
        }
        return encoded;
    }();
    return bytes;
}

const QByteArray& bigPng()
{
    static const QByteArray bytes = encode(noisyGradient(QSize(8000, 5000), 4, 2), "png", 80);
    return bytes;
}

// Runs body in the timed loop and adds the memory counters. Fixtures are made lazily by the
// caller, before this resets the peak, so their own memory is not counted.
void measure(benchmark::State& state, const QByteArray& input, const std::function<bool()>& body)
{
    // Freed heap pages go back to the system first, so memory reused from an earlier run
    // is counted again when it is touched.
    malloc_trim(0);
    if (!resetPeak()) {
        state.SkipWithError("cannot reset the peak resident size");
        return;
    }
    const qint64 before = statusBytes("VmRSS");
    for (auto _ : state) {
        if (!body()) {
            state.SkipWithError("the operation failed");
            return;
        }
    }
    state.counters["input_MiB"] = double(input.size()) / mebibyte;
    state.counters["peak_added_MiB"] = double(statusBytes("VmHWM") - before) / mebibyte;
}

void probe(benchmark::State& state, const QByteArray& bytes, const QString& type)
{
    measure(state, bytes, [&] {
        const auto payload = imagePayload(bytes, type);
        benchmark::DoNotOptimize(payload);
        return payload.has_value();
    });
}

void thumbnail(benchmark::State& state, const QByteArray& bytes)
{
    const int maxPixelSize = int(state.range(0));
    measure(state, bytes, [&] {
        const QImage image = makeThumbnail(bytes, maxPixelSize);
        benchmark::DoNotOptimize(image.constBits());
        return image.width() == maxPixelSize;
    });
}

void BM_ProbePng16MiB(benchmark::State& state)
{
    probe(state, largePng(), QStringLiteral("public.png"));
}

void BM_ProbeJpeg8000x5000(benchmark::State& state)
{
    probe(state, bigJpeg(), QStringLiteral("public.jpeg"));
}

void BM_ThumbnailJpeg8000x5000(benchmark::State& state)
{
    thumbnail(state, bigJpeg());
}

void BM_ThumbnailPng8000x5000(benchmark::State& state)
{
    thumbnail(state, bigPng());
}

} // namespace

BENCHMARK(BM_ProbePng16MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbeJpeg8000x5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailJpeg8000x5000)->Arg(108)->Arg(900)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailPng8000x5000)->Arg(108)->Arg(900)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    applyImageAllocationLimit();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
