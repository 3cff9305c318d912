#include "records/leading_number.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kn {

namespace {
bool skippable(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a decimal number that does not fit a double is too large (rather than too small):
// the power of ten of its first significant digit is positive.
bool beyondMaximum(std::string_view number)
{
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        for (char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    // The power of ten of each digit in turn, up to the first that is not 0.
    const std::string_view whole = mantissa.substr(0, mantissa.find('.'));
    long long place = std::count_if(whole.begin(), whole.end(), isDigit);
    for (char c : mantissa) {
        if (!isDigit(c))
            continue;
        --place;
        if (c != '0')
            return place + exponent > 0;
    }
    return false;  // zero
}
} // namespace

double DecimalNumber(std::string_view number)
{
    std::string_view text = number;
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);  // from_chars takes a minus sign only
    const std::size_t lead = !plus && !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() <= lead || !(isDigit(text[lead]) || text[lead] == '.'))
        return std::numeric_limits<double>::quiet_NaN();  // also no "inf" or "nan"
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range) {
        const bool negative = !text.empty() && text.front() == '-';
        if (!beyondMaximum(text))
            return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc() || end != text.data() + text.size())
        return std::numeric_limits<double>::quiet_NaN();
    return v;
}

double LeadingNumber(const QString& text)
{
    // Collect the longest prefix (ignoring blanks) that forms a decimal number. A number's text
    // is short: it stays in the strings' own storage, with no allocation.
    std::string num;
    enum { Sign, Int, Frac, ExpSign, Exp } state = Sign;
    bool mantissaDigits = false;
    std::string expPart;  // kept apart: an exponent with no digits is dropped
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
            expPart.assign(1, 'e');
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
    if (!expPart.empty() && (expPart.back() >= '0' && expPart.back() <= '9'))
        num += expPart;
    const double v = DecimalNumber(num);
    return std::isfinite(v) ? v : (v > 0 ? std::numeric_limits<double>::max()
                                         : -std::numeric_limits<double>::max());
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
