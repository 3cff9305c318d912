#include "screens/t12/t12_form.h"

#include "screens/common/notice_form.h"
#include "screens/common/station_area.h"

#include <algorithm>

namespace kn::t12 {

namespace {

const AreaOptions kArea{"Rcircle", "zone", "multipt", "Choose Circle, Zone or Multipoint for the receiving area",
                        "Empty the %1 boxes before changing between Circle, Zone and Multipoint"};

// The boxes of the notice part that InitalizeNotice empties.
constexpr const char* kNoticeBoxes[] = {
    "addr_cde", "admRefID", "bdwdth", "coordProv", "ctry", "deg", "dNtcDD", "dNtcMM", "dNtcYY",
    "dUseDD", "dUseMM", "dUseYY", "emi", "EW", "EW1", "freq", "freqCarr", "Ldeg", "LMin", "Lsec",
    "min", "NS", "NS1", "ophhFr", "ophhTo", "sec", "siteName", "st_Alt", "stateID", "stnCls",
    "trgadmRefID", "trgBdwdth", "trgDeg", "trgEmi", "trgFreq", "trgLdeg", "trgLMin", "trgLsec",
    "trgMin", "trgOphhFr", "trgOphhTo", "trgsec", "trgStnCls", "TxtRemarks", "Unit", "Units1",
    "Units2"};

// Other boxes: the key, the date of receipt, the section number and the administration.
constexpr const char* kOtherBoxes[] = {"TxtZarnokey", "TxtDateRcv", "TxtAntennaCnt", "nAdm"};

constexpr const char* kNoticeLists[] = {"natsrv", "callSign", "opAgcy"};
constexpr const char* kSectorLists[] = {"max_fr", "max_to"};
constexpr const char* kReceivingOptions[] = {"Rcircle", "zone", "multipt"};

const AntennaBox kAntennaBoxes[] = {
    {"pwrtype", &NtcAntenna::pwr_xyz},    {"pwrant", &NtcAntenna::pwr_ant},
    {"radiated", &NtcAntenna::pwr_dbw},   {"pwr_eiv", &NtcAntenna::pwr_eiv},
    {"antDir", &NtcAntenna::ant_dir},     {"azmMax", &NtcAntenna::azm_max_e},
    {"beamwdth", &NtcAntenna::bmwdth},    {"gainType", &NtcAntenna::gain_type},
    {"gainMax", &NtcAntenna::gain_max},   {"antRef", &NtcAntenna::ant_ref},
    {"elev", &NtcAntenna::elev},          {"hgtAgl", &NtcAntenna::hgt_agl},
    {"distMax", &NtcAntenna::dist_max},
};

const ProvisionOption kProvisions[] = {
    {"Prov1", "NTFD_RR", "RR11.2", {QStringLiteral("NTFD_RR")}, {QStringLiteral("S11.2"), QStringLiteral("RR11.2")}},
    {"Prov2", "Req_agrt", "RR9.21", {QStringLiteral("Req_agrt")}, {QStringLiteral("S9.21"), QStringLiteral("RR9.21")}},
    {"prov4", "GE85N", "GE85N", {QStringLiteral("GE85N")}, {QStringLiteral("GE85N")}},
};

// Plain boxes shown when their field is filled and copied back when their box is.
const PlainBox kLaterBoxes[] = {
    {"stateID", [](Notice& n) -> QString& { return n.stn_id; }},
    {"addr_cde", [](Notice& n) -> QString& { return n.addr_code; }},
};

// The sectors as showing the section lists them.
void shownSectors(const NtcAntenna& ant, QStringList& from, QStringList& to)
{
    for (const NtcRot& r : ant.rot) {
        if (r.isSet) {
            from << r.azm_fr;
            to << r.azm_to;
        }
    }
}

// The rotation back from rot and the sector lists. A section not shown as rotating keeps what
// it was read with (its sectors are not shown); lists left as they were shown keep the sectors
// as read.
void copyRotation(const FormState& form, NtcAntenna& ant, const NtcAntenna& asRead)
{
    const bool wasRotating = asRead.is_rot == u"TRUE";
    if (form.text(QStringLiteral("rot")) != u"R") {
        if (!wasRotating) {
            ant.is_rot = asRead.is_rot;
            ant.rot = asRead.rot;
        }
        return;
    }
    QStringList from, to;
    shownSectors(asRead, from, to);
    if (wasRotating && form.list(QStringLiteral("max_fr")).items == from
        && form.list(QStringLiteral("max_to")).items == to) {
        ant.is_rot = asRead.is_rot;
        ant.rot = asRead.rot;
        return;
    }
    CopyRotation(form, ant);
}

CopyResult refuseSection(const FormState& form, const NtcAntenna& asRead)
{
    if (CopyResult r = RefuseSectors(form); !r.ok)
        return r;
    return RefuseArea(form, asRead, kArea);
}

const NoticeField kKeptFields[] = {kept::OpClass,  kept::TargetOpClass, kept::FreqDev,       kept::EnergyDisp,
                                   kept::GeoType,  kept::ZoneId,        kept::Radius,        kept::TargetGeoType,
                                   kept::TargetZoneId};

constinit const NoticeForm kForm{
    .own = {&DeclaredForm, &TargetBoxes, &InitalizeAntenna, &FillAntenna, &CopyAntenna},
    .noticeBoxes = kNoticeBoxes,
    .otherBoxes = kOtherBoxes,
    .noticeLists = kNoticeLists,
    .sectorLists = kSectorLists,
    .antennaBoxes = kAntennaBoxes,
    .provisions = kProvisions,
    .receivingOptions = kReceivingOptions,
    .forgetsAreaKind = true,
    .characteristics = kStationCharacteristics,
    .altitude = true,
    .callSigns = true,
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

QString Numbered(const char* stem, int n)
{
    return QLatin1String(stem) + QString::number(n);
}

FormState DeclaredForm()
{
    FormState f = DeclareNoticeForm(kForm);
    for (int k = 1; k <= kZoneBoxes; ++k)
        f.addText(Numbered("Rzone", k));
    for (const char* b : kCircleBoxes)
        f.addText(QLatin1String(b));
    for (const char* stem : kPointColumns) {
        for (int row = 1; row <= kPointRows; ++row)
            f.addText(Numbered(stem, row));
    }
    return f;
}

void InitalizeAntenna(FormState& form)
{
    ClearAntennaBoxes(form, kForm);
    ClearZones(form);
    ClearCircle(form);
    ClearReceivingPoints(form);
}

void ClearCircle(FormState& form)
{
    ClearAreaBoxes(form, AreaKind::Circle);
}

void ClearZones(FormState& form)
{
    ClearAreaBoxes(form, AreaKind::Zone);
}

void ClearReceivingPoints(FormState& form)
{
    ClearAreaBoxes(form, AreaKind::Multipoint);
}

bool IsPointCoordFilled(const std::array<QString, 8>& coords)
{
    return std::any_of(coords.cbegin(), coords.cend(), [](const QString& p) { return !p.isEmpty(); });
}

bool FillAntenna(FormState& form, const Notice& ntc, int n)
{
    const NtcAntenna* ant = SectionToShow(ntc, n);
    if (!ant)
        return false;
    InitalizeAntenna(form);
    ShowAntennaBoxes(form, kAntennaBoxes, *ant);
    ShowRotation(form, *ant);
    ShowArea(form, *ant, kArea);
    SetSectionButtons(form, ntc, n);
    return true;
}

CopyResult CopyAntenna(FormState& form, NtcAntenna& ant)
{
    if (CopyResult refused = RefuseSectors(form); !refused.ok)
        return refused;
    if (CopyResult refused = RefuseArea(form, ant, kArea); !refused.ok)
        return refused;

    const NtcAntenna asRead = ant;
    ClearNtcAntenna(ant);
    CopyAntennaBoxes(form, kAntennaBoxes, ant);
    // The polarization and the power density have no box here: they stay as read.
    ant.polar = asRead.polar;
    ant.pwr_dens = asRead.pwr_dens;
    copyRotation(form, ant, asRead);
    ant.stn = CopyArea(form, asRead, kArea);
    // A section is there while it holds anything (a receiving area or sectors without antenna
    // characteristics are a section too); one whose boxes the operator emptied goes.
    ant.isSet = SectionStays(ant, asRead);
    return {};
}

const AreaOptions& Area()
{
    return kArea;
}

} // namespace kn::t12
