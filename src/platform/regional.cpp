/*
 * Derives the date separator and a four-digit-year short date format from a locale; a test can
 * replace the source through ScopedRegionalDate, and every lookup asks that source or the system
 * locale again, so nothing is cached.
 */
#include "platform/regional.h"

#include <QLocale>
#include <QRegularExpression>

namespace kn {

namespace {
std::function<RegionalDate()> gSource;

bool IsFormatLetter(QChar c)
{
    return c == u'd' || c == u'M' || c == u'y';
}
} // namespace

RegionalDate RegionalDateFor(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // The separator is the first character between the day, month and year fields.
    QString separator;
    for (QChar c : format) {
        if (!IsFormatLetter(c) && !c.isSpace() && c != u'\'') {
            separator = c;
            break;
        }
    }
    // A format with no separator, or with month or weekday names, gives "/" and dd/MM/yyyy
    // instead.
    if (separator.isEmpty() || format.contains(QLatin1String("MMM"))
        || format.contains(QLatin1String("ddd")))
        return {QStringLiteral("/"), QStringLiteral("dd/MM/yyyy")};
    static const QRegularExpression years(QStringLiteral("y+"));
    // Each run of y's becomes yyyy: "d.M.yy" gives "d.M.yyyy".
    format.replace(years, QStringLiteral("yyyy"));
    return {separator, format};
}

RegionalDate RegionalDateSettings()
{
    if (gSource)
        return gSource();
    return RegionalDateFor(QLocale::system());
}

QString RegionalDateSeparator()
{
    return RegionalDateSettings().separator;
}

QString RegionalDateFormat()
{
    return RegionalDateSettings().format;
}

QString RegionalDateText(const QDate& date)
{
    return date.toString(RegionalDateFormat());
}

ScopedRegionalDate::ScopedRegionalDate(std::function<RegionalDate()> source)
    : m_source(gSource, std::move(source))
{
}

ScopedRegionalDate::ScopedRegionalDate(RegionalDate fixed)
    : ScopedRegionalDate(std::function<RegionalDate()>([fixed] { return fixed; }))
{
}

} // namespace kn
