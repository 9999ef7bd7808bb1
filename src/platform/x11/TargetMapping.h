// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace brimlet {

// What the board fetches from an owner after reading its TARGETS.
struct FetchPlan {
    // Marker targets listed by name; any one of them means nothing else is fetched.
    QStringList markers;
    // The password-manager hint target, fetched before any content to learn its value.
    std::optional<QString> hint;
    // Content targets in the order they are fetched, each with its size limit.
    QList<QPair<QString, qsizetype>> content;
};

// The types and items a board publishes for one owner.
struct MappedContent {
    QStringList types;
    PasteboardItems items;
};

// One target served while we own CLIPBOARD.
struct ServedTarget {
    QByteArray name;
    QByteArray data;
    bool operator==(const ServedTarget&) const = default;
};

// The translation between X11 selection targets and the reader's type identifiers, kept
// free of xcb so it can be tested on its own.
namespace TargetMapping {

inline constexpr qsizetype textLimit = 1024 * 1024;
inline constexpr qsizetype uriListLimit = 2 * 1024 * 1024;
inline constexpr qsizetype imageLimit = 16 * 1024 * 1024;
inline constexpr qsizetype smallLimit = 4096;

// Decides what to fetch for an owner offering these targets.
FetchPlan plan(const QStringList& targets);

// Whether the password-manager hint's value asks to keep the content out of histories.
bool isSecretHint(const QByteArray& value);

// The types and items for the targets that were fetched (target name to bytes). A
// uri-list of N entries gives N items; text and images join the first item.
MappedContent map(const QHash<QString, QByteArray>& fetched);

// The content published when the owner lists marker targets: the markers alone, no items.
MappedContent markersOnly(const QStringList& markers);

// The targets to serve for written items. X11 holds one item: several file items become
// one uri-list with their paths joined by newlines as text, otherwise the first item is
// served. Empty when nothing can be served.
QList<ServedTarget> served(const PasteboardItems& items);

} // namespace TargetMapping

} // namespace brimlet
