#pragma once
// T14 notices as the database reads them back, for the T14 screen tests: every field the screen
// shows filled, a circular receiving area, two antenna sections (the first with fields and a
// station the screen has no box for), and a few notice fields the screen has no box for.

#include "t11_samples.h"

namespace kn::test {

// The notice of the given intent. Own and target values agree where the screen makes them
// agree (a suppress or withdraw notice shows only the target), so that showing the notice and
// copying it back gives the notice again.
inline Notice sampleT14(const QString& intent = QStringLiteral("MODIFY"))
{
    Notice n;
    n.adm = QStringLiteral("XYZ");
    n.notice_typ = QStringLiteral("T14");
    n.stn_type = QStringLiteral("TX");
    n.d_rcv = QStringLiteral("2006-03-05");
    n.intent = intent;
    n.fragment = QStringLiteral("NTFD_RR");
    n.is_resub = QStringLiteral("FALSE");
    n.d_adm_ntc = QStringLiteral("2006-3-5");
    n.d_inuse = QStringLiteral("2007-12-1");
    n.rmk_text = QStringLiteral("First remark;Second remark");
    n.addr_code = QStringLiteral("AB");
    n.freq_carr = QStringLiteral("27.4");
    n.nat_srv[0] = QStringLiteral("CV");
    n.nat_srv[1] = QStringLiteral("CP");
    n.op_agcy[0] = QStringLiteral("123");
    // Fields no box shows.
    n.stn_id = QStringLiteral("STATION 7");
    n.op_cls = QStringLiteral("A");
    n.band_pref = QStringLiteral("B1");
    n.freq_dev = QStringLiteral("12");
    n.energy_dsp = QStringLiteral("3");
    n.src_update = QStringLiteral("someone");
    n.d_updated = QStringLiteral("01/01/2005");
    n.call_sign[0] = QStringLiteral("CALL1");
    n.geo.ctry = QStringLiteral("XYZ");
    n.coord.isSet = true;
    n.coord.coord_prov = QStringLiteral("PROV");
    n.coord.adm[0] = QStringLiteral("D");
    n.coord.adm[1] = QStringLiteral("I");
    n.coord.adm[10] = QStringLiteral("SUI");

    n.geo.isSet = true;
    n.geo.geo_type = QStringLiteral("CIRCLE");
    n.geo.radius = QStringLiteral("25");
    n.geo.pt[0] = point("013", "30", "00", "E", "44", "20", "00", "N");
    n.geo.pt[0].site_alt = QStringLiteral("35");
    const bool own = intent == u"ADD" || intent == u"MODIFY";
    if (own)
        n.prov = QStringLiteral("RR11.17");
    n.adm_ref_id = QStringLiteral("REF-OWN");
    n.freq_assgn = QStringLiteral("27.5");
    n.stn_cls = QStringLiteral("ML");
    n.emi_cls = QStringLiteral("8K50F3E");
    n.bdwdth_cde = QStringLiteral("8K50");
    n.op_hh_fr = QStringLiteral("0000");
    n.op_hh_to = QStringLiteral("2400");
    if (intent != u"ADD") {
        NtcTarget& t = n.trg;
        t.isSet = true;
        t.trg_adm_ref_id = QStringLiteral("REF-TRG");
        t.trg_freq_assgn = QStringLiteral("27.25");
        t.trg_stn_cls = QStringLiteral("FB");
        t.trg_emi_cls = QStringLiteral("16K0F3E");
        t.trg_bdwdth_cde = QStringLiteral("16K0");
        t.trg_op_hh_fr = QStringLiteral("0800");
        t.trg_op_hh_to = QStringLiteral("1800");
        t.trg_op_cls = QStringLiteral("B");  // no box shows it
        t.trg_geo_type = QStringLiteral("CIRCLE");
        t.trg_long_deg = QStringLiteral("001");
        t.trg_long_min = QStringLiteral("02");
        t.trg_long_sec = QStringLiteral("03");
        t.trg_long_ew = QStringLiteral("W");
        t.trg_lat_deg = QStringLiteral("45");
        t.trg_lat_min = QStringLiteral("46");
        t.trg_lat_sec = QStringLiteral("47");
        t.trg_lat_ns = QStringLiteral("N");
        if (!own) {
            // Only the target is shown: the copy gives the own fields the target's values.
            n.adm_ref_id = t.trg_adm_ref_id;
            n.freq_assgn = t.trg_freq_assgn;
            n.stn_cls = t.trg_stn_cls;
            n.emi_cls = t.trg_emi_cls;
            n.bdwdth_cde = t.trg_bdwdth_cde;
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

    NtcAntenna& a = n.ant[0];
    a.isSet = true;
    a.pwr_xyz = QStringLiteral("Y");
    a.pwr_ant = QStringLiteral("1");
    a.pwr_dbw = QStringLiteral("3");
    a.pwr_eiv = QStringLiteral("E");
    a.gain_type = QStringLiteral("I");
    a.gain_max = QStringLiteral("5");
    a.ant_dir = QStringLiteral("ND");  // no box shows these
    a.polar = QStringLiteral("V");
    a.stn[0] = circleStation("25", point("013", "30", "00", "E", "44", "20", "00", "N"));
    NtcAntenna& b = n.ant[1];
    b.isSet = true;
    b.pwr_xyz = QStringLiteral("X");
    b.gain_max = QStringLiteral("7");
    return n;
}

} // namespace kn::test
