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

// The bytes of a value as they are, text or blob, without a conversion or a copy.
std::string_view bytesOf(sqlite3_value* value)
{
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
    const int size = sqlite3_value_bytes(value);
    if (bytes == nullptr || size <= 0)
        return {};
    return std::string_view(bytes, static_cast<size_t>(size));
}

// brimlet_contains(haystack, needle), and brimlet_contains(head, body, needle) searching
// head and body as one text: the listing's search passes a clip's content as the body so the
// content is neither cast nor copied into one joined string first.
void contains(sqlite3_context* context, int argumentCount, sqlite3_value** arguments)
{
    const int needleArgument = argumentCount - 1;
    for (int i = 0; i < argumentCount; ++i) {
        if (sqlite3_value_type(arguments[i]) == SQLITE_NULL) {
            sqlite3_result_int(context, 0);
            return;
        }
    }
    std::unique_ptr<NeedleState> created;
    auto* state = static_cast<NeedleState*>(sqlite3_get_auxdata(context, needleArgument));
    if (state == nullptr) {
        const auto* rules = static_cast<const SearchFold::CaseRules*>(sqlite3_user_data(context));
        created = std::make_unique<NeedleState>(*rules);
        created->needle = created->fold.fold(textOf(arguments[needleArgument]));
        state = created.get();
    }
    std::string_view folded = state->fold.foldInto(textOf(arguments[0]), state->haystack);
    if (argumentCount == 3)
        folded = state->fold.foldAppend(bytesOf(arguments[1]), state->haystack, folded.size());
    sqlite3_result_int(context, SearchFold::find(folded, state->needle) ? 1 : 0);
    // SQLite may destroy the state inside this call, so it is handed over last.
    if (created)
        sqlite3_set_auxdata(context, needleArgument, created.release(),
                            [](void* p) { delete static_cast<NeedleState*>(p); });
}

} // namespace

bool registerSearchFunction(sqlite3* db, SearchFold::CaseRules rules)
{
    const void* userData = rules == SearchFold::CaseRules::turkic ? &turkicRules : &standardRules;
    for (const int arguments : {2, 3}) {
        if (sqlite3_create_function_v2(db, "brimlet_contains", arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       const_cast<void*>(userData), contains, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace brimlet
