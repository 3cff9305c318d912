#include "read_text.h"

#include "platform/regional.h"
#include "records/notice_writer.h"

#include <gtest/gtest.h>

#include <random>

using namespace kn;
using namespace kn::test;

namespace {

// Random notices whose values the file format can carry: no commas, no line ends or TABs, no
// blanks at either end, Windows-1252 characters only.
class NoticeGenerator {
public:
    explicit NoticeGenerator(unsigned seed) : m_rng(seed) {}

    // Fills n (whatever it held) with a new random notice.
    void fill(Notice* n)
    {
        ClearNtc(*n);
        ClearNtcRcvDate(*n);
        n->adm = value();
        n->notice_typ = pick({"T11", "T12", "T13", "T14", "t13", "T17", ""});
        n->stn_type = n->notice_typ == "T13" ? "RX" : "TX";
        n->intent = pick({"ADD", "MODIFY", "SUPPRESS", "WITHDRAW", "", "add"});
        for (QString* f : {&n->fragment, &n->addr_code, &n->freq_assgn, &n->stn_cls, &n->op_cls,
                           &n->emi_cls, &n->bdwdth_cde, &n->freq_carr, &n->stn_id, &n->prov,
                           &n->is_resub, &n->adm_ref_id, &n->band_pref, &n->freq_dev, &n->energy_dsp})
            *f = maybe(value());
        n->op_hh_fr = maybe(digits(1, 5));
        n->op_hh_to = maybe(digits(1, 4));
        n->d_inuse = maybe(pick({"2002-07-03", "3/7/2002", "31.12.1999", "N/A", "2002-02-30", "1/2/3"}));
        n->d_adm_ntc = maybe(pick({"2003-01-31", "x", "15/08/2021"}));
        for (auto* list : {&n->call_sign, &n->nat_srv, &n->op_agcy})
            for (QString& v : *list)
                v = maybe(value());
        n->rmk_text = maybe(remarks());
        target(n->trg);
        geo(n->geo, true);
        n->coord.isSet = coin();
        n->coord.coord_prov = maybe(value());
        for (QString& a : n->coord.adm)
            a = maybe(value());
        for (int i = int(m_rng() % 4); i > 0; --i)
            antenna(n->ant[m_rng() % kAntennaMax]);
    }

private:
    bool coin() { return m_rng() % 2; }
    QString maybe(const QString& v) { return coin() ? v : QString(); }
    QString pick(std::initializer_list<const char*> options)
    {
        return QString::fromUtf8(options.begin()[m_rng() % options.size()]);
    }
    QString digits(int minLen, int maxLen)
    {
        QString out;
        for (int i = minLen + int(m_rng() % (maxLen - minLen + 1)); i > 0; --i)
            out += QChar(char16_t(u'0' + m_rng() % 10));
        return out;
    }
    QString value()
    {
        static const QString chars = QString::fromUtf8("abcXYZ0189.-/:=+<>\"'é€ßµÿ;");
        QString out;
        for (int i = 1 + int(m_rng() % 6); i > 0; --i)
            out += chars[m_rng() % chars.size()];
        if (m_rng() % 4 == 0)
            out.insert(out.size() / 2, u' ');  // blanks inside a value are kept
        return out.remove(u';');
    }
    QString remarks()
    {
        QStringList pieces;
        for (int i = 1 + int(m_rng() % 3); i > 0; --i)
            pieces << value();
        if (coin())
            pieces.insert(1, QString());  // an empty remark between two others
        return pieces.join(u';');
    }
    void point(NtcPoint& p)
    {
        p.isSet = true;
        p.long_ew = pick({"E", "W", ""});
        p.long_deg = maybe(digits(1, 4));
        p.long_min = maybe(digits(1, 3));
        p.long_sec = maybe(digits(1, 2));
        p.lat_ns = pick({"N", "S", ""});
        p.lat_deg = maybe(digits(1, 3));
        p.lat_min = maybe(digits(1, 2));
        p.lat_sec = maybe(digits(1, 2));
        p.site_alt = maybe(digits(1, 4));
    }
    void geo(NtcGeo& g, bool own)
    {
        g.isSet = own || coin();
        g.geo_type = pick({"POINT", "MULTIPOINT", "circle", "ZONE", ""});
        for (QString* f : {&g.ctry, &g.site_name, &g.zone_id, &g.radius})
            *f = maybe(value());
        for (NtcPoint& p : g.pt)
            if (coin())
                point(p);
    }
    void target(NtcTarget& t)
    {
        t.isSet = coin();
        for (QString* f : {&t.trg_freq_assgn, &t.trg_stn_cls, &t.trg_op_cls, &t.trg_emi_cls,
                           &t.trg_bdwdth_cde, &t.trg_geo_type, &t.trg_zone_id, &t.trg_adm_ref_id})
            *f = maybe(value());
        t.trg_op_hh_fr = maybe(digits(1, 4));
        t.trg_op_hh_to = maybe(digits(1, 4));
        NtcPoint p;
        point(p);
        t.trg_long_ew = p.long_ew, t.trg_long_deg = p.long_deg, t.trg_long_min = p.long_min,
        t.trg_long_sec = p.long_sec;
        t.trg_lat_ns = p.lat_ns, t.trg_lat_deg = p.lat_deg, t.trg_lat_min = p.lat_min,
        t.trg_lat_sec = p.lat_sec;
    }
    void antenna(NtcAntenna& a)
    {
        a.isSet = true;
        for (QString* f : {&a.pwr_xyz, &a.pwr_ant, &a.pwr_dbw, &a.pwr_eiv, &a.ant_dir, &a.azm_max_e,
                           &a.gain_max, &a.gain_type, &a.bmwdth, &a.ant_ref, &a.elev, &a.polar,
                           &a.hgt_agl, &a.dist_max, &a.pwr_dens})
            *f = maybe(value());
        for (NtcRot& r : a.rot)
            if (coin())
                r = {maybe(digits(1, 3)), maybe(digits(1, 3)), true};
        for (int i = int(m_rng() % 4); i > 0; --i) {
            NtcStation& s = a.stn[m_rng() % kStationMax];
            s.isSet = true;
            s.noise_temp = maybe(digits(1, 4));
            geo(s.geo, false);
        }
    }

