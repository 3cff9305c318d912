// The T11 screen driven offscreen as an operator drives it (focus moves, typing, clicks), on a
// working database made from the template, with every dialog answered by the script.

#include "database/notice_db.h"
#include "fieldchecks/screen_registry.h"
#include "mainwindow/screen_router.h"
#include "screen_fixture.h"
#include "screen_test_support.h"
#include "screens/common/form_label.h"
#include "screens/common/limited_line_edit.h"
#include "screens/common/list_combo.h"
#include "screens/t11/t11_form.h"
#include "screens/t11/t11_screen.h"
#include "t11_samples.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kn::test {
namespace {

class T11ScreenTest : public ScreenTest<T11Screen> {
};

// ---------------------------------------------------------------------------------------------
// The form.

// The notice's values shown, and the receiving options run their handlers: multipoint hides the
// rows past the first, point shows them again with their text.
TEST_F(T11ScreenTest, TheReceivingOptionsShowTheirRowsAndHiddenRowsKeepTheirText)
{
    store({sampleT11(QStringLiteral("ADD"))});
    open(0);
    EXPECT_EQ(text("freq"), QStringLiteral("1234.5"));
    EXPECT_EQ(w<ListCombo>("RDeg6")->count(), 3);

    click("Int_Mod");
    click("multipt");
    EXPECT_TRUE(w("Rsite3")->isHidden());
    EXPECT_TRUE(w("noisTmp6")->isHidden());
    EXPECT_FALSE(w("noisTmp1")->isHidden());
    click("Rpoint");
    EXPECT_FALSE(w("Rsite3")->isHidden());
    EXPECT_EQ(text("Rsite3"), QStringLiteral("RX SITE 2")) << "hidden boxes keep their text";
}

TEST_F(T11ScreenTest, ItemNumbersStandOverTheirBoxesAndNothingIsCut)
{
    store({sampleT11()});
    open(0);
    // Every caption fits its label, header labels segment by segment.
    for (FormLabel* label : screen->findChildren<FormLabel*>()) {
        const QList<FormLabel::Segment> segments = label->headerSegments();
        const qreal end = segments.isEmpty()
                              ? label->fontMetrics().horizontalAdvance(label->text())
                              : segments.last().x + label->fontMetrics().horizontalAdvance(segments.last().text);
        if (!label->wordWrap()) {
            EXPECT_LE(end, label->contentsRect().width() + 1) << qPrintable(label->objectName());
        }
    }
    // The item numbers of the target row, each over its box.
    const char* const boxes[] = {"trgFreq", "Unit", "trgStnCls", "trgBdwdth", "trgOpCls", "trgOphhFr"};
    auto* header = w<FormLabel>("Label6");
    const QList<FormLabel::Segment> segments = header->headerSegments();
    ASSERT_EQ(segments.size(), qsizetype(std::size(boxes)));
    for (size_t i = 0; i < std::size(boxes); ++i) {
        const qreal x = header->x() + header->contentsRect().x() + segments[i].x;
        EXPECT_NEAR(x, w(boxes[i])->x(), 6) << qPrintable(segments[i].text);
    }
    // A two-digit value shows whole in the narrowest lists.
    for (const char* list : {"RMin6", "RNS6", "REW6"}) {
        auto* combo = w<ListCombo>(list);
        EXPECT_GE(combo->lineEdit()->width(), combo->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 2) << list;
    }
}

// ---------------------------------------------------------------------------------------------
// Leaving a control.

TEST_F(T11ScreenTest, TwoRefusedBoxesDoNotThrowTheFocusAtEachOther)
{
    store({sampleT11()});
    open(0);
    w<LimitedLineEdit>("min")->setText(QStringLiteral("99"));  // refused too, once left
    retype("deg", QStringLiteral("181"));
    ui.ok();
    QTest::keyClick(w("deg"), Qt::Key_Tab);
    for (int i = 0; i < 5; ++i)
        settle();
    EXPECT_EQ(ui.messages(), QStringList{"Value must be between [0,180]"});
    EXPECT_EQ(focused(), w("deg"));
    EXPECT_EQ(text("min"), QStringLiteral("99"));

    // The operator corrects it and leaves: min is checked when the operator leaves min.
    retype("deg", QStringLiteral("179"));
    QTest::keyClick(w("deg"), Qt::Key_Tab);
    settle();
    EXPECT_EQ(focused(), w("min"));
    ui.ok();
    focus("sec");
    EXPECT_EQ(ui.messages().last(), QStringLiteral("Value must be between [0,59]"));
    EXPECT_EQ(focused(), w("min"));
}

TEST_F(T11ScreenTest, ACommandAfterARefusedBoxDoesNothingMore)
{
    store({sampleT11()});
    open(0);
    const Notice before = stored(gKeys[0]);
    retype("ophhFr", QStringLiteral("2401"));
    ui.ok();
    click("ButtonUpdate");
    EXPECT_EQ(ui.dialogs.transcript(),
              (QStringList{"beep", "message: Error | Value must be between 0000 and 2400"}));
    EXPECT_EQ(focused(), w("ophhFr"));
    EXPECT_FALSE(gDBChanged);
    EXPECT_EQ(stored(gKeys[0]), before);
}

TEST_F(T11ScreenTest, AnIntentNoOptionShowsShowsTheTargetSection)
{
    // After an ADD notice, whose target boxes are hidden, a notice whose intent no option
    // shows: no option is selected, and the target boxes show as for no option chosen.
    Notice unknown = sampleT11();
    unknown.intent = QStringLiteral("UNKNOWN");
    store({sampleT11(QStringLiteral("ADD")), unknown});
    open(0);
    EXPECT_TRUE(w("trgFreq")->isHidden());
    click("ButtonNextNtc");
    EXPECT_EQ(text("TxtZarnokey"), QString::number(gKeys[1]));
    for (const char* option : {"Int_Add", "Int_Mod", "Int_Sup", "Int_Wdraw"})
        EXPECT_FALSE(w<QRadioButton>(option)->isChecked()) << option;
    EXPECT_FALSE(w("trgFreq")->isHidden());
    EXPECT_FALSE(w("NS")->isHidden());
    EXPECT_EQ(text("trgFreq"), QStringLiteral("1200"));
}

TEST_F(T11ScreenTest, TargetGuardAndTheSkipPastTheTargetSection)
{
    Notice n = sampleT11();
    n.intent = QStringLiteral("UNKNOWN");  // no option: the target boxes are shown but guarded
    store({n});
    open(0);
    EXPECT_FALSE(w<QRadioButton>("Int_Mod")->isChecked());
    EXPECT_FALSE(w("trgFreq")->isHidden());
    focus("admRefID");
    QTest::keyClick(w("admRefID"), Qt::Key_Tab);
    settle();
    EXPECT_EQ(focused(), w("freq"));
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());

