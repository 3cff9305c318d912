// Key allocation, adding, replacing and removing a notice; the row writers and deletions.
// Inside the layer every step throws DbFailure; an operation catches it once, after its
// transaction has rolled back, and reports it.

#include "database/db_session.h"
#include "database/notice_db.h"

#include "platform/regional.h"
#include "records/globals.h"
#include "records/helpers.h"

#include <QDate>

#include <limits>

namespace kn {

using namespace dbi;

namespace {

const QString kKey = QStringLiteral(":Key");
const QString kAntNb = QStringLiteral(":AntNb");
constexpr int kAllAntennas = 0;  // antNb meaning every section of the notice

bool isAddIntent(const Notice& ntc)
{
    return ntc.intent == QLatin1String("ADD");
}

// Runs one notice operation in its own transaction: all of it, or nothing and one report.
template <typename F>
DbResult runNoticeOperation(const QString& db, const QString& failureNote, F&& body)
{
    try {
        Session& s = session(db);
        Transaction t(s);
        body(s);
        t.commit();
        return DbResult::success();
    } catch (const DbFailure& f) {
        DbError error = f.error;
        error.description += failureNote;
        reportFailure(error);
        return DbResult::failure(error);
    }
}

// --- keys -------------------------------------------------------------------------------------

void newKey(Session& s, Stmt row, Stmt set, const char* column, qint32& global)
{
    qint64 rowid = 0;
    qint64 value = 0;
    {
        Run r(s, row);
        r.exec();
        if (!r.next())
            fail(kErrNoCurrentRecord, QStringLiteral("No current record. (ktl_keys has no row)"));
        rowid = r.q.value(0).toLongLong();
        if (r.q.value(1).isNull())
            fail(94, QStringLiteral("Invalid use of Null (ktl_keys.%1)").arg(QLatin1String(column)));
        value = r.q.value(1).toLongLong();
    }
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        fail(kErrOverflow, QStringLiteral("Overflow (ktl_keys.%1 = %2)").arg(QLatin1String(column)).arg(value));
    global = qint32(value);
    if (value == std::numeric_limits<qint32>::max())
        fail(kErrOverflow, QStringLiteral("Overflow (ktl_keys.%1 = %2)").arg(QLatin1String(column)).arg(value));
    Run u(s, set);
    bindInt(u.q, QStringLiteral(":Next"), value + 1);
    bindInt(u.q, QStringLiteral(":Row"), rowid);
    u.exec();
}

void newZarnoKey(Session& s) { newKey(s, Stmt::KeyRowZarno, Stmt::KeySetZarno, "zarnokey", gZarnoKey); }
void newGeoKey(Session& s) { newKey(s, Stmt::KeyRowGeo, Stmt::KeySetGeo, "geo_key", gGeoKey); }
void newTargetKey(Session& s) { newKey(s, Stmt::KeyRowTarget, Stmt::KeySetTarget, "Target", gTargetKey); }

// --- values shared by inserts and edits ---------------------------------------------------------

// The main row's 26 record columns. The add stores the classes, type, kind, intent and
// resubmission flag upper-cased; the replace stores them as they stand.
void bindMainValues(QSqlQuery& q, const Notice& n, bool upperCase)
{
    const auto upper = [upperCase](const QString& s) { return upperCase ? UCaseStr(s) : s; };
    bindText(q, QStringLiteral(":fragment"), n.fragment);
    bindText(q, QStringLiteral(":adm"), n.adm);
    bindText(q, QStringLiteral(":addr_code"), n.addr_code);
    bindRealText(q, QStringLiteral(":freq_assgn"), n.freq_assgn, "ktl_zarno.freq_assgn");
    bindIntegerText(q, QStringLiteral(":op_hh_fr"), n.op_hh_fr, "ktl_zarno.op_hh_fr");
    bindIntegerText(q, QStringLiteral(":op_hh_to"), n.op_hh_to, "ktl_zarno.op_hh_to");
    bindText(q, QStringLiteral(":stn_cls"), upper(n.stn_cls));
    bindText(q, QStringLiteral(":op_cls"), upper(n.op_cls));
    bindText(q, QStringLiteral(":emi_cls"), n.emi_cls);
    bindText(q, QStringLiteral(":bdwdth_cde"), n.bdwdth_cde);
    bindText(q, QStringLiteral(":freq_carr"), n.freq_carr);
    bindText(q, QStringLiteral(":d_inuse"), n.d_inuse);
    bindText(q, QStringLiteral(":d_adm_ntc"), n.d_adm_ntc);
    bindText(q, QStringLiteral(":notice_typ"), upper(n.notice_typ));
    bindText(q, QStringLiteral(":stn_id"), n.stn_id);
    bindText(q, QStringLiteral(":stn_type"), upper(n.stn_type));
    bindText(q, QStringLiteral(":intent"), upper(n.intent));
    bindText(q, QStringLiteral(":prov"), n.prov);
    bindText(q, QStringLiteral(":adm_ref_id"), n.adm_ref_id);
    bindText(q, QStringLiteral(":is_resub"), upper(n.is_resub));
    bindText(q, QStringLiteral(":band_pref"), n.band_pref);
    bindText(q, QStringLiteral(":freq_dev"), n.freq_dev);
    bindText(q, QStringLiteral(":energy_dsp"), n.energy_dsp);
    bindText(q, QStringLiteral(":src_update"), n.src_update);
    bindText(q, QStringLiteral(":d_updated"), n.d_updated);
    bindText(q, QStringLiteral(":d_rcv"), n.d_rcv);
}

void bindTargetValues(QSqlQuery& q, const NtcTarget& t)
{
    bindText(q, QStringLiteral(":trg_freq_assgn"), t.trg_freq_assgn);
    bindIntegerText(q, QStringLiteral(":trg_op_hh_fr"), t.trg_op_hh_fr, "ktl_target.trg_op_hh_fr");
    bindIntegerText(q, QStringLiteral(":trg_op_hh_to"), t.trg_op_hh_to, "ktl_target.trg_op_hh_to");
    bindText(q, QStringLiteral(":trg_stn_cls"), t.trg_stn_cls);
    bindText(q, QStringLiteral(":trg_op_cls"), t.trg_op_cls);
    bindText(q, QStringLiteral(":trg_emi_cls"), t.trg_emi_cls);
    bindText(q, QStringLiteral(":trg_bdwdth_cde"), t.trg_bdwdth_cde);
    bindText(q, QStringLiteral(":trg_geo_type"), t.trg_geo_type);
    bindText(q, QStringLiteral(":trg_zone_id"), t.trg_zone_id);
    bindIntegerText(q, QStringLiteral(":trg_long_deg"), t.trg_long_deg, "ktl_target.trg_long_deg");
    bindText(q, QStringLiteral(":trg_long_ew"), t.trg_long_ew);
    bindIntegerText(q, QStringLiteral(":trg_long_min"), t.trg_long_min, "ktl_target.trg_long_min");
    bindIntegerText(q, QStringLiteral(":trg_long_sec"), t.trg_long_sec, "ktl_target.trg_long_sec");
    bindIntegerText(q, QStringLiteral(":trg_lat_deg"), t.trg_lat_deg, "ktl_target.trg_lat_deg");
    bindText(q, QStringLiteral(":trg_lat_ns"), t.trg_lat_ns);
    bindIntegerText(q, QStringLiteral(":trg_lat_min"), t.trg_lat_min, "ktl_target.trg_lat_min");
    bindIntegerText(q, QStringLiteral(":trg_lat_sec"), t.trg_lat_sec, "ktl_target.trg_lat_sec");
    bindText(q, QStringLiteral(":trg_adm_ref_id"), t.trg_adm_ref_id);
}

void bindGeoValues(QSqlQuery& q, const NtcGeo& g, bool upperCase)
{
    bindText(q, QStringLiteral(":geo_type"), upperCase ? UCaseStr(g.geo_type) : g.geo_type);
    bindText(q, QStringLiteral(":ctry"), g.ctry);
    bindText(q, QStringLiteral(":site_name"), g.site_name);
    bindText(q, QStringLiteral(":zone_id"), g.zone_id);
    bindText(q, QStringLiteral(":radius"), g.radius);
}

// --- row writers ----------------------------------------------------------------------------

void writeTarget(Session& s, qint32 targetKey, const NtcTarget& t)
{
    Run r(s, Stmt::InsTarget);
    bindInt(r.q, kKey, targetKey);
    bindTargetValues(r.q, t);
    r.exec();
}

void writeGeoPts(Session& s, qint32 geoKey, const NtcGeo& geo)
{
    for (int i = 0; i < kPointMax; ++i) {
        const NtcPoint& p = geo.pt[i];
        if (!p.isSet)
            continue;
        Run r(s, Stmt::InsGeoPt);
        bindInt(r.q, kKey, geoKey);
        bindInt(r.q, QStringLiteral(":geo_pt"), i + 1);
        bindIntegerText(r.q, QStringLiteral(":long_deg"), p.long_deg, "ktl_geo_pt.long_deg");
        bindText(r.q, QStringLiteral(":long_ew"), p.long_ew);
        bindIntegerText(r.q, QStringLiteral(":long_min"), p.long_min, "ktl_geo_pt.long_min");
        bindIntegerText(r.q, QStringLiteral(":long_sec"), p.long_sec, "ktl_geo_pt.long_sec");
        bindIntegerText(r.q, QStringLiteral(":lat_deg"), p.lat_deg, "ktl_geo_pt.lat_deg");
        bindText(r.q, QStringLiteral(":lat_ns"), p.lat_ns);
        bindIntegerText(r.q, QStringLiteral(":lat_min"), p.lat_min, "ktl_geo_pt.lat_min");
        bindIntegerText(r.q, QStringLiteral(":lat_sec"), p.lat_sec, "ktl_geo_pt.lat_sec");
        bindText(r.q, QStringLiteral(":site_alt"), p.site_alt);
        r.exec();
    }
}

void insertGeoRow(Session& s, qint32 geoKey, const NtcGeo& geo)
{
    Run r(s, Stmt::InsGeo);
    bindInt(r.q, kKey, geoKey);
    bindGeoValues(r.q, geo, true);
    r.exec();
}

void writeGeo(Session& s, qint32 geoKey, const NtcGeo& geo)
{
    if (geo.isSet)
        insertGeoRow(s, geoKey, geo);
    writeGeoPts(s, geoKey, geo);
}

void writeCoord(Session& s, qint32 key, const NtcCoord& coord)
{
    if (!coord.isSet)
        return;
    for (const QString& adm : coord.adm) {
        if (adm.isEmpty())
            continue;
        Run r(s, Stmt::InsCoord);
        bindInt(r.q, kKey, key);
        // The provision goes with every administration unchanged: an empty one is stored as
        // the empty text, not as NULL.
        bindParam(r.q, QStringLiteral(":coord_prov"), coord.coord_prov);
        bindText(r.q, QStringLiteral(":adm"), adm);
        r.exec();
    }
}

void writeRmks(Session& s, qint32 key, const Notice& ntc)
{
    if (ntc.rmk_text.isEmpty())
        return;
    Run r(s, Stmt::InsRmks);
    bindInt(r.q, kKey, key);
    bindText(r.q, QStringLiteral(":Value"), ntc.rmk_text);
    r.exec();
}

void writeList(Session& s, Stmt stmt, qint32 key, const std::array<QString, kListMax>& values)
{
    for (const QString& value : values) {
        if (value.isEmpty())
            continue;
        Run r(s, stmt);
        bindInt(r.q, kKey, key);
        bindText(r.q, QStringLiteral(":Value"), value);
        r.exec();
    }
}

void writeAntenna(Session& s, qint32 key, int antNb, const NtcAntenna& ant, const QString& kind)
{
    {
        Run r(s, Stmt::InsAnt);
        bindInt(r.q, kKey, key);
        bindInt(r.q, kAntNb, antNb);
        const std::pair<const char*, const QString*> texts[] = {
            {":pwr_xyz", &ant.pwr_xyz},     {":pwr_ant", &ant.pwr_ant},
            {":pwr_dbw", &ant.pwr_dbw},     {":pwr_eiv", &ant.pwr_eiv},
            {":ant_dir", &ant.ant_dir},     {":azm_max_e", &ant.azm_max_e},
            {":gain_max", &ant.gain_max},   {":gain_type", &ant.gain_type},
            {":bmwdth", &ant.bmwdth},       {":ant_ref", &ant.ant_ref},
            {":elev", &ant.elev},           {":polar", &ant.polar},
            {":hgt_agl", &ant.hgt_agl},     {":dist_max", &ant.dist_max},
            {":pwr_dens", &ant.pwr_dens},   {":is_rot", &ant.is_rot}};
        for (const auto& [name, value] : texts)
            bindText(r.q, QLatin1String(name), *value);
        r.exec();
    }
    for (const NtcRot& rot : ant.rot) {
        if (!rot.isSet)
            continue;
        Run r(s, Stmt::InsRot);
        bindInt(r.q, kKey, key);
        bindInt(r.q, kAntNb, antNb);
        bindText(r.q, QStringLiteral(":azm_fr"), rot.azm_fr);
        bindText(r.q, QStringLiteral(":azm_to"), rot.azm_to);
        r.exec();
    }
    const bool rx = kind == QLatin1String("RX");
    for (const NtcStation& stn : ant.stn) {
        if (!stn.isSet)
            continue;
        newGeoKey(s);
        {
            Run r(s, rx ? Stmt::InsRx : Stmt::InsTx);
            bindInt(r.q, kKey, key);
            bindInt(r.q, kAntNb, antNb);
            bindInt(r.q, QStringLiteral(":GeoKey"), gGeoKey);
            if (rx)
                bindText(r.q, QStringLiteral(":noise_temp"), stn.noise_temp);
            r.exec();
        }
        writeGeo(s, gGeoKey, stn.geo);
    }
}

// --- deletions (absent rows are no failure) -----------------------------------------------------

void deleteByKey(Session& s, Stmt stmt, qint32 key)
{
    Run r(s, stmt);
    bindInt(r.q, kKey, key);
    r.exec();
}

void deleteBySection(Session& s, Stmt stmt, qint32 key, int antNb)
{
    Run r(s, stmt);
    bindInt(r.q, kKey, key);
    bindInt(r.q, QStringLiteral(":AllAnt"), antNb == kAllAntennas ? 1 : 0);
    bindInt(r.q, kAntNb, antNb);
    r.exec();
}

void delGeo(Session& s, qint32 geoKey)
{
    deleteByKey(s, Stmt::DelGeo, geoKey);
    deleteByKey(s, Stmt::DelGeoPts, geoKey);
}

void delStations(Session& s, qint32 key, int antNb)
{
    deleteBySection(s, Stmt::DelStationGeoPts, key, antNb);
    deleteBySection(s, Stmt::DelStationGeos, key, antNb);
    deleteBySection(s, Stmt::DelRx, key, antNb);
    deleteBySection(s, Stmt::DelTx, key, antNb);
}

void delAntennas(Session& s, qint32 key)
{
    delStations(s, key, kAllAntennas);
    deleteBySection(s, Stmt::DelRot, key, kAllAntennas);
    deleteByKey(s, Stmt::DelAnt, key);
}

// --- replace parts ------------------------------------------------------------------------------

void updGeo(Session& s, qint32 geoKey, const NtcGeo& geo)
{
    bool edited = false;
    {
        Run r(s, Stmt::UpdGeo);
        bindInt(r.q, kKey, geoKey);
        bindGeoValues(r.q, geo, false);
        r.exec();
        edited = r.rowsAffected() > 0;
    }
    // A site stored without its row (its flag was clear at the add) gets it now.
    if (!edited && geo.isSet)
        insertGeoRow(s, geoKey, geo);
    deleteByKey(s, Stmt::DelGeoPts, geoKey);
    writeGeoPts(s, geoKey, geo);
}

void updTarget(Session& s, qint32 targetKey, const Notice& ntc)
{
    // An "ADD" notice no longer refers to its old target row: it goes.
    if (isAddIntent(ntc)) {
        deleteByKey(s, Stmt::DelTarget, targetKey);
        return;
    }
    bool found = false;
    if (ntc.trg.isSet) {
        Run r(s, Stmt::UpdTarget);
        bindInt(r.q, kKey, targetKey);
        bindTargetValues(r.q, ntc.trg);
        r.exec();
        found = r.rowsAffected() > 0;
    } else {
        Run r(s, Stmt::DelTarget);
        bindInt(r.q, kKey, targetKey);
        r.exec();
        found = r.rowsAffected() > 0;
    }
    if (!found)
        writeTarget(s, targetKey, ntc.trg);
}

void updAntennas(Session& s, qint32 key, const QString& stnType, const Notice& ntc)
{
    delAntennas(s, key);
    const QString kind = StationsInTxTable(stnType, ntc.notice_typ) ? QStringLiteral("TX") : QStringLiteral("RX");
    for (int i = 0; i < kAntennaMax; ++i) {
        if (ntc.ant[i].isSet)
            writeAntenna(s, key, i + 1, ntc.ant[i], kind);
    }
}

void replaceList(Session& s, Stmt del, Stmt ins, qint32 key, const std::array<QString, kListMax>& values)
{
    deleteByKey(s, del, key);
    writeList(s, ins, key, values);
}

QString noticeName(const Notice& ntc)
{
    if (!ntc.adm_ref_id.isEmpty())
        return QStringLiteral("adm_ref_id %1").arg(ntc.adm_ref_id);
    return QStringLiteral("frequency %1").arg(ntc.freq_assgn);
}

// The public form of a part routine: its own session, failures returned, nothing reported.
template <typename F>
DbResult part(const QString& db, F&& body)
{
    return guarded([&] { body(session(db)); });
}

} // namespace

// --- keys -----------------------------------------------------------------------------------

DbResult NewZarnoKey(const QString& db) { return part(db, newZarnoKey); }

// --- add ------------------------------------------------------------------------------------

DbResult AddNtcToDB(const Notice& ntc, const QString& /*ws*/, const QString& db)
{
    const QString note = QStringLiteral(" - the notice (%1) was not stored").arg(noticeName(ntc));
    return runNoticeOperation(db, note, [&](Session& s) {
        const bool hasTarget = !isAddIntent(ntc);
        newZarnoKey(s);
        newGeoKey(s);
        const qint32 siteKey = gGeoKey;
        if (hasTarget)
            newTargetKey(s);
        {
            Run r(s, Stmt::InsMain);
            bindInt(r.q, kKey, gZarnoKey);
            bindMainValues(r.q, ntc, true);
            bindInt(r.q, QStringLiteral(":geo_key"), siteKey);
            if (hasTarget)
                bindInt(r.q, QStringLiteral(":Target"), gTargetKey);
            else
                bindNull(r.q, QStringLiteral(":Target"));
            r.exec();
        }
        // WriteTarget, WriteGeo, WriteGeoPts, WriteCoord, WriteRmks, WriteCallSign, WriteNatSrv,
        // WriteOpAgcy and WriteAntenna: the rows are written here, inside the add's transaction.
        if (hasTarget)
            writeTarget(s, gTargetKey, ntc.trg);
        writeGeo(s, siteKey, ntc.geo);
        writeCoord(s, gZarnoKey, ntc.coord);
        writeRmks(s, gZarnoKey, ntc);
        writeList(s, Stmt::InsCallSign, gZarnoKey, ntc.call_sign);
        writeList(s, Stmt::InsNatSrv, gZarnoKey, ntc.nat_srv);
        writeList(s, Stmt::InsOpAgcy, gZarnoKey, ntc.op_agcy);
        const QString kind = ntc.notice_typ == QLatin1String("T13") ? QStringLiteral("TX")
                                                                    : QStringLiteral("RX");
        for (int i = 0; i < kAntennaMax; ++i) {
            if (ntc.ant[i].isSet)
                writeAntenna(s, gZarnoKey, i + 1, ntc.ant[i], kind);
        }
    });
}

// --- replace --------------------------------------------------------------------------------

DbResult ReplaceNtcInDB(qint32 key, Notice& ntc, const QString& /*ws*/, const QString& db)
{
    ntc.src_update = GetLogonUserName();
    ntc.d_updated = RegionalDateText(QDate::currentDate());
    const QString note = QStringLiteral(" - notice %1 was not changed").arg(key);
    return runNoticeOperation(db, note, [&](Session& s) {
        {
            Run r(s, Stmt::MainKeys);
            bindInt(r.q, kKey, key);
            r.exec();
            if (!r.next())
                fail(kErrNoCurrentRecord, QStringLiteral("No current record."));
            gGeoKey = columnKey(r.q, 0, "ktl_zarno.geo_key");
            gTargetKey = columnKey(r.q, 1, "ktl_zarno.Target");
        }
        const bool isAdd = isAddIntent(ntc);
        if (!isAdd && gTargetKey == 0)
            newTargetKey(s);
        {
            Run r(s, Stmt::UpdMain);
            bindInt(r.q, kKey, key);
            bindMainValues(r.q, ntc, false);
            if (isAdd)
                bindNull(r.q, QStringLiteral(":Target"));
            else
                bindInt(r.q, QStringLiteral(":Target"), gTargetKey);
            r.exec();
        }
        // UpdGeo, UpdTarget, UpdRmks, UpdAntennas, UpdCallSign, UpdNatSrv, UpdOpAgcy and UpdCoord:
        // the parts are replaced here, inside the replace's transaction.
        if (gGeoKey != 0)
            updGeo(s, gGeoKey, ntc.geo);
        if (gTargetKey != 0)
            updTarget(s, gTargetKey, ntc);
        deleteByKey(s, Stmt::DelRmks, key);
        writeRmks(s, key, ntc);
        updAntennas(s, key, ntc.stn_type, ntc);
        replaceList(s, Stmt::DelCallSign, Stmt::InsCallSign, key, ntc.call_sign);
        replaceList(s, Stmt::DelNatSrv, Stmt::InsNatSrv, key, ntc.nat_srv);
        replaceList(s, Stmt::DelOpAgcy, Stmt::InsOpAgcy, key, ntc.op_agcy);
        deleteByKey(s, Stmt::DelCoord, key);
        writeCoord(s, key, ntc.coord);
    });
}

// --- remove ---------------------------------------------------------------------------------

DbResult RemoveNtcFromDB(qint32 key, const QString& /*ws*/, const QString& db)
{
    const QString note = QStringLiteral(" - notice %1 was not removed").arg(key);
    return runNoticeOperation(db, note, [&](Session& s) {
        {
            Run r(s, Stmt::MainKeys);
            bindInt(r.q, kKey, key);
            r.exec();
            if (!r.next())
                fail(kErrNoCurrentRecord, QStringLiteral("No current record."));
            // A NULL site or target key is simply no site or target.
            gGeoKey = columnKey(r.q, 0, "ktl_zarno.geo_key");
            gTargetKey = columnKey(r.q, 1, "ktl_zarno.Target");
        }
        // DelGeo, DelTarget, DelRmks, DelAntennas (with DelStations and DelRot), DelCallSign,
        // DelNatSrv, DelOpAgcy, DelCoord and DelPubHist: the rows go here, inside one transaction.
        deleteByKey(s, Stmt::DelMain, key);
        if (gGeoKey != 0)
            delGeo(s, gGeoKey);
        if (gTargetKey != 0)
            deleteByKey(s, Stmt::DelTarget, gTargetKey);
        deleteByKey(s, Stmt::DelRmks, key);
        // Stations go from both station tables, whatever the stored station type says.
        delAntennas(s, key);
        deleteByKey(s, Stmt::DelCallSign, key);
        deleteByKey(s, Stmt::DelNatSrv, key);
        deleteByKey(s, Stmt::DelOpAgcy, key);
        deleteByKey(s, Stmt::DelCoord, key);
        deleteByKey(s, Stmt::DelPubHist, key);
    });
}

} // namespace kn
