// The template copy, opening and closing databases, the workspace.

#include "database/db_session.h"
#include "database/notice_db.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <variant>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kn {

using namespace dbi;

namespace {

constexpr int kErrPathAccess = 75;
constexpr int kErrPathNotFound = 76;

DbError fileError(int number, const QString& what, const QString& path, const QString& reason)
{
    QString text = QStringLiteral("%1 '%2'").arg(what, QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    return DbError{number, text};
}

DbError missingFile(const QString& path)
{
    return DbError{kErrFileNotFound, QStringLiteral("Could not find file '%1'.")
                                         .arg(QDir::toNativeSeparators(path))};
}

// Writes what the system holds of a file, or of a folder's list of names, to the disk. 0, or
// the error number when it could not (callers to whom that does not matter let it pass).
int flushToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Gives the file `from` the name `to` unless a file of that name exists: 0, EEXIST when one
// does, or the system's error number. The system refuses in the same step where it can; where
// the file system cannot rename that way, a second name (refused where one is there) is made
// and the first removed; where it has no second names either (some shared drives), the name
// is looked at just before the rename.
int renameUnlessTaken(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    if (QFileInfo::exists(QFile::decodeName(to)))
        return EEXIST;
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// A connection of this file's own (the template check, the hold of a file to replace, the
// record of loads), outside the sessions of OpenDB. Waits busyMs for a lock, then fails.
std::optional<DbError> openPlain(const QString& name, const QString& path, bool readOnly, int busyMs)
{
    std::optional<DbError> error;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1%2")
                                .arg(busyMs)
                                .arg(readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        c.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                          + (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        if (!c.open())
            error = errorFrom(c.lastError());
    }
    if (error)
        QSqlDatabase::removeDatabase(name);
    return error;
}

void closePlain(const QString& name)
{
    if (name.isEmpty() || !QSqlDatabase::contains(name))
        return;
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

// A failure met on the file name (as shown), naming it; a read or write the system refused is
// told as the disk's, not the file's.
DbError failureOnFile(const DbError& error, const QString& name)
{
    const int primary = error.number & 0xff;  // extended codes too
    const QString disk = primary == SQLITE_IOERR || primary == SQLITE_FULL ? QStringLiteral(": the disk may be full or failing")
                                                                          : QString();
    return DbError{error.number, QStringLiteral("%1 ('%2')%3").arg(error.description, name, disk)};
}

QString plainName(const char* kind)
{
    static int serial = 0;
    return QStringLiteral("kn_%1_%2").arg(QLatin1String(kind)).arg(++serial);
}

// Runs sql on the connection; the first column of its first row (an empty text when it has
// none), or the failure.
std::variant<QString, DbError> scalarText(const QString& connection, const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.exec(sql))
        return errorFrom(q.lastError());
    return q.next() ? q.value(0).toString() : QString();
}

constexpr int kErrNotADatabase = 26;

DbError fileInUse(const QString& path)
{
    return DbError{kErrFileInUse, QStringLiteral("Could not use '%1'; file already in use.")
                                      .arg(QDir::toNativeSeparators(path))};
}

// The tables of the notices: a template holds none of their rows.
constexpr const char* kNoticeTables[] = {
    "ktl_zarno", "ktl_geo",  "ktl_geo_pt", "ktl_target",    "ktl_ant",      "ktl_rot",     "ktl_rx",
    "ktl_tx",    "ktl_rmks", "ktl_coord",  "ktl_call_sign", "ktl_nat_serv", "ktl_op_agcy", "ktl_pub_hist",
};

constexpr const char* kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

// Journals and logs beside path that no connection can own any more (its caller holds the
// file, or there is no file). A journal left there would be played back into a new file.
std::optional<DbError> removeLeftJournals(const QString& path)
{
    for (const char* suffix : kJournalSuffixes) {
        const QString stale = path + QLatin1String(suffix);
        if (QFileInfo::exists(stale) && !QFile::remove(stale))
            return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), stale,
                             QStringLiteral("cannot remove the old journal"));
    }
    return std::nullopt;
}

// What the file being made for dest is called while it is filled: "<dest>.loading-XXXXXX".
QString buildingPattern(const QString& dest)
{
    return dest + QStringLiteral(".loading-");
}

void removeWithJournals(const QString& path)
{
    QFile::remove(path);
    for (const char* suffix : kJournalSuffixes)
        QFile::remove(path + QLatin1String(suffix));
}

// A file being made for a working database is locked (flock) by the load making it for as long
// as the load lives; a kill lets go of it. Whether fd got that lock, at once or not at all.
bool lockBuild(int fd)
{
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Files being made for dest that a load killed midway left behind: those whose lock can be
// taken. One that a live load is making is locked and stays.
void removeAbandonedBuilds(const QString& dest)
{
    const QFileInfo info(dest);
    const QDir folder = info.absoluteDir();
    const QString prefix = QFileInfo(buildingPattern(dest)).fileName();
    for (const QString& name : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        if (!name.startsWith(prefix))
            continue;
        const QString path = folder.filePath(name);
        // A journal goes with its file, or alone when its file is gone.
        bool journal = false;
        for (const char* suffix : kJournalSuffixes) {
            if (name.endsWith(QLatin1String(suffix))) {
                journal = true;
                if (!QFileInfo::exists(path.chopped(int(std::strlen(suffix)))))
                    QFile::remove(path);
            }
        }
        if (journal)
            continue;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (lockBuild(fd))
            removeWithJournals(path);
        if (fd >= 0)
            ::close(fd);
    }
}

struct Build {
    QString path;
    int lockFd = -1;  // holds the lock of the file being made (lockBuild)
};

// The template copied to a new file beside dest, locked against other loads (lockBuild); its
// path, or why not.
std::variant<Build, DbError> copyBeside(const QString& source, const QString& dest)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return missingFile(source);
    QTemporaryFile tmp(buildingPattern(dest) + QStringLiteral("XXXXXX"));
    if (!tmp.open())
        return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), dest,
                         tmp.errorString());
    // Locked from the start, on a descriptor of its own that outlives tmp.
    Build build;
    build.lockFd = ::fcntl(tmp.handle(), F_DUPFD_CLOEXEC, 0);
    if (!lockBuild(build.lockFd)) {
        const int error = errno;
        if (build.lockFd >= 0)
            ::close(build.lockFd);
        return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), dest,
                         QString::fromLocal8Bit(std::strerror(error)));
    }
    const auto failed = [&](const QString& path, const QString& reason) {
        ::close(build.lockFd);
        return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), path, reason);
    };
    const QByteArray bytes = in.readAll();
    if (in.error() != QFile::NoError)
        return failed(source, in.errorString());
    if (tmp.write(bytes) != bytes.size() || !tmp.flush())
        return failed(dest, tmp.errorString());
    tmp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    tmp.setAutoRemove(false);
    build.path = tmp.fileName();
    tmp.close();
    return build;
}

} // namespace

