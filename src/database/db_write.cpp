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

constexpr const char* kKey = ":Key";
constexpr const char* kAntNb = ":AntNb";
constexpr int kAllAntennas = 0;  // antNb meaning every section of the notice

bool isAddIntent(const Notice& ntc)
{
    return ntc.intent == QLatin1String("ADD");
}

// --- keys -------------------------------------------------------------------------------------

// The first row of ktl_keys as it is stored.
KeyRow readKeyRow(Session& s)
{
    Run r(s, Stmt::KeyRow);
    r.exec();
    if (!r.next())
        fail(kErrNoCurrentRecord, QStringLiteral("No current record. (ktl_keys has no row)"));
    KeyRow row;
    row.rowid = r.q.value(0).toLongLong();
    for (std::size_t i = 0; i < row.values.size(); ++i)
        row.values[i] = r.q.value(int(i) + 1);
    return row;
}

// Writes the keys handed out into the key row; the other columns stay as they are.
void writeKeyRow(Session& s, const KeyRow& row)
{
    RawRun u(s, Stmt::KeySet);
    const char* names[] = {":Zarno", ":Geo", ":Target"};
    for (std::size_t i = 0; i < row.values.size(); ++i) {
        if (row.changed[i])
            u.bindInt(names[i], row.values[i].toLongLong());
        else
            u.bindNull(names[i]);
    }
    u.bindInt(":Row", row.rowid);
    u.exec();
}

// The keys one notice operation hands out, each into its global (gZarnoKey, gGeoKey,
// gTargetKey), as a read of the first row of ktl_keys and an update of it per key would: the
// row is read at the first key, each key checked and counted on in memory, and store() keeps
// the row as the operation leaves it, before the operation commits. Inside a group of notice
// operations the row is read once for the group and written back as the group ends
// (storeGroupKeys). An operation that fails keeps nothing, so the row stays as it was.
class NewKeys {
public:
    // Outside a notice operation each key is stored as it is handed out.
    enum class Store { AtTheEnd, EachKey };
    explicit NewKeys(Session& s, Store when = Store::AtTheEnd) : m_session(s), m_eachKey(when == Store::EachKey) {}
    void zarno() { take(0, "zarnokey", gZarnoKey); }
    void geo() { take(1, "geo_key", gGeoKey); }
    void target() { take(2, "Target", gTargetKey); }
    void store()
    {
        if (!m_row)
            return;
        if (m_session.grouped())
            m_session.groupKeys() = m_row;
        else
            writeKeyRow(m_session, *m_row);
    }

private:
    void take(std::size_t i, const char* column, qint32& global)
    {
        if (!m_row) {
            std::optional<KeyRow>& group = m_session.groupKeys();
            if (m_session.grouped() && !group)
                group = readKeyRow(m_session);
            m_row = group ? *group : readKeyRow(m_session);
        }
        const QVariant& stored = m_row->values[i];
        if (stored.isNull())
            fail(94, QStringLiteral("Invalid use of Null (ktl_keys.%1)").arg(QLatin1String(column)));
        const qint64 value = stored.toLongLong();
        if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
            fail(kErrOverflow, QStringLiteral("Overflow (ktl_keys.%1 = %2)").arg(QLatin1String(column)).arg(value));
        global = qint32(value);
        if (value == std::numeric_limits<qint32>::max())
            fail(kErrOverflow, QStringLiteral("Overflow (ktl_keys.%1 = %2)").arg(QLatin1String(column)).arg(value));
        m_row->values[i] = QVariant(value + 1);
        m_row->changed[i] = true;
        if (m_eachKey)
            store();
    }

    Session& m_session;
    bool m_eachKey;
    std::optional<KeyRow> m_row;  // as this operation leaves it
};

// Runs one notice operation in its own transaction, with the keys it hands out: all of it, or
// nothing and one report.
template <typename F>
DbResult runNoticeOperation(const QString& db, const QString& failureNote, F&& body)
{
    try {
        Session& s = session(db);
        Transaction t(s);
        NewKeys keys(s);
        body(s, keys);
        keys.store();
        t.commit();
        return DbResult::success();
    } catch (const DbFailure& f) {
        DbError error = f.error;
        error.description += failureNote;
        reportFailure(error);
        return DbResult::failure(error);
    }
}

// --- values shared by inserts and edits ---------------------------------------------------------

