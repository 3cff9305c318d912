/*
 * Keeps the SQL of every statement in a table indexed by the Stmt enumeration and runs those
 * statements on named connections opened through Qt's SQL module. A Session is kept per connection
 * name in a process-wide map and prepares its statements lazily, either as QSqlQuery objects or as
 * SQLite statements taken from the driver's native handle. RawRun binds parameters by name on such
 * a statement, steps it, reads its columns and resets it when it ends. Transaction and
 * ReadTransaction bracket work in BEGIN/COMMIT or a savepoint. Text-to-number conversion and error
 * reporting, which goes to a dialog unless a DbFailureCapture is in force, finish the file.
 */
#include "database/db_session.h"
#include "database/sqlite_library.h"

#include "platform/dialogs.h"
#include "records/globals.h"
#include "records/leading_number.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace kn {

// Formats as "Error <number> : <description>"; for example number 5 and description "busy" give
// "Error 5 : busy".
QString DbError::message() const
{
    return QStringLiteral("Error %1 : %2").arg(number).arg(description);
}

namespace {
// Captures form a stack: each one remembers the capture it replaced in m_outer and restores it
// when destroyed.
DbFailureCapture* gCapture = nullptr;  // the newest capture in force
} // namespace

void ShowDbError(const DbError& error)
{
    // While any capture is alive, errors are only collected by the newest one and no dialog
    // appears.
    if (gCapture) {
        gCapture->m_failures << error;
        return;
    }
    dialogs().message(QString::fromLatin1(kProgramTitle), error.message(), MsgIcon::None, MsgButtons::Ok);
}

// Pushes this capture. Captures must be destroyed in the reverse order of their creation, or
// gCapture is left pointing at the wrong one.
DbFailureCapture::DbFailureCapture() : m_outer(gCapture)
{
    gCapture = this;
}

DbFailureCapture::~DbFailureCapture()
{
    gCapture = m_outer;
}

// Returns the collected errors and leaves the list empty, so a second call returns only the errors
// gathered since the first.
QList<DbError> DbFailureCapture::take()
{
    return std::exchange(m_failures, {});
}

bool IsFileInUse(const DbError& error)
{
    return error.number == dbi::kErrFileInUse;
}

// True for errors that come from a value a column cannot take: the two conversion errors raised in
// this file and the SQLite codes for oversized, mistyped or type-refused values.
bool IsRefusedValue(const DbError& error)
{
    switch (error.number) {
    case dbi::kErrConversion:
    case dbi::kErrFieldOverflow:
    case SQLITE_TOOBIG:               // a text or value larger than the database takes
    case SQLITE_MISMATCH:             // a value of the wrong type
    case SQLITE_CONSTRAINT_DATATYPE:  // a value its typed column refuses
        return true;
    default:
        return false;
    }
}

