/*
 * Builds field tests as closures and runs them. RunTests walks FieldChecks in order and stops at
 * the first failure with a beep and the message. RunDeparture wraps it with the upper-casing,
 * empty-box and multipoint rules of a DepartureCheck. It returns the final text and focus for the
 * screen to apply.
 */
#include "screens/common/field_rules.h"

#include "platform/dialogs.h"
#include "records/leading_number.h"

#include <QRegularExpression>

#include <cmath>

namespace kn {

bool IsNumericText(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^ *[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)? *$"));
    // The pattern accepts " -1.5e3 ", ".5" and "1." but not "." alone, "1e" or "1,5".
    if (!number.match(text).hasMatch())
        return false;
    // Beyond the range of a double it is no number either.
    const QByteArray digits = text.trimmed().toLatin1();
    // The pattern bounds the syntax only; the trimmed Latin-1 digits are converted, and whatever
    // DecimalNumber yields as infinite or NaN is refused.
    return std::isfinite(DecimalNumber(std::string_view(digits.constData(), std::size_t(digits.size()))));
}

FieldTest NumericTest()
{
    return [](const QString& text) { return IsNumericText(text); };
}

FieldTest ExactLengthTest(int length)
{
    return [length](const QString& text) { return text.size() == length; };
}

FieldTest MaxLengthTest(int length)
{
    return [length](const QString& text) { return text.size() <= length; };
}

FieldTest EqualsTest(const QString& value, Qt::CaseSensitivity cs)
{
    return [value, cs](const QString& text) { return text.compare(value, cs) == 0; };
}

FieldCheck Refuse(FieldTest test, MessageStyle style, const QString& message)
{
    return FieldCheck{std::move(test), style, message};
}

bool RunTests(const QList<FieldCheck>& tests, const QString& text, bool beep)
{
    for (const FieldCheck& t : tests) {
        // A check with no test function counts as passed.
        if (!t.test || t.test(text))
            continue;
        if (beep)
            dialogs().beep();
        if (!t.message.isEmpty())
            ShowMessage(t.style, t.message);
        return false;
    }
    return true;
}

DepartureOutcome RunDeparture(const DepartureCheck& check, const QString& text,
                              const CheckContext& context)
{
    DepartureOutcome out;
    out.text = check.upperCase ? text.toUpper() : text;
    // An empty text runs no test and is never refused; only focusWhenEmpty applies, and an empty
    // name there redirects nowhere.
    if (out.text.isEmpty()) {
        out.focus = check.focusWhenEmpty;
        return out;
    }
    // The multipoint refusal comes before every test and beeps whatever check.beep says.
    if (!check.blankMessage.isEmpty() && context.multipoint) {
        dialogs().beep();
        ShowMessage(check.blankStyle, check.blankMessage);
        out.text.clear();
        out.passed = false;
        out.focus = check.blankFocus;
        return out;
    }
    if (!RunTests(check.tests, out.text, check.beep)) {
        out.passed = false;
        // The text is upper-cased before the tests, so the emptied or kept text is the upper-cased
        // one.
        if (check.emptyOnRefusal)
            out.text.clear();
    }
    return out;
}

} // namespace kn
