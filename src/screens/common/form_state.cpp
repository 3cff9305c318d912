/*
 * Holds a screen's controls by name without widgets: each control must be declared with an add
 * call before use. A name that is not declared is recorded once and warned about, and the call
 * then returns an empty value or false, or changes nothing. Each option group stores only the name
 * of its selected option, so selecting one option turns the others off.
 */
#include "screens/common/form_state.h"

#include <QtDebug>

namespace kn {

void ListState::setItem(int i, const QString& value)
{
    // Any index out of range appends: with two items, setItem(5, "x") puts "x" at index 2, and
    // setItem(-1, "x") does the same.
    if (i >= 0 && i < items.size())
        items[i] = value;
    else
        items.append(value);
}

void ListState::clear()
{
    items.clear();
    text.clear();
    selected = -1;
}

void ListState::selectFirst()
{
    showFirst();
    // An empty list keeps selected at -1.
    if (!items.isEmpty())
        selected = 0;
}

void FormState::addText(const QString& name)
{
    m_texts.insert(name, QString());
}

void FormState::addList(const QString& name)
{
    m_lists.insert(name, ListState());
}

void FormState::addOption(const QString& name, const QString& group)
{
    m_optionGroup.insert(name, group);
    m_groupOptions[group].append(name);
    // Declaring more options of a group keeps the group's current selection.
    if (!m_groups.contains(group))
        m_groups.insert(group, QString());
}

void FormState::addButton(const QString& name, bool enabled)
{
    m_buttons.insert(name, enabled);
}

void FormState::unknown(const QString& name) const
{
    // m_unknown is mutable so const readers can record too; each name is warned about only once.
    if (!m_unknown.contains(name)) {
        m_unknown.append(name);
        qWarning().noquote() << "screen control not declared:" << name;
    }
}

QString FormState::text(const QString& name) const
{
    const auto it = m_texts.constFind(name);
    if (it == m_texts.constEnd()) {
        unknown(name);
        return {};
    }
    return *it;
}

void FormState::setText(const QString& name, const QString& value)
{
    auto it = m_texts.find(name);
    if (it == m_texts.end()) {
        unknown(name);
        return;
    }
    *it = value;
}

ListState& FormState::list(const QString& name)
{
    auto it = m_lists.find(name);
    if (it == m_lists.end()) {
        unknown(name);
        static ListState scratch;
        // All undeclared names share this one list, reset on each call, so what a caller writes to
        // it never reaches the next caller.
        scratch = ListState();
        return scratch;
    }
    return *it;
}

const ListState& FormState::list(const QString& name) const
{
    const auto it = m_lists.constFind(name);
    if (it == m_lists.constEnd()) {
        unknown(name);
        static const ListState none;
        return none;
    }
    return *it;
}

bool FormState::isSet(const QString& option) const
{
    const auto it = m_optionGroup.constFind(option);
    if (it == m_optionGroup.constEnd()) {
        unknown(option);
        return false;
    }
    // true only when the group's stored selection is this very option name.
    return m_groups.value(*it) == option;
}

void FormState::select(const QString& option)
{
    const auto it = m_optionGroup.constFind(option);
    if (it == m_optionGroup.constEnd()) {
        unknown(option);
        return;
    }
    m_groups[*it] = option;
}

void FormState::setOff(const QString& option)
{
    // Clears the group only when this option is its selected one; another option's selection
    // stays.
    if (isSet(option))
        m_groups[m_optionGroup.value(option)].clear();
}

void FormState::clearGroup(const QString& group)
{
    if (!m_groups.contains(group)) {
        unknown(group);
        return;
    }
    m_groups[group].clear();
}

QString FormState::selected(const QString& group) const
{
    // An undeclared group gives the empty text without being recorded.
    return m_groups.value(group);
}

bool FormState::enabled(const QString& button) const
{
    const auto it = m_buttons.constFind(button);
    if (it == m_buttons.constEnd()) {
        unknown(button);
        return false;
    }
    return *it;
}

void FormState::setEnabled(const QString& button, bool on)
{
    auto it = m_buttons.find(button);
    if (it == m_buttons.end()) {
        unknown(button);
        return;
    }
    *it = on;
}

bool FormState::operator==(const FormState& other) const
{
    // Declarations (option to group, group to options) and recorded unknown names take no part in
    // equality.
    return m_texts == other.m_texts && m_lists == other.m_lists && m_groups == other.m_groups
           && m_buttons == other.m_buttons && section == other.section;
}

} // namespace kn
