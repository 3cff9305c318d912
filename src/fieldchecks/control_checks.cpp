/*
 * Builds field tests from number and letter checks and runs them as a screen does when a field is
 * left. FieldCheckTable keeps each control's checks in the order added. check reads the control's
 * text through ControlText and passes it to RunFieldCheck. RunFieldCheck beeps and shows the
 * message of the first failing check.
 */
#include "fieldchecks/control_checks.h"

#include "platform/dialogs.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kn {

FieldTest NumberTest(NumberCheck check)
{
    return [check](const QString& text) { return PassesNumberCheck(text, check); };
}

FieldTest TextTest(TextCheck check)
{
    return [check](const QString& text) { return check(text); };
}

bool RunFieldCheck(const FieldCheck& check, const QString& text)
{
    // An empty text, or a check with no test, passes without a beep or a message.
    if (text.isEmpty() || !check.test || check.test(text))
        return true;
    dialogs().beep();
    ShowMessage(check.style, check.message);
    return false;
}

QString ControlText(const QWidget& control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(&control))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->currentText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(&control))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(&control))
        return rich->toPlainText();
    // A spin box gives its displayed text, with any prefix and suffix included.
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(&control))
        return spin->text();
    return {};
}

FieldCheckTable& FieldCheckTable::add(const QString& objectName, FieldCheck check)
{
    m_checks[objectName].append(std::move(check));
    return *this;
}

bool FieldCheckTable::check(const QString& objectName, const QString& text) const
{
    const auto it = m_checks.constFind(objectName);
    // A control with no entry has nothing to fail.
    if (it == m_checks.constEnd())
        return true;
    // The loop stops at the first failure, so at most one message is shown.
    for (const FieldCheck& c : *it) {
        if (!RunFieldCheck(c, text))
            return false;
    }
    return true;
}

bool FieldCheckTable::check(const QWidget& control) const
{
    return check(control.objectName(), ControlText(control));
}

} // namespace kn
