/*
 * Checks the conversion helpers between text and numbers. strToInt and strToFloat throw
 * PlatformError with the offending text quoted, while tryStrToFloat reports failure through its
 * return value. formatFixed2 prints two decimals, and upperAZ changes only ASCII letters. Float
 * reading and formatting run under a decimal-comma C locale through InCommaLocale. One test proves
 * that locale really changes snprintf and strtod, so passing cases show the helpers keep a point
 * regardless.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/convert.h"
#include "platform/error.h"
#include "tests/comma_locale.h"

namespace bw {
namespace {

// One row of the integer table; value is compared only when ok is true.
struct IntCase {
    const char* text;
    bool ok;
    int value;
};

class StrToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntTest, Converts)
{
    const auto& c = GetParam();
    if (c.ok) {
        EXPECT_EQ(strToInt(c.text), c.value) << c.text;
    } else {
        try {
            strToInt(c.text);
            // Reached only if strToInt returned instead of throwing; ADD_FAILURE records it
            // without ending the test.
            ADD_FAILURE() << c.text;
        } catch (const PlatformError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + c.text + "' is not a valid integer value");
        }
    }
}

// Leading spaces pass ("  19") but trailing ones ("1 ") do not. A lone sign fails, and
// "99999999999" is beyond a 32-bit int, so it must be rejected.
INSTANTIATE_TEST_SUITE_P(Cases, StrToIntTest,
                         ::testing::Values(IntCase{"0", true, 0}, IntCase{"12", true, 12},
                                           IntCase{"-1", true, -1}, IntCase{"+7", true, 7},
                                           IntCase{"  19", true, 19}, IntCase{"", false, 0},
                                           IntCase{" ", false, 0}, IntCase{"1 ", false, 0},
                                           IntCase{"1a", false, 0}, IntCase{"-", false, 0},
                                           IntCase{"99999999999", false, 0}));

struct FloatCase {
    const char* text;
    bool ok;
    double value;
};

// A locale with a decimal comma must not change how money reads or prints.
class StrToFloatTest : public test::InCommaLocale<::testing::TestWithParam<FloatCase>> {};

TEST_P(StrToFloatTest, ConvertsWithAPointWhateverTheLocale)
{
    const auto& c = GetParam();
    double v = 0;
    EXPECT_EQ(tryStrToFloat(c.text, v), c.ok) << c.text;
    if (c.ok) {
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

// Unlike integers, spaces on both sides (" 4 ") are accepted. "1,50" fails even though the
// locale's own separator is a comma, and inf and nan are refused.
INSTANTIATE_TEST_SUITE_P(Cases, StrToFloatTest,
                         ::testing::Values(FloatCase{"12.50", true, 12.5}, FloatCase{"0.00", true, 0},
                                           FloatCase{"7", true, 7}, FloatCase{".5", true, 0.5},
                                           FloatCase{"0.", true, 0}, FloatCase{"-3", true, -3},
                                           FloatCase{" 4 ", true, 4}, FloatCase{"", false, 0},
                                           FloatCase{"1,50", false, 0}, FloatCase{"abc", false, 0},
                                           FloatCase{"inf", false, 0}, FloatCase{"nan", false, 0},
                                           FloatCase{".", false, 0}));

TEST(Convert, FloatErrorCarriesTheText)
{
    try {
        strToFloat("");
        FAIL();
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
    }
}

using CommaLocale = test::InCommaLocale<>;

// Without this the tests below would pass under a locale that changes nothing.
TEST_F(CommaLocale, IsInEffectForTheCLibrary)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%4.2f", 12.5);
    EXPECT_STREQ(buf, "12,50");
    // Under the comma locale strtod stops at the point, so "12.50" reads as 12.
    EXPECT_EQ(std::strtod("12.50", nullptr), 12.0);
}

TEST_F(CommaLocale, Fixed2PrintsAPoint)
{
    EXPECT_EQ(formatFixed2(0), "0.00");
    EXPECT_EQ(formatFixed2(1234.5), "1234.50");
    // 0.125f converts exactly to 0.125, so "0.12" pins how an exact half rounds.
    EXPECT_EQ(formatFixed2(static_cast<double>(0.125f)), "0.12");
    EXPECT_EQ(formatFixed2(-3), "-3.00");
}

TEST(Convert, UpperCasesOnlyAToZ)
{
    // The byte \xe9 and the digit stay as they are.
    EXPECT_EQ(upperAZ("bear \xe9 x1"), "BEAR \xe9 X1");
}

} // namespace
} // namespace bw