    ui.ok();
    focus("trgFreq");
    EXPECT_EQ(ui.dialogs.transcript(), (QStringList{"beep", "message: Krem_Nalt | Only allowed for Mod/Sup/Wdraw notices"}));
    EXPECT_EQ(focused(), w("freq"));

    click("Int_Mod");
    ui.dialogs.clearTranscript();
    focus("trgFreq");
    EXPECT_EQ(focused(), w("trgFreq"));
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
}

TEST_F(T11ScreenTest, RedirectsAndMultipointRefusals)
{
    store({sampleT11()});
    open(0);
    focus("cAdm5");
    focus("cAdm7");
    EXPECT_EQ(focused(), w("opAgcy")) << "an empty coordination box sends the focus on";

    // A country checked while the multipoint option is selected is refused, emptied, and the
    // focus goes to the row's longitude degrees.
    retype("Rctry3", QStringLiteral("i"));
    ui.ok();
    click("multipt");
    EXPECT_EQ(ui.dialogs.transcript(),
              (QStringList{"beep", "message: Krem_Nalt | 5a and 5b should be blank with option Multipoint"}));
    EXPECT_TRUE(text("Rctry3").isEmpty());
    EXPECT_EQ(focused(), w("RDeg3"));
    EXPECT_TRUE(w("Rctry3")->isHidden());
    ui.dialogs.clearTranscript();

    ui.ok();
    retype("stnCls", QStringLiteral("fb"));
    focus("bdwdth");
    EXPECT_EQ(ui.dialogs.transcript(), QStringList{"message: Error | Only value permitted for T11 notices is FX"})
        << "no beep";
    EXPECT_TRUE(text("stnCls").isEmpty());
    EXPECT_EQ(focused(), w("stnCls"));
}

