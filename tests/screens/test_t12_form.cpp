// The T12 screen's procedures and checks without widgets: showing a notice and its antenna
// sections, copying the boxes back into the record, and what each box does when left.

#include "screen_test_support.h"
#include "screens/common/notice_mapping.h"
#include "screens/t12/t12_checks.h"
#include "screens/t12/t12_form.h"
#include "test_t12_samples.h"
#include "untouched_sections.h"

namespace kn::test {
namespace {

using namespace t12samples;

// Fixture that drives the T12 screen's procedures on a FormState declared by t12::DeclaredForm,
// with no widgets; dialog answers are scripted in ui and every test starts from the declared form.
class T12FormTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    // The checks run after every test: every answer queued with ui must have been taken by a
    // dialog the code raised, and the form must never have been asked about a box name it does not
    // declare (listed space-separated on failure).
    void TearDown() override
    {
        EXPECT_TRUE(ui.dialogs.done()) << ui.dialogs.pending() << " scripted answers left";
        EXPECT_TRUE(form.unknownNames().isEmpty()) << qPrintable(form.unknownNames().join(u' '));
    }

    // Fills the form from the notice through a fresh t12::Form and returns the ShownNotice, which
    // the round-trip tests hand back to CopyScreen; the notice is taken by non-const reference.
    ShownNotice show(Notice& n) { return t12::Form().FillScreen(form, n); }
    // These helpers only wrap C-string box, option, list and button names in QLatin1String for the
    // FormState accessors.
    QString text(const char* box) const { return form.text(QLatin1String(box)); }
    void set(const char* box, const QString& value) { form.setText(QLatin1String(box), value); }
    bool isSet(const char* option) const { return form.isSet(QLatin1String(option)); }
    QStringList items(const char* list) const { return form.list(QLatin1String(list)).items; }
    bool enabled(const char* button) const { return form.enabled(QLatin1String(button)); }

    // The form is reassigned inside loops where a case needs a fresh declared state, so that
    // nothing shown for one case carries into the next.
    Scripted ui;
    FormState form = t12::DeclaredForm();
};

TEST_F(T12FormTest, ShowingANoticeAndCopyingItBackGivesItAgain)
{
    // Each of the four intents is shown and copied straight back; the form is re-declared for
    // each, and an empty noticeDiff means no field of the record changed.
    for (const char* intent : {"ADD", "MODIFY", "WITHDRAW", "SUPPRESS"}) {
        SCOPED_TRACE(intent);
        form = t12::DeclaredForm();
        Notice n = sampleT12(QLatin1String(intent));
        const Notice before = n;
        const ShownNotice shown = show(n);
        ASSERT_TRUE(t12::Form().CopyScreen(form, n, shown).ok);
        EXPECT_EQ(noticeDiff(n, before), QStringList());
    }
    // No beep may come from any of the four round trips.
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(T12FormTest, ShowingAModifyNotice)
{
    Notice n = sampleT12();
    show(n);
    // The received date shows as one DD-MM-YYYY box, while the notice date is split into day,
    // month and year boxes without zero padding (9, 7, 2004).
    EXPECT_EQ(text("TxtDateRcv"), QStringLiteral("01-02-2005"));
    EXPECT_EQ(text("dNtcDD"), QStringLiteral("9"));
    EXPECT_EQ(text("dNtcMM"), QStringLiteral("7"));
    EXPECT_EQ(text("dNtcYY"), QStringLiteral("2004"));
    EXPECT_EQ(text("TxtRemarks"), QStringLiteral("First remark;Second remark"));
    EXPECT_TRUE(isSet("Int_Mod"));
    EXPECT_TRUE(isSet("Prov1"));
    EXPECT_TRUE(isSet("FirstNtf"));
    // Frequencies keep the leading space they are stored with, and their unit letter sits in its
    // own box; own and target frequencies are both in M here.
    EXPECT_EQ(text("freq"), QStringLiteral(" 150.5"));
    EXPECT_EQ(text("Units1"), QStringLiteral("M"));
    EXPECT_EQ(text("trgFreq"), QStringLiteral(" 140"));
    EXPECT_EQ(text("Unit"), QStringLiteral("M"));
    EXPECT_EQ(text("Units2"), QStringLiteral("M"));
    EXPECT_EQ(text("admRefID"), QStringLiteral("REF-1"));
    EXPECT_EQ(text("st_Alt"), QStringLiteral("35"));
    EXPECT_EQ(text("cAdm2"), QStringLiteral("SUI"));
    // An administration box with no value stays empty, while a later one (the eleventh) still
    // shows its value.
    EXPECT_EQ(text("cAdm3"), QString());
    EXPECT_EQ(text("cAdm11"), QStringLiteral("Z")) << "the eleventh administration";
    // Both call signs fill the list, and the first is selected.
    EXPECT_EQ(items("callSign"), (QStringList{"CALL1", "CALL2"}));
    EXPECT_EQ(form.list(QStringLiteral("callSign")).selected, 0);
    // Section 1: zones and two sectors.
    EXPECT_EQ(form.section, 1);
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("1"));
    EXPECT_EQ(text("rot"), QStringLiteral("R"));
    // The two lists pair up by index: sector one runs from 10 to 90 and sector two from 200 to
    // 300.
    EXPECT_EQ(items("max_fr"), (QStringList{"10", "200"}));
    EXPECT_EQ(items("max_to"), (QStringList{"90", "300"}));
    EXPECT_TRUE(isSet("zone"));
    EXPECT_EQ(text("Rzone3"), QStringLiteral("ASI"));
    EXPECT_EQ(text("Rzone4"), QString());
    // A later section exists, so Next is enabled; the first section has nothing before it, so Prev
    // is not.
    EXPECT_TRUE(enabled("ButtonNextAnt"));
    EXPECT_FALSE(enabled("ButtonPrevAnt"));
}

// A SUPPRESS notice shows its target, its own values as it holds them (they are what an update
// stores once ADD or MODIFY is chosen) and no section.
TEST_F(T12FormTest, ASuppressNoticeShowsItsTargetItsOwnValuesAndNoSection)
{
    Notice n = sampleT12(QStringLiteral("SUPPRESS"));
    // An own frequency without a leading space is shown as "999", unchanged, so the box shows the
    // stored text rather than a re-formatted one.
    n.freq_assgn = QStringLiteral("999");
    show(n);
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("0"));
    EXPECT_EQ(form.section, 0);
    EXPECT_FALSE(enabled("ButtonNextAnt"));
    EXPECT_FALSE(enabled("ButtonPrevAnt"));
    EXPECT_EQ(text("freq"), QStringLiteral("999"));
    EXPECT_EQ(text("Units1"), QStringLiteral("M"));
    // Each listed own box shows a non-empty value from the sample SUPPRESS notice.
    for (const char* own : {"admRefID", "stnCls", "emi", "bdwdth", "ophhFr", "ophhTo"})
        EXPECT_FALSE(text(own).isEmpty()) << own;
    EXPECT_EQ(text("stnCls"), n.stn_cls);
    EXPECT_EQ(text("trgStnCls"), QStringLiteral("ML"));
    // With no section shown, the power type box and the sector lists stay empty.
    EXPECT_EQ(text("pwrtype"), QString());
    EXPECT_EQ(items("max_fr"), QStringList());
}

