// Add, read and replace: a notice comes back as it was stored, apart from the documented
// normalisations (upper-cased codes, padded hours and coordinates, shortest numbers,
// compacted lists).

#include "db_fixture.h"
#include "notice_samples.h"

#include "records/helpers.h"
#include "records/notice_writer.h"
#include "support/case_name.h"
#include "support/comma_locale.h"

using namespace kn;
using namespace kn::test;

namespace {

// Fully clears the record, reads key, and checks the read status, Complete unless a test expects
// otherwise.
Notice readBack(qint32 key, const QString& db, NtcRead expected = NtcRead::Complete)
{
    Notice n;
    ClearNtcAdm(n);
    ClearNtc(n);
    EXPECT_EQ(ReadNtcFromDB(key, n, db), expected);
    return n;
}

// name labels the generated test; type and intent are passed to FullNotice.
struct Kind {
    const char* name;
    const char* type;
    const char* intent;
};

class RoundTrip : public DbTest, public ::testing::WithParamInterface<Kind> {};

// The target, site, coordination and each section are compared one by one first, so a failure
// names the part. The whole notice is then compared with a printed difference.
TEST_P(RoundTrip, AddThenReadGivesTheWholeNoticeBack)
{
    const Notice in = FullNotice(QLatin1String(GetParam().type), QLatin1String(GetParam().intent));
    ASSERT_TRUE(AddNtcToDB(in, ws, db));
    const Notice out = readBack(gZarnoKey, db);
    EXPECT_EQ(out.trg, in.trg);
    EXPECT_EQ(out.geo, in.geo);
    EXPECT_EQ(out.coord, in.coord);
    for (int a = 0; a < kAntennaMax; ++a)
        EXPECT_EQ(out.ant[a], in.ant[a]) << "section " << a;
    EXPECT_TRUE(out == in) << qPrintable(difference(in, out));
}

// The changed notice starts from what was read back, so only the edits below differ from the
// stored rows.
TEST_P(RoundTrip, ReplaceThenReadGivesTheChangedNoticeBack)
{
    Notice first = FullNotice(QLatin1String(GetParam().type), QLatin1String(GetParam().intent));
    ASSERT_TRUE(AddNtcToDB(first, ws, db));
    const qint32 key = gZarnoKey;

    Notice changed = readBack(key, db);
    changed.freq_assgn = QStringLiteral("99.5");
    changed.stn_id.clear();
    changed.geo.site_name = QStringLiteral("NEW SITE");
    changed.geo.pt[5] = NtcPoint{};
    if (changed.trg.isSet)
        changed.trg.trg_adm_ref_id = QStringLiteral("TRG-2");
    changed.call_sign[1].clear();
    changed.call_sign[5].clear();
    changed.coord.adm[3] = QStringLiteral("ZZ");
    changed.rmk_text = QStringLiteral("changed");
    for (int a = 2; a < kAntennaMax; ++a)
        ClearNtcAntenna(changed.ant[a]);
    changed.ant[1].stn[0].geo.site_name = QStringLiteral("MOVED");
    ASSERT_TRUE(ReplaceNtcInDB(key, changed, ws, db));
    // The replace writes the updating user and the update date into the notice it is given. The
    // copy made below therefore carries them too.
    EXPECT_EQ(changed.src_update, GetLogonUserName());
    EXPECT_FALSE(changed.d_updated.isEmpty());

    // Emptied list slots close up; the rest reads back as written.
    Notice expected = changed;
    // Slots 1 and 5 were emptied, so the remaining signs close up. CS0, CS2, CS3 and CS4 take
    // slots 0 to 3, and the last two slots stay empty.
    expected.call_sign = {QStringLiteral("CS0"), QStringLiteral("CS2"), QStringLiteral("CS3"),
                          QStringLiteral("CS4"), QString(), QString()};
    const Notice out = readBack(key, db);
    EXPECT_TRUE(out == expected) << qPrintable(difference(expected, out));
    // Sections 2 and up were cleared, so only two section rows remain after the replace.
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_ant")), 2);
}

INSTANTIATE_TEST_SUITE_P(TypesAndIntents, RoundTrip,
                         ::testing::Values(Kind{"T11Add", "T11", "ADD"}, Kind{"T12Modify", "T12", "MODIFY"},
                                           Kind{"T13Suppress", "T13", "SUPPRESS"},
                                           Kind{"T14Withdraw", "T14", "WITHDRAW"}, Kind{"T13Add", "T13", "ADD"},
                                           Kind{"T11NoIntent", "T11", ""},
                                           // no notice type, no station kind
                                           Kind{"NoTypeModify", "", "MODIFY"}),
                         CaseName());

// An empty coordination provision is handed over unchanged: stored as the empty text, it reads
// back and is written to the corrected file as before (as no provision).
TEST_F(DbTest, AnEmptyCoordinationProvisionIsStoredAsTheEmptyText)
{
    // ElectCoord's output is captured before storing so it can be compared after the round trip.
    // One row per adm slot must hold the empty text, not NULL, both after the add and after the
    // replace.
    Notice n = FullNotice(QStringLiteral("T11"), QStringLiteral("ADD"));
    n.coord.coord_prov.clear();
    const QString written = ElectCoord(n.coord);
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    const qint32 key = gZarnoKey;
    const QString stored = QStringLiteral("SELECT count(*) FROM ktl_coord WHERE zarnokey = ? AND coord_prov = ''");
    EXPECT_EQ(count(db, stored, {key}), kCoordAdmMax);
    Notice back = readBack(key, db);
    EXPECT_EQ(back.coord, n.coord);
    EXPECT_EQ(ElectCoord(back.coord), written);

    ASSERT_TRUE(ReplaceNtcInDB(key, back, ws, db));
    EXPECT_EQ(count(db, stored, {key}), kCoordAdmMax);
    EXPECT_EQ(readBack(key, db).coord, n.coord);
}

// --- normalisations of single values -------------------------------------------------------

struct ValueCase {
    // field points to a QString member of Notice, so one test body can set and read back any
    // single text field.
    const char* name;
    QString Notice::*field;
    const char* stored;
    const char* readBack;
};

class StoredValue : public DbTest, public ::testing::WithParamInterface<ValueCase> {};

// A minimal notice of adm plus the one field, so no other stored value takes part.
TEST_P(StoredValue, ReadsBackNormalised)
{
    Notice n;
    n.adm = QStringLiteral("ABC");
    n.*(GetParam().field) = QLatin1String(GetParam().stored);
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    EXPECT_EQ(readBack(gZarnoKey, db).*(GetParam().field), QLatin1String(GetParam().readBack));
}

INSTANTIATE_TEST_SUITE_P(
    Main, StoredValue,
    ::testing::Values(ValueCase{"HoursAsTyped", &Notice::op_hh_fr, "0800", "0800"},
                      ValueCase{"HoursWithoutLeadingZero", &Notice::op_hh_fr, "800", "0800"},
                      ValueCase{"HoursZero", &Notice::op_hh_fr, "0", "0000"},
                      ValueCase{"HoursWithPlusSign", &Notice::op_hh_fr, "+930", "0930"},
                      ValueCase{"HoursEndOfDay", &Notice::op_hh_to, "2400", "2400"},
                      ValueCase{"HoursHalfDownToEven", &Notice::op_hh_to, "8.5", "0008"},  // half to even
                      ValueCase{"HoursHalfUpToEven", &Notice::op_hh_to, "9.5", "0010"},
                      ValueCase{"FrequencyTrailingZero", &Notice::freq_assgn, "12.50", "12.5"},
                      ValueCase{"FrequencyTrailingZeros", &Notice::freq_assgn, "123.450", "123.45"},
                      ValueCase{"FrequencySmall", &Notice::freq_assgn, "0.0001", "0.0001"},
                      ValueCase{"FrequencyExponent", &Notice::freq_assgn, "1e3", "1000"},
                      ValueCase{"ClassUpperCased", &Notice::stn_cls, "fx", "FX"},
                      ValueCase{"IntentUpperCased", &Notice::intent, "modify", "MODIFY"},
                      ValueCase{"EmissionAsTyped", &Notice::emi_cls, "8k0", "8k0"}),
    CaseName());

// Under a comma-decimal locale, "7450.5" must be stored as the number 7450.5 and read back with
// its point. The test is skipped when no such locale can be set.
TEST_F(DbTest, AFrequencyKeepsItsDecimalsUnderACommaLocale)
{
    test::ScopedCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no comma-decimal locale installed";
    Notice n;
    n.adm = QStringLiteral("ABC");
    n.freq_assgn = QStringLiteral("7450.5");
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT freq_assgn FROM ktl_zarno")).toDouble(), 7450.5);
    EXPECT_EQ(readBack(gZarnoKey, db).freq_assgn, QStringLiteral("7450.5"));
}

// Longitude degrees pad to three digits; minutes, seconds and latitude degrees to two. Target
// hours pad to four. The target flag is not set, but the MODIFY intent still gives a target row.
TEST_F(DbTest, CoordinatePartsReadBackPadded)
{
    Notice n;
    n.adm = QStringLiteral("ABC");
    n.intent = QStringLiteral("MODIFY");
    n.geo.isSet = true;
    n.geo.pt[0].isSet = true;
    n.geo.pt[0].long_deg = QStringLiteral("5");
    n.geo.pt[0].long_min = QStringLiteral("7");
    n.geo.pt[0].long_sec = QStringLiteral("0");
    n.geo.pt[0].lat_deg = QStringLiteral("5");
    n.trg.trg_long_deg = QStringLiteral("12");
    n.trg.trg_lat_deg = QStringLiteral("5");
    n.trg.trg_op_hh_fr = QStringLiteral("930");
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    const Notice out = readBack(gZarnoKey, db);
    EXPECT_EQ(out.geo.pt[0].long_deg, "005");
    EXPECT_EQ(out.geo.pt[0].long_min, "07");
    EXPECT_EQ(out.geo.pt[0].long_sec, "00");
    EXPECT_EQ(out.geo.pt[0].lat_deg, "05");
    EXPECT_EQ(out.trg.trg_long_deg, "012");
    EXPECT_EQ(out.trg.trg_lat_deg, "05");
    EXPECT_EQ(out.trg.trg_op_hh_fr, "0930");
}

// --- what the add stores ----------------------------------------------------------------------

TEST_F(DbTest, AddTakesKeysFromTheKeyTable)
{
    // The key row is preset to 100, 500 and 7. The notice takes key 100, its own site 500, and its
    // two stations 501 and 502, which gGeoKey holds last. The row then moves to 101 and 503, while
    // Target stays at 7 because an ADD takes no target.
    execSql(db, QStringLiteral("UPDATE ktl_keys SET zarnokey = 100, geo_key = 500, Target = 7"));
    Notice n;
    n.adm = QStringLiteral("ABC");
    n.intent = QStringLiteral("ADD");
    n.geo.isSet = true;
    n.ant[0].isSet = true;
    n.ant[0].stn[0].isSet = true;
    n.ant[0].stn[1].isSet = true;
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    EXPECT_EQ(gZarnoKey, 100);
    EXPECT_EQ(gGeoKey, 502);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT geo_key FROM ktl_zarno WHERE zarnokey = 100")).toInt(), 500);
    EXPECT_TRUE(scalar(db, QStringLiteral("SELECT Target FROM ktl_zarno")).isNull());
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_target")), 0);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_rx WHERE geo_key IN (501, 502)")), 2);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT zarnokey || ',' || geo_key || ',' || Target FROM ktl_keys")).toString(),
              "101,503,7");

    // The same as MODIFY with an empty target, and with no intent at all: a target row each.
    n.intent = QStringLiteral("MODIFY");
    // MODIFY takes a target key even with the target flag clear, and so does an empty intent. They
    // get 7 and 8 in turn.
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    EXPECT_EQ(gTargetKey, 7);
    n.intent.clear();
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    EXPECT_EQ(gTargetKey, 8);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_target WHERE target IN (7, 8)")), 2);
}

