#pragma once
// The figures the charts draw, worked out from record lines and the value
// history. Money is kept in whole cents, so sums are exact.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/files.h"

namespace bw {

using Cents = std::int64_t;
using Day = std::chrono::sys_days;

// Money text: digits, optionally "." and one or two decimals. Anything else
// (the empty text included) gives nothing.
std::optional<Cents> moneyCents(std::string_view text);
// Two decimals with "."; a minus sign for a loss.
std::string centsText(Cents cents);

// A record date (8 digits in the collection's order) that is a real calendar day.
std::optional<Day> recordDay(std::string_view text, DateOrder order);
// A history date, yyyy-mm-dd.
std::optional<Day> isoToDay(std::string_view text);

// What the charts cover: record lines (the collection or some of its rows)
// and the lines of a5.pvd.
struct ChartSource {
    std::vector<std::string> records;
    std::vector<std::string> history;
    DateOrder order = DateOrder::MonthFirst;
};

struct DatedCents {
    Day day;
    Cents cents = 0;
    bool operator==(const DatedCents&) const = default;
};

// Records a chart had to leave out, by reason ("without a full purchase date").
using LeftOut = std::map<std::string, int>;
// "3 records without a full purchase date", one sentence per reason.
std::vector<std::string> leftOutNotes(const LeftOut& left);

// 1. The collection's value at each date on which it changes: the sum of the
// value in force of every record held then. A record counts from its purchase
// date (or its first value) until its selling date; before its first value
// its purchase price stands for it.
struct ValueOverTime {
    std::vector<DatedCents> points;
    LeftOut leftOut;
};
ValueOverTime valueOverTime(const ChartSource& src);

// 2. Spent (purchase prices by purchase year) and received (selling prices by
// selling year), with the running balance received minus spent.
struct YearMoney {
    int year = 0;
    Cents spent = 0;
    Cents received = 0;
    Cents balance = 0;
    bool operator==(const YearMoney&) const = default;
};
struct MoneyPerYear {
    std::vector<YearMoney> years; // every year from the first to the last
    LeftOut leftOut;
};
MoneyPerYear moneyPerYear(const ChartSource& src);

// 3. Market value and count of the records by one of the index fields
// (manufacturer, generation, general condition), smallest index first.
struct Group {
    int index = 0;
    Cents value = 0;
    int count = 0;
    bool operator==(const Group&) const = default;
};
std::vector<Group> groupBy(const ChartSource& src, int field);

// 4. One record's dated values, oldest first, with its purchase and sale.
struct RecordStory {
    std::string key;
    std::vector<DatedCents> values;
    std::optional<DatedCents> purchase;
    std::optional<DatedCents> sale;
    LeftOut leftOut;
};
RecordStory recordStory(std::string_view recordLine, const std::vector<std::string>& history,
                        DateOrder order);

// Realised: sold records, selling price minus purchase price. Unrealised:
// records held, last market value minus purchase price. A missing purchase
// price counts as 0; a record held without a market value takes no part.
struct Gain {
    Cents realised = 0;
    Cents unrealised = 0;
    int sold = 0;
    int held = 0;
};
Gain gainOf(const std::vector<std::string>& records);
// One record's gain (realised when sold, else unrealised); none when it has
// no market value and is not sold.
std::optional<Cents> recordGain(std::string_view recordLine);

} // namespace bw
