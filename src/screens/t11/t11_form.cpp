#include "screens/t11/t11_form.h"

#include "fieldchecks/field_checks.h"
#include "screens/common/notice_form.h"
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

// Other boxes: the key, the date of receipt and the section number.
constexpr const char* kOtherBoxes[] = {"TxtZarnokey", "TxtDateRcv", "TxtAntennaCnt", "nAdm"};

constexpr const char* kNoticeLists[] = {"natsrv", "callSign", "opAgcy"};
constexpr const char* kSectorLists[] = {"max_fr", "max_to"};
constexpr const char* kReceivingOptions[] = {"Rpoint", "multipt"};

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

// The own characteristics and their targets, in the order the screen fills and copies them
// (the natures of service come between the frequency and these).
const std::array<const TargetPair*, 6> kCharacteristics{
    &kStationClassPair,   &kCharacteristicPairs[0], &kCharacteristicPairs[1],
    &kOperationClassPair, &kCharacteristicPairs[2], &kCharacteristicPairs[3]};

void setOption(FormState& form, const char* on, const char* off)
{
    // The first one on (its handler runs), then the other off.
    form.select(L(on));
    form.setOff(L(off));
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

bool isStationOfKind(const NtcStation& stn, const char* kind)
{
    return stn.isSet && stn.geo.isSet && stn.geo.geo_type == QLatin1String(kind);
}

// A station shown as a receiving point: present, its site present, of kind "POINT".
bool isPointStation(const NtcStation& stn)
{
    return isStationOfKind(stn, "POINT");
}

// The eleven texts a receiving row shows of a point station: site name, country, the eight
// coordinates of its point, noise temperature (the order of kRowColumns).
using RowTexts = std::array<QString, 11>;

RowTexts pointRowTexts(const NtcStation& stn)
{
    RowTexts t;
    t[0] = stn.geo.site_name;
    t[1] = stn.geo.ctry;
    for (int i = 0; i < 8; ++i)
        t[i + 2] = stn.geo.pt[0].*kCoordColumns[i].field;
    t[10] = stn.noise_temp;
    return t;
}

RowTexts rowTexts(const FormState& form, int row)
{
    RowTexts t;
    for (int c = 0; c < 11; ++c)
        t[c] = form.text(RowControl(kRowColumns[c], row));
    return t;
}

RowTexts rowSixTexts(const FormState& form, int position)
{
    RowTexts t;
    for (int c = 0; c < 11; ++c)
        t[c] = form.list(RowControl(kRowColumns[c], kRows)).item(position);
    return t;
}

std::array<QString, 8> pointCoords(const NtcPoint& pt)
{
    std::array<QString, 8> coords;
    for (int i = 0; i < 8; ++i)
        coords[i] = pt.*kCoordColumns[i].field;
    return coords;
}

std::array<QString, 10> partsOf(const RowTexts& t)
{
    std::array<QString, 10> parts;
    std::copy(t.cbegin(), t.cbegin() + 10, parts.begin());
    return parts;
}

void fillPointRow(FormState& form, int row, const NtcStation& stn)
{
    const RowTexts t = pointRowTexts(stn);
    for (int c = 0; c < 11; ++c)
        form.setText(RowControl(kRowColumns[c], row), t[c]);
}

// A point station rebuilt from a receiving row: what was read at its place when it was a point
// station (the altitude and further points it has no box for), with the row's texts over it.
NtcStation pointStationFrom(const RowTexts& t, const NtcStation* asRead)
{
    NtcStation stn;
    if (asRead && isPointStation(*asRead)) {
        stn = *asRead;
    } else {
        ClearNtcStation(stn);
    }
    std::array<QString, 10> parts = partsOf(t);
    putPointStation(stn, parts, t[10]);
    return stn;
}

} // namespace

SectionLayout LayoutOf(const NtcAntenna& ant)
{
    SectionLayout layout;
    if (isStationOfKind(ant.stn[0], "MULTIPOINT")) {
        layout.multipoint = true;
        return layout;
    }
    for (int k = 0; k < 5; ++k) {
        if (isPointStation(ant.stn[k]))
            layout.rowSlot[k] = k;
    }
    for (int i = 5; i < kStationMax; ++i) {
        if (isPointStation(ant.stn[i]))
            layout.sixthSlots.append(i);
    }
    return layout;
}