    std::mt19937 m_rng;
};

// An ADD notice of the type with its own site flagged, the rest empty.
std::unique_ptr<Notice> AddNotice(const char* type)
{
    auto ntc = std::make_unique<Notice>();
    ntc->adm = "F";
    ntc->notice_typ = type;
    ntc->stn_type = StationTypeFor(ntc->notice_typ);
    ntc->intent = "ADD";
    ntc->geo.isSet = true;
    return ntc;
}

QString Write(const Notice& n)
{
    return ElectHead(n) + ElectNotice(n);
}

// Reads the one notice of text into ntc: without a warning, but that it has no
// administration when it has none.
void ReadOne(const QString& text, Notice& ntc)
{
    QString line;
    NoticeReader reader(line);
    reader.openBytes(ntc, EncodeNoticeText(text));
    const NoticeRead r = reader.readNotice(ntc);
    EXPECT_EQ(r.status, NoticeRead::Status::Complete) << text.toStdString();
    QStringList warnings;
    for (const ReaderWarning& w : r.warnings)
        warnings << w.text;
    EXPECT_EQ(warnings, ntc.adm.isEmpty() ? QStringList(NoAdministrationWarning()) : QStringList())
        << r.messages().join('\n').toStdString();
    EXPECT_EQ(reader.readNotice(ntc).status, NoticeRead::Status::EndOfFile);
}

} // namespace

// Whatever the writer produces from a record reads back into a record that writes the same
// text again: after one pass through the file, nothing changes any more.
TEST(RoundTrip, WrittenNoticesReadBackAndWriteTheSameText)
{
    ScopedRegionalDate regional(RegionalDate{"/", "dd/MM/yyyy"});
    NoticeGenerator generate(20240611);
    auto ntc = std::make_unique<Notice>();  // a notice is large: one record, filled again and again
    for (int i = 0; i < 400; ++i) {
        generate.fill(ntc.get());
        ReadOne(Write(*ntc), *ntc);
        const QString t1 = Write(*ntc);
        ReadOne(t1, *ntc);
        ASSERT_EQ(Write(*ntc), t1) << "notice " << i << ":\n" << t1.toStdString();
    }
}

