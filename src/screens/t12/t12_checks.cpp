/*
 * Builds the T12 screen's checks as two tables keyed by control name: a departure check for each
 * box and editing rules for each drop-down list. Small helpers wrap a test, a message style and a
 * message into a FieldCheck, and tests() bundles a list of them with the upper-casing flag into a
 * DepartureCheck. The checks of a box keep the order in which they are listed. BoxChecks and
 * ListEditing hand out their tables by reference, each built by its builder through BuiltOnce.
 */
#include "screens/t12/t12_checks.h"

#include "fieldchecks/field_checks.h"
#include "fieldchecks/messages.h"
#include "screens/t12/t12_form.h"

namespace kn::t12 {

namespace {

using S = MessageStyle;

QString M(const char* text)
{
    return QString::fromUtf8(text);
}

constexpr char kMsgHours[] = "Value must be between 0000 and 2400";
constexpr char kMsgDay[] = "Value should be between 1 and 31 ";
constexpr char kMsgMonth[] = "Value should be between 1 and 12 ";
constexpr char kMsgYear[] = "Value should be between 1900 and 2500 ";
constexpr char kMsgUnit[] = "Value can only be k, M or G ";

// The style defaults to Plain; only azmMax and beamwdth, and the sector lists, ask for Language.
FieldCheck numeric(S style = S::Plain)
{
    return Refuse(NumericTest(), style, M(kMsgNumerical));
}

FieldCheck range(NumberCheck check, const char* message)
{
    return Refuse(NumberTest(check), S::Plain, M(message));
}

FieldCheck code(TextCheck check, const char* message, S style = S::Plain)
{
    return Refuse(TextTest(check), style, M(message));
}

// The list is moved in as given, so a box's checks keep the order written at each call site.
DepartureCheck tests(bool upper, QList<FieldCheck> list)
{
    DepartureCheck c;
    c.upperCase = upper;
    c.tests = std::move(list);
    return c;
}

// A coordinate or hours box: a number first, then the range of its kind.
DepartureCheck ranged(NumberCheck check, const char* message)
{
    return tests(false, {numeric(), range(check, message)});
}

QHash<QString, DepartureCheck> buildBoxChecks()
{
    QHash<QString, DepartureCheck> t;

    // Upper-cased, nothing tested.
    for (const char* box : {"addr_cde", "bdwdth", "emi", "siteName", "trgBdwdth", "trgEmi"})
        t.insert(box, tests(true, {}));

    // Codes.
    const DepartureCheck eastWest = tests(true, {code(IsValidEastWest, kMsgEastWest)});
    // One check value is copied into every box of its kind: the transmitter boxes, the receiving
    // circle's centre and each receiving-point row.
    const DepartureCheck northSouth = tests(true, {code(IsValidNorthSouth, kMsgNorthSouth)});
    for (const char* box : {"EW", "EW1", "RCEW"})
        t.insert(box, eastWest);
    for (const char* box : {"NS", "NS1", "RCNS"})
        t.insert(box, northSouth);
    // Rows run from 1 to kPointRows inclusive; Numbered joins stem and row, so row 3 gives "REW3"
    // and "RNS3".
    for (int row = 1; row <= kPointRows; ++row) {
        t.insert(Numbered("REW", row), eastWest);
        t.insert(Numbered("RNS", row), northSouth);
    }
    for (const char* box : {"Unit", "Units1", "Units2"})
        t.insert(box, tests(true, {code(IsValidFreqUnit, kMsgUnit)}));
    t.insert("pwr_eiv", tests(true, {code(IsValidPowerSymbol, "Value can only be E I or V")}));
    t.insert("pwrtype", tests(true, {code(IsValidPowerType, "Value can only be X Y or Z")}));
    t.insert("gainType", tests(true, {code(IsValidGainType, "Value can only be I V or D")}));
    t.insert("antDir", tests(true, {code(IsValidDirectivity, kMsgDirectivity, S::Language)}));
    // The only accepted text is R in either case, and the box is upper-cased as well.
    t.insert("rot", tests(true, {Refuse(EqualsTest(QStringLiteral("R"), Qt::CaseInsensitive), S::Plain,
                                        M("Value can only be R"))}));

    // Letters only.
    t.insert("ctry", tests(true, {code(HasNoDigit, kMsgOnlyCharacters, S::Language)}));
    for (const char* box : {"nAdm", "stnCls", "trgStnCls"})
        t.insert(box, tests(true, {code(HasNoDigit, kMsgOnlyCharacters)}));

    // Numbers.
    for (const char* box : {"freq", "freqCarr", "trgFreq", "pwrant", "radiated", "elev", "gainMax", "Rradius"})
        t.insert(box, tests(false, {numeric()}));
    for (const char* box : {"azmMax", "beamwdth"})
        t.insert(box, tests(false, {numeric(S::Language)}));

    // Dates.
    for (const char* box : {"dNtcDD", "dUseDD"})
        t.insert(box, tests(false, {range(IsValidDay, kMsgDay)}));
    for (const char* box : {"dNtcMM", "dUseMM"})
        t.insert(box, tests(false, {range(IsValidMonth, kMsgMonth)}));
    // The length test is listed before the range, so a two-digit year such as "99" meets the
    // year-format message rather than the range one.
    for (const char* box : {"dNtcYY", "dUseYY"})
        t.insert(box, tests(false, {Refuse(ExactLengthTest(4), S::Plain, M(kMsgYearFormat)),
                                    range(IsValidYear, kMsgYear)}));

    // Coordinates and hours.
    for (const char* box : {"deg", "trgDeg", "RCDeg"})
        t.insert(box, ranged(IsValidLongDeg, kMsgLongDegRange));
    for (const char* box : {"Ldeg", "trgLdeg", "RCLdeg"})
        t.insert(box, ranged(IsValidLatDeg, kMsgLatDegRange));
    for (const char* box : {"min", "sec", "LMin", "Lsec", "trgMin", "trgsec", "trgLMin", "trgLsec",
                            "RCMin", "RCsec", "RCLMin", "RCLsec"})
        t.insert(box, ranged(IsValidMinSec, kMsgMinSecRange));
    // Each receiving-point row gets the same degree, minute and second ranges as the transmitter's
    // coordinate boxes.
    for (int row = 1; row <= kPointRows; ++row) {
        t.insert(Numbered("RDeg", row), ranged(IsValidLongDeg, kMsgLongDegRange));
        t.insert(Numbered("RLdeg", row), ranged(IsValidLatDeg, kMsgLatDegRange));
        for (const char* stem : {"RMin", "Rsec", "RLMin", "RLsec"})
            t.insert(Numbered(stem, row), ranged(IsValidMinSec, kMsgMinSecRange));
    }
    // Hours use their own range message, 0000 to 2400, after the number test.
    for (const char* box : {"ophhFr", "ophhTo", "trgOphhFr", "trgOphhTo"})
        t.insert(box, ranged(IsValidHours, kMsgHours));

    // Coordination: an empty box sends the focus on to the operating agencies.
    AddCoordinationChecks(t, tests(true, {code(HasNoDigit, kMsgOnlyCharacters, S::Language)}));
    return t;
}

// Every list built here warns of duplicates; focusWhenEmpty is set only when a name is passed,
// otherwise it keeps its default.
ListRules list(QList<FieldCheck> checks, bool appendUpper, const char* focusWhenEmpty = nullptr)
{
    ListRules r;
    r.tests = std::move(checks);
    r.appendUpper = appendUpper;
    r.warnDuplicates = true;
    if (focusWhenEmpty)
        r.focusWhenEmpty = QLatin1String(focusWhenEmpty);
    return r;
}

FieldCheck maxLength(int n, const char* message)
{
    return Refuse(MaxLengthTest(n), S::LanguageTitle, M(message));
}

QHash<QString, ListRules> buildListEditing()
{
    QHash<QString, ListRules> t;
    // Call signs are upper-cased when appended and limited to ten characters; an empty list sends
    // the focus to stateID.
    t.insert("callSign", list({maxLength(10, "Max 10 characters")}, true, "stateID"));
    AddNoticeLists(t);
    // The length of an azimuth is refused with a beep alone.
    const ListRules sector = list({numeric(S::Language), Refuse(MaxLengthTest(4), S::LanguageTitle, QString())}, false);
    t.insert("max_fr", sector);
    t.insert("max_to", sector);
    return t;
}

} // namespace

const QHash<QString, DepartureCheck>& BoxChecks()
{
    // The table is produced by buildBoxChecks through BuiltOnce and returned by const reference,
    // so callers read it in place.
    return BuiltOnce<buildBoxChecks>();
}

const QHash<QString, ListRules>& ListEditing()
{
    return BuiltOnce<buildListEditing>();
}

} // namespace kn::t12
