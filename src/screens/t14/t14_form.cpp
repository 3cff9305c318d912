#include "screens/t14/t14_form.h"

#include "screens/common/notice_form.h"

#include <algorithm>

namespace kn::t14 {

namespace {

QString L(const char* s)
{
    return QLatin1String(s);
}

// The plain box this screen shows after the in-use date.
const PlainBox kLaterBoxes[] = {
    {"addr_cde", [](Notice& n) -> QString& { return n.addr_code; }},
};

// The boxes of the notice part that InitalizeNotice empties, in its order.
constexpr const char* kNoticeBoxes[] = {
    "dNtcYY", "dNtcMM", "dNtcDD", "admRefID", "trgadmRefID", "trgFreq", "Unit", "trgStnCls",
    "trgEmi", "trgBdwdth", "trgOphhFr", "trgOphhTo", "trgZoneID", "trgDeg", "trgMin", "trgsec",
    "EW", "trgLdeg", "trgLMin", "trgLsec", "NS", "freq", "Units1", "freqCarr", "Units2", "stnCls",
    "emi", "bdwdth", "ophhFr", "ophhTo", "dUseDD", "dUseMM", "dUseYY", "zoneID", "deg", "min",
    "sec", "EW1", "Ldeg", "LMin", "Lsec", "NS1", "radius", "addr_cde", "coordProv", "TxtRemarks"};

// Other boxes: the key, the date of receipt, the section number and the administration.
constexpr const char* kOtherBoxes[] = {"TxtZarnokey", "TxtDateRcv", "TxtAntennaCnt", "nAdm"};

constexpr const char* kNoticeLists[] = {"natsrv", "opAgcy"};

const AntennaBox kAntennaBoxes[] = {
    {"pwrtype", &NtcAntenna::pwr_xyz},    {"pwrant", &NtcAntenna::pwr_ant},
    {"radiated", &NtcAntenna::pwr_dbw},   {"pwr_eiv", &NtcAntenna::pwr_eiv},
    {"gainType", &NtcAntenna::gain_type}, {"gainMax", &NtcAntenna::gain_max},
};

// The one provision option: alone in its group, set from the start and never unset.
const ProvisionOption kProvisions[] = {
    {"Prov1", "NTFD_RR", "RR11.17", {QStringLiteral("NTFD_RR")}, {QStringLiteral("S11.17")}},
};

// The zone of the receiving area and the target's zone.
const TargetPair kZonePair{"zoneID", "trgZoneID", [](Notice& n) -> QString& { return n.geo.zone_id; },
                           [](Notice& n) -> QString& { return n.trg.trg_zone_id; }};

// What the boxes of an area hold: a radius, a centre without one, a zone alone, or nothing.
enum class AreaShape { None, Zone, Centre, Radius };

AreaShape ShapeOf(const QString& zone, const QString& radius, const std::array<QString, 8>& centre)
{
    if (!radius.isEmpty())
        return AreaShape::Radius;
    if (std::any_of(centre.cbegin(), centre.cend(), [](const QString& c) { return !c.isEmpty(); }))
        return AreaShape::Centre;
    return zone.isEmpty() ? AreaShape::None : AreaShape::Zone;
}

// The kind of area the boxes tell: a radius or any part of the centre a circle, a zone alone
// a zone, nothing at all none.
QString KindOf(AreaShape shape)
{
    switch (shape) {
    case AreaShape::Radius:
    case AreaShape::Centre: return QStringLiteral("CIRCLE");
    case AreaShape::Zone: return QStringLiteral("ZONE");
    case AreaShape::None: break;
    }
    return QString();
}

// The receiving area, the notice's own site: all ten boxes of the area, empty fields included;
// the target's zone and point beside them.
void showSite(FormState& form, Notice& ntc)
{
    if (ntc.geo.isSet) {
        form.setText(L(kZonePair.ownBox), ntc.geo.zone_id);
        form.setText(QStringLiteral("radius"), ntc.geo.radius);
        for (const TargetPair& p : kCoordinatePairs)
            form.setText(L(p.ownBox), p.own(ntc));
    }
    ShowTargetBox(form, kZonePair, ntc);
    for (const TargetPair& p : kCoordinatePairs)
        ShowTargetBox(form, p, ntc);
}

// The receiving area, the notice's own site, and the target's zone and point.
void copySite(const FormState& form, Notice& ntc, Notice& asRead, Intent intent)
{
    const bool ownFromTarget = intent == Intent::Suppress || intent == Intent::Withdraw;
    // The receiving area, the notice's own site. The area is there as read, or when its boxes
    // give it something: a notice without one whose boxes stay empty gets none.
    CopySitePresence(ntc, asRead, !form.isEmpty(L(kZonePair.ownBox)) || !form.isEmpty(QStringLiteral("radius")),
                     OwnCoordinatesFilled(form));
    if (!form.isEmpty(QStringLiteral("radius")))
        ntc.geo.radius = form.text(QStringLiteral("radius"));
    if (!form.isEmpty(L(kZonePair.ownBox)))
        ntc.geo.zone_id = form.text(L(kZonePair.ownBox));
    // Its kind: a radius or any part of the centre tells a circle, a zone alone a zone. While
    // the boxes hold what they held when the notice was shown (a radius, a centre without one,
    // a zone alone), the stored kind stays (a point site, say): only the operator's change of
    // the area's shape changes it.
    std::array<QString, 8> centreBoxes;
    std::array<QString, 8> centreShown;
    for (std::size_t i = 0; i < kCoordinatePairs.size(); ++i) {
        centreBoxes[i] = form.text(L(kCoordinatePairs[i].ownBox));
        centreShown[i] = asRead.geo.isSet ? kCoordinatePairs[i].own(asRead) : QString();
    }
    const AreaShape boxShape = ShapeOf(form.text(L(kZonePair.ownBox)), form.text(QStringLiteral("radius")), centreBoxes);
    const AreaShape shownShape = asRead.geo.isSet
                                     ? ShapeOf(asRead.geo.zone_id, asRead.geo.radius, centreShown)
                                     : AreaShape::None;
    ntc.geo.geo_type = boxShape == shownShape ? asRead.geo.geo_type : KindOf(boxShape);
    for (const TargetPair& p : kCoordinatePairs)
        CopyPair(form, p, ntc, intent);
    CopyPair(form, kZonePair, ntc, intent);
    if (ntc.trg.isSet) {
        // The target's area has no kind box: it keeps its kind while its zone and point are
        // of the same shape as read, and takes the area's kind when that changes.
        const auto targetKind = [](Notice& n) {
            std::array<QString, 8> centre;
            for (std::size_t i = 0; i < kCoordinatePairs.size(); ++i)
                centre[i] = kCoordinatePairs[i].target(n);
            return ShapeOf(n.trg.trg_zone_id, QString(), centre);
        };
        ntc.trg.trg_geo_type = targetKind(ntc) == targetKind(asRead) ? asRead.trg.trg_geo_type : ntc.geo.geo_type;
        if (ownFromTarget)
            ntc.geo.geo_type = ntc.trg.trg_geo_type;
    }
}

constexpr const char* kFixedOptions[] = {"Prov1", "FirstNtf"};
constexpr const char* kOwnAreaBoxes[] = {"zoneID", "radius"};
const TargetPair* const kAreaPairs[] = {&kZonePair};

const NoticeField kKeptFields[] = {kept::StationId, kept::OpClass, kept::FreqDev, kept::EnergyDisp,
                                   kept::TargetOpClass, kept::SiteName, kept::Country};

constinit const NoticeForm kForm{
    .own = {&DeclaredForm, &TargetBoxes, &InitalizeAntenna, &FillAntenna, &CopyAntenna},
    .noticeBoxes = kNoticeBoxes,
    .otherBoxes = kOtherBoxes,
    .noticeLists = kNoticeLists,
    .antennaBoxes = kAntennaBoxes,
    .provisions = kProvisions,
    .resubmission = false,
    // The provision and the first notification are each the only option of their group and
    // stay set whatever the notice holds.
    .fixedOptions = kFixedOptions,
    .characteristics = kStationCharacteristics,
    .ownAreaBoxes = kOwnAreaBoxes,
    .areaPairs = kAreaPairs,
    .laterBoxes = kLaterBoxes,
    .keptFields = kKeptFields,
    .showSite = &showSite,
    .copySite = &copySite,
};

} // namespace

const NoticeForm& Form()
{
    return kForm;
}

QStringList TargetBoxes()
{
    return TargetBoxesWith({"trgZoneID"});
}

FormState DeclaredForm()
{
    return DeclareNoticeForm(kForm);
}

void InitalizeAntenna(FormState& form)
{
    ClearAntennaBoxes(form, kForm);
}

bool FillAntenna(FormState& form, const Notice& ntc, int n)
{
    const NtcAntenna* ant = SectionToShow(ntc, n);
    if (!ant)
        return false;
    InitalizeAntenna(form);
    ShowAntennaBoxes(form, kAntennaBoxes, *ant);
    SetSectionButtons(form, ntc, n);
    return true;
}

CopyResult CopyAntenna(FormState& form, NtcAntenna& ant)
{
    // The six boxes give their fields; what the section holds beyond them (directivity,
    // sectors, stations ...) stays. The section is there while it holds anything; one that
    // held nothing when it was shown stays as it was, so only the operator's emptying of its
    // boxes takes it away.
    const NtcAntenna asRead = ant;
    for (const AntennaBox& a : kAntennaBoxes)
        (ant.*a.field).clear();
    CopyAntennaBoxes(form, kAntennaBoxes, ant);
    ant.isSet = SectionStays(ant, asRead);
    return {};
}

} // namespace kn::t14
