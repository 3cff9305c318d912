/*
 * Looks for, builds and drops the two search indexes over one SQLite connection. That connection
 * opens ZARNOKTL1.mdb as main and attaches ZARNOKTL3.mdb as ktl3. IndexConnection owns it for the
 * length of one call: the constructor opens and attaches, result() tells whether that worked, and
 * the destructor closes and removes it. Each public function makes its own IndexConnection and
 * checks result() before anything else. Every change runs through inTransaction, so both files
 * commit or roll back together. The build time is written into ZarnoIndex's CREATE INDEX text, and
 * IndexChangeTime reads it back.
 */
#include "operations/index_upkeep.h"

#include "platform/regional.h"
#include "platform/regional_time.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>


namespace kn {

namespace {

// The error number given when ZARNOKTL1.mdb is not there, before the driver is asked to open it.
constexpr int kErrFileNotFound = 3024;

// The indexed fields, in index order.
constexpr const char* kGeoFields =
    "geo_key, long_deg, long_min, long_sec, long_ew, lat_deg, lat_min, lat_sec, lat_ns";
// The same field lists feed both the index statements and checkTable, so a missing column fails
// the check before any build tries it.
constexpr const char* kZarnoFields =
    "freq_assgn, op_hh_fr, op_hh_to, op_cls, emi_cls, bdwdth_cde, stn_cls, is_notice";

// Where each index lives: ZARNOKTL1.mdb is opened as main, ZARNOKTL3.mdb attached as ktl3.
struct IndexPlace {
    // The alias of the file on the connection ("main" or "ktl3"), not a file name.
    const char* schema;
    const char* table;
    const char* index;
    const char* fields;
};
// pathOf tells the places apart by address, so only these two constants may be passed, never
// copies of them.
constexpr IndexPlace kGeo{"main", "ktl_geo_pt", kGeoIndexName, kGeoFields};
constexpr IndexPlace kZarno{"ktl3", "ktl_zarno", kZarnoIndexName, kZarnoFields};

// The database engine may sort the keys of a large table with a few helper threads of its
// own: building the indexes of a million assignments then takes about half as long.
constexpr const char* kSortThreads = "PRAGMA threads = 4";

// Both index files on one connection: ZARNOKTL1.mdb as main, ZARNOKTL3.mdb as ktl3. The
// connection goes when this goes.
class IndexConnection {
public:
    // The counter gives each connection a name of its own, so consecutive or overlapping
    // connections never share one.
    IndexConnection(const IndexFilePaths& files, bool readOnly)
        : m_files(files), m_name(QStringLiteral("kn_index_%1").arg(++s_serial))
    {
        // Construction never fails outright: every open or attach failure is kept in m_result for
        // the caller to check.
        m_result = open(readOnly);
    }
    ~IndexConnection()
    {
        {
            // The handle goes out of scope before removeDatabase, which Qt requires so that the
            // connection is no longer in use.
            QSqlDatabase c = QSqlDatabase::database(m_name, false);
            c.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    IndexConnection(const IndexConnection&) = delete;
    IndexConnection& operator=(const IndexConnection&) = delete;

    const DbResult& result() const { return m_result; }
    const QString& name() const { return m_name; }
    const IndexFilePaths& files() const { return m_files; }

    // Runs one statement of ours; a failure names the file of the schema it concerns, or both
    // files for a statement on both (a transaction's).
    DbResult exec(const QString& sql, const IndexPlace* place = nullptr)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (q.exec(sql))
            return DbResult::success();
        const DbError error{q.lastError().nativeErrorCode().toInt(), q.lastError().databaseText()};
        // Without a place, as for BEGIN, COMMIT or ROLLBACK, the error names both files.
        return DbResult::failure(place ? FailureOnFile(error, pathOf(*place))
                                       : FailureOnFiles(error, {m_files.dblnk1path, m_files.dblnk3path}));
    }

    // The CREATE INDEX text of the place's index on its table; nullopt when there is none.
    std::optional<QString> indexSql(const IndexPlace& place)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        // A schema name cannot be bound as a parameter, so it is spliced in; it only comes from
        // the IndexPlace constants. The NOCASE comparisons let "geoindex" match GeoIndex.
        q.prepare(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'index' "
                                 "AND name = :Index COLLATE NOCASE AND tbl_name = :Table COLLATE NOCASE")
                      .arg(QLatin1String(place.schema)));
        q.bindValue(QStringLiteral(":Index"), QString::fromLatin1(place.index));
        q.bindValue(QStringLiteral(":Table"), QString::fromLatin1(place.table));
        // A query that fails reads as "no index", the same as no row.
        if (!q.exec() || !q.next())
            return std::nullopt;
        return q.value(0).toString();
    }

