// The reader on rows as other programs or earlier versions may have left them.

#include "db_fixture.h"
#include "notice_samples.h"

using namespace kn;
using namespace kn::test;

namespace {

// Writes rows directly with SQL instead of through the add, so the reader meets data shaped as the
// add would never leave it.
class Reader : public DbTest {
protected:
    // A notice row with a site (key 10) and the given extra columns.
    void storeMain(const QString& columns = {}, const QVariantList& values = {})
    {
        // One "?" is appended per value, after the listed columns. For example, columns "stn_cls,
        // Target" with two values gives "…, geo_key, stn_cls, Target) VALUES (1, 'ABC', 'TX', 10,
        // ?, ?)". Empty columns add nothing. Site key 10 gets no ktl_geo row unless a test inserts
        // one.
        execSql(db, QStringLiteral("INSERT INTO ktl_zarno (zarnokey, adm, stn_type, geo_key%1) "
                                   "VALUES (1, 'ABC', 'TX', 10%2)")
                        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                             QString(", ?").repeated(int(values.size()))),
                values);
    }
    // Clears both the administration part and the rest before reading notice 1. Whatever the read
    // leaves in the record comes only from the database.
    Notice read(NtcRead expected = NtcRead::Complete)
    {
        Notice n;
        ClearNtcAdm(n);
        ClearNtc(n);
        EXPECT_EQ(ReadNtcFromDB(1, n, db), expected);
        return n;
    }
};

// Key 7 has no row, so the read reports NotFound and the administration stays empty.
TEST_F(Reader, UnknownKeyIsNotFoundAndLeavesTheRecordCleared)
{
    Notice n;
    ClearNtcAdm(n);
    ClearNtc(n);
    EXPECT_EQ(ReadNtcFromDB(7, n, db), NtcRead::NotFound);
    EXPECT_TRUE(n.adm.isEmpty());
}

// Three columns are set: an hour of 0, a class of two spaces, and no adm. The zero hour reads
// padded to "0000" and the blank class trims to empty. With no site key and no target link,
// neither flag is set.
TEST_F(Reader, NullColumnsReadAsEmptyAndZeroAsZero)
{
    execSql(db, QStringLiteral("INSERT INTO ktl_zarno (zarnokey, op_hh_fr, stn_cls) VALUES (1, 0, '  ')"));
    const Notice n = read();
    EXPECT_TRUE(n.adm.isEmpty()) << "found, but without administration";
    EXPECT_EQ(n.op_hh_fr, "0000");
    EXPECT_TRUE(n.stn_cls.isEmpty());
    EXPECT_FALSE(n.geo.isSet);
    EXPECT_FALSE(n.trg.isSet);
}

// Every text is trimmed, but only the notice's station class and its site's geo type are
// upper-cased. Target codes and the site name keep their case, so " fx " reads "FX" on the notice
// and "fx" on the target.
TEST_F(Reader, TrimsAndUpperCasesTheNoticesCodesOnly)
{
    storeMain(QStringLiteral("stn_cls, Target"), {QStringLiteral(" fx "), 3});
    execSql(db, QStringLiteral("INSERT INTO ktl_target (target, trg_stn_cls, trg_geo_type) VALUES (3, ' fx ', 'point')"));
    execSql(db, QStringLiteral("INSERT INTO ktl_geo (geo_key, geo_type, site_name) VALUES (10, ' point', ' paris ')"));
    const Notice n = read();
    EXPECT_EQ(n.stn_cls, "FX");
    EXPECT_EQ(n.trg.trg_stn_cls, "fx");
    EXPECT_EQ(n.trg.trg_geo_type, "point");
    EXPECT_EQ(n.geo.geo_type, "POINT");
    EXPECT_EQ(n.geo.site_name, "paris");
}

