/*
 * Builds the T11 screen's two check tables, keyed by control name: what each single box does when
 * the operator leaves it (upper-casing, then refusal tests, each with its message and style), and
 * the editing rules of the list controls (call signs, rotational sectors, the six row-6 receiving
 * lists). Small helpers wrap a predicate into a FieldCheck through Refuse with a message and a
 * MessageStyle. The tests an entry lists stay in that order; a numeric test comes before the range
 * test that reads the number. BoxChecks and ListEditing hand out each table by const reference
 * from BuiltOnce.
 */
#include "screens/t11/t11_checks.h"

#include "fieldchecks/field_checks.h"
#include "fieldchecks/messages.h"
#include "screens/t11/t11_form.h"

namespace kn::t11 {

namespace {

using S = MessageStyle;

// Every message goes through here, so text is read as UTF-8 rather than Latin-1.
QString M(const char* text)
{
    return QString::fromUtf8(text);
}

// Used for the target hours with S::Plain and for the notice's own hours with the default
// ErrorTitle style.
constexpr char kMsgHours[] = "Value must be between 0000 and 2400";
constexpr char kMsgMultipoint[] = "5a and 5b should be blank with option Multipoint";
constexpr char kMsgLongDegForm[] = "The longitude degrees must be entered as DDD";

// Style defaults to ErrorTitle; the site, antenna-direction and row-6 boxes pass S::Language
// instead.
FieldCheck numeric(S style = S::ErrorTitle)
{
    return Refuse(NumericTest(), style, M(kMsgNumerical));
}

FieldCheck range(NumberCheck check, const char* message, S style = S::ErrorTitle)
{
    return Refuse(NumberTest(check), style, M(message));
}

FieldCheck code(TextCheck check, const char* message, S style = S::ErrorTitle)
{
    return Refuse(TextTest(check), style, M(message));
}

// No tests: the box is only upper-cased, and the other DepartureCheck fields keep their defaults.
DepartureCheck upperOnly()
{
    DepartureCheck c;
    c.upperCase = true;
    return c;
}

// The list is moved into the entry, so a braced list built at the call site is not copied again.
DepartureCheck tests(bool upper, QList<FieldCheck> list)
{
    DepartureCheck c;
    c.upperCase = upper;
    c.tests = std::move(list);
    return c;
}

// Shared FieldCheck values are built once here and copied into each entry that uses them;
// QHash::insert on a name already present would replace its entry.
QHash<QString, DepartureCheck> buildBoxChecks()
{
    QHash<QString, DepartureCheck> t;
    const FieldCheck longDeg = range(IsValidLongDeg, kMsgLongDegRange);
    const FieldCheck latDeg = range(IsValidLatDeg, kMsgLatDegRange);
    const FieldCheck minSec = range(IsValidMinSec, kMsgMinSecRange);
    const FieldCheck letters = code(HasNoDigit, kMsgOnlyCharacters);
    const FieldCheck eastWest = code(IsValidEastWest, kMsgEastWest);
    const FieldCheck northSouth = code(IsValidNorthSouth, kMsgNorthSouth);

    // The target assignment.
    t.insert("trgBdwdth", upperOnly());
    t.insert("trgEmi", upperOnly());
    t.insert("trgFreq", tests(false, {numeric()}));
    t.insert("trgDeg", tests(false, {numeric(), longDeg}));
    t.insert("trgLdeg", tests(false, {numeric(), latDeg}));
    for (const char* box : {"trgMin", "trgsec", "trgLMin", "trgLsec"})
        t.insert(box, tests(false, {numeric(), minSec}));
    for (const char* box : {"trgOphhFr", "trgOphhTo"})
        t.insert(box, tests(false, {numeric(), range(IsValidHours, kMsgHours, S::Plain)}));
    t.insert("trgOpCls", tests(true, {code(IsValidOpClass, "Value can only be A B or C")}));
    t.insert("Unit", tests(true, {code(IsValidFreqUnit, "Value can only be K, M or G ")}));
    t.insert("trgStnCls", tests(true, {letters}));
    t.insert("EW", tests(true, {eastWest}));
    t.insert("NS", tests(true, {code(IsValidNorthSouth, kMsgNorthSouth, S::Language)}));

    // The notice's own characteristics.
    t.insert("nAdm", tests(true, {letters}));
    t.insert("addr_cde", upperOnly());
    for (const char* box : {"freq", "freqCarr", "freqDev", "engDisp"})
        t.insert(box, tests(false, {numeric()}));
    for (const char* box : {"Units1", "Units2"})
        t.insert(box, tests(true, {code(IsValidFreqUnit, "Value can only be k, M or G ")}));
    // Only "FX" passes, compared case-sensitively; the entry is upper-cased as well.
    DepartureCheck fx = tests(true, {Refuse(EqualsTest(QStringLiteral("FX"), Qt::CaseSensitive), S::ErrorTitle,
                                            M("Only value permitted for T11 notices is FX"))});
    // A refused class of station shows its message without a beep and empties the box.
    fx.beep = false;
    fx.emptyOnRefusal = true;
    t.insert("stnCls", fx);
    t.insert("clsOp", tests(true, {code(IsValidOpClass, kMsgOpClass, S::Language)}));
    t.insert("emi", upperOnly());
    t.insert("bdwdth", upperOnly());
    for (const char* box : {"ophhFr", "ophhTo"})
        t.insert(box, tests(false, {numeric(), range(IsValidHours, kMsgHours)}));
    const FieldCheck day = range(IsValidDay, kMsgDayRange, S::Language);
    const FieldCheck month = range(IsValidMonth, kMsgMonthRange, S::Language);
    // The year must be exactly four characters before its range is checked; both date years share
    // this.
    const FieldCheck yearForm = Refuse(ExactLengthTest(4), S::Language, M(kMsgYearFormat));
    t.insert("dNtcDD", tests(false, {day}));
    t.insert("dNtcMM", tests(false, {month}));
    t.insert("dNtcYY", tests(false, {yearForm, range(IsValidNoticeYear, "Invalid year in date of notice",
                                                     S::LanguageTitle)}));
    t.insert("dUseDD", tests(false, {day}));
    t.insert("dUseMM", tests(false, {month}));
    t.insert("dUseYY", tests(false, {yearForm, range(IsValidYear, "Invalid year in date of bringing to use (2c)",
                                                     S::LanguageTitle)}));

    // The site of the transmitting station.
    t.insert("siteName", upperOnly());
    t.insert("ctry", tests(true, {code(HasNoDigit, kMsgOnlyCharacters, S::Language)}));
    // Three tests in turn: digits only, exactly three characters (DDD, so 5 must be typed 005),
    // then the longitude range.
    t.insert("deg", tests(false, {numeric(S::Language),
                                  Refuse(ExactLengthTest(3), S::LanguageTitle, M(kMsgLongDegForm)),
                                  range(IsValidLongDeg, kMsgLongDegRange, S::Language)}));
    for (const char* box : {"min", "sec", "LMin", "Lsec"})
        t.insert(box, tests(false, {numeric(), minSec}));
    t.insert("Ldeg", tests(false, {numeric(), latDeg}));
    t.insert("EW1", tests(true, {eastWest}));
    t.insert("NS1", tests(true, {northSouth}));

    // Coordination: an empty box sends the focus on to the operating agencies.
    AddCoordinationChecks(t, tests(true, {code(HasNoDigit, kMsgOnlyCharacters, S::Language)}));

    // The antenna section.
    t.insert("pwrtype", tests(true, {code(IsValidPowerType, "Value can only be X Y or Z")}));
    for (const char* box : {"pwrant", "radiated", "gainMax", "elev", "pwrDens"})
        t.insert(box, tests(false, {numeric()}));
    t.insert("pwr_eiv", tests(true, {code(IsValidPowerSymbol, "Value can only be E I or V")}));
    t.insert("antDir", tests(true, {code(IsValidDirectivity, kMsgDirectivity, S::Language)}));
    for (const char* box : {"azmMax", "beamwdth"})
        t.insert(box, tests(false, {numeric(S::Language)}));
    t.insert("gainType", tests(true, {code(IsValidGainType, "Value can only be I V or D")}));
    t.insert("polar", upperOnly());
    // Compared case-insensitively, so "r" also passes.
    t.insert("rot", tests(true, {Refuse(EqualsTest(QStringLiteral("R"), Qt::CaseInsensitive), S::ErrorTitle,
                                        M("Value can only be R"))}));

    // Receiving rows 1 to 5.
    for (int r = 1; r <= 5; ++r) {
        const QString degrees = RowControl("RDeg", r);
        DepartureCheck site = upperOnly();
        // A site box of rows 1 to 5 carries kMsgMultipoint as its blank message, in the Plain
        // style, with the focus sent on to that row's degrees.
        site.blankMessage = M(kMsgMultipoint);
        site.blankStyle = S::Plain;
        site.blankFocus = degrees;
        t.insert(RowControl("Rsite", r), site);
        DepartureCheck country = site;
        // The country entry starts as a copy of the site entry, so it keeps the upper-casing and
        // blank-message settings, and only its tests change.
        country.tests = {letters};
        t.insert(RowControl("Rctry", r), country);
        t.insert(degrees, tests(false, {numeric(), longDeg}));
        for (const char* stem : {"RMin", "Rsec", "RLMin", "RLsec"})
            t.insert(RowControl(stem, r), tests(false, {numeric(), minSec}));
        t.insert(RowControl("RLdeg", r), tests(false, {numeric(), latDeg}));
        t.insert(RowControl("REW", r), tests(true, {eastWest}));
        t.insert(RowControl("RNS", r), tests(true, {northSouth}));
    }
    return t;
}

// Builds ListRules with its tests and the appendUpper flag; other fields keep their defaults.
ListRules list(QList<FieldCheck> checks, bool appendUpper)
{
    ListRules r;
    r.tests = std::move(checks);
    r.appendUpper = appendUpper;
    return r;
}

// Length refusals of lists use the LanguageTitle style.
FieldCheck maxLength(int n, const char* message)
{
    return Refuse(MaxLengthTest(n), S::LanguageTitle, M(message));
}

FieldCheck exactLength(int n, const char* message)
{
    return Refuse(ExactLengthTest(n), S::LanguageTitle, M(message));
}

QHash<QString, ListRules> buildListEditing()
{
    QHash<QString, ListRules> t;
    // The repeated values of the notice and the rotational sectors: duplicates are warned of.
    ListRules callSign = list({maxLength(10, "Max 10 characters")}, true);
    // An empty call-sign list sends the focus to stateID.
    callSign.focusWhenEmpty = QStringLiteral("stateID");
    // The length of an azimuth is refused with a beep alone.
    ListRules sector = list({numeric(S::Language), Refuse(MaxLengthTest(4), S::LanguageTitle, QString())}, false);
    // The flag is set before the inserts below, because insert stores a copy and a later change
    // would not reach the table.
    for (ListRules* r : {&callSign, &sector})
        r->warnDuplicates = true;
    t.insert("callSign", callSign);
    AddNoticeLists(t);
    t.insert("max_fr", sector);
    t.insert("max_to", sector);

    // The sixth receiving row: one item per further station.
    const FieldCheck longDeg = range(IsValidLongDeg, kMsgLongDegRange, S::Language);
    const FieldCheck latDeg = range(IsValidLatDeg, kMsgLatDegRange, S::Language);
    const FieldCheck minSec = range(IsValidMinSec, kMsgMinSecRange, S::Language);
    ListRules site = list({maxLength(30, "Max 30 characters")}, true);
    site.upperOnKey = true;
    site.blankMessage = M(kMsgMultipoint);
    site.blankFocus = RowControl("RDeg", 6);
    // Country copies the site rules, then upper-cases when the box is left instead of on each key,
    // and takes a digit test plus a three-character limit.
    ListRules country = site;
    country.upperOnKey = false;
    country.upperOnLeave = true;
    country.tests = {code(HasNoDigit, kMsgOnlyCharacters, S::Language), maxLength(3, "Max 3 characters")};
    t.insert(RowControl("Rsite", 6), site);
    t.insert(RowControl("Rctry", 6), country);
    t.insert(RowControl("RDeg", 6), list({numeric(S::Language), exactLength(3, kMsgLongDegForm), longDeg}, false));
    t.insert(RowControl("RMin", 6),
             list({numeric(S::Language), exactLength(2, "The longitude minutes must be entered as MM"), minSec}, false));
    t.insert(RowControl("Rsec", 6),
             list({numeric(S::Language), exactLength(2, "The longitude seconds must be entered as SS"), minSec}, false));
    t.insert(RowControl("RLdeg", 6),
             list({numeric(S::Language), exactLength(2, "The latitude degrees must be entered as DD"), latDeg}, false));
    t.insert(RowControl("RLMin", 6),
             list({numeric(S::Language), exactLength(2, "The latitude minutes must be entered as MM"), minSec}, false));
    t.insert(RowControl("RLsec", 6),
             list({numeric(S::Language), exactLength(2, "The latitude seconds must be entered as SS"), minSec}, false));
    ListRules ew = list({code(IsValidEastWest, kMsgEastWest, S::Language)}, true);
    ew.upperOnLeave = true;
    t.insert(RowControl("REW", 6), ew);
    ListRules ns = list({code(IsValidNorthSouth, kMsgNorthSouth, S::Language)}, true);
    ns.upperOnLeave = true;
    t.insert(RowControl("RNS", 6), ns);
    ListRules noise = list({numeric(S::Language), maxLength(4, "Max 4 digits")}, false);
    // A noise temperature is appended to its list when the box is left.
    noise.appendOnLeave = true;
    t.insert(RowControl("noisTmp", 6), noise);
    // Item j of every row-6 list is the same station.
    for (const char* stem : kRowColumns)
        t[RowControl(stem, 6)].itemsArePlaces = true;
    return t;
}

} // namespace

// Each call returns the same table by const reference, the one BuiltOnce keeps for buildBoxChecks.
const QHash<QString, DepartureCheck>& BoxChecks()
{
    return BuiltOnce<buildBoxChecks>();
}

// Same as BoxChecks, for the list rules built by buildListEditing.
const QHash<QString, ListRules>& ListEditing()
{
    return BuiltOnce<buildListEditing>();
}

} // namespace kn::t11
