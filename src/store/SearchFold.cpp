// SPDX-License-Identifier: MIT
#include "store/SearchFold.h"

#include <QLocale>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brimlet {

namespace {

constexpr std::uint64_t highBits = 0x8080808080808080ULL;
// The word-at-a-time code takes the lowest lane of a loaded word as the first byte in memory.
static_assert(std::endian::native == std::endian::little);

// Lower-cases eight ASCII bytes at once: a byte is upper case when adding 63 sets its high
// bit (it is at least 'A') and adding 37 does not (it is below '[').
std::uint64_t lowerAsciiWord(std::uint64_t word)
{
    const std::uint64_t atLeastA = word + 0x3F3F3F3F3F3F3F3FULL;
    const std::uint64_t atLeastBracket = word + 0x2525252525252525ULL;
    return word | (((atLeastA & ~atLeastBracket) & highBits) >> 2);
}

char lowerAscii(char byte)
{
    return (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte + ('a' - 'A')) : byte;
}

// The high bit set in the lowest byte equal to value; bits above it may be set falsely
// (the subtraction borrows), which is harmless when only the lowest set bit is used.
std::uint64_t equalBytes(std::uint64_t word, char value)
{
    const std::uint64_t zeroWhereEqual = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(value));
    return (zeroWhereEqual - 0x0101010101010101ULL) & ~zeroWhereEqual & highBits;
}

// How often a folded byte turns up in ordinary text, higher for more often; only the order matters.
int byteCommonness(char byte)
{
    static constexpr std::string_view lettersByFrequency = "etaoinshrdlcumwfgypbvkjxqz";
    const auto value = static_cast<unsigned char>(byte);
    if (value == ' ')
        return 100;
    if (const size_t rank = lettersByFrequency.find(byte); rank != std::string_view::npos)
        return 90 - static_cast<int>(rank * 3);
    if (value >= 0x80) // lead and continuation bytes of every letter outside ASCII
        return 40;
    if (byte >= '0' && byte <= '9')
        return 30;
    if (byte == '\n' || byte == ',' || byte == '.')
        return 50;
    return 10;
}

void appendUtf8(char32_t codePoint, std::string& out)
{
    std::array<std::uint8_t, 4> bytes{};
    int32_t length = 0;
    UBool failed = false;
    U8_APPEND(bytes.data(), length, 4, static_cast<UChar32>(codePoint), failed);
    if (!failed)
        out.append(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(length));
}

} // namespace

SearchFold::CaseRules SearchFold::rulesForLanguage(const QString& language)
{
    const QString code = language.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    if (code == QLatin1String("tr") || code == QLatin1String("az"))
        return CaseRules::turkic;
    return CaseRules::standard;
}

SearchFold::CaseRules SearchFold::defaultRules()
{
    return rulesForLanguage(QLocale().name());
}

SearchFold::SearchFold(CaseRules rules)
    : m_rules(rules)
{
}

namespace {

// The folded bytes of one two-byte code point, padded so one 16-byte copy moves them.
struct TwoByteFold {
    std::array<char, 15> bytes{};
    std::uint8_t length = 0;
};
constexpr std::uint8_t tooLong = 0xFF;
using TwoByteTable = std::array<TwoByteFold, 0x800 - 0x80>;

} // namespace

// U+0080 to U+07FF (Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic…) folded once per
// process and case rules, so the common letters outside ASCII cost a table read.
static const TwoByteTable& twoByteTable(SearchFold::CaseRules rules,
                                        std::string (*fold)(char32_t, SearchFold::CaseRules))
{
    const auto make = [fold](SearchFold::CaseRules tableRules) {
        auto table = std::make_unique<TwoByteTable>();
        for (char32_t codePoint = 0x80; codePoint < 0x800; ++codePoint) {
            const std::string folded = fold(codePoint, tableRules);
            TwoByteFold& entry = (*table)[codePoint - 0x80];
            if (folded.size() > entry.bytes.size()) {
                entry.length = tooLong;
                continue;
            }
            std::memcpy(entry.bytes.data(), folded.data(), folded.size());
            entry.length = static_cast<std::uint8_t>(folded.size());
        }
        return table;
    };
    if (rules == SearchFold::CaseRules::turkic) {
        static const std::unique_ptr<TwoByteTable> turkic = make(SearchFold::CaseRules::turkic);
        return *turkic;
    }
    static const std::unique_ptr<TwoByteTable> standard = make(SearchFold::CaseRules::standard);
    return *standard;
}

// Appends to the front of a buffer that grows but never shrinks, so a buffer reused for
// every row is neither reallocated nor cleared.
class SearchFold::Writer final {
public:
    Writer(std::string& buffer, size_t used, size_t expected)
        : m_buffer(buffer)
        , m_used(used)
    {
        if (m_buffer.size() < used + expected)
            m_buffer.resize(used + expected);
    }

