/*
 * Tests the notice writer: the Elect functions that turn a Notice record and its target,
 * geography, coordination, antenna, rotational and station parts into CR LF key=value blocks, the
 * helpers they use for hours, coordinates, dates and remarks, and NoticeTextWriter, which gathers
 * that text and writes it to a QIODevice as Windows-1252. FullNotice builds one record with a
 * value in every part. Most tests change one field of a fresh copy and check which lines the
 * writer emits or leaves out. Tests that write dates first install a regional date format with
 * ScopedRegionalDate.
 */
#include "qt_print.h"

#include "platform/regional.h"
#include "records/notice_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <algorithm>
#include <memory>

using namespace kn;

namespace {

// "a\nb\n" with CR LF line ends.
QString Lines(const char* text)
{
    // Expected texts are written with plain \n and turned into CR LF here, so they match the
    // writer's line ends exactly.
    return QString::fromUtf8(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// Longitude parts come first, then latitude parts; an empty string leaves that part out, as with
// the missing seconds of the PARIS point.
void SetPoint(NtcPoint& p, const char* ew, const char* ld, const char* lm, const char* ls,
              const char* ns, const char* ad, const char* am, const char* as)
{
    p.isSet = true;
    p.long_ew = ew, p.long_deg = ld, p.long_min = lm, p.long_sec = ls;
    p.lat_ns = ns, p.lat_deg = ad, p.lat_min = am, p.lat_sec = as;
}

// A T11 MODIFY notice with something in every part.
std::unique_ptr<Notice> FullNotice()
{
    auto n = std::make_unique<Notice>();
    n->adm = "F";
    n->notice_typ = "T11";
    n->stn_type = "TX";
    n->intent = "MODIFY";
    n->fragment = "NTFD_RR";
    n->addr_code = "A";
    n->freq_assgn = "12.5";
    // Stored without a leading zero; the expected text shows it written as 08:30.
    n->op_hh_fr = "830";
    n->op_hh_to = "2400";
    n->stn_cls = "FX";
    n->op_cls = "C";
    n->emi_cls = "8K0";
    n->bdwdth_cde = "F3E";
    // The empty entries between CP and CV are skipped, so only two t_nat_srv lines are written.
    n->nat_srv = {"CP", "", "CV", "", "", ""};
    n->freq_carr = "12.4";
    n->d_inuse = "2002-07-03";
    n->d_adm_ntc = "2003-01-31";
    n->call_sign[0] = "ABC";
    n->stn_id = "S1";
    n->adm_ref_id = "R9";
    n->is_resub = "FALSE";
    n->band_pref = "B";
    n->freq_dev = "5";
    n->energy_dsp = "E";
    n->op_agcy[0] = "007";
    n->prov = "9.21";
    n->rmk_text = "first;second";
    n->trg.isSet = true;
    n->trg.trg_freq_assgn = "12.50";
    n->trg.trg_op_hh_fr = "0800";
    n->trg.trg_stn_cls = "FX";
    n->trg.trg_long_ew = "E", n->trg.trg_long_deg = "012", n->trg.trg_long_min = "34",
    n->trg.trg_long_sec = "56";
    n->trg.trg_lat_ns = "S", n->trg.trg_lat_deg = "05", n->trg.trg_lat_min = "07",
    n->trg.trg_lat_sec = "09";
    n->trg.trg_adm_ref_id = "R1";
    n->geo.isSet = true;
    n->geo.geo_type = "POINT";
    n->geo.site_name = "PARIS";
    n->geo.ctry = "F";
    // Empty longitude seconds give +00221: degrees padded to three digits, minutes to two, and no
    // seconds. The latitude has seconds and gives +485130.
    SetPoint(n->geo.pt[0], "E", "2", "21", "", "N", "48", "51", "30");
    n->geo.pt[0].site_alt = "35";
    n->coord.isSet = true;
    n->coord.coord_prov = "9.21";
    n->coord.adm[0] = "D";
    n->coord.adm[2] = "I";
    NtcAntenna& a = n->ant[0];
    a.isSet = true;
    a.pwr_xyz = "X";
    a.gain_max = "12";
    a.is_rot = "TRUE";
    // Each rot entry is {from, to, set}. rot[1] is left unset and writes no block, and rot[2] has
    // no "to", so it writes only t_azm_fr.
    a.rot[0] = {"10", "20", true};
    a.rot[2] = {"30", "", true};
    NtcStation& s = a.stn[0];
    s.isSet = true;
    s.noise_temp = "290";
    s.geo.isSet = true;
    s.geo.geo_type = "POINT";
    s.geo.site_name = "LYON";
    SetPoint(s.geo.pt[0], "E", "004", "30", "00", "N", "45", "45", "");
    NtcStation& m = a.stn[1];
    m.isSet = true;
    m.geo.geo_type = "MULTIPOINT";
    m.geo.site_name = "LOST";  // a multipoint station writes its points only
    SetPoint(m.geo.pt[0], "W", "1", "2", "3", "N", "4", "5", "6");
    SetPoint(m.geo.pt[1], "E", "10", "20", "", "S", "40", "50", "");
    SetPoint(m.geo.pt[3], "E", "100", "0", "", "N", "0", "0", "");
    // ant[1] stays unset and is skipped; ant[2] writes a block holding only t_elev.
    n->ant[2].isSet = true;  // a later section after a gap
    n->ant[2].elev = "3";
    return n;
}

} // namespace

TEST(NoticeWriter, WritesAModifyNoticeInTheFixedOrder)
{
    ScopedRegionalDate regional(RegionalDate{"/", "dd/MM/yyyy"});
    // The expected text fixes the order: target fields, own fields, remarks, COORD, then each
    // antenna with its rotational and station blocks nested inside.
    EXPECT_EQ(ElectNotice(*FullNotice()), Lines(
        "<NOTICE>\n"
        "t_notice_type=T11\nt_action=MODIFY\nt_fragment=NTFD_RR\n"
        "t_trg_freq_assgn=12.50\nt_trg_stn_cls=FX\nt_trg_op_hh_fr=08:00\n"
        "t_trg_long=+0123456\nt_trg_lat=-050709\nt_trg_adm_ref_id=R1\n"
        "t_addr_code=A\nt_freq_assgn=12.5\n"
        "t_geo_type=POINT\nt_site_name=PARIS\nt_ctry=F\nt_long=+00221\nt_lat=+485130\nt_site_alt=35\n"
        "t_op_hh_fr=08:30\nt_op_hh_to=24:00\n"
        "t_stn_cls=FX\nt_op_cls=C\nt_emi_cls=8K0\nt_bdwdth_cde=F3E\n"
        "t_nat_srv=CP\nt_nat_srv=CV\n"
        "t_freq_carr=12.4\nt_d_inuse=2002-07-03\nt_d_adm_ntc=2003-01-31\n"
        "t_call_sign=ABC\nt_station_id=S1\nt_adm_ref_id=R9\nt_is_resub=FALSE\n"
        "t_band_pref=B\nt_freq_dev=5\nt_energy_dsp=E\nt_op_agcy=007\nt_prov=9.21\n"
        "t_remarks = first\nt_remarks = second\n"
        "<COORD>\nt_coord_prov=9.21\nt_adm=D\nt_adm=I\n</COORD>\n"
        "<ANTENNA>\nt_pwr_xyz=X\nt_gain_max=12\n"
        "<ROTATIONAL>\nt_azm_fr=10\nt_azm_to=20\n</ROTATIONAL>\n"
        "<ROTATIONAL>\nt_azm_fr=30\n</ROTATIONAL>\n"
        "<RX_STATION>\nt_nois_tmp=290\nt_geo_type=POINT\nt_site_name=LYON\n"
        "t_long=+0043000\nt_lat=+4545\n</RX_STATION>\n"
        "<RX_STATION>\nt_geo_type=MULTIPOINT\n"
        "<POINT>\nt_long=-0010203\nt_lat=+040506\n</POINT>\n"
        "<POINT>\nt_long=+01020\nt_lat=-4050\n</POINT>\n"
        "<POINT>\nt_long=+10000\nt_lat=+0000\n</POINT>\n"
        "</RX_STATION>\n"
        "</ANTENNA>\n"
        "<ANTENNA>\nt_elev=3\n</ANTENNA>\n"
        "</NOTICE>\n"));
}

TEST(NoticeWriter, EachIntentWritesOnlyItsParts)
{
    // Only ADD and MODIFY write the notice's own parts, and ADD alone leaves out the target. Empty
    // and lowercase "add" behave like SUPPRESS.
    const struct {
        const char* intent;
        bool target;
        bool own;
    } cases[] = {
        {"ADD", false, true}, {"MODIFY", true, true}, {"SUPPRESS", true, false},
        {"WITHDRAW", true, false}, {"", true, false}, {"add", true, false},
    };
    for (const auto& c : cases) {
        auto n = FullNotice();
        n->intent = c.intent;
        const QString text = ElectNotice(*n);
        EXPECT_TRUE(text.startsWith(Lines("<NOTICE>\nt_notice_type=T11\n"))) << c.intent;
        EXPECT_TRUE(text.endsWith(Lines("</NOTICE>\n"))) << c.intent;
        EXPECT_EQ(text.contains("t_trg_freq_assgn=12.50"), c.target) << c.intent;
        EXPECT_EQ(text.contains("t_freq_assgn=12.5\r\n"), c.own) << c.intent;
        EXPECT_EQ(text.contains("<ANTENNA>"), c.own) << c.intent;
        // The fragment line is written for every intent.
        EXPECT_TRUE(text.contains("t_fragment=NTFD_RR")) << c.intent;
    }
}

TEST(NoticeWriter, LeavesOutEmptyValuesButNotLaterListEntries)
{
    auto n = FullNotice();
    n->freq_carr.clear();
    const QString text = ElectNotice(*n);
    // An empty scalar writes no line at all rather than "t_freq_carr=".
    EXPECT_FALSE(text.contains("t_freq_carr"));
    EXPECT_TRUE(text.contains(Lines("t_nat_srv=CP\nt_nat_srv=CV\n")));
    EXPECT_EQ(FormatKeyLine("t_x", ""), QString());
    EXPECT_EQ(FormatKeyLine("t_x", "1"), Lines("t_x=1\n"));
}

TEST(NoticeWriter, ResubmissionFlagIsNotWrittenForT14)
{
    auto n = FullNotice();
    n->is_resub = "TRUE";
    n->notice_typ = "T12";
    // T12 keeps the resubmission flag; only T14 drops it, even when it holds TRUE.
    EXPECT_TRUE(ElectNotice(*n).contains("t_is_resub=TRUE"));
    n->notice_typ = "T14";
    EXPECT_FALSE(ElectNotice(*n).contains("t_is_resub"));
}

TEST(NoticeWriter, T13StationsAreTransmittingStationsWithoutNoiseTemperature)
{
    auto n = FullNotice();
    NtcStation& s = n->ant[0].stn[0];
    // With type T13 the antenna writes TX_STATION blocks. Only LYON counts here because the
    // multipoint station's geo.isSet is false.
    EXPECT_EQ(ElectAntenna(n->ant[0], "T13").count("<TX_STATION>"), 1);  // the multipoint one has no site flag
    EXPECT_EQ(ElectTxStation(s), Lines(
        "<TX_STATION>\nt_geo_type=POINT\nt_site_name=LYON\nt_long=+0043000\nt_lat=+4545\n</TX_STATION>\n"));
    // Only the receiving form writes the noise temperature; the TX block above has no t_nois_tmp
    // line.
    EXPECT_TRUE(ElectRxStation(s).contains("t_nois_tmp=290"));
    s.geo.isSet = false;
    // Once its site flag is cleared, a transmitting station writes nothing, although noise_temp
    // still holds 290.
    EXPECT_EQ(ElectTxStation(s), QString());
}

TEST(NoticeWriter, CoordinationWithoutAdministrationsAndTheOtherBlocks)
{
    NtcCoord coord;
    coord.isSet = true;
    coord.coord_prov = "9.21";  // written: the provision is kept in the corrected file
    EXPECT_EQ(ElectCoord(coord), Lines("<COORD>\nt_coord_prov=9.21\n</COORD>\n"));
    coord.coord_prov.clear();
    // A set coordination block with nothing in it is still written as an empty COORD pair.
    EXPECT_EQ(ElectCoord(coord), Lines("<COORD>\n</COORD>\n"));
    Notice n;
    n.adm = "F";
    EXPECT_EQ(ElectHead(n), Lines("<HEAD>\nt_adm=F\n</HEAD>\n"));
    // The tail keeps its blank before "=" and two after, and writes a count of 0 as well.
    EXPECT_EQ(ElectTail(12), Lines("<TAIL>\nt_num_notices =  12\n</TAIL>\n"));
    EXPECT_EQ(ElectTail(0), Lines("<TAIL>\nt_num_notices =  0\n</TAIL>\n"));
}

TEST(NoticeWriter, RemarksGiveOneLinePerRemark)
{
    // Remarks split at ';'. A trailing empty piece is dropped, but an empty one between two others
    // still writes "t_remarks = ".
    const struct {
        const char* rmk;
        const char* lines;
    } cases[] = {
        {"a;b;c", "t_remarks = a\nt_remarks = b\nt_remarks = c\n"},
        {"a;b;", "t_remarks = a\nt_remarks = b\n"},
        {"a;;b", "t_remarks = a\nt_remarks = \nt_remarks = b\n"},
        {"one remark", "t_remarks = one remark\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRemarksLines(c.rmk), Lines(c.lines)) << c.rmk;
}

TEST(NoticeWriter, ConvertsHoursAndCoordinates)
{
    const struct {
        const char* stored;
        const char* written;
    } hours[] = {{"830", "08:30"}, {"5", "00:05"}, {"45", "00:45"}, {"0830", "08:30"},
                 {"2400", "24:00"}, {"08300", ""}, {"", ""}};
    for (const auto& c : hours)
        EXPECT_EQ(HHMMToTime(c.stored), QLatin1String(c.written)) << c.stored;

    // Traced: W, 1, 02, 3 gives "-" + "001" + "02" + "03". A four-digit longitude degree is left
    // out, leaving +05, while a three-digit latitude degree is kept as +123.
    const struct {
        bool longitude;
        const char *hemisphere, *deg, *min, *sec, *written;
    } coords[] = {
        {true, "E", "12", "3", "", "+01203"},   {true, "W", "1", "02", "3", "-0010203"},
        {true, "E", "123", "45", "67", "+1234567"}, {true, "E", "1234", "5", "", "+05"},
        {true, "", "", "", "", ""},            {true, "E", "", "", "7", "+07"},
        {false, "S", "5", "7", "9", "-050709"}, {false, "N", "48", "51", "", "+4851"},
        {false, "N", "123", "5", "", "+12305"}, {false, "N", "", "", "", ""},
    };
    for (const auto& c : coords) {
        const QString v = c.longitude ? FormatLong(c.hemisphere, c.deg, c.min, c.sec)
                                      : FormatLat(c.hemisphere, c.deg, c.min, c.sec);
        EXPECT_EQ(v, QLatin1String(c.written)) << c.hemisphere << c.deg << "/" << c.min << "/" << c.sec;
    }
}

TEST(NoticeWriter, DatesGoToYearMonthDay)
{
    ScopedRegionalDate regional(RegionalDate{".", "dd.MM.yyyy"});
    // A date in the regional format is rewritten as year-month-day.
    EXPECT_EQ(DateToIso("03.07.2002"), QStringLiteral("2002-07-03"));
    const struct {
        const char* value;
        const char* written;
    } cases[] = {
        {"2002-07-03", "2002-07-03"}, {"3.7.2002", "2002-07-03"}, {"03/07/2002", "2002-07-03"},
        {"N/A", "N/A"},       // not a date: written unchanged instead of failing
        {"2002-13-40", "2002-13-40"}, {"", ""},
    };
    for (const auto& c : cases) {
        auto n = FullNotice();
        // ADD is set so the notice's own fields, dates among them, are written.
        n->intent = "ADD";
        n->d_inuse = c.value;
        n->d_adm_ntc = c.value;
        const QString text = ElectNotice(*n);
        // With an empty date both date lines vanish, so the carrier frequency line runs straight
        // into the call sign.
        const QString expected = *c.written ? Lines("t_d_inuse=%1\nt_d_adm_ntc=%1\n").arg(c.written)
                                            : Lines("t_freq_carr=12.4\nt_call_sign=ABC\n");
        EXPECT_TRUE(text.contains(expected)) << c.value << "\n" << text.toStdString();
    }
}

TEST(NoticeWriter, TargetPositionWithoutSecondsIsStillWritten)
{
    NtcTarget t;
    t.trg_long_ew = "E", t.trg_long_deg = "012", t.trg_long_min = "34";
    t.trg_lat_ns = "N", t.trg_lat_deg = "12", t.trg_lat_min = "34";
    EXPECT_EQ(ElectTarget(t), Lines("t_trg_long=+01234\nt_trg_lat=+1234\n"));
    // Clearing the longitude minutes and the latitude hemisphere drops both coordinate lines, not
    // just the cleared part.
    t.trg_long_min.clear();  // a part missing: no line
    t.trg_lat_ns.clear();
    EXPECT_EQ(ElectTarget(t), QString());
}

TEST(NoticeWriter, EveryLineEndsInCrLf)
{
    const QString text = ElectHead(*FullNotice()) + ElectNotice(*FullNotice()) + ElectTail(1);
    // Each LF must follow a CR and each CR must precede an LF, so a bare separator anywhere in
    // head, notice or tail fails.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == u'\r') << i;
        }
        if (text[i] == u'\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == u'\n') << i;
        }
    }
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
}

TEST(NoticeTextWriter, WritesWindows1252AndAnEmptyLineAfterEachBlock)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    NoticeTextWriter out(buffer);
    // The é is encoded as the single Windows-1252 byte 0xE9, as the expected bytes show.
    EXPECT_TRUE(out.writeLine(QString::fromUtf8("Processed by José")));
    // writeBlock adds an empty line after the block, giving the final extra CR LF.
    EXPECT_TRUE(out.writeBlock(ElectTail(0)));
    EXPECT_TRUE(out.flush());
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(buffer.data(),
              QByteArray("Processed by Jos\xe9\r\n<TAIL>\r\nt_num_notices =  0\r\n</TAIL>\r\n\r\n"));

    QBuffer closed;  // not open for writing: the first write fails and the writer stops
    NoticeTextWriter failing(closed);
    // The line is only gathered, so the failure shows first at flush. After that, writes return
    // false, ok is false and errorString holds a message.
    EXPECT_TRUE(failing.writeLine("x")) << "gathered, not written yet";
    EXPECT_FALSE(failing.flush());
    EXPECT_FALSE(failing.writeLine("y"));
    EXPECT_FALSE(failing.ok());
    EXPECT_FALSE(failing.errorString().isEmpty());
}

namespace {
// A device that takes at most `most` bytes a call, as a disk filling up does, and keeps them.
class ShortWrites final : public QIODevice {
public:
    // Opened unbuffered so that each write from NoticeTextWriter reaches writeData directly and
    // the call count is exact.
    explicit ShortWrites(qint64 most) : m_most(most) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    QByteArray bytes;
    int calls = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        ++calls;
        // Returns fewer bytes than asked for, so the writer has to call again with the rest.
        const qint64 taken = std::min(len, m_most);
        bytes.append(data, taken);
        return taken;
    }

private:
    qint64 m_most;
};
} // namespace

// The text reaches the device in pieces of the buffer's size, not a write per line; what the
// device takes only in part is taken up again until all of it is there.
TEST(NoticeTextWriter, WritesInPiecesOfItsBufferAndTakesUpShortWrites)
{
    ShortWrites device(1000);
    // The second argument sets the writer's buffer size to 4096 bytes.
    NoticeTextWriter out(device, 4096);
    QByteArray expected;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_TRUE(out.writeLine(QStringLiteral("line %1").arg(i)));
        expected += "line " + QByteArray::number(i) + "\r\n";
    }
    EXPECT_TRUE(out.flush());
    // The 2000 lines come to 80 + 810 + 9000 + 11000 = 20890 bytes, which bounds the calls at 5 *
    // (5 + 1) = 30 instead of 2000 writes, one per line.
    EXPECT_EQ(device.bytes, expected);
    // Each piece of about 4 KB takes five calls of at most 1,000 bytes.
    EXPECT_LE(device.calls, 5 * (expected.size() / 4096 + 1)) << expected.size();
}
