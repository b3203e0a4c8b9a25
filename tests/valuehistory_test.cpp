/*
 * Tests the rule that turns the known value history, the current records and a day into the next
 * history, and the filter that picks which of those lines go to the file. Each history line is
 * key, day and value joined by bars. The history kept in memory holds lines of keys no longer
 * among the records, while the filtered list for the file drops them.
 */
#include <gtest/gtest.h>

#include "state/valuehistory.h"
#include "store/record.h"

namespace bw {
namespace {

// A record line with only its key and market value set.
std::string rec(const std::string& key, const std::string& value)
{
    return key + "|n|s|||||||" + value + "|0|0|0|0|0|";
}

// Builds a StringList from literal lines, so one set of records can be reused across several calls
// in one test.
StringList listOf(std::initializer_list<std::string> lines)
{
    StringList list;
    for (const auto& l : lines)
        list.add(l);
    return list;
}

// One row of the table: the history before the write, the records being written and the day, then
// the whole history expected in memory and the part of it expected on file.
struct HistoryCase {
    const char* what;
    std::vector<std::string> known;
    std::vector<std::string> records;
    const char* today;
    std::vector<std::string> expectedKnown;
    std::vector<std::string> expectedOnFile;
};

// gtest prints a parameter through PrintTo, so a failing row is named by its description rather
// than dumped field by field.
void PrintTo(const HistoryCase& c, std::ostream* out)
{
    *out << c.what;
}

class HistoryRule : public testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryRule, GivesTheLinesOfTheWrite)
{
    const HistoryCase& c = GetParam();
    StringList records;
    for (const auto& r : c.records)
        records.add(r);
    // next is checked twice: once as the history kept in memory, and once after filtering against
    // the same records for the file.
    const auto next = nextValueHistory(c.known, records, c.today);
    EXPECT_EQ(next, c.expectedKnown) << c.what;
    EXPECT_EQ(historyOnFile(next, records), c.expectedOnFile) << c.what;
}

// In the same-day row, the history ends with a line for the given day at 6.00 and the record now
// holds 8.00, so that line's value is replaced and no third line appears. In the exact-keys row
// the lowercase key matches nothing, so AAAAAAAA starts a history of its own and the other line
// stays only in memory.
INSTANTIATE_TEST_SUITE_P(
    Table, HistoryRule,
    testing::Values(
        HistoryCase{"no a5.pvd yet: every record with a value starts its history",
                    {},
                    {rec("AAAAAAAA", "5.00"), rec("BBBBBBBB", ""), rec("CCCCCCCC", "0.00")},
                    "2026-12-13",
                    {"AAAAAAAA|2026-12-13|5.00", "CCCCCCCC|2026-12-13|0.00"},
                    {"AAAAAAAA|2026-12-13|5.00", "CCCCCCCC|2026-12-13|0.00"}},
        HistoryCase{"unchanged value: no line",
                    {"AAAAAAAA|2026-01-02|5.00"},
                    {rec("AAAAAAAA", "5.00")},
                    "2026-12-13",
                    {"AAAAAAAA|2026-01-02|5.00"},
                    {"AAAAAAAA|2026-01-02|5.00"}},
        HistoryCase{"changed on a later day: a new line after the old ones",
                    {"AAAAAAAA|2025-01-02|4.00", "BBBBBBBB|2025-03-01|1.00", "AAAAAAAA|2026-01-02|5.00"},
                    {rec("AAAAAAAA", "7.50"), rec("BBBBBBBB", "1.00")},
                    "2026-12-13",
                    {"AAAAAAAA|2025-01-02|4.00", "BBBBBBBB|2025-03-01|1.00", "AAAAAAAA|2026-01-02|5.00",
                     "AAAAAAAA|2026-12-13|7.50"},
                    {"AAAAAAAA|2025-01-02|4.00", "BBBBBBBB|2025-03-01|1.00", "AAAAAAAA|2026-01-02|5.00",
                     "AAAAAAAA|2026-12-13|7.50"}},
        HistoryCase{"changed again the same day: that day's line takes the new value",
                    {"AAAAAAAA|2026-01-02|5.00", "AAAAAAAA|2026-12-13|6.00"},
                    {rec("AAAAAAAA", "8.00")},
                    "2026-12-13",
                    {"AAAAAAAA|2026-01-02|5.00", "AAAAAAAA|2026-12-13|8.00"},
                    {"AAAAAAAA|2026-01-02|5.00", "AAAAAAAA|2026-12-13|8.00"}},
        HistoryCase{"changed back to the earlier value the same day: still one line for the day",
                    {"AAAAAAAA|2026-01-02|5.00", "AAAAAAAA|2026-12-13|6.00"},
                    {rec("AAAAAAAA", "5.00")},
                    "2026-12-13",
                    {"AAAAAAAA|2026-01-02|5.00", "AAAAAAAA|2026-12-13|5.00"},
                    {"AAAAAAAA|2026-01-02|5.00", "AAAAAAAA|2026-12-13|5.00"}},
        HistoryCase{"emptied value: the history stays, no line",
                    {"AAAAAAAA|2026-01-02|5.00"},
                    {rec("AAAAAAAA", "")},
                    "2026-12-13",
                    {"AAAAAAAA|2026-01-02|5.00"},
                    {"AAAAAAAA|2026-01-02|5.00"}},
        HistoryCase{"deleted record: its lines leave the file but are kept for an undo",
                    {"AAAAAAAA|2026-01-02|5.00", "BBBBBBBB|2026-01-02|3.00"},
                    {rec("BBBBBBBB", "3.00")},
                    "2026-12-13",
                    {"AAAAAAAA|2026-01-02|5.00", "BBBBBBBB|2026-01-02|3.00"},
                    {"BBBBBBBB|2026-01-02|3.00"}},
        HistoryCase{"keys are compared exactly",
                    {"aAAAAAAA|2026-01-02|5.00"},
                    {rec("AAAAAAAA", "5.00")},
                    "2026-12-13",
                    {"aAAAAAAA|2026-01-02|5.00", "AAAAAAAA|2026-12-13|5.00"},
                    {"AAAAAAAA|2026-12-13|5.00"}}));

TEST(HistoryRule, DeletedThenUndoneGetsItsLinesBack)
{
    const std::vector<std::string> start = {"AAAAAAAA|2026-01-02|5.00", "BBBBBBBB|2026-01-02|3.00"};
    const StringList both = listOf({rec("AAAAAAAA", "5.00"), rec("BBBBBBBB", "3.00")});
    const StringList afterDelete = listOf({rec("BBBBBBBB", "3.00")});

    // A's record is gone, so its line stays in the returned history but is filtered out of the
    // file.
    auto known = nextValueHistory(start, afterDelete, "2026-12-13");
    EXPECT_EQ(historyOnFile(known, afterDelete), std::vector<std::string>{"BBBBBBBB|2026-01-02|3.00"});
    // Feeding the kept history back with both records restores A's old line; its value is
    // unchanged, so no new line is added.
    known = nextValueHistory(known, both, "2026-12-13");
    EXPECT_EQ(historyOnFile(known, both), start);
}

TEST(HistoryRule, DayComesFromTheLocalClock)
{
    // mktime reads these fields as local time; tm_year counts from 1900 and tm_mon from zero, so 1
    // gives the month written 02, and a tm_isdst of -1 leaves daylight saving for mktime to work
    // out.
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 1;
    noon.tm_mday = 3;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    EXPECT_EQ(isoDay(std::chrono::system_clock::from_time_t(std::mktime(&noon))), "2026-02-03");
}

} // namespace
} // namespace bw
