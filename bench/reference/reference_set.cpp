/*
 * Creates the three database files of a reference set and fills them in one SQLite transaction
 * through a single named connection: the linked file opens as main and the two index files are
 * attached as ktl1 and ktl3, so each table lands in its own file. The constructor creates the
 * empty files, opens and attaches them, turns syncing off, creates the tables, begins the
 * transaction and prepares one insert per table; the add methods bind and run those inserts, and
 * finish() commits. Impl::result keeps the first failure, after which every later step does
 * nothing.
 */
#include "reference_set.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace kn {

namespace {

// Each table is created in the schema of the file it belongs to; STRICT makes SQLite reject a
// value whose type does not match its column.
constexpr const char* kCreateGeo =
    "CREATE TABLE main.ktl_geo ("
    "geo_key INTEGER PRIMARY KEY, geo_type TEXT COLLATE NOCASE, ctry TEXT COLLATE NOCASE, "
    "site_name TEXT COLLATE NOCASE, zone_id TEXT COLLATE NOCASE, radius TEXT COLLATE NOCASE"
    ") STRICT";
constexpr const char* kCreateGeoPt =
    "CREATE TABLE ktl1.ktl_geo_pt ("
    "id INTEGER PRIMARY KEY, geo_key INTEGER NOT NULL, geo_pt INTEGER, "
    "long_deg INTEGER, long_min INTEGER, long_sec INTEGER, long_ew TEXT COLLATE NOCASE, "
    "lat_deg INTEGER, lat_min INTEGER, lat_sec INTEGER, lat_ns TEXT COLLATE NOCASE, "
    "site_alt TEXT COLLATE NOCASE"
    ") STRICT";
constexpr const char* kCreateZarno =
    "CREATE TABLE ktl3.ktl_zarno ("
    "zarnokey INTEGER PRIMARY KEY, adm TEXT COLLATE NOCASE, freq_assgn REAL, "
    "op_hh_fr INTEGER, op_hh_to INTEGER, stn_cls TEXT COLLATE NOCASE, "
    "op_cls TEXT COLLATE NOCASE, emi_cls TEXT COLLATE NOCASE, bdwdth_cde TEXT COLLATE NOCASE, "
    "notice_typ TEXT COLLATE NOCASE, adm_ref_id TEXT COLLATE NOCASE, geo_key INTEGER, "
    "is_notice TEXT COLLATE NOCASE"
    ") STRICT";

// An empty string becomes a null QVariant of string type, which the driver binds as NULL.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

DbError errorOf(const QSqlQuery& q)
{
    return {q.lastError().nativeErrorCode().toInt(), q.lastError().databaseText()};
}

} // namespace

struct ReferenceSetWriter::Impl {
    QString connection;
    IndexFilePaths files;
    DbResult result;
    std::unique_ptr<QSqlQuery> site, point, assignment;

    DbResult exec(const char* sql)
    {
        QSqlQuery q(QSqlDatabase::database(connection, false));
        return q.exec(QString::fromLatin1(sql)) ? DbResult::success() : DbResult::failure(errorOf(q));
    }
    std::unique_ptr<QSqlQuery> prepare(const char* sql)
    {
        auto q = std::make_unique<QSqlQuery>(QSqlDatabase::database(connection, false));
        // Once result has failed, no statement is prepared, but a query is still returned, so the
        // three pointers are set whenever the constructor gets this far.
        if (result && !q->prepare(QString::fromLatin1(sql)))
            result = DbResult::failure(errorOf(*q));
        return q;
    }
    void run(QSqlQuery& q)
    {
        if (result && !q.exec())
            result = DbResult::failure(errorOf(q));
    }
};

