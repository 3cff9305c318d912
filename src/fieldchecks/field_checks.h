#pragma once
// The value checks the notice screens and the date-of-reception dialog run on a field as the
// operator leaves it, and the conversions the screens make between their boxes and the record.
// Everything here is pure: no check shows anything or changes any state (see control_checks.h
// for running a check with its message).

#include <QDate>
#include <QString>

#include <functional>

namespace kn {

// Numeric checks take the field's text as a 16-bit number (see PassesNumberCheck).
using NumberCheck = bool (*)(qint16 value);
// Letter checks take the field's text whole.
using TextCheck = bool (*)(const QString& text);

bool IsValidDay(qint16 value);         // 1..31
bool IsValidMonth(qint16 value);       // 1..12
bool IsValidNoticeYear(qint16 value);  // this year - 2 .. this year + 1
bool IsValidYear(qint16 value);        // 1950 .. this year + 5
bool IsValidLongDeg(qint16 value);     // 0..180
bool IsValidLatDeg(qint16 value);      // 0..90
bool IsValidMinSec(qint16 value);      // 0..59
bool IsValidHours(qint16 value);       // 0..2400 (HHMM; the minutes are not examined)

// True when none of the digits 0-9 occurs (the empty text included).
bool HasNoDigit(const QString& text);
// Code checks: the whole text equals one of the codes, letter case aside; blanks make it fail.
bool IsValidOpClass(const QString& text);      // A, B, C
bool IsValidPowerType(const QString& text);    // X, Y, Z
bool IsValidDirectivity(const QString& text);  // D, ND
bool IsValidPowerSymbol(const QString& text);  // E, I, V
bool IsValidGainType(const QString& text);     // I, V, D
bool IsValidFreqUnit(const QString& text);     // k, M, G
bool IsValidEastWest(const QString& text);     // E, W
bool IsValidNorthSouth(const QString& text);   // N, S

// A field's text through a numeric check, the way the screens pass it: the number the text
// begins with, rounded half to even to a 16-bit integer. A number outside -32768..32767
// ("4e4", "9e99") fails the check instead of overflowing.
bool PassesNumberCheck(const QString& text, NumberCheck check);

// Today's date as the year checks see it. Tests install a fixed date; an empty function
// puts the system clock back.
void SetTodayForChecks(std::function<QDate()> today);
QDate TodayForChecks();

// The value in megahertz: unit "k" x 0.001, "M" as is, "G" x 1000 (letter case aside);
// any other unit, the empty one included, gives 0.
double ToMHz(double value, const QString& unit);

// The remarks box's text as the record's rmk_text: each line of the box becomes one remark,
// the lines joined with ";". Lines may end in LF, CR LF or a lone CR. The last line is
// trimmed of blanks when the text does not end with a line break; other lines keep theirs.
QString JoinRemarkLines(const QString& text);
// The record's rmk_text as the remarks box shows it: unchanged (the remarks on one line, ";" between).
QString RemarksForDisplay(const QString& text);

} // namespace kn
