// The potential-target search among stored notices, the target search in a reference
// database, and the collection of the keys the target check visits.

#include "db_fixture.h"
#include "notice_samples.h"
#include "support/case_name.h"

#include <functional>

using namespace kn;
using namespace kn::test;

namespace {

// The compared values of a notice located by its first point.
Notice searchable()
{
    // Every field the search compares is filled in, so each case below can change one field and
    // the result shows what that field does. The frequency "123.45" and the hours "0830"/"1700"
    // are texts, but the cases HoursAsNumbers and FrequencyAsNumber show that the search compares
    // them as numbers.
    Notice n;
    n.adm = QStringLiteral("ABC");
    n.intent = QStringLiteral("ADD");
    n.freq_assgn = QStringLiteral("123.45");
    n.stn_cls = QStringLiteral("FX");
    n.emi_cls = QStringLiteral("8K00F3E");
    n.bdwdth_cde = QStringLiteral("8K0");
    n.op_hh_fr = QStringLiteral("0830");
    n.op_hh_to = QStringLiteral("1700");
    n.geo.isSet = true;
    n.geo.pt[0] = samplePoint(7);
    return n;
}

using Edit = std::function<void(Notice&)>;
// Leaves the notice exactly as searchable() built it. It is used wherever a case changes only one
// side.
void none(Notice&) {}

// stored edits the notice put into the database, and probe edits the one searched for. found is
// what FindPotTrg should return for that pair, and name becomes the test's name through CaseName.
struct PotCase {
    const char* name;
    Edit stored;
    Edit probe;
    bool found;
};

class PotentialTarget : public DbTest, public ::testing::WithParamInterface<PotCase> {};

TEST_P(PotentialTarget, MatchesAsTheEngineCompares)
{
    Notice stored = searchable();
    GetParam().stored(stored);
    ASSERT_TRUE(AddNtcToDB(stored, ws, db));
    Notice probe = searchable();
    GetParam().probe(probe);
    // No key in this database can be 77. On a hit the search must overwrite it with the stored
    // notice's key, which is 1 here as the only row. On a miss it must be left at 77, and the next
    // assertion checks both outcomes.
    gZarnoKey = 77;
    EXPECT_EQ(FindPotTrg(probe, db), GetParam().found);
    EXPECT_EQ(gZarnoKey, GetParam().found ? 1 : 77);
}

// Taken together, these cases show the following rules. Texts match without regard to case. A zone
// on both sides decides the match whatever the points are. A probe with no class of operation
// matches any stored class, but a probe's class needs the same class stored. An empty class of
// station or empty hours match nothing, even against an equally empty stored field. The intent is
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, PotentialTarget,
    ::testing::Values(
        PotCase{"SameNotice", none, none, true},
        PotCase{"OtherPoint", none, [](Notice& n) { n.geo.pt[0] = samplePoint(8); }, false},
        PotCase{"ZoneWhateverThePoints",
                [](Notice& n) { n.geo.zone_id = QStringLiteral("ZN"); },
                [](Notice& n) { n.geo.zone_id = QStringLiteral("zn"); n.geo.pt[0] = samplePoint(8); }, true},
        PotCase{"ZoneDiffers", [](Notice& n) { n.geo.zone_id = QStringLiteral("ZN"); },
                [](Notice& n) { n.geo.zone_id = QStringLiteral("ZO"); }, false},
        PotCase{"NoClassOfOperationMatchesAnyStored",
                [](Notice& n) { n.op_cls = QStringLiteral("OC"); }, none, true},
        PotCase{"SameClassOfOperation", [](Notice& n) { n.op_cls = QStringLiteral("OC"); },
                [](Notice& n) { n.op_cls = QStringLiteral("oc"); }, true},
        PotCase{"OtherClassOfOperation", [](Notice& n) { n.op_cls = QStringLiteral("OC"); },
                [](Notice& n) { n.op_cls = QStringLiteral("XY"); }, false},
        PotCase{"ClassOfOperationNotStored", none,
                [](Notice& n) { n.op_cls = QStringLiteral("OC"); }, false},
        PotCase{"EmptyClassOfStationMatchesNothing", [](Notice& n) { n.stn_cls.clear(); },
                [](Notice& n) { n.stn_cls.clear(); }, false},
        PotCase{"NoHoursMatchNothing", [](Notice& n) { n.op_hh_fr.clear(); },
                [](Notice& n) { n.op_hh_fr.clear(); }, false},
        PotCase{"HoursAsNumbers", none, [](Notice& n) { n.op_hh_fr = QStringLiteral("830"); }, true},
        PotCase{"FrequencyAsNumber", none,
                [](Notice& n) { n.freq_assgn = QStringLiteral("123.450"); }, true},
        PotCase{"TextWithoutRegardToCase", none,
                [](Notice& n) {
                    n.stn_cls = QStringLiteral("fx");
                    n.emi_cls = QStringLiteral("8k00f3e");
                    n.adm = QStringLiteral("abc");
                    // Case is ignored even in the point's hemisphere letter, not only in the
                    // notice's text fields.
                    n.geo.pt[0].long_ew = n.geo.pt[0].long_ew.toLower();
                }, true},
        PotCase{"EmissionNotFilledOut", none, [](Notice& n) { n.emi_cls = QStringLiteral("8K0"); }, false},
        PotCase{"AnyPointOfTheStoredSite",
                [](Notice& n) { for (int i = 0; i < kPointMax; ++i) n.geo.pt[i] = samplePoint(4 + i); },
                none, true},  // samplePoint(7) is the fourth
        PotCase{"IntentPlaysNoPart", [](Notice& n) { n.intent = QStringLiteral("SUPPRESS"); },
                [](Notice& n) { n.intent = QStringLiteral("MODIFY"); }, true}),
    CaseName());

