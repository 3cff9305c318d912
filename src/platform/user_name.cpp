/*
 * Finds the effective user's login name from the password database, then the USER and LOGNAME
 * variables, and cuts it to 8 characters with "Unknown" for none; a test override replaces only
 * the lookup, not the cut.
 */
#include "platform/user_name.h"

#include <QByteArray>

#include <pwd.h>
#include <unistd.h>

namespace kn {

namespace {
constexpr int kUserNameMax = 8;

// A test's login name (itself nullopt for none at all); nullopt: the system's.
std::optional<std::optional<QString>> gOverride;

QString SystemLoginName()
{
    // An entry with an empty name counts as none, and the environment is tried next.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    for (const char* var : {"USER", "LOGNAME"}) {
        const QByteArray value = qgetenv(var);
        if (!value.isEmpty())
            return QString::fromLocal8Bit(value);
    }
    return {};
}
} // namespace

QString ShortUserName(const QString& rawName)
{
    const QString cut = rawName.left(kUserNameMax);
    return cut.isEmpty() ? QStringLiteral("Unknown") : cut;
}

QString LogonUserName()
{
    // An override holding nullopt means no name at all, which gives "Unknown".
    if (gOverride)
        return ShortUserName(gOverride->value_or(QString()));
    return ShortUserName(SystemLoginName());
}

ScopedUserName::ScopedUserName(std::optional<QString> rawName)
    : m_override(gOverride, std::optional<std::optional<QString>>(std::in_place, std::move(rawName)))
{
}

} // namespace kn
