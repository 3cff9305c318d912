#include "records/leading_number.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <system_error>
#include <limits>
#include <QByteArray>

namespace kn {

namespace {
bool skippable(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}
} // namespace

double LeadingNumber(const QString& text)
{
    // Collect the longest prefix (ignoring blanks) that forms a decimal number.
    QByteArray num;
    enum { Sign, Int, Frac, ExpSign, Exp } state = Sign;
    bool mantissaDigits = false;
    QByteArray expPart;  // kept apart: an exponent with no digits is dropped
    for (QChar c : text) {
        if (skippable(c))
            continue;
        const char ch = c.unicode() < 128 ? char(c.unicode()) : '\0';
        if (state == Sign && (ch == '+' || ch == '-')) {
            num += ch;
            state = Int;
        } else if ((state == Sign || state == Int) && ch >= '0' && ch <= '9') {
            num += ch;
            mantissaDigits = true;
            state = Int;
        } else if ((state == Sign || state == Int) && ch == '.') {
            num += ch;
            state = Frac;
        } else if (state == Frac && ch >= '0' && ch <= '9') {
            num += ch;
            mantissaDigits = true;
        } else if ((state == Int || state == Frac) && mantissaDigits && (ch == 'e' || ch == 'E')) {
            expPart = "e";
            state = ExpSign;
        } else if (state == ExpSign && (ch == '+' || ch == '-')) {
            expPart += ch;
            state = Exp;
        } else if ((state == ExpSign || state == Exp) && ch >= '0' && ch <= '9') {
            expPart += ch;
            state = Exp;
        } else {
            break;
        }
    }
    if (!mantissaDigits)
        return 0.0;
    if (!expPart.isEmpty() && (expPart.back() >= '0' && expPart.back() <= '9'))
        num += expPart;
    // Read with "." as the decimal point whatever the C library's locale says.
    const char* first = num.constData();
    const char* const last = first + num.size();
    const bool negative = *first == '-';
    if (*first == '+' || *first == '-')
        ++first;
    double v = 0.0;
    if (std::from_chars(first, last, v).ec == std::errc::result_out_of_range) {
        // Beyond a double: a negative exponent made it too small to hold, anything else too
        // large.
        v = expPart.contains('-') ? 0.0 : std::numeric_limits<double>::max();
    }
    return negative ? -v : v;
}

double RoundHalfEven(double value)
{
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(previous);
    return r;
}

namespace {
template <typename Int>
std::optional<Int> leadingInt(const QString& text)
{
    const double r = RoundHalfEven(LeadingNumber(text));
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(r);
}
} // namespace

std::optional<qint32> LeadingInt32(const QString& text)
{
    return leadingInt<qint32>(text);
}

std::optional<qint16> LeadingInt16(const QString& text)
{
    return leadingInt<qint16>(text);
}

} // namespace kn
