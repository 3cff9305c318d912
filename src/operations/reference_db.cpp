/*
 * Finds and opens the three files of a reference set. TargetIndexFiles locates the index files
 * beside the linked file. OpenReferenceDB opens the linked file read-only and attaches, through
 * AttachDatabase, only the index files whose table the linked file lacks (SchemaHasTable). It then
 * checks every searched column and leaves a read transaction open. Each failure is turned into a
 * message naming the file through FailureOnFile or FailureOnFiles.
 */
#include "operations/reference_db.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace kn {

namespace {

constexpr int kErrFileNotFound = 3024;

// The file of that name in folder, letter case aside; the exact name when there is none.
QString fileInFolder(const QDir& folder, const QString& name)
{
    // The exact spelling is tried first, so a file named exactly as expected wins over any that
    // differs only in letter case.
    const QString exact = folder.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList matches =
        folder.entryList({name}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    // The name filter is matched as a pattern, so each entry is compared again with the whole
    // name. Of several entries differing only in case, the first in case-blind name order is
    // taken.
    for (const QString& match : matches) {
        if (match.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(match);
    }
    return exact;
}

// The failure of q, met on the file at path.
DbError queryFailure(const QSqlQuery& q, const QString& path)
{
    // The engine's own code and text are kept, so FailureOnFiles can still tell a lock from other
    // failures.
    return FailureOnFile({q.lastError().nativeErrorCode().toInt(), q.lastError().databaseText()}, path);
}

} // namespace

DbError FailureOnFiles(const DbError& error, const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths)
        files << QStringLiteral("'%1'").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    // With several paths the engine does not say which file failed, so all of them are named as
    // alternatives.
    const QString named = files.join(QStringLiteral(" or "));
    // The primary code is in the low byte of an extended code: 517 & 0xff gives 5, which is taken
    // as busy.
    const int primary = error.number & 0xff;  // extended codes too
    if (primary == 5 || primary == 6)          // busy, locked
        return {error.number, QStringLiteral("%1 is locked by another window or program, which may be building the "
                                             "indexes of the reference set: try again once it has finished (%2)")
                                  .arg(named, error.description)};
    return {error.number, QStringLiteral("%1 (%2)").arg(error.description, named)};
}

DbError FailureOnFile(const DbError& error, const QString& path)
{
    return FailureOnFiles(error, {path});
}

IndexFilePaths TargetIndexFiles(const QString& refDBPath)
{
    const QDir folder = QFileInfo(refDBPath).absoluteDir();
    return {fileInFolder(folder, QString::fromLatin1(kIndexFile1Name)),
            fileInFolder(folder, QString::fromLatin1(kIndexFile3Name))};
}

QString SqliteFileUri(const QString& path, bool readOnly)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
           + (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw"));
}

DbResult AttachDatabase(const QString& connection, const QString& schema, const QString& path,
                        bool readOnly)
{
    // This is tested first because a read-write URI fails on a missing file with the engine's own
    // text. Here the failure is 3024 with the path.
    if (!QFileInfo(path).isFile())
        return DbResult::failure(
            {kErrFileNotFound,
             QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(path))});
    QSqlQuery attach(QSqlDatabase::database(connection, false));
    // The schema name cannot be bound, so it is written into the statement text. A failed prepare
    // names no file.
    if (!attach.prepare(QStringLiteral("ATTACH DATABASE :File AS %1").arg(schema)))
        return DbResult::failure({attach.lastError().nativeErrorCode().toInt(),
                                  attach.lastError().databaseText()});
    attach.bindValue(QStringLiteral(":File"), SqliteFileUri(path, readOnly));
    if (!attach.exec())
        return DbResult::failure(queryFailure(attach, path));
    // Reading the schema tells a database from any other file.
    QSqlQuery probe(QSqlDatabase::database(connection, false));
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(schema)))
        return DbResult::failure(queryFailure(probe, path));
    return DbResult::success();
}

bool SchemaHasTable(const QString& connection, const QString& schema, const QString& table)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.prepare(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' "
                             "AND name = :Table COLLATE NOCASE")
                  .arg(schema));
    q.bindValue(QStringLiteral(":Table"), table);
    // A failed query reads as absent, so AttachDatabase is then tried and reports the failure with
    // its file.
    return q.exec() && q.next();
}

bool OpenReferenceDB(const QString& refDBPath, QString& db)
{
    QString connection;
    if (!OpenDB(true, refDBPath, connection))
        return false;
    const IndexFilePaths files = TargetIndexFiles(refDBPath);
    struct Part {
        const char* table;
        const char* schema;
        QString path;
    };
    const Part parts[] = {{"ktl_geo_pt", "ktl1", files.dblnk1path},
                          {"ktl_zarno", "ktl3", files.dblnk3path}};
    for (const Part& part : parts) {
        // A table the linked file holds itself is used from there, and that index file is never
        // attached or required.
        if (SchemaHasTable(connection, QStringLiteral("main"), QString::fromLatin1(part.table)))
            continue;
        const DbResult attached =
            AttachDatabase(connection, QString::fromLatin1(part.schema), part.path, true);
        if (!attached) {
            // Closing comes before the message, so nothing stays open while it is shown.
            CloseDB(connection);
            ShowDbError(attached.error);
            return false;
        }
    }
    // Every column the target search reads: a file of another kind is refused once here,
    // not once for every notice searched.
    for (const SearchedTable& table : kSearchedTables) {
        QSqlQuery q(QSqlDatabase::database(connection, false));
        // LIMIT 0 reads no rows, yet fails on a missing table or column.
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(QLatin1String(table.columns), QLatin1String(table.name)))) {
            const DbError error = queryFailure(q, refDBPath);
            // The query is let go before CloseDB, so no statement still uses the connection when
            // it is closed.
            q = QSqlQuery();
            CloseDB(connection);
            ShowDbError(error);
            return false;
        }
    }
    // One read transaction for as long as the connection is open: the files are locked once,
    // not once per lookup, and every lookup sees one state of them.
    {
        QSqlQuery begin(QSqlDatabase::database(connection, false));
        if (!begin.exec(QStringLiteral("BEGIN"))) {
            const DbError error = queryFailure(begin, refDBPath);
            begin = QSqlQuery();
            CloseDB(connection);
            ShowDbError(error);
            return false;
        }
    }
    // The name is handed out only once every step has succeeded, so a failure leaves db as it was.
    db = connection;
    return true;
}

} // namespace kn
