// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"

#include <algorithm>
#include <array>
#include <string_view>

// Every SQL text over the clips table, for HistoryStore alone: the schema, its indexes and
// the statements of the history operations. The panel's order and the search condition are
// written once here and joined into the texts that use them when compiling. The schema and
// index texts are what stored files hold and compare against: they must read as before.
namespace brimlet::statements {

// The parts joined into one text with static storage, when compiling.
template <const std::string_view&... Parts>
inline constexpr auto joinedText = [] {
    std::array<char, (Parts.size() + ...)> text{};
    auto out = text.begin();
    ((out = std::copy(Parts.begin(), Parts.end(), out)), ...);
    return text;
}();
template <const std::string_view&... Parts>
inline constexpr std::string_view join{joinedText<Parts...>.data(), joinedText<Parts...>.size()};

inline constexpr std::string_view begin = "BEGIN IMMEDIATE";
inline constexpr std::string_view commit = "COMMIT";
inline constexpr std::string_view rollback = "ROLLBACK";

// --- the schema ---

inline constexpr std::string_view createTable = "CREATE TABLE IF NOT EXISTS clips ("
                                                "id TEXT PRIMARY KEY NOT NULL, "
                                                "kind INTEGER NOT NULL, "
                                                // a type identifier (ClipPayload::type)
                                                "type TEXT NOT NULL, "
                                                "data BLOB NOT NULL, "
                                                "digest BLOB NOT NULL UNIQUE, "
                                                "title TEXT NOT NULL, "
                                                "detail TEXT NOT NULL, "
                                                "captured REAL NOT NULL, "
                                                "pinned INTEGER NOT NULL DEFAULT 0, "
                                                "source_app TEXT, "
                                                "last_used REAL"
                                                ")";
inline constexpr std::string_view tableColumns = "PRAGMA table_info(clips)";
inline constexpr std::string_view addSourceColumn = "ALTER TABLE clips ADD COLUMN source_app TEXT";
inline constexpr std::string_view addLastUsedColumn = "ALTER TABLE clips ADD COLUMN last_used REAL";

// Most recently used or captured first; the id keeps clips of one instant in one order.
inline constexpr std::string_view recency = "coalesce(last_used, captured) DESC, id";
inline constexpr std::string_view pinnedFirst = "pinned DESC, ";
// The panel's order: pinned clips first, each part by recency.
inline constexpr std::string_view panelOrder = join<pinnedFirst, recency>;

inline constexpr std::string_view recentIndexHead = "CREATE INDEX IF NOT EXISTS clips_recent ON clips(";
inline constexpr std::string_view indexTail = ")";
inline constexpr std::string_view createRecentIndex = join<recentIndexHead, panelOrder, indexTail>;
// Every column the listing and the prune read, so neither walks a row's content to reach
// the small columns stored after it; readers that do not know the index never see it.
inline constexpr std::string_view rowsIndexHead = "CREATE INDEX IF NOT EXISTS clips_rows ON clips(";
inline constexpr std::string_view rowsIndexColumns =
    ", kind, captured, title, detail, source_app, last_used, length(data))";
inline constexpr std::string_view createRowsIndex = join<rowsIndexHead, panelOrder, rowsIndexColumns>;

// --- writing ---

inline constexpr std::string_view insert =
    "INSERT INTO clips (id, kind, type, data, digest, title, detail, captured, source_app)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)\n"
    "ON CONFLICT(digest) DO UPDATE SET captured = excluded.captured,\n"
    "source_app = excluded.source_app, last_used = NULL";

inline constexpr std::string_view pruneHead = "DELETE FROM clips WHERE pinned = 0 AND (captured < ? OR id IN (\n"
                                              "SELECT id FROM (\n"
                                              "SELECT id,\n"
                                              "row_number() OVER (ORDER BY ";
inline constexpr std::string_view pruneRunningSize = ") AS position,\n"
                                                     "sum(length(data)) OVER (ORDER BY ";
inline constexpr std::string_view pruneTail = " ROWS UNBOUNDED PRECEDING) AS bytes\n"
                                              "FROM clips WHERE pinned = 0 AND captured >= ?\n"
                                              ")\n"
                                              "WHERE position > ? OR bytes > ?\n"
                                              "))";
// Binds the cutoff twice, then the most clips and bytes kept.
inline constexpr std::string_view prune = join<pruneHead, recency, pruneRunningSize, recency, pruneTail>;

inline constexpr std::string_view setPinned = "UPDATE clips SET pinned = ? WHERE id = ?";
inline constexpr std::string_view remove = "DELETE FROM clips WHERE id = ?";
inline constexpr std::string_view markUsed = "UPDATE clips SET last_used = ? WHERE id = ?";
inline constexpr std::string_view clearUnpinned = "DELETE FROM clips WHERE pinned = 0";

// --- reading ---

// The columns of a listed clip, in the order the store reads them; the command line's
// listing adds the last use and the content size.
inline constexpr std::string_view clipColumns = "id, kind, captured, title, detail, pinned, source_app";
inline constexpr std::string_view select = "SELECT ";
inline constexpr std::string_view fromClips = " FROM clips";
inline constexpr std::string_view usageColumns = ", last_used, length(data)";
inline constexpr std::string_view listClips = join<select, clipColumns, fromClips>;
inline constexpr std::string_view listStoredClips = join<select, clipColumns, usageColumns, fromClips>;

// The kind whose content the search skips, an image's bytes being no text, written into the
// text as the number stored in the kind column.
inline constexpr int imageKindValue = static_cast<int>(ClipKind::image);
static_assert(imageKindValue >= 0 && imageKindValue <= 9, "one digit");
inline constexpr std::array<char, 1> imageKindDigit{char('0' + imageKindValue)};
inline constexpr std::string_view imageKind{imageKindDigit.data(), imageKindDigit.size()};

// The search reads title, detail and source and, but for images, the content, as one text
// folded by the search function; the searched text is bound last. Two forms of the one
// condition: the listing passes the content joined to the rest, which one connection reads
// fastest; the rowid ranges of a parallel search pass it as a piece of its own, uncast and
// unjoined.
inline constexpr std::string_view searchOpen = "brimlet_contains(";
inline constexpr std::string_view searchedFields = "title || ' ' || detail || ' ' || coalesce(source_app, '') || ' '";
inline constexpr std::string_view contentUnlessImage = "CASE kind WHEN ";
inline constexpr std::string_view contentJoined = " || ";
inline constexpr std::string_view contentCast = " THEN '' ELSE CAST(data AS TEXT) END, ?)";
inline constexpr std::string_view contentApart = ", ";
inline constexpr std::string_view contentUncast = " THEN '' ELSE data END, ?)";
inline constexpr std::string_view searchCondition =
    join<searchOpen, searchedFields, contentJoined, contentUnlessImage, imageKind, contentCast>;
inline constexpr std::string_view rangeSearchCondition =
    join<searchOpen, searchedFields, contentApart, contentUnlessImage, imageKind, contentUncast>;

inline constexpr std::string_view where = " WHERE ";
inline constexpr std::string_view also = " AND ";
inline constexpr std::string_view orderBy = " ORDER BY ";
inline constexpr std::string_view inPanelOrder = join<orderBy, panelOrder>;
inline constexpr std::string_view limit = " LIMIT ?";
inline constexpr std::string_view ofKind = "kind = ?";
inline constexpr std::string_view onlyPinned = "pinned != 0";
inline constexpr std::string_view byIdTail = " WHERE id = ?";

inline constexpr std::string_view rowidsHead = "SELECT rowid FROM clips WHERE ";
inline constexpr std::string_view rowidRange = " AND rowid BETWEEN ? AND ?";
// Binds the searched text, then the first and last rowid.
inline constexpr std::string_view matchingRowids = join<rowidsHead, rangeSearchCondition, rowidRange>;
// length() of a blob reads the row header only, never the overflow pages.
inline constexpr std::string_view rowSizes = "SELECT rowid, length(data) FROM clips ORDER BY rowid";
// The rowids come bound as one JSON array, so any number of them is one parameter.
inline constexpr std::string_view rowidsIn = " WHERE rowid IN (SELECT value FROM json_each(?))";
inline constexpr std::string_view listRowids = join<listClips, rowidsIn, inPanelOrder>;

inline constexpr std::string_view storedClip = join<listStoredClips, byIdTail>;
inline constexpr std::string_view payload = "SELECT type, data FROM clips WHERE id = ?";
inline constexpr std::string_view content = "SELECT data FROM clips WHERE id = ?";
// length() of a blob reads the row's header, not its overflow pages.
inline constexpr std::string_view payloadSize = "SELECT length(data) FROM clips WHERE id = ?";
inline constexpr std::string_view totals =
    "SELECT count(*), coalesce(sum(pinned != 0), 0), coalesce(sum(length(data)), 0) FROM clips";
inline constexpr std::string_view idOfDigest = "SELECT id FROM clips WHERE digest = ?";

} // namespace brimlet::statements
