#pragma once
// The notice record: one terrestrial assignment notice with its target, site, coordination,
// lists, antenna sections, rotational sectors and associated stations. Every data field is
// text (empty = absent); presence flags say which nested parts hold data.

#include <QString>

#include <array>

namespace kn {

inline constexpr int kListMax = 6;       // call signs, natures of service, operating agencies
inline constexpr int kAntennaMax = 15;   // antenna sections per notice
inline constexpr int kRotMax = 6;        // rotational sectors per antenna section
inline constexpr int kStationMax = 15;   // associated stations per antenna section
inline constexpr int kPointMax = 6;      // points per site or area
inline constexpr int kCoordAdmMax = 11;  // administrations per coordination

struct NtcTarget {
    bool isSet = false;
    QString trg_freq_assgn;
    QString trg_op_hh_fr;
    QString trg_op_hh_to;
    QString trg_stn_cls;
    QString trg_op_cls;
    QString trg_emi_cls;
    QString trg_bdwdth_cde;
    QString trg_geo_type;
    QString trg_zone_id;
    QString trg_long_deg;
    QString trg_long_min;
    QString trg_long_sec;
    QString trg_long_ew;
    QString trg_lat_deg;
    QString trg_lat_min;
    QString trg_lat_sec;
    QString trg_lat_ns;
    QString trg_adm_ref_id;
    bool operator==(const NtcTarget&) const = default;
};

struct NtcPoint {
    QString long_deg;
    QString long_ew;
    QString long_min;
    QString long_sec;
    QString lat_deg;
    QString lat_ns;
    QString lat_min;
    QString lat_sec;
    QString site_alt;
    bool isSet = false;
    bool operator==(const NtcPoint&) const = default;
};

struct NtcGeo {
    QString geo_type;
    QString ctry;
    QString site_name;
    QString zone_id;
    QString radius;
    std::array<NtcPoint, kPointMax> pt{};
    bool isSet = false;
    bool operator==(const NtcGeo&) const = default;
};

struct NtcCoord {
    QString coord_prov;
    std::array<QString, kCoordAdmMax> adm{};
    bool isSet = false;
    bool operator==(const NtcCoord&) const = default;
};

struct NtcRot {
    QString azm_fr;
    QString azm_to;
    bool isSet = false;
    bool operator==(const NtcRot&) const = default;
};

struct NtcStation {
    NtcGeo geo;
    QString noise_temp;
    bool isSet = false;
    bool operator==(const NtcStation&) const = default;
};

struct NtcAntenna {
    QString pwr_xyz;
    QString pwr_ant;
    QString pwr_dbw;
    QString pwr_eiv;
    QString ant_dir;
    QString azm_max_e;
    QString gain_max;
    QString gain_type;
    QString bmwdth;
    QString ant_ref;
    QString elev;
    QString polar;
    QString hgt_agl;
    QString dist_max;
    QString pwr_dens;
    QString is_rot = QStringLiteral("FALSE");
    std::array<NtcRot, kRotMax> rot{};
    std::array<NtcStation, kStationMax> stn{};
    bool isSet = false;
    bool operator==(const NtcAntenna&) const = default;
};

struct Notice {
    QString fragment;
    QString adm;
    QString addr_code;
    QString freq_assgn;
    QString op_hh_fr;
    QString op_hh_to;
    QString stn_cls;
    QString op_cls;
    QString emi_cls;
    QString bdwdth_cde;
    QString freq_carr;
    QString d_inuse;
    QString notice_typ;
    QString stn_id;
    QString stn_type;
    QString intent;
    QString prov;
    QString is_resub;
    QString adm_ref_id;
    QString d_adm_ntc;
    QString band_pref;
    QString freq_dev;
    QString energy_dsp;
    QString d_rcv;
    QString src_update;
    QString d_updated;
    NtcTarget trg;
    NtcGeo geo;
    NtcCoord coord;
    std::array<QString, kListMax> call_sign{};
    std::array<QString, kListMax> nat_srv{};
    std::array<QString, kListMax> op_agcy{};
    std::array<NtcAntenna, kAntennaMax> ant{};
    QString rmk_text;
    bool operator==(const Notice&) const = default;
};

// Clearing: every named text becomes empty, every named flag clear; is_rot becomes "FALSE".
void ClearNtc(Notice& ntc);           // all but adm and d_rcv
void ClearNtcExceptAnt(Notice& ntc);  // also keeps notice_typ, stn_type and the antenna sections
void ClearNtcMain(Notice& ntc);       // the 23 plain fields, no nested record
void ClearNtcAdm(Notice& ntc);
void ClearNtcRcvDate(Notice& ntc);
void ClearNtcTarget(NtcTarget& trg);
void ClearNtcGeo(NtcGeo& geo);
void ClearNtcPoint(NtcPoint& pt);
void ClearNtcCoord(NtcCoord& coord);
void ClearNtcAntenna(NtcAntenna& ant);
void ClearNtcRot(NtcRot& rot);
void ClearNtcStation(NtcStation& stn);

// Clears a record filled by ReadNtcFromDB or by NoticeReader::readNotice into a record that
// was clear (ClearNtcAdm and ClearNtc). There every antenna section, sector and station that
// holds anything has its flag set, and so has every point of the notice's own site; a
// station's points are cleared with it. Only the flagged parts are visited: the cost follows
// what was read, not the record's 350 KB. On such a record the result is that of ClearNtcAdm
// and then ClearNtc (d_rcv stays); any other record needs those two.
void ClearNtcRead(Notice& ntc);

// "RX" for a T13 notice, "TX" for any other type, empty when the type is empty.
QString StationTypeFor(const QString& noticeType);

} // namespace kn