    // Room for count more bytes; advance() then keeps as many of them as were filled.
    char* room(size_t count)
    {
        if (m_used + count > m_buffer.size()) [[unlikely]]
            grow(count);
        return m_buffer.data() + m_used;
    }
    void advance(size_t count) { m_used += count; }
    void append(const char* bytes, size_t count)
    {
        std::memcpy(room(count), bytes, count);
        m_used += count;
    }
    void append(char byte)
    {
        *room(1) = byte;
        ++m_used;
    }
    std::string_view written() const { return std::string_view(m_buffer.data(), m_used); }

private:
    [[gnu::noinline]] void grow(size_t count) { m_buffer.resize(std::max(m_buffer.size() * 2, m_used + count)); }

    std::string& m_buffer;
    size_t m_used = 0;
};

std::string SearchFold::fold(std::string_view utf8)
{
    std::string buffer;
    return std::string(foldInto(utf8, buffer));
}

std::string_view SearchFold::foldInto(std::string_view utf8, std::string& buffer)
{
    return foldAppend(utf8, buffer, 0);
}

std::string_view SearchFold::foldAppend(std::string_view utf8, std::string& buffer, size_t kept)
{
    Writer out(buffer, std::min(kept, buffer.size()), utf8.size() + 16);
    const bool turkic = m_rules == CaseRules::turkic;
    const TwoByteTable& twoByte = twoByteTable(m_rules, &SearchFold::foldWithIcu);
    const char* data = utf8.data();
    const size_t size = utf8.size();
    size_t i = 0;
    while (i < size) {
        // Plain ASCII prose goes 32 bytes at a time, which the compiler turns into vector code;
        // the bytes up to the first one that needs more than a lower-case table are kept: a
        // byte outside ASCII, or under Turkic rules an I, which folds to dotless ı.
        if (i + 32 <= size) {
            std::array<std::uint64_t, 4> words;
            std::memcpy(words.data(), data + i, 32);
            std::array<std::uint64_t, 4> special{};
            for (size_t w = 0; w < 4; ++w)
                special[w] = (words[w] & highBits) | (turkic ? equalBytes(words[w], 'I') : 0);
            for (std::uint64_t& word : words)
                word = lowerAsciiWord(word);
            // Lanes at and after the first special byte may come out wrong; they are not kept.
            std::memcpy(out.room(32), words.data(), 32);
            size_t plain = 32;
            for (size_t w = 0; w < 4; ++w) {
                if (special[w] != 0) {
                    plain = w * 8 + static_cast<size_t>(std::countr_zero(special[w])) / 8;
                    break;
                }
            }
            out.advance(plain);
            i += plain;
            if (plain == 32)
                continue;
        } else if (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            std::uint64_t special = word & highBits;
            if (turkic)
                special |= equalBytes(word, 'I');
            const std::uint64_t lowered = lowerAsciiWord(word);
            std::memcpy(out.room(8), &lowered, 8);
            const size_t plain = special == 0 ? 8 : static_cast<size_t>(std::countr_zero(special)) / 8;
            out.advance(plain);
            i += plain;
            if (plain == 8)
                continue;
        }
        if (i >= size)
            break;
        const auto lead = static_cast<unsigned char>(data[i]);
        if (lead < 0x80) {
            if (turkic && lead == 'I')
                out.append("\xC4\xB1", 2);
            else
                out.append(lowerAscii(static_cast<char>(lead)));
            ++i;
            continue;
        }
        // A well-formed two-byte letter: one table read and one copy.
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size && (static_cast<unsigned char>(data[i + 1]) & 0xC0) == 0x80) {
            const char32_t codePoint = ((lead & 0x1FU) << 6) | (static_cast<unsigned char>(data[i + 1]) & 0x3FU);
            const TwoByteFold& entry = twoByte[codePoint - 0x80];
            if (entry.length != tooLong) [[likely]] {
                std::memcpy(out.room(sizeof(TwoByteFold)), &entry, sizeof(TwoByteFold));
                out.advance(entry.length);
                i += 2;
                continue;
            }
        }
        // A code point is at most four bytes; a window of four keeps the index arithmetic in int32_t.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data + i);
        const int32_t window = static_cast<int32_t>(std::min<size_t>(4, size - i));
        int32_t used = 0;
        UChar32 codePoint = 0;
        U8_NEXT(bytes, used, window, codePoint);
        if (codePoint < 0)
            codePoint = 0xFFFD;
        appendCodePoint(static_cast<char32_t>(codePoint), out);
        i += static_cast<size_t>(used);
    }
    return out.written();
}

void SearchFold::appendCodePoint(char32_t codePoint, Writer& out)
{
    Span* span = &m_folded[codePoint];
    if (span->length == unknownLength) {
        const std::string folded = foldWithIcu(codePoint, m_rules);
        span->offset = static_cast<std::uint32_t>(m_arena.size());
        span->length = static_cast<std::uint32_t>(folded.size());
        m_arena.append(folded);
    }
    out.append(m_arena.data() + span->offset, span->length);
}