TEST_F(T12FormTest, ProvisionAndResubmissionOptions)
{
    // Each case sets the fragment and the provision and names the option expected in the provision
    // group; a nullptr option means the group has no selection.
    struct Case {
        const char* fragment;
        const char* prov;
        const char* option;  // nullptr: none
    };
    // The fragment match is case sensitive ("ntfd_rr" selects nothing while "NTFD_RR" selects
    // Prov1). Both "S9.21" and "RR9.21" select Prov2, even next to an unrelated fragment.
    // "Req_agrt" with "RR11.2" gives Prov1, and "GE85N" gives prov4.
    const Case cases[] = {
        {"NTFD_RR", "", "Prov1"},   {"", "S9.21", "Prov2"},      {"X", "RR9.21", "Prov2"},
        {"Req_agrt", "RR11.2", "Prov1"}, {"GE85N", "", "prov4"}, {"ntfd_rr", "", nullptr},
    };
    for (const Case& c : cases) {
        Notice n = sampleT12();
        n.fragment = QLatin1String(c.fragment);
        n.prov = QLatin1String(c.prov);
        show(n);
        EXPECT_EQ(form.selected(QLatin1String(kProvisionGroup)), QLatin1String(c.option ? c.option : ""))
            << c.fragment << " " << c.prov;
    }
    // is_resub "TRUE" selects Re_Sub in place of FirstNtf. Showing the same notice again with
    // is_resub cleared leaves the group unselected, so filling clears the group rather than
    // keeping the earlier choice.
    Notice n = sampleT12();
    n.is_resub = QStringLiteral("TRUE");
    show(n);
    EXPECT_TRUE(isSet("Re_Sub"));
    EXPECT_FALSE(isSet("FirstNtf"));
    n.is_resub.clear();
    show(n);
    EXPECT_EQ(form.selected(QLatin1String(kResubGroup)), QString());
}

