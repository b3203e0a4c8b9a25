// Positions naming entries that this run's a1.pvd lacks (missing, older than
// a3.pvd, unreadable) are kept through every store, shown as unknown, and
// told once at start-up.
#include <gtest/gtest.h>

#include "editing/picklists.h"
#include "editing/savedelete.h"
#include "tests/harness.h"

namespace bw {
namespace {

// Maker 7 and tag 6 both lie one past the built-in lists (makers 0 to 6, tags 0 to 5), so this
// record names two unknown entries; kPlain's positions of 1 are all known.
const std::string kGraded = "AbcDefGh|Bear||||||1.00|0.00|2.00|7|6|0|0|0|";
const std::string kPlain = "BbcDefGh|Bo||||||1.00|0.00|2.00|1|1|1|1|1|";

struct EntriesCase {
    const char* what;
    const char* a1; // nullptr: no file
};

class UnknownEntries : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(UnknownEntries, AreKeptThroughPagingSavingAndClosingAndToldOnce)
{
    test::Harness h;
    if (GetParam().a1)
        h.write("a1.pvd", GetParam().a1);
    // A third record with a picture is stored whenever it is left.
    test::writeFile(h.file("bear.jpg"), "x");
    // The third record's maker 8 is unknown too, so two records are counted. In the "older" case
    // the extra tag makes tag 6 known, but makers 7 and 8 stay unknown, so the count is still 2.
    h.startWith({kGraded, kPlain, "CbcDefGh|Cy||||||1.00|0.00|2.00|8|0|0|0|0|bear.jpg"});
    // The warning is the only box at start-up.
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(h.boxes.shown[0].text, unknownEntriesWarning(h.root() / "a1.pvd", 2));
    EXPECT_NE(h.boxes.shown[0].text.find("2 records name pick-list entries that " + h.file("a1.pvd")),
              std::string::npos);
    // Shown as unknown: no entry, empty text, a hint.
    EXPECT_EQ(h.mfglist.itemIndex(), -1);
    EXPECT_EQ(h.mfglist.text(), "");
    // The hint names the position the record holds, 7; the first grade list gets no hint because
    // its position 0 is known.
    EXPECT_EQ(h.mfglist.hint, unknownEntryHint(7));
    EXPECT_EQ(h.condlist1.hint, "");

    h.moveTo(2);
    h.moveTo(1);
    h.moveTo(0);
    h.run([&] { savebuttClick(h.st); });
    h.close();
    // Paging through all three records, saving and closing add no second box.
    ASSERT_EQ(h.boxes.shown.size(), 1u) << h.boxes.texts().back();
    const std::vector<std::string> lines = StringList::splitLines(h.read("a3.pvd"));
    ASSERT_EQ(lines.size(), 3u);
    // The unknown positions 7 and 6 are stored as read, although the list showed no entry for
    // them.
    EXPECT_EQ(lines[0], "AbcDefGh|Bear||||||1.00|0.00|2.00|7|6|0|0|0|");
    // Leaving the third record stored its picture as a full path in the last field.
    EXPECT_EQ(lines[2], "CbcDefGh|Cy||||||1.00|0.00|2.00|8|0|0|0|0|" + h.file("bear.jpg"));

    // An entry the user picks is stored.
    test::Harness again;
    // A second run in the same home reads the files the first run stored.
    again.home = h.home;
    again.start();
    // Picking maker entry 2 replaces the unknown 7; the unknown tag 6 is kept.
    again.mfglist.setItemIndex(2);
    again.close();
    EXPECT_EQ(StringList::splitLines(again.read("a3.pvd"))[0],
              "AbcDefGh|Bear||||||1.00|0.00|2.00|2|6|0|0|0|");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnknownEntries,
                         ::testing::Values(EntriesCase{"missing", nullptr},
                                           EntriesCase{"older", "2|Tag\r\n"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The a1.pvd lines add two makers and one tag, so maker positions 7 and 8 and tag position 6 all
// name entries.
TEST(UnknownEntries, NoWarningWhenEveryPositionNamesAnEntry)
{
    test::Harness h;
    h.write("a1.pvd", "1|Mine\r\n1|More\r\n2|Tag\r\n");
    h.startWith({kGraded, kPlain, "CbcDefGh|Cy||||||1.00|0.00|2.00|8|0|0|0|0|"});
    EXPECT_TRUE(h.boxes.shown.empty()) << h.boxes.texts().front();
    EXPECT_EQ(h.mfglist.itemIndex(), 7);
    EXPECT_EQ(h.mfglist.hint, "");
}

// Built-in lists without a1.pvd: 7 makers, 6 tag generations, then 6, 5 and
// 5 grades; the five positions are fields 10 to 14.
struct CountCase {
    const char* what;
    const char* record;
    int counted;
};

class CountingRecords : public ::testing::TestWithParam<CountCase> {};

// The counter is fed every stored line; kPlain adds nothing, so the count is the first record's
// alone.
TEST_P(CountingRecords, CountsARecordOnceWhateverFieldNamesNoEntry)
{
    test::Harness h;
    h.startWith({GetParam().record, kPlain});
    EntryNamingCounter counter(h.st);
    for (const std::string_view line : h.st.RecordList.lines())
        counter.line(line);
    EXPECT_EQ(counter.records(), GetParam().counted);
}

// The last known positions 6, 5, 5, 4, 4 count nothing, while one past the end in any field counts
// the record once. " +6" reads as 6 despite the blank and sign, but text, blanks, a lone "-" and
// negative numbers name no unknown entry, nor does a line with fewer than five positions.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountingRecords,
    ::testing::Values(CountCase{"maker", "AbcDefGh|B||||||1.00|0.00|2.00|7|0|0|0|0|", 1},
                      CountCase{"lastGrade", "AbcDefGh|B||||||1.00|0.00|2.00|0|0|0|0|5|", 1},
                      CountCase{"lastGradeEndsTheLine", "AbcDefGh|B||||||1.00|0.00|2.00|0|0|0|0|5", 1},
                      CountCase{"everyField", "AbcDefGh|B||||||1.00|0.00|2.00|9|9|9|9|9|", 1},
                      CountCase{"spacedAndSigned", "AbcDefGh|B||||||1.00|0.00|2.00|0| +6|0|0|0|", 1},
                      CountCase{"lastOfEachList", "AbcDefGh|B||||||1.00|0.00|2.00|6|5|5|4|4|", 0},
                      CountCase{"notANumber", "AbcDefGh|B||||||1.00|0.00|2.00|x|6x||-|0|", 0},
                      CountCase{"negative", "AbcDefGh|B||||||1.00|0.00|2.00|-1|0|0|0|0|", 0},
                      CountCase{"tooFewFields", "AbcDefGh|B||||||1.00|0.00|2.00", 0},
                      CountCase{"fourPositionsOnly", "AbcDefGh|B||||||1.00|0.00|2.00|0|0|0|0", 0}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace bw
