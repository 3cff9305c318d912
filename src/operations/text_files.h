#pragma once
// Reading and writing the main window's own text files (about text, report, corrected file):
// single-byte Windows-1252 text; what is written ends its lines in CR LF.

#include "records/notice_writer.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kn {

struct TextRead {
    bool ok = false;
    int errorNumber = 0;  // the system's number for the failure (2: no such file)
    QStringList lines;    // split at CR LF, LF or CR
};
TextRead ReadTextLines(const QString& path);
// 0 when the file opens for reading, else the system's number for the failure.
int OpenForReadingError(const QString& path);

// Writes a text file through a temporary file that replaces the file at path only once
// `write` has written everything and it is on the disk (synced): a failure, a failed sync
// included, keeps the old file. Returns "" on success, else "Error N : description (path)".
QString SaveTextFile(const QString& path, const std::function<void(NoticeTextWriter&)>& write);
// The same, but `write` may give up: when it returns a non-empty text nothing replaces the file
// at path, and that text is returned. The writer gathers bufferBytes of text per write
// (NoticeTextWriter).
QString SaveTextFileUnless(const QString& path, const std::function<QString(NoticeTextWriter&)>& write,
                           qsizetype bufferBytes = NoticeTextWriter::kBufferBytes);

} // namespace kn