QString MasterTemplatePath()
{
    return ProgramFile(QString::fromLatin1(kMasterTemplateName));
}

bool CopyMasterDB(const QString& dest, const QString& templatePath)
{
    NewWorkingDb copy(dest, templatePath);
    std::optional<DbError> error = copy.failure();
    if (!error)
        error = copy.putInPlace();
    if (error) {
        ShowDbError(*error);
        return false;
    }
    return true;
}

std::optional<DbError> CheckTemplate(const QString& templatePath)
{
    const QString path = templatePath.isEmpty() ? MasterTemplatePath() : templatePath;
    if (!QFileInfo(path).isFile())
        return missingFile(path);
    const auto unusable = [&](const DbError& why) {
        return DbError{why.number, QStringLiteral("The template '%1' cannot be used: %2")
                                       .arg(QDir::toNativeSeparators(path), why.description)};
    };
    const QString name = plainName("template");
    if (const std::optional<DbError> error = openPlain(name, path, /*readOnly=*/true, 2000))
        return unusable(*error);
    std::optional<DbError> problem;
    {
        // Every table and column the program uses: each of its statements on a working
        // database compiles against the template.
        const QSqlDatabase c = QSqlDatabase::database(name, false);
        if (const auto read = scalarText(name, QStringLiteral("SELECT count(*) FROM sqlite_master"));
            std::holds_alternative<DbError>(read))
            problem = std::get<DbError>(read);
        for (int i = 0; i < kStmtCount && !problem; ++i) {
            if (isReferenceStatement(Stmt(i)))
                continue;
            QSqlQuery q(c);
            if (!q.prepare(QString::fromLatin1(statementText(Stmt(i)))))
                problem = errorFrom(q.lastError());
        }
        if (!problem) {
            const auto rows = scalarText(name, QStringLiteral("SELECT count(*) FROM ktl_keys"));
            if (std::holds_alternative<DbError>(rows))
                problem = std::get<DbError>(rows);
            else if (std::get<QString>(rows) != QLatin1String("1"))
                problem = DbError{kErrNoCurrentRecord,
                                  QStringLiteral("ktl_keys holds %1 rows instead of one")
                                      .arg(std::get<QString>(rows))};
        }
        // A new working database starts empty: notices of the template would be stored, listed
        // and written out with the notices of every file loaded, and a load recorded in it
        // would be every new database's own (an unfinished one is told at each opening).
        const auto heldRows = [&](const char* table, const char* why) {
            if (problem)
                return;
            const auto held = scalarText(name, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)")
                                                   .arg(QLatin1String(table)));
            if (std::holds_alternative<DbError>(held))
                problem = std::get<DbError>(held);
            else if (std::get<QString>(held) != QLatin1String("0"))
                problem = DbError{SQLITE_CONSTRAINT, QStringLiteral("%1 holds rows; a template holds no %2")
                                                         .arg(QLatin1String(table), QLatin1String(why))};
        };
        for (const char* table : kNoticeTables)
            heldRows(table, "notice");
        heldRows("ktl_load", "record of a load");
    }
    closePlain(name);
    if (problem)
        return unusable(*problem);
    return std::nullopt;
}

