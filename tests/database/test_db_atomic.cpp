// Add, replace and remove are all or nothing: a failure anywhere leaves the database as it
// was, is reported once naming the notice, and is the operation's own outcome.

#include "db_fixture.h"
#include "notice_samples.h"
#include "support/case_name.h"

#include "records/helpers.h"

using namespace kn;
using namespace kn::test;

namespace {

enum class Op { Add, Replace, Remove };

struct Injected {
    const char* name;
    Op op;
    // The trigger SQL is created only after the setup add, so that add succeeds and only the
    // operation under test meets the trigger.
    const char* trigger;  // makes one late step of the operation fail
};

class FailureMidway : public DbTest, public ::testing::WithParamInterface<Injected> {};

TEST_P(FailureMidway, LeavesTheDatabaseUnchangedAndIsReportedOnce)
{
    const Injected& c = GetParam();
    // MODIFY fills the target too, so every table the notice uses gets rows.
    Notice stored = FullNotice(QStringLiteral("T11"), QStringLiteral("MODIFY"));
    ASSERT_TRUE(AddNtcToDB(stored, ws, db));
    const qint32 key = gZarnoKey;
    // The extra publication-history row gives the removal a ktl_pub_hist row to delete, which the
    // delete trigger needs in order to fire.
    execSql(db, QStringLiteral("INSERT INTO ktl_pub_hist (zarnokey, pub_no) VALUES (?, 'P1')"), {key});
    execSql(db, QLatin1String(c.trigger));
    // The dump is taken after the trigger exists; dump lists table rows only, so the trigger
    // itself is not part of the comparison.
    const QStringList before = dump(db);

    Notice changed = stored;
    changed.rmk_text = QStringLiteral("changed");
    DbResult result;
    const QString shown = oneMessage([&] {
        switch (c.op) {
        // The add stores the same notice a second time.
        case Op::Add: result = AddNtcToDB(stored, ws, db); break;
        case Op::Replace: result = ReplaceNtcInDB(key, changed, ws, db); break;
        case Op::Remove: result = RemoveNtcFromDB(key, ws, db); break;
        }
    });
    EXPECT_FALSE(result);
    // The message box text must equal the result's own message, which starts with the error number
    // and carries the trigger's text.
    EXPECT_EQ(shown, result.error.message());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Error \\d+ : injected - ")).match(shown).hasMatch())
        << qPrintable(shown);
    EXPECT_EQ(gDBStatus, "ERROR_DB");
    EXPECT_EQ(dump(db), before);
}

// "SITE 1407" is antenna 14, station 7 in FullNotice (seed 100*14+7), so that replace fails among
// the station sites rather than at the start.
INSTANTIATE_TEST_SUITE_P(
    Operations, FailureMidway,
    ::testing::Values(
        Injected{"AddAtTheLastStation", Op::Add,
                 "CREATE TRIGGER f BEFORE INSERT ON ktl_rx WHEN (SELECT count(*) FROM ktl_rx) >= 449 "
                 "BEGIN SELECT RAISE(ABORT, 'injected'); END"},
        Injected{"AddAtTheOperatingAgencies", Op::Add,
                 "CREATE TRIGGER f BEFORE INSERT ON ktl_op_agcy BEGIN SELECT RAISE(ABORT, 'injected'); END"},
        Injected{"ReplaceAtTheCoordination", Op::Replace,
                 "CREATE TRIGGER f BEFORE INSERT ON ktl_coord BEGIN SELECT RAISE(ABORT, 'injected'); END"},
        Injected{"ReplaceAtAStationSite", Op::Replace,
                 "CREATE TRIGGER f BEFORE INSERT ON ktl_geo WHEN NEW.site_name = 'SITE 1407' "
                 "BEGIN SELECT RAISE(ABORT, 'injected'); END"},
        Injected{"RemoveAtThePublicationHistory", Op::Remove,
                 "CREATE TRIGGER f BEFORE DELETE ON ktl_pub_hist BEGIN SELECT RAISE(ABORT, 'injected'); END"},
        Injected{"RemoveAtTheSectors", Op::Remove,
                 "CREATE TRIGGER f BEFORE DELETE ON ktl_rot BEGIN SELECT RAISE(ABORT, 'injected'); END"}),
    CaseName());

TEST_F(DbTest, ABadValueInAChildRowStoresNothingOfTheNotice)
{
    Notice n = FullNotice(QStringLiteral("T12"), QStringLiteral("ADD"));
    // The last antenna's last station, first point: the bad value is only reached near the end of
    // the add.
    n.ant[14].stn[14].geo.pt[0].long_deg = QStringLiteral("0A2");
    const QStringList before = dump(db);
    DbResult result;
    const QString shown = oneMessage([&] { result = AddNtcToDB(n, ws, db); });
    EXPECT_EQ(result.error.number, 3421);
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error 3421 : Data type conversion error.")));
    EXPECT_TRUE(shown.contains(QLatin1String("ktl_geo_pt.long_deg = \"0A2\"")));
    // The message must also identify the notice, here by its adm_ref_id.
    EXPECT_TRUE(shown.contains(QLatin1String("REF-1"))) << "names the notice: " << qPrintable(shown);
    EXPECT_EQ(dump(db), before);
}

TEST_F(DbTest, EachOperationReportsItsOwnOutcomeAfterAnEarlierFailure)
{
    Notice bad;
    bad.adm = QStringLiteral("ABC");
    bad.op_hh_fr = QStringLiteral("8:30");
    oneMessage([&] { EXPECT_FALSE(AddNtcToDB(bad, ws, db)); });
    ASSERT_EQ(gDBStatus, "ERROR_DB");

    // The later add must succeed on its own, without carrying over ERROR_DB or any other state
    // from the failed one.
    Notice good;
    good.adm = QStringLiteral("ABC");
    EXPECT_TRUE(AddNtcToDB(good, ws, db));
    EXPECT_EQ(gZarnoKey, 1) << "the failed add gave its key back";
}

TEST_F(DbTest, AFailedKeyAllocationAbortsTheAdd)
{
    // With geo_key at 2147483647 there is no next key, so the allocation overflows.
    execSql(db, QStringLiteral("UPDATE ktl_keys SET geo_key = 2147483647"));
    const QStringList before = dump(db);
    Notice n = FullNotice(QStringLiteral("T11"), QStringLiteral("ADD"));
    DbResult result;
    const QString shown = oneMessage([&] { result = AddNtcToDB(n, ws, db); });
    EXPECT_EQ(result.error.number, 6);
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error 6 : Overflow")));
    EXPECT_EQ(dump(db), before);
    // The in-memory geo key keeps the stored value and does not advance.
    EXPECT_EQ(gGeoKey, 2147483647);
}

TEST_F(DbTest, AKeyJustBelowTheLimitIsTheLastOneHandedOut)
{
    // ktl_keys holds the next key to hand out: 2147483646 is handed out and 2147483647 is stored;
    // that value is never handed out, so the second call fails with error 6 and the stored value
    // stays.
    execSql(db, QStringLiteral("UPDATE ktl_keys SET zarnokey = 2147483646"));
    EXPECT_TRUE(NewZarnoKey(db));
    EXPECT_EQ(gZarnoKey, 2147483646);
    const DbResult second = NewZarnoKey(db);
    EXPECT_EQ(second.error.number, 6);
    EXPECT_EQ(count(db, QStringLiteral("SELECT zarnokey FROM ktl_keys")), 2147483647);
}

TEST_F(DbTest, ReplacingOrRemovingAMissingNoticeChangesNothing)
{
    Notice n = FullNotice(QStringLiteral("T11"), QStringLiteral("ADD"));
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    const QStringList before = dump(db);
    Notice other = n;
    // The copy is stamped with the logon user before the missing key is found, and the stamp stays
    // in it.
    const QString replaced = oneMessage([&] { EXPECT_FALSE(ReplaceNtcInDB(42, other, ws, db)); });
    EXPECT_EQ(replaced, "Error 3021 : No current record. - notice 42 was not changed");
    EXPECT_EQ(other.src_update, GetLogonUserName()) << "the stamp stays in the record";
    const QString removed = oneMessage([&] { EXPECT_FALSE(RemoveNtcFromDB(42, ws, db)); });
    EXPECT_EQ(removed, "Error 3021 : No current record. - notice 42 was not removed");
    EXPECT_EQ(dump(db), before);

    // Removing twice: the second time is a missing notice.
    EXPECT_TRUE(RemoveNtcFromDB(1, ws, db));
    // The first removal succeeded, so this one finds no notice 1 and shows exactly one message.
    oneMessage([&] { EXPECT_FALSE(RemoveNtcFromDB(1, ws, db)); });
}

} // namespace
