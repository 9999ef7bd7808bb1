// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace brimlet {

// Turns the bytes given to "brimlet add" into payloads the way a drop is read: through a
// board over the bytes under their MIME type, with the reader's payload rules and limits
// (text and images within ClipLimits, images readable, one file or link clip per entry of
// a text/uri-list). Nothing is attributed to a source application.
namespace intake {

// The MIME type of bytes given without one: an image type recognised by its content, else
// UTF-8 text; empty when the bytes are neither (not valid UTF-8).
QString guessMimeType(const QByteArray& bytes);
// The payloads the bytes make under the MIME type; empty when nothing is acceptable.
QList<ClipPayload> payloads(const QByteArray& bytes, const QString& mimeType);

} // namespace intake

} // namespace brimlet
