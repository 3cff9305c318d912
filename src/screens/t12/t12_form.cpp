#include "screens/t12/t12_form.h"

#include "fieldchecks/field_checks.h"
#include "platform/dialogs.h"
#include "screens/common/notice_mapping.h"

#include <algorithm>

namespace kn::t12 {

namespace {

QString L(const char* s)
{
    return QLatin1String(s);
}

constexpr char kUnitMessage[] = "Value can only be k, M or G ";
constexpr char kCircle[] = "CIRCLE";
constexpr char kZone[] = "ZONE";
constexpr char kMultipoint[] = "MULTIPOINT";

// The boxes of the notice part that InitalizeNotice empties.
constexpr const char* kNoticeBoxes[] = {
    "addr_cde", "admRefID", "bdwdth", "coordProv", "ctry", "deg", "dNtcDD", "dNtcMM", "dNtcYY",
    "dUseDD", "dUseMM", "dUseYY", "emi", "EW", "EW1", "freq", "freqCarr", "Ldeg", "LMin", "Lsec",
    "min", "NS", "NS1", "ophhFr", "ophhTo", "sec", "siteName", "st_Alt", "stateID", "stnCls",
    "trgadmRefID", "trgBdwdth", "trgDeg", "trgEmi", "trgFreq", "trgLdeg", "trgLMin", "trgLsec",
    "trgMin", "trgOphhFr", "trgOphhTo", "trgsec", "trgStnCls", "TxtRemarks", "Unit", "Units1",
    "Units2"};
constexpr int kCoordAdmBoxes = 13;  // cAdm1..cAdm13; the first ten show coord.adm(0..9)
constexpr int kZonesShown = kStationMax;  // Rzone1..Rzone15

// Other boxes: the key, the date of receipt, the section number and the administration.
constexpr const char* kOtherBoxes[] = {"TxtZarnokey", "TxtDateRcv", "TxtAntennaCnt", "nAdm"};

constexpr const char* kNoticeLists[] = {"natsrv", "callSign", "opAgcy"};
constexpr const char* kSectorLists[] = {"max_fr", "max_to"};
constexpr const char* kReceivingOptions[] = {"Rcircle", "zone", "multipt"};

struct AntennaBox {
    const char* box;
    QString NtcAntenna::*field;
};
const AntennaBox kAntennaBoxes[] = {
    {"pwrtype", &NtcAntenna::pwr_xyz},    {"pwrant", &NtcAntenna::pwr_ant},
    {"radiated", &NtcAntenna::pwr_dbw},   {"pwr_eiv", &NtcAntenna::pwr_eiv},
    {"antDir", &NtcAntenna::ant_dir},     {"azmMax", &NtcAntenna::azm_max_e},
    {"beamwdth", &NtcAntenna::bmwdth},    {"gainType", &NtcAntenna::gain_type},
    {"gainMax", &NtcAntenna::gain_max},   {"antRef", &NtcAntenna::ant_ref},
    {"elev", &NtcAntenna::elev},          {"hgtAgl", &NtcAntenna::hgt_agl},
    {"distMax", &NtcAntenna::dist_max},
};

// The point fields in the order of the eight coordinate columns (and of the circle centre).
QString NtcPoint::* const kPointFields[] = {
    &NtcPoint::long_deg, &NtcPoint::long_min, &NtcPoint::long_sec, &NtcPoint::long_ew,
    &NtcPoint::lat_deg,  &NtcPoint::lat_min,  &NtcPoint::lat_sec,  &NtcPoint::lat_ns,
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

std::array<QString, 8> pointRow(const FormState& form, int row)
{
    std::array<QString, 8> coords;
    for (int c = 0; c < 8; ++c)
        coords[c] = form.text(Numbered(kPointColumns[c], row));
    return coords;
}

void showPoint(FormState& form, const NtcPoint& pt, const std::array<QString, 8>& boxes)
{
    for (int c = 0; c < 8; ++c)
        form.setText(boxes[c], pt.*kPointFields[c]);
}

void putCoords(NtcPoint& pt, const std::array<QString, 8>& coords)
{
    pt.isSet = true;
    for (int c = 0; c < 8; ++c)
        pt.*kPointFields[c] = coords[c];
}

std::array<QString, 8> rowBoxes(int row)
{
    std::array<QString, 8> boxes;
    for (int c = 0; c < 8; ++c)
        boxes[c] = Numbered(kPointColumns[c], row);
    return boxes;
}

std::array<QString, 8> circleCentreBoxes()
{
    std::array<QString, 8> boxes;
    for (int c = 0; c < 8; ++c)
        boxes[c] = L(kCircleBoxes[c]);
    return boxes;
}

// Station k of a receiving area of the given kind, rebuilt from the screen. What the screen
// shows of it is written afterwards; what it has no box for (noise temperature, site name and
// country, the altitudes of its points) is kept when the station was of the same kind as read.
NtcStation& receivingStation(NtcAntenna& ant, const NtcAntenna& asRead, int k, const char* kind)
{
    NtcStation& stn = ant.stn[k];
    const NtcStation& before = asRead.stn[k];
    if (before.isSet && before.geo.geo_type == QLatin1String(kind))
        stn = before;
    stn.isSet = true;
    stn.geo.isSet = true;
    stn.geo.geo_type = L(kind);
    return stn;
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
    for (const char* b : kCircleBoxes)
        form.setText(L(b), QString());
}

void ClearZones(FormState& form)
{
    for (int k = 1; k <= kZoneBoxes; ++k)
        form.setText(Numbered("Rzone", k), QString());
}

void ClearReceivingPoints(FormState& form)
{
    for (const char* stem : kPointColumns) {
        for (int row = 1; row <= kPointRows; ++row)
            form.setText(Numbered(stem, row), QString());
    }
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
    shown.noticeDateUnshown = !ShowNoticeOpening(form, ntc);
    ShowProvision(form, ntc, kProvisions);
    ShowResubmission(form, ntc.is_resub);

    const bool own = IsOwnShown(ntc.intent);
    ShowNoticePairs(form, ntc, own, kStationCharacteristics);

    ShowNoticeSite(form, ntc, true);
    shown.inUseDateUnshown = !ShowNoticeClosing(form, ntc, kLaterBoxes, true);
    if (ntc.intent == u"SUPPRESS") {
        SetSection(form, 0);
        form.setEnabled(L(kNextAntButton), false);
        form.setEnabled(L(kPrevAntButton), false);
    } else {
        SetSection(form, 1);
        FillAntenna(form, ntc, 1);
    }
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
    for (const AntennaBox& a : kAntennaBoxes) {
        if (!(ant.*a.field).isEmpty())
            form.setText(L(a.box), ant.*a.field);
    }
    if (ant.is_rot == u"TRUE") {
        form.setText(QStringLiteral("rot"), QStringLiteral("R"));
        for (const NtcRot& r : ant.rot) {
            if (!r.isSet)
                continue;
            form.list(QStringLiteral("max_fr")).items.append(r.azm_fr);
            form.list(QStringLiteral("max_to")).items.append(r.azm_to);
        }
    }
    for (const char* l : kSectorLists)
        form.list(L(l)).selectFirst();

    // A section without a receiving area the screen can show chooses no kind: keeping the kind
    // of the section shown before would store an area this section never had.
    form.clearGroup(L(kReceivingGroup));
    for (int k = 0; k < kStationMax; ++k) {
        const NtcStation& stn = ant.stn[k];
        if (!stn.isSet)
            continue;
        if (stn.geo.geo_type == QLatin1String(kCircle)) {
            form.select(QStringLiteral("Rcircle"));
            form.setText(QStringLiteral("Rradius"), stn.geo.radius);
            showPoint(form, stn.geo.pt[0], circleCentreBoxes());
        } else if (stn.geo.geo_type == QLatin1String(kZone)) {
            form.select(QStringLiteral("zone"));
            for (int z = 0; z < kZonesShown; ++z)
                form.setText(Numbered("Rzone", z + 1), ant.stn[z].geo.zone_id);
        } else if (ant.stn[0].geo.geo_type == QLatin1String(kMultipoint)) {
            form.select(QStringLiteral("multipt"));
            for (int p = 0; p < kPointRows; ++p)
                showPoint(form, ant.stn[0].geo.pt[p], rowBoxes(p + 1));
        }
    }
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
    const bool rotating = form.text(QStringLiteral("rot")) == u"R";
    const ListState& from = form.list(QStringLiteral("max_fr"));
    const ListState& to = form.list(QStringLiteral("max_to"));

    const NtcAntenna asRead = ant;
    ClearNtcAntenna(ant);
    for (const AntennaBox& a : kAntennaBoxes) {
        const QString text = form.text(L(a.box));
        if (!text.isEmpty()) {
            ant.isSet = true;
            ant.*a.field = text;
        }
    }
    // The polarization and the power density have no box here: they stay as read.
    for (QString NtcAntenna::*kept : {&NtcAntenna::polar, &NtcAntenna::pwr_dens}) {
        ant.*kept = asRead.*kept;
        if (!(ant.*kept).isEmpty())
            ant.isSet = true;
    }
    if (rotating) {
        ant.is_rot = QStringLiteral("TRUE");
        for (int i = 0; i < from.items.size(); ++i) {
            if (from.items.at(i).isEmpty())
                continue;
            ant.rot[i].isSet = true;
            ant.rot[i].azm_fr = from.items.at(i);
            ant.rot[i].azm_to = to.items.at(i);
        }
    }

    if (form.isSet(QStringLiteral("Rcircle"))) {
        ClearReceivingPoints(form);
        ClearZones(form);
        NtcStation& stn = receivingStation(ant, asRead, 0, kCircle);
        stn.geo.radius = form.text(QStringLiteral("Rradius"));
        std::array<QString, 8> centre;
        for (int c = 0; c < 8; ++c)
            centre[c] = form.text(L(kCircleBoxes[c]));
        putCoords(stn.geo.pt[0], centre);
    } else if (form.isSet(QStringLiteral("zone"))) {
        ClearReceivingPoints(form);
        ClearCircle(form);
        for (int k = 0; k < kZonesShown; ++k) {
            const QString zone = form.text(Numbered("Rzone", k + 1));
            if (zone.isEmpty())
                continue;
            NtcStation& stn = receivingStation(ant, asRead, k, kZone);
            stn.geo.zone_id = zone;
            stn.geo.pt[0].isSet = true;
        }
    } else if (form.isSet(QStringLiteral("multipt"))) {
        ClearZones(form);
        ClearCircle(form);
        NtcStation& stn = receivingStation(ant, asRead, 0, kMultipoint);
        for (int p = 0; p < kPointRows; ++p) {
            const std::array<QString, 8> coords = pointRow(form, p + 1);
            if (IsPointCoordFilled(coords))
                putCoords(stn.geo.pt[p], coords);
            else
                stn.geo.pt[p] = NtcPoint{};
        }
    } else {
        // No kind chosen: the section showed no receiving area, and keeps the one it was read with.
        ant.stn = asRead.stn;
    }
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

} // namespace kn::t12
