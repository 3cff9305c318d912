#pragma once
// What the main window's commands do, without any window: the paths derived from the files
// the operator chooses, loading an electronic notice file into a working database, writing
// the corrected electronic file, and reading a notice for its screen. They take paths, the
// date and a sink for the message-list lines, and return what happened; the window shows it.
// Database failures are reported by the database layer itself, as it always does.

#include "database/notice_db.h"
#include "records/notice.h"
#include "records/notice_writer.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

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
    std::function<void(int noticeNo)> addFailed;        // the database refused that notice (listed too)
    std::function<QDateTime()> clock;                   // the time the load finishes (empty: the current time)
    std::function<void()> groupStored;                  // after each group of notices is committed
};

struct LoadOutcome {
    bool opened = false;   // the new working database was made and opened
    int notices = 0;       // notices met in the file, up to where the load stopped
    int stored = 0;
    int failed = 0;        // notices with a value the database refused: listed, the load went on
    int incomplete = 0;    // notices the file ended inside (not stored)
    bool stopped = false;  // a failure of the database itself stopped the load
    int stoppedAt = 0;     // the notice it stopped at; 0 before the first or after the last one
    DbError stopError;     // why it stopped
    bool unreadable = false;  // the file could not be read on: nothing of it is to be kept
    int readErrorLine = 0;    // the line it could not be read in
    QString readError;        // the system's reason
    bool replaced = false; // the new working database is in place of the old one
    // The one message the operator must see after the load (nothing found, nothing stored,
    // the load stopped, nothing could be made or replaced); empty when there is none.
    QString problem;
};

// The message-list line of a notice whose value the database refused: "Notice No: n (line l): "
// and the failure, which says the notice was not stored.
QString NotStoredLine(int noticeNo, int line, const DbError& error);

// Loads an electronic file as a new working database at dbPath: the template is checked and
// copied beside dbPath, the notices of the opened reader are loaded into that copy
// (LoadNtcFileInto), and the copy replaces dbPath only when it holds at least one notice.
// Until then dbPath stays as it was, held against other programs: a database that another
// program has open is never replaced (outcome.problem says so). A load that stopped keeps the
// notices it stored, recorded as an unfinished load. A file that cannot be read to its end
// (a failure of the disk, not its end) replaces nothing. The reader is closed at the end.
// Nothing is shown: failures of the database are taken into outcome.problem and the lines.
LoadOutcome LoadNtcFile(NoticeReader& reader, Notice& ntc, const QString& noticeFile,
                        const QString& dbPath, const QDateTime& now, const LoadSink& sink,
                        const QString& templatePath = {});

// Loads every notice of the opened reader into the open working database db, on that one
// connection: the load is recorded as begun (ktl_load); for each notice, the potential-target
// search among the notices stored so far (a line when one matches), then the add in its own
// transaction; at the end of the file the load is recorded as finished. Each notice gets
// ntc.d_rcv as the caller set it, the logged-on user as src_update and the day of now as
// d_updated. A notice the file ends inside is listed and not stored; what the reader dropped or
// mended is listed too; a notice with a value the database refuses is listed and the load goes
// on. Any other failure of the database stops the load at that notice (outcome.stopped), the
// notices stored before it stay, and the load stays recorded as unfinished. So does a file that
// cannot be read on (outcome.unreadable), where the load stops too. Nothing is shown.
//
// Notices are committed in groups of at most groupNotices stored notices (or a quarter of a
// second's worth), each notice in a savepoint of its own. A failure that ends the group's
// transaction (a full disk) takes the group's notices with it: the stop is then at the first of
// them, and only the notices of committed groups count as stored. The lines of a group's
// notices reach the sink when the group is committed; the potential-target lines of notices
// that were not stored in the end (a lost group, the notice the load stopped at) never do.
inline constexpr int kLoadGroupNotices = 2000;
LoadOutcome LoadNtcFileInto(NoticeReader& reader, Notice& ntc, const QString& noticeFile,
                            const QString& db, const QDateTime& now, const LoadSink& sink,
                            int groupNotices = kLoadGroupNotices);

// The message for Open database when the load that made the database at dbPath never
// finished; empty otherwise.
QString UnfinishedLoadMessage(const QString& dbPath);

// The message for Open database when the quick check finds the database at dbPath damaged
// (naming the file); empty when it is whole, or when it does not open or cannot be checked (a
// lock held past its wait): the listing then meets and reports that itself.
QString DamagedDatabaseMessage(const QString& dbPath);

// The message when the template cannot be used, naming it; empty when it can.
QString TemplateProblem(const QString& templatePath = {});

struct WriteOutcome {
    bool ok = false;
    int notices = 0;      // notice blocks written
    QStringList leftOut;  // "Notice <key> left out: <reason>", one per notice not written
    QString error;        // when !ok: what failed, and that the file was not created
};

// Writes the corrected electronic file at path from the notices of the open database db, in
// the order of keys (the first keyCount entries), skipping removed entries (kRemovedKey) and
// keys written already: "File corrected on" and "Processed by" lines, the header of the first
// notice, one block per notice, the tail with the count. A key without a notice, or a notice
// without an administration, is left out and listed in leftOut. A notice that cannot be read
// whole stops the write: the file is not created and an older one stays (error names the notice
// and the failure). So does a database whose file the quick check finds damaged (error names
// the file). The file replaces an older one only when complete and on the disk: a write or a
// sync the system refuses (a full disk, a failing disk) keeps the older one, and error gives
// the system's reason. ntc is the record the notices are read into. The text goes to the file
// in pieces of writeBuffer bytes (0: a write per line; the benchmark compares the two).
// Nothing is shown.
WriteOutcome WriteNtcFile(const QString& path, const QString& db, const QList<qint32>& keys,
                          int keyCount, const QDateTime& now, Notice& ntc,
                          qsizetype writeBuffer = NoticeTextWriter::kBufferBytes);

// Reads notice key of the working database at dbPath into ntc (cleared first, the date of
// reception kept), on a read-only connection of its own. nullopt when the database could not
// be opened (reported).
std::optional<NtcRead> ReadNoticeForScreen(const QString& dbPath, qint32 key, Notice& ntc);

// Writes the message list as the report file at path: "Report created on", "Processed by",
// then each line. "" on success, else "Error N : description" (an older report stays).
QString WriteReportFile(const QString& path, const QStringList& lines, const QDateTime& now);

} // namespace kn