// Antenna keys 1 to 4 land in slots 0 to 3, each with one rotation row. Only the exact text "TRUE"
// makes a section rotate and read its rotation row. "true", " TRUE" and "FALSE" all read back as
// "FALSE" and leave rot[0] clear.
TEST_F(Reader, RotatesOnlyOnExactlyTrue)
{
    storeMain();
    int antKey = 1;
    for (const char* isRot : {"TRUE", "true", " TRUE", "FALSE"}) {
        execSql(db, QStringLiteral("INSERT INTO ktl_ant (zarnokey, ant_key, is_rot) VALUES (1, ?, ?)"),
                {antKey, QLatin1String(isRot)});
        execSql(db, QStringLiteral("INSERT INTO ktl_rot (zarnokey, ant_key, azm_fr) VALUES (1, ?, '10')"), {antKey});
        ++antKey;
    }
    const Notice n = read();
    const bool rotates[] = {true, false, false, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(n.ant[i].is_rot, rotates[i] ? "TRUE" : "FALSE") << i;
        EXPECT_EQ(n.ant[i].rot[0].isSet, rotates[i]) << i;
    }
}

// The station kind chooses the station table; a notice without one (no notice type in its file)
// reads its stations where the add stored them, by its notice type.
TEST_F(Reader, StationTypeChoosesTheStationTable)
{
    // stnType and noticeTyp are stored on the notice row. fromRx and fromTx say which station
    // table the read must use.
    struct Case {
        const char* stnType;
        const char* noticeTyp;
        bool fromRx, fromTx;
    };
    // Traced through the cases: "TX" reads from ktl_rx and "RX" from ktl_tx. With no kind, T13
    // reads from ktl_tx, while T11 or no type reads from ktl_rx. INSERT OR IGNORE writes the
    // station rows once for all cases, and only the notice row is rewritten. Only ktl_rx carries
    // the noise temperature, which must read trimmed as "290".
    for (const Case& c : {Case{"TX", "T13", true, false}, Case{"RX", "T12", false, true}, Case{"", "", true, false},
                          Case{"", "T13", false, true}, Case{"", "T11", true, false}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(QLatin1String(c.stnType), QLatin1String(c.noticeTyp)).toStdString());
        execSql(db, QStringLiteral("DELETE FROM ktl_zarno"));
        execSql(db, QStringLiteral("INSERT INTO ktl_zarno (zarnokey, adm, stn_type, notice_typ) VALUES (1, 'A', ?, ?)"),
                {QLatin1String(c.stnType), QLatin1String(c.noticeTyp)});
        execSql(db, QStringLiteral("INSERT OR IGNORE INTO ktl_ant (id, zarnokey, ant_key) VALUES (1, 1, 1)"));
        execSql(db, QStringLiteral("INSERT OR IGNORE INTO ktl_rx (id, zarnokey, ant_key, geo_key, noise_temp) VALUES (1, 1, 1, 20, ' 290 ')"));
        execSql(db, QStringLiteral("INSERT OR IGNORE INTO ktl_tx (id, zarnokey, ant_key, geo_key) VALUES (1, 1, 1, 21)"));
        const Notice n = read();
        EXPECT_TRUE(n.ant[0].isSet);
        EXPECT_EQ(n.ant[0].stn[0].isSet, c.fromRx || c.fromTx);
        EXPECT_EQ(n.ant[0].stn[0].noise_temp, c.fromRx ? "290" : "");
    }
}

// Two stations point to different sites. Each must get its own site's name and points: site 21 has
// a NULL name but one point. Its longitude 9 reads padded to "009".
TEST_F(Reader, EachStationReadsItsOwnSite)
{
    storeMain();
    execSql(db, QStringLiteral("INSERT INTO ktl_ant (zarnokey, ant_key) VALUES (1, 1)"));
    execSql(db, QStringLiteral("INSERT INTO ktl_rx (zarnokey, ant_key, geo_key) VALUES (1, 1, 20), (1, 1, 21)"));
    execSql(db, QStringLiteral("INSERT INTO ktl_geo (geo_key, site_name) VALUES (20, 'FIRST'), (21, NULL)"));
    execSql(db, QStringLiteral("INSERT INTO ktl_geo_pt (geo_key, geo_pt, long_deg) VALUES "
                               "(20, 1, 1), (20, 2, 2), (20, 3, 3), (21, 1, 9)"));
    const Notice n = read();
    EXPECT_EQ(n.ant[0].stn[0].geo.site_name, "FIRST");
    EXPECT_TRUE(n.ant[0].stn[0].geo.pt[2].isSet);
    EXPECT_TRUE(n.ant[0].stn[1].geo.site_name.isEmpty());
    EXPECT_EQ(n.ant[0].stn[1].geo.pt[0].long_deg, "009");
    EXPECT_FALSE(n.ant[0].stn[1].geo.pt[1].isSet);
}

