#include "records/notice.h"

namespace kn {

void ClearNtcMain(Notice& n)
{
    for (QString* f : {&n.fragment, &n.addr_code, &n.freq_assgn, &n.op_hh_fr, &n.op_hh_to,
                       &n.stn_cls, &n.op_cls, &n.emi_cls, &n.bdwdth_cde, &n.freq_carr,
                       &n.d_inuse, &n.stn_id, &n.intent, &n.prov, &n.is_resub, &n.adm_ref_id,
                       &n.d_adm_ntc, &n.band_pref, &n.freq_dev, &n.energy_dsp, &n.src_update,
                       &n.d_updated, &n.rmk_text})
        f->clear();
}

namespace {

// What ClearNtcExceptAnt clears but the site: the plain fields, the target, the three lists
// and the coordination.
void ClearPlainParts(Notice& n)
{
    ClearNtcMain(n);
    ClearNtcTarget(n.trg);
    for (auto* list : {&n.call_sign, &n.nat_srv, &n.op_agcy})
        for (QString& v : *list)
            v.clear();
    ClearNtcCoord(n.coord);
}

} // namespace

void ClearNtcExceptAnt(Notice& n)
{
    ClearPlainParts(n);
    ClearNtcGeo(n.geo);
}

void ClearNtc(Notice& n)
{
    ClearNtcExceptAnt(n);
    n.notice_typ.clear();
    n.stn_type.clear();
    for (NtcAntenna& a : n.ant)
        ClearNtcAntenna(a);
}

void ClearNtcAdm(Notice& n)
{
    n.adm.clear();
}

void ClearNtcRcvDate(Notice& n)
{
    n.d_rcv.clear();
}

void ClearNtcTarget(NtcTarget& t)
{
    t = NtcTarget{};
}

void ClearNtcPoint(NtcPoint& p)
{
    p = NtcPoint{};
}

namespace {

// A site's own fields and flag, an antenna section's own fields and flag (is_rot "FALSE").
void ClearGeoFields(NtcGeo& g)
{
    for (QString* f : {&g.geo_type, &g.ctry, &g.site_name, &g.zone_id, &g.radius})
        f->clear();
    g.isSet = false;
}

void ClearAntennaFields(NtcAntenna& a)
{
    for (QString* f : {&a.pwr_xyz, &a.pwr_ant, &a.pwr_dbw, &a.pwr_eiv, &a.ant_dir, &a.azm_max_e,
                       &a.gain_max, &a.gain_type, &a.bmwdth, &a.ant_ref, &a.elev, &a.polar,
                       &a.hgt_agl, &a.dist_max, &a.pwr_dens})
        f->clear();
    a.is_rot = QStringLiteral("FALSE");
    a.isSet = false;
}

} // namespace

void ClearNtcGeo(NtcGeo& g)
{
    ClearGeoFields(g);
    for (NtcPoint& p : g.pt)
        ClearNtcPoint(p);
}

void ClearNtcCoord(NtcCoord& c)
{
    c = NtcCoord{};
}

void ClearNtcRot(NtcRot& r)
{
    r = NtcRot{};
}

void ClearNtcStation(NtcStation& s)
{
    ClearNtcGeo(s.geo);
    s.noise_temp.clear();
    s.isSet = false;
}

void ClearNtcAntenna(NtcAntenna& a)
{
    ClearAntennaFields(a);
    for (NtcRot& r : a.rot)
        ClearNtcRot(r);
    for (NtcStation& s : a.stn)
        ClearNtcStation(s);
}

namespace {

// The site fields, and the points that were read (points are read without a site row too).
void ClearReadGeo(NtcGeo& g)
{
    ClearGeoFields(g);
    for (NtcPoint& p : g.pt) {
        if (p.isSet)
            ClearNtcPoint(p);
    }
}

} // namespace

void ClearNtcRead(Notice& n)
{
    ClearNtcAdm(n);
    ClearPlainParts(n);
    n.notice_typ.clear();
    n.stn_type.clear();
    ClearReadGeo(n.geo);
    for (NtcAntenna& a : n.ant) {
        if (!a.isSet)
            continue;
        ClearAntennaFields(a);
        for (NtcRot& r : a.rot) {
            if (r.isSet)
                ClearNtcRot(r);
        }
        for (NtcStation& s : a.stn) {
            if (s.isSet)
                ClearNtcStation(s);  // every point: the file gives a station's first point no flag of its own
        }
    }
}

QString StationTypeFor(const QString& noticeType)
{
    if (noticeType.isEmpty())
        return {};
    return noticeType == QLatin1String("T13") ? QStringLiteral("RX") : QStringLiteral("TX");
}

} // namespace kn
