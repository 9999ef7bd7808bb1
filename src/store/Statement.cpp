// SPDX-License-Identifier: MIT
#include "store/Statement.h"

#include <limits>

namespace brimlet {

Statement::Statement(sqlite3* db, std::string_view sql)
{
    // sqlite3_prepare_v2 takes the length as an int, so longer text is refused before the cast
    // could change its size; m_statement stays null and isValid() returns false.
    if (db == nullptr || sql.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

} // namespace brimlet
