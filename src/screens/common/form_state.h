#pragma once
// What a notice screen shows, without widgets: the text of each text box, the items, text and
// selected item of each drop-down list, the selected option of each option group and the
// enabled state of the buttons the screen's logic switches. The screen's procedures (showing
// a notice, copying it back, stepping sections) work on this; the screen then puts it on its
// widgets. Controls are addressed by their names.

#include <QHash>
#include <QString>
#include <QStringList>

namespace kn {

// A drop-down list with a text field: its items, the text field and the selected item
// (-1 when none is selected).
struct ListState {
    QStringList items;
    QString text;
    int selected = -1;

    // The item at i; the empty text at or past the end.
    QString item(int i) const { return i >= 0 && i < items.size() ? items.at(i) : QString(); }
    // Sets item i, appending when i is at or past the end.
    void setItem(int i, const QString& value);
    void clear();
    // Shows the first item in the text field (empty when there is none).
    void showFirst() { text = item(0); }
    // Shows and selects the first item, as a list is left after it is filled.
    void selectFirst();
    bool operator==(const ListState&) const = default;
};

class FormState {
public:
    // Declaring the controls. An option belongs to one group (its frame).
    void addText(const QString& name);
    void addList(const QString& name);
    void addOption(const QString& name, const QString& group);
    void addButton(const QString& name, bool enabled = true);

    bool hasText(const QString& name) const { return m_texts.contains(name); }
    bool hasList(const QString& name) const { return m_lists.contains(name); }

    QString text(const QString& name) const;
    void setText(const QString& name, const QString& value);
    bool isEmpty(const QString& name) const { return text(name).isEmpty(); }

    ListState& list(const QString& name);
    const ListState& list(const QString& name) const;

    bool isSet(const QString& option) const;
    // Selects the option, clearing the others of its group.
    void select(const QString& option);
    // Sets one option off; the group may then have none selected.
    void setOff(const QString& option);
    void clearGroup(const QString& group);
    QString selected(const QString& group) const;  // empty when none
    QString groupOf(const QString& option) const { return m_optionGroup.value(option); }

    bool enabled(const QString& button) const;
    void setEnabled(const QString& button, bool on);

    QStringList textNames() const { return m_texts.keys(); }
    QStringList listNames() const { return m_lists.keys(); }
    QStringList groupNames() const { return m_groups.keys(); }
    QStringList buttonNames() const { return m_buttons.keys(); }
    QStringList optionsOf(const QString& group) const { return m_groupOptions.value(group); }

    // Names a procedure used that were never declared: a fault in a screen's tables.
    QStringList unknownNames() const { return m_unknown; }

    bool operator==(const FormState& other) const;

    // The antenna section shown: 1 to 15, 0 when none. The screen's own record of it; the
    // number box only displays it, so the boxes and the number can never disagree.
    int section = 0;

private:
    void unknown(const QString& name) const;

    QHash<QString, QString> m_texts;
    QHash<QString, ListState> m_lists;
    QHash<QString, QString> m_groups;          // group -> selected option ("" none)
    QHash<QString, QString> m_optionGroup;     // option -> group
    QHash<QString, QStringList> m_groupOptions;
    QHash<QString, bool> m_buttons;
    mutable QStringList m_unknown;
};

} // namespace kn
