#pragma once
// The name of the logged-on user, as stamped into the log, loaded and updated notices, the
// corrected file and the report: the login name cut to its first 8 characters, "Unknown" when
// there is none.

#include "platform/scoped_value.h"

#include <QString>

#include <optional>

namespace kn {

// The login name of the effective user (password database, then $USER, then $LOGNAME),
// cut and defaulted as above.
QString LogonUserName();

// The cut and the default, on a raw name: at most its first 8 characters; "Unknown" when empty.
QString ShortUserName(const QString& rawName);

// Tests: while alive, LogonUserName() sees rawName as the login name (nullopt: none at all).
class ScopedUserName {
public:
    explicit ScopedUserName(std::optional<QString> rawName);

private:
    ScopedValue<std::optional<std::optional<QString>>> m_override;
};

} // namespace kn
