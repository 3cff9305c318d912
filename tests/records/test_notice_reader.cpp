/*
 * Tests the notice reader from the bottom up. Raw text is cut into fields at commas, line ends and
 * double quotes, and each field splits into a lower-cased key and a value. Coordinate, hour and
 * agency values are cut by position, and <HEAD>, <NOTICE> and their nested sections fill a Notice.
 * Most tests go through ReadText or ReadBytes, which give the notices read, the reader's messages
 * and the final read status. Later groups feed broken and foreign input, put the input's piece
 * boundary at every offset, and compare reading into one reused record with reading into a record
 * cleared in full.
 */
#include "read_text.h"

#include "records/notice_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <random>

using namespace kn;
using namespace kn::test;
using Status = NoticeRead::Status;

namespace {

// The fields of a text as the reader splits them (after TABs became blanks), with their lines.
std::vector<std::pair<QString, int>> Fields(const char* text)
{
    // The reader writes each field into the string it was built on. openBytes takes the text as it
    // stands, and advance() moves to the next field until none is left, so an empty text gives an
    // empty list.
    QString line;
    NoticeReader reader(line);
    Notice ntc;
    reader.openBytes(ntc, QByteArray(text));
    std::vector<std::pair<QString, int>> fields;
    while (reader.advance())
        fields.emplace_back(reader.line(), reader.lineNumber());
    return fields;
}

QStringList FieldTexts(const char* text)
{
    QStringList out;
    for (const auto& f : Fields(text))
        out << f.first;
    return out;
}

} // namespace

