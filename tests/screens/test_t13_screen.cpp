// The T13 screen driven offscreen as an operator drives it (focus moves, typing, clicks), on a
// working database made from the template, with every dialog answered by the script.

#include "database/notice_db.h"
#include "fieldchecks/screen_registry.h"
#include "screen_fixture.h"
#include "screen_test_support.h"
#include "screens/common/limited_line_edit.h"
#include "screens/common/list_combo.h"
#include "screens/t13/t13_form.h"
#include "screens/t13/t13_screen.h"
#include "test_t13_samples.h"
#include "untouched_sections.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kn::test {
namespace {

// Adds nothing of its own; the tests rely on the helpers of the base template, instantiated for
// T13Screen.
class T13ScreenTest : public untouched::ScreenKeepsUntouched<T13Screen> {
};

// ---------------------------------------------------------------------------------------------
// The form.

// The area options show their boxes; the boxes they hide keep their text.
TEST_F(T13ScreenTest, TheAreaOptionsShowTheirBoxesAndHiddenBoxesKeepTheirText)
{
    // The ADD sample's section 1 holds a circle, so Tcircle starts checked, the circle boxes are
    // visible, and every zone box, 1 through 24, is hidden.
    store({sampleT13(QStringLiteral("ADD"))});
    open(0);
    EXPECT_TRUE(w<QRadioButton>("Tcircle")->isChecked());
    EXPECT_FALSE(w("Rradius")->isHidden());
    EXPECT_TRUE(w("Rzone1")->isHidden());
    EXPECT_TRUE(w("Rzone24")->isHidden());
    EXPECT_EQ(text("Rradius"), QStringLiteral("50"));

    click("Int_Mod");
    click("zone");
    EXPECT_FALSE(w("Rzone1")->isHidden());
    EXPECT_TRUE(w("RCDeg")->isHidden());
    // Going back to the circle shows the radius typed earlier; switching kinds only hides boxes
    // and never clears them.
    click("Tcircle");
    EXPECT_FALSE(w("RCDeg")->isHidden());
    EXPECT_EQ(text("Rradius"), QStringLiteral("50")) << "hidden boxes keep their text";
}

// ---------------------------------------------------------------------------------------------
// Leaving a control.

TEST_F(T13ScreenTest, ChecksAsTheOperatorLeavesEachKindOfBox)
{
    store({sampleT13()});
    open(0);
    struct Case {
        const char* box;
        const char* typed;
        const char* message;  // empty: passes
        const char* after;    // the box's text afterwards
    };
    // Each box is typed into and then left. The after column shows where input is upper-cased:
    // "f1" becomes "F1" in nAdm, "m" becomes "M" in Units2, and "abc" becomes "ABC" in emi with no
    // message.
    const Case cases[] = {
        {"nAdm", "f1", "Krem_Nalt | Value must have only characters", "F1"},
        {"Rradius", "abc", "Krem_Nalt | Value must be numerical", "abc"},
        {"Units2", "m", "", "M"},
        {"RCEW", "x", "Krem_Nalt | Value can only be E or W", "X"},
        {"pwrtype", "q", "Krem_Nalt | Value can only be X Y or Z", "Q"},
        {"RCDeg", "181", "Krem_Nalt | Value must be between [0,180]", "181"},
        {"RCLdeg", "90", "", "90"},
        {"trgOphhTo", "2401", "Krem_Nalt | Value must be between 0000 and 2400", "2401"},
        {"dUseDD", "32", "Krem_Nalt | Value should be between 1 and 31 ", "32"},
        {"dNtcYY", "99", "Krem_Nalt | The year must be entered as YYYY", "99"},
        {"dNtcYY", "1949", "Krem_Nalt | Value should be between 1900 and 2500 ", "1949"},
        {"emi", "abc", "", "ABC"},
    };
    FixedToday today;
    for (const Case& c : cases) {
        // Cleared for each case, so the transcript holds only this case's beep and message.
        ui.dialogs.clearTranscript();
        // An answer is queued only when a message is expected, so a case that passes leaves no
        // unused answer behind.
        if (*c.message)
            ui.ok();
        retype(c.box, QLatin1String(c.typed));
        // Moving focus to freq is what leaves the typed box and runs its check.
        focus("freq");
        settle();
        EXPECT_EQ(text(c.box), QLatin1String(c.after)) << c.box;
        if (*c.message) {
            EXPECT_EQ(ui.dialogs.transcript(), (QStringList{"beep", "message: " + QLatin1String(c.message)})) << c.box;
            // A refused value keeps focus on its box.
            EXPECT_EQ(focused(), w(c.box));
            // Emptying the box lets it pass, so the next case starts with focus free to move.
            retype(c.box, QString());  // emptied: passes
            focus("freq");
        } else {
            EXPECT_TRUE(ui.dialogs.transcript().isEmpty()) << c.box;
        }
    }

    // The country's message follows the language; the administration's does not.
    gLanguage = QStringLiteral("F");
    ui.dialogs.clearTranscript();
    ui.ok();
    retype("ctry", QStringLiteral("f1"));
    focus("freq");
    // Under language F the country box's message is French, while nAdm's message above stayed
    // English under the same rule.
    EXPECT_EQ(ui.dialogs.transcript(), (QStringList{"beep", "message: Erreur | Seul les caractères sont acceptés"}));
    // Retyped with a valid value, so no dialog is left open for the tests that follow.
    retype("ctry", QStringLiteral("f"));
    focus("freq");
}

TEST_F(T13ScreenTest, ListsCoordinationRedirectsAndTheTargetGuard)
{
    Notice n = sampleT13();
    // With no intent option checked, entering a target box is refused.
    n.intent = QStringLiteral("UNKNOWN");  // no intent option: the target boxes are guarded
    store({n});
    open(0);
    auto* natsrv = w<ListCombo>("natsrv");
    retype("natsrv", QStringLiteral("ab"));
    QTest::keyClick(natsrv, Qt::Key_Return);
    // The national services list upper-cases an added item, "ab" giving "AB"; the agencies list
    // below keeps "ab" as typed.
    EXPECT_EQ(natsrv->itemText(natsrv->count() - 1), QStringLiteral("AB"));
    auto* agencies = w<ListCombo>("opAgcy");
    retype("opAgcy", QStringLiteral("ab"));
    QTest::keyClick(agencies, Qt::Key_Return);
    EXPECT_EQ(agencies->itemText(agencies->count() - 1), QStringLiteral("ab"));

    // Leaving the agencies with an empty text goes to the address code; leaving an empty
    // coordination box goes to the agencies.
    focus("cAdm5");
    EXPECT_EQ(focused(), w("addr_cde"));
    // Focus goes back to cAdm5 and then leaves it empty, which redirects it to opAgcy instead of
    // freq.
    focus("cAdm5");
    focus("freq");
    EXPECT_EQ(focused(), w("opAgcy"));

    // One answer is queued for the target guard's message.
    ui.ok();
    focus("trgadmRefID");
    EXPECT_EQ(ui.dialogs.transcript(), (QStringList{"beep", "message: Krem_Nalt | Only allowed for Mod/Sup/Wdraw notices"}));
    // A refused target box sends focus to freq.
    EXPECT_EQ(focused(), w("freq"));
}

// ---------------------------------------------------------------------------------------------
// Commands.

TEST_F(T13ScreenTest, AnAreaTypedIntoASectionWithoutOneIsStored)
{
    store({sampleT13()});
    open(0);
    click("ButtonNextAnt");
    // Section 2 holds zones, so stepping there checks the zone option.
    EXPECT_TRUE(w<QRadioButton>("zone")->isChecked());
    click("ButtonNextAnt");
    ASSERT_EQ(text("TxtAntennaCnt"), QStringLiteral("3"));
    EXPECT_FALSE(w<QRadioButton>("zone")->isChecked());
    EXPECT_FALSE(w<QRadioButton>("Tcircle")->isChecked());
    // No kind chosen: the circle and the zone boxes are both there to be typed into.
    for (const QString& box : t13::CircleBoxes())
        EXPECT_FALSE(screen->findChild<QWidget*>(box)->isHidden()) << qPrintable(box);
    for (int k = 1; k <= t13::kZoneBoxes; ++k)
        EXPECT_FALSE(screen->findChild<QWidget*>(t13::ZoneBox(k))->isHidden()) << k;

    // A zone is typed into section 3, which had no area; Yes answers the Update confirmation.
    retype("Rzone1", QStringLiteral("EUR"));
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    // After the update the screen shows the kind just stored: zone checked and the circle boxes
    // hidden.
    EXPECT_TRUE(w<QRadioButton>("zone")->isChecked());
    EXPECT_TRUE(w("RCDeg")->isHidden());
    const Notice after = stored(gKeys[0]);
    EXPECT_EQ(after.ant[2].stn[0].geo.geo_type, QStringLiteral("ZONE"));
    EXPECT_EQ(after.ant[2].stn[0].geo.zone_id, QStringLiteral("EUR"));
    // The section's power survives beside the new station.
    EXPECT_EQ(after.ant[2].pwr_ant, QStringLiteral("12"));
}

TEST_F(T13ScreenTest, AMultipointStationBesideACircleSurvivesUpdatesAndSteps)
{
    Notice n = sampleT13();
    n.ant[0].stn = {};
    // The multipoint station in slot 0 has no box; the circle in slot 1 is the one shown, which is
    // why Rradius reads 25.
    n.ant[0].stn[0] = untouched::station("MULTIPOINT");
    n.ant[0].stn[1] = untouched::station("CIRCLE");
    store({n});
    open(0);
    const Notice before = stored(gKeys[0]);
    EXPECT_TRUE(w<QRadioButton>("Tcircle")->isChecked());
    EXPECT_EQ(text("Rradius"), QStringLiteral("25"));
    for (const char* step : {"ButtonNextAnt", "ButtonPrevAnt", "ButtonNextAnt", "ButtonPrevAnt"})
        click(step);
    // Two updates in a row, so a second write of an already written record is checked as well.
    for (int update = 0; update < 2; ++update) {
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        click("ButtonUpdate");
    }
    EXPECT_EQ(storedChanges(0, before), QStringList());
    // Confirms the stored record really held the multipoint station, including a third point, so
    // the empty diff above shows it was kept.
    EXPECT_EQ(before.ant[0].stn[0].geo.geo_type, QStringLiteral("MULTIPOINT"));
    EXPECT_TRUE(before.ant[0].stn[0].geo.pt[2].isSet);
}

TEST_F(T13ScreenTest, ANoticeWithoutSectionsAfterACircleGetsNoCircle)
{
    // A WITHDRAW notice with every section cleared, stored after a notice whose section 1 is a
    // circle.
    Notice bare = sampleT13(QStringLiteral("WITHDRAW"));
    bare.ant = {};
    store({sampleT13(), bare});
    open(0);
    EXPECT_TRUE(w<QRadioButton>("Tcircle")->isChecked());
    click("ButtonNextNtc");
    // Stepping onto it beeps once, because it has no section 1.
    EXPECT_EQ(ui.beeps(), 1) << "no section 1";
    EXPECT_FALSE(w<QRadioButton>("Tcircle")->isChecked());
    // With no kind chosen, the zone boxes are shown as well as the circle boxes.
    EXPECT_FALSE(w("Rzone1")->isHidden());
    const Notice before = stored(gKeys[1]);
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    // The update must not turn the circle left on screen from the previous notice into a section.
    EXPECT_EQ(storedChanges(1, before), QStringList()) << "no section made of the circle shown before";
}

TEST_F(T13ScreenTest, UpdateOfASuppressNoticeStoresTheSectionsAsRead)
{
    store({sampleT13(QStringLiteral("SUPPRESS"))});
    open(0);
    // SUPPRESS shows no section: the count is 0 and the next-section button is disabled.
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("0"));
    EXPECT_FALSE(w<QPushButton>("ButtonNextAnt")->isEnabled());
    const Notice before = stored(gKeys[0]);
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    Notice after = stored(gKeys[0]);
    // The update rewrites these two fields, so they are copied over before the rest is compared.
    after.src_update = before.src_update;
    after.d_updated = before.d_updated;
    EXPECT_EQ(noticeDiff(after, before), QStringList());
}

