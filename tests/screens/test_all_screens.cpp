// What the four notice screens do alike, each driven offscreen as an operator drives it: taking
// over from the screen of another type on load, printing through the seam, the boxes an option
// group shows when a notice chooses none of its options, the first click on a command after
// leaving a box, stepping past the antenna sections, the label fonts, how the forms read (whole
// emission classes, the section number, item labels, a form drawn larger with its window), the
// items of their forms that stand over or under other controls, and what they do with typing
// that has no field to go to: boxes without a field, the own and antenna boxes of a suppress or
// withdraw notice, a notice without its own site, an emptied section.

#include "database/notice_db.h"
#include "every_screen.h"
#include "fieldchecks/screen_registry.h"
#include "records/globals.h"
#include "records/notice_writer.h"
#include "screen_fixture.h"
#include "screen_test_support.h"
#include "support/case_name.h"
#include "screens/common/form_label.h"
#include "screens/common/list_combo.h"
#include "screens/common/notice_mapping.h"
#include "screens/common/notice_screen.h"
#include "screens/common/seen_name.h"
#include "screens/common/station_area.h"
#include "screens/t11/t11_form.h"
#include "screens/t11/t11_screen.h"
#include "screens/t12/t12_form.h"
#include "screens/t12/t12_screen.h"
#include "screens/t13/t13_form.h"
#include "screens/t13/t13_screen.h"
#include "screens/t14/t14_form.h"
#include "screens/t14/t14_screen.h"
#include "t11_samples.h"
#include "test_t12_samples.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>
#include <iterator>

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
        RegisterEveryScreen();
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

INSTANTIATE_TEST_SUITE_P(EachType, AllScreens, ::testing::ValuesIn(kTypes), CaseName());

// What each screen shows of itself: its title and the target boxes an ADD notice hides; and a
// screen of another type that is shown when a notice of this type opens.
struct ScreenFacts {
    const char* type;
    const char* title;
    QStringList (*targetBoxes)();
    const char* from;
};
const ScreenFacts kScreens[] = {
    {"T11", "T11 Terrestrial Transmitting Station (TX) in the Fixed Service (Appendix 4, Annexes 1A and 1B)",
     &t11::TargetBoxes, "T13"},
    {"T12", "T12 Terrestrial Transmitting Station (TX) (except FX, LF/MF/VHF/UHF BC and Typical stations)",
     &t12::TargetBoxes, "T11"},
    {"T13", "T13 Terrestrial Receiving Land Station (RX)  (Appendix 4, Annexes 1A and 1B)", &t13::TargetBoxes, "T12"},
    {"T14", "T14 Terrestrial Typical Transmitting Station (TP)  (Appendix 4, Annexes 1A and 1B)", &t14::TargetBoxes,
     "T13"},
};
const ScreenFacts& factsOf(const QString& type)
{
    return *std::find_if(std::begin(kScreens), std::end(kScreens), [&](const ScreenFacts& f) { return type == QLatin1String(f.type); });
}

// A notice opened while the screen of another type is shown: that screen is unloaded, this one
// takes over with its title, the key shown read-only and the step buttons of the first notice.
// An ADD notice hides the target boxes; MODIFY chosen shows them.
TEST_P(AllScreens, LoadShowsTheNoticeAndTakesOverFromAnotherType)
{
    const ScreenFacts& facts = factsOf(type());
    const QString from = QLatin1String(facts.from);
    store({sampleOf(type(), QStringLiteral("ADD")), sampleOf(type())});
    QWidget other;
    RegisterScreen(from, &other);
    other.show();
    gCurrentScreen = from;
    open(0);
    EXPECT_FALSE(other.isVisible()) << "the screen of another type is unloaded";
    UnregisterScreen(from, &other);
    EXPECT_EQ(gCurrentScreen, type());
    EXPECT_EQ(screen->windowTitle(), QLatin1String(facts.title));
    EXPECT_EQ(text("TxtZarnokey"), QString::number(gKeys[0]));
    EXPECT_TRUE(w<LimitedLineEdit>("TxtZarnokey")->isReadOnly());
    EXPECT_TRUE(w<QPushButton>("ButtonNextNtc")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("ButtonPrevNtc")->isEnabled());
    EXPECT_EQ(focused(), w("ButtonNextNtc"));

    EXPECT_TRUE(w<QRadioButton>("Int_Add")->isChecked());
    const QStringList targets = facts.targetBoxes();
    for (const QString& box : targets)
        EXPECT_TRUE(screen->findChild<QWidget*>(box)->isHidden()) << qPrintable(box) << ": no target on an ADD notice";
    click("Int_Mod");
    for (const QString& box : targets)
        EXPECT_FALSE(screen->findChild<QWidget*>(box)->isHidden()) << qPrintable(box);
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
}

// Print goes through the dialog seam; a form that cannot be printed says so.
TEST_P(AllScreens, PrintGoesThroughTheSeam)
{
    store({sampleOf(type())});
    open(0);
    const QString print = QStringLiteral("print: %1Screen").arg(type());
    ui.dialogs.answerPrint(true);
    click("ButtonPrint");
    EXPECT_EQ(ui.dialogs.transcript(), QStringList{print});
    ui.dialogs.clearTranscript();
    ui.dialogs.answerPrint(false);
    ui.ok();
    click("ButtonPrint");
    EXPECT_EQ(ui.dialogs.transcript(), (QStringList{print, "message: Krem_Nalt | The form can't be printed."}));
}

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

