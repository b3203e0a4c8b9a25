#include <gtest/gtest.h>

#include "charts/series.h"
#include "store/record.h"

namespace bw {
namespace {

using namespace std::chrono;

struct Rec {
    std::string key, bought, soldOn, paid, soldFor, value;
    std::string mfg = "0", gen = "0", cond = "0";
    std::string line() const
    {
        return key + "|n|s|||" + bought + "|" + soldOn + "|" + paid + "|" + soldFor + "|" + value + "|" + mfg + "|" +
               gen + "|" + cond + "|0|0|";
    }
};

Day d(int y, int m, int dd)
{
    return sys_days{year{y} / m / dd};
}

// A: bought 2020-01-01 for 10.00, valued 15.00 then 20.00, still held.
// B: no purchase date, first valued 2020-03-01, sold 2021-01-01 for 7.00.
// C: a purchase date that is no calendar day (month 13). D: half a date.
// E: neither a purchase date nor a value: nothing to draw.
// F: bought 2018-05-05 for 3.00, sold for 4.00 on half a date.
ChartSource sample()
{
    ChartSource src;
    src.order = DateOrder::MonthFirst;
    for (const Rec& r : {Rec{"AAAAAAAA", "01012020", "", "10.00", "", "20.00", "0", "1", "2"},
                         Rec{"BBBBBBBB", "", "01012021", "", "7.00", "6.00", "2", "1", "2"},
                         Rec{"CCCCCCCC", "13012020", "", "2.00", "", "1.00", "0", "3", "2"},
                         Rec{"DDDDDDDD", "0101", "", "0.00", "", "", "0", "3", "0"},
                         Rec{"EEEEEEEE", "", "", "", "", "", "-1", "3", "0"},
                         Rec{"FFFFFFFF", "05052018", "12", "3.00", "4.00", "4.50", "2", "1", "0"}})
        src.records.push_back(r.line());
    src.history = {"AAAAAAAA|2020-06-01|15.00", "BBBBBBBB|2020-06-01|6.00", "BBBBBBBB|2020-03-01|5.00",
                   "AAAAAAAA|2021-01-01|20.00", "CCCCCCCC|2020-02-01|1.00", "AAAAAAAA|not a day|99.00"};
    return src;
}

TEST(ChartSeries, ValueOverTimeSumsTheValuesInForceAtEachDate)
{
    const auto v = valueOverTime(sample());
    const std::vector<DatedCents> expected = {
        {d(2020, 1, 1), 1000},  // A at its purchase price
        {d(2020, 3, 1), 1500},  // B's first value
        {d(2020, 6, 1), 2100},  // A 15 + B 6
        {d(2021, 1, 1), 2000}}; // A 20, B sold
    EXPECT_EQ(v.points, expected);
    // C and D; F's sale has half a date.
    EXPECT_EQ(leftOutNotes(v.leftOut), (std::vector<std::string>{"2 records without a full purchase date",
                                                                 "1 record without a full selling date"}));
}

TEST(ChartSeries, ValueBeforePurchaseStandsAtPurchaseAndSaleEndsTheCount)
{
    ChartSource src;
    src.order = DateOrder::DayFirst;
    src.records = {Rec{"AAAAAAAA", "01062020", "01032021", "1.00", "9.00", "4.00"}.line(),
                   Rec{"BBBBBBBB", "01062020", "01012020", "1.00", "9.00", "4.00"}.line(),
                   Rec{"CCCCCCCC", "", "31022021", "", "9.00", "4.00"}.line()};
    src.history = {"AAAAAAAA|2020-01-01|3.00", "AAAAAAAA|2021-06-01|4.00", "BBBBBBBB|2019-01-01|2.00",
                   "CCCCCCCC|2020-01-01|2.00"};
    const auto v = valueOverTime(src);
    // A counts 3.00 from 1 June 2020 until its sale on 1 March 2021; its later
    // value is after the sale. B was sold before it was bought. C's selling
    // date is 31 February.
    const std::vector<DatedCents> expected = {{d(2020, 6, 1), 300}, {d(2021, 3, 1), 0}};
    EXPECT_EQ(v.points, expected);
    EXPECT_EQ(leftOutNotes(v.leftOut), std::vector<std::string>{"1 record without a full selling date"});
}

TEST(ChartSeries, MoneyPerYearWithRunningBalance)
{
    const auto m = moneyPerYear(sample());
    const std::vector<YearMoney> expected = {
        {2018, 300, 0, -300}, {2019, 0, 0, -300}, {2020, 1000, 0, -1300}, {2021, 0, 700, -600}};
    EXPECT_EQ(m.years, expected);
    // C paid 2.00 on no calendar day; F's sale has half a date; D paid 0.00.
    EXPECT_EQ(leftOutNotes(m.leftOut), (std::vector<std::string>{"1 record without a full purchase date",
                                                                 "1 record without a full selling date"}));
}

TEST(ChartSeries, GroupsByIndexField)
{
    const auto src = sample();
    EXPECT_EQ(groupBy(src, FManufacturer),
              (std::vector<Group>{{-1, 0, 1}, {0, 2100, 3}, {2, 1050, 2}}));
    EXPECT_EQ(groupBy(src, FGeneration), (std::vector<Group>{{1, 3050, 3}, {3, 100, 3}}));
    EXPECT_EQ(groupBy(src, FGeneralCondition), (std::vector<Group>{{0, 450, 3}, {2, 2700, 3}}));
}

TEST(ChartSeries, RealisedAndUnrealisedGain)
{
    const Gain g = gainOf(sample().records);
    EXPECT_EQ(g.realised, 700 + 100);               // B 7.00 - 0, F 4.00 - 3.00
    EXPECT_EQ(g.unrealised, (2000 - 1000) + (100 - 200)); // A, C; D and E have no value
    EXPECT_EQ(g.sold, 2);
    EXPECT_EQ(g.held, 2);
}

TEST(ChartSeries, OneRecordsStory)
{
    const auto src = sample();
    const auto a = recordStory(src.records[0], src.history, src.order);
    EXPECT_EQ(a.values, (std::vector<DatedCents>{{d(2020, 6, 1), 1500}, {d(2021, 1, 1), 2000}}));
    ASSERT_TRUE(a.purchase);
    EXPECT_EQ(*a.purchase, (DatedCents{d(2020, 1, 1), 1000}));
    EXPECT_FALSE(a.sale);

    const auto f = recordStory(src.records[5], src.history, src.order);
    EXPECT_TRUE(f.values.empty());
    EXPECT_FALSE(f.sale);
    EXPECT_EQ(leftOutNotes(f.leftOut), std::vector<std::string>{"1 record without a full selling date"});
}

TEST(ChartSeries, MoneyTexts)
{
    struct Case {
        const char* text;
        std::optional<Cents> cents;
    };
    for (const Case& c : {Case{"12.50", 1250}, Case{"12.5", 1250}, Case{"7", 700}, Case{"0.00", 0},
                          Case{"1234567", 123456700}, Case{"", std::nullopt}, Case{"1,50", std::nullopt},
                          Case{"1.", std::nullopt}, Case{".50", std::nullopt}, Case{"1.505", std::nullopt},
                          Case{"-1.00", std::nullopt}, Case{" 1.00", std::nullopt}})
        EXPECT_EQ(moneyCents(c.text), c.cents) << c.text;
    EXPECT_EQ(centsText(123450), "1234.50");
    EXPECT_EQ(centsText(5), "0.05");
    EXPECT_EQ(centsText(-1250), "-12.50");
}

TEST(ChartSeries, RecordDaysFollowTheDateOrder)
{
    EXPECT_EQ(recordDay("02032020", DateOrder::MonthFirst), d(2020, 2, 3));
    EXPECT_EQ(recordDay("02032020", DateOrder::DayFirst), d(2020, 3, 2));
    EXPECT_EQ(recordDay("02292021", DateOrder::MonthFirst), std::nullopt);
    EXPECT_EQ(recordDay("02292020", DateOrder::MonthFirst), d(2020, 2, 29));
    EXPECT_EQ(recordDay("00002020", DateOrder::MonthFirst), std::nullopt);
    EXPECT_EQ(recordDay("0203202", DateOrder::MonthFirst), std::nullopt);
    EXPECT_EQ(isoToDay("2020-02-29"), d(2020, 2, 29));
    EXPECT_EQ(isoToDay("2020-2-29"), std::nullopt);
}

} // namespace
} // namespace bw
