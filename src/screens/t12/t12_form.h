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

KN_NOTICE_FORM_PROCEDURES();
// The name of a numbered control: stem and number ("Rzone" 3 -> "Rzone3").
QString Numbered(const char* stem, int n);

// InitalizeAntenna empties the antenna part (not the section number, the receiving kind or the step buttons).

// Empty the boxes of one kind of receiving area.
void ClearCircle(FormState& form);
void ClearZones(FormState& form);
void ClearReceivingPoints(FormState& form);
// Any of a point's eight coordinate texts is not empty (a blank counts).
bool IsPointCoordFilled(const std::array<QString, 8>& coords);

// CopyAntenna: the antenna part of the screen into the section's element, which holds the section as read.
// Sector lists that do not pair up or hold more sectors than the record has are refused before
// anything changes.

// The options of the section's area and their kinds.
const AreaOptions& Area();

} // namespace kn::t12
