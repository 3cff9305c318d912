/*
 * Tests the record helpers: the short logon name, turning a regional or year-first date into
 * day.month.year, splitting a dotted date, trimming blanks, upper-casing within Windows-1252, and
 * the Windows-1252 codec itself. Regional settings and the user name are fixed with scoped
 * overrides, so results do not depend on the machine.
 */
#include "qt_print.h"

#include "platform/regional.h"
#include "platform/user_name.h"
#include "records/helpers.h"
#include "records/windows1252.h"

#include <gtest/gtest.h>

using namespace kn;

TEST(Helpers, LogonUserNameIsShortAndNeverEmpty)
{
    ScopedUserName none(std::nullopt);
    EXPECT_EQ(GetLogonUserName(), QStringLiteral("Unknown"));
    // "jean-pierre" keeps its first eight characters.
    ScopedUserName longName(QStringLiteral("jean-pierre"));
    EXPECT_EQ(GetLogonUserName(), QStringLiteral("jean-pie"));
}

TEST(Helpers, FormatDateDMYReadsRegionalAndIsoDates)
{
    // Five settings that differ in separator and field order; each case fixes one of them before
    // the conversion.
    const RegionalDate dmySlash{"/", "dd/MM/yyyy"}, dmyDot{".", "dd.MM.yyyy"},
        dmyDash{"-", "dd-MM-yyyy"}, mdy{"/", "M/d/yyyy"}, ymd{"-", "yyyy-MM-dd"};
    const struct {
        RegionalDate regional;
        const char* value;
        const char* dmy;
    } cases[] = {
        {dmySlash, "3/7/2002", "03.07.2002"},
        {dmyDash, "2002-07-03", "03.07.2002"},
        {dmyDot, "03.07.2002", "03.07.2002"},
        {dmySlash, "2002-7-3", "03.07.2002"},   // year first, whatever the separator
        {dmySlash, "03.07.2002", "03.07.2002"},
        {mdy, "3/7/2002", "07.03.2002"},        // the regional order decides day and month
        {ymd, "02-07-03", "03.07.2002"},
        {dmySlash, "3/7/02", "03.07.2002"},     // two-digit years: 1930-2029
        {dmySlash, "3/7/45", "03.07.1945"},
        {dmySlash, "N/A", "N/A"},               // not a date: unchanged
        {dmySlash, "31/02/2002", "31/02/2002"},
        {dmySlash, "3/7", "3/7"},
        {dmySlash, "3/7/202", "3/7/202"},
        {dmySlash, "", ""},
    };
    // Under dd/MM/yyyy, "3/7/2002" is day 3 and month 7, giving "03.07.2002"; under M/d/yyyy the
    // same text gives "07.03.2002". A text that starts with a year is read year first. The
    // two-digit year 02 becomes 2002 and 45 becomes 1945. A text that is not a valid date, such as
    // "31/02/2002" or "3/7", comes back unchanged.
    for (const auto& c : cases) {
        ScopedRegionalDate regional(c.regional);
        EXPECT_EQ(FormatDateDMY(QString::fromLatin1(c.value)), QLatin1String(c.dmy))
            << c.value << " with " << c.regional.format.toStdString();
    }
}

TEST(Helpers, FormatDateDMYOfNothingLooksNothingUp)
{
    int lookups = 0;
    // The override takes a function, so each lookup of the regional setting can be counted.
    ScopedRegionalDate spy([&] {
        ++lookups;
        return RegionalDate{"/", "dd/MM/yyyy"};
    });
    // An empty value returns without any lookup; a real date needs at least one.
    EXPECT_EQ(FormatDateDMY(QString()), QString());
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(FormatDateDMY(QStringLiteral("3/7/2002")), QStringLiteral("03.07.2002"));
    EXPECT_GT(lookups, 0);
    // "sDate" is answered with the fixed separator, and "sTime" gives an empty string.
    EXPECT_EQ(GetIntlSetting(QStringLiteral("sDate")), QStringLiteral("/"));
    EXPECT_EQ(GetIntlSetting(QStringLiteral("sTime")), QString());
}

TEST(Helpers, SplitDottedDateNeitherPadsNorChecks)
{
    const struct {
        const char* text;
        const char* day;
        const char* month;
        const char* year;
    } cases[] = {
        {" 3.7.2002 ", "3", "7", "2002"},
        {"03.07.2002", "03", "07", "2002"},
        {"1.2", "1", "2", ""},
        {"N/A", "N/A", "", ""},
        {"1.2.3.4", "1", "2", "3.4"},
    };
    // Every part starts as "x", so the test shows each one is overwritten, with an empty string
    // where the text has no such part. Outer blanks are trimmed, zeros are neither added nor
    // removed, and everything after the second dot, such as "3.4", goes to the year.
    for (const auto& c : cases) {
        QString year = "x", month = "x", day = "x";
        SplitDottedDate(QString::fromLatin1(c.text), year, month, day);
        EXPECT_EQ(day, QLatin1String(c.day)) << c.text;
        EXPECT_EQ(month, QLatin1String(c.month)) << c.text;
        EXPECT_EQ(year, QLatin1String(c.year)) << c.text;
    }
}

TEST(Helpers, TrimStrTrimsBlanksOnly)
{
    // Only spaces are removed from both ends: a tab or a newline stays, and text of spaces alone
    // becomes empty.
    EXPECT_EQ(TrimStr(QStringLiteral("\tX ")), QStringLiteral("\tX"));
    EXPECT_EQ(TrimStr(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(TrimStr(QStringLiteral("   ")), QString());
    EXPECT_EQ(TrimStr(QStringLiteral("x\n")), QStringLiteral("x\n"));
}

TEST(Helpers, UCaseStrKeepsLengthAndCodePage)
{
    // Each result keeps its input's length: ß stays as it is, while ÿ and œ become Ÿ and Œ.
    EXPECT_EQ(UCaseStr(QStringLiteral("paris fx")), QStringLiteral("PARIS FX"));
    EXPECT_EQ(UCaseStr(QString::fromUtf8("straße")), QString::fromUtf8("STRAßE"));
    EXPECT_EQ(UCaseStr(QString::fromUtf8("évora ÿ œ")), QString::fromUtf8("ÉVORA Ÿ Œ"));
    // The upper case of µ is Greek, which a notice file cannot hold: it stays.
    EXPECT_EQ(UCaseStr(QString::fromUtf8("5µw")), QString::fromUtf8("5µW"));
}

TEST(Windows1252, EveryByteSurvivesDecodingAndEncoding)
{
    // All 256 byte values are decoded and encoded back, and the round trip must give the same
    // bytes.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = DecodeWindows1252(all);
    // Byte 0x80 decodes to U+20AC, while 0xE9 keeps its own code point.
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0xE9], QChar(0xE9));
    EXPECT_EQ(EncodeWindows1252(text), all);
    // A character with no Windows-1252 byte, like Ω, is encoded as "?".
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("€Ω")), QByteArray("\x80?"));
}