// The first notice differs in administration and gets key 1. The two identical notices get keys 2
// and 3, so a result of 2 shows that the lowest matching key wins.
TEST_F(DbTest, PotentialTargetIsTheLowestMatchingKey)
{
    EXPECT_FALSE(FindPotTrg(searchable(), db)) << "nothing stored yet";
    Notice other = searchable();
    other.adm = QStringLiteral("XYZ");
    ASSERT_TRUE(AddNtcToDB(other, ws, db));
    ASSERT_TRUE(AddNtcToDB(searchable(), ws, db));
    ASSERT_TRUE(AddNtcToDB(searchable(), ws, db));
    EXPECT_TRUE(FindPotTrg(searchable(), db));
    EXPECT_EQ(gZarnoKey, 2);
}

TEST_F(DbTest, PotentialTargetSearchWithParametersGiven)
{
    ASSERT_TRUE(AddNtcToDB(searchable(), ws, db));
    const NtcPoint p = samplePoint(7);
    // This variant takes values that are already converted: the frequency as a double, the hours
    // as integers (830, 1700), and the point's degrees, minutes and seconds as integers with the
    // hemisphere letters as text.
    EXPECT_TRUE(FindPotTrgByPoint("ABC", 123.45, "FX", "8K00F3E", "8K0", 830, 1700,
                                  p.long_deg.toInt(), p.long_min.toInt(), p.long_sec.toInt(),
                                  p.long_ew, p.lat_deg.toInt(), p.lat_min.toInt(),
                                  p.lat_sec.toInt(), p.lat_ns, db));
    // An empty zone finds nothing, even though the stored notice's zone is empty as well.
    EXPECT_FALSE(FindPotTrgByZone("ABC", 123.45, "FX", "8K00F3E", "8K0", 830, 1700, "", db));
}