// --- the hold of a file about to be replaced ----------------------------------------------------

DbFileHold::DbFileHold(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_existed = QFileInfo::exists(absolute);
    if (!m_existed) {
        // No database: whatever journal lies beside the name belongs to nothing.
        m_failure = removeLeftJournals(absolute);
        return;
    }
    if (isPathOpen(absolute)) {
        m_failure = fileInUse(absolute);
        return;
    }
    m_connection = plainName("hold");
    if (std::optional<DbError> error = openPlain(m_connection, absolute, false, 0)) {
        m_connection.clear();
        m_failure = DbError{error->number, error->description
                                               + QStringLiteral(" ('%1')").arg(QDir::toNativeSeparators(absolute))};
        return;
    }
    const auto refused = [&](const DbError& error) {
        if ((error.number & 0xff) == SQLITE_BUSY || (error.number & 0xff) == SQLITE_LOCKED)  // extended codes too
            return fileInUse(absolute);
        return DbError{error.number, error.description
                                         + QStringLiteral(" ('%1')").arg(QDir::toNativeSeparators(absolute))};
    };
    // A connection with a write-ahead log keeps the file in that mode: leaving it is refused
    // while any other connection has the file open. Then the exclusive lock: refused while
    // another connection reads or writes.
    const auto mode = scalarText(m_connection, QStringLiteral("PRAGMA journal_mode"));
    if (std::holds_alternative<DbError>(mode)) {
        const DbError error = std::get<DbError>(mode);
        closePlain(m_connection);
        m_connection.clear();
        // Not a database at all: no connection can be using it as one.
        if (error.number != kErrNotADatabase)
            m_failure = refused(error);
        return;
    }
    if (std::get<QString>(mode).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
        const auto changed = scalarText(m_connection, QStringLiteral("PRAGMA journal_mode = DELETE"));
        if (std::holds_alternative<DbError>(changed))
            m_failure = refused(std::get<DbError>(changed));
        else if (std::get<QString>(changed).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            m_failure = fileInUse(absolute);
    }
    if (!m_failure) {
        QSqlQuery begin(QSqlDatabase::database(m_connection, false));
        if (!begin.exec(QStringLiteral("BEGIN EXCLUSIVE")))
            m_failure = refused(errorFrom(begin.lastError()));
    }
    if (!m_failure)
        m_failure = removeLeftJournals(absolute);
    if (m_failure) {
        closePlain(m_connection);
        m_connection.clear();
    }
}

DbFileHold::~DbFileHold()
{
    if (m_connection.isEmpty())
        return;
    {
        QSqlQuery end(QSqlDatabase::database(m_connection, false));
        end.exec(QStringLiteral("ROLLBACK"));
    }
    closePlain(m_connection);
}

// --- a new working database ---------------------------------------------------------------------

NewWorkingDb::NewWorkingDb(const QString& dest, const QString& templatePath)
    : m_dest(QFileInfo(dest).absoluteFilePath())
{
    const QString source = templatePath.isEmpty() ? MasterTemplatePath() : templatePath;
    if ((m_failure = CheckTemplate(source)))
        return;
    const QFileInfo destInfo(m_dest);
    if (!QDir(destInfo.absolutePath()).exists()) {
        m_failure = fileError(kErrPathNotFound, QStringLiteral("Path not found:"),
                              destInfo.absolutePath(), QString());
        return;
    }
    if (destInfo.isDir()) {
        m_failure = fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), m_dest,
                              QStringLiteral("it is a folder"));
        return;
    }
    if (isPathOpen(m_dest)) {
        m_failure = fileInUse(m_dest);
        return;
    }
    m_hold = std::make_unique<DbFileHold>(m_dest);
    if (!m_hold->held()) {
        m_failure = m_hold->failure();
        return;
    }
    removeAbandonedBuilds(m_dest);
    auto copied = copyBeside(source, m_dest);
    if (std::holds_alternative<DbError>(copied)) {
        m_failure = std::get<DbError>(copied);
    } else {
        m_path = std::get<Build>(copied).path;
        m_lockFd = std::get<Build>(copied).lockFd;
    }
}

