#include "records/notice_writer.h"

#include "records/helpers.h"
#include "records/windows1252.h"

#include <QIODevice>

#include <algorithm>

namespace kn {

namespace {

const QString kAdd = QStringLiteral("ADD");
const QString kModify = QStringLiteral("MODIFY");
const QString kMultipoint = QStringLiteral("MULTIPOINT");

// Appends a tag line.
void Tag(QString& out, QLatin1StringView tag)
{
    out += tag;
    out += QLatin1StringView(kCrLf);
}

// Appends one field line. A reader splits fields at commas and line ends, so a value holding
// one (a comma typed on a screen, a line end read from a quoted field) would come back cut:
// such a line is written as one quoted field, which the reader takes whole. A quoted field
// cannot hold a double quote, so a value holding one stays unquoted, which keeps at least
// the text up to its first comma.
template <typename Head>
void FieldLine(QString& out, Head head, const QString& value)
{
    const bool quoted = !value.contains(u'"')
        && std::any_of(value.cbegin(), value.cend(),
                       [](QChar c) { return c == u',' || c == u'\r' || c == u'\n'; });
    if (quoted)
        out += u'"';
    out += head;
    out += value;
    if (quoted)
        out += u'"';
    out += QLatin1StringView(kCrLf);
}

template <typename KeyText>
void Key(QString& out, KeyText key, const QString& value)
{
    if (value.isEmpty())
        return;
    FieldLine(out, QString(key) + u'=', value);
}

// Widened to `width` with leading "0" when it has 1 to width-1 characters.
QString Widen(const QString& v, qsizetype width)
{
    return (!v.isEmpty() && v.size() < width) ? QString(width - v.size(), u'0') + v : v;
}

QString Coordinate(QChar sign, const QString& deg, const QString& min, const QString& sec)
{
    const QString digits = deg + Widen(min, 2) + Widen(sec, 2);
    return digits.isEmpty() ? QString() : sign + digits;
}

// "t_long" and "t_lat" of a point.
void PointLines(QString& out, const NtcPoint& p)
{
    Key(out, QLatin1StringView("t_long"), FormatLong(p.long_ew, p.long_deg, p.long_min, p.long_sec));
    Key(out, QLatin1StringView("t_lat"), FormatLat(p.lat_ns, p.lat_deg, p.lat_min, p.lat_sec));
}

template <std::size_t N>
QString ListLines(QLatin1StringView key, const std::array<QString, N>& list)
{
    QString out;
    for (const QString& v : list)
        Key(out, key, v);
    return out;
}

} // namespace

QString FormatKeyLine(const QString& key, const QString& value)
{
    QString out;
    Key(out, key, value);
    return out;
}

QString FormatRemarksLines(const QString& rmkText)
{
    QStringList pieces = rmkText.split(u';');
    if (pieces.last().isEmpty())
        pieces.removeLast();
    QString out;
    for (const QString& piece : pieces)
        FieldLine(out, QLatin1StringView("t_remarks = "), piece);
    return out;
}

QString HHMMToTime(const QString& h)
{
    switch (h.size()) {
    case 1: return QStringLiteral("00:0") + h;
    case 2: return QStringLiteral("00:") + h;
    case 3: return u'0' + h.left(1) + u':' + h.mid(1, 2);
    case 4: return h.left(2) + u':' + h.mid(2, 2);
    default: return {};
    }
}

QString FormatLong(const QString& ew, const QString& deg, const QString& min, const QString& sec)
{
    // Longitude degrees of more than three characters are left out.
    const QString d = deg.size() > 3 ? QString() : Widen(deg, 3);
    return Coordinate(ew == QLatin1String("E") ? u'+' : u'-', d, min, sec);
}

QString FormatLat(const QString& ns, const QString& deg, const QString& min, const QString& sec)
{
    return Coordinate(ns == QLatin1String("N") ? u'+' : u'-', Widen(deg, 2), min, sec);
}

QString DateToIso(const QString& dmy)
{
    QString year, month, day;
    SplitDottedDate(dmy, year, month, day);
    return year + u'-' + month + u'-' + day;
}

QString DateForFile(const QString& value)
{
    if (!ReadRegionalDate(value))
        return value;  // not a date: written as it stands
    return DateToIso(FormatDateDMY(value));
}

QString ElectTarget(const NtcTarget& t)
{
    QString out;
    Key(out, QLatin1StringView("t_trg_freq_assgn"), t.trg_freq_assgn);
    Key(out, QLatin1StringView("t_trg_stn_cls"), t.trg_stn_cls);
    Key(out, QLatin1StringView("t_trg_bdwdth_cde"), t.trg_bdwdth_cde);
    Key(out, QLatin1StringView("t_trg_emi_cls"), t.trg_emi_cls);
    Key(out, QLatin1StringView("t_trg_op_hh_fr"), HHMMToTime(t.trg_op_hh_fr));
    Key(out, QLatin1StringView("t_trg_op_hh_to"), HHMMToTime(t.trg_op_hh_to));
    Key(out, QLatin1StringView("t_trg_op_cls"), t.trg_op_cls);
    Key(out, QLatin1StringView("t_trg_zone_id"), t.trg_zone_id);
    Key(out, QLatin1StringView("t_trg_geo_type"), t.trg_geo_type);
    // Seconds are optional in the file: a position without them is still written.
    if (!t.trg_long_deg.isEmpty() && !t.trg_long_min.isEmpty() && !t.trg_long_ew.isEmpty())
        Key(out, QLatin1StringView("t_trg_long"),
            FormatLong(t.trg_long_ew, t.trg_long_deg, t.trg_long_min, t.trg_long_sec));
    if (!t.trg_lat_deg.isEmpty() && !t.trg_lat_min.isEmpty() && !t.trg_lat_ns.isEmpty())
        Key(out, QLatin1StringView("t_trg_lat"),
            FormatLat(t.trg_lat_ns, t.trg_lat_deg, t.trg_lat_min, t.trg_lat_sec));
    Key(out, QLatin1StringView("t_trg_adm_ref_id"), t.trg_adm_ref_id);
    return out;
}

QString ElectGeo(const NtcGeo& g)
{
    QString out;
    Key(out, QLatin1StringView("t_geo_type"), g.geo_type);
    Key(out, QLatin1StringView("t_site_name"), g.site_name);
    Key(out, QLatin1StringView("t_ctry"), g.ctry);
    Key(out, QLatin1StringView("t_radius"), g.radius);
    Key(out, QLatin1StringView("t_zone_id"), g.zone_id);
    if (g.pt[0].isSet) {
        PointLines(out, g.pt[0]);
        Key(out, QLatin1StringView("t_site_alt"), g.pt[0].site_alt);
    }
    return out;
}

QString ElectNatSrv(const Notice& ntc)
{
    return ListLines(QLatin1StringView("t_nat_srv"), ntc.nat_srv);
}

QString ElectCallSign(const Notice& ntc)
{
    return ListLines(QLatin1StringView("t_call_sign"), ntc.call_sign);
}

QString ElectOpAgcy(const Notice& ntc)
{
    return ListLines(QLatin1StringView("t_op_agcy"), ntc.op_agcy);
}

QString ElectCoord(const NtcCoord& coord)
{
    QString out;
    Tag(out, QLatin1StringView("<COORD>"));
    out += ListLines(QLatin1StringView("t_adm"), coord.adm);
    Tag(out, QLatin1StringView("</COORD>"));
    return out;
}

QString ElectPoints(const NtcGeo& g)
{
    QString out;
    for (const NtcPoint& p : g.pt) {
        if (!p.isSet)
            continue;
        Tag(out, QLatin1StringView("<POINT>"));
        PointLines(out, p);
        Tag(out, QLatin1StringView("</POINT>"));
    }
    return out;
}

QString ElectRxStation(const NtcStation& stn)
{
    QString out;
    Tag(out, QLatin1StringView("<RX_STATION>"));
    Key(out, QLatin1StringView("t_nois_tmp"), stn.noise_temp);
    if (stn.geo.geo_type != kMultipoint) {
        out += ElectGeo(stn.geo);
    } else {
        Key(out, QLatin1StringView("t_geo_type"), kMultipoint);
        out += ElectPoints(stn.geo);
    }
    Tag(out, QLatin1StringView("</RX_STATION>"));
    return out;
}

QString ElectTxStation(const NtcStation& stn)
{
    if (!stn.geo.isSet)
        return {};
    QString out;
    Tag(out, QLatin1StringView("<TX_STATION>"));
    if (stn.geo.geo_type != kMultipoint) {
        out += ElectGeo(stn.geo);
    } else {
        // Every point of a multipoint station, as a receiving one writes them; the site lines
        // before them carry its name and country, which a transmitting station keeps.
        NtcGeo site = stn.geo;
        site.pt[0].isSet = false;
        out += ElectGeo(site);
        out += ElectPoints(stn.geo);
    }
    Tag(out, QLatin1StringView("</TX_STATION>"));
    return out;
}

QString ElectAntenna(const NtcAntenna& a, const QString& noticeType)
{
    QString out;
    Tag(out, QLatin1StringView("<ANTENNA>"));
    Key(out, QLatin1StringView("t_pwr_xyz"), a.pwr_xyz);
    Key(out, QLatin1StringView("t_pwr_ant"), a.pwr_ant);
    Key(out, QLatin1StringView("t_pwr_dbw"), a.pwr_dbw);
    Key(out, QLatin1StringView("t_pwr_eiv"), a.pwr_eiv);
    Key(out, QLatin1StringView("t_pwr_dens"), a.pwr_dens);
    Key(out, QLatin1StringView("t_ant_dir"), a.ant_dir);
    Key(out, QLatin1StringView("t_azm_max_e"), a.azm_max_e);
    Key(out, QLatin1StringView("t_bmwdth"), a.bmwdth);
    Key(out, QLatin1StringView("t_gain_type"), a.gain_type);
    Key(out, QLatin1StringView("t_gain_max"), a.gain_max);
    Key(out, QLatin1StringView("t_ant_ref"), a.ant_ref);
    Key(out, QLatin1StringView("t_elev"), a.elev);
    Key(out, QLatin1StringView("t_polar"), a.polar);
    Key(out, QLatin1StringView("t_hgt_agl"), a.hgt_agl);
    Key(out, QLatin1StringView("t_dist_max"), a.dist_max);
    for (const NtcRot& r : a.rot) {
        if (!r.isSet)
            continue;
        Tag(out, QLatin1StringView("<ROTATIONAL>"));
        Key(out, QLatin1StringView("t_azm_fr"), r.azm_fr);
        Key(out, QLatin1StringView("t_azm_to"), r.azm_to);
        Tag(out, QLatin1StringView("</ROTATIONAL>"));
    }
    const bool transmitting = noticeType == QLatin1String("T13");
    for (const NtcStation& s : a.stn) {
        if (s.isSet)
            out += transmitting ? ElectTxStation(s) : ElectRxStation(s);
    }
    Tag(out, QLatin1StringView("</ANTENNA>"));
    return out;
}

QString ElectNotice(const Notice& n)
{
    QString out;
    out.reserve(2048);
    Tag(out, QLatin1StringView("<NOTICE>"));
    Key(out, QLatin1StringView("t_notice_type"), n.notice_typ);
    Key(out, QLatin1StringView("t_action"), n.intent);
    Key(out, QLatin1StringView("t_fragment"), n.fragment);
    if (n.intent != kAdd)
        out += ElectTarget(n.trg);
    if (n.intent == kAdd || n.intent == kModify) {
        Key(out, QLatin1StringView("t_addr_code"), n.addr_code);
        Key(out, QLatin1StringView("t_freq_assgn"), n.freq_assgn);
        if (n.geo.isSet)
            out += ElectGeo(n.geo);
        Key(out, QLatin1StringView("t_op_hh_fr"), HHMMToTime(n.op_hh_fr));
        Key(out, QLatin1StringView("t_op_hh_to"), HHMMToTime(n.op_hh_to));
        Key(out, QLatin1StringView("t_stn_cls"), n.stn_cls);
        Key(out, QLatin1StringView("t_op_cls"), n.op_cls);
        Key(out, QLatin1StringView("t_emi_cls"), n.emi_cls);
        Key(out, QLatin1StringView("t_bdwdth_cde"), n.bdwdth_cde);
        out += ElectNatSrv(n);
        Key(out, QLatin1StringView("t_freq_carr"), n.freq_carr);
        Key(out, QLatin1StringView("t_d_inuse"), DateForFile(n.d_inuse));
        Key(out, QLatin1StringView("t_d_adm_ntc"), DateForFile(n.d_adm_ntc));
        out += ElectCallSign(n);
        Key(out, QLatin1StringView("t_station_id"), n.stn_id);
        Key(out, QLatin1StringView("t_adm_ref_id"), n.adm_ref_id);
        if (n.notice_typ != QLatin1String("T14"))
            Key(out, QLatin1StringView("t_is_resub"), n.is_resub);
        Key(out, QLatin1StringView("t_band_pref"), n.band_pref);
        Key(out, QLatin1StringView("t_freq_dev"), n.freq_dev);
        Key(out, QLatin1StringView("t_energy_dsp"), n.energy_dsp);
        out += ElectOpAgcy(n);
        Key(out, QLatin1StringView("t_prov"), n.prov);
        if (!n.rmk_text.isEmpty())
            out += FormatRemarksLines(n.rmk_text);
        if (n.coord.isSet)
            out += ElectCoord(n.coord);
        for (const NtcAntenna& a : n.ant) {
            if (a.isSet)
                out += ElectAntenna(a, n.notice_typ);
        }
    }
    Tag(out, QLatin1StringView("</NOTICE>"));
    return out;
}

QString ElectHead(const Notice& ntc)
{
    QString out;
    Tag(out, QLatin1StringView("<HEAD>"));
    Key(out, QLatin1StringView("t_adm"), ntc.adm);
    Tag(out, QLatin1StringView("</HEAD>"));
    return out;
}

QString ElectTail(int count)
{
    // The count takes a sign position: a blank for zero or more.
    const QString number = count < 0 ? QString::number(count) : u' ' + QString::number(count);
    QString out;
    Tag(out, QLatin1StringView("<TAIL>"));
    out += QLatin1StringView("t_num_notices = ") + number + QLatin1StringView(kCrLf);
    Tag(out, QLatin1StringView("</TAIL>"));
    return out;
}

QByteArray EncodeNoticeText(const QString& text)
{
    return EncodeWindows1252(text);
}

NoticeTextWriter::NoticeTextWriter(QIODevice& out) : m_out(out) {}

bool NoticeTextWriter::write(const QByteArray& bytes)
{
    if (m_ok)
        m_ok = m_out.write(bytes) == bytes.size();
    return m_ok;
}

bool NoticeTextWriter::writeLine(const QString& text)
{
    return write(EncodeNoticeText(text + QLatin1StringView(kCrLf)));
}

bool NoticeTextWriter::writeBlock(const QString& block)
{
    return writeLine(block);
}

QString NoticeTextWriter::errorString() const
{
    return m_ok ? QString() : m_out.errorString();
}

} // namespace kn
