#pragma once
// One notice screen's mapping as data: which boxes, lists and options it has, which notice
// fields it shows and keeps, and the few procedures that are its own (its antenna part and,
// on a screen whose receiving area is the notice's own site, that site). Each screen has one
// (kn::t11::Form() ...); the procedures every screen shares (FillScreen, CopyScreen ...) are
// its members, and run the screen's showing, emptying and copying over it.

#include "fieldchecks/messages.h"
#include "records/notice.h"
#include "screens/common/antenna_stepping.h"
#include "screens/common/form_state.h"
#include "screens/common/notice_mapping.h"

#include <initializer_list>
#include <span>

namespace kn {

// What showing a notice leaves for the copy back: the dates the boxes could not show, whose
// stored values an update keeps while their boxes stay empty.
struct ShownNotice {
    bool noticeDateUnshown = false;
    bool inUseDateUnshown = false;
};

// The notice fields some screens have no box for, as the descriptions list them. The band
// preference and the update source and date have a box on no screen: every update keeps them.
namespace kept {
inline QString& OpClass(Notice& n) { return n.op_cls; }
inline QString& TargetOpClass(Notice& n) { return n.trg.trg_op_cls; }
inline QString& StationId(Notice& n) { return n.stn_id; }
inline QString& FreqDev(Notice& n) { return n.freq_dev; }
inline QString& EnergyDisp(Notice& n) { return n.energy_dsp; }
inline QString& SiteName(Notice& n) { return n.geo.site_name; }
inline QString& Country(Notice& n) { return n.geo.ctry; }
inline QString& GeoType(Notice& n) { return n.geo.geo_type; }
inline QString& ZoneId(Notice& n) { return n.geo.zone_id; }
inline QString& Radius(Notice& n) { return n.geo.radius; }
inline QString& TargetGeoType(Notice& n) { return n.trg.trg_geo_type; }
inline QString& TargetZoneId(Notice& n) { return n.trg.trg_zone_id; }
} // namespace kept

inline constexpr int kCoordAdmBoxes = 13;  // cAdm1..cAdm13; the first eleven show coord.adm(0..10)

// Boxes that no field stands behind refuse what is typed there, rather than dropping it: the
// coordination boxes past the eleventh administration, and the maximum radiated power (a box
// every screen has, inside the form only on T13, which no notice field holds).
inline constexpr char kMaxPowerBox[] = "pwrMax";
inline constexpr char kMsgTooManyCoordAdms[] = "No more than 11 administrations in a coordination";
inline constexpr char kMsgMaxPowerNotStored[] = "The maximum radiated power is not stored in a notice";

// What a unit box refuses with: the message of the own frequencies' units, and of the
// target's unless a screen says otherwise.
inline constexpr char kUnitMessage[] = "Value can only be k, M or G ";

// The procedures each screen writes for itself (in its tNN_form.cpp, under these names in its
// namespace), which the shared ones call.
struct OwnProcedures {
    // DeclaredForm: every control the screen's procedures read or write, by kind.
    FormState (*declaredForm)();
    // TargetBoxes: the target boxes, which an ADD notice empties and the guard refuses.
    QStringList (*targetBoxes)();
    // InitalizeAntenna: empties the antenna part (not the section number or the step buttons).
    void (*initalizeAntenna)(FormState&);
    // FillAntenna: antenna section n onto the screen; false (with a beep, the form unchanged)
    // when the record has no such section.
    bool (*fillAntenna)(FormState&, const Notice&, int n);
    // CopyAntenna: the antenna part into the section's element, which holds it as read.
    CopyResult (*copyAntenna)(FormState&, NtcAntenna&);
};

// The controls that take no input while the notice shown is a SUPPRESS or WITHDRAW one: its own
// characteristics come from its target, and the corrected file writes such a notice as its
// target alone, so what the operator typed anywhere else would be lost without a word.
struct IntentInputs {
    // The own boxes whose values the target gives: the reference, the frequency and its unit,
    // the characteristics and the own site's coordinates (T14: its whole area).
    QStringList own;
    // The rest of the notice part but the administration, the intent, the provision and the
    // target boxes: the site name, country and altitude, the dates, carrier frequency, station
    // identification, address code, lists, resubmission, coordination and remarks.
    QStringList notice;
    // The antenna part: the antenna boxes, rot and the sector lists, and the receiving or
    // transmitting area with its options (the controls declared beyond the description).
    // They take no input either while no section is shown.
    QStringList section;
    // The pairs whose own box an update fills from the target box: while SUPPRESS or WITHDRAW
    // is chosen the own box shows the target box's value when that is filled.
    QList<TargetPair> fromTarget;
};
struct NoticeForm {
    OwnProcedures own;