namespace dbi {

// Every database failure in this file travels as a thrown DbFailure; callers catch it and choose
// whether to show, capture or drop it.
void fail(int number, const QString& description)
{
    throw DbFailure{DbError{number, description}};
}

// The number is the driver's native code when that text is numeric, otherwise Qt's error type. The
// database's message is preferred, with the driver's message used when it is empty.
DbError errorFrom(const QSqlError& error)
{
    bool ok = false;
    int number = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        number = int(error.type());
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    return DbError{number, text};
}

// ---------------------------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------------------------

namespace {

// Clauses that several statements share, so they stay the same in each.

// The target's columns and their parameters, in the same order (read, insert, update).
#define KN_TARGET_COLUMNS                                                                       \
    "trg_freq_assgn, trg_op_hh_fr, trg_op_hh_to, trg_stn_cls, trg_op_cls, trg_emi_cls, "        \
    "trg_bdwdth_cde, trg_geo_type, trg_zone_id, trg_long_deg, trg_long_ew, trg_long_min, "      \
    "trg_long_sec, trg_lat_deg, trg_lat_ns, trg_lat_min, trg_lat_sec, trg_adm_ref_id"

// UpdTarget assigns the column list to this list position by position, and InsTarget pairs them
// the same way, so the two lists must keep the same order.
#define KN_TARGET_VALUES                                                                        \
    ":trg_freq_assgn, :trg_op_hh_fr, :trg_op_hh_to, :trg_stn_cls, :trg_op_cls, :trg_emi_cls, "  \
    ":trg_bdwdth_cde, :trg_geo_type, :trg_zone_id, :trg_long_deg, :trg_long_ew, "               \
    ":trg_long_min, :trg_long_sec, :trg_lat_deg, :trg_lat_ns, :trg_lat_min, :trg_lat_sec, "     \
    ":trg_adm_ref_id"

// The station-site deletions select the sites of one section (or every section when :AllAnt
// is not 0) from both station tables.
#define KN_STATION_SITES                                                                        \
    "(SELECT geo_key FROM ktl_rx WHERE zarnokey = :Key AND (:AllAnt <> 0 OR ant_key = :AntNb) " \
    "UNION ALL "                                                                                \
    "SELECT geo_key FROM ktl_tx WHERE zarnokey = :Key AND (:AllAnt <> 0 OR ant_key = :AntNb))"

// What a potential target and a target share with the notice: the characteristics, and
// (searching by point) one point of its site.
#define KN_POT_WHERE                                                                            \
    "WHERE ktl_zarno.freq_assgn = :Freq "                                                       \
    "AND ktl_zarno.adm = :Adm COLLATE NOCASE "                                                  \
    "AND ktl_zarno.stn_cls = :Stn COLLATE NOCASE "                                              \
    "AND ktl_zarno.emi_cls = :Emi COLLATE NOCASE "                                              \
    "AND ktl_zarno.bdwdth_cde = :BDCde COLLATE NOCASE "                                         \
    "AND ktl_zarno.op_hh_fr = :OpFrom AND ktl_zarno.op_hh_to = :OpTo "

// Appended after KN_POT_WHERE, and after the :OpCls test where there is one, so the point
// parameters come after the common ones in each statement text.
#define KN_POINT_WHERE                                                                          \
    "AND ktl_geo_pt.long_deg = :LDeg AND ktl_geo_pt.long_min = :LMin "                          \
    "AND ktl_geo_pt.long_sec = :LSec AND ktl_geo_pt.long_ew = :LEW COLLATE NOCASE "             \
    "AND ktl_geo_pt.lat_deg = :LaDeg AND ktl_geo_pt.lat_min = :LaMin "                          \
    "AND ktl_geo_pt.lat_sec = :LaSec AND ktl_geo_pt.lat_ns = :LNS COLLATE NOCASE "

// A statement and its text, side by side.
struct Statement {
    // Checked against the entry's position in kStatements by the static_assert below.
    Stmt id;
    // Kept as Latin-1 text, because each reader converts it with fromLatin1 or hands it to SQLite
    // as is.
    const char* text;
};

// Entry i must belong to Stmt(i), because statementText indexes the table directly. A new
// statement goes in at the same position as its enumerator, and the static_assert stops the build
// otherwise.
constexpr Statement kStatements[] = {
    {Stmt::Begin, "BEGIN IMMEDIATE"},
    {Stmt::BeginRead, "BEGIN"},
    {Stmt::Commit, "COMMIT"},
    {Stmt::Rollback, "ROLLBACK"},
    {Stmt::Savepoint, "SAVEPOINT kn_notice"},
    {Stmt::Release, "RELEASE kn_notice"},
    {Stmt::RollbackTo, "ROLLBACK TO kn_notice"},

    // Reading a notice.
    {Stmt::ReadMain,
     "SELECT fragment, adm, addr_code, freq_assgn, op_hh_fr, op_hh_to, stn_cls, op_cls, emi_cls, "
     "bdwdth_cde, freq_carr, d_inuse, notice_typ, stn_id, stn_type, intent, prov, is_resub, "
     "adm_ref_id, geo_key, d_adm_ntc, Target, band_pref, freq_dev, energy_dsp, d_rcv, d_updated, "
     "src_update FROM ktl_zarno WHERE zarnokey = :Key"},
    // The sites of a range of site keys (a notice's own site and its stations' sites have
    // neighbouring keys), and their points.
    {Stmt::ReadGeo,
     "SELECT geo_key, geo_type, ctry, site_name, zone_id, radius FROM ktl_geo "
     "WHERE geo_key BETWEEN :From AND :To ORDER BY geo_key"},
    {Stmt::ReadGeoPts,
     "SELECT geo_key, long_deg, long_min, long_sec, long_ew, lat_deg, lat_min, lat_sec, lat_ns, site_alt "
     "FROM ktl_geo_pt WHERE geo_key BETWEEN :From AND :To ORDER BY geo_key, geo_pt, id"},
    {Stmt::ReadTarget, "SELECT " KN_TARGET_COLUMNS " FROM ktl_target WHERE target = :Key"},
    {Stmt::ReadRmks, "SELECT rmk_text FROM ktl_rmks WHERE zarnokey = :Key ORDER BY id LIMIT 1"},
    {Stmt::ReadCallSign, "SELECT call_sign FROM ktl_call_sign WHERE zarnokey = :Key ORDER BY id"},
    {Stmt::ReadNatSrv, "SELECT nat_srv FROM ktl_nat_serv WHERE zarnokey = :Key ORDER BY id"},
    {Stmt::ReadOpAgcy, "SELECT op_agcy FROM ktl_op_agcy WHERE zarnokey = :Key ORDER BY id"},
    {Stmt::ReadCoord, "SELECT coord_prov, adm FROM ktl_coord WHERE zarnokey = :Key ORDER BY id"},
    {Stmt::ReadAntennas,
     "SELECT ant_key, pwr_xyz, pwr_ant, pwr_dbw, pwr_eiv, ant_dir, azm_max_e, gain_max, gain_type, "
     "bmwdth, ant_ref, elev, polar, hgt_agl, dist_max, pwr_dens, is_rot FROM ktl_ant "
     "WHERE zarnokey = :Key ORDER BY ant_key, id"},
    // Every section of the notice, section by section.
    {Stmt::ReadRot, "SELECT ant_key, azm_fr, azm_to FROM ktl_rot WHERE zarnokey = :Key ORDER BY ant_key, id"},
    {Stmt::ReadRx, "SELECT ant_key, geo_key, noise_temp FROM ktl_rx WHERE zarnokey = :Key ORDER BY ant_key, id"},
    {Stmt::ReadTx, "SELECT ant_key, geo_key FROM ktl_tx WHERE zarnokey = :Key ORDER BY ant_key, id"},

    // Keys: the key row, read at a notice operation's first key, and written back once with
    // the keys it handed out (a NULL leaves its column as it is).
    {Stmt::KeyRow, "SELECT rowid, zarnokey, geo_key, Target FROM ktl_keys ORDER BY rowid LIMIT 1"},
    {Stmt::KeySet,
     "UPDATE ktl_keys SET zarnokey = coalesce(:Zarno, zarnokey), geo_key = coalesce(:Geo, geo_key), "
     "Target = coalesce(:Target, Target) WHERE rowid = :Row"},

    // Inserts.
    {Stmt::InsMain,
     "INSERT INTO ktl_zarno (zarnokey, fragment, adm, addr_code, freq_assgn, op_hh_fr, op_hh_to, "
     "stn_cls, op_cls, emi_cls, bdwdth_cde, freq_carr, d_inuse, d_adm_ntc, notice_typ, stn_id, "
     "stn_type, intent, prov, adm_ref_id, is_resub, band_pref, freq_dev, energy_dsp, src_update, "
     "d_updated, d_rcv, geo_key, Target) VALUES (:Key, :fragment, :adm, :addr_code, :freq_assgn, "
     ":op_hh_fr, :op_hh_to, :stn_cls, :op_cls, :emi_cls, :bdwdth_cde, :freq_carr, :d_inuse, "
     ":d_adm_ntc, :notice_typ, :stn_id, :stn_type, :intent, :prov, :adm_ref_id, :is_resub, "
     ":band_pref, :freq_dev, :energy_dsp, :src_update, :d_updated, :d_rcv, :geo_key, :Target)"},
    {Stmt::InsTarget, "INSERT INTO ktl_target (target, " KN_TARGET_COLUMNS ") VALUES (:Key, " KN_TARGET_VALUES ")"},
    {Stmt::InsGeo,
     "INSERT INTO ktl_geo (geo_key, geo_type, ctry, site_name, zone_id, radius) "
     "VALUES (:Key, :geo_type, :ctry, :site_name, :zone_id, :radius)"},
    {Stmt::InsGeoPt,
     "INSERT INTO ktl_geo_pt (geo_key, geo_pt, long_deg, long_ew, long_min, long_sec, lat_deg, "
     "lat_ns, lat_min, lat_sec, site_alt) VALUES (:Key, :geo_pt, :long_deg, :long_ew, :long_min, "
     ":long_sec, :lat_deg, :lat_ns, :lat_min, :lat_sec, :site_alt)"},
    {Stmt::InsCoord, "INSERT INTO ktl_coord (zarnokey, coord_prov, adm) VALUES (:Key, :coord_prov, :adm)"},
    {Stmt::InsRmks, "INSERT INTO ktl_rmks (zarnokey, rmk_text) VALUES (:Key, :Value)"},
    {Stmt::InsCallSign, "INSERT INTO ktl_call_sign (zarnokey, call_sign) VALUES (:Key, :Value)"},
    {Stmt::InsNatSrv, "INSERT INTO ktl_nat_serv (zarnokey, nat_srv) VALUES (:Key, :Value)"},
    {Stmt::InsOpAgcy, "INSERT INTO ktl_op_agcy (zarnokey, op_agcy) VALUES (:Key, :Value)"},
    {Stmt::InsAnt,
     "INSERT INTO ktl_ant (zarnokey, ant_key, pwr_xyz, pwr_ant, pwr_dbw, pwr_eiv, ant_dir, "
     "azm_max_e, gain_max, gain_type, bmwdth, ant_ref, elev, polar, hgt_agl, dist_max, pwr_dens, "
     "is_rot) VALUES (:Key, :AntNb, :pwr_xyz, :pwr_ant, :pwr_dbw, :pwr_eiv, :ant_dir, :azm_max_e, "
     ":gain_max, :gain_type, :bmwdth, :ant_ref, :elev, :polar, :hgt_agl, :dist_max, :pwr_dens, "
     ":is_rot)"},
    {Stmt::InsRot, "INSERT INTO ktl_rot (zarnokey, ant_key, azm_fr, azm_to) VALUES (:Key, :AntNb, :azm_fr, :azm_to)"},
    {Stmt::InsRx,
     "INSERT INTO ktl_rx (zarnokey, ant_key, geo_key, noise_temp) "
     "VALUES (:Key, :AntNb, :GeoKey, :noise_temp)"},
    {Stmt::InsTx, "INSERT INTO ktl_tx (zarnokey, ant_key, geo_key) VALUES (:Key, :AntNb, :GeoKey)"},

    // Edits.
    {Stmt::MainKeys, "SELECT geo_key, Target, stn_type FROM ktl_zarno WHERE zarnokey = :Key"},
    {Stmt::UpdMain,
     "UPDATE ktl_zarno SET fragment = :fragment, adm = :adm, addr_code = :addr_code, "
     "freq_assgn = :freq_assgn, op_hh_fr = :op_hh_fr, op_hh_to = :op_hh_to, stn_cls = :stn_cls, "
     "op_cls = :op_cls, emi_cls = :emi_cls, bdwdth_cde = :bdwdth_cde, freq_carr = :freq_carr, "
     "d_inuse = :d_inuse, d_adm_ntc = :d_adm_ntc, notice_typ = :notice_typ, stn_id = :stn_id, "
     "stn_type = :stn_type, intent = :intent, prov = :prov, adm_ref_id = :adm_ref_id, "
     "is_resub = :is_resub, band_pref = :band_pref, freq_dev = :freq_dev, "
     "energy_dsp = :energy_dsp, src_update = :src_update, d_updated = :d_updated, d_rcv = :d_rcv, "
     "Target = :Target WHERE zarnokey = :Key"},
    {Stmt::UpdGeo,
     "UPDATE ktl_geo SET geo_type = :geo_type, ctry = :ctry, site_name = :site_name, "
     "zone_id = :zone_id, radius = :radius WHERE geo_key = :Key"},
    {Stmt::UpdTarget, "UPDATE ktl_target SET (" KN_TARGET_COLUMNS ") = (" KN_TARGET_VALUES ") WHERE target = :Key"},

    // Deletions.
    {Stmt::DelMain, "DELETE FROM ktl_zarno WHERE zarnokey = :Key"},
    {Stmt::DelGeo, "DELETE FROM ktl_geo WHERE geo_key = :Key"},
    {Stmt::DelGeoPts, "DELETE FROM ktl_geo_pt WHERE geo_key = :Key"},
    {Stmt::DelTarget, "DELETE FROM ktl_target WHERE target = :Key"},
    {Stmt::DelRmks, "DELETE FROM ktl_rmks WHERE zarnokey = :Key"},
    {Stmt::DelCallSign, "DELETE FROM ktl_call_sign WHERE zarnokey = :Key"},
    {Stmt::DelNatSrv, "DELETE FROM ktl_nat_serv WHERE zarnokey = :Key"},
    {Stmt::DelOpAgcy, "DELETE FROM ktl_op_agcy WHERE zarnokey = :Key"},
    {Stmt::DelCoord, "DELETE FROM ktl_coord WHERE zarnokey = :Key"},
    {Stmt::DelPubHist, "DELETE FROM ktl_pub_hist WHERE zarnokey = :Key"},
    {Stmt::DelRot, "DELETE FROM ktl_rot WHERE zarnokey = :Key AND (:AllAnt <> 0 OR ant_key = :AntNb)"},
    {Stmt::DelStationGeoPts, "DELETE FROM ktl_geo_pt WHERE geo_key IN " KN_STATION_SITES},
    {Stmt::DelStationGeos, "DELETE FROM ktl_geo WHERE geo_key IN " KN_STATION_SITES},
    {Stmt::DelRx, "DELETE FROM ktl_rx WHERE zarnokey = :Key AND (:AllAnt <> 0 OR ant_key = :AntNb)"},
    {Stmt::DelTx, "DELETE FROM ktl_tx WHERE zarnokey = :Key AND (:AllAnt <> 0 OR ant_key = :AntNb)"},
    {Stmt::DelAnt, "DELETE FROM ktl_ant WHERE zarnokey = :Key"},

    // Searches: the lowest potential target of a notice, and the notices to check.
    {Stmt::PotByPoint,
     "SELECT ktl_zarno.zarnokey FROM ktl_geo_pt INNER JOIN (ktl_geo INNER JOIN ktl_zarno "
     "ON ktl_geo.geo_key = ktl_zarno.geo_key) ON ktl_geo_pt.geo_key = ktl_geo.geo_key "
     KN_POT_WHERE KN_POINT_WHERE
     "ORDER BY ktl_zarno.zarnokey LIMIT 1"},
    {Stmt::PotByPointOpCls,
     "SELECT ktl_zarno.zarnokey FROM ktl_geo_pt INNER JOIN (ktl_geo INNER JOIN ktl_zarno "
     "ON ktl_geo.geo_key = ktl_zarno.geo_key) ON ktl_geo_pt.geo_key = ktl_geo.geo_key "
     KN_POT_WHERE "AND ktl_zarno.op_cls = :OpCls COLLATE NOCASE " KN_POINT_WHERE
     "ORDER BY ktl_zarno.zarnokey LIMIT 1"},
    {Stmt::PotByZone,
     "SELECT ktl_zarno.zarnokey FROM ktl_geo INNER JOIN ktl_zarno ON ktl_geo.geo_key = ktl_zarno.geo_key "
     KN_POT_WHERE "AND ktl_geo.zone_id = :ZoneID COLLATE NOCASE ORDER BY ktl_zarno.zarnokey LIMIT 1"},
    {Stmt::CollectKeys,
     "SELECT zarnokey FROM ktl_zarno WHERE (intent = 'SUPPRESS' COLLATE NOCASE "
     "OR intent = 'WITHDRAW' COLLATE NOCASE) ORDER BY zarnokey"},

    // The record of loads.
    {Stmt::LoadBegin, "INSERT INTO ktl_load (notice_file, started) VALUES (:File, :Started)"},
    {Stmt::LoadFinish, "UPDATE ktl_load SET finished = :Finished WHERE id = :Id"},

    // The targets in a reference database (which has ktl_zarno.is_notice).
    {Stmt::TrgByPoint,
     "SELECT DISTINCT ktl_zarno.zarnokey, ktl_geo.site_name, ktl_geo.ctry "
     "FROM ktl_geo_pt INNER JOIN (ktl_geo INNER JOIN ktl_zarno "
     "ON ktl_geo.geo_key = ktl_zarno.geo_key) ON ktl_geo_pt.geo_key = ktl_geo.geo_key "
     KN_POT_WHERE KN_POINT_WHERE
     "AND ktl_zarno.is_notice = :IsNotice COLLATE NOCASE "
     "ORDER BY ktl_zarno.zarnokey, ktl_geo.site_name, ktl_geo.ctry"},
    {Stmt::TrgByPointOpCls,
     "SELECT DISTINCT ktl_zarno.zarnokey, ktl_geo.site_name, ktl_geo.ctry "
     "FROM ktl_geo_pt INNER JOIN (ktl_geo INNER JOIN ktl_zarno "
     "ON ktl_geo.geo_key = ktl_zarno.geo_key) ON ktl_geo_pt.geo_key = ktl_geo.geo_key "
     KN_POT_WHERE "AND ktl_zarno.op_cls = :OpCls COLLATE NOCASE " KN_POINT_WHERE
     "AND ktl_zarno.is_notice = :IsNotice COLLATE NOCASE "
     "ORDER BY ktl_zarno.zarnokey, ktl_geo.site_name, ktl_geo.ctry"},
    {Stmt::TrgByZone,
     "SELECT DISTINCT ktl_zarno.zarnokey, ktl_geo.site_name, ktl_geo.ctry "
     "FROM ktl_geo INNER JOIN ktl_zarno ON ktl_geo.geo_key = ktl_zarno.geo_key "
     KN_POT_WHERE "AND ktl_geo.zone_id = :ZoneID COLLATE NOCASE "
     "AND ktl_zarno.is_notice = :IsNotice COLLATE NOCASE "
     "ORDER BY ktl_zarno.zarnokey, ktl_geo.site_name, ktl_geo.ctry"},
};

// Every identifier has its text, listed in the identifiers' order, so a text is found at its
// identifier's number.
constexpr bool listsEveryStatementInOrder()
{
    // A missing or extra entry changes the count; a misplaced entry is caught by the loop below.
    if (std::size(kStatements) != std::size_t(kStmtCount))
        return false;
    for (std::size_t i = 0; i < std::size(kStatements); ++i) {
        if (kStatements[i].id != Stmt(i))
            return false;
    }
    return true;
}
static_assert(listsEveryStatementInOrder(), "kStatements lists each Stmt once, in the order of the enum");

// Created on first use and shared by every caller in the process; a session is destroyed when its
// entry is erased or replaced.
std::map<QString, std::unique_ptr<Session>>& sessions()
{
    static std::map<QString, std::unique_ptr<Session>> all;
    return all;
}

} // namespace

// No bounds check: a Stmt outside 0..kStmtCount-1 reads past the table.
const char* statementText(Stmt s)
{
    return kStatements[std::size_t(s)].text;
}

// The three target searches, which are meant for a reference database whose ktl_zarno has
// is_notice.
bool isReferenceStatement(Stmt s)
{
    return s == Stmt::TrgByPoint || s == Stmt::TrgByPointOpCls || s == Stmt::TrgByZone;
}

// ---------------------------------------------------------------------------------------------
// Sessions
// ---------------------------------------------------------------------------------------------

Session::Session(const QString& connection, const QString& path, bool readOnly)
    : m_connection(connection), m_path(path), m_readOnly(readOnly)
{
}

// Finalizes every prepared SQLite statement while the connection is still usable.
Session::~Session()
{
    clearStatements();
}

// Drops every cached QSqlQuery and finalizes every raw statement; the next use of any statement
// prepares it again.
void Session::clearStatements()
{
    for (auto& q : m_queries)
        q.reset();
    for (int i = 0; i < kStmtCount; ++i)
        forgetRaw(Stmt(i));
}

// sqlite3_finalize accepts a null statement, so slots that were never prepared are reset the same
// way.
void Session::forgetRaw(Stmt s)
{
    RawStatement& slot = m_raw[std::size_t(s)];
    sqlite3_finalize(slot.stmt);
    slot = RawStatement();
}

// Reads the sqlite3 pointer from the Qt driver of an open connection. The type-name check makes
// sure the handle really is a SQLite one before it is dereferenced. A problem with the SQLite
// library, a closed connection or a null handle all throw kErrNotOpen.
sqlite3* handleOf(const QString& connection)
{
    if (const std::optional<QString>& problem = SqliteLibraryProblem())
        fail(kErrNotOpen, *problem);
    const QSqlDatabase c = QSqlDatabase::database(connection, false);
    const QVariant handle = c.isOpen() && c.driver() ? c.driver()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        if (sqlite3* h = *static_cast<sqlite3* const*>(handle.constData()))
            return h;
    }
    fail(kErrNotOpen, QStringLiteral("Object invalid or no longer set. (database not open)"));
}