// A corrected file that is loaded and written again comes out byte for byte the same.
TEST(RoundTrip, CorrectedFileReloadsToTheSameBytes)
{
    ScopedRegionalDate regional(RegionalDate{".", "dd.MM.yyyy"});
    const QByteArray file =
        "File corrected on 11.06.2024-10:00\r\n"
        "Processed by smith\r\n"
        "<HEAD>\r\nt_adm=F\r\n</HEAD>\r\n\r\n"
        "<NOTICE>\r\nt_notice_type=T11\r\nt_action=ADD\r\nt_fragment=NTFD_RR\r\n"
        "t_addr_code=A\r\nt_freq_assgn=12.5\r\nt_geo_type=POINT\r\nt_site_name=\xc9VORA\r\nt_ctry=POR\r\n"
        "t_long=+0073000\r\nt_lat=+3834\r\nt_site_alt=250\r\nt_op_hh_fr=08:30\r\nt_op_hh_to=24:00\r\n"
        "t_stn_cls=FX\r\nt_emi_cls=8K0F3E--\r\nt_nat_srv=CP\r\nt_d_inuse=2002-07-03\r\n"
        "t_call_sign=CT1\r\nt_is_resub=FALSE\r\nt_op_agcy=007\r\nt_remarks = first\r\nt_remarks = \r\n"
        "t_remarks = third\r\n<COORD>\r\nt_adm=E\r\n</COORD>\r\n"
        "<ANTENNA>\r\nt_pwr_xyz=X\r\nt_gain_max=30\r\n<ROTATIONAL>\r\nt_azm_fr=10\r\nt_azm_to=20\r\n"
        "</ROTATIONAL>\r\n<RX_STATION>\r\nt_nois_tmp=290\r\nt_geo_type=POINT\r\nt_site_name=BEJA\r\n"
        "t_long=+0075200\r\nt_lat=+3801\r\n</RX_STATION>\r\n<RX_STATION>\r\nt_geo_type=MULTIPOINT\r\n"
        "<POINT>\r\nt_long=+00800\r\nt_lat=+3900\r\n</POINT>\r\n<POINT>\r\nt_long=-00100\r\nt_lat=-0100\r\n"
        "</POINT>\r\n</RX_STATION>\r\n</ANTENNA>\r\n</NOTICE>\r\n\r\n"
        "<NOTICE>\r\nt_notice_type=T13\r\nt_action=MODIFY\r\nt_trg_freq_assgn=7\r\nt_trg_stn_cls=FB\r\n"
        "t_trg_long=+01234\r\nt_trg_lat=-0530\r\nt_freq_assgn=7\r\nt_long=+01234\r\nt_lat=-0530\r\n"
        "t_stn_cls=FB\r\n<ANTENNA>\r\n<TX_STATION>\r\nt_geo_type=CIRCLE\r\nt_radius=50\r\n</TX_STATION>\r\n"
        "</ANTENNA>\r\n</NOTICE>\r\n\r\n"
        "<NOTICE>\r\nt_notice_type=T12\r\nt_action=SUPPRESS\r\nt_trg_freq_assgn=9.5\r\n"
        "t_trg_adm_ref_id=R77\r\n</NOTICE>\r\n\r\n"
        "<TAIL>\r\nt_num_notices =  3\r\n</TAIL>\r\n\r\n";

    QString line;
    NoticeReader reader(line);
    auto ntc = std::make_unique<Notice>();
    reader.openBytes(*ntc, file);
    QString written = QStringLiteral("File corrected on 11.06.2024-10:00\r\nProcessed by smith\r\n");
    int count = 0;
    for (;;) {
        const NoticeRead r = reader.readNotice(*ntc);
        ASSERT_TRUE(r.messages().isEmpty());
        if (r.status == NoticeRead::Status::EndOfFile)
            break;
        if (count++ == 0)
            written += ElectHead(*ntc) + QStringLiteral("\r\n");
        written += ElectNotice(*ntc) + QStringLiteral("\r\n");
    }
    written += ElectTail(count) + QStringLiteral("\r\n");
    EXPECT_EQ(EncodeNoticeText(written), file);
}

// A comma typed into a value (a remark, a site name) must not cut the value in two when the
// corrected file is loaded again.
TEST(RoundTrip, ValuesWithCommasSurviveTheFile)
{
    ScopedRegionalDate regional(RegionalDate{"/", "dd/MM/yyyy"});
    auto ntc = AddNotice("T11");
    ntc->adm_ref_id = "A,1";
    ntc->geo.site_name = "ST. DENIS, REUNION";
    ntc->rmk_text = "see annex 1, item 2;plain;a,b,c";
    const QString text = Write(*ntc);
    EXPECT_TRUE(text.contains("\"t_site_name=ST. DENIS, REUNION\"\r\n"));
    EXPECT_TRUE(text.contains("\"t_remarks = see annex 1, item 2\"\r\nt_remarks = plain\r\n"));

    auto back = std::make_unique<Notice>();
    ReadOne(text, *back);
    EXPECT_EQ(back->adm_ref_id, "A,1");
    EXPECT_EQ(back->geo.site_name, "ST. DENIS, REUNION");
    EXPECT_EQ(back->rmk_text, "see annex 1, item 2;plain;a,b,c");
}

