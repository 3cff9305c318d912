// The T14 screen driven offscreen as an operator drives it (focus moves, typing, clicks), on a
// working database made from the template, with every dialog answered by the script.

#include "database/notice_db.h"
#include "fieldchecks/screen_registry.h"
#include "mainwindow/screen_router.h"
#include "screen_fixture.h"
#include "screen_test_support.h"
#include "screens/common/limited_line_edit.h"
#include "screens/common/list_combo.h"
#include "screens/t14/t14_screen.h"
#include "test_t14_samples.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kn::test {
namespace {

// An empty fixture: store, open, text, w, focus, retype, click, stored and the scripted ui all
// come from ScreenTest, instantiated here for the T14 screen.
class T14ScreenTest : public ScreenTest<T14Screen> {
};

// ---------------------------------------------------------------------------------------------
// The form.

// The notice's area shown with its caption; the notice-creation button is there and does nothing.
TEST_F(T14ScreenTest, TheAreaIsShownAndTheCreationButtonDoesNothing)
{
    // An ADD notice is used so the own frequency 27.5 is shown rather than the target's; the
    // sample's receiving area is a CIRCLE of radius 25, which gives the circular caption checked
    // below.
    store({sampleT14(QStringLiteral("ADD"))});
    open(0);
    EXPECT_EQ(w<QLabel>("LblCentreRxArea")->text(), QStringLiteral("Centre of the Circular Rx Area"));
    EXPECT_EQ(text("freq"), QStringLiteral("27.5"));
    EXPECT_EQ(text("radius"), QStringLiteral("25"));
    // The sample holds two antenna sections; the count box shows 1 because the screen opens on the
    // first.
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("1"));

    click("ButtonNTC");
    // An empty transcript means the click raised no message, beep or dialog.
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
    EXPECT_TRUE(screen->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Leaving a control.

TEST_F(T14ScreenTest, ChecksRunAsTheOperatorLeavesABox)
{
    store({sampleT14()});
    open(0);
    // The language is switched after opening, so only the messages raised from here on are
    // affected; the zone box's message still carries the Krem_Nalt title.
    gLanguage = QStringLiteral("F");
    retype("zoneID", QStringLiteral("z1"));
    // ui.ok() queues the answer for the message the coming focus move raises; without it the
    // script would have no reply ready.
    ui.ok();
    focus("deg");
    EXPECT_EQ(ui.dialogs.transcript(), (QStringList{"beep", "message: Krem_Nalt | Value must have only characters"}));
    EXPECT_EQ(focused(), w("zoneID"));
    // The box upper-cases what was typed even when the check refuses it and keeps the focus.
    EXPECT_EQ(text("zoneID"), QStringLiteral("Z1"));
    retype("zoneID", QStringLiteral("abc"));
    focus("deg");
    EXPECT_EQ(text("zoneID"), QStringLiteral("ABC"));
    EXPECT_EQ(focused(), w("deg"));

    // The coordination boxes stay English in a plain box; the lists keep their language title.
    ui.dialogs.clearTranscript();
    retype("cAdm1", QStringLiteral("f1"));
    ui.ok();
    focus("cAdm2");
    // ui.messages() holds only the message text, while the transcript also records the title.
    EXPECT_EQ(ui.messages(), QStringList{"Value must have only characters"});
    EXPECT_EQ(ui.dialogs.transcript().last(), QStringLiteral("message: Krem_Nalt | Value must have only characters"));
    retype("cAdm1", QString());
    focus("cAdm2");
    // Emptying cAdm1 skips its check, and leaving it puts the focus on the agency list rather than
    // on cAdm2.
    EXPECT_EQ(focused(), w("opAgcy")) << "an empty coordination box sends the focus on";
    ui.dialogs.clearTranscript();
    // Four characters typed into the list's own line edit exceed its three-character limit; this
    // message comes back with the title Erreur.
    QTest::keyClicks(w<ListCombo>("opAgcy")->lineEdit(), QStringLiteral("abcd"));
    ui.ok();
    focus("addr_cde");
    EXPECT_EQ(ui.dialogs.transcript().last(), QStringLiteral("message: Erreur | Max 3 characters"));
    EXPECT_EQ(focused(), w("opAgcy"));
}

TEST_F(T14ScreenTest, TargetBoxesRefuseTheFocusWithoutATarget)
{
    Notice n = sampleT14();
    // An intent outside ADD, MODIFY, SUPPRESS and WITHDRAW still shows the target boxes, but
    // refuses to let the focus into them.
    n.intent = QStringLiteral("UNKNOWN");
    store({n});
    open(0);
    EXPECT_FALSE(w("trgZoneID")->isHidden());
    ui.ok();
    focus("trgZoneID");
    EXPECT_EQ(ui.dialogs.transcript(), (QStringList{"beep", "message: Krem_Nalt | Only allowed for Mod/Sup/Wdraw notices"}));
    EXPECT_EQ(focused(), w("freq"));
    // Choosing Add hides the target boxes.
    click("Int_Add");
    EXPECT_TRUE(w("trgZoneID")->isHidden());
}

// ---------------------------------------------------------------------------------------------
// Commands.

TEST_F(T14ScreenTest, UpdateOfASuppressNoticeCopiesNoSectionAndARefusalWritesNothing)
{
    store({sampleT14(QStringLiteral("SUPPRESS"))});
    open(0);
    // The antenna count reads 0 for a SUPPRESS notice even though the sample stores two sections,
    // and the Update below leaves those stored sections as they were.
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("0"));
    EXPECT_FALSE(w<QPushButton>("ButtonNextAnt")->isEnabled());
    const Notice before = stored(gKeys[0]);
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    EXPECT_EQ(stored(gKeys[0]).ant, before.ant);

    // Seven operating agencies (typed under Mod: a SUPPRESS notice's list takes no input) do not
    // fit: nothing is written, and the focus goes to Mod, which opens the list again.
    gDBChanged = false;
    click("Int_Mod");
    auto* agencies = w<ListCombo>("opAgcy");
    for (int i = 0; i < 7; ++i) {
        retype("opAgcy", QStringLiteral("A%1").arg(i));
        QTest::keyClick(agencies, Qt::Key_Return);
    }
    // Eight entries: the sample's one agency (123) plus the seven typed.
    EXPECT_EQ(agencies->count(), 8);
    focus("addr_cde");
    click("Int_Sup");
    EXPECT_FALSE(agencies->isEnabled());
    const Notice beforeRefusal = stored(gKeys[0]);
    ui.dialogs.clearTranscript();
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    ui.ok();
    click("ButtonUpdate");
    // The refusal is checked by its text prefix, since more of the message follows it.
    EXPECT_TRUE(ui.messages().last().startsWith(QStringLiteral("Too many multi-values, contact the administrator")));
    EXPECT_FALSE(gDBChanged);
    EXPECT_EQ(stored(gKeys[0]), beforeRefusal);
    EXPECT_EQ(focused(), w("Int_Mod"));
}

TEST_F(T14ScreenTest, StepsThroughSectionsAndNoticesAndDeletesTheLast)
{
    Notice other = sampleT14();
    other.adm = QStringLiteral("ABC");
    Notice t15 = sampleT14();
    t15.notice_typ = QStringLiteral("T15");
    Notice t11 = sampleT11();
    // The order sets up each step: a second T14, a T15 that no screen is registered for, then a
    // T11.
    store({sampleT14(), other, t15, t11});
    open(0);

    click("ButtonNextAnt");
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("2"));
    // 7 is the gain_max of the sample's second section, and Next is disabled because that section
    // is the last.
    EXPECT_EQ(text("gainMax"), QStringLiteral("7"));
    EXPECT_FALSE(w<QPushButton>("ButtonNextAnt")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("ButtonPrevAnt")->isEnabled());