// cAdm11 shows and stores the eleventh coordination administration. cAdm12, cAdm13 and the
// maximum radiated power have no field: what is typed there is refused by Update with a
// message, and nothing is stored. The power box lies outside the form but on T13: Tab never
// takes the operator into it there.
TEST_P(AllScreens, BoxesWithoutAFieldRefuseWhatIsTypedThere)
{
    Notice n = sampleOf(type());
    for (int i = 0; i < kCoordAdmMax; ++i)
        n.coord.adm[i] = QStringLiteral("A%1").arg(QChar(u'A' + i));
    n.coord.adm[10] = QStringLiteral("SUI");
    store({n});
    open(0);
    const qint32 key = gKeys[0];
    const QString question = UpdateQuestion(key);
    EXPECT_EQ(text("cAdm11"), QStringLiteral("SUI"));
    retype("cAdm11", QStringLiteral("usa"));
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    EXPECT_EQ(stored(key).coord.adm[10], QStringLiteral("USA"));
    EXPECT_EQ(ui.messages(), QStringList{question});

    const Notice before = stored(key);
    QList<const char*> refused = {"cAdm12", "cAdm13"};
    if (type() == u"T13")
        refused << "pwrMax";
    for (const char* box : refused) {
        ui.dialogs.clearTranscript();
        ScreenTestBase::type(box, box == QLatin1String("pwrMax") ? QStringLiteral("12") : QStringLiteral("GB"));
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        ui.ok();
        click("ButtonUpdate");
        const QString message = box == QLatin1String("pwrMax") ? QStringLiteral("The maximum radiated power is not stored in a notice")
                                                              : QStringLiteral("No more than 11 administrations in a coordination");
        EXPECT_EQ(ui.messages(), (QStringList{question, message})) << box;
        EXPECT_EQ(focused(), w(box)) << box;
        EXPECT_EQ(noticeDiff(stored(key), before), QStringList()) << box << ": nothing stored";
        retype(box, QString());
    }
    if (type() != u"T13") {
        // Tab from the control before the power box goes past it.
        QWidget* power = w("pwrMax");
        QWidget* before = power->previousInFocusChain();
        while (!((before->focusPolicy() & Qt::TabFocus) && before->isEnabled() && before->isVisibleTo(screen.get())))
            before = before->previousInFocusChain();
        before->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClick(before, Qt::Key_Tab);
        settle();
        EXPECT_NE(focused(), power) << "after " << qPrintable(before->objectName());
        EXPECT_EQ(power->focusPolicy(), Qt::NoFocus);
    }
}

// A SUPPRESS or WITHDRAW notice takes its own characteristics from its target, and the corrected
// file writes it as its target alone: its own boxes, the rest of its notice part, antenna boxes
// and area take no typing. Choosing MODIFY opens them again, and the antenna part (a SUPPRESS
// notice, shown without a section, then shows its first).
TEST_P(AllScreens, SuppressAndWithdrawNoticesTakeNoTypingWhereItWouldBeLost)
{
    QList<const char*> own = {"admRefID", "freq", "stnCls", "emi", "deg", "NS1",
                              "addr_cde", "dNtcDD", "freqCarr", "TxtRemarks", "cAdm1", "natsrv", "opAgcy"};
    if (type() != u"T14")
        own << "siteName" << "ctry" << "Re_Sub";
    QList<const char*> section = {"pwrtype", "pwrant"};
    if (type() == u"T11")
        section << "rot" << "max_fr" << "Rsite1" << "RDeg2" << "Rsite6" << "multipt";
    else if (type() == u"T12")
        section << "max_fr" << "Rradius" << "Rzone1" << "RDeg1" << "Rcircle";
    else if (type() == u"T13")
        section << "Rradius" << "Rzone1" << "Tcircle";
    else
        section << "gainMax";
    store({sampleOf(type(), QStringLiteral("SUPPRESS")), sampleOf(type(), QStringLiteral("WITHDRAW"))});
    for (int pos : {0, 1}) {
        open(pos);
        const bool withdraw = pos == 1;
        QHash<QString, QString> shown;
        const int background = qGray(screen->palette().color(QPalette::Window).rgb());
        for (const char* name : own + section) {
            QWidget* c = w(name);
            EXPECT_FALSE(c->isEnabled()) << name;
            // Still legible on the form's grey.
            const QPalette::ColorRole role = qobject_cast<QRadioButton*>(c) ? QPalette::WindowText : QPalette::Text;
            EXPECT_GT(std::abs(qGray(c->palette().color(QPalette::Disabled, role).rgb()) - background), 48) << name;
            auto* box = qobject_cast<LimitedLineEdit*>(c);
            if (!box)
                continue;
            shown.insert(QLatin1String(name), box->text());
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClicks(box, QStringLiteral("7"));
            settle();
            EXPECT_EQ(box->text(), shown.value(QLatin1String(name))) << name;
        }
        if (type() == u"T14") {
            for (const char* area : {"zoneID", "radius"})
                EXPECT_FALSE(w(area)->isEnabled()) << area;
        }

        click("Int_Mod");
        for (const char* name : own)
            EXPECT_TRUE(w(name)->isEnabled()) << name;
        for (const char* name : section)
            EXPECT_TRUE(w(name)->isEnabled()) << name << (withdraw ? "" : " (the SUPPRESS notice)");
        retype("stnCls", QStringLiteral("FX"));
        EXPECT_EQ(text("stnCls"), QStringLiteral("FX"));
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A SUPPRESS notice is shown without a section. Choosing another intent shows section 1 at once,
// with its step buttons, as the notice opened with that intent would be: WITHDRAW without taking
// typing there, MODIFY taking it. Choosing SUPPRESS again stops the typing, as on a notice opened
// as MODIFY; the section shown stays.
TEST_P(AllScreens, ASuppressNoticeGivenAnotherIntentShowsItsFirstSection)
{
    Notice n = sampleOf(type(), QStringLiteral("SUPPRESS"));
    Notice bare = n;
    for (NtcAntenna& a : bare.ant)
        ClearNtcAntenna(a);
    store({n, bare});
    open(0);
    const qint32 key = gKeys[0];
    const Notice before = stored(key);
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("0"));
    EXPECT_FALSE(w("ButtonNextAnt")->isEnabled());

    click("Int_Wdraw");
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("1"));
    EXPECT_EQ(text("pwrant"), n.ant[0].pwr_ant);
    EXPECT_TRUE(w("ButtonNextAnt")->isEnabled());
    EXPECT_FALSE(w("ButtonPrevAnt")->isEnabled());
    EXPECT_FALSE(w("pwrant")->isEnabled());

    click("Int_Mod");
    EXPECT_TRUE(w("pwrant")->isEnabled());
    retype("pwrant", QStringLiteral("7.5"));
    click("ButtonNextAnt");
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("2"));
    EXPECT_EQ(text("pwrant"), n.ant[1].pwr_ant);
    click("ButtonPrevAnt");
    EXPECT_EQ(text("pwrant"), QStringLiteral("7.5"));
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    const Notice after = stored(key);
    EXPECT_EQ(after.intent, QStringLiteral("MODIFY"));
    EXPECT_EQ(after.ant[0].pwr_ant, QStringLiteral("7.5"));
    EXPECT_EQ(after.ant[1], before.ant[1]);

    click("Int_Sup");
    EXPECT_FALSE(w("pwrant")->isEnabled());
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("1"));
    EXPECT_TRUE(w("ButtonNextAnt")->isEnabled());

    // Without sections: section 1 is shown empty, without the beep of a section looked for.
    click("ButtonNextNtc");
    ASSERT_EQ(gZarnoKey, gKeys[1]);
    click("Int_Mod");
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("1"));
    EXPECT_TRUE(text("pwrant").isEmpty());
    EXPECT_TRUE(w("pwrant")->isEnabled());
    EXPECT_EQ(ui.beeps(), 0);
    EXPECT_EQ(ui.messages(), QStringList{UpdateQuestion(key)});
}

