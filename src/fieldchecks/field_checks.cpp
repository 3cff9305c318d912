/*
 * Holds the pure checks and conversions. Numeric checks get a 16-bit value that PassesNumberCheck
 * takes from the start of the text through LeadingInt16. The year checks measure against
 * TodayForChecks, which tests redirect through one stored function. The code checks compare the
 * whole text, ignoring case, with a short list.
 */
#include "fieldchecks/field_checks.h"

#include "records/helpers.h"
#include "records/leading_number.h"

#include <initializer_list>

namespace kn {

namespace {

std::function<QDate()>& todayFunction()
{
    // This is empty until a test installs a date, and while empty the system clock is used.
    static std::function<QDate()> today;
    return today;
}

int currentYear()
{
    return TodayForChecks().year();
}

bool inRange(qint16 value, int low, int high)
{
    return value >= low && value <= high;
}

bool isOneOf(const QString& text, std::initializer_list<const char*> codes)
{
    for (const char* code : codes) {
        if (text.compare(QLatin1String(code), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool IsValidDay(qint16 value) { return inRange(value, 1, 31); }
bool IsValidMonth(qint16 value) { return inRange(value, 1, 12); }

bool IsValidNoticeYear(qint16 value)
{
    // Counting from this year Y, the range is Y-2..Y+1. Y-3 gives a difference of -3 and fails,
    // and Y+2 gives 2 and fails.
    const int difference = int(value) - currentYear();
    return !(difference > 1 || difference < -2);
}

bool IsValidYear(qint16 value)
{
    // Only the lower bound is fixed. The upper bound moves with the clock: five years past the
    // current one.
    return !(value < 1950 || int(value) - currentYear() > 5);
}

bool IsValidLongDeg(qint16 value) { return inRange(value, 0, 180); }
bool IsValidLatDeg(qint16 value) { return inRange(value, 0, 90); }
bool IsValidMinSec(qint16 value) { return inRange(value, 0, 59); }
// This is one plain range, so 1299 passes even though its minutes are 99.
bool IsValidHours(qint16 value) { return inRange(value, 0, 2400); }

bool HasNoDigit(const QString& text)
{
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            return false;
    }
    return true;
}

bool IsValidOpClass(const QString& text) { return isOneOf(text, {"A", "B", "C"}); }
bool IsValidPowerType(const QString& text) { return isOneOf(text, {"X", "Y", "Z"}); }
bool IsValidDirectivity(const QString& text) { return isOneOf(text, {"D", "ND"}); }
bool IsValidPowerSymbol(const QString& text) { return isOneOf(text, {"E", "I", "V"}); }
bool IsValidGainType(const QString& text) { return isOneOf(text, {"I", "V", "D"}); }
bool IsValidFreqUnit(const QString& text) { return isOneOf(text, {"k", "M", "G"}); }
bool IsValidEastWest(const QString& text) { return isOneOf(text, {"E", "W"}); }
bool IsValidNorthSouth(const QString& text) { return isOneOf(text, {"N", "S"}); }

bool PassesNumberCheck(const QString& text, NumberCheck check)
{
    // A text that does not begin with a number in 16-bit range yields nullopt, and the check
    // fails.
    const std::optional<qint16> value = LeadingInt16(text);
    return value.has_value() && check(*value);
}

void SetTodayForChecks(std::function<QDate()> today)
{
    todayFunction() = std::move(today);
}

QDate TodayForChecks()
{
    const auto& today = todayFunction();
    return today ? today() : QDate::currentDate();
}

double ToMHz(double value, const QString& unit)
{
    // The comparison ignores case, so the unit "k" from IsValidFreqUnit matches "K" here.
    if (unit.compare(u"K", Qt::CaseInsensitive) == 0)
        return value * 0.001;
    if (unit.compare(u"M", Qt::CaseInsensitive) == 0)
        return value;
    if (unit.compare(u"G", Qt::CaseInsensitive) == 0)
        return value * 1000;
    return 0;
}

// A trailing break adds no empty remark, but a blank line in the middle does. For example, "a
// \r\nb\n\n c " becomes "a ;b;;c": each break ends one line, and only the last line is trimmed.
QString JoinRemarkLines(const QString& text)
{
    QString result;
    qsizetype pos = 0;
    bool first = true;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        if (!first)
            result += u';';
        first = false;
        if (end == text.size()) {  // the last line, with no break after it
            // The last line is trimmed, and the loop ends because nothing follows it.
            result += TrimStr(text.mid(pos));
            break;
        }
        result += text.mid(pos, end - pos);
        // CR LF is one break; a lone CR or LF is one break too.
        pos = end + ((text.at(end) == u'\r' && end + 1 < text.size() && text.at(end + 1) == u'\n') ? 2 : 1);
    }
    return result;
}

// The text is returned as stored. The ";" separators are not turned back into line breaks.
QString RemarksForDisplay(const QString& text)
{
    return text;
}

} // namespace kn