// A quoted field may run over line ends; what it held is written back as one quoted field and
// reloads whole. A value holding a double quote cannot go in a quoted field: it is written
// as it stands and keeps at least its text up to the first comma.
TEST(RoundTrip, ValuesWithLineEndsOrQuotesAreWrittenAsTheyReloadBest)
{
    ScopedRegionalDate regional(RegionalDate{"/", "dd/MM/yyyy"});
    const auto file = ReadText(
        "<HEAD>\nt_adm=F\n</HEAD>\n<NOTICE>\nt_action=ADD\n\"t_remarks=first line\r\nsecond, line\"\n"
        "\"t_station_id=a\rb\"\nt_site_name=say \"hi\"\n</NOTICE>\n");
    ASSERT_EQ(file.notices.size(), 1u);
    EXPECT_EQ(file[0].rmk_text, "first line\r\nsecond, line");
    EXPECT_EQ(file[0].stn_id, "a\rb");
    const QString text = Write(file[0]);
    EXPECT_TRUE(text.contains("\"t_remarks = first line\r\nsecond, line\"\r\n"));
    auto back = std::make_unique<Notice>();
    ReadOne(text, *back);
    EXPECT_EQ(*back, file[0]);

    back->geo.site_name = "SAY \"HI\", THEN GO";
    const QString quoted = Write(*back);
    EXPECT_TRUE(quoted.contains("\r\nt_site_name=SAY \"HI\", THEN GO\r\n"));
    ReadOne(quoted, *back);
    EXPECT_EQ(back->geo.site_name, "SAY \"HI\"");
}

// A multipoint transmitting station (a T13 notice) keeps every point through the corrected
// file, each back in its slot, as a multipoint receiving station does; its name and country go
// with it.
TEST(RoundTrip, AMultipointTransmittingStationKeepsEveryPoint)
{
    ScopedRegionalDate regional(RegionalDate{"/", "dd/MM/yyyy"});
    auto ntc = AddNotice("T13");
    NtcAntenna& a = ntc->ant[0];
    a.isSet = true;
    a.pwr_ant = "10";
    const auto station = [&a](int k, const char* kind) -> NtcStation& {
        NtcStation& s = a.stn[k];
        s.isSet = true;
        s.geo.isSet = true;
        s.geo.geo_type = kind;
        return s;
    };
    NtcStation& m = station(0, "MULTIPOINT");
    m.geo.site_name = "FLEET";
    m.geo.ctry = "F";
    for (int p = 0; p < kPointMax; ++p) {
        NtcPoint& pt = m.geo.pt[p];
        pt.isSet = true;
        pt.long_ew = p % 2 ? "W" : "E", pt.long_deg = QString::number(100 + p), pt.long_min = "10",
        pt.long_sec = QString::number(10 + p);
        pt.lat_ns = p % 2 ? "S" : "N", pt.lat_deg = QString::number(40 + p), pt.lat_min = "20",
        pt.lat_sec = "30";
    }
    NtcStation& circle = station(1, "CIRCLE");
    circle.geo.radius = "50";
    circle.geo.pt[0] = m.geo.pt[2];

    const QString text = Write(*ntc);
    EXPECT_TRUE(text.contains("<TX_STATION>\r\nt_geo_type=MULTIPOINT\r\nt_site_name=FLEET\r\nt_ctry=F\r\n"
                              "<POINT>\r\nt_long=+1001010\r\nt_lat=+402030\r\n</POINT>\r\n"))
        << text.toStdString();
    EXPECT_EQ(text.count("<POINT>"), kPointMax);

    auto back = std::make_unique<Notice>();
    ReadOne(text, *back);
    EXPECT_EQ(back->ant[0].stn[0], m);
    EXPECT_EQ(back->ant[0].stn[1], circle);
    EXPECT_FALSE(back->ant[0].stn[2].isSet);
}
