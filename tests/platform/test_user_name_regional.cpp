/*
 * Tests the platform helpers for the user's name, the locale's date and time formats, and the
 * fixed places of files. Each Scoped object overrides one setting for its own lifetime, so a test
 * can pin a value the system would otherwise supply.
 */
#include "platform/paths.h"
#include "platform/regional.h"
#include "platform/regional_time.h"
#include "platform/user_name.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace kn;

TEST(UserName, IsCutToEightCharactersAndNeverEmpty)
{
    // A name longer than eight characters keeps its first eight; an empty name becomes "Unknown".
    const struct {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"smith", "smith"}, {"abcdefgh", "abcdefgh"}, {"abcdefghijkl", "abcdefgh"}, {"", "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortUserName(QString::fromLatin1(c.raw)), QLatin1String(c.shown)) << c.raw;
}

TEST(UserName, ComesFromTheSystemUnlessATestSaysOtherwise)
{
    const QString real = LogonUserName();
    EXPECT_FALSE(real.isEmpty());
    EXPECT_LE(real.size(), 8);
    {
        // A nullopt override acts as a system that gives no name, which yields "Unknown". The
        // nested override wins while both live, and it is cut to eight characters too.
        ScopedUserName none(std::nullopt);
        EXPECT_EQ(LogonUserName(), QStringLiteral("Unknown"));
        ScopedUserName named(QStringLiteral("administrator"));
        EXPECT_EQ(LogonUserName(), QStringLiteral("administ"));
    }
    // Once both scopes have ended, the system's own name comes back.
    EXPECT_EQ(LogonUserName(), real);
}

TEST(RegionalDate, SeparatorAndFormatFollowTheLocaleWithAFourDigitYear)
{
    const struct {
        const char* locale;
        const char* separator;
        const char* format;
    } cases[] = {
        {"en_US", "/", "M/d/yyyy"},   {"en_GB", "/", "dd/MM/yyyy"}, {"de_DE", ".", "dd.MM.yyyy"},
        {"nl_NL", "-", "dd-MM-yyyy"}, {"sv_SE", "-", "yyyy-MM-dd"},
        {"C", "/", "dd/MM/yyyy"},  // month names: a numeric form instead
    };
    // The separator and the format come from a QLocale built from each name. The year always has
    // four digits, and the month is numeric, as the C case shows.
    for (const auto& c : cases) {
        const RegionalDate r = RegionalDateFor(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(r.separator, QLatin1String(c.separator)) << c.locale;
        EXPECT_EQ(r.format, QLatin1String(c.format)) << c.locale;
    }
}

TEST(RegionalDate, TestsCanFixTheSettings)
{
    // With these settings fixed, 3 July 2002 is formatted by dd.MM.yyyy as "03.07.2002".
    ScopedRegionalDate fixed(RegionalDate{QStringLiteral("."), QStringLiteral("dd.MM.yyyy")});
    EXPECT_EQ(RegionalDateSeparator(), QStringLiteral("."));
    EXPECT_EQ(RegionalDateText(QDate(2002, 7, 3)), QStringLiteral("03.07.2002"));
}

TEST(Paths, LogAndProgramFilesHaveFixedPlaces)
{
    EXPECT_FALSE(LogFilePath().isEmpty());
    // The name is joined onto ProgramFolder with a slash, even when no such file exists.
    EXPECT_EQ(ProgramFile(QStringLiteral("no-such-file.txt")),
              ProgramFolder() + QStringLiteral("/no-such-file.txt"));
}

TEST(RegionalTime, FormatFollowsTheLocaleWithSecondsAndNoTimeZone)
{
    const struct {
        const char* locale;
        const char* format;
        const char* text;  // 14:05:09
    } cases[] = {
        {"en_US", "h:mm:ss AP", "2:05:09 PM"},
        {"en_GB", "HH:mm:ss", "14:05:09"},
        {"de_DE", "HH:mm:ss", "14:05:09"},
        {"fr_FR", "HH:mm:ss", "14:05:09"},
        {"C", "HH:mm:ss", "14:05:09"},
        // The locale's own digits are not used: the stamps stay readable as numbers.
        {"ar_EG", "h:mm:ss AP", "2:05:09 PM"},
    };
    // The derived format is checked first and then installed, so RegionalTimeText of 14:05:09
    // shows what that pattern gives. For example, "h:mm:ss AP" turns hour 14 into "2:05:09 PM".
    for (const auto& c : cases) {
        const QString format = RegionalTimeFormatFor(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(format, QLatin1String(c.format)) << c.locale;
        ScopedRegionalTime fixed(format);
        EXPECT_EQ(RegionalTimeText(QTime(14, 5, 9)), QLatin1String(c.text)) << c.locale;
    }
}
