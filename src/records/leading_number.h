#pragma once
// Text to number, the way the screens, the dialogs and the searches read a value: the number
// a text begins with. Blanks, tabs and line feeds are skipped wherever they stand; a sign,
// digits, one decimal point and an exponent are read; reading stops at the first character
// that cannot continue the number; a text that begins with no number gives 0.

#include <QString>

#include <optional>

namespace kn {

double LeadingNumber(const QString& text);

// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// LeadingNumber rounded half to even; nullopt when it does not fit the width.
std::optional<qint32> LeadingInt32(const QString& text);
std::optional<qint16> LeadingInt16(const QString& text);

} // namespace kn
