#include "operations/operations.h"

#include "operations/app_info.h"
#include "operations/text_files.h"
#include "platform/regional.h"
#include "records/globals.h"
#include "records/helpers.h"
#include "records/notice_reader.h"
#include "records/notice_writer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>

namespace kn {

namespace {
QString siblingWithExtension(const QString& dbPath, const QString& extension)
{
    const QFileInfo info(dbPath);
    const QString stem = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return QDir(info.path()).filePath(stem + QLatin1Char('.') + extension);
}
} // namespace

std::optional<QString> WorkingDbPathFor(const QString& noticeFile)
{
    const QFileInfo info(TrimStr(noticeFile));
    const QString stem = info.baseName();  // the name up to its first "."
    if (stem.isEmpty())
        return std::nullopt;
    const QString path = QDir(info.absolutePath()).filePath(stem + QStringLiteral(".mdb"));
    if (QFileInfo(path).absoluteFilePath() == info.absoluteFilePath())
        return std::nullopt;
    return path;
}

QString CorrectedFilePath(const QString& dbPath)
{
    return siblingWithExtension(dbPath, QStringLiteral("upd"));
}

QString ReportFilePath(const QString& dbPath)
{
    return siblingWithExtension(dbPath, QStringLiteral("rpt"));
}

QString NotStoredLine(int noticeNo, int line, const DbError& error)
{
    return QStringLiteral("Notice No: %1 (line %2): %3").arg(noticeNo).arg(line).arg(error.message());
}

namespace {

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What the operator is told when a load ends with nothing in place, and what stays.
QString nothingLoaded(const NewWorkingDb& fresh)
{
    QString text = QStringLiteral("Nothing was loaded.");
    if (fresh.destExisted())
        text += QStringLiteral(" The working database %1 stays as it was.").arg(nativePath(fresh.dest()));
    return text;
}

QString whereItStopped(const LoadOutcome& outcome)
{
    if (outcome.stoppedAt > 0)
        return QStringLiteral("at notice No: %1").arg(outcome.stoppedAt);
    return outcome.notices > 0 ? QStringLiteral("after its last notice")
                               : QStringLiteral("before its first notice");
}

// One load of a notice file into an open working database, as its steps: begin, read a
// notice, store it, end a group, stop, finish. The load's state is the members below, and only
// these steps change it: what one step leaves for the next is there to be seen.
//
// Notices are stored in groups, one commit each: every notice in a savepoint of its own, a
// group committed after groupNotices stored notices or kGroupTimeMs, and before the load ends
// or stops. A group whose transaction a failure ended takes its notices with it: the stop moves
// back to the first of them and they do not count as stored.
class NoticeLoad {
public:
    NoticeLoad(const QString& db, const QDateTime& now, const LoadSink& sink, int groupNotices)
        : m_db(db), m_sink(sink), m_groupNotices(groupNotices), m_user(GetLogonUserName()),
          m_updated(RegionalDateText(now.date()))
    {
        m_outcome.opened = true;
        OpenWS(m_ws);
    }

    // Records the load as begun (ktl_load). False when it could not be: the load stops before
    // its first notice.
    bool begin(const QString& noticeFile, const QDateTime& now)
    {
        if (const DbResult begun = BeginLoadRecord(noticeFile, now, m_db, m_loadId); !begun) {
            stop(0, begun.error);
            return false;
        }
        return true;
    }

    // Reads the next notice into ntc; its messages are listed, and it is counted unless the
    // file has ended. Only a Complete notice is to be stored.
    NoticeRead readNotice(NoticeReader& reader, Notice& ntc)
    {
        NoticeRead read = reader.readNotice(ntc);
        for (const QString& line : read.messages())
            list(line);
        switch (read.status) {
        case NoticeRead::Status::EndOfFile:
            m_atEnd = true;
            break;
        case NoticeRead::Status::Unreadable:
            // Not the end of the file: what follows is unknown, so the load stops here.
            m_outcome.notices += read.number > 0 ? 1 : 0;
            m_outcome.unreadable = true;
            m_outcome.readErrorLine = read.endLine;
            m_outcome.readError = read.error;
            break;
        case NoticeRead::Status::Incomplete:
            ++m_outcome.notices;
            ++m_outcome.incomplete;
            break;
        case NoticeRead::Status::Complete:
            ++m_outcome.notices;
            break;
        }
        return read;
    }

