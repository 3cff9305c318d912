/*
 * Binds the controls named in a FormState to a form's widgets, found by object name, and moves
 * state both ways. The constructor resolves each declared name once and records the names it
 * cannot find. capture starts from the declared state and overwrites it with what the widgets
 * hold. apply writes only what differs and then reports the option groups whose selection changed.
 * Widgets held through QPointer are skipped once destroyed. The section number belongs to no
 * widget and is carried in m_declared.
 */
#include "screens/common/form_binding.h"

#include "screens/common/limited_line_edit.h"
#include "screens/common/list_combo.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace kn {

FormBinding::FormBinding(QWidget& form, const FormState& declared)
    : m_declared(declared)
{
    for (const QString& name : declared.textNames()) {
        // A text name is tried as a LimitedLineEdit first, then as a QPlainTextEdit; a name
        // matching neither is listed as missing.
        if (auto* e = form.findChild<LimitedLineEdit*>(name))
            m_edits.insert(name, e);
        else if (auto* p = form.findChild<QPlainTextEdit*>(name))
            m_plain.insert(name, p);
        else
            m_missing << name;
    }
    for (const QString& name : declared.listNames()) {
        if (auto* l = form.findChild<ListCombo*>(name))
            m_lists.insert(name, l);
        else
            m_missing << name;
    }
    // Every group of the form is indexed, declared or not; two groups reducing to the same name
    // leave the one inserted later.
    const QList<QButtonGroup*> groups = form.findChildren<QButtonGroup*>();
    for (QButtonGroup* g : groups)
        m_groups.insert(groupName(*g), g);
    for (const QString& group : declared.groupNames()) {
        QButtonGroup* g = m_groups.value(group);
        for (const QString& option : declared.optionsOf(group)) {
            // An option is bound when its group exists and holds a button of that object name; a
            // group not found makes each of its options missing.
            const bool found = g && std::any_of(g->buttons().cbegin(), g->buttons().cend(),
                                                [&](QAbstractButton* b) { return b->objectName() == option; });
            if (!found)
                m_missing << option;
        }
    }
    for (const QString& name : declared.buttonNames()) {
        if (auto* b = form.findChild<QPushButton*>(name))
            m_buttons.insert(name, b);
        else
            m_missing << name;
    }
}

QString FormBinding::groupName(const QButtonGroup& group)
{
    QString name = group.objectName();
    // "Frame3Group" gives "Frame3"; a name without the suffix stays whole.
    if (name.endsWith(u"Group"))
        name.chop(5);
    return name;
}

void FormBinding::clearGroup(QButtonGroup& group)
{
    QAbstractButton* on = group.checkedButton();
    if (!on)
        return;
    const bool exclusive = group.exclusive();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for this one change and then restored.
    group.setExclusive(false);
    on->setChecked(false);
    group.setExclusive(exclusive);
}

FormState FormBinding::capture() const
{
    // Starting from the declared copy keeps names with no bound widget at their declared values.
    FormState s = m_declared;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        if (it.value())
            s.setText(it.key(), it.value()->text());
    }
    for (auto it = m_plain.cbegin(); it != m_plain.cend(); ++it) {
        if (it.value())
            s.setText(it.key(), it.value()->toPlainText());
    }
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it) {
        if (it.value())
            s.list(it.key()) = it.value()->state();
    }
    for (const QString& group : m_declared.groupNames()) {
        QButtonGroup* g = m_groups.value(group);
        if (g && g->checkedButton())
            s.select(g->checkedButton()->objectName());
    }
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        if (it.value())
            s.setEnabled(it.key(), it.value()->isEnabled());
    }
    // The section comes from m_declared, which apply keeps current, so a capture after an apply
    // returns the applied number.
    s.section = m_declared.section;
    return s;
}

void FormBinding::apply(const FormState& state,
                        const std::function<void(const QString&)>& groupChanged)
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const QString text = state.text(it.key());
        // Comparing first leaves widgets whose text already matches untouched.
        if (it.value() && it.value()->text() != text)
            it.value()->setText(text);
    }
    for (auto it = m_plain.cbegin(); it != m_plain.cend(); ++it) {
        const QString text = state.text(it.key());
        if (it.value() && it.value()->toPlainText() != text)
            it.value()->setPlainText(text);
    }
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it) {
        if (it.value() && it.value()->state() != state.list(it.key()))
            it.value()->setState(state.list(it.key()));
    }
    QStringList changed;
    for (const QString& group : m_declared.groupNames()) {
        QButtonGroup* g = m_groups.value(group);
        if (!g)
            continue;
        const QString wanted = state.selected(group);
        const QString now = g->checkedButton() ? g->checkedButton()->objectName() : QString();
        // Example: wanted "Opt2" while "Opt1" is checked checks Opt2, which unchecks Opt1 in an
        // exclusive group, and the group is reported.
        if (wanted == now)
            continue;
        if (wanted.isEmpty()) {
            // No option chosen is a change too: what the options show or hide follows it.
            clearGroup(*g);
            changed << group;
            continue;
        }
        for (QAbstractButton* b : g->buttons()) {
            if (b->objectName() == wanted)
                b->setChecked(true);
        }
        changed << group;
    }
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        if (it.value())
            it.value()->setEnabled(state.enabled(it.key()));
    }
    // Remembered here because no widget holds the section.
    m_declared.section = state.section;
    // Handlers run only after every widget is written, so each sees the whole new state.
    if (groupChanged) {
        for (const QString& group : std::as_const(changed))
            groupChanged(group);
    }
}

} // namespace kn
