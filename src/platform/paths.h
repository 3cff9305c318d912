#pragma once
// Where the program finds its own files and writes its log.

#include <QString>

namespace kn {

// The folder of the running program.
QString ProgramFolder();
// A file that ships with the program (template, about text, picture): beside the program if it
// is there, else in the installed data folders; when found nowhere, the path beside the program.
QString ProgramFile(const QString& name);
// The fixed path of the program log: the build setting KN_LOG_PATH, or, when that is empty,
// krem-nalt.log in the user's data folder. The folder may not exist yet: the writer of the log
// creates it (and skips the log silently when it cannot).
QString LogFilePath();

} // namespace kn
