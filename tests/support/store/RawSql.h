// SPDX-License-Identifier: MIT
#pragma once

#include "store/HistoryStore.h"

#include <QList>

#include <string_view>

namespace brimlet {

// The tests' door to a store's statement layer: raw SQL for setting up or inspecting what no
// history operation reaches (old layouts, damaged rows, held locks, query plans). Only tests
// and benchmarks include it; the product runs no SQL outside the store.
class RawSql final {
public:
    // Runs one statement to completion, stepping past any rows.
    static Result<void> execute(HistoryStore& store, std::string_view sql, const QList<Binding>& bindings = {})
    {
        return store.execute(sql, bindings);
    }
    // Runs one statement and calls onRow for every result row.
    static Result<void> queryRows(HistoryStore& store, std::string_view sql, const QList<Binding>& bindings,
                                  const HistoryStore::RowCallback& onRow)
    {
        return store.queryRows(sql, bindings, onRow);
    }
};

} // namespace brimlet