// Leaving a box whose check passes and sends the focus elsewhere, for Update: the first click
// asks the Update question. The boxes: the call signs after Enter appended a value (an empty
// list text sends the focus to stateID), and the administration's reference on an ADD notice
// (which skips the target boxes).
TEST_F(T11ScreenTest, TheFirstClickOnUpdateRunsItWhereverTheBoxLeftSendsTheFocus)
{
    Notice few = sampleT11();
    for (int i = 1; i < kListMax; ++i)
        few.call_sign[i].clear();
    store({few, sampleT11(QStringLiteral("ADD"))});
    const QString question = QStringLiteral("Update No : %1 in the database? ");

    open(0);
    retype("callSign", QStringLiteral("new"));
    QTest::keyClick(w<ListCombo>("callSign"), Qt::Key_Return);
    ui.dialogs.answerMessage(MsgAnswer::No);
    click("ButtonUpdate");
    EXPECT_EQ(ui.messages(), QStringList{question.arg(gKeys[0])});
    ui.dialogs.clearTranscript();

    screen.reset();
    open(1);
    focus("admRefID");
    ui.dialogs.answerMessage(MsgAnswer::No);
    click("ButtonUpdate");
    EXPECT_EQ(ui.messages(), QStringList{question.arg(gKeys[1])});
}

// ---------------------------------------------------------------------------------------------
// Keys and lengths.

TEST_F(T11ScreenTest, EnterInAListAppendsThroughTheChecksAndPressesNoButton)
{
    store({sampleT11()});
    open(0);
    auto* calls = w<ListCombo>("callSign");
    ASSERT_EQ(calls->count(), 6);
    retype("callSign", QStringLiteral("new"));
    QTest::keyClick(calls, Qt::Key_Return);
    EXPECT_EQ(calls->count(), 7);
    EXPECT_EQ(calls->itemText(6), QStringLiteral("NEW"));
    EXPECT_TRUE(calls->currentText().isEmpty());
    QTest::keyClick(calls, Qt::Key_Return);  // empty: nothing
    EXPECT_EQ(calls->count(), 7);
    focus("freq");
    QTest::keyClick(w("freq"), Qt::Key_Enter);
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty()) << "no button answered Enter";
    EXPECT_TRUE(screen->isVisible());

    // Backspace right after the fill removes the first item only; then it empties the text.
    auto* agencies = w<ListCombo>("natsrv");
    focus("natsrv");
    QTest::keyClick(agencies, Qt::Key_Backspace);
    EXPECT_EQ(agencies->count(), 1);
    EXPECT_EQ(agencies->itemText(0), QStringLiteral("CP"));
    QTest::keyClicks(agencies, QStringLiteral("XYZ"));
    QTest::keyClick(agencies, Qt::Key_Backspace);
    EXPECT_TRUE(agencies->currentText().isEmpty());
    EXPECT_EQ(agencies->count(), 1);

    // A seventh call sign cannot be stored: Update refuses with nothing written.
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    ui.ok();
    click("ButtonUpdate");
    EXPECT_EQ(ui.messages().last(), QStringLiteral("Too many multi-values, contact the administrator"));
    EXPECT_EQ(focused(), calls);
    EXPECT_FALSE(gDBChanged);
    EXPECT_EQ(stored(gKeys[0]).call_sign[0], QStringLiteral("CALL1"));
}

TEST_F(T11ScreenTest, NeitherEscapeNorEnterPressesAButton)
{
    store({sampleT11()});
    open(0);
    focus("freq");
    QTest::keyClick(w("freq"), Qt::Key_Escape);
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    for (const char* button : {"ButtonCancel", "ButtonUpdate"}) {
        focus(button);
        QTest::keyClick(w(button), Qt::Key_Return);
        QTest::keyClick(w(button), Qt::Key_Enter, Qt::KeypadModifier);
        settle();
    }
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
}

