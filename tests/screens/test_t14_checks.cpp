// The T14 screen's field checks and list editing as data, run without widgets, under the
// French language code: every box message stays English in a plain box (the program's title),
// while the lists keep the language-aware title "Erreur".

#include "screen_test_support.h"
#include "screens/common/field_rules.h"
#include "screens/t14/t14_checks.h"

namespace kn::test {
namespace {

using namespace kn::t14;

// Guard that sets the language code to "F" for its lifetime; the destructor empties it rather than
// restoring any earlier value.
struct FrenchLanguage {
    FrenchLanguage() { gLanguage = QStringLiteral("F"); }
    ~FrenchLanguage() { gLanguage.clear(); }
};

// One row of the departure table: the box's name, what is typed, and the expected text, message
// and focus once the box is left.
struct BoxCase {
    const char* box;
    const char* typed;
    const char* text;     // the box afterwards
    const char* message;  // "title | text", "" when it passes
    const char* focus;    // where the focus goes ("" = nowhere / back on the box)
};

// Each row runs the box's check from BoxChecks on the typed text through RunDeparture. It then
// compares the resulting text, pass flag, focus and dialog transcript, all under the French code,
// where the title stays the plain one.
TEST(T14BoxChecks, EachFamilyAndItsPlainMessage)
{
    // Title and separator as the transcript joins them, so a failing row expects a line like
    // "message: Krem_Nalt | Value must be numerical".
    const char* const plain = "Krem_Nalt | ";
    const BoxCase cases[] = {
        // Upper-cased, no test.
        {"addr_cde", "ab", "AB", "", ""},
        {"trgEmi", "8k50f3e", "8K50F3E", "", ""},
        // Codes.
        {"EW1", "w", "W", "", ""},
        {"EW1", "x", "X", "Value can only be E or W", ""},
        {"EW", " ", " ", "Value can only be E or W", ""},
        {"NS1", "e", "E", "Value can only be N or S", ""},
        {"Units2", "k", "K", "", ""},
        {"Unit", "x", "X", "Value can only be k, M or G ", ""},
        {"Units1", "mm", "MM", "Value can only be k, M or G ", ""},
        {"pwr_eiv", "x", "X", "Value can only be E I or V", ""},
        {"pwrtype", "w", "W", "Value can only be X Y or Z", ""},
        {"gainType", "g", "G", "Value can only be I V or D", ""},
        {"gainType", "d", "D", "", ""},
        // Letters only.
        {"zoneID", "z1", "Z1", "Value must have only characters", ""},
        {"zoneID", "abc", "ABC", "", ""},
        {"trgZoneID", "f a", "F A", "", ""},
        {"nAdm", "f1", "F1", "Value must have only characters", ""},
        // Numbers.
        {"radius", "12a", "12a", "Value must be numerical", ""},
        {"radius", "1E3", "1E3", "", ""},
        {"gainMax", "-3.5", "-3.5", "", ""},
        {"trgFreq", "1,5", "1,5", "Value must be numerical", ""},
        // Ranges.
        {"deg", "180", "180", "", ""},
        {"deg", "181", "181", "Value must be between [0,180]", ""},
        {"trgLdeg", "91", "91", "Value must be between [0,90]", ""},
        {"Ldeg", "90", "90", "", ""},
        {"LMin", "59.5", "59.5", "Value must be between [0,59]", ""},
        {"trgsec", "x", "x", "Value must be numerical", ""},
        {"ophhFr", "0000", "0000", "", ""},
        {"trgOphhTo", "2401", "2401", "Value must be between 0000 and 2400", ""},
        // Dates.
        {"dUseDD", "5x", "5x", "", ""},
        {"dUseDD", "32", "32", "Value should be between 1 and 31 ", ""},
        {"dNtcDD", "ab", "ab", "Value should be between 1 and 31 ", ""},
        {"dNtcMM", "13", "13", "Value should be between 1 and 12 ", ""},
        {"dUseMM", "12", "12", "", ""},
        {"dNtcYY", "99", "99", "The year must be entered as YYYY", ""},
        {"dNtcYY", "1949", "1949", "Value should be between 1900 and 2500 ", ""},
        {"dUseYY", "2031", "2031", "", ""},
        {"dUseYY", "2032", "2032", "Value should be between 1900 and 2500 ", ""},
        {"dNtcYY", "19a0", "19a0", "Value should be between 1900 and 2500 ", ""},
        // Coordination.
        {"cAdm1", "f1", "F1", "Value must have only characters", ""},
        {"cAdm13", "f-a", "F-A", "", ""},
        {"cAdm7", "", "", "", "opAgcy"},
    };
    // Both guards live for the whole loop, so every row sees the same date and language.
    FixedToday today;
    FrenchLanguage french;
    for (const BoxCase& c : cases) {
        Scripted ui;
        // Only failing rows script an OK press for their one message box; passing rows script
        // none.
        if (*c.message)
            ui.ok();
        const QString where = QStringLiteral("%1 \"%2\"").arg(QLatin1String(c.box), QString::fromUtf8(c.typed));
        // ASSERT rather than EXPECT: a box missing from the table ends the test before it is
        // looked up on the next line.
        ASSERT_TRUE(BoxChecks().contains(QLatin1String(c.box))) << qPrintable(where);
        const DepartureOutcome out = RunDeparture(BoxChecks()[QLatin1String(c.box)], QString::fromUtf8(c.typed));
        EXPECT_EQ(out.text, QString::fromUtf8(c.text)) << qPrintable(where);
        // A row passes exactly when its message is "", since *c.message reads the first character.
        EXPECT_EQ(out.passed, !*c.message) << qPrintable(where);
        EXPECT_EQ(out.focus, QLatin1String(c.focus)) << qPrintable(where);
        // A failing row expects a beep followed by its message; a passing row expects an empty
        // transcript, so any dialog at all fails it.
        const QStringList expected = *c.message
            ? QStringList{QStringLiteral("beep"), QStringLiteral("message: ") + QLatin1String(plain) + QString::fromUtf8(c.message)}
            : QStringList();
        EXPECT_EQ(ui.dialogs.transcript(), expected) << qPrintable(where);
    }
}

TEST(T14BoxChecks, BoxesWithoutACheck)
{
    // These boxes get no departure check. The count 33 + 16 + 13 = 62 catches an entry added to or
    // dropped from any of the three groups.
    for (const char* box : {"admRefID", "trgadmRefID", "coordProv", "TxtRemarks", "TxtDateRcv", "TxtZarnokey",
                            "pwrMax", "TxtAntennaCnt"})
        EXPECT_FALSE(BoxChecks().contains(QLatin1String(box))) << box;
    // The 33 boxes of codes, letters, numbers and dates, 16 of coordinates and hours, 13 of the
    // coordination.
    EXPECT_EQ(BoxChecks().size(), 33 + 16 + 13);
}

// Each row fills a ListState with items and typed text and runs ListEnter or ListLeave with the
// list's rules. It then compares the items, the text left in the box, the messages and the focus;
// under French these messages carry the title "Erreur".
TEST(T14ListEditing, EnterAndLeave)
{
    FrenchLanguage french;
    struct Case {
        const char* list;
        QStringList items;
        const char* typed;
        bool enter;
        QStringList itemsAfter;
        const char* textAfter;
        QStringList messages;
        const char* focus;
    };
    // In natsrv, "cv" is upper-cased, appended and the text cleared. "abc" exceeds 2 characters
    // and changes nothing, and a duplicate "CV" is still appended after its message. opAgcy keeps
    // case and allows 3 characters. Leaving natsrv with "ab" puts back "CV", and leaving an empty
    // opAgcy moves the focus to addr_cde.
    const Case cases[] = {
        {"natsrv", {}, "cv", true, {"CV"}, "", {}, ""},
        {"natsrv", {"CV"}, "CV", true, {"CV", "CV"}, "", {"Erreur | Duplicate value"}, ""},
        {"natsrv", {}, "abc", true, {}, "abc", {"Erreur | Max 2 characters"}, ""},
        {"natsrv", {"CV"}, "ab", false, {"CV"}, "CV", {}, ""},
        {"natsrv", {}, "", false, {}, "", {}, ""},
        {"opAgcy", {}, "ab", true, {"ab"}, "", {}, ""},
        {"opAgcy", {}, "abcd", true, {}, "abcd", {"Erreur | Max 3 characters"}, ""},
        {"opAgcy", {"ab"}, "abcd", false, {"ab"}, "ab", {"Erreur | Max 3 characters"}, ""},
        {"opAgcy", {}, "", false, {}, "", {}, "addr_cde"},
    };
    for (const Case& c : cases) {
        Scripted ui;
        // One OK press is scripted per expected message, and none for rows that expect no message.
        ui.ok(int(c.messages.size()));
        ListState s;
        s.items = c.items;
        s.text = QString::fromUtf8(c.typed);
        const ListRules& rules = ListEditing()[QLatin1String(c.list)];
        const ListOutcome out = c.enter ? ListEnter(s, rules) : ListLeave(s, rules);
        const QString where = QStringLiteral("%1 \"%2\"").arg(QLatin1String(c.list), QString::fromUtf8(c.typed));
        EXPECT_EQ(s.items, c.itemsAfter) << qPrintable(where);
        EXPECT_EQ(s.text, QString::fromUtf8(c.textAfter)) << qPrintable(where);
        QStringList shown;
        // Keeps only the message lines, not the beeps, and drops the 9-character "message: "
        // prefix so each compares with "Erreur | …".
        for (const QString& line : ui.dialogs.transcript().filter(QStringLiteral("message: ")))
            shown << line.mid(9);
        EXPECT_EQ(shown, c.messages) << qPrintable(where);
        EXPECT_EQ(out.focus, QLatin1String(c.focus)) << qPrintable(where);
    }
}

} // namespace
} // namespace kn::test
