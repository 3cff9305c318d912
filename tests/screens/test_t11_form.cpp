// The T11 screen's procedures without widgets: showing a notice and its antenna sections,
// copying them back into the record, and stepping sections.

#include "records/notice_reader.h"
#include "screen_test_support.h"
#include "support/case_name.h"
#include "screens/common/notice_mapping.h"
#include "screens/t11/t11_form.h"
#include "t11_samples.h"

#include <QFile>

#include <functional>

namespace kn::test {
namespace {

using namespace kn::t11;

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
// Showing a notice and copying it back without an edit gives the notice as read.

class RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, FillThenCopyGivesTheNoticeAsRead)
{
    Scripted ui;
    Notice n = sampleT11(QLatin1String(GetParam()));
    const Notice asRead = n;
    Shown s = show(n);
    EXPECT_EQ(n, asRead) << "showing changes nothing in the record";
    ASSERT_TRUE(Form().CopyScreen(s.form, n, s.shown).ok);
    EXPECT_EQ(noticeDiff(withoutFrequencyBlanks(n), asRead), QStringList());
    EXPECT_EQ(s.form.unknownNames(), QStringList());
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty()) << qPrintable(ui.dialogs.transcript().join('\n'));
}

INSTANTIATE_TEST_SUITE_P(EachIntent, RoundTrip, ::testing::Values("ADD", "MODIFY", "SUPPRESS", "WITHDRAW"),
                         CaseName());

// The own boxes show the notice's own values whatever its intent (a SUPPRESS or WITHDRAW
// notice's own values may differ from its target's); a SUPPRESS notice shows no section.
TEST(FillScreen, ShowsOwnBoxesForEveryIntentAndSectionsBySuppress)
{
    Scripted ui;
    Notice sup = sampleT11(QStringLiteral("SUPPRESS"));
    sup.freq_assgn = QStringLiteral("1100");
    Shown s = show(sup);
    EXPECT_EQ(s.form.text("freq"), QStringLiteral("1100"));
    EXPECT_EQ(s.form.text("Units1"), QStringLiteral("M"));
    EXPECT_EQ(s.form.text("trgFreq"), QStringLiteral("1200"));
    EXPECT_EQ(s.form.text("Unit"), QStringLiteral("M"));
    EXPECT_EQ(s.form.text("TxtAntennaCnt"), QStringLiteral("0"));
    EXPECT_EQ(s.form.section, 0);
    EXPECT_FALSE(s.form.enabled("ButtonNextAnt"));
    EXPECT_FALSE(s.form.enabled("ButtonPrevAnt"));
    EXPECT_EQ(s.form.text("pwrant"), QString());

    Notice wd = sampleT11(QStringLiteral("WITHDRAW"));
    s = show(wd);
    EXPECT_EQ(s.form.text("freq"), QStringLiteral("1200"));
    EXPECT_EQ(s.form.section, 1);
    EXPECT_EQ(s.form.text("pwrant"), QStringLiteral("10"));

    Notice add = sampleT11(QStringLiteral("ADD"));
    s = show(add);
    EXPECT_EQ(s.form.text("freq"), QStringLiteral("1234.5"));
    EXPECT_EQ(s.form.text("Units1"), QStringLiteral("M"));
    EXPECT_TRUE(s.form.isSet("Int_Add"));
    EXPECT_EQ(s.form.text("dNtcDD"), QStringLiteral("9"));
    EXPECT_EQ(s.form.text("dNtcMM"), QStringLiteral("7"));
    EXPECT_EQ(s.form.text("dNtcYY"), QStringLiteral("2004"));
    EXPECT_EQ(s.form.text("TxtDateRcv"), QStringLiteral("01-02-2005"));
    EXPECT_EQ(s.form.list("callSign").items.size(), 6);
    EXPECT_EQ(s.form.list("callSign").text, QStringLiteral("CALL1"));
    EXPECT_EQ(s.form.list("callSign").selected, 0);
    EXPECT_EQ(s.form.text("cAdm11"), QStringLiteral("SUI")) << "the eleventh administration";
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
}

