/*
 * Checks LeadingNumber, which reads the number a text begins with as a double, and LeadingInt32
 * and LeadingInt16, which round that number and give no value when it does not fit their width.
 */
#include "records/leading_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

using namespace kn;

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith)
{
    // Blanks, TABs and line ends are skipped even between digits, so "1 2" gives 12. Reading stops
    // at the first character that cannot continue the number, so "1.2.3" gives 1.2. An exponent
    // with no digits is dropped, so "1e" gives 1. Text with no number gives 0.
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
    EXPECT_EQ(LeadingNumber(QStringLiteral("-1e999")), -LeadingNumber(QStringLiteral("1e999")));
    EXPECT_EQ(LeadingNumber(QStringLiteral("1e-999")), 0.0);
    EXPECT_FALSE(LeadingInt32(QStringLiteral("1e999")).has_value());
}

// The point is the decimal point whatever the C library's locale: under a comma locale a
// frequency of 12.5 must not come back as 12.
TEST(LeadingNumber, TheDecimalPointDoesNotFollowTheLocale)
{
    // The locale is restored before any expectation runs. When neither locale name exists,
    // setlocale leaves the locale unchanged, so the skip needs no restore.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.utf8"))
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    const double read = LeadingNumber(QStringLiteral("12.5"));
    const double small = LeadingNumber(QStringLiteral("-.25e1"));
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(read, 12.5);
    EXPECT_EQ(small, -2.5);
}

// Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2. A value outside the type, such
// as 4e4 = 40000 for 16 bits, gives an empty optional.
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
