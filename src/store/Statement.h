// SPDX-License-Identifier: MIT
#pragma once

#include <sqlite3.h>

#include <string_view>

namespace brimlet {

// One compiled statement, finalized when it goes out of scope.
class Statement final {
public:
    // Compiles the first statement of sql; check isValid().
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True when the text compiled to a statement.
    bool isValid() const { return m_statement != nullptr; }
    // The compiled statement.
    sqlite3_stmt* handle() const { return m_statement; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace brimlet