    // Stores the notice read into ntc in the open group (begun first if none is open), after
    // its potential-target search. False when the load stops.
    bool storeNotice(Notice& ntc, const NoticeRead& read)
    {
        ntc.src_update = m_user;
        ntc.d_updated = m_updated;
        if (!m_grouped) {
            if (const DbResult begun = BeginNoticeGroup(m_db); !begun) {
                m_capture.take();
                stop(read.number, begun.error);
                return false;
            }
            m_grouped = true;
            m_groupAge.start();
        }
        m_capture.take();
        // Each notice is compared with the notices stored before it, whatever its intent.
        // A search that fails has no value of the notice to blame: the database fails.
        const bool match = FindPotTrg(ntc, m_db);
        if (const std::optional<DbError> failure = reported()) {
            stop(read.number, *failure);
            return false;
        }
        // Listed once the add is judged: a notice the load stops at is not stored.
        const QString targetLine = match ? PotentialTargetLine(read.number, gZarnoKey) : QString();
        const DbResult added = AddNtcToDB(ntc, m_ws, m_db);
        m_capture.take();  // the add's own report of its failure, judged below
        if (added) {
            if (match)
                list(targetLine, /*target=*/true);
            ++m_outcome.stored;
            if (m_pending++ == 0)
                m_pendingFrom = read.number;
            if (m_pending >= m_groupNotices || m_groupAge.elapsed() >= kGroupTimeMs)
                return endGroup();
            return true;
        }
        if (IsRefusedValue(added.error)) {
            ++m_outcome.failed;
            if (match)
                list(targetLine);
            list(NotStoredLine(read.number, read.line, added.error));
            if (m_sink.addFailed)
                m_sink.addFailed(read.number);
            return true;
        }
        stop(read.number, added.error);
        return false;
    }

    // The load stops at notice noticeNo (0: before the first or after the last one).
    void stop(int noticeNo, const DbError& error)
    {
        m_outcome.stopped = true;
        m_outcome.stoppedAt = noticeNo;
        m_outcome.stopError = error;
    }

    // Ends the open group and hands on the lines left; a load that read the file to its end
    // without a stop is recorded as finished.
    LoadOutcome finish()
    {
        if (m_grouped)
            endGroup();
        pass(true);
        if (m_atEnd && !m_outcome.stopped) {
            const QDateTime finishedAt = m_sink.clock ? m_sink.clock() : QDateTime::currentDateTime();
            if (const DbResult finished = FinishLoadRecord(m_loadId, finishedAt, m_db); !finished)
                stop(0, finished.error);
        }
        CloseWS(m_ws);
        return m_outcome;
    }

private:
    static constexpr qint64 kGroupTimeMs = 250;

    // Commits the open group and hands on its lines. False when the commit failed: the group's
    // notices are then not stored, and the load stops at the first of them.
    bool endGroup()
    {
        m_grouped = false;
        const DbResult ended = EndNoticeGroup(m_db);
        m_capture.take();
        if (!ended && m_pending > 0) {
            m_outcome.stored -= m_pending;
            const DbError error = m_outcome.stopped ? m_outcome.stopError : ended.error;
            stop(m_pendingFrom, error);
        } else if (!ended) {
            if (!m_outcome.stopped)
                stop(0, ended.error);
        }
        m_pending = 0;
        pass(bool(ended));
        if (ended && m_sink.groupStored)
            m_sink.groupStored();
        return bool(ended);
    }

    // The lines of the open group's notices wait for its commit: a group that is lost takes
    // the potential-target lines of its notices with it (they were never stored).
    struct HeldLine {
        QString text;
        bool target = false;  // a potential-target line of a notice stored in the open group
    };

    void list(const QString& line, bool target = false) { m_held.append({line, target}); }

    void pass(bool targetsStored)
    {
        for (const HeldLine& line : std::as_const(m_held)) {
            if (m_sink.listLine && (targetsStored || !line.target))
                m_sink.listLine(line.text);
        }
        m_held.clear();
    }

    // The first failure reported since the last look, if any.
    std::optional<DbError> reported()
    {
        const QList<DbError> failures = m_capture.take();
        return failures.isEmpty() ? std::nullopt : std::optional<DbError>(failures.first());
    }