NewWorkingDb::~NewWorkingDb()
{
    if (!m_placed && !m_path.isEmpty())
        removeWithJournals(m_path);
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

// The operator knows the working database, not the file it is made in: a failure names dest.
DbError NewWorkingDb::aboutDest(DbError error) const
{
    if (!m_path.isEmpty())
        error.description.replace(QLatin1Char('\'') + QDir::toNativeSeparators(m_path) + QLatin1Char('\''),
                                  QStringLiteral("the template's copy for '%1'").arg(QDir::toNativeSeparators(m_dest)));
    return error;
}

std::optional<DbError> NewWorkingDb::open(QString& db)
{
    if (m_failure)
        return m_failure;
    DbFailureCapture capture;
    QString name;
    if (!OpenDB(/*readOnly=*/false, m_path, name)) {
        const QList<DbError> failures = capture.take();
        return aboutDest(failures.isEmpty() ? DbError{kErrNotOpen, QStringLiteral("Object invalid or no longer set.")}
                                            : failures.first());
    }
    for (const char* pragma : kFillingPragmas) {
        QSqlQuery q(QSqlDatabase::database(name, false));
        if (!q.exec(QString::fromLatin1(pragma))) {
            const DbError error = errorFrom(q.lastError());
            q = QSqlQuery();
            CloseDB(name);
            return aboutDest(error);
        }
    }
    db = name;
    return std::nullopt;
}

std::optional<DbError> NewWorkingDb::putInPlace()
{
    if (m_failure)
        return m_failure;
    if (m_placed || isPathOpen(m_path))
        return aboutDest(fileInUse(m_path));
    // Everything in the file itself, on the disk, before its name changes.
    for (const char* suffix : {"-journal", "-wal"}) {
        if (QFileInfo::exists(m_path + QLatin1String(suffix)))
            return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), m_dest,
                             QStringLiteral("its new copy still has a journal"));
    }
    if (const int error = flushToDisk(m_path); error != 0)
        return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), m_dest,
                         QString::fromLocal8Bit(std::strerror(error)));
    QFile::remove(m_path + QStringLiteral("-shm"));
    const QByteArray from = QFile::encodeName(m_path);
    const QByteArray to = QFile::encodeName(m_dest);
    // A database of that name when this began is held, and replaced. Where there was none, one
    // that appeared meanwhile (another window's load of a file of the same name) is not.
    const int error = destExisted() ? (std::rename(from.constData(), to.constData()) == 0 ? 0 : errno)
                                    : renameUnlessTaken(from, to);
    if (error == EEXIST)
        return DbError{kErrFileInUse, QStringLiteral("Could not use '%1'; file already in use: another load made it "
                                                     "while this one ran. It was not replaced.")
                                          .arg(QDir::toNativeSeparators(m_dest))};
    if (error != 0)
        return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), m_dest,
                         QString::fromLocal8Bit(std::strerror(error)));
    m_placed = true;
    // The new name survives a power cut too.
    flushToDisk(QFileInfo(m_dest).absolutePath());
    m_hold.reset();
    return std::nullopt;
}

