// The T12 screen driven offscreen as an operator drives it (focus moves, typing, clicks), on a
// working database made from the template, with every dialog answered by the script.

#include "database/notice_db.h"
#include "fieldchecks/screen_registry.h"
#include "mainwindow/screen_router.h"
#include "screen_fixture.h"
#include "screen_test_support.h"
#include "screens/common/limited_line_edit.h"
#include "screens/common/list_combo.h"
#include "screens/t12/t12_form.h"
#include "screens/t12/t12_screen.h"
#include "test_t12_samples.h"
#include "untouched_sections.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kn::test {
namespace {

using namespace t12samples;

class T12ScreenTest : public untouched::ScreenKeepsUntouched<T12Screen> {
protected:
    // The boxes of one kind of receiving area are all shown (true), all hidden (false).
    bool shown(const QStringList& boxes) const
    {
        int visible = 0;
        for (const QString& b : boxes)
            visible += screen->findChild<QWidget*>(b)->isHidden() ? 0 : 1;
        EXPECT_TRUE(visible == 0 || visible == boxes.size()) << qPrintable(boxes.first());
        return visible == boxes.size();
    }
    static QStringList zones()
    {
        QStringList b;
        for (int k = 1; k <= t12::kZoneBoxes; ++k)
            b << t12::Numbered("Rzone", k);
        return b;
    }
    static QStringList circle()
    {
        QStringList b;
        for (const char* n : t12::kCircleBoxes)
            b << QLatin1String(n);
        return b;
    }
    static QStringList points()
    {
        QStringList b;
        for (const char* stem : t12::kPointColumns)
            for (int row = 1; row <= t12::kPointRows; ++row)
                b << t12::Numbered(stem, row);
        return b;
    }
};

// The receiving area shown with its captions: each section shows the boxes of its kind of area.
TEST_F(T12ScreenTest, EachSectionShowsItsReceivingArea)
{
    store({sampleT12(QStringLiteral("ADD")), sampleT12()});
    open(0);
    EXPECT_EQ(w<QLabel>("CircRxArea")->text(), QStringLiteral("Circular receiving area"));
    EXPECT_EQ(w<QAbstractButton>("Rcircle")->text(), QStringLiteral("Circle"));

    // ADD: the target boxes are hidden; section 1 shows its zones and hides the other kinds.
    EXPECT_TRUE(w("trgFreq")->isHidden());
    EXPECT_TRUE(w<QRadioButton>("zone")->isChecked());
    EXPECT_TRUE(shown(zones()));
    EXPECT_FALSE(shown(circle()));
    EXPECT_FALSE(shown(points()));
    EXPECT_EQ(text("Rzone2"), QStringLiteral("AFR"));

    // Choosing another kind shows its boxes and keeps the texts of the others.
    click("Rcircle");
    EXPECT_TRUE(shown(circle()));
    EXPECT_FALSE(shown(zones()));
    click("zone");
    EXPECT_EQ(text("Rzone2"), QStringLiteral("AFR"));

    // Stepping through the sections follows each section's kind.
    click("ButtonNextAnt");
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("2"));
    EXPECT_TRUE(shown(circle()));
    EXPECT_EQ(text("Rradius"), QStringLiteral("50"));
    click("ButtonNextAnt");
    EXPECT_TRUE(shown(points()));
    EXPECT_FALSE(w<QPushButton>("ButtonNextAnt")->isEnabled());

    // The next notice is a MODIFY notice: the target boxes come back.
    click("ButtonNextNtc");
    EXPECT_TRUE(w<QRadioButton>("Int_Mod")->isChecked());
    EXPECT_FALSE(w("trgFreq")->isHidden());
    EXPECT_EQ(text("trgFreq"), QStringLiteral("140"));
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("1"));
}

TEST_F(T12ScreenTest, ChecksAndTheTargetGuard)
{
    Notice n = sampleT12();
    n.intent = QStringLiteral("UNKNOWN");  // no option: the target boxes are shown but guarded
    store({n});
    open(0);
    ui.ok();
    focus("trgFreq");
    EXPECT_EQ(ui.dialogs.transcript(), (QStringList{"beep", "message: Krem_Nalt | Only allowed for Mod/Sup/Wdraw notices"}));
    EXPECT_EQ(focused(), w("freq"));
    click("Int_Mod");
    ui.dialogs.clearTranscript();
    focus("trgFreq");
    EXPECT_EQ(focused(), w("trgFreq"));

    // A refused box keeps its (upper-cased) text and gets the focus back.
    click("Rcircle");
    retype("RCEW", QStringLiteral("x"));
    ui.ok();
    focus("RCLdeg");
    EXPECT_EQ(ui.dialogs.transcript(), (QStringList{"beep", "message: Krem_Nalt | Value can only be E or W"}));
    EXPECT_EQ(text("RCEW"), QStringLiteral("X"));
    EXPECT_EQ(focused(), w("RCEW"));
    retype("RCEW", QStringLiteral("w"));
    focus("RCLdeg");
    EXPECT_EQ(text("RCEW"), QStringLiteral("W"));

    // Leaving an empty call-sign list goes on to the station identification.
    w<ListCombo>("callSign")->setCurrentText(QString());
    focus("callSign");
    focus("natsrv");
    EXPECT_EQ(focused(), w("stateID"));
}

