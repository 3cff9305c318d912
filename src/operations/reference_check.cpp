#include "operations/reference_check.h"

#include "operations/reference_db.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QUrl>

#include <sys/stat.h>

#include <ctime>

namespace kn {

namespace {

constexpr int kErrFileNotFound = 3024;

// The settings group of the files found whole, each under its path.
constexpr const char* kRecordGroup = "CheckedReferenceFiles";
// The form of a record, first in it: a record written by another form of the check (one that
// looked at less) is not taken.
constexpr const char* kRecordForm = "tables-1";

// What tells one state of a file from another without reading it: the file and its
// write-ahead log (where a change can wait without touching the file).
struct FileStamp {
    struct Part {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Part&) const = default;
    };
    Part file;
    Part log;
    bool operator==(const FileStamp&) const = default;

    QString text() const
    {
        QStringList parts{QLatin1String(kRecordForm)};
        for (const Part& p : {file, log}) {
            parts << QString::number(p.exists) << QString::number(quint64(p.device)) << QString::number(quint64(p.inode))
                  << QString::number(qint64(p.size)) << QString::number(p.modifiedNs) << QString::number(p.changedNs);
        }
        return parts.join(u' ');
    }
};

FileStamp::Part stampPart(const QString& path)
{
    FileStamp::Part part;
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return part;
    part.exists = true;
    part.device = st.st_dev;
    part.inode = st.st_ino;
    part.size = st.st_size;
    part.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    part.changedNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return part;
}

FileStamp stampOf(const QString& path)
{
    return {stampPart(path), stampPart(path + QStringLiteral("-wal"))};
}

qint64 wallClockNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A change time this close to a check may hide a later write in the same clock tick.
qint64 gSettleNs = 3'000'000'000;

QString recordKey(const QString& file)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(file));
}

// One file of the set with the tables to check in it.
struct SetFile {
    QString path;  // absolute
    QList<TableToCheck> tables;
};

QString columnsOf(const char* table)
{
    for (const SearchedTable& t : kSearchedTables) {
        if (qstrcmp(t.name, table) == 0)
            return QLatin1String(t.columns);
    }
    return {};
}

// The files of the set and what to check in each: ktl_geo of the linked file, and ktl_geo_pt
// and ktl_zarno of the index files (the index build reads those), and of the linked file too
// when it holds them (the search then reads them there).
QList<SetFile> setFiles(const QString& refDBPath)
{
    const IndexFilePaths files = TargetIndexFiles(refDBPath);
    // The columns the search reads are read from every row of the tables it must find; a table
    // the linked file may hold is checked as it is (the search refuses it once if it lacks one).
    const auto table = [](const QString& path, const char* name, bool ifPresent) {
        return TableToCheck{path, QLatin1String(name),
                            ifPresent ? QStringList() : columnsOf(name).split(QStringLiteral(", ")), ifPresent};
    };
    const QString linked = QFileInfo(refDBPath).absoluteFilePath();
    const QString geoPoints = QFileInfo(files.dblnk1path).absoluteFilePath();
    const QString assignments = QFileInfo(files.dblnk3path).absoluteFilePath();
    QList<SetFile> out{{linked, {table(linked, "ktl_geo", false)}}};
    const auto add = [&out](const QString& path, const TableToCheck& t) {
        for (SetFile& f : out) {
            if (f.path == path) {
                for (const TableToCheck& there : f.tables) {
                    if (there.table == t.table)
                        return;
                }
                f.tables << t;
                return;
            }
        }
        out.append({path, {t}});
    };
    add(linked, table(linked, "ktl_geo_pt", true));
    add(linked, table(linked, "ktl_zarno", true));
    add(geoPoints, table(geoPoints, "ktl_geo_pt", false));
    add(assignments, table(assignments, "ktl_zarno", false));
    return out;
}

DbResult rollBackUnfinishedChanges(const QList<SetFile>& files)
{
    for (const SetFile& file : files) {
        if (const std::optional<DbError> failed = RollBackUnfinishedChange(file.path))
            return DbResult::failure(FailureOnFile(*failed, file.path));
    }
    return DbResult::success();
}

} // namespace

ScopedSettleTime::ScopedSettleTime(qint64 ns) : m_settle(gSettleNs, ns) {}

DbResult RollBackUnfinishedChanges(const QString& refDBPath)
{
    return rollBackUnfinishedChanges(setFiles(refDBPath));
}

ReferenceCheck CheckReferenceSet(const QString& refDBPath, Recheck recheck, const std::function<void()>& waiting)
{
    ReferenceCheck out;
    const QList<SetFile> files = setFiles(refDBPath);
    for (const SetFile& file : files) {
        if (!QFileInfo(file.path).isFile()) {
            out.result = DbResult::failure(
                {kErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(file.path))});
            return out;
        }
    }
    out.result = rollBackUnfinishedChanges(files);
    if (!out.result)
        return out;

    QSettings record(SettingsFilePath(), QSettings::IniFormat);
    record.beginGroup(QLatin1String(kRecordGroup));
    struct Checked {
        const SetFile* file;
        FileStamp before;
        qsizetype first;  // its first table in the list checked
    };
    QList<Checked> checked;
    QList<TableToCheck> tables;
    for (const SetFile& file : files) {
        const FileStamp before = stampOf(file.path);
        if (recheck == Recheck::WhenChanged && record.value(recordKey(file.path)).toString() == before.text())
            continue;
        checked.append({&file, before, tables.size()});
        tables << file.tables;
    }
    out.filesChecked = int(checked.size());
    if (tables.isEmpty())
        return out;

    const qint64 started = wallClockNs();
    const QList<TableCheck> found = CheckTables(tables, waiting);
    for (qsizetype i = 0; i < found.size(); ++i) {
        const TableCheck& t = found[i];
        if (t.tableDamage && !out.tableDamage) {
            out.tableDamage = t.tableDamage;
            out.tableDamage->description += QStringLiteral(
                ". The reference set must be replaced by a sound copy: nothing is looked up in it and no index is "
                "built over it.");
        }
        if (t.failure && out.result)
            out.result = DbResult::failure(FailureOnFile(*t.failure, tables[i].path));
        if (t.indexDamage && !out.indexDamage)
            out.indexDamage = t.indexDamage;
    }

    // The files found whole, in the state they were in all along, are recorded; any other is
    // forgotten (it is checked again next time).
    bool changed = false;
    for (const Checked& c : checked) {
        bool whole = true;
        for (qsizetype i = c.first; i < c.first + c.file->tables.size(); ++i)
            whole = whole && !found[i].failure && !found[i].tableDamage && !found[i].indexDamage;
        const bool settled = std::max(c.before.file.changedNs, c.before.log.changedNs) < started - gSettleNs;
        const QString key = recordKey(c.file->path);
        if (whole && settled && stampOf(c.file->path) == c.before) {
            record.setValue(key, c.before.text());
            changed = true;
        } else if (record.contains(key)) {
            record.remove(key);
            changed = true;
        }
    }
    if (changed) {
        // Files that are gone are forgotten with them.
        for (const QString& key : record.childKeys()) {
            if (!QFileInfo::exists(QUrl::fromPercentEncoding(key.toLatin1())))
                record.remove(key);
        }
        record.sync();
    }
    return out;
}

} // namespace kn
