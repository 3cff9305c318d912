/*
 * Maps single notice fields and groups of fields between a Notice record and the controls of a
 * FormState, in matched Show and Copy pairs. Show helpers write only non-empty stored values. Copy
 * helpers overwrite a field only from a filled box, falling back to the snapshot asRead where the
 * screen cannot express the value. Intent is copied first, because the provision, reference and
 * own/target pairs read it: on ADD the target boxes are emptied, and on SUPPRESS or WITHDRAW the
 * own values become the target's. The refusal helpers beep, show a message and return a CopyResult
 * whose focus names the offending control.
 */
#include "screens/common/notice_mapping.h"

#include "fieldchecks/field_checks.h"
#include "fieldchecks/messages.h"
#include "platform/dialogs.h"
#include "records/helpers.h"
#include "records/leading_number.h"
#include "screens/common/field_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kn {

namespace {

struct IntentOption {
    const char* option;
    const char* value;
    Intent intent;
};

// The table order is the search order for SelectedIntent and the value text that ShowIntent
// matches and CopyIntent writes; Intent::None has no entry.
constexpr IntentOption kIntents[] = {
    {"Int_Add", "ADD", Intent::Add},
    {"Int_Mod", "MODIFY", Intent::Modify},
    {"Int_Sup", "SUPPRESS", Intent::Suppress},
    {"Int_Wdraw", "WITHDRAW", Intent::Withdraw},
};

// A date part as the boxes show it: its leading digits as a plain number, 0 when none.
QString plainNumber(const QString& part)
{
    const std::optional<qint32> n = LeadingInt32(part);
    // A part with no leading number shows as "0", not as an empty box.
    return QString::number(n ? *n : 0);
}

// More values than the record's six slots: beep and the message.
bool tooManyValues(qsizetype count)
{
    // Counts up to kListMax fit the record's slots; only a larger count beeps and refuses.
    if (count <= kListMax)
        return false;
    dialogs().beep();
    LanguageTitleMessage(QString::fromLatin1(kMsgTooMany));
    return true;
}

} // namespace

Intent SelectedIntent(const FormState& form)
{
    // The first set option in table order wins; with none set the result is Intent::None.
    for (const IntentOption& o : kIntents) {
        if (form.isSet(QLatin1String(o.option)))
            return o.intent;
    }
    return Intent::None;
}

void ShowIntent(FormState& form, const QString& intent)
{
    for (const IntentOption& o : kIntents) {
        if (intent == QLatin1String(o.value)) {
            form.select(QLatin1String(o.option));
            return;
        }
    }
    // An intent the options cannot show selects none, rather than keeping the option of the
    // notice shown before (which an update would then write into this one).
    form.clearGroup(QLatin1String(kIntentGroup));
}

void ShowProvision(FormState& form, const Notice& ntc, std::span<const ProvisionOption> options)
{
    for (const ProvisionOption& o : options) {
        // The first option that lists the record's fragment or provision is selected, so an
        // earlier option takes precedence when several match.
        if (o.fragmentsShown.contains(ntc.fragment) || o.provsShown.contains(ntc.prov)) {
            form.select(QLatin1String(o.option));
            return;
        }
    }
    form.clearGroup(QLatin1String(kProvisionGroup));
}

void CopyProvision(const FormState& form, Notice& ntc, std::span<const ProvisionOption> options,
                   Intent intent, const Notice& asRead)
{
    for (const ProvisionOption& o : options) {
        if (form.isSet(QLatin1String(o.option))) {
            ntc.fragment = QLatin1String(o.fragment);
            // ADD and MODIFY store the option's provision, no intent keeps the one read, and
            // SUPPRESS and WITHDRAW empty it.
            if (intent == Intent::Add || intent == Intent::Modify)
                ntc.prov = QLatin1String(o.prov);
            else if (intent == Intent::None)
                ntc.prov = asRead.prov;  // no intent chosen: no rule says what the provision is
            else
                ntc.prov.clear();
            return;
        }
    }
    // No option: a provision the options cannot show stays as it was.
    ntc.fragment = asRead.fragment;
    ntc.prov = asRead.prov;
}