TEST(FillScreen, ProvisionResubmissionAndIntentChooseTheirOptionOrNone)
{
    struct Case {
        const char* fragment;
        const char* prov;
        const char* option;  // "" none
    };
    const Case cases[] = {
        {"NTFD_RR", "RR9.21", "Prov1"},  // both rules match: Prov1 wins
        {"", "RR9.21", "Prov2"},
        {"", "S11.2", "Prov1"},
        {"Req_agrt", "", "Prov2"},
        {"", "GE85N", ""},
    };
    for (const Case& c : cases) {
        Notice n = sampleT11();
        n.fragment = QLatin1String(c.fragment);
        n.prov = QLatin1String(c.prov);
        FormState form = DeclaredForm();
        form.select(QStringLiteral("Prov1"));  // left by the notice shown before
        Form().FillScreen(form, n);
        EXPECT_EQ(form.selected("Frame4"), QLatin1String(c.option)) << c.fragment << " " << c.prov;
    }

    // An intent or resubmission flag no option shows selects none (not the previous notice's),
    // and an update keeps it as it was read.
    Notice n = sampleT11();
    n.intent = QStringLiteral("modify");
    n.is_resub = QStringLiteral("true");
    n.fragment.clear();
    n.prov = QStringLiteral("XYZ");
    FormState form = DeclaredForm();
    form.select(QStringLiteral("Int_Add"));
    form.select(QStringLiteral("Re_Sub"));
    const ShownNotice shown = Form().FillScreen(form, n);
    EXPECT_EQ(form.selected("Frame3"), QString());
    EXPECT_EQ(form.selected("Frame5"), QString());
    Scripted ui;
    Notice copy = n;
    ASSERT_TRUE(Form().CopyNotice(form, copy, shown).ok);
    EXPECT_EQ(copy.intent, QStringLiteral("modify"));
    EXPECT_EQ(copy.is_resub, QStringLiteral("true"));
    EXPECT_EQ(copy.prov, QStringLiteral("XYZ"));
    EXPECT_EQ(copy.trg.isSet, n.trg.isSet);
}

// ---------------------------------------------------------------------------------------------
// Copying the notice part: the target-pair rule, frequencies, dates, lists.

TEST(CopyNotice, TargetPairRulePerIntent)
{
    struct Case {
        const char* intent;
        const char* stnCls;
        const char* trgStnCls;
        const char* wantOwn;
        const char* wantTarget;
    };
    const Case cases[] = {
        {"MODIFY", "FX", "", "FX", "FX"},   // an empty target box takes the own value
        {"MODIFY", "FX", "FB", "FX", "FB"},
        {"SUPPRESS", "", "FB", "FB", "FB"},  // both take the target's
        {"SUPPRESS", "FX", "FB", "FB", "FB"},
        {"WITHDRAW", "FX", "", "FX", "FX"},
        {"ADD", "FX", "FB", "FX", ""},       // no target at all
    };
    for (const Case& c : cases) {
        Scripted ui;
        Notice n = sampleT11(QLatin1String(c.intent));
        Shown s = show(n);
        s.form.setText("stnCls", QLatin1String(c.stnCls));
        s.form.setText("trgStnCls", QLatin1String(c.trgStnCls));
        ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
        EXPECT_EQ(n.stn_cls, QLatin1String(c.wantOwn)) << c.intent << " " << c.stnCls << "/" << c.trgStnCls;
        EXPECT_EQ(n.trg.trg_stn_cls, QLatin1String(c.wantTarget)) << c.intent;
    }
}

// A notice whose intent no option shows (the file had no t_action line, or an unknown one)
// shows its own characteristics as any notice does: an update keeps them, and its target as it
// was.
TEST(CopyNotice, AnIntentNoOptionShowsShowsAndKeepsTheOwnFields)
{
    QFile file(QStringLiteral(KN_SAMPLE_NOTICES));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray sample = file.readAll();
    // The second notice of the sample file, without its t_action line or with another intent.
    const qsizetype second = sample.indexOf("t_action=ADD", sample.indexOf("t_action=ADD") + 1);
    ASSERT_GT(second, 0);
    const qsizetype lineEnd = sample.indexOf('\n', second) + 1;
    for (const QByteArray& action : {QByteArray(), QByteArray("t_action=ODD\r\n")}) {
        Scripted ui;
        QByteArray text = sample;
        text.replace(second, lineEnd - second, action);
        NoticeReader reader;
        Notice n;
        reader.openBytes(n, text);
        reader.readNotice(n);
        ASSERT_EQ(reader.readNotice(n).status, NoticeRead::Status::Complete);
        ASSERT_EQ(n.adm_ref_id, QStringLiteral("XYZ-0002"));
        const Notice asRead = n;
        Shown s = show(n);
        EXPECT_EQ(s.form.text("freq"), QStringLiteral("7450.5"));
        EXPECT_EQ(s.form.text("stnCls"), QStringLiteral("FX"));
        ASSERT_TRUE(Form().CopyScreen(s.form, n, s.shown).ok);
        EXPECT_EQ(n.freq_assgn.trimmed(), QStringLiteral("7450.5")) << action.constData();
        EXPECT_EQ(n.stn_cls, QStringLiteral("FX"));
        EXPECT_EQ(n.op_cls, QStringLiteral("A"));
        EXPECT_EQ(n.emi_cls, QStringLiteral("28M0G7W"));
        EXPECT_EQ(n.bdwdth_cde, QStringLiteral("28M0"));
        EXPECT_EQ(n.op_hh_fr, asRead.op_hh_fr);
        EXPECT_EQ(n.op_hh_to, asRead.op_hh_to);
        EXPECT_EQ(n.adm_ref_id, QStringLiteral("XYZ-0002"));
        EXPECT_EQ(noticeDiff(withoutFrequencyBlanks(n), asRead), QStringList()) << action.constData();
    }
}

