// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"
#include "capture/FrontmostApp.h"
#include "clip/Clip.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

namespace brimlet {

class Clipboard;
class PasteboardItem;
class RunningApplications;

// A read gives up on a pasteboard with more items than this.
inline constexpr qsizetype maxReadItems = 64;
// Total size of the data of the payloads one read keeps (32 MiB).
inline constexpr qint64 maxReadBytes = 0x2000000;

// What a read found.
struct ReadOutcome {
    enum class Kind {
        none,     // nothing is to be recorded
        noAccess, // content was listed but withheld, or an item's source string was withheld
        payloads, // a non-empty list of payloads in item order
    };
    Kind kind = Kind::none;
    QList<ClipPayload> payloads;
    // none: why content that was offered is not kept (over a size limit, or of a type the
    // history does not keep); absent for a change that is not to be kept at all.
    std::optional<NotTaken> notTaken;

    bool operator==(const ReadOutcome&) const = default;
};

// Turns what is on a board into payloads, one per item with usable content: applies the
// privacy markers and exclusions, attributes each payload to a source application, bounds
// its work and gives up when the change count moves away from change. asFiles (drops)
// makes file URLs file clips, preferred over anything else in an item. Never writes to the
// board. Main thread.
ReadOutcome read(const Clipboard& board, qint64 change, const FrontmostApp& frontmost, const QSet<QString>& excluded,
                 bool asFiles, const RunningApplications& running);

// One item's payload, or none. Sets sawData as soon as the item hands over a string or data
// for a content type it is asked for, whether or not a payload results.
std::optional<ClipPayload> readItem(const PasteboardItem& item, bool asFiles, bool& sawData);

// What readFileURL makes of a valid file URL.
enum class FileURLChoice { fileClip, text };

// The item's "public.file-url" as a file clip or as a text clip holding its path, or none
// when the URL is absent, malformed, not a local file or names a remote host.
std::optional<ClipPayload> readFileURL(const PasteboardItem& item, FileURLChoice choice, bool& sawData);

// The link a copied text stands for: a whole http or https address with a host and no
// whitespace anywhere; none for anything else.
std::optional<QUrl> linkURL(const QString& text);

} // namespace brimlet
