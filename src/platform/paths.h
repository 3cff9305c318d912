#pragma once
// Where the program finds its own files, writes its log and keeps its settings.

#include <QString>

namespace kn {

// The folder of the running program.
QString ProgramFolder();
// The data folder of the installation the program runs from: <prefix>/share/krem-nalt when the
// program is <prefix>/bin/krem-nalt (the relation the install's folders were configured with).
QString InstalledDataFolder();
// A file that ships with the program (template, about text, picture): beside the program if it
// is there (a build folder), else in the data folder of its installation, else in the user's
// and the system's data folders (XDG_DATA_HOME, XDG_DATA_DIRS); when found nowhere, the path
// beside the program.
QString ProgramFile(const QString& name);
// The fixed path of the program log: the build setting KN_LOG_PATH, or, when that is empty,
// krem-nalt.log in the user's data folder. The folder may not exist yet: the writer of the log
// creates it (and skips the log silently when it cannot).
QString LogFilePath();
// The program's settings file, where it keeps what it found out between runs (the reference
// files it checked and found whole): krem-nalt/krem-nalt.conf in the user's configuration
// folder (XDG_CONFIG_HOME, by default ~/.config).
QString SettingsFilePath();

} // namespace kn
