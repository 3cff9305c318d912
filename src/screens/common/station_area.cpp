#include "screens/common/station_area.h"

#include "fieldchecks/sections.h"
#include "screens/common/notice_form.h"
#include "screens/common/notice_mapping.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <optional>

namespace kn {

namespace {

constexpr char kCircleType[] = "CIRCLE";
constexpr char kZoneType[] = "ZONE";
constexpr char kMultipointType[] = "MULTIPOINT";
constexpr char kRadiusBox[] = "Rradius";

// The coordinate boxes of a point in the order of its fields below: the circle's centre, and
// the stems of a point row (row p adds the digit p).
constexpr const char* kCentreBoxes[] = {"RCDeg", "RCMin", "RCsec", "RCEW", "RCLdeg", "RCLMin", "RCLsec", "RCNS"};
constexpr const char* kRowStems[] = {"RDeg", "RMin", "Rsec", "REW", "RLdeg", "RLMin", "RLsec", "RNS"};
QString NtcPoint::* const kPointFields[] = {
    &NtcPoint::long_deg, &NtcPoint::long_min, &NtcPoint::long_sec, &NtcPoint::long_ew,
    &NtcPoint::lat_deg,  &NtcPoint::lat_min,  &NtcPoint::lat_sec,  &NtcPoint::lat_ns,
};
constexpr int kCoords = 8;

using Stations = std::array<NtcStation, kStationMax>;

QString zoneBox(int k)
{
    return QStringLiteral("Rzone%1").arg(k);
}

QString rowBox(int c, int row)
{
    return QLatin1String(kRowStems[c]) + QString::number(row);
}

const char* optionOf(AreaKind kind, const AreaOptions& o)
{
    switch (kind) {
    case AreaKind::Circle: return o.circle;
    case AreaKind::Zone: return o.zone;
    case AreaKind::Multipoint: return o.multipoint;
    case AreaKind::None: break;
    }
    return nullptr;
}

const char* typeOf(AreaKind kind)
{
    switch (kind) {
    case AreaKind::Circle: return kCircleType;
    case AreaKind::Zone: return kZoneType;
    case AreaKind::Multipoint: return kMultipointType;
    case AreaKind::None: break;
    }
    return "";
}

constexpr AreaKind kKinds[] = {AreaKind::Circle, AreaKind::Zone, AreaKind::Multipoint};

// The kind as its option reads.
const char* captionOf(AreaKind kind)
{
    switch (kind) {
    case AreaKind::Circle: return "Circle";
    case AreaKind::Zone: return "Zone";
    case AreaKind::Multipoint: return "Multipoint";
    case AreaKind::None: break;
    }
    return "";
}

// The kind of a present station, when the screen shows that kind.
AreaKind kindOf(const NtcStation& stn, const AreaOptions& o)
{
    if (!stn.isSet)
        return AreaKind::None;
    for (AreaKind k : kKinds) {
        if (optionOf(k, o) && stn.geo.geo_type == QLatin1String(typeOf(k)))
            return k;
    }
    return AreaKind::None;
}

AreaKind chosenKind(const FormState& form, const AreaOptions& o)
{
    for (AreaKind k : kKinds) {
        if (const char* option = optionOf(k, o); option && form.isSet(QLatin1String(option)))
            return k;
    }
    return AreaKind::None;
}

bool anyFilled(const FormState& form, AreaKind kind)
{
    const QStringList boxes = AreaBoxes(kind);
    return std::any_of(boxes.cbegin(), boxes.cend(), [&](const QString& b) { return !form.text(b).isEmpty(); });
}

bool coordsEmpty(const NtcPoint& p)
{
    return std::all_of(std::begin(kPointFields), std::end(kPointFields),
                       [&](QString NtcPoint::*f) { return (p.*f).isEmpty(); });
}

// A station whose boxes show nothing: a circle without radius and centre, a zone without
// identifier, a multipoint station without the coordinates of any point.
bool shownEmpty(const NtcStation& stn, AreaKind kind)
{
    if (kind == AreaKind::Circle)
        return stn.geo.radius.isEmpty() && coordsEmpty(stn.geo.pt[0]);
    if (kind == AreaKind::Zone)
        return stn.geo.zone_id.isEmpty();
    return std::all_of(stn.geo.pt.cbegin(), stn.geo.pt.cend(), coordsEmpty);
}

// Empties what the boxes of the kind show of a station: a circle's radius and centre, a zone's
// identifier, the coordinates of a multipoint station's points.
void clearShownFields(NtcStation& stn, AreaKind kind)
{
    switch (kind) {
    case AreaKind::Circle:
        stn.geo.radius.clear();
        for (QString NtcPoint::*f : kPointFields)
            (stn.geo.pt[0].*f).clear();
        break;
    case AreaKind::Zone: stn.geo.zone_id.clear(); break;
    case AreaKind::Multipoint:
        for (NtcPoint& p : stn.geo.pt) {
            for (QString NtcPoint::*f : kPointFields)
                (p.*f).clear();
        }
        break;
    case AreaKind::None: break;
    }
}

// The station holds what no box of its kind shows: a site name, a country, a noise
// temperature, an altitude, a point its kind has no boxes for ...
bool holdsUnshown(const NtcStation& stn, AreaKind kind)
{
    NtcStation rest = stn;
    clearShownFields(rest, kind);
    rest.geo.geo_type.clear();
    rest.isSet = false;
    rest.geo.isSet = false;
    for (NtcPoint& p : rest.geo.pt)
        p.isSet = false;
    return !(rest == NtcStation{});
}

// A station of another kind than the one shown, given the kind chosen: what it holds beyond the
// boxes of the kind chosen stays, and those boxes will give it the rest.
NtcStation converted(const NtcStation& stn, AreaKind kind)
{
    NtcStation out = stn;
    clearShownFields(out, kind);
    out.isSet = true;
    out.geo.isSet = true;
    out.geo.geo_type = QLatin1String(typeOf(kind));
    out.geo.pt[0].isSet = out.geo.pt[0].isSet || kind != AreaKind::Multipoint;
    return out;
}

NtcStation newStation(AreaKind kind)
{
    NtcStation stn;
    stn.isSet = true;
    stn.geo.isSet = true;
    stn.geo.geo_type = QLatin1String(typeOf(kind));
    // A circle's centre and a zone's point are there even without coordinates.
    stn.geo.pt[0].isSet = kind != AreaKind::Multipoint;
    return stn;
}

// The station that the boxes of the kind rebuild at a slot: the one shown there as read (its
// fields without a box stay), or a new one.
NtcStation baseStation(const NtcAntenna& asRead, const ShownArea& shown, AreaKind kind, int slot)
{
    if (shown.kind == kind && slot >= 0 && shown.shown[slot]) {
        NtcStation stn = asRead.stn[slot];
        stn.isSet = true;
        stn.geo.isSet = true;
        return stn;
    }
    return newStation(kind);
}

struct AreaPlan {
    AreaKind kind = AreaKind::None;  // the kind the copy writes
    bool inferred = false;           // chosen by the filled boxes, not by an option
    std::optional<Stations> stations;
    QString message;                 // the refusal
    QString focus;
};

// The copy without its effects on the form.
AreaPlan plan(const FormState& form, const NtcAntenna& asRead, const AreaOptions& o)
{
    AreaPlan out;
    out.kind = chosenKind(form, o);
    if (out.kind == AreaKind::None) {
        int filled = 0;
        for (AreaKind k : kKinds) {
            if (optionOf(k, o) && anyFilled(form, k)) {
                out.kind = k;
                ++filled;
            }
        }
        if (filled > 1) {
            out.message = QString::fromLatin1(o.chooseMessage);
            out.focus = QLatin1String(o.circle);
            return out;
        }
        out.inferred = filled == 1;
    }
    if (out.kind == AreaKind::None) {
        // No area on the screen: the stations stay as they were read.
        out.stations = asRead.stn;
        return out;
    }

    if (out.kind == AreaKind::Zone) {
        // A section holds fifteen stations: a zone typed beyond the fifteenth box has none.
        for (int k = kStationMax + 1; k <= kZoneBoxCount; ++k) {
            if (!form.text(zoneBox(k)).isEmpty()) {
                out.message = QString::fromLatin1(kMsgTooManyZones);
                out.focus = zoneBox(k);
                return out;
            }
        }
    }

    const ShownArea shown = AreaShown(asRead, o);
    if (shown.kind != AreaKind::None && out.kind != shown.kind && anyFilled(form, shown.kind)) {
        out.message = QString::fromLatin1(o.emptyFirstMessage).arg(QLatin1String(captionOf(shown.kind)));
        out.focus = QLatin1String(optionOf(shown.kind, o));
        return out;
    }
    // A station the boxes of the kind shown showed empty but which holds what no box shows is
    // not dropped by another kind: it takes the kind chosen, and what the boxes of that kind give
    // it (as a zone, the first zone typed, in that zone's place). Several such zones cannot all
    // become the one circle or multipoint station.
    int unseen = -1;
    if (shown.kind != AreaKind::None && out.kind != shown.kind) {
        int count = 0;
        for (int k = 0; k < kStationMax; ++k) {
            const NtcStation& stn = asRead.stn[k];
            if (shown.shown[k] && shownEmpty(stn, shown.kind) && holdsUnshown(stn, shown.kind)) {
                unseen = unseen < 0 ? k : unseen;
                ++count;
            }
        }
        if (count > 1) {
            out.message = QString::fromLatin1(kMsgKeepUnshown).arg(QLatin1String(captionOf(shown.kind)));
            out.focus = QLatin1String(optionOf(shown.kind, o));
            return out;
        }
    }
    // The circle or multipoint station the boxes of the kind chosen rebuild at a slot.
    const auto rebuilt = [&](AreaKind kind, int slot) {
        return slot == unseen ? converted(asRead.stn[slot], kind) : baseStation(asRead, shown, kind, slot);
    };
    // The slot of the circle or multipoint station: the one it was shown from, else the station
    // it is made of, else the first.
    const auto singleSlot = [&](AreaKind kind) { return shown.kind == kind ? shown.station : std::max(unseen, 0); };

    std::array<std::optional<NtcStation>, kStationMax> placed;
    if ((out.kind == AreaKind::Circle || out.kind == AreaKind::Multipoint) && !anyFilled(form, out.kind)) {
        // Every box of the circle or the multipoint station is empty: a station shown so stays
        // as read; one the operator emptied goes, and none is made but of a station kept.
        if (shown.kind == out.kind && shownEmpty(asRead.stn[shown.station], out.kind))
            placed[shown.station] = asRead.stn[shown.station];
        else if (unseen >= 0)
            placed[unseen] = converted(asRead.stn[unseen], out.kind);
    } else if (out.kind == AreaKind::Circle) {
        const int slot = singleSlot(AreaKind::Circle);
        NtcStation stn = rebuilt(AreaKind::Circle, slot);
        NtcPoint& centre = stn.geo.pt[0];
        stn.geo.radius = form.text(QLatin1String(kRadiusBox));
        bool typed = false;
        for (int c = 0; c < kCoords; ++c) {
            centre.*kPointFields[c] = form.text(QLatin1String(kCentreBoxes[c]));
            typed = typed || !(centre.*kPointFields[c]).isEmpty();
        }
        centre.isSet = centre.isSet || typed;
        placed[slot] = stn;
    } else if (out.kind == AreaKind::Zone) {
        // The place of the zone made of the station shown empty: the first zone typed, else its
        // own (a zone without identifier).
        int carrier = unseen;
        for (int k = 0; unseen >= 0 && k < kStationMax; ++k) {
            if (!form.text(zoneBox(k + 1)).isEmpty()) {
                carrier = k;
                break;
            }
        }
        for (int k = 0; k < kStationMax; ++k) {
            const QString zone = form.text(zoneBox(k + 1));
            const bool wasShown = shown.kind == AreaKind::Zone && shown.shown[k];
            if (k == carrier) {
                NtcStation stn = converted(asRead.stn[unseen], AreaKind::Zone);
                stn.geo.zone_id = zone;
                placed[k] = stn;
            } else if (!zone.isEmpty()) {
                NtcStation stn = baseStation(asRead, shown, AreaKind::Zone, k);
                stn.geo.zone_id = zone;
                placed[k] = stn;
            } else if (wasShown && asRead.stn[k].geo.zone_id.isEmpty()) {
                placed[k] = asRead.stn[k];  // shown empty and left empty
            }
        }
    } else {
        const int slot = singleSlot(AreaKind::Multipoint);
        NtcStation stn = rebuilt(AreaKind::Multipoint, slot);
        for (int row = 1; row <= kPointRowCount; ++row) {
            NtcPoint& pt = stn.geo.pt[row - 1];
            bool typed = false;
            for (int c = 0; c < kCoords; ++c)
                typed = typed || !form.text(rowBox(c, row)).isEmpty();
            if (typed) {
                for (int c = 0; c < kCoords; ++c)
                    pt.*kPointFields[c] = form.text(rowBox(c, row));
                pt.isSet = true;
            } else if (!coordsEmpty(pt)) {
                pt = NtcPoint{};  // a row the operator emptied
            }
        }
        placed[slot] = stn;
    }

    // The stations the boxes did not stand for keep their slots, or move to free ones.
    Stations result;
    std::array<bool, kStationMax> taken{};
    for (int k = 0; k < kStationMax; ++k) {
        if (placed[k]) {
            result[k] = *placed[k];
            taken[k] = true;
        }
    }
    QList<int> moving;
    for (int k = 0; k < kStationMax; ++k) {
        if (!asRead.stn[k].isSet || shown.shown[k])
            continue;
        if (taken[k]) {
            moving << k;
        } else {
            result[k] = asRead.stn[k];
            taken[k] = true;
        }
    }
    for (int k : std::as_const(moving)) {
        const auto free = std::find(taken.begin(), taken.end(), false);
        if (free == taken.end()) {
            out.message = QString::fromLatin1(kMsgTooManyStations);
            out.focus = QLatin1String(optionOf(out.kind, o));
            return out;
        }
        result[std::distance(taken.begin(), free)] = asRead.stn[k];
        *free = true;
    }
    out.stations = result;
    return out;
}

} // namespace

ShownArea AreaShown(const NtcAntenna& ant, const AreaOptions& options)
{
    ShownArea area;
    int circle = -1;
    int multipoint = -1;
    for (int k = 0; k < kStationMax; ++k) {
        const AreaKind kind = kindOf(ant.stn[k], options);
        if (kind == AreaKind::None)
            continue;
        area.kind = kind;
        if (kind == AreaKind::Circle)
            circle = k;
        else if (kind == AreaKind::Multipoint)
            multipoint = k;
    }
    if (area.kind == AreaKind::Zone) {
        for (int k = 0; k < kStationMax; ++k)
            area.shown[k] = kindOf(ant.stn[k], options) == AreaKind::Zone;
    } else if (area.kind != AreaKind::None) {
        area.station = area.kind == AreaKind::Circle ? circle : multipoint;
        area.shown[area.station] = true;
    }
    return area;
}

QStringList AreaBoxes(AreaKind kind)
{
    QStringList boxes;
    switch (kind) {
    case AreaKind::Circle:
        for (const char* b : kCentreBoxes)
            boxes << QLatin1String(b);
        boxes << QLatin1String(kRadiusBox);
        break;
    case AreaKind::Zone:
        for (int k = 1; k <= kZoneBoxCount; ++k)
            boxes << zoneBox(k);
        break;
    case AreaKind::Multipoint:
        for (int row = 1; row <= kPointRowCount; ++row) {
            for (int c = 0; c < kCoords; ++c)
                boxes << rowBox(c, row);
        }
        break;
    case AreaKind::None:
        break;
    }
    return boxes;
}

void ClearAreaBoxes(FormState& form, AreaKind kind)
{
    ClearBoxes(form, AreaBoxes(kind));
}

void ShowArea(FormState& form, const NtcAntenna& ant, const AreaOptions& options)
{
    // A section without an area the screen can show chooses no kind: keeping the kind of the
    // section shown before would store an area this section never had.
    form.clearGroup(QLatin1String(kReceivingGroup));
    const ShownArea area = AreaShown(ant, options);
    if (area.kind == AreaKind::None)
        return;
    form.select(QLatin1String(optionOf(area.kind, options)));
    if (area.kind == AreaKind::Zone) {
        for (int k = 0; k < kStationMax; ++k) {
            if (area.shown[k])
                form.setText(zoneBox(k + 1), ant.stn[k].geo.zone_id);
        }
        return;
    }
    const NtcGeo& geo = ant.stn[area.station].geo;
    if (area.kind == AreaKind::Circle) {
        form.setText(QLatin1String(kRadiusBox), geo.radius);
        for (int c = 0; c < kCoords; ++c)
            form.setText(QLatin1String(kCentreBoxes[c]), geo.pt[0].*kPointFields[c]);
        return;
    }
    for (int row = 1; row <= kPointRowCount; ++row) {
        for (int c = 0; c < kCoords; ++c)
            form.setText(rowBox(c, row), geo.pt[row - 1].*kPointFields[c]);
    }
}

CopyResult RefuseArea(const FormState& form, const NtcAntenna& asRead, const AreaOptions& options)
{
    const AreaPlan p = plan(form, asRead, options);
    if (p.stations)
        return {};
    return RefuseWith(p.message, p.focus);
}

std::array<NtcStation, kStationMax> CopyArea(FormState& form, const NtcAntenna& asRead,
                                             const AreaOptions& options)
{
    const AreaPlan p = plan(form, asRead, options);
    if (!p.stations)
        return asRead.stn;
    if (p.inferred)
        form.select(QLatin1String(optionOf(p.kind, options)));
    if (p.kind != AreaKind::None) {
        for (AreaKind k : kKinds) {
            if (k != p.kind && optionOf(k, options))
                ClearAreaBoxes(form, k);
        }
    }
    return *p.stations;
}

void ShowAreaBoxes(QWidget& screen, const QString& formName, const AreaOptions& options)
{
    for (AreaKind k : kKinds) {
        const char* option = optionOf(k, options);
        const auto* button = option ? screen.findChild<QAbstractButton*>(QLatin1String(option)) : nullptr;
        if (button && button->isChecked()) {
            ShowReceivingKind(formName);
            return;
        }
    }
    for (AreaKind k : kKinds) {
        if (!optionOf(k, options))
            continue;
        for (const QString& name : AreaBoxes(k)) {
            if (QWidget* box = screen.findChild<QWidget*>(name))
                box->setVisible(true);
        }
    }
}

void ShowAreaBoxesWhenNoneChosen(QWidget& screen, const QString& formName, const AreaOptions& options)
{
    auto* group = screen.findChild<QButtonGroup*>(QLatin1String(kReceivingGroup) + QLatin1String("Group"));
    if (!group)
        return;
    QObject::connect(group, &QButtonGroup::buttonToggled, &screen,
                     [&screen, group, formName, options](QAbstractButton*, bool on) {
                         if (!on && !group->checkedButton())
                             ShowAreaBoxes(screen, formName, options);
                     });
}

} // namespace kn
