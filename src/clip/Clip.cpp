// SPDX-License-Identifier: MIT
#include "clip/Clip.h"

#include <QCryptographicHash>

#include <cmath>

namespace brimlet {

std::optional<ClipKind> clipKindFromRaw(qint64 raw)
{
    if (raw < 1 || raw > 4)
        return std::nullopt;
    return static_cast<ClipKind>(raw);
}

int rawValue(ClipKind kind)
{
    return static_cast<int>(kind);
}

const std::array<ClipKind, 4>& allClipKinds()
{
    static constexpr std::array<ClipKind, 4> kinds{ClipKind::text, ClipKind::url, ClipKind::image, ClipKind::file};
    return kinds;
}

QByteArray digest(const ClipPayload& payload)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const char kindByte = static_cast<char>(rawValue(payload.kind));
    hash.addData(QByteArrayView(&kindByte, 1));
    hash.addData(payload.type.toUtf8());
    const char separator = 0;
    hash.addData(QByteArrayView(&separator, 1));
    hash.addData(payload.data);
    return hash.result();
}

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QUuid uuidFromText(const QString& text)
{
    // QUuid also accepts braces and other lengths; only the canonical 36 characters count.
    if (text.size() != 36)
        return {};
    return QUuid::fromString(text);
}

double toReferenceSeconds(const QDateTime& time)
{
    return static_cast<double>(time.toMSecsSinceEpoch()) / 1000.0 - referenceDateOffset;
}

QDateTime fromReferenceSeconds(double seconds)
{
    const double msecs = std::round((seconds + referenceDateOffset) * 1000.0);
    // A damaged row may hold any REAL: outside the range of qint64 the cast would be undefined.
    constexpr double msecsLimit = 9.2e18;
    if (!std::isfinite(msecs) || msecs <= -msecsLimit || msecs >= msecsLimit)
        return {};
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecs), Qt::UTC);
}

} // namespace brimlet