ReferenceSetWriter::ReferenceSetWriter(const QString& refDBPath) : m(std::make_unique<Impl>())
{
    // Each writer gets its own connection name, so writers do not take over each other's
    // connection.
    static int serial = 0;
    m->connection = QStringLiteral("kn_refset_%1").arg(++serial);
    const QDir folder = QFileInfo(refDBPath).absoluteDir();
    m->files = {folder.filePath(QString::fromLatin1(kIndexFile1Name)),
                folder.filePath(QString::fromLatin1(kIndexFile3Name))};

    // Empty files first: an empty file is an empty database, and opening read-write then
    // never creates anything by accident.
    for (const QString& path : {refDBPath, m->files.dblnk1path, m->files.dblnk3path}) {
        QFile file(path);
        // exists() is checked first and NewOnly also refuses an existing file, so an earlier set
        // is never overwritten; any existing file fails the whole writer.
        if (file.exists() || !file.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
            m->result = DbResult::failure(
                {75, QStringLiteral("Could not create '%1'.").arg(QDir::toNativeSeparators(path))});
            return;
        }
    }
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m->connection);
        c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        // The file is named by a URI, which the QSQLITE_OPEN_URI option lets the driver accept.
        c.setDatabaseName(SqliteFileUri(refDBPath, false));
        if (!c.open()) {
            m->result = DbResult::failure({c.lastError().nativeErrorCode().toInt(),
                                           c.lastError().databaseText()});
            return;
        }
    }
    m->result = AttachDatabase(m->connection, QStringLiteral("ktl1"), m->files.dblnk1path, false);
    if (m->result)
        m->result = AttachDatabase(m->connection, QStringLiteral("ktl3"), m->files.dblnk3path, false);
    // A new set is written whole or thrown away: no need to wait for the disk at each step.
    for (const char* sql : {"PRAGMA main.synchronous = OFF", "PRAGMA ktl1.synchronous = OFF",
                            "PRAGMA ktl3.synchronous = OFF", kCreateGeo, kCreateGeoPt, kCreateZarno,
                            "BEGIN"}) {
        // Statements run in order only while all before them succeeded; BEGIN comes last, so the
        // table creation is not part of the transaction finish() commits.
        if (m->result)
            m->result = m->exec(sql);
    }
    // Table names are left unqualified; each exists in only one attached schema, so SQLite finds
    // it there.
    m->site = m->prepare("INSERT INTO ktl_geo (geo_key, geo_type, ctry, site_name, zone_id) "
                         "VALUES (?, ?, ?, ?, ?)");
    m->point = m->prepare(
        "INSERT INTO ktl_geo_pt (geo_key, geo_pt, long_deg, long_min, long_sec, long_ew, "
        "lat_deg, lat_min, lat_sec, lat_ns) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    m->assignment = m->prepare(
        "INSERT INTO ktl_zarno (zarnokey, adm, freq_assgn, op_hh_fr, op_hh_to, stn_cls, op_cls, "
        "emi_cls, bdwdth_cde, notice_typ, adm_ref_id, geo_key, is_notice) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

// The prepared queries are destroyed and the handle copy leaves its block before removeDatabase,
// so the connection is no longer in use when Qt removes it.
ReferenceSetWriter::~ReferenceSetWriter()
{
    m->site.reset();
    m->point.reset();
    m->assignment.reset();
    {
        QSqlDatabase c = QSqlDatabase::database(m->connection, false);
        c.close();
    }
    QSqlDatabase::removeDatabase(m->connection);
}

const DbResult& ReferenceSetWriter::result() const
{
    return m->result;
}

const IndexFilePaths& ReferenceSetWriter::indexFiles() const
{
    return m->files;
}

void ReferenceSetWriter::addSite(const RefSite& s)
{
    // The add methods do nothing once a step has failed, which also keeps them from using a query
    // that was never prepared.
    if (!m->result)
        return;
    QSqlQuery& q = *m->site;
    q.bindValue(0, s.geo_key);
    q.bindValue(1, textOrNull(s.geo_type));
    q.bindValue(2, textOrNull(s.ctry));
    q.bindValue(3, textOrNull(s.site_name));
    q.bindValue(4, textOrNull(s.zone_id));
    m->run(q);
}

void ReferenceSetWriter::addPoint(const RefPoint& p)
{
    if (!m->result)
        return;
    QSqlQuery& q = *m->point;
    q.bindValue(0, p.geo_key);
    q.bindValue(1, p.geo_pt);
    q.bindValue(2, p.long_deg);
    q.bindValue(3, p.long_min);
    q.bindValue(4, p.long_sec);
    q.bindValue(5, textOrNull(p.long_ew));
    q.bindValue(6, p.lat_deg);
    q.bindValue(7, p.lat_min);
    q.bindValue(8, p.lat_sec);
    q.bindValue(9, textOrNull(p.lat_ns));
    m->run(q);
}

void ReferenceSetWriter::addAssignment(const RefAssignment& a)
{
    if (!m->result)
        return;
    QSqlQuery& q = *m->assignment;
    q.bindValue(0, a.zarnokey);
    q.bindValue(1, textOrNull(a.adm));
    q.bindValue(2, a.freq_assgn);
    q.bindValue(3, a.op_hh_fr);
    q.bindValue(4, a.op_hh_to);
    q.bindValue(5, textOrNull(a.stn_cls));
    q.bindValue(6, textOrNull(a.op_cls));
    q.bindValue(7, textOrNull(a.emi_cls));
    q.bindValue(8, textOrNull(a.bdwdth_cde));
    q.bindValue(9, textOrNull(a.notice_typ));
    q.bindValue(10, textOrNull(a.adm_ref_id));
    q.bindValue(11, a.geo_key);
    q.bindValue(12, textOrNull(a.is_notice));
    m->run(q);
}

DbResult ReferenceSetWriter::finish()
{
    // Without this COMMIT the added rows stay in an uncommitted transaction; after a failure, the
    // first failure is returned instead.
    if (m->result)
        m->result = m->exec("COMMIT");
    return m->result;
}

} // namespace kn