TEST_F(T12FormTest, SectionsShowTheirReceivingArea)
{
    Notice n = sampleT12();
    show(n);
    set("Rzone20", QStringLiteral("X"));  // a box without a station is left alone by nobody
    // Section 2 is a circle of radius 50 centred at 003 degrees N. The zone, rotation and azimuth
    // boxes of section 1 are emptied, and its own height above ground shows.
    ASSERT_TRUE(t12::FillAntenna(form, n, 2));
    EXPECT_TRUE(isSet("Rcircle"));
    EXPECT_EQ(text("Rradius"), QStringLiteral("50"));
    EXPECT_EQ(text("RCDeg"), QStringLiteral("003"));
    EXPECT_EQ(text("RCNS"), QStringLiteral("N"));
    EXPECT_EQ(text("Rzone1"), QString());
    EXPECT_EQ(text("Rzone20"), QString());
    EXPECT_EQ(text("rot"), QString());
    EXPECT_EQ(text("hgtAgl"), QStringLiteral("12"));
    EXPECT_EQ(text("azmMax"), QString()) << "nothing of the section shown before stays";
    EXPECT_EQ(items("max_fr"), QStringList());
    // In a middle section both stepping buttons are enabled.
    EXPECT_TRUE(enabled("ButtonPrevAnt"));
    EXPECT_TRUE(enabled("ButtonNextAnt"));

    // Section 3 is multipoint: row 2 holds 001 and 30 in its degree and minute boxes, row 3 holds
    // W as its E/W letter, and row 4 is empty.
    ASSERT_TRUE(t12::FillAntenna(form, n, 3));
    EXPECT_TRUE(isSet("multipt"));
    EXPECT_EQ(text("RDeg2"), QStringLiteral("001"));
    EXPECT_EQ(text("RMin2"), QStringLiteral("30"));
    EXPECT_EQ(text("REW3"), QStringLiteral("W"));
    EXPECT_EQ(text("RNS4"), QString());
    // Section 3 is the last one, so Next is disabled.
    EXPECT_FALSE(enabled("ButtonNextAnt"));

    // A missing section or one past the fifteenth: a beep and nothing changes.
    const FormState before = form;
    EXPECT_FALSE(t12::FillAntenna(form, n, 4));
    EXPECT_FALSE(t12::FillAntenna(form, n, 16));
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_TRUE(form == before);

    // Sectors of an antenna that does not rotate are not shown.
    n.ant[1].rot[0] = {QStringLiteral("1"), QStringLiteral("2"), true};
    ASSERT_TRUE(t12::FillAntenna(form, n, 2));
    EXPECT_EQ(items("max_fr"), QStringList());
}

TEST_F(T12FormTest, ASectionWithoutAReceivingAreaChoosesNoKind)
{
    // Keeping the kind of the section shown before would store a circle (or zones) that this
    // section never had.
    Notice n = sampleT12();
    // Section 3's multipoint station is cleared, and its second slot gets a POINT geometry with a
    // noise temperature; none of the screen's three receiving options stands for it.
    n.ant[2].stn[0] = {};
    n.ant[2].stn[1].isSet = true;  // a station of a kind this screen cannot show
    n.ant[2].stn[1].geo.isSet = true;
    n.ant[2].stn[1].geo.geo_type = QStringLiteral("POINT");
    n.ant[2].stn[1].noise_temp = QStringLiteral("7");
    show(n);
    // Stepping from the circle section to section 3 must leave the receiving group with no
    // selection.
    ASSERT_TRUE(t12::FillAntenna(form, n, 2));
    EXPECT_TRUE(isSet("Rcircle"));
    ASSERT_TRUE(t12::FillAntenna(form, n, 3));
    EXPECT_EQ(form.selected(QLatin1String(kReceivingGroup)), QString());
    // Copying back onto a copy of section 3 with no kind chosen leaves it equal, so the POINT
    // station and its noise temperature survive the round trip.
    NtcAntenna ant = n.ant[2];
    ASSERT_TRUE(t12::CopyAntenna(form, ant).ok);
    EXPECT_EQ(ant, n.ant[2]) << "its stations stay as they were read";
}

TEST_F(T12FormTest, FrequenciesAreStoredInMegahertz)
{
    struct Case {
        const char* freq;
        const char* unit;
        const char* stored;
    };
    // Worked conversions: 6 k gives " .006" (6 / 1000, no leading zero), 100 M stays " 100", and
    // 1.5 g gives " 1500", so a lower-case unit is accepted. An empty frequency stores empty text
    // without the leading space.
    const Case cases[] = {{"6", "k", " .006"}, {"100", "M", " 100"}, {"1.5", "g", " 1500"}, {"", "G", ""}};
    for (const Case& c : cases) {
        Notice n = sampleT12(QStringLiteral("ADD"));
        show(n);
        set("freq", QLatin1String(c.freq));
        set("Units1", QLatin1String(c.unit));
        // CopyNotice gets an empty ShownNotice; the converted value lands in freq_assgn.
        ASSERT_TRUE(t12::Form().CopyNotice(form, n, {}).ok);
        EXPECT_EQ(n.freq_assgn, QLatin1String(c.stored)) << c.freq << c.unit;
    }
}

