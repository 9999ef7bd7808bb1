// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QString>

namespace brimlet {

// Saves a PNG of random pixels at path and returns its bytes: noise does not compress, so
// the file comes close to the 16 MiB an image may have and is sent by INCR.
inline QByteArray noisePng(const QString& path)
{
    QImage image(2040, 2040, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate();
    }
    image.save(path, "PNG", 100);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace brimlet
