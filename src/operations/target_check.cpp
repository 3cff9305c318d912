#include "operations/target_check.h"

#include "database/notice_db.h"
#include "operations/reference_check.h"
#include "operations/reference_db.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

namespace kn {

namespace {

QString noticeLine(qint32 key, const char* rest)
{
    return QStringLiteral("Notice No: %1%2").arg(key).arg(QLatin1String(rest));
}

// The working database (read-write), the reference database (read-only, with its index files)
// and the workspace of one check; all closed when this goes. A damaged working database is not
// checked: one message names it, where every notice would otherwise fail on its own (or, where
// the damage answers without an error, be checked against what is left of it). Nothing is
// checked against a damaged reference table either (one message: the set must be replaced),
// nor against a damaged target index, which is handed to the caller, unshown.
class CheckDatabases {
public:
    bool open(const QString& dbPath, const QString& refDBPath, const TargetCheckSink& sink, TargetCheckOutcome& out)
    {
        OpenWS(ws);
        if (!OpenDB(false, dbPath, db))
            return false;
        if (const std::optional<DbError> damaged = CheckDatabaseFiles(db)) {
            ShowDbError(*damaged);
            out.workingDatabaseDamaged = IsDamagedFile(*damaged);
            return false;
        }
        // A build of the indexes stopped halfway is undone first: the reference connection is
        // read-only.
        if (const DbResult undone = RollBackUnfinishedChanges(refDBPath); !undone) {
            ShowDbError(undone.error);
            return false;
        }
        if (!OpenReferenceDB(refDBPath, refDb))
            return false;
        const ReferenceCheck set = CheckReferenceSet(refDBPath, Recheck::WhenChanged, sink.waiting);
        if (sink.referenceChecked)
            sink.referenceChecked();
        if (!set.result) {
            ShowDbError(set.result.error);
            return false;
        }
        if (set.tableDamage) {
            ShowDbError(*set.tableDamage);
            return false;
        }
        out.indexDamage = set.indexDamage;
        return !out.indexDamage;
    }
    ~CheckDatabases()
    {
        CloseDB(db);
        CloseDB(refDb);
        CloseWS(ws);
    }

