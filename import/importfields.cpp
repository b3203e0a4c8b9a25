/*
 * Maps CSV headers to import fields through one static table that holds, for each field, the name
 * the export writes and some upper-case usual names. fieldForHeader trims and upper-cases a
 * header, tries the export names first and the usual names second. matchHeaders applies it column
 * by column, letting each field be claimed once. importFieldName reads the same table the other
 * way.
 */
#include "import/importfields.h"

#include <array>

#include "platform/convert.h"

namespace bw {

namespace {

struct Names {
    ImportField field;
    const char* exported;
    std::vector<const char*> usual; // upper case
};

const std::array<Names, ImportFieldCount - 1>& names()
{
    // The table has one row per field except None, hence ImportFieldCount - 1 entries. Usual names
    // are compared as written, so they must stay upper case.
    static const std::array<Names, ImportFieldCount - 1> table = {{
        {ImportField::Name, "Name", {"BEANIE", "BEANIE NAME", "TITLE"}},
        {ImportField::Style,
         "Style",
         {"STYLE NUMBER", "STYLE NO", "STYLE NO.", "STYLE #", "STYLE#", "STYLE NR"}},
        {ImportField::Birthday, "Birthday", {"BIRTH DATE", "BIRTHDATE", "BDAY", "B-DAY", "DATE OF BIRTH"}},
        {ImportField::Retired, "Retired", {"RETIRE DATE", "RETIRED DATE", "RETIREMENT DATE", "RETIRED ON"}},
        {ImportField::PurchaseDate,
         "Purchase Date",
         {"DATE PURCHASED", "PURCHASED", "DATE BOUGHT", "BOUGHT", "BOUGHT ON", "ACQUIRED"}},
        {ImportField::SellDate, "Selling Date", {"SELL DATE", "SALE DATE", "DATE SOLD", "SOLD", "SOLD ON"}},
        {ImportField::PurchasePrice,
         "Purchase Price",
         {"PRICE PAID", "PAID", "COST", "BUY PRICE", "PURCHASE COST", "PRICE"}},
        {ImportField::SellPrice, "Selling Price", {"SELL PRICE", "SALE PRICE", "SOLD FOR", "PRICE SOLD"}},
        {ImportField::MarketValue,
         "Market Value",
         {"VALUE", "CURRENT VALUE", "ESTIMATED VALUE", "WORTH", "MARKET PRICE"}},
        {ImportField::Manufacturer, "Manufacturer", {"MAKER", "BRAND", "MFG", "MADE BY", "COMPANY"}},
        {ImportField::Generation, "Generation", {"TAG GENERATION", "GEN", "TAG GEN", "HANG TAG GENERATION"}},
        {ImportField::GeneralCondition, "General Condition", {"CONDITION", "GENERAL", "OVERALL CONDITION"}},
        {ImportField::HangTagCondition, "Hang Tag Condition", {"HANG TAG", "HANGTAG", "SWING TAG"}},
        {ImportField::TushTagCondition, "Tush Tag Condition", {"TUSH TAG", "TUSHTAG"}},
        {ImportField::Picture, "Picture", {"IMAGE", "PHOTO", "PICTURE FILE", "IMAGE FILE", "PHOTO FILE"}},
        {ImportField::Notes, "Notes", {"NOTE", "COMMENTS", "COMMENT", "REMARKS", "DESCRIPTION"}},
    }};
    return table;
}

std::string trimmedUpper(std::string_view text)
{
    // Only spaces and tabs are trimmed; a header of blanks alone names nothing.
    const auto b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    const auto e = text.find_last_not_of(" \t");
    return upperAZ(std::string(text.substr(b, e - b + 1)));
}

} // namespace

std::string importFieldName(ImportField field)
{
    for (const Names& n : names())
        if (n.field == field)
            return n.exported;
    return "not imported";
}

ImportField fieldForHeader(std::string_view header)
{
    const std::string upper = trimmedUpper(header);
    if (upper.empty())
        return ImportField::None;
    // Export names are tried over the whole table before any usual name, so a header equal to one
    // field's export name is never read as another field's usual name.
    for (const Names& n : names()) {
        if (upper == upperAZ(n.exported))
            return n.field;
    }
    // The first table row to list a usual name wins it.
    for (const Names& n : names()) {
        for (const char* usual : n.usual)
            if (upper == usual)
                return n.field;
    }
    return ImportField::None;
}

std::vector<ImportField> matchHeaders(const std::vector<std::string>& headers)
{
    std::vector<ImportField> fields;
    // taken for None is never set, so any number of columns can be left not imported. Headers
    // "Value" then "Market Value" give MarketValue and then None.
    std::array<bool, ImportFieldCount> taken{};
    for (const std::string& header : headers) {
        ImportField f = fieldForHeader(header);
        if (taken[static_cast<int>(f)])
            f = ImportField::None;
        if (f != ImportField::None)
            taken[static_cast<int>(f)] = true;
        fields.push_back(f);
    }
    return fields;
}

} // namespace bw
