#pragma once
// The regional date settings the program reads from the system: the date separator and the
// short date format, always with a four-digit year. Both come from the system locale; a
// format that is not all digits (month names) falls back to dd/MM/yyyy.

#include "platform/scoped_value.h"

#include <QDate>
#include <QString>

#include <functional>

namespace kn {

struct RegionalDate {
    QString separator;  // e.g. "/", ".", "-"
    QString format;     // QDate format, e.g. "dd/MM/yyyy", "M/d/yyyy", "dd.MM.yyyy"
    bool operator==(const RegionalDate&) const = default;
};

// The settings in force (the system locale's, or a test's).
RegionalDate RegionalDateSettings();
QString RegionalDateSeparator();
QString RegionalDateFormat();
// A date in the regional short form, e.g. 03/07/2002.
QString RegionalDateText(const QDate& date);
// The settings a locale gives (what RegionalDateSettings() uses with the system locale).
RegionalDate RegionalDateFor(const QLocale& locale);

// Tests: while alive, the settings come from source (called on every lookup).
class ScopedRegionalDate {
public:
    explicit ScopedRegionalDate(std::function<RegionalDate()> source);
    explicit ScopedRegionalDate(RegionalDate fixed);

private:
    ScopedValue<std::function<RegionalDate()>> m_source;
};

} // namespace kn