TEST_F(DbTest, PotentialTargetSearchThatCannotRun)
{
    ASSERT_TRUE(AddNtcToDB(searchable(), ws, db));
    Notice huge = searchable();
    // Eleven digits cannot fit in 32 bits (the limit is 2147483647). The search returns false
    // without running and shows no message.
    huge.op_hh_to = QStringLiteral("99999999999");
    EXPECT_FALSE(FindPotTrg(huge, db)) << "beyond 32 bits: no search, no message";
    // Removing the point table makes the query itself fail. Unlike the oversized value above, this
    // failure is shown to the user, and gDBStatus is still left empty.
    execSql(db, QStringLiteral("DROP TABLE ktl_geo_pt"));
    const QString shown = oneMessage([&] { EXPECT_FALSE(FindPotTrg(searchable(), db)); });
    EXPECT_TRUE(shown.contains(QLatin1String("no such table: ktl_geo_pt"))) << qPrintable(shown);
    EXPECT_TRUE(gDBStatus.isEmpty());
}

// --- the reference database ---------------------------------------------------------------

class Reference : public DbTest {
protected:
    // Stores each notice with its is_notice marker, then opens the database read-only.
    void makeReference(const QList<QPair<Notice, const char*>>& rows, bool withMarker = true)
    {
        // The reference database starts as a copy of the master database. It is filled through a
        // writable connection, then reopened read-only, as a search would see it.
        const QString refPath = dir.filePath(QStringLiteral("ref.mdb"));
        ASSERT_TRUE(CopyMasterDB(refPath));
        QString writer;
        ASSERT_TRUE(OpenDB(false, refPath, writer));
        if (withMarker)
            execSql(writer, QStringLiteral("ALTER TABLE ktl_zarno ADD COLUMN is_notice TEXT COLLATE NOCASE"));
        for (const auto& [notice, marker] : rows) {
            ASSERT_TRUE(AddNtcToDB(notice, ws, writer));
            // gZarnoKey still holds the key that AddNtcToDB just gave this notice, so the marker
            // lands on that row. With withMarker false the is_notice column is never added, which
            // is what makes the search fail in AFailedSearchIsNeverASiteName.
            if (withMarker)
                execSql(writer, QStringLiteral("UPDATE ktl_zarno SET is_notice = ? WHERE zarnokey = ?"),
                        {QLatin1String(marker), gZarnoKey});
        }
        // The writer is closed before the file is reopened read-only through refDB.
        CloseDB(writer);
        ASSERT_TRUE(OpenDB(true, refPath, refDB));
    }
    void TearDown() override
    {
        CloseDB(refDB);
        DbTest::TearDown();
    }
    static Notice located(const QString& site, const QString& ctry)
    {
        Notice n = searchable();
        // "8K0--" is the probe's "8K0" padded out to five characters.
        // TheEmissionIsComparedFilledOut shows that the search pads the probe's emission this way
        // before comparing.
        n.emi_cls = QStringLiteral("8K0--");
        n.geo.site_name = site;
        n.geo.ctry = ctry;
        return n;
    }
    static Notice probe(const char* intent)
    {
        Notice n = searchable();
        n.emi_cls = QStringLiteral("8K0");
        n.intent = QLatin1String(intent);
        return n;
    }
    QString refDB;
};

TEST_F(Reference, TheIntentChoosesNoticesOrNot)
{
    // A WITHDRAW probe finds only rows marked TRUE, so this FALSE row yields None and "ERROR_0". A
    // SUPPRESS probe does find the same FALSE-marked row.
    makeReference({{located("PARIS", "F"), "FALSE"}});
    QString ctry;
    const TrgSearch withdraw = SearchTarget(probe("WITHDRAW"), refDB, ctry);
    EXPECT_EQ(withdraw.outcome, TrgOutcome::None);
    EXPECT_EQ(withdraw.text, "ERROR_0");
    const TrgSearch suppress = SearchTarget(probe("SUPPRESS"), refDB, ctry);
    EXPECT_EQ(suppress.outcome, TrgOutcome::One);
    EXPECT_EQ(suppress.text, "PARIS");
    EXPECT_EQ(ctry, "F");
}