// The NULL and empty call signs take no slot, so A and B fill slots 0 and 1. The coordination
// provision comes from the first row, and the NULL adm is skipped, so X and Y are consecutive.
TEST_F(Reader, ListsAndCoordinationTakeNoSlotForEmptyValues)
{
    storeMain();
    execSql(db, QStringLiteral("INSERT INTO ktl_call_sign (zarnokey, call_sign) VALUES (1, 'A'), (1, NULL), (1, ''), (1, 'B')"));
    execSql(db, QStringLiteral("INSERT INTO ktl_coord (zarnokey, coord_prov, adm) VALUES "
                               "(1, 'FIRST', 'X'), (1, 'SECOND', NULL), (1, NULL, 'Y')"));
    const Notice n = read();
    EXPECT_EQ(n.call_sign[0], "A");
    EXPECT_EQ(n.call_sign[1], "B");
    EXPECT_TRUE(n.call_sign[2].isEmpty());
    EXPECT_TRUE(n.coord.isSet);
    EXPECT_EQ(n.coord.coord_prov, "FIRST");
    EXPECT_EQ(n.coord.adm[0], "X");
    EXPECT_EQ(n.coord.adm[1], "Y");
}

// Points stored under site key 10 are read even though ktl_geo has no row, and the site flag stays
// clear. Point 2 fills slot 0, and latitude 5 reads padded to "05".
TEST_F(Reader, PointsWithoutSiteRowAreRead)
{
    storeMain();
    execSql(db, QStringLiteral("INSERT INTO ktl_geo_pt (geo_key, geo_pt, lat_deg) VALUES (10, 2, 5)"));
    const Notice n = read();
    EXPECT_FALSE(n.geo.isSet);
    EXPECT_EQ(n.geo.pt[0].lat_deg, "05");
}

// The two sections are inserted out of order. Slots are filled in antenna-number order, and each
// section's stations and rotations are matched by its own ant_key. Section 3's rows therefore land
// in slot 1, not slot 2 or nowhere.
TEST_F(Reader, ASectionsChildrenFollowItsOwnAntennaNumber)
{
    // Sections 1 and 3 stored, section 2 missing: both keep their stations and sectors.
    storeMain();
    execSql(db, QStringLiteral("INSERT INTO ktl_ant (zarnokey, ant_key, pwr_xyz, is_rot) VALUES "
                               "(1, 3, 'third', 'TRUE'), (1, 1, 'first', 'FALSE')"));
    execSql(db, QStringLiteral("INSERT INTO ktl_rx (zarnokey, ant_key, geo_key, noise_temp) VALUES "
                               "(1, 1, 20, 'one'), (1, 3, 21, 'three')"));
    execSql(db, QStringLiteral("INSERT INTO ktl_rot (zarnokey, ant_key, azm_fr) VALUES (1, 3, '90')"));
    const Notice n = read();
    EXPECT_EQ(n.ant[0].pwr_xyz, "first");
    EXPECT_EQ(n.ant[0].stn[0].noise_temp, "one");
    EXPECT_EQ(n.ant[1].pwr_xyz, "third");
    EXPECT_EQ(n.ant[1].stn[0].noise_temp, "three");
    EXPECT_EQ(n.ant[1].rot[0].azm_fr, "90");
}