TEST_F(T11ScreenTest, AValueLongerThanItsBoxIsShownAndStoredWhole)
{
    Notice n = sampleT11();
    n.geo.site_name = QStringLiteral("A SITE NAME OF MORE THAN THIRTY CHARACTERS");
    n.freq_assgn = QStringLiteral("1234.56789012");
    store({n});
    open(0);
    EXPECT_EQ(text("siteName"), n.geo.site_name);
    EXPECT_EQ(text("freq"), QStringLiteral("1234.56789012"));
    type("siteName", QStringLiteral("X"));
    EXPECT_EQ(text("siteName"), n.geo.site_name) << "no typing past the limit";
    retype("dNtcYY", QStringLiteral("12345"));
    EXPECT_EQ(text("dNtcYY"), QStringLiteral("1234"));
    retype("dNtcYY", QStringLiteral("2024"));
    focus("freq");

    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    EXPECT_EQ(ui.messages(), QStringList{"Update No : " + QString::number(gKeys[0]) + " in the database? "});
    const Notice after = stored(gKeys[0]);
    EXPECT_EQ(after.geo.site_name, n.geo.site_name);
    EXPECT_EQ(after.freq_assgn, QStringLiteral("1234.56789012"));
}

TEST_F(T11ScreenTest, RemarksLinesBecomeOneRemarkEach)
{
    store({sampleT11()});
    open(0);
    auto* remarks = w<QPlainTextEdit>("TxtRemarks");
    EXPECT_EQ(remarks->toPlainText(), QStringLiteral("First remark;Second remark"));
    remarks->setFocus();
    QTest::keyClick(remarks, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(remarks, Qt::Key_Return);
    QTest::keyClicks(remarks, QStringLiteral("Third"));
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    EXPECT_EQ(stored(gKeys[0]).rmk_text, QStringLiteral("First remark;Second remark;Third"));
}

// ---------------------------------------------------------------------------------------------
// Commands.

// Item j of every row-6 list is one station: Backspace on the first item of any of them, then
// Update, empties that station's value alone; the stations after it keep theirs.
TEST_F(T11ScreenTest, BackspaceInARowSixListEmptiesThatStationsValueAlone)
{
    const int lists = int(std::size(t11::kRowColumns));
    store(QList<Notice>(lists, sampleT11()));  // eight point stations: row 6 shows 6 to 8
    for (int k = 0; k < lists; ++k) {
        const QByteArray list = t11::RowControl(t11::kRowColumns[k], 6).toLatin1();
        open(k);
        const Notice before = stored(gKeys[k]);
        focus(list.constData());
        QTest::keyClick(w(list.constData()), Qt::Key_Backspace);
        EXPECT_TRUE(w<ListCombo>(list.constData())->currentText().isEmpty()) << list.constData();
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        click("ButtonUpdate");
        Notice expected = before;
        ReceivingRowValue(expected.ant[0].stn[5], k).clear();
        EXPECT_EQ(noticeDiff(unstamped(stored(gKeys[k]), before), expected), QStringList()) << list.constData();
        EXPECT_EQ(ui.messages().size(), k + 1) << "only the update question, for " << list.constData();
        screen.reset();
    }
}

// A value typed in a list and not appended is the operator's entry for Update and for a section
// step: appended through the list's checks, or refused as on Enter with nothing stored.
TEST_F(T11ScreenTest, AValueTypedInAListIsStoredByUpdateOrRefused)
{
    Notice five = sampleT11();
    five.call_sign[5].clear();
    store({five});
    const QString question = UpdateQuestion(gKeys[0]);
    open(0);
    const Notice before = stored(gKeys[0]);

    // A list entered and left untouched appends nothing.
    focus("callSign");
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    EXPECT_EQ(unstamped(stored(gKeys[0]), before), before);

    // Refused as on Enter: the message, the text kept, the focus back, no update question.
    retype("callSign", QStringLiteral("elevenchars"));
    ui.ok();
    click("ButtonUpdate");
    EXPECT_EQ(ui.messages().last(), QStringLiteral("Max 10 characters"));
    EXPECT_EQ(focused(), w("callSign"));
    EXPECT_EQ(w<ListCombo>("callSign")->currentText(), QStringLiteral("elevenchars"));
    EXPECT_EQ(unstamped(stored(gKeys[0]), before), before);

    retype("callSign", QStringLiteral("newcall"));
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    Notice expected = before;
    expected.call_sign[5] = QStringLiteral("NEWCALL");
    EXPECT_EQ(noticeDiff(unstamped(stored(gKeys[0]), before), expected), QStringList());

    // A section step takes a row-6 value typed there as a new station, which Update stores.
    retype("Rsite6", QStringLiteral("new site"));
    click("ButtonNextAnt");
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("2"));
    click("ButtonPrevAnt");
    EXPECT_EQ(w<ListCombo>("Rsite6")->itemText(3), QStringLiteral("NEW SITE"));
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    const Notice after = stored(gKeys[0]);
    EXPECT_EQ(after.ant[0].stn[8].geo.site_name, QStringLiteral("NEW SITE"));
    EXPECT_EQ(after.ant[0].stn[8].geo.geo_type, QStringLiteral("POINT"));
    EXPECT_EQ(ui.messages().count(question), 3) << qPrintable(ui.messages().join(u'\n'));
}

