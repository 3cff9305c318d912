// What the replace and the removal do to the stored rows.

#include "db_fixture.h"
#include "notice_samples.h"
#include "support/case_name.h"

using namespace kn;
using namespace kn::test;

namespace {

// Reads the notice stored under key into a freshly cleared record and expects a complete read.
// Only ClearNtc runs here, unlike the reader helpers in the other files. A failed expectation is
// recorded, but the record is still returned, so the caller goes on comparing what was read.
Notice readBack(qint32 key, const QString& db)
{
    Notice n;
    ClearNtc(n);
    EXPECT_EQ(ReadNtcFromDB(key, n, db), NtcRead::Complete);
    return n;
}

// Every row left in the database but the key table.
int rowsLeft(const QString& db)
{
    // Dump rows have the form "table|values…". The negative lookahead keeps every row except the
    // one starting "ktl_keys|". The key row stays after a removal, because it holds the next keys
    // to hand out, so it must not count as a leftover.
    return int(dump(db).filter(QRegularExpression(QStringLiteral("^(?!ktl_keys\\|)"))).size());
}

// The first add on the fixture's database takes notice key 1, which is why the replace below uses
// key 1. Cleared fields must come back as NULL columns, not as empty texts. The add upper-cases
// the station class, but the replace stores "fx" exactly as typed.
TEST_F(DbTest, ReplaceWritesNullForEmptiedFieldsAndKeepsTheCaseTyped)
{
    Notice n = FullNotice(QStringLiteral("T11"), QStringLiteral("MODIFY"));
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    n.stn_id.clear();
    n.op_hh_to.clear();
    n.geo.ctry.clear();
    n.trg.trg_zone_id.clear();
    n.stn_cls = QStringLiteral("fx");
    ASSERT_TRUE(ReplaceNtcInDB(1, n, ws, db));
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_zarno WHERE stn_id IS NULL AND op_hh_to IS NULL")), 1);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_geo WHERE geo_key = 1 AND ctry IS NULL")), 1);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_target WHERE trg_zone_id IS NULL")), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT stn_cls FROM ktl_zarno")).toString(), "fx");
}

// An ADD notice gets no target row. Replacing it as MODIFY with a target creates the row. It takes
// target key 1 from the key row and links it from ktl_zarno.
TEST_F(DbTest, ReplaceGivesAModifyNoticeWithoutTargetANewOne)
{
    Notice n = FullNotice(QStringLiteral("T11"), QStringLiteral("ADD"));
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    n.intent = QStringLiteral("MODIFY");
    n.trg.isSet = true;
    n.trg.trg_freq_assgn = QStringLiteral("7.5");
    ASSERT_TRUE(ReplaceNtcInDB(1, n, ws, db));
    EXPECT_EQ(gTargetKey, 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Target FROM ktl_zarno")).toInt(), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT trg_freq_assgn FROM ktl_target WHERE target = 1")).toString(), "7.5");
    // count reads the query's first column as a number. Here that checks that the key row's Target
    // moved on to 2 after handing out key 1.
    EXPECT_EQ(count(db, QStringLiteral("SELECT Target FROM ktl_keys")), 2);
}

// Both values of the target flag are tried. Changing a notice to ADD must drop its target row and
// null the link whatever the flag says. The second round adds a second notice, so its key is taken
// from gZarnoKey rather than assumed.
TEST_F(DbTest, ReplaceOfAnAddNoticeDropsItsOldTarget)
{
    for (bool flagSet : {false, true}) {
        Notice n = FullNotice(QStringLiteral("T11"), QStringLiteral("MODIFY"));
        ASSERT_TRUE(AddNtcToDB(n, ws, db));
        const qint32 key = gZarnoKey;
        n.intent = QStringLiteral("ADD");
        n.trg.isSet = flagSet;
        ASSERT_TRUE(ReplaceNtcInDB(key, n, ws, db));
        EXPECT_TRUE(scalar(db, QStringLiteral("SELECT Target FROM ktl_zarno WHERE zarnokey = ?"), {key}).isNull());
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_target")), 0) << "flag " << flagSet;
    }
}

// With the link to its site nulled, the replace cannot find the site row. The new site name is
// therefore not stored, and row 1 keeps the sample's name. The remark is still replaced, so one
// missing part does not stop the others.
TEST_F(DbTest, ReplaceOfANoticeWithoutSiteKeyStoresTheRest)
{
    Notice n = FullNotice(QStringLiteral("T12"), QStringLiteral("ADD"));
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    execSql(db, QStringLiteral("UPDATE ktl_zarno SET geo_key = NULL"));
    n.rmk_text = QStringLiteral("new");
    n.geo.site_name = QStringLiteral("IGNORED");
    ASSERT_TRUE(ReplaceNtcInDB(1, n, ws, db));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT rmk_text FROM ktl_rmks")).toString(), "new");
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT site_name FROM ktl_geo WHERE geo_key = 1")).toString(), "SITE 1");
}

// The site flag is clear here, so the add stores the point but no ktl_geo row. Setting the flag
// and replacing must create that row, and the point must stay as stored.
TEST_F(DbTest, ReplaceStoresASiteThatHadNoRow)
{
    Notice n;
    n.adm = QStringLiteral("ABC");
    n.intent = QStringLiteral("ADD");
    n.geo.pt[0] = samplePoint(3);  // points, but no site row
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    n.geo.isSet = true;
    n.geo.site_name = QStringLiteral("NOW NAMED");
    ASSERT_TRUE(ReplaceNtcInDB(1, n, ws, db));
    const Notice out = readBack(1, db);
    EXPECT_EQ(out.geo.site_name, "NOW NAMED");
    EXPECT_EQ(out.geo.pt[0], n.geo.pt[0]);
}