    QString db;
    QString refDb;
    QString ws;
};

// How a notice's check ended: listed; not in the database (one notice only); or stopped, by a
// damaged reference file or by a write to the working database that failed.
enum class Checked { Listed, NotInDatabase, ReferenceFailed, NotChanged };

// Reads notice key, looks its target up and lists the outcome; a single target is written into
// the notice and the notice replaced. A notice not read whole, or whose search failed, is listed
// and left alone.
Checked checkNotice(qint32 key, bool oneNotice, Notice& ntc, const CheckDatabases& dbs,
                    const TargetCheckSink& sink, TargetCheckOutcome& out)
{
    ClearNtcAdm(ntc);
    ClearNtc(ntc);
    QString ctry;
    const NtcRead read = ReadNtcFromDB(key, ntc, dbs.db);
    if (oneNotice && !NtcFound(read)) {
        sink.listLine(QString::fromLatin1(kNoticeNotInDatabase));
        return Checked::NotInDatabase;
    }
    if (read != NtcRead::Complete) {
        sink.listLine(NotReadLine(key));
        ++out.skipped;
        return Checked::Listed;
    }
    TrgSearch search;
    QList<DbError> reported;
    {
        DbFailureCapture searchFailures;
        search = SearchTarget(ntc, dbs.refDb, ctry);
        reported = searchFailures.take();
    }
    // A damaged or unreadable reference file fails every search after it: the check stops there.
    if (search.outcome == TrgOutcome::Failed && IsFileFailure(search.error)) {
        sink.listLine(SearchFailedLine(key) + QStringLiteral(" (%1)").arg(search.error.message()));
        ++out.skipped;
        out.stopped = true;
        out.stopError = search.error;
        return Checked::ReferenceFailed;
    }
    for (const DbError& error : reported)
        ShowDbError(error);
    switch (search.outcome) {
    case TrgOutcome::None:
        sink.listLine(NoTargetLine(key));
        ++out.none;
        break;
    case TrgOutcome::Several:
        sink.listLine(SeveralTargetsLine(key));
        ++out.several;
        break;
    case TrgOutcome::Failed:
        sink.listLine(SearchFailedLine(key) + QStringLiteral(" (%1)").arg(search.error.message()));
        ++out.skipped;
        break;
    case TrgOutcome::One: {
        ntc.geo.site_name = search.text;
        ntc.geo.ctry = ctry;
        DbResult replaced;
        {
            DbFailureCapture told;  // once, with where the check stopped
            replaced = ReplaceNtcInDB(key, ntc, dbs.ws, dbs.db);
        }
        // Listed as found only once it is stored. A write that fails (a full disk) fails the
        // notices after it as well: the check stops at the first.
        if (!replaced) {
            sink.listLine(NotChangedLine(key));
            ++out.notStored;
            out.stopped = true;
            out.stopError = replaced.error;
            return Checked::NotChanged;
        }
        sink.listLine(TargetFoundLine(key));
        ++out.found;
        break;
    }
    }
    return Checked::Listed;
}

bool stops(Checked checked)
{
    return checked == Checked::ReferenceFailed || checked == Checked::NotChanged;
}

// The one message of a check stopped at notice key. By a damaged reference: the file the quick
// check finds damaged, else the failure with the linked file's name. By a failed write: the
// failure, naming the working database; what was listed as found before it is stored.
void reportStop(Checked checked, qint32 key, const QString& refDBPath, const CheckDatabases& dbs,
                const TargetCheckOutcome& out)
{
    DbError why = out.stopError;
    if (checked == Checked::NotChanged) {
        why.description += QStringLiteral(" in the working database '%1'. The check stopped at notice No: %2; the "
                                          "targets listed as found before it are stored.")
                               .arg(QDir::toNativeSeparators(OpenDBPath(dbs.db)))
                               .arg(key);
    } else {
        why = CheckDatabaseFiles(dbs.refDb, FileCheck::Quick).value_or(
            DbError{why.number, QStringLiteral("%1 (the reference '%2' or its index files)")
                                    .arg(why.description, QDir::toNativeSeparators(refDBPath))});
        why.description += QStringLiteral(". The check stopped at notice No: %1.").arg(key);
    }
    ShowDbError(why);
}

} // namespace

QString TargetCheckCaption(const QString& refDBPath)
{
    return QStringLiteral("Sitename for SUPPRESS and WITHDRAW in ") + refDBPath;
}

QString SameDatabaseRefusal(const QString& dbPath, const QString& refDBPath)
{
    return QStringLiteral("Cannot look for the target as both tables are the same : ") + dbPath
           + QStringLiteral(" = ") + refDBPath;
}

QString NoticesToCheckText(int n)
{
    return QString::number(n) + QStringLiteral(" notice(s) to be checked. ");
}

QString NoTargetLine(qint32 key)
{
    return noticeLine(key, " has no target");
}

QString SeveralTargetsLine(qint32 key)
{
    return noticeLine(key, " has more than one target");
}

QString TargetFoundLine(qint32 key)
{
    return noticeLine(key, " target found");
}

QString NotReadLine(qint32 key)
{
    return noticeLine(key, " could not be read");
}

QString SearchFailedLine(qint32 key)
{
    return noticeLine(key, " could not be checked");
}

QString NotChangedLine(qint32 key)
{
    return noticeLine(key, " could not be changed");
}

bool SameDatabaseFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    const QString ca = fa.canonicalFilePath();
    const QString cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

TargetCheckOutcome CheckOneTarget(qint32 key, const QString& dbPath, const QString& refDBPath,
                                  Notice& ntc, const TargetCheckSink& sink)
{
    TargetCheckOutcome out;
    CheckDatabases dbs;
    if (!dbs.open(dbPath, refDBPath, sink, out))
        return out;
    out.opened = true;
    out.toCheck = 1;
    sink.countLine(QString::fromLatin1(kOneNoticeToCheck));
    sink.pleaseWait();
    const Checked checked = checkNotice(key, true, ntc, dbs, sink, out);
    if (stops(checked))
        reportStop(checked, key, refDBPath, dbs, out);
    if (checked != Checked::Listed)
        return out;
    sink.select(0);
    sink.listLine(QString::fromLatin1(kCheckDone));
    out.done = true;
    return out;
}

TargetCheckOutcome CheckAllTargets(const QString& dbPath, const QString& refDBPath, Notice& ntc,
                                   const TargetCheckSink& sink)
{
    TargetCheckOutcome out;
    CheckDatabases dbs;
    if (!dbs.open(dbPath, refDBPath, sink, out))
        return out;
    out.opened = true;
    QList<qint32> TrgKeys;
    // A failed collection (reported) checks nothing: the list then shows only "DONE".
    const int n = CollectKeys(TrgKeys, dbs.db).value_or(0);
    out.toCheck = n;
    sink.countLine(NoticesToCheckText(n));
    if (n >= 1) {
        sink.pleaseWait();
        for (int i = 0; i < n; ++i) {
            const Checked checked = checkNotice(TrgKeys[i], false, ntc, dbs, sink, out);
            sink.select(i);
            if (stops(checked)) {
                reportStop(checked, TrgKeys[i], refDBPath, dbs, out);
                return out;
            }
        }
    }
    sink.listLine(QString::fromLatin1(kCheckDone));
    out.done = true;
    return out;
}

} // namespace kn
