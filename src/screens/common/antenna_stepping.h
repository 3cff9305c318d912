#pragma once
// Stepping through the antenna sections of the notice shown: the section shown is stored into
// its element of the record, then the next or previous one is shown. The number shown and the
// section the boxes hold never disagree: a step that finds no section there keeps the number
// and the boxes, disables the button of that direction and enables the other; an absent element
// beeps (its showing does), a step past the first or fifteenth is refused silently. Nothing is
// ever stored outside the fifteen elements.

#include "records/notice.h"
#include "screens/common/form_state.h"

#include <functional>
#include <span>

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
    // Empties the boxes of the section part (not the number or the step buttons).
    std::function<void(FormState&)> clear;
};

// Shows n as the section number.
void SetSection(FormState& form, int n);

// Sets the two stepping buttons by the elements beside section n.
void SetSectionButtons(FormState& form, const Notice& ntc, int n);

// The first section of a notice as it is shown: none for a SUPPRESS notice (number 0, both
// buttons off), otherwise section 1 (show beeps when the notice has none).
void ShowFirstSection(FormState& form, const Notice& ntc, const SectionProcedures& p);

// An antenna box and the field of the section it shows.
struct AntennaBox {
    const char* box;
    QString NtcAntenna::*field;
};
// Each box whose field is filled shows it.
void ShowAntennaBoxes(FormState& form, std::span<const AntennaBox> boxes, const NtcAntenna& ant);
// Each filled box goes to its field; a filled box marks the section present (only these do).
void CopyAntennaBoxes(const FormState& form, std::span<const AntennaBox> boxes, NtcAntenna& ant);

// A rotating antenna: "R" in rot for is_rot "TRUE", and the present sectors as items of max_fr
// and max_to, closed up, the first shown and selected. Copied back, "R" (exactly) gives "TRUE"
// and item i of both lists sector i, skipping a position where both items are empty; the lists
// must have been accepted (RefuseSectors) first.
void ShowRotation(FormState& form, const NtcAntenna& ant);
void CopyRotation(const FormState& form, NtcAntenna& ant);

// The section holds data: a field, a rotating antenna, a sector or a station.
bool SectionHoldsData(const NtcAntenna& ant);
// Whether a section is there after its boxes were copied over asRead: while it holds anything;
// one that held nothing when it was shown stays as it was, so only the operator's emptying of
// its boxes takes a section away.
bool SectionStays(const NtcAntenna& copied, const NtcAntenna& asRead);

// One step (+1 or -1). Returns the copy's refusal when the section shown could not be stored
// (the screen then stays on it).
CopyResult StepSection(FormState& form, Notice& ntc, int direction, const SectionProcedures& p);

} // namespace kn