namespace {

// The message is the connection's latest one, so this has to be built right after the failing
// call.
DbError sqliteError(sqlite3* handle, int code)
{
    return DbError{code, QString::fromUtf8(sqlite3_errmsg(handle))};
}

} // namespace

// Prepares any SQL text; a failed prepare keeps its extended error code, and next() then returns
// false without stepping.
HandleStatement::HandleStatement(sqlite3* handle, const QString& sql) : m_handle(handle)
{
    m_code = sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &m_stmt, nullptr);
    if (m_code != SQLITE_OK)
        m_code = sqlite3_extended_errcode(handle);
}

HandleStatement::~HandleStatement()
{
    sqlite3_finalize(m_stmt);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the local UTF-8 buffer may be freed on return.
void HandleStatement::bind(int position, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(m_stmt, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// False both at the end of the rows and on an error; only error() tells them apart, because a
// failed step records the extended code here.
bool HandleStatement::next()
{
    if (!m_stmt || m_code != SQLITE_OK)
        return false;
    const int code = sqlite3_step(m_stmt);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        m_code = sqlite3_extended_errcode(m_handle);
    return false;
}

DbError HandleStatement::error() const
{
    return sqliteError(m_handle, m_code);
}

// A NULL column yields a null pointer from sqlite3_column_text, which gives an empty QString.
QString HandleStatement::text(int column) const
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)));
}

