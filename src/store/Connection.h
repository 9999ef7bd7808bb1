// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <sqlite3.h>

#include <array>
#include <string_view>

namespace brimlet::connection {

// How every connection to the history file is opened and configured, kept in one place so
// that a second connection (a reader on another thread) behaves as the store's own does.

// Read-write, create, private cache.
inline constexpr int readWriteFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_PRIVATECACHE;
// Another program holding the file is waited on this long per statement.
inline constexpr int busyTimeoutMilliseconds = 1000;
// Deleted content is overwritten, the rollback journal removed after each transaction,
// temporary tables kept in memory. No memory map: a file truncated or failing under a
// mapping raises SIGBUS instead of returning an error.
inline constexpr std::array<std::string_view, 4> pragmas{
    "PRAGMA page_size = 65536",
    "PRAGMA secure_delete = ON",
    "PRAGMA journal_mode = DELETE",
    "PRAGMA temp_store = MEMORY",
};

// Opens the file with the flags, or none with the SQLite result code in *resultCode.
// The busy timeout is set; the pragmas are not run yet (configure does that).
sqlite3* open(const QString& path, int flags, int* resultCode);
// Runs the pragmas in order; SQLITE_OK or the extended result code of the first failure.
int configure(sqlite3* db);

} // namespace brimlet::connection
