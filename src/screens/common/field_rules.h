#pragma once
// The check families the notice screens run as the operator leaves a box or presses a key in
// a list. A check is data: whether the box is upper-cased, its tests in order (each with its
// message and style), and the screen's few special reactions. Running one beeps and shows the
// message of the first test that fails (through the dialog seam) and says where the focus goes;
// the screen's dispatcher applies that to the widgets.

#include "fieldchecks/control_checks.h"

#include <QList>
#include <QString>

namespace kn {

// The numeric test of the screens: the whole text, blanks before and after it aside, reads as
// one decimal number: an optional sign, digits with at most one decimal point, an optional
// exponent. Nothing else counts (no thousands separators, decimal comma or hexadecimal).
bool IsNumericText(const QString& text);

// Tests for FieldCheck::test.
FieldTest NumericTest();
FieldTest ExactLengthTest(int length);
FieldTest MaxLengthTest(int length);
FieldTest EqualsTest(const QString& value, Qt::CaseSensitivity cs);

// One test with its message; an empty message refuses with a beep alone.
FieldCheck Refuse(FieldTest test, MessageStyle style, const QString& message);

// What a screen knows that a check may look at.
struct CheckContext {
    bool multipoint = false;  // the receiving stations are one multipoint station
};

struct DepartureCheck {
    bool upperCase = false;       // the text is upper-cased first, whatever follows
    QList<FieldCheck> tests;      // after the empty test, in order; the first failure refuses
    bool beep = true;             // false: a refusal shows its message without a beep
    bool emptyOnRefusal = false;  // a refused text is removed from the box
    // A box left empty sends the focus to this control, wherever the operator sent it.
    QString focusWhenEmpty;
    // A box that must stay empty while the stations are one multipoint station: a text there
    // is refused with this message and style, the box emptied, and the focus sent to blankFocus.
    QString blankMessage;
    MessageStyle blankStyle = MessageStyle::Plain;
    QString blankFocus;
};

struct DepartureOutcome {
    bool passed = true;
    QString text;   // the box's text afterwards
    QString focus;  // where the focus goes; empty: the box itself when refused, else nowhere
};

// Runs the check on the text the operator leaves in a box.
DepartureOutcome RunDeparture(const DepartureCheck& check, const QString& text,
                              const CheckContext& context = {});

// Runs tests on a text; on the first failure beeps (and shows its message) and returns false.
bool RunTests(const QList<FieldCheck>& tests, const QString& text, bool beep = true);

} // namespace kn
