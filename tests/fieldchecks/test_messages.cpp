/*
 * Checks how message boxes are built from a style and the global language code, and how field
 * checks use them. DialogSpy records each box instead of showing it: `shown` holds the title,
 * text, icon and buttons, and `calls` holds the beeps and messages in order. ShowMessage and
 * LanguageMessage each add one entry. RunFieldCheck and a FieldCheckTable beep and then show the
 * failing check's message, and add nothing when the check passes.
 */
#include "dialog_spy.h"
#include "fieldchecks/control_checks.h"
#include "fieldchecks/messages.h"
#include "records/globals.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

using namespace kn;
using kn::test::DialogSpy;
using kn::test::ShownMessage;

namespace {

class MessageStyles : public ::testing::Test {
protected:
    // Globals are reset on both sides because tests set gLanguage to "F", so a later test would
    // otherwise see French messages.
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
    // Tests clear `shown` or `calls` before each case, so the size checks count only that case.
    DialogSpy spy;
};

const QString kProgram = QString::fromLatin1(kProgramTitle);

} // namespace

TEST_F(MessageStyles, TitleTextAndIconFollowTheStyleAndTheLanguageCode)
{
    const QString en = kMsgDayRange;
    const QString fr = QStringLiteral("La valeur doit être entre [1,31]");
    // Plain always uses the program title and no icon. ErrorTitle always uses "Error". Language
    // translates title and text only for upper-case "F": "f", "S" and "X" stay in English.
    // LanguageTitle with "F" translates the title only, giving "Erreur" above English text.
    const struct {
        MessageStyle style;
        const char* code;
        QString title;
        QString text;
        MsgIcon icon;
    } cases[] = {
        {MessageStyle::Plain, "", kProgram, en, MsgIcon::None},
        {MessageStyle::Plain, "F", kProgram, en, MsgIcon::None},
        {MessageStyle::ErrorTitle, "", "Error", en, MsgIcon::Warning},
        {MessageStyle::ErrorTitle, "F", "Error", en, MsgIcon::Warning},
        {MessageStyle::Language, "", "Error", en, MsgIcon::Warning},
        {MessageStyle::Language, "F", "Erreur", fr, MsgIcon::Warning},
        {MessageStyle::Language, "f", "Error", en, MsgIcon::Warning},
        {MessageStyle::Language, "S", "Error", en, MsgIcon::Warning},  // never an empty box
        {MessageStyle::Language, "s", "Error", en, MsgIcon::Warning},
        {MessageStyle::Language, "X", "Error", en, MsgIcon::Warning},
        {MessageStyle::LanguageTitle, "", "Error", en, MsgIcon::Warning},
        {MessageStyle::LanguageTitle, "F", "Erreur", en, MsgIcon::Warning},
        {MessageStyle::LanguageTitle, "S", "Error", en, MsgIcon::Warning},
    };
    for (const auto& c : cases) {
        gLanguage = QString::fromLatin1(c.code);
        spy.shown.clear();
        ShowMessage(c.style, en);
        // ASSERT rather than EXPECT, so that shown[0] below is never read from an empty list.
        ASSERT_EQ(spy.shown.size(), 1);
        EXPECT_EQ(spy.shown[0], (ShownMessage{c.title, c.text, c.icon, MsgButtons::Ok}))
            << int(c.style) << " code '" << c.code << "': " << spy.shown[0].title.toStdString() << " | "
            << spy.shown[0].text.toStdString();
    }
}

TEST_F(MessageStyles, EveryFieldMessageHasItsFrenchText)
{
    const struct {
        const char* en;
        const char* fr;
    } pairs[] = {
        {"Value must be numerical", "La valeur doit être numerique"},
        {"Value must have only characters", "Seul les caractères sont acceptés"},
        {"Value should be between [1,31]", "La valeur doit être entre [1,31]"},
        {"Value should be between [1,12]", "La valeur doit être entre [1,12]"},
        {"The year must be entered as YYYY", "L'année doit avoir ce format YYYY"},
        {"Value must be between [0,180]", "La valeur doit être entre [0,180]"},
        {"Value must be between [0,90]", "La valeur doit être entre [0,90]"},
        {"Value must be between [0,59]", "La valeur doit être entre [0,59]"},
        {"Value can only be ND or D", "La valeur doit être ND ou D"},
        {"Value can only be A, B or C", "La valeur doit être A, B ou C"},
        {"Value can only be E or W", "La valeur doit être E ou W"},
        {"Value can only be N or S", "La valeur doit être N ou S"},
    };
    // "F" is the only code the table above turns to French.
    gLanguage = "F";
    for (const auto& p : pairs) {
        spy.shown.clear();
        LanguageMessage(QString::fromUtf8(p.en));
        ASSERT_EQ(spy.shown.size(), 1);
        EXPECT_EQ(spy.shown[0].text, QString::fromUtf8(p.fr)) << p.en;
    }
    // A text with no French form is shown in English rather than not at all.
    spy.shown.clear();
    // The trailing space is part of the text, and the expected text keeps it unchanged.
    LanguageMessage("Value can only be K, M or G ");
    // value(0) yields an empty ShownMessage when nothing was shown, so the test fails instead of
    // reading past the end.
    EXPECT_EQ(spy.shown.value(0).text, QStringLiteral("Value can only be K, M or G "));
}

