#pragma once
// Money texts as the collector types them, turned into the stored form:
// empty, digits, or digits with "." and exactly two decimals.
#include <optional>
#include <string>

namespace bw {

// The stored form of the price a text names: blanks and currency signs
// around it go, a decimal comma reads as a point, one decimal gets its
// second ("12.5" -> "12.50"); digits alone stay as they are. A blank text
// gives "". nullopt: the text names no price ("abc", "12.505", "-3").
std::optional<std::string> moneyFromTyped(const std::string& typed);

} // namespace bw