    click("ButtonNextNtc");
    EXPECT_EQ(gKeyPos, 1);
    EXPECT_EQ(text("nAdm"), QStringLiteral("ABC"));
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("1"));

    ui.ok();
    click("ButtonNextNtc");
    // No T15 screen is registered, so the step is refused with one beep and the screen stays open
    // on notice 1.
    EXPECT_EQ(ui.messages(), QStringList{"Sorry, screens aren't ready yet!!"});
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_TRUE(screen->isVisible());

    // A T11 notice with its screen: this screen records the type and closes for it.
    RegisterScreenFactory(QStringLiteral("T11"), [](QWidget* parent) { return new QDialog(parent); });
    // With a T11 factory registered, this click closes the screen and leaves T11 in
    // kNextTypeProperty.
    click("ButtonNextNtc");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->property(kNextTypeProperty).toString(), QStringLiteral("T11"));
}

TEST_F(T14ScreenTest, DeletingTheOnlyNoticeClosesTheScreen)
{
    store({sampleT14()});
    open(0);
    // The key is read before the deletion so the emptied stored notice can still be looked up by
    // it afterwards.
    const qint32 key = gZarnoKey;
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonDelete");
    EXPECT_EQ(ui.dialogs.transcript().first(),
              "message: Delete notice from database | Delete No : " + QString::number(key) + " from the database? ");
    EXPECT_TRUE(gDBChanged);
    EXPECT_TRUE(stored(key).adm.isEmpty());
    // The deleted notice's slot in gKeys is marked with kRemovedKey.
    EXPECT_EQ(gKeys[0], kRemovedKey);
    EXPECT_FALSE(screen->isVisible());
}

} // namespace
} // namespace kn::test