bool Session::inTransaction()
{
    // SQLite reports autocommit as 0 while a transaction is open. This throws when the connection
    // is not open.
    return sqlite3_get_autocommit(handleOf(m_connection)) == 0;
}

// Prepares on first use with SQLITE_PREPARE_PERSISTENT, since the statement is meant to be reused,
// and keeps it until forgetRaw or clearStatements. A failed prepare finalizes whatever was
// returned and throws, leaving the slot empty for a later retry.
RawStatement& Session::raw(Stmt s)
{
    RawStatement& slot = m_raw[std::size_t(s)];
    if (!slot.stmt) {
        sqlite3* handle = handleOf(m_connection);
        sqlite3_stmt* stmt = nullptr;
        const int code = sqlite3_prepare_v3(handle, statementText(s), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (code != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw DbFailure{sqliteError(handle, code)};
        }
        // The names are copied: a statement prepared again after a change of the schema keeps
        // its parameters but not the texts of their names.
        const int count = sqlite3_bind_parameter_count(stmt);
        // names[i] holds parameter i+1, and SQLite numbers unnamed parameters with an empty name.
        // found and texts get one entry per parameter, used by RawRun::position and
        // RawRun::bindParam.
        slot.names.reserve(std::size_t(count));
        for (int i = 1; i <= count; ++i) {
            const char* name = sqlite3_bind_parameter_name(stmt, i);
            slot.names.emplace_back(name ? name : "");
        }
        slot.found.resize(std::size_t(count));
        slot.texts.resize(std::size_t(count));
        slot.stmt = stmt;
    }
    return slot;
}

QSqlQuery& Session::query(Stmt s)
{
    // Forward-only, so Qt keeps no rows already read. A failed prepare throws and leaves the slot
    // empty.
    auto& slot = m_queries[std::size_t(s)];
    if (!slot) {
        auto q = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connection, false));
        q->setForwardOnly(true);
        if (!q->prepare(QString::fromLatin1(statementText(s))))
            throw DbFailure{errorFrom(q->lastError())};
        slot = std::move(q);
    }
    return *slot;
}

