/*
 * Checks the twelve finance figures. Each parameterized case loads its record lines into a
 * StringList, runs computeFinances, and compares every text from financeTexts in one go. One test
 * checks that a malformed number raises PlatformError. The FinTreasure tests press the treasure
 * button through the test harness and check that the figures come from the stored RecordList, and
 * that an error becomes a message box with no window.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "summaries/finances.h"
#include "tests/harness.h"

namespace bw {
namespace {

using test::recordLine;

using Texts = std::array<std::string, FinanceFigureCount>;

// The name becomes the test's name through the lambda passed to INSTANTIATE_TEST_SUITE_P, so it
// must be a valid test identifier. The lines are given to computeFinances in this order.
struct FinCase {
    const char* name;
    std::vector<std::string> lines;
    // leastPaid, averagePaid, mostPaid, totalPaid, leastSold, averageSold,
    // mostSold, totalSold, lowestMarket, averageMarket, highestMarket,
    // currentValue
    Texts expected;
};

class FinFigures : public ::testing::TestWithParam<FinCase> {};

// Only the lines and the expected texts change from case to case; the records are built fresh for
// each case.
TEST_P(FinFigures, AsShown)
{
    StringList records;
    for (const auto& l : GetParam().lines)
        records.add(l);
    // Comparing the whole array means a wrong value in any one figure fails the case. For
    // MixedCollection, the average market value is (12 + 15 + 3.25 + 280) / 4 = 77.5625, shown as
    // "77.56". The current value is 12 + 3.25 = 15.25, from the records with no selling price or a
    // selling price of 0.00.
    EXPECT_EQ(financeTexts(computeFinances(records)), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FinFigures,
    ::testing::Values(
        FinCase{"EmptyCollection", {},
                {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        // The paid and market averages divide by every record.
        FinCase{"EmptyPriceStillCountsInTheDivisor", {recordLine({.purchasePrice = "10.00"}), recordLine({})},
                {"10.00", "5.00", "10.00", "10.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        FinCase{"ShortLineCountsInTheDivisor", {recordLine({.purchasePrice = "8.00"}), "AbcDefGh|Bear"},
                {"8.00", "4.00", "8.00", "8.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        FinCase{"ZeroPriceIsNeverTheLeast", {recordLine({.purchasePrice = "0.00"}), recordLine({.purchasePrice = "4.00"})},
                {"4.00", "2.00", "4.00", "4.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        FinCase{"ZeroMarketValueIsTheLowest", {recordLine({.marketValue = "0.00"}), recordLine({.marketValue = "8.00"})},
                {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "4.00", "8.00", "8.00"}},
        // Only the records sold above 0 divide the selling total.
        FinCase{"SellingAverageDividesBySoldRecords",
                {recordLine({.sellPrice = "20.00"}), recordLine({}), recordLine({.sellPrice = "0.00"}), recordLine({.sellPrice = "10.00"})},
                {"0.00", "0.00", "0.00", "0.00", "10.00", "15.00", "20.00", "30.00", "0.00", "0.00", "0.00", "0.00"}},
        // Empty or 0.00 selling price: unsold, its market value counts.
        FinCase{"CurrentValueCountsOnlyUnsold",
                {recordLine({.marketValue = "5.00"}), recordLine({.sellPrice = "0.00", .marketValue = "7.00"}), recordLine({.sellPrice = "3.00", .marketValue = "11.00"}), recordLine({})},
                {"0.00", "0.00", "0.00", "0.00", "3.00", "3.00", "3.00", "3.00", "5.00", "5.75", "11.00", "12.00"}},
        FinCase{"PricesOfTenThousandOrMoreAreNeverTheLeast", {recordLine({.purchasePrice = "10000"}), recordLine({.purchasePrice = "12000.50"})},
                {"0.00", "11000.25", "12000.50", "22000.50", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        FinCase{"SinglePriceOf15000", {recordLine({.purchasePrice = "15000"})},
                {"0.00", "15000.00", "15000.00", "15000.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        // A lowest still at exactly 10000 shows 0, the market's included.
        FinCase{"ExactlyTenThousandShowsAsNoLowest", {recordLine({.purchasePrice = "10000.00", .sellPrice = "10000.00", .marketValue = "10000.00"})},
                {"0.00", "10000.00", "10000.00", "10000.00", "0.00", "10000.00", "10000.00", "10000.00",
                 "0.00", "10000.00", "10000.00", "0.00"}},
        FinCase{"JustBelowTenThousandIsALowest", {recordLine({.purchasePrice = "9999.99", .sellPrice = "9999.99", .marketValue = "9999.99"})},
                {"9999.99", "9999.99", "9999.99", "9999.99", "9999.99", "9999.99", "9999.99", "9999.99",
                 "9999.99", "9999.99", "9999.99", "0.00"}},
        // Exact decimal arithmetic would give 139999.86.
        FinCase{"SumsRoundToFloatAfterEachAddition", std::vector<std::string>(14, recordLine({.purchasePrice = "9999.99"})),
                {"9999.99", "9999.99", "9999.99", "139999.88", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        FinCase{"MixedCollection",
                {recordLine({.purchasePrice = "5.00", .marketValue = "12.00"}), recordLine({.purchasePrice = "7.60", .sellPrice = "15.00", .marketValue = "15.00"}), recordLine({.purchasePrice = "0.00", .sellPrice = "0.00", .marketValue = "3.25"}),
                 recordLine({.purchasePrice = "250.00", .sellPrice = "300.00", .marketValue = "280.00"})},
                {"5.00", "65.65", "250.00", "262.60", "15.00", "157.50", "300.00", "315.00",
                 "3.25", "77.56", "280.00", "15.25"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(FinFigures, NotANumberRaisesTheFloatError)
{
    StringList records;
    records.add(recordLine({.purchasePrice = "4.00"}));
    // A comma as the decimal mark is not read as a number. The first record is valid, so the error
    // comes from a later record and not from the first one read.
    records.add(recordLine({.marketValue = "12,50"}));
    try {
        computeFinances(records);
        // This is reached only if computeFinances returned without throwing.
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        // The message quotes the field text exactly as stored.
        EXPECT_STREQ(e.what(), "'12,50' is not a valid floating point value");
    }
}

TEST(FinTreasure, CountsTheStoredRecordsNotTheWindow)
{
    test::Harness h;
    h.st.RecordList.add(recordLine({.purchasePrice = "5.00", .marketValue = "9.00"}));
    h.st.RecordList.add(recordLine({.purchasePrice = "3.00", .sellPrice = "4.00", .marketValue = "6.00"}));
    // If this typed value were counted, the least and most paid would not be 3.00 and 5.00.
    h.buyedit.value = "99.00"; // typed, not yet stored
    // run goes through runHandler with the fake boxes, so an error would show as a box here
    // instead of ending the test.
    h.run([&] { treasurebuttonClick(h.st); });
    EXPECT_EQ(h.windows.shown, std::vector<std::string>{"finform"});
    // Paid 3 and 5 give least 3, average 4, most 5, total 8. Only the second record is sold, so
    // all four selling figures are 4. Market 6 and 9 average 7.5, and only the unsold first
    // record's 9 counts in the current value.
    EXPECT_EQ(financeTexts(h.windows.figures), (Texts{"3.00", "4.00", "5.00", "8.00", "4.00", "4.00", "4.00",
                                                      "4.00", "6.00", "7.50", "9.00", "9.00"}));
    // No error and no question was raised on the way.
    EXPECT_TRUE(h.boxes.shown.empty());
}

TEST(FinTreasure, BadFieldShowsTheErrorAndNoWindow)
{
    test::Harness h;
    h.st.RecordList.add(recordLine({.purchasePrice = "abc"}));
    h.run([&] { treasurebuttonClick(h.st); });
    // The failure stops the finance window from opening at all.
    EXPECT_TRUE(h.windows.shown.empty());
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    // The error text is the same one that computeFinances throws.
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(h.boxes.shown[0].text, "'abc' is not a valid floating point value");
}

} // namespace
} // namespace bw
