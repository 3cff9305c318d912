#include "screens/t12/t12_form.h"

#include "fieldchecks/field_checks.h"
#include "platform/dialogs.h"
#include "screens/common/notice_mapping.h"
#include "screens/common/station_area.h"

#include <algorithm>

namespace kn::t12 {

namespace {

QString L(const char* s)
{
    return QLatin1String(s);
}

constexpr char kUnitMessage[] = "Value can only be k, M or G ";

const AreaOptions kArea{"Rcircle", "zone", "multipt", "Choose Circle, Zone or Multipoint for the receiving area"};

// The boxes of the notice part that InitalizeNotice empties.
constexpr const char* kNoticeBoxes[] = {
    "addr_cde", "admRefID", "bdwdth", "coordProv", "ctry", "deg", "dNtcDD", "dNtcMM", "dNtcYY",
    "dUseDD", "dUseMM", "dUseYY", "emi", "EW", "EW1", "freq", "freqCarr", "Ldeg", "LMin", "Lsec",
    "min", "NS", "NS1", "ophhFr", "ophhTo", "sec", "siteName", "st_Alt", "stateID", "stnCls",
    "trgadmRefID", "trgBdwdth", "trgDeg", "trgEmi", "trgFreq", "trgLdeg", "trgLMin", "trgLsec",
    "trgMin", "trgOphhFr", "trgOphhTo", "trgsec", "trgStnCls", "TxtRemarks", "Unit", "Units1",
    "Units2"};
constexpr int kCoordAdmBoxes = 13;  // cAdm1..cAdm13; the first ten show coord.adm(0..9)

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

// What the notice-part copy refuses, in the order the copy meets it.
CopyResult refusedNoticePart(const FormState& form)
{
    const QString unitMessage = L(kUnitMessage);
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
    if (CopyResult r = RefuseLongList(form, "callSign"); !r.ok)
        return r;
    return RefuseLongList(form, "opAgcy");
}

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

QString Numbered(const char* stem, int n)
{
    return QLatin1String(stem) + QString::number(n);
}

FormState DeclaredForm()
{
    FormState f;
    for (const char* b : kNoticeBoxes)
        f.addText(L(b));
    for (const char* b : kOtherBoxes)
        f.addText(L(b));
    for (int k = 1; k <= kCoordAdmBoxes; ++k)
        f.addText(Numbered("cAdm", k));
    for (const AntennaBox& a : kAntennaBoxes)
        f.addText(L(a.box));
    f.addText(QStringLiteral("rot"));
    for (int k = 1; k <= kZoneBoxes; ++k)
        f.addText(Numbered("Rzone", k));
    for (const char* b : kCircleBoxes)
        f.addText(L(b));
    for (const char* stem : kPointColumns) {
        for (int row = 1; row <= kPointRows; ++row)
            f.addText(Numbered(stem, row));
    }
    for (const char* l : kNoticeLists)
        f.addList(L(l));
    for (const char* l : kSectorLists)
        f.addList(L(l));
    AddNoticeOptions(f, kProvisions, true, kReceivingOptions);
    return f;
}

void InitalizeNotice(FormState& form)
{
    SetSection(form, 1);
    for (const char* b : kNoticeBoxes)
        form.setText(L(b), QString());
    for (int k = 1; k <= kCoordAdmBoxes; ++k)
        form.setText(Numbered("cAdm", k), QString());
    form.clearGroup(L(kResubGroup));
    for (const char* l : kNoticeLists)
        form.list(L(l)).clear();
}

void InitalizeAntenna(FormState& form)
{
    for (const AntennaBox& a : kAntennaBoxes)
        form.setText(L(a.box), QString());
    form.setText(QStringLiteral("rot"), QString());
    for (const char* l : kSectorLists)
        form.list(L(l)).clear();
    ClearZones(form);
    ClearCircle(form);
    ClearReceivingPoints(form);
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

void ClearReceivingPoints(FormState& form)
{
    ClearAreaBoxes(form, AreaKind::Multipoint);
}

bool IsPointCoordFilled(const std::array<QString, 8>& coords)
{
    return std::any_of(coords.cbegin(), coords.cend(), [](const QString& p) { return !p.isEmpty(); });
}

ShownNotice FillScreen(FormState& form, Notice& ntc)
{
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

    ShowNoticeSite(form, ntc, true);
    shown.inUseDateUnshown = !ShowNoticeClosing(form, ntc, kLaterBoxes, true);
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
    ShowRotation(form, ant);
    ShowArea(form, ant, kArea);
    SetSectionButtons(form, ntc, n);
    return true;
}

CopyResult CopyNotice(FormState& form, Notice& ntc, const ShownNotice& shown)
{
    if (CopyResult refused = refusedNoticePart(form); !refused.ok)
        return refused;

    Notice asRead = ntc;
    const Intent intent =
        CopyNoticeOpening(form, ntc, asRead, shown.noticeDateUnshown, kProvisions, TargetBoxes());

    CopyNoticePairs(form, ntc, intent, kStationCharacteristics);

    CopyNoticeSite(form, ntc, intent, true);

    CopyNoticeClosing(form, ntc, asRead, shown.inUseDateUnshown, kLaterBoxes, true);

    // Fields the screen has no box for keep what the notice held.
    ntc.op_cls = asRead.op_cls;
    ntc.band_pref = asRead.band_pref;
    ntc.freq_dev = asRead.freq_dev;
    ntc.energy_dsp = asRead.energy_dsp;
    ntc.src_update = asRead.src_update;
    ntc.d_updated = asRead.d_updated;
    ntc.geo.geo_type = asRead.geo.geo_type;
    ntc.geo.zone_id = asRead.geo.zone_id;
    ntc.geo.radius = asRead.geo.radius;
    for (int p = 1; p < kPointMax; ++p)
        ntc.geo.pt[p] = asRead.geo.pt[p];
    ntc.trg.trg_op_cls = asRead.trg.trg_op_cls;
    ntc.trg.trg_geo_type = asRead.trg.trg_geo_type;
    ntc.trg.trg_zone_id = asRead.trg.trg_zone_id;
    return {};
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
    // A section shown stays a section; one that was not there is one when it holds anything
    // (a receiving area or sectors without antenna characteristics are a section too).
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
        if (CopyResult r = RefuseSectors(form); !r.ok)
            return r;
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

} // namespace kn::t12
