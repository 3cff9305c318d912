#include "platform/regional_time.h"

#include <QLocale>

namespace kn {

namespace {
QString gFixed;  // a test's format; empty: the system locale's

const QString& fallbackFormat()
{
    static const QString format = QStringLiteral("HH:mm:ss");
    return format;
}
} // namespace

QString RegionalTimeFormatFor(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    // The time zone ('t' outside quotes) goes; quoted text stays as it is.
    QString out;
    bool quoted = false;
    bool hours = false, minutes = false, seconds = false;
    for (QChar c : format) {
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted) {
            if (c == u't')
                continue;
            hours = hours || c == u'h' || c == u'H';
            minutes = minutes || c == u'm';
            seconds = seconds || c == u's';
        }
        out += c;
    }
    out = out.simplified();
    if (quoted || !hours || !minutes || !seconds)
        return fallbackFormat();
    return out;
}

QString RegionalTimeFormat()
{
    if (!gFixed.isEmpty())
        return gFixed;
    return RegionalTimeFormatFor(QLocale::system());
}

QString RegionalTimeText(const QTime& time)
{
    // QTime::toString with a format writes C-locale digits and AM/PM.
    return time.toString(RegionalTimeFormat());
}

ScopedRegionalTime::ScopedRegionalTime(QString format) : m_format(gFixed, std::move(format)) {}

} // namespace kn
