#pragma once
// The columns of the Collection window, what each shows for a record and how
// each sorts.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/mainstate.h"

namespace bw {

enum CollectionColumn : int {
    ColName = 0,
    ColStyle,
    ColBirthday,
    ColRetired,
    ColManufacturer,
    ColGeneration,
    ColGeneral,
    ColHangTag,
    ColTushTag,
    ColPurchasePrice,
    ColPurchaseDate,
    ColSellPrice,
    ColSellDate,
    ColMarketValue,
    ColGain,
    ColNotes,
    ColPicture,
    CollectionColumnCount
};

enum class SortKind { Text, Date, Money, None };

// The header's text.
const char* columnTitle(CollectionColumn column);
SortKind columnSortKind(CollectionColumn column);

// A money text read with "." as the point; nothing when empty or not a number.
std::optional<double> moneyValue(std::string_view text);

// "12.50", "-3.00": two decimals, "." as the point, whatever the locale.
std::string moneyText(double value);

// The sixteen fields of a record line, read in one pass; they read as
// splitField reads them.
using RecordFields = std::array<std::string_view, RecordFieldCount>;
RecordFields splitRecord(std::string_view recordLine);

// The selling price (when sold), or else the market value, minus the purchase
// price; nothing where a needed value is missing.
std::optional<double> gainOf(const RecordFields& fields);
inline std::optional<double> gainOf(std::string_view recordLine)
{
    return gainOf(splitRecord(recordLine));
}

// Days since year 0 of a stored date read in `order`; nothing unless it is
// eight digits naming a real day.
std::optional<int> dateValue(const std::string& date, DateOrder order);

// The texts of the five pick lists, manufacturer first, read once so that
// the rows can be worked out without the window's lists (and off its thread).
using PickTexts = std::array<std::vector<std::string>, 5>;
PickTexts pickTextsOf(const MainControls& ui);

// The entry a stored position names in `list`; "" where it names none, the
// stored text itself where it is not a whole number.
std::string pickText(const std::vector<std::string>& list, std::string_view field);

// What a cell shows, in Windows-1252. Dates as the main window shows them,
// pick lists by their texts; the Picture column has no text.
std::string cellText(const PickTexts& picks, const RecordFields& fields, const std::string& notes,
                     CollectionColumn column);

} // namespace bw
