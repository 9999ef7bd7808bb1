// SPDX-License-Identifier: MIT
#pragma once

#include "store/HistoryStore.h"

namespace brimlet {

class BrimletModel;

// The model's open store for the layers that may read the store themselves: the command
// line's answers in the running copy, and tests. Null until start opens one. Views and the
// shell use the model's operations instead.
HistoryStore* storeOf(const BrimletModel& model);
// The last storage failure: the open store's last one, else why the store did not open.
StoreError lastStoreError(const BrimletModel& model);

} // namespace brimlet
