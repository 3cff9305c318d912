/*
 * Turns the platform's logon name and regional date settings into the program's forms, reads a
 * date in the regional order and writes it as day.month.year, splits a dotted date, trims blanks
 * and upper-cases text. ReadRegionalDate cuts the value into three parts, uses OrderOf to pick the
 * order unless the first part is long, and validates the parts with DatePart and YearPart before
 * building a QDate. FormatDateDMY falls back to the value itself when ReadRegionalDate fails.
 * TrimStr builds on TrimBlanks, and UCaseStr applies UpperFor to each character.
 */
#include "records/helpers.h"

#include "platform/regional.h"
#include "platform/user_name.h"
#include "records/windows1252.h"

#include <QList>
#include <QStringView>

namespace kn {

QString GetLogonUserName()
{
    return LogonUserName();
}

QString GetIntlSetting(const QString& key)
{
    if (key.compare(QLatin1String("sDate"), Qt::CaseInsensitive) == 0)
        return RegionalDateSeparator();
    if (key.compare(QLatin1String("sShortDate"), Qt::CaseInsensitive) == 0)
        return RegionalDateFormat();
    return {};
}

namespace {

enum class DateOrder { DMY, MDY, YMD };

// The letter that appears first in the format decides the order. A format with y first, or with y
// and no d or M, gives YMD; M before d gives MDY; anything else gives DMY. For "M/d/yyyy", m=0,
// d=2 and y=4, so the result is MDY.
DateOrder OrderOf(const QString& format)
{
    const qsizetype d = format.indexOf(u'd');
    const qsizetype m = format.indexOf(u'M');
    const qsizetype y = format.indexOf(u'y');
    if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m))
        return DateOrder::YMD;
    if (m >= 0 && d >= 0 && m < d)
        return DateOrder::MDY;
    return DateOrder::DMY;
}

// A part of a date: 1 to 4 ASCII digits.
std::optional<int> DatePart(QStringView part)
{
    if (part.isEmpty() || part.size() > 4)
        return std::nullopt;
    int n = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

std::optional<int> YearPart(QStringView part)
{
    const auto y = DatePart(part);
    if (!y)
        return std::nullopt;
    if (part.size() <= 2)
        return *y < 30 ? 2000 + *y : 1900 + *y;
    // DatePart accepts up to four digits. A three-digit year is rejected, and so is a four-digit
    // one below 100, such as "0099".
    if (part.size() == 3 || *y < 100)
        return std::nullopt;
    return y;
}

} // namespace

std::optional<QDate> ReadRegionalDate(const QString& value)
{
    if (value.isEmpty())
        return std::nullopt;
    const RegionalDate regional = RegionalDateSettings();
    QString text = value;
    // The separator is turned into "/" first, so a regional separator other than "/", "-" or "."
    // still splits the parts.
    if (!regional.separator.isEmpty())
        text.replace(regional.separator, QStringLiteral("/"));

    QList<QStringView> parts;
    qsizetype start = 0;
    const QStringView view(text);
    // The loop runs to i == size so that the text after the last separator is appended as the
    // final part.
    for (qsizetype i = 0; i <= view.size(); ++i) {
        if (i == view.size() || view[i] == u'/' || view[i] == u'-' || view[i] == u'.') {
            parts.append(view.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    if (parts.size() == 4 && parts.last().isEmpty())  // "2002. 07. 03."
        parts.removeLast();
    if (parts.size() != 3)
        return std::nullopt;

    // A first part of three or more characters means the year comes first, whatever the region;
    // "2002-7-3" reads as YMD.
    DateOrder order = parts[0].size() >= 3 ? DateOrder::YMD : OrderOf(regional.format);
    std::optional<int> y, m, d;
    switch (order) {
    case DateOrder::YMD: y = YearPart(parts[0]); m = DatePart(parts[1]); d = DatePart(parts[2]); break;
    case DateOrder::MDY: m = DatePart(parts[0]); d = DatePart(parts[1]); y = YearPart(parts[2]); break;
    case DateOrder::DMY: d = DatePart(parts[0]); m = DatePart(parts[1]); y = YearPart(parts[2]); break;
    }
    // DatePart allows four digits, so a day or month with more than two digits is rejected here.
    if (!y || !m || !d || parts[1].size() > 2 || (order == DateOrder::YMD ? parts[2] : parts[0]).size() > 2)
        return std::nullopt;
    const QDate date(*y, *m, *d);
    // QDate refuses impossible days such as 31.02, and those read as no date.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString FormatDateDMY(const QString& value)
{
    if (value.isEmpty())
        return {};
    const auto date = ReadRegionalDate(value);
    return date ? date->toString(QStringLiteral("dd.MM.yyyy")) : value;
}

void SplitDottedDate(const QString& text, QString& year, QString& month, QString& day)
{
    QString rest = TrimStr(text);
    qsizetype dot = rest.indexOf(u'.');
    // Without a dot, the whole trimmed text becomes the day and month and year stay empty.
    day = dot < 0 ? rest : rest.left(dot);
    rest = dot < 0 ? QString() : rest.mid(dot + 1);
    dot = rest.indexOf(u'.');
    month = dot < 0 ? rest : rest.left(dot);
    year = dot < 0 ? QString() : rest.mid(dot + 1);
}

QStringView TrimBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

QString TrimStr(const QString& text)
{
    const QStringView trimmed = TrimBlanks(text);
    // When nothing was trimmed the same string comes back without a copy; otherwise the view's
    // offset into text gives the slice.
    return trimmed.size() == text.size() ? text : text.mid(trimmed.data() - text.constData(), trimmed.size());
}

namespace {
// The character UCaseStr puts for c.
QChar UpperFor(QChar c)
{
    if (c.unicode() < 0x80)
        return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
    const QChar u = c.toUpper();
    // A non-ASCII character changes only if its upper form is in Windows-1252 or the character
    // itself is not.
    return u != c && (IsWindows1252(u) || !IsWindows1252(c)) ? u : c;
}
} // namespace

QString UCaseStr(const QString& text)
{
    // Most texts are upper case already: they are handed back as they are, without a copy.
    const qsizetype size = text.size();
    qsizetype i = 0;
    // Finds the first character that would change; the copy is changed from there on only.
    while (i < size && UpperFor(text[i]) == text[i])
        ++i;
    if (i == size)
        return text;
    QString upper = text;
    for (; i < size; ++i)
        upper[i] = UpperFor(upper[i]);
    return upper;
}

} // namespace kn
