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

// The seventeen target boxes, in the order ClearTargetFields empties them.
QStringList TargetBoxes();

// Every control the T14 procedures read or write, by kind.
FormState DeclaredForm();

using ShownNotice = kn::ShownNotice;

// Empties the notice part (not nAdm, the date of receipt, the key or the options) and shows
// section number 1.
void InitalizeNotice(FormState& form);
// Empties the six antenna boxes.
void InitalizeAntenna(FormState& form);
// Empties the seventeen target boxes.
void ClearTargetFields(FormState& form);

// The notice onto the screen, antenna section 1 included (none for a SUPPRESS notice).
ShownNotice FillScreen(FormState& form, Notice& ntc);
// Antenna section n onto the screen; false (with a beep, the form unchanged) when the record
// has no such section.
bool FillAntenna(FormState& form, const Notice& ntc, int n);

// The notice part of the screen into the record, which holds the notice as read: every field
// the screen shows is rebuilt from the boxes, every field it has no box for is kept.
// The receiving area keeps its kind (a point site, say) while its boxes tell the kind they told
// when shown, and a notice whose own boxes were not shown (intent neither ADD nor MODIFY) keeps
// its own characteristics and area wherever their boxes are still empty. A list of
// more values than the record holds, or a frequency whose text or unit cannot be stored, is
// refused with its message before anything changes.
CopyResult CopyNotice(FormState& form, Notice& ntc, const ShownNotice& shown);
// The six antenna boxes into the section's element; the section's fields without a box keep
// what they held. The section is present while it holds anything; one that held nothing when
// it was shown stays as it was.
CopyResult CopyAntenna(FormState& form, NtcAntenna& ant);
// Both, as Update copies them: the notice part, then the section shown (when one is).
CopyResult CopyScreen(FormState& form, Notice& ntc, const ShownNotice& shown);

// Stepping sections uses these two.
SectionProcedures Sections();

} // namespace kn::t14