// Gives the cached session for a connection name. If Qt no longer knows the connection, the stale
// session is discarded first. A missing session is created for any open connection, with an empty
// path and not read-only, so isPathOpen never matches it.
Session& session(const QString& connection)
{
    auto& all = sessions();
    if (auto it = all.find(connection); it != all.end()) {
        if (QSqlDatabase::contains(connection))
            return *it->second;
        all.erase(it);  // removed behind our back: its statements are of no use
    }
    if (connection.isEmpty() || !QSqlDatabase::contains(connection)
        || !QSqlDatabase::database(connection, false).isOpen())
        fail(kErrNotOpen, QStringLiteral("Object invalid or no longer set. (database not open)"));
    auto& s = all[connection];
    s = std::make_unique<Session>(connection, QString(), false);
    return *s;
}

// Replaces any session of the same name; the old one's destructor finalizes its statements.
void addSession(const QString& connection, const QString& path, bool readOnly)
{
    sessions()[connection] = std::make_unique<Session>(connection, path, readOnly);
}

// Finalizes the statements before erasing, as the destructor also does; an unknown name does
// nothing.
void dropSession(const QString& connection)
{
    auto& all = sessions();
    if (auto it = all.find(connection); it != all.end()) {
        it->second->clearStatements();
        all.erase(it);
    }
}