// The reference of a SUPPRESS or WITHDRAW notice is its only one: with the target reference
// empty, both take the own one (typed, or stored). A MODIFY notice's empty target reference
// stays empty.
TEST(CopyNotice, ReferencePairFallsBackOnlyForSuppressOrWithdrawAndAddClearsTheTargetBoxes)
{
    Scripted ui;
    Notice wd = sampleT11(QStringLiteral("WITHDRAW"));
    Shown s = show(wd);
    s.form.setText("admRefID", QStringLiteral("OWN"));
    s.form.setText("trgadmRefID", QString());
    ASSERT_TRUE(Form().CopyNotice(s.form, wd, s.shown).ok);
    EXPECT_EQ(wd.adm_ref_id, QStringLiteral("OWN"));
    EXPECT_EQ(wd.trg.trg_adm_ref_id, QStringLiteral("OWN"));

    Notice sup = sampleT11(QStringLiteral("SUPPRESS"));
    sup.adm_ref_id = QStringLiteral("REF-OWN");
    sup.trg.trg_adm_ref_id.clear();
    s = show(sup);
    EXPECT_EQ(s.form.text("admRefID"), QStringLiteral("REF-OWN"));
    ASSERT_TRUE(Form().CopyNotice(s.form, sup, s.shown).ok);
    EXPECT_EQ(sup.adm_ref_id, QStringLiteral("REF-OWN"));
    EXPECT_EQ(sup.trg.trg_adm_ref_id, QStringLiteral("REF-OWN"));

    Notice mod = sampleT11(QStringLiteral("MODIFY"));
    s = show(mod);
    s.form.setText("trgadmRefID", QString());
    ASSERT_TRUE(Form().CopyNotice(s.form, mod, s.shown).ok);
    EXPECT_EQ(mod.adm_ref_id, QStringLiteral("REF-OWN"));
    EXPECT_EQ(mod.trg.trg_adm_ref_id, QString());

    Notice add = sampleT11(QStringLiteral("MODIFY"));
    s = show(add);
    s.form.select("Int_Add");
    ASSERT_TRUE(Form().CopyNotice(s.form, add, s.shown).ok);
    EXPECT_FALSE(add.trg.isSet);
    EXPECT_EQ(add.trg.trg_freq_assgn, QString());
    EXPECT_EQ(add.prov, QStringLiteral("RR11.2"));
    for (const QString& box : TargetBoxes())
        EXPECT_EQ(s.form.text(box), QString()) << qPrintable(box);
}

