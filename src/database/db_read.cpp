// Reading one notice from the working database into the notice record.
//
// A notice is read with one statement per table: its main row, its target, its remarks, its
// sections, the sectors and the stations of all its sections, the sites of the notice and of
// all its stations with their points (two statements for all of them, as their keys are
// neighbours), its three lists and its coordination. Values go straight into their places in the record, which the caller has
// cleared. The statements run on the SQLite handle beneath the connection (RawRun), prepared
// once per open database.
//
// Each part still fails on its own as it always did: a part that fails is reported and loses
// only what it had not read yet; a section's sectors and stations are those stored under its
// own antenna number, and a section that holds too many loses only the rest of its own.

#include "database/db_session.h"
#include "database/notice_db.h"

#include "records/helpers.h"

#include <algorithm>
#include <span>
#include <vector>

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

// Runs a part reader over the rows stmt gives for the notice key.
template <typename F>
bool readRows(Session& s, Stmt stmt, qint32 key, F&& body)
{
    return readPart([&] {
        RawRun r(s, stmt);
        r.bindInt(":Key", key);
        return body(r);
    });
}

DbError tooManyError(const char* table, int limit, qint32 key)
{
    return DbError{kErrSubscript, QStringLiteral("Subscript out of range (%1 holds more than %2 rows for key %3)")
                                      .arg(QString::fromLatin1(table))
                                      .arg(limit)
                                      .arg(key)};
}

[[noreturn]] void tooMany(const char* table, int limit, qint32 key)
{
    throw DbFailure{tooManyError(table, limit, key)};
}

// The slots one place of the record (a site, a section) fills from the rows read for it, up
// to its limit: the first row beyond it is reported and ends that place's rows (not the
// others'), as an error ends a part reader.
class Slots {
public:
    // The slot of the next row, or -1 when the place takes no more rows. `all` becomes false
    // when this row is the one beyond the limit.
    int next(int limit, const char* table, qint32 key, bool& all)
    {
        if (m_stopped)
            return -1;
        if (m_taken >= limit) {
            stop(tooManyError(table, limit, key), all);
            return -1;
        }
        return m_taken++;
    }
    // Ends the place's rows at a failure of its own.
    void stop(const DbError& error, bool& all)
    {
        m_stopped = true;
        reportFailure(error);
        all = false;
    }

private:
    int m_taken = 0;
    bool m_stopped = false;
};

// text as TrimStr gives it, moved rather than copied when it has no blank at either end.
QString trimmed(QString&& text)
{
    if (text.startsWith(u' ') || text.endsWith(u' '))
        return TrimStr(text);
    return std::move(text);
}

// A column into a field, as the reader takes it: trimmed; trimmed and upper-cased; padded.
void take(const RawRun& r, int column, QString& field)
{
    if (std::optional<QString> text = r.text(column))
        field = trimmed(std::move(*text));
}

void takeUpper(const RawRun& r, int column, QString& field)
{
    if (std::optional<QString> text = r.text(column))
        field = UCaseStr(trimmed(std::move(*text)));
}

void takePadded(const RawRun& r, int column, QString& field, QString (*pad)(const QString&))
{
    if (std::optional<QString> text = r.text(column))
        field = pad(*text);
}

// The list values of one notice into the slots, from the first; empty values take no slot.
template <std::size_t N>
bool readList(Session& s, Stmt stmt, const char* table, qint32 key, std::array<QString, N>& values)
{
    return readRows(s, stmt, key, [&](RawRun& r) {
        std::size_t slot = 0;
        while (r.next()) {
            if (r.isEmpty(0))
                continue;
            if (slot >= N)
                tooMany(table, int(N), key);
            take(r, 0, values[slot++]);
        }
        return true;
    });
}

// The sites a reading needs, each read into its own place in the record: a site row and its
// points for every site key added. A notice's own site and its stations' sites were stored
// with neighbouring keys, so they are read by ranges of keys: one statement for the rows and
// one for the points of each range (rows of other notices' sites inside a range are passed
// over; a range never holds more than kGap keys in a row that were not asked for).
class SiteReads {
public:
    // geo (cleared) receives the site stored under key.
    void add(qint32 key, NtcGeo& geo) { m_places.push_back({key, &geo, {}}); }