// The readings checked below are the limit: fifteen stations per section (stn[14] is the last
// kept) and six points per site. Each overflow shows a message and makes the read Partial, but
// only the overflowing station list or site loses its extra rows.
TEST_F(Reader, ASectionOrSiteWithTooManyRowsLosesOnlyItsOwnRest)
{
    // Section 1: sixteen stations, the first one's site with seven points. Section 2: one
    // station sharing that site, and one with a site of its own. The notice's own site: 10.
    storeMain();
    execSql(db, QStringLiteral("INSERT INTO ktl_ant (zarnokey, ant_key) VALUES (1, 1), (1, 2)"));
    for (int i = 0; i < 16; ++i)
        execSql(db, QStringLiteral("INSERT INTO ktl_rx (zarnokey, ant_key, geo_key, noise_temp) VALUES (1, 1, ?, ?)"),
                {i == 0 ? 20 : 100 + i, QString::number(i)});
    execSql(db, QStringLiteral("INSERT INTO ktl_rx (zarnokey, ant_key, geo_key) VALUES (1, 2, 20), (1, 2, 21)"));
    for (int p = 1; p <= 7; ++p)
        execSql(db, QStringLiteral("INSERT INTO ktl_geo_pt (geo_key, geo_pt, long_deg) VALUES (20, ?, ?)"), {p, p});
    execSql(db, QStringLiteral("INSERT INTO ktl_geo_pt (geo_key, geo_pt, long_deg) VALUES (21, 1, 50), (10, 1, 60)"));
    execSql(db, QStringLiteral("INSERT INTO ktl_geo (geo_key, site_name) VALUES (10, 'OWN'), (20, 'SHARED'), (21, 'LAST')"));
    // Queues one answer for each of the three dialogs the read is expected to raise.
    dialogs.answerMessage().answerMessage().answerMessage();
    const Notice n = read(NtcRead::Partial);
    const QStringList shown = dialogs.messages();
    // One for the stations of section 1, one for the shared site of each station holding it.
    EXPECT_EQ(shown.filter(QLatin1String("(ktl_rx holds more than 15 rows")).size(), 1) << qPrintable(shown.join(u'\n'));
    // Site 20 is read once for each station holding it, section 1's first station and section 2's
    // first station, so its overflow message appears twice.
    EXPECT_EQ(shown.filter(QLatin1String("(ktl_geo_pt holds more than 6 rows for key 20)")).size(), 2);
    EXPECT_EQ(shown.size(), 3);
    EXPECT_TRUE(n.ant[0].stn[14].isSet);
    EXPECT_EQ(n.ant[0].stn[14].noise_temp, "14");
    EXPECT_EQ(n.ant[0].stn[0].geo.site_name, "SHARED");
    EXPECT_EQ(n.ant[0].stn[0].geo.pt[5].long_deg, "006") << "the first six points stay";
    EXPECT_EQ(n.ant[1].stn[0].geo, n.ant[0].stn[0].geo);
    EXPECT_EQ(n.ant[1].stn[1].geo.site_name, "LAST");
    EXPECT_EQ(n.ant[1].stn[1].geo.pt[0].long_deg, "050");
    EXPECT_FALSE(n.ant[1].stn[1].geo.pt[1].isSet);
    EXPECT_EQ(n.geo.site_name, "OWN");
    EXPECT_EQ(n.geo.pt[0].long_deg, "060");
    EXPECT_FALSE(n.geo.pt[1].isSet);
}