// The main row's 26 record columns. The add stores the classes, type, kind, intent and
// resubmission flag upper-cased; the replace stores them as they stand.
void bindMainValues(RawRun& r, const Notice& n, bool upperCase)
{
    const auto upper = [upperCase](const QString& s) { return upperCase ? UCaseStr(s) : s; };
    r.bindText(":fragment", n.fragment);
    r.bindText(":adm", n.adm);
    r.bindText(":addr_code", n.addr_code);
    r.bindRealText(":freq_assgn", n.freq_assgn, "ktl_zarno.freq_assgn");
    r.bindIntegerText(":op_hh_fr", n.op_hh_fr, "ktl_zarno.op_hh_fr");
    r.bindIntegerText(":op_hh_to", n.op_hh_to, "ktl_zarno.op_hh_to");
    r.bindText(":stn_cls", upper(n.stn_cls));
    r.bindText(":op_cls", upper(n.op_cls));
    r.bindText(":emi_cls", n.emi_cls);
    r.bindText(":bdwdth_cde", n.bdwdth_cde);
    r.bindText(":freq_carr", n.freq_carr);
    r.bindText(":d_inuse", n.d_inuse);
    r.bindText(":d_adm_ntc", n.d_adm_ntc);
    r.bindText(":notice_typ", upper(n.notice_typ));
    r.bindText(":stn_id", n.stn_id);
    r.bindText(":stn_type", upper(n.stn_type));
    r.bindText(":intent", upper(n.intent));
    r.bindText(":prov", n.prov);
    r.bindText(":adm_ref_id", n.adm_ref_id);
    r.bindText(":is_resub", upper(n.is_resub));
    r.bindText(":band_pref", n.band_pref);
    r.bindText(":freq_dev", n.freq_dev);
    r.bindText(":energy_dsp", n.energy_dsp);
    r.bindText(":src_update", n.src_update);
    r.bindText(":d_updated", n.d_updated);
    r.bindText(":d_rcv", n.d_rcv);
}

void bindTargetValues(RawRun& r, const NtcTarget& t)
{
    r.bindText(":trg_freq_assgn", t.trg_freq_assgn);
    r.bindIntegerText(":trg_op_hh_fr", t.trg_op_hh_fr, "ktl_target.trg_op_hh_fr");
    r.bindIntegerText(":trg_op_hh_to", t.trg_op_hh_to, "ktl_target.trg_op_hh_to");
    r.bindText(":trg_stn_cls", t.trg_stn_cls);
    r.bindText(":trg_op_cls", t.trg_op_cls);
    r.bindText(":trg_emi_cls", t.trg_emi_cls);
    r.bindText(":trg_bdwdth_cde", t.trg_bdwdth_cde);
    r.bindText(":trg_geo_type", t.trg_geo_type);
    r.bindText(":trg_zone_id", t.trg_zone_id);
    r.bindIntegerText(":trg_long_deg", t.trg_long_deg, "ktl_target.trg_long_deg");
    r.bindText(":trg_long_ew", t.trg_long_ew);
    r.bindIntegerText(":trg_long_min", t.trg_long_min, "ktl_target.trg_long_min");
    r.bindIntegerText(":trg_long_sec", t.trg_long_sec, "ktl_target.trg_long_sec");
    r.bindIntegerText(":trg_lat_deg", t.trg_lat_deg, "ktl_target.trg_lat_deg");
    r.bindText(":trg_lat_ns", t.trg_lat_ns);
    r.bindIntegerText(":trg_lat_min", t.trg_lat_min, "ktl_target.trg_lat_min");
    r.bindIntegerText(":trg_lat_sec", t.trg_lat_sec, "ktl_target.trg_lat_sec");
    r.bindText(":trg_adm_ref_id", t.trg_adm_ref_id);
}

void bindGeoValues(RawRun& r, const NtcGeo& g, bool upperCase)
{
    r.bindText(":geo_type", upperCase ? UCaseStr(g.geo_type) : g.geo_type);
    r.bindText(":ctry", g.ctry);
    r.bindText(":site_name", g.site_name);
    r.bindText(":zone_id", g.zone_id);
    r.bindText(":radius", g.radius);
}

// --- row writers ----------------------------------------------------------------------------

void writeTarget(Session& s, qint32 targetKey, const NtcTarget& t)
{
    RawRun r(s, Stmt::InsTarget);
    r.bindInt(kKey, targetKey);
    bindTargetValues(r, t);
    r.exec();
}

