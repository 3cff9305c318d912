// The T13 screen's procedures without widgets: showing a notice and its antenna sections,
// copying them back into the record, and stepping sections.

#include "screen_test_support.h"
#include "support/case_name.h"
#include "screens/common/notice_mapping.h"
#include "screens/t13/t13_form.h"
#include "test_t13_samples.h"
#include "untouched_sections.h"

namespace kn::test {
namespace {

using namespace kn::t13;

struct Shown {
    FormState form = DeclaredForm();
    ShownNotice shown;
};

Shown show(const Notice& n)
{
    Shown s;
    s.shown = Form().FillScreen(s.form, n);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Showing a notice and copying it back without an edit gives the notice as read, the fields
// the screen has no box for included.

class T13RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(T13RoundTrip, FillThenCopyGivesTheNoticeAsRead)
{
    Scripted ui;
    Notice n = sampleT13(QLatin1String(GetParam()));
    const Notice asRead = n;
    Shown s = show(n);
    ASSERT_TRUE(Form().CopyScreen(s.form, n, s.shown).ok);
    EXPECT_EQ(noticeDiff(withoutFrequencyBlanks(n), asRead), QStringList());
    // And the other sections, stepped through and back.
    if (s.form.section == 1) {
        for (int step : {+1, +1, -1, -1})
            ASSERT_TRUE(StepSection(s.form, n, step, Form().Sections()).ok);
        EXPECT_EQ(s.form.section, 1);
        EXPECT_EQ(noticeDiff(withoutFrequencyBlanks(n), asRead), QStringList());
    }
    EXPECT_EQ(s.form.unknownNames(), QStringList());
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty()) << qPrintable(ui.dialogs.transcript().join('\n'));
}

INSTANTIATE_TEST_SUITE_P(EachIntent, T13RoundTrip, ::testing::Values("ADD", "MODIFY", "SUPPRESS", "WITHDRAW"),
                         CaseName());

// ---------------------------------------------------------------------------------------------
// Record to screen.

TEST(T13Fill, OwnBoxesAndTargetsForEveryIntentNoSectionForSuppress)
{
    Scripted ui;
    Notice sup = sampleT13(QStringLiteral("SUPPRESS"));
    sup.freq_assgn = QStringLiteral("1100");  // its own value, not its target's
    Shown s = show(sup);
    EXPECT_EQ(s.form.text("freq"), QStringLiteral("1100"));
    EXPECT_EQ(s.form.text("Units1"), QStringLiteral("M"));
    EXPECT_EQ(s.form.text("trgFreq"), QStringLiteral("1200"));
    EXPECT_EQ(s.form.text("Unit"), QStringLiteral("M"));
    EXPECT_EQ(s.form.text("TxtAntennaCnt"), QStringLiteral("0"));
    EXPECT_FALSE(s.form.enabled("ButtonNextAnt"));
    EXPECT_FALSE(s.form.enabled("ButtonPrevAnt"));
    EXPECT_EQ(s.form.text("pwrant"), QString());

    s = show(sampleT13(QStringLiteral("WITHDRAW")));
    EXPECT_EQ(s.form.text("freq"), QStringLiteral("1200"));
    EXPECT_EQ(s.form.text("trgFreq"), QStringLiteral("1200"));
    EXPECT_EQ(s.form.section, 1);
    EXPECT_EQ(s.form.text("pwrant"), QStringLiteral("10"));

    s = show(sampleT13(QStringLiteral("ADD")));
    EXPECT_TRUE(s.form.isSet("Int_Add"));
    EXPECT_EQ(s.form.text("freq"), QStringLiteral("1234.5"));
    EXPECT_EQ(s.form.text("Units1"), QStringLiteral("M"));
    EXPECT_EQ(s.form.text("Units2"), QStringLiteral("M"));
    EXPECT_EQ(s.form.text("dNtcDD"), QStringLiteral("9"));
    EXPECT_EQ(s.form.text("dNtcMM"), QStringLiteral("7"));
    EXPECT_EQ(s.form.text("dNtcYY"), QStringLiteral("2004"));
    EXPECT_EQ(s.form.text("TxtDateRcv"), QStringLiteral("01-02-2005"));
    EXPECT_TRUE(s.form.isSet("Prov1"));
    EXPECT_TRUE(s.form.isSet("FirstNtf"));
    EXPECT_EQ(s.form.text("coordProv"), QStringLiteral("PROV"));
    EXPECT_EQ(s.form.text("cAdm2"), QStringLiteral("I"));
    EXPECT_EQ(s.form.text("cAdm11"), QStringLiteral("SUI")) << "the eleventh administration";
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
}

TEST(T13Fill, ProvisionsListsAndOptionsFromTheRecord)
{
    Scripted ui;
    struct Case {
        const char* fragment;
        const char* prov;
        const char* option;  // empty: none
    };
    const Case cases[] = {
        {"NTFD_RR", "", "Prov1"}, {"", "S11.9", "Prov1"}, {"", "RR11.9", ""},
        {"Req_agrt", "", "Prov2"}, {"", "S9.21", "Prov2"}, {"GE85N", "GE85N", ""},
    };
    for (const Case& c : cases) {
        Notice n = sampleT13();
        n.fragment = QLatin1String(c.fragment);
        n.prov = QLatin1String(c.prov);
        EXPECT_EQ(show(n).form.selected(QLatin1String(kProvisionGroup)), QLatin1String(c.option))
            << c.fragment << " " << c.prov;
    }

    Notice n = sampleT13();
    n.nat_srv = {QStringLiteral("CV"), QString(), QStringLiteral("CO")};
    Shown s = show(n);
    EXPECT_EQ(s.form.list("natsrv").items, (QStringList{"CV", "CO"}));
    EXPECT_EQ(s.form.list("natsrv").text, QStringLiteral("CV"));
    EXPECT_EQ(s.form.list("natsrv").selected, 0);
    n.op_agcy = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                 QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
    EXPECT_EQ(show(n).form.list("opAgcy").items.size(), 6);

    // A record the options cannot show selects none, rather than keeping the option before.
    n.intent = QStringLiteral("modify");
    n.is_resub = QString();
    s = show(n);
    EXPECT_EQ(s.form.selected(QLatin1String(kIntentGroup)), QString());
    EXPECT_EQ(s.form.selected(QLatin1String(kResubGroup)), QString());
}

TEST(T13Fill, TheAreaOfEachSection)
{
    Scripted ui;
    Notice n = sampleT13();
    Shown s = show(n);
    EXPECT_TRUE(s.form.isSet("Tcircle"));
    EXPECT_EQ(s.form.text("Rradius"), QStringLiteral("50"));
    EXPECT_EQ(s.form.text("RCLsec"), QStringLiteral("46"));
    EXPECT_EQ(s.form.text("RCNS"), QStringLiteral("N"));
    EXPECT_FALSE(s.form.enabled("ButtonPrevAnt"));
    EXPECT_TRUE(s.form.enabled("ButtonNextAnt"));

    // Zones: one box per station, absent stations empty; the circle boxes emptied.
    ASSERT_TRUE(StepSection(s.form, n, +1, Form().Sections()).ok);
    EXPECT_TRUE(s.form.isSet("zone"));
    EXPECT_EQ(s.form.text("Rzone1"), QStringLiteral("EUR"));
    EXPECT_EQ(s.form.text("Rzone2"), QString());
    EXPECT_EQ(s.form.text("Rzone3"), QStringLiteral("AFR"));
    EXPECT_EQ(s.form.text("Rradius"), QString());
    EXPECT_EQ(s.form.text("pwrant"), QStringLiteral("11"));
    EXPECT_EQ(s.form.text("pwrtype"), QString());
    EXPECT_TRUE(s.form.enabled("ButtonPrevAnt"));

    // A section without area stations shows no kind: the zone option of section 2 would
    // otherwise be stored into it.
    ASSERT_TRUE(StepSection(s.form, n, +1, Form().Sections()).ok);
    EXPECT_EQ(s.form.selected(QLatin1String(kReceivingGroup)), QString());
    EXPECT_EQ(s.form.text("Rzone1"), QString());
    EXPECT_FALSE(s.form.enabled("ButtonNextAnt"));
    EXPECT_FALSE(n.ant[2].stn[0].isSet);

    // No section 4: a beep, and the form stays on section 3.
    const FormState before = s.form;
    ASSERT_TRUE(StepSection(s.form, n, +1, Form().Sections()).ok);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(s.form.section, 3);
    EXPECT_EQ(s.form.text("pwrant"), QStringLiteral("12"));
    EXPECT_EQ(s.form.text("TxtAntennaCnt"), before.text("TxtAntennaCnt"));

    // The only zone station is station 3.
    Notice z = sampleT13();
    z.ant[0].stn = {};
    z.ant[0].stn[3] = areaStation("ZONE");
    z.ant[0].stn[3].geo.zone_id = QStringLiteral("ASIA");
    s = show(z);
    EXPECT_TRUE(s.form.isSet("zone"));
    EXPECT_EQ(s.form.text("Rzone4"), QStringLiteral("ASIA"));
    EXPECT_EQ(s.form.text("Rzone1"), QString());

    // A notice without section 1: one beep, the antenna boxes empty.
    Notice none = sampleT13();
    none.ant[0] = NtcAntenna{};
    Scripted quiet;
    s = show(none);
    EXPECT_EQ(quiet.beeps(), 1);
    EXPECT_EQ(s.form.text("pwrant"), QString());
    EXPECT_TRUE(s.form.enabled("ButtonNextAnt"));
    EXPECT_FALSE(s.form.enabled("ButtonPrevAnt"));
}

// ---------------------------------------------------------------------------------------------
// Screen to record.

// The sample's MODIFY notice shown, the boxes changed by edit, then copied.
Notice copied(const std::function<void(FormState&)>& edit, Shown* out = nullptr)
{
    Notice n = sampleT13();
    Shown s = show(n);
    edit(s.form);
    EXPECT_TRUE(Form().CopyScreen(s.form, n, s.shown).ok);
    if (out)
        *out = s;
    return n;
}

TEST(T13Copy, OwnAndTargetValuesByIntent)
{
    Scripted ui;
    // MODIFY with every target box empty: each target takes the own value, but the reference.
    Notice n = copied([](FormState& f) {
        for (const QString& box : TargetBoxes())
            f.setText(box, QString());
    });
    EXPECT_EQ(n.trg.trg_stn_cls, QStringLiteral("FB"));
    EXPECT_EQ(n.trg.trg_freq_assgn, QStringLiteral(" 1234.5"));
    EXPECT_EQ(n.trg.trg_long_deg, QStringLiteral("2"));
    EXPECT_EQ(n.trg.trg_adm_ref_id, QString());

    // WITHDRAW: the target's emission in both.
    n = copied([](FormState& f) {
        f.select(QStringLiteral("Int_Wdraw"));
        f.setText(QStringLiteral("trgEmi"), QStringLiteral("16K0F3E"));
        f.setText(QStringLiteral("emi"), QStringLiteral("8K50F3E"));
    });
    EXPECT_EQ(n.emi_cls, QStringLiteral("16K0F3E"));
    EXPECT_EQ(n.trg.trg_emi_cls, QStringLiteral("16K0F3E"));
    EXPECT_EQ(n.fragment, QStringLiteral("NTFD_RR"));
    EXPECT_EQ(n.prov, QString()) << "no provision for a withdrawal";

    // SUPPRESS with no target reference: both take the own reference.
    n = copied([](FormState& f) {
        f.select(QStringLiteral("Int_Sup"));
        f.setText(QStringLiteral("trgadmRefID"), QString());
    });
    EXPECT_EQ(n.adm_ref_id, QStringLiteral("REF-OWN"));
    EXPECT_EQ(n.trg.trg_adm_ref_id, QStringLiteral("REF-OWN"));

    // ADD with filled target boxes: the boxes are emptied and the target is gone.
    Shown s;
    n = copied([](FormState& f) { f.select(QStringLiteral("Int_Add")); }, &s);
    EXPECT_FALSE(n.trg.isSet);
    EXPECT_EQ(n.trg.trg_freq_assgn, QString());
    EXPECT_EQ(s.form.text("trgFreq"), QString());
    EXPECT_EQ(n.prov, QStringLiteral("RR11.9"));
}

TEST(T13Copy, FrequenciesDatesAdministrationAndCoordination)
{
    Scripted ui;
    struct Freq {
        const char* text;
        const char* unit;
        const char* stored;
    };
    for (const Freq& f : {Freq{"6", "k", " .006"}, Freq{"100", "M", " 100"}, Freq{"2", "G", " 2000"}}) {
        const Notice n = copied([&](FormState& form) {
            form.setText(QStringLiteral("freq"), QLatin1String(f.text));
            form.setText(QStringLiteral("Units1"), QLatin1String(f.unit));
        });
        EXPECT_EQ(n.freq_assgn, QLatin1String(f.stored)) << f.text << f.unit;
    }

    Notice n = copied([](FormState& f) {
        f.setText(QStringLiteral("dUseDD"), QStringLiteral("5"));
        f.setText(QStringLiteral("dUseMM"), QStringLiteral("3"));
        f.setText(QStringLiteral("dUseYY"), QStringLiteral("2004"));
        f.setText(QStringLiteral("dNtcDD"), QString());
        f.setText(QStringLiteral("nAdm"), QString());
        f.setText(QStringLiteral("coordProv"), QString());
        f.setText(QStringLiteral("cAdm1"), QString());
        f.setText(QStringLiteral("cAdm11"), QStringLiteral("USA"));
    });
    EXPECT_EQ(n.d_inuse, QStringLiteral("2004-3-5"));
    EXPECT_EQ(n.d_adm_ntc, QString()) << "one of the three boxes is empty";
    EXPECT_EQ(n.adm, QStringLiteral("F")) << "an emptied administration keeps the notice's";
    EXPECT_TRUE(n.coord.isSet);
    EXPECT_EQ(n.coord.coord_prov, QString());
    EXPECT_EQ(n.coord.adm[0], QString());
    EXPECT_EQ(n.coord.adm[1], QStringLiteral("I"));
    EXPECT_EQ(n.coord.adm[10], QStringLiteral("USA")) << "cAdm11 shows the eleventh";
}

TEST(T13Copy, WhatCannotBeStoredIsRefusedBeforeAnythingChanges)
{
    struct Case {
        std::function<void(FormState&)> edit;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {[](FormState& f) { f.setText(QStringLiteral("freq"), QStringLiteral("12a")); },
         "Value must be numerical", "freq"},
        {[](FormState& f) { f.setText(QStringLiteral("Units1"), QString()); },
         "Value can only be k, M or G ", "Units1"},
        {[](FormState& f) { f.setText(QStringLiteral("Unit"), QStringLiteral("X")); },
         "Value can only be k, M or G ", "Unit"},
        {[](FormState& f) { f.list(QStringLiteral("opAgcy")).items = QStringList(7, QStringLiteral("A")); },
         "Too many multi-values, contact the administrator", "opAgcy"},
    };
    for (const Case& c : cases) {
        Scripted ui;
        ui.ok();
        Notice n = sampleT13();
        const Notice asRead = n;
        Shown s = show(n);
        c.edit(s.form);
        const CopyResult r = Form().CopyScreen(s.form, n, s.shown);
        EXPECT_FALSE(r.ok) << c.message;
        EXPECT_EQ(r.focus, QLatin1String(c.focus));
        EXPECT_EQ(ui.messages(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(n, asRead) << "nothing copied";
    }

    // Six values are what the record holds: they are stored.
    Scripted ui;
    const Notice n = copied([](FormState& f) {
        f.list(QStringLiteral("natsrv")).items = QStringList(6, QStringLiteral("CV"));
    });
    EXPECT_EQ(n.nat_srv[5], QStringLiteral("CV"));
}

TEST(T13Copy, TheAreaOfTheShownSection)
{
    Scripted ui;
    // Zones 1 and 3 of the boxes: stations 0 and 2; circle boxes emptied.
    Shown s;
    Notice n = copied([](FormState& f) {
        ClearCircle(f);
        f.select(QStringLiteral("zone"));
        f.setText(QStringLiteral("Rzone1"), QStringLiteral("EUR"));
        f.setText(QStringLiteral("Rzone3"), QStringLiteral("AFR"));
    }, &s);
    const NtcAntenna& a = n.ant[0];
    EXPECT_TRUE(a.stn[0].isSet);
    EXPECT_EQ(a.stn[0].geo.geo_type, QStringLiteral("ZONE"));
    EXPECT_EQ(a.stn[0].geo.zone_id, QStringLiteral("EUR"));
    EXPECT_TRUE(a.stn[0].geo.pt[0].isSet);
    EXPECT_EQ(a.stn[0].geo.pt[0].long_deg, QString()) << "a zone has no centre";
    EXPECT_EQ(a.stn[1], sampleT13().ant[0].stn[1]) << "a station no box shows is kept";
    EXPECT_EQ(a.stn[2].geo.zone_id, QStringLiteral("AFR"));
    EXPECT_FALSE(a.stn[3].isSet);
    EXPECT_EQ(a.ant_dir, QStringLiteral("D")) << "kept: no box shows it";
    EXPECT_EQ(a.rot[0].azm_to, QStringLiteral("90"));

    // Box 16 has no station: a zone typed there is refused, not dropped; so is the circle
    // chosen while the zone boxes hold anything. Emptied, the zone boxes let the circle in.
    s.form.setText(QStringLiteral("Rzone16"), QStringLiteral("XXX"));
    const NtcAntenna zonesBefore = n.ant[0];
    ui.ok();
    EXPECT_EQ(CopyAntenna(s.form, n.ant[0]).focus, QStringLiteral("Rzone16"));
    EXPECT_EQ(ui.messages(), QStringList{"No more than 15 zones in an antenna section"});
    EXPECT_EQ(n.ant[0], zonesBefore);
    s.form.select(QStringLiteral("Tcircle"));
    ui.ok();
    EXPECT_EQ(CopyAntenna(s.form, n.ant[0]).focus, QStringLiteral("zone"));
    EXPECT_EQ(ui.messages().last(), QStringLiteral("Empty the Zone boxes before changing between Circle and Zone"));
    EXPECT_EQ(n.ant[0], zonesBefore);
    ClearZones(s.form);
    s.form.setText(QStringLiteral("Rradius"), QStringLiteral("20"));
    EXPECT_TRUE(CopyAntenna(s.form, n.ant[0]).ok);
    EXPECT_EQ(n.ant[0].stn[0].geo.geo_type, QStringLiteral("CIRCLE"));
    EXPECT_EQ(n.ant[0].stn[1], zonesBefore.stn[1]) << "a station no box shows is kept";
    EXPECT_FALSE(n.ant[0].stn[2].isSet) << "the zones emptied go";

    // The circle chosen with its boxes emptied: the circle goes; the zone boxes emptied.
    Notice empty = sampleT13();
    s = show(empty);
    s.form.select(QStringLiteral("zone"));
    s.form.setText(QStringLiteral("Rzone2"), QStringLiteral("EUR"));
    s.form.select(QStringLiteral("Tcircle"));
    for (const QString& box : CircleBoxes())
        s.form.setText(box, QString());
    CopyAntenna(s.form, empty.ant[0]);
    EXPECT_FALSE(empty.ant[0].stn[0].isSet);
    EXPECT_EQ(s.form.text("Rzone2"), QString());

    // An area typed into a section without powers keeps the section.
    NtcAntenna bare;
    FormState f = DeclaredForm();
    f.select(QStringLiteral("zone"));
    f.setText(QStringLiteral("Rzone1"), QStringLiteral("EUR"));
    CopyAntenna(f, bare);
    EXPECT_TRUE(bare.isSet);
    FormState nothing = DeclaredForm();
    CopyAntenna(nothing, bare);
    EXPECT_TRUE(bare.isSet) << "a section stays a section";
    EXPECT_EQ(bare.stn[0].geo.zone_id, QStringLiteral("EUR")) << "no kind chosen: the area stays";
    NtcAntenna none;
    CopyAntenna(nothing, none);
    EXPECT_FALSE(none.isSet) << "nothing at all: no section";

    // Section 3 shown: only its element is rebuilt.
    Notice three = sampleT13();
    s = show(three);
    for (int step : {+1, +1})
        StepSection(s.form, three, step, Form().Sections());
    s.form.setText(QStringLiteral("pwrant"), QStringLiteral("99"));
    ASSERT_TRUE(Form().CopyScreen(s.form, three, s.shown).ok);
    EXPECT_EQ(three.ant[2].pwr_ant, QStringLiteral("99"));
    EXPECT_EQ(three.ant[0], sampleT13().ant[0]);
    EXPECT_EQ(three.ant[1], sampleT13().ant[1]);
}

TEST(T13Copy, AnAreaTypedIntoASectionWithoutOneIsStoredOrRefused)
{
    // Section 3 holds a power only: no kind is chosen, whatever section 2 showed.
    Scripted ui;
    Notice n = sampleT13();
    Shown s = show(n);
    for (int step : {+1, +1})
        ASSERT_TRUE(StepSection(s.form, n, step, Form().Sections()).ok);
    ASSERT_EQ(s.form.section, 3);
    ASSERT_EQ(s.form.selected(QLatin1String(kReceivingGroup)), QString());

    // Boxes of one kind typed: that kind's stations, and its option chosen.
    struct Case {
        const char* box;
        const char* value;
        const char* option;
        const char* kind;
        int slot;
    };
    for (const Case& c : {Case{"Rzone3", "AFR", "zone", "ZONE", 2}, Case{"Rradius", "30", "Tcircle", "CIRCLE", 0},
                          Case{"RCNS", "N", "Tcircle", "CIRCLE", 0}}) {
        Shown typed = s;
        Notice t = n;
        typed.form.setText(QLatin1String(c.box), QLatin1String(c.value));
        ASSERT_TRUE(Form().CopyScreen(typed.form, t, typed.shown).ok) << c.box;
        EXPECT_TRUE(typed.form.isSet(QLatin1String(c.option))) << c.box;
        const NtcStation& stn = t.ant[2].stn[c.slot];
        EXPECT_EQ(stn.geo.geo_type, QLatin1String(c.kind)) << c.box;
        EXPECT_TRUE(QStringList({stn.geo.zone_id, stn.geo.radius, stn.geo.pt[0].lat_ns}).contains(QLatin1String(c.value)))
            << c.box;
        EXPECT_EQ(t.ant[2].pwr_ant, QStringLiteral("12"));
    }

    // Both typed: which kind is meant is asked, and nothing is stored or stepped.
    s.form.setText(QStringLiteral("Rzone1"), QStringLiteral("EUR"));
    s.form.setText(QStringLiteral("Rradius"), QStringLiteral("30"));
    const Notice before = n;
    ui.ok(2);
    const CopyResult r = Form().CopyScreen(s.form, n, s.shown);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.focus, QStringLiteral("Tcircle"));
    EXPECT_EQ(ui.messages(), QStringList{"Choose Circle or Zone for the transmitting area"});
    EXPECT_EQ(noticeDiff(n, before), QStringList());
    EXPECT_FALSE(StepSection(s.form, n, -1, Form().Sections()).ok);
    EXPECT_EQ(s.form.section, 3);
    EXPECT_EQ(noticeDiff(n, before), QStringList());
}

TEST(T13Copy, StationsTheScreenCannotShowAreNeverOverwritten)
{
    Scripted ui;
    using untouched::station;
    // A multipoint station at the first slot, the circle after it: the circle is shown and
    // written back in its own slot, on every copy and every step.
    Notice n = sampleT13();
    n.ant[0].stn = {};
    n.ant[0].stn[0] = station("MULTIPOINT");
    n.ant[0].stn[1] = station("CIRCLE");
    const Notice asRead = n;
    Shown s = show(n);
    EXPECT_EQ(s.form.text("Rradius"), QStringLiteral("25"));
    for (int step : {+1, -1, +1, -1})
        ASSERT_TRUE(StepSection(s.form, n, step, Form().Sections()).ok);
    ASSERT_TRUE(Form().CopyScreen(s.form, n, s.shown).ok);
    EXPECT_EQ(noticeDiff(withoutFrequencyBlanks(n), withoutFrequencyBlanks(asRead)), QStringList());

    // A circle typed where the multipoint station stands: the circle takes the first slot and
    // the multipoint station moves aside.
    Notice m = sampleT13();
    m.ant[0].stn = {};
    m.ant[0].stn[0] = station("MULTIPOINT");
    s = show(m);
    EXPECT_EQ(s.form.selected(QLatin1String(kReceivingGroup)), QString());
    s.form.select(QStringLiteral("Tcircle"));
    s.form.setText(QStringLiteral("Rradius"), QStringLiteral("40"));
    ASSERT_TRUE(CopyAntenna(s.form, m.ant[0]).ok);
    EXPECT_EQ(m.ant[0].stn[0].geo.geo_type, QStringLiteral("CIRCLE"));
    EXPECT_EQ(m.ant[0].stn[1], station("MULTIPOINT"));

    // Zones: a zone typed into box 1 takes slot 0; the multipoint station there moves to the
    // first free slot, the zone of box 2 keeps slot 1.
    Notice z = sampleT13();
    z.ant[0].stn = {};
    z.ant[0].stn[0] = station("MULTIPOINT");
    z.ant[0].stn[1] = station("ZONE", "EUR");
    s = show(z);
    EXPECT_TRUE(s.form.isSet("zone"));
    EXPECT_EQ(s.form.text("Rzone1"), QString()) << "no box shows the multipoint station";
    EXPECT_EQ(s.form.text("Rzone2"), QStringLiteral("EUR"));
    s.form.setText(QStringLiteral("Rzone1"), QStringLiteral("AFR"));
    ASSERT_TRUE(CopyAntenna(s.form, z.ant[0]).ok);
    EXPECT_EQ(z.ant[0].stn[0].geo.zone_id, QStringLiteral("AFR"));
    EXPECT_EQ(z.ant[0].stn[1], station("ZONE", "EUR")) << "kept whole: its fields without a box too";
    EXPECT_EQ(z.ant[0].stn[2], station("MULTIPOINT"));

    // No free slot left for a kept station: the copy is refused and nothing changes.
    Notice full = sampleT13();
    for (int k = 0; k < kStationMax; ++k)
        full.ant[0].stn[k] = station("POINT");
    s = show(full);
    s.form.select(QStringLiteral("zone"));
    s.form.setText(QStringLiteral("Rzone4"), QStringLiteral("EUR"));
    const NtcAntenna before = full.ant[0];
    ui.ok();
    const CopyResult r = CopyAntenna(s.form, full.ant[0]);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.focus, QStringLiteral("zone"));
    EXPECT_EQ(ui.messages(), QStringList{"Too many stations in this antenna section"});
    EXPECT_EQ(full.ant[0], before);
}

// Every odd section shown and copied back untouched, or stepped through and back, is kept.
TEST(T13Untouched, SectionsOfEveryShapeAreKept)
{
    ResetGlobals();
    untouched::expectUntouchedNoticesKept(
        QStringLiteral("T13"), [](const QString& intent) { return sampleT13(intent); }, Form());
}

} // namespace
} // namespace kn::test
