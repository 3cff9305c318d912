// What the four notice screens do alike, each driven offscreen as an operator drives it: the
// boxes an option group shows when a notice chooses none of its options, the first click on a
// command after leaving a box, stepping past the antenna sections, the label fonts, and the
// items of their forms that stand over or under other controls.

#include "database/notice_db.h"
#include "fieldchecks/screen_registry.h"
#include "records/globals.h"
#include "screen_fixture.h"
#include "screen_test_support.h"
#include "screens/common/form_label.h"
#include "screens/common/list_combo.h"
#include "screens/t11/t11_screen.h"
#include "screens/t12/t12_screen.h"
#include "screens/t13/t13_screen.h"
#include "screens/t14/t14_screen.h"
#include "t11_samples.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kn::test {
namespace {

const char* const kTypes[] = {"T11", "T12", "T13", "T14"};

// A notice of the type: the T11 sample, which every screen can show, under the type's name.
Notice sampleOf(const QString& type, const QString& intent = QStringLiteral("MODIFY"))
{
    Notice n = sampleT11(intent);
    n.notice_typ = type;
    n.stn_type = StationTypeFor(type);
    return n;
}

// Every screen registered; a notice opens on the screen of its type.
class ScreensTest : public ScreenTestBase {
protected:
    void SetUp() override
    {
        ScreenTestBase::SetUp();
        RegisterT11Screen();
        RegisterT12Screen();
        RegisterT13Screen();
        RegisterT14Screen();
    }
    void open(int pos)
    {
        QString db;
        ASSERT_TRUE(OpenDB(true, path, db));
        QString type;
        {
            Notice n;
            ReadNtcFromDB(gKeys[pos], n, db);
            type = n.notice_typ;
        }
        CloseDB(db);
        const ScreenFactory factory = ScreenFactoryFor(type);
        ASSERT_TRUE(factory);
        openOn(pos, [&] { return factory(nullptr); });
    }
};

class FormItems : public ScreensTest {};

class AllScreens : public ScreensTest, public ::testing::WithParamInterface<const char*> {
protected:
    QString type() const { return QLatin1String(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(EachType, AllScreens, ::testing::ValuesIn(kTypes));

// A notice whose intent no option shows, after an ADD notice whose target boxes were hidden:
// no intent option is chosen, and the target boxes are shown as they are with none chosen.
TEST_P(AllScreens, AnIntentNoOptionShowsShowsTheTargetBoxes)
{
    Notice unknown = sampleOf(type());
    unknown.intent = QStringLiteral("ODD");
    store({sampleOf(type(), QStringLiteral("ADD")), unknown});
    open(0);
    EXPECT_TRUE(w("trgFreq")->isHidden());
    click("ButtonNextNtc");
    ASSERT_EQ(gZarnoKey, gKeys[1]);
    for (const char* option : {"Int_Add", "Int_Mod", "Int_Sup", "Int_Wdraw"})
        EXPECT_FALSE(w<QRadioButton>(option)->isChecked()) << option;
    for (const char* box : {"trgFreq", "Unit", "trgStnCls", "trgadmRefID", "NS"})
        EXPECT_FALSE(w(box)->isHidden()) << box;
}

// Leaving a box whose check passes and sends the focus on (an empty coordination box sends it
// to the operating agencies) for a command: the first click runs the command.
TEST_P(AllScreens, TheFirstClickOnACommandRunsIt)
{
    store({sampleOf(type())});
    open(0);
    focus("cAdm6");
    ui.dialogs.answerMessage(MsgAnswer::No);
    click("ButtonUpdate");
    EXPECT_EQ(ui.messages(), QStringList{"Update No : " + QString::number(gKeys[0]) + " in the database? "});
    EXPECT_EQ(focused(), w("ButtonUpdate")) << "the focus stays on the command";
    ui.dialogs.clearTranscript();

    focus("cAdm7");
    ui.dialogs.answerPrint(true);
    click("ButtonPrint");
    EXPECT_EQ(ui.dialogs.transcript(), QStringList{"print: " + screen->objectName()});
    ui.dialogs.clearTranscript();

    // Moving along the form, the empty box still sends the focus on.
    focus("cAdm5");
    focus("cAdm8");
    EXPECT_EQ(focused(), w("opAgcy"));
}

// A notice without a first antenna section: opening beeps; a step forward beeps once more and
// opens the way back; the step back from section 1 is refused without a sound.
TEST_P(AllScreens, AFailedStepFromAMissingFirstSectionOpensTheWayBack)
{
    Notice n = sampleOf(type());
    for (NtcAntenna& a : n.ant)
        ClearNtcAntenna(a);
    store({n});
    open(0);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(w<QLineEdit>("TxtAntennaCnt")->text(), QStringLiteral("1"));
    EXPECT_TRUE(w("ButtonNextAnt")->isEnabled());
    EXPECT_FALSE(w("ButtonPrevAnt")->isEnabled());
    click("ButtonNextAnt");
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(w<QLineEdit>("TxtAntennaCnt")->text(), QStringLiteral("1"));
    EXPECT_FALSE(w("ButtonNextAnt")->isEnabled());
    EXPECT_TRUE(w("ButtonPrevAnt")->isEnabled());
    click("ButtonPrevAnt");
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(w<QLineEdit>("TxtAntennaCnt")->text(), QStringLiteral("1"));
    EXPECT_FALSE(w("ButtonPrevAnt")->isEnabled());
    EXPECT_TRUE(w("ButtonNextAnt")->isEnabled());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The item labels Label1 to Label73 are in the small label font; the other labels (date of
// receipt, remarks, section number) are in the boxes' font.
TEST_P(AllScreens, OnlyTheItemLabelsTakeTheLabelFont)
{
    store({sampleOf(type())});
    open(0);
    const int boxes = w("freq")->font().pixelSize();
    const int items = w<QLabel>("Label1")->font().pixelSize();
    EXPECT_LT(items, boxes);
    for (const char* other : {"LblDateRcv", "LblRemarks", "LblAntennaCnt"})
        EXPECT_EQ(w<QLabel>(other)->font().pixelSize(), boxes) << other;
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (name.startsWith(QLatin1String("Lbl"))) {
            EXPECT_EQ(label->font().pixelSize(), boxes) << qPrintable(name);
        }
    }
}

// A T12 section without a receiving area, after a multipoint section: no kind is chosen, and
// the boxes of every kind are shown, not those of the section before.
TEST_F(FormItems, T12SectionWithoutAnAreaShowsEveryKind)
{
    store({sampleOf(QStringLiteral("T12"))});
    open(0);
    click("ButtonNextAnt");
    ASSERT_TRUE(w<QRadioButton>("multipt")->isChecked());
    EXPECT_TRUE(w("Rzone1")->isHidden());
    click("ButtonNextAnt");
    EXPECT_EQ(w<QLineEdit>("TxtAntennaCnt")->text(), QStringLiteral("3"));
    for (const char* option : {"zone", "multipt", "Rcircle"})
        EXPECT_FALSE(w<QRadioButton>(option)->isChecked()) << option;
    for (const char* box : {"Rzone1", "RCDeg", "Rradius", "RDeg1"})
        EXPECT_FALSE(w(box)->isHidden()) << box;
}

// ---------------------------------------------------------------------------------------------
// Items of the forms.


// T12: the two labels that lie under other controls and show nothing exist.
TEST_F(FormItems, T12LabelsUnderOtherControls)
{
    Notice n = sampleOf(QStringLiteral("T12"));
    store({n});
    open(0);
    for (const char* name : {"Label52", "Label58"}) {
        auto* label = w<QLabel>(name);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().isEmpty()) << name;
    }
}

// T13: pwrMax lies inside the form and comes in the tab order after Rradius.
TEST_F(FormItems, T13PowerBoxIsInsideTheFormAndInTheTabOrder)
{
    store({sampleOf(QStringLiteral("T13"))});
    open(0);
    QWidget* box = w("pwrMax");
    EXPECT_TRUE(screen->rect().contains(box->geometry())) << box->geometry().x() << "," << box->geometry().y();
    EXPECT_EQ(w("Rradius")->nextInFocusChain(), box);
}

// T14: each item number of the target row and of the own row stands over its box.
TEST_F(FormItems, T14ItemNumbersStandOverTheirBoxes)
{
    store({sampleOf(QStringLiteral("T14"))});
    open(0);
    const struct {
        const char* label;
        QList<const char*> boxes;
    } headers[] = {
        {"Label6", {"trgFreq", "Unit", "trgStnCls", "trgBdwdth", "trgOphhFr", "trgZoneID"}},
        {"Label16", {"freq", "Units1", "freqCarr", "Units2", "stnCls", "natsrv", "bdwdth", "ophhFr"}},
    };
    for (const auto& h : headers) {
        auto* header = w<FormLabel>(h.label);
        const QList<FormLabel::Segment> segments = header->headerSegments();
        ASSERT_EQ(segments.size(), h.boxes.size()) << h.label;
        for (qsizetype i = 0; i < segments.size(); ++i) {
            const qreal x = header->x() + header->contentsRect().x() + segments[i].x;
            EXPECT_NEAR(x, w(h.boxes[i])->x(), 6) << h.label << " " << qPrintable(segments[i].text);
        }
    }
}

} // namespace
} // namespace kn::test
