#pragma once
// Stepping through the antenna sections of the notice shown: the section shown is stored into
// its element of the record, then the next or previous one is shown. The number shown and the
// section the boxes hold never disagree: a step that finds no section there (past the first
// or fifteenth, or an absent element) beeps, keeps the number and the boxes, and disables the
// button of that direction; nothing is ever stored outside the fifteen elements.

#include "records/notice.h"
#include "screens/common/form_state.h"

#include <functional>

namespace kn {

inline constexpr char kNextAntButton[] = "ButtonNextAnt";
inline constexpr char kPrevAntButton[] = "ButtonPrevAnt";
inline constexpr char kSectionBox[] = "TxtAntennaCnt";

// The outcome of copying boxes into the record: refused (nothing stored, a message shown)
// with the control that gets the focus.
struct CopyResult {
    bool ok = true;
    QString focus;
    static CopyResult refused(const QString& control) { return {false, control}; }
};

// What a screen does for its sections.
struct SectionProcedures {
    // Copies the boxes into the element of the section shown.
    std::function<CopyResult(FormState&, NtcAntenna&)> store;
    // Shows section n (1..15) when the record has it; false (with a beep) when not, and then
    // the form is left as it was.
    std::function<bool(FormState&, const Notice&, int n)> show;
};

// Shows n as the section number.
void SetSection(FormState& form, int n);

// Sets the two stepping buttons by the elements beside section n.
void SetSectionButtons(FormState& form, const Notice& ntc, int n);

// One step (+1 or -1). Returns the copy's refusal when the section shown could not be stored
// (the screen then stays on it).
CopyResult StepSection(FormState& form, Notice& ntc, int direction, const SectionProcedures& p);

} // namespace kn
