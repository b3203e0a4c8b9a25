#include "printing/csvcell.h"

#include <array>
#include <cstdint>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ansi.h"

namespace bw {

namespace {

// What the writer needs of each byte, worked out once.
enum ByteKind : unsigned char {
    Quoted = 1, // a cell holding one is quoted: comma, quote, CR, LF
    High = 2,   // a Windows-1252 letter beyond ASCII, two or three bytes of UTF-8
    Doubled = 4 // the quote itself, written twice
};

struct ByteTable {
    std::array<unsigned char, 256> kind{};
    std::array<bool, 256> formula{};    // a cell beginning with one is guarded
    std::array<bool, 256> plainStart{}; // a cell beginning with one is not guarded
    char utf8[128][kGrowth] = {};
    unsigned char length[128] = {};

    ByteTable()
    {
        for (unsigned char c : std::string_view(",\r\n"))
            kind[c] = Quoted;
        kind['"'] = Quoted | Doubled;
        for (int c = 0x80; c <= 0xFF; ++c)
            kind[static_cast<std::size_t>(c)] = High;
        for (unsigned char c : std::string_view("=+-@\t\r"))
            formula[c] = true;
        for (int c = 0; c < 256; ++c)
            plainStart[static_cast<std::size_t>(c)] = !formula[static_cast<std::size_t>(c)] && c != '\'';
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::string u = ansiToUtf8(std::string(1, static_cast<char>(b)));
            length[b - 0x80] = static_cast<unsigned char>(u.size());
            u.copy(utf8[b - 0x80], u.size());
        }
    }
};

// Needs nothing of another file's statics: safe to make before main.
const ByteTable kTable;

const ByteTable& bytes()
{
    return kTable;
}

// The ByteKinds among a piece's bytes, sixteen at a time where the
// processor has SSE2: most cells need neither quotes nor conversion, and
// this is all the work they cost.
unsigned kindsOf(const CsvPiece& piece)
{
    const std::string_view text = piece.bytes;
    unsigned kinds = 0;
#if defined(__SSE2__)
    if (text.size() >= 16) {
        const __m128i commas = _mm_set1_epi8(','), crs = _mm_set1_epi8('\r'), lfs = _mm_set1_epi8('\n'),
                      quotes = _mm_set1_epi8('"');
        __m128i breaks = _mm_setzero_si128(), quoted = breaks, high = breaks;
        const auto look = [&](const char* at) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            high = _mm_or_si128(high, w);
            quoted = _mm_or_si128(quoted, _mm_cmpeq_epi8(w, quotes));
            breaks = _mm_or_si128(breaks,
                                  _mm_or_si128(_mm_cmpeq_epi8(w, commas),
                                               _mm_or_si128(_mm_cmpeq_epi8(w, crs), _mm_cmpeq_epi8(w, lfs))));
        };
        std::size_t i = 0;
        for (; i + 16 <= text.size(); i += 16)
            look(text.data() + i);
        // The last bytes in one load that ends where the text does.
        if (i < text.size())
            look(text.data() + text.size() - 16);
        kinds = (_mm_movemask_epi8(breaks) ? Quoted : 0) |
                (_mm_movemask_epi8(quoted) ? Quoted | Doubled : 0) | (_mm_movemask_epi8(high) ? High : 0);
    } else
#endif
        for (const char c : text)
            kinds |= bytes().kind[static_cast<unsigned char>(c)];
    // Bytes other than text are written as they are.
    return piece.ansi ? kinds : kinds & ~unsigned(High);
}

} // namespace

bool startsFormula(unsigned char c)
{
    return bytes().formula[c];
}

std::size_t cellRoom(const CsvPiece* pieces, std::size_t count)
{
    std::size_t room = kCellExtra;
    for (std::size_t p = 0; p < count; ++p)
        room += pieces[p].bytes.size() * kGrowth;
    return room;
}

char* writeCell(char* out, CsvPiece* pieces, std::size_t count)
{
    const ByteTable& t = bytes();
    bool guard = false;
    if (count > 0 &&
        (pieces[0].bytes.empty() || !t.plainStart[static_cast<unsigned char>(pieces[0].bytes[0])]))
        [&] {
            for (std::size_t p = 0; p < count; ++p)
                for (const char c : pieces[p].bytes)
                    if (c != '\'') {
                        guard = t.formula[static_cast<unsigned char>(c)];
                        return;
                    }
        }();
    unsigned kinds = 0;
    for (std::size_t p = 0; p < count; ++p)
        kinds |= pieces[p].kinds = kindsOf(pieces[p]);
    const bool quote = kinds & Quoted;
    if (quote)
        *out++ = '"';
    if (guard)
        *out++ = '\'';
    for (std::size_t p = 0; p < count; ++p) {
        const std::string_view text = pieces[p].bytes;
        // Line breaks and commas only quote the cell: the bytes go as they are.
        if (!(pieces[p].kinds & (High | Doubled))) {
            // std::copy: an empty view may hold no address, which memcpy must not get.
            out = std::copy(text.begin(), text.end(), out);
            continue;
        }
        const bool ansi = pieces[p].ansi;
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            if (b == '"') {
                *out++ = '"';
                *out++ = '"';
            } else if (b >= 0x80 && ansi) {
                std::memcpy(out, t.utf8[b - 0x80], kGrowth);
                out += t.length[b - 0x80];
            } else
                *out++ = c;
        }
    }
    if (quote)
        *out++ = '"';
    return out;
}

} // namespace bw
