#pragma once
// What the main window's commands do, without any window: the paths derived from the files
// the operator chooses, loading an electronic notice file into a working database, writing
// the corrected electronic file, and reading a notice for its screen. They take paths, the
// date and a sink for the message-list lines, and return what happened; the window shows it.
// Database failures are reported by the database layer itself, as it always does.

#include "database/notice_db.h"
#include "records/notice.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kn {

class NoticeReader;

// The working database of an electronic file: the file's folder, its name up to the first
// ".", then ".mdb" (notices.txt, notices.upd and notices.b.txt all give notices.mdb).
// nullopt when the name before the first "." is empty (".txt") or the result is the chosen
// file itself (notices.mdb), since the template copy would overwrite it.
std::optional<QString> WorkingDbPathFor(const QString& noticeFile);
// The corrected file and the report beside a working database: its name with the last
// extension replaced by "upd" / "rpt" (notices.mdb -> notices.upd, notices.rpt).
QString CorrectedFilePath(const QString& dbPath);
QString ReportFilePath(const QString& dbPath);

// The message-list lines of a load.
inline QString PotentialTargetLine(int noticeNo, qint32 key)
{
    return QStringLiteral("Notice No: %1 is a potential target to the notice no : %2").arg(noticeNo).arg(key);
}

struct LoadSink {
    std::function<void(const QString& line)> listLine;  // a line for the message list
    std::function<void(int noticeNo)> addFailed;        // that notice could not be stored
};

struct LoadOutcome {
    bool opened = false;  // the working database opened; false: nothing was loaded
    int notices = 0;      // notices met in the file
    int stored = 0;
    int failed = 0;       // adds that failed (rolled back)
    int incomplete = 0;   // notices the file ended inside (not stored)
};

// Loads every notice of the opened reader into the working database at dbPath, on one
// connection: for each notice, the potential-target search among the notices stored so far
// (a line when one matches), then the add in its own transaction. Each notice gets ntc.d_rcv
// as the caller set it, the logged-on user as src_update and today as d_updated. A notice the
// file ends inside is listed and not stored; what the reader dropped or mended is listed too.
// The reader is closed at the end.
LoadOutcome LoadNtcFile(NoticeReader& reader, Notice& ntc, const QString& dbPath,
                        const QDate& today, const LoadSink& sink);

struct WriteOutcome {
    bool ok = false;
    int notices = 0;  // notice blocks written
    QString error;    // "Error N : description" when !ok
};

// Writes the corrected electronic file at path from the notices of the open database db, in
// the order of keys (the first keyCount entries), skipping removed entries (kRemovedKey),
// keys read already and keys without a notice: "File corrected on" and "Processed by" lines,
// the header of the first notice, one block per notice, the tail with the count. The file
// replaces an older one only when complete. ntc is the record the notices are read into.
WriteOutcome WriteNtcFile(const QString& path, const QString& db, const QList<qint32>& keys,
                          int keyCount, const QDateTime& now, Notice& ntc);

// Reads notice key of the working database at dbPath into ntc (cleared first, the date of
// reception kept), on a read-only connection of its own. nullopt when the database could not
// be opened (reported).
std::optional<NtcRead> ReadNoticeForScreen(const QString& dbPath, qint32 key, Notice& ntc);

// Writes the message list as the report file at path: "Report created on", "Processed by",
// then each line. "" on success, else "Error N : description" (an older report stays).
QString WriteReportFile(const QString& path, const QStringList& lines, const QDateTime& now);

} // namespace kn
