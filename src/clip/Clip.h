// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace brimlet {

// The kind of a clip; the raw value is what the database's kind column and the
// first byte of the content digest hold.
enum class ClipKind { text = 1, url = 2, image = 3, file = 4 };

// The kind for a raw value, or none outside 1 to 4.
std::optional<ClipKind> clipKindFromRaw(qint64 raw);
// The raw value 1 to 4 of a kind.
int rawValue(ClipKind kind);
// All kinds in raw-value order.
const std::array<ClipKind, 4>& allClipKinds();

// Content with its bytes, as read from a pasteboard or fetched back from the store.
struct ClipPayload {
    ClipKind kind = ClipKind::text;
    // The type identifier the data was read and is written back under ("public.utf8-plain-text",
    // "public.png"): the stored format of the type column, macOS's names kept from the first
    // stored histories; boards translate MIME types to and from them (capture/MimeMapping.h).
    QString type;
    QByteArray data; // text: UTF-8 as read; file: plain absolute path; image: the file's bytes
    QString title;
    QString detail;
    std::optional<QString> sourceApp; // filled in by the reader, never by the factories

    bool operator==(const ClipPayload&) const = default;
};

// SHA-256 over the kind byte, the type's UTF-8, one 0x00 and the data: the identity under
// which the history keeps each content once. Returns the raw 32 bytes.
QByteArray digest(const ClipPayload& payload);

// One stored history entry, without its bytes. Equal when all seven fields are equal;
// lists and selections key on id alone.
struct Clip {
    QUuid id;
    ClipKind kind = ClipKind::text;
    QDateTime capturedAt;
    std::optional<QString> sourceApp;
    QString title;
    QString detail;
    bool pinned = false;

    bool operator==(const Clip&) const = default;
};

// The one formatter for clip identifiers: 36 characters, upper-case hex, 8-4-4-4-12.
// The text written at insertion and every text bound later must come from here.
QString uuidText(const QUuid& id);
// Parses the canonical form back; a null QUuid when the text is not a UUID.
QUuid uuidFromText(const QString& text);

// The stored time format: REAL seconds since 2001-01-01 00:00:00 UTC (macOS's reference
// date, kept from the first stored histories), that is Unix time minus storedTimeBase.
inline constexpr double storedTimeBase = 978307200.0;
// A time as the store writes it, and back; an invalid QDateTime for a value no time has.
double toStoredTime(const QDateTime& time);
QDateTime fromStoredTime(double seconds);

} // namespace brimlet
