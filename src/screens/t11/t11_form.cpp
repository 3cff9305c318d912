#include "screens/t11/t11_form.h"

#include "fieldchecks/field_checks.h"
#include "fieldchecks/messages.h"
#include "platform/dialogs.h"
#include "screens/common/notice_mapping.h"

namespace kn::t11 {

namespace {

QString L(const char* s)
{
    return QLatin1String(s);
}

// The boxes of the notice part that InitalizeNotice empties.
constexpr const char* kNoticeBoxes[] = {
    "addr_cde", "admRefID", "bdwdth", "clsOp", "coordProv", "ctry", "deg", "dNtcDD", "dNtcMM",
    "dNtcYY", "dUseDD", "dUseMM", "dUseYY", "emi", "engDisp", "EW", "EW1", "freq", "freqCarr",
    "freqDev", "Ldeg", "LMin", "Lsec", "min", "NS", "NS1", "ophhFr", "ophhTo", "sec", "siteName",
    "st_Alt", "stateID", "stnCls", "trgadmRefID", "trgBdwdth", "trgDeg", "trgEmi", "trgFreq",
    "trgLdeg", "trgLMin", "trgLsec", "trgMin", "trgOpCls", "trgOphhFr", "trgOphhTo", "trgsec",
    "trgStnCls", "TxtRemarks", "Unit", "Units1", "Units2"};
constexpr int kCoordAdmBoxes = 13;  // cAdm1..cAdm13

// Other boxes: the key, the date of receipt and the section number.
constexpr const char* kOtherBoxes[] = {"TxtZarnokey", "TxtDateRcv", "TxtAntennaCnt", "nAdm"};

constexpr const char* kNoticeLists[] = {"natsrv", "callSign", "opAgcy"};
constexpr const char* kSectorLists[] = {"max_fr", "max_to"};

const AntennaBox kAntennaBoxes[] = {
    {"pwrtype", &NtcAntenna::pwr_xyz},   {"pwrant", &NtcAntenna::pwr_ant},
    {"radiated", &NtcAntenna::pwr_dbw},  {"pwr_eiv", &NtcAntenna::pwr_eiv},
    {"pwrDens", &NtcAntenna::pwr_dens},  {"antDir", &NtcAntenna::ant_dir},
    {"azmMax", &NtcAntenna::azm_max_e},  {"beamwdth", &NtcAntenna::bmwdth},
    {"gainType", &NtcAntenna::gain_type}, {"gainMax", &NtcAntenna::gain_max},
    {"antRef", &NtcAntenna::ant_ref},    {"elev", &NtcAntenna::elev},
    {"polar", &NtcAntenna::polar},       {"hgtAgl", &NtcAntenna::hgt_agl},
    {"distMax", &NtcAntenna::dist_max},
};

// The eight coordinate columns and the point fields they show.
struct CoordColumn {
    const char* stem;
    QString NtcPoint::*field;
};
const CoordColumn kCoordColumns[] = {
    {"RDeg", &NtcPoint::long_deg}, {"RMin", &NtcPoint::long_min}, {"Rsec", &NtcPoint::long_sec},
    {"REW", &NtcPoint::long_ew},   {"RLdeg", &NtcPoint::lat_deg}, {"RLMin", &NtcPoint::lat_min},
    {"RLsec", &NtcPoint::lat_sec}, {"RNS", &NtcPoint::lat_ns},
};

const ProvisionOption kProvisions[] = {
    {"Prov1", "NTFD_RR", "RR11.2", {QStringLiteral("NTFD_RR")}, {QStringLiteral("S11.2"), QStringLiteral("RR11.2")}},
    {"Prov2", "Req_agrt", "RR9.21", {QStringLiteral("Req_agrt")}, {QStringLiteral("RR9.21"), QStringLiteral("S9.21")}},
};

// The class of operation, which only this screen shows.
const TargetPair kOperationClassPair{"clsOp", "trgOpCls", [](Notice& n) -> QString& { return n.op_cls; },
                                     [](Notice& n) -> QString& { return n.trg.trg_op_cls; }};

// Plain boxes shown when their field is filled and copied back when their box is.
const PlainBox kLaterBoxes[] = {
    {"freqDev", [](Notice& n) -> QString& { return n.freq_dev; }},
    {"engDisp", [](Notice& n) -> QString& { return n.energy_dsp; }},
    {"stateID", [](Notice& n) -> QString& { return n.stn_id; }},
    {"addr_cde", [](Notice& n) -> QString& { return n.addr_code; }},
};

QString coordAdmBox(int k)
{
    return QStringLiteral("cAdm%1").arg(k);
}

// The own characteristics and their targets, in the order the screen fills and copies them
// (the natures of service come between the frequency and these).
std::array<const TargetPair*, 6> characteristicPairs()
{
    return {&kStationClassPair,   &kCharacteristicPairs[0], &kCharacteristicPairs[1],
            &kOperationClassPair, &kCharacteristicPairs[2], &kCharacteristicPairs[3]};
}

void setOption(FormState& form, const char* on, const char* off)
{
    // The first one on (its handler runs), then the other off.
    form.select(L(on));
    form.setOff(L(off));
}

// What the notice-part copy refuses, in the order the copy meets it.
CopyResult refusedNoticePart(const FormState& form)
{
    const QString ownUnitMessage = QStringLiteral("Value can only be k, M or G ");
    const auto frequency = [&](const char* box, const char* unit, const QString& unitMessage) {
        return RefuseFrequency(form, box, unit, MessageStyle::ErrorTitle, unitMessage);
    };
    if (CopyResult r = frequency("freq", "Units1", ownUnitMessage); !r.ok)
        return r;
    // An ADD notice has no target: its target boxes are emptied, not stored.
    if (!form.isSet(QStringLiteral("Int_Add"))) {
        if (CopyResult r = frequency("trgFreq", "Unit", QStringLiteral("Value can only be K, M or G ")); !r.ok)
            return r;
    }
    if (CopyResult r = RefuseLongList(form, "natsrv"); !r.ok)
        return r;
    if (CopyResult r = frequency("freqCarr", "Units2", ownUnitMessage); !r.ok)
        return r;
    if (CopyResult r = RefuseLongList(form, "callSign"); !r.ok)
        return r;
    return RefuseLongList(form, "opAgcy");
}

std::array<QString, 10> rowParts(const FormState& form, int row)
{
    std::array<QString, 10> parts;
    for (int c = 0; c < 10; ++c)
        parts[c] = form.text(RowControl(kRowColumns[c], row));
    return parts;
}

std::array<QString, 10> rowSixParts(const FormState& form, int position)
{
    std::array<QString, 10> parts;
    for (int c = 0; c < 10; ++c)
        parts[c] = form.list(RowControl(kRowColumns[c], 6)).item(position);
    return parts;
}

std::array<QString, 8> coordsOf(const std::array<QString, 10>& parts)
{
    std::array<QString, 8> coords;
    for (int i = 0; i < 8; ++i)
        coords[i] = parts[i + 2];
    return coords;
}

void putPoint(NtcPoint& pt, const std::array<QString, 8>& coords)
{
    pt.isSet = true;
    for (int i = 0; i < 8; ++i)
        pt.*kCoordColumns[i].field = coords[i];
}

void putPointStation(NtcStation& stn, const std::array<QString, 10>& parts, const QString& noise)
{
    stn.isSet = true;
    stn.geo.isSet = true;
    stn.geo.geo_type = QStringLiteral("POINT");
    stn.noise_temp = noise;
    stn.geo.site_name = parts[0];
    stn.geo.ctry = parts[1];
    putPoint(stn.geo.pt[0], coordsOf(parts));
}

// A station shown as a receiving point: present, its site present, of kind "POINT".
bool isPointStation(const NtcStation& stn)
{
    return stn.isSet && stn.geo.isSet && stn.geo.geo_type == u"POINT";
}

void fillPointRow(FormState& form, int row, const NtcStation& stn)
{
    form.setText(RowControl("noisTmp", row), stn.noise_temp);
    form.setText(RowControl("Rsite", row), stn.geo.site_name);
    form.setText(RowControl("Rctry", row), stn.geo.ctry);
    for (const CoordColumn& c : kCoordColumns)
        form.setText(RowControl(c.stem, row), stn.geo.pt[0].*c.field);
}

} // namespace

QStringList TargetBoxes()
{
    return {QStringLiteral("trgadmRefID"), QStringLiteral("trgBdwdth"), QStringLiteral("trgDeg"),
            QStringLiteral("trgEmi"),      QStringLiteral("trgFreq"),   QStringLiteral("trgLdeg"),
            QStringLiteral("trgLMin"),     QStringLiteral("trgLsec"),   QStringLiteral("trgMin"),
            QStringLiteral("trgOpCls"),    QStringLiteral("trgOphhFr"), QStringLiteral("trgOphhTo"),
            QStringLiteral("trgsec"),      QStringLiteral("trgStnCls"), QStringLiteral("Unit"),
            QStringLiteral("EW"),          QStringLiteral("NS")};
}

QString RowControl(const char* stem, int row)
{
    return QLatin1String(stem) + QString::number(row);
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
    f.addText(QStringLiteral("rot"));
    for (const char* stem : kRowColumns) {
        for (int row = 1; row < kRows; ++row)
            f.addText(RowControl(stem, row));
        f.addList(RowControl(stem, kRows));
    }
    for (const char* l : kNoticeLists)
        f.addList(L(l));
    for (const char* l : kSectorLists)
        f.addList(L(l));
    static constexpr const char* receiving[] = {"Rpoint", "multipt"};
    AddNoticeOptions(f, kProvisions, true, receiving);
    return f;
}

void InitalizeNotice(FormState& form)
{
    for (const char* b : kNoticeBoxes)
        form.setText(L(b), QString());
    for (int k = 1; k <= kCoordAdmBoxes; ++k)
        form.setText(coordAdmBox(k), QString());
    SetSection(form, 1);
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
    for (const char* stem : kRowColumns) {
        for (int row = 1; row < kRows; ++row)
            form.setText(RowControl(stem, row), QString());
        form.list(RowControl(stem, kRows)).clear();
    }
}

void ClearTargetFields(FormState& form)
{
    for (const QString& box : TargetBoxes())
        form.setText(box, QString());
}

void ClearReceivingSites(FormState& form)
{
    for (const char* stem : {"Rsite", "Rctry"}) {
        for (int row = 1; row < kRows; ++row)
            form.setText(RowControl(stem, row), QString());
        form.list(RowControl(stem, kRows)).clear();
    }
    for (int row = 2; row < kRows; ++row)
        form.setText(RowControl("noisTmp", row), QString());
    form.list(RowControl("noisTmp", kRows)).clear();
}

bool IsPointRowFilled(const std::array<QString, 10>& parts)
{
    return std::any_of(parts.cbegin(), parts.cend(), [](const QString& p) { return !p.isEmpty(); });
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
    ShowNoticePairs(form, ntc, own, characteristicPairs());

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

    const NtcStation& first = ant.stn[0];
    if (first.isSet && first.geo.isSet) {
        if (first.geo.geo_type != u"POINT") {
            setOption(form, "multipt", "Rpoint");
            form.setText(QStringLiteral("noisTmp1"), first.noise_temp);
            for (int p = 0; p < 5; ++p) {
                for (const CoordColumn& c : kCoordColumns)
                    form.setText(RowControl(c.stem, p + 1), first.geo.pt[p].*c.field);
            }
            for (const CoordColumn& c : kCoordColumns) {
                ListState& list = form.list(RowControl(c.stem, kRows));
                list.setItem(0, first.geo.pt[5].*c.field);
                if (!list.items.isEmpty())
                    list.selected = 0;
            }
        } else {
            form.setOff(QStringLiteral("multipt"));
            form.select(QStringLiteral("Rpoint"));
            fillPointRow(form, 1, first);
        }
    } else {
        // A section without receiving stations shows the points kind: keeping the kind of
        // the section shown before would store a multipoint station this one never had.
        form.select(QStringLiteral("Rpoint"));
    }
    for (int k = 1; k <= 4; ++k) {
        if (!isPointStation(ant.stn[k]))
            continue;
        if (k == 4)
            form.setOff(QStringLiteral("multipt"));
        fillPointRow(form, k + 1, ant.stn[k]);
    }
    int item = 0;
    for (int i = 5; i < kStationMax; ++i) {
        const NtcStation& stn = ant.stn[i];
        if (!isPointStation(stn))
            continue;
        form.setOff(QStringLiteral("multipt"));
        form.list(RowControl("noisTmp", kRows)).setItem(item, stn.noise_temp);
        form.list(RowControl("Rsite", kRows)).setItem(item, stn.geo.site_name);
        form.list(RowControl("Rctry", kRows)).setItem(item, stn.geo.ctry);
        for (const CoordColumn& c : kCoordColumns)
            form.list(RowControl(c.stem, kRows)).setItem(item, stn.geo.pt[0].*c.field);
        ++item;
    }
    for (const char* stem : kRowColumns)
        form.list(RowControl(stem, kRows)).selectFirst();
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

    CopyNoticePairs(form, ntc, intent, characteristicPairs());

    CopyNoticeSite(form, ntc, intent, true);

    CopyNoticeClosing(form, ntc, asRead, shown.inUseDateUnshown, kLaterBoxes, true);

    // Fields the screen has no box for keep what the notice held.
    ntc.band_pref = asRead.band_pref;
    ntc.src_update = asRead.src_update;
    ntc.d_updated = asRead.d_updated;
    ntc.geo.geo_type = asRead.geo.geo_type;
    ntc.geo.zone_id = asRead.geo.zone_id;
    ntc.geo.radius = asRead.geo.radius;
    for (int p = 1; p < kPointMax; ++p)
        ntc.geo.pt[p] = asRead.geo.pt[p];
    ntc.trg.trg_geo_type = asRead.trg.trg_geo_type;
    ntc.trg.trg_zone_id = asRead.trg.trg_zone_id;
    return {};
}

CopyResult CopyAntenna(FormState& form, NtcAntenna& ant)
{
    if (CopyResult refused = RefuseSectors(form); !refused.ok)
        return refused;
    ClearNtcAntenna(ant);
    CopyAntennaBoxes(form, kAntennaBoxes, ant);
    CopyRotation(form, ant);

    if (!form.isSet(QStringLiteral("multipt"))) {
        for (int row = 1; row < kRows; ++row) {
            const std::array<QString, 10> parts = rowParts(form, row);
            if (IsPointRowFilled(parts))
                putPointStation(ant.stn[row - 1], parts, form.text(RowControl("noisTmp", row)));
        }
        const ListState& noise = form.list(RowControl("noisTmp", kRows));
        int position = 0;
        for (int i = 5; i < kStationMax; ++i) {
            const std::array<QString, 10> parts = rowSixParts(form, position);
            if (!IsPointRowFilled(parts))
                break;  // every later station would meet the same empty position
            putPointStation(ant.stn[i], parts, noise.item(position));
            ++position;
        }
        return {};
    }

    ClearReceivingSites(form);
    NtcStation& stn = ant.stn[0];
    for (int row = 1; row < kRows; ++row) {
        const std::array<QString, 8> coords = coordsOf(rowParts(form, row));
        if (IsPointCoordFilled(coords))
            putPoint(stn.geo.pt[row - 1], coords);
    }
    const std::array<QString, 8> sixth = coordsOf(rowSixParts(form, 0));
    if (IsPointCoordFilled(sixth))
        putPoint(stn.geo.pt[5], sixth);
    const QString noise = form.text(QStringLiteral("noisTmp1"));
    const bool anyPoint = std::any_of(stn.geo.pt.cbegin(), stn.geo.pt.cend(),
                                      [](const NtcPoint& p) { return p.isSet; });
    // A multipoint station with neither a point nor a noise temperature is no station.
    if (anyPoint || !noise.isEmpty()) {
        stn.isSet = true;
        stn.geo.isSet = true;
        stn.geo.geo_type = QStringLiteral("MULTIPOINT");
        stn.noise_temp = noise;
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

} // namespace kn::t11