TEST_F(T12FormTest, OwnAndTargetValuesByIntent)
{
    // MODIFY with empty target boxes: the target takes the own values, the reference apart.
    Notice n = sampleT12();
    show(n);
    // With every target box blank on a MODIFY notice, the target takes the own values: frequency "
    // 150.5", station class FB and latitude 48. The target reference stays empty, and the
    // provision RR11.2 is stored from the Prov1 selection.
    for (const QString& box : t12::TargetBoxes())
        form.setText(box, QString());
    ASSERT_TRUE(t12::Form().CopyNotice(form, n, {}).ok);
    EXPECT_EQ(n.trg.trg_freq_assgn, QStringLiteral(" 150.5"));
    EXPECT_EQ(n.trg.trg_stn_cls, QStringLiteral("FB"));
    EXPECT_EQ(n.trg.trg_lat_deg, QStringLiteral("48"));
    EXPECT_EQ(n.trg.trg_adm_ref_id, QString());
    EXPECT_EQ(n.prov, QStringLiteral("RR11.2"));

    // SUPPRESS: the target wins; an empty target reference takes the own one.
    n = sampleT12(QStringLiteral("SUPPRESS"));
    show(n);
    set("stnCls", QStringLiteral("FX"));
    set("trgStnCls", QStringLiteral("FB"));
    set("admRefID", QStringLiteral("MINE"));
    set("trgadmRefID", QString());
    form.select(QStringLiteral("Prov2"));
    ASSERT_TRUE(t12::Form().CopyNotice(form, n, {}).ok);
    EXPECT_EQ(n.stn_cls, QStringLiteral("FB"));
    EXPECT_EQ(n.trg.trg_stn_cls, QStringLiteral("FB"));
    EXPECT_EQ(n.adm_ref_id, QStringLiteral("MINE"));
    EXPECT_EQ(n.trg.trg_adm_ref_id, QStringLiteral("MINE"));
    EXPECT_EQ(n.fragment, QStringLiteral("Req_agrt"));
    EXPECT_EQ(n.prov, QString());

    // ADD: the target boxes are emptied on the screen and in the record.
    n = sampleT12();
    show(n);
    form.select(QStringLiteral("Int_Add"));
    ASSERT_TRUE(t12::Form().CopyNotice(form, n, {}).ok);
    EXPECT_FALSE(n.trg.isSet);
    EXPECT_EQ(n.trg.trg_freq_assgn, QString());
    for (const QString& box : t12::TargetBoxes())
        EXPECT_EQ(form.text(box), QString()) << qPrintable(box);
    EXPECT_EQ(n.intent, QStringLiteral("ADD"));
}

TEST_F(T12FormTest, DatesAdministrationAndLists)
{
    Notice n = sampleT12();
    show(n);
    set("dNtcDD", QStringLiteral("5"));
    set("dNtcMM", QStringLiteral("3"));
    set("dUseYY", QString());
    set("nAdm", QString());
    // All six national service values fit the record; the sixth is at index 5.
    form.list(QStringLiteral("natsrv")).items = {"A1", "A2", "A3", "A4", "A5", "A6"};
    ASSERT_TRUE(t12::Form().CopyNotice(form, n, {}).ok);
    EXPECT_EQ(n.d_adm_ntc, QStringLiteral("2004-3-5"));
    EXPECT_EQ(n.d_inuse, QString()) << "one of the three boxes empty";
    EXPECT_EQ(n.adm, QStringLiteral("F")) << "an emptied box keeps the administration";
    EXPECT_EQ(n.nat_srv[5], QStringLiteral("A6")) << "the record holds six values";
}

TEST_F(T12FormTest, ValuesBeyondTheRecordRefuseTheWholeCopy)
{
    // Each case edits the shown form, and CopyScreen must fail with the given focus, a transcript
    // of exactly a beep and the message, and no change to the notice. Seven call signs or seven
    // sector pairs exceed the six values the record holds. Removing the last "to" azimuth leaves a
    // sector without its pair, which sends the focus to max_fr.
    struct Case {
        std::function<void(FormState&)> edit;
        QString message;
        QString focus;
    };
    const QList<Case> cases = {
        {[](FormState& f) { f.list(QStringLiteral("callSign")).items = {"1", "2", "3", "4", "5", "6", "7"}; },
         "message: Error | Too many multi-values, contact the administrator", "callSign"},
        {[](FormState& f) { f.list(QStringLiteral("max_to")).items.removeLast(); },
         "message: Error | Either the azm_fr or azm_to is missing", "max_fr"},
        {[](FormState& f) {
             f.list(QStringLiteral("max_fr")).items = {"1", "2", "3", "4", "5", "6", "7"};
             f.list(QStringLiteral("max_to")).items = {"1", "2", "3", "4", "5", "6", "7"};
         },
         "message: Error | Too many multi-values, contact the administrator", "max_fr"},
        {[](FormState& f) { f.setText(QStringLiteral("freq"), QStringLiteral("12a")); },
         "message: Krem_Nalt | Value must be numerical", "freq"},
        {[](FormState& f) { f.setText(QStringLiteral("Units2"), QStringLiteral("x")); },
         "message: Krem_Nalt | Value can only be k, M or G ", "Units2"},
    };
    for (const Case& c : cases) {
        Notice n = sampleT12();
        show(n);
        // The transcript is cleared after showing, so only the copy's beep and message are
        // compared.
        ui.dialogs.clearTranscript();
        c.edit(form);
        const Notice before = n;
        // The queued answer is for the message box the refusal raises; the fixture's TearDown
        // checks that it was taken.
        ui.ok();
        const CopyResult r = t12::Form().CopyScreen(form, n, {});
        EXPECT_FALSE(r.ok) << qPrintable(c.message);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(ui.dialogs.transcript(), (QStringList{"beep", c.message}));
        EXPECT_EQ(noticeDiff(n, before), QStringList()) << qPrintable(c.message);
    }
}