TEST(ReadField, SplitsAtCommasAndLineEndsLikeDelimitedInput)
{
    // Commas split even inside a value ("see annex, page 2" gives two fields) unless the field is
    // quoted; inside quotes, commas and line ends stay in the field. Text after a closing quote is
    // dropped up to the next comma. Each line end, like each comma, ends a field, so an empty
    // line, or a comma just before a line end, gives an empty field.
    const struct {
        const char* text;
        QStringList fields;
    } cases[] = {
        {"a,b\r\nc", {"a", "b", "c"}},
        {"  x = 1 ,y\n", {"x = 1", "y"}},
        {"t_remarks=see annex, page 2\r\n", {"t_remarks=see annex", "page 2"}},
        {"\"t_remarks=x, y\",z", {"t_remarks=x, y", "z"}},
        {"\"abc\" junk,d", {"abc", "d"}},          // after the closing quote: discarded
        {"  \" padded \"\n", {"padded"}},
        {"a\r\n\r\nb", {"a", "", "b"}},            // an empty line is an empty field
        {"a\rb\nc\r\n", {"a", "b", "c"}},          // CR, LF and CR LF all end a line
        {"a,\r\nb", {"a", "", "b"}},
        {"a,  ", {"a", ""}},                       // blanks alone at the end: an empty field
        {"\tx\t=\t1 ", {"x = 1"}},                 // TABs become blanks, trimmed again
        {"\"open quote\r\nto the end", {"open quote\r\nto the end"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldTexts(c.text), c.fields) << c.text;
}

TEST(ReadField, KnowsTheLineEachFieldBeginsOn)
{
    const auto fields = Fields("a\r\nb,c\n\"d\r\ne\"\nf");
    const std::vector<std::pair<QString, int>> expected = {
        {"a", 1}, {"b", 2}, {"c", 2}, {"d\r\ne", 3}, {"f", 5}};
    EXPECT_EQ(fields, expected);
}

TEST(SplitKeyValue, SplitsAtTheFirstEqualsSign)
{
    // The key is trimmed and lower-cased, and the value is trimmed with its case kept. The split
    // is at the first equals sign, so a second one stays in the value. With no equals sign the
    // call returns false, and the "-" placed in key and value shows that both are left untouched.
    const struct {
        const char* line;
        bool split;
        const char* key;
        const char* value;
    } cases[] = {
        {"T_ADM = XY", true, "t_adm", "XY"},
        {"t_remarks=a=b", true, "t_remarks", "a=b"},
        {" t_ctry =", true, "t_ctry", ""},
        {"<NOTICE>", false, "-", "-"},
        {"\tt_x\t=\tv\t", true, "t_x", "v"},
    };
    for (const auto& c : cases) {
        QString line = QString::fromLatin1(c.line);
        QString key = "-", value = "-";
        EXPECT_EQ(SplitKeyValue(line, key, value), c.split) << c.line;
        EXPECT_EQ(key, QLatin1String(c.key)) << c.line;
        EXPECT_EQ(value, QLatin1String(c.value)) << c.line;
    }
}

TEST(Decoders, CutCoordinatesHoursAndAgenciesByPosition)
{
    // Values are cut by character position after the sign: "+0123456" gives longitude 012, 34, 56
    // and E, while latitude has two degree digits, so "-123456" gives 12, 34, 56 and S. Positions
    // past the end give empty text, and an empty value gives W and N. TimeToHHMM keeps the first
    // two characters and those from the fourth on, so "08:30" gives 0830 but "0830" gives 080.
    // PadAgcy3 pads with zeros to three characters and leaves longer or empty values as they are.
    const struct {
        QString (*decode)(const QString&);
        const char* value;
        const char* result;
    } cases[] = {
        {LongDeg, "+0123456", "012"}, {LongMin, "+0123456", "34"}, {LongSec, "+0123456", "56"},
        {LongEW, "+0123456", "E"},    {LongDeg, "+01234", "012"},  {LongSec, "+01234", ""},
        {LongEW, "-01234", "W"},      {LongEW, "", "W"},           {LongDeg, "", ""},
        {LongMin, "+01", ""},         {LongSec, "+012345", "5"},
        {LatDeg, "-123456", "12"},    {LatMin, "-123456", "34"},   {LatSec, "-123456", "56"},
        {LatNS, "-123456", "S"},      {LatSec, "+1234", ""},       {LatNS, "+1234", "N"},
        {LatNS, "", "N"},             {LatDeg, "+1", "1"},
        {TimeToHHMM, "08:30", "0830"}, {TimeToHHMM, "0830", "080"}, {TimeToHHMM, "", ""},
        {PadAgcy3, "7", "007"},       {PadAgcy3, "12", "012"},     {PadAgcy3, "123", "123"},
        {PadAgcy3, "1234", "1234"},   {PadAgcy3, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.decode(QString::fromLatin1(c.value)), QLatin1String(c.result)) << c.value;
}

TEST(NoticeReader, HeaderGivesTheAdministrationToTheNoticesAfterIt)
{
    // The administration of a <HEAD> carries over to every later notice until the next header.
    // Tags are matched by case, so the lower-case block is not a header and the third notice keeps
    // XY.
    const auto file = ReadText(
        "<NOTICE>\n</NOTICE>\n"
        "<HEAD>\nT_ADM = XY\n</HEAD>\n<NOTICE>\n</NOTICE>\n"
        "<head>\nt_adm=ZZ\n</head>\n<NOTICE>\n</NOTICE>\n"  // lower case: not a header
        "<HEAD>\nt_adm=F\n</HEAD>\n<NOTICE>\n</NOTICE>\n");
    ASSERT_EQ(file.notices.size(), 4u);
    EXPECT_EQ(file[0].adm, QString());
    EXPECT_EQ(file[1].adm, QStringLiteral("XY"));
    EXPECT_EQ(file[2].adm, QStringLiteral("XY"));
    EXPECT_EQ(file[3].adm, QStringLiteral("F"));
    // The notice before any header cannot be written out as it stands: the operator is told.
    EXPECT_EQ(file.messages, QStringList("Notice No: 1 (line 1): no administration (no t_adm in a <HEAD> before it)"));
}

TEST(NoticeReader, ReadsNoticeKeysWithTheirDecodings)
{
    // Text values come back upper-cased, including letters outside ASCII. The frequency keeps its
    // trailing zero, so it is stored as written, not as a number. Repeated t_remarks keys are
    // joined with semicolons, and the "page 2" field cut off by the comma holds no key and is
    // lost. Each t_op_agcy, even an empty one, takes the next slot, and t_unknown is ignored.
    const auto file = ReadText(
        "<NOTICE>\n"
        "t_notice_type=t13\nt_action=add\nT_Freq_Assgn = 12.50\nt_op_hh_fr=08:30\n"
        "t_op_hh_to=17:45\nt_stn_cls=fx\nt_is_resub=true\nt_site_name=évora\n"
        "t_long=+01234\nt_lat=+1234\nt_site_alt=120\nt_d_inuse=2002-07-03\n"
        "t_remarks=a=b\nt_remarks=see annex, page 2\n\"t_remarks=x, y\"\nt_unknown=1\n"
        "t_op_agcy=7\nt_op_agcy=\nt_op_agcy=12\nt_op_agcy=1234\n"
        "t_call_sign=AB\nt_nat_srv=CP\n"
        "</NOTICE>\n");
    ASSERT_EQ(file.notices.size(), 1u);
    const Notice& n = file[0];
    EXPECT_EQ(n.notice_typ, QStringLiteral("T13"));
    EXPECT_EQ(n.stn_type, QStringLiteral("RX"));
    EXPECT_EQ(n.intent, QStringLiteral("ADD"));
    EXPECT_EQ(n.freq_assgn, QStringLiteral("12.50"));
    EXPECT_EQ(n.op_hh_fr, QStringLiteral("0830"));
    EXPECT_EQ(n.op_hh_to, QStringLiteral("1745"));
    EXPECT_EQ(n.stn_cls, QStringLiteral("FX"));
    EXPECT_EQ(n.is_resub, QStringLiteral("TRUE"));
    EXPECT_EQ(n.geo.site_name, QString::fromUtf8("ÉVORA"));
    EXPECT_EQ(n.d_inuse, QStringLiteral("2002-07-03"));
    const NtcPoint& p = n.geo.pt[0];
    EXPECT_EQ(QStringList({p.long_deg, p.long_min, p.long_sec, p.long_ew}),
              QStringList({"012", "34", "", "E"}));
    EXPECT_EQ(QStringList({p.lat_deg, p.lat_min, p.lat_sec, p.lat_ns}),
              QStringList({"12", "34", "", "N"}));
    EXPECT_EQ(p.site_alt, QStringLiteral("120"));
    EXPECT_EQ(n.rmk_text, QStringLiteral("a=b;see annex;x, y"));
    EXPECT_EQ(n.op_agcy, (std::array<QString, 6>{"007", "", "012", "1234", "", ""}));
    EXPECT_EQ(n.call_sign[0], QStringLiteral("AB"));
    EXPECT_EQ(n.nat_srv[0], QStringLiteral("CP"));
    // An ADD notice: no target flag, nothing completed.
    EXPECT_FALSE(n.trg.isSet);
    EXPECT_EQ(n.trg.trg_freq_assgn, QString());
    // No site keys needed for the flags.
    EXPECT_TRUE(n.geo.isSet);
    EXPECT_TRUE(n.geo.pt[0].isSet);
}

TEST(NoticeReader, NoticeTypeSetsTheStationKind)
{
    // A t_notice_type key with an empty value still gives TX, while no such key leaves the station
    // kind empty, unlike StationTypeFor on empty text, which gives empty text.
    const auto file = ReadText(
        "<NOTICE>\nt_notice_type=t13\n</NOTICE>\n<NOTICE>\nt_notice_type=\n</NOTICE>\n"
        "<NOTICE>\nt_notice_type=T11\n</NOTICE>\n<NOTICE>\n</NOTICE>\n");
    ASSERT_EQ(file.notices.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        {"T13", "RX"}, {"", "TX"}, {"T11", "TX"}, {"", ""}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(file[i].notice_typ, QLatin1String(expected[i].first)) << i;
        EXPECT_EQ(file[i].stn_type, QLatin1String(expected[i].second)) << i;
    }
}

TEST(NoticeReader, CompletesTheTargetOfEveryNoticeButAdd)
{
    // The target is completed in both directions for any notice that is not ADD. The SUPPRESS
    // notice, given only t_trg_ keys, gets its main frequency, class, hours, zone, reference and
    // position from them. The MODIFY notice gets trg_stn_cls from its main class. A notice with no
    // t_action counts as not ADD.
    const auto file = ReadText(
        "<NOTICE>\nt_action=SUPPRESS\nt_trg_freq_assgn=7.5\nt_trg_stn_cls=fx\n"
        "t_trg_op_hh_fr=08:00\nt_trg_long=+0123456\nt_trg_lat=-1234\nt_trg_adm_ref_id=R1\n"
        "t_trg_zone_id=Z\n</NOTICE>\n"
        "<NOTICE>\nt_action=MODIFY\nt_freq_assgn=9\nt_trg_freq_assgn=8\nt_stn_cls=FB\n</NOTICE>\n"
        "<NOTICE>\nt_freq_assgn=3\n</NOTICE>\n");
    ASSERT_EQ(file.notices.size(), 3u);
    const Notice& sup = file[0];
    EXPECT_TRUE(sup.trg.isSet);
    EXPECT_EQ(sup.freq_assgn, QStringLiteral("7.5"));
    EXPECT_EQ(sup.stn_cls, QStringLiteral("FX"));
    EXPECT_EQ(sup.op_hh_fr, QStringLiteral("0800"));
    EXPECT_EQ(sup.geo.zone_id, QStringLiteral("Z"));
    EXPECT_EQ(sup.adm_ref_id, QStringLiteral("R1"));
    EXPECT_EQ(sup.geo.pt[0].long_sec, QStringLiteral("56"));
    EXPECT_EQ(sup.geo.pt[0].lat_ns, QStringLiteral("S"));
    const Notice& mod = file[1];
    EXPECT_EQ(mod.freq_assgn, QStringLiteral("9"));  // both given: both kept
    EXPECT_EQ(mod.trg.trg_freq_assgn, QStringLiteral("8"));
    EXPECT_EQ(mod.trg.trg_stn_cls, QStringLiteral("FB"));
    const Notice& noIntent = file[2];  // an absent intent is not ADD
    EXPECT_TRUE(noIntent.trg.isSet);
    EXPECT_EQ(noIntent.trg.trg_freq_assgn, QStringLiteral("3"));
}

TEST(NoticeReader, ReadsNestedSectionsIntoFreshEntries)
{
    // Several things are checked in turn. A second coordination section replaces the first,
    // dropping its t_coord_prov, and <COORD> and <COORDINATION> open and close interchangeably. A
    // <POINT> written directly in a notice is not a section, so its t_long lands in the notice's
    // own first point. Rotational and station sections each start a fresh entry, and either
    // station closing tag ends either kind of station.
    const auto file = ReadText(
        "<HEAD>\nt_adm=F\n</HEAD>\n<NOTICE>\nt_notice_type=T11\n"
        "<COORD>\nt_coord_prov=9.21\nt_adm=D\nt_adm=I\n</COORD>\n"
        "<COORDINATION>\nt_adm=E\n</COORD>\n"  // a second one replaces the first; either tag closes
        "<ANTENNA>\nt_pwr_xyz=X\nt_gain_max=12\n"
        "<ROTATIONAL>\nt_azm_fr=10\nt_azm_to=20\n</ROTATIONAL>\n<ROTATIONAL>\nt_azm_fr=30\n</ROTATIONAL>\n"
        "<RX_STATION>\nt_nois_tmp=290\nt_site_name=lyon\nt_ctry=F\nt_geo_type=point\n"
        "t_long=+0043000\nt_lat=+4545\nt_site_alt=99\n</TX_STATION>\n"
        "<TX_STATION>\nt_ctry=B\n</RX_STATION>\n"
        "<RX_STATION>\nt_geo_type=MULTIPOINT\n<POINT>\nt_long=+00100\nt_lat=+0102\n</POINT>\n"
        "<POINT>\nt_long=-00200\n</POINT>\n</RX_STATION>\n"
        "</ANTENNA>\n"
        "<ANTENNA>\nt_elev=3\n</ANTENNA>\n"
        "<POINT>\nt_long=+0990000\n</POINT>\n"  // not a notice section: its keys are the notice's
        "</NOTICE>\n");
    ASSERT_EQ(file.notices.size(), 1u);
    const Notice& n = file[0];
    EXPECT_TRUE(n.coord.isSet);
    EXPECT_EQ(n.coord.coord_prov, QString());
    EXPECT_EQ(n.coord.adm[0], QStringLiteral("E"));
    EXPECT_EQ(n.coord.adm[1], QString());
    EXPECT_EQ(n.geo.pt[0].long_deg, QStringLiteral("099"));

    // is_rot becomes TRUE once a rotational section is read, and only the two sections given are
    // flagged.
    const NtcAntenna& a = n.ant[0];
    EXPECT_TRUE(a.isSet);
    EXPECT_EQ(a.gain_max, QStringLiteral("12"));
    EXPECT_EQ(a.is_rot, QStringLiteral("TRUE"));
    EXPECT_TRUE(a.rot[1].isSet);
    EXPECT_EQ(a.rot[1].azm_to, QString());  // not inherited from the first sector
    EXPECT_FALSE(a.rot[2].isSet);

    // t_long "+0043000" gives minutes 30, by the same positions as the notice's own position.
    const NtcStation& s0 = a.stn[0];
    EXPECT_TRUE(s0.isSet && s0.geo.isSet && s0.geo.pt[0].isSet);
    EXPECT_EQ(s0.noise_temp, QStringLiteral("290"));
    EXPECT_EQ(s0.geo.site_name, QStringLiteral("LYON"));
    EXPECT_EQ(s0.geo.geo_type, QStringLiteral("POINT"));
    EXPECT_EQ(s0.geo.pt[0].long_min, QStringLiteral("30"));
    EXPECT_EQ(s0.geo.pt[0].site_alt, QString());  // no altitude inside a station

    const NtcStation& s1 = a.stn[1];  // fewer keys: nothing inherited
    EXPECT_EQ(s1.geo.ctry, QStringLiteral("B"));
    EXPECT_EQ(s1.noise_temp, QString());
    EXPECT_FALSE(s1.geo.pt[0].isSet);  // no t_geo_type: first point unflagged

    // In a MULTIPOINT station each <POINT> section fills and flags the next point, starting at
    // pt[0]. The second point, given only a negative longitude, gets W and no latitude.
    const NtcStation& s2 = a.stn[2];
    EXPECT_TRUE(s2.geo.pt[0].isSet);
    EXPECT_TRUE(s2.geo.pt[1].isSet);
    EXPECT_FALSE(s2.geo.pt[2].isSet);
    EXPECT_EQ(s2.geo.pt[0].lat_min, QStringLiteral("02"));
    EXPECT_EQ(s2.geo.pt[1].long_ew, QStringLiteral("W"));
    EXPECT_EQ(s2.geo.pt[1].lat_deg, QString());

    // An antenna with no rotational section reads is_rot as FALSE. The mismatched station closing
    // tags above are accepted without any message.
    EXPECT_EQ(n.ant[1].elev, QStringLiteral("3"));
    EXPECT_EQ(n.ant[1].is_rot, QStringLiteral("FALSE"));
    EXPECT_FALSE(n.ant[2].isSet);
    EXPECT_TRUE(file.messages.isEmpty()) << file.messages.join('\n').toStdString();
}

TEST(NoticeReader, MultipointStationFlagsPointsOnlyFromPointSections)
{
    // Keys written directly in a multipoint station still fill its first point, but only a <POINT>
    // section sets a point's flag.
    const auto file = ReadText(
        "<NOTICE>\n<ANTENNA>\n<RX_STATION>\nt_geo_type=multipoint\nt_long=+00100\n</RX_STATION>\n"
        "</ANTENNA>\n</NOTICE>\n");
    ASSERT_EQ(file.notices.size(), 1u);
    const NtcGeo& g = file[0].ant[0].stn[0].geo;
    EXPECT_EQ(g.geo_type, QStringLiteral("MULTIPOINT"));
    EXPECT_FALSE(g.pt[0].isSet);
    EXPECT_EQ(g.pt[0].long_deg, QStringLiteral("001"));
}

TEST(NoticeReader, SkipsWhatACorrectedFileAddsAroundTheBlocks)
{
    // The corrected copy adds free text before the header, blank lines between blocks and a <TAIL>
    // block. None of it may change the notice or produce a message.
    const char* original =
        "<HEAD>\r\nt_adm=F\r\n</HEAD>\r\n<NOTICE>\r\nt_action=ADD\r\nt_freq_assgn=5\r\n</NOTICE>\r\n";
    const QString corrected = QStringLiteral(
        "File corrected on 03/07/2002-10:00:00\r\nProcessed by smith\r\n"
        "<HEAD>\r\nt_adm=F\r\n</HEAD>\r\n\r\n<NOTICE>\r\nt_action=ADD\r\nt_freq_assgn=5\r\n"
        "</NOTICE>\r\n\r\n<TAIL>\r\nt_num_notices =  1\r\n</TAIL>\r\n\r\n");
    const auto a = ReadText(original);
    const auto b = ReadText(corrected);
    ASSERT_EQ(a.notices.size(), 1u);
    ASSERT_EQ(b.notices.size(), 1u);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_TRUE(b.messages.isEmpty());
}

TEST(NoticeReader, OpensFilesAndSaysWhyItCannot)
{
    // The site name holds a byte that is not valid UTF-8, so this file goes through the reader's
    // other decoding.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<HEAD>\r\nt_adm=F\r\n</HEAD>\r\n<NOTICE>\r\nt_site_name=\xe9vora\r\n</NOTICE>\r\n");
    f.close();

    QString line;
    NoticeReader reader(line);
    Notice ntc;
    // adm is set beforehand, so the check after OpenNtcFile shows that opening a file clears the
    // administration left from earlier reading.
    ntc.adm = QStringLiteral("OLD");
    ASSERT_TRUE(reader.OpenNtcFile(ntc, path));
    EXPECT_EQ(ntc.adm, QString());
    EXPECT_EQ(reader.readNotice(ntc).status, Status::Complete);
    EXPECT_EQ(ntc.adm, QStringLiteral("F"));
    EXPECT_EQ(ntc.geo.site_name, QString::fromUtf8("ÉVORA"));
    // After a complete notice, the string given to the reader holds the closing tag that ended it.
    EXPECT_EQ(line, QStringLiteral("</NOTICE>"));
    EXPECT_EQ(reader.readNotice(ntc).status, Status::EndOfFile);

    const QString missing = dir.filePath(QStringLiteral("none.txt"));
    // A failed open puts the path and a reason in errorString, and a read afterwards gives
    // EndOfFile rather than anything from the file read before. A directory cannot be opened
    // either.
    EXPECT_FALSE(reader.OpenNtcFile(ntc, missing));
    EXPECT_TRUE(reader.errorString().startsWith(QStringLiteral("Cannot open ") + missing + ": "));
    EXPECT_EQ(reader.readNotice(ntc).status, Status::EndOfFile);
    EXPECT_FALSE(reader.OpenNtcFile(ntc, dir.path()));
}

// --- What the reader does with broken files -------------------------------------------------

// A header written on the line of the first notice: the notices have an administration and
// every line keeps its number.
const QString kHeadOnLine1 = QStringLiteral("<HEAD>,t_adm=F,</HEAD>,");

TEST(NoticeReaderMends, FileEndingInsideASectionGivesAnIncompleteNotice)
{
    const QString first = kHeadOnLine1 + "<NOTICE>\nt_freq_assgn=1\n</NOTICE>\n";
    const struct {
        const char* rest;
        const char* openSection;
    } cases[] = {
        {"<NOTICE>", "<NOTICE>"},
        {"<NOTICE>\nt_freq_assgn=2\n", "<NOTICE>"},
        {"<NOTICE>\n<ANTENNA>\nt_pwr_xyz=X", "<ANTENNA>"},
        {"<NOTICE>\n<ANTENNA>\n<RX_STATION>\n<POINT>\n", "<POINT>"},
        {"<NOTICE>\n<COORDINATION>\nt_adm=D\n", "<COORDINATION>"},
        {"<NOTICE>\n<ANTENNA>\n<ROTATIONAL>", "<ROTATIONAL>"},
    };
    // openSection is the innermost section still open, named as its tag was written
    // (<COORDINATION>, not <COORD>). The notice before it stays Complete, and the whole read still
    // ends with EndOfFile.
    for (const auto& c : cases) {
        const auto file = ReadText(first + QString::fromLatin1(c.rest));
        ASSERT_EQ(file.notices.size(), 2u) << c.rest;
        EXPECT_EQ(file.notices[0].read.status, Status::Complete);
        EXPECT_EQ(file[0].freq_assgn, QStringLiteral("1"));
        const NoticeRead& r = file.notices[1].read;
        EXPECT_EQ(r.status, Status::Incomplete) << c.rest;
        EXPECT_EQ(r.number, 2);
        EXPECT_EQ(r.line, 4);
        EXPECT_EQ(r.openSection, QLatin1String(c.openSection)) << c.rest;
        EXPECT_EQ(file.messages,
                  QStringList(QStringLiteral("Notice No: 2 (line 4) is incomplete: the file ends inside ")
                              + QLatin1String(c.openSection)));
        EXPECT_EQ(file.end.status, Status::EndOfFile);
    }
    const auto cutHeader = ReadText("<HEAD>\nt_adm=F\n");
    EXPECT_TRUE(cutHeader.notices.empty());
    EXPECT_EQ(cutHeader.messages, QStringList("Line 3: the file ends inside <HEAD>"));
}

namespace {
// Each copy of the block has its %1 replaced by the copy's number counting from 1, so numbered
// entries show which ones were kept.
QString Repeat(const char* block, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += QString::fromLatin1(block).arg(i + 1);
    return out;
}
} // namespace

TEST(NoticeReaderMends, EntriesPastARecordLimitAreDroppedAndReported)
{
    const struct {
        QString body;
        const char* message;
    } cases[] = {
        {Repeat("t_call_sign=C%1\n", 8), "t_call_sign beyond 6 entries dropped (2 times, first at line 9)"},
        {Repeat("t_nat_srv=N%1\n", 7), "t_nat_srv beyond 6 entries dropped at line 9"},
        {Repeat("t_op_agcy=%1\n", 7), "t_op_agcy beyond 6 entries dropped at line 9"},
        {"<COORD>\n" + Repeat("t_adm=A%1\n", 12) + "</COORD>\n",
         "t_adm beyond 11 entries in a coordination dropped at line 15"},
        {Repeat("<ANTENNA>\nt_elev=%1\n</ANTENNA>\n", 16),
         "<ANTENNA> section beyond 15 dropped at line 48"},
        {"<ANTENNA>\n" + Repeat("<ROTATIONAL>\nt_azm_fr=%1\n</ROTATIONAL>\n", 7) + "</ANTENNA>\n",
         "<ROTATIONAL> section beyond 6 in an antenna section dropped at line 22"},
        {"<ANTENNA>\n" + Repeat("<RX_STATION>\nt_nois_tmp=%1\n</RX_STATION>\n", 16) + "</ANTENNA>\n",
         "station section beyond 15 in an antenna section dropped at line 49"},
        {"<ANTENNA>\n<RX_STATION>\n" + Repeat("<POINT>\nt_long=+%1\n</POINT>\n", 7)
             + "</RX_STATION>\n</ANTENNA>\n",
         "<POINT> section beyond 6 in a station dropped at line 23"},
    };
    for (const auto& c : cases) {
        const auto file = ReadText(kHeadOnLine1 + "<NOTICE>\nt_freq_assgn=1\n" + c.body + "t_stn_cls=FX\n</NOTICE>\n");
        ASSERT_EQ(file.notices.size(), 1u) << c.message;
        const Notice& n = file[0];
        EXPECT_EQ(file.notices[0].read.status, Status::Complete);
        EXPECT_EQ(n.stn_cls, QStringLiteral("FX")) << c.message;  // the rest is still read
        EXPECT_EQ(file.messages,
                  QStringList(QStringLiteral("Notice No: 1 (line 1): ") + QLatin1String(c.message)));
    }
    // The first entries are the ones kept.
    const auto calls = ReadText("<NOTICE>\n" + Repeat("t_call_sign=C%1\n", 7) + "</NOTICE>\n");
    EXPECT_EQ(calls[0].call_sign, (std::array<QString, 6>{"C1", "C2", "C3", "C4", "C5", "C6"}));
    const auto antennas = ReadText("<NOTICE>\n" + Repeat("<ANTENNA>\nt_elev=%1\n</ANTENNA>\n", 16)
                                   + "</NOTICE>\n");
    // The fifteenth antenna, the last one kept, holds the fifteenth block's value, so the dropped
    // sixteenth block did not overwrite a kept slot.
    EXPECT_EQ(antennas[0].ant[14].elev, QStringLiteral("15"));
}

TEST(NoticeReaderMends, MissingClosingTagNeverMergesTwoSections)
{
    // An opening tag that belongs at a higher level closes every section under it, innermost
    // first, with one message for each. The notice closed this way is finished as usual, and the
    // next notice starts with nothing of the first.
    const auto file = ReadText(
        kHeadOnLine1 + "<NOTICE>\nt_freq_assgn=1\n<ANTENNA>\nt_elev=1\n<RX_STATION>\n<POINT>\nt_long=+00100\n"
        "<ANTENNA>\nt_elev=2\n</ANTENNA>\n"  // closes the point, the station and the antenna
        "<NOTICE>\nt_action=ADD\n</NOTICE>\n");  // closes the first notice
    ASSERT_EQ(file.notices.size(), 2u);
    const Notice& n1 = file[0];
    EXPECT_EQ(file.notices[0].read.status, Status::Complete);
    EXPECT_EQ(n1.freq_assgn, QStringLiteral("1"));
    EXPECT_EQ(n1.intent, QString());  // nothing of the next notice
    EXPECT_EQ(n1.ant[0].elev, QStringLiteral("1"));
    EXPECT_EQ(n1.ant[0].stn[0].geo.pt[0].long_deg, QStringLiteral("001"));
    EXPECT_EQ(n1.ant[1].elev, QStringLiteral("2"));
    EXPECT_TRUE(n1.trg.isSet);  // the notice was finished as usual
    EXPECT_EQ(file[1].intent, QStringLiteral("ADD"));
    EXPECT_EQ(file[1].freq_assgn, QString());
    EXPECT_EQ(file.messages,
              QStringList({"Notice No: 1 (line 1): missing </POINT> before <ANTENNA> at line 8",
                           "Notice No: 1 (line 1): missing </RX_STATION> before <ANTENNA> at line 8",
                           "Notice No: 1 (line 1): missing </ANTENNA> before <ANTENNA> at line 8",
                           "Notice No: 1 (line 1): missing </NOTICE> before <NOTICE> at line 11"}));
}

TEST(NoticeReaderMends, EnclosingClosingTagsAndFileLevelTagsCloseWhatIsOpen)
{
    // <NOTICE> inside an open <HEAD> ends the header; this is reported by line alone since no
    // notice is open, and the header's t_adm still applies. </NOTICE> closes the coordination it
    // encloses. <TAIL> ends the open notice, which still counts as Complete.
    const auto file = ReadText(
        "<HEAD>\nt_adm=F\n"
        "<NOTICE>\n<COORD>\nt_adm=D\n</NOTICE>\n"
        "<NOTICE>\nt_freq_assgn=2\n<TAIL>\nt_num_notices =  2\n</TAIL>\n");
    ASSERT_EQ(file.notices.size(), 2u);
    EXPECT_EQ(file[0].adm, QStringLiteral("F"));
    EXPECT_EQ(file[0].coord.adm[0], QStringLiteral("D"));
    EXPECT_EQ(file.notices[1].read.status, Status::Complete);
    EXPECT_EQ(file[1].freq_assgn, QStringLiteral("2"));
    EXPECT_EQ(file.messages,
              QStringList({"Line 3: missing </HEAD> before <NOTICE>",
                           "Notice No: 1 (line 3): missing </COORD> before </NOTICE> at line 6",
                           "Notice No: 2 (line 7): missing </NOTICE> before <TAIL> at line 9"}));
}

// --- Files that are not what the reader expects -----------------------------------------------

namespace {

// One line per notice read: administration, frequency and site name, and whether it is whole.
QStringList Summary(const ReadFile& file)
{
    // Incomplete notices are marked so a case can tell a notice cut off by the end of the file
    // from one read whole.
    QStringList out;
    for (std::size_t i = 0; i < file.notices.size(); ++i) {
        const Notice& n = file[i];
        out << QStringLiteral("%1|%2|%3%4").arg(n.adm, n.freq_assgn, n.geo.site_name,
                                                file.notices[i].read.status == Status::Incomplete
                                                    ? QStringLiteral(" (incomplete)") : QString());
    }
    return out;
}

QByteArray Utf16LittleEndianWithMark(const QString& text)
{
    // Two mark bytes, then each QChar's code unit, low byte first.
    QByteArray bytes("\xFF\xFE");
    for (QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

QByteArray RandomBytes(std::uint32_t seed, int size)
{
    // A fixed seed makes the same bytes on every run, so a failing case can be read again.
    std::mt19937 rng(seed);
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char(rng() & 0xFF));
    return bytes;
}

// A header and one notice, used alone or appended after other text; its notice summarises as
// F|7450.5|LYON.
const char* kGoodFile =
    "<HEAD>\r\nt_adm=F\r\n</HEAD>\r\n<NOTICE>\r\nt_freq_assgn=7450.5\r\nt_site_name=Lyon\r\n</NOTICE>\r\n";

} // namespace

// What the reader makes of bad input: which notices it reads, and what it says. Nothing that
// holds a notice is lost without a message; a file with no notice gives none (the loader says
// that no notice was found).
TEST(NoticeReaderBadInput, ReadsWhatCanBeReadAndSaysWhatItCouldNot)
{
    // Random or binary bytes, UTF-16 and plain prose give neither notices nor messages, even when
    // a prose line holds a key. A byte-order mark followed by bytes that are not UTF-8 gives the
    // same notice as real UTF-8. TABs and blanks around tags are allowed. An unclosed quote is
    // reported under the notice it is in, by line alone before a header, or as running to the end
    // of the file when no tag or key line follows it.
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList notices;
        QStringList messages;
    } cases[] = {
        {"empty file", QByteArray(), {}, {}},
        {"random bytes", RandomBytes(11, 4096), {}, {}},
        {"binary", QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0", 24)
                       + QByteArray(64, '\0'),
         {}, {}},
        {"UTF-16", Utf16LittleEndianWithMark(QString::fromLatin1(kGoodFile)), {}, {}},
        {"text without tags", "Dear operator,\r\nthe notices follow.\r\nt_freq_assgn=5\r\n", {}, {}},
        {"UTF-8 byte-order mark",
         "\xEF\xBB\xBF<HEAD>\r\nt_adm=F\r\n</HEAD>\r\n<NOTICE>\r\nt_site_name=\xC3\x89vora\r\n</NOTICE>\r\n",
         {QString::fromUtf8("F||\xC3\x89VORA")}, {}},
        {"byte-order mark on a Windows-1252 file",
         "\xEF\xBB\xBF<HEAD>\r\nt_adm=F\r\n</HEAD>\r\n<NOTICE>\r\nt_site_name=\xC9vora\r\n</NOTICE>\r\n",
         {QString::fromUtf8("F||\xC3\x89VORA")}, {}},
        {"no <HEAD>",
         QByteArray("<NOTICE>\r\nt_freq_assgn=5\r\n</NOTICE>\r\n") + kGoodFile,
         {"|5|", "F|7450.5|LYON"},
         {"Notice No: 1 (line 1): no administration (no t_adm in a <HEAD> before it)"}},
        {"header without t_adm", "<HEAD>\r\n</HEAD>\r\n<NOTICE>\r\nt_freq_assgn=5\r\n</NOTICE>\r\n",
         {"|5|"}, {"Notice No: 1 (line 3): no administration (no t_adm in a <HEAD> before it)"}},
        {"tags with a TAB or blanks after them",
         "<HEAD>\t\r\nt_adm=F\r\n</HEAD> \t\r\n<NOTICE>\t\r\nt_freq_assgn=5\r\n<ANTENNA>\t \r\nt_elev=3\r\n"
         "</ANTENNA>\t\r\n</NOTICE>\t\r\n",
         {"F|5|"}, {}},
        {"a TAB before a tag", "\t<HEAD>\r\nt_adm=F\r\n\t</HEAD>\r\n\t<NOTICE>\r\nt_freq_assgn=5\r\n\t</NOTICE>\r\n",
         {"F|5|"}, {}},
        {"unclosed quote in the first of three notices",
         "<HEAD>\r\nt_adm=F\r\n</HEAD>\r\n"
         "<NOTICE>\r\nt_freq_assgn=1\r\n\"t_remarks=see annex, page 2\r\n</NOTICE>\r\n"
         "<NOTICE>\r\nt_freq_assgn=2\r\n</NOTICE>\r\n<NOTICE>\r\nt_freq_assgn=3\r\n</NOTICE>\r\n",
         {"F|1|", "F|2|", "F|3|"},
         {"Notice No: 1 (line 4): double quote not closed: the field ends with its line at line 6"}},
        {"unclosed quote before a header",
         QByteArray("\"Notices of F, June\r\n") + kGoodFile,
         {"F|7450.5|LYON"}, {"Line 1: double quote not closed: the field ends with its line"}},
        {"unclosed quote at the end of the file",
         QByteArray(kGoodFile) + "\"t_num_notices=1, sent\r\n",
         {"F|7450.5|LYON"}, {"Line 8: double quote not closed: the field runs to the end of the file"}},
    };
    for (const auto& c : cases) {
        const ReadFile file = ReadBytes(c.bytes);
        EXPECT_EQ(Summary(file), c.notices) << c.what;
        EXPECT_EQ(file.messages, c.messages) << c.what;
        EXPECT_EQ(file.end.status, Status::EndOfFile) << c.what;
    }
}

// A quote still open at a line end runs on over the lines after it, up to the first line that
// begins with a tag or a key: it ends before that line, so the keys and sections after it are
// read. The message names the lines the field took, and says when a quote further on would
// have closed it.
TEST(NoticeReaderBadInput, AnOpenQuoteEndsBeforeATagOrKeyLine)
{
    const char* head = "<HEAD>\nt_adm=F\n</HEAD>\n<NOTICE>\n";  // the quote is on line 5
    const struct {
        const char* what;
        const char* notice;
        const char* remark;
        const char* callSign;
        const char* agency;
        const char* elevation;
        const char* message;  // after "Notice No: 1 (line 4): ", "" for none
    } cases[] = {
        {"key lines after it", "\"t_remarks=open quote\nt_call_sign=AB1\nt_op_agcy=7\n</NOTICE>\n",
         "open quote", "AB1", "007", "", "double quote not closed: the field ends with its line at line 5"},
        {"a key line in another case", "\"t_remarks=open\nT_CALL_SIGN = AB1\n</NOTICE>\n", "open", "AB1", "", "",
         "double quote not closed: the field ends with its line at line 5"},
        {"a quoted key line", "\"t_remarks=open\n\"t_op_agcy=7, 8\"\n</NOTICE>\n", "open", "", "7, 8", "",
         "double quote not closed: the field ends with its line at line 5"},
        {"other lines before the key line", "\"t_remarks=one\nmore, text\nt_call_sign=AB1\n</NOTICE>\n",
         "one\nmore, text", "AB1", "", "", "double quote not closed: the field ends with line 6 at line 5"},
        {"closed after a tag line", "\"t_remarks=open\n<ANTENNA>\nt_elev=3\"\n</ANTENNA>\n</NOTICE>\n", "open", "",
         "", "3\"", "double quote closed only at line 7, after a tag or key line: the field ends with its line at line 5"},
        {"closed after a key line", "\"t_remarks=a\nb\nt_call_sign=AB1, c\"\n</NOTICE>\n", "a\nb", "AB1", "", "",
         "double quote closed only at line 7, after a tag or key line: the field ends with line 6 at line 5"},
        {"closed in the next notice", "\"t_remarks=open\n</NOTICE>\n<NOTICE>\nt_call_sign=AB1\"\n</NOTICE>\n",
         "open", "", "", "", "double quote not closed: the field ends with its line at line 5"},
        {"closed over lines that hold no key", "\"t_remarks=two,\nlines, = more\"\nt_call_sign=AB1\n</NOTICE>\n",
         "two,\nlines, = more", "AB1", "", "", ""},
        // The site name, upper-cased, would otherwise hold a "<NOTICE>" line, which writing and
        // reading again would cut.
        {"a tag line in another case", "\"t_remarks=a\n<notice>\n</NOTICE>\n", "a", "", "", "",
         "double quote not closed: the field ends with its line at line 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = ReadText(QString::fromLatin1(head) + QString::fromLatin1(c.notice));
        ASSERT_GE(file.notices.size(), 1u);
        const Notice& n = file[0];
        EXPECT_EQ(n.rmk_text, QString::fromLatin1(c.remark));
        EXPECT_EQ(n.call_sign[0], QString::fromLatin1(c.callSign));
        EXPECT_EQ(n.op_agcy[0], QString::fromLatin1(c.agency));
        EXPECT_EQ(n.ant[0].elev, QString::fromLatin1(c.elevation));
        const QStringList expected = *c.message ? QStringList(QStringLiteral("Notice No: 1 (line 4): ") + QLatin1String(c.message))
                                                : QStringList();
        EXPECT_EQ(file.messages, expected);
    }
}

// The file is read a piece at a time: wherever a piece ends (inside a character of several
// UTF-8 bytes, between CR and LF, inside a quote, before the tag line that ends an open
// quote), the notice and the messages are those of a file read in one piece.
TEST(NoticeReaderPieces, WhereAPieceEndsChangesNothing)
{
    // The notice holds characters of several UTF-8 bytes, CR LF pairs, a quoted field closed over
    // two lines, and a quote left open before the closing tag. For some offset of the boundary,
    // each of these is cut.
    const QByteArray notice =
        "<NOTICE>\r\nt_site_name=\xC3\x89vora\r\n\"t_remarks=\xE2\x82\xAC 5, \xF0\x9D\x84\x9E\r\nsecond\"\r\n"
        "t_freq_assgn=7450.5\r\n\"t_call_sign=open\r\n</NOTICE>\r\n";
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray head = "<HEAD>\r\nt_adm=F\r\n</HEAD>\r\n";
    // A line of filler before the notice, long enough to put a piece's end in the notice.
    const auto file = [&](const QByteArray& start, qsizetype filler, const QByteArray& end) {
        return start + head + QByteArray(filler, 'x') + "\r\n" + notice + end;
    };
    const struct {
        const char* what;
        QByteArray start, end;
    } kinds[] = {
        {"UTF-8", bom, {}},
        {"Windows-1252", {}, {}},
        {"a byte-order mark, then a byte far on that is not UTF-8", bom, "\xFF\r\n"},
    };
    for (const auto& k : kinds) {
        const ReadFile whole = ReadBytes(file(k.start, 1, k.end));
        ASSERT_EQ(whole.notices.size(), 1u) << k.what;
        ASSERT_EQ(whole.messages.size(), 1) << k.what;  // the quote left open
        const qsizetype before = k.start.size() + head.size() + 2;
        for (qsizetype at = 0; at < notice.size() + 4; ++at) {
            // With this filler the notice starts at byte 65536 - notice.size() - 2 + at. As at
            // runs from 0 to notice.size() + 3, offset 65536 moves from two bytes past the notice,
            // through every byte of it, to the line end before it. For example, at = notice.size()
            // + 2 puts the notice's first byte exactly at that offset.
            const qsizetype filler = 64 * 1024 - before - notice.size() - 2 + at;
            const ReadFile pieces = ReadBytes(file(k.start, filler, k.end));
            ASSERT_EQ(pieces.notices.size(), 1u) << k.what << " " << at;
            EXPECT_EQ(pieces[0], whole[0]) << k.what << " " << at;
            EXPECT_EQ(pieces.messages, whole.messages) << k.what << " " << at;
        }
    }
    // The first kind is read as UTF-8, the last as Windows-1252 throughout.
    EXPECT_EQ(ReadBytes(file(bom, 1, {}))[0].geo.site_name, QString::fromUtf8("\xC3\x89VORA"));
    // A filler of 1 << 17 bytes puts the stray byte 128 KiB in, well past the 64 KiB offset moved
    // around above. The name read before that byte still comes out as the Windows-1252 reading of
    // its bytes.
    EXPECT_EQ(ReadBytes(file(bom, 1 << 17, "\xFF"))[0].geo.site_name,
              DecodeWindows1252("\xC3\x89VORA").toUpper());
}

namespace {

// Every part a notice can fill, each one past its limit: antenna sections with sectors and
// stations of every kind (a station with its own position but no kind, a multipoint station
// with points, a station whose point sections follow its own position), coordination, lists.
QString EverythingNotice(const char* freq)
{
    // Each antenna gets 18 stations, six copies of these three kinds, against a limit of 15. The
    // multipoint station has 8 point sections against a limit of 6.
    const QString station =
        "<RX_STATION>\nt_nois_tmp=290\nt_site_name=a\nt_ctry=F\nt_zone_id=3\nt_radius=9\n"
        "t_long=+0010203\nt_lat=+010203\n</RX_STATION>\n"
        "<TX_STATION>\nt_geo_type=MULTIPOINT\nt_long=+0050000\nt_lat=+050000\n<POINT>\nt_long=+0060000\n</POINT>\n"
        + Repeat("<POINT>\nt_long=+0010%1\nt_lat=+010%1\n</POINT>\n", 7) + "</TX_STATION>\n"
        "<RX_STATION>\nt_geo_type=POINT\nt_long=+0070000\nt_lat=+070000\n"
        "<POINT>\nt_long=+0080000\n</POINT>\n</RX_STATION>\n";
    // The rotational Repeat fills its own %1 first, so the only %1 left is in t_elev, which the
    // outer Repeat fills with the antenna's number.
    const QString antenna = "<ANTENNA>\nt_pwr_xyz=X\nt_elev=%1\nt_dist_max=4\n"
        + Repeat("<ROTATIONAL>\nt_azm_fr=%1\nt_azm_to=2\n</ROTATIONAL>\n", 7)
        + station + station + station + station + station + station + "</ANTENNA>\n";
    // Seven of each list, twelve coordination administrations and sixteen antennas each overrun
    // their limits by at least one, and t_remarks comes after all of them.
    return QStringLiteral("<NOTICE>\nt_notice_type=T12\nt_action=MODIFY\nt_freq_assgn=") + freq
        + "\nt_site_name=x\nt_long=+0010000\nt_lat=+010000\nt_site_alt=5\nt_trg_zone_id=4\n"
        + Repeat("t_call_sign=C%1\nt_nat_srv=N%1\nt_op_agcy=%1\n", 7)
        + "<COORD>\n" + Repeat("t_adm=A%1\n", 12) + "</COORD>\n" + Repeat(qPrintable(antenna), 16)
        + "t_remarks=r\n</NOTICE>\n";
}

} // namespace

// Reading a file into one record gives, notice by notice, what reading each notice into a
// record cleared in full gives: clearing only what the previous notice filled leaves nothing
// of it behind, whatever came before.
TEST(NoticeReaderClearing, EveryNoticeReadsAsIntoAClearedRecord)
{
    const QString full = EverythingNotice("1");
    const QString fewer =  // one of each part, in the first slots only
        "<NOTICE>\nt_freq_assgn=2\n<ANTENNA>\n<ROTATIONAL>\n</ROTATIONAL>\n<RX_STATION>\nt_ctry=B\n"
        "</RX_STATION>\n<TX_STATION>\n<POINT>\nt_lat=+0202\n</POINT>\n</TX_STATION>\n</ANTENNA>\n</NOTICE>\n";
    const QString unclosed =  // sections left open, closed by what follows
        "<NOTICE>\nt_freq_assgn=3\n<ANTENNA>\n<TX_STATION>\nt_long=+0030000\n<POINT>\nt_lat=+0303\n"
        "<ANTENNA>\nt_elev=5\n<NOTICE>\n";
    // The texts mix full, sparse, empty and unclosed notices in several orders. The second text
    // ends halfway through a notice.
    const QStringList files = {
        kHeadOnLine1 + full + fewer + "<NOTICE>\n</NOTICE>\n" + full + unclosed + fewer + full,
        full + unclosed + unclosed + full.left(full.size() / 2),  // ends inside a notice
        unclosed + full + full + fewer,
    };
    QList<QByteArray> inputs;
    for (const QString& text : files)
        inputs << EncodeWindows1252(text);
    for (const char* name : {"bom_open_quote_and_tabbed_tags.txt", "cut_short.txt", "garbled_hours.txt",
                             "quoted_remarks_ending_in_semicolons.txt", "two_notices.txt"}) {
        QFile corpus(QStringLiteral(KN_SOURCE_DIR "/fuzz/corpus/") + QLatin1String(name));
        ASSERT_TRUE(corpus.open(QIODevice::ReadOnly)) << name;
        inputs << corpus.readAll();
    }
    QFile sample(QStringLiteral(KN_SOURCE_DIR "/examples/notices.txt"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    inputs << sample.readAll();

    for (qsizetype i = 0; i < inputs.size(); ++i) {
        const ReadFile alone = ReadBytes(inputs[i]);
        const ReadFile cleared = ReadBytes(inputs[i], Between::ClearedInFull);
        ASSERT_EQ(alone.notices.size(), cleared.notices.size()) << "input " << i;
        // Requiring at least one notice keeps an input that yields none from passing with nothing
        // compared.
        ASSERT_GE(alone.notices.size(), 1u) << "input " << i;
        for (std::size_t n = 0; n < alone.notices.size(); ++n)
            EXPECT_TRUE(alone[n] == cleared[n]) << "input " << i << ", notice " << n + 1;
        EXPECT_EQ(alone.messages, cleared.messages) << "input " << i;
    }
    // The full notice did fill what it was meant to.
    const ReadFile first = ReadText(full);
    EXPECT_EQ(first[0].ant[14].stn[12].geo.pt[0].long_deg, QStringLiteral("001"));
    EXPECT_FALSE(first[0].ant[14].stn[12].geo.pt[0].isSet);
    EXPECT_TRUE(first[0].ant[14].stn[13].geo.pt[5].isSet);
    EXPECT_EQ(first[0].ant[14].rot[5].azm_fr, QStringLiteral("6"));
    // A point section starts its point afresh, even over the station's own position.
    for (const int station : {1, 2}) {
        const NtcPoint& overOwn = first[0].ant[0].stn[station].geo.pt[0];
        EXPECT_EQ(overOwn.long_deg, station == 1 ? QStringLiteral("006") : QStringLiteral("008"));
        EXPECT_EQ(overOwn.lat_deg, QString()) << station;
    }
}
