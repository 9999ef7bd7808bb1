// SPDX-License-Identifier: MIT
#include "store/Connection.h"

#include <string>

namespace brimlet::connection {

sqlite3* open(const QString& path, int flags, int* resultCode)
{
    const QByteArray encoded = path.toUtf8();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(encoded.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK || db == nullptr) {
        // A failed open usually still leaves a handle holding the detailed code, so it is read
        // before the close. Closing a null handle does nothing.
        if (resultCode)
            *resultCode = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMilliseconds);
    if (resultCode)
        *resultCode = SQLITE_OK;
    return db;
}

int configure(sqlite3* db)
{
    for (const std::string_view pragma : pragmas) {
        const std::string text(pragma);
        if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return sqlite3_extended_errcode(db);
    }
    return SQLITE_OK;
}

} // namespace brimlet::connection
