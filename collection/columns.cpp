/*
 * Describes each column of the Collection window through one table indexed by CollectionColumn:
 * its header title, its sort kind, the record field it reads and which pick list, if any, turns a
 * stored position into text. Records come in as bar-separated lines that splitRecord cuts into
 * views, and cellText combines those views with the pick texts and the notes to give each cell its
 * text. Money and date texts are read and written without the locale, so values compare and sort
 * the same on every machine.
 */
#include "collection/columns.h"

#include <charconv>
#include <cstdio>

#include "printing/layout.h"

namespace bw {

namespace {

// One row of the Columns table; Gain and Notes name FKey as their field, but cellText answers both
// before the field is ever read.
struct ColumnInfo {
    const char* title;
    SortKind sort;
    RecordField field;
    // Which of the five pick lists names the field; -1: none.
    int list;
};

// clang-format off
constexpr ColumnInfo Columns[CollectionColumnCount] = {
    {"Name", SortKind::Text, FName, -1},
    {"Style", SortKind::Text, FStyle, -1},
    {"Birthday", SortKind::Date, FBirthday, -1},
    {"Retired", SortKind::Date, FRetired, -1},
    {"Manufacturer", SortKind::Text, FManufacturer, 0},
    {"Generation", SortKind::Text, FGeneration, 1},
    {"General", SortKind::Text, FGeneralCondition, 2},
    {"Hang Tag", SortKind::Text, FHangTagCondition, 3},
    {"Tush Tag", SortKind::Text, FTushTagCondition, 4},
    {"Purchase Price", SortKind::Money, FPurchasePrice, -1},
    {"Purchase Date", SortKind::Date, FPurchaseDate, -1},
    {"Selling Price", SortKind::Money, FSellPrice, -1},
    {"Selling Date", SortKind::Date, FSellDate, -1},
    {"Market Value", SortKind::Money, FMarketValue, -1},
    {"Gain", SortKind::Money, FKey, -1},
    {"Notes", SortKind::Text, FKey, -1},
    {"Picture", SortKind::None, FPicture, -1},
};
// clang-format on

bool isLeap(int y)
{
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

} // namespace

// The column must be a real column below CollectionColumnCount; the table is indexed without a
// check.
const char* columnTitle(CollectionColumn column)
{
    return Columns[column].title;
}

SortKind columnSortKind(CollectionColumn column)
{
    return Columns[column].sort;
}

std::optional<double> moneyValue(std::string_view text)
{
    // from_chars rejects an empty range anyway; returning early keeps that case explicit.
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number, so "12.50x" gives nothing; from_chars also skips no spaces
    // and takes no leading "+".
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string moneyText(double value)
{
    char buf[64];
    // A value whose fixed form does not fit 64 characters, such as 1e300, fails here and gives an
    // empty text.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    if (ec != std::errc())
        return {};
    std::string text(buf, end);
    // A small negative such as -0.004 rounds to "-0.00", which is shown as "0.00".
    return text == "-0.00" ? "0.00" : text;
}

RecordFields splitRecord(std::string_view recordLine)
{
    // Fields past the last bar stay empty views, so "a|b" gives "a" and "b" and empty texts after
    // them; all views point into recordLine, which must outlive them.
    RecordFields fields{};
    const std::string_view line(recordLine);
    std::size_t start = 0;
    for (int f = 0; f < RecordFieldCount && start <= line.size(); ++f) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string_view::npos) {
            fields[f] = line.substr(start);
            break;
        }
        fields[f] = line.substr(start, bar - start);
        start = bar + 1;
    }
    return fields;
}

std::optional<double> gainOf(const RecordFields& fields)
{
    const auto paid = moneyValue(fields[FPurchasePrice]);
    if (!paid)
        return std::nullopt;
    const auto sold = moneyValue(fields[FSellPrice]);
    // A selling price of 0 counts as not sold, so paid 10, sold 0, market 15 gives a gain of 5.
    if (sold && *sold != 0)
        return *sold - *paid;
    const auto market = moneyValue(fields[FMarketValue]);
    if (!market)
        return std::nullopt;
    return *market - *paid;
}

std::optional<int> dateValue(const std::string& date, DateOrder order)
{
    if (date.size() != 8)
        return std::nullopt;
    for (char c : date)
        if (c < '0' || c > '9')
            return std::nullopt;
    const auto two = [&](int at) { return (date[at] - '0') * 10 + (date[at + 1] - '0'); };
    // With MonthFirst, "02292024" reads as month 2, day 29 of 2024, a leap year, so it passes.
    const int first = two(0), second = two(2);
    const int year = two(4) * 100 + two(6);
    const int month = order == DateOrder::MonthFirst ? first : second;
    const int day = order == DateOrder::MonthFirst ? second : first;
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return std::nullopt;
    if (day > Days[month - 1] + (month == 2 && isLeap(year) ? 1 : 0))
        return std::nullopt;
    // Each month takes 31 slots, so values sort in date order even though some numbers name no
    // day: the example above gives (2024*12+1)*31+28 = 752987.
    return (year * 12 + month - 1) * 31 + day - 1;
}

PickTexts pickTextsOf(const MainControls& ui)
{
    PickTexts picks;
    // The order here fixes the list numbers 0 to 4 used in the Columns table; a null combo box
    // leaves its list empty.
    const IComboBox* lists[] = {ui.mfglist, ui.genlist, ui.condlist1, ui.condlist2, ui.condlist3};
    for (std::size_t k = 0; k < picks.size(); ++k)
        if (lists[k])
            for (int i = 0; i < lists[k]->count(); ++i)
                picks[k].push_back(lists[k]->item(i));
    return picks;
}

std::string pickText(const std::vector<std::string>& list, std::string_view field)
{
    int index = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), index);
    // An empty field gives an empty text back; "abc" comes back as "abc".
    if (ec != std::errc() || end != field.data() + field.size() || field.empty())
        return std::string(field);
    // Out-of-range positions, such as "-1" or "3" in a list of two, give an empty text.
    if (index < 0 || index >= static_cast<int>(list.size()))
        return {};
    return list[static_cast<std::size_t>(index)];
}

std::string cellText(const PickTexts& picks, const RecordFields& fields, const std::string& notes,
                     CollectionColumn column)
{
    const ColumnInfo& info = Columns[column];
    switch (column) {
    case ColGain: {
        const auto gain = gainOf(fields);
        return gain ? moneyText(*gain) : std::string();
    }
    case ColNotes:
        return notes;
    case ColPicture:
        return {};
    default:
        break;
    }
    // Only reached for columns whose field is a real record field; Gain, Notes and Picture
    // returned above.
    const std::string_view field = fields[info.field];
    if (info.list >= 0)
        return pickText(picks[static_cast<std::size_t>(info.list)], field);
    if (info.sort == SortKind::Date)
        return slashedDate(std::string(field));
    // Money and text columns show the stored text unchanged.
    return std::string(field);
}

} // namespace bw
