#pragma once
// Text to number, the way the screens, dialogs and searches read one: the number a text
// begins with. Blanks, tabs and line feeds are skipped wherever they stand; a sign, digits, one
// decimal point and an exponent are read; reading stops at the first character that cannot
// continue the number; a text that begins with no number gives 0.

#include <QString>

#include <optional>
#include <string_view>

namespace kn {

double LeadingNumber(const QString& text);

// The value of a text that is exactly one decimal number ([+-]digits[.digits][(e|E)[+-]digits],
// "." as the decimal point whatever the locale): infinity beyond the range of a double, zero
// below it, NaN for any other text.
double DecimalNumber(std::string_view number);

// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// LeadingNumber rounded half to even; nullopt when it does not fit the width.
std::optional<qint32> LeadingInt32(const QString& text);
std::optional<qint16> LeadingInt16(const QString& text);

} // namespace kn
