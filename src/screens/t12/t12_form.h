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

inline constexpr int kZoneBoxes = kZoneBoxCount;  // Rzone1..Rzone24; the first fifteen show stations 0..14
inline constexpr int kPointRows = kPointRowCount; // RDeg1..RNS6: the points of station 0
// The eight coordinate columns of a receiving-point row, in the order of the row.
inline constexpr const char* kPointColumns[] = {"RDeg", "RMin", "Rsec", "REW", "RLdeg", "RLMin", "RLsec", "RNS"};
// The nine boxes of the receiving circle: its centre, then the radius.
inline constexpr const char* kCircleBoxes[] = {"RCDeg", "RCMin", "RCsec", "RCEW", "RCLdeg",
                                               "RCLMin", "RCLsec", "RCNS", "Rradius"};

// The form's description with its own procedures below; the procedures every screen shares
// are its members (Form().FillScreen, CopyNotice, CopyScreen, Sections, InitalizeNotice).
const NoticeForm& Form();

// The target boxes, which an ADD notice empties and the guard refuses.
QStringList TargetBoxes();
// Every control the screen's procedures read or write, by kind.
FormState DeclaredForm();
// The name of a numbered control: stem and number ("Rzone" 3 -> "Rzone3").
QString Numbered(const char* stem, int n);

// Empties the antenna part (not the section number, the receiving kind or the step buttons).
void InitalizeAntenna(FormState& form);

// Empty the boxes of one kind of receiving area.
void ClearCircle(FormState& form);
void ClearZones(FormState& form);
void ClearReceivingPoints(FormState& form);
// Any of a point's eight coordinate texts is not empty (a blank counts).
bool IsPointCoordFilled(const std::array<QString, 8>& coords);

// Antenna section n onto the screen; false (with a beep, the form unchanged) when the record
// has no such section.
bool FillAntenna(FormState& form, const Notice& ntc, int n);
// The antenna part of the screen into the section's element, which holds the section as read.
// Sector lists that do not pair up or hold more sectors than the record has are refused before
// anything changes.
CopyResult CopyAntenna(FormState& form, NtcAntenna& ant);

// The options of the section's area and their kinds.
const AreaOptions& Area();

} // namespace kn::t12