namespace {

// A screen may have only the first of the two resubmission options.
constexpr char kFirstNotification[] = "FirstNtf";
constexpr char kResubmission[] = "Re_Sub";

bool hasOption(const FormState& form, const char* option)
{
    // An option counts as present only when the form declared it in a group, since some screens
    // lack Re_Sub.
    return !form.groupOf(QLatin1String(option)).isEmpty();
}

} // namespace

void ShowResubmission(FormState& form, const QString& isResub)
{
    // Values other than exactly "FALSE" or "TRUE", or a missing option, clear the group.
    if (isResub == u"FALSE" && hasOption(form, kFirstNotification))
        form.select(QLatin1String(kFirstNotification));
    else if (isResub == u"TRUE" && hasOption(form, kResubmission))
        form.select(QLatin1String(kResubmission));
    else
        form.clearGroup(QLatin1String(kResubGroup));
}

void CopyResubmission(const FormState& form, Notice& ntc, const Notice& asRead)
{
    if (hasOption(form, kFirstNotification) && form.isSet(QLatin1String(kFirstNotification)))
        ntc.is_resub = QStringLiteral("FALSE");
    else if (hasOption(form, kResubmission) && form.isSet(QLatin1String(kResubmission)))
        ntc.is_resub = QStringLiteral("TRUE");
    else
        ntc.is_resub = asRead.is_resub;
}

QString NumberText(double value)
{
    // Negative zero compares equal to 0.0, so this stores positive zero and "%G" prints "0", not
    // "-0".
    if (value == 0.0)
        value = 0.0;  // no "-0"
    // Up to 15 significant digits in %G form: 100.0 gives "100", 0.5 gives "0.5", and 1e20 gives
    // "1E+20".
    QString s = QString::asprintf("%.15G", value);
    // The leading zero before the point is dropped: "0.5" becomes ".5" and "-0.5" becomes "-.5".
    if (s.startsWith(u"0."))
        s.remove(0, 1);
    else if (s.startsWith(u"-0."))
        s.remove(1, 1);
    // Non-negative numbers get a leading space, so 0.5 ends as " .5" and -0.5 as "-.5".
    return value < 0 ? s : QLatin1Char(' ') + s;
}

QString FrequencyText(const QString& boxText, const QString& unit)
{
    // The box text's leading number is converted to MHz with the unit box's value, then formatted
    // by NumberText.
    return NumberText(ToMHz(LeadingNumber(boxText), unit));
}

QString DateText(const QString& year, const QString& month, const QString& day)
{
    // Parts are joined year first, as the boxes hold them, with no padding: "2004", "2", "9" gives
    // "2004-2-9".
    return year + QLatin1Char('-') + month + QLatin1Char('-') + day;
}