void writeGeoPts(Session& s, qint32 geoKey, const NtcGeo& geo)
{
    for (int i = 0; i < kPointMax; ++i) {
        const NtcPoint& p = geo.pt[i];
        if (!p.isSet)
            continue;
        RawRun r(s, Stmt::InsGeoPt);
        r.bindInt(kKey, geoKey);
        r.bindInt(":geo_pt", i + 1);
        r.bindIntegerText(":long_deg", p.long_deg, "ktl_geo_pt.long_deg");
        r.bindText(":long_ew", p.long_ew);
        r.bindIntegerText(":long_min", p.long_min, "ktl_geo_pt.long_min");
        r.bindIntegerText(":long_sec", p.long_sec, "ktl_geo_pt.long_sec");
        r.bindIntegerText(":lat_deg", p.lat_deg, "ktl_geo_pt.lat_deg");
        r.bindText(":lat_ns", p.lat_ns);
        r.bindIntegerText(":lat_min", p.lat_min, "ktl_geo_pt.lat_min");
        r.bindIntegerText(":lat_sec", p.lat_sec, "ktl_geo_pt.lat_sec");
        r.bindText(":site_alt", p.site_alt);
        r.exec();
    }
}

void insertGeoRow(Session& s, qint32 geoKey, const NtcGeo& geo)
{
    RawRun r(s, Stmt::InsGeo);
    r.bindInt(kKey, geoKey);
    bindGeoValues(r, geo, true);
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
        RawRun r(s, Stmt::InsCoord);
        r.bindInt(kKey, key);
        // The provision goes with every administration unchanged: an empty one is stored as
        // the empty text, not as NULL.
        r.bindParam(":coord_prov", coord.coord_prov);
        r.bindText(":adm", adm);
        r.exec();
    }
}

void writeRmks(Session& s, qint32 key, const Notice& ntc)
{
    if (ntc.rmk_text.isEmpty())
        return;
    RawRun r(s, Stmt::InsRmks);
    r.bindInt(kKey, key);
    r.bindText(":Value", ntc.rmk_text);
    r.exec();
}

void writeList(Session& s, Stmt stmt, qint32 key, const std::array<QString, kListMax>& values)
{
    for (const QString& value : values) {
        if (value.isEmpty())
            continue;
        RawRun r(s, stmt);
        r.bindInt(kKey, key);
        r.bindText(":Value", value);
        r.exec();
    }
}

void writeAntenna(Session& s, NewKeys& keys, qint32 key, int antNb, const NtcAntenna& ant, const QString& kind)
{
    {
        RawRun r(s, Stmt::InsAnt);
        r.bindInt(kKey, key);
        r.bindInt(kAntNb, antNb);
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
            r.bindText(name, *value);
        r.exec();
    }
    for (const NtcRot& rot : ant.rot) {
        if (!rot.isSet)
            continue;
        RawRun r(s, Stmt::InsRot);
        r.bindInt(kKey, key);
        r.bindInt(kAntNb, antNb);
        r.bindText(":azm_fr", rot.azm_fr);
        r.bindText(":azm_to", rot.azm_to);
        r.exec();
    }
    const bool rx = kind == QLatin1String("RX");
    for (const NtcStation& stn : ant.stn) {
        if (!stn.isSet)
            continue;
        keys.geo();
        {
            RawRun r(s, rx ? Stmt::InsRx : Stmt::InsTx);
            r.bindInt(kKey, key);
            r.bindInt(kAntNb, antNb);
            r.bindInt(":GeoKey", gGeoKey);
            if (rx)
                r.bindText(":noise_temp", stn.noise_temp);
            r.exec();
        }
        writeGeo(s, gGeoKey, stn.geo);
    }
}

// --- deletions (absent rows are no failure) -----------------------------------------------------

void deleteByKey(Session& s, Stmt stmt, qint32 key)
{
    RawRun r(s, stmt);
    r.bindInt(kKey, key);
    r.exec();
}

void deleteBySection(Session& s, Stmt stmt, qint32 key, int antNb)
{
    RawRun r(s, stmt);
    r.bindInt(kKey, key);
    r.bindInt(":AllAnt", antNb == kAllAntennas ? 1 : 0);
    r.bindInt(kAntNb, antNb);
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
        RawRun r(s, Stmt::UpdGeo);
        r.bindInt(kKey, geoKey);
        bindGeoValues(r, geo, false);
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
        RawRun r(s, Stmt::UpdTarget);
        r.bindInt(kKey, targetKey);
        bindTargetValues(r, ntc.trg);
        r.exec();
        found = r.rowsAffected() > 0;
    } else {
        RawRun r(s, Stmt::DelTarget);
        r.bindInt(kKey, targetKey);
        r.exec();
        found = r.rowsAffected() > 0;
    }
    if (!found)
        writeTarget(s, targetKey, ntc.trg);
}

