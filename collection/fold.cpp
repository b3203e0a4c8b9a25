/*
 * Folds Windows-1252 text byte by byte through one table built once at startup. Most bytes map to
 * a single byte: ASCII capitals lower their case, listed accented bytes become plain letters and
 * the rest stay as they are. A few bytes spell out as two letters instead, and that spelled form
 * wins over the single mapping.
 */
#include "collection/fold.h"

#include <array>

namespace bw {

namespace {

// What each byte folds to; most bytes stand for themselves.
struct FoldTable {
    // Null for a byte that folds to one character; otherwise the two letters it is spelled as.
    std::array<const char*, 256> multi{};
    std::array<char, 256> single{};

    FoldTable()
    {
        // Starting from the identity, every byte that is not changed below folds to itself.
        for (int b = 0; b < 256; ++b)
            single[b] = static_cast<char>(b);
        // In ASCII each capital sits 32 below its small letter: 'A' (65) becomes 'a' (97).
        for (int b = 'A'; b <= 'Z'; ++b)
            single[b] = static_cast<char>(b + 32);
        auto set = [&](std::string_view bytes, char to) {
            for (char c : bytes)
                single[static_cast<unsigned char>(c)] = to;
        };
        set("\xC0\xC1\xC2\xC3\xC4\xC5\xE0\xE1\xE2\xE3\xE4\xE5\xAA", 'a');
        set("\xC7\xE7", 'c');
        set("\xD0\xF0", 'd');
        set("\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", 'e');
        set("\x83", 'f');
        set("\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", 'i');
        set("\xD1\xF1", 'n');
        set("\xD2\xD3\xD4\xD5\xD6\xD8\xF2\xF3\xF4\xF5\xF6\xF8\xBA", 'o');
        set("\x8A\x9A", 's');
        set("\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", 'u');
        set("\xDD\xFD\xFF\x9F", 'y');
        set("\x8E\x9E", 'z');
        // These bytes are looked up in multi first, so their entries in single are never used.
        multi[0xC6] = multi[0xE6] = "ae";
        multi[0x8C] = multi[0x9C] = "oe";
        multi[0xDF] = "ss";
        multi[0xDE] = multi[0xFE] = "th";
    }
};

// Built once during static initialization and only read afterwards.
const FoldTable table;

} // namespace

void appendFolded(std::string& out, std::string_view ansi)
{
    // Reserves room for at least one byte per input byte; spelled-out bytes can grow the text
    // further.
    out.reserve(out.size() + ansi.size());
    for (char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        if (const char* spelled = table.multi[b])
            out += spelled;
        else
            out += table.single[b];
    }
}

} // namespace bw
