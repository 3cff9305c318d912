#include "mainwindow/operations.h"

#include "mainwindow/app_info.h"
#include "mainwindow/text_files.h"
#include "platform/regional.h"
#include "records/globals.h"
#include "records/helpers.h"
#include "records/notice_reader.h"
#include "records/notice_writer.h"

#include <QDir>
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

LoadOutcome LoadNtcFile(NoticeReader& reader, Notice& ntc, const QString& dbPath,
                        const QDate& today, const LoadSink& sink)
{
    LoadOutcome outcome;
    QString ws, db;
    OpenWS(ws);
    if (!OpenDB(/*readOnly=*/false, dbPath, db)) {
        reader.close();
        CloseWS(ws);
        return outcome;
    }
    outcome.opened = true;
    const QString user = GetLogonUserName();
    const QString updated = RegionalDateText(today);
    auto list = [&](const QString& line) {
        if (sink.listLine)
            sink.listLine(line);
    };
    for (;;) {
        const NoticeRead read = reader.readNotice(ntc);
        for (const QString& line : read.messages())
            list(line);
        if (read.status == NoticeRead::Status::EndOfFile)
            break;
        ++outcome.notices;
        if (read.status == NoticeRead::Status::Incomplete) {
            ++outcome.incomplete;
            continue;
        }
        ntc.src_update = user;
        ntc.d_updated = updated;
        // Each notice is compared with the notices stored before it, whatever its intent.
        if (FindPotTrg(ntc, db))
            list(PotentialTargetLine(read.number, gZarnoKey));
        if (AddNtcToDB(ntc, ws, db)) {
            ++outcome.stored;
        } else {
            ++outcome.failed;
            if (sink.addFailed)
                sink.addFailed(read.number);
        }
    }
    reader.close();
    CloseDB(db);
    CloseWS(ws);
    return outcome;
}

WriteOutcome WriteNtcFile(const QString& path, const QString& db, const QList<qint32>& keys,
                          int keyCount, const QDateTime& now, Notice& ntc)
{
    WriteOutcome outcome;
    const int count = std::min<int>(keyCount, int(keys.size()));
    outcome.error = SaveTextFile(path, [&](NoticeTextWriter& out) {
        out.writeLine(QStringLiteral("File corrected on ") + FileStamp(now));
        out.writeLine(QStringLiteral("Processed by ") + GetLogonUserName());
        // A header block names the administration of the notices after it. A working database
        // can hold notices of several administrations (a file with several header blocks): a
        // new header is written wherever the administration changes, so none is lost.
        bool headerPending = true;
        QString headerAdm;
        // The notices are written as one state of the database holds them.
        const NoticeReads oneState(db);
        // A notice listed on several grid rows is written once, where it is listed first.
        QSet<qint32> written;
        bool onlyRead = false;  // ntc holds only what a read put into it after a full clearing
        for (int i = 0; i < count && out.ok(); ++i) {
            const qint32 key = keys[i];
            if (key == kRemovedKey || written.contains(key))
                continue;
            if (onlyRead) {
                ClearNtcRead(ntc);
            } else {
                ClearNtcAdm(ntc);
                ClearNtc(ntc);
            }
            ReadNtcFromDB(key, ntc, db);
            onlyRead = true;
            if (ntc.adm.isEmpty())
                continue;  // no notice under that key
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
    });
    outcome.ok = outcome.error.isEmpty();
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
