/*
 * Tests the field checks and conversions: the inclusive ranges of the 16-bit number checks, and
 * year checks that move with a replaceable today. Further tests cover how PassesNumberCheck turns
 * field text into a number and refuses values beyond 16 bits, exact case-insensitive text checks,
 * frequency unit conversion, and the joining of remark lines. TodayIs fixes the date the year
 * checks see for its own scope.
 */
#include "fieldchecks/field_checks.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace kn;

namespace {

// Installs a function returning a fixed date and, on destruction, an empty one, after which
// TodayForChecks gives the real current date again.
struct TodayIs {
    explicit TodayIs(QDate d) { SetTodayForChecks([d] { return d; }); }
    ~TodayIs() { SetTodayForChecks({}); }
};

} // namespace

TEST(NumberChecks, AcceptTheirInclusiveRangesOnly)
{
    // Each range is probed just inside and just outside both ends, plus the 16-bit extremes; hours
    // run from 0 to 2400, so 1275 is accepted.
    const struct {
        const char* name;
        NumberCheck check;
        qint16 value;
        bool ok;
    } cases[] = {
        {"day", IsValidDay, 0, false},        {"day", IsValidDay, 1, true},
        {"day", IsValidDay, 31, true},        {"day", IsValidDay, 32, false},
        {"day", IsValidDay, -32768, false},   {"month", IsValidMonth, 0, false},
        {"month", IsValidMonth, 1, true},     {"month", IsValidMonth, 12, true},
        {"month", IsValidMonth, 13, false},   {"long", IsValidLongDeg, -1, false},
        {"long", IsValidLongDeg, 0, true},    {"long", IsValidLongDeg, 180, true},
        {"long", IsValidLongDeg, 181, false}, {"lat", IsValidLatDeg, -1, false},
        {"lat", IsValidLatDeg, 0, true},      {"lat", IsValidLatDeg, 90, true},
        {"lat", IsValidLatDeg, 91, false},    {"minsec", IsValidMinSec, -1, false},
        {"minsec", IsValidMinSec, 0, true},   {"minsec", IsValidMinSec, 59, true},
        {"minsec", IsValidMinSec, 60, false}, {"hours", IsValidHours, -1, false},
        {"hours", IsValidHours, 0, true},     {"hours", IsValidHours, 1275, true},
        {"hours", IsValidHours, 2400, true},  {"hours", IsValidHours, 2401, false},
        {"hours", IsValidHours, 32767, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.check(c.value), c.ok) << c.name << " " << c.value;
}

TEST(NumberChecks, YearsFollowTodaysDate)
{
    // 31 December of two different years shows that the bounds move with today.
    for (int y : {2025, 2031}) {
        TodayIs today(QDate(y, 12, 31));
        // With today in 2025, a notice year passes from 2023 to 2026 and any year from 1950 to
        // 2030.
        const struct {
            NumberCheck check;
            int value;
            bool ok;
        } cases[] = {
            {IsValidNoticeYear, y - 3, false}, {IsValidNoticeYear, y - 2, true},
            {IsValidNoticeYear, y + 1, true},  {IsValidNoticeYear, y + 2, false},
            {IsValidNoticeYear, -32768, false}, {IsValidNoticeYear, 32767, false},
            {IsValidYear, 1949, false},        {IsValidYear, 1950, true},
            {IsValidYear, y + 5, true},        {IsValidYear, y + 6, false},
            {IsValidYear, 32767, false},       {IsValidYear, -32768, false},
        };
        for (const auto& c : cases)
            EXPECT_EQ(c.check(qint16(c.value)), c.ok) << "today " << y << " value " << c.value;
    }
    // Once TodayIs is gone, the checks see the real date again.
    EXPECT_EQ(TodayForChecks(), QDate::currentDate());
}

namespace {
// Records the last value a check received; recordValue accepts everything, so only the recorded
// value shows what the text became.
qint16 gSeen = 0;
bool recordValue(qint16 v)
{
    gSeen = v;
    return true;
}
} // namespace

TEST(NumberChecks, TheFieldTextBecomesTheNumberItBeginsWithRoundedHalfToEven)
{
    const struct {
        const char* text;
        qint16 passed;
    } cases[] = {
        {"3.5", 4}, {"2.5", 2}, {"12abc", 12}, {"abc", 0}, {"", 0}, {" 1 2 ", 12}, {"-7", -7},
        {"32767", 32767}, {"-32768", -32768}, {"1.5e1", 15},
    };
    // "2.5" rounds to even 2 and "3.5" to 4; "12abc" stops at the letters giving 12; " 1 2 " gives
    // 12 with its blanks ignored; "1.5e1" is read as 15; text with no leading number gives 0.
    for (const auto& c : cases) {
        // -1 is a sentinel that no case expects, so an unchanged gSeen would show the check was
        // never called.
        gSeen = -1;
        EXPECT_TRUE(PassesNumberCheck(QString::fromLatin1(c.text), recordValue)) << c.text;
        EXPECT_EQ(gSeen, c.passed) << c.text;
    }
    EXPECT_FALSE(PassesNumberCheck("abc", IsValidDay));  // letters give 0, which is no day
}

TEST(NumberChecks, ANumberBeyondSixteenBitsFailsInsteadOfOverflowing)
{
    // Fixes today so the moving year bounds play no part in why these fail.
    TodayIs today(QDate(2025, 1, 1));
    const struct {
        const char* text;
        NumberCheck check;
    } cases[] = {
        {"4e4", IsValidLongDeg}, {"9e99", IsValidLatDeg},  {"32768", IsValidMinSec},
        {"-32769", IsValidHours}, {"1e999", IsValidHours}, {"9e99", IsValidYear},
        {"65536", IsValidDay},    {"40000", IsValidNoticeYear},
    };
    for (const auto& c : cases) {
        // recordValue always accepts, so a false result with gSeen still 1 shows the out-of-range
        // number was refused before any check ran; 40000 would wrap to -25536 in sixteen bits.
        gSeen = 1;
        EXPECT_FALSE(PassesNumberCheck(QString::fromLatin1(c.text), c.check)) << c.text;
        EXPECT_FALSE(PassesNumberCheck(QString::fromLatin1(c.text), recordValue)) << c.text;
        EXPECT_EQ(gSeen, 1) << "no wrapped value reaches the check: " << c.text;
    }
}

// A check compares the whole text ignoring case, with no trimming: "D" and "nd" pass as
// directivity while " D", "D " and "NDX" fail.
TEST(TextChecks, CompareTheWholeTextWithoutRegardToCase)
{
    const struct {
        const char* name;
        TextCheck check;
        const char* text;
        bool ok;
    } cases[] = {
        {"opcls", IsValidOpClass, "A", true},       {"opcls", IsValidOpClass, "c", true},
        {"opcls", IsValidOpClass, "D", false},      {"opcls", IsValidOpClass, "AB", false},
        {"opcls", IsValidOpClass, "", false},       {"pwrtype", IsValidPowerType, "x", true},
        {"pwrtype", IsValidPowerType, "Z", true},   {"pwrtype", IsValidPowerType, "W", false},
        {"dir", IsValidDirectivity, "nd", true},    {"dir", IsValidDirectivity, "D", true},
        {"dir", IsValidDirectivity, "N", false},    {"dir", IsValidDirectivity, "NDX", false},
        {"dir", IsValidDirectivity, " D", false},   {"dir", IsValidDirectivity, "D ", false},
        {"pwrsym", IsValidPowerSymbol, "e", true},  {"pwrsym", IsValidPowerSymbol, "V", true},
        {"pwrsym", IsValidPowerSymbol, "D", false}, {"gain", IsValidGainType, "i", true},
        {"gain", IsValidGainType, "D", true},       {"gain", IsValidGainType, "E", false},
        {"unit", IsValidFreqUnit, "K", true},       {"unit", IsValidFreqUnit, "k", true},
        {"unit", IsValidFreqUnit, "m", true},       {"unit", IsValidFreqUnit, "g", true},
        {"unit", IsValidFreqUnit, "MH", false},     {"unit", IsValidFreqUnit, "H", false},
        {"ew", IsValidEastWest, "w", true},         {"ew", IsValidEastWest, "E", true},
        {"ew", IsValidEastWest, "N", false},        {"ew", IsValidEastWest, "", false},
        {"ns", IsValidNorthSouth, "n", true},       {"ns", IsValidNorthSouth, "S", true},
        {"ns", IsValidNorthSouth, "E", false},      {"ns", IsValidNorthSouth, "NS", false},
        {"digit", HasNoDigit, "ABC", true},         {"digit", HasNoDigit, "", true},
        {"digit", HasNoDigit, "AB3C", false},       {"digit", HasNoDigit, "SAINT-JEAN DE LUZ", true},
        {"digit", HasNoDigit, "0", false},          {"digit", HasNoDigit, "9Z", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.check(QString::fromLatin1(c.text)), c.ok) << c.name << " '" << c.text << "'";
    // A digit outside 0-9 does not count as a digit.
    EXPECT_TRUE(HasNoDigit(QStringLiteral("\u0663")));  // only the digits 0-9 count
}

// k divides by 1000, g multiplies by 1000 and m leaves the value, in either case; any other unit,
// including "MHz" and " M", gives 0; the sign is kept, so -3 k is -0.003.
TEST(Conversions, ToMHzByUnit)
{
    const struct {
        double value;
        const char* unit;
        double mhz;
    } cases[] = {
        {1500, "k", 1.5}, {1500, "K", 1.5}, {2, "g", 2000}, {2, "G", 2000}, {5, "M", 5},
        {5, "m", 5},      {5, "", 0},       {5, "MHz", 0},  {5, " M", 0},   {-3, "k", -0.003},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ToMHz(c.value, QString::fromLatin1(c.unit)), c.mhz) << c.value << c.unit;
}

TEST(Conversions, RemarkLinesBecomeRemarksSeparatedBySemicolons)
{
    const struct {
        const char* box;
        const char* stored;
    } cases[] = {
        {"", ""},
        {"  one remark  ", "one remark"},
        {"a\nb\n c ", "a;b;c"},         // only the last line is trimmed
        {"a \n", "a "},                  // a text ending in a break is not trimmed
        {"x;y\nz", "x;y;z"},             // a line holding two remarks stays two remarks
        {"a\r\nb\r\n c ", "a;b;c"},      // CR LF as well as LF
        {"a\rb", "a;b"},                 // a lone CR swallows nothing
        {"a\n\nb", "a;;b"},              // an empty line is an empty remark
        {"a\r\n", "a"},
        {"\ta\t", "\ta\t"},              // only blanks are trimmed
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinRemarkLines(QString::fromLatin1(c.box)), QString::fromLatin1(c.stored)) << c.box;

    // A stored text with semicolons and blanks is shown unchanged in the box, and joining that
    // untouched box gives back the same stored text.
    const QString stored = QStringLiteral("first;second ; third");
    EXPECT_EQ(RemarksForDisplay(stored), stored);
    EXPECT_EQ(RemarksForDisplay(QString()), QString());
    EXPECT_EQ(JoinRemarkLines(RemarksForDisplay(stored)), stored) << "an untouched box stores the same text";
}
