#pragma once
// T11 notices as the database reads them back, for the screen tests: every field the screen
// shows filled, three antenna sections (points with sectors and a sixth-row station list, one
// multipoint station, none), and a few fields the screen has no box for.

#include "records/notice.h"

#include <QList>
#include <QString>

namespace kn::test {

inline NtcPoint point(const char* deg, const char* min, const char* sec, const char* ew,
                      const char* ldeg, const char* lmin, const char* lsec, const char* ns)
{
    NtcPoint p;
    p.long_deg = QLatin1String(deg);
    p.long_min = QLatin1String(min);
    p.long_sec = QLatin1String(sec);
    p.long_ew = QLatin1String(ew);
    p.lat_deg = QLatin1String(ldeg);
    p.lat_min = QLatin1String(lmin);
    p.lat_sec = QLatin1String(lsec);
    p.lat_ns = QLatin1String(ns);
    p.isSet = true;
    return p;
}

inline NtcStation pointStation(int i)
{
    NtcStation s;
    s.isSet = true;
    s.noise_temp = QString::number(100 + i);
    s.geo.isSet = true;
    s.geo.geo_type = QStringLiteral("POINT");
    s.geo.site_name = QStringLiteral("RX SITE %1").arg(i);
    s.geo.ctry = QStringLiteral("F");
    const QByteArray min = QByteArray::number(10 + i);
    s.geo.pt[0] = point("002", min.constData(), "30", "E", "48", min.constData(), "15", "N");
    return s;
}

// A station whose receiving area is a circle of the given radius about centre.
inline NtcStation circleStation(const char* radius, const NtcPoint& centre)
{
    NtcStation s;
    s.isSet = true;
    s.geo.isSet = true;
    s.geo.geo_type = QStringLiteral("CIRCLE");
    s.geo.radius = QLatin1String(radius);
    s.geo.pt[0] = centre;
    return s;
}

// A station whose receiving area is the multipoint of the given points.
inline NtcStation multipointStation(const QList<NtcPoint>& points)
{
    NtcStation s;
    s.isSet = true;
    s.geo.isSet = true;
    s.geo.geo_type = QStringLiteral("MULTIPOINT");
    for (qsizetype i = 0; i < points.size(); ++i)
        s.geo.pt[i] = points[i];
    return s;
}

// The notice of the given intent. Own and target values agree where the screen makes them
// agree (a suppress or withdraw notice shows only the target), so that showing the notice and
// copying it back gives the notice again.
inline Notice sampleT11(const QString& intent = QStringLiteral("MODIFY"))
{
    Notice n;
    n.adm = QStringLiteral("F");
    n.notice_typ = QStringLiteral("T11");
    n.stn_type = QStringLiteral("TX");
    n.d_rcv = QStringLiteral("2005-02-01");
    n.intent = intent;
    n.fragment = QStringLiteral("NTFD_RR");
    n.is_resub = QStringLiteral("FALSE");
    n.d_adm_ntc = QStringLiteral("2004-7-9");
    n.d_inuse = QStringLiteral("2003-12-1");
    n.rmk_text = QStringLiteral("First remark;Second remark");
    n.band_pref = QStringLiteral("B1");
    n.src_update = QStringLiteral("someone");
    n.d_updated = QStringLiteral("01/01/2005");
    n.addr_code = QStringLiteral("AB");
    n.stn_id = QStringLiteral("STATION 7");
    n.freq_carr = QStringLiteral("1234.6");
    n.freq_dev = QStringLiteral("12");
    n.energy_dsp = QStringLiteral("3");
    n.call_sign = {QStringLiteral("CALL1"), QStringLiteral("CALL2"), QStringLiteral("CALL3"),
                   QStringLiteral("CALL4"), QStringLiteral("CALL5"), QStringLiteral("CALL6")};
    n.nat_srv[0] = QStringLiteral("CV");
    n.nat_srv[1] = QStringLiteral("CP");
    n.op_agcy[0] = QStringLiteral("123");

    n.geo.isSet = true;
    n.geo.geo_type = QStringLiteral("POINT");
    n.geo.site_name = QStringLiteral("PARIS TOWER");
    n.geo.ctry = QStringLiteral("F");
    n.geo.pt[0] = point("002", "21", "08", "E", "48", "51", "24", "N");
    n.geo.pt[0].site_alt = QStringLiteral("35");
    n.geo.pt[1] = point("003", "00", "00", "E", "49", "00", "00", "N");  // no box shows it

    n.coord.isSet = true;
    n.coord.coord_prov = QStringLiteral("PROV");
    n.coord.adm[0] = QStringLiteral("D");
    n.coord.adm[1] = QStringLiteral("I");
    n.coord.adm[10] = QStringLiteral("SUI");  // no box shows the eleventh

    const bool own = intent == u"ADD" || intent == u"MODIFY";
    if (own)
        n.prov = QStringLiteral("RR11.2");
    n.adm_ref_id = QStringLiteral("REF-OWN");
    n.freq_assgn = QStringLiteral("1234.5");
    n.stn_cls = QStringLiteral("FX");
    n.emi_cls = QStringLiteral("16K0F3E");
    n.bdwdth_cde = QStringLiteral("16K0");
    n.op_cls = QStringLiteral("A");
    n.op_hh_fr = QStringLiteral("0800");
    n.op_hh_to = QStringLiteral("1800");

    if (intent != u"ADD") {
        NtcTarget& t = n.trg;
        t.isSet = true;
        t.trg_adm_ref_id = QStringLiteral("REF-TRG");
        t.trg_freq_assgn = QStringLiteral("1200");
        t.trg_stn_cls = QStringLiteral("FB");
        t.trg_emi_cls = QStringLiteral("8K50F3E");
        t.trg_bdwdth_cde = QStringLiteral("8K50");
        t.trg_op_cls = QStringLiteral("B");
        t.trg_op_hh_fr = QStringLiteral("0000");
        t.trg_op_hh_to = QStringLiteral("2400");
        t.trg_long_deg = QStringLiteral("001");
        t.trg_long_min = QStringLiteral("02");
        t.trg_long_sec = QStringLiteral("03");
        t.trg_long_ew = QStringLiteral("W");
        t.trg_lat_deg = QStringLiteral("45");
        t.trg_lat_min = QStringLiteral("46");
        t.trg_lat_sec = QStringLiteral("47");
        t.trg_lat_ns = QStringLiteral("N");
        t.trg_geo_type = QStringLiteral("POINT");  // no box shows it
        if (!own) {
            // Only the target is shown: the copy gives the own fields the target's values.
            n.adm_ref_id = t.trg_adm_ref_id;
            n.freq_assgn = t.trg_freq_assgn;
            n.stn_cls = t.trg_stn_cls;
            n.emi_cls = t.trg_emi_cls;
            n.bdwdth_cde = t.trg_bdwdth_cde;
            n.op_cls = t.trg_op_cls;
            n.op_hh_fr = t.trg_op_hh_fr;
            n.op_hh_to = t.trg_op_hh_to;
            NtcPoint& p = n.geo.pt[0];
            p.long_deg = t.trg_long_deg;
            p.long_min = t.trg_long_min;
            p.long_sec = t.trg_long_sec;
            p.long_ew = t.trg_long_ew;
            p.lat_deg = t.trg_lat_deg;
            p.lat_min = t.trg_lat_min;
            p.lat_sec = t.trg_lat_sec;
            p.lat_ns = t.trg_lat_ns;
        }
    }

    // Section 1: every antenna field, three sectors, eight point stations (three in row 6).
    NtcAntenna& a = n.ant[0];
    a.isSet = true;
    a.pwr_xyz = QStringLiteral("X");
    a.pwr_ant = QStringLiteral("10");
    a.pwr_dbw = QStringLiteral("20");
    a.pwr_eiv = QStringLiteral("E");
    a.pwr_dens = QStringLiteral("-30");
    a.ant_dir = QStringLiteral("D");
    a.azm_max_e = QStringLiteral("90");
    a.bmwdth = QStringLiteral("15");
    a.gain_type = QStringLiteral("I");
    a.gain_max = QStringLiteral("25");
    a.ant_ref = QStringLiteral("REF");
    a.elev = QStringLiteral("2");
    a.polar = QStringLiteral("H");
    a.hgt_agl = QStringLiteral("40");
    a.dist_max = QStringLiteral("50");
    a.is_rot = QStringLiteral("TRUE");
    for (int i = 0; i < 3; ++i) {
        a.rot[i].isSet = true;
        a.rot[i].azm_fr = QString::number(10 * i);
        a.rot[i].azm_to = QString::number(10 * i + 5);
    }
    for (int i = 0; i < 8; ++i)
        a.stn[i] = pointStation(i);

    // Section 2: one multipoint station of six points.
    NtcAntenna& b = n.ant[1];
    b.isSet = true;
    b.pwr_ant = QStringLiteral("11");
    b.azm_max_e = QStringLiteral("180");
    QList<NtcPoint> points;
    for (int p = 0; p < 6; ++p) {
        const QByteArray min = QByteArray::number(20 + p);
        points << point("004", min.constData(), "00", "E", "44", min.constData(), "00", "N");
    }
    b.stn[0] = multipointStation(points);
    b.stn[0].noise_temp = QStringLiteral("290");

    // Section 3: antenna fields only.
    NtcAntenna& c = n.ant[2];
    c.isSet = true;
    c.pwr_ant = QStringLiteral("12");
    return n;
}

} // namespace kn::test
