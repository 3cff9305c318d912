#pragma once
// The T13 screen without widgets: its controls as a FormState, and its procedures between the
// notice record and the controls: showing a notice and an antenna section, emptying them, and
// copying them back into the record. T13Screen runs these on its widgets; tests run them alone.
//
// A T13 notice is a receiving land station; the stations of each antenna section are the
// mobile transmitting stations, shown as the area they work in: one circle or up to fifteen
// zones.

#include "records/notice.h"
#include "screens/common/antenna_stepping.h"
#include "screens/common/form_state.h"
#include "screens/common/notice_form.h"
#include "screens/common/station_area.h"

namespace kn::t13 {

inline constexpr char kType[] = "T13";
inline constexpr int kZoneBoxes = kZoneBoxCount;  // Rzone1..Rzone24; the first fifteen show stations

// The form's description with its own procedures below; the procedures every screen shares
// are its members (Form().FillScreen, CopyNotice, CopyScreen, Sections, InitalizeNotice).
const NoticeForm& Form();

// The target boxes, which an ADD notice empties and the guard refuses.
QStringList TargetBoxes();
// Every control the screen's procedures read or write, by kind.
FormState DeclaredForm();
// The nine boxes of the circle: its centre and radius.
QStringList CircleBoxes();
QString ZoneBox(int k);  // "Rzone<k>", k from 1

// Empties the four power boxes and the transmitting area (not pwrMax, the number, the kind).
void InitalizeAntenna(FormState& form);

void ClearCircle(FormState& form);
void ClearZones(FormState& form);

// Antenna section n onto the screen; false (with a beep, the form unchanged) when the record
// has no such section.
bool FillAntenna(FormState& form, const Notice& ntc, int n);
// The antenna part of the screen into the section's element, which holds the section as read:
// the four powers and the transmitting area are rebuilt, the rest of the section is kept.
CopyResult CopyAntenna(FormState& form, NtcAntenna& ant);

// The options of the section's area and their kinds.
const AreaOptions& Area();

} // namespace kn::t13
