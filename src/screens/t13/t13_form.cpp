#include "screens/t13/t13_form.h"

#include "fieldchecks/field_checks.h"
#include "fieldchecks/messages.h"
#include "platform/dialogs.h"
#include "screens/common/notice_mapping.h"
#include "screens/common/station_area.h"


namespace kn::t13 {

namespace {

QString L(const char* s)
{
    return QLatin1String(s);
}

constexpr char kUnitMessage[] = "Value can only be k, M or G ";

const AreaOptions kArea{"Tcircle", "zone", nullptr, "Choose Circle or Zone for the transmitting area"};

// The plain box this screen shows after the in-use date.
const PlainBox kLaterBoxes[] = {
    {"addr_cde", [](Notice& n) -> QString& { return n.addr_code; }},
};

// The boxes of the notice part that InitalizeNotice empties.
constexpr const char* kNoticeBoxes[] = {
    "addr_cde", "admRefID", "bdwdth", "coordProv", "ctry", "deg", "dNtcDD", "dNtcMM", "dNtcYY",
    "dUseDD", "dUseMM", "dUseYY", "emi", "EW", "EW1", "freq", "freqCarr", "Ldeg", "LMin", "Lsec",
    "min", "NS", "NS1", "ophhFr", "ophhTo", "sec", "siteName", "stnCls", "trgadmRefID",
    "trgBdwdth", "trgDeg", "trgEmi", "trgFreq", "trgLdeg", "trgLMin", "trgLsec", "trgMin",
    "trgOphhFr", "trgOphhTo", "trgsec", "trgStnCls", "TxtRemarks", "Unit", "Units1", "Units2"};

QString coordAdmBox(int k)
{
    return QStringLiteral("cAdm%1").arg(k);
}

// Other boxes: the key, the date of receipt, the section number, the administration and the
// power box that nothing fills.
constexpr const char* kOtherBoxes[] = {"TxtZarnokey", "TxtDateRcv", "TxtAntennaCnt", "nAdm", "pwrMax"};
constexpr const char* kNoticeLists[] = {"natsrv", "opAgcy"};

const AntennaBox kAntennaBoxes[] = {
    {"pwrtype", &NtcAntenna::pwr_xyz},
    {"pwrant", &NtcAntenna::pwr_ant},
    {"radiated", &NtcAntenna::pwr_dbw},
    {"pwr_eiv", &NtcAntenna::pwr_eiv},
};

const ProvisionOption kProvisions[] = {
    {"Prov1", "NTFD_RR", "RR11.9", {QStringLiteral("NTFD_RR")}, {QStringLiteral("S11.9")}},
    {"Prov2", "Req_agrt", "RR9.21", {QStringLiteral("Req_agrt")}, {QStringLiteral("S9.21")}},
};

// What the notice-part copy refuses, in the order the copy meets it.
CopyResult refusedNoticePart(const FormState& form)
{
    const QString unitMessage = QString::fromLatin1(kUnitMessage);
    if (CopyResult r = RefuseFrequency(form, "freq", "Units1", MessageStyle::Plain, unitMessage); !r.ok)
        return r;
    if (!form.isSet(QStringLiteral("Int_Add"))) {
        if (CopyResult r = RefuseFrequency(form, "trgFreq", "Unit", MessageStyle::Plain, unitMessage); !r.ok)
            return r;
    }
    if (CopyResult r = RefuseLongList(form, "natsrv"); !r.ok)
        return r;
    if (CopyResult r = RefuseFrequency(form, "freqCarr", "Units2", MessageStyle::Plain, unitMessage); !r.ok)
        return r;
    return RefuseLongList(form, "opAgcy");
}

} // namespace

QStringList TargetBoxes()
{
    return {QStringLiteral("trgadmRefID"), QStringLiteral("trgBdwdth"), QStringLiteral("trgDeg"),
            QStringLiteral("trgEmi"),      QStringLiteral("trgFreq"),   QStringLiteral("trgLdeg"),
            QStringLiteral("trgLMin"),     QStringLiteral("trgLsec"),   QStringLiteral("trgMin"),
            QStringLiteral("trgOphhFr"),   QStringLiteral("trgOphhTo"), QStringLiteral("trgsec"),
            QStringLiteral("trgStnCls"),   QStringLiteral("Unit"),      QStringLiteral("EW"),
            QStringLiteral("NS")};
}

QStringList CircleBoxes()
{
    return AreaBoxes(AreaKind::Circle);
}

QString ZoneBox(int k)
{
    return QStringLiteral("Rzone%1").arg(k);
}

FormState DeclaredForm()
{
    FormState f;
    for (const char* b : kNoticeBoxes)
        f.addText(L(b));
    for (const char* b : kOtherBoxes)
        f.addText(L(b));
    for (int k = 1; k <= kCoordAdmBoxes; ++k)
        f.addText(coordAdmBox(k));
    for (const AntennaBox& a : kAntennaBoxes)
        f.addText(L(a.box));
    for (const QString& b : CircleBoxes())
        f.addText(b);
    for (int k = 1; k <= kZoneBoxes; ++k)
        f.addText(ZoneBox(k));
    for (const char* l : kNoticeLists)
        f.addList(L(l));
    static constexpr const char* receiving[] = {"Tcircle", "zone"};
    AddNoticeOptions(f, kProvisions, true, receiving);
    return f;
}

void InitalizeNotice(FormState& form)
{
    SetSection(form, 1);
    for (const char* b : kNoticeBoxes)
        form.setText(L(b), QString());
    for (int k = 1; k <= kCoordAdmBoxes; ++k)
        form.setText(coordAdmBox(k), QString());
    form.clearGroup(L(kResubGroup));
    for (const char* l : kNoticeLists)
        form.list(L(l)).clear();
}

void InitalizeAntenna(FormState& form)
{
    for (const AntennaBox& a : kAntennaBoxes)
        form.setText(L(a.box), QString());
    ClearZones(form);
    ClearCircle(form);
}

void ClearTargetFields(FormState& form)
{
    for (const QString& box : TargetBoxes())
        form.setText(box, QString());
}

void ClearCircle(FormState& form)
{
    ClearAreaBoxes(form, AreaKind::Circle);
}

void ClearZones(FormState& form)
{
    ClearAreaBoxes(form, AreaKind::Zone);
}

ShownNotice FillScreen(FormState& form, const Notice& read)
{
    Notice ntc = read;  // the field accessors hand out references
    ShownNotice shown;
    InitalizeNotice(form);
    InitalizeAntenna(form);
    // The kind of area the notice shown before chose is not this notice's: when its first
    // section is not there (or not shown), an update would store that kind into it.
    form.clearGroup(L(kReceivingGroup));
    shown.noticeDateUnshown = !ShowNoticeOpening(form, ntc);
    ShowProvision(form, ntc, kProvisions);
    ShowResubmission(form, ntc.is_resub);

    const bool own = IsOwnShown(ntc.intent);
    ShowNoticePairs(form, ntc, own, kStationCharacteristics);

    ShowNoticeSite(form, ntc, false);
    shown.inUseDateUnshown = !ShowNoticeClosing(form, ntc, kLaterBoxes, false);
    ShowFirstSection(form, ntc, Sections());
    return shown;
}

bool FillAntenna(FormState& form, const Notice& ntc, int n)
{
    if (n < 1 || n > kAntennaMax || !ntc.ant[n - 1].isSet) {
        dialogs().beep();
        return false;
    }
    const NtcAntenna& ant = ntc.ant[n - 1];
    InitalizeAntenna(form);
    ShowAntennaBoxes(form, kAntennaBoxes, ant);
    ShowArea(form, ant, kArea);
    SetSectionButtons(form, ntc, n);
    return true;
}

CopyResult CopyNotice(FormState& form, Notice& ntc, const ShownNotice& shown)
{
    if (CopyResult refused = refusedNoticePart(form); !refused.ok)
        return refused;

    const Notice asRead = ntc;
    const Intent intent =
        CopyNoticeOpening(form, ntc, asRead, shown.noticeDateUnshown, kProvisions, TargetBoxes());
    CopyNoticePairs(form, ntc, intent, kStationCharacteristics);

    CopyNoticeSite(form, ntc, intent, false);

    CopyNoticeClosing(form, ntc, asRead, shown.inUseDateUnshown, kLaterBoxes, false);

    // Fields the screen has no box for keep what the notice held.
    ntc.op_cls = asRead.op_cls;
    ntc.stn_id = asRead.stn_id;
    ntc.band_pref = asRead.band_pref;
    ntc.freq_dev = asRead.freq_dev;
    ntc.energy_dsp = asRead.energy_dsp;
    ntc.call_sign = asRead.call_sign;
    ntc.src_update = asRead.src_update;
    ntc.d_updated = asRead.d_updated;
    ntc.trg.trg_op_cls = asRead.trg.trg_op_cls;
    ntc.trg.trg_geo_type = asRead.trg.trg_geo_type;
    ntc.trg.trg_zone_id = asRead.trg.trg_zone_id;
    ntc.geo.geo_type = asRead.geo.geo_type;
    ntc.geo.zone_id = asRead.geo.zone_id;
    ntc.geo.radius = asRead.geo.radius;
    ntc.geo.pt[0].site_alt = asRead.geo.pt[0].site_alt;
    for (int p = 1; p < kPointMax; ++p)
        ntc.geo.pt[p] = asRead.geo.pt[p];
    return {};
}

CopyResult CopyAntenna(FormState& form, NtcAntenna& ant)
{
    if (CopyResult refused = RefuseArea(form, ant, kArea); !refused.ok)
        return refused;
    // The four powers and the area come from the boxes; what the screen has no box for (the
    // other characteristics, the sectors) stays as read.
    const NtcAntenna asRead = ant;
    for (const AntennaBox& a : kAntennaBoxes)
        (ant.*a.field).clear();
    CopyAntennaBoxes(form, kAntennaBoxes, ant);
    ant.stn = CopyArea(form, asRead, kArea);
    // A section shown stays a section; one that was not there is one when it holds anything
    // (an area typed into a section without powers is not thrown away).
    ant.isSet = asRead.isSet || SectionHoldsData(ant);
    return {};
}

CopyResult CopyScreen(FormState& form, Notice& ntc, const ShownNotice& shown)
{
    // Both parts are checked before either is copied, so a refusal leaves the record whole.
    const int n = form.section;
    const bool section = n >= 1 && n <= kAntennaMax;
    if (CopyResult r = refusedNoticePart(form); !r.ok)
        return r;
    if (section) {
        if (CopyResult r = RefuseArea(form, ntc.ant[n - 1], kArea); !r.ok)
            return r;
    }
    CopyNotice(form, ntc, shown);
    if (section)
        CopyAntenna(form, ntc.ant[n - 1]);
    return {};
}

SectionProcedures Sections()
{
    return {&CopyAntenna, &FillAntenna};
}

const AreaOptions& Area()
{
    return kArea;
}

} // namespace kn::t13