TEST(CopyNotice, FrequencyAndDateTexts)
{
    struct Case {
        const char* text;
        const char* unit;
        const char* want;
    };
    const Case cases[] = {
        {"1234.5", "M", " 1234.5"}, {"1234.5", "k", " 1.2345"}, {"2.5", "G", " 2500"},
        {"12abc", "M", " 12"},      {"0.5", "M", " .5"},        {"-0.5", "m", "-.5"},
        {"1000", "M", " 1000"},     {"0", "M", " 0"},           {"1e16", "M", " 1E+16"},
        {"1234.5", "", " 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrequencyText(QLatin1String(c.text), QLatin1String(c.unit)), QLatin1String(c.want)) << c.text << c.unit;

    EXPECT_EQ(DateText("2004", "03", "9"), QStringLiteral("2004-03-9"));
    struct Split {
        const char* stored;
        const char* year;
        const char* month;
        const char* day;
        bool shown;
    };
    const Split splits[] = {
        {"2004-07-09", "2004", "7", "9", true},
        {"2004-2-31", "2004", "2", "31", true},  // no calendar date, still shown
        {"31.2.2004", "2004", "2", "31", true},
        {"soon", "", "", "", false},
    };
    for (const Split& c : splits) {
        const DateBoxes b = SplitStoredDate(QLatin1String(c.stored));
        EXPECT_EQ(b.shown, c.shown) << c.stored;
        EXPECT_EQ(b.year, QLatin1String(c.year)) << c.stored;
        EXPECT_EQ(b.month, QLatin1String(c.month)) << c.stored;
        EXPECT_EQ(b.day, QLatin1String(c.day)) << c.stored;
    }

    // A date with a box emptied is stored empty; one the boxes could not show is kept.
    Scripted ui;
    Notice n = sampleT11();
    n.d_inuse = QStringLiteral("soon");
    Shown s = show(n);
    EXPECT_TRUE(s.shown.inUseDateUnshown);
    s.form.setText("dNtcDD", QString());
    ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
    EXPECT_EQ(n.d_adm_ntc, QString());
    EXPECT_EQ(n.d_inuse, QStringLiteral("soon"));
}

// A copy refused: what the operator left on the form, the message, the control focused.
struct Refusal {
    const char* what;
    std::function<void(FormState&)> edit;
    const char* message;
    const char* focus;
};

TEST(CopyNotice, RefusalsStopTheCopyWithNothingChanged)
{
    const Refusal cases[] = {
        {"seventh call sign", [](FormState& f) { f.list("callSign").items << "CALL7"; },
         "Too many multi-values, contact the administrator", "callSign"},
        {"text in freq", [](FormState& f) { f.setText("freq", "12abc"); }, "Value must be numerical", "freq"},
        {"no unit", [](FormState& f) { f.setText("Units1", ""); }, "Value can only be k, M or G ", "Units1"},
        {"wrong target unit", [](FormState& f) { f.setText("Unit", "X"); }, "Value can only be K, M or G ", "Unit"},
        {"carrier unit", [](FormState& f) { f.setText("Units2", "Q"); }, "Value can only be k, M or G ", "Units2"},
        {"sectors unpaired", [](FormState& f) { f.list("max_to").items.removeLast(); },
         "Either the azm_fr or azm_to is missing", "max_fr"},
        {"seven sectors", [](FormState& f) {
             for (const char* l : {"max_fr", "max_to"})
                 f.list(l).items = QStringList{"1", "2", "3", "4", "5", "6", "7"};
         }, "Too many multi-values, contact the administrator", "max_fr"},
    };
    for (const Refusal& c : cases) {
        Scripted ui;
        ui.ok();
        Notice n = sampleT11();
        const Notice asRead = n;
        Shown s = show(n);
        c.edit(s.form);
        const CopyResult r = Form().CopyScreen(s.form, n, s.shown);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.focus, QLatin1String(c.focus)) << c.what;
        EXPECT_EQ(ui.messages(), QStringList{QLatin1String(c.message)}) << c.what;
        EXPECT_EQ(ui.beeps(), 1) << c.what;
        EXPECT_EQ(n, asRead) << c.what;
    }

    // Six values fit: the lists and the sectors hold six.
    Scripted ui;
    Notice n = sampleT11();
    Shown s = show(n);
    s.form.list("natsrv").items = QStringList{"A", "B", "C", "D", "E", "F"};
    for (const char* l : {"max_fr", "max_to"})
        s.form.list(l).items = QStringList{"1", "2", "3", "4", "5", "6"};
    ASSERT_TRUE(Form().CopyScreen(s.form, n, s.shown).ok);
    EXPECT_EQ(n.nat_srv[5], QStringLiteral("F"));
    EXPECT_TRUE(n.ant[0].rot[5].isSet);
}

TEST(CopyNotice, CoordinationSlotsAndLongValues)
{
    Scripted ui;
    Notice n = sampleT11();
    Shown s = show(n);
    for (int k = 1; k <= 13; ++k)
        s.form.setText(QStringLiteral("cAdm%1").arg(k), QString());
    s.form.setText("coordProv", QString());
    s.form.setText("cAdm3", QStringLiteral("G"));
    const QString longName = QStringLiteral("A SITE NAME LONGER THAN THIRTY CHARACTERS");
    s.form.setText("siteName", longName);
    ASSERT_TRUE(Form().CopyNotice(s.form, n, s.shown).ok);
    EXPECT_TRUE(n.coord.isSet);
    EXPECT_EQ(n.coord.adm[2], QStringLiteral("G"));
    EXPECT_EQ(n.coord.adm[0], QString());
    EXPECT_EQ(n.coord.adm[10], QString()) << "cAdm11, emptied, held the eleventh";
    EXPECT_EQ(n.geo.site_name, longName);
}

// ---------------------------------------------------------------------------------------------
// Antenna sections.

TEST(FillAntenna, RotationAndReceivingKinds)
{
    Scripted ui;
    Notice n = sampleT11();
    n.ant[0].is_rot = QStringLiteral("FALSE");
    FormState f = DeclaredForm();
    ASSERT_TRUE(FillAntenna(f, n, 1));
    EXPECT_EQ(f.text("rot"), QString());
    EXPECT_TRUE(f.list("max_fr").items.isEmpty());

    n.ant[0].is_rot = QStringLiteral("TRUE");
    n.ant[0].rot[1].isSet = false;
    ASSERT_TRUE(FillAntenna(f, n, 1));
    EXPECT_EQ(f.list("max_fr").items, (QStringList{"0", "20"}));
    EXPECT_EQ(f.list("max_to").text, QStringLiteral("5"));
    EXPECT_TRUE(f.isSet("Rpoint"));
    EXPECT_EQ(f.text("Rsite5"), QStringLiteral("RX SITE 4"));
    EXPECT_EQ(f.list("Rsite6").items, (QStringList{"RX SITE 5", "RX SITE 6", "RX SITE 7"}));
    EXPECT_EQ(f.list("RMin6").selected, 0);

    // The multipoint station of section 2: points in rows 1-5 and the first item of row 6.
    ASSERT_TRUE(FillAntenna(f, n, 2));
    EXPECT_TRUE(f.isSet("multipt"));
    EXPECT_EQ(f.text("noisTmp1"), QStringLiteral("290"));
    EXPECT_EQ(f.text("RMin5"), QStringLiteral("24"));
    EXPECT_EQ(f.list("RMin6").items, QStringList{"25"});
    EXPECT_EQ(f.text("Rsite1"), QString());
    EXPECT_TRUE(f.list("Rsite6").items.isEmpty());

    // A section without stations shows the points kind, not the kind shown before.
    ASSERT_TRUE(FillAntenna(f, n, 3));
    EXPECT_TRUE(f.isSet("Rpoint"));
    EXPECT_EQ(f.text("RMin1"), QString());

    // A first station of a kind the rows cannot show (a zone, no kind at all) is not shown:
    // the rows show the point stations after it, the multipoint option stays off.
    for (const char* kind : {"ZONE", ""}) {
        Notice kept = sampleT11();
        kept.ant[0].stn[0].geo.geo_type = QLatin1String(kind);
        ASSERT_TRUE(FillAntenna(f, kept, 1));
        EXPECT_TRUE(f.isSet("Rpoint")) << kind;
        EXPECT_EQ(f.text("Rsite1"), QString()) << kind;
        EXPECT_EQ(f.text("Rsite2"), QStringLiteral("RX SITE 1")) << kind;
    }
    // Under a multipoint first station the rows hold its points only, whatever follows it.
    Notice mixed = sampleT11();
    mixed.ant[1].stn[1] = pointStation(1);
    mixed.ant[1].stn[5] = pointStation(5);
    ASSERT_TRUE(FillAntenna(f, mixed, 2));
    EXPECT_TRUE(f.isSet("multipt"));
    EXPECT_EQ(f.text("RMin2"), sampleT11().ant[1].stn[0].geo.pt[1].long_min);
    EXPECT_TRUE(f.list("Rsite6").items.isEmpty());

    // Twelve point stations, the sixth one absent: the seventh is the first row-6 item.
    Notice many = sampleT11();
    for (int i = 0; i < 12; ++i)
        many.ant[0].stn[i] = pointStation(i);
    many.ant[0].stn[5].isSet = false;
    ASSERT_TRUE(FillAntenna(f, many, 1));
    EXPECT_EQ(f.list("Rsite6").items.size(), 6);
    EXPECT_EQ(f.list("Rsite6").text, QStringLiteral("RX SITE 6"));
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
}

TEST(CopyAntenna, ReceivingRowsAndRotation)
{
    Scripted ui;
    const Notice n = sampleT11();
    FormState f = DeclaredForm();
    ASSERT_TRUE(FillAntenna(f, n, 1));
    NtcAntenna a = n.ant[0];  // the copy works on the section as shown
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_EQ(a, n.ant[0]) << "the section as shown comes back as it was";

    // Row 2 emptied: its station goes. Row 3 renamed: its station keeps what it has no box for.
    // Row 4 emptied but for its noise temperature: refused (a station needs a place), and
    // with the noise temperature emptied too the station goes.
    for (int c = 0; c < 11; ++c)
        f.setText(RowControl(kRowColumns[c], 2), QString());
    f.setText("Rsite3", QStringLiteral("RENAMED"));
    for (int c = 0; c < 10; ++c)
        f.setText(RowControl(kRowColumns[c], 4), QString());
    NtcAntenna withAltitude = n.ant[0];
    withAltitude.stn[2].geo.pt[0].site_alt = QStringLiteral("120");
    a = withAltitude;
    ui.ok();
    const CopyResult noiseAlone = CopyAntenna(f, a);
    EXPECT_FALSE(noiseAlone.ok);
    EXPECT_EQ(noiseAlone.focus, QStringLiteral("noisTmp4"));
    EXPECT_EQ(ui.messages(), QStringList{QString::fromLatin1(kMsgNoiseAlone)});
    EXPECT_EQ(a, withAltitude);
    ui.dialogs.clearTranscript();
    f.setText("noisTmp4", QString());
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_FALSE(a.stn[1].isSet);
    EXPECT_EQ(a.stn[2].geo.site_name, QStringLiteral("RENAMED"));
    EXPECT_EQ(a.stn[2].geo.pt[0].site_alt, QStringLiteral("120"));
    EXPECT_FALSE(a.stn[3].isSet);
    EXPECT_EQ(a.stn[5], n.ant[0].stn[5]) << "row 6 untouched";

    // A row that showed no station: one with only a site name is a point station in the row's
    // own place; one with only a noise temperature is refused (the screen tests drive it).
    NtcAntenna noSecond = n.ant[0];
    ClearNtcStation(noSecond.stn[1]);
    f.setText("Rsite2", QStringLiteral("NEW SITE"));
    a = noSecond;
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_EQ(a.stn[1].geo.site_name, QStringLiteral("NEW SITE"));
    EXPECT_EQ(a.stn[1].geo.geo_type, QStringLiteral("POINT"));
    EXPECT_TRUE(a.stn[1].geo.pt[0].isSet);
    EXPECT_EQ(a.stn[1].geo.pt[0].long_deg, QString());

    // Row 6: new items take the free places; more than there are is refused with its message,
    // and nothing changes.
    a = noSecond;
    FormState six = f;
    six.list("Rsite6").items << QStringLiteral("S8") << QStringLiteral("S9");
    ASSERT_TRUE(CopyAntenna(six, a).ok);
    EXPECT_EQ(a.stn[8].geo.site_name, QStringLiteral("S8"));
    EXPECT_EQ(a.stn[9].geo.site_name, QStringLiteral("S9"));
    for (int i = 0; i < 7; ++i)
        six.list("Rsite6").items << QStringLiteral("T%1").arg(i);
    a = noSecond;
    ui.ok();
    const CopyResult refused = CopyAntenna(six, a);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.focus, QStringLiteral("Rsite6"));
    EXPECT_EQ(a, noSecond);
    EXPECT_EQ(ui.messages(), QStringList{QString::fromLatin1(kMsgTooMany)});
    ui.dialogs.clearTranscript();

    // Rotation: "R" with no sector. Without "R" the sector lists must be empty (sectors are
    // kept only for a rotating antenna); emptied, the section is no rotating antenna.
    f = DeclaredForm();
    ASSERT_TRUE(FillAntenna(f, n, 1));
    f.list("max_fr").items.clear();
    f.list("max_to").items.clear();
    a = n.ant[0];
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_EQ(a.is_rot, QStringLiteral("TRUE"));
    EXPECT_FALSE(a.rot[0].isSet);
    f.setText("rot", QString());
    f.list("max_fr").items = QStringList{"1"};
    f.list("max_to").items = QStringList{"2"};
    a = n.ant[0];
    ui.ok();
    const CopyResult notRotating = CopyAntenna(f, a);
    EXPECT_FALSE(notRotating.ok);
    EXPECT_EQ(notRotating.focus, QStringLiteral("rot"));
    EXPECT_EQ(ui.messages(), QStringList{QString::fromLatin1(kMsgSectorsOnlyRotating)});
    EXPECT_EQ(a, n.ant[0]);
    ui.dialogs.clearTranscript();
    f.list("max_fr").clear();
    f.list("max_to").clear();
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_EQ(a.is_rot, QStringLiteral("FALSE"));
    EXPECT_FALSE(a.rot[0].isSet);

    // A section whose antenna boxes are all empty stays while it holds stations; emptied of
    // everything it goes.
    for (const char* box : {"pwrtype", "pwrant", "radiated", "pwr_eiv", "pwrDens", "antDir", "azmMax",
                            "beamwdth", "gainType", "gainMax", "antRef", "elev", "polar", "hgtAgl", "distMax"})
        f.setText(box, QString());
    a = n.ant[0];
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_TRUE(a.isSet);
    EXPECT_TRUE(a.stn[0].isSet);
    for (int row = 1; row <= 5; ++row) {
        for (const char* stem : kRowColumns)
            f.setText(RowControl(stem, row), QString());
    }
    for (const char* stem : kRowColumns)
        f.list(RowControl(stem, 6)).clear();
    a = n.ant[0];
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_FALSE(a.isSet);
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
}

