#pragma once
// The T12 screen without widgets: its controls as a FormState, and its procedures between the
// notice record and the controls: showing a notice and an antenna section, emptying them, and
// copying them back into the record. T12Screen runs these on its widgets; tests run them alone.

#include "records/notice.h"
#include "screens/common/antenna_stepping.h"
#include "screens/common/form_state.h"
#include "screens/common/notice_form.h"
#include "screens/common/station_area.h"

#include <array>

namespace kn::t12 {

inline constexpr char kType[] = "T12";

inline constexpr int kZoneBoxes = 24;   // Rzone1..Rzone24; the first fifteen show stations 0..14
inline constexpr int kPointRows = 6;    // RDeg1..RNS6: the points of station 0
// The eight coordinate columns of a receiving-point row, in the order of the row.
inline constexpr const char* kPointColumns[] = {"RDeg", "RMin", "Rsec", "REW", "RLdeg", "RLMin", "RLsec", "RNS"};
// The nine boxes of the receiving circle: its centre, then the radius.
inline constexpr const char* kCircleBoxes[] = {"RCDeg", "RCMin", "RCsec", "RCEW", "RCLdeg",
                                               "RCLMin", "RCLsec", "RCNS", "Rradius"};

// The sixteen target boxes.
QStringList TargetBoxes();
// The name of a numbered control: stem and number ("Rzone" 3 -> "Rzone3").
QString Numbered(const char* stem, int n);

// Every control the T12 procedures read or write, by kind.
FormState DeclaredForm();

using ShownNotice = kn::ShownNotice;

// Empties the notice part (not nAdm, the date of receipt, the key, the intent or provision).
void InitalizeNotice(FormState& form);
// Empties the antenna part (not the section number, the receiving kind or the step buttons).
void InitalizeAntenna(FormState& form);
// Empties the sixteen target boxes.
void ClearTargetFields(FormState& form);
// Empty the boxes of one kind of receiving area.
void ClearCircle(FormState& form);
void ClearZones(FormState& form);
void ClearReceivingPoints(FormState& form);
// Any of a point's eight coordinate texts is not empty (a blank counts).
bool IsPointCoordFilled(const std::array<QString, 8>& coords);

// The notice onto the screen, antenna section 1 included (none for a SUPPRESS notice).
ShownNotice FillScreen(FormState& form, Notice& ntc);
// Antenna section n onto the screen; false (with a beep, the form unchanged) when the record
// has no such section.
bool FillAntenna(FormState& form, const Notice& ntc, int n);

// The notice part of the screen into the record, which holds the notice as read: every field
// the screen shows is rebuilt from the boxes, every field it has no box for is kept. A list of
// more values than the record holds, or a frequency whose text or unit cannot be stored, is
// refused with its message before anything changes.
CopyResult CopyNotice(FormState& form, Notice& ntc, const ShownNotice& shown);
// The antenna part of the screen into the section's element, which holds the section as read.
// Sector lists that do not pair up or hold more sectors than the record has are refused before
// anything changes.
CopyResult CopyAntenna(FormState& form, NtcAntenna& ant);
// Both, as Update copies them: the notice part, then the section shown (when one is).
CopyResult CopyScreen(FormState& form, Notice& ntc, const ShownNotice& shown);

// Stepping sections uses these two.
SectionProcedures Sections();

// The options of the section's area and their kinds.
const AreaOptions& Area();

} // namespace kn::t12
