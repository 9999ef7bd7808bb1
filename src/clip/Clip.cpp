// SPDX-License-Identifier: MIT
#include "clip/Clip.h"

#include <QCryptographicHash>

#include <array>
#include <cmath>
#include <memory>
#include <openssl/evp.h>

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
    const char kindByte = static_cast<char>(rawValue(payload.kind));
    const QByteArray type = payload.type.toUtf8();
    const char separator = 0;
    const std::array<QByteArrayView, 4> parts{QByteArrayView(&kindByte, 1), type, QByteArrayView(&separator, 1),
                                              payload.data};
    // libcrypto uses the processor's SHA instructions: a 16 MiB image takes about 15 ms to
    // digest there against some 180 ms in Qt's portable code, on the thread that stores it.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    bool hashed = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    for (const QByteArrayView part : parts)
        hashed = hashed && EVP_DigestUpdate(context.get(), part.data(), size_t(part.size())) == 1;
    QByteArray result(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (hashed && EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(result.data()), &length) == 1) {
        result.truncate(int(length));
        return result;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArrayView part : parts)
        hash.addData(part);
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

double toStoredTime(const QDateTime& time)
{
    return static_cast<double>(time.toMSecsSinceEpoch()) / 1000.0 - storedTimeBase;
}

QDateTime fromStoredTime(double seconds)
{
    const double msecs = std::round((seconds + storedTimeBase) * 1000.0);
    // A damaged row may hold any REAL: outside the range of qint64 the cast would be undefined.
    constexpr double msecsLimit = 9.2e18;
    if (!std::isfinite(msecs) || msecs <= -msecsLimit || msecs >= msecsLimit)
        return {};
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecs), Qt::UTC);
}

} // namespace brimlet