namespace {

// Where the receiving rows go when the section is copied back: each station the rows showed
// keeps its place; a row that showed none takes its own place (row r station r-1, item j of
// row 6 station 5+j) when that is free, else the first free one.
class StationPlaces {
public:
    explicit StationPlaces(std::array<NtcStation, kStationMax>& stations) : m_stn(stations) {}
    bool isFree(int slot) const { return !m_stn[slot].isSet; }
    // A free place, the preferred one first; -1 when every place is taken.
    int freePlace(int preferred) const
    {
        if (preferred >= 0 && preferred < kStationMax && isFree(preferred))
            return preferred;
        for (int i = 0; i < kStationMax; ++i) {
            if (isFree(i))
                return i;
        }
        return -1;
    }

private:
    std::array<NtcStation, kStationMax>& m_stn;
};

} // namespace

namespace {

CopyResult refuseSection(const FormState& form, const NtcAntenna&)
{
    return RefuseSectors(form);
}

const NoticeField kKeptFields[] = {kept::GeoType, kept::ZoneId, kept::Radius, kept::TargetGeoType,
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
    .characteristics = kCharacteristics,
    .altitude = true,
    .callSigns = true,
    .laterBoxes = kLaterBoxes,
    .keptFields = kKeptFields,
    .unitStyle = MessageStyle::ErrorTitle,
    .targetUnitMessage = "Value can only be K, M or G ",
    .refuseSection = &refuseSection,
};

} // namespace

const NoticeForm& Form()
{
    return kForm;
}

QStringList TargetBoxes()
{
    return TargetBoxesWith({"trgOpCls"});
}

QString RowControl(const char* stem, int row)
{
    return QLatin1String(stem) + QString::number(row);
}

FormState DeclaredForm()
{
    FormState f = DeclareNoticeForm(kForm);
    for (const char* stem : kRowColumns) {
        for (int row = 1; row < kRows; ++row)
            f.addText(RowControl(stem, row));
        f.addList(RowControl(stem, kRows));
    }
    return f;
}