TEST_F(T12FormTest, ReceivingAreasAreRebuiltFromTheChosenKind)
{
    Notice n = sampleT12();
    show(n);
    // A zone beyond the fifteenth has no station: it is refused, not dropped.
    set("Rzone16", QStringLiteral("IGN"));
    NtcAntenna ant = n.ant[0];
    ui.ok();
    EXPECT_EQ(t12::CopyAntenna(form, ant).focus, QStringLiteral("Rzone16"));
    EXPECT_EQ(ui.messages(), QStringList{"No more than 15 zones in an antenna section"});
    EXPECT_EQ(ant, n.ant[0]);
    set("Rzone16", QString());

    // Zones 1 and 3: station 2 stays absent. The kept noise temperature of station 0 survives.
    set("Rzone2", QString());
    set("RDeg1", QStringLiteral("5"));  // a point box of another kind is emptied
    ASSERT_TRUE(t12::CopyAntenna(form, ant).ok);
    EXPECT_TRUE(ant.stn[0].isSet);
    EXPECT_EQ(ant.stn[0].noise_temp, QStringLiteral("300"));
    EXPECT_FALSE(ant.stn[1].isSet);
    EXPECT_EQ(ant.stn[2].geo.zone_id, QStringLiteral("ASI"));
    EXPECT_TRUE(ant.stn[2].geo.pt[0].isSet);
    EXPECT_FALSE(ant.stn[15 - 1].isSet);
    EXPECT_EQ(text("RDeg1"), QString());
    // The polarisation has no box on this screen, so its stored H stays; sector two still ends at
    // 300.
    EXPECT_EQ(ant.polar, QStringLiteral("H")) << "no box: kept";
    EXPECT_EQ(ant.rot[1].azm_to, QStringLiteral("300"));

    // Multipoint: rows 1 and 3, and a row with only its N/S letter; refused while the zone
    // boxes hold the zones shown, which go once those boxes are emptied.
    form.select(QStringLiteral("multipt"));
    set("RDeg1", QStringLiteral("001"));
    set("RNS2", QStringLiteral("N"));
    set("RLdeg3", QStringLiteral("45"));
    const NtcAntenna zones = ant;
    ui.ok();
    EXPECT_EQ(t12::CopyAntenna(form, ant).focus, QStringLiteral("zone"));
    EXPECT_EQ(ui.messages().last(),
              QStringLiteral("Empty the Zone boxes before changing between Circle, Zone and Multipoint"));
    EXPECT_EQ(ant, zones);
    t12::ClearZones(form);
    set("rot", QStringLiteral("r"));  // only an upper-case R rotates: the sectors go with their lists
    form.list(QStringLiteral("max_fr")).clear();
    form.list(QStringLiteral("max_to")).clear();
    // The multipoint area goes into station 0 as MULTIPOINT: rows 1 to 3 become points 0 to 2. Row
    // 2 holds only its N letter yet counts as set, and row 3's latitude 45 lands in point 2.
    // Stations 1 and 2, left from the zones, are dropped.
    ASSERT_TRUE(t12::CopyAntenna(form, ant).ok);
    EXPECT_EQ(ant.stn[0].geo.geo_type, QStringLiteral("MULTIPOINT"));
    EXPECT_TRUE(ant.stn[0].geo.pt[1].isSet);
    EXPECT_EQ(ant.stn[0].geo.pt[2].lat_deg, QStringLiteral("45"));
    EXPECT_FALSE(ant.stn[0].geo.pt[3].isSet);
    EXPECT_FALSE(ant.stn[1].isSet);
    EXPECT_FALSE(ant.stn[2].isSet);
    EXPECT_EQ(ant.is_rot, QStringLiteral("FALSE"));
    EXPECT_FALSE(ant.rot[0].isSet);

    // The circle chosen with every box empty makes no circle, and so no section.
    t12::InitalizeAntenna(form);
    form.select(QStringLiteral("Rcircle"));
    NtcAntenna bare;
    ASSERT_TRUE(t12::CopyAntenna(form, bare).ok);
    EXPECT_FALSE(bare.isSet);
    EXPECT_FALSE(bare.stn[0].isSet);
}

