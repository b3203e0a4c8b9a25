#pragma once
// The columns of the Collection window, what each shows for a record and how
// each sorts.
#include <optional>
#include <string>
#include <string_view>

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

// The selling price (when sold), or else the market value, minus the purchase
// price; nothing where a needed value is missing.
std::optional<double> gainOf(const std::string& recordLine);

// Days since year 0 of a stored date read in `order`; nothing unless it is
// eight digits naming a real day.
std::optional<int> dateValue(const std::string& date, DateOrder order);

// The entry a stored position names in `list`; "" where it names none, the
// stored text itself where it is not a whole number.
std::string pickText(const IComboBox* list, const std::string& field);

// What a cell shows, in Windows-1252. Dates as the main window shows them,
// pick lists by their texts; the Picture column has no text.
std::string cellText(const MainState& st, const std::string& recordLine, const std::string& notes,
                     CollectionColumn column);

} // namespace bw
