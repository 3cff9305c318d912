#include "records/notice_writer.h"

#include "records/helpers.h"
#include "records/windows1252.h"

#include <QDate>
#include <QIODevice>
#include <QVarLengthArray>

namespace kn {

// Every block is built by appending to one text: no line, value or piece of a notice becomes
// a text of its own, so formatting a notice allocates once (its block). The converted values
// (hours, coordinates) are composed in a small buffer on the stack.

namespace {

const QString kAdd = QStringLiteral("ADD");
const QString kModify = QStringLiteral("MODIFY");
constexpr QLatin1StringView kMultipoint("MULTIPOINT");
constexpr QLatin1StringView kLineEnd(kCrLf);

// A value composed of a few pieces, kept on the stack when short.
using Composed = QVarLengthArray<QChar, 32>;

void Append(Composed& v, QStringView piece)
{
    v.append(piece.data(), piece.size());
}

// Appends piece widened to `width` with leading "0" when it has 1 to width-1 characters.
void AppendWidened(Composed& v, QStringView piece, qsizetype width)
{
    for (qsizetype i = piece.isEmpty() ? width : piece.size(); i < width; ++i)
        v.append(QChar(u'0'));
    Append(v, piece);
}

QStringView View(const Composed& v)
{
    return QStringView(v.constData(), v.size());
}

// Appends a tag line.
void Tag(QString& out, QLatin1StringView tag)
{
    out += tag;
    out += kLineEnd;
}

// A reader splits fields at commas and line ends, so a value holding one (a comma typed on a
// screen, a line end read from a quoted field) would come back cut: such a line is written as
// one quoted field, which the reader takes whole. A quoted field cannot hold a double quote,
// so a value holding one stays unquoted, which keeps at least the text up to its first comma.
bool NeedsQuotes(QStringView value)
{
    bool separator = false;
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if (u == u'"')
            return false;
        separator = separator || u == u',' || u == u'\r' || u == u'\n';
    }
    return separator;
}

// Appends one field line: the pieces of its head (the key and "=", or the remarks head) and
// the value.
template <typename... Head>
void FieldLine(QString& out, QStringView value, Head... head)
{
    const bool quoted = NeedsQuotes(value);
    if (quoted)
        out += u'"';
    ((out += head), ...);
    out += value;
    if (quoted)
        out += u'"';
    out += kLineEnd;
}

// Appends a key line, "key=value", unless the value is empty.
void Key(QString& out, QLatin1StringView key, QStringView value)
{
    if (!value.isEmpty())
        FieldLine(out, value, key, u'=');
}

// Stored hours as written, by length (see HHMMToTime); empty for any other length.
void ComposeTime(Composed& v, QStringView h)
{
    switch (h.size()) {
    case 1: Append(v, u"00:0"); Append(v, h); break;
    case 2: Append(v, u"00:"); Append(v, h); break;
    case 3: v.append(QChar(u'0')); v.append(h[0]); v.append(QChar(u':')); Append(v, h.mid(1, 2)); break;
    case 4: Append(v, h.first(2)); v.append(QChar(u':')); Append(v, h.mid(2, 2)); break;
    default: break;
    }
}

// Sign, degrees widened to degWidth (longitude degrees of more than three characters left
// out), minutes and seconds widened to 2; nothing at all when there are no digits.
void ComposeCoordinate(Composed& v, QChar sign, QStringView deg, qsizetype degWidth, QStringView min, QStringView sec)
{
    const qsizetype start = v.size();
    v.append(sign);
    AppendWidened(v, deg, degWidth);
    AppendWidened(v, min, 2);
    AppendWidened(v, sec, 2);
    if (v.size() == start + 1)
        v.resize(start);
}

void ComposeLong(Composed& v, QStringView ew, QStringView deg, QStringView min, QStringView sec)
{
    ComposeCoordinate(v, ew == u"E" ? u'+' : u'-', deg.size() > 3 ? QStringView() : deg, 3, min, sec);
}

void ComposeLat(Composed& v, QStringView ns, QStringView deg, QStringView min, QStringView sec)
{
    ComposeCoordinate(v, ns == u"N" ? u'+' : u'-', deg, 2, min, sec);
}

void TimeLine(QString& out, QLatin1StringView key, const QString& hhmm)
{
    Composed v;
    ComposeTime(v, hhmm);
    Key(out, key, View(v));
}

// "t_long" and "t_lat" of a point.
void PointLines(QString& out, const NtcPoint& p)
{
    Composed v;
    ComposeLong(v, p.long_ew, p.long_deg, p.long_min, p.long_sec);
    Key(out, QLatin1StringView("t_long"), View(v));
    v.clear();
    ComposeLat(v, p.lat_ns, p.lat_deg, p.lat_min, p.lat_sec);
    Key(out, QLatin1StringView("t_lat"), View(v));
}

// Year-month-day written as it stands: four digits (a thousand or more), two and two, a
// real date. It reads back to itself whatever the regional settings, whose date separator is
// never a digit, so it needs no round through them.
bool IsPlainIsoDate(const QString& v)
{
    if (v.size() != 10 || v[4] != u'-' || v[7] != u'-' || v[0] == u'0')
        return false;
    int n[3] = {};
    int part = 0;
    for (qsizetype i = 0; i < 10; ++i) {
        if (i == 4 || i == 7) {
            ++part;
            continue;
        }
        const char16_t c = v[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        n[part] = n[part] * 10 + (c - u'0');
    }
    return QDate::isValid(n[0], n[1], n[2]);
}

void DateLine(QString& out, QLatin1StringView key, const QString& value)
{
    if (value.isEmpty())
        return;
    if (IsPlainIsoDate(value))
        Key(out, key, value);
    else
        Key(out, key, DateForFile(value));
}

// ElectNatSrv, ElectCallSign, ElectOpAgcy: one key line per entry of the list.
template <std::size_t N>
void ListLines(QString& out, QLatin1StringView key, const std::array<QString, N>& list)
{
    for (const QString& v : list)
        Key(out, key, v);
}

void RemarksLines(QString& out, QStringView rmkText)
{
    // Every piece between ";" is a remark, an empty one too, but not an empty last piece.
    qsizetype start = 0;
    for (;;) {
        const qsizetype semicolon = rmkText.indexOf(u';', start);
        const QStringView piece = rmkText.sliced(start, (semicolon < 0 ? rmkText.size() : semicolon) - start);
        if (semicolon < 0) {
            if (!piece.isEmpty())
                FieldLine(out, piece, QLatin1StringView("t_remarks = "));
            return;
        }
        FieldLine(out, piece, QLatin1StringView("t_remarks = "));
        start = semicolon + 1;
    }
}

void TargetLines(QString& out, const NtcTarget& t)
{
    Key(out, QLatin1StringView("t_trg_freq_assgn"), t.trg_freq_assgn);
    Key(out, QLatin1StringView("t_trg_stn_cls"), t.trg_stn_cls);
    Key(out, QLatin1StringView("t_trg_bdwdth_cde"), t.trg_bdwdth_cde);
    Key(out, QLatin1StringView("t_trg_emi_cls"), t.trg_emi_cls);
    TimeLine(out, QLatin1StringView("t_trg_op_hh_fr"), t.trg_op_hh_fr);
    TimeLine(out, QLatin1StringView("t_trg_op_hh_to"), t.trg_op_hh_to);
    Key(out, QLatin1StringView("t_trg_op_cls"), t.trg_op_cls);
    Key(out, QLatin1StringView("t_trg_zone_id"), t.trg_zone_id);
    Key(out, QLatin1StringView("t_trg_geo_type"), t.trg_geo_type);
    // Seconds are optional in the file: a position without them is still written.
    Composed v;
    if (!t.trg_long_deg.isEmpty() && !t.trg_long_min.isEmpty() && !t.trg_long_ew.isEmpty()) {
        ComposeLong(v, t.trg_long_ew, t.trg_long_deg, t.trg_long_min, t.trg_long_sec);
        Key(out, QLatin1StringView("t_trg_long"), View(v));
    }
    if (!t.trg_lat_deg.isEmpty() && !t.trg_lat_min.isEmpty() && !t.trg_lat_ns.isEmpty()) {
        v.clear();
        ComposeLat(v, t.trg_lat_ns, t.trg_lat_deg, t.trg_lat_min, t.trg_lat_sec);
        Key(out, QLatin1StringView("t_trg_lat"), View(v));
    }
    Key(out, QLatin1StringView("t_trg_adm_ref_id"), t.trg_adm_ref_id);
}

// ElectGeo: the site lines; the first point's lines too unless the points follow as blocks of
// their own.
void GeoLines(QString& out, const NtcGeo& g, bool firstPoint = true)
{
    Key(out, QLatin1StringView("t_geo_type"), g.geo_type);
    Key(out, QLatin1StringView("t_site_name"), g.site_name);
    Key(out, QLatin1StringView("t_ctry"), g.ctry);
    Key(out, QLatin1StringView("t_radius"), g.radius);
    Key(out, QLatin1StringView("t_zone_id"), g.zone_id);
    if (firstPoint && g.pt[0].isSet) {
        PointLines(out, g.pt[0]);
        Key(out, QLatin1StringView("t_site_alt"), g.pt[0].site_alt);
    }
}

void CoordBlock(QString& out, const NtcCoord& coord)
{
    Tag(out, QLatin1StringView("<COORD>"));
    Key(out, QLatin1StringView("t_coord_prov"), coord.coord_prov);
    ListLines(out, QLatin1StringView("t_adm"), coord.adm);
    Tag(out, QLatin1StringView("</COORD>"));
}

// ElectPoints: the point blocks of a multipoint site.
void PointBlocks(QString& out, const NtcGeo& g)
{
    for (const NtcPoint& p : g.pt) {
        if (!p.isSet)
            continue;
        Tag(out, QLatin1StringView("<POINT>"));
        PointLines(out, p);
        Tag(out, QLatin1StringView("</POINT>"));
    }
}

void RxStationBlock(QString& out, const NtcStation& stn)
{
    Tag(out, QLatin1StringView("<RX_STATION>"));
    Key(out, QLatin1StringView("t_nois_tmp"), stn.noise_temp);
    if (stn.geo.geo_type != kMultipoint) {
        GeoLines(out, stn.geo);
    } else {
        Key(out, QLatin1StringView("t_geo_type"), stn.geo.geo_type);  // "MULTIPOINT"
        PointBlocks(out, stn.geo);
    }
    Tag(out, QLatin1StringView("</RX_STATION>"));
}

void TxStationBlock(QString& out, const NtcStation& stn)
{
    if (!stn.geo.isSet)
        return;
    Tag(out, QLatin1StringView("<TX_STATION>"));
    if (stn.geo.geo_type != kMultipoint) {
        GeoLines(out, stn.geo);
    } else {
        // Every point of a multipoint station, as a receiving one writes them; the site lines
        // before them carry its name and country, which a transmitting station keeps.
        GeoLines(out, stn.geo, /*firstPoint=*/false);
        PointBlocks(out, stn.geo);
    }
    Tag(out, QLatin1StringView("</TX_STATION>"));
}

void AntennaBlock(QString& out, const NtcAntenna& a, bool transmitting)
{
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
    for (const NtcStation& s : a.stn) {
        if (!s.isSet)
            continue;
        if (transmitting)
            TxStationBlock(out, s);
        else
            RxStationBlock(out, s);
    }
    Tag(out, QLatin1StringView("</ANTENNA>"));
}

// Runs append on a new text and returns it.
template <typename F>
QString Built(F&& append)
{
    QString out;
    append(out);
    return out;
}

} // namespace

QString FormatKeyLine(const QString& key, const QString& value)
{
    if (value.isEmpty())
        return {};
    QString out;
    FieldLine(out, value, key, u'=');
    return out;
}

QString FormatRemarksLines(const QString& rmkText)
{
    return Built([&](QString& out) { RemarksLines(out, rmkText); });
}

QString HHMMToTime(const QString& h)
{
    Composed v;
    ComposeTime(v, h);
    return View(v).toString();
}

QString FormatLong(const QString& ew, const QString& deg, const QString& min, const QString& sec)
{
    Composed v;
    ComposeLong(v, ew, deg, min, sec);
    return View(v).toString();
}

QString FormatLat(const QString& ns, const QString& deg, const QString& min, const QString& sec)
{
    Composed v;
    ComposeLat(v, ns, deg, min, sec);
    return View(v).toString();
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
    return Built([&](QString& out) { TargetLines(out, t); });
}

QString ElectCoord(const NtcCoord& coord)
{
    return Built([&](QString& out) { CoordBlock(out, coord); });
}

QString ElectRxStation(const NtcStation& stn)
{
    return Built([&](QString& out) { RxStationBlock(out, stn); });
}

QString ElectTxStation(const NtcStation& stn)
{
    return Built([&](QString& out) { TxStationBlock(out, stn); });
}

QString ElectAntenna(const NtcAntenna& a, const QString& noticeType)
{
    return Built([&](QString& out) { AntennaBlock(out, a, noticeType == QLatin1String("T13")); });
}

QString ElectNotice(const Notice& n)
{
    QString out;
    out.reserve(4096);
    Tag(out, QLatin1StringView("<NOTICE>"));
    Key(out, QLatin1StringView("t_notice_type"), n.notice_typ);
    Key(out, QLatin1StringView("t_action"), n.intent);
    Key(out, QLatin1StringView("t_fragment"), n.fragment);
    if (n.intent != kAdd)
        TargetLines(out, n.trg);
    if (n.intent == kAdd || n.intent == kModify) {
        Key(out, QLatin1StringView("t_addr_code"), n.addr_code);
        Key(out, QLatin1StringView("t_freq_assgn"), n.freq_assgn);
        if (n.geo.isSet)
            GeoLines(out, n.geo);
        TimeLine(out, QLatin1StringView("t_op_hh_fr"), n.op_hh_fr);
        TimeLine(out, QLatin1StringView("t_op_hh_to"), n.op_hh_to);
        Key(out, QLatin1StringView("t_stn_cls"), n.stn_cls);
        Key(out, QLatin1StringView("t_op_cls"), n.op_cls);
        Key(out, QLatin1StringView("t_emi_cls"), n.emi_cls);
        Key(out, QLatin1StringView("t_bdwdth_cde"), n.bdwdth_cde);
        ListLines(out, QLatin1StringView("t_nat_srv"), n.nat_srv);
        Key(out, QLatin1StringView("t_freq_carr"), n.freq_carr);
        DateLine(out, QLatin1StringView("t_d_inuse"), n.d_inuse);
        DateLine(out, QLatin1StringView("t_d_adm_ntc"), n.d_adm_ntc);
        ListLines(out, QLatin1StringView("t_call_sign"), n.call_sign);
        Key(out, QLatin1StringView("t_station_id"), n.stn_id);
        Key(out, QLatin1StringView("t_adm_ref_id"), n.adm_ref_id);
        if (n.notice_typ != QLatin1String("T14"))
            Key(out, QLatin1StringView("t_is_resub"), n.is_resub);
        Key(out, QLatin1StringView("t_band_pref"), n.band_pref);
        Key(out, QLatin1StringView("t_freq_dev"), n.freq_dev);
        Key(out, QLatin1StringView("t_energy_dsp"), n.energy_dsp);
        ListLines(out, QLatin1StringView("t_op_agcy"), n.op_agcy);
        Key(out, QLatin1StringView("t_prov"), n.prov);
        if (!n.rmk_text.isEmpty())
            RemarksLines(out, n.rmk_text);
        if (n.coord.isSet)
            CoordBlock(out, n.coord);
        const bool transmitting = n.notice_typ == QLatin1String("T13");
        for (const NtcAntenna& a : n.ant) {
            if (a.isSet)
                AntennaBlock(out, a, transmitting);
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
    QString out;
    Tag(out, QLatin1StringView("<TAIL>"));
    out += QLatin1StringView("t_num_notices = ");
    if (count >= 0)
        out += u' ';
    out += QString::number(count);
    out += kLineEnd;
    Tag(out, QLatin1StringView("</TAIL>"));
    return out;
}

QByteArray EncodeNoticeText(const QString& text)
{
    return EncodeWindows1252(text);
}

NoticeTextWriter::NoticeTextWriter(QIODevice& out, qsizetype bufferBytes)
    : m_out(out), m_bufferBytes(bufferBytes)
{
    m_bytes.reserve(m_bufferBytes + 4096);
}

bool NoticeTextWriter::writeLine(const QString& text)
{
    if (!m_ok)
        return false;
    AppendWindows1252(m_bytes, text);
    m_bytes.append(kCrLf);
    if (m_bytes.size() >= m_bufferBytes)
        flush();
    return m_ok;
}

bool NoticeTextWriter::flush()
{
    for (qint64 done = 0; m_ok && done < m_bytes.size();) {
        const qint64 written = m_out.write(m_bytes.constData() + done, m_bytes.size() - done);
        if (written <= 0)
            m_ok = false;
        else
            done += written;
    }
    m_bytes.resize(0);  // keeps its room
    return m_ok;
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
