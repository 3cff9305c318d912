#include "screens/t13/t13_form.h"

#include "fieldchecks/field_checks.h"
#include "fieldchecks/messages.h"
#include "platform/dialogs.h"
#include "screens/common/notice_mapping.h"

#include <algorithm>

namespace kn::t13 {

namespace {

QString L(const char* s)
{
    return QLatin1String(s);
}

constexpr char kCircle[] = "CIRCLE";
constexpr char kZone[] = "ZONE";
constexpr char kUnitMessage[] = "Value can only be k, M or G ";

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

// The circle's centre boxes and the point fields they show.
struct CoordBox {
    const char* box;
    QString NtcPoint::*field;
};
const CoordBox kCentreBoxes[] = {
    {"RCDeg", &NtcPoint::long_deg}, {"RCMin", &NtcPoint::long_min}, {"RCsec", &NtcPoint::long_sec},
    {"RCEW", &NtcPoint::long_ew},   {"RCLdeg", &NtcPoint::lat_deg}, {"RCLMin", &NtcPoint::lat_min},
    {"RCLsec", &NtcPoint::lat_sec}, {"RCNS", &NtcPoint::lat_ns},
};
constexpr char kRadiusBox[] = "Rradius";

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

bool isKind(const NtcStation& stn, const char* kind)
{
    return stn.isSet && stn.geo.geo_type == QLatin1String(kind);
}

// A station of a kind this screen shows (circle or zone).
bool isShownKind(const NtcStation& stn)
{
    return isKind(stn, kCircle) || isKind(stn, kZone);
}

// The station the screen writes at a place: what was read there when it is of the same kind
// (its fields without a box survive), a cleared station otherwise.
NtcStation& rebuildStation(NtcStation& stn, const NtcStation& asRead, const char* kind)
{
    if (isKind(asRead, kind)) {
        stn = asRead;
    } else {
        stn = NtcStation{};
        ClearNtcStation(stn);
    }
    stn.isSet = true;
    stn.geo.isSet = true;
    stn.geo.geo_type = QLatin1String(kind);
    stn.geo.pt[0].isSet = true;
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

QStringList CircleBoxes()
{
    QStringList boxes;
    for (const CoordBox& c : kCentreBoxes)
        boxes << L(c.box);
    boxes << L(kRadiusBox);
    return boxes;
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
    for (const QString& box : CircleBoxes())
        form.setText(box, QString());
}

void ClearZones(FormState& form)
{
    for (int k = 1; k <= kZoneBoxes; ++k)
        form.setText(ZoneBox(k), QString());
}

ShownNotice FillScreen(FormState& form, const Notice& read)
{
    Notice ntc = read;  // the field accessors hand out references
    ShownNotice shown;
    InitalizeNotice(form);
    InitalizeAntenna(form);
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
    // The area: each circle or zone station in turn, the last one deciding the kind shown.
    // A section with neither shows no kind: keeping the kind of the section shown before would
    // store an area this section never had.
    form.clearGroup(L(kReceivingGroup));
    for (const NtcStation& stn : ant.stn) {
        if (isKind(stn, kCircle)) {
            form.select(QStringLiteral("Tcircle"));
            form.setText(L(kRadiusBox), stn.geo.radius);
            for (const CoordBox& c : kCentreBoxes)
                form.setText(L(c.box), stn.geo.pt[0].*c.field);
        } else if (isKind(stn, kZone)) {
            form.select(QStringLiteral("zone"));
            for (int k = 1; k <= kStationMax; ++k)
                form.setText(ZoneBox(k), ant.stn[k - 1].geo.zone_id);
        }
    }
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
    const NtcAntenna asRead = ant;
    ClearNtcAntenna(ant);
    CopyAntennaBoxes(form, kAntennaBoxes, ant);
    // What the screen has no box for: the other characteristics and the sectors are kept, and
    // so are stations of a kind it cannot show.
    ant.ant_dir = asRead.ant_dir;
    ant.azm_max_e = asRead.azm_max_e;
    ant.gain_max = asRead.gain_max;
    ant.gain_type = asRead.gain_type;
    ant.bmwdth = asRead.bmwdth;
    ant.ant_ref = asRead.ant_ref;
    ant.elev = asRead.elev;
    ant.polar = asRead.polar;
    ant.hgt_agl = asRead.hgt_agl;
    ant.dist_max = asRead.dist_max;
    ant.pwr_dens = asRead.pwr_dens;
    ant.is_rot = asRead.is_rot;
    ant.rot = asRead.rot;
    for (int k = 0; k < kStationMax; ++k) {
        if (asRead.stn[k].isSet && !isShownKind(asRead.stn[k]))
            ant.stn[k] = asRead.stn[k];
    }

    if (form.isSet(QStringLiteral("Tcircle"))) {
        ClearZones(form);
        NtcStation& stn = rebuildStation(ant.stn[0], asRead.stn[0], kCircle);
        stn.geo.radius = form.text(L(kRadiusBox));
        for (const CoordBox& c : kCentreBoxes)
            stn.geo.pt[0].*c.field = form.text(L(c.box));
    } else if (form.isSet(QStringLiteral("zone"))) {
        ClearCircle(form);
        for (int k = 1; k <= kStationMax; ++k) {
            const QString zoneId = form.text(ZoneBox(k));
            if (!zoneId.isEmpty())
                rebuildStation(ant.stn[k - 1], asRead.stn[k - 1], kZone).geo.zone_id = zoneId;
        }
    }

    // A section is stored when it holds anything: a power, a field kept from the reading, or
    // a station (an area typed into a section without powers is not thrown away).
    const bool kept = !(ant.ant_dir + ant.azm_max_e + ant.gain_max + ant.gain_type + ant.bmwdth
                        + ant.ant_ref + ant.elev + ant.polar + ant.hgt_agl + ant.dist_max + ant.pwr_dens)
                           .isEmpty()
                      || std::any_of(ant.rot.cbegin(), ant.rot.cend(), [](const NtcRot& r) { return r.isSet; });
    const bool stations = std::any_of(ant.stn.cbegin(), ant.stn.cend(), [](const NtcStation& s) { return s.isSet; });
    if (kept || stations)
        ant.isSet = true;
    return {};
}

CopyResult CopyScreen(FormState& form, Notice& ntc, const ShownNotice& shown)
{
    // The notice part is checked before either part is copied, so a refusal leaves the record
    // whole; the antenna part refuses nothing.
    const int n = form.section;
    if (CopyResult r = CopyNotice(form, ntc, shown); !r.ok)
        return r;
    if (n >= 1 && n <= kAntennaMax)
        CopyAntenna(form, ntc.ant[n - 1]);
    return {};
}

SectionProcedures Sections()
{
    return {&CopyAntenna, &FillAntenna};
}

} // namespace kn::t13