void updAntennas(Session& s, NewKeys& keys, qint32 key, const QString& stnType, const Notice& ntc)
{
    delAntennas(s, key);
    const QString kind = StationsInTxTable(stnType, ntc.notice_typ) ? QStringLiteral("TX") : QStringLiteral("RX");
    for (int i = 0; i < kAntennaMax; ++i) {
        if (ntc.ant[i].isSet)
            writeAntenna(s, keys, key, i + 1, ntc.ant[i], kind);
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

// The same for a part routine that hands out keys: each key is stored as it is handed out.
template <typename F>
DbResult keysPart(const QString& db, F&& body)
{
    return guarded([&] {
        Session& s = session(db);
        NewKeys keys(s, NewKeys::Store::EachKey);
        body(s, keys);
    });
}

} // namespace

namespace dbi {

void storeGroupKeys(Session& s)
{
    const std::optional<KeyRow>& row = s.groupKeys();
    if (row && (row->changed[0] || row->changed[1] || row->changed[2]) && s.inTransaction())
        writeKeyRow(s, *row);
}

} // namespace dbi

// --- keys -----------------------------------------------------------------------------------

DbResult NewZarnoKey(const QString& db) { return keysPart(db, [](Session&, NewKeys& keys) { keys.zarno(); }); }

// --- add ------------------------------------------------------------------------------------

DbResult AddNtcToDB(const Notice& ntc, const QString& /*ws*/, const QString& db)
{
    const QString note = QStringLiteral(" - the notice (%1) was not stored").arg(noticeName(ntc));
    return runNoticeOperation(db, note, [&](Session& s, NewKeys& keys) {
        const bool hasTarget = !isAddIntent(ntc);
        keys.zarno();
        keys.geo();
        const qint32 siteKey = gGeoKey;
        if (hasTarget)
            keys.target();
        {
            RawRun r(s, Stmt::InsMain);
            r.bindInt(kKey, gZarnoKey);
            bindMainValues(r, ntc, true);
            r.bindInt(":geo_key", siteKey);
            if (hasTarget)
                r.bindInt(":Target", gTargetKey);
            else
                r.bindNull(":Target");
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
                writeAntenna(s, keys, gZarnoKey, i + 1, ntc.ant[i], kind);
        }
    });
}

// --- replace --------------------------------------------------------------------------------

DbResult ReplaceNtcInDB(qint32 key, Notice& ntc, const QString& /*ws*/, const QString& db)
{
    ntc.src_update = GetLogonUserName();
    ntc.d_updated = RegionalDateText(QDate::currentDate());
    const QString note = QStringLiteral(" - notice %1 was not changed").arg(key);
    return runNoticeOperation(db, note, [&](Session& s, NewKeys& keys) {
        {
            RawRun r(s, Stmt::MainKeys);
            r.bindInt(kKey, key);
            if (!r.next())
                fail(kErrNoCurrentRecord, QStringLiteral("No current record."));
            gGeoKey = r.key(0, "ktl_zarno.geo_key");
            gTargetKey = r.key(1, "ktl_zarno.Target");
        }
        const bool isAdd = isAddIntent(ntc);
        if (!isAdd && gTargetKey == 0)
            keys.target();
        {
            RawRun r(s, Stmt::UpdMain);
            r.bindInt(kKey, key);
            bindMainValues(r, ntc, false);
            if (isAdd)
                r.bindNull(":Target");
            else
                r.bindInt(":Target", gTargetKey);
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
        updAntennas(s, keys, key, ntc.stn_type, ntc);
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
    return runNoticeOperation(db, note, [&](Session& s, NewKeys&) {
        {
            RawRun r(s, Stmt::MainKeys);
            r.bindInt(kKey, key);
            if (!r.next())
                fail(kErrNoCurrentRecord, QStringLiteral("No current record."));
            // A NULL site or target key is simply no site or target.
            gGeoKey = r.key(0, "ktl_zarno.geo_key");
            gTargetKey = r.key(1, "ktl_zarno.Target");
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
