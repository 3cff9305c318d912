// Update on each notice screen, driven offscreen as an operator drives it: the operator corrects
// the notice, and Update asks first. No leaves the notice as it is stored and the database
// unchanged; Yes stores the corrections, marks the database changed, and keeps everything the
// operator did not touch, the fields the screen has no box for included. What differs between
// the screens is the sample notice, the corrections and what Update stores of them.

#include "screen_fixture.h"
#include "screen_test_support.h"
#include "screens/t11/t11_screen.h"
#include "screens/t12/t12_screen.h"
#include "screens/t13/t13_screen.h"
#include "screens/t14/t14_screen.h"
#include "support/case_name.h"
#include "t11_samples.h"
#include "test_t12_samples.h"
#include "test_t13_samples.h"
#include "test_t14_samples.h"

#include <QAbstractButton>

namespace kn::test {
namespace {

// One move of the operator, or what the form shows once the moves before it are done.
struct Move {
    enum Kind {
        Retype,    // types text over what the box holds
        Focus,     // puts the focus on the control, leaving the box before
        Click,     // clicks the control
        Shows,     // the box shows text
        Checked,   // the option is chosen
        Disabled,  // the control takes no click
    } kind;
    const char* control;
    const char* text = "";
};

struct UpdateCase {
    const char* name;  // the notice type
    QDialog* (*make)();
    Notice (*sample)();
    QList<Move> corrections;
    // What Update stores, written over the notice as it was read: the corrections, and what the
    // case insists stays as it was.
    void (*stores)(Notice&);
};

// A failing case names its screen.
void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << c.name;
}

const UpdateCase kUpdates[] = {
    {"T11",
     []() -> QDialog* { return new T11Screen; },
     [] { return sampleT11(); },
     {
         {Move::Shows, "emi", "16K0F3E"},  // a stored value longer than its box
         {Move::Retype, "emi", "8k50f3e"},
         {Move::Focus, "bdwdth"},
         {Move::Shows, "emi", "8K50F"},
     },
     [](Notice& n) { n.emi_cls = QStringLiteral("8K50F"); }},
    {"T12",
     []() -> QDialog* { return new T12Screen; },
     [] { return t12samples::sampleT12(); },
     {
         {Move::Retype, "hgtAgl", "45"},
         {Move::Click, "ButtonNextAnt"},
         {Move::Retype, "Rradius", "75"},
         {Move::Click, "ButtonPrevAnt"},
         {Move::Shows, "hgtAgl", "45"},
     },
     [](Notice& n) {
         n.ant[0].hgt_agl = QStringLiteral("45");
         n.ant[1].stn[0].geo.radius = QStringLiteral("75");
         n.ant[0].stn[0].noise_temp = QStringLiteral("300");  // no box shows it
     }},
    {"T13",
     []() -> QDialog* { return new T13Screen; },
     [] { return sampleT13(); },
     {
         {Move::Retype, "radiated", "7"},
         {Move::Click, "ButtonNextAnt"},
         {Move::Shows, "TxtAntennaCnt", "2"},
         {Move::Checked, "zone"},
         {Move::Retype, "Rzone2", "ASIA"},
         {Move::Click, "ButtonNextAnt"},
         {Move::Disabled, "ButtonNextAnt"},
         {Move::Click, "ButtonPrevAnt"},
         {Move::Shows, "Rzone2", "ASIA"},
     },
     [](Notice& n) {
         n.ant[0].pwr_dbw = QStringLiteral("7");
         // The second zone box of section 2 makes the second station of the section.
         n.ant[1].stn[1] = areaStation("ZONE");
         n.ant[1].stn[1].geo.zone_id = QStringLiteral("ASIA");
     }},
    {"T14",
     []() -> QDialog* { return new T14Screen; },
     [] { return sampleT14(); },
     {
         {Move::Retype, "zoneID", "abc"},
         {Move::Retype, "pwrant", "9"},
         {Move::Focus, "radiated"},
     },
     [](Notice& n) {
         n.geo.zone_id = QStringLiteral("ABC");
         n.trg.trg_zone_id = QStringLiteral("ABC");  // an empty target box takes the own value
         n.geo.geo_type = QStringLiteral("CIRCLE");  // the centre still makes it a circle
         n.ant[0].pwr_ant = QStringLiteral("9");
         n.ant[0].ant_dir = QStringLiteral("ND");  // no box shows it
         n.ant[0].stn[0].isSet = true;
     }},
};

class UpdateConfirm : public ScreenTestBase, public ::testing::WithParamInterface<UpdateCase> {
protected:
    void operate(const Move& m)
    {
        switch (m.kind) {
        case Move::Retype:
            retype(m.control, QString::fromLatin1(m.text));
            break;
        case Move::Focus:
            focus(m.control);
            break;
        case Move::Click:
            click(m.control);
            break;
        case Move::Shows:
            EXPECT_EQ(text(m.control), QString::fromLatin1(m.text)) << m.control;
            break;
        case Move::Checked:
            EXPECT_TRUE(w<QAbstractButton>(m.control)->isChecked()) << m.control;
            break;
        case Move::Disabled:
            EXPECT_FALSE(w(m.control)->isEnabled()) << m.control;
            break;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(EachType, UpdateConfirm, ::testing::ValuesIn(kUpdates), CaseName());

TEST_P(UpdateConfirm, NoKeepsTheNoticeAndYesStoresTheCorrections)
{
    const UpdateCase& c = GetParam();
    store({c.sample()});
    openOn(0, c.make);
    const Notice before = stored(gKeys[0]);
    for (const Move& m : c.corrections)
        operate(m);
    EXPECT_EQ(ui.dialogs.transcript(), QStringList()) << "the corrections pass their checks";
    const QStringList question{"message: Update notice in the database | Update No : " + QString::number(gKeys[0])
                               + " in the database? "};

    ui.dialogs.answerMessage(MsgAnswer::No);
    click("ButtonUpdate");
    EXPECT_EQ(ui.dialogs.transcript(), question);
    EXPECT_FALSE(gDBChanged);
    EXPECT_EQ(stored(gKeys[0]), before);

    ui.dialogs.clearTranscript();
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    EXPECT_EQ(ui.dialogs.transcript(), question);
    EXPECT_TRUE(gDBChanged);
    Notice expected = before;
    c.stores(expected);
    EXPECT_EQ(noticeDiff(unstamped(stored(gKeys[0]), before), expected), QStringList());
}

} // namespace
} // namespace kn::test