TEST_F(T12ScreenTest, ASectionHoldingOnlyItsZonesStaysReachableAndIsStored)
{
    Notice n = sampleT12();
    const NtcAntenna full = n.ant[0];
    ClearNtcAntenna(n.ant[0]);
    n.ant[0].isSet = true;
    n.ant[0].stn = full.stn;
    store({n});
    open(0);
    const Notice before = stored(gKeys[0]);
    EXPECT_TRUE(w<QRadioButton>("zone")->isChecked());
    click("ButtonNextAnt");
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("2"));
    EXPECT_TRUE(w<QPushButton>("ButtonPrevAnt")->isEnabled()) << "section 1 can be shown again";
    click("ButtonPrevAnt");
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("1"));
    EXPECT_EQ(text("Rzone3"), QStringLiteral("ASI"));

    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    EXPECT_EQ(storedChanges(0, before), QStringList()) << "the zones stay in section 1, the circle in section 2";
}

TEST_F(T12ScreenTest, AnAreaTypedIntoASectionWithoutOneIsStored)
{
    Notice n = sampleT12();
    n.ant[3].isSet = true;
    n.ant[3].pwr_ant = QStringLiteral("9");
    store({n});
    open(0);
    for (int step = 0; step < 3; ++step)
        click("ButtonNextAnt");
    ASSERT_EQ(text("TxtAntennaCnt"), QStringLiteral("4"));
    for (const char* option : {"Rcircle", "zone", "multipt"})
        EXPECT_FALSE(w<QRadioButton>(option)->isChecked()) << option;
    // No kind chosen: the boxes of every kind are there to be typed into.
    EXPECT_TRUE(shown(zones()));
    EXPECT_TRUE(shown(circle()));
    EXPECT_TRUE(shown(points()));

    retype("Rzone1", QStringLiteral("PAC"));
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    EXPECT_TRUE(w<QRadioButton>("zone")->isChecked()) << "the kind typed is the kind chosen";
    EXPECT_TRUE(shown(zones()));
    EXPECT_FALSE(shown(points()));
    const Notice after = stored(gKeys[0]);
    EXPECT_EQ(after.ant[3].stn[0].geo.geo_type, QStringLiteral("ZONE"));
    EXPECT_EQ(after.ant[3].stn[0].geo.zone_id, QStringLiteral("PAC"));
}

TEST_F(T12ScreenTest, SuppressNoticeStoresItsSectionsAsRead)
{
    store({sampleT12(QStringLiteral("SUPPRESS")), sampleT12()});
    open(0);
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("0"));
    EXPECT_FALSE(w<QPushButton>("ButtonNextAnt")->isEnabled());
    const Notice before = stored(gKeys[0]);
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    Notice after = stored(gKeys[0]);
    after.src_update = before.src_update;
    after.d_updated = before.d_updated;
    EXPECT_EQ(noticeDiff(after, before), QStringList());

    // Deleting moves on to the next notice; deleting the last one closes the screen.
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonDelete");
    EXPECT_EQ(gKeys[0], kRemovedKey);
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("1"));
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonDelete");
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(T12ScreenTest, TheMainWindowsLoopGoesFromT12ToAnotherScreenAndBack)
{
    Notice t13 = sampleT12();
    t13.notice_typ = QStringLiteral("T13");
    t13.stn_type = QStringLiteral("RX");
    store({sampleT12(), t13});
    gKeyPos = 0;
    gZarnoKey = gKeys[0];
    gNotice = stored(gZarnoKey);
    RegisterT12Screen();
    int t13Shown = 0;
    RegisterScreenFactory(QStringLiteral("T13"), [&](QWidget* parent) {
        ++t13Shown;
        return new QDialog(parent);
    });
    ui.dialogs.answerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle().left(3), QStringLiteral("T12"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("ButtonNextNtc")), Qt::LeftButton);
    });
    ui.dialogs.answerModal([](QDialog& d) { d.accept(); });
    EXPECT_TRUE(RunNoticeScreens(QStringLiteral("T12"), path, nullptr));
    EXPECT_EQ(t13Shown, 1);
    EXPECT_EQ(gZarnoKey, gKeys[1]);
}

// Sections of every odd shape, through the real screen and the database: an untouched Update,
// then steps to the last section and back and another Update, change no stored field.
TEST_F(T12ScreenTest, OddSectionsSurviveUntouchedUpdatesAndSteps)
{
    expectOddSectionsKept([](const QString& intent) { return sampleT12(intent); });
}

} // namespace
} // namespace kn::test