    // The boxes of the notice part (emptied with it), and the others the screen declares: the
    // key, the date of receipt, the section number, the administration ...
    std::span<const char* const> noticeBoxes = {};
    std::span<const char* const> otherBoxes = {};
    std::span<const char* const> noticeLists = {};
    // The sector lists of a rotating antenna, shown with "rot"; none: the screen shows no rotation.
    std::span<const char* const> sectorLists = {};
    std::span<const AntennaBox> antennaBoxes = {};

    std::span<const ProvisionOption> provisions = {};
    bool resubmission = true;
    std::span<const char* const> receivingOptions = {};
    // Options selected whatever the notice holds (each alone in its group); none: the provision
    // and resubmission are shown from the record.
    std::span<const char* const> fixedOptions = {};
    // Showing a notice forgets the kind of area the notice shown before chose.
    bool forgetsAreaKind = false;

    std::span<const TargetPair* const> characteristics = {};
    // The boxes of the notice's own area besides its coordinates (T14: the zone and the
    // radius), and those of them with a target box beside them (T14: the zone), which the
    // screen's site procedures show and copy.
    std::span<const char* const> ownAreaBoxes = {};
    std::span<const TargetPair* const> areaPairs = {};
    bool altitude = false;   // the site altitude box st_Alt
    bool callSigns = false;  // the call-sign list
    std::span<const PlainBox> laterBoxes = {};
    // The notice fields the screen has no box for: an update keeps them as read (besides the
    // points after the first, and the call signs and altitude of a screen without their boxes).
    std::span<const NoticeField> keptFields = {};

    // How the frequencies' unit boxes refuse: the style, and the target unit's message.
    MessageStyle unitStyle = MessageStyle::Plain;
    const char* targetUnitMessage = kUnitMessage;

    // The notice's site, when the screen shows it its own way (none: name, country, point).
    void (*showSite)(FormState&, Notice&) = nullptr;
    void (*copySite)(const FormState&, Notice&, Notice& asRead, Intent) = nullptr;
    // What the section's copy refuses before anything changes (none: nothing).
    CopyResult (*refuseSection)(const FormState&, const NtcAntenna&) = nullptr;

    // The procedures every screen shares.

    // Empties the notice part (not nAdm, the date of receipt, the key, the intent or provision)
    // and shows section number 1.
    void InitalizeNotice(FormState& form) const;
    // The notice onto the screen, antenna section 1 included (none for a SUPPRESS notice).
    ShownNotice FillScreen(FormState& form, const Notice& ntc) const;
    // The notice part of the screen into the record, which holds the notice as read: every
    // field the screen shows is rebuilt from the boxes, every field it has no box for is kept.
    // A target box left empty whose field takes the own value shows that value afterwards.
    CopyResult CopyNotice(FormState& form, Notice& ntc, const ShownNotice& shown) const;
    // Both parts, as Update copies them: checked first, then copied into a copy of the record
    // that becomes the record only when neither refused anything.
    CopyResult CopyScreen(FormState& form, Notice& ntc, const ShownNotice& shown) const;
    // What stepping sections uses.
    SectionProcedures Sections() const;
    // The intent chosen anew: a notice shown without a section (a SUPPRESS one) whose intent
    // becomes one that shows sections shows section 1 with its step buttons, as it would have
    // been shown with that intent, but without a beep when the notice has no section.
    void ShowSectionForIntent(FormState& form, const Notice& ntc) const;
    // The controls a SUPPRESS or WITHDRAW notice takes no input in (IntentInputsOf).
    IntentInputs Inputs() const;
};

// Every control of the description: boxes, lists, the coordination boxes, the antenna boxes
// (with rot when it has sectors) and the option groups. The screen adds its area boxes.
FormState DeclareNoticeForm(const NoticeForm& f);
// Empties the antenna boxes, rot and the sector lists.
void ClearAntennaBoxes(FormState& form, const NoticeForm& f);
void ClearBoxes(FormState& form, const QStringList& boxes);

// What the notice-part copy refuses, in the order the copy meets it, the boxes without a field
// last.
CopyResult RefuseNoticePart(const FormState& form, const NoticeForm& f);

// The section n to show; nullptr (with a beep) when the record has no such section.
const NtcAntenna* SectionToShow(const Notice& ntc, int n);

// Every pair of an own box and a target box the form has: the reference, the frequency, the
// characteristics, the own site's coordinates and the area's (T14: the zone).
QList<TargetPair> TargetPairsOf(const NoticeForm& f);
IntentInputs IntentInputsOf(const NoticeForm& f, const FormState& declared);
// Whether the controls take input for the form's intent and section.
bool OwnInputAllowed(const FormState& form);
bool SectionInputAllowed(const FormState& form);

// The sixteen target boxes every screen has, then the screen's own.
QStringList TargetBoxesWith(std::initializer_list<const char*> own);

} // namespace kn
