#pragma once
// The program's version, its log lines and the time stamps of the files it writes.

#include <QDateTime>
#include <QString>

namespace kn {

inline constexpr char kProgramVersion[] = "1.6.1";

// "Krem_Nalt version 1.6.1 (<build date>)"
QString VersionLine();

enum class LogEvent { Open, Exit, Unload };

// One log line without its line end: regional date, " -  ", regional time, the event's text, user.
QString LogLine(LogEvent event, const QDateTime& when, const QString& user);
// Appends the line and CR LF to the log at path (creating the file when missing, and the
// folder when it is the user's data folder of the program). Any failure is silent: the log
// costs at most its line.
void AppendLogLine(const QString& path, LogEvent event, const QDateTime& when);

// The stamp of the report and the corrected file: regional date, "-", regional time.
QString FileStamp(const QDateTime& when);

} // namespace kn
