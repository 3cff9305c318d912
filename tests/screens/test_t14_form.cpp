// The T14 screen's procedures without widgets: showing a notice and its antenna sections,
// copying them back into the record, and stepping sections.

#include "screen_test_support.h"
#include "support/case_name.h"
#include "screens/common/notice_mapping.h"
#include "screens/t14/t14_form.h"
#include "test_t14_samples.h"

namespace kn::test {
namespace {

using namespace kn::t14;

struct Shown {
    FormState form = DeclaredForm();
    ShownNotice shown;
};

Shown show(Notice& n)
{
    Shown s;
    s.shown = Form().FillScreen(s.form, n);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Showing a notice and copying it back without an edit gives the notice as read, fields
// without a box included.

class T14RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(T14RoundTrip, FillThenCopyGivesTheNoticeAsRead)
{
    Scripted ui;
    Notice n = sampleT14(QLatin1String(GetParam()));
    const Notice asRead = n;
    Shown s = show(n);
    EXPECT_EQ(n, asRead) << "showing changes nothing in the record";
    ASSERT_TRUE(Form().CopyScreen(s.form, n, s.shown).ok);
    EXPECT_EQ(noticeDiff(withoutFrequencyBlanks(n), asRead), QStringList());
    EXPECT_EQ(s.form.unknownNames(), QStringList());
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty()) << qPrintable(ui.dialogs.transcript().join('\n'));
}

INSTANTIATE_TEST_SUITE_P(EachIntent, T14RoundTrip, ::testing::Values("ADD", "MODIFY", "SUPPRESS", "WITHDRAW"),
                         CaseName());

// ---------------------------------------------------------------------------------------------
// Record to screen.

// The own boxes, the receiving area's included, show the notice's own values whatever its
// intent.
TEST(T14FillScreen, OwnBoxesForEveryIntent)
{
    Scripted ui;
    Notice sup = sampleT14(QStringLiteral("SUPPRESS"));
    sup.freq_assgn = QStringLiteral("27.1");  // its own value, not its target's
    Shown s = show(sup);
    for (const char* own : {"admRefID", "stnCls", "emi", "bdwdth", "ophhFr", "ophhTo", "deg", "NS1"})
        EXPECT_FALSE(s.form.text(own).isEmpty()) << own;
    EXPECT_EQ(s.form.text("freq"), QStringLiteral("27.1"));
    EXPECT_EQ(s.form.text("Units1"), QStringLiteral("M"));
    EXPECT_EQ(s.form.text("radius"), sup.geo.radius);
    EXPECT_EQ(s.form.text("zoneID"), sup.geo.zone_id);
    EXPECT_EQ(s.form.text("trgFreq"), QStringLiteral("27.25"));
    EXPECT_EQ(s.form.text("Unit"), QStringLiteral("M"));
    EXPECT_EQ(s.form.text("trgDeg"), QStringLiteral("001"));
    EXPECT_EQ(s.form.text("freqCarr"), QStringLiteral("27.4")) << "shown for every intent";
    EXPECT_EQ(s.form.text("Units2"), QStringLiteral("M"));
    EXPECT_EQ(s.form.text("dUseDD"), QStringLiteral("1"));
    EXPECT_EQ(s.form.text("TxtAntennaCnt"), QStringLiteral("0"));
    EXPECT_FALSE(s.form.enabled("ButtonNextAnt"));
    EXPECT_FALSE(s.form.enabled("ButtonPrevAnt"));
    EXPECT_EQ(s.form.text("pwrant"), QString());
    EXPECT_TRUE(s.form.isSet("Int_Sup"));

    Notice wd = sampleT14(QStringLiteral("WITHDRAW"));
    s = show(wd);
    EXPECT_EQ(s.form.text("TxtAntennaCnt"), QStringLiteral("1")) << "a withdraw notice shows its sections";
    EXPECT_EQ(s.form.text("pwrant"), QStringLiteral("1"));
    EXPECT_EQ(s.form.text("radius"), wd.geo.radius);
    EXPECT_EQ(s.form.text("freq"), wd.freq_assgn);

    Notice mod = sampleT14();
    mod.trg.trg_freq_assgn.clear();
    s = show(mod);
    EXPECT_EQ(s.form.text("trgFreq"), QString());
    EXPECT_EQ(s.form.text("Unit"), QString());
    EXPECT_EQ(s.form.text("freq"), QStringLiteral("27.5"));
    EXPECT_EQ(s.form.text("Units1"), QStringLiteral("M"));
    EXPECT_EQ(s.form.text("admRefID"), QStringLiteral("REF-OWN"));
    EXPECT_EQ(s.form.text("trgadmRefID"), QStringLiteral("REF-TRG"));
    EXPECT_EQ(s.form.text("radius"), QStringLiteral("25"));
    EXPECT_EQ(s.form.text("deg"), QStringLiteral("013"));
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
}

TEST(T14FillScreen, ZoneDatesListsAndTheTwoLoneOptions)
{
    Scripted ui;
    Notice n = sampleT14(QStringLiteral("ADD"));
    n.geo = {};
    n.geo.isSet = true;
    n.geo.geo_type = QStringLiteral("ZONE");
    n.geo.zone_id = QStringLiteral("XYZ");
    n.nat_srv = {};
    n.nat_srv[1] = QStringLiteral("CV");
    n.is_resub = QStringLiteral("TRUE");
    n.prov.clear();
    n.fragment.clear();
    Shown s = show(n);
    EXPECT_EQ(s.form.text("zoneID"), QStringLiteral("XYZ"));
    EXPECT_EQ(s.form.text("deg"), QString());
    EXPECT_EQ(s.form.list("natsrv").items, QStringList{"CV"});
    EXPECT_EQ(s.form.list("natsrv").text, QStringLiteral("CV"));
    EXPECT_EQ(s.form.list("natsrv").selected, 0);
    EXPECT_EQ(s.form.text("dNtcDD"), QStringLiteral("5"));
    EXPECT_EQ(s.form.text("dNtcMM"), QStringLiteral("3"));
    EXPECT_EQ(s.form.text("dNtcYY"), QStringLiteral("2006"));
    EXPECT_EQ(s.form.text("TxtDateRcv"), QStringLiteral("05-03-2006"));
    EXPECT_TRUE(s.form.isSet("Prov1"));
    EXPECT_TRUE(s.form.isSet("FirstNtf"));
    EXPECT_EQ(s.form.text("coordProv"), QStringLiteral("PROV"));
    EXPECT_EQ(s.form.text("cAdm2"), QStringLiteral("I"));

    // The next notice has no remarks and six codes.
    Notice next = sampleT14();
    next.rmk_text.clear();
    for (int i = 0; i < kListMax; ++i)
        next.nat_srv[i] = QStringLiteral("C%1").arg(i);
    s.shown = Form().FillScreen(s.form, next);
    EXPECT_EQ(s.form.text("TxtRemarks"), QString());
    EXPECT_EQ(s.form.list("natsrv").items.size(), 6);
    EXPECT_EQ(s.form.list("natsrv").text, QStringLiteral("C0"));
}

TEST(T14FillAntenna, ButtonsFollowTheSectionsBesideAndAbsentSectionsBeep)
{
    Scripted ui;
    Notice n = sampleT14();
    n.ant[2] = n.ant[1];
    Shown s = show(n);
    EXPECT_EQ(s.form.text("gainMax"), QStringLiteral("5"));
    ASSERT_TRUE(FillAntenna(s.form, n, 3));
    EXPECT_TRUE(s.form.enabled("ButtonPrevAnt"));
    EXPECT_FALSE(s.form.enabled("ButtonNextAnt"));
    EXPECT_EQ(s.form.text("gainMax"), QStringLiteral("7"));
    EXPECT_EQ(s.form.text("gainType"), QString()) << "no value of the section shown before stays";
    for (NtcAntenna& a : n.ant)
        a = n.ant[1];
    ASSERT_TRUE(FillAntenna(s.form, n, 15));
    EXPECT_FALSE(s.form.enabled("ButtonNextAnt"));
    EXPECT_EQ(ui.beeps(), 0);

    const FormState before = s.form;
    n.ant[4].isSet = false;
    EXPECT_FALSE(FillAntenna(s.form, n, 5));
    EXPECT_FALSE(FillAntenna(s.form, n, 16));
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_TRUE(s.form == before);

    // A notice without a first section beeps as it is shown.
    Notice none = sampleT14();
    none.ant[0] = {};
    none.ant[1] = {};
    s = show(none);
    EXPECT_EQ(ui.beeps(), 3);
    EXPECT_TRUE(s.form.enabled("ButtonNextAnt"));
    EXPECT_FALSE(s.form.enabled("ButtonPrevAnt"));
}

// ---------------------------------------------------------------------------------------------
// Screen to record.

TEST(T14CopyNotice, AddEmptiesTheTargetAndSuppressTakesTheTargetValues)
{
    Scripted ui;
    Notice n = sampleT14();
    Shown s = show(n);
    s.form.select(QStringLiteral("Int_Add"));
    ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
    EXPECT_EQ(n.intent, QStringLiteral("ADD"));
    EXPECT_FALSE(n.trg.isSet);
    EXPECT_EQ(n.trg.trg_freq_assgn, QString());
    EXPECT_EQ(n.trg.trg_adm_ref_id, QString());
    for (const QString& box : TargetBoxes())
        EXPECT_EQ(s.form.text(box), QString()) << qPrintable(box);
    EXPECT_EQ(n.prov, QStringLiteral("RR11.17"));
    EXPECT_EQ(n.fragment, QStringLiteral("NTFD_RR"));
    EXPECT_EQ(n.is_resub, QStringLiteral("FALSE"));

    n = sampleT14();
    s = show(n);
    s.form.select(QStringLiteral("Int_Sup"));
    for (const char* own : {"freq", "Units1", "admRefID"})
        s.form.setText(QLatin1String(own), QString());
    s.form.setText(QStringLiteral("trgFreq"), QStringLiteral("145.5"));
    ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
    EXPECT_EQ(n.freq_assgn, QStringLiteral(" 145.5"));
    EXPECT_EQ(n.trg.trg_freq_assgn, QStringLiteral(" 145.5"));
    EXPECT_EQ(n.adm_ref_id, QStringLiteral("REF-TRG"));
    EXPECT_EQ(n.stn_cls, QStringLiteral("FB"));
    EXPECT_EQ(n.geo.pt[0].long_ew, QStringLiteral("W"));
    EXPECT_EQ(n.prov, QString());

    // A Modify notice whose target boxes are empty takes the own values, the reference apart.
    n = sampleT14();
    s = show(n);
    for (const QString& box : TargetBoxes())
        s.form.setText(box, QString());
    ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
    EXPECT_EQ(n.trg.trg_freq_assgn, QStringLiteral(" 27.5"));
    EXPECT_EQ(n.trg.trg_stn_cls, QStringLiteral("ML"));
    EXPECT_EQ(n.trg.trg_lat_deg, QStringLiteral("44"));
    EXPECT_EQ(n.trg.trg_adm_ref_id, QString());
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
}

TEST(T14CopyNotice, FrequencyUnitsAndTheKindOfArea)
{
    Scripted ui;
    struct Case {
        const char* zone;
        const char* deg;
        const char* radius;
        const char* geoType;
    };
    const Case cases[] = {
        {"XYZ", "013", "", "CIRCLE"},
        {"XYZ", "", "", "ZONE"},
        {"", "", "25", "CIRCLE"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        Notice n = sampleT14(QStringLiteral("ADD"));
        Shown s = show(n);
        for (const char* box : {"zoneID", "deg", "min", "sec", "EW1", "Ldeg", "LMin", "Lsec", "NS1", "radius"})
            s.form.setText(QLatin1String(box), QString());
        s.form.setText(QStringLiteral("zoneID"), QLatin1String(c.zone));
        s.form.setText(QStringLiteral("deg"), QLatin1String(c.deg));
        s.form.setText(QStringLiteral("radius"), QLatin1String(c.radius));
        s.form.setText(QStringLiteral("freq"), QStringLiteral("500"));
        s.form.setText(QStringLiteral("Units1"), QStringLiteral("k"));
        s.form.setText(QStringLiteral("freqCarr"), QStringLiteral("2"));
        s.form.setText(QStringLiteral("Units2"), QStringLiteral("G"));
        ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
        EXPECT_EQ(n.geo.geo_type, QLatin1String(c.geoType)) << c.zone << c.deg << c.radius;
        EXPECT_EQ(n.geo.zone_id, QLatin1String(c.zone));
        EXPECT_TRUE(n.geo.isSet);
        EXPECT_TRUE(n.geo.pt[0].isSet);
        EXPECT_EQ(n.freq_assgn, QStringLiteral(" .5"));
        EXPECT_EQ(n.freq_carr, QStringLiteral(" 2000"));
    }
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
}

// A withdraw notice takes its area from its target: the copy gives it the target's zone and
// point, and keeps the kind of the target's area and the notice's own radius rather than erasing
// them.
TEST(T14CopyNotice, WithdrawKeepsTheKindOfAreaAndTheRadius)
{
    Scripted ui;
    Notice n = sampleT14(QStringLiteral("WITHDRAW"));
    n.trg.trg_zone_id = QStringLiteral("ABC");
    Shown s = show(n);
    s.form.setText(QStringLiteral("trgDeg"), QStringLiteral("002"));
    ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
    EXPECT_EQ(n.geo.zone_id, QStringLiteral("ABC"));
    EXPECT_EQ(n.geo.pt[0].long_deg, QStringLiteral("002"));
    EXPECT_EQ(n.trg.trg_long_deg, QStringLiteral("002"));
    EXPECT_EQ(n.trg.trg_geo_type, QStringLiteral("CIRCLE"));
    EXPECT_EQ(n.geo.geo_type, QStringLiteral("CIRCLE"));
    EXPECT_EQ(n.geo.radius, QStringLiteral("25"));
}

// A T14 notice whose receiving area is the zone XYZ1 and whose target is the zone ABC, neither
// with a point.
Notice zonesT14(const QString& intent)
{
    Notice n = sampleT14(QStringLiteral("MODIFY"));
    n.intent = intent;
    n.geo.geo_type = QStringLiteral("ZONE");
    n.geo.zone_id = QStringLiteral("XYZ1");
    n.geo.radius.clear();
    n.geo.pt[0] = NtcPoint{};
    n.geo.pt[0].isSet = true;
    n.trg.trg_geo_type = QStringLiteral("ZONE");
    n.trg.trg_zone_id = QStringLiteral("ABC");
    for (QString* f : {&n.trg.trg_long_deg, &n.trg.trg_long_min, &n.trg.trg_long_sec, &n.trg.trg_long_ew,
                       &n.trg.trg_lat_deg, &n.trg.trg_lat_min, &n.trg.trg_lat_sec, &n.trg.trg_lat_ns})
        f->clear();
    return n;
}

// A receiving area given as a point (a centre without a radius) stays a point on an update of
// an ADD or MODIFY notice, and so does the target's; only a change of the area's kind (a radius
// typed in) makes it a circle.
TEST(T14CopyNotice, APointAreaStaysAPointUntilARadiusMakesItACircle)
{
    for (const char* intent : {"ADD", "MODIFY"}) {
        Scripted ui;
        Notice n = sampleT14(QLatin1String(intent));
        n.geo.geo_type = QStringLiteral("POINT");
        n.geo.radius.clear();
        if (n.trg.isSet)
            n.trg.trg_geo_type = QStringLiteral("POINT");
        const Notice asRead = n;
        Shown s = show(n);
        ASSERT_TRUE(Form().CopyScreen(s.form, n, s.shown).ok);
        EXPECT_EQ(noticeDiff(withoutFrequencyBlanks(n), asRead), QStringList()) << intent;

        // A centre moved: still a point.
        n = asRead;
        s = show(n);
        s.form.setText(QStringLiteral("deg"), QStringLiteral("014"));
        ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
        EXPECT_EQ(n.geo.geo_type, QStringLiteral("POINT")) << intent;
        EXPECT_EQ(n.trg.trg_geo_type, asRead.trg.trg_geo_type) << "the target's point is as it was";

        // A radius: a circle, and the target of a MODIFY notice keeps its own kind.
        n = asRead;
        s = show(n);
        s.form.setText(QStringLiteral("radius"), QStringLiteral("10"));
        ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
        EXPECT_EQ(n.geo.geo_type, QStringLiteral("CIRCLE")) << intent;
        EXPECT_EQ(n.trg.trg_geo_type, asRead.trg.trg_geo_type) << intent;
    }
    // A MODIFY notice whose area and target are zones: untouched, both stay zones; the area
    // made a circle, the target's empty point boxes take its centre and the target its kind.
    Scripted ui;
    Notice n = zonesT14(QStringLiteral("MODIFY"));
    const Notice zones = n;
    Shown s = show(n);
    ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
    EXPECT_EQ(n.geo.geo_type, QStringLiteral("ZONE"));
    EXPECT_EQ(n.trg.trg_geo_type, QStringLiteral("ZONE"));
    n = zones;
    s.form.setText(QStringLiteral("deg"), QStringLiteral("015"));
    s.form.setText(QStringLiteral("radius"), QStringLiteral("10"));
    ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
    EXPECT_EQ(n.geo.geo_type, QStringLiteral("CIRCLE"));
    EXPECT_EQ(n.trg.trg_long_deg, QStringLiteral("015"));
    EXPECT_EQ(n.trg.trg_geo_type, QStringLiteral("CIRCLE"));
}

// A notice whose intent no option shows (none, or an unknown one) shows its own characteristics
// and area as any notice does: an update keeps them, the zone included.
TEST(T14CopyNotice, AnIntentNoOptionShowsShowsAndKeepsTheOwnFieldsAndTheZone)
{
    for (const char* intent : {"ODD", ""}) {
        Scripted ui;
        Notice n = zonesT14(QLatin1String(intent));
        const Notice asRead = n;
        Shown s = show(n);
        EXPECT_EQ(s.form.text("zoneID"), QStringLiteral("XYZ1"));
        EXPECT_EQ(s.form.text("freq"), QStringLiteral("27.5"));
        ASSERT_TRUE(Form().CopyScreen(s.form, n, s.shown).ok);
        EXPECT_EQ(n.geo.zone_id, QStringLiteral("XYZ1")) << intent;
        EXPECT_EQ(n.freq_assgn.trimmed(), QStringLiteral("27.5")) << intent;
        EXPECT_EQ(noticeDiff(withoutFrequencyBlanks(n), asRead), QStringList()) << intent;
    }
}

TEST(T14CopyNotice, DatesAdministrationCoordinationAndTheFieldsWithoutABox)
{
    Scripted ui;
    Notice n = sampleT14();
    Shown s = show(n);
    s.form.setText(QStringLiteral("dUseDD"), QString());    // two of three: not stored
    s.form.setText(QStringLiteral("nAdm"), QString());      // the administration stays
    s.form.setText(QStringLiteral("cAdm11"), QStringLiteral("ABC"));  // the eleventh administration
    s.form.setText(QStringLiteral("cAdm3"), QStringLiteral("G"));
    ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
    EXPECT_EQ(n.d_inuse, QString());
    EXPECT_EQ(n.d_adm_ntc, QStringLiteral("2006-3-5"));
    EXPECT_EQ(n.adm, QStringLiteral("XYZ"));
    EXPECT_EQ(n.coord.adm[2], QStringLiteral("G"));
    EXPECT_EQ(n.coord.coord_prov, QStringLiteral("PROV")) << "the hidden box is copied like a visible one";
    EXPECT_EQ(n.coord.adm[10], QStringLiteral("ABC"));
    for (int i = 3; i < 10; ++i)
        EXPECT_EQ(n.coord.adm[i], QString());
    // What no box shows stays as the notice held it.
    const Notice read = sampleT14();
    EXPECT_EQ(n.stn_id, read.stn_id);
    EXPECT_EQ(n.call_sign, read.call_sign);
    EXPECT_EQ(n.trg.trg_op_cls, read.trg.trg_op_cls);
    EXPECT_EQ(n.geo.ctry, read.geo.ctry);
    EXPECT_EQ(n.geo.pt[0].site_alt, read.geo.pt[0].site_alt);
    EXPECT_EQ(n.freq_dev, read.freq_dev);
}

// A list of more values than the record holds, or a frequency that cannot be stored, stops the
// copy before anything changes: the update then writes nothing.
TEST(T14CopyNotice, RefusalsLeaveTheRecordWhole)
{
    struct Case {
        const char* box;
        const char* text;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"freq", "12a", "Krem_Nalt | Value must be numerical", "freq"},
        {"Units1", "x", "Krem_Nalt | Value can only be k, M or G ", "Units1"},
        {"Unit", "", "Krem_Nalt | Value can only be k, M or G ", "Unit"},
        {"Units2", "", "Krem_Nalt | Value can only be k, M or G ", "Units2"},
        {"opAgcy", "7", "Error | Too many multi-values, contact the administrator", "opAgcy"},
        {"natsrv", "7", "Error | Too many multi-values, contact the administrator", "natsrv"},
    };
    for (const Case& c : cases) {
        Scripted ui;
        ui.ok();
        Notice n = sampleT14();
        const Notice before = n;
        Shown s = show(n);
        if (s.form.hasList(QLatin1String(c.box))) {
            for (int i = 0; i < 7; ++i)
                s.form.list(QLatin1String(c.box)).items.append(QStringLiteral("V%1").arg(i));
        } else {
            s.form.setText(QLatin1String(c.box), QLatin1String(c.text));
        }
        const CopyResult r = Form().CopyScreen(s.form, n, s.shown);
        EXPECT_FALSE(r.ok) << c.box;
        EXPECT_EQ(r.focus, QLatin1String(c.focus));
        EXPECT_EQ(n, before) << c.box;
        EXPECT_EQ(ui.dialogs.transcript(), (QStringList{"beep", QStringLiteral("message: ") + QLatin1String(c.message)}))
            << c.box;
    }
    // Six values fit the record's six slots.
    Scripted ui;
    Notice n = sampleT14();
    Shown s = show(n);
    s.form.list(QStringLiteral("opAgcy")).items = QStringList{"A", "B", "C", "D", "E", "F"};
    ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
    EXPECT_EQ(n.op_agcy[5], QStringLiteral("F"));
}

TEST(T14CopyAntenna, SixBoxesAndWhatTheSectionHeldBeyondThem)
{
    Scripted ui;
    Notice n = sampleT14();
    Shown s = show(n);
    ASSERT_TRUE(FillAntenna(s.form, n, 2));
    s.form.section = 2;
    s.form.setText(QStringLiteral("pwrtype"), QString());
    ASSERT_TRUE(CopyAntenna(s.form, n.ant[1]).ok);
    EXPECT_TRUE(n.ant[1].isSet);
    EXPECT_EQ(n.ant[1].gain_max, QStringLiteral("7"));
    EXPECT_EQ(n.ant[1].pwr_xyz, QString());
    for (const char* box : {"pwrtype", "pwrant", "radiated", "pwr_eiv", "gainType", "gainMax"})
        s.form.setText(QLatin1String(box), QString());
    ASSERT_TRUE(CopyAntenna(s.form, n.ant[1]).ok);
    EXPECT_FALSE(n.ant[1].isSet) << "a section of six empty boxes is no section";

    // The first section holds a directivity, a polarisation and a station the screen has no box
    // for: emptying its six boxes keeps them.
    ASSERT_TRUE(CopyAntenna(s.form, n.ant[0]).ok);
    EXPECT_TRUE(n.ant[0].isSet);
    EXPECT_EQ(n.ant[0].pwr_ant, QString());
    EXPECT_EQ(n.ant[0].ant_dir, QStringLiteral("ND"));
    EXPECT_EQ(n.ant[0].polar, QStringLiteral("V"));
    EXPECT_EQ(n.ant[0].stn[0], sampleT14().ant[0].stn[0]);
}

TEST(T14Sections, StepStoresTheSectionShownFirst)
{
    Scripted ui;
    Notice n = sampleT14();
    Shown s = show(n);
    s.form.setText(QStringLiteral("pwrant"), QStringLiteral("9"));
    ASSERT_TRUE(StepSection(s.form, n, +1, Form().Sections()).ok);
    EXPECT_EQ(n.ant[0].pwr_ant, QStringLiteral("9"));
    EXPECT_EQ(s.form.text("TxtAntennaCnt"), QStringLiteral("2"));
    EXPECT_EQ(s.form.text("gainMax"), QStringLiteral("7"));
    ASSERT_TRUE(StepSection(s.form, n, +1, Form().Sections()).ok);
    EXPECT_EQ(s.form.text("TxtAntennaCnt"), QStringLiteral("2")) << "section 3 does not exist";
    EXPECT_EQ(ui.beeps(), 1);
    ASSERT_TRUE(StepSection(s.form, n, -1, Form().Sections()).ok);
    EXPECT_EQ(s.form.text("pwrant"), QStringLiteral("9"));
}

} // namespace
} // namespace kn::test
