// SPDX-License-Identifier: MIT
#include "store/SearchFunction.h"

#include <sqlite3.h>

#include <memory>
#include <string>

namespace brimlet {

namespace {

// What one statement keeps between rows: the folded needle, the fold with its remembered
// code points, and the haystack buffer reused for every row.
struct NeedleState {
    explicit NeedleState(SearchFold::CaseRules rules)
        : fold(rules)
    {
    }
    SearchFold fold;
    std::string needle;
    std::string haystack; // reused for every row; only its front holds the current row
};

// The rules live in the function's registration; these two constants are what it points at.
constexpr SearchFold::CaseRules standardRules = SearchFold::CaseRules::standard;
constexpr SearchFold::CaseRules turkicRules = SearchFold::CaseRules::turkic;

std::string_view textOf(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    if (text == nullptr || size <= 0)
        return {};
    return std::string_view(text, static_cast<size_t>(size));
}

void contains(sqlite3_context* context, int argumentCount, sqlite3_value** arguments)
{
    if (argumentCount != 2 || sqlite3_value_type(arguments[0]) == SQLITE_NULL ||
        sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    std::unique_ptr<NeedleState> created;
    auto* state = static_cast<NeedleState*>(sqlite3_get_auxdata(context, 1));
    if (state == nullptr) {
        const auto* rules = static_cast<const SearchFold::CaseRules*>(sqlite3_user_data(context));
        created = std::make_unique<NeedleState>(*rules);
        created->needle = created->fold.fold(textOf(arguments[1]));
        state = created.get();
    }
    const std::string_view haystack = textOf(arguments[0]);
    const std::string_view folded = state->fold.foldInto(haystack, state->haystack);
    sqlite3_result_int(context, SearchFold::find(folded, state->needle) ? 1 : 0);
    // SQLite may destroy the state inside this call, so it is handed over last.
    if (created)
        sqlite3_set_auxdata(context, 1, created.release(), [](void* p) { delete static_cast<NeedleState*>(p); });
}

} // namespace

bool registerSearchFunction(sqlite3* db, SearchFold::CaseRules rules)
{
    const void* userData = rules == SearchFold::CaseRules::turkic ? &turkicRules : &standardRules;
    return sqlite3_create_function_v2(db, "brimlet_contains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                      const_cast<void*>(userData), contains, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace brimlet
