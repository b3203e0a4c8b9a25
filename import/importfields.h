#pragma once
// The fields a CSV column can fill, and which column fills which by its
// header.
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class ImportField {
    None, // "not imported"
    Name,
    Style,
    Birthday,
    Retired,
    PurchaseDate,
    SellDate,
    PurchasePrice,
    SellPrice,
    MarketValue,
    Manufacturer,
    Generation,
    GeneralCondition,
    HangTagCondition,
    TushTagCondition,
    Picture,
    Notes,
};
constexpr int ImportFieldCount = static_cast<int>(ImportField::Notes) + 1;

// The field's name as the export writes it in its header; "not imported"
// for None.
std::string importFieldName(ImportField field);

// The field a header names: the export's own header, or a usual name for it
// ("Style Number", "Price Paid", "Value"), letters compared without case and
// blanks around it ignored. None when it names none.
ImportField fieldForHeader(std::string_view header);

// One field per column; a field already taken by an earlier column leaves a
// later one "not imported".
std::vector<ImportField> matchHeaders(const std::vector<std::string>& headers);

} // namespace bw