// Only section slot 2 and point slot 4 are set; they are stored as ant_key 3 and geo_pt 5. Station
// kind RX puts the station in ktl_tx. A site or coordination flag left clear, and an empty remark,
// store no row.
TEST_F(DbTest, AddKeepsNumberingGapsAndStoresOnlyWhatIsFlagged)
{
    Notice n;
    n.adm = QStringLiteral("ABC");
    n.intent = QStringLiteral("ADD");
    n.notice_typ = QStringLiteral("T13");
    n.stn_type = QStringLiteral("RX");
    n.geo.pt[4] = samplePoint(4);
    n.ant[2].isSet = true;
    n.ant[2].stn[0].isSet = true;
    n.ant[2].stn[0].noise_temp = QStringLiteral("290");
    n.coord.adm[0] = QStringLiteral("F");  // flag clear: no row
    n.call_sign[3] = QStringLiteral("CS");
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT geo_pt FROM ktl_geo_pt")).toInt(), 5);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT ant_key FROM ktl_ant")).toInt(), 3);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_tx")), 1);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_rx")), 0);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_geo")), 0);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_coord")), 0);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_rmks")), 0);

    // Read back compact: the point and the section take the first slots, the section keeps
    // its stations (read by its own antenna number).
    const Notice out = readBack(gZarnoKey, db);
    EXPECT_TRUE(out.geo.pt[0].isSet);
    EXPECT_FALSE(out.geo.isSet);
    EXPECT_TRUE(out.ant[0].isSet);
    EXPECT_TRUE(out.ant[0].stn[0].isSet);
    // The station is read from ktl_tx, which holds no noise temperature, so the value given at the
    // add does not come back.
    EXPECT_TRUE(out.ant[0].stn[0].noise_temp.isEmpty());
    EXPECT_EQ(out.call_sign[0], "CS");
}

// The add upper-cases the notice's class, intent and site geo type, but leaves the target's
// station class as typed.
TEST_F(DbTest, AddUpperCasesTheNoticeCodesButNotTheTargets)
{
    Notice n;
    n.adm = QStringLiteral("ABC");
    n.intent = QStringLiteral("modify");
    n.stn_cls = QStringLiteral("fx");
    n.trg.trg_stn_cls = QStringLiteral("fx");
    n.geo.isSet = true;
    n.geo.geo_type = QStringLiteral("point");
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT stn_cls || intent FROM ktl_zarno")).toString(), "FXMODIFY");
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT trg_stn_cls FROM ktl_target")).toString(), "fx");
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT geo_type FROM ktl_geo")).toString(), "POINT");
}

} // namespace
