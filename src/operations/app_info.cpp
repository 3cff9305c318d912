/*
 * Formats the version line, the operator log lines and the stamps of written files. Every date and
 * time goes through the regional formatters, so the log and the stamps follow the user's regional
 * formats.
 */
#include "operations/app_info.h"

#include "platform/dialogs.h"
#include "platform/regional.h"
#include "platform/regional_time.h"
#include "records/helpers.h"
#include "records/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kn {

QString VersionLine()
{
    // __DATE__ is fixed when this file is built, so the date shown is the build's, not the run's.
    return QStringLiteral("%1 version %2 (%3)")
        .arg(QLatin1String(kProgramTitle), QLatin1String(kProgramVersion), QLatin1String(__DATE__));
}

QString LogLine(LogEvent event, const QDateTime& when, const QString& user)
{
    QString text;
    switch (event) {
    case LogEvent::Open:
        // Only the open line carries the version number; exit and unload use the fixed "Nalt."
        // text.
        text = QStringLiteral(" Nalt(%1) Successful OPEN   by ").arg(QLatin1String(kProgramVersion));
        break;
    case LogEvent::Exit: text = QStringLiteral(" Nalt. Successful EXIT   by "); break;
    case LogEvent::Unload: text = QStringLiteral(" Nalt. Successful UNLOAD by "); break;
    }
    return RegionalDateText(when.date()) + QStringLiteral(" -  ") + RegionalTimeText(when.time()) + text + user;
}

void AppendLogLine(const QString& path, LogEvent event, const QDateTime& when)
{
    // An empty path means no log is configured, and nothing is written.
    if (path.isEmpty())
        return;
    // The program's own data folder is made on first use; any other folder of a configured
    // log path must exist already.
    const QString folder = QFileInfo(path).absolutePath();
    if (folder == QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        QDir().mkpath(folder);
    QFile log(path);
    // Append mode keeps the earlier lines and creates the file when it is missing; an unopenable
    // file drops just this line.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // The line is encoded in the Windows-1252 code page with CR LF, one line per event.
    log.write(EncodeWindows1252(LogLine(event, when, GetLogonUserName()) + QStringLiteral("\r\n")));
}

QString FileStamp(const QDateTime& when)
{
    return RegionalDateText(when.date()) + QLatin1Char('-') + RegionalTimeText(when.time());
}

} // namespace kn