// Choosing the other receiving kind while the rows show stations is refused with a message on
// Update, and nothing is stored: no station, site name, country or noise temperature is lost.
TEST_F(T11ScreenTest, AChangeOfReceivingKindNeverDropsStations)
{
    store({sampleT11(), sampleT11()});
    const struct {
        int pos;
        int section;
        const char* option;
        const char* back;
    } cases[] = {{0, 1, "multipt", "Rpoint"}, {1, 2, "Rpoint", "multipt"}};
    for (const auto& c : cases) {
        open(c.pos);
        const Notice before = stored(gKeys[c.pos]);
        if (c.section == 2)
            click("ButtonNextAnt");
        click(c.option);
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        ui.ok();
        click("ButtonUpdate");
        EXPECT_EQ(ui.messages().last(), QLatin1String(t11::kMsgEmptyRowsFirst)) << c.option;
        EXPECT_EQ(focused(), w(c.back)) << c.option;
        EXPECT_FALSE(gDBChanged) << c.option;
        EXPECT_EQ(stored(gKeys[c.pos]), before) << c.option;
        screen.reset();
    }
}

// A noise temperature typed into a row that shows no station places no station: Update refuses
// it with what a receiving station needs, the focus on the noise box, and stores nothing; with
// a site name beside it the row is a station.
TEST_F(T11ScreenTest, ANoiseTemperatureAloneIsRefusedWithWhatAStationNeeds)
{
    store({sampleT11()});
    const struct {
        const char* box;
        bool enter;  // the row-6 list: appended with Enter first
    } cases[] = {{"noisTmp2", false}, {"noisTmp3", false}, {"noisTmp5", false}, {"noisTmp6", true}};
    const Notice before = stored(gKeys[0]);
    for (const auto& c : cases) {
        open(0);
        click("ButtonNextAnt");
        click("ButtonNextAnt");
        ASSERT_EQ(text("TxtAntennaCnt"), QStringLiteral("3")) << "a section without stations";
        retype(c.box, QStringLiteral("444"));
        if (c.enter) {
            QTest::keyClick(w(c.box), Qt::Key_Return);
            EXPECT_EQ(w<ListCombo>(c.box)->itemText(0), QStringLiteral("444"));
        }
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        ui.ok();
        click("ButtonUpdate");
        EXPECT_EQ(ui.messages().last(), QLatin1String(t11::kMsgNoiseAlone)) << c.box;
        EXPECT_EQ(focused(), w(c.box)) << c.box;
        EXPECT_FALSE(gDBChanged) << c.box;
        EXPECT_EQ(stored(gKeys[0]), before) << c.box;
        screen.reset();
    }

    open(0);
    click("ButtonNextAnt");
    click("ButtonNextAnt");
    retype("noisTmp3", QStringLiteral("444"));
    retype("Rsite3", QStringLiteral("RX"));
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    const NtcStation stn = stored(gKeys[0]).ant[2].stn[0];  // read back closed up
    EXPECT_EQ(stn.noise_temp, QStringLiteral("444"));
    EXPECT_EQ(stn.geo.site_name, QStringLiteral("RX"));
}