    bool read(Session& s)
    {
        if (m_places.empty())
            return true;
        std::stable_sort(m_places.begin(), m_places.end(),
                         [](const Place& a, const Place& b) { return a.key < b.key; });
        std::vector<std::pair<qint32, qint32>> ranges;
        for (const Place& place : m_places) {
            if (!ranges.empty() && qint64(place.key) - ranges.back().second <= kGap)
                ranges.back().second = place.key;
            else
                ranges.push_back({place.key, place.key});
        }

        // A site row that fails fails all the sites it was read for, points included.
        const bool rowsRead = readPart([&] {
            for (const auto& [from, to] : ranges) {
                RawRun r(s, Stmt::ReadGeo);
                r.bindInt(":From", from);
                r.bindInt(":To", to);
                while (r.next()) {
                    for (Place& place : placesOf(r.key(0, "ktl_geo.geo_key"))) {
                        NtcGeo& geo = *place.geo;
                        geo.isSet = true;
                        takeUpper(r, 1, geo.geo_type);
                        take(r, 2, geo.ctry);
                        take(r, 3, geo.site_name);
                        take(r, 4, geo.zone_id);
                        take(r, 5, geo.radius);
                    }
                }
            }
            return true;
        });
        if (!rowsRead)
            return false;
        // The points, also of a site without a row; a site with too many keeps the first ones.
        return readPart([&] {
            bool all = true;
            for (const auto& [from, to] : ranges) {
                RawRun r(s, Stmt::ReadGeoPts);
                r.bindInt(":From", from);
                r.bindInt(":To", to);
                while (r.next()) {
                    const qint32 key = r.key(0, "ktl_geo_pt.geo_key");
                    for (Place& place : placesOf(key)) {
                        const int slot = place.points.next(kPointMax, "ktl_geo_pt", key, all);
                        if (slot < 0)
                            continue;
                        NtcPoint& pt = place.geo->pt[slot];
                        pt.isSet = true;
                        takePadded(r, 1, pt.long_deg, PadLeft3);
                        takePadded(r, 2, pt.long_min, PadLeft2Var);
                        takePadded(r, 3, pt.long_sec, PadLeft2Var);
                        take(r, 4, pt.long_ew);
                        takePadded(r, 5, pt.lat_deg, PadLeft2);
                        takePadded(r, 6, pt.lat_min, PadLeft2Var);
                        takePadded(r, 7, pt.lat_sec, PadLeft2Var);
                        take(r, 8, pt.lat_ns);
                        take(r, 9, pt.site_alt);
                    }
                }
            }
            return all;
        });
    }

private:
    static constexpr qint64 kGap = 16;

    struct Place {
        qint32 key;
        NtcGeo* geo;
        Slots points;
    };

    // The places of one key (m_places is sorted by key); none for a key not asked for.
    std::span<Place> placesOf(qint32 key)
    {
        const auto [b, e] = std::equal_range(m_places.begin(), m_places.end(), Place{key, nullptr, {}},
                                             [](const Place& a, const Place& b) { return a.key < b.key; });
        return {b, e};
    }

    std::vector<Place> m_places;
};

// The sections whose sectors or stations are read: each with the antenna number its rows are
// stored under, and how many it has taken.
struct SectionRows {
    qint32 antKey;
    NtcAntenna* ant;
    Slots rows;
};

// The sectors of the given sections, from one statement over the whole notice.
bool readSectors(Session& s, qint32 key, std::vector<SectionRows>& sections)
{
    if (sections.empty())
        return true;
    return readRows(s, Stmt::ReadRot, key, [&](RawRun& r) {
        bool all = true;
        while (r.next()) {
            for (SectionRows& section : sections) {
                if (!r.numberEquals(0, section.antKey))
                    continue;
                const int slot = section.rows.next(kRotMax, "ktl_rot", key, all);
                if (slot < 0)
                    continue;
                NtcRot& rot = section.ant->rot[slot];
                rot.isSet = true;
                take(r, 1, rot.azm_fr);
                take(r, 2, rot.azm_to);
            }
        }
        return all;
    });
}

// The stations of the given sections from ktl_rx (with noise temperatures) or ktl_tx, from one
// statement over the whole notice; their sites go to sites. A section's stations end at its
// sixteenth, at a station without a site key, or at a site key that is no whole number.
bool readStations(Session& s, bool rx, qint32 key, std::vector<SectionRows>& sections, SiteReads& sites)
{
    if (sections.empty())
        return true;
    const char* table = rx ? "ktl_rx" : "ktl_tx";
    return readRows(s, rx ? Stmt::ReadRx : Stmt::ReadTx, key, [&](RawRun& r) {
        bool all = true;
        while (r.next()) {
            for (SectionRows& section : sections) {
                if (!r.numberEquals(0, section.antKey))
                    continue;
                const int slot = section.rows.next(kStationMax, table, key, all);
                if (slot < 0)
                    continue;
                try {
                    if (r.isEmpty(1))
                        fail(kErrInvalidNull,
                             QStringLiteral("Invalid use of Null (%1.geo_key, notice %2)").arg(QLatin1String(table)).arg(key));
                    const qint32 geoKey = r.key(1, rx ? "ktl_rx.geo_key" : "ktl_tx.geo_key");
                    NtcStation& station = section.ant->stn[slot];
                    station.isSet = true;
                    if (rx)
                        take(r, 2, station.noise_temp);
                    sites.add(geoKey, station.geo);
                } catch (const DbFailure& f) {
                    section.rows.stop(f.error, all);
                }
            }
        }
        return all;
    });
}

