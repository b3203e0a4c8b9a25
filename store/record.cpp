/*
 * Splits '|'-separated lines into fields, makes blank record lines and draws unused record keys.
 * fieldStart does the work: it walks the line sixteen bytes a step with SSE2 where built, then
 * eight bytes a step in a 64-bit word, then byte by byte, counting bars until it passes the
 * field-th. fieldView keeps the field number below MaxFields and cuts at the next bar, and
 * splitField and getField only copy its result. KeyGenerator draws 8-letter keys and keeps drawing
 * until no record line has the key in field 0.
 */
#include "store/record.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <ctime>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bw {

std::size_t fieldStart(std::string_view line, int field)
{
    // Field 0 needs no bar and starts at 0; a negative field has no start.
    if (field <= 0)
        return field == 0 ? 0 : std::string_view::npos;
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* p = begin;
    // The bars still to pass; the field starts just after the one that brings this to 0.
    int left = field;
#if defined(__SSE2__)
    // Sixteen bytes a step, their bars counted at once rather than met one
    // at a time.
    const __m128i bars16 = _mm_set1_epi8('|');
    while (end - p >= 16) {
        auto hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), bars16)));
        const int n = std::popcount(hits);
        // The wanted bar is in this block: clearing the lowest set bit left-1 times leaves it
        // lowest. Example: field 2 with bars at bits 3 and 9 clears bit 3, so the start is block
        // offset + 9 + 1.
        if (n >= left) {
            while (--left > 0)
                hits &= hits - 1;
            return static_cast<std::size_t>(p - begin) + static_cast<std::size_t>(std::countr_zero(hits)) + 1;
        }
        left -= n;
        p += 16;
    }
#endif
    // (x & lows) + lows sets a byte's high bit when its low seven bits are not all zero, and
    // OR-ing x and lows sets the rest, so after ~ only zero bytes of x, the bars, keep a bit.
    constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7Full, bars = 0x7C7C7C7C7C7C7C7Cull;
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        // Reversing a big-endian word puts the first byte in the lowest bits, so countr_zero / 8
        // is the byte offset.
        if constexpr (std::endian::native == std::endian::big)
            w = __builtin_bswap64(w);
        // The high bit of exactly each byte that is a bar (no false hits, so
        // each one counts).
        const std::uint64_t x = w ^ bars;
        for (std::uint64_t hit = ~(((x & lows) + lows) | x | lows); hit != 0; hit &= hit - 1)
            if (--left == 0)
                return static_cast<std::size_t>(p - begin) +
                       static_cast<std::size_t>(std::countr_zero(hit) / 8) + 1;
        p += 8;
    }
    // The last bytes, fewer than eight (or the whole line when it is short).
    for (; p < end; ++p)
        if (*p == '|' && --left == 0)
            return static_cast<std::size_t>(p + 1 - begin);
    return std::string_view::npos;
}

std::string_view fieldView(std::string_view line, int field)
{
    // Fields from MaxFields on read as empty even when the line has them.
    if (field < 0 || field >= MaxFields)
        return {};
    const std::size_t start = fieldStart(line, field);
    if (start == std::string_view::npos)
        return {};
    // The last field has no closing bar and runs to the end of the line: in "ab|cd" field 1 is
    // "cd".
    const auto end = line.find('|', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string splitField(std::string_view line, int field)
{
    return std::string(fieldView(line, field));
}

std::string getField(const StringList& list, int line, int field)
{
    return splitField(list.at(line), field);
}

std::string newRecordLine(const std::string& key)
{
    // Fields 1 to 9 are empty, fields 10 to 15 are each "0", and a closing bar follows.
    return key + "||||||||||0|0|0|0|0|0|";
}

KeyGenerator::KeyGenerator() : engine_(static_cast<unsigned>(std::time(nullptr))) {}

std::string KeyGenerator::drawKey()
{
    std::string key(8, 'A');
    for (char& c : key) {
        c = static_cast<char>('A' + engine_() % 26);
        // A second draw picks the case: adding 32 turns 'A'..'Z' into 'a'..'z'.
        if (engine_() % 10 < 5)
            c = static_cast<char>(c + 32);
    }
    return key;
}

std::string KeyGenerator::makeRecordKey(const StringList& records)
{
    // Stops only on a key no line has; lineHasKey compares all of field 0, so a key that only
    // begins another line's key still counts as free.
    for (;;) {
        std::string key = drawKey();
        bool used = false;
        for (const std::string_view line : records.lines())
            if (lineHasKey(line, key)) {
                used = true;
                break;
            }
        if (!used)
            return key;
    }
}

} // namespace bw
