#pragma once
// Figures the benchmarks print: fixed decimals with "." as the decimal point, whatever the
// desktop's locale (the application object hands it to the C library, so printf's "%f" would
// write a comma under a French one).

#include <QByteArray>
#include <QString>

namespace kn::bench {

// value with `decimals` decimals, right-aligned in `width` characters; print it with "%s".
inline QByteArray Fixed(double value, int decimals, int width = 0)
{
    return QString::number(value, 'f', decimals).rightJustified(width).toLatin1();
}

} // namespace kn::bench
