#pragma once
// The regional time format the program stamps its log lines, the corrected file, the report
// and the index status with, next to the regional date: the system locale's time of day with
// hours, minutes and seconds, without a time zone ("HH:mm:ss", "h:mm:ss AP"). The digits and
// the AM/PM marker are always written as in the C locale, so a stamp reads the same whatever
// the digits of the locale.

#include "platform/scoped_value.h"

#include <QString>
#include <QTime>

class QLocale;

namespace kn {

// The format in force (the system locale's, or a test's), as a QTime format.
QString RegionalTimeFormat();
// A time in the regional format, e.g. 09:26:53 or 9:26:53 AM.
QString RegionalTimeText(const QTime& time);
// The format a locale gives (what RegionalTimeFormat() uses with the system locale): its long
// time format less the time zone; a format without hours, minutes and seconds falls back to
// HH:mm:ss.
QString RegionalTimeFormatFor(const QLocale& locale);

// Tests: while alive, the format is the one given.
class ScopedRegionalTime {
public:
    explicit ScopedRegionalTime(QString format);

private:
    ScopedValue<QString> m_format;
};

} // namespace kn