TEST_F(Reference, OneMatchGivesItsSiteAndCountryTrimmed)
{
    Notice noName = located("", "");
    // Giving this row another frequency keeps it out of the first search; only the second probe,
    // at 200, reaches it.
    noName.freq_assgn = QStringLiteral("200");
    makeReference({{located("  LYON ", " F "), "TRUE"}, {noName, "TRUE"}});
    // The caller's country comes in padded, so the assertions can show which value is trimmed on
    // each path.
    QString ctry = QStringLiteral(" XX ");
    TrgSearch r = SearchTarget(probe("WITHDRAW"), refDB, ctry);
    EXPECT_EQ(r.outcome, TrgOutcome::One);
    EXPECT_EQ(r.text, "LYON");
    EXPECT_EQ(ctry, "F");

    Notice other = probe("WITHDRAW");
    other.freq_assgn = QStringLiteral("200");
    ctry = QStringLiteral(" XX ");
    r = SearchTarget(other, refDB, ctry);
    EXPECT_EQ(r.outcome, TrgOutcome::One);
    // A single match with an empty site name still counts as One. Its empty country leaves the
    // caller's value in place, trimmed.
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(ctry, "XX") << "the caller's country, trimmed";
}

TEST_F(Reference, SeveralMatchingNoticesButNotSeveralPoints)
{
    Notice twice = located("ROME", "I");
    twice.adm = QStringLiteral("ITA");
    // This notice has two identical points, so its row is reached through both. It still counts as
    // one notice, and ROME is returned rather than "ERROR_N".
    twice.geo.pt[1] = twice.geo.pt[0];
    makeReference({{located("A", "F"), "TRUE"}, {located("B", "G"), "TRUE"}, {twice, "TRUE"}});
    QString ctry;
    const TrgSearch several = SearchTarget(probe("WITHDRAW"), refDB, ctry);
    EXPECT_EQ(several.outcome, TrgOutcome::Several);
    EXPECT_EQ(several.text, "ERROR_N");
    // On several matches, the country is overwritten by each row read, so it ends as the last
    // one's.
    EXPECT_EQ(ctry, "G") << "the last row's country";
    Notice italian = probe("WITHDRAW");
    italian.adm = QStringLiteral("ITA");
    EXPECT_EQ(SearchTarget(italian, refDB, ctry).text, "ROME");
}

TEST_F(Reference, ZoneOverPointAndTheClassOfOperation)
{
    Notice zoned = located("ZONED", "F");
    zoned.geo.zone_id = QStringLiteral("Z1");
    // The zoned notice's point differs from the probe's, so only the zone can match it.
    zoned.geo.pt[0] = samplePoint(40);
    Notice classed = located("CLASSED", "F");
    classed.freq_assgn = QStringLiteral("300");
    classed.op_cls = QStringLiteral("OC");
    makeReference({{zoned, "TRUE"}, {classed, "TRUE"}});
    QString ctry;
    Notice p = probe("WITHDRAW");
    p.geo.zone_id = QStringLiteral("Z1");
    EXPECT_EQ(SearchTarget(p, refDB, ctry).text, "ZONED");
    p = probe("WITHDRAW");
    p.freq_assgn = QStringLiteral("300");
    EXPECT_EQ(SearchTarget(p, refDB, ctry).text, "CLASSED");
    p.op_cls = QStringLiteral("XY");
    // The stored class OC matched a probe with no class, but the probe class XY matches nothing.
    EXPECT_EQ(SearchTarget(p, refDB, ctry).text, "ERROR_0");
}

