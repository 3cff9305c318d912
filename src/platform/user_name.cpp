#include "platform/user_name.h"

#include <QByteArray>

#include <pwd.h>
#include <unistd.h>

namespace kn {

namespace {
constexpr int kUserNameMax = 8;

bool gHasOverride = false;
std::optional<QString> gOverride;

QString SystemLoginName()
{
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
    if (gHasOverride)
        return ShortUserName(gOverride.value_or(QString()));
    return ShortUserName(SystemLoginName());
}

ScopedUserName::ScopedUserName(std::optional<QString> rawName)
    : m_hadOverride(gHasOverride), m_previous(gOverride)
{
    gHasOverride = true;
    gOverride = std::move(rawName);
}

ScopedUserName::~ScopedUserName()
{
    gHasOverride = m_hadOverride;
    gOverride = m_previous;
}

} // namespace kn