// --- the record of loads ----------------------------------------------------------------------

namespace {
QString storedTime(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}
} // namespace

DbResult BeginLoadRecord(const QString& noticeFile, const QDateTime& started, const QString& db,
                         qint64& id)
{
    return guarded([&] {
        Session& s = session(db);
        Run r(s, Stmt::LoadBegin);
        bindText(r.q, QStringLiteral(":File"), QDir::toNativeSeparators(noticeFile));
        bindText(r.q, QStringLiteral(":Started"), storedTime(started));
        r.exec();
        id = r.q.lastInsertId().toLongLong();
    });
}

DbResult FinishLoadRecord(qint64 id, const QDateTime& finished, const QString& db)
{
    return guarded([&] {
        Run r(session(db), Stmt::LoadFinish);
        bindText(r.q, QStringLiteral(":Finished"), storedTime(finished));
        bindInt(r.q, QStringLiteral(":Id"), id);
        r.exec();
        if (r.rowsAffected() != 1)
            fail(kErrNoCurrentRecord, QStringLiteral("No current record. (ktl_load %1)").arg(id));
    });
}

DbResult BeginNoticeGroup(const QString& db)
{
    return guarded([&] {
        Session& s = session(db);
        Run(s, Stmt::Begin).exec();
        s.setGrouped(true);
    });
}

DbResult EndNoticeGroup(const QString& db)
{
    return guarded([&] {
        Session& s = session(db);
        try {
            storeGroupKeys(s);
            s.setGrouped(false);
            Run(s, Stmt::Commit).exec();
        } catch (const DbFailure&) {
            s.setGrouped(false);
            // A transaction that a failure already ended has nothing left to roll back.
            try {
                Run(s, Stmt::Rollback).exec();
            } catch (const DbFailure&) {
            }
            throw;
        }
    });
}

std::optional<UnfinishedLoad> FindUnfinishedLoad(const QString& dbPath)
{
    if (!QFileInfo(dbPath).isFile())
        return std::nullopt;
    const QString name = plainName("loads");
    if (openPlain(name, dbPath, /*readOnly=*/true, 2000))
        return std::nullopt;
    std::optional<UnfinishedLoad> found;
    {
        QSqlQuery q(QSqlDatabase::database(name, false));
        if (q.exec(QStringLiteral("SELECT notice_file, started FROM ktl_load "
                                  "WHERE finished IS NULL ORDER BY id LIMIT 1"))
            && q.next())
            found = UnfinishedLoad{q.value(0).toString(), q.value(1).toString()};
    }
    closePlain(name);
    return found;
}

bool OpenDB(bool readOnly, const QString& path, QString& db)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (path.isEmpty() || !QFileInfo(absolute).isFile()) {
        ShowDbError(missingFile(path));
        return false;
    }
    const QString name = plainName("db");
    // A file: URI with an explicit mode: a missing file fails instead of being created.
    std::optional<DbError> error = openPlain(name, absolute, readOnly, 2000);
    if (!error) {
        QSqlDatabase c = QSqlDatabase::database(name, false);
        QSqlQuery probe(c);
        // Reading the schema tells a database from any other file.
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            error = errorFrom(probe.lastError());
        // A write-ahead log with normal syncing: a commit does not wait for the disk, yet a
        // crash or a power cut can lose at most the last commits, never damage the file.
        // CloseDB turns the log back into a plain file. Where the file system cannot keep a
        // log the journal stays as it was, and so does the full syncing that journal needs.
        else if (!readOnly) {
            if (!probe.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !probe.next())
                error = errorFrom(probe.lastError());
            else if (probe.value(0).toString().toLower() == QLatin1String("wal")
                     && !probe.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
                error = errorFrom(probe.lastError());
        }
        probe.finish();
        if (error)
            c.close();
    }
    if (error) {
        *error = failureOnFile(*error, QDir::toNativeSeparators(absolute));
        QSqlDatabase::removeDatabase(name);
        ShowDbError(*error);
        return false;
    }
    addSession(name, absolute, readOnly);
    db = name;
    return true;
}