    // The table of the place with every field its index covers.
    DbResult checkTable(const IndexPlace& place)
    {
        // LIMIT 0 reads no rows, but the statement still fails when the table or any listed column
        // is missing.
        return exec(QStringLiteral("SELECT %1 FROM %2.%3 LIMIT 0")
                        .arg(QLatin1String(place.fields), QLatin1String(place.schema),
                             QLatin1String(place.table)),
                    &place);
    }

    QString pathOf(const IndexPlace& place) const
    {
        // Every place other than kGeo maps to ZARNOKTL3.mdb.
        return &place == &kGeo ? m_files.dblnk1path : m_files.dblnk3path;
    }

private:
    DbResult open(bool readOnly)
    {
        // Checked first so that a missing file gets this "could not find" error, not the driver's
        // own.
        if (!QFileInfo(m_files.dblnk1path).isFile())
            return DbResult::failure({kErrFileNotFound,
                                      QStringLiteral("Could not find file '%1'.")
                                          .arg(QDir::toNativeSeparators(m_files.dblnk1path))});
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            // The busy timeout waits up to 2000 ms for another connection's lock before a
            // statement fails.
            c.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;"
                                                          "QSQLITE_BUSY_TIMEOUT=2000")
                                         : QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
            c.setDatabaseName(SqliteFileUri(m_files.dblnk1path, readOnly));
            if (!c.open())
                return DbResult::failure(FailureOnFile(
                    {c.lastError().nativeErrorCode().toInt(), c.lastError().databaseText()}, m_files.dblnk1path));
        }
        // SQLite reads the file only when first asked, so this probe is what makes a file that is
        // not a database fail, named as ZARNOKTL1.mdb.
        if (DbResult probe = exec(QStringLiteral("SELECT count(*) FROM main.sqlite_master"), &kGeo); !probe)
            return probe;
        // The alias must be kZarno's schema, because every ZarnoIndex statement and lookup names
        // it.
        return AttachDatabase(m_name, QLatin1String(kZarno.schema), m_files.dblnk3path, readOnly);
    }

    static inline int s_serial = 0;
    IndexFilePaths m_files;
    QString m_name;
    DbResult m_result;
};

// Runs body inside one transaction over both files: COMMIT when it succeeds, else ROLLBACK.
template <typename Body>
DbResult inTransaction(IndexConnection& c, Body&& body)
{
    // IMMEDIATE takes the write lock at once, so a busy file fails here, before any index is
    // dropped.
    if (DbResult begun = c.exec(QStringLiteral("BEGIN IMMEDIATE")); !begun)
        return begun;
    DbResult result = body();
    // A failed COMMIT also falls through to the ROLLBACK below.
    if (result)
        result = c.exec(QStringLiteral("COMMIT"));
    if (!result)
        c.exec(QStringLiteral("ROLLBACK"));
    return result;
}

DbResult dropIndex(IndexConnection& c, const IndexPlace& place)
{
    return c.exec(QStringLiteral("DROP INDEX %1.%2")
                      .arg(QLatin1String(place.schema), QLatin1String(place.index)),
                  &place);
}

} // namespace

QString IndexUpdatedText(const QDateTime& changed)
{
    // The time is shown in local time, whatever zone it was given in.
    const QDateTime local = changed.toLocalTime();
    return QStringLiteral("Indexes on ZarnoKtl1 and ZarnoKtl3 were updated on ")
           + RegionalDateText(local.date()) + QLatin1Char(' ')
           + RegionalTimeText(local.time());
}

QString GeoIndexStatement(const QString& schema)
{
    // In SQLite the indexed table is taken from the index's own schema, so the table name stays
    // unqualified.
    return QStringLiteral("CREATE INDEX %1.%2 ON %3 (%4)")
        .arg(schema, QLatin1String(kGeo.index), QLatin1String(kGeo.table), QLatin1String(kGeo.fields));
}

QString ZarnoIndexStatement(const QString& schema, const QDateTime& changed)
{
    // The comment stays inside the parentheses: the database keeps the text up to the last
    // one.
    return QStringLiteral("CREATE INDEX %1.%2 ON %3 (%4 /* changed %5 */)")
        .arg(schema, QLatin1String(kZarno.index), QLatin1String(kZarno.table),
             QLatin1String(kZarno.fields), changed.toUTC().toString(Qt::ISODate));
}

