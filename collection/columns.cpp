#include "collection/columns.h"

#include <charconv>
#include <cstdio>

#include "printing/layout.h"

namespace bw {

namespace {

struct ColumnInfo {
    const char* title;
    SortKind sort;
    RecordField field;
    IComboBox* MainControls::*list;
};

// clang-format off
constexpr ColumnInfo Columns[CollectionColumnCount] = {
    {"Name", SortKind::Text, FName, nullptr},
    {"Style", SortKind::Text, FStyle, nullptr},
    {"Birthday", SortKind::Date, FBirthday, nullptr},
    {"Retired", SortKind::Date, FRetired, nullptr},
    {"Manufacturer", SortKind::Text, FManufacturer, &MainControls::mfglist},
    {"Generation", SortKind::Text, FGeneration, &MainControls::genlist},
    {"General", SortKind::Text, FGeneralCondition, &MainControls::condlist1},
    {"Hang Tag", SortKind::Text, FHangTagCondition, &MainControls::condlist2},
    {"Tush Tag", SortKind::Text, FTushTagCondition, &MainControls::condlist3},
    {"Purchase Price", SortKind::Money, FPurchasePrice, nullptr},
    {"Purchase Date", SortKind::Date, FPurchaseDate, nullptr},
    {"Selling Price", SortKind::Money, FSellPrice, nullptr},
    {"Selling Date", SortKind::Date, FSellDate, nullptr},
    {"Market Value", SortKind::Money, FMarketValue, nullptr},
    {"Gain", SortKind::Money, FKey, nullptr},
    {"Notes", SortKind::Text, FKey, nullptr},
    {"Picture", SortKind::None, FPicture, nullptr},
};
// clang-format on

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

} // namespace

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
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string moneyText(double value)
{
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    if (ec != std::errc())
        return {};
    std::string text(buf, end);
    return text == "-0.00" ? "0.00" : text;
}

std::optional<double> gainOf(const std::string& recordLine)
{
    const auto paid = moneyValue(splitField(recordLine, FPurchasePrice));
    if (!paid)
        return std::nullopt;
    const auto sold = moneyValue(splitField(recordLine, FSellPrice));
    if (sold && *sold != 0)
        return *sold - *paid;
    const auto market = moneyValue(splitField(recordLine, FMarketValue));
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
    const int first = two(0), second = two(2);
    const int year = two(4) * 100 + two(6);
    const int month = order == DateOrder::MonthFirst ? first : second;
    const int day = order == DateOrder::MonthFirst ? second : first;
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return std::nullopt;
    if (day > Days[month - 1] + (month == 2 && isLeap(year) ? 1 : 0))
        return std::nullopt;
    return (year * 12 + month - 1) * 31 + day - 1;
}

std::string pickText(const IComboBox* list, const std::string& field)
{
    int index = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), index);
    if (ec != std::errc() || end != field.data() + field.size() || field.empty())
        return field;
    if (!list || index < 0 || index >= list->count())
        return {};
    return list->item(index);
}

std::string cellText(const MainState& st, const std::string& recordLine, const std::string& notes,
                     CollectionColumn column)
{
    const ColumnInfo& info = Columns[column];
    switch (column) {
    case ColGain: {
        const auto gain = gainOf(recordLine);
        return gain ? moneyText(*gain) : std::string();
    }
    case ColNotes:
        return notes;
    case ColPicture:
        return {};
    default:
        break;
    }
    const std::string field = splitField(recordLine, info.field);
    if (info.list)
        return pickText(st.ui.*info.list, field);
    if (info.sort == SortKind::Date)
        return slashedDate(field);
    return field;
}

} // namespace bw