void CloseDB(QString& db)
{
    if (db.isEmpty())
        return;
    const QString path = OpenDBPath(db);
    bool flush = false;
    if (!path.isEmpty()) {
        try {
            flush = !session(db).readOnly();
        } catch (const DbFailure&) {
        }
    }
    dropSession(db);
    if (QSqlDatabase::contains(db)) {
        {
            QSqlDatabase c = QSqlDatabase::database(db, false);
            if (flush && c.isOpen()) {
                // Every committed change into the file itself, then the log folded away: the
                // file is whole on its own. While another connection has the file open the
                // mode cannot change and the log stays beside it, but the file already holds
                // everything; a later read-write close with no one else on the file removes
                // the log.
                QSqlQuery q(c);
                q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
                q.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
            }
            c.close();
        }
        QSqlDatabase::removeDatabase(db);
    }
    if (flush)
        flushToDisk(path);
    db.clear();
}

std::optional<DbError> RollBackUnfinishedChange(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo::exists(absolute + QStringLiteral("-journal")) || !QFileInfo(absolute).isFile())
        return std::nullopt;
    const QString name = plainName("rollback");
    std::optional<DbError> error = openPlain(name, absolute, /*readOnly=*/false, 2000);
    if (!error) {
        // The first read of a read-write connection plays a journal left by a stopped change
        // back, and removes it.
        const auto read = scalarText(name, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (std::holds_alternative<DbError>(read))
            error = std::get<DbError>(read);
        closePlain(name);
    }
    if (!error)
        return std::nullopt;
    return DbError{error->number, error->description
                                      + QStringLiteral(": the file holds a change that was stopped before it ended, "
                                                       "which must be undone before it can be read")};
}

bool IsDamagedFile(const DbError& error)
{
    switch (error.number & 0xff) {  // extended codes too
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

bool IsFileFailure(const DbError& error)
{
    const int primary = error.number & 0xff;  // extended codes too
    return IsDamagedFile(error) || primary == SQLITE_IOERR || primary == SQLITE_FULL;
}

std::optional<DbError> CheckDatabaseFiles(const QString& db, FileCheck depth)
{
    if (db.isEmpty() || !QSqlDatabase::contains(db))
        return DbError{kErrNotOpen, QStringLiteral("Object invalid or no longer set.")};
    const QSqlDatabase c = QSqlDatabase::database(db, false);
    QList<std::pair<QString, QString>> files;  // schema, file
    {
        QSqlQuery list(c);
        if (!list.exec(QStringLiteral("PRAGMA database_list")))
            return errorFrom(list.lastError());
        while (list.next()) {
            if (!list.value(2).toString().isEmpty())  // not a database in memory
                files.append({list.value(1).toString(), list.value(2).toString()});
        }
    }
    for (const auto& [schema, file] : files) {
        const QString name = QDir::toNativeSeparators(file);
        QString found;
        std::optional<DbError> failed;
        {
            QSqlQuery check(c);
            // The schema name comes from the engine's own list, quoted as a name.
            const QString pragma = depth == FileCheck::Quick ? QStringLiteral("quick_check")
                                                             : QStringLiteral("integrity_check");
            if (check.exec(QStringLiteral("PRAGMA %1.%2(1)").arg(QuotedName(schema), pragma)) && check.next()) {
                if (check.value(0).toString() != QLatin1String("ok")) {
                    // "*** in database main ***" comes first when there are several files.
                    QStringList lines = check.value(0).toString().split(u'\n', Qt::SkipEmptyParts);
                    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("***")); });
                    found = lines.join(QStringLiteral("; "));
                }
            } else if (check.lastError().isValid()) {
                failed = errorFrom(check.lastError());
            }
        }
        // A check that cannot run (another program holding the file, a full or failing disk)
        // says nothing of damage.
        if (failed && !IsDamagedFile(*failed))
            return failureOnFile(*failed, name);
        if (failed)
            found = failed->description;
        if (!found.isEmpty())
            return DbError{SQLITE_CORRUPT, QStringLiteral("The database '%1' is damaged (%2)").arg(name, found)};
    }
    return std::nullopt;
}

QString OpenDBPath(const QString& db)
{
    if (db.isEmpty() || !QSqlDatabase::contains(db))
        return {};
    try {
        return session(db).path();
    } catch (const DbFailure&) {
        return {};
    }
}

void OpenWS(QString& ws)
{
    ws = QStringLiteral("kn_workspace");
}

void CloseWS(QString& ws)
{
    ws.clear();
}

} // namespace kn