TEST_F(T12FormTest, ASectionHoldingOnlyItsAreaOrItsSectorsStaysAndStaysReachable)
{
    // Section 1 holds only its zones, or only its sectors; section 2 its circle.
    for (const bool zones : {true, false}) {
        SCOPED_TRACE(zones ? "zones" : "sectors");
        Notice n = sampleT12();
        NtcAntenna& first = n.ant[0];
        const NtcAntenna full = first;
        // The section is cleared and marked set, then only its stations or only its rotation are
        // put back from the full copy.
        ClearNtcAntenna(first);
        first.isSet = true;
        if (zones) {
            first.stn = full.stn;
        } else {
            first.is_rot = full.is_rot;
            first.rot = full.rot;
        }
        const Notice asRead = n;
        const ShownNotice shown = show(n);
        // The round trip must keep section 1 and the sections after it at their indices in the
        // array.
        ASSERT_TRUE(t12::Form().CopyScreen(form, n, shown).ok);
        EXPECT_EQ(noticeDiff(n, asRead), QStringList()) << "the section and the ones after keep their places";

        // Stepping away from it and back.
        show(n);
        // One step forward shows the circle of section 2 with Prev enabled. One step back shows
        // section 1 again, with zone EUR or sectors 90 and 300 depending on the case, and the
        // notice is unchanged after both steps.
        ASSERT_TRUE(StepSection(form, n, +1, t12::Form().Sections()).ok);
        EXPECT_TRUE(isSet("Rcircle"));
        EXPECT_TRUE(enabled("ButtonPrevAnt")) << "the section before is still there";
        ASSERT_TRUE(StepSection(form, n, -1, t12::Form().Sections()).ok);
        EXPECT_EQ(form.section, 1);
        EXPECT_EQ(text("Rzone1"), zones ? QStringLiteral("EUR") : QString());
        EXPECT_EQ(items("max_to"), zones ? QStringList() : (QStringList{"90", "300"}));
        EXPECT_EQ(noticeDiff(n, asRead), QStringList());
    }
    EXPECT_EQ(ui.beeps(), 0);
}

// A circle or multipoint station whose boxes the operator emptied goes, and its section keeps
// what else it holds; one shown with its boxes empty stays as read.
TEST_F(T12FormTest, AnEmptiedCircleOrMultipointStationGoesOneShownEmptyStays)
{
    struct Case {
        int section;
        AreaKind kind;
    };
    // Section 2 holds the sample's circle and section 3 its multipoint area; each is tested
    // through its own area kind.
    for (const Case& c : {Case{2, AreaKind::Circle}, Case{3, AreaKind::Multipoint}}) {
        SCOPED_TRACE(c.section);
        Notice n = sampleT12();
        const NtcAntenna& read = n.ant[c.section - 1];
        form = t12::DeclaredForm();
        ASSERT_TRUE(t12::FillAntenna(form, n, c.section));
        // The boxes of the section's kind are emptied after filling. Copying then drops station 0,
        // while the section stays set and keeps its power values.
        ClearAreaBoxes(form, c.kind);
        NtcAntenna emptied = read;
        ASSERT_TRUE(t12::CopyAntenna(form, emptied).ok);
        EXPECT_FALSE(emptied.stn[0].isSet);
        EXPECT_TRUE(emptied.isSet) << "its characteristics keep the section";
        EXPECT_EQ(emptied.pwr_xyz, read.pwr_xyz);

        // The second half stores a station with no radius and no points, so it is shown with empty
        // boxes. Copying it back unchanged must leave the section equal: an empty box shown as
        // read is not an emptied one.
        NtcStation& bare = n.ant[c.section - 1].stn[0];
        bare.geo.radius.clear();
        for (NtcPoint& p : bare.geo.pt)
            p = NtcPoint{};
        form = t12::DeclaredForm();
        ASSERT_TRUE(t12::FillAntenna(form, n, c.section));
        NtcAntenna untouched = n.ant[c.section - 1];
        ASSERT_TRUE(t12::CopyAntenna(form, untouched).ok);
        EXPECT_EQ(untouched, n.ant[c.section - 1]);
    }
}

TEST_F(T12FormTest, AnAreaTypedWithNoKindChosenIsStoredOrRefused)
{
    // Section 4 has no receiving area: no kind is chosen, and every kind's boxes are there.
    Notice n = sampleT12();
    // Section 4 gets only a power value, so it exists with no receiving area; three forward steps
    // from section 1 reach it.
    n.ant[3].isSet = true;
    n.ant[3].pwr_ant = QStringLiteral("9");
    show(n);
    for (int step = 0; step < 3; ++step)
        ASSERT_TRUE(StepSection(form, n, +1, t12::Form().Sections()).ok);
    ASSERT_EQ(form.section, 4);
    ASSERT_EQ(form.selected(QLatin1String(kReceivingGroup)), QString());

    // Boxes of one kind choose it.
    struct Case {
        const char* box;
        const char* option;
    };
    // Typing 45 into one box of a kind, on a copy of the form, selects that kind and stores a
    // station. A zone 2 box fills slot 1; a radius or a multipoint row fills slot 0.
    for (const Case& c : {Case{"Rzone2", "zone"}, Case{"Rradius", "Rcircle"}, Case{"RLdeg3", "multipt"}}) {
        FormState typed = form;
        typed.setText(QLatin1String(c.box), QStringLiteral("45"));
        NtcAntenna ant = n.ant[3];
        ASSERT_TRUE(t12::CopyAntenna(typed, ant).ok) << c.box;
        EXPECT_TRUE(typed.isSet(QLatin1String(c.option))) << c.box;
        const int slot = QLatin1String(c.box) == u"Rzone2" ? 1 : 0;
        EXPECT_TRUE(ant.stn[slot].isSet) << c.box;
    }

    // Boxes of two kinds: which kind is meant is asked, and nothing is stored.
    set("Rzone1", QStringLiteral("EUR"));
    set("RCDeg", QStringLiteral("3"));
    const Notice before = n;
    ui.ok();
    const CopyResult r = t12::Form().CopyScreen(form, n, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.focus, QStringLiteral("Rcircle"));
    EXPECT_EQ(ui.dialogs.transcript().mid(ui.dialogs.transcript().size() - 2),
              (QStringList{"beep", "message: Error | Choose Circle, Zone or Multipoint for the receiving area"}));
    EXPECT_EQ(noticeDiff(n, before), QStringList());
}