void InitalizeAntenna(FormState& form)
{
    ClearAntennaBoxes(form, kForm);
    for (const char* stem : kRowColumns) {
        for (int row = 1; row < kRows; ++row)
            form.setText(RowControl(stem, row), QString());
        form.list(RowControl(stem, kRows)).clear();
    }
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

bool FillAntenna(FormState& form, const Notice& ntc, int n)
{
    const NtcAntenna* shown = SectionToShow(ntc, n);
    if (!shown)
        return false;
    const NtcAntenna& ant = *shown;
    InitalizeAntenna(form);
    ShowAntennaBoxes(form, kAntennaBoxes, ant);
    ShowRotation(form, ant);

    const SectionLayout layout = LayoutOf(ant);
    if (layout.multipoint) {
        const NtcStation& first = ant.stn[0];
        setOption(form, "multipt", "Rpoint");
        form.setText(QStringLiteral("noisTmp1"), first.noise_temp);
        for (int p = 0; p < 5; ++p) {
            for (const CoordColumn& c : kCoordColumns)
                form.setText(RowControl(c.stem, p + 1), first.geo.pt[p].*c.field);
        }
        for (const CoordColumn& c : kCoordColumns)
            form.list(RowControl(c.stem, kRows)).setItem(0, first.geo.pt[5].*c.field);
    } else {
        // Point stations, or none: a section without receiving stations shows the points kind,
        // since keeping the kind of the section shown before would store a multipoint station
        // this one never had.
        form.setOff(QStringLiteral("multipt"));
        form.select(QStringLiteral("Rpoint"));
        for (int k = 0; k < 5; ++k) {
            if (layout.rowSlot[k] >= 0)
                fillPointRow(form, k + 1, ant.stn[layout.rowSlot[k]]);
        }
        for (int item = 0; item < layout.sixthSlots.size(); ++item) {
            const RowTexts t = pointRowTexts(ant.stn[layout.sixthSlots[item]]);
            for (int c = 0; c < 11; ++c)
                form.list(RowControl(kRowColumns[c], kRows)).setItem(item, t[c]);
        }
    }
    for (const char* stem : kRowColumns)
        form.list(RowControl(stem, kRows)).selectFirst();
    SetSectionButtons(form, ntc, n);
    return true;
}

namespace {

template <typename Texts>
bool anyFilled(const Texts& texts)
{
    return std::any_of(texts.cbegin(), texts.cend(), [](const QString& t) { return !t.isEmpty(); });
}

// Under Multipoint a row-6 list holds the sixth point's value, not stations: its one filled item,
// wherever it stands (the list shows the point as its first item, which may be empty).
QString sixthPointValue(const ListState& list)
{
    for (const QString& item : list.items) {
        if (!item.isEmpty())
            return item;
    }
    return {};
}

// The boxes of a multipoint station hold something: a coordinate of a point row (the row-6
// lists included) or the noise temperature.
bool multipointBoxesFilled(const FormState& form)
{
    bool filled = !form.text(QStringLiteral("noisTmp1")).isEmpty();
    for (const CoordColumn& c : kCoordColumns) {
        for (int r = 1; r < kRows; ++r)
            filled = filled || !form.text(RowControl(c.stem, r)).isEmpty();
        filled = filled || anyFilled(form.list(RowControl(c.stem, kRows)).items);
    }
    return filled;
}

// A multipoint station as read that its boxes show as nothing: no point with a coordinate, no
// noise temperature.
bool showsNothing(const NtcStation& stn)
{
    return stn.noise_temp.isEmpty()
           && std::none_of(stn.geo.pt.cbegin(), stn.geo.pt.cend(),
                           [](const NtcPoint& p) { return IsPointCoordFilled(pointCoords(p)); });
}

// What the kind chosen cannot keep of what the receiving rows hold, refused with its message
// before anything changes. A change of kind needs the rows of the stations shown emptied first:
// the rows never silently turn point stations into the points of one multipoint station, or back.
CopyResult refuseReceivingRows(const FormState& form, const SectionLayout& layout)
{
    const auto sixth = [&](const char* stem) -> const ListState& { return form.list(RowControl(stem, kRows)); };
    if (form.isSet(QStringLiteral("multipt"))) {
        bool kept = false;  // the rows still hold a point station the section showed
        for (int r = 1; r < kRows; ++r)
            kept = kept || (layout.rowSlot[r - 1] >= 0 && anyFilled(rowTexts(form, r)));
        for (int j = 0; j < layout.sixthSlots.size(); ++j)
            kept = kept || anyFilled(rowSixTexts(form, j));
        // One multipoint station has no site name or country, and one noise temperature.
        bool pointOnly = false;
        for (int r = 1; r < kRows; ++r) {
            pointOnly = pointOnly || !form.text(RowControl("Rsite", r)).isEmpty()
                        || !form.text(RowControl("Rctry", r)).isEmpty()
                        || (r > 1 && !form.text(RowControl("noisTmp", r)).isEmpty());
        }
        for (const char* stem : {"Rsite", "Rctry", "noisTmp"})
            pointOnly = pointOnly || anyFilled(sixth(stem).items);
        if (kept || pointOnly)
            return RefuseWith(kMsgEmptyRowsFirst, QStringLiteral("Rpoint"));
        for (const CoordColumn& c : kCoordColumns) {
            const QStringList& items = sixth(c.stem).items;
            if (std::count_if(items.cbegin(), items.cend(), [](const QString& i) { return !i.isEmpty(); }) > 1)
                return RefuseWith(kMsgTooMany, RowControl(c.stem, kRows));
        }
    } else if (layout.multipoint && multipointBoxesFilled(form)) {
        // The rows still hold the multipoint station: its points and its noise temperature.
        return RefuseWith(kMsgEmptyRowsFirst, QStringLiteral("multipt"));
    }
    return {};
}

// The number of row-6 positions: the longest row-6 list.
int sixthRowCount(const FormState& form)
{
    qsizetype count = 0;
    for (const char* stem : kRowColumns)
        count = std::max(count, form.list(RowControl(stem, kRows)).items.size());
    return int(count);
}

// Under Points, a row holding a noise temperature and nothing else is refused: a receiving
// station is a place, so it needs a site name, a country or coordinates. A row still showing
// the station it showed is that station as read, and stays.
CopyResult refuseNoiseAlone(const FormState& form, const NtcAntenna& asRead, const SectionLayout& layout)
{
    const auto alone = [&](const RowTexts& t, int shown) {
        return !t[10].isEmpty() && !IsPointRowFilled(partsOf(t)) && !(shown >= 0 && t == pointRowTexts(asRead.stn[shown]));
    };
    for (int r = 1; r < kRows; ++r) {
        if (alone(rowTexts(form, r), layout.rowSlot[r - 1]))
            return RefuseWith(kMsgNoiseAlone, RowControl("noisTmp", r));
    }
    for (int j = 0; j < sixthRowCount(form); ++j) {
        if (alone(rowSixTexts(form, j), j < layout.sixthSlots.size() ? layout.sixthSlots[j] : -1))
            return RefuseWith(kMsgNoiseAlone, RowControl("noisTmp", kRows));
    }
    return {};
}

// The multipoint station the rows show, rebuilt over what was read at its place: a point whose
// row still shows what it held stays as read, a row the operator filled or changed gives the
// point its coordinates (its altitude kept), an emptied row takes the point away.
NtcStation multipointFrom(const FormState& form, const NtcStation* asRead)
{
    NtcStation stn;
    if (asRead)
        stn = *asRead;
    else
        ClearNtcStation(stn);
    for (int p = 0; p < kPointMax; ++p) {
        std::array<QString, 8> coords;
        for (int i = 0; i < 8; ++i) {
            coords[i] = p < 5 ? form.text(RowControl(kCoordColumns[i].stem, p + 1))
                              : sixthPointValue(form.list(RowControl(kCoordColumns[i].stem, kRows)));
        }
        NtcPoint& pt = stn.geo.pt[p];
        if (asRead && coords == pointCoords(pt))
            continue;
        if (IsPointCoordFilled(coords)) {
            putPoint(pt, coords);
        } else {
            ClearNtcPoint(pt);
        }
    }
    stn.noise_temp = form.text(QStringLiteral("noisTmp1"));
    return stn;
}

} // namespace

CopyResult CopyAntenna(FormState& form, NtcAntenna& ant)
{
    if (CopyResult refused = RefuseSectors(form); !refused.ok)
        return refused;
    const NtcAntenna asRead = ant;
    const SectionLayout layout = LayoutOf(asRead);
    if (CopyResult refused = refuseReceivingRows(form, layout); !refused.ok)
        return refused;
    const bool multipoint = form.isSet(QStringLiteral("multipt"));
    if (!multipoint) {
        if (CopyResult refused = refuseNoiseAlone(form, asRead, layout); !refused.ok)
            return refused;
    }

    // The stations the rows did not show stay where they are; those they showed are rebuilt.
    std::array<NtcStation, kStationMax> stations = asRead.stn;
    if (layout.multipoint) {
        ClearNtcStation(stations[0]);
    } else {
        for (int slot : layout.rowSlot) {
            if (slot >= 0)
                ClearNtcStation(stations[slot]);
        }
        for (int slot : layout.sixthSlots)
            ClearNtcStation(stations[slot]);
    }
    StationPlaces places(stations);
    const auto noRoom = [] { return RefuseWith(kMsgTooMany, RowControl("Rsite", kRows)); };

    if (multipoint) {
        const NtcStation* before = layout.multipoint ? &asRead.stn[0] : nullptr;
        if (!multipointBoxesFilled(form)) {
            // Every box of the multipoint station is empty: one shown so stays as read; one whose
            // rows the operator emptied goes, and none is made.
            if (before && showsNothing(*before))
                stations[0] = *before;
        } else {
            NtcStation stn = multipointFrom(form, before);
            stn.isSet = true;
            stn.geo.isSet = true;
            stn.geo.geo_type = QStringLiteral("MULTIPOINT");
            if (!places.isFree(0)) {
                // The rows show the multipoint station as the first: a station kept there moves aside.
                const int aside = places.freePlace(-1);
                if (aside < 0)
                    return noRoom();
                stations[aside] = stations[0];
                ClearNtcStation(stations[0]);
            }
            stations[0] = stn;
        }
    } else {
        // Each row with the station it showed (-1: none) and what it holds now.
        struct Row {
            int shown;
            int preferred;
            RowTexts texts;
        };
        QList<Row> rows;
        for (int r = 1; r < kRows; ++r)
            rows.append({layout.rowSlot[r - 1], r - 1, rowTexts(form, r)});  // none shown for a multipoint section
        const int sixth = sixthRowCount(form);
        for (int j = 0; j < sixth; ++j)
            rows.append({j < layout.sixthSlots.size() ? layout.sixthSlots[j] : -1, 5 + j,
                         rowSixTexts(form, j)});
        // The stations shown first, in their places; then the rows that showed none.
        for (const Row& row : std::as_const(rows)) {
            if (row.shown < 0)
                continue;
            const NtcStation& before = asRead.stn[row.shown];
            if (row.texts == pointRowTexts(before))
                stations[row.shown] = before;
            else if (IsPointRowFilled(partsOf(row.texts)))
                stations[row.shown] = pointStationFrom(row.texts, &before);
        }
        for (const Row& row : std::as_const(rows)) {
            if (row.shown >= 0 || !IsPointRowFilled(partsOf(row.texts)))
                continue;
            const int place = places.freePlace(row.preferred);
            if (place < 0)
                return noRoom();
            stations[place] = pointStationFrom(row.texts, nullptr);
        }
    }

    ClearNtcAntenna(ant);
    CopyAntennaBoxes(form, kAntennaBoxes, ant);
    if (form.text(QStringLiteral("rot")) == u"R" || asRead.is_rot == u"TRUE") {
        CopyRotation(form, ant);
    } else {
        // A section that is no rotating antenna showed no sectors: what it holds stays.
        ant.is_rot = asRead.is_rot;
        ant.rot = asRead.rot;
    }
    ant.stn = stations;
    if (multipoint)
        ClearReceivingSites(form);
    // A section is there while it holds anything; one that held nothing when it was shown
    // stays as it was.
    ant.isSet = SectionHoldsData(ant) || (asRead.isSet && !SectionHoldsData(asRead));
    return {};
}

} // namespace kn::t11