// The refusal's own way out: the rows of the multipoint station emptied and updated, the station
// goes, and Points can then be chosen and filled, on the same screen and on a reopened one.
TEST_F(T11ScreenTest, AMultipointStationEmptiedAndUpdatedGoesAndPointsCanBeChosen)
{
    store({sampleT11(), sampleT11()});
    const auto emptyTheRows = [&] {
        for (int row = 1; row < t11::kRows; ++row) {
            for (int c = 2; c < 11; ++c)
                retype(t11::RowControl(t11::kRowColumns[c], row).toLatin1().constData(), QString());
        }
        for (int c = 2; c < 10; ++c) {
            const QByteArray list = t11::RowControl(t11::kRowColumns[c], t11::kRows).toLatin1();
            focus(list.constData());
            QTest::keyClick(w(list.constData()), Qt::Key_Backspace);
        }
    };
    for (const bool reopened : {false, true}) {
        const int pos = reopened ? 1 : 0;
        open(pos);
        click("ButtonNextAnt");
        ASSERT_TRUE(w<QRadioButton>("multipt")->isChecked());
        click("Rpoint");
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        ui.ok();
        click("ButtonUpdate");
        ASSERT_EQ(ui.messages().last(), QLatin1String(t11::kMsgEmptyRowsFirst));

        // As the message says: the rows of the kind shown emptied, then Update.
        click("multipt");
        emptyTheRows();
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        click("ButtonUpdate");
        Notice after = stored(gKeys[pos]);
        EXPECT_FALSE(after.ant[1].stn[0].isSet) << "the emptied multipoint station goes";
        EXPECT_TRUE(after.ant[1].isSet) << "its antenna boxes keep the section";
        if (reopened) {
            screen.reset();
            open(pos);
            click("ButtonNextAnt");
        }
        const int messages = int(ui.messages().size());
        click("Rpoint");
        retype("Rsite1", QStringLiteral("NEW RX"));
        retype("RDeg1", QStringLiteral("007"));
        ui.dialogs.answerMessage(MsgAnswer::Yes);
        click("ButtonUpdate");
        EXPECT_EQ(ui.messages().size(), messages + 1) << "only the update question: "
                                                      << qPrintable(ui.messages().join(u'\n'));
        after = stored(gKeys[pos]);
        EXPECT_EQ(after.ant[1].stn[0].geo.geo_type, QStringLiteral("POINT"));
        EXPECT_EQ(after.ant[1].stn[0].geo.site_name, QStringLiteral("NEW RX"));
        EXPECT_EQ(after.ant[1].stn[0].geo.pt[0].long_deg, QStringLiteral("007"));
        screen.reset();
    }
}