// Every odd section shown and copied back untouched, or stepped through and back, is kept.
TEST_F(T12FormTest, UntouchedSectionsOfEveryShapeAreKept)
{
    // Runs the shared untouched-section checks on the T12 samples, built per intent, through this
    // screen's form.
    untouched::expectUntouchedNoticesKept(
        QStringLiteral("T12"),
        [](const QString& intent) { return sampleT12(intent); }, t12::Form());
}

TEST_F(T12FormTest, IsPointCoordFilled)
{
    // Eight coordinate texts, all empty at first, give false. Any single non-empty entry gives
    // true, even a lone space at index 2 or N at index 7.
    std::array<QString, 8> coords;
    EXPECT_FALSE(t12::IsPointCoordFilled(coords));
    coords[7] = QStringLiteral("N");
    EXPECT_TRUE(t12::IsPointCoordFilled(coords));
    coords[7].clear();
    coords[2] = QStringLiteral(" ");
    EXPECT_TRUE(t12::IsPointCoordFilled(coords));
}

// --- Checks ----------------------------------------------------------------------------------

struct LeaveCase {
    // The box name is the key into t12::BoxChecks; typed is the text entered before the box is
    // left.
    const char* box;
    const char* typed;
    const char* after;    // the box's text afterwards
    const char* message;  // transcript line after the beep; nullptr: passes silently
};