QDateTime IndexChangeTime(const QString& createIndexSql)
{
    // The stamp is the first run of non-space characters after "changed", which the ISO text
    // always is.
    static const QRegularExpression stamp(QStringLiteral(R"(/\*\s*changed\s+(\S+)\s*\*/)"));
    const QRegularExpressionMatch m = stamp.match(createIndexSql);
    if (!m.hasMatch())
        return {};
    // A stamp that does not parse as ISO gives an invalid time, the same as no stamp.
    return QDateTime::fromString(m.captured(1), Qt::ISODate);
}

IndexCheck CheckTargetIndexes(const QString& refDBPath, Recheck recheck, const std::function<void()>& waiting)
{
    IndexCheck check;
    const IndexFilePaths files = TargetIndexFiles(refDBPath);
    {
        // Read-only connections cannot read a file whose change was stopped halfway.
        check.result = RollBackUnfinishedChanges(refDBPath);
        if (!check.result)
            return check;
        // The connection closes with this block, before CheckReferenceSet opens the files for
        // itself.
        IndexConnection c(files, true);
        check.result = c.result();
        // The first failure ends the check, so a missing table or column is reported before any
        // index is looked up.
        if (check.result)
            check.result = c.checkTable(kGeo);
        if (check.result)
            check.result = c.checkTable(kZarno);
        if (!check.result)
            return check;
        check.geoIndex = c.indexSql(kGeo).has_value();
        const std::optional<QString> zarno = c.indexSql(kZarno);
        check.zarnoIndex = zarno.has_value();
        if (zarno) {
            check.zarnoChanged = IndexChangeTime(*zarno);
            if (!check.zarnoChanged.isValid())
                check.zarnoChanged = QFileInfo(files.dblnk3path).lastModified();
        }
    }
    // Overwriting result is sound here: every earlier step succeeded, or the function would have
    // returned.
    const ReferenceCheck set = CheckReferenceSet(refDBPath, recheck, waiting);
    check.result = set.result;
    check.tableDamage = set.tableDamage;
    check.indexDamage = set.indexDamage;
    return check;
}

DbResult RebuildTargetIndexes(const IndexFilePaths& files, const QDateTime& changed,
                              const std::function<void()>& step)
{
    IndexConnection c(files, false);
    if (!c.result())
        return c.result();
    // step is optional; an empty one is never called.
    const auto progress = [&step] {
        if (step)
            step();
    };
    // The result is ignored: an engine that refuses the setting still builds the indexes.
    c.exec(QLatin1String(kSortThreads));  // an engine without helper threads sorts alone
    return inTransaction(c, [&]() -> DbResult {
        for (const IndexPlace* place : {&kGeo, &kZarno}) {
            // Only existing indexes are dropped, since DROP INDEX on a missing one would fail the
            // transaction.
            if (c.indexSql(*place)) {
                if (DbResult dropped = dropIndex(c, *place); !dropped)
                    return dropped;
            }
        }
        // step runs three times: before GeoIndex, between the two builds, and after ZarnoIndex.
        progress();
        if (DbResult geo = c.exec(GeoIndexStatement(QLatin1String(kGeo.schema)), &kGeo); !geo)
            return geo;
        progress();
        if (DbResult zarno = c.exec(ZarnoIndexStatement(QLatin1String(kZarno.schema), changed), &kZarno);
            !zarno)
            return zarno;
        progress();
        return DbResult::success();
    });
}

IndexDrop DeleteTargetIndexes(const IndexFilePaths& files)
{
    IndexDrop drop;
    IndexConnection c(files, false);
    drop.result = c.result();
    if (!drop.result)
        return drop;
    const bool geo = c.indexSql(kGeo).has_value();
    const bool zarno = c.indexSql(kZarno).has_value();
    // When neither index exists, no transaction is begun, and the drop reports success with
    // dropped false.
    if (!geo && !zarno)
        return drop;
    drop.result = inTransaction(c, [&]() -> DbResult {
        if (geo) {
            if (DbResult dropped = dropIndex(c, kGeo); !dropped)
                return dropped;
        }
        if (zarno)
            return dropIndex(c, kZarno);
        return DbResult::success();
    });
    // True only when the transaction committed, and it runs only when at least one index existed.
    drop.dropped = bool(drop.result);
    return drop;
}

} // namespace kn
