// The T11 screen's field checks and list editing as data, run without widgets. The message
// styles are told apart under the French language code: ErrorTitleMessage stays English under
// "Error", LanguageMessage shows French under "Erreur", LanguageTitleMessage English under
// "Erreur", PlainMessage has the program's title.

#include "screen_test_support.h"
#include "screens/common/field_rules.h"
#include "screens/t11/t11_checks.h"

namespace kn::test {
namespace {

using namespace kn::t11;

// Sets gLanguage to "F" for as long as the guard lives. The destructor clears it to empty rather
// than restoring an earlier value, so later tests run with no language code.
struct FrenchLanguage {
    FrenchLanguage() { gLanguage = QStringLiteral("F"); }
    ~FrenchLanguage() { gLanguage.clear(); }
};

TEST(NumericText, StrictDecimalNumbers)
{
    // Too small for a double is still a number (zero); too large is none.
    for (const char* yes : {"12", " 12 ", "-1.5", ".5", "1.", "1e5", "+1E-3", "007", "2.5e-400"})
        EXPECT_TRUE(IsNumericText(QLatin1String(yes))) << yes;
    // Each rejected text lacks a digit on one side of the exponent, has a second separator, a
    // comma or a hexadecimal prefix, has trailing or embedded text, or overflows a double.
    for (const char* no : {"", " ", ".", "e5", "1e", "1,5", "0x10", "&H10", "1 2", "12abc", "1e999",
                           "1.5e999", "-2.5E400", "1.2.3"})
        EXPECT_FALSE(IsNumericText(QLatin1String(no))) << no;
}

// One departure from a box: the key into BoxChecks(), the text typed, the multipoint option, and
// the outcome expected from RunDeparture plus what the scripted dialogs record.
struct BoxCase {
    const char* box;
    const char* typed;
    // Copied into CheckContext::multipoint. Only the Rctry3 and Rsite2 cases set it.
    bool multipoint;
    const char* text;     // the box afterwards
    const char* message;  // "title | text", "" for none
    // Counted apart from the message, because the two do not always go together. For example,
    // stnCls "FB" shows a message, empties the box and gives no beep.
    int beeps;
    const char* focus;    // "" = none when passed, the box itself when refused
};

TEST(BoxChecks, EachFamilyAndStyle)
{
    // The first cases under the French code show whether a check answers in French, in English
    // under "Erreur", or under the program's title. Compare dNtcYY "26" with trgOphhFr "2401".
    const BoxCase cases[] = {
        {"deg", "007", false, "007", "", 0, ""},
        {"deg", "7", false, "7", "Erreur | The longitude degrees must be entered as DDD", 1, ""},
        {"deg", "181", false, "181", "Erreur | La valeur doit être entre [0,180]", 1, ""},
        {"deg", "1x2", false, "1x2", "Erreur | La valeur doit être numerique", 1, ""},
        {"deg", "1e5", false, "1e5", "Erreur | La valeur doit être entre [0,180]", 1, ""},
        {"trgMin", "59.4", false, "59.4", "", 0, ""},
        {"trgMin", "59.5", false, "59.5", "Error | Value must be between [0,59]", 1, ""},
        {"trgDeg", "-5", false, "-5", "Error | Value must be between [0,180]", 1, ""},
        {"dNtcDD", "5x", false, "5x", "", 0, ""},
        {"dNtcDD", ".5", false, ".5", "Erreur | La valeur doit être entre [1,31]", 1, ""},
        {"dNtcDD", "1.", false, "1.", "", 0, ""},
        {"dUseMM", "13", false, "13", "Erreur | La valeur doit être entre [1,12]", 1, ""},
        {"dNtcYY", "2024", false, "2024", "", 0, ""},
        {"dNtcYY", "2028", false, "2028", "Erreur | Invalid year in date of notice", 1, ""},
        {"dNtcYY", "26", false, "26", "Erreur | L'année doit avoir ce format YYYY", 1, ""},
        {"dNtcYY", "9e99", false, "9e99", "Erreur | Invalid year in date of notice", 1, ""},
        {"dUseYY", "1949", false, "1949", "Erreur | Invalid year in date of bringing to use (2c)", 1, ""},
        {"dUseYY", "2031", false, "2031", "", 0, ""},
        {"stnCls", "fx", false, "FX", "", 0, ""},
        {"stnCls", "FB", false, "", "Error | Only value permitted for T11 notices is FX", 0, ""},
        {"Units1", "m", false, "M", "", 0, ""},
        {"Units1", "x", false, "X", "Error | Value can only be k, M or G ", 1, ""},
        {"Unit", "x", false, "X", "Error | Value can only be K, M or G ", 1, ""},
        {"trgOphhFr", "2401", false, "2401", "Krem_Nalt | Value must be between 0000 and 2400", 1, ""},
        {"trgOphhFr", "12:30", false, "12:30", "Error | Value must be numerical", 1, ""},
        {"ophhTo", "0075", false, "0075", "", 0, ""},
        {"ophhTo", "2401", false, "2401", "Error | Value must be between 0000 and 2400", 1, ""},
        {"trgOpCls", "d", false, "D", "Error | Value can only be A B or C", 1, ""},
        {"clsOp", "d", false, "D", "Erreur | La valeur doit être A, B ou C", 1, ""},
        {"cAdm5", "", false, "", "", 0, "opAgcy"},
        {"cAdm12", "f1", false, "F1", "Erreur | Seul les caractères sont acceptés", 1, ""},
        {"Rctry3", "f1", true, "", "Krem_Nalt | 5a and 5b should be blank with option Multipoint", 1, "RDeg3"},
        {"Rctry3", "f1", false, "F1", "Error | Value must have only characters", 1, ""},
        {"Rsite2", "abc1", false, "ABC1", "", 0, ""},
        {"Rsite2", "", true, "", "", 0, ""},
        {"RLdeg4", "91", false, "91", "Error | Value must be between [0,90]", 1, ""},
        {"RNS1", "e", false, "E", "Error | Value can only be N or S", 1, ""},
        {"REW1", "e", false, "E", "", 0, ""},
        {"ctry", "f r", false, "F R", "", 0, ""},
        {"nAdm", "F1", false, "F1", "Error | Value must have only characters", 1, ""},
        {"EW", "q", false, "Q", "Error | Value can only be E or W", 1, ""},
        {"NS", "q", false, "Q", "Erreur | La valeur doit être N ou S", 1, ""},
        {"antDir", "nd", false, "ND", "", 0, ""},
        {"antDir", "x", false, "X", "Erreur | La valeur doit être ND ou D", 1, ""},
        {"azmMax", "a", false, "a", "Erreur | La valeur doit être numerique", 1, ""},
        {"elev", "a", false, "a", "Error | Value must be numerical", 1, ""},
        {"pwrant", "1e2", false, "1e2", "", 0, ""},
        {"pwrant", "12 W", false, "12 W", "Error | Value must be numerical", 1, ""},
        {"pwrant", " ", false, " ", "Error | Value must be numerical", 1, ""},
        {"pwrtype", "w", false, "W", "Error | Value can only be X Y or Z", 1, ""},
        {"gainType", "iv", false, "IV", "Error | Value can only be I V or D", 1, ""},
        {"rot", "r", false, "R", "", 0, ""},
        {"rot", "RR", false, "RR", "Error | Value can only be R", 1, ""},
        {"polar", "h", false, "H", "", 0, ""},
        {"trgBdwdth", "3k00", false, "3K00", "", 0, ""},
    };
    // Both guards span the whole loop, so every case sees the same fixed day and the French code.
    // The year cases depend on the day.
    FixedToday today;
    FrenchLanguage french;
    for (const BoxCase& c : cases) {
        // A fresh Scripted for each case, so beeps() and the transcript count only this departure.
        Scripted ui;
        // One OK answer is queued only when a dialog is expected. An empty message string means no
        // dialog is shown.
        if (*c.message)
            ui.ok();
        // ASSERT ends the test at the first unknown box, before the operator[] lookup below can be
        // reached with a missing key.
        ASSERT_TRUE(BoxChecks().contains(QLatin1String(c.box))) << c.box;
        CheckContext context;
        context.multipoint = c.multipoint;
        // The outcome carries the box text afterwards, whether the departure passed, and the
        // control to focus.
        const DepartureOutcome out = RunDeparture(BoxChecks()[QLatin1String(c.box)], QString::fromUtf8(c.typed), context);
        const QString where = QStringLiteral("%1 \"%2\"").arg(QLatin1String(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(out.text, QString::fromUtf8(c.text)) << qPrintable(where);
        // Passing is exactly having no message, whatever the beep count. So stnCls "FB" with its
        // message but no beep still counts as refused.
        EXPECT_EQ(out.passed, !*c.message) << qPrintable(where);
        EXPECT_EQ(out.focus, QLatin1String(c.focus)) << qPrintable(where);
        EXPECT_EQ(ui.beeps(), c.beeps) << qPrintable(where);
        // The transcript may hold other lines. Only the lines containing "message: " are kept, and
        // the comparison then demands exactly one dialog, or none.
        const QStringList shown = ui.dialogs.transcript().filter(QStringLiteral("message: "));
        EXPECT_EQ(shown, *c.message ? QStringList{QStringLiteral("message: ") + QString::fromUtf8(c.message)} : QStringList())
            << qPrintable(where);
    }
}

TEST(BoxChecks, BoxesWithoutACheck)
{
    // None of these names is a key of BoxChecks(), so leaving these boxes runs no check at all.
    for (const char* box : {"trgadmRefID", "stateID", "st_Alt", "antRef", "hgtAgl", "distMax", "noisTmp1",
                            "noisTmp5", "TxtRemarks", "admRefID"})
        EXPECT_FALSE(BoxChecks().contains(QLatin1String(box))) << box;
}

// One step on a list: typed text, key, expected items and text after, messages.
struct ListCase {
    const char* list;
    QStringList items;
    const char* typed;
    // Enter runs ListEnter. Leave runs ListLeave, the only one of the two that receives the
    // CheckContext.
    enum { Enter, Leave } key;
    bool multipoint;
    QStringList itemsAfter;
    const char* textAfter;
    // Also sets how many OK answers are queued before the step.
    QStringList messages;  // "title | text"
    // Focus expected after the step. For example, leaving callSign with an empty text moves on to
    // "stateID".
    const char* focus;
};

TEST(ListEditing, EnterAndLeave)
{
    // Lowercase "cv" enters beside "CV" with no warning, so the duplicate check sees the text
    // before it is uppercased. On Leave, an empty list takes the text as its first item (noisTmp6
    // "300"). A list that already holds items keeps them and shows its item again, even when the
    // typed text was refused.
    const ListCase cases[] = {
        {"RDeg6", {}, "007", ListCase::Enter, false, {"007"}, "", {}, ""},
        {"RDeg6", {}, "7", ListCase::Enter, false, {}, "7", {"Error | The longitude degrees must be entered as DDD"}, ""},
        {"RDeg6", {}, "181", ListCase::Enter, false, {}, "181", {"Error | Value must be between [0,180]"}, ""},
        {"RDeg6", {}, "9.5", ListCase::Enter, false, {"9.5"}, "", {}, ""},
        {"RLdeg6", {}, "9", ListCase::Enter, false, {}, "9", {"Error | The latitude degrees must be entered as DD"}, ""},
        {"RMin6", {}, "60", ListCase::Enter, false, {}, "60", {"Error | Value must be between [0,59]"}, ""},
        {"REW6", {}, "w", ListCase::Enter, false, {"W"}, "", {}, ""},
        {"REW6", {}, "x", ListCase::Enter, false, {}, "x", {"Error | Value can only be E or W"}, ""},
        {"Rctry6", {}, "1234", ListCase::Enter, false, {}, "1234", {"Error | Value must have only characters"}, ""},
        {"Rctry6", {}, "ABCD", ListCase::Enter, false, {}, "ABCD", {"Error | Max 3 characters"}, ""},
        {"Rsite6", {}, "site", ListCase::Enter, false, {"SITE"}, "", {}, ""},
        {"Rsite6", {}, "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSS", ListCase::Enter, false, {"SSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"}, "", {}, ""},
        {"Rsite6", {}, "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS", ListCase::Enter, false, {}, "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS", {"Error | Max 30 characters"}, ""},
        {"noisTmp6", {}, "-1.5", ListCase::Enter, false, {"-1.5"}, "", {}, ""},
        {"noisTmp6", {}, "12345", ListCase::Enter, false, {}, "12345", {"Error | Max 4 digits"}, ""},
        {"callSign", {}, "abc1", ListCase::Enter, false, {"ABC1"}, "", {}, ""},
        {"natsrv", {"CV"}, "CV", ListCase::Enter, false, {"CV", "CV"}, "", {"Error | Duplicate value"}, ""},
        {"natsrv", {"CV"}, "cv", ListCase::Enter, false, {"CV", "CV"}, "", {}, ""},
        {"opAgcy", {}, "12a", ListCase::Enter, false, {"12a"}, "", {}, ""},
        {"max_fr", {}, "1x", ListCase::Enter, false, {}, "1x", {"Error | Value must be numerical"}, ""},
        {"max_to", {}, "", ListCase::Enter, false, {}, "", {}, ""},
        {"RDeg6", {"010"}, "045", ListCase::Leave, false, {"010"}, "010", {}, ""},
        {"RDeg6", {"010"}, "45", ListCase::Leave, false, {"010"}, "010",
         {"Error | The longitude degrees must be entered as DDD"}, ""},
        {"noisTmp6", {}, "300", ListCase::Leave, false, {"300"}, "", {}, ""},
        {"noisTmp6", {}, "12a", ListCase::Leave, false, {}, "12a", {"Error | Value must be numerical"}, ""},
        {"Rsite6", {"A"}, "B", ListCase::Leave, true, {"A"}, "",
         {"Error | 5a and 5b should be blank with option Multipoint"}, "RDeg6"},
        {"callSign", {"C1"}, "", ListCase::Leave, false, {"C1"}, "C1", {}, "stateID"},
        {"opAgcy", {}, "", ListCase::Leave, false, {}, "", {}, "addr_cde"},
        {"callSign", {"C1"}, "XYZ", ListCase::Leave, false, {"C1"}, "C1", {}, ""},
    };
    for (const ListCase& c : cases) {
        Scripted ui;
        // One OK per expected message. A case with an empty list queues none.
        ui.ok(int(c.messages.size()));
        ListState s;
        s.items = c.items;
        s.text = QString::fromUtf8(c.typed);
        const ListRules& rules = ListEditing()[QLatin1String(c.list)];
        CheckContext context;
        context.multipoint = c.multipoint;
        // Only ListLeave can refuse on multipoint. The Rsite6 case with multipoint set is refused
        // and moves focus to RDeg6.
        const ListOutcome out = c.key == ListCase::Enter ? ListEnter(s, rules) : ListLeave(s, rules, context);
        const QString where = QStringLiteral("%1 \"%2\"").arg(QLatin1String(c.list), QString::fromUtf8(c.typed));
        EXPECT_EQ(s.items, c.itemsAfter) << qPrintable(where);
        EXPECT_EQ(s.text, QString::fromUtf8(c.textAfter)) << qPrintable(where);
        QStringList shown;
        for (const QString& line : ui.dialogs.transcript().filter(QStringLiteral("message: ")))
            shown << line.mid(9);
        EXPECT_EQ(shown, c.messages) << qPrintable(where);
        EXPECT_EQ(out.focus, QLatin1String(c.focus)) << qPrintable(where);
        // Any message means refused, except "Duplicate value". That message only warns, and the
        // item is still added (natsrv ends with two "CV").
        EXPECT_EQ(out.refused, !c.messages.isEmpty() && !c.messages.first().contains(QLatin1String("Duplicate")))
            << qPrintable(where);
    }
    // The length of an azimuth is refused with a beep and no message.
    Scripted ui;
    // No OK is queued, because this refusal opens no dialog. noisTmp6 answers the same five digits
    // with "Max 4 digits".
    ListState s;
    s.text = QStringLiteral("12345");
    EXPECT_TRUE(ListEnter(s, ListEditing()[QStringLiteral("max_fr")]).refused);
    EXPECT_EQ(ui.beeps(), 1);
}

TEST(ListEditing, BackspaceAndKeys)
{
    ListState s;
    s.items = QStringList{"A", "B", "C"};
    // Selects item 0, so the first backspace removes "A".
    s.selectFirst();
    ListBackspace(s, {});
    EXPECT_EQ(s.items, (QStringList{"B", "C"}));
    EXPECT_EQ(s.text, QStringLiteral("A")) << "the text field is left to the key itself";
    // After the removal nothing is selected. The second backspace removes no item and only empties
    // the text.
    ListBackspace(s, {});
    EXPECT_EQ(s.items, (QStringList{"B", "C"}));
    EXPECT_EQ(s.text, QString()) << "no item selected: the text field is emptied";

    s.text = QStringLiteral("rx site");
    // ListKey applies the list's rule to the text as typed. Rsite6 uppercases it and keeps the
    // space.
    ListKey(s, ListEditing()[QStringLiteral("Rsite6")]);
    EXPECT_EQ(s.text, QStringLiteral("RX SITE"));
    s.text = QStringLiteral("rx");
    // Rctry6 leaves "rx" unchanged on a key. Its Enter rules still refuse digits and more than
    // three characters.
    ListKey(s, ListEditing()[QStringLiteral("Rctry6")]);
    EXPECT_EQ(s.text, QStringLiteral("rx"));
}

} // namespace
} // namespace kn::test
