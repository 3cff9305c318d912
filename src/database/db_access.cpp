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

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

// Writes what the system holds of a file, or of a folder's list of names, to the disk.
void flushToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::optional<DbError> copyTemplate(const QString& source, const QString& dest)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return missingFile(source);
    const QFileInfo destInfo(dest);
    const QString destPath = destInfo.absoluteFilePath();
    if (!QDir(destInfo.absolutePath()).exists())
        return fileError(kErrPathNotFound, QStringLiteral("Path not found:"),
                         destInfo.absolutePath(), QString());
    if (isPathOpen(destPath))
        return DbError{kErrFileInUse, QStringLiteral("Could not use '%1'; file already in use.")
                                          .arg(QDir::toNativeSeparators(destPath))};
    if (destInfo.isDir())
        return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), destPath,
                         QStringLiteral("it is a folder"));

    // A whole copy beside the destination first, so a failure leaves the destination alone.
    QTemporaryFile tmp(destPath + QStringLiteral(".XXXXXX"));
    if (!tmp.open())
        return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), destPath,
                         tmp.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFile::NoError)
        return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), source,
                         in.errorString());
    if (tmp.write(bytes) != bytes.size() || !tmp.flush() || ::fsync(tmp.handle()) != 0)
        return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), destPath,
                         tmp.errorString());
    tmp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    // A journal left by an earlier crash would be played back into the new file.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString stale = destPath + QLatin1String(suffix);
        if (QFileInfo::exists(stale) && !QFile::remove(stale))
            return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), stale,
                             QStringLiteral("cannot remove the old journal"));
    }
    if (std::rename(QFile::encodeName(tmp.fileName()).constData(),
                    QFile::encodeName(destPath).constData()) != 0)
        return fileError(kErrPathAccess, QStringLiteral("Path/File access error:"), destPath,
                         QString::fromLocal8Bit(std::strerror(errno)));
    tmp.setAutoRemove(false);
    // The new name survives a power cut too.
    flushToDisk(destInfo.absolutePath());
    return std::nullopt;
}

} // namespace

QString MasterTemplatePath()
{
    return ProgramFile(QString::fromLatin1(kMasterTemplateName));
}

bool CopyMasterDB(const QString& dest, const QString& templatePath)
{
    const QString source = templatePath.isEmpty() ? MasterTemplatePath() : templatePath;
    if (const std::optional<DbError> error = copyTemplate(source, dest)) {
        ShowDbError(*error);
        return false;
    }
    return true;
}

bool OpenDB(bool readOnly, const QString& path, QString& db)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (path.isEmpty() || !QFileInfo(absolute).isFile()) {
        ShowDbError(missingFile(path));
        return false;
    }
    static int serial = 0;
    const QString name = QStringLiteral("kn_db_%1").arg(++serial);
    std::optional<DbError> error;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // A file: URI with an explicit mode: a missing file fails instead of being created.
        c.setConnectOptions(readOnly
                                ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;"
                                                 "QSQLITE_BUSY_TIMEOUT=2000")
                                : QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
        c.setDatabaseName(QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded)
                          + (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        if (!c.open()) {
            error = errorFrom(c.lastError());
        } else {
            QSqlQuery probe(c);
            // Reading the schema tells a database from any other file.
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                error = errorFrom(probe.lastError());
            // A write-ahead log with normal syncing: a commit does not wait for the disk,
            // yet a crash or a power cut can lose at most the last commits, never damage
            // the file. CloseDB turns the log back into a plain file. Where the file system
            // cannot keep a log the journal stays as it was, and so does the full syncing
            // that journal needs.
            else if (!readOnly) {
                if (!probe.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !probe.next())
                    error = errorFrom(probe.lastError());
                else if (probe.value(0).toString().toLower() == QLatin1String("wal")
                         && !probe.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
                    error = errorFrom(probe.lastError());
            }
            probe.finish();
        }
        if (error) {
            error->description += QStringLiteral(" ('%1')").arg(QDir::toNativeSeparators(absolute));
            c.close();
        }
    }
    if (error) {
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
