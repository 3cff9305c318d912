#pragma once
// The linked reference database and its two index files.
//
// A reference set is three SQLite files in one folder: the linked file (by default
// ZARNOBASEBETA.mdb) with the sites (ktl_geo), ZARNOKTL1.mdb with the sites' points
// (ktl_geo_pt) and ZARNOKTL3.mdb with the assignments (ktl_zarno, with is_notice). The target
// search runs its unqualified queries on the linked file with the two index files attached,
// so it finds those tables, and the indexes built on them, where they are. A linked file that
// holds a table itself uses its own.

#include "database/notice_db.h"

#include <QString>
#include <QStringList>

namespace kn {

inline constexpr const char* kReferenceDefaultName = "ZARNOBASEBETA.mdb";
inline constexpr const char* kIndexFile1Name = "ZARNOKTL1.mdb";  // ktl_geo_pt, GeoIndex
inline constexpr const char* kIndexFile3Name = "ZARNOKTL3.mdb";  // ktl_zarno, ZarnoIndex

// The tables the target search reads, with the columns it reads of each.
struct SearchedTable {
    const char* name;
    const char* columns;
};
inline constexpr SearchedTable kSearchedTables[] = {
    {"ktl_geo", "geo_key, site_name, ctry, zone_id"},
    {"ktl_geo_pt", "geo_key, long_deg, long_min, long_sec, long_ew, lat_deg, lat_min, lat_sec, lat_ns"},
    {"ktl_zarno", "zarnokey, geo_key, adm, freq_assgn, op_hh_fr, op_hh_to, stn_cls, op_cls, emi_cls, bdwdth_cde, "
                  "is_notice"},
};

// The paths of the two index files of a linked reference database.
struct IndexFilePaths {
    QString dblnk1path;  // ZARNOKTL1.mdb
    QString dblnk3path;  // ZARNOKTL3.mdb
    bool operator==(const IndexFilePaths&) const = default;
};

// The index files lie in the folder of the linked file, whatever its name. A file whose name
// differs from the expected one only in letter case is taken; when there is none, the path
// with the expected name (which does not exist).
IndexFilePaths TargetIndexFiles(const QString& refDBPath);

// The file: URI that opens path read-only or read-write and never creates it.
QString SqliteFileUri(const QString& path, bool readOnly);

// Attaches the SQLite file at path to the open connection under schema (an identifier of
// ours), read-only or read-write; the path is bound, never part of the statement. A missing
// file fails (3024, "Could not find file '<path>'.") and nothing is created.
DbResult AttachDatabase(const QString& connection, const QString& schema, const QString& path,
                        bool readOnly);

// True when the schema of the open connection holds the table.
bool SchemaHasTable(const QString& connection, const QString& schema, const QString& table);

// A failure met on the file at path, naming it: a lock that another program (another window of
// this one, building the indexes) held past the wait is told in plain words.
DbError FailureOnFile(const DbError& error, const QString& path);
// The same for a failure met on one of several files, the engine not saying which.
DbError FailureOnFiles(const DbError& error, const QStringList& paths);

// Opens the linked reference database read-only (OpenDB) and attaches ZARNOKTL1.mdb and
// ZARNOKTL3.mdb of its folder for the point and assignment tables it does not hold itself;
// every column the target search reads must be there. On failure: the message, nothing left
// open, db unchanged, false. Close it with CloseDB.
bool OpenReferenceDB(const QString& refDBPath, QString& db);

} // namespace kn