// The sections of a notice with their sectors and stations; the stations' sites are added to
// sites, for the caller to read.
bool readSections(Session& s, qint32 key, const QString& stnType, Notice& ntc, SiteReads& sites)
{
    std::array<qint32, kAntennaMax> antKeys{};
    int count = 0;
    const bool sectionsRead = readRows(s, Stmt::ReadAntennas, key, [&](RawRun& r) {
        while (r.next()) {
            if (count >= kAntennaMax)
                tooMany("ktl_ant", kAntennaMax, key);
            const qint32 antKey = r.key(0, "ktl_ant.ant_key");
            NtcAntenna& ant = ntc.ant[count];
            ant.isSet = true;
            QString* const texts[] = {&ant.pwr_xyz, &ant.pwr_ant,  &ant.pwr_dbw,   &ant.pwr_eiv,
                                      &ant.ant_dir, &ant.azm_max_e, &ant.gain_max, &ant.gain_type,
                                      &ant.bmwdth,  &ant.ant_ref,  &ant.elev,      &ant.polar,
                                      &ant.hgt_agl, &ant.dist_max, &ant.pwr_dens};
            for (int i = 0; i < 15; ++i)
                take(r, i + 1, *texts[i]);
            // Exactly "TRUE" (no trimming, case counts) is a rotating antenna.
            ant.is_rot = r.text(16).value_or(QString()) == QLatin1String("TRUE") ? QStringLiteral("TRUE")
                                                                                   : QStringLiteral("FALSE");
            antKeys[count++] = antKey;
        }
        return true;
    });
    // A failure among the sections leaves them without sectors and stations.
    if (!sectionsRead)
        return false;

    // Each section's sectors and stations are those of its own stored antenna number.
    std::vector<SectionRows> rotating;
    std::vector<SectionRows> withStations;
    for (int j = 0; j < count; ++j) {
        if (antKeys[j] == 0)
            continue;
        if (ntc.ant[j].is_rot == QLatin1String("TRUE"))
            rotating.push_back({antKeys[j], &ntc.ant[j], {}});
        withStations.push_back({antKeys[j], &ntc.ant[j], {}});
    }
    bool complete = readSectors(s, key, rotating);
    const bool rx = !StationsInTxTable(stnType, ntc.notice_typ);
    return readStations(s, rx, key, withStations, sites) && complete;
}

bool readTarget(Session& s, qint32 key, Notice& ntc)
{
    return readRows(s, Stmt::ReadTarget, key, [&](RawRun& r) {
        if (!r.next())
            return true;
        NtcTarget& t = ntc.trg;
        t.isSet = true;
        // The target's classes and site kind keep their case.
        take(r, 0, t.trg_freq_assgn);
        takePadded(r, 1, t.trg_op_hh_fr, PadLeft4);
        takePadded(r, 2, t.trg_op_hh_to, PadLeft4);
        take(r, 3, t.trg_stn_cls);
        take(r, 4, t.trg_op_cls);
        take(r, 5, t.trg_emi_cls);
        take(r, 6, t.trg_bdwdth_cde);
        take(r, 7, t.trg_geo_type);
        take(r, 8, t.trg_zone_id);
        takePadded(r, 9, t.trg_long_deg, PadLeft3);
        take(r, 10, t.trg_long_ew);
        takePadded(r, 11, t.trg_long_min, PadLeft2Var);
        takePadded(r, 12, t.trg_long_sec, PadLeft2Var);
        takePadded(r, 13, t.trg_lat_deg, PadLeft2);
        take(r, 14, t.trg_lat_ns);
        takePadded(r, 15, t.trg_lat_min, PadLeft2Var);
        takePadded(r, 16, t.trg_lat_sec, PadLeft2Var);
        take(r, 17, t.trg_adm_ref_id);
        return true;
    });
}

bool readRmks(Session& s, qint32 key, Notice& ntc)
{
    return readRows(s, Stmt::ReadRmks, key, [&](RawRun& r) {
        if (r.next())
            take(r, 0, ntc.rmk_text);
        return true;
    });
}

