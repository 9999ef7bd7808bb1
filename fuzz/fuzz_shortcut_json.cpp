// SPDX-License-Identifier: MIT
// The stored shortcut's JSON: anything read back writes out as a form that reads back the same.
#include "FuzzSupport.h"
#include "shortcut/HistoryShortcut.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brimlet::fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace brimlet;
    const std::optional<HistoryShortcut> shortcut = HistoryShortcut::fromJson(fuzz::bytes(data, size));
    if (!shortcut)
        return 0;
    fuzz::check(HistoryShortcut::fromJson(shortcut->toJson()) == shortcut);
    fuzz::check(shortcut->displayText().endsWith(shortcut->key));
    return 0;
}