TEST_F(T13ScreenTest, DeleteStepAndHandOver)
{
    // A third notice of another type, used to check the hand-over.
    Notice t12 = sampleT13();
    t12.notice_typ = QStringLiteral("T12");
    t12.stn_type = QStringLiteral("TX");
    Notice second = sampleT13();
    second.adm = QStringLiteral("D");
    store({sampleT13(), second, t12});
    // A plain dialog is registered for T12 so that stepping onto that notice has a screen to hand
    // over to.
    RegisterScreenFactory(QStringLiteral("T12"), [](QWidget* parent) { return new QDialog(parent); });
    open(0);
    // The key is captured before Delete moves the screen on to another notice.
    const qint32 key = gZarnoKey;

    // Delete moves on to the next notice.
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonDelete");
    // The confirmation names the key being deleted.
    EXPECT_EQ(ui.messages().last(), "Delete No : " + QString::number(key) + " from the database? ");
    EXPECT_TRUE(stored(key).adm.isEmpty());
    // The deleted key is replaced in gKeys by kRemovedKey, and the position moves on to the second
    // notice, whose administration is D.
    EXPECT_EQ(gKeys[0], kRemovedKey);
    EXPECT_EQ(gKeyPos, 1);
    EXPECT_EQ(text("nAdm"), QStringLiteral("D"));
    EXPECT_FALSE(w<QPushButton>("ButtonPrevNtc")->isEnabled()) << "the one before is deleted";

    // Stepping onto a T12 notice hands over to its screen.
    click("ButtonNextNtc");
    // On the hand-over this screen hides and records the next type in a property.
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->property(kNextTypeProperty).toString(), QStringLiteral("T12"));
    // The current key becomes the T12 notice's key.
    EXPECT_EQ(gZarnoKey, gKeys[2]);
}

TEST_F(T13ScreenTest, DeletingTheLastNoticeClosesTheScreen)
{
    store({sampleT13()});
    open(0);
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonDelete");
    EXPECT_EQ(gKeys[0], kRemovedKey);
    // With no notice left to show, deleting the only one closes the screen.
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(T13ScreenTest, RegisteredFactoryBuildsTheScreen)
{
    RegisterT13Screen();
    ASSERT_TRUE(ScreenFactoryFor(QStringLiteral("T13")));
    // The factory is called with no parent, and unique_ptr owns the dialog it returns.
    std::unique_ptr<QDialog> made(ScreenFactoryFor(QStringLiteral("T13"))(nullptr));
    EXPECT_TRUE(qobject_cast<T13Screen*>(made.get()));
}

// Sections of every odd shape, through the real screen and the database: an untouched Update,
// then steps to the last section and back and another Update, change no stored field.
TEST_F(T13ScreenTest, OddSectionsSurviveUntouchedUpdatesAndSteps)
{
    // The lambda builds a fresh sample for each intent the shared check runs through.
    expectOddSectionsKept([](const QString& intent) { return sampleT13(intent); });
}

} // namespace
} // namespace kn::test