// Twelve notices are added; key 99 is built by hand to overflow. Key 99 has seven rotations in
// section 2 and seven points on its own site, so each of its reads raises two messages. Keys
// repeat so that any leftover from one read would show in the next comparison.
TEST_F(Reader, ClearingWhatAReadFilledEqualsAFullClearing)
{
    // The corrected file reads notice after notice into one record and clears only what the
    // read before put into it. Notices of every type and intent, and one that fails in parts.
    for (const char* type : {"T11", "T12", "T13", "T14"})
        for (const char* intent : {"ADD", "MODIFY", "SUPPRESS"})
            ASSERT_TRUE(AddNtcToDB(FullNotice(QLatin1String(type), QLatin1String(intent)), ws, db));
    execSql(db, QStringLiteral("INSERT INTO ktl_zarno (zarnokey, adm, stn_type, geo_key) VALUES (99, 'X', 'TX', 990)"));
    execSql(db, QStringLiteral("INSERT INTO ktl_ant (zarnokey, ant_key, is_rot) VALUES (99, 1, 'TRUE'), (99, 2, 'TRUE')"));
    for (int i = 0; i < 7; ++i) {
        execSql(db, QStringLiteral("INSERT INTO ktl_rot (zarnokey, ant_key, azm_fr) VALUES (99, 2, ?)"), {i});
        execSql(db, QStringLiteral("INSERT INTO ktl_geo_pt (geo_key, geo_pt, lat_deg) VALUES (990, ?, ?)"), {i + 1, i});
    }
    execSql(db, QStringLiteral("INSERT INTO ktl_rx (zarnokey, ant_key, geo_key) VALUES (99, 1, 991)"));
    execSql(db, QStringLiteral("INSERT INTO ktl_geo_pt (geo_key, geo_pt, long_deg) VALUES (991, 1, 5), (991, 2, 6)"));
    const QList<qint32> keys = {12, 1, 99, 6, 99, 3, 11, 7, 2, 99, 12};
    Notice chained;
    ClearNtcAdm(chained);
    ClearNtc(chained);
    for (qint32 key : keys) {
        if (key == 99)
            dialogs.answerMessage().answerMessage();  // the seventh sector and the seventh point
        // NtcFound accepts a Partial read as found too, so the overflowing notice 99 passes here.
        EXPECT_TRUE(NtcFound(ReadNtcFromDB(key, chained, db))) << key;
        // full is a copy cleared by the two full clears, while chained is cleared only by
        // ClearNtcRead. They must match, which proves ClearNtcRead resets every field a read can
        // set.
        Notice full = chained;
        ClearNtcAdm(full);
        ClearNtc(full);
        ClearNtcRead(chained);
        EXPECT_EQ(chained, full) << "after notice " << key << ": " << qPrintable(difference(chained, full));
    }
}

// Seven call signs make one part fail with error 9. The read is Partial: the first six signs stay,
// later parts such as the operating agency are still read, and gDBStatus is set to "ERROR_DB".
TEST_F(Reader, APartThatFailsMakesTheReadPartial)
{
    storeMain();
    for (int i = 0; i < 7; ++i)
        execSql(db, QStringLiteral("INSERT INTO ktl_call_sign (zarnokey, call_sign) VALUES (1, ?)"),
                {QStringLiteral("CS%1").arg(i)});
    execSql(db, QStringLiteral("INSERT INTO ktl_op_agcy (zarnokey, op_agcy) VALUES (1, '001')"));
    Notice n;
    const QString shown = oneMessage([&] { n = read(NtcRead::Partial); });
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error 9 : Subscript out of range"))) << qPrintable(shown);
    EXPECT_EQ(n.call_sign[5], "CS5");
    EXPECT_EQ(n.op_agcy[0], "001") << "the parts after the failing one are still read";
    EXPECT_EQ(gDBStatus, "ERROR_DB");
    EXPECT_TRUE(NtcFound(NtcRead::Partial));
}

// With ktl_nat_serv dropped, only that part fails and reports the missing table. The province on
// the notice row and the coordination row are still read.
TEST_F(Reader, AMissingTableFailsOnlyItsPart)
{
    storeMain(QStringLiteral("prov"), {QStringLiteral("P")});
    execSql(db, QStringLiteral("INSERT INTO ktl_coord (zarnokey, adm) VALUES (1, 'X')"));
    execSql(db, QStringLiteral("DROP TABLE ktl_nat_serv"));
    Notice n;
    const QString shown = oneMessage([&] { n = read(NtcRead::Partial); });
    EXPECT_TRUE(shown.contains(QLatin1String("no such table: ktl_nat_serv"))) << qPrintable(shown);
    EXPECT_EQ(n.prov, "P");
    EXPECT_EQ(n.coord.adm[0], "X");
}

// CloseDB empties the connection name. A read on it returns Failed and shows an "Error 3420"
// message.
TEST_F(Reader, AClosedDatabaseFailsTheRead)
{
    CloseDB(db);
    EXPECT_TRUE(db.isEmpty());
    Notice n;
    const QString shown = oneMessage([&] { EXPECT_EQ(ReadNtcFromDB(1, n, db), NtcRead::Failed); });
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error 3420 : "))) << qPrintable(shown);
}

} // namespace