// Own values typed, then SUPPRESS or WITHDRAW chosen: each own box an update fills from the target
// shows at once what the update stores there (the target's value where its box is filled), and
// follows the target box as it is typed into. Choosing MODIFY again shows what the own boxes held,
// the typed text included, and that is what an update then stores.
TEST_P(AllScreens, SuppressOrWithdrawChosenShowsTheTargetValuesInTheOwnBoxes)
{
    const Notice n = sampleOf(type());
    store({n});
    open(0);
    const qint32 key = gKeys[0];
    retype("freq", QStringLiteral("999"));
    retype("bdwdth", QString());
    QStringList own = {"admRefID", "freq", "Units1", "stnCls", "emi", "bdwdth", "ophhFr", "ophhTo",
                       "deg", "min", "sec", "EW1", "Ldeg", "LMin", "Lsec", "NS1"};
    QStringList target = {"trgadmRefID", "trgFreq", "Unit", "trgStnCls", "trgEmi", "trgBdwdth", "trgOphhFr", "trgOphhTo",
                          "trgDeg", "trgMin", "trgsec", "EW", "trgLdeg", "trgLMin", "trgLsec", "NS"};
    if (type() == u"T11") {
        own << QStringLiteral("clsOp");
        target << QStringLiteral("trgOpCls");
    }
    const auto texts = [&](const QStringList& boxes) {
        QStringList out;
        for (const QString& b : boxes)
            out << text(qPrintable(b));
        return out;
    };
    const QStringList typed = texts(own);
    ASSERT_EQ(typed[1], QStringLiteral("999"));

    for (const char* option : {"Int_Sup", "Int_Wdraw"}) {
        click(option);
        EXPECT_EQ(texts(own), texts(target)) << option;
    }
    // Typing into a target box shows in its own box; an emptied one gives back the own value.
    retype("trgStnCls", QStringLiteral("FC"));
    EXPECT_EQ(text("stnCls"), QStringLiteral("FC"));
    retype("trgBdwdth", QString());
    EXPECT_EQ(text("bdwdth"), QString());  // emptied above: the update stores it empty
    retype("trgEmi", QString());
    EXPECT_EQ(text("emi"), n.emi_cls);

    click("Int_Mod");
    EXPECT_EQ(texts(own), typed);
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    Notice after = stored(key);
    EXPECT_EQ(after.freq_assgn.trimmed(), QStringLiteral("999"));
    EXPECT_EQ(after.stn_cls, n.stn_cls);
    EXPECT_EQ(after.trg.trg_stn_cls, QStringLiteral("FC"));

    // WITHDRAW updated: what the own boxes showed is stored, and they still show it.
    click("Int_Wdraw");
    const QStringList shown = texts(own);
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    after = stored(key);
    EXPECT_EQ(texts(own), shown);
    EXPECT_EQ(after.adm_ref_id, text("admRefID"));
    EXPECT_EQ(after.freq_assgn.toDouble(), text("freq").toDouble());
    EXPECT_EQ(after.stn_cls, QStringLiteral("FC"));
    EXPECT_EQ(after.emi_cls, n.emi_cls);
    EXPECT_EQ(after.geo.pt[0].long_deg, text("deg"));
    EXPECT_EQ(after.geo.pt[0].long_ew, text("EW1"));
    click("Int_Mod");
    EXPECT_EQ(texts(own), typed);
    EXPECT_EQ(ui.messages().size(), 2) << ui.messages().join(u'|').toStdString();
}

// An ADD notice switched to SUPPRESS or WITHDRAW keeps its reference: the target it now has takes
// the notice's own one, as each target field takes its own, and the corrected file's target
// block, the only one it writes for such a notice, carries it.
TEST_P(AllScreens, AnAddNoticeSwitchedToSuppressOrWithdrawKeepsItsReference)
{
    Notice add = sampleOf(type(), QStringLiteral("ADD"));
    add.adm_ref_id = QStringLiteral("R-1");
    store({add, add});
    for (const auto& [pos, option] : {std::pair{0, "Int_Sup"}, std::pair{1, "Int_Wdraw"}}) {
        open(pos);
        click(option);
        EXPECT_EQ(text("admRefID"), QStringLiteral("R-1")) << option;
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        click("ButtonUpdate");
        const Notice after = stored(gKeys[pos]);
        EXPECT_EQ(after.adm_ref_id, QStringLiteral("R-1")) << option;
        EXPECT_EQ(after.trg.trg_adm_ref_id, QStringLiteral("R-1")) << option;
        EXPECT_EQ(after.trg.trg_stn_cls, add.stn_cls) << option;
        EXPECT_TRUE(ElectNotice(after).contains(ElectTarget(after.trg))) << option;
        EXPECT_TRUE(ElectTarget(after.trg).contains(FormatKeyLine(QStringLiteral("t_trg_adm_ref_id"), QStringLiteral("R-1"))))
            << qPrintable(ElectTarget(after.trg));
    }
}

