/*
 * Checks the import dialog's view helpers, which read an ImportPlan built by planImport: assigning
 * fields to columns, the preview text of each cell, the problem, change and new-entry lines, and
 * the summary. An ImportChoice passed to them decides whether rows with problems are skipped and
 * whether new pick-list entries are added.
 */
#include <gtest/gtest.h>

#include "import/csvread.h"
#include "import/importview.h"
#include "tests/harness.h"

namespace bw {
namespace {

using F = ImportField;

// Five small pick lists; only "1st" is known in the second, so "2nd" there is a new entry.
const PickEntries Lists = {{{"Ty", "Other"}, {"1st"}, {"Mint"}, {"Mint"}, {"Mint"}}};

ImportPlan planOf(const std::string& csv)
{
    const CsvTable t = readCsv(csv);
    // The first CSV row is the header, and dates are read month first.
    return planImport(t, matchHeaders(t.rows.at(0)), Lists, {DateOrder::MonthFirst, false});
}

TEST(ImportView, AFieldTakesOneColumn)
{
    const std::vector<F> start = {F::Name, F::Style, F::None};
    const struct {
        std::size_t column;
        F field;
        std::vector<F> after;
    } cases[] = {
        {2, F::Name, {F::None, F::Style, F::Name}}, {0, F::Style, {F::Style, F::None, F::None}},
        {1, F::None, {F::Name, F::None, F::None}},  {2, F::Notes, {F::Name, F::Style, F::Notes}},
        {0, F::Name, {F::Name, F::Style, F::None}}, {7, F::Notes, {F::Name, F::Style, F::None}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withFieldAt(start, c.column, c.field), c.after) << c.column;
    // None is dropped and the fields come back in a fixed order, Name before PurchasePrice before
    // Notes, not in column order.
    EXPECT_EQ(importedFields({F::Notes, F::None, F::Name, F::PurchasePrice}),
              (std::vector<F>{F::Name, F::PurchasePrice, F::Notes}));
}

// The preview shows what the files will hold: "12.50", the date's eight
// digits, the entry's own text, a new entry marked, the notes' lines.
TEST(ImportView, ThePreviewShowsTheStoredTexts)
{
    const ImportPlan plan = planOf("Name,Price Paid,Birthday,Manufacturer,Generation,Notes\r\n"
                                   "Bongo,12.5,1999-12-31,ty,2nd,\"a\nb\"\r\n"
                                   "Caf\xC3\xA9,$3,,,1ST,\r\n");
    ASSERT_EQ(plan.records.size(), 2u);
    const ImportedRecord& bongo = plan.records[0];
    // With leave, new entries are not added, so the new "2nd" previews as empty.
    const ImportChoice add{true, true}, leave{true, false};
    const struct {
        const ImportedRecord* record;
        F field;
        ImportChoice choice;
        std::string text;
    } cases[] = {
        {&bongo, F::Name, add, "Bongo"},
        {&bongo, F::PurchasePrice, add, "12.50"},
        {&bongo, F::Birthday, add, "12311999"},
        {&bongo, F::Manufacturer, add, "Ty"},
        {&bongo, F::Generation, add, "2nd (new)"},
        {&bongo, F::Generation, leave, ""},
        {&bongo, F::Notes, add, "a / b"},
        {&bongo, F::Style, add, ""},
        {&plan.records[1], F::Name, add, "Caf\xC3\xA9"},
        {&plan.records[1], F::PurchasePrice, add, "3"},
        {&plan.records[1], F::Manufacturer, add, ""},
        {&plan.records[1], F::Generation, add, "1st"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(previewText(*c.record, c.field, Lists, plan, c.choice), c.text) << importFieldName(c.field);
}

TEST(ImportView, ListsNameTheRowTheFieldAndTheReason)
{
    const ImportPlan plan = planOf("Name,Birthday,Value,Hang Tag\r\n"
                                   "A|b,02/30/1999,12.5,Frayed\r\n"
                                   "B,,abc,Torn\r\n");
    // Both lists fit under the limit of 10. Each line quotes the cell and names the field by its
    // display name.
    EXPECT_EQ(problemLines(plan, 10),
              (std::vector<std::string>{"Row 2, Birthday: \"02/30/1999\" names no day",
                                        "Row 3, Market Value: \"abc\" is not a price"}));
    EXPECT_EQ(changeLines(plan, 10), (std::vector<std::string>{"Row 2, Name: \"|\" left out"}));
    EXPECT_EQ(newEntryLines(plan, 10),
              (std::vector<std::string>{"Hang Tag Condition: Frayed", "Hang Tag Condition: Torn"}));
    // With a limit of 1, the rest is counted in a trailing line.
    EXPECT_EQ(newEntryLines(plan, 1),
              (std::vector<std::string>{"Hang Tag Condition: Frayed", "... and 1 more"}));
    EXPECT_TRUE(hasNewEntries(plan));
    // A row with a problem is labelled skipped only when the choice skips such rows.
    EXPECT_EQ(previewRowLabel(plan.records[0], {true, true}), "2 (skipped)");
    EXPECT_EQ(previewRowLabel(plan.records[0], {false, true}), "2");

    // A long cell is cut, on one line.
    const ImportPlan long_ = planOf("Birthday\r\n\"" + std::string(70, '7') + "\n8\"\r\n");
    ASSERT_EQ(problemLines(long_, 10).size(), 1u);
    EXPECT_EQ(problemLines(long_, 10)[0],
              "Row 2, Birthday: \"" + std::string(60, '7') + "...\" names no day");
}

TEST(ImportView, TheSummaryCountsWhatTheChoiceAdds)
{
    const ImportPlan plan = planOf("Name,Birthday\r\nA,1999-02-30\r\nB,\r\nC,\r\nD,x\r\n");
    const ImportPlan one = planOf("Name\r\nA\r\n");
    const ImportPlan none = planOf("Name\r\n");
    // Two of the four rows have problems: skipping them adds 2, keeping them adds all 4.
    EXPECT_EQ(importSummary(plan, {true, true}),
              "2 records will be added; 2 rows with problems are skipped.");
    EXPECT_EQ(importSummary(plan, {false, true}), "4 records will be added.");
    EXPECT_EQ(importedCount(plan, {true, true}), 2);
    EXPECT_EQ(importSummary(one, {true, true}), "1 record will be added.");
    // The wording covers zero and one as well as plurals, and a header-only file adds nothing.
    EXPECT_EQ(importSummary(none, {true, true}), "No record will be added.");
    EXPECT_EQ(importSummary(planOf("Birthday\r\nx\r\n"), {true, true}),
              "No record will be added; 1 row with problems is skipped.");
}

} // namespace
} // namespace bw
