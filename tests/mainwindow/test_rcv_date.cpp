/*
 * Tests the date-of-reception dialog RcvDate by typing and clicking as an operator does. The
 * fixture builds the dialog over a QString that the dialog writes back to. It then shows the
 * dialog and finds its three boxes and OK by object name. The type helper moves focus with the Tab
 * reason, so leaving a box runs its check. MainWindowTest's script answers each beep and message
 * box and records them in a transcript that the tests compare.
 */
#include "mainwindow/rcv_date.h"
#include "mw_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kn;
using namespace kn::test;

namespace {
class RcvDateTest : public MainWindowTest {
protected:
    RcvDateTest() : dialog(dateRcv)
    {
        dialog.show();
        dialog.activateWindow();
        // EXPECT rather than ASSERT because a constructor cannot return early; the focus checks
        // that follow need the window active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        day = dialog.findChild<QLineEdit*>("TxtDay");
        month = dialog.findChild<QLineEdit*>("TxtMonth");
        year = dialog.findChild<QLineEdit*>("TxtYear");
        ok = dialog.findChild<QPushButton*>("ButtonOK");
    }
    // gLanguage is global, so a language a test sets would otherwise carry into the tests after
    // it.
    ~RcvDateTest() override { gLanguage.clear(); }

    // Types into a box and leaves it for the next one, as Tab does.
    void type(QLineEdit* box, const QString& text, QWidget* next)
    {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, text);
        next->setFocus(Qt::TabFocusReason);
    }

    // Declared before dialog so it is built first: the dialog is constructed over this string, and
    // the tests read back what it writes there.
    QString dateRcv = QStringLiteral("old");
    RcvDate dialog;
    QLineEdit* day = nullptr;
    QLineEdit* month = nullptr;
    QLineEdit* year = nullptr;
    QPushButton* ok = nullptr;
};
} // namespace

TEST_F(RcvDateTest, OkGivesTheDateAsTyped)
{
    EXPECT_EQ(dialog.focusWidget(), day);
    type(day, "7", month);
    type(month, "3", year);
    type(year, "2002", ok);
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Day 7, month 3 and year 2002 come out as year-month-day with no zero padding.
    EXPECT_EQ(dateRcv, "2002-3-7");
    EXPECT_TRUE(script.transcript().isEmpty());
}

TEST_F(RcvDateTest, LeavingABoxWithABadValueRefusesIt)
{
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"TxtDay", "32", "message: Error | Value should be between [1,31]"},
        {"TxtMonth", "13", "message: Error | Value should be between [1,12]"},
        {"TxtYear", "02", "message: Error | The year must be entered as YYYY"},
        {"TxtYear", "1949", "message: Error | Invalid year in date of bringing to use (2c)"},
        {"TxtYear", "2031", "message: Error | Invalid year in date of bringing to use (2c)"},
        {"TxtYear", "9e99", "message: Error | Invalid year in date of bringing to use (2c)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        script.clearTranscript();
        auto* box = dialog.findChild<QLineEdit*>(c.box);
        box->clear();
        script.answerMessage();
        // The focus must go to a different box, or nothing is left: a day box hands over to month,
        // any other box to day.
        type(box, c.text, box == day ? month : day);
        EXPECT_EQ(script.transcript(), QStringList({"beep", c.message}));
        // After refusing, the dialog puts the focus back on the box.
        EXPECT_EQ(dialog.focusWidget(), box);  // the focus is back on the box
        EXPECT_EQ(box->text(), c.text);        // which keeps what was typed
        box->clear();
    }
    EXPECT_TRUE(script.done());
}

TEST_F(RcvDateTest, FrenchMessagesUnderTheFrenchLanguageCode)
{
    gLanguage = QStringLiteral("F");
    script.answerMessage().answerMessage();
    type(day, "0", month);
    // Emptied so that when the focus leaves day again, at the next step, no second day message
    // comes; one answered box is queued for each expected message.
    day->clear();
    type(year, "19", month);
    EXPECT_EQ(script.messages(),
              QStringList({"La valeur doit être entre [1,31]", "L'année doit avoir ce format YYYY"}));
    EXPECT_TRUE(script.transcript().contains("message: Erreur | La valeur doit être entre [1,31]"));
}

TEST_F(RcvDateTest, OkFollowsTheBoxLeftLast)
{
    type(day, "", month);
    // OK's enabled state follows only the box left last: empty day disables it, month 5 enables
    // it, and empty year disables it again.
    EXPECT_FALSE(ok->isEnabled());
    type(month, "5", year);
    EXPECT_TRUE(ok->isEnabled());
    type(year, "", day);
    EXPECT_FALSE(ok->isEnabled());
}

// OK takes only a whole date of the calendar; what it refuses keeps the dialog open.
TEST_F(RcvDateTest, OkRefusesAnIncompleteOrImpossibleDate)
{
    struct Case {
        const char *d, *m, *y;
        QStringList transcript;
    };
    const QList<Case> cases = {
        {"", "", "", {"message: Krem_Nalt | Please enter the date of reception"}},
        {"", "5", "", {"beep", "message: Krem_Nalt | Please enter the date of reception"}},
        {"32", "1", "2002", {"beep", "message: Error | Value should be between [1,31]"}},
        {"31", "2", "2002", {"beep", "message: Krem_Nalt | The date of reception is not a valid date"}},
        {"1a", "2", "2002", {"beep", "message: Krem_Nalt | The date of reception is not a valid date"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        day->setText(c.d);
        month->setText(c.m);
        year->setText(c.y);
        script.clearTranscript();
        script.answerMessage();
        ok->click();
        EXPECT_EQ(script.transcript(), c.transcript);
        EXPECT_TRUE(dialog.isVisible());
        // A refused OK leaves the bound string as the fixture set it.
        EXPECT_EQ(dateRcv, "old");
    }
}

TEST_F(RcvDateTest, CancelEscapeAndTheFrameAllCancel)
{
    dialog.findChild<QPushButton*>("ButtonCancel")->click();
    // Cancel writes an empty string back.
    EXPECT_EQ(dateRcv, "");

    QString second = QStringLiteral("2002-3-7");
    // A fresh dialog for each route, since the first one is already closed.
    RcvDate viaEscape(second);
    viaEscape.show();
    QTest::keyClick(&viaEscape, Qt::Key_Escape);
    EXPECT_EQ(second, "");

    QString third = QStringLiteral("2002-3-7");
    RcvDate viaFrame(third);
    viaFrame.show();
    viaFrame.close();
    EXPECT_EQ(third, "");
}

// Enter presses OK from any box; the value typed last is checked although its box was never
// left, and a refused value keeps the dialog open.
TEST_F(RcvDateTest, EnterConfirmsFromAnyBox)
{
    script.answerMessage();
    QTest::keyClicks(day, "32");
    // The day box is never left, yet Return still checks its 32 and keeps the dialog open.
    QTest::keyClick(day, Qt::Key_Return);
    EXPECT_EQ(script.transcript(), QStringList({"beep", "message: Error | Value should be between [1,31]"}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), day);

    day->clear();
    type(day, "7", month);
    type(month, "3", year);
    script.clearTranscript();
    script.answerMessage();
    QTest::keyClicks(year, "02");
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_EQ(script.transcript(), QStringList({"beep", "message: Error | The year must be entered as YYYY"}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dateRcv, "old");

    year->clear();
    QTest::keyClicks(year, "2002");
    // Keypad Enter confirms like Return.
    QTest::keyClick(year, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dateRcv, "2002-3-7");
    EXPECT_TRUE(script.done());
}
