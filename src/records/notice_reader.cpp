#include "records/notice_reader.h"

#include "records/helpers.h"
#include "records/windows1252.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>

namespace kn {

namespace {

// Tags.
const QString kHead = QStringLiteral("<HEAD>");
const QString kHeadEnd = QStringLiteral("</HEAD>");
const QString kNotice = QStringLiteral("<NOTICE>");
const QString kNoticeEnd = QStringLiteral("</NOTICE>");
const QString kTail = QStringLiteral("<TAIL>");
const QString kCoordination = QStringLiteral("<COORDINATION>");
const QString kCoordinationEnd = QStringLiteral("</COORDINATION>");
const QString kCoord = QStringLiteral("<COORD>");
const QString kCoordEnd = QStringLiteral("</COORD>");
const QString kAntenna = QStringLiteral("<ANTENNA>");
const QString kAntennaEnd = QStringLiteral("</ANTENNA>");
const QString kRotational = QStringLiteral("<ROTATIONAL>");
const QString kRotationalEnd = QStringLiteral("</ROTATIONAL>");
const QString kTxStation = QStringLiteral("<TX_STATION>");
const QString kTxStationEnd = QStringLiteral("</TX_STATION>");
const QString kRxStation = QStringLiteral("<RX_STATION>");
const QString kRxStationEnd = QStringLiteral("</RX_STATION>");
const QString kPoint = QStringLiteral("<POINT>");
const QString kPointEnd = QStringLiteral("</POINT>");

const QString kMultipoint = QStringLiteral("MULTIPOINT");

// Trims blanks and TABs at both ends.
QStringView TrimBlanksAndTabs(QStringView text)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!text.isEmpty() && blank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

// Whether a field (trimmed) is a key=value field of the format: its key, up to the "=", is
// "t_" followed by letters, digits and "_", in any case.
bool IsKeyField(QStringView field)
{
    const qsizetype eq = field.indexOf(u'=');
    if (eq < 0)
        return false;
    const QStringView key = TrimBlanksAndTabs(field.first(eq));
    if (key.size() < 3 || !key.startsWith(u"t_", Qt::CaseInsensitive))
        return false;
    return std::all_of(key.begin(), key.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

// Whether a line beginning with this field (trimmed) ends a quote left open: a tag of the
// format, or a key=value field (quoted or not), in any case, so that no value read can hold a
// line that would cut it when it is upper-cased, written and read again.
bool EndsOpenQuote(QStringView field)
{
    static const QString tags[] = {
        kHead, kHeadEnd, kNotice, kNoticeEnd, kTail, QStringLiteral("</TAIL>"),
        kCoordination, kCoordinationEnd, kCoord, kCoordEnd, kAntenna, kAntennaEnd,
        kRotational, kRotationalEnd, kTxStation, kTxStationEnd, kRxStation, kRxStationEnd,
        kPoint, kPointEnd,
    };
    if (field.startsWith(u'<')) {
        for (const QString& tag : tags)
            if (field.compare(tag, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    if (field.startsWith(u'"'))
        field = TrimBlanksAndTabs(field.sliced(1));
    return IsKeyField(field);
}

// out := text, in out's own buffer when it is big enough (no allocation per field).
void SetText(QString& out, QStringView text)
{
    out.resize(text.size());
    std::copy(text.begin(), text.end(), out.data());
}

// out := text lower-cased, as QString::toLower does.
void SetLowerCase(QString& out, QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            out = text.toString().toLower();
            return;
        }
    }
    SetText(out, text);
    for (QChar& c : out) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
}

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Bytes read from the file at a time.
constexpr qint64 kPieceBytes = 64 * 1024;

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// How many bytes at the start of bytes hold whole UTF-8 characters: a character whose lead
// byte is among the last three and whose continuation bytes have not all come yet stays out.
qsizetype WholeUtf8Prefix(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype i = n - 1; i >= 0 && i >= n - 4; --i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return n - i < length ? i : n;
    }
    return n;
}

// Appends bytes, decoded as UTF-8, to text; false when they are not UTF-8. The first piece of
// a file drops a byte-order mark at its start as any UTF-8 decoding does; later pieces keep
// one, so pieces cut between characters decode as the whole would.
bool AppendUtf8(QString& text, QByteArrayView bytes, bool firstPiece)
{
    QStringDecoder utf8(QStringDecoder::Utf8, firstPiece
                                                  ? QStringDecoder::Flag::Stateless
                                                  : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const qsizetype start = text.size();
    text.resize(start + utf8.requiredSpace(bytes.size()));
    QChar* end = utf8.appendToBuffer(text.data() + start, bytes);
    text.resize(end - text.constData());
    return !utf8.hasError();
}

// Whether the rest of device, from where it stands, is UTF-8 throughout (it is read through
// once and left where it stood). nullopt when it could not be read.
std::optional<bool> RestIsUtf8(QIODevice& device)
{
    const qint64 start = device.pos();
    QByteArray bytes;
    bool valid = true;
    for (;;) {
        const qsizetype held = bytes.size();
        bytes.resize(held + kPieceBytes);
        const qint64 got = device.read(bytes.data() + held, kPieceBytes);
        if (got < 0)
            return std::nullopt;
        bytes.resize(held + got);
        const qsizetype whole = got == 0 ? bytes.size() : WholeUtf8Prefix(bytes);
        valid = QByteArrayView(bytes).first(whole).isValidUtf8();
        bytes.remove(0, whole);
        if (!valid || got == 0)
            break;
    }
    if (!device.seek(start))
        return std::nullopt;
    return valid;
}

// Characters from position `from` (1-based), at most n of them; "" past the end.
QString Mid(const QString& v, qsizetype from, qsizetype n)
{
    return from > v.size() ? QString() : v.mid(from - 1, n);
}

void SetLongitude(NtcPoint& p, const QString& v)
{
    p.long_deg = LongDeg(v);
    p.long_min = LongMin(v);
    p.long_sec = LongSec(v);
    p.long_ew = LongEW(v);
}

void SetLatitude(NtcPoint& p, const QString& v)
{
    p.lat_deg = LatDeg(v);
    p.lat_min = LatMin(v);
    p.lat_sec = LatSec(v);
    p.lat_ns = LatNS(v);
}

// "t_long" and "t_lat" of a point; other keys are not a point's.
void SetPointKey(NtcPoint& p, const QString& key, const QString& value)
{
    if (key == QLatin1String("t_long"))
        SetLongitude(p, value);
    else if (key == QLatin1String("t_lat"))
        SetLatitude(p, value);
}

using NoticeSetter = void (*)(Notice&, const QString&);

// The single-valued keys of a notice section.
const QHash<QString, NoticeSetter>& NoticeKeys()
{
    static const QHash<QString, NoticeSetter> keys = {
        {QStringLiteral("t_fragment"), [](Notice& n, const QString& v) { n.fragment = v; }},
        {QStringLiteral("t_notice_type"),
         [](Notice& n, const QString& v) {
             n.notice_typ = UCaseStr(v);
             n.stn_type = n.notice_typ == QLatin1String("T13") ? QStringLiteral("RX")
                                                                : QStringLiteral("TX");
         }},
        {QStringLiteral("t_action"), [](Notice& n, const QString& v) { n.intent = UCaseStr(v); }},
        {QStringLiteral("t_station_id"), [](Notice& n, const QString& v) { n.stn_id = v; }},
        {QStringLiteral("t_prov"), [](Notice& n, const QString& v) { n.prov = v; }},
        {QStringLiteral("t_is_resub"), [](Notice& n, const QString& v) { n.is_resub = UCaseStr(v); }},
        {QStringLiteral("t_d_adm_ntc"), [](Notice& n, const QString& v) { n.d_adm_ntc = v; }},
        {QStringLiteral("t_adm_ref_id"), [](Notice& n, const QString& v) { n.adm_ref_id = v; }},
        {QStringLiteral("t_freq_assgn"), [](Notice& n, const QString& v) { n.freq_assgn = v; }},
        {QStringLiteral("t_freq_carr"), [](Notice& n, const QString& v) { n.freq_carr = v; }},
        {QStringLiteral("t_band_pref"), [](Notice& n, const QString& v) { n.band_pref = v; }},
        {QStringLiteral("t_stn_cls"), [](Notice& n, const QString& v) { n.stn_cls = UCaseStr(v); }},
        {QStringLiteral("t_op_cls"), [](Notice& n, const QString& v) { n.op_cls = UCaseStr(v); }},
        {QStringLiteral("t_bdwdth_cde"), [](Notice& n, const QString& v) { n.bdwdth_cde = v; }},
        {QStringLiteral("t_emi_cls"), [](Notice& n, const QString& v) { n.emi_cls = v; }},
        {QStringLiteral("t_addr_code"), [](Notice& n, const QString& v) { n.addr_code = v; }},
        {QStringLiteral("t_op_hh_fr"), [](Notice& n, const QString& v) { n.op_hh_fr = TimeToHHMM(v); }},
        {QStringLiteral("t_op_hh_to"), [](Notice& n, const QString& v) { n.op_hh_to = TimeToHHMM(v); }},
        {QStringLiteral("t_d_inuse"), [](Notice& n, const QString& v) { n.d_inuse = v; }},
        {QStringLiteral("t_energy_dsp"), [](Notice& n, const QString& v) { n.energy_dsp = v; }},
        {QStringLiteral("t_freq_dev"), [](Notice& n, const QString& v) { n.freq_dev = v; }},
        {QStringLiteral("t_site_name"), [](Notice& n, const QString& v) { n.geo.site_name = UCaseStr(v); }},
        {QStringLiteral("t_ctry"), [](Notice& n, const QString& v) { n.geo.ctry = v; }},
        {QStringLiteral("t_site_alt"), [](Notice& n, const QString& v) { n.geo.pt[0].site_alt = v; }},
        {QStringLiteral("t_zone_id"), [](Notice& n, const QString& v) { n.geo.zone_id = v; }},
        {QStringLiteral("t_radius"), [](Notice& n, const QString& v) { n.geo.radius = v; }},
        {QStringLiteral("t_geo_type"), [](Notice& n, const QString& v) { n.geo.geo_type = UCaseStr(v); }},
        {QStringLiteral("t_long"), [](Notice& n, const QString& v) { SetLongitude(n.geo.pt[0], v); }},
        {QStringLiteral("t_lat"), [](Notice& n, const QString& v) { SetLatitude(n.geo.pt[0], v); }},
        {QStringLiteral("t_remarks"),
         [](Notice& n, const QString& v) {
             if (!n.rmk_text.isEmpty())
                 n.rmk_text += u';';
             n.rmk_text += v;
         }},
        {QStringLiteral("t_trg_freq_assgn"), [](Notice& n, const QString& v) { n.trg.trg_freq_assgn = v; }},
        {QStringLiteral("t_trg_stn_cls"), [](Notice& n, const QString& v) { n.trg.trg_stn_cls = UCaseStr(v); }},
        {QStringLiteral("t_trg_bdwdth_cde"), [](Notice& n, const QString& v) { n.trg.trg_bdwdth_cde = v; }},
        {QStringLiteral("t_trg_emi_cls"), [](Notice& n, const QString& v) { n.trg.trg_emi_cls = v; }},
        {QStringLiteral("t_trg_op_hh_fr"), [](Notice& n, const QString& v) { n.trg.trg_op_hh_fr = TimeToHHMM(v); }},
        {QStringLiteral("t_trg_op_hh_to"), [](Notice& n, const QString& v) { n.trg.trg_op_hh_to = TimeToHHMM(v); }},
        {QStringLiteral("t_trg_op_cls"), [](Notice& n, const QString& v) { n.trg.trg_op_cls = UCaseStr(v); }},
        {QStringLiteral("t_trg_zone_id"), [](Notice& n, const QString& v) { n.trg.trg_zone_id = v; }},
        {QStringLiteral("t_trg_geo_type"), [](Notice& n, const QString& v) { n.trg.trg_geo_type = UCaseStr(v); }},
        {QStringLiteral("t_trg_adm_ref_id"), [](Notice& n, const QString& v) { n.trg.trg_adm_ref_id = v; }},
        {QStringLiteral("t_trg_long"),
         [](Notice& n, const QString& v) {
             n.trg.trg_long_deg = LongDeg(v);
             n.trg.trg_long_min = LongMin(v);
             n.trg.trg_long_sec = LongSec(v);
             n.trg.trg_long_ew = LongEW(v);
         }},
        {QStringLiteral("t_trg_lat"),
         [](Notice& n, const QString& v) {
             n.trg.trg_lat_deg = LatDeg(v);
             n.trg.trg_lat_min = LatMin(v);
             n.trg.trg_lat_sec = LatSec(v);
             n.trg.trg_lat_ns = LatNS(v);
         }},
    };
    return keys;
}

const QHash<QString, QString NtcAntenna::*>& AntennaKeys()
{
    static const QHash<QString, QString NtcAntenna::*> keys = {
        {QStringLiteral("t_pwr_xyz"), &NtcAntenna::pwr_xyz},
        {QStringLiteral("t_pwr_ant"), &NtcAntenna::pwr_ant},
        {QStringLiteral("t_pwr_dbw"), &NtcAntenna::pwr_dbw},
        {QStringLiteral("t_pwr_eiv"), &NtcAntenna::pwr_eiv},
        {QStringLiteral("t_pwr_dens"), &NtcAntenna::pwr_dens},
        {QStringLiteral("t_ant_dir"), &NtcAntenna::ant_dir},
        {QStringLiteral("t_azm_max_e"), &NtcAntenna::azm_max_e},
        {QStringLiteral("t_bmwdth"), &NtcAntenna::bmwdth},
        {QStringLiteral("t_gain_type"), &NtcAntenna::gain_type},
        {QStringLiteral("t_gain_max"), &NtcAntenna::gain_max},
        {QStringLiteral("t_ant_ref"), &NtcAntenna::ant_ref},
        {QStringLiteral("t_elev"), &NtcAntenna::elev},
        {QStringLiteral("t_polar"), &NtcAntenna::polar},
        {QStringLiteral("t_hgt_agl"), &NtcAntenna::hgt_agl},
        {QStringLiteral("t_dist_max"), &NtcAntenna::dist_max},
    };
    return keys;
}

QString ClosingTagOf(const QString& openingTag)
{
    return QString(openingTag).insert(1, u'/');
}

} // namespace

// --- Free helpers --------------------------------------------------------------------------

QString& ReplaceTabs(QString& text)
{
    text.replace(u'\t', u' ');
    return text;
}

bool SplitKeyValue(QString& line, QString& key, QString& value)
{
    line = TrimStr(line);
    ReplaceTabs(line);
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    SetLowerCase(key, TrimBlanks(QStringView(line).first(eq)));
    value = TrimStr(line.mid(eq + 1));
    return true;
}

void CompleteTarget(Notice& n)
{
    NtcTarget& t = n.trg;
    NtcPoint& p = n.geo.pt[0];
    const std::pair<QString*, QString*> pairs[] = {
        {&t.trg_freq_assgn, &n.freq_assgn}, {&t.trg_stn_cls, &n.stn_cls},
        {&t.trg_bdwdth_cde, &n.bdwdth_cde}, {&t.trg_emi_cls, &n.emi_cls},
        {&t.trg_op_hh_fr, &n.op_hh_fr},     {&t.trg_op_hh_to, &n.op_hh_to},
        {&t.trg_op_cls, &n.op_cls},         {&t.trg_zone_id, &n.geo.zone_id},
        {&t.trg_geo_type, &n.geo.geo_type}, {&t.trg_long_deg, &p.long_deg},
        {&t.trg_long_min, &p.long_min},     {&t.trg_long_sec, &p.long_sec},
        {&t.trg_long_ew, &p.long_ew},       {&t.trg_lat_deg, &p.lat_deg},
        {&t.trg_lat_min, &p.lat_min},       {&t.trg_lat_sec, &p.lat_sec},
        {&t.trg_lat_ns, &p.lat_ns},         {&t.trg_adm_ref_id, &n.adm_ref_id},
    };
    for (auto [target, own] : pairs) {
        if (target->isEmpty())
            *target = *own;
        if (own->isEmpty())
            *own = *target;
    }
}

QString LongDeg(const QString& v) { return Mid(v, 2, 3); }
QString LongMin(const QString& v) { return Mid(v, 5, 2); }
QString LongSec(const QString& v) { return v.size() == 6 ? QString() : Mid(v, 7, 2); }
QString LongEW(const QString& v) { return v.startsWith(u'+') ? QStringLiteral("E") : QStringLiteral("W"); }
QString LatDeg(const QString& v) { return Mid(v, 2, 2); }
QString LatMin(const QString& v) { return Mid(v, 4, 2); }
QString LatSec(const QString& v) { return v.size() == 5 ? QString() : Mid(v, 6, 2); }
QString LatNS(const QString& v) { return v.startsWith(u'-') ? QStringLiteral("S") : QStringLiteral("N"); }
QString TimeToHHMM(const QString& v) { return Mid(v, 1, 2) + Mid(v, 4, 2); }

QString PadAgcy3(const QString& v)
{
    if (v.size() == 1)
        return QStringLiteral("00") + v;
    if (v.size() == 2)
        return u'0' + v;
    return v;
}

QString NoAdministrationWarning()
{
    return QStringLiteral("no administration (no t_adm in a <HEAD> before it)");
}

// --- Messages --------------------------------------------------------------------------------

QStringList NoticeRead::messages() const
{
    QStringList lines;
    const QString where = QStringLiteral("Notice No: %1 (line %2)").arg(number).arg(line);
    if (status == Status::Incomplete)
        lines << where + QStringLiteral(" is incomplete: the file ends inside ") + openSection;
    for (const ReaderWarning& w : warnings) {
        const QString times = w.count > 1
            ? QStringLiteral(" (%1 times, first at line %2)").arg(w.count).arg(w.line)
            : QString();
        if (w.notice > 0) {
            const QString at = w.line == line ? QString() : QStringLiteral(" at line %1").arg(w.line);
            lines << where + QStringLiteral(": ") + w.text + (w.count > 1 ? times : at);
        } else {
            lines << QStringLiteral("Line %1: ").arg(w.line) + w.text + times;
        }
    }
    return lines;
}

// --- Reader ----------------------------------------------------------------------------------

NoticeReader::NoticeReader(QString& line) : m_line(line) {}

bool NoticeReader::OpenNtcFile(Notice& ntc, const QString& path)
{
    ClearNtcAdm(ntc);
    close();
    if (QFileInfo(path).isDir()) {
        m_error = QStringLiteral("Cannot open %1: it is a folder").arg(path);
        return false;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Cannot open %1: %2").arg(path, file->errorString());
        return false;
    }
    if (!startStream(file.release())) {
        const QString reason = m_readError;
        close();
        m_error = QStringLiteral("Cannot open %1: %2").arg(path, reason);
        return false;
    }
    return true;
}

void NoticeReader::openBytes(Notice& ntc, const QByteArray& windows1252)
{
    ClearNtcAdm(ntc);
    close();
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(windows1252);
    buffer->open(QIODevice::ReadOnly);
    startStream(buffer.release());
}

// Takes device, open for reading: sees whether it begins with a UTF-8 byte-order mark (then
// it is read as UTF-8 when the rest is UTF-8 throughout, as Windows-1252 otherwise) and reads
// its first piece. False when it could not be read (m_readError says why).
bool NoticeReader::startStream(QIODevice* device)
{
    m_device.reset(device);
    m_eof = false;
    if (m_device->peek(kUtf8Bom.size()) == kUtf8Bom) {
        m_device->skip(kUtf8Bom.size());
        const std::optional<bool> utf8 = RestIsUtf8(*m_device);
        if (!utf8) {
            m_readError = m_device->errorString();
            m_eof = true;
            return false;
        }
        m_utf8 = *utf8;
    }
    has(0);
    return m_readError.isEmpty();
}

// Decodes the next piece of the file onto m_text. False at the end of the file (or when it
// could not be read further: the rest counts as its end, and readNotice says so).
bool NoticeReader::fill()
{
    while (!m_eof) {
        m_chunk.resize(kPieceBytes);
        const qint64 got = m_device->read(m_chunk.data(), kPieceBytes);
        if (got < 0)
            readFailed();
        m_eof = got <= 0;
        m_chunk.resize(std::max<qint64>(got, 0));
        const qsizetype before = m_text.size();
        if (m_utf8) {
            m_held.append(m_chunk);
            const qsizetype whole = m_eof ? m_held.size() : WholeUtf8Prefix(m_held);
            AppendUtf8(m_text, QByteArrayView(m_held).first(whole), m_firstPiece);
            m_firstPiece = false;
            m_held.remove(0, whole);
        } else {
            AppendDecodedWindows1252(m_text, m_chunk);
        }
        if (m_text.size() > before)
            return true;
    }
    return false;
}

// The file could not be read on: why, and the line of the first character not read (the lines
// of the text held are counted from m_pos, the first place not counted yet).
void NoticeReader::readFailed()
{
    m_readError = m_device->errorString();
    int line = m_nextLineNo;
    const QChar* s = m_text.constData();
    const qsizetype n = m_text.size();
    for (qsizetype i = m_pos; i < n; ++i) {
        if (s[i] == u'\n' || (s[i] == u'\r' && (i + 1 == n || s[i + 1] != u'\n')))
            ++line;
    }
    m_readErrorLine = line;
}

// Whether the text holds position pos, reading on as far as needed.
bool NoticeReader::has(qsizetype pos)
{
    while (pos >= m_text.size())
        if (!fill())
            return false;
    return true;
}

// The first position from pos on whose character stop accepts, reading on as far as needed;
// the end of the text when there is none.
template <typename Stop>
qsizetype NoticeReader::scan(qsizetype pos, Stop stop)
{
    for (;;) {
        const QChar* s = m_text.constData();
        const qsizetype n = m_text.size();
        while (pos < n && !stop(s[pos]))
            ++pos;
        if (pos < n || !fill())
            return pos;
    }
}

// Steps over one line end (CR LF, LF or CR) at m_pos.
void NoticeReader::passLineEnd()
{
    if (m_text.at(m_pos) == u'\r' && has(m_pos + 1) && m_text.at(m_pos + 1) == u'\n')
        ++m_pos;
    ++m_pos;
    ++m_nextLineNo;
}

// Whether the line after the line end at m_pos begins with a tag or a key (EndsOpenQuote).
bool NoticeReader::fieldLineFollows()
{
    qsizetype p = m_pos;
    if (m_text.at(p) == u'\r' && has(p + 1) && m_text.at(p + 1) == u'\n')
        ++p;
    const qsizetype begin = ++p;
    p = scan(p, [](QChar c) { return c == u',' || IsLineEnd(c); });
    return EndsOpenQuote(TrimBlanksAndTabs(QStringView(m_text).sliced(begin, p - begin)));
}

// The line of the double quote that would have closed a quote cut at the line end at m_pos,
// looked for up to the next "<NOTICE>" or "<HEAD>" line; 0 when there is none: a double quote
// that begins a field opens one of its own. Only a cut quote looks ahead, and only as far as
// the next double quote or notice, so the text held stays that of one notice.
int NoticeReader::closingQuoteLine()
{
    int line = m_nextLineNo;
    qsizetype p = m_pos;
    while (p < m_text.size()) {
        if (m_text.at(p) == u'\r' && has(p + 1) && m_text.at(p + 1) == u'\n')
            ++p;
        const qsizetype begin = ++p;
        ++line;
        p = scan(p, IsLineEnd);
        const QStringView text = QStringView(m_text).sliced(begin, p - begin);
        const qsizetype comma = text.indexOf(u',');
        const QStringView first = TrimBlanksAndTabs(comma < 0 ? text : text.first(comma));
        if (first.compare(kNotice, Qt::CaseInsensitive) == 0 || first.compare(kHead, Qt::CaseInsensitive) == 0)
            return 0;
        const qsizetype quote = text.indexOf(u'"');
        if (quote < 0)
            continue;
        const QStringView before = text.first(quote);
        const bool opens = TrimBlanksAndTabs(before.sliced(before.lastIndexOf(u',') + 1)).isEmpty();
        return opens ? 0 : line;
    }
    return 0;
}

QString NoticeReader::errorString() const
{
    return m_error;
}

void NoticeReader::close()
{
    m_device.reset();
    m_utf8 = false;
    m_firstPiece = true;
    m_held.clear();
    m_eof = true;
    m_readError.clear();
    m_readErrorLine = 0;
    m_readErrorTold = false;
    m_text.clear();
    m_pos = 0;
    m_nextLineNo = 1;
    m_lineNo = 0;
    m_error.clear();
    m_headAdm.clear();
    m_noticeCount = 0;
    m_pending = false;
    m_open.clear();
    m_endedInside.clear();
    m_warnings.clear();
    m_line.clear();
    m_filled = nullptr;
}

bool NoticeReader::atEnd() const
{
    return m_pos >= m_text.size();  // the text always holds the next character, if any
}

// ReadField: the next field, trimmed of blanks, into field, reusing its buffer; "" at the end
// of the file.
void NoticeReader::readFieldInto(QString& field)
{
    // What was read before this field is no longer needed.
    if (m_pos >= kPieceBytes) {
        m_text.remove(0, m_pos);
        m_pos = 0;
    }
    m_pos = scan(m_pos, [](QChar c) { return c != u' '; });
    m_lineNo = m_nextLineNo;
    if (m_pos >= m_text.size()) {
        field.clear();  // only blanks were left
        return;
    }

    // (Taken before reading on: the text may move when the next piece is decoded onto it.)
    const auto take = [&](qsizetype start) {
        SetText(field, TrimBlanks(QStringView(m_text).sliced(start, m_pos - start)));
    };
    if (m_text.at(m_pos) == u'"') {
        const qsizetype start = ++m_pos;
        // A quote still open at a line end ends with that line when a tag or a key comes
        // next, so that it never swallows the keys and sections after it.
        bool cut = false;
        for (;;) {
            m_pos = scan(m_pos, [](QChar c) { return c == u'"' || IsLineEnd(c); });
            if (m_pos >= m_text.size() || m_text.at(m_pos) == u'"')
                break;
            if ((cut = fieldLineFollows()))
                break;
            passLineEnd();
        }
        const bool closed = !cut && m_pos < m_text.size();
        if (cut) {
            // The lines the field took, and whether a quote further on would have closed it.
            const QString ends = m_nextLineNo == m_lineNo
                ? QStringLiteral("the field ends with its line")
                : QStringLiteral("the field ends with line %1").arg(m_nextLineNo);
            if (const int closing = closingQuoteLine())
                warn(QStringLiteral("double quote closed only at line %1, after a tag or key line: %2").arg(closing).arg(ends));
            else
                warn(QStringLiteral("double quote not closed: ") + ends);
        } else if (!closed) {
            warn(QStringLiteral("double quote not closed: the field runs to the end of the file"));
        }
        take(start);
        if (closed)
            ++m_pos;  // the closing quote
        // What follows the closing quote is not part of the field.
        m_pos = scan(m_pos, [](QChar c) { return c == u',' || IsLineEnd(c); });
    } else {
        const qsizetype start = m_pos;
        m_pos = scan(m_pos, [](QChar c) { return c == u',' || IsLineEnd(c); });
        take(start);
    }
    if (m_pos < m_text.size()) {
        if (m_text.at(m_pos) == u',')
            ++m_pos;
        else
            passLineEnd();
    }
    has(m_pos);  // so that atEnd() knows
}

bool NoticeReader::advance()
{
    if (atEnd()) {
        m_line.clear();
        m_lineNo = m_nextLineNo;
        return false;
    }
    readFieldInto(m_line);
    ReplaceTabs(m_line);
    // A TAB before or after a tag (blanks are trimmed already) does not hide it.
    if (m_line.startsWith(u' ') || m_line.endsWith(u' '))
        m_line = TrimStr(m_line);
    return true;
}

bool NoticeReader::SplitKeyValue(QString& key, QString& value)
{
    return kn::SplitKeyValue(m_line, key, value);
}

QList<ReaderWarning> NoticeReader::takeWarnings()
{
    return std::exchange(m_warnings, {});
}

void NoticeReader::warn(const QString& text)
{
    const int notice = !m_open.isEmpty() && m_open.first() == kNotice ? m_noticeCount : 0;
    for (ReaderWarning& w : m_warnings) {
        if (w.text == text && w.notice == notice) {
            ++w.count;
            return;
        }
    }
    m_warnings.append({text, m_lineNo, 1, notice});
}

void NoticeReader::dropped(const QString& what)
{
    warn(what + QStringLiteral(" dropped"));
}

bool NoticeReader::isOwnClosing(Kind kind) const
{
    const QString& l = m_line;
    switch (kind) {
    case Kind::Head: return l == kHeadEnd;
    case Kind::Notice: return l == kNoticeEnd;
    case Kind::Coord: return l == kCoordinationEnd || l == kCoordEnd;
    case Kind::Antenna: return l == kAntennaEnd;
    case Kind::Rot: return l == kRotationalEnd;
    case Kind::Station: return l == kTxStationEnd || l == kRxStationEnd;
    case Kind::Point: return l == kPointEnd;
    }
    return false;
}

// A tag that cannot belong to an open section of this kind: an opening tag of its own kind or
// of a kind that encloses it, or a closing tag of an enclosing kind. The section is then over.
bool NoticeReader::closesImplicitly(Kind kind) const
{
    const QString& l = m_line;
    if (!l.startsWith(u'<'))
        return false;
    const bool fileLevel = l == kNotice || l == kHead || l == kTail;
    const bool inNotice = fileLevel || l == kNoticeEnd;
    const bool inAntenna = inNotice || l == kAntenna || l == kAntennaEnd;
    const bool inStation = inAntenna || l == kTxStation || l == kRxStation
        || l == kTxStationEnd || l == kRxStationEnd;
    switch (kind) {
    case Kind::Head:
    case Kind::Notice: return fileLevel;
    case Kind::Coord: return inNotice || l == kCoord || l == kCoordination;
    case Kind::Antenna: return inNotice || l == kAntenna;
    case Kind::Rot: return inAntenna || l == kRotational;
    case Kind::Station: return inAntenna || l == kTxStation || l == kRxStation;
    case Kind::Point: return inStation || l == kPoint;
    }
    return false;
}

template <std::size_t N>
void NoticeReader::putInList(std::array<QString, N>& list, int& count, const QString& key,
                             const QString& value, const QString& where)
{
    if (count < int(N))
        list[count++] = value;
    else
        dropped(QStringLiteral("%1 beyond %2 entries%3").arg(key).arg(N).arg(where));
}

NoticeReader::SectionEnd NoticeReader::leftWithout()
{
    const QString opened = m_open.isEmpty() ? QString() : m_open.last();
    if (!opened.isEmpty())
        warn(QStringLiteral("missing %1 before %2").arg(ClosingTagOf(opened), m_line));
    return SectionEnd::ClosedBy;
}

// Reads a section whose opening tag is the current field: steps past it and runs parse.
template <typename Parse>
NoticeReader::SectionEnd NoticeReader::enterSection(Parse&& parse)
{
    m_open.append(m_line);
    SectionEnd end = SectionEnd::EndOfFile;
    if (advance())
        end = parse();
    if (end == SectionEnd::EndOfFile && m_endedInside.isEmpty())
        m_endedInside = m_open.last();
    m_open.removeLast();
    return end;
}

NoticeRead NoticeReader::readNotice(Notice& ntc)
{
    NoticeRead read;
    m_endedInside.clear();
    for (;;) {
        if (m_pending)
            m_pending = false;
        else if (!advance())
            break;

        if (m_line == kHead) {
            ntc.adm = m_headAdm;
            const SectionEnd end = enterSection([&] { return ParseHead(ntc); });
            m_headAdm = ntc.adm;
            if (end == SectionEnd::EndOfFile) {
                if (m_readError.isEmpty())
                    warn(QStringLiteral("the file ends inside <HEAD>"));
                break;
            }
            m_pending = end == SectionEnd::ClosedBy;
            continue;
        }
        if (m_line != kNotice)
            continue;

        read.number = ++m_noticeCount;
        read.line = m_lineNo;
        // The record this reader filled last holds what it read in flagged parts only, so
        // clearing those is enough; any other record is cleared in full.
        if (&ntc == m_filled) {
            ClearNtcRead(ntc);
        } else {
            ClearNtc(ntc);
            m_filled = &ntc;
        }
        ntc.adm = m_headAdm;
        const SectionEnd end = enterSection([&] { return ParseNotice(ntc); });
        read.endLine = m_lineNo;
        if (end == SectionEnd::EndOfFile) {
            read.status = NoticeRead::Status::Incomplete;
            read.openSection = m_endedInside;
            reportReadError(read);
        } else {
            read.status = NoticeRead::Status::Complete;
            m_pending = end == SectionEnd::ClosedBy;
            if (ntc.adm.isEmpty())
                m_warnings.append({NoAdministrationWarning(), read.line, 1, read.number});
        }
        read.warnings = takeWarnings();
        return read;
    }
    read.status = NoticeRead::Status::EndOfFile;
    read.endLine = m_lineNo;
    read.warnings = takeWarnings();
    reportReadError(read);
    return read;
}

// A notice or the file level that ended because the file could not be read on is not what the
// file holds: said once, as Unreadable.
void NoticeReader::reportReadError(NoticeRead& read)
{
    if (m_readError.isEmpty() || m_readErrorTold)
        return;
    m_readErrorTold = true;
    read.status = NoticeRead::Status::Unreadable;
    read.error = m_readError;
    read.endLine = m_readErrorLine;
}

// The loop every section parser shares: up to its own closing tag, a key=value field goes to
// onKey, a tag that closes the section implicitly ends it, any other field goes to onOther,
// which may read a nested section (and says how that ended: Closed to go on with the next
// field, ClosedBy to look at the closing tag again, EndOfFile to stop).
template <typename OnKey, typename OnOther>
NoticeReader::SectionEnd NoticeReader::parseSection(Kind kind, OnKey&& onKey, OnOther&& onOther)
{
    QString key, value;
    for (;;) {
        if (isOwnClosing(kind))
            return SectionEnd::Closed;
        SectionEnd nested = SectionEnd::Closed;
        if (SplitKeyValue(key, value))
            onKey(key, value);
        else if (closesImplicitly(kind))
            return leftWithout();
        else
            nested = onOther();
        if (nested == SectionEnd::EndOfFile)
            return nested;
        if (nested == SectionEnd::ClosedBy)
            continue;
        if (!advance())
            return SectionEnd::EndOfFile;
    }
}

// A nested section read into the next free entry of entries (starting cleared); one past the
// limit is read into a scratch entry and dropped, with a warning.
template <typename Entry, std::size_t N, typename Parse>
NoticeReader::SectionEnd NoticeReader::readEntry(std::array<Entry, N>& entries, int& count,
                                                 const QString& tooMany, Parse&& parse)
{
    // The scratch entry only when there is one: an antenna section is some 50 KB, and an
    // empty std::optional of it is zeroed whole on every call.
    std::unique_ptr<Entry> extra;
    const bool fits = count < int(N);
    if (!fits) {
        dropped(tooMany);
        extra = std::make_unique<Entry>();
    }
    Entry& entry = fits ? entries[count++] : *extra;
    // The notice began clear, and a slot is taken once per notice, so an antenna section or
    // a station comes clear (clearing one is costly); a point may hold the station's own
    // position, read without a flag.
    if (entry.isSet || std::is_same_v<Entry, NtcPoint>)
        entry = Entry{};
    return enterSection([&] { return parse(entry); });
}

NoticeReader::SectionEnd NoticeReader::ParseHead(Notice& ntc)
{
    return parseSection(
        Kind::Head,
        [&](const QString& key, const QString& value) {
            if (key == QLatin1String("t_adm"))
                ntc.adm = value;
        },
        [] { return SectionEnd::Closed; });
}

NoticeReader::SectionEnd NoticeReader::ParseNotice(Notice& ntc)
{
    ntc.geo.isSet = true;
    ntc.geo.pt[0].isSet = true;
    int callSigns = 0, natSrvs = 0, opAgcys = 0, antennas = 0;
    const auto& noticeKeys = NoticeKeys();
    const SectionEnd end = parseSection(
        Kind::Notice,
        [&](const QString& key, const QString& value) {
            if (const auto it = noticeKeys.constFind(key); it != noticeKeys.cend())
                (*it)(ntc, value);
            else if (key == QLatin1String("t_call_sign"))
                putInList(ntc.call_sign, callSigns, key, value);
            else if (key == QLatin1String("t_nat_srv"))
                putInList(ntc.nat_srv, natSrvs, key, value);
            else if (key == QLatin1String("t_op_agcy"))
                putInList(ntc.op_agcy, opAgcys, key, PadAgcy3(value));
        },
        [&] {
            if (m_line == kCoordination || m_line == kCoord) {
                // A later coordination section replaces an earlier one.
                ClearNtcCoord(ntc.coord);
                return enterSection([&] { return ParseCoord(ntc.coord); });
            }
            if (m_line == kAntenna)
                return readEntry(ntc.ant, antennas,
                                 QStringLiteral("<ANTENNA> section beyond %1").arg(kAntennaMax),
                                 [&](NtcAntenna& ant) { return ParseAntenna(ant); });
            return SectionEnd::Closed;
        });
    // A notice left without its closing tag is finished like any other.
    if (end != SectionEnd::EndOfFile && ntc.intent != QLatin1String("ADD")) {
        ntc.trg.isSet = true;
        CompleteTarget(ntc);
    }
    return end;
}

NoticeReader::SectionEnd NoticeReader::ParseCoord(NtcCoord& coord)
{
    coord.isSet = true;
    int adms = 0;
    return parseSection(
        Kind::Coord,
        [&](const QString& key, const QString& value) {
            if (key == QLatin1String("t_coord_prov"))
                coord.coord_prov = value;
            else if (key == QLatin1String("t_adm"))
                putInList(coord.adm, adms, QStringLiteral("t_adm"), value, QStringLiteral(" in a coordination"));
        },
        [] { return SectionEnd::Closed; });
}

NoticeReader::SectionEnd NoticeReader::ParseAntenna(NtcAntenna& ant)
{
    ant.isSet = true;
    int sectors = 0, stations = 0;
    const auto& antennaKeys = AntennaKeys();
    return parseSection(
        Kind::Antenna,
        [&](const QString& key, const QString& value) {
            if (const auto it = antennaKeys.constFind(key); it != antennaKeys.cend())
                ant.*(*it) = value;
        },
        [&] {
            if (m_line == kRotational) {
                ant.is_rot = QStringLiteral("TRUE");
                return readEntry(
                    ant.rot, sectors,
                    QStringLiteral("<ROTATIONAL> section beyond %1 in an antenna section").arg(kRotMax),
                    [&](NtcRot& rot) { return ParseRot(rot); });
            }
            if (m_line == kTxStation || m_line == kRxStation)
                return readEntry(
                    ant.stn, stations,
                    QStringLiteral("station section beyond %1 in an antenna section").arg(kStationMax),
                    [&](NtcStation& stn) { return ParseStation(stn); });
            return SectionEnd::Closed;
        });
}

NoticeReader::SectionEnd NoticeReader::ParseRot(NtcRot& rot)
{
    rot.isSet = true;
    return parseSection(
        Kind::Rot,
        [&](const QString& key, const QString& value) {
            if (key == QLatin1String("t_azm_fr"))
                rot.azm_fr = value;
            else if (key == QLatin1String("t_azm_to"))
                rot.azm_to = value;
        },
        [] { return SectionEnd::Closed; });
}

NoticeReader::SectionEnd NoticeReader::ParseStation(NtcStation& stn)
{
    stn.isSet = true;
    stn.geo.isSet = true;
    int points = 0;
    NtcGeo& g = stn.geo;
    return parseSection(
        Kind::Station,
        [&](const QString& key, const QString& value) {
            if (key == QLatin1String("t_nois_tmp"))
                stn.noise_temp = value;
            else if (key == QLatin1String("t_site_name"))
                g.site_name = UCaseStr(value);
            else if (key == QLatin1String("t_ctry"))
                g.ctry = value;
            else if (key == QLatin1String("t_zone_id"))
                g.zone_id = value;
            else if (key == QLatin1String("t_radius"))
                g.radius = value;
            else if (key == QLatin1String("t_geo_type")) {
                g.geo_type = UCaseStr(value);
                if (g.geo_type != kMultipoint)
                    g.pt[0].isSet = true;
            } else {
                SetPointKey(g.pt[0], key, value);
            }
        },
        [&] {
            if (m_line == kPoint)
                return readEntry(g.pt, points,
                                 QStringLiteral("<POINT> section beyond %1 in a station").arg(kPointMax),
                                 [&](NtcPoint& pt) { return ParsePoint(pt); });
            return SectionEnd::Closed;
        });
}

NoticeReader::SectionEnd NoticeReader::ParsePoint(NtcPoint& pt)
{
    pt.isSet = true;
    return parseSection(
        Kind::Point,
        [&](const QString& key, const QString& value) { SetPointKey(pt, key, value); },
        [] { return SectionEnd::Closed; });
}

} // namespace kn
