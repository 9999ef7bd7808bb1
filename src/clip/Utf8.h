// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace brimlet {

// The text of strictly valid UTF-8 bytes, or none: an invalid sequence fails instead of
// becoming U+FFFD, and an initial byte order mark stays part of the text. Stored text and
// text written back to a board are read through it, so both take the same bytes alike.
std::optional<QString> strictUtf8(QByteArrayView bytes);

} // namespace brimlet
