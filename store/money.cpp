#include "store/money.h"

namespace bw {

namespace {

// A money box takes 7 characters; a longer text comes from a hand-edited
// file and only the first 9 are ever looked at.
constexpr std::size_t MaxMoneyText = 9;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Blanks and the currency signs Windows-1252 holds: $, the euro, the pound,
// the yen, the cent.
bool isWrapping(char c)
{
    switch (static_cast<unsigned char>(c)) {
    case ' ':
    case '\t':
    case 0xA0:
    case '$':
    case 0x80:
    case 0xA3:
    case 0xA5:
    case 0xA2:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<std::string> moneyFromTyped(const std::string& typed)
{
    if (typed.size() > MaxMoneyText)
        return std::nullopt;
    std::size_t b = 0, e = typed.size();
    while (b < e && isWrapping(typed[b]))
        ++b;
    while (e > b && isWrapping(typed[e - 1]))
        --e;
    const std::string core = typed.substr(b, e - b);
    if (core.empty()) {
        const bool blank = typed.find_first_not_of(" \t\xA0") == std::string::npos;
        return blank ? std::optional<std::string>("") : std::nullopt;
    }
    std::size_t point = std::string::npos;
    for (std::size_t i = 0; i < core.size(); ++i) {
        if (isDigit(core[i]))
            continue;
        if ((core[i] == '.' || core[i] == ',') && point == std::string::npos) {
            point = i;
            continue;
        }
        return std::nullopt;
    }
    if (point == std::string::npos)
        return core;
    const std::size_t decimals = core.size() - point - 1;
    if (decimals > 2 || (point == 0 && decimals == 0))
        return std::nullopt;
    std::string stored = point == 0 ? std::string("0") : core.substr(0, point);
    stored += '.';
    stored.append(core, point + 1, decimals);
    stored.append(2 - decimals, '0');
    return stored;
}

} // namespace bw