// A value Update refuses in a box that the intent chosen closes to typing (an own box under Sup,
// the antenna part under Wdraw): the refusal says where the value stands and to choose Mod (or
// Add), and the focus goes to Mod. Done so, the box takes the correction, and with the intent
// of before chosen again the notice is stored.
TEST_P(AllScreens, ARefusedValueInABoxTheIntentClosesShowsTheWayToIt)
{
    store({sampleOf(type())});
    open(0);
    const qint32 key = gKeys[0];
    const QString question = UpdateQuestion(key);
    const auto expectTheWay = [&](const char* box, const QString& refusal, const char* option) {
        ui.dialogs.clearTranscript();
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        ui.ok();
        click("ButtonUpdate");
        const QStringList shown = ui.messages();
        ASSERT_EQ(shown.size(), 2) << box;
        EXPECT_TRUE(shown[1].startsWith(refusal)) << qPrintable(shown[1]);
        EXPECT_TRUE(shown[1].contains(u'(' + QLatin1String(box) + u')')) << qPrintable(shown[1]);
        EXPECT_TRUE(shown[1].contains(QStringLiteral("choose Mod"))) << qPrintable(shown[1]);
        EXPECT_EQ(focused(), w("Int_Mod")) << box;
        EXPECT_TRUE(focused() && focused()->isEnabled()) << box;
        EXPECT_TRUE(w<QRadioButton>(option)->isChecked()) << box << ": the intent stays as chosen";
        EXPECT_FALSE(gDBChanged) << box;
        // The way: Mod, the correction, the intent of before again, Update.
        click("Int_Mod");
        EXPECT_TRUE(w(box)->isEnabled()) << box;
    };
    // The intent of before chosen again, Update stores the notice with it.
    const auto expectStoredWith = [&](const char* option, const char* intent) {
        click(option);
        ui.dialogs.clearTranscript();
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        click("ButtonUpdate");
        EXPECT_EQ(ui.messages(), QStringList{question}) << option;
        EXPECT_EQ(stored(key).intent, QLatin1String(intent));
        EXPECT_TRUE(gDBChanged) << option;
    };

    // An own frequency refused as it is left for Sup.
    retype("freq", QStringLiteral("abc"));
    ui.ok();
    click("Int_Sup");
    ASSERT_EQ(ui.messages().size(), 1) << qPrintable(ui.messages().join(u'|'));
    EXPECT_TRUE(TellsTheWay(ui.messages()[0], QLatin1String(kMsgNumerical), QStringLiteral("freq")));
    EXPECT_FALSE(w("freq")->isEnabled());
    EXPECT_NE(text("freq"), QStringLiteral("abc")) << "the greyed box shows the target's frequency";
    expectTheWay("freq", QLatin1String(kMsgNumerical), "Int_Sup");
    EXPECT_EQ(text("freq"), QStringLiteral("abc"));
    retype("freq", QStringLiteral("150.5"));
    expectStoredWith("Int_Sup", "SUPPRESS");

    if (type() != u"T11" && type() != u"T12")
        return;
    // Sectors typed on a section that does not rotate, then Wdraw: the antenna part is closed.
    gDBChanged = false;
    click("Int_Mod");
    click("ButtonNextAnt");
    click("ButtonNextAnt");
    ASSERT_EQ(text("rot"), QString());
    for (const char* list : {"max_fr", "max_to"}) {
        retype(list, QLatin1String(list) == u"max_fr" ? QStringLiteral("10") : QStringLiteral("20"));
        QTest::keyClick(w(list), Qt::Key_Return);
    }
    click("Int_Wdraw");
    expectTheWay("rot", QLatin1String(kMsgSectorsOnlyRotating), "Int_Wdraw");
    retype("rot", QStringLiteral("R"));
    expectStoredWith("Int_Wdraw", "WITHDRAW");
    EXPECT_EQ(stored(key).ant[2].rot[0].azm_fr, QStringLiteral("10"));
}

