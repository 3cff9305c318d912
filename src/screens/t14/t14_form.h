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

KN_NOTICE_FORM_PROCEDURES();

// InitalizeAntenna empties the six antenna boxes.


// CopyAntenna: the six antenna boxes into the section's element; the section's fields without a box keep
// what they held. The section is present while it holds anything; one that held nothing when
// it was shown stays as it was.

} // namespace kn::t14
