/*
 * Builds sample notices for the database tests, and turns a notice into "path=value" lines so that
 * failures show which fields differ. FullNotice fills every field and list through samplePoint and
 * sampleSite, which derive all their values from an integer seed. flatten walks the same structure
 * in a fixed order and skips empty values. difference compares two flattenings line by line, and
 * PrintTo hooks flatten into gtest so a failing check on notices prints their values.
 */
#pragma once
// Notices for the database tests, written in the form the reader gives back (upper-cased
// codes, padded hours and coordinates, shortest numbers), so a round trip is exact.

#include "records/notice.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <ostream>

namespace kn::test {

// Every set value of a notice as "path=value" lines, for readable failure output.
inline QStringList flatten(const Notice& n)
{
    QStringList out;
    // Skips empty values, so an unset field leaves no line; the joined values below always contain
    // their separators and so always produce a line.
    const auto add = [&out](const QString& path, const QString& value) {
        if (!value.isEmpty())
            out << path + u'=' + value;
    };
    // Emits a bare ".isSet" line only for a set flag, so a cleared flag shows up as a missing
    // line.
    const auto flag = [&out](const QString& path, bool set) {
        if (set)
            out << path + QStringLiteral(".isSet");
    };
    // Used both for the notice's own site and for each station's site; the path prefix keeps their
    // lines apart.
    const auto geo = [&](const QString& path, const NtcGeo& g) {
        flag(path, g.isSet);
        add(path + QStringLiteral(".geo_type"), g.geo_type);
        add(path + QStringLiteral(".ctry"), g.ctry);
        add(path + QStringLiteral(".site_name"), g.site_name);
        add(path + QStringLiteral(".zone_id"), g.zone_id);
        add(path + QStringLiteral(".radius"), g.radius);
        // Walks all kPointMax slots whether or not the geo type uses them, so stray values in
        // unused slots still show.
        for (int i = 0; i < kPointMax; ++i) {
            const NtcPoint& p = g.pt[i];
            const QString pp = path + QStringLiteral(".pt%1").arg(i);
            flag(pp, p.isSet);
            // The regex drops a string made only of slashes, which is what a point with no values
            // joins to, so empty points add no line; seed 1 with no altitude gives
            // "001/01/07/E/01/03/11/N/".
            add(pp, QStringList{p.long_deg, p.long_min, p.long_sec, p.long_ew, p.lat_deg, p.lat_min,
                                p.lat_sec, p.lat_ns, p.site_alt}.join(u'/').remove(QRegularExpression(QStringLiteral("^/+$"))));
        }
    };
    // All main fields go on one "|"-joined line, so a change to any of them shows as one "-" line
    // and one "+" line rather than by field name.
    add(QStringLiteral("main"), QStringList{n.fragment, n.adm, n.addr_code, n.freq_assgn, n.op_hh_fr,
        n.op_hh_to, n.stn_cls, n.op_cls, n.emi_cls, n.bdwdth_cde, n.freq_carr, n.d_inuse,
        n.notice_typ, n.stn_id, n.stn_type, n.intent, n.prov, n.is_resub, n.adm_ref_id,
        n.d_adm_ntc, n.band_pref, n.freq_dev, n.energy_dsp, n.d_rcv, n.src_update, n.d_updated}.join(u'|'));
    const NtcTarget& t = n.trg;
    flag(QStringLiteral("trg"), t.isSet);
    add(QStringLiteral("trg"), QStringList{t.trg_freq_assgn, t.trg_op_hh_fr, t.trg_op_hh_to,
        t.trg_stn_cls, t.trg_op_cls, t.trg_emi_cls, t.trg_bdwdth_cde, t.trg_geo_type,
        t.trg_zone_id, t.trg_long_deg, t.trg_long_min, t.trg_long_sec, t.trg_long_ew,
        t.trg_lat_deg, t.trg_lat_min, t.trg_lat_sec, t.trg_lat_ns, t.trg_adm_ref_id}.join(u'|'));
    geo(QStringLiteral("geo"), n.geo);
    flag(QStringLiteral("coord"), n.coord.isSet);
    // The coordination line always contains ":", so it appears even for an empty coordination
    // block.
    add(QStringLiteral("coord"), n.coord.coord_prov + u':' + QStringList(n.coord.adm.begin(), n.coord.adm.end()).join(u','));
    add(QStringLiteral("call_sign"), QStringList(n.call_sign.begin(), n.call_sign.end()).join(u','));
    add(QStringLiteral("nat_srv"), QStringList(n.nat_srv.begin(), n.nat_srv.end()).join(u','));
    add(QStringLiteral("op_agcy"), QStringList(n.op_agcy.begin(), n.op_agcy.end()).join(u','));
    add(QStringLiteral("rmk_text"), n.rmk_text);
    // Antenna, sector and station indices are part of each path, so equal values in different
    // slots never match each other.
    for (int a = 0; a < kAntennaMax; ++a) {
        const NtcAntenna& ant = n.ant[a];
        const QString ap = QStringLiteral("ant%1").arg(a);
        flag(ap, ant.isSet);
        add(ap, QStringList{ant.pwr_xyz, ant.pwr_ant, ant.pwr_dbw, ant.pwr_eiv, ant.ant_dir,
            ant.azm_max_e, ant.gain_max, ant.gain_type, ant.bmwdth, ant.ant_ref, ant.elev,
            ant.polar, ant.hgt_agl, ant.dist_max, ant.pwr_dens, ant.is_rot}.join(u'|'));
        // Every sector slot adds a line, because the "-" separator keeps the value non-empty.
        for (int r = 0; r < kRotMax; ++r) {
            flag(ap + QStringLiteral(".rot%1").arg(r), ant.rot[r].isSet);
            add(ap + QStringLiteral(".rot%1").arg(r), ant.rot[r].azm_fr + u'-' + ant.rot[r].azm_to);
        }
        for (int s = 0; s < kStationMax; ++s) {
            const QString sp = ap + QStringLiteral(".stn%1").arg(s);
            flag(sp, ant.stn[s].isSet);
            add(sp + QStringLiteral(".noise_temp"), ant.stn[s].noise_temp);
            geo(sp + QStringLiteral(".geo"), ant.stn[s].geo);
        }
    }
    // Lines follow the structure's order; difference does not depend on that order.
    return out;
}

// The lines of a that b lacks ("-") and of b that a lacks ("+").
inline QString difference(const Notice& a, const Notice& b)
{
    // Membership is tested with contains, so a line repeated on one side and present once on the
    // other is not reported; all "-" lines come before all "+" lines.
    const QStringList la = flatten(a), lb = flatten(b);
    QStringList out;
    for (const QString& l : la)
        if (!lb.contains(l))
            out << u'-' + l;
    for (const QString& l : lb)
        if (!la.contains(l))
            out << u'+' + l;
    return out.join(u'\n');
}

// Each coordinate is derived from seed and zero-padded to the reader's widths; seed 1 gives
// longitude 001 01 07 E and latitude 01 03 11 N.
inline NtcPoint samplePoint(int seed)
{
    NtcPoint p;
    p.isSet = true;
    // The modulo keeps longitude under 180, latitude under 90, and minutes and seconds under 60,
    // before padding to 3 or 2 digits.
    p.long_deg = QStringLiteral("%1").arg(seed % 180, 3, 10, QChar(u'0'));
    p.long_min = QStringLiteral("%1").arg(seed % 60, 2, 10, QChar(u'0'));
    p.long_sec = QStringLiteral("%1").arg((seed * 7) % 60, 2, 10, QChar(u'0'));
    // Odd seeds are east, and lat_ns is S only for multiples of 3, so seed 3 gives E and S.
    p.long_ew = seed % 2 ? QStringLiteral("E") : QStringLiteral("W");
    p.lat_deg = QStringLiteral("%1").arg(seed % 90, 2, 10, QChar(u'0'));
    p.lat_min = QStringLiteral("%1").arg((seed * 3) % 60, 2, 10, QChar(u'0'));
    p.lat_sec = QStringLiteral("%1").arg((seed * 11) % 60, 2, 10, QChar(u'0'));
    p.lat_ns = seed % 3 ? QStringLiteral("N") : QStringLiteral("S");
    return p;
}

// points must not exceed kPointMax, the size of pt; slots from points onward stay default.
inline NtcGeo sampleSite(int seed, int points)
{
    NtcGeo g;
    g.isSet = true;
    // More than one point makes the site a MULTIPOINT.
    g.geo_type = points > 1 ? QStringLiteral("MULTIPOINT") : QStringLiteral("POINT");
    g.ctry = QStringLiteral("C%1").arg(seed);
    g.site_name = QStringLiteral("SITE %1").arg(seed);
    // Site 1 gets radius "1" and site 1407 gets "7".
    g.radius = QStringLiteral("%1").arg(seed % 50);
    // Consecutive seeds per point alternate long_ew, so the points of one site always differ.
    for (int i = 0; i < points; ++i)
        g.pt[i] = samplePoint(seed + i);
    return g;
}

// Every field, every list full, 15 sections each with 6 sectors (every other section) and 15
// stations with their own sites. T13 stations carry no noise temperature (not stored for them).
inline Notice FullNotice(const QString& type, const QString& intent)
{
    Notice n;
    n.fragment = QStringLiteral("FRG");
    n.adm = QStringLiteral("ABC");
    n.addr_code = QStringLiteral("A");
    n.freq_assgn = QStringLiteral("123.45");
    n.op_hh_fr = QStringLiteral("0830");
    n.op_hh_to = QStringLiteral("2400");
    n.stn_cls = QStringLiteral("FX");
    n.op_cls = QStringLiteral("OC");
    n.emi_cls = QStringLiteral("8K00F3E");
    n.bdwdth_cde = QStringLiteral("8K0");
    n.freq_carr = QStringLiteral("123.4");
    n.d_inuse = QStringLiteral("03.07.2002");
    n.notice_typ = type;
    n.stn_id = QStringLiteral("ID 1");
    n.stn_type = StationTypeFor(type);
    n.intent = intent;
    n.prov = QStringLiteral("P1");
    n.is_resub = QStringLiteral("TRUE");
    n.adm_ref_id = QStringLiteral("REF-1");
    n.d_adm_ntc = QStringLiteral("01.02.2003");
    n.band_pref = QStringLiteral("BP");
    n.freq_dev = QStringLiteral("FD");
    n.energy_dsp = QStringLiteral("ED");
    n.d_rcv = QStringLiteral("2002-07-03");
    n.src_update = QStringLiteral("tester");
    n.d_updated = QStringLiteral("2024-01-01");
    // Only intents other than ADD carry a target; an ADD notice leaves trg empty and unset, which
    // flatten still lists as a bare "|" line.
    if (intent != QLatin1String("ADD")) {
        NtcTarget& t = n.trg;
        t.isSet = true;
        t.trg_freq_assgn = QStringLiteral("12.50");  // a text column: kept as written
        t.trg_op_hh_fr = QStringLiteral("0900");
        t.trg_op_hh_to = QStringLiteral("1700");
        t.trg_stn_cls = QStringLiteral("fx");  // the target's codes keep their case
        t.trg_op_cls = QStringLiteral("oc");
        t.trg_emi_cls = QStringLiteral("8K00F3E");
        t.trg_bdwdth_cde = QStringLiteral("8K0");
        t.trg_geo_type = QStringLiteral("point");
        t.trg_zone_id = QStringLiteral("Z1");
        t.trg_long_deg = QStringLiteral("012");
        t.trg_long_min = QStringLiteral("34");
        t.trg_long_sec = QStringLiteral("00");
        t.trg_long_ew = QStringLiteral("E");
        t.trg_lat_deg = QStringLiteral("05");
        t.trg_lat_min = QStringLiteral("07");
        t.trg_lat_sec = QStringLiteral("09");
        t.trg_lat_ns = QStringLiteral("S");
        t.trg_adm_ref_id = QStringLiteral("TRG-1");
    }
    // The notice site fills every point slot from seed 1, and only its first point gets an
    // altitude, so both a set and an empty site_alt go through the round trip.
    n.geo = sampleSite(1, kPointMax);
    n.geo.zone_id = QStringLiteral("ZN");
    n.geo.pt[0].site_alt = QStringLiteral("120");
    n.coord.isSet = true;
    n.coord.coord_prov = QStringLiteral("CP");
    // Every coordination administration and every list slot is filled, so the child tables receive
    // their largest row counts.
    for (int i = 0; i < kCoordAdmMax; ++i)
        n.coord.adm[i] = QStringLiteral("A%1").arg(i);
    for (int i = 0; i < kListMax; ++i) {
        n.call_sign[i] = QStringLiteral("CS%1").arg(i);
        n.nat_srv[i] = QStringLiteral("N%1").arg(i);
        // Agency codes are zero-padded to three digits, so slot 0 gets "001".
        n.op_agcy[i] = QStringLiteral("%1").arg(i + 1, 3, 10, QChar(u'0'));
    }
    // The remark holds ";" and ",", so the store and reread are tested with separators inside the
    // text.
    n.rmk_text = QStringLiteral("first remark;second, with comma;");
    for (int a = 0; a < kAntennaMax; ++a) {
        NtcAntenna& ant = n.ant[a];
        ant.isSet = true;
        // Pointers let one loop give each of these text fields a distinct "antenna.field" value;
        // for example, antenna 3's third field pwr_dbw gets "3.2".
        QString* const texts[] = {&ant.pwr_xyz, &ant.pwr_ant,  &ant.pwr_dbw,   &ant.pwr_eiv,
                                  &ant.ant_dir, &ant.azm_max_e, &ant.gain_max, &ant.gain_type,
                                  &ant.bmwdth,  &ant.ant_ref,  &ant.elev,      &ant.polar,
                                  &ant.hgt_agl, &ant.dist_max, &ant.pwr_dens};
        int f = 0;
        for (QString* t : texts)
            *t = QStringLiteral("%1.%2").arg(a).arg(f++);
        // Only even antennas rotate, with every sector set, and sector r spans r*10 to r*10+5
        // (sector 2 is 20-25); odd antennas keep is_rot and their sectors empty.
        if (a % 2 == 0) {
            ant.is_rot = QStringLiteral("TRUE");
            for (int r = 0; r < kRotMax; ++r)
                ant.rot[r] = {QStringLiteral("%1").arg(r * 10), QStringLiteral("%1").arg(r * 10 + 5), true};
        }
        for (int s = 0; s < kStationMax; ++s) {
            NtcStation& stn = ant.stn[s];
            stn.isSet = true;
            // Station sites use seed 100*a+s with 1 to kPointMax points, cycling with a+s, so
            // antenna 14 station 7 is "SITE 1407" and the point counts vary across stations.
            stn.geo = sampleSite(100 * a + s, 1 + (a + s) % kPointMax);
            // T13 stations keep an empty noise temperature so the round trip compares equal; other
            // types get 290+s.
            if (type != QLatin1String("T13"))
                stn.noise_temp = QStringLiteral("%1").arg(290 + s);
        }
    }
    return n;
}

} // namespace kn::test

namespace kn {
// Notices in test failures: their values, not their bytes.
inline void PrintTo(const Notice& n, std::ostream* os)
{
    *os << '\n' << qPrintable(test::flatten(n).join(u'\n'));
}
} // namespace kn