TEST_F(Reference, TheEmissionIsComparedFilledOut)
{
    Notice bare = located("BARE", "F");
    bare.emi_cls = QStringLiteral("8K0");
    bare.freq_assgn = QStringLiteral("400");
    Notice longer = located("LONG", "F");
    longer.emi_cls = QStringLiteral("8K00F3E");
    makeReference({{located("FILLED", "F"), "TRUE"}, {bare, "TRUE"}, {longer, "TRUE"}});
    QString ctry;
    EXPECT_EQ(SearchTarget(probe("WITHDRAW"), refDB, ctry).text, "FILLED");
    Notice p = probe("WITHDRAW");
    p.freq_assgn = QStringLiteral("400");
    // The probe's "8K0" is padded to "8K0--" before comparing, so the stored emission left
    // unpadded as "8K0" is not found.
    EXPECT_EQ(SearchTarget(p, refDB, ctry).text, "ERROR_0");
    p = probe("WITHDRAW");
    p.emi_cls = QStringLiteral("8K00F3E");
    EXPECT_EQ(SearchTarget(p, refDB, ctry).text, "LONG");
    // An empty emission becomes five dashes. One already longer than five characters is returned
    // unchanged.
    EXPECT_EQ(PadEmi5(""), "-----");
    EXPECT_EQ(PadEmi5("123456"), "123456");
}

TEST_F(Reference, AFailedSearchIsNeverASiteName)
{
    makeReference({{located("PARIS", "F"), "TRUE"}}, false);
    QString ctry = QStringLiteral(" kept ");
    TrgSearch r;
    const QString shown = oneMessage([&] { r = SearchTarget(probe("WITHDRAW"), refDB, ctry); });
    EXPECT_EQ(r.outcome, TrgOutcome::Failed);
    EXPECT_EQ(r.text, "ERROR_DB");
    EXPECT_TRUE(shown.contains(QLatin1String("is_notice"))) << qPrintable(shown);
    // A failed search leaves the caller's country untouched, padding included, and sets no
    // gDBStatus.
    EXPECT_EQ(ctry, " kept ");
    EXPECT_TRUE(gDBStatus.isEmpty());

    Notice huge = probe("WITHDRAW");
    // "1e12" seconds cannot be converted for the search. The failure is returned as error number 6
    // and is not shown as a message.
    huge.geo.pt[0].lat_sec = QStringLiteral("1e12");
    r = SearchTarget(huge, refDB, ctry);  // no message: the check lists it
    EXPECT_EQ(r.outcome, TrgOutcome::Failed);
    EXPECT_EQ(r.error.number, 6);
}

TEST_F(DbTest, CollectKeysGathersSuppressAndWithdrawNotices)
{
    QList<qint32> keys{5, 6};
    // With no matching notice the count is 0 and the list keeps its old contents.
    EXPECT_EQ(CollectKeys(keys, db), 0);
    EXPECT_EQ(keys, (QList<qint32>{5, 6})) << "untouched when there is none";
    for (const char* intent : {"ADD", "SUPPRESS", "MODIFY", "WITHDRAW", "suppress"}) {
        Notice n = searchable();
        n.intent = QLatin1String(intent);
        ASSERT_TRUE(AddNtcToDB(n, ws, db));
    }
    // A notice whose intent the replace stored in lower case is collected too.
    execSql(db, QStringLiteral("UPDATE ktl_zarno SET intent = 'withdraw' WHERE zarnokey = 1"));
    // The four SUPPRESS or WITHDRAW notices, in any case, are counted: keys 1 (changed to withdraw
    // above), 2, 4 and 5. The list is replaced by those keys in key order, followed by a 0.
    EXPECT_EQ(CollectKeys(keys, db), 4);
    EXPECT_EQ(keys, (QList<qint32>{1, 2, 4, 5, 0}));

    execSql(db, QStringLiteral("DROP TABLE ktl_zarno"));
    // A failing query gives nullopt and shows one message. Unlike the searches above, it also sets
    // gDBStatus.
    oneMessage([&] { EXPECT_EQ(CollectKeys(keys, db), std::nullopt); });
    EXPECT_EQ(gDBStatus, "ERROR_DB");
}

} // namespace