std::string SearchFold::foldWithIcu(char32_t codePoint, CaseRules rules)
{
    std::string unchanged;
    appendUtf8(codePoint, unchanged);

    const uint32_t options = rules == CaseRules::turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT;
    std::array<UChar, 2> source{};
    int32_t sourceLength = 0;
    UBool failed = false;
    U16_APPEND(source.data(), sourceLength, 2, static_cast<UChar32>(codePoint), failed);
    if (failed)
        return unchanged;

    UErrorCode status = U_ZERO_ERROR;
    std::array<UChar, 32> folded{};
    const int32_t foldedLength = u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), source.data(),
                                               sourceLength, options, &status);
    const UNormalizer2* nfkd = unorm2_getNFKDInstance(&status);
    std::array<UChar, 128> decomposed{};
    const int32_t decomposedLength = U_SUCCESS(status)
                                         ? unorm2_normalize(nfkd, folded.data(), foldedLength, decomposed.data(),
                                                            static_cast<int32_t>(decomposed.size()), &status)
                                         : 0;
    if (U_FAILURE(status))
        return unchanged;

    // Decomposition can yield letters that fold again (ℌ gives H), so the bare letters fold once more.
    std::array<UChar, 128> bare{};
    int32_t bareLength = 0;
    for (int32_t i = 0; i < decomposedLength;) {
        UChar32 c = 0;
        U16_NEXT(decomposed.data(), i, decomposedLength, c);
        const int8_t category = u_charType(c);
        if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK)
            continue;
        U16_APPEND(bare.data(), bareLength, static_cast<int32_t>(bare.size()), c, failed);
    }
    std::array<UChar, 256> refolded{};
    const int32_t refoldedLength = u_strFoldCase(refolded.data(), static_cast<int32_t>(refolded.size()), bare.data(),
                                                 bareLength, options, &status);
    std::array<char, 1024> utf8{};
    int32_t utf8Length = 0;
    u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &utf8Length, refolded.data(), refoldedLength, &status);
    if (U_FAILURE(status) || failed)
        return unchanged;
    return std::string(utf8.data(), static_cast<size_t>(utf8Length));
}

bool SearchFold::find(std::string_view foldedHaystack, std::string_view foldedNeedle)
{
    if (foldedNeedle.empty() || foldedNeedle.size() > foldedHaystack.size())
        return false;
    const char* base = foldedHaystack.data();
    if (foldedNeedle.size() == 1)
        return std::memchr(base, foldedNeedle[0], foldedHaystack.size()) != nullptr;
    // Candidates are the starts where the needle's two rarest bytes both sit at their places,
    // tested 16 starts at a time; in prose two rare letters leave few candidates to compare.
    size_t rare = 0;
    for (size_t i = 1; i < foldedNeedle.size(); ++i) {
        if (byteCommonness(foldedNeedle[i]) < byteCommonness(foldedNeedle[rare]))
            rare = i;
    }
    size_t second = rare == 0 ? 1 : 0;
    for (size_t i = 0; i < foldedNeedle.size(); ++i) {
        if (i != rare && byteCommonness(foldedNeedle[i]) < byteCommonness(foldedNeedle[second]))
            second = i;
    }
    const size_t lastStart = foldedHaystack.size() - foldedNeedle.size();
    const auto matchesAt = [&](size_t start) {
        return std::memcmp(base + start, foldedNeedle.data(), foldedNeedle.size()) == 0;
    };
    size_t start = 0;
    size_t misses = 0;
#if defined(__SSE2__)
    const __m128i rareByte = _mm_set1_epi8(foldedNeedle[rare]);
    const __m128i secondByte = _mm_set1_epi8(foldedNeedle[second]);
    for (; start + 15 <= lastStart; start += 16) {
        const __m128i atRare = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + start + rare));
        const __m128i atSecond = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + start + second));
        auto candidates = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atRare, rareByte), _mm_cmpeq_epi8(atSecond, secondByte))));
        while (candidates != 0) {
            if (matchesAt(start + static_cast<size_t>(std::countr_zero(candidates))))
                return true;
            candidates &= candidates - 1;
            ++misses;
        }
        // A needle made of the text's own commonest bytes: memmem never does worse.
        if (misses > 64 + start / 16) [[unlikely]]
            return memmem(base + start, foldedHaystack.size() - start, foldedNeedle.data(), foldedNeedle.size()) !=
                   nullptr;
    }
#endif
    for (; start <= lastStart; ++start) {
        if (base[start + rare] == foldedNeedle[rare] && base[start + second] == foldedNeedle[second] &&
            matchesAt(start))
            return true;
    }
    return false;
}

} // namespace brimlet