TEST_F(T12FormTest, LeavingABox)
{
    // With today pinned, the in-use year passes at 2031 and fails at 2032, so its upper bound
    // follows the fixed year; the notice year refuses 1949 and a two-digit year.
    const FixedToday today;  // 2026
    // Letter boxes are upper-cased even when refused (x becomes X), while numeric boxes keep the
    // typed text. Day "5x" passes but "ab" fails, "1E3" counts as numerical, and hours accept
    // "0075" but refuse "2401" and "12:0". nAdm refuses a digit but allows a space, and cAdm13
    // allows a hyphen.
    const LeaveCase cases[] = {
        {"EW1", "w", "W", nullptr},
        {"EW1", "x", "X", "message: Krem_Nalt | Value can only be E or W"},
        {"REW4", " ", " ", "message: Krem_Nalt | Value can only be E or W"},
        {"RCNS", "q", "Q", "message: Krem_Nalt | Value can only be N or S"},
        {"Units1", "k", "K", nullptr},
        {"Unit", "x", "X", "message: Krem_Nalt | Value can only be k, M or G "},
        {"antDir", "nd", "ND", nullptr},
        {"antDir", "n", "N", "message: Error | Value can only be ND or D"},
        {"rot", "r", "R", nullptr},
        {"rot", "y", "Y", "message: Krem_Nalt | Value can only be R"},
        {"pwrtype", "w", "W", "message: Krem_Nalt | Value can only be X Y or Z"},
        {"pwr_eiv", "x", "X", "message: Krem_Nalt | Value can only be E I or V"},
        {"gainType", "x", "X", "message: Krem_Nalt | Value can only be I V or D"},
        {"nAdm", "f1", "F1", "message: Krem_Nalt | Value must have only characters"},
        {"nAdm", "f a", "F A", nullptr},
        {"ctry", "f1", "F1", "message: Error | Value must have only characters"},
        {"emi", "abc", "ABC", nullptr},
        {"freq", "12a", "12a", "message: Krem_Nalt | Value must be numerical"},
        {"freq", "1E3", "1E3", nullptr},
        {"Rradius", "-", "-", "message: Krem_Nalt | Value must be numerical"},
        {"azmMax", "x", "x", "message: Error | Value must be numerical"},
        {"dUseDD", "0", "0", "message: Krem_Nalt | Value should be between 1 and 31 "},
        {"dUseDD", "ab", "ab", "message: Krem_Nalt | Value should be between 1 and 31 "},
        {"dUseDD", "5x", "5x", nullptr},
        {"dNtcMM", "13", "13", "message: Krem_Nalt | Value should be between 1 and 12 "},
        {"dNtcYY", "99", "99", "message: Krem_Nalt | The year must be entered as YYYY"},
        {"dNtcYY", "1949", "1949", "message: Krem_Nalt | Value should be between 1900 and 2500 "},
        {"dUseYY", "2032", "2032", "message: Krem_Nalt | Value should be between 1900 and 2500 "},
        {"dUseYY", "2031", "2031", nullptr},
        {"deg", "180", "180", nullptr},
        {"RDeg6", "181", "181", "message: Krem_Nalt | Value must be between [0,180]"},
        {"trgDeg", "1.5", "1.5", nullptr},
        {"RCLdeg", "91", "91", "message: Krem_Nalt | Value must be between [0,90]"},
        {"RLsec2", "60", "60", "message: Krem_Nalt | Value must be between [0,59]"},
        {"min", " ", " ", "message: Krem_Nalt | Value must be numerical"},
        {"ophhTo", "0075", "0075", nullptr},
        {"trgOphhFr", "2401", "2401", "message: Krem_Nalt | Value must be between 0000 and 2400"},
        {"ophhFr", "12:0", "12:0", "message: Krem_Nalt | Value must be numerical"},
        {"cAdm4", "f1", "F1", "message: Error | Value must have only characters"},
        {"cAdm13", "f-a", "F-A", nullptr},
    };
    // RunDeparture applies one box's check to the typed text and reports whether it passed, the
    // resulting text and any focus change.
    const QHash<QString, DepartureCheck>& checks = t12::BoxChecks();
    for (const LeaveCase& c : cases) {
        ui.dialogs.clearTranscript();
        // An answer is queued only where a message is expected, so TearDown flags a case whose
        // message did not come.
        if (c.message)
            ui.ok();
        const DepartureOutcome out = RunDeparture(checks.value(QLatin1String(c.box)), QLatin1String(c.typed));
        EXPECT_EQ(out.passed, c.message == nullptr) << c.box << " " << c.typed;
        EXPECT_EQ(out.text, QLatin1String(c.after)) << c.box << " " << c.typed;
        const QStringList expected = c.message ? QStringList{"beep", QLatin1String(c.message)} : QStringList();
        EXPECT_EQ(ui.dialogs.transcript(), expected) << c.box << " " << c.typed;
    }
    // Every box of the screen that has a check, and none of the ones that have none.
    for (const char* unchecked : {"admRefID", "stateID", "antRef", "hgtAgl", "distMax", "st_Alt", "Rzone1"})
        EXPECT_FALSE(checks.contains(QLatin1String(unchecked))) << unchecked;
    EXPECT_EQ(checks.size(), 52 + 58 + 13) << "codes, letters, numbers and dates; coordinates and hours; coordination";
    // An empty coordination box sends the focus on to the operating agencies.
    EXPECT_EQ(RunDeparture(checks.value(QStringLiteral("cAdm1")), QString()).focus, QStringLiteral("opAgcy"));
}

TEST_F(T12FormTest, ListEditing)
{
    const QHash<QString, ListRules>& lists = t12::ListEditing();
    ListState calls;
    // Entering "ab" into the call signs stores AB. Entering AB again raises "Duplicate value", yet
    // both entries end up in the list.
    calls.text = QStringLiteral("ab");
    ListEnter(calls, lists.value(QStringLiteral("callSign")));
    calls.text = QStringLiteral("AB");
    ui.ok();
    ListEnter(calls, lists.value(QStringLiteral("callSign")));
    EXPECT_EQ(calls.items, (QStringList{"AB", "AB"}));
    EXPECT_EQ(ui.messages(), QStringList{"Duplicate value"});

    // The operating agencies list keeps the lower-case "ab", and leaving it sends the focus to
    // addr_cde.
    ListState agencies;
    agencies.text = QStringLiteral("ab");
    ListEnter(agencies, lists.value(QStringLiteral("opAgcy")));
    EXPECT_EQ(agencies.items, QStringList{"ab"});
    EXPECT_EQ(ListLeave(agencies, lists.value(QStringLiteral("opAgcy"))).focus, QStringLiteral("addr_cde"));

    ListState sectors;
    // A five-digit sector value is refused with a beep and no message, and "12a" is refused with
    // the numerical message; "360" is accepted into max_fr.
    sectors.text = QStringLiteral("12345");
    ui.dialogs.clearTranscript();
    EXPECT_TRUE(ListEnter(sectors, lists.value(QStringLiteral("max_fr"))).refused);
    EXPECT_EQ(ui.dialogs.transcript(), QStringList{"beep"}) << "too long: a beep alone";
    sectors.text = QStringLiteral("12a");
    ui.ok();
    EXPECT_TRUE(ListEnter(sectors, lists.value(QStringLiteral("max_to"))).refused);
    EXPECT_EQ(ui.messages().last(), QStringLiteral("Value must be numerical"));
    sectors.text = QStringLiteral("360");
    ListEnter(sectors, lists.value(QStringLiteral("max_fr")));
    EXPECT_EQ(sectors.items, QStringList{"360"});
}

} // namespace
} // namespace kn::test
