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
inline constexpr int kZoneBoxes = 24;   // Rzone1..Rzone24; the first fifteen show stations

// The sixteen target boxes, in the order ClearTargetFields empties them.
QStringList TargetBoxes();
// The nine boxes of the circle: its centre and radius.
QStringList CircleBoxes();
QString ZoneBox(int k);  // "Rzone<k>", k from 1

// Every control the T13 procedures read or write, by kind.
FormState DeclaredForm();

using ShownNotice = kn::ShownNotice;

// Empties the notice part (not nAdm, the date of receipt, the key, the intent or provision).
void InitalizeNotice(FormState& form);
// Empties the four power boxes and the transmitting area (not pwrMax, the number, the kind).
void InitalizeAntenna(FormState& form);
void ClearTargetFields(FormState& form);
void ClearCircle(FormState& form);
void ClearZones(FormState& form);

// The notice onto the screen, antenna section 1 included (none for a SUPPRESS notice).
ShownNotice FillScreen(FormState& form, const Notice& ntc);
// Antenna section n onto the screen; false (with a beep, the form unchanged) when the record
// has no such section.
bool FillAntenna(FormState& form, const Notice& ntc, int n);

// The notice part of the screen into the record, which holds the notice as read: every field
// the screen shows is rebuilt from the boxes, every field it has no box for is kept. A list of
// more values than the record holds, or a frequency whose text or unit cannot be stored, is
// refused with its message before anything changes.
CopyResult CopyNotice(FormState& form, Notice& ntc, const ShownNotice& shown);
// The antenna part of the screen into the section's element, which holds the section as read:
// the four powers and the transmitting area are rebuilt, the rest of the section is kept.
CopyResult CopyAntenna(FormState& form, NtcAntenna& ant);
// Both, as Update copies them: the notice part, then the section shown (when one is).
CopyResult CopyScreen(FormState& form, Notice& ntc, const ShownNotice& shown);

// Stepping sections uses these two.
SectionProcedures Sections();

// The options of the section's area and their kinds.
const AreaOptions& Area();

} // namespace kn::t13
