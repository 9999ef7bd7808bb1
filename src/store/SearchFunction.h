// SPDX-License-Identifier: MIT
#pragma once

#include "store/SearchFold.h"

struct sqlite3;

namespace brimlet {

// Registers brimlet_contains(haystack, needle) on the connection: 1 when the haystack
// contains the needle ignoring case and diacritics under the given case rules, 0 otherwise
// or when either argument is NULL. Two arguments, UTF-8, deterministic, scalar. The
// folded needle is kept with the statement, so each row folds only its haystack. A
// three-argument form (head, body, needle) searches head and body joined, reading the body's
// bytes as they are stored (text or blob).
bool registerSearchFunction(sqlite3* db, SearchFold::CaseRules rules);

} // namespace brimlet
