/*
 * Checks typed dates and prices. dateComponent cuts month, day and year from an eight-digit date
 * text in the order set, checkDates finds the first pair of dates out of order, and it raises the
 * integer error, naming the box, for a date typed only in part. moneyFromTyped turns a typed price
 * into its stored text or rejects it, and normalizeMoneyFields does this in place for the three
 * price edits, with one notice per text it removes. Date cases are written through dateText in the
 * order on the state, so one table serves both orders.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <tuple>

#include "editing/validation.h"
#include "store/money.h"
#include "tests/harness.h"

namespace bw {
namespace {

struct ComponentCase {
    const char* text;
    DatePart part;
    DateOrder order;
    const char* expected;
};

class DateComponentTest : public ::testing::TestWithParam<ComponentCase> {};

TEST_P(DateComponentTest, CutsThePartByTheOrder)
{
    const auto& c = GetParam();
    EXPECT_EQ(dateComponent(c.text, c.part, c.order), c.expected);
}

// Short names to keep the case tables to a few lines.
constexpr auto M = DatePart::Month, D = DatePart::Day, Y = DatePart::Year;
constexpr auto US = DateOrder::MonthFirst, EU = DateOrder::DayFirst;

// Month first, "12251998" is 12, 25, 1998; day first, "25121998" gives the same date. A part takes
// whatever positions exist, so "122519" has year "19", "123" has day "3", and "1 25 9" keeps the
// blank in year " 9".
INSTANTIATE_TEST_SUITE_P(
    Cases, DateComponentTest,
    ::testing::Values(ComponentCase{"12251998", M, US, "12"}, ComponentCase{"12251998", D, US, "25"},
                      ComponentCase{"12251998", Y, US, "1998"}, ComponentCase{"25121998", M, EU, "12"},
                      ComponentCase{"25121998", D, EU, "25"}, ComponentCase{"25121998", Y, EU, "1998"},
                      // A short text: parts end at the first missing position.
                      ComponentCase{"122519", Y, US, "19"}, ComponentCase{"1225", Y, US, ""},
                      ComponentCase{"123", D, US, "3"}, ComponentCase{"1", M, EU, ""},
                      ComponentCase{"", D, EU, ""}, ComponentCase{"1 25 9", Y, US, " 9"}));

// A date given as day, month and year, written as its edit holds it.
struct Date {
    int day, month, year;
};

// Zero-padded, so {25, 12, 1998} is "12251998" month first and "25121998" day first; the buffer
// holds eight digits and the terminator for four-digit years.
std::string dateText(const Date& d, DateOrder order)
{
    char buf[16];
    if (order == DateOrder::MonthFirst)
        std::snprintf(buf, sizeof buf, "%02d%02d%04d", d.month, d.day, d.year);
    else
        std::snprintf(buf, sizeof buf, "%02d%02d%04d", d.day, d.month, d.year);
    return buf;
}

// A negative year makes put leave the edit empty.
constexpr Date NoDate{-1, -1, -1};

struct DatesCase {
    const char* what;
    Date birthday, retired, purchase, sale;
    int expected;
};

void PrintTo(const DatesCase& c, std::ostream* os)
{
    *os << c.what;
}

// Each date case runs under both orders, so every expectation must hold whichever order the digits
// are written in.
class CheckDatesTest : public ::testing::TestWithParam<std::tuple<DatesCase, DateOrder>> {
protected:
    test::Harness h;
    void put(test::FakeEdit& edit, const Date& d, DateOrder order)
    {
        edit.value = d.year < 0 ? std::string() : dateText(d, order);
    }
};

TEST_P(CheckDatesTest, ReportsTheFirstPairOutOfOrder)
{
    const auto& [c, order] = GetParam();
    h.st.dateOrder = order;
    put(h.bdayedit, c.birthday, order);
    put(h.rdayedit, c.retired, order);
    put(h.pdayedit, c.purchase, order);
    put(h.sdayedit, c.sale, order);
    // The result is 0 when all is in order, 8 when retirement comes before birthday and 9 when
    // sale comes before purchase. "both wrong" gives 8 because the retirement pair is checked
    // first. A retirement or sale in year 0 gives 0, and year 0 on retirement also stops the sale
    // check. Year is compared before month.
    EXPECT_EQ(checkDates(h.st), c.expected) << c.what;
}

constexpr Date Xmas98{25, 12, 1998};

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckDatesTest,
    ::testing::Combine(
        ::testing::Values(
            DatesCase{"nothing", NoDate, NoDate, NoDate, NoDate, 0},
            DatesCase{"retired earlier month", Xmas98, {1, 1, 1998}, NoDate, NoDate, 8},
            DatesCase{"retired earlier day", Xmas98, {24, 12, 1998}, NoDate, NoDate, 8},
            DatesCase{"retired earlier year", Xmas98, {31, 12, 1997}, NoDate, NoDate, 8},
            DatesCase{"retired same day", Xmas98, Xmas98, NoDate, NoDate, 0},
            DatesCase{"retired later year, earlier month", Xmas98, {1, 1, 1999}, NoDate, NoDate, 0},
            DatesCase{"sold earlier", NoDate, NoDate, Xmas98, {1, 12, 1998}, 9},
            DatesCase{"sold later", NoDate, NoDate, Xmas98, {26, 12, 1998}, 0},
            DatesCase{"sold same day", NoDate, NoDate, Xmas98, Xmas98, 0},
            DatesCase{"no birthday", NoDate, {1, 1, 1990}, NoDate, NoDate, 0},
            DatesCase{"no purchase", NoDate, NoDate, NoDate, {1, 1, 1990}, 0},
            DatesCase{"no birthday, sold earlier", NoDate, {1, 1, 1990}, Xmas98, {1, 1, 1998}, 9},
            DatesCase{"retired year 0 skips the sale", Xmas98, {1, 1, 0}, Xmas98, {1, 1, 1998}, 0},
            DatesCase{"sold year 0", NoDate, NoDate, Xmas98, {1, 1, 0}, 0},
            DatesCase{"both wrong", Xmas98, {1, 1, 1998}, Xmas98, {1, 1, 1998}, 8}),
        ::testing::Values(DateOrder::MonthFirst, DateOrder::DayFirst)));

// The same digits read as different dates under the two orders.
TEST(CheckDates, SameDigitsUnderBothOrders)
{
    // Under either order these texts put the sale on 1 December, before a purchase on 25 December,
    // giving 9.
    for (DateOrder order : {DateOrder::MonthFirst, DateOrder::DayFirst}) {
        test::Harness h;
        h.st.dateOrder = order;
        h.pdayedit.value = "25121998";
        h.sdayedit.value = "01121998";
        EXPECT_EQ(checkDates(h.st), 9);
    }
    // Month first reads 12/25 and 25/12: no range test on the month.
    test::Harness h;
    h.st.dateOrder = DateOrder::MonthFirst;
    h.pdayedit.value = "12251998";
    h.sdayedit.value = "25121998";
    // Month first reads the sale as month 25 day 12, a later month in the same year, so nothing is
    // out of order; day first it is 25 December before a purchase in month 25, giving 9.
    EXPECT_EQ(checkDates(h.st), 0);
    h.st.dateOrder = DateOrder::DayFirst;
    EXPECT_EQ(checkDates(h.st), 9);
}

struct PartlyTypedCase {
    const char* birthday;
    const char* retired;
    const char* purchase;
    const char* sale;
    const char* badPart; // nullptr: no error
};

class PartlyTypedTest : public ::testing::TestWithParam<PartlyTypedCase> {};

// An empty badPart means the empty part is reported, as when "0101" has no year. A blank inside or
// after digits makes the part no number, as with "1 " or "19 8". Leading blanks, as in " 2", are
// accepted. In "122519 8" the birthday's bad year is reported before the retirement's bad month.
TEST_P(PartlyTypedTest, APartThatIsNoNumberRaisesTheIntegerError)
{
    const auto& c = GetParam();
    test::Harness h;
    h.bdayedit.value = c.birthday;
    h.rdayedit.value = c.retired;
    h.pdayedit.value = c.purchase;
    h.sdayedit.value = c.sale;
    if (!c.badPart) {
        // A retirement year of 0000 stops the checks before the purchase and sale texts "1" and
        // "2" are read.
        EXPECT_NO_THROW(checkDates(h.st));
        return;
    }
    try {
        checkDates(h.st);
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& e) {
        // The message quotes the part exactly as cut, blanks included.
        EXPECT_EQ(std::string(e.what()), std::string("'") + c.badPart + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PartlyTypedTest,
                         ::testing::Values(PartlyTypedCase{"12251998", "0101", "", "", ""}, // year missing
                                           PartlyTypedCase{"1 251998", "01011999", "", "",
                                                           "1 "}, // blank after a digit
                                           PartlyTypedCase{"12251998", "01011 99", "", "", "1 99"},
                                           // The earlier date's parts are read first, the month first.
                                           PartlyTypedCase{"122519 8", "0 011999", "", "", "19 8"},
                                           PartlyTypedCase{"1 2 1998", "0101", "", "", "1 "},
                                           // Leading blanks are skipped.
                                           PartlyTypedCase{" 2 51998", "01011999", "", "", nullptr},
                                           // Only pairs with both dates typed are read.
                                           PartlyTypedCase{"", "01", "0101", "", nullptr},
                                           PartlyTypedCase{"12251998", "01010000", "1", "2", nullptr},
                                           PartlyTypedCase{"12251998", "12261998", "03041999", "0304", ""}));

struct DateBoxCase {
    const char* box;
    const char* birthday;
    const char* retired;
    const char* purchase;
    const char* sale;
};

class NamedDateBoxTest : public ::testing::TestWithParam<DateBoxCase> {};

TEST_P(NamedDateBoxTest, APartlyTypedDateNamesItsBoxAndTakesTheFocus)
{
    const auto& c = GetParam();
    test::Harness h;
    h.bdayedit.value = c.birthday;
    h.rdayedit.value = c.retired;
    h.pdayedit.value = c.purchase;
    h.sdayedit.value = c.sale;
    // Labels as they appear in the error's reason, mapped to the edit that must take the focus.
    const std::map<std::string, const IEdit*> boxes{{"Birthday", &h.bdayedit},
                                                    {"Retire Date", &h.rdayedit},
                                                    {"Purchase Date", &h.pdayedit},
                                                    {"Sell Date", &h.sdayedit}};
    try {
        checkDates(h.st);
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& e) {
        // The platform's message stays; the box is named beneath it.
        EXPECT_EQ(std::string(e.what()), "'' is not a valid integer value");
        EXPECT_EQ(e.reason(), std::string(c.box) + ": the date is not complete. Complete it or clear it.");
    }
    // The focus goes to the edit whose date is incomplete, with its text selected so typing
    // replaces it.
    EXPECT_EQ(h.fieldhelp.focused, boxes.at(c.box));
    EXPECT_EQ(h.fieldhelp.focusHow, FocusText::Selected);
}

INSTANTIATE_TEST_SUITE_P(Boxes, NamedDateBoxTest,
                         ::testing::Values(DateBoxCase{"Birthday", "0511", "01011999", "", ""},
                                           DateBoxCase{"Retire Date", "12251998", "0511", "", ""},
                                           DateBoxCase{"Purchase Date", "", "", "0511", "01011999"},
                                           DateBoxCase{"Sell Date", "", "", "01011999", "0511"}));

// Run through the harness, the error shows as one error box: the message, a line break, then the
// reason naming the box.
TEST(DateBoxes, TheErrorBoxShowsTheMessageWithTheBoxBeneath)
{
    test::Harness h;
    h.bdayedit.value = "12251998";
    h.rdayedit.value = "0511";
    h.run([&] { checkDates(h.st); });
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(h.boxes.shown[0].text, "'' is not a valid integer value\n"
                                     "Retire Date: the date is not complete. Complete it or clear it.");
}

struct MoneyCase {
    const char* before;
    std::optional<std::string> after; // nullopt: names no price
};

class MoneyTextTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyTextTest, KeepsThePriceTheTextNames)
{
    EXPECT_EQ(moneyFromTyped(GetParam().before), GetParam().after) << '"' << GetParam().before << '"';
}

// An empty optional means no price, which differs from "" in the table: a blank text is kept as an
// empty price.
const std::optional<std::string> NoPrice;

// One decimal is padded to two, so ".5" gives "0.50" and "12." gives "12.00"; a comma counts as
// the decimal point; whole numbers stay without decimals and keep leading zeros, as in "012".
// Currency signs and blanks around the number are dropped. Three decimals, two separators, a
// minus, a lone separator or sign, a blank between digits, letters, ten digits, and eight decimals
// all give no price.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyTextTest,
    ::testing::Values(MoneyCase{"", ""}, MoneyCase{"   ", ""}, MoneyCase{"12", "12"}, MoneyCase{"012", "012"},
                      MoneyCase{"12.50", "12.50"}, MoneyCase{"12.5", "12.50"}, MoneyCase{"7.5", "7.50"},
                      MoneyCase{".5", "0.50"}, MoneyCase{".50", "0.50"}, MoneyCase{"0.5", "0.50"},
                      MoneyCase{"12,50", "12.50"}, MoneyCase{"1,5", "1.50"}, MoneyCase{"12.", "12.00"},
                      MoneyCase{"$4", "4"}, MoneyCase{"4 $", "4"},
                      MoneyCase{"\2004", "4"}, // the euro sign, 0x80 in Windows-1252
                      MoneyCase{"\xa3 3.5", "3.50"}, MoneyCase{" 5", "5"}, MoneyCase{"5 ", "5"},
                      MoneyCase{"0.00", "0.00"}, MoneyCase{"123456.78", "123456.78"},
                      MoneyCase{"12345.5", "12345.50"}, MoneyCase{"abc", NoPrice},
                      MoneyCase{"12.505", NoPrice}, MoneyCase{"1.2.3", NoPrice}, MoneyCase{"1,2.3", NoPrice},
                      MoneyCase{"-3", NoPrice}, MoneyCase{".", NoPrice}, MoneyCase{"$", NoPrice},
                      MoneyCase{"4 4", NoPrice}, MoneyCase{"buyedit", NoPrice},
                      MoneyCase{"1234567890", NoPrice}, MoneyCase{".12345678", NoPrice}));

// Results are written back into the edits, and texts that all name prices raise no notice.
TEST(MoneyFields, AllThreeFieldsAreCleanedInPlace)
{
    test::Harness h;
    h.buyedit.value = "12.5";
    h.valedit.value = ".50";
    h.selledit.value = "12.50";
    normalizeMoneyFields(h.st);
    EXPECT_EQ(h.buyedit.value, "12.50");
    EXPECT_EQ(h.valedit.value, "0.50");
    EXPECT_EQ(h.selledit.value, "12.50");
    EXPECT_TRUE(h.fieldhelp.notices.empty());
}

// A rejected text is cleared and named in one notice for its own box, in box order; "12" stays as
// typed and gets no notice.
TEST(MoneyFields, ARemovedTextIsNamedInANoticeByItsBox)
{
    test::Harness h;
    h.buyedit.value = "12";
    h.valedit.value = "12.505";
    h.selledit.value = "abc";
    normalizeMoneyFields(h.st);
    EXPECT_EQ(h.valedit.value, "");
    EXPECT_EQ(h.selledit.value, "");
    ASSERT_EQ(h.fieldhelp.notices.size(), 2u);
    EXPECT_EQ(h.fieldhelp.notices[0].box, &h.valedit);
    EXPECT_EQ(h.fieldhelp.notices[0].text,
              "\"12.505\" names no price and was removed. Type a price as 12.50.");
    EXPECT_EQ(h.fieldhelp.notices[1].box, &h.selledit);
    EXPECT_NE(h.fieldhelp.notices[1].text.find("\"abc\""), std::string::npos);
}

} // namespace
} // namespace bw
