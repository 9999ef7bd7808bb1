// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace brimlet::testing {

// A frame's fixed prefix as raw bytes (magic, version, kind, reserved, the two lengths), so a
// test can write prefixes the frame code itself would never make.
inline QByteArray framePrefix(quint8 version, quint8 kind, quint32 headerLength, quint32 bodyLength,
                              QByteArray reserved = {2, '\0'})
{
    QByteArray bytes("BRLT");
    bytes.append(char(version));
    bytes.append(char(kind));
    bytes.append(reserved);
    char length[4];
    qToBigEndian(headerLength, length);
    bytes.append(length, 4);
    qToBigEndian(bodyLength, length);
    bytes.append(length, 4);
    return bytes;
}

} // namespace brimlet::testing
