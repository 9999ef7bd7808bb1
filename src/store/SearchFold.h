// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brimlet {

// Folds text for the history search so that a plain byte search ignores case and
// diacritics: Unicode case folding (Turkic rules for tr and az), compatibility
// decomposition, nonspacing and enclosing marks removed. Every step works per code point,
// so text folds piece by piece; ASCII folds through a table without calling ICU, and the
// folded form of each other code point is computed once per SearchFold and remembered.
// Not thread-safe; one instance per statement.
class SearchFold final {
public:
    // Which case-folding rules apply.
    enum class CaseRules { standard, turkic };

    // Turkic for the languages tr and az (in any locale name such as "tr_TR" or "az-Latn"),
    // standard otherwise.
    static CaseRules rulesForLanguage(const QString& language);
    // The rules of the default locale's language.
    static CaseRules defaultRules();

    explicit SearchFold(CaseRules rules = CaseRules::standard);

    // Folds utf8 into buffer and returns the folded bytes, which sit at its start; invalid
    // sequences read as U+FFFD. The buffer only grows, so one reused buffer stops allocating.
    std::string_view foldInto(std::string_view utf8, std::string& buffer);
    // Folds utf8 after the first `kept` bytes of buffer and returns the whole folded front:
    // text folds piece by piece, so folding two pieces this way equals folding them joined,
    // as long as no code point is cut between them.
    std::string_view foldAppend(std::string_view utf8, std::string& buffer, size_t kept);
    // The folded UTF-8 of utf8.
    std::string fold(std::string_view utf8);
    // True when the folded needle occurs in the folded haystack. An empty needle finds nothing.
    static bool find(std::string_view foldedHaystack, std::string_view foldedNeedle);

private:
    class Writer;
    void appendCodePoint(char32_t codePoint, Writer& out);
    static std::string foldWithIcu(char32_t codePoint, CaseRules rules);

    // Where a code point's folded bytes sit in m_arena.
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = unknownLength;
    };
    static constexpr std::uint32_t unknownLength = 0xFFFFFFFF;

    CaseRules m_rules;
    std::string m_arena;
    // Code points above U+07FF, by hash; the two-byte ones come from a table made once.
    std::unordered_map<char32_t, Span> m_folded;
};

} // namespace brimlet