// A message names a box as the screen shows it: by its tooltip, else by the caption over it,
// over the first box of its run of touching boxes, beside it on the left or over its column
// further up, with the box's name after it. Every box that Sup and Wdraw close, and that the
// operator can reach, has such a caption; those without a tooltip read as listed.
TEST_P(AllScreens, EveryBoxAnIntentClosesIsNamedAsTheScreenShowsIt)
{
    store({sampleOf(type())});
    open(0);
    const std::map<QString, const NoticeForm*> forms{
        {"T11", &t11::Form()}, {"T12", &t12::Form()}, {"T13", &t13::Form()}, {"T14", &t14::Form()}};
    const IntentInputs inputs = forms.at(type())->Inputs();
    int named = 0;
    for (const QString& name : inputs.own + inputs.notice + inputs.section) {
        QWidget* box = screen->findChild<QWidget*>(name);
        if (!box || !(qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box)) || box->focusPolicy() == Qt::NoFocus)
            continue;
        const QString seen = SeenName(*screen, *box);
        EXPECT_FALSE(seen.isEmpty()) << qPrintable(name);
        EXPECT_NE(seen, name);
        ++named;
    }
    EXPECT_GT(named, 20);

    const std::map<QString, std::map<const char*, const char*>> expected{
        {"T11",
         {{"dNtcDD", "Adm's Date"}, {"dNtcYY", "Adm's Date"}, {"dUseMM", "Date of putting into service"},
          {"min", "4c longitude"}, {"EW1", "E/W"}, {"LMin", "latitude"}, {"Rsite3", "5a Name of the location of the receiving station(s)"},
          {"RMin4", "5c longitude"}, {"noisTmp2", "9k"}, {"pwrant", "Power to the antenna"}}},
        {"T12",
         {{"dNtcDD", "Adm's Date"}, {"Rradius", "5f Nominal Radius"}, {"RCsec", "5e longitude"}, {"RCEW", "E/W"},
          {"Rzone12", "5d Area of the receiving station(s)"}, {"Rzone24", "5d Area of the receiving station(s)"}}},
        {"T13", {{"Rradius", "4d Nominal Radius"}, {"RCMin", "4c longitude"}, {"sec", "5c longitude"}}},
        {"T14", {{"dNtcMM", "Adm's Date"}, {"gainType", "9g"}, {"gainMax", "9g"}, {"zoneID", "4e"}}},
    };
    for (const auto& [box, caption] : expected.at(type()))
        EXPECT_EQ(SeenName(*screen, *w(box)), QLatin1String(caption)) << box;
    // Drawn larger, the form reads the same.
    auto* form = static_cast<NoticeScreen*>(screen.get());
    screen->resize(form->designSize() * 3 / 2);
    settle();
    ASSERT_GT(form->formScale(), 1.4);
    for (const auto& [box, caption] : expected.at(type()))
        EXPECT_EQ(SeenName(*screen, *w(box)), QLatin1String(caption)) << box << " drawn larger";
}