namespace {

// One spelling per file: links and "." or ".." steps resolved where the file exists.
QString fileIdentity(const QString& path)
{
    // canonicalFilePath is empty when the file does not exist; the absolute path is then the best
    // spelling available.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

// Only sessions registered with a path through addSession take part; sessions created by session()
// have none.
bool isPathOpen(const QString& path)
{
    const QString wanted = fileIdentity(path);
    for (const auto& [name, s] : sessions()) {
        if (!s->path().isEmpty() && fileIdentity(s->path()) == wanted)
            return true;
    }
    return false;
}

// Throws the query's error as a DbFailure instead of returning false.
void Run::exec()
{
    if (!q.exec())
        throw DbFailure{errorFrom(q.lastError())};
}

namespace {

// Runs a statement whose failure leaves nothing to do; true when it ran.
bool execQuietly(Session& s, Stmt st)
{
    // The RawRun temporary is destroyed before the return, so the statement is reset in both
    // outcomes.
    try {
        RawRun(s, st).exec();
        return true;
    } catch (const DbFailure&) {
        return false;
    }
}

} // namespace

// s.raw(st) may prepare the statement and may throw, in which case no RawRun exists and no
// destructor runs.
RawRun::RawRun(Session& s, Stmt st)
    : m_session(s), m_stmt(st), m_statement(s.raw(st)), m_raw(m_statement.stmt)
{
}

RawRun::~RawRun()
{
    // Reset clears the last step, so the cached statement can run again. Bindings are left as they
    // are and are overwritten by the next run's binds.
    sqlite3_reset(m_raw);
    // Sessions that do not keep raw statements finalize them after each run.
    if (!m_session.keepsRaw())
        m_session.forgetRaw(m_stmt);
}

// The message is read from the statement's own connection.
void RawRun::failed(int code) const
{
    throw DbFailure{sqliteError(sqlite3_db_handle(m_raw), code)};
}

// Returns the 1-based index of a named parameter. The fast path compares pointers: when a run
// binds names in statement order with the same string literals as an earlier run, each name
// matches found[m_next] without any strcmp. Otherwise it searches every name in a circle starting
// at m_next and records the pointer for next time. For example, after :Freq matches slot 0, m_next
// is 1 and :Adm is tried at slot 1 first.
int RawRun::position(const char* name)
{
    const int count = int(m_statement.names.size());
    if (m_next < count && m_statement.found[std::size_t(m_next)] == name)
        return ++m_next;
    for (int i = 0, at = m_next; i < count; ++i, ++at) {
        if (at == count)
            at = 0;
        if (std::strcmp(m_statement.names[std::size_t(at)].c_str(), name) == 0) {
            m_statement.found[std::size_t(at)] = name;
            m_next = at + 1;
            return at + 1;
        }
    }
    return 0;  // no such parameter: binding it fails
}

// Any binding result other than SQLITE_OK throws, including the range error for position 0.
void RawRun::bound(int code) const
{
    if (code != SQLITE_OK)
        failed(code);
}

void RawRun::bindInt(const char* name, qint64 value)
{
    bound(sqlite3_bind_int64(m_raw, position(name), value));
}

void RawRun::bindNull(const char* name)
{
    bound(sqlite3_bind_null(m_raw, position(name)));
}

void RawRun::bindDouble(const char* name, double value)
{
    bound(sqlite3_bind_double(m_raw, position(name), value));
}

// For example "ABC" ORs to 0x43 and is bound from the slot's buffer without a copy, while "é"
// (0xE9) goes through the UTF-16 path. The size limit keeps size*2 within int. An unknown name,
// where at is 0, skips the buffer and fails in the UTF-16 bind.
void RawRun::bindParam(const char* name, const QString& text)
{
    const int at = position(name);
    // A text of ASCII characters is its own UTF-8: copied into the parameter's buffer, where
    // it stays until the parameter is bound again. Any other text goes as UTF-16, as the SQL
    // module binds it, and SQLite converts it the same way.
    const qsizetype size = text.size();
    if (at > 0 && size <= std::numeric_limits<int>::max() / 2) {
        std::string& buffer = m_statement.texts[std::size_t(at - 1)];
        buffer.resize(std::size_t(size));
        const QChar* from = text.constData();
        char16_t any = 0;
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = from[i].unicode();
            any |= c;
            // Characters above 0x7F are truncated here, but in that case the buffer is never
            // bound.
            buffer[std::size_t(i)] = char(c);
        }
        if (any < 0x80)
            return bound(sqlite3_bind_text(m_raw, at, buffer.data(), int(size), SQLITE_STATIC));
    }
    bound(sqlite3_bind_text16(m_raw, at, text.utf16(), int(size * 2), SQLITE_TRANSIENT));
}

void RawRun::bindText(const char* name, const QString& text)
{
    // An empty text is stored as NULL, unlike bindParam, which binds it as an empty text.
    if (text.isEmpty())
        bindNull(name);
    else
        bindParam(name, text);
}

void RawRun::exec()
{
    // A single step: enough for statements that return no rows. Step errors throw.
    next();
}

int RawRun::rowsAffected() const
{
    // The change count of the connection's most recent statement; read it right after exec, before
    // running another statement.
    return sqlite3_changes(sqlite3_db_handle(m_raw));
}

bool RawRun::next()
{
    // Returns false at the end of the rows, throws on any other result, and never reports an error
    // as the end.
    const int code = sqlite3_step(m_raw);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        failed(code);
    return false;
}

bool RawRun::isEmpty(int column) const
{
    // Numbers are never empty; a text or blob is empty only when it has zero bytes.
    switch (sqlite3_column_type(m_raw, column)) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return false;
    default: return sqlite3_column_bytes(m_raw, column) == 0;
    }
}