    // Each failure is judged here and told once, never as a box per notice.
    DbFailureCapture m_capture;
    const QString& m_db;
    const LoadSink& m_sink;
    const int m_groupNotices;
    const QString m_user;
    const QString m_updated;
    QString m_ws;
    qint64 m_loadId = 0;
    LoadOutcome m_outcome;
    QList<HeldLine> m_held;
    bool m_grouped = false;
    int m_pending = 0;      // notices stored in the open group
    int m_pendingFrom = 0;  // number of the first of them
    QElapsedTimer m_groupAge;
    bool m_atEnd = false;   // the file was read to its end
};

} // namespace

LoadOutcome LoadNtcFileInto(NoticeReader& reader, Notice& ntc, const QString& noticeFile,
                            const QString& db, const QDateTime& now, const LoadSink& sink,
                            int groupNotices)
{
    NoticeLoad load(db, now, sink, groupNotices);
    if (load.begin(noticeFile, now)) {
        for (;;) {
            const NoticeRead read = load.readNotice(reader, ntc);
            if (read.status == NoticeRead::Status::Incomplete)
                continue;  // listed and counted, not stored
            if (read.status != NoticeRead::Status::Complete || !load.storeNotice(ntc, read))
                break;  // the end of the file, a file that cannot be read on, or a stop
        }
    }
    return load.finish();
}

LoadOutcome LoadNtcFile(NoticeReader& reader, Notice& ntc, const QString& noticeFile,
                        const QString& dbPath, const QDateTime& now, const LoadSink& sink,
                        const QString& templatePath)
{
    DbFailureCapture capture;  // nothing of the load is shown as a box of its own
    LoadOutcome outcome;
    NewWorkingDb fresh(dbPath, templatePath);
    QString db;
    std::optional<DbError> failure = fresh.failure();
    if (!failure)
        failure = fresh.open(db);
    if (failure) {
        reader.close();
        outcome.problem = failure->message() + QLatin1Char('\n');
        if (IsFileInUse(*failure))
            outcome.problem += QStringLiteral("Another program is using %1: it was not replaced and "
                                              "nothing was loaded. Close it there, then open the file again.")
                                   .arg(nativePath(fresh.dest()));
        else
            outcome.problem += nothingLoaded(fresh);
        return outcome;
    }
    outcome = LoadNtcFileInto(reader, ntc, noticeFile, db, now, sink);
    reader.close();
    CloseDB(db);
    const QString file = nativePath(noticeFile);
    if (outcome.unreadable) {
        // What was stored holds the file only in part; the file must be read again anyway.
        outcome.problem = QStringLiteral("The file %1 could not be read at line %2: %3\n")
                              .arg(file)
                              .arg(outcome.readErrorLine)
                              .arg(outcome.readError)
                          + nothingLoaded(fresh);
        return outcome;
    }
    const QString stopped = outcome.stopped ? QStringLiteral("The load of %1 stopped %2: %3\n")
                                                  .arg(file, whereItStopped(outcome), outcome.stopError.message())
                                            : QString();
    if (outcome.stored == 0) {
        // Nothing to keep: the working database of that name stays as it was.
        if (outcome.stopped && outcome.notices > 1)
            outcome.problem = stopped + QStringLiteral("%1 notices were read and none could be kept. ").arg(outcome.notices);
        else if (outcome.stopped && outcome.notices == 1)
            outcome.problem = stopped + QStringLiteral("1 notice was read and could not be kept. ");
        else if (outcome.stopped)
            outcome.problem = stopped + QStringLiteral("No notice was stored. ");
        else if (outcome.notices == 0)
            outcome.problem = QStringLiteral("No notice was found in %1. ").arg(file);
        else
            outcome.problem = QStringLiteral("No notice of %1 could be stored (see the message list). ").arg(file);
        outcome.problem += nothingLoaded(fresh);
        return outcome;
    }
    if (const std::optional<DbError> placed = fresh.putInPlace()) {
        outcome.problem = stopped + placed->message() + QStringLiteral("\nThe notices of %1 could not be put in "
                                                                       "place. ").arg(file)
                          + nothingLoaded(fresh);
        return outcome;
    }
    outcome.replaced = true;
    if (outcome.stopped)
        outcome.problem = stopped
                          + QStringLiteral("%1 of its notices were stored in %2; the rest of the file was not loaded.")
                                .arg(outcome.stored)
                                .arg(nativePath(dbPath));
    return outcome;
}

QString UnfinishedLoadMessage(const QString& dbPath)
{
    const std::optional<UnfinishedLoad> load = FindUnfinishedLoad(dbPath);
    if (!load)
        return {};
    return QStringLiteral("The load of %1 into %2 (begun %3) did not finish: this working database holds "
                          "only the notices stored before it stopped.")
        .arg(load->noticeFile, nativePath(dbPath), QString(load->started).replace(u'T', u' '));
}

QString DamagedDatabaseMessage(const QString& dbPath)
{
    QString db;
    {
        DbFailureCapture quiet;  // a file that does not open is the listing's to report
        if (!OpenDB(/*readOnly=*/true, dbPath, db))
            return {};
    }
    const std::optional<DbError> damaged = CheckDatabaseFiles(db);
    CloseDB(db);
    if (!damaged || !IsDamagedFile(*damaged))
        return {};
    return damaged->message()
           + QStringLiteral("\nIt was not opened: its listing and a corrected file written from it could miss notices.");
}

QString TemplateProblem(const QString& templatePath)
{
    const std::optional<DbError> problem = CheckTemplate(templatePath);
    return problem ? problem->message() : QString();
}

WriteOutcome WriteNtcFile(const QString& path, const QString& db, const QList<qint32>& keys,
                          int keyCount, const QDateTime& now, Notice& ntc, qsizetype writeBuffer)
{
    WriteOutcome outcome;
    // A failed read is told once, in outcome.error, not as a box of its own.
    DbFailureCapture capture;
    const int count = std::min<int>(keyCount, int(keys.size()));
    outcome.error = SaveTextFileUnless(path, [&](NoticeTextWriter& out) -> QString {
        out.writeLine(QStringLiteral("File corrected on ") + FileStamp(now));
        out.writeLine(QStringLiteral("Processed by ") + GetLogonUserName());
        // A header block names the administration of the notices after it. A working database
        // can hold notices of several administrations (a file with several header blocks): a
        // new header is written wherever the administration changes, so none is lost.
        bool headerPending = true;
        QString headerAdm;
        // The notices are written as one state of the database holds them.
        const NoticeReads oneState(db);
        // A damaged file answers what it still finds without an error (the rows an index has
        // lost are simply not there), so the file would be written short as if whole.
        if (const std::optional<DbError> damaged = CheckDatabaseFiles(db))
            return damaged->message();
        // A notice listed on several grid rows is written once, where it is listed first.
        QSet<qint32> written;
        // Cleared in full once; from then on ntc holds only what the last read put into it (a
        // failed read ends the write), so clearing what was read is enough.
        ClearNtcAdm(ntc);
        ClearNtc(ntc);
        for (int i = 0; i < count && out.ok(); ++i) {
            const qint32 key = keys[i];
            if (key == kRemovedKey || written.contains(key))
                continue;
            ClearNtcRead(ntc);
            capture.take();
            const NtcRead read = ReadNtcFromDB(key, ntc, db);
            if (read == NtcRead::Failed || read == NtcRead::Partial) {
                // Never a file from part of a notice: it would lose what was not read.
                const QList<DbError> failures = capture.take();
                return QStringLiteral("Notice %1 could not be read: %2").arg(key).arg(
                    failures.isEmpty() ? QStringLiteral("the read failed") : failures.first().message());
            }
            if (read == NtcRead::NotFound) {
                outcome.leftOut << QStringLiteral("Notice %1 left out: it is not in the working database").arg(key);
                continue;
            }
            if (ntc.adm.isEmpty()) {
                outcome.leftOut << QStringLiteral("Notice %1 left out: it has no administration (t_adm), so no "
                                                  "header can name it").arg(key);
                continue;
            }
            written.insert(key);
            if (headerPending || ntc.adm != headerAdm) {
                out.writeBlock(ElectHead(ntc));
                headerPending = false;
                headerAdm = ntc.adm;
            }
            out.writeBlock(ElectNotice(ntc));
            ++outcome.notices;
        }
        out.writeBlock(ElectTail(outcome.notices));
        return {};
    }, writeBuffer);
    outcome.ok = outcome.error.isEmpty();
    if (!outcome.ok) {
        outcome.error += QStringLiteral("\nThe file : %1 has not been created").arg(path);
        if (QFileInfo::exists(path))
            outcome.error += QStringLiteral("; the earlier one stays as it was");
        outcome.error += QLatin1Char('.');
    }
    return outcome;
}

std::optional<NtcRead> ReadNoticeForScreen(const QString& dbPath, qint32 key, Notice& ntc)
{
    ClearNtcAdm(ntc);
    ClearNtc(ntc);
    QString db;
    if (!OpenDB(/*readOnly=*/true, dbPath, db))
        return std::nullopt;
    const NtcRead read = ReadNtcFromDB(key, ntc, db);
    CloseDB(db);
    return read;
}

QString WriteReportFile(const QString& path, const QStringList& lines, const QDateTime& now)
{
    return SaveTextFile(path, [&](NoticeTextWriter& out) {
        out.writeLine(QStringLiteral("Report created on ") + FileStamp(now));
        out.writeLine(QStringLiteral("Processed by ") + GetLogonUserName());
        for (const QString& line : lines)
            out.writeLine(line);
    });
}

} // namespace kn
