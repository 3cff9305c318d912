#pragma once
// How the operator knows a control of a notice screen's form, for messages that name it: its
// tooltip, or else the caption the form shows with it. The forms' boxes stand under the item
// numbers of a header label, beside a label on their left, or in a run of touching boxes that
// one caption names (a date's day, month and year; a coordinate's degrees, minutes and
// seconds), or in the rows of a table under its column's caption.

class QString;
class QWidget;

namespace kn {

// The control's tooltip; without one, the caption over the control itself or over the first
// box of its run (the part of a header label's caption that starts over it, or that it stands
// under), the label on the run's left, or the caption above the run's column further up. Empty
// when the form shows none.
QString SeenName(const QWidget& form, const QWidget& control);

} // namespace kn
