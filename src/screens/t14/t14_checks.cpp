/*
 * Builds the T14 table of departure checks keyed by box name, like T13's but adding gain-type,
 * maximum-gain, zone and radius boxes, with the date and hours messages written inline. Named
 * helpers set upper-casing and tests; BoxChecks and ListEditing hand out tables built through
 * BuiltOnce.
 */
#include "screens/t14/t14_checks.h"

#include "fieldchecks/field_checks.h"
#include "fieldchecks/messages.h"

namespace kn::t14 {

namespace {

using S = MessageStyle;

QString M(const char* text)
{
    return QString::fromUtf8(text);
}

// Every refusal built in this file goes through here, so all use the Plain message style.
FieldCheck plain(FieldTest test, const char* message)
{
    return Refuse(std::move(test), S::Plain, M(message));
}

DepartureCheck upperOnly()
{
    DepartureCheck c;
    c.upperCase = true;
    return c;
}

// Upper-cased, then tested.
DepartureCheck code(TextCheck check, const char* message)
{
    // Starts from upperOnly so code boxes are upper-cased as well as tested.
    DepartureCheck c = upperOnly();
    c.tests = {plain(TextTest(check), message)};
    return c;
}

// Tests without upper-casing, used for numbers, ranges and dates.
DepartureCheck tests(QList<FieldCheck> list)
{
    DepartureCheck c;
    c.tests = std::move(list);
    return c;
}

QHash<QString, DepartureCheck> buildBoxChecks()
{
    QHash<QString, DepartureCheck> t;
    // Shared numeric refusal: alone for the number boxes and first in every range check.
    const FieldCheck numeric = plain(NumericTest(), kMsgNumerical);
    const auto range = [&](NumberCheck check, const char* message) {
        return tests({numeric, plain(NumberTest(check), message)});
    };

    for (const char* box : {"addr_cde", "bdwdth", "emi", "trgBdwdth", "trgEmi"})
        t.insert(box, upperOnly());
    for (const char* box : {"EW", "EW1"})
        t.insert(box, code(IsValidEastWest, kMsgEastWest));
    for (const char* box : {"NS", "NS1"})
        t.insert(box, code(IsValidNorthSouth, kMsgNorthSouth));
    for (const char* box : {"Unit", "Units1", "Units2"})
        t.insert(box, code(IsValidFreqUnit, "Value can only be k, M or G "));
    t.insert("pwr_eiv", code(IsValidPowerSymbol, "Value can only be E I or V"));
    t.insert("pwrtype", code(IsValidPowerType, "Value can only be X Y or Z"));
    t.insert("gainType", code(IsValidGainType, "Value can only be I V or D"));
    for (const char* box : {"nAdm", "stnCls", "trgStnCls", "zoneID", "trgZoneID"})
        t.insert(box, code(HasNoDigit, kMsgOnlyCharacters));
    // gainMax and radius are only tested as numbers, with no range.
    for (const char* box : {"freq", "freqCarr", "trgFreq", "pwrant", "radiated", "gainMax", "radius"})
        t.insert(box, tests({numeric}));

    for (const char* box : {"deg", "trgDeg"})
        t.insert(box, range(IsValidLongDeg, kMsgLongDegRange));
    for (const char* box : {"Ldeg", "trgLdeg"})
        t.insert(box, range(IsValidLatDeg, kMsgLatDegRange));
    for (const char* box : {"min", "sec", "LMin", "Lsec", "trgMin", "trgsec", "trgLMin", "trgLsec"})
        t.insert(box, range(IsValidMinSec, kMsgMinSecRange));
    // Same text as T13's kMsgHours, without the trailing blank the date messages carry.
    for (const char* box : {"ophhFr", "ophhTo", "trgOphhFr", "trgOphhTo"})
        t.insert(box, range(IsValidHours, "Value must be between 0000 and 2400"));

    // Day and month: the leading number of the text, whatever follows it.
    for (const char* box : {"dNtcDD", "dUseDD"})
        t.insert(box, tests({plain(NumberTest(IsValidDay), "Value should be between 1 and 31 ")}));
    for (const char* box : {"dNtcMM", "dUseMM"})
        t.insert(box, tests({plain(NumberTest(IsValidMonth), "Value should be between 1 and 12 ")}));
    // Four characters first, then the value range; for example 202 fails the length test.
    for (const char* box : {"dNtcYY", "dUseYY"})
        t.insert(box, tests({plain(ExactLengthTest(4), kMsgYearFormat),
                             plain(NumberTest(IsValidYear), "Value should be between 1900 and 2500 ")}));

    // Coordination: an empty box sends the focus on to the operating agencies.
    AddCoordinationChecks(t, code(HasNoDigit, kMsgOnlyCharacters));
    // The coordination check above uses code(), so its letters-only refusal is in the Plain style,
    // where T13 uses Language.
    return t;
}

} // namespace

const QHash<QString, DepartureCheck>& BoxChecks()
{
    return BuiltOnce<buildBoxChecks>();
}

// Same list-editing rules as T13: NoticeListsOnly.
const QHash<QString, ListRules>& ListEditing()
{
    return BuiltOnce<NoticeListsOnly>();
}

} // namespace kn::t14
