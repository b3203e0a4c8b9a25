#pragma once
// The one way the tests write a record line.
#include <initializer_list>
#include <string>

namespace bw::test {

// One stored record line, its sixteen fields named; a test names only the
// fields it is about. The pick lists hold entry numbers, "0" for none.
struct RecordLine {
    std::string key = "AbcDefGh", name = "Bear", style;
    std::string birthday, retired, purchaseDate, sellDate;
    std::string purchasePrice, sellPrice, marketValue;
    std::string manufacturer = "0", generation = "0", general = "0", hangTag = "0", tushTag = "0";
    std::string picture;
};

inline std::string recordLine(const RecordLine& r)
{
    std::string line = r.key;
    for (const std::string* f : {&r.name, &r.style, &r.birthday, &r.retired, &r.purchaseDate, &r.sellDate,
                                 &r.purchasePrice, &r.sellPrice, &r.marketValue, &r.manufacturer,
                                 &r.generation, &r.general, &r.hangTag, &r.tushTag, &r.picture})
        line += "|" + *f;
    return line;
}

} // namespace bw::test
