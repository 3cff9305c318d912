#include "records/leading_number.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kn;

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},         {"abc", 0},      {"0830", 830},   {" 12.50 ", 12.5},
        {"1 2", 12},     {"\t-3\n4", -34}, {"12abc", 12},   {".5", 0.5},
        {"1.2.3", 1.2},  {"4e4", 40000},  {"1e", 1},       {"2E+2x", 200},
        {"+7", 7},       {"-", 0},        {"e5", 0},       {"9e99", 9e99},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(LeadingNumber, HugeExponentStaysFinite)
{
    EXPECT_TRUE(std::isfinite(LeadingNumber(QStringLiteral("1e999"))));
    EXPECT_FALSE(LeadingInt32(QStringLiteral("1e999")).has_value());
    EXPECT_EQ(LeadingNumber(QStringLiteral("1.5e999")), std::numeric_limits<double>::max());
    EXPECT_EQ(LeadingNumber(QStringLiteral("-2.5e400")), -std::numeric_limits<double>::max());
    EXPECT_EQ(LeadingNumber(QStringLiteral("1.5e-400")), 0.0);
}

// The decimal point is "." whatever the C library's locale says (the tests also run under a
// comma-decimal locale).
TEST(DecimalNumber, ReadsOneWholeDecimalNumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"7450.5", 7450.5}, {"+1.5", 1.5},          {"-.25", -0.25},     {"5.", 5},
        {"1e3", 1000},      {"2.5E-1", 0.25},       {"0.0001e310", 1e306}, {"999e306", inf},
        {"-1e400", -inf},   {"1e-400", 0},          {"0.000001e-318", 0}, {"1000e-330", 0},
        {"0e9999", 0},      {"123456789e300", 123456789e300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalNumber(c.text), c.value) << c.text;
    for (const char* no : {"", "7450,5", " 1", "1 ", "1.2.3", "e5", "+-1", "0x10", "nan", "inf"})
        EXPECT_TRUE(std::isnan(DecimalNumber(no))) << no;
}

TEST(LeadingNumber, RoundsHalfToEvenAndChecksTheWidth)
{
    EXPECT_EQ(LeadingInt32(QStringLiteral("2.5")), 2);
    EXPECT_EQ(LeadingInt32(QStringLiteral("3.5")), 4);
    EXPECT_EQ(LeadingInt32(QStringLiteral("7.5")), 8);
    EXPECT_EQ(LeadingInt32(QStringLiteral("-2.5")), -2);
    EXPECT_EQ(LeadingInt32(QStringLiteral("2.6")), 3);
    EXPECT_EQ(LeadingInt16(QStringLiteral("32767")), 32767);
    EXPECT_FALSE(LeadingInt16(QStringLiteral("4e4")).has_value());
    EXPECT_FALSE(LeadingInt16(QStringLiteral("-32769")).has_value());
    EXPECT_FALSE(LeadingInt32(QStringLiteral("9999999999")).has_value());
}

TEST(DecimalNumber, TheCLibraryLocaleDoesNotMatter)
{
    test::ScopedCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_EQ(LeadingNumber(QStringLiteral("7450.5")), 7450.5);
    EXPECT_EQ(LeadingNumber(QStringLiteral("7450,5")), 7450);
    EXPECT_EQ(LeadingInt32(QStringLiteral("2.5")), 2);
    EXPECT_EQ(DecimalNumber("1.5e999"), std::numeric_limits<double>::infinity());
}
