// Reading one notice from the working database into the notice record.

#include "database/db_session.h"
#include "database/notice_db.h"

#include "records/helpers.h"

namespace kn {

using namespace dbi;

namespace {

constexpr int kErrInvalidNull = 94;

// Runs a part reader: a failure is reported (status and message) and gives false.
template <typename F>
bool readPart(F&& body)
{
    try {
        return body();
    } catch (const DbFailure& f) {
        reportFailure(f.error);
        return false;
    }
}

[[noreturn]] void tooMany(const char* table, int limit, qint32 key)
{
    fail(kErrSubscript, QStringLiteral("Subscript out of range (%1 holds more than %2 rows for key %3)")
                            .arg(QString::fromLatin1(table))
                            .arg(limit)
                            .arg(key));
}

// A column into a field, as the reader takes it: trimmed; trimmed and upper-cased; padded.
void take(const QSqlQuery& q, int column, QString& field)
{
    if (const std::optional<QString> text = columnText(q, column))
        field = TrimStr(*text);
}

void takeUpper(const QSqlQuery& q, int column, QString& field)
{
    if (const std::optional<QString> text = columnText(q, column))
        field = UCaseStr(TrimStr(*text));
}

void takePadded(const QSqlQuery& q, int column, QString& field, QString (*pad)(const QString&))
{
    if (const std::optional<QString> text = columnText(q, column))
        field = pad(*text);
}

// The list values of one notice into the slots, from the first; empty values take no slot.
template <std::size_t N>
bool readList(Stmt stmt, const char* table, qint32 key, std::array<QString, N>& values,
              const QString& db)
{
    return readPart([&] {
        Run r(session(db), stmt);
        bindInt(r.q, QStringLiteral(":Key"), key);
        r.exec();
        std::size_t slot = 0;
        while (r.next()) {
            const std::optional<QString> value = columnText(r.q, 0);
            if (!value)
                continue;
            if (slot >= N)
                tooMany(table, int(N), key);
            values[slot++] = TrimStr(*value);
        }
        return true;
    });
}

// The stations of one section from ktl_rx (with noise temperatures) or ktl_tx.
bool readStations(bool rx, qint32 key, int antNb, NtcAntenna& ant, const QString& db)
{
    bool sitesRead = true;
    const bool rowsRead = readPart([&] {
        Run r(session(db), rx ? Stmt::ReadRx : Stmt::ReadTx);
        bindInt(r.q, QStringLiteral(":Key"), key);
        bindInt(r.q, QStringLiteral(":AntNb"), antNb);
        r.exec();
        int slot = 0;
        while (r.next()) {
            if (slot >= kStationMax)
                tooMany(rx ? "ktl_rx" : "ktl_tx", kStationMax, key);
            NtcStation station;
            station.isSet = true;
            if (rx)
                take(r.q, 1, station.noise_temp);
            if (!columnText(r.q, 0))
                fail(kErrInvalidNull, QStringLiteral("Invalid use of Null (%1.geo_key, notice %2)")
                                          .arg(QLatin1String(rx ? "ktl_rx" : "ktl_tx"))
                                          .arg(key));
            const qint32 geoKey = columnKey(r.q, 0, rx ? "ktl_rx.geo_key" : "ktl_tx.geo_key");
            sitesRead = ReadGeo(geoKey, station.geo, db) && sitesRead;
            ant.stn[slot++] = station;
        }
        return true;
    });
    return rowsRead && sitesRead;
}

QString padLeft(const QString& s, int width)
{
    if (s.isEmpty() || s.size() >= width)
        return s;
    return QString(width - s.size(), u'0') + s;
}

} // namespace

QString PadLeft4(const QString& s) { return padLeft(s, 4); }
QString PadLeft3(const QString& s) { return padLeft(s, 3); }
QString PadLeft2(const QString& s) { return padLeft(s, 2); }
QString PadLeft2Var(const QString& s) { return padLeft(s, 2); }

NtcRead ReadNtcFromDB(qint32 key, Notice& ntc, const QString& db)
{
    Session* s = nullptr;
    try {
        s = &session(db);
    } catch (const DbFailure& f) {
        reportFailure(f.error);
        return NtcRead::Failed;
    }
    // All the parts of the notice in one read of the file.
    ReadTransaction snapshot(*s);
    qint32 geoKey = 0;
    qint32 targetKey = 0;
    try {
        Run r(*s, Stmt::ReadMain);
        bindInt(r.q, QStringLiteral(":Key"), key);
        r.exec();
        if (!r.next())
            return NtcRead::NotFound;
        const QSqlQuery& q = r.q;
        take(q, 0, ntc.fragment);
        take(q, 1, ntc.adm);
        take(q, 2, ntc.addr_code);
        take(q, 3, ntc.freq_assgn);
        takePadded(q, 4, ntc.op_hh_fr, PadLeft4);
        takePadded(q, 5, ntc.op_hh_to, PadLeft4);
        takeUpper(q, 6, ntc.stn_cls);
        takeUpper(q, 7, ntc.op_cls);
        take(q, 8, ntc.emi_cls);
        take(q, 9, ntc.bdwdth_cde);
        take(q, 10, ntc.freq_carr);
        take(q, 11, ntc.d_inuse);
        takeUpper(q, 12, ntc.notice_typ);
        take(q, 13, ntc.stn_id);
        takeUpper(q, 14, ntc.stn_type);
        takeUpper(q, 15, ntc.intent);
        take(q, 16, ntc.prov);
        takeUpper(q, 17, ntc.is_resub);
        take(q, 18, ntc.adm_ref_id);
        geoKey = columnKey(q, 19, "ktl_zarno.geo_key");
        take(q, 20, ntc.d_adm_ntc);
        targetKey = columnKey(q, 21, "ktl_zarno.Target");
        take(q, 22, ntc.band_pref);
        take(q, 23, ntc.freq_dev);
        take(q, 24, ntc.energy_dsp);
        take(q, 25, ntc.d_rcv);
        take(q, 26, ntc.d_updated);
        take(q, 27, ntc.src_update);
    } catch (const DbFailure& f) {
        reportFailure(f.error);
        return NtcRead::Failed;
    }

    bool complete = true;
    if (geoKey != 0) {
        NtcGeo geo;
        complete = ReadGeo(geoKey, geo, db) && complete;
        ntc.geo = geo;
    }
    if (targetKey != 0)
        complete = ReadTarget(targetKey, ntc, db) && complete;
    complete = ReadRmks(key, ntc, db) && complete;
    complete = ReadAntennas(key, ntc.stn_type, ntc, db) && complete;
    complete = ReadCallSign(key, ntc, db) && complete;
    complete = ReadNatSrv(key, ntc, db) && complete;
    complete = ReadOpAgcy(key, ntc, db) && complete;
    complete = ReadCoord(key, ntc, db) && complete;
    return complete ? NtcRead::Complete : NtcRead::Partial;
}

bool ReadGeo(qint32 key, NtcGeo& geo, const QString& db)
{
    return readPart([&] {
        Session& s = session(db);
        {
            Run r(s, Stmt::ReadGeo);
            bindInt(r.q, QStringLiteral(":Key"), key);
            r.exec();
            if (r.next()) {
                geo.isSet = true;
                takeUpper(r.q, 0, geo.geo_type);
                take(r.q, 1, geo.ctry);
                take(r.q, 2, geo.site_name);
                take(r.q, 3, geo.zone_id);
                take(r.q, 4, geo.radius);
            }
        }
        // The points are read even when the site row is missing.
        Run r(s, Stmt::ReadGeoPts);
        bindInt(r.q, QStringLiteral(":Key"), key);
        r.exec();
        int slot = 0;
        while (r.next()) {
            if (slot >= kPointMax)
                tooMany("ktl_geo_pt", kPointMax, key);
            NtcPoint pt;
            pt.isSet = true;
            takePadded(r.q, 0, pt.long_deg, PadLeft3);
            takePadded(r.q, 1, pt.long_min, PadLeft2Var);
            takePadded(r.q, 2, pt.long_sec, PadLeft2Var);
            take(r.q, 3, pt.long_ew);
            takePadded(r.q, 4, pt.lat_deg, PadLeft2);
            takePadded(r.q, 5, pt.lat_min, PadLeft2Var);
            takePadded(r.q, 6, pt.lat_sec, PadLeft2Var);
            take(r.q, 7, pt.lat_ns);
            take(r.q, 8, pt.site_alt);
            geo.pt[slot++] = pt;
        }
        return true;
    });
}

bool ReadTarget(qint32 key, Notice& ntc, const QString& db)
{
    return readPart([&] {
        Run r(session(db), Stmt::ReadTarget);
        bindInt(r.q, QStringLiteral(":Key"), key);
        r.exec();
        if (!r.next())
            return true;
        NtcTarget& t = ntc.trg;
        t.isSet = true;
        // The target's classes and site kind keep their case.
        take(r.q, 0, t.trg_freq_assgn);
        takePadded(r.q, 1, t.trg_op_hh_fr, PadLeft4);
        takePadded(r.q, 2, t.trg_op_hh_to, PadLeft4);
        take(r.q, 3, t.trg_stn_cls);
        take(r.q, 4, t.trg_op_cls);
        take(r.q, 5, t.trg_emi_cls);
        take(r.q, 6, t.trg_bdwdth_cde);
        take(r.q, 7, t.trg_geo_type);
        take(r.q, 8, t.trg_zone_id);
        takePadded(r.q, 9, t.trg_long_deg, PadLeft3);
        take(r.q, 10, t.trg_long_ew);
        takePadded(r.q, 11, t.trg_long_min, PadLeft2Var);
        takePadded(r.q, 12, t.trg_long_sec, PadLeft2Var);
        takePadded(r.q, 13, t.trg_lat_deg, PadLeft2);
        take(r.q, 14, t.trg_lat_ns);
        takePadded(r.q, 15, t.trg_lat_min, PadLeft2Var);
        takePadded(r.q, 16, t.trg_lat_sec, PadLeft2Var);
        take(r.q, 17, t.trg_adm_ref_id);
        return true;
    });
}

bool ReadRmks(qint32 key, Notice& ntc, const QString& db)
{
    return readPart([&] {
        Run r(session(db), Stmt::ReadRmks);
        bindInt(r.q, QStringLiteral(":Key"), key);
        r.exec();
        if (r.next())
            take(r.q, 0, ntc.rmk_text);
        return true;
    });
}

bool ReadAntennas(qint32 key, const QString& stnType, Notice& ntc, const QString& db)
{
    // Each section's sectors and stations are those of its own stored antenna number.
    std::array<qint32, kAntennaMax> antKeys{};
    const bool sectionsRead = readPart([&] {
        Run r(session(db), Stmt::ReadAntennas);
        bindInt(r.q, QStringLiteral(":Key"), key);
        r.exec();
        int slot = 0;
        while (r.next()) {
            if (slot >= kAntennaMax)
                tooMany("ktl_ant", kAntennaMax, key);
            NtcAntenna ant;
            ant.isSet = true;
            const qint32 antKey = columnKey(r.q, 0, "ktl_ant.ant_key");
            QString* const texts[] = {&ant.pwr_xyz, &ant.pwr_ant,  &ant.pwr_dbw,   &ant.pwr_eiv,
                                      &ant.ant_dir, &ant.azm_max_e, &ant.gain_max, &ant.gain_type,
                                      &ant.bmwdth,  &ant.ant_ref,  &ant.elev,      &ant.polar,
                                      &ant.hgt_agl, &ant.dist_max, &ant.pwr_dens};
            for (int i = 0; i < 15; ++i)
                take(r.q, i + 1, *texts[i]);
            // Exactly "TRUE" (no trimming, case counts) is a rotating antenna.
            ant.is_rot = columnText(r.q, 16).value_or(QString()) == QLatin1String("TRUE")
                             ? QStringLiteral("TRUE")
                             : QStringLiteral("FALSE");
            ntc.ant[slot] = ant;
            antKeys[slot] = antKey;
            ++slot;
        }
        return true;
    });
    if (!sectionsRead)
        return false;

    bool complete = true;
    for (int j = 0; j < kAntennaMax; ++j) {
        NtcAntenna& ant = ntc.ant[j];
        if (!ant.isSet || antKeys[j] == 0)
            continue;
        if (ant.is_rot == QLatin1String("TRUE"))
            complete = ReadRot(key, antKeys[j], ant, db) && complete;
        if (stnType == QLatin1String("TX"))
            complete = ReadRxStations(key, antKeys[j], ant, db) && complete;
        else if (stnType == QLatin1String("RX"))
            complete = ReadTxStations(key, antKeys[j], ant, db) && complete;
    }
    return complete;
}

bool ReadRot(qint32 key, int antNb, NtcAntenna& ant, const QString& db)
{
    return readPart([&] {
        Run r(session(db), Stmt::ReadRot);
        bindInt(r.q, QStringLiteral(":Key"), key);
        bindInt(r.q, QStringLiteral(":AntNb"), antNb);
        r.exec();
        int slot = 0;
        while (r.next()) {
            if (slot >= kRotMax)
                tooMany("ktl_rot", kRotMax, key);
            NtcRot rot;
            rot.isSet = true;
            take(r.q, 0, rot.azm_fr);
            take(r.q, 1, rot.azm_to);
            ant.rot[slot++] = rot;
        }
        return true;
    });
}

bool ReadRxStations(qint32 key, int antNb, NtcAntenna& ant, const QString& db)
{
    return readStations(true, key, antNb, ant, db);
}

bool ReadTxStations(qint32 key, int antNb, NtcAntenna& ant, const QString& db)
{
    return readStations(false, key, antNb, ant, db);
}

bool ReadCallSign(qint32 key, Notice& ntc, const QString& db)
{
    return readList(Stmt::ReadCallSign, "ktl_call_sign", key, ntc.call_sign, db);
}

bool ReadNatSrv(qint32 key, Notice& ntc, const QString& db)
{
    return readList(Stmt::ReadNatSrv, "ktl_nat_serv", key, ntc.nat_srv, db);
}

bool ReadOpAgcy(qint32 key, Notice& ntc, const QString& db)
{
    return readList(Stmt::ReadOpAgcy, "ktl_op_agcy", key, ntc.op_agcy, db);
}

bool ReadCoord(qint32 key, Notice& ntc, const QString& db)
{
    return readPart([&] {
        Run r(session(db), Stmt::ReadCoord);
        bindInt(r.q, QStringLiteral(":Key"), key);
        r.exec();
        int slot = 0;
        bool first = true;
        while (r.next()) {
            if (first) {
                ntc.coord.isSet = true;
                take(r.q, 0, ntc.coord.coord_prov);
                first = false;
            }
            const std::optional<QString> adm = columnText(r.q, 1);
            if (!adm)
                continue;
            if (slot >= kCoordAdmMax)
                tooMany("ktl_coord", kCoordAdmMax, key);
            ntc.coord.adm[slot++] = TrimStr(*adm);
        }
        return true;
    });
}

} // namespace kn