TEST(CopyAntenna, StationsTheRowsDoNotShowKeepTheirPlaces)
{
    Scripted ui;
    // A circle first, a multipoint station second, then point stations: the rows show the
    // point stations only.
    Notice n = sampleT11();
    NtcAntenna& ant = n.ant[0];
    ant.stn[0].geo.geo_type = QStringLiteral("CIRCLE");
    ant.stn[0].geo.radius = QStringLiteral("25");
    ant.stn[1] = n.ant[1].stn[0];
    FormState f = DeclaredForm();
    ASSERT_TRUE(FillAntenna(f, n, 1));
    NtcAntenna a = ant;
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_EQ(a, ant);

    // A station typed into the first row goes to a free place: the circle keeps its own.
    f.setText("Rsite1", QStringLiteral("TYPED"));
    a = ant;
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_EQ(a.stn[0], ant.stn[0]);
    EXPECT_EQ(a.stn[1], ant.stn[1]);
    EXPECT_EQ(a.stn[8].geo.site_name, QStringLiteral("TYPED"));

    // Under a multipoint first station the point stations after it stay where they are.
    Notice mixed = sampleT11();
    mixed.ant[1].stn[1] = pointStation(1);
    mixed.ant[1].stn[7] = pointStation(7);
    ASSERT_TRUE(FillAntenna(f, mixed, 2));
    a = mixed.ant[1];
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_EQ(a, mixed.ant[1]);
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
}

