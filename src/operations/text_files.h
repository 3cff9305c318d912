#pragma once
// Reading and writing the main window's own text files (about text, report, corrected file):
// single-byte Windows-1252 text; what is written ends its lines in CR LF.

#include <QString>
#include <QStringList>

#include <functional>

class QSaveFile;

namespace kn {

class NoticeTextWriter;

struct TextRead {
    bool ok = false;
    int errorNumber = 0;  // the system's number for the failure (2: no such file)
    QStringList lines;    // split at CR LF, LF or CR
};
TextRead ReadTextLines(const QString& path);
// 0 when the file opens for reading, else the system's number for the failure.
int OpenForReadingError(const QString& path);

// Writes a text file through a temporary file that replaces the file at path only once
// `write` has written everything: a failure keeps the old file. Returns "" on success, else
// "Error N : description".
QString SaveTextFile(const QString& path, const std::function<void(NoticeTextWriter&)>& write);
// The same, but `write` may give up: when it returns a non-empty text nothing replaces the file
// at path, and that text is returned.
QString SaveTextFileUnless(const QString& path, const std::function<QString(NoticeTextWriter&)>& write);

} // namespace kn
