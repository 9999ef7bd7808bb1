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
#include <string.h>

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
    , m_twoByte(0x800 - 0x80)
{
}

// Appends to the front of a buffer that grows but never shrinks, so a buffer reused for
// every row is neither reallocated nor cleared.
class SearchFold::Writer final {
public:
    Writer(std::string& buffer, size_t expected)
        : m_buffer(buffer)
    {
        if (m_buffer.size() < expected)
            m_buffer.resize(expected);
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
    Writer out(buffer, utf8.size() + 16);
    const bool turkic = m_rules == CaseRules::turkic;
    const char* data = utf8.data();
    const size_t size = utf8.size();
    size_t i = 0;
    while (i < size) {
        // Plain ASCII prose goes 32 bytes at a time, which the compiler turns into vector code.
        if (i + 32 <= size) {
            std::array<std::uint64_t, 4> words;
            std::memcpy(words.data(), data + i, 32);
            std::uint64_t special = (words[0] | words[1] | words[2] | words[3]) & highBits;
            if (turkic) {
                for (const std::uint64_t word : words)
                    special |= equalBytes(word, 'I');
            }
            if (special == 0) {
                for (std::uint64_t& word : words)
                    word = lowerAsciiWord(word);
                std::memcpy(out.room(32), words.data(), 32);
                out.advance(32);
                i += 32;
                continue;
            }
        }
        // Eight bytes at a time up to the first one that needs more than a lower-case table:
        // a byte outside ASCII, or under Turkic rules an I, which folds to dotless ı.
        if (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            std::uint64_t special = word & highBits;
            if (turkic)
                special |= equalBytes(word, 'I');
            // Lanes at and after the first special byte may come out wrong; they are not kept.
            const std::uint64_t lowered = lowerAsciiWord(word);
            std::memcpy(out.room(8), &lowered, 8);
            const size_t plain = special == 0 ? 8 : static_cast<size_t>(std::countr_zero(special)) / 8;
            out.advance(plain);
            i += plain;
            if (plain == 8)
                continue;
        }
        const auto lead = static_cast<unsigned char>(data[i]);
        if (lead < 0x80) {
            if (turkic && lead == 'I')
                out.append("\xC4\xB1", 2);
            else
                out.append(lowerAscii(static_cast<char>(lead)));
            ++i;
            continue;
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
    Span* span = nullptr;
    if (codePoint >= 0x80 && codePoint < 0x800) {
        span = &m_twoByte[codePoint - 0x80];
    } else {
        span = &m_folded[codePoint];
    }
    if (span->length == unknownLength) {
        const std::string folded = foldWithIcu(codePoint);
        span->offset = static_cast<std::uint32_t>(m_arena.size());
        span->length = static_cast<std::uint32_t>(folded.size());
        m_arena.append(folded);
    }
    out.append(m_arena.data() + span->offset, span->length);
}

std::string SearchFold::foldWithIcu(char32_t codePoint) const
{
    std::string unchanged;
    appendUtf8(codePoint, unchanged);

    const uint32_t options = m_rules == CaseRules::turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT;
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
    // Look for the needle's rarest byte with memchr and compare around each hit: in prose a rare
    // letter is several times faster to scan for than the whole needle. When hits keep coming
    // without a match, the rest goes to memmem, which never does worse.
    size_t rare = 0;
    for (size_t i = 1; i < foldedNeedle.size(); ++i) {
        if (byteCommonness(foldedNeedle[i]) < byteCommonness(foldedNeedle[rare]))
            rare = i;
    }
    const char* base = foldedHaystack.data();
    const size_t lastStart = foldedHaystack.size() - foldedNeedle.size();
    size_t next = 0; // the first start position not yet ruled out
    size_t misses = 0;
    size_t scannedFrom = 0;
    while (next <= lastStart) {
        const auto* hit =
            static_cast<const char*>(std::memchr(base + next + rare, foldedNeedle[rare], lastStart - next + 1));
        if (hit == nullptr)
            return false;
        const size_t start = static_cast<size_t>(hit - base) - rare;
        if (std::memcmp(base + start, foldedNeedle.data(), foldedNeedle.size()) == 0)
            return true;
        next = start + 1;
        if (++misses == 32) {
            if (next - scannedFrom < 32 * 256)
                return memmem(base + next, foldedHaystack.size() - next, foldedNeedle.data(), foldedNeedle.size()) !=
                       nullptr;
            misses = 0;
            scannedFrom = next;
        }
    }
    return false;
}

} // namespace brimlet