TEST_F(T11ScreenTest, AntennaSectionsStepAndAreStoredTogether)
{
    store({sampleT11()});
    open(0);
    auto* next = w<QPushButton>("ButtonNextAnt");
    auto* prev = w<QPushButton>("ButtonPrevAnt");
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_TRUE(w<LimitedLineEdit>("TxtAntennaCnt")->isReadOnly());
    retype("azmMax", QStringLiteral("45"));
    click("ButtonNextAnt");
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("2"));
    EXPECT_TRUE(w<QRadioButton>("multipt")->isChecked());
    EXPECT_EQ(text("azmMax"), QStringLiteral("180"));
    click("ButtonNextAnt");
    EXPECT_EQ(text("TxtAntennaCnt"), QStringLiteral("3"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(w<QRadioButton>("Rpoint")->isChecked());
    click("ButtonPrevAnt");
    click("ButtonPrevAnt");
    EXPECT_EQ(text("azmMax"), QStringLiteral("45"));

    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    const Notice after = stored(gKeys[0]);
    EXPECT_EQ(after.ant[0].azm_max_e, QStringLiteral("45"));
    EXPECT_EQ(after.ant[1].stn[0].geo.geo_type, QStringLiteral("MULTIPOINT"));
    EXPECT_TRUE(after.ant[2].isSet);
}

TEST_F(T11ScreenTest, DeleteMarksTheKeyAndMovesOn)
{
    Notice other = sampleT11();
    other.adm = QStringLiteral("D");
    store({sampleT11(), sampleT11(), other});
    gKeys[1] = kRemovedKey;  // deleted earlier
    open(2);
    EXPECT_TRUE(w<QPushButton>("ButtonPrevNtc")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("ButtonNextNtc")->isEnabled());
    const qint32 key = gZarnoKey;

    ui.dialogs.answerMessage(MsgAnswer::No);
    click("ButtonDelete");
    EXPECT_EQ(ui.dialogs.transcript().last(),
              "message: Delete notice from database | Delete No : " + QString::number(key) + " from the database? ");
    EXPECT_FALSE(stored(key).adm.isEmpty());

    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonDelete");
    EXPECT_TRUE(gDBChanged);
    EXPECT_TRUE(stored(key).adm.isEmpty());
    EXPECT_EQ(gKeys[2], kRemovedKey);
    EXPECT_EQ(gKeyPos, 0) << "the nearest earlier undeleted notice";
    EXPECT_EQ(text("TxtZarnokey"), QString::number(gKeys[0]));
    EXPECT_EQ(text("nAdm"), QStringLiteral("F"));
    EXPECT_TRUE(w<QPushButton>("ButtonUpdate")->isEnabled());

    // Deleting the only notice left closes the screen.
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonDelete");
    EXPECT_EQ(gKeys[0], kRemovedKey);
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(T11ScreenTest, ADatabaseThatCannotBeOpenedStopsEveryCommand)
{
    store({sampleT11(), sampleT11()});
    open(0);
    const qint32 key = gZarnoKey;
    screen->setProperty(kCurrPathProperty, dir.filePath(QStringLiteral("gone.mdb")));

    ui.dialogs.answerMessage(MsgAnswer::Yes);
    ui.ok();  // the database's own message
    click("ButtonUpdate");
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    ui.ok();
    click("ButtonDelete");
    EXPECT_EQ(ui.messages().size(), 4);
    EXPECT_FALSE(gDBChanged);
    EXPECT_EQ(gKeys[0], key) << "not marked";
    EXPECT_TRUE(screen->isVisible());

    // Stepping reads nothing: the notice shown stays, and Update and Delete wait for one.
    ui.ok(2);
    click("ButtonNextNtc");
    EXPECT_EQ(ui.messages().last(), QStringLiteral("No notice - This should not happen"));
    EXPECT_EQ(text("nAdm"), QStringLiteral("F"));
    EXPECT_FALSE(w<QPushButton>("ButtonUpdate")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("ButtonDelete")->isEnabled());
}

TEST_F(T11ScreenTest, AFailedRemovalLeavesTheKeyAndTheScreen)
{
    store({sampleT11(), sampleT11()});
    open(0);
    const qint32 key = gZarnoKey;
    {
        // Removed behind the screen's back: the removal finds no notice.
        QString db;
        ASSERT_TRUE(OpenDB(false, path, db));
        QString ws;
        ASSERT_TRUE(RemoveNtcFromDB(key, ws, db).ok);
        CloseDB(db);
    }
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    ui.ok();  // the database's own error message
    click("ButtonDelete");
    EXPECT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(gKeys[0], key) << "not marked";
    EXPECT_EQ(gKeyPos, 0);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(text("TxtZarnokey"), QString::number(key));
}

TEST_F(T11ScreenTest, SteppingOntoNoticesOfEveryKind)
{
    Notice t15 = sampleT11();
    t15.notice_typ = QStringLiteral("T15");
    Notice t13 = sampleT11();
    t13.notice_typ = QStringLiteral("T13");
    t13.stn_type = QStringLiteral("RX");
    Notice second = sampleT11();
    second.adm = QStringLiteral("D");
    store({sampleT11(), t15, second, t13});
    gKeys.insert(2, 999999);  // a key the database does not know
    gKeyCount = int(gKeys.size());
    open(0);

    // A type without a screen: the boxes stay, the key moves, Update and Delete go off.
    ui.ok();
    click("ButtonNextNtc");
    EXPECT_EQ(ui.dialogs.transcript(), (QStringList{"busy", "beep", "message: Krem_Nalt | Sorry, screens aren't ready yet!!"}));
    EXPECT_EQ(gKeyPos, 1);
    EXPECT_EQ(text("TxtZarnokey"), QString::number(gKeys[1]));
    EXPECT_EQ(text("nAdm"), QStringLiteral("F"));
    EXPECT_FALSE(w<QPushButton>("ButtonUpdate")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("ButtonDelete")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("ButtonNextAnt")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("ButtonPrevNtc")->isEnabled());

    // A key with no notice.
    ui.dialogs.clearTranscript();
    ui.ok();
    click("ButtonNextNtc");
    EXPECT_EQ(ui.messages(), QStringList{"No notice - This should not happen"});
    EXPECT_FALSE(w<QPushButton>("ButtonUpdate")->isEnabled());

    // A T11 notice again: shown, and the commands are back.
    click("ButtonNextNtc");
    EXPECT_EQ(text("nAdm"), QStringLiteral("D"));
    EXPECT_TRUE(w<QPushButton>("ButtonUpdate")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("ButtonNextAnt")->isEnabled());

    // A T13 notice while no T13 screen exists: the same message as an unknown type.
    ui.ok();
    click("ButtonNextNtc");
    EXPECT_EQ(ui.messages().last(), QStringLiteral("Sorry, screens aren't ready yet!!"));
    EXPECT_TRUE(screen->isVisible());

    // With a T13 screen: this screen records the type and closes for it.
    RegisterScreenFactory(QStringLiteral("T13"), [](QWidget* parent) { return new QDialog(parent); });
    click("ButtonPrevNtc");
    click("ButtonNextNtc");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->property(kNextTypeProperty).toString(), QStringLiteral("T13"));
    EXPECT_EQ(screen->result(), int(QDialog::Accepted));
}

TEST_F(T11ScreenTest, TheMainWindowsLoopShowsTheNextScreenOnce)
{
    Notice t13 = sampleT11();
    t13.notice_typ = QStringLiteral("T13");
    t13.stn_type = QStringLiteral("RX");
    store({sampleT11(), t13});
    gKeyPos = 0;
    gZarnoKey = gKeys[0];
    gNotice = stored(gZarnoKey);
    RegisterT11Screen();
    int t13Shown = 0;
    RegisterScreenFactory(QStringLiteral("T13"), [&](QWidget* parent) {
        ++t13Shown;
        auto* d = new QDialog(parent);
        d->setObjectName(QStringLiteral("T13Screen"));
        return d;
    });
    ui.dialogs.answerModal([](QDialog& d) {
        EXPECT_EQ(d.property(kCurrPathProperty).toString().isEmpty(), false);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("ButtonNextNtc")), Qt::LeftButton);
    });
    ui.dialogs.answerModal([](QDialog& d) { d.accept(); });
    EXPECT_TRUE(RunNoticeScreens(QStringLiteral("T11"), path, nullptr));
    EXPECT_EQ(t13Shown, 1);
    EXPECT_EQ(gZarnoKey, gKeys[1]);
    EXPECT_EQ(gNotice.notice_typ, QStringLiteral("T13"));
}

TEST_F(T11ScreenTest, CloseEndsTheScreenWithoutStoringOrChecking)
{
    store({sampleT11()});
    open(0);
    const Notice before = stored(gKeys[0]);
    retype("ophhFr", QStringLiteral("2401"));  // would be refused when left for another box
    click("ButtonCancel");
    EXPECT_TRUE(ui.dialogs.transcript().isEmpty());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->property(kNextTypeProperty).toString(), QString());
    EXPECT_EQ(stored(gKeys[0]), before);
}

} // namespace
} // namespace kn::test
