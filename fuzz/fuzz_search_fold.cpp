// SPDX-License-Identifier: MIT
// The search fold over any bytes, checked against simple references: on ASCII it is plain
// lower-casing (I to dotless ı under Turkic rules), it folds piece by piece at code point
// starts, a warm cache folds as a cold one, and find agrees with a plain substring search.
#include "FuzzSupport.h"
#include "store/SearchFold.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using brimlet::SearchFold;
using brimlet::fuzz::check;

std::string referenceAsciiFold(std::string_view text, bool turkic)
{
    std::string folded;
    for (const char c : text) {
        if (turkic && c == 'I')
            folded += "\xC4\xB1";
        else if (c >= 'A' && c <= 'Z')
            folded += static_cast<char>(c - 'A' + 'a');
        else
            folded += c;
    }
    return folded;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the rules and where the text is cut; the rest is the haystack,
    // then after a 0x1E byte the needle.
    if (size < 1)
        return 0;
    const bool turkic = data[0] & 1;
    const SearchFold::CaseRules rules = turkic ? SearchFold::CaseRules::turkic : SearchFold::CaseRules::standard;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t separator = input.find('\x1e');
    const std::string_view haystack = input.substr(0, separator);
    const std::string_view needle =
        separator == std::string_view::npos ? std::string_view() : input.substr(separator + 1);

    SearchFold fold(rules);
    const std::string folded = fold.fold(haystack);
    if (isAscii(haystack))
        check(folded == referenceAsciiFold(haystack, turkic));

    // A long-lived fold, whose cache already holds other inputs' code points, and a dirty,
    // larger reused buffer give the same bytes.
    static SearchFold warmStandard(SearchFold::CaseRules::standard);
    static SearchFold warmTurkic(SearchFold::CaseRules::turkic);
    static std::string reused(4096, '#');
    check((turkic ? warmTurkic : warmStandard).foldInto(haystack, reused) == folded);

    const size_t cut = haystack.empty() ? 0 : (static_cast<size_t>(data[0]) >> 1) % (haystack.size() + 1);
    if (cut == haystack.size() || !isContinuation(haystack[cut])) {
        SearchFold pieces(rules);
        check(pieces.fold(haystack.substr(0, cut)) + pieces.fold(haystack.substr(cut)) == folded);
    }

    const std::string foldedNeedle = fold.fold(needle);
    const bool expected = !foldedNeedle.empty() && folded.find(foldedNeedle) != std::string::npos;
    check(SearchFold::find(folded, foldedNeedle) == expected);
    // Searching raw bytes must behave too: find never reads outside either view.
    check(SearchFold::find(haystack, needle) == (!needle.empty() && haystack.find(needle) != std::string_view::npos));
    return 0;
}