// The date of reception, like the key, is only shown: neither takes typing.
TEST_P(AllScreens, TheDateOfReceptionTakesNoTyping)
{
    store({sampleOf(type())});
    open(0);
    EXPECT_EQ(text("TxtDateRcv"), QStringLiteral("01-02-2005"));
    for (const char* box : {"TxtDateRcv", "TxtZarnokey"}) {
        const QString shown = text(box);
        click(box);
        QTest::keyClick(w(box), Qt::Key_Backspace);
        QTest::keyClicks(w(box), QStringLiteral("7"));
        QTest::keyClick(w(box), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w(box), Qt::Key_Delete);
        EXPECT_EQ(text(box), shown) << box;
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A notice without its own site keeps none through an untouched Update: neither a site row nor
// a point row appears, whatever its intent.
TEST_P(AllScreens, ANoticeWithoutItsOwnSiteGetsNoneFromAnUntouchedUpdate)
{
    const QStringList intents = {"ADD", "MODIFY", "SUPPRESS", "WITHDRAW"};
    QList<Notice> notices;
    for (const QString& intent : intents) {
        Notice n = sampleOf(type(), intent);
        n.geo = NtcGeo{};
        notices << n;
    }
    store(notices);
    for (int pos = 0; pos < notices.size(); ++pos) {
        open(pos);
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        click("ButtonUpdate");
        const Notice after = stored(gKeys[pos]);
        EXPECT_FALSE(after.geo.isSet) << qPrintable(intents[pos]);
        EXPECT_FALSE(after.geo.pt[0].isSet) << qPrintable(intents[pos]);
        EXPECT_EQ(after.adm, QStringLiteral("F")) << qPrintable(intents[pos]) << ": the update was stored";
    }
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

// ---------------------------------------------------------------------------------------------
// How the forms read.

// The whole text of a box is in view: moving the caret from its start to its end scrolls nothing.
void expectWhole(QLineEdit* box, const QString& what)
{
    ASSERT_FALSE(box->hasFocus()) << qPrintable(what);
    box->setCursorPosition(0);
    const QImage atStart = box->grab().toImage();
    box->end(false);
    const QImage atEnd = box->grab().toImage();
    box->setCursorPosition(0);
    EXPECT_EQ(atStart, atEnd) << qPrintable(what) << ": the text scrolls, so part of it is hidden";
    EXPECT_LE(QFontMetricsF(box->font()).horizontalAdvance(box->text()), box->contentsRect().width()) << qPrintable(what);
}

// A seven-character emission class shows whole in the own and the target box, at the design
// size and drawn larger.
TEST_P(AllScreens, EmissionClassesShowWhole)
{
    Notice n = sampleOf(type());
    n.emi_cls = QStringLiteral("28M0G7W");
    n.trg.trg_emi_cls = QStringLiteral("11K0F3E");
    store({n});
    open(0);
    auto* form = static_cast<NoticeScreen*>(screen.get());
    const QSize design = form->designSize();
    for (const QSize size : {design, design * 1.5, QSize(design.width() * 2, design.height() * 3 / 2), design}) {
        form->resize(size);
        settle();
        const QString at = QStringLiteral(" at %1x%2").arg(size.width()).arg(size.height());
        EXPECT_EQ(text("emi"), QStringLiteral("28M0G7W"));
        EXPECT_EQ(text("trgEmi"), QStringLiteral("11K0F3E"));
        expectWhole(w<QLineEdit>("emi"), QStringLiteral("emi") + at);
        expectWhole(w<QLineEdit>("trgEmi"), QStringLiteral("trgEmi") + at);
    }
}

// The section number is blue, also while its box is disabled (on T12 to T14 always).
TEST_P(AllScreens, SectionNumberIsBlue)
{
    store({sampleOf(type())});
    open(0);
    auto* box = w<QLineEdit>("TxtAntennaCnt");
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    const QColor blue(0x00, 0x00, 0xFF);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(box->palette().color(group, QPalette::Text), blue) << int(group);
    // What is drawn: the number's pixels are blue.
    const QImage drawn = box->grab().toImage();
    bool blueSeen = false;
    for (int y = 0; y < drawn.height() && !blueSeen; ++y)
        for (int x = 0; x < drawn.width() && !blueSeen; ++x) {
            const QColor c = drawn.pixelColor(x, y);
            blueSeen = c.blue() > 200 && c.red() < 100 && c.green() < 100;
        }
    EXPECT_TRUE(blueSeen);
}

// The item labels are at least 9 pixels, the header labels over the boxes 10, and every
// caption fits its label.
TEST_P(AllScreens, ItemLabelsAreReadableAndFit)
{
    store({sampleOf(type())});
    open(0);
    const QRegularExpression numbered(QStringLiteral("^Label[0-9]+$"));
    int items = 0;
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (!numbered.match(name).hasMatch() || label->text().isEmpty() || name == u"Label13")
            continue;
        ++items;
        const QFont font = label->font();
        const QString caption = label->text();
        EXPECT_GE(font.pixelSize(), 9) << qPrintable(name);
        const bool header = caption.contains(QLatin1String("  ")) && !caption.contains(u'\n');
        if (header) {
            EXPECT_EQ(font.pixelSize(), 10) << qPrintable(name);
        } else if (label->wordWrap()) {
            const QRectF needed = QFontMetricsF(font).boundingRect(QRectF(QPointF(0, 0), QSizeF(label->size())),
                                                                   Qt::TextWordWrap, caption);
            EXPECT_LE(needed.height(), label->height()) << qPrintable(name);
        } else {
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(caption), label->width()) << qPrintable(name);
        }
    }
    EXPECT_GT(items, 10);
}

// The window can be made larger, not smaller than the form; the form is then drawn larger as a
// whole by the smaller of the two factors, and back at the design size it is as designed. A
// box holding refused text keeps the focus throughout: scaling runs no check.
TEST_P(AllScreens, TheFormScalesWithItsWindow)
{
    store({sampleOf(type())});
    open(0);
    auto* form = static_cast<NoticeScreen*>(screen.get());
    const QSize design = form->designSize();
    EXPECT_EQ(form->minimumSize(), design);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    const char* const controls[] = {"freq", "Label16", "TxtAntennaCnt", "ButtonUpdate", "emi"};
    QHash<QString, QRect> rects;
    QHash<QString, int> pixels;
    for (const char* c : controls) {
        rects[QLatin1String(c)] = w(c)->geometry();
        pixels[QLatin1String(c)] = w(c)->font().pixelSize();
    }
    ScreenTestBase::type("freq", QStringLiteral("12a"));
    ASSERT_EQ(focused(), w("freq"));

    const auto expectScaled = [&](qreal scale) {
        for (const char* c : controls) {
            const QRect r = rects[QLatin1String(c)];
            const QRect now = w(c)->geometry();
            EXPECT_NEAR(now.x(), r.x() * scale, 1) << c << " at " << scale;
            EXPECT_NEAR(now.y(), r.y() * scale, 1) << c << " at " << scale;
            EXPECT_NEAR(now.width(), r.width() * scale, 1) << c << " at " << scale;
            EXPECT_NEAR(now.height(), r.height() * scale, 1) << c << " at " << scale;
            EXPECT_NEAR(w(c)->font().pixelSize(), pixels[QLatin1String(c)] * scale, 1) << c << " at " << scale;
        }
        EXPECT_DOUBLE_EQ(form->formScale(), scale);
    };
    form->resize(design * 2);
    settle();
    expectScaled(2.0);
    // Wider than high: the height's factor rules.
    form->resize(design.width() * 3, design.height() * 3 / 2);
    settle();
    expectScaled(qreal(design.height() * 3 / 2) / design.height());
    form->resize(design);
    settle();
    for (const char* c : controls) {
        EXPECT_EQ(w(c)->geometry(), rects[QLatin1String(c)]) << c;
        EXPECT_EQ(w(c)->font().pixelSize(), pixels[QLatin1String(c)]) << c;
    }
    form->resize(design / 2);
    settle();
    EXPECT_EQ(form->size(), design) << "the form is the least the window can be";
    EXPECT_EQ(focused(), w("freq"));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(ui.beeps(), 0);
    // Leaving the box now runs its check as ever.
    ui.dialogs.answerMessage(MsgAnswer::Ok);
    focus("Units1");
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Value must be numerical")});
    EXPECT_EQ(focused(), w("freq"));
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

// T12 and T13: a section whose boxes the operator emptied goes on Update, as on T11 and T14,
// circle and all; the section after it takes its place.
TEST_F(FormItems, T12AndT13ASectionWhoseBoxesWereEmptiedGoes)
{
    for (const char* type : {"T12", "T13"}) {
        Notice n = sampleOf(QLatin1String(type));
        for (NtcAntenna& a : n.ant)
            ClearNtcAntenna(a);
        NtcAntenna& first = n.ant[0];
        first.isSet = true;
        first.pwr_xyz = QStringLiteral("X");
        first.pwr_ant = QStringLiteral("10");
        first.stn[0] = circleStation("20", point("002", "21", "08", "E", "48", "51", "24", "N"));
        n.ant[1].isSet = true;
        n.ant[1].pwr_ant = QStringLiteral("11");
        gKeys.clear();
        store({n});
        open(0);
        EXPECT_EQ(text("Rradius"), QStringLiteral("20")) << type;
        for (const char* box : {"pwrtype", "pwrant", "Rradius", "RCDeg", "RCMin", "RCsec", "RCEW", "RCLdeg",
                                "RCLMin", "RCLsec", "RCNS"})
            retype(box, QString());
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        click("ButtonUpdate");
        const Notice after = stored(gKeys[0]);
        EXPECT_EQ(after.ant[0].pwr_ant, QStringLiteral("11")) << type << ": the second section is now the first";
        EXPECT_FALSE(after.ant[1].isSet) << type;
    }
}

// T11 and T12: sectors typed on a section that is no rotating antenna would be neither shown nor
// stored: Update refuses them with a message, the focus on rot, and stores nothing. With R in
// rot they are stored.
TEST_F(FormItems, T11AndT12SectorsOfASectionThatDoesNotRotateAreRefused)
{
    for (const char* type : {"T11", "T12"}) {
        gKeys.clear();
        gDBChanged = false;
        store({sampleOf(QLatin1String(type))});
        const Notice before = stored(gKeys[0]);
        open(0);
        click("ButtonNextAnt");
        click("ButtonNextAnt");
        ASSERT_EQ(text("rot"), QString()) << type << ": section 3 does not rotate";
        for (const char* list : {"max_fr", "max_to"}) {
            retype(list, QLatin1String(list) == u"max_fr" ? QStringLiteral("10") : QStringLiteral("20"));
            QTest::keyClick(w(list), Qt::Key_Return);
        }
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        ui.ok();
        click("ButtonUpdate");
        EXPECT_EQ(ui.messages().last(), QLatin1String(kMsgSectorsOnlyRotating)) << type;
        EXPECT_EQ(focused(), w("rot")) << type;
        EXPECT_FALSE(gDBChanged) << type;
        EXPECT_EQ(stored(gKeys[0]), before) << type;

        retype("rot", QStringLiteral("R"));
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        click("ButtonUpdate");
        const NtcAntenna after = stored(gKeys[0]).ant[2];
        EXPECT_EQ(after.is_rot, QStringLiteral("TRUE")) << type;
        EXPECT_EQ(after.rot[0].azm_fr, QStringLiteral("10")) << type;
        EXPECT_EQ(after.rot[0].azm_to, QStringLiteral("20")) << type;
        screen.reset();
    }
}

// T12 and T13: another kind of area chosen while the boxes of the kind shown still hold its
// stations is refused on Update, with or without the new kind's boxes filled: the message, the
// focus on the option of the kind shown, nothing stored. With those boxes emptied first, their
// stations go and the kind chosen is stored.
TEST_F(FormItems, T12AndT13AnotherAreaKindIsRefusedWhileTheKindShownHoldsStations)
{
    const NtcPoint centre = point("002", "21", "08", "E", "48", "51", "24", "N");
    using t12samples::zoneStation;
    const QList<NtcStation> zones{zoneStation("EUR"), zoneStation("AFR"), zoneStation("ASI")};
    const QList<NtcStation> circle{circleStation("20", centre)};
    const QList<NtcStation> multipoint{multipointStation({centre, centre})};
    const struct {
        const char* type;
        QList<NtcStation> stations;
        const char* shown;  // the option of the kind shown
        const char* chosen;
        const char* box;    // a box of the kind chosen, and what is typed there
        const char* value;
        const char* message;
    } cases[] = {
        {"T12", zones, "zone", "Rcircle", "Rradius", "30",
         "Empty the Zone boxes before changing between Circle, Zone and Multipoint"},
        {"T12", circle, "Rcircle", "zone", "Rzone1", "EUR",
         "Empty the Circle boxes before changing between Circle, Zone and Multipoint"},
        {"T12", multipoint, "multipt", "Rcircle", "Rradius", "30",
         "Empty the Multipoint boxes before changing between Circle, Zone and Multipoint"},
        {"T13", zones, "zone", "Tcircle", "Rradius", "30", "Empty the Zone boxes before changing between Circle and Zone"},
    };
    for (const auto& c : cases) {
        const QString what = QStringLiteral("%1 %2 to %3").arg(QLatin1String(c.type), QLatin1String(c.shown),
                                                               QLatin1String(c.chosen));
        Notice n = sampleOf(QLatin1String(c.type));
        n.ant[0].stn = {};
        for (qsizetype k = 0; k < c.stations.size(); ++k)
            n.ant[0].stn[k] = c.stations[k];
        gKeys.clear();
        gDBChanged = false;
        store({n});
        const Notice before = stored(gKeys[0]);
        open(0);
        ASSERT_TRUE(w<QRadioButton>(c.shown)->isChecked()) << qPrintable(what);
        const QStringList shownBoxes = AreaBoxes(QLatin1String(c.shown) == u"zone"      ? AreaKind::Zone
                                                 : QLatin1String(c.shown) == u"multipt" ? AreaKind::Multipoint
                                                                                        : AreaKind::Circle);
        for (const bool filled : {false, true}) {
            click(c.chosen);
            if (filled)
                retype(c.box, QLatin1String(c.value));
            ui.dialogs.answerMessage(MsgAnswer::Yes);
            ui.ok();
            click("ButtonUpdate");
            EXPECT_EQ(ui.messages().last(), QLatin1String(c.message)) << qPrintable(what);
            EXPECT_EQ(focused(), w(c.shown)) << qPrintable(what);
            EXPECT_FALSE(gDBChanged) << qPrintable(what);
            EXPECT_EQ(stored(gKeys[0]), before) << qPrintable(what);
        }

        // The boxes of the kind shown emptied: its stations go, the kind chosen is stored.
        click(c.shown);
        for (const QString& box : shownBoxes)
            retype(box.toLatin1().constData(), QString());
        click(c.chosen);
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        click("ButtonUpdate");
        const NtcAntenna after = stored(gKeys[0]).ant[0];
        EXPECT_TRUE(after.stn[0].isSet) << qPrintable(what);
        EXPECT_EQ(after.stn[0].geo.geo_type,
                  QLatin1String(c.chosen) == u"zone" ? QStringLiteral("ZONE") : QStringLiteral("CIRCLE"))
            << qPrintable(what);
        EXPECT_EQ(after.stn[1].isSet, false) << qPrintable(what) << ": the stations emptied go";
        screen.reset();
    }
}

// A station of the kind given whose boxes show nothing, holding what no box of the area shows:
// a site name, a country, a noise temperature and its point's altitude.
NtcStation shownEmptyStation(const char* geoType)
{
    NtcStation s;
    s.isSet = true;
    s.geo.isSet = true;
    s.geo.geo_type = QLatin1String(geoType);
    s.geo.site_name = QStringLiteral("UNSEEN SITE");
    s.geo.ctry = QStringLiteral("F");
    s.noise_temp = QStringLiteral("290");
    s.geo.pt[0].isSet = true;
    s.geo.pt[0].site_alt = QStringLiteral("120");
    return s;
}

// T12 and T13: another kind chosen over a station whose boxes showed nothing but which holds
// what no box shows. The station takes the kind chosen, keeps those values, and takes what the
// boxes of the kind chosen give it (zone 1 typed: it is that zone); the station the screen does
// not show (a point) stays, in another place if need be. Two such zones cannot both become the one circle or multipoint station: that
// choice is refused, and choosing Zone again, as the message says, keeps them.
TEST_F(FormItems, T12AndT13AStationShownEmptyKeepsWhatNoBoxShowsUnderEveryKindChange)
{
    const struct {
        const char* type;
        const char* geoType;  // of the station shown empty
        const char* shown;    // its option
        const char* chosen;
        const char* chosenType;
        const char* box;      // a box of the kind chosen, typed into or left empty
    } cases[] = {
        {"T12", "CIRCLE", "Rcircle", "zone", "ZONE", "Rzone1"},
        {"T12", "CIRCLE", "Rcircle", "multipt", "MULTIPOINT", "RDeg1"},
        {"T12", "ZONE", "zone", "Rcircle", "CIRCLE", "Rradius"},
        {"T12", "ZONE", "zone", "multipt", "MULTIPOINT", "RDeg1"},
        {"T12", "MULTIPOINT", "multipt", "Rcircle", "CIRCLE", "Rradius"},
        {"T12", "MULTIPOINT", "multipt", "zone", "ZONE", "Rzone1"},
        {"T13", "CIRCLE", "Tcircle", "zone", "ZONE", "Rzone1"},
        {"T13", "ZONE", "zone", "Tcircle", "CIRCLE", "Rradius"},
    };
    for (const auto& c : cases) {
        for (const bool typed : {false, true}) {
            const QString what = QStringLiteral("%1 %2 to %3%4").arg(QLatin1String(c.type), QLatin1String(c.shown),
                                                                    QLatin1String(c.chosen),
                                                                    typed ? QStringLiteral(", typed") : QString());
            Notice n = sampleOf(QLatin1String(c.type));
            n.ant[0].stn = {};
            n.ant[0].stn[0] = pointStation(1);  // no box of the area shows it
            n.ant[0].stn[1] = shownEmptyStation(c.geoType);
            gKeys.clear();
            gDBChanged = false;
            ui.dialogs.clearTranscript();
            store({n});
            const NtcStation point = stored(gKeys[0]).ant[0].stn[0];
            const NtcStation unseen = stored(gKeys[0]).ant[0].stn[1];  // T13 keeps no noise temperature
            ASSERT_EQ(unseen.geo.site_name, QStringLiteral("UNSEEN SITE")) << qPrintable(what);
            open(0);
            ASSERT_TRUE(w<QRadioButton>(c.shown)->isChecked()) << qPrintable(what);
            click(c.chosen);
            const QString value = QLatin1String(c.box) == u"Rradius" ? QStringLiteral("30")
                                  : QLatin1String(c.box) == u"RDeg1" ? QStringLiteral("007")
                                                                     : QStringLiteral("QZ");
            if (typed)
                retype(c.box, value);
            ui.dialogs.answerMessage(MsgAnswer::Yes);
            click("ButtonUpdate");
            EXPECT_EQ(ui.messages().size(), 1) << qPrintable(what) << ": " << qPrintable(ui.messages().join(u'|'));
            const NtcAntenna after = stored(gKeys[0]).ant[0];
            EXPECT_TRUE(std::find(after.stn.cbegin(), after.stn.cend(), point) != after.stn.cend())
                << qPrintable(what) << ": the point station stays";
            const auto kept = std::find_if(after.stn.cbegin(), after.stn.cend(), [](const NtcStation& s) {
                return s.isSet && s.geo.site_name == u"UNSEEN SITE";
            });
            ASSERT_NE(kept, after.stn.cend()) << qPrintable(what) << ": the station shown empty is gone";
            EXPECT_EQ(kept->geo.geo_type, QLatin1String(c.chosenType)) << qPrintable(what);
            EXPECT_EQ(kept->geo.ctry, QStringLiteral("F")) << qPrintable(what);
            EXPECT_EQ(kept->noise_temp, unseen.noise_temp) << qPrintable(what);
            EXPECT_EQ(kept->geo.pt[0].site_alt, QStringLiteral("120")) << qPrintable(what);
            if (typed) {
                // The value typed goes to that station: the station the area boxes now show.
                EXPECT_TRUE(kept->geo.radius == value || kept->geo.zone_id == value || kept->geo.pt[0].long_deg == value)
                    << qPrintable(what) << ": the value typed is not on the station kept";
            }
            screen.reset();
        }
    }

    // Two zones shown empty, each with what no box shows, and Circle chosen: refused; Zone
    // chosen again keeps them.
    Notice n = sampleOf(QStringLiteral("T12"));
    n.ant[0].stn = {};
    n.ant[0].stn[0] = shownEmptyStation("ZONE");
    n.ant[0].stn[1] = shownEmptyStation("ZONE");
    n.ant[0].stn[1].geo.site_name = QStringLiteral("OTHER UNSEEN SITE");
    gKeys.clear();
    gDBChanged = false;
    ui.dialogs.clearTranscript();
    store({n});
    const Notice before = stored(gKeys[0]);
    open(0);
    click("Rcircle");
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    ui.ok();
    click("ButtonUpdate");
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_TRUE(ui.messages()[1].contains(QStringLiteral("choose Zone"))) << qPrintable(ui.messages()[1]);
    EXPECT_EQ(focused(), w("zone"));
    EXPECT_EQ(stored(gKeys[0]), before);
    click("zone");
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    EXPECT_EQ(ui.messages().size(), 3) << qPrintable(ui.messages().join(u'|'));
    EXPECT_TRUE(gDBChanged);
    EXPECT_EQ(noticeDiff(stored(gKeys[0]), before), QStringList({"src_update", "d_updated"}));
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
