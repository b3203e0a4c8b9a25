#pragma once
// The record line, the note line and the entry line: fields split at "|".
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "platform/stringlist.h"

namespace bw {

// The sixteen fields of a record line, field 0 first.
enum RecordField : int {
    FKey = 0,
    FName,
    FStyle,
    FBirthday,
    FRetired,
    FPurchaseDate,
    FSellDate,
    FPurchasePrice,
    FSellPrice,
    FMarketValue,
    FManufacturer,
    FGeneration,
    FGeneralCondition,
    FHangTagCondition,
    FTushTagCondition,
    FPicture,
    RecordFieldCount
};

// A line is read as at most 30 fields; later fields are unreachable.
constexpr int MaxFields = 30;

// Field `field` of one line: the text between the field-th and the next "|";
// empty when the line has fewer fields. A trailing "|" adds no field.
std::string splitField(std::string_view line, int field);
// The same field without a copy, for a pass over every line.
std::string_view fieldView(std::string_view line, int field);
// Where field `field` of the line starts, just after the field-th "|"; npos
// when the line has fewer bars. Reads eight bytes at a time: a pass over a
// large collection spends its time finding bars.
std::size_t fieldStart(std::string_view line, int field);

// Field of line `line` of `list`; an index outside the list raises
// "List index out of bounds (%d)".
std::string getField(const StringList& list, int line, int field);

// Where the next "|" at or after `from` is, or npos. Fields are short: a
// plain loop beats a library search's call.
inline std::size_t barAt(std::string_view line, std::size_t from = 0)
{
    for (std::size_t i = from; i < line.size(); ++i)
        if (line[i] == '|')
            return i;
    return std::string_view::npos;
}

// Field 0 of a line: the record key of a record, note or history line.
inline std::string_view keyField(std::string_view line)
{
    return line.substr(0, barAt(line));
}

// True when field 0 of the line equals key exactly.
inline bool lineHasKey(std::string_view line, std::string_view key)
{
    return line.size() >= key.size() && line.compare(0, key.size(), key) == 0 &&
           (line.size() == key.size() || line[key.size()] == '|');
}

// A hash of field 0 of a line (a key alone hashes as any line of it),
// eight bytes at a time: keys are short, and a pass over a large collection
// hashes one per line.
inline std::uint64_t keyHash(std::string_view line)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::size_t at = 0;; at += 8) {
        const std::size_t n = std::min<std::size_t>(line.size() - at, 8);
        std::uint64_t w = 0;
        // A whole word is one load; only a line's last few bytes are copied.
        if (n == 8)
            std::memcpy(&w, line.data() + at, 8);
        else if (n > 0)
            std::memcpy(&w, line.data() + at, n);
        if constexpr (std::endian::native == std::endian::big)
            w = __builtin_bswap64(w);
        // The lowest byte that equals '|' sets its high bit (bits above
        // it may be set falsely; they are not looked at).
        const std::uint64_t x = w ^ (ones * '|');
        const std::uint64_t bars = (x - ones) & ~x & highs;
        std::size_t take = n;
        if (bars && static_cast<std::size_t>(std::countr_zero(bars)) / 8 < n)
            take = static_cast<std::size_t>(std::countr_zero(bars)) / 8;
        if (take < 8)
            w &= take == 0 ? 0 : ~0ull >> (64 - 8 * take);
        h = (h ^ w ^ take) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
        if (take < 8)
            return h;
    }
}

// The line of a new, blank record.
std::string newRecordLine(const std::string& key);

// Makes 8-letter record keys. Seeded once from the clock; draws again while
// the key is already used by a record, so keys stay unique in RecordList.
class KeyGenerator {
public:
    KeyGenerator();
    explicit KeyGenerator(unsigned seed) : engine_(seed) {}
    std::string makeRecordKey(const StringList& records);
    std::string drawKey();

private:
    std::minstd_rand engine_;
};

} // namespace bw