bool readCoord(Session& s, qint32 key, Notice& ntc)
{
    return readRows(s, Stmt::ReadCoord, key, [&](RawRun& r) {
        int slot = 0;
        bool first = true;
        while (r.next()) {
            if (first) {
                ntc.coord.isSet = true;
                take(r, 0, ntc.coord.coord_prov);
                first = false;
            }
            if (r.isEmpty(1))
                continue;
            if (slot >= kCoordAdmMax)
                tooMany("ktl_coord", kCoordAdmMax, key);
            take(r, 1, ntc.coord.adm[slot++]);
        }
        return true;
    });
}

QString padLeft(const QString& s, int width)
{
    if (s.isEmpty() || s.size() >= width)
        return s;
    return QString(width - s.size(), u'0') + s;
}

} // namespace

bool StationsInTxTable(const QString& stnType, const QString& noticeTyp)
{
    if (stnType == QLatin1String("RX") || stnType == QLatin1String("TX"))
        return stnType == QLatin1String("RX");
    return noticeTyp == QLatin1String("T13");
}

QString PadLeft4(const QString& s) { return padLeft(s, 4); }
QString PadLeft3(const QString& s) { return padLeft(s, 3); }
QString PadLeft2(const QString& s) { return padLeft(s, 2); }
QString PadLeft2Var(const QString& s) { return padLeft(s, 2); }

NoticeReads::NoticeReads(const QString& db)
{
    try {
        m_reading = std::make_unique<ReadTransaction>(session(db));
    } catch (const DbFailure&) {
        // Not open: each read reports it.
    }
}

NoticeReads::~NoticeReads() = default;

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
        RawRun r(*s, Stmt::ReadMain);
        r.bindInt(":Key", key);
        if (!r.next())
            return NtcRead::NotFound;
        take(r, 0, ntc.fragment);
        take(r, 1, ntc.adm);
        take(r, 2, ntc.addr_code);
        take(r, 3, ntc.freq_assgn);
        takePadded(r, 4, ntc.op_hh_fr, PadLeft4);
        takePadded(r, 5, ntc.op_hh_to, PadLeft4);
        takeUpper(r, 6, ntc.stn_cls);
        takeUpper(r, 7, ntc.op_cls);
        take(r, 8, ntc.emi_cls);
        take(r, 9, ntc.bdwdth_cde);
        take(r, 10, ntc.freq_carr);
        take(r, 11, ntc.d_inuse);
        takeUpper(r, 12, ntc.notice_typ);
        take(r, 13, ntc.stn_id);
        takeUpper(r, 14, ntc.stn_type);
        takeUpper(r, 15, ntc.intent);
        take(r, 16, ntc.prov);
        takeUpper(r, 17, ntc.is_resub);
        take(r, 18, ntc.adm_ref_id);
        geoKey = r.key(19, "ktl_zarno.geo_key");
        take(r, 20, ntc.d_adm_ntc);
        targetKey = r.key(21, "ktl_zarno.Target");
        take(r, 22, ntc.band_pref);
        take(r, 23, ntc.freq_dev);
        take(r, 24, ntc.energy_dsp);
        take(r, 25, ntc.d_rcv);
        take(r, 26, ntc.d_updated);
        take(r, 27, ntc.src_update);
    } catch (const DbFailure& f) {
        reportFailure(f.error);
        return NtcRead::Failed;
    }

    // ReadTarget, ReadRmks, ReadAntennas (with ReadRot, ReadRxStations and ReadTxStations), ReadGeo,
    // ReadCallSign, ReadNatSrv, ReadOpAgcy and ReadCoord: the parts are read here, in one read.
    bool complete = true;
    // The notice's own site is read with its stations' sites, after the sections.
    SiteReads sites;
    if (geoKey != 0)
        sites.add(geoKey, ntc.geo);
    if (targetKey != 0)
        complete = readTarget(*s, targetKey, ntc) && complete;
    complete = readRmks(*s, key, ntc) && complete;
    complete = readSections(*s, key, ntc.stn_type, ntc, sites) && complete;
    complete = sites.read(*s) && complete;
    complete = readList(*s, Stmt::ReadCallSign, "ktl_call_sign", key, ntc.call_sign) && complete;
    complete = readList(*s, Stmt::ReadNatSrv, "ktl_nat_serv", key, ntc.nat_srv) && complete;
    complete = readList(*s, Stmt::ReadOpAgcy, "ktl_op_agcy", key, ntc.op_agcy) && complete;
    complete = readCoord(*s, key, ntc) && complete;
    return complete ? NtcRead::Complete : NtcRead::Partial;
}

} // namespace kn