bool RawRun::numberEquals(int column, qint64 value) const
{
    // Text and NULL columns never equal a number, even a text such as "5". A float equals only
    // when it converts to exactly value.
    switch (sqlite3_column_type(m_raw, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(m_raw, column) == value;
    case SQLITE_FLOAT: return sqlite3_column_double(m_raw, column) == double(value);
    default: return false;
    }
}

// Inside a grouped session this opens a savepoint instead of BEGIN IMMEDIATE. If the opening
// statement throws, m_open stays false.
Transaction::Transaction(Session& s) : m_session(s), m_savepoint(s.grouped())
{
    RawRun(m_session, m_savepoint ? Stmt::Savepoint : Stmt::Begin).exec();
    m_open = true;
}

Transaction::~Transaction()
{
    // A failed rollback leaves nothing to do: the connection ends the transaction when it closes.
    if (!m_open)
        return;
    // A savepoint is rolled back and then released, because ROLLBACK TO alone leaves it open; the
    // release only runs after a successful rollback.
    if (!m_savepoint) {
        execQuietly(m_session, Stmt::Rollback);
    } else if (execQuietly(m_session, Stmt::RollbackTo)) {
        execQuietly(m_session, Stmt::Release);
    }
}

// After a successful commit or release, m_open is false and the destructor does nothing. If it
// throws, the destructor still rolls back.
void Transaction::commit()
{
    RawRun(m_session, m_savepoint ? Stmt::Release : Stmt::Commit).exec();
    m_open = false;
}

ReadTransaction::ReadTransaction(Session& s) : m_session(s)
{
    // Inside a transaction already, the statements read in it; when no transaction can begin,
    // they read one by one instead.
    try {
        // When the state cannot be read, for instance on a closed connection, no transaction is
        // opened and nothing is committed later.
        if (m_session.inTransaction())
            return;
    } catch (const DbFailure&) {
        return;
    }
    // m_open is true only when this object began the transaction, so it never commits one it did
    // not open.
    m_open = execQuietly(m_session, Stmt::BeginRead);
}

ReadTransaction::~ReadTransaction()
{
    // A failed commit is dropped.
    if (m_open)
        execQuietly(m_session, Stmt::Commit);
}

// ---------------------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------------------

bool isNumberText(QStringView text)
{
    // Accepts an optional sign, digits with at most one point and at least one digit on one side
    // of it, and an optional exponent with digits. Spaces and tabs may surround it, and one final
    // newline is dropped first. For example " -12.5e3 \n", "1." and ".5" pass, while ".", "e5" and
    // "12\n " do not.
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    const char16_t* at = text.utf16();
    const char16_t* end = at + text.size();
    if (at != end && end[-1] == u'\n')
        --end;
    const auto digits = [&] {
        const char16_t* from = at;
        while (at != end && digit(*at))
            ++at;
        return at != from;
    };
    while (at != end && blank(*at))
        ++at;
    if (at != end && (*at == u'+' || *at == u'-'))
        ++at;
    const bool whole = digits();
    const bool point = at != end && *at == u'.';
    if (point)
        ++at;
    // Leading digits alone are enough ("1."), and so are digits after the point alone (".5").
    if (!digits() && !whole)
        return false;
    if (at != end && (*at == u'e' || *at == u'E')) {
        ++at;
        if (at != end && (*at == u'+' || *at == u'-'))
            ++at;
        if (!digits())
            return false;
    }
    while (at != end && blank(*at))
        ++at;
    return at == end;
}

namespace {

QString where(const char* column, const QString& text)
{
    // For example column "adm" and text X give ` (adm = "X")`, appended to the error message.
    return QStringLiteral(" (%1 = \"%2\")").arg(QString::fromLatin1(column), text);
}

[[noreturn]] void notANumber(const QString& text, const char* column)
{
    // Never returns, because fail throws.
    fail(kErrConversion, QStringLiteral("Data type conversion error.") + where(column, text));
}

// A whole-number column's value from its text: the same reading as the search parameters
// (rounded half to even), so stored and searched values agree.
qint32 int32FromText(const QString& text, const char* column)
{
    // Text that is not a number and a number outside 32 bits fail with different codes,
    // kErrConversion and kErrFieldOverflow, and IsRefusedValue takes both as refused values.
    if (!isNumberText(text))
        notANumber(text, column);
    const std::optional<qint32> value = LeadingInt32(text);
    if (!value)
        fail(kErrFieldOverflow, QStringLiteral("Numeric field overflow.") + where(column, text));
    return *value;
}

// A REAL column's value from its text.
double realFromText(const QString& text, const char* column)
{
    if (!isNumberText(text))
        notANumber(text, column);
    // A number beyond the range of a double is no value the column can hold: refused, as an
    // integer column refuses one beyond 32 bits (one too small for a double is 0).
    const QByteArray number = text.trimmed().toLatin1();
    // Values too large for a double come back infinite and are refused on the next line.
    const double value = DecimalNumber(std::string_view(number.constData(), std::size_t(number.size())));
    if (!std::isfinite(value))
        fail(kErrFieldOverflow, QStringLiteral("Numeric field overflow.") + where(column, text));
    return value;
}

} // namespace

void bindInt(QSqlQuery& q, const QString& name, qint64 value)
{
    q.bindValue(name, QVariant(value));
}

void bindNull(QSqlQuery& q, const QString& name)
{
    q.bindValue(name, QVariant());
}

// As RawRun::bindText, an empty text is bound as NULL.
void bindText(QSqlQuery& q, const QString& name, const QString& text)
{
    if (text.isEmpty())
        bindNull(q, name);
    else
        q.bindValue(name, QVariant(text));
}

// An empty text is NULL. Any other text must pass int32FromText, or the bind throws before
// anything is bound.
void RawRun::bindIntegerText(const char* name, const QString& text, const char* column)
{
    if (text.isEmpty())
        return bindNull(name);
    bindInt(name, int32FromText(text, column));
}

// Same rule as bindIntegerText, with realFromText.
void RawRun::bindRealText(const char* name, const QString& text, const char* column)
{
    if (text.isEmpty())
        return bindNull(name);
    bindDouble(name, realFromText(text, column));
}

std::optional<QString> columnText(const QSqlQuery& q, int column)
{
    const QVariant v = q.value(column);
    if (v.isNull())
        return std::nullopt;
    QString text;
    // Doubles use the shortest text that reads back the same number, so 2.5 becomes "2.5";
    // integers use plain decimal.
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        text = QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        text = QString::number(v.toLongLong());
        break;
    case QMetaType::QByteArray:
        text = QString::fromUtf8(v.toByteArray());
        break;
    default:
        text = v.toString();
        break;
    }
    // An empty text is treated as NULL, the same as in RawRun::text.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

qint32 columnKey(const QSqlQuery& q, int column, const char* name)
{
    const std::optional<QString> text = columnText(q, column);
    // A NULL or empty column gives key 0; a non-numeric or out-of-range text throws.
    return text ? int32FromText(*text, name) : 0;
}

std::optional<QString> RawRun::text(int column) const
{
    // As the SQL module hands the values over (see columnText).
    switch (sqlite3_column_type(m_raw, column)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_raw, column));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(m_raw, column), 'f', QLocale::FloatingPointShortest);
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_raw, column));
        const int bytes = sqlite3_column_bytes(m_raw, column);
        // A zero-byte text or blob is treated as NULL.
        if (bytes == 0)
            return std::nullopt;
        return QString::fromUtf8(text, bytes);
    }
    }
}

qint32 RawRun::key(int column, const char* where) const
{
    // A stored integer within 32 bits is returned directly. Anything else is read as text, so an
    // integer such as 5000000000 fails there with a numeric field overflow.
    if (sqlite3_column_type(m_raw, column) == SQLITE_INTEGER) {
        const qint64 value = sqlite3_column_int64(m_raw, column);
        if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
            return qint32(value);
    }
    const std::optional<QString> t = text(column);
    // where only names the column in the error message.
    return t ? int32FromText(*t, where) : 0;
}

void reportFailure(const DbError& error)
{
    // The status is set even when a capture takes the error instead of the dialog.
    gDBStatus = QStringLiteral("ERROR_DB");
    ShowDbError(error);
}

} // namespace dbi
} // namespace kn