// A T13 SUPPRESS sample keeps its stations in ktl_tx. Each replace gives every station site a new
// geo key but keeps its antenna key. The ktl_geo count then shows the old station sites are
// deleted rather than piling up.
TEST_F(DbTest, ReplaceRenumbersStationSitesButNotSections)
{
    Notice n = FullNotice(QStringLiteral("T13"), QStringLiteral("SUPPRESS"));
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    // Lists "ant_key:geo_key" for each ktl_tx row in id order, so the three snapshots can be
    // compared entry by entry.
    const auto sites = [this] {
        QStringList keys;
        QSqlQuery q(QSqlDatabase::database(db, false));
        q.exec(QStringLiteral("SELECT ant_key, geo_key FROM ktl_tx ORDER BY id"));
        while (q.next())
            keys << q.value(0).toString() + u':' + q.value(1).toString();
        return keys;
    };
    const QStringList first = sites();
    ASSERT_TRUE(ReplaceNtcInDB(1, n, ws, db));
    const QStringList second = sites();
    ASSERT_TRUE(ReplaceNtcInDB(1, n, ws, db));
    const QStringList third = sites();
    ASSERT_EQ(first.size(), 225);
    EXPECT_EQ(second.size(), 225);
    for (int i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].section(u':', 0, 0), third[i].section(u':', 0, 0));
        EXPECT_NE(first[i], second[i]);
        EXPECT_NE(second[i], third[i]);
    }
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_rx")), 0);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_geo")), 1 + 225);
    EXPECT_TRUE(readBack(1, db) == n);
}

// One removal scenario. afterAdd holds SQL run after the add; an empty text means nothing is run.
struct RemoveCase {
    const char* name;
    const char* type;
    const char* intent;
    const char* afterAdd;  // an edit of the stored notice before it is removed
};

class Remove : public DbTest, public ::testing::WithParamInterface<RemoveCase> {};

// Two publication-history rows are added by hand for notice 1, so the removal must delete rows the
// add never wrote. On failure, the first five leftover dump rows are printed.
TEST_P(Remove, LeavesNoRowOfTheNotice)
{
    Notice n = FullNotice(QLatin1String(GetParam().type), QLatin1String(GetParam().intent));
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    execSql(db, QStringLiteral("INSERT INTO ktl_pub_hist (zarnokey, pub_no) VALUES (1, 'A'), (1, 'B')"));
    if (*GetParam().afterAdd)
        execSql(db, QLatin1String(GetParam().afterAdd));
    ASSERT_TRUE(RemoveNtcFromDB(1, ws, db));
    EXPECT_EQ(rowsLeft(db), 0) << qPrintable(dump(db).mid(0, 5).join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(
    Notices, Remove,
    ::testing::Values(RemoveCase{"T11Modify", "T11", "MODIFY", ""}, RemoveCase{"T13Withdraw", "T13", "WITHDRAW", ""},
                      RemoveCase{"T12Add", "T12", "ADD", ""},
                      // the notice's site row is missing, its points are not
                      RemoveCase{"SiteRowMissing", "T11", "ADD", "DELETE FROM ktl_geo WHERE geo_key = 1"},
                      // the station type no longer says where the stations are
                      RemoveCase{"StationTypeRx", "T11", "SUPPRESS", "UPDATE ktl_zarno SET stn_type = 'RX'"},
                      RemoveCase{"NoStationType", "T13", "SUPPRESS", "UPDATE ktl_zarno SET stn_type = NULL"},
                      // a station whose site had no row (its flag was clear at the add)
                      RemoveCase{"StationSiteRowMissing", "T12", "MODIFY",
                                 "DELETE FROM ktl_geo WHERE site_name = 'SITE 707'"},
                      RemoveCase{"TargetRowMissing", "T12", "MODIFY", "DELETE FROM ktl_target"}),
    CaseName());

// The site key and station kind are both nulled. The removal must still find and delete the
// station rows without either of them.
TEST_F(DbTest, RemoveOfANoticeWithoutSiteKeyLeavesNoStationRows)
{
    Notice n = FullNotice(QStringLiteral("T11"), QStringLiteral("ADD"));
    n.geo = NtcGeo{};  // nothing stored under its own site key
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    execSql(db, QStringLiteral("UPDATE ktl_zarno SET geo_key = NULL, stn_type = NULL"));
    ASSERT_TRUE(RemoveNtcFromDB(1, ws, db));
    EXPECT_EQ(rowsLeft(db), 0);
}

// Removing notice 2 must leave exactly the rows that notice 1 alone had. Key-row entries are
// filtered out of both dumps, because the second add moved the counters on.
TEST_F(DbTest, RemoveTouchesNoOtherNotice)
{
    ASSERT_TRUE(AddNtcToDB(FullNotice(QStringLiteral("T11"), QStringLiteral("MODIFY")), ws, db));
    const QStringList first = dump(db);
    ASSERT_TRUE(AddNtcToDB(FullNotice(QStringLiteral("T11"), QStringLiteral("ADD")), ws, db));
    ASSERT_TRUE(RemoveNtcFromDB(2, ws, db));
    QStringList now = dump(db);
    now.removeIf([](const QString& row) { return row.startsWith(QLatin1String("ktl_keys|")); });
    QStringList expected = first;
    expected.removeIf([](const QString& row) { return row.startsWith(QLatin1String("ktl_keys|")); });
    EXPECT_EQ(now, expected);
    // Notice 1 still holds its full set of rows, as counted by the fixture's rowsOfNotice.
    EXPECT_EQ(rowsOfNotice(db, 1), 1 + 15 + 8 * 6 + 225 + 1 + 6 + 6 + 6 + 11);
}

} // namespace
