// SPDX-License-Identifier: MIT
#include "clip/Utf8.h"

#include <QStringDecoder>

namespace brimlet {

// Stateless decoding counts a sequence cut off at the end of bytes as an error too, rather than
// holding it back for more input.
std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace brimlet