TEST_F(MessageStyles, AFailedFieldCheckBeepsThenShowsItsMessage)
{
    const FieldCheck longitude{NumberTest(IsValidLongDeg), MessageStyle::ErrorTitle, kMsgLongDegRange};
    // With "" and "180" nothing is beeped or shown; 180 is the top of the range this check
    // accepts.
    EXPECT_TRUE(RunFieldCheck(longitude, ""));  // an empty field is not checked
    EXPECT_TRUE(RunFieldCheck(longitude, "180"));
    EXPECT_TRUE(spy.calls.isEmpty());

    // "4e4" and "9e99" do not fit 16 bits: refused with the field's usual message.
    for (const char* text : {"181", "4e4", "9e99", "-1"}) {
        spy.calls.clear();
        spy.shown.clear();
        EXPECT_FALSE(RunFieldCheck(longitude, QString::fromLatin1(text))) << text;
        // The beep comes before the message, and each failing text produces exactly one of each.
        EXPECT_EQ(spy.calls, QStringList({"beep", "message"})) << text;
        EXPECT_EQ(spy.shown.value(0), (ShownMessage{"Error", kMsgLongDegRange, MsgIcon::Warning, MsgButtons::Ok}))
            << text;
    }
}

TEST_F(MessageStyles, AScreenChecksAControlByItsName)
{
    gLanguage = "F";
    FieldCheckTable checks;
    // add returns the table, so calls chain. The two RDeg1 checks run in the order they were
    // added.
    checks.add("RDeg1", {[](const QString& t) { return !t.contains('x'); }, MessageStyle::ErrorTitle, kMsgNumerical})
        .add("RDeg1", {NumberTest(IsValidLongDeg), MessageStyle::ErrorTitle, kMsgLongDegRange})
        .add("EW", {TextTest(IsValidEastWest), MessageStyle::Language, kMsgEastWest});

    QDialog form;
    auto* deg = new QLineEdit(&form);
    deg->setObjectName("RDeg1");
    auto* ew = new QComboBox(&form);
    ew->setObjectName("EW");
    ew->setEditable(true);
    auto* other = new QLineEdit(&form);
    other->setObjectName("freq");
    other->setText("anything");

    EXPECT_TRUE(checks.has("RDeg1"));
    EXPECT_FALSE(checks.has("freq"));
    // A control with no entry in the table passes without a message.
    EXPECT_TRUE(checks.check(*other));

    const struct {
        const char* text;
        bool ok;
        const char* message;
    } degCases[] = {{"12", true, ""}, {"12x", false, kMsgNumerical}, {"200", false, kMsgLongDegRange}};
    for (const auto& c : degCases) {
        spy.shown.clear();
        deg->setText(c.text);
        EXPECT_EQ(checks.check(*deg), c.ok) << c.text;
        ASSERT_EQ(spy.shown.size(), c.ok ? 0 : 1) << "the first failure stops the checks: " << c.text;
        if (!c.ok) {
            EXPECT_EQ(spy.shown[0].text, QString::fromLatin1(c.message));
        }
    }

    spy.shown.clear();
    // A combo box is checked by its edit text. "X" fails, and the Language style with "F" gives a
    // French title and text.
    ew->setEditText("X");
    EXPECT_FALSE(checks.check(*ew));
    EXPECT_EQ(spy.shown.value(0), (ShownMessage{"Erreur", "La valeur doit être E ou W", MsgIcon::Warning, MsgButtons::Ok}));
    ew->setEditText("w");
    // Lower-case "w" is accepted.
    EXPECT_TRUE(checks.check(*ew));
}
