#pragma once
// The area of an antenna section's associated stations as the T12 and T13 screens show it: a
// circle (its centre and radius), up to fifteen zones (box k for station k-1) or the points of
// a multipoint station (six rows). The boxes stand for some of the section's stations; the
// others (points, a second circle, kinds the screen has no option for) are kept as they are:
//
// - Shown: the kind of the last station of a kind the screen shows decides; its boxes show the
//   last circle, every zone station, or the last multipoint station. Only that kind's boxes are
//   filled; a section without such a station chooses no kind.
// - Copied: the stations the boxes stood for are replaced by what the boxes hold, in the kind
//   chosen. With no kind chosen, boxes of one kind that the operator filled choose it; boxes of
//   two kinds are refused ("choose a kind"). Nothing chosen and nothing filled keeps the
//   stations as read.
// - Another kind than the one shown is refused while the boxes of the kind shown still hold
//   anything (emptyFirstMessage, the focus on the option of the kind shown), as the T11 rows
//   refuse a change between points and multipoint: a choice never drops the stations shown.
//   Once the operator has emptied those boxes, their stations go and the kind chosen is copied.
// - A station whose boxes showed nothing but which holds what no box shows (a site name, a
//   country, a noise temperature, an altitude) does not go with another kind: it takes the kind
//   chosen, with what the boxes of that kind give it (as a zone, the first zone typed, in that
//   zone's place; none typed, its own place). Another kind over several such zones is refused
//   (kMsgKeepUnshown), since only one circle or multipoint is shown.
// - A station of the boxes keeps its slot (the circle and the multipoint station the slot they
//   were shown from, else the first; zone k the slot k-1); a kept station in the way moves to
//   the first free slot, and when no slot is free the copy is refused.
// - A box left as it was shown keeps its station as read, fields without a box included.
// - Zone boxes 16 to 24 have no station: a zone typed there while the zone boxes are shown is
//   refused, not dropped.

#include "records/notice.h"
#include "screens/common/antenna_stepping.h"
#include "screens/common/form_state.h"

#include <array>

class QWidget;

namespace kn {

enum class AreaKind { None, Circle, Zone, Multipoint };

// A screen's area options, one per kind it shows (nullptr: the screen has no such kind), the
// message that asks for a kind when boxes of two kinds are filled with none chosen, and the one
// that refuses another kind while the boxes of the kind shown still hold its stations (%1: the
// kind shown, as its option reads: Circle, Zone, Multipoint).
struct AreaOptions {
    const char* circle;
    const char* zone;
    const char* multipoint;
    const char* chooseMessage;
    const char* emptyFirstMessage;
};

inline constexpr char kMsgTooManyStations[] = "Too many stations in this antenna section";
// Another kind chosen over several stations shown empty that hold what no box shows (%1: the
// kind shown).
inline constexpr char kMsgKeepUnshown[] =
    "More than one %1 station holds a site name, a country, an altitude or a noise temperature that no box "
    "shows: choose %1 to keep them";
inline constexpr char kMsgTooManyZones[] = "No more than 15 zones in an antenna section";

inline constexpr int kZoneBoxCount = 24;  // Rzone1..Rzone24; the first fifteen show stations
inline constexpr int kPointRowCount = 6;  // RDeg1..RNS6: the points of the multipoint station

// The stations of a section that its area boxes stand for.
struct ShownArea {
    AreaKind kind = AreaKind::None;
    int station = -1;                       // the circle or multipoint station shown
    std::array<bool, kStationMax> shown{};  // every station the boxes stand for
};
ShownArea AreaShown(const NtcAntenna& ant, const AreaOptions& options);

// The boxes of one kind: the circle's centre then its radius; Rzone1..Rzone24; the 48 point
// boxes row by row.
QStringList AreaBoxes(AreaKind kind);
void ClearAreaBoxes(FormState& form, AreaKind kind);

// Chooses the section's kind (none when it has no station of a kind shown) and fills its boxes;
// the caller has emptied the boxes.
void ShowArea(FormState& form, const NtcAntenna& ant, const AreaOptions& options);

// What the copy of the boxes over asRead would refuse, with its message (beep, then the
// message) and the control to focus; ok when the copy can go on.
CopyResult RefuseArea(const FormState& form, const NtcAntenna& asRead, const AreaOptions& options);

// The stations of the section after the copy of its boxes over asRead (accepted by RefuseArea
// first; a refusal keeps the stations as read). The form follows: a kind the filled boxes
// chose is selected, and the boxes of the other kinds are emptied.
std::array<NtcStation, kStationMax> CopyArea(FormState& form, const NtcAntenna& asRead,
                                             const AreaOptions& options);

// On the screen: the boxes of the kind chosen are shown and the others hidden
// (ShowReceivingKind); while no kind is chosen, the boxes of every kind are shown.
void ShowAreaBoxes(QWidget& screen, const QString& formName, const AreaOptions& options);
// Makes the screen show every area box whenever its area group is left with no kind chosen
// (a section without an area the screen can show).
void ShowAreaBoxesWhenNoneChosen(QWidget& screen, const QString& formName, const AreaOptions& options);

} // namespace kn
