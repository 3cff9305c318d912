#pragma once
// The T14 screen without widgets: its controls as a FormState, and its procedures between the
// notice record and the controls: showing a notice and an antenna section, emptying them, and
// copying them back into the record. T14Screen runs these on its widgets; tests run them alone.
//
// A T14 notice is a typical transmitting station: its receiving area is the notice's own site,
// a circle (the centre in pt(0) and a radius) or a zone, and its antenna sections have no
// associated stations.

#include "records/notice.h"
#include "screens/common/antenna_stepping.h"
#include "screens/common/form_state.h"
#include "screens/common/notice_form.h"

namespace kn::t14 {

inline constexpr char kType[] = "T14";

// The form's description with its own procedures below; the procedures every screen shares
// are its members (Form().FillScreen, CopyNotice, CopyScreen, Sections, InitalizeNotice).
const NoticeForm& Form();

// The target boxes, which an ADD notice empties and the guard refuses.
QStringList TargetBoxes();
// Every control the screen's procedures read or write, by kind.
FormState DeclaredForm();
// Empties the six antenna boxes.
void InitalizeAntenna(FormState& form);
// Antenna section n onto the screen; false (with a beep, the form unchanged) when the record
// has no such section.
bool FillAntenna(FormState& form, const Notice& ntc, int n);
// The six antenna boxes into the section's element; the section's fields without a box keep
// what they held. The section is present while it holds anything; one that held nothing when
// it was shown stays as it was.
CopyResult CopyAntenna(FormState& form, NtcAntenna& ant);

} // namespace kn::t14
