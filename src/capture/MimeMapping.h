// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"
#include "clip/ClipLimits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace brimlet {

// What a board reads from an owner after learning the MIME types (X11 targets) it offers.
struct FetchPlan {
    // Marker types listed by name; any one of them means nothing else is read.
    QStringList markers;
    // The password-manager hint type as offered, read before any content to learn its value
    // (hintConceals decides on it).
    std::optional<QString> hint;
    // Content types in the order they are read, each with its size limit.
    QList<QPair<QString, qsizetype>> content;
};

// The types and items a board publishes for one owner.
struct MappedContent {
    QStringList types;
    PasteboardItems items;
    std::optional<NotTaken> notTaken; // set only when items is empty
};

// One MIME type (X11 target) offered while we own the clipboard, with its bytes.
struct OfferedType {
    QByteArray name;
    QByteArray data;
    bool operator==(const OfferedType&) const = default;
};

// The one translation between MIME types (X11 targets, Wayland offers, dropped QMimeData
// formats) and the reader's type identifiers, kept free of any display protocol so every
// board maps alike and it can be tested on its own.
namespace MimeMapping {

// What is read of each type at most: text and images as much as a clip holds, a uri-list
// room for many paths, a hint or a source string a little.
inline constexpr qsizetype textLimit = ClipLimits::maxTextBytes;
inline constexpr qsizetype uriListLimit = 2 * ClipLimits::mebibyte;
inline constexpr qsizetype imageLimit = ClipLimits::maxContentBytes;
inline constexpr qsizetype smallLimit = 4096;

// Decides what to read from an owner offering these MIME types.
FetchPlan plan(const QStringList& offered);

// Whether plan looks at a MIME type at all (one it reads, or a marker or hint it notes); an
// offer's other types can be passed over as they arrive, at the cost of a hash lookup.
bool isPlanned(QByteArrayView mime);

// The types and items for the MIME types that were read (name to bytes). A uri-list of N
// entries gives N items; text and images join the first item.
MappedContent map(const QHash<QString, QByteArray>& fetched);
// The same, telling why nothing was taken from an owner offering these types under this
// plan: the first planned type over its limit (oversized: type to its size, 0 when only
// known to be over), else the first offered MIME type when the plan reads no content.
MappedContent map(const QHash<QString, QByteArray>& fetched, const QStringList& offered, const FetchPlan& plan,
                  const QHash<QString, qint64>& oversized);

// The content published when the owner lists marker types: the markers alone, no items.
MappedContent markersOnly(const QStringList& markers);

// The MIME types to offer for written items. A selection holds one item: several file
// items become one uri-list with their paths joined by newlines as text, otherwise the
// first item is offered. Empty when nothing can be offered.
QList<OfferedType> served(const PasteboardItems& items);

// A board's own copy of written items, published as its snapshot so nothing a caller
// keeps can change it under a reader.
MappedContent copied(const PasteboardItems& items);

} // namespace MimeMapping

} // namespace brimlet
