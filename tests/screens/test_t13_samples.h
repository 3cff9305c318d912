/*
 * Builds T13 notices as plain records for the form and screen tests, with no database or widgets
 * involved. areaStation gives a station whose area kind is set and whose first point is flagged
 * but holds no coordinates. sampleT13 fills the own fields, and fills the target for every intent
 * but ADD. For SUPPRESS and WITHDRAW it also overwrites the own fields with the target's, so that
 * a fill-then-copy round trip compares equal. Each call returns a fresh record, so tests may edit
 * it and compare it against a second call.
 */
#pragma once
// T13 notices as the database reads them back, for the T13 screen tests: every field the
// screen shows filled, three antenna sections (a circle, zones, none), and fields the screen
// has no box for (call signs, the station identification, antenna characteristics beyond the
// powers, a point station).

#include "records/notice.h"
#include "t11_samples.h"

namespace kn::test {

// The first point is flagged set but left empty, which is how a zone stored by the screen looks:
// the copy tests expect pt[0].isSet with an empty long_deg.
inline NtcStation areaStation(const char* kind)
{
    NtcStation s;
    s.isSet = true;
    s.geo.isSet = true;
    s.geo.geo_type = QLatin1String(kind);
    s.geo.pt[0].isSet = true;
    return s;
}

// Defaults to MODIFY; the tests use sampleT13() with no argument as "the MODIFY notice".
inline Notice sampleT13(const QString& intent = QStringLiteral("MODIFY"))
{
    Notice n;
    n.adm = QStringLiteral("F");
    n.notice_typ = QStringLiteral("T13");
    n.stn_type = QStringLiteral("RX");
    // Shown reordered as day-month-year in TxtDateRcv, e.g. "2005-02-01" gives "01-02-2005".
    n.d_rcv = QStringLiteral("2005-02-01");
    n.intent = intent;
    n.fragment = QStringLiteral("NTFD_RR");
    n.is_resub = QStringLiteral("FALSE");
    // Split into the three date boxes: dNtcDD "9", dNtcMM "7", dNtcYY "2004".
    n.d_adm_ntc = QStringLiteral("2004-7-9");
    n.d_inuse = QStringLiteral("2003-12-1");
    n.rmk_text = QStringLiteral("First remark;Second remark");
    n.addr_code = QStringLiteral("AB");
    n.freq_carr = QStringLiteral("1234.6");
    n.nat_srv[0] = QStringLiteral("CV");
    n.nat_srv[1] = QStringLiteral("CP");
    n.op_agcy[0] = QStringLiteral("123");
    // No box shows these.
    n.stn_id = QStringLiteral("STATION 7");
    n.band_pref = QStringLiteral("B1");
    n.freq_dev = QStringLiteral("12");
    n.energy_dsp = QStringLiteral("3");
    n.call_sign[0] = QStringLiteral("CALL1");
    n.call_sign[1] = QStringLiteral("CALL2");
    n.src_update = QStringLiteral("someone");
    n.d_updated = QStringLiteral("01/01/2005");

    n.geo.isSet = true;
    n.geo.geo_type = QStringLiteral("POINT");
    n.geo.site_name = QStringLiteral("PARIS");
    n.geo.ctry = QStringLiteral("F");
    n.geo.pt[0] = point("2", "21", "8", "E", "48", "51", "24", "N");
    n.geo.pt[0].site_alt = QStringLiteral("35");

    n.coord.isSet = true;
    n.coord.coord_prov = QStringLiteral("PROV");
    n.coord.adm[0] = QStringLiteral("D");
    n.coord.adm[1] = QStringLiteral("I");
    // Index 10 is the eleventh administration, the one box cAdm11 shows.
    n.coord.adm[10] = QStringLiteral("SUI");

    // The comparison is exact, so a lowercase "modify" counts as neither own intent. Only ADD and
    // MODIFY get a provision; the copy tests expect none for a withdrawal.
    const bool own = intent == u"ADD" || intent == u"MODIFY";
    if (own)
        n.prov = QStringLiteral("RR11.9");
    n.adm_ref_id = QStringLiteral("REF-OWN");
    n.freq_assgn = QStringLiteral("1234.5");
    n.stn_cls = QStringLiteral("FB");
    n.op_cls = QStringLiteral("A");
    n.emi_cls = QStringLiteral("16K0F");
    n.bdwdth_cde = QStringLiteral("16K0");
    n.op_hh_fr = QStringLiteral("800");
    n.op_hh_to = QStringLiteral("1800");

    // ADD has no target at all, so the copy tests can check that trg.isSet stays false.
    if (intent != u"ADD") {
        NtcTarget& t = n.trg;
        t.isSet = true;
        t.trg_adm_ref_id = QStringLiteral("REF-TRG");
        t.trg_freq_assgn = QStringLiteral("1200");
        t.trg_stn_cls = QStringLiteral("FL");
        t.trg_emi_cls = QStringLiteral("8K50F");
        t.trg_bdwdth_cde = QStringLiteral("8K50");
        t.trg_op_cls = QStringLiteral("B");
        t.trg_op_hh_fr = QStringLiteral("0");
        t.trg_op_hh_to = QStringLiteral("2400");
        t.trg_long_deg = QStringLiteral("1");
        t.trg_long_min = QStringLiteral("2");
        t.trg_long_sec = QStringLiteral("3");
        t.trg_long_ew = QStringLiteral("W");
        t.trg_lat_deg = QStringLiteral("45");
        t.trg_lat_min = QStringLiteral("46");
        t.trg_lat_sec = QStringLiteral("47");
        t.trg_lat_ns = QStringLiteral("N");
        t.trg_geo_type = QStringLiteral("POINT");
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

    // Section 1: the four powers and more, a circle, and a point station no box shows.
    NtcAntenna& a = n.ant[0];
    a.isSet = true;
    a.pwr_xyz = QStringLiteral("X");
    a.pwr_ant = QStringLiteral("10");
    a.pwr_dbw = QStringLiteral("20");
    a.pwr_eiv = QStringLiteral("E");
    a.ant_dir = QStringLiteral("D");
    a.hgt_agl = QStringLiteral("40");
    a.is_rot = QStringLiteral("TRUE");
    a.rot[0].isSet = true;
    a.rot[0].azm_fr = QStringLiteral("10");
    a.rot[0].azm_to = QStringLiteral("90");
    // Station 0 is what the circle boxes show: radius 50, and the latitude seconds 46 and N appear
    // in RCLsec and RCNS.
    NtcStation& circle = a.stn[0] = areaStation("CIRCLE");
    circle.geo.radius = QStringLiteral("50");
    circle.geo.pt[0] = point("3", "4", "5", "E", "44", "45", "46", "N");
    circle.noise_temp = QStringLiteral("290");
    // Slot 1 holds a station with no box; the copy tests expect it unchanged after the circle is
    // written back.
    a.stn[1] = pointStation(1);

    // Section 2: zones at stations 0 and 2.
    NtcAntenna& b = n.ant[1];
    b.isSet = true;
    b.pwr_ant = QStringLiteral("11");
    // Zones sit at slots 0 and 2 with slot 1 empty, so the zone boxes read EUR, empty, AFR; each
    // box matches the slot with the same index.
    b.stn[0] = areaStation("ZONE");
    b.stn[0].geo.zone_id = QStringLiteral("EUR");
    b.stn[2] = areaStation("ZONE");
    b.stn[2].geo.zone_id = QStringLiteral("AFR");

    // Section 3: a power only.
    NtcAntenna& c = n.ant[2];
    c.isSet = true;
    // No stations here, so stepping to section 3 shows neither Circle nor Zone.
    c.pwr_ant = QStringLiteral("12");
    return n;
}

} // namespace kn::test
