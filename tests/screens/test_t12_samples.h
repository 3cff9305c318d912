/*
 * Builds the Notice fixtures the T12 screen tests store, open and compare after an update.
 * zoneStation supplies the zone stations of the first antenna section, and the point, circle and
 * multipoint helpers come from t11_samples.h. The intent argument decides which side is filled.
 * ADD and MODIFY fill the notice's own assignment fields, and every intent but ADD fills the
 * target block. For intents that fill only the target, the target is copied into the own fields.
 */
#pragma once
// A T12 notice as the screen shows it and copies it back: every field the screen shows filled,
// four antenna sections (zones with sectors, a circle, one multipoint station, none), and a
// few fields the screen has no box for.

#include "records/notice.h"
#include "t11_samples.h"

#include <QString>

namespace kn::test::t12samples {

// Marks the station, its location and its first point as set, but fills no coordinates, so the
// zone id is the only value the section carries.
inline NtcStation zoneStation(const char* zone)
{
    NtcStation s;
    s.isSet = true;
    s.geo.isSet = true;
    s.geo.geo_type = QStringLiteral("ZONE");
    s.geo.zone_id = QLatin1String(zone);
    s.geo.pt[0].isSet = true;
    return s;
}

// Own and target values agree where the screen makes them agree (a suppress or withdraw notice
// shows only the target), so that showing the notice and copying it back gives it again.
inline Notice sampleT12(const QString& intent = QStringLiteral("MODIFY"))
{
    Notice n;
    n.adm = QStringLiteral("F");
    n.notice_typ = QStringLiteral("T12");
    n.stn_type = QStringLiteral("TX");
    n.d_rcv = QStringLiteral("2005-02-01");
    n.intent = intent;
    n.fragment = QStringLiteral("NTFD_RR");
    // own is true only for ADD and MODIFY. For example, SUPPRESS gives false, which leaves prov
    // empty and makes the branch below copy the target values into the own fields.
    const bool own = intent == u"ADD" || intent == u"MODIFY";
    n.prov = own ? QStringLiteral("RR11.2") : QString();
    n.is_resub = QStringLiteral("FALSE");
    n.d_adm_ntc = QStringLiteral("2004-7-9");
    n.d_inuse = QStringLiteral("2003-12-1");
    n.rmk_text = QStringLiteral("First remark;Second remark");
    n.op_cls = QStringLiteral("A");        // no box shows these
    n.band_pref = QStringLiteral("B1");
    n.freq_dev = QStringLiteral("12");
    n.energy_dsp = QStringLiteral("3");
    n.src_update = QStringLiteral("someone");
    n.d_updated = QStringLiteral("01/01/2005");
    n.addr_code = QStringLiteral("AB");
    n.stn_id = QStringLiteral("STATION 7");
    // The leading space is kept on purpose. The screen shows a frequency like " 140" as "140", and
    // the tests compare the stored text after copying it back.
    n.freq_carr = QStringLiteral(" 150.6");
    n.call_sign[0] = QStringLiteral("CALL1");
    n.call_sign[1] = QStringLiteral("CALL2");
    n.nat_srv[0] = QStringLiteral("CV");
    n.op_agcy[0] = QStringLiteral("123");

    n.geo.isSet = true;
    n.geo.geo_type = QStringLiteral("POINT");
    n.geo.site_name = QStringLiteral("PARIS TOWER");
    n.geo.ctry = QStringLiteral("F");
    // Arguments run longitude degrees, minutes, seconds and E/W, then latitude degrees, minutes,
    // seconds and N/S. pt[1] gives the location a second point.
    n.geo.pt[0] = point("002", "21", "08", "E", "48", "51", "24", "N");
    n.geo.pt[0].site_alt = QStringLiteral("35");
    n.geo.pt[1] = point("003", "00", "00", "E", "49", "00", "00", "N");

    n.coord.isSet = true;
    n.coord.adm[0] = QStringLiteral("D");
    n.coord.adm[1] = QStringLiteral("SUI");
    // Indices 0, 1 and 10 are filled and the ones between are left empty, so the copy back must
    // keep the gaps.
    n.coord.adm[10] = QStringLiteral("Z");

    if (own) {
        n.adm_ref_id = QStringLiteral("REF-1");
        n.freq_assgn = QStringLiteral(" 150.5");
        n.stn_cls = QStringLiteral("FB");
        n.emi_cls = QStringLiteral("16K0F3E");
        n.bdwdth_cde = QStringLiteral("16K0");
        n.op_hh_fr = QStringLiteral("0000");
        n.op_hh_to = QStringLiteral("2400");
    }
    // MODIFY reaches this block as well as the one above, so it carries its own values and a
    // differing target, for example 150.5 against 140.
    if (intent != u"ADD") {
        n.trg.isSet = true;
        n.trg.trg_adm_ref_id = QStringLiteral("OLD-1");
        n.trg.trg_freq_assgn = QStringLiteral(" 140");
        n.trg.trg_stn_cls = QStringLiteral("ML");
        n.trg.trg_emi_cls = QStringLiteral("8K50F3E");
        n.trg.trg_bdwdth_cde = QStringLiteral("8K50");
        n.trg.trg_op_hh_fr = QStringLiteral("0600");
        n.trg.trg_op_hh_to = QStringLiteral("1800");
        n.trg.trg_long_deg = QStringLiteral("002");
        n.trg.trg_long_min = QStringLiteral("20");
        n.trg.trg_long_sec = QStringLiteral("00");
        n.trg.trg_long_ew = QStringLiteral("E");
        n.trg.trg_lat_deg = QStringLiteral("48");
        n.trg.trg_lat_min = QStringLiteral("50");
        n.trg.trg_lat_sec = QStringLiteral("00");
        n.trg.trg_lat_ns = QStringLiteral("N");
        n.trg.trg_op_cls = QStringLiteral("B");  // no box
        if (!own) {
            n.adm_ref_id = n.trg.trg_adm_ref_id;
            n.freq_assgn = n.trg.trg_freq_assgn;
            n.stn_cls = n.trg.trg_stn_cls;
            n.emi_cls = n.trg.trg_emi_cls;
            n.bdwdth_cde = n.trg.trg_bdwdth_cde;
            n.op_hh_fr = n.trg.trg_op_hh_fr;
            n.op_hh_to = n.trg.trg_op_hh_to;
            // Only the coordinates are copied. The hemisphere letters already set on pt[0] are E
            // and N, the same as the target's.
            NtcPoint& p = n.geo.pt[0];
            p.long_deg = n.trg.trg_long_deg;
            p.long_min = n.trg.trg_long_min;
            p.long_sec = n.trg.trg_long_sec;
            p.lat_deg = n.trg.trg_lat_deg;
            p.lat_min = n.trg.trg_lat_min;
            p.lat_sec = n.trg.trg_lat_sec;
        }
    }

    // Section 1: zones, a rotating antenna with two sectors.
    NtcAntenna& a = n.ant[0];
    a.isSet = true;
    a.pwr_xyz = QStringLiteral("X");
    a.pwr_ant = QStringLiteral("10");
    a.pwr_dbw = QStringLiteral("13");
    a.pwr_eiv = QStringLiteral("E");
    a.ant_dir = QStringLiteral("D");
    a.azm_max_e = QStringLiteral("90");
    a.bmwdth = QStringLiteral("30");
    a.gain_type = QStringLiteral("I");
    a.gain_max = QStringLiteral("12");
    a.ant_ref = QStringLiteral("REF ANT");
    a.elev = QStringLiteral("2");
    a.hgt_agl = QStringLiteral("30");
    a.dist_max = QStringLiteral("100");
    a.polar = QStringLiteral("H");  // no box
    a.is_rot = QStringLiteral("TRUE");
    // Each rotation entry holds two values and a set flag. Two entries give the rotating section
    // its two sectors.
    a.rot[0] = {QStringLiteral("10"), QStringLiteral("90"), true};
    a.rot[1] = {QStringLiteral("200"), QStringLiteral("300"), true};
    // The tests read Rzone2 as "AFR" and Rzone3 as "ASI", so the order of these three matters.
    a.stn[0] = zoneStation("EUR");
    a.stn[0].noise_temp = QStringLiteral("300");  // no box
    a.stn[1] = zoneStation("AFR");
    a.stn[2] = zoneStation("ASI");

    // Section 2: a circle.
    NtcAntenna& b = n.ant[1];
    b.isSet = true;
    b.is_rot = QStringLiteral("FALSE");
    b.pwr_xyz = QStringLiteral("Y");
    b.hgt_agl = QStringLiteral("12");
    // The radius "50" is the value the tests expect in the Rradius box after stepping to section
    // 2.
    b.stn[0] = circleStation("50", point("003", "10", "00", "E", "47", "05", "00", "N"));

    // Section 3: one multipoint station of three points.
    NtcAntenna& c = n.ant[2];
    c.isSet = true;
    c.is_rot = QStringLiteral("FALSE");
    c.pwr_xyz = QStringLiteral("Z");
    // The last point uses W and S, so both hemisphere letters of each axis travel through the
    // point boxes.
    c.stn[0] = multipointStation({point("001", "00", "00", "E", "45", "00", "00", "N"),
                                  point("001", "30", "00", "E", "45", "30", "00", "N"),
                                  point("002", "00", "00", "W", "46", "00", "00", "S")});
    // ant[3] is left unset, so stepping stops at section 3. The tests set it themselves when they
    // need a fourth section.
    return n;
}

} // namespace kn::test::t12samples
