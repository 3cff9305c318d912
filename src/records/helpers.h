#pragma once
// Small helpers shared across the program: the logged-on user name, the regional date
// separator, the day.month.year form of a date and its parts, trimming and upper-casing.

#include <QDate>
#include <QString>

#include <optional>

namespace kn {

// The logged-on user's name, at most 8 characters, "Unknown" when there is none.
QString GetLogonUserName();

// A regional setting by key: "sDate" the date separator, "sShortDate" the short date format
// (four-digit year). Keys compare without regard to case; any other key gives "".
QString GetIntlSetting(const QString& key);

// A value that reads as a date under the regional settings, as dd.mm.yyyy; "" for "".
// The regional separator is first turned into "/". A date is three numbers separated by
// "/", "-" or ".": year first when the first has four digits, otherwise day and month in the
// regional order; a one- or two-digit year is taken in 1930-2029. A value that does not read
// as a date comes back unchanged.
QString FormatDateDMY(const QString& value);
// The date a value reads as (the rule above), or nullopt.
std::optional<QDate> ReadRegionalDate(const QString& value);

// Trims blanks, then day := text before the first ".", month := text before the next ".",
// year := the rest; no padding, no checks. Missing pieces are "".
void SplitDottedDate(const QString& text, QString& year, QString& month, QString& day);

// Removes space characters at both ends; TABs and other white space stay.
QString TrimStr(const QString& text);
// The same on a view: the part of text without the blanks at either end.
QStringView TrimBlanks(QStringView text);

// Upper case, one character for one: a character whose upper case is a different length, or
// is not a Windows-1252 character (the notice files' code page), stays as it is.
QString UCaseStr(const QString& text);

} // namespace kn