TEST(CopyAntenna, MultipointStation)
{
    Scripted ui;
    Notice n = sampleT11();
    FormState f = DeclaredForm();
    ASSERT_TRUE(FillAntenna(f, n, 2));
    NtcAntenna a = n.ant[1];
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_EQ(a, n.ant[1]);
    NtcAntenna again = a;
    ASSERT_TRUE(CopyAntenna(f, again).ok);
    EXPECT_EQ(again, a) << "copying twice gives the same section";

    // What one multipoint station has no place for is refused, never dropped: a site name or a
    // second noise temperature left in a hidden box, a second value in a row-6 list.
    const Refusal refusals[] = {
        {"site name", [](FormState& g) { g.setText("Rsite2", QStringLiteral("HIDDEN")); }, kMsgEmptyRowsFirst, "Rpoint"},
        {"row-6 noise", [](FormState& g) { g.list("noisTmp6").items << QStringLiteral("5"); }, kMsgEmptyRowsFirst, "Rpoint"},
        {"second point value", [](FormState& g) { g.list("RDeg6").items << QStringLiteral("099"); }, kMsgTooMany, "RDeg6"},
    };
    for (const Refusal& c : refusals) {
        FormState g = f;
        c.edit(g);
        a = n.ant[1];
        ui.ok();
        const CopyResult r = CopyAntenna(g, a);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.focus, QLatin1String(c.focus)) << c.what;
        EXPECT_EQ(ui.messages().last(), QLatin1String(c.message)) << c.what;
        EXPECT_EQ(a, n.ant[1]) << c.what;
    }
    // The sixth point is the list's one filled value, wherever it stands: typed after the
    // empty first item the showing gives a point it lacks, it is stored.
    FormState g = f;
    g.list("RDeg6").items = QStringList{QString(), QStringLiteral("099")};
    a = n.ant[1];
    ASSERT_TRUE(CopyAntenna(g, a).ok);
    EXPECT_EQ(a.stn[0].geo.pt[5].long_deg, QStringLiteral("099"));
    EXPECT_EQ(g.text("RDeg2"), QStringLiteral("004"));

    // A point row changed keeps the point's altitude; an emptied one takes the point away.
    NtcAntenna withAltitude = n.ant[1];
    withAltitude.stn[0].geo.pt[1].site_alt = QStringLiteral("800");
    f.setText("RMin2", QStringLiteral("59"));
    for (int c = 2; c < 10; ++c)
        f.setText(RowControl(kRowColumns[c], 3), QString());
    a = withAltitude;
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_EQ(a.stn[0].geo.pt[1].long_min, QStringLiteral("59"));
    EXPECT_EQ(a.stn[0].geo.pt[1].site_alt, QStringLiteral("800"));
    EXPECT_FALSE(a.stn[0].geo.pt[2].isSet);

    // On a section that had none, a multipoint station needs a point or a noise temperature.
    for (int row = 1; row <= 5; ++row) {
        for (int c = 2; c < 11; ++c)
            f.setText(RowControl(kRowColumns[c], row), QString());
    }
    for (int c = 2; c < 10; ++c)
        f.list(RowControl(kRowColumns[c], 6)).clear();
    NtcAntenna none = n.ant[1];
    ClearNtcStation(none.stn[0]);
    a = none;
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_FALSE(a.stn[0].isSet);
    f.setText("noisTmp1", QStringLiteral("300"));
    a = none;
    ASSERT_TRUE(CopyAntenna(f, a).ok);
    EXPECT_TRUE(a.stn[0].isSet);
    EXPECT_EQ(a.stn[0].geo.geo_type, QStringLiteral("MULTIPOINT"));
}

