/*
 * Builds the T13 table of departure checks keyed by box name, each entry a flag to upper-case the
 * text and a list of refusals, each refusal pairing a test with a message style and text. Local
 * helpers wrap tests with Refuse; buildBoxChecks fills the table and BoxChecks hands it out
 * through BuiltOnce, beside the shared notice-list editing rules.
 */
#include "screens/t13/t13_checks.h"

#include "fieldchecks/field_checks.h"
#include "fieldchecks/messages.h"

namespace kn::t13 {

namespace {

using S = MessageStyle;

// This screen's wording of the date messages (with their trailing blank).
constexpr char kMsgDay[] = "Value should be between 1 and 31 ";
constexpr char kMsgMonth[] = "Value should be between 1 and 12 ";
constexpr char kMsgYear[] = "Value should be between 1900 and 2500 ";
// Unlike the three date messages, the hours message has no trailing blank.
constexpr char kMsgHours[] = "Value must be between 0000 and 2400";

QString M(const char* text)
{
    return QString::fromUtf8(text);
}

// Moves the test list into the check; upper-casing comes only from the flag.
DepartureCheck checked(bool upper, QList<FieldCheck> tests)
{
    DepartureCheck c;
    c.upperCase = upper;
    c.tests = std::move(tests);
    return c;
}

FieldCheck plain(FieldTest test, const char* message)
{
    return Refuse(std::move(test), S::Plain, M(message));
}

QHash<QString, DepartureCheck> buildBoxChecks()
{
    QHash<QString, DepartureCheck> t;
    // One numeric refusal, copied into every range check ahead of its range test and used alone
    // for the number boxes.
    const FieldCheck numeric = plain(NumericTest(), kMsgNumerical);
    // Range checks never upper-case; the lambda captures numeric by reference, which lives until
    // the table is returned.
    const auto range = [&](NumberCheck check, const char* message) {
        return checked(false, {numeric, plain(NumberTest(check), message)});
    };
    // Code boxes are upper-cased and carry a single text test with its message.
    const auto code = [](TextCheck check, const char* message) {
        return checked(true, {plain(TextTest(check), message)});
    };

    // Upper-cased, no test.
    for (const char* box : {"addr_cde", "bdwdth", "emi", "siteName", "trgBdwdth", "trgEmi"})
        t.insert(box, checked(true, {}));
    // Codes.
    for (const char* box : {"EW", "EW1", "RCEW"})
        t.insert(box, code(IsValidEastWest, kMsgEastWest));
    for (const char* box : {"NS", "NS1", "RCNS"})
        t.insert(box, code(IsValidNorthSouth, kMsgNorthSouth));
    for (const char* box : {"Unit", "Units1", "Units2"})
        t.insert(box, code(IsValidFreqUnit, "Value can only be k, M or G "));
    t.insert("pwr_eiv", code(IsValidPowerSymbol, "Value can only be E I or V"));
    t.insert("pwrtype", code(IsValidPowerType, "Value can only be X Y or Z"));
    // Letters only.
    for (const char* box : {"nAdm", "stnCls", "trgStnCls"})
        t.insert(box, code(HasNoDigit, kMsgOnlyCharacters));
    // Same letter test as nAdm, but refused in the Language message style rather than Plain.
    t.insert("ctry", checked(true, {Refuse(TextTest(HasNoDigit), S::Language, M(kMsgOnlyCharacters))}));
    // Numbers.
    for (const char* box : {"freq", "freqCarr", "trgFreq", "pwrant", "radiated", "Rradius"})
        t.insert(box, checked(false, {numeric}));
    // Dates.
    for (const char* box : {"dNtcDD", "dUseDD"})
        t.insert(box, checked(false, {plain(NumberTest(IsValidDay), kMsgDay)}));
    for (const char* box : {"dNtcMM", "dUseMM"})
        t.insert(box, checked(false, {plain(NumberTest(IsValidMonth), kMsgMonth)}));
    // The year needs exactly four characters and a value accepted by IsValidYear; a box holding 25
    // fails the length test.
    for (const char* box : {"dNtcYY", "dUseYY"})
        t.insert(box, checked(false, {plain(ExactLengthTest(4), kMsgYearFormat),
                                      plain(NumberTest(IsValidYear), kMsgYear)}));
    // Coordinates and hours.
    for (const char* box : {"deg", "RCDeg", "trgDeg"})
        t.insert(box, range(IsValidLongDeg, kMsgLongDegRange));
    for (const char* box : {"Ldeg", "RCLdeg", "trgLdeg"})
        t.insert(box, range(IsValidLatDeg, kMsgLatDegRange));
    // Minutes and seconds of the own, RC and target coordinates share one range check.
    for (const char* box : {"min", "sec", "LMin", "Lsec", "RCMin", "RCsec", "RCLMin", "RCLsec",
                            "trgMin", "trgsec", "trgLMin", "trgLsec"})
        t.insert(box, range(IsValidMinSec, kMsgMinSecRange));
    for (const char* box : {"ophhFr", "ophhTo", "trgOphhFr", "trgOphhTo"})
        t.insert(box, range(IsValidHours, kMsgHours));
    // Coordination: an empty box sends the focus on to the operating agencies.
    AddCoordinationChecks(t, checked(true, {Refuse(TextTest(HasNoDigit), S::Language, M(kMsgOnlyCharacters))}));
    return t;
}

} // namespace

const QHash<QString, DepartureCheck>& BoxChecks()
{
    return BuiltOnce<buildBoxChecks>();
}

const QHash<QString, ListRules>& ListEditing()
{
    return BuiltOnce<NoticeListsOnly>();
}

} // namespace kn::t13