DateBoxes SplitStoredDate(const QString& stored)
{
    DateBoxes out;
    // An empty date yields DateBoxes with shown left false.
    if (stored.isEmpty())
        return out;
    const QString dotted = FormatDateDMY(stored);
    // Exactly two dots means FormatDateDMY produced a day.month.year form, which SplitDottedDate
    // splits.
    if (dotted.count(QLatin1Char('.')) == 2) {
        QString year, month, day;
        SplitDottedDate(dotted, year, month, day);
        out = {plainNumber(year), plainNumber(month), plainNumber(day), true};
        return out;
    }
    // Not a calendar date (2004-2-31): its three numbers still go to their boxes, so the
    // operator sees the stored date and can correct it.
    static const QRegularExpression parts(
        QStringLiteral("^\\s*(\\d+)\\s*[-./]\\s*(\\d+)\\s*[-./]\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch m = parts.match(stored);
    if (!m.hasMatch())
        return out;
    // A four-digit first number is read as year-month-day, otherwise as day-month-year:
    // "2004-2-31" gives year 2004, month 2, day 31, while "31/2/2004" gives the same boxes.
    if (m.captured(1).size() == 4)
        out = {plainNumber(m.captured(1)), plainNumber(m.captured(2)), plainNumber(m.captured(3)), true};
    else
        out = {plainNumber(m.captured(3)), plainNumber(m.captured(2)), plainNumber(m.captured(1)), true};
    return out;
}

QString ReceptionDateText(const QString& stored)
{
    const QString dotted = FormatDateDMY(stored);
    // A date FormatDateDMY cannot render with two dots is shown as stored.
    if (dotted.count(QLatin1Char('.')) != 2)
        return stored;
    QString year, month, day;
    SplitDottedDate(dotted, year, month, day);
    // The reception date is shown day first, joined with dashes.
    return day + QLatin1Char('-') + month + QLatin1Char('-') + year;
}

bool ShowDate(FormState& form, const DateField& date, Notice& ntc)
{
    const QString& stored = date.field(ntc);
    // An empty date counts as shown: there is nothing for the copy to keep.
    if (stored.isEmpty())
        return true;
    const DateBoxes boxes = SplitStoredDate(stored);
    // A stored date that cannot be split leaves the boxes untouched and returns false; the caller
    // records this in ShownNotice.
    if (!boxes.shown)
        return false;
    form.setText(QLatin1String(date.yearBox), boxes.year);
    form.setText(QLatin1String(date.monthBox), boxes.month);
    form.setText(QLatin1String(date.dayBox), boxes.day);
    return true;
}

void CopyDate(const FormState& form, const DateField& date, Notice& ntc, const QString& stored,
              bool storedDateUnshown)
{
    const QString year = form.text(QLatin1String(date.yearBox));
    const QString month = form.text(QLatin1String(date.monthBox));
    const QString day = form.text(QLatin1String(date.dayBox));
    // The date is written only when all three boxes are filled.
    if (!year.isEmpty() && !month.isEmpty() && !day.isEmpty())
        date.field(ntc) = DateText(year, month, day);
    else if (storedDateUnshown && year.isEmpty() && month.isEmpty() && day.isEmpty())
        date.field(ntc) = stored;
}

void ShowList(ListState& list, const std::array<QString, kListMax>& values)
{
    list.clear();
    // Empty slots are skipped, so gaps close up: slots "A", "", "B" show as the two items A and B.
    for (const QString& v : values) {
        if (!v.isEmpty())
            list.items.append(v);
    }
    list.selectFirst();
}

bool CopyList(const ListState& list, std::array<QString, kListMax>& values)
{
    // More than kListMax items refuse without touching values.
    if (tooManyValues(list.items.size()))
        return false;
    // Every slot is emptied first, so slots past the list's end do not keep old values.
    values.fill(QString());
    for (int i = 0; i < list.items.size(); ++i)
        values[i] = list.items.at(i);
    return true;
}

Intent CopyIntent(FormState& form, Notice& ntc, const Notice& asRead, const QStringList& targetBoxes)
{
    const Intent intent = SelectedIntent(form);
    // Intent::None matches no table row, so ntc.intent is set only for a chosen option and is
    // restored in the None case below.
    for (const IntentOption& o : kIntents) {
        if (o.intent == intent)
            ntc.intent = QLatin1String(o.value);
    }
    switch (intent) {
    case Intent::Add:
        ntc.trg.isSet = false;
        // ClearTargetFields: the target boxes are emptied here.
        for (const QString& box : targetBoxes)
            form.setText(box, QString());
        break;
    case Intent::Modify:
    case Intent::Suppress:
    case Intent::Withdraw:
        ntc.trg.isSet = true;
        break;
    case Intent::None:
        // An intent no option can show stays as it was read.
        ntc.intent = asRead.intent;
        ntc.trg.isSet = asRead.trg.isSet;
        break;
    }
    return intent;
}

namespace {
constexpr char kCoordProvision[] = "coordProv";
// cAdm1..cAdm11 show coord.adm(0..10), every administration the record holds; cAdm12 and
// cAdm13 have none behind them.
constexpr int kCoordAdmShown = kCoordAdmMax;

QString coordAdmBox(int k)
{
    return QStringLiteral("cAdm%1").arg(k);
}
} // namespace

void ShowReferencePair(FormState& form, const Notice& ntc)
{
    // Empty stored references leave the boxes as they are, which the initialisation has already
    // emptied.
    if (!ntc.adm_ref_id.isEmpty())
        form.setText(QLatin1String(kReferencePair.ownBox), ntc.adm_ref_id);
    if (!ntc.trg.trg_adm_ref_id.isEmpty())
        form.setText(QLatin1String(kReferencePair.targetBox), ntc.trg.trg_adm_ref_id);
}

void CopyReferencePair(const FormState& form, Notice& ntc, Intent intent)
{
    if (!form.isEmpty(QLatin1String(kReferencePair.ownBox)))
        ntc.adm_ref_id = form.text(QLatin1String(kReferencePair.ownBox));
    if (!form.isEmpty(QLatin1String(kReferencePair.targetBox)))
        ntc.trg.trg_adm_ref_id = form.text(QLatin1String(kReferencePair.targetBox));
    if (intent == Intent::Suppress || intent == Intent::Withdraw) {
        // The notice's reference is its only one: an empty target reference takes it, as every
        // other empty target field takes its own, rather than emptying it.
        if (ntc.trg.trg_adm_ref_id.isEmpty())
            ntc.trg.trg_adm_ref_id = ntc.adm_ref_id;
        // Under SUPPRESS or WITHDRAW both references end equal: own "A1" with an empty target box
        // gives "A1" for both.
        ntc.adm_ref_id = ntc.trg.trg_adm_ref_id;
    }
}

void ShowCoordination(FormState& form, const Notice& ntc)
{
    if (!ntc.coord.isSet)
        return;
    if (!ntc.coord.coord_prov.isEmpty())
        form.setText(QLatin1String(kCoordProvision), ntc.coord.coord_prov);
    // Only the administrations that have a record slot are shown; cAdm12 and cAdm13 stay empty.
    for (int k = 1; k <= kCoordAdmShown; ++k)
        form.setText(coordAdmBox(k), ntc.coord.adm[k - 1]);
}

void CopyCoordination(const FormState& form, Notice& ntc)
{
    // Any filled coordination box marks the coordination as present; empty boxes leave their
    // fields as ntc holds them.
    if (!form.isEmpty(QLatin1String(kCoordProvision))) {
        ntc.coord.isSet = true;
        ntc.coord.coord_prov = form.text(QLatin1String(kCoordProvision));
    }
    for (int k = 1; k <= kCoordAdmShown; ++k) {
        if (!form.isEmpty(coordAdmBox(k))) {
            ntc.coord.isSet = true;
            ntc.coord.adm[k - 1] = form.text(coordAdmBox(k));
        }
    }
}

CopyResult RefuseFrequency(const FormState& form, const char* box, const char* unit,
                           MessageStyle style, const QString& unitMessage)
{
    const QString text = form.text(QLatin1String(box));
    // An empty frequency box is accepted, and its unit is then not checked.
    if (text.isEmpty())
        return {};
    const QString unitText = form.text(QLatin1String(unit));
    const bool numeric = IsNumericText(text);
    // A numeric value with an invalid unit is refused with the focus on the unit box; this check
    // comes before the number check.
    if (numeric && !IsValidFreqUnit(unitText)) {
        dialogs().beep();
        ShowMessage(style, unitMessage);
        return CopyResult::refused(QLatin1String(unit));
    }
    // Non-numeric text, or a value whose MHz conversion is infinite or NaN, is refused with the
    // focus on the frequency box.
    if (!numeric || !std::isfinite(ToMHz(LeadingNumber(text), unitText))) {
        dialogs().beep();
        ShowMessage(style, QString::fromLatin1(kMsgNumerical));
        return CopyResult::refused(QLatin1String(box));
    }
    return {};
}

CopyResult RefuseLongList(const FormState& form, const char* list)
{
    // Only the list's length is checked, against the record's kListMax slots.
    if (!tooManyValues(form.list(QLatin1String(list)).items.size()))
        return {};
    return CopyResult::refused(QLatin1String(list));
}

CopyResult RefuseSectors(const FormState& form)
{
    const qsizetype from = form.list(QStringLiteral("max_fr")).items.size();
    const qsizetype to = form.list(QStringLiteral("max_to")).items.size();
    // Without "R" in rot, any sector is refused with the focus on rot; empty sector lists are
    // accepted.
    if (form.text(QStringLiteral("rot")) != u"R")
        return from == 0 && to == 0 ? CopyResult{} : RefuseWith(kMsgSectorsOnlyRotating, QStringLiteral("rot"));
    // A rotating antenna needs matching from and to counts no larger than kRotMax; 3 and 2 give
    // the missing-limit message, and equal counts over kRotMax give the too-many message.
    if (from == to && from <= kRotMax)
        return {};
    return RefuseWith(from != to ? "Either the azm_fr or azm_to is missing" : kMsgTooMany, QStringLiteral("max_fr"));
}

CopyResult RefuseWith(const QString& message, const QString& focus)
{
    dialogs().beep();
    LanguageTitleMessage(message);
    return CopyResult::refused(focus);
}

void ShowPair(FormState& form, const TargetPair& pair, Notice& ntc)
{
    const QString& own = pair.own(ntc);
    if (!own.isEmpty()) {
        form.setText(QLatin1String(pair.ownBox), own);
        if (pair.ownUnit)
            form.setText(QLatin1String(pair.ownUnit), QStringLiteral("M"));
    }
    ShowTargetBox(form, pair, ntc);
}

void ShowTargetBox(FormState& form, const TargetPair& pair, Notice& ntc)
{
    const QString& target = pair.target(ntc);
    if (!target.isEmpty()) {
        form.setText(QLatin1String(pair.targetBox), target);
        if (pair.targetUnit)
            form.setText(QLatin1String(pair.targetUnit), QStringLiteral("M"));
    }
}

QString PairBoxValue(const FormState& form, const char* box, const char* unit)
{
    const QString text = form.text(QLatin1String(box));
    // A pair without a unit, or an empty box, yields the box text unchanged; with a unit the text
    // is converted to MHz.
    if (!unit || text.isEmpty())
        return text;
    return FrequencyText(text, form.text(QLatin1String(unit)));
}

void CopyPair(const FormState& form, const TargetPair& pair, Notice& ntc, Intent intent)
{
    QString& own = pair.own(ntc);
    QString& target = pair.target(ntc);
    const QString ownBox = PairBoxValue(form, pair.ownBox, pair.ownUnit);
    const QString targetBox = PairBoxValue(form, pair.targetBox, pair.targetUnit);
    // A filled own box overwrites the own field; an empty one keeps what ntc holds.
    if (!ownBox.isEmpty())
        own = ownBox;
    if (!targetBox.isEmpty())
        target = targetBox;
    else if (ntc.trg.isSet && intent != Intent::None)
        target = own;
    // Under SUPPRESS or WITHDRAW the target decides, and the own field is overwritten with it.
    if (intent == Intent::Suppress || intent == Intent::Withdraw)
        own = target;
}

// --- The boxes every notice screen has -----------------------------------------------------

const DateField kNoticeDate{"dNtcDD", "dNtcMM", "dNtcYY", [](Notice& n) -> QString& { return n.d_adm_ntc; }};
const DateField kInUseDate{"dUseDD", "dUseMM", "dUseYY", [](Notice& n) -> QString& { return n.d_inuse; }};

const TargetPair kReferencePair{"admRefID", "trgadmRefID", [](Notice& n) -> QString& { return n.adm_ref_id; },
                                [](Notice& n) -> QString& { return n.trg.trg_adm_ref_id; }};
const TargetPair kFrequencyPair{"freq", "trgFreq", [](Notice& n) -> QString& { return n.freq_assgn; },
                                [](Notice& n) -> QString& { return n.trg.trg_freq_assgn; }, "Units1", "Unit"};
const TargetPair kStationClassPair{"stnCls", "trgStnCls", [](Notice& n) -> QString& { return n.stn_cls; },
                                   [](Notice& n) -> QString& { return n.trg.trg_stn_cls; }};
// Each pair binds an own box and a target box to the record fields behind them; the frequency pair
// also names its two unit boxes.
const std::array<TargetPair, 4> kCharacteristicPairs{{
    {"emi", "trgEmi", [](Notice& n) -> QString& { return n.emi_cls; },
     [](Notice& n) -> QString& { return n.trg.trg_emi_cls; }},
    {"bdwdth", "trgBdwdth", [](Notice& n) -> QString& { return n.bdwdth_cde; },
     [](Notice& n) -> QString& { return n.trg.trg_bdwdth_cde; }},
    {"ophhFr", "trgOphhFr", [](Notice& n) -> QString& { return n.op_hh_fr; },
     [](Notice& n) -> QString& { return n.trg.trg_op_hh_fr; }},
    {"ophhTo", "trgOphhTo", [](Notice& n) -> QString& { return n.op_hh_to; },
     [](Notice& n) -> QString& { return n.trg.trg_op_hh_to; }},
}};
// Only the first point's coordinates have boxes; the later points are carried over by CopyNotice.
const std::array<TargetPair, 8> kCoordinatePairs{{
    {"deg", "trgDeg", [](Notice& n) -> QString& { return n.geo.pt[0].long_deg; },
     [](Notice& n) -> QString& { return n.trg.trg_long_deg; }},
    {"min", "trgMin", [](Notice& n) -> QString& { return n.geo.pt[0].long_min; },
     [](Notice& n) -> QString& { return n.trg.trg_long_min; }},
    {"sec", "trgsec", [](Notice& n) -> QString& { return n.geo.pt[0].long_sec; },
     [](Notice& n) -> QString& { return n.trg.trg_long_sec; }},
    {"EW1", "EW", [](Notice& n) -> QString& { return n.geo.pt[0].long_ew; },
     [](Notice& n) -> QString& { return n.trg.trg_long_ew; }},
    {"Ldeg", "trgLdeg", [](Notice& n) -> QString& { return n.geo.pt[0].lat_deg; },
     [](Notice& n) -> QString& { return n.trg.trg_lat_deg; }},
    {"LMin", "trgLMin", [](Notice& n) -> QString& { return n.geo.pt[0].lat_min; },
     [](Notice& n) -> QString& { return n.trg.trg_lat_min; }},
    {"Lsec", "trgLsec", [](Notice& n) -> QString& { return n.geo.pt[0].lat_sec; },
     [](Notice& n) -> QString& { return n.trg.trg_lat_sec; }},
    {"NS1", "NS", [](Notice& n) -> QString& { return n.geo.pt[0].lat_ns; },
     [](Notice& n) -> QString& { return n.trg.trg_lat_ns; }},
}};

// --- The opening of a screen's fill and copy --------------------------------------------------

bool ShowNoticeOpening(FormState& form, Notice& ntc)
{
    // A freshly shown notice starts at section 1, so Next is enabled and Previous disabled.
    form.setEnabled(QString::fromLatin1(kNextAntButton), true);
    form.setEnabled(QString::fromLatin1(kPrevAntButton), false);
    if (!ntc.d_rcv.isEmpty())
        form.setText(QStringLiteral("TxtDateRcv"), ReceptionDateText(ntc.d_rcv));
    if (!ntc.rmk_text.isEmpty())
        form.setText(QStringLiteral("TxtRemarks"), RemarksForDisplay(ntc.rmk_text));
    const bool dateShown = ShowDate(form, kNoticeDate, ntc);
    if (!ntc.adm.isEmpty())
        form.setText(QStringLiteral("nAdm"), ntc.adm);
    ShowIntent(form, ntc.intent);
    // The result is the notice date's shown flag, which FillScreen stores as noticeDateUnshown.
    return dateShown;
}

Intent CopyNoticeOpening(FormState& form, Notice& ntc, const Notice& asRead, bool noticeDateUnshown,
                         std::span<const ProvisionOption> provisions, const QStringList& targetBoxes)
{
    // The non-antenna fields are rebuilt from the boxes after this call; the fallbacks below read
    // asRead for what the screen cannot show.
    ClearNtcExceptAnt(ntc);
    if (!form.isEmpty(QStringLiteral("TxtRemarks")))
        ntc.rmk_text = JoinRemarkLines(form.text(QStringLiteral("TxtRemarks")));
    CopyDate(form, kNoticeDate, ntc, asRead.d_adm_ntc, noticeDateUnshown);
    // An administration emptied keeps the one the notice has, and the box shows it again.
    if (!form.isEmpty(QStringLiteral("nAdm")))
        ntc.adm = form.text(QStringLiteral("nAdm"));
    else
        form.setText(QStringLiteral("nAdm"), ntc.adm);
    // The intent is copied before the provision and the reference pair, which both depend on it,
    // and before the pairs that CopyNoticePairs copies later.
    const Intent intent = CopyIntent(form, ntc, asRead, targetBoxes);
    CopyProvision(form, ntc, provisions, intent, asRead);
    CopyResubmission(form, ntc, asRead);
    CopyReferencePair(form, ntc, intent);
    return intent;
}

bool ShowNoticeClosing(FormState& form, Notice& ntc, std::span<const PlainBox> boxes, bool callSigns)
{
    if (!ntc.freq_carr.isEmpty()) {
        form.setText(QStringLiteral("freqCarr"), ntc.freq_carr);
        // The carrier frequency is stored in MHz, so the unit box shows M.
        form.setText(QStringLiteral("Units2"), QStringLiteral("M"));
    }
    const bool dateShown = ShowDate(form, kInUseDate, ntc);
    if (callSigns)
        ShowList(form.list(QStringLiteral("callSign")), ntc.call_sign);
    for (const PlainBox& b : boxes) {
        // Each plain box is written only from a non-empty field.
        if (!b.field(ntc).isEmpty())
            form.setText(QString::fromLatin1(b.box), b.field(ntc));
    }
    ShowList(form.list(QStringLiteral("opAgcy")), ntc.op_agcy);
    ShowCoordination(form, ntc);
    return dateShown;
}

void CopyNoticeClosing(const FormState& form, Notice& ntc, const Notice& asRead, bool inUseDateUnshown,
                       std::span<const PlainBox> boxes, bool callSigns)
{
    if (!form.isEmpty(QStringLiteral("freqCarr")))
        ntc.freq_carr = FrequencyText(form.text(QStringLiteral("freqCarr")), form.text(QStringLiteral("Units2")));
    CopyDate(form, kInUseDate, ntc, asRead.d_inuse, inUseDateUnshown);
    if (callSigns)
        CopyList(form.list(QStringLiteral("callSign")), ntc.call_sign);
    for (const PlainBox& b : boxes) {
        if (!form.isEmpty(QString::fromLatin1(b.box)))
            b.field(ntc) = form.text(QString::fromLatin1(b.box));
    }
    CopyList(form.list(QStringLiteral("opAgcy")), ntc.op_agcy);
    CopyCoordination(form, ntc);
}

// The station class pair followed by the four characteristic pairs, for screens that show all
// five.
const std::array<const TargetPair*, 5> kStationCharacteristics = {
    &kStationClassPair, &kCharacteristicPairs[0], &kCharacteristicPairs[1], &kCharacteristicPairs[2],
    &kCharacteristicPairs[3]};

void ShowNoticePairs(FormState& form, Notice& ntc, std::span<const TargetPair* const> pairs)
{
    ShowReferencePair(form, ntc);
    // The reference pair has its own show function; the frequency pair uses the generic one with
    // its unit boxes.
    ShowPair(form, kFrequencyPair, ntc);
    ShowList(form.list(QStringLiteral("natsrv")), ntc.nat_srv);
    for (const TargetPair* p : pairs)
        ShowPair(form, *p, ntc);
}

void CopyNoticePairs(const FormState& form, Notice& ntc, Intent intent, std::span<const TargetPair* const> pairs)
{
    // The reference pair is not copied here: CopyNoticeOpening has already handled it.
    CopyPair(form, kFrequencyPair, ntc, intent);
    CopyList(form.list(QStringLiteral("natsrv")), ntc.nat_srv);
    for (const TargetPair* p : pairs)
        CopyPair(form, *p, ntc, intent);
}

void AddNoticeOptions(FormState& form, std::span<const ProvisionOption> provisions, bool resubmission,
                      std::span<const char* const> receivingOptions)
{
    // The intent options are declared in the same order as kIntents.
    for (const char* o : {"Int_Add", "Int_Mod", "Int_Sup", "Int_Wdraw"})
        form.addOption(QString::fromLatin1(o), QString::fromLatin1(kIntentGroup));
    for (const ProvisionOption& p : provisions)
        form.addOption(QString::fromLatin1(p.option), QString::fromLatin1(kProvisionGroup));
    // FirstNtf is always declared, and Re_Sub only when the screen has resubmission, which
    // hasOption detects.
    form.addOption(QStringLiteral("FirstNtf"), QString::fromLatin1(kResubGroup));
    if (resubmission)
        form.addOption(QStringLiteral("Re_Sub"), QString::fromLatin1(kResubGroup));
    for (const char* o : receivingOptions)
        form.addOption(QString::fromLatin1(o), QString::fromLatin1(kReceivingGroup));
    form.addButton(QString::fromLatin1(kNextAntButton));
    form.addButton(QString::fromLatin1(kPrevAntButton));
}

void ShowNoticeSite(FormState& form, Notice& ntc, bool altitude)
{
    // The own site boxes are shown only when the record has a site; the target coordinates are
    // shown either way.
    if (ntc.geo.isSet) {
        form.setText(QStringLiteral("siteName"), ntc.geo.site_name);
        form.setText(QStringLiteral("ctry"), ntc.geo.ctry);
        for (const TargetPair& p : kCoordinatePairs)
            form.setText(QString::fromLatin1(p.ownBox), p.own(ntc));
        if (altitude)
            form.setText(QStringLiteral("st_Alt"), ntc.geo.pt[0].site_alt);
    }
    for (const TargetPair& p : kCoordinatePairs)
        ShowTargetBox(form, p, ntc);
}

bool OwnCoordinatesFilled(const FormState& form)
{
    return std::any_of(kCoordinatePairs.cbegin(), kCoordinatePairs.cend(),
                       [&](const TargetPair& p) { return !form.isEmpty(QLatin1String(p.ownBox)); });
}

void CopySitePresence(Notice& ntc, const Notice& asRead, bool siteFilled, bool pointFilled)
{
    // The site is present if it was read as present or any site or point box was filled.
    const bool given = siteFilled || pointFilled;
    ntc.geo.isSet = asRead.geo.isSet || given;
    // The first point becomes present if it was before, if a point box was filled, or if the site
    // is new: an unset site with only a name typed gets both the site and point 0 marked present.
    ntc.geo.pt[0].isSet = asRead.geo.pt[0].isSet || pointFilled || (given && !asRead.geo.isSet);
}

void CopyNoticeSite(const FormState& form, Notice& ntc, const Notice& asRead, Intent intent, bool altitude)
{
    const bool nameFilled = !form.isEmpty(QStringLiteral("siteName"));
    const bool countryFilled = !form.isEmpty(QStringLiteral("ctry"));
    // The altitude counts only on screens with the st_Alt box.
    const bool altitudeFilled = altitude && !form.isEmpty(QStringLiteral("st_Alt"));
    if (nameFilled)
        ntc.geo.site_name = form.text(QStringLiteral("siteName"));
    if (countryFilled)
        ntc.geo.ctry = form.text(QStringLiteral("ctry"));
    if (altitudeFilled)
        ntc.geo.pt[0].site_alt = form.text(QStringLiteral("st_Alt"));
    // The presence flags are settled from the boxes' filled state before the coordinates are
    // copied.
    CopySitePresence(ntc, asRead, nameFilled || countryFilled, altitudeFilled || OwnCoordinatesFilled(form));
    // The coordinates go through CopyPair, so an empty target coordinate takes the own value under
    // an intent that sets a target.
    for (const TargetPair& p : kCoordinatePairs)
        CopyPair(form, p, ntc, intent);
}

} // namespace kn
