#include "screens/t13/t13_form.h"

#include "screens/common/notice_form.h"
#include "screens/common/station_area.h"

namespace kn::t13 {

namespace {

const AreaOptions kArea{"Tcircle", "zone", nullptr, "Choose Circle or Zone for the transmitting area",
                        "Empty the %1 boxes before changing between Circle and Zone"};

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

// Other boxes: the key, the date of receipt, the section number and the administration.
constexpr const char* kOtherBoxes[] = {"TxtZarnokey", "TxtDateRcv", "TxtAntennaCnt", "nAdm"};
constexpr const char* kNoticeLists[] = {"natsrv", "opAgcy"};
constexpr const char* kReceivingOptions[] = {"Tcircle", "zone"};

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

const NoticeField kKeptFields[] = {kept::OpClass,   kept::TargetOpClass, kept::StationId,
                                   kept::FreqDev,   kept::EnergyDisp,    kept::GeoType,
                                   kept::ZoneId,    kept::Radius,        kept::TargetGeoType,
                                   kept::TargetZoneId};

CopyResult refuseSection(const FormState& form, const NtcAntenna& asRead)
{
    return RefuseArea(form, asRead, kArea);
}

constinit const NoticeForm kForm{
    .own = {&DeclaredForm, &TargetBoxes, &InitalizeAntenna, &FillAntenna, &CopyAntenna},
    .noticeBoxes = kNoticeBoxes,
    .otherBoxes = kOtherBoxes,
    .noticeLists = kNoticeLists,
    .antennaBoxes = kAntennaBoxes,
    .provisions = kProvisions,
    .receivingOptions = kReceivingOptions,
    .forgetsAreaKind = true,
    .characteristics = kStationCharacteristics,
    .laterBoxes = kLaterBoxes,
    .keptFields = kKeptFields,
    .refuseSection = &refuseSection,
};

} // namespace

const NoticeForm& Form()
{
    return kForm;
}

QStringList TargetBoxes()
{
    return TargetBoxesWith({});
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
    FormState f = DeclareNoticeForm(kForm);
    for (const QString& b : CircleBoxes())
        f.addText(b);
    for (int k = 1; k <= kZoneBoxes; ++k)
        f.addText(ZoneBox(k));
    return f;
}

void InitalizeAntenna(FormState& form)
{
    ClearAntennaBoxes(form, kForm);
    ClearZones(form);
    ClearCircle(form);
}

void ClearCircle(FormState& form)
{
    ClearAreaBoxes(form, AreaKind::Circle);
}

void ClearZones(FormState& form)
{
    ClearAreaBoxes(form, AreaKind::Zone);
}

bool FillAntenna(FormState& form, const Notice& ntc, int n)
{
    const NtcAntenna* ant = SectionToShow(ntc, n);
    if (!ant)
        return false;
    InitalizeAntenna(form);
    ShowAntennaBoxes(form, kAntennaBoxes, *ant);
    ShowArea(form, *ant, kArea);
    SetSectionButtons(form, ntc, n);
    return true;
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
    // A section is there while it holds anything (an area typed into a section without powers
    // is not thrown away, nor what the screen has no box for); one whose boxes the operator
    // emptied goes.
    ant.isSet = SectionStays(ant, asRead);
    return {};
}

const AreaOptions& Area()
{
    return kArea;
}

} // namespace kn::t13