// A change between points and multipoint never turns the stations the rows show into the other
// kind, nor drops them: it is refused while the rows still hold them, and goes through once the
// operator has emptied those rows and updated.
TEST(CopyAntenna, AChangeOfKindKeepsEveryStationTheRowsShow)
{
    Scripted ui;
    const Notice n = sampleT11();
    const auto emptyRows = [](FormState& f) {
        for (const char* stem : kRowColumns) {
            for (int row = 1; row < kRows; ++row)
                f.setText(RowControl(stem, row), QString());
            f.list(RowControl(stem, kRows)).clear();
        }
    };
    struct Case {
        const char* what;
        int section;
        const char* chosen;
        const char* focus;  // the refusal's, for the kind shown
    };
    const Case cases[] = {
        {"eight point stations to multipoint", 1, "multipt", "Rpoint"},
        {"a multipoint station to points", 2, "Rpoint", "multipt"},
    };
    for (const Case& c : cases) {
        FormState f = DeclaredForm();
        ASSERT_TRUE(FillAntenna(f, n, c.section));
        f.select(QLatin1String(c.chosen));
        NtcAntenna a = n.ant[c.section - 1];
        ui.ok();
        const CopyResult refused = CopyAntenna(f, a);
        EXPECT_FALSE(refused.ok) << c.what;
        EXPECT_EQ(refused.focus, QLatin1String(c.focus)) << c.what;
        EXPECT_EQ(ui.messages().last(), QLatin1String(kMsgEmptyRowsFirst)) << c.what;
        EXPECT_EQ(a, n.ant[c.section - 1]) << c.what << ": nothing changed";

        // The rows emptied: the stations they showed go with them.
        emptyRows(f);
        ASSERT_TRUE(CopyAntenna(f, a).ok) << c.what;
        EXPECT_TRUE(std::none_of(a.stn.cbegin(), a.stn.cend(), [](const NtcStation& s) { return s.isSet; }))
            << c.what;
        // Once updated so, the rows take the kind chosen.
        Notice updated = n;
        updated.ant[c.section - 1] = a;
        ASSERT_TRUE(FillAntenna(f, updated, c.section));
        f.select(QLatin1String(c.chosen));
        f.setText("RDeg1", QStringLiteral("007"));
        ASSERT_TRUE(CopyAntenna(f, a).ok) << c.what;
        EXPECT_EQ(a.stn[0].geo.geo_type, c.chosen == QLatin1String("multipt") ? u"MULTIPOINT" : u"POINT") << c.what;
        EXPECT_EQ(a.stn[0].geo.pt[0].long_deg, QStringLiteral("007")) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Stepping sections.

TEST(StepSection, ThreeSectionsAndTheirButtons)
{
    Scripted ui;
    Notice n = sampleT11();
    Shown s = show(n);
    const SectionProcedures p = Form().Sections();
    EXPECT_EQ(s.form.section, 1);
    EXPECT_FALSE(s.form.enabled("ButtonPrevAnt"));
    EXPECT_TRUE(s.form.enabled("ButtonNextAnt"));

    s.form.setText("azmMax", QStringLiteral("45"));
    ASSERT_TRUE(StepSection(s.form, n, +1, p).ok);
    EXPECT_EQ(n.ant[0].azm_max_e, QStringLiteral("45")) << "the section left is stored";
    EXPECT_EQ(s.form.text("azmMax"), QStringLiteral("180"));
    EXPECT_EQ(s.form.list("max_fr").items, QStringList());
    ASSERT_TRUE(StepSection(s.form, n, +1, p).ok);
    EXPECT_EQ(s.form.text("TxtAntennaCnt"), QStringLiteral("3"));
    EXPECT_TRUE(s.form.enabled("ButtonPrevAnt"));
    EXPECT_FALSE(s.form.enabled("ButtonNextAnt"));

    // A step onto an absent section: beep, the number and the boxes stay, Next goes off.
    const int beeps = ui.beeps();
    s.form.setText("pwrant", QStringLiteral("99"));
    ASSERT_TRUE(StepSection(s.form, n, +1, p).ok);
    EXPECT_EQ(ui.beeps(), beeps + 1);
    EXPECT_EQ(s.form.section, 3);
    EXPECT_EQ(s.form.text("TxtAntennaCnt"), QStringLiteral("3"));
    EXPECT_EQ(s.form.text("pwrant"), QStringLiteral("99"));
    EXPECT_FALSE(s.form.enabled("ButtonNextAnt"));

    ASSERT_TRUE(StepSection(s.form, n, -1, p).ok);
    ASSERT_TRUE(StepSection(s.form, n, -1, p).ok);
    EXPECT_EQ(s.form.section, 1);
    EXPECT_EQ(s.form.text("azmMax"), QStringLiteral("45")) << "the edit survives stepping away and back";
    EXPECT_EQ(n.ant[2].pwr_ant, QStringLiteral("99"));

    // Below the first section: no section 0 is ever shown, nothing stored outside the fifteen.
    ASSERT_TRUE(StepSection(s.form, n, -1, p).ok);
    EXPECT_EQ(s.form.section, 1);
    EXPECT_FALSE(s.form.enabled("ButtonPrevAnt"));
}

TEST(StepSection, ARefusedSectionIsNotLeft)
{
    Scripted ui;
    ui.ok();
    Notice n = sampleT11();
    Shown s = show(n);
    s.form.list("max_fr").items << QStringLiteral("100");
    const CopyResult r = StepSection(s.form, n, +1, Form().Sections());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.focus, QStringLiteral("max_fr"));
    EXPECT_EQ(s.form.section, 1);
    EXPECT_EQ(n, sampleT11());
    EXPECT_EQ(ui.messages(), QStringList{"Either the azm_fr or azm_to is missing"});
}

TEST(StepSection, NoticeWithoutSections)
{
    Scripted ui;
    Notice n = sampleT11();
    for (NtcAntenna& a : n.ant)
        ClearNtcAntenna(a);
    Shown s = show(n);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(s.form.text("TxtAntennaCnt"), QStringLiteral("1"));
    ASSERT_TRUE(StepSection(s.form, n, +1, Form().Sections()).ok);
    EXPECT_EQ(ui.beeps(), 2) << "the absent section beeps once";
    EXPECT_EQ(s.form.section, 1);
    EXPECT_FALSE(s.form.enabled("ButtonNextAnt"));
    EXPECT_TRUE(s.form.enabled("ButtonPrevAnt")) << "the way back is open after the failed step";
    EXPECT_FALSE(n.ant[0].isSet);
    // Back from section 1: refused without a sound; the buttons change places.
    ASSERT_TRUE(StepSection(s.form, n, -1, Form().Sections()).ok);
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(s.form.section, 1);
    EXPECT_FALSE(s.form.enabled("ButtonPrevAnt"));
    EXPECT_TRUE(s.form.enabled("ButtonNextAnt"));
}

} // namespace
} // namespace kn::test
