/*
 * Checks indexHistory against expectedOf, a plain restatement of its rules, over a table of record
 * sets and a5.pvd line orders. Each case's lines are joined with CR LF, and the last one is left
 * bare when `unended` is set. The index's kept lines, per-key tails, record marks, dead keys, line
 * count and appendable flag are then compared with what expectedOf works out from the same case.
 * The records matter only through their keys and market values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "state/historyindex.h"
#include "state/valuehistory.h"

namespace bw {
namespace {

// A record line with only its key and market value set.
std::string rec(const std::string& key, const std::string& value)
{
    // The value follows the key, two short fields and six empty ones; the five zero fields and the
    // trailing '|' fill out the rest of the line.
    return key + "|n|s|||||||" + value + "|0|0|0|0|0|";
}

// One table row: `what` names it in failure output, and the keys of `records` decide which of
// `lines` the index keeps.
struct IndexCase {
    const char* what;
    std::vector<std::string> records;
    std::vector<std::string> lines; // a5.pvd's, each ended by CR LF unless `unended`
    bool unended = false;
};

// Lets gtest print a case by its `what` text instead of its raw bytes.
void PrintTo(const IndexCase& c, std::ostream* out)
{
    *out << c.what;
}

// The rules the index keeps, the plain way: a line of a key no record has
// is left out, a day's later line takes the place of its earlier one.
struct Expected {
    std::vector<std::string> kept;
    // The count goes up only for a line that is appended, not for one that takes a same-day line's
    // place.
    std::map<std::string, std::pair<int, std::uint32_t>> tails; // key: last line, lines
    // A dead key is pushed once per line, so a key with several lines appears here several times.
    std::vector<std::string> dead;
};

// Walks the lines once in file order, keeping for each key the place in `kept` of its last line.
// Example from the later-line-of-a-day case: B|01-01|2.00 lands at kept[2] with one line;
// B|01-01|2.50 overwrites kept[2], so B's count stays 1, and C|01-02 differs in day from C's
// kept[1] and goes to kept[3].
Expected expectedOf(const IndexCase& c)
{
    Expected e;
    // A record's key is its text up to the first '|'; duplicate keys do no harm, since only
    // membership is tested.
    std::vector<std::string> keys;
    for (const std::string& r : c.records)
        keys.push_back(r.substr(0, r.find('|')));
    for (const std::string& line : c.lines) {
        const std::string key(historyKey(line));
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            e.dead.push_back(key);
            continue;
        }
        // Only the key's last kept line is compared, so a line for a day already passed by a later
        // day of that key is appended, not merged.
        const auto tail = e.tails.find(key);
        if (tail != e.tails.end() &&
            historyDay(e.kept[static_cast<std::size_t>(tail->second.first)]) == historyDay(line)) {
            e.kept[static_cast<std::size_t>(tail->second.first)] = line;
            continue;
        }
        e.kept.push_back(line);
        // operator[] creates the tail with a zero count on the key's first kept line.
        auto& [last, count] = e.tails[key];
        last = static_cast<int>(e.kept.size()) - 1;
        ++count;
    }
    return e;
}

// Three records, each with a value.
const std::vector<std::string> kThree = {rec("AAAAAAAA", "1.00"), rec("BBBBBBBB", "2.00"),
                                         rec("CCCCCCCC", "3.00")};

class HistoryIndexing : public ::testing::TestWithParam<IndexCase> {};

// Whatever the order of a5.pvd's lines against the records', the index
// keeps the lines, tails and marks the rules give.
TEST_P(HistoryIndexing, KeepsTheLinesAndTailsTheRulesGive)
{
    const IndexCase& c = GetParam();
    StringList records;
    for (const std::string& r : c.records)
        records.add(r);
    std::string bytes;
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        bytes += c.lines[i] + (c.unended && i + 1 == c.lines.size() ? "" : "\r\n");
    const HistoryIndex index = indexHistory(bytes, RecordKeys(records), FileState{}, ContentHash{});
    const Expected e = expectedOf(c);

    EXPECT_EQ(std::vector<std::string>(index.lines.begin(), index.lines.end()), e.kept);
    for (std::size_t r = 0; r < c.records.size(); ++r) {
        const std::string key = c.records[r].substr(0, c.records[r].find('|'));
        const HistoryTail* tail = index.tails.byKey.find(key, index.lines);
        const auto want = e.tails.find(key);
        if (want == e.tails.end()) {
            EXPECT_EQ(tail, nullptr) << key;
        } else {
            ASSERT_NE(tail, nullptr) << key;
            EXPECT_EQ(tail->lastIndex, want->second.first) << key;
            EXPECT_EQ(tail->lines, want->second.second) << key;
        }
        // A record whose value its key's last line already holds needs no line.
        const std::string value(fieldView(c.records[r], FMarketValue));
        // Up to date when the record has no value or its key's last kept line holds the same money
        // text. In the two-records-of-one-key case the last A line holds 2.00, so the first A
        // record (1.00) expects kEditedMark and the second its recordMark.
        const bool upToDate =
            value.empty() || (want != e.tails.end() &&
                              historyMoney(e.kept[static_cast<std::size_t>(want->second.first)]) == value);
        EXPECT_EQ(index.tails.recordMarks[r], upToDate ? recordMark(key, value) : kEditedMark) << key;
    }
    for (const std::string& key : e.dead)
        EXPECT_TRUE(index.tails.dead(key)) << key;
    // fileLines counts every line of the file, dead and overwritten ones included.
    EXPECT_EQ(index.tails.fileLines, c.lines.size());
    // Appending needs the file to end in CR LF, and an empty file counts as appendable.
    EXPECT_EQ(index.tails.appendable, !c.unended || c.lines.empty());
}

// In the keys-of-other-lengths case, AbcDefGh is only a prefix of a record's key, so its line is
// dead; Zz has no line, so it gets no tail and an edited mark.
INSTANTIATE_TEST_SUITE_P(
    Table, HistoryIndexing,
    ::testing::Values(
        IndexCase{"in the records' order",
                  kThree,
                  {"AAAAAAAA|2026-01-01|1.00", "BBBBBBBB|2026-01-01|2.00", "CCCCCCCC|2026-01-01|3.00"}},
        IndexCase{"in another order",
                  kThree,
                  {"CCCCCCCC|2026-01-01|3.00", "AAAAAAAA|2026-01-01|1.00", "BBBBBBBB|2026-01-01|9.00"}},
        IndexCase{"lines of gone records between",
                  kThree,
                  {"AAAAAAAA|2026-01-01|1.00", "XXXXXXXX|2026-01-01|5.00", "BBBBBBBB|2026-01-01|2.00",
                   "YYYYYYYY|2026-01-02|6.00", "CCCCCCCC|2026-01-01|3.00"}},
        IndexCase{"two records of one key",
                  {rec("AAAAAAAA", "1.00"), rec("AAAAAAAA", "2.00"), rec("BBBBBBBB", "3.00")},
                  {"AAAAAAAA|2026-01-01|1.00", "BBBBBBBB|2026-01-01|3.00", "AAAAAAAA|2026-01-02|2.00"}},
        IndexCase{"a later line of a day, as the walk gets back in step",
                  {rec("AAAAAAAA", "1.00"), rec("BBBBBBBB", "2.50"), rec("CCCCCCCC", "3.00")},
                  {"AAAAAAAA|2026-01-01|1.00", "CCCCCCCC|2026-01-01|3.00", "BBBBBBBB|2026-01-01|2.00",
                   "BBBBBBBB|2026-01-01|2.50", "CCCCCCCC|2026-01-02|3.00"}},
        IndexCase{"a key's later days after the others",
                  {rec("AAAAAAAA", "4.00"), rec("BBBBBBBB", "")},
                  {"AAAAAAAA|2026-01-01|1.00", "BBBBBBBB|2026-01-01|2.00", "AAAAAAAA|2026-01-02|3.00",
                   "AAAAAAAA|2026-01-02|4.00", "BBBBBBBB|2026-01-03|5.00"}},
        IndexCase{"keys of other lengths, a record without lines",
                  {rec("A", "1.00"), rec("AbcDefGhIjk", "2.00"), rec("Zz", "3.00")},
                  {"AbcDefGhIjk|2026-01-01|2.00", "A|2026-01-01|1.00", "AbcDefGh|2026-01-01|7.00"}},
        IndexCase{"a file not ended by CR LF",
                  {rec("AAAAAAAA", "1.00"), rec("BBBBBBBB", "2.00")},
                  {"AAAAAAAA|2026-01-01|1.00", "BBBBBBBB|2026-01-01|2.00"},
                  true},
        IndexCase{"an empty file", {rec("AAAAAAAA", "1.00")}, {}}));

} // namespace
} // namespace bw
