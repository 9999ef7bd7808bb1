// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The MIME names (X11 targets, Wayland offers, QMimeData formats) Brimlet reads, writes or
// recognises by name, one home for each. The image MIME types are in the table of
// PasteboardTypes beside their type identifiers.
namespace brimlet::MimeTypes {

inline constexpr QLatin1StringView plainText("text/plain");
inline constexpr QLatin1StringView utf8PlainText("text/plain;charset=utf-8");
// X11's own names for text: UTF-8, Latin-1, and whichever the owner likes.
inline constexpr QLatin1StringView utf8String("UTF8_STRING");
inline constexpr QLatin1StringView string("STRING");
inline constexpr QLatin1StringView text("TEXT");
// Every image MIME type begins so.
inline constexpr QLatin1StringView imagePrefix("image/");

inline constexpr QLatin1StringView uriList("text/uri-list");
// GNOME Files' list of copied files: "copy" or "cut", then one URI a line.
inline constexpr QLatin1StringView gnomeCopiedFiles("x-special/gnome-copied-files");
// Firefox's link: the address, a line end, the title.
inline constexpr QLatin1StringView mozUrl("text/x-moz-url");

// KDE's password-manager hint, under the two names owners give it.
inline constexpr QLatin1StringView kdePasswordManagerHint("x-kde-passwordManagerHint");
inline constexpr QLatin1StringView kdePasswordManagerHintText("text/x-kde-passwordManagerHint");

} // namespace brimlet::MimeTypes
