#pragma once
// Puts a FormState on a screen's widgets and reads it back, by control name: text boxes
// (LimitedLineEdit, QPlainTextEdit), drop-down lists (ListCombo), option groups (one
// QButtonGroup per frame, named "<frame>Group") and push buttons.

#include "screens/common/form_state.h"

#include <QHash>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kn {

class LimitedLineEdit;
class ListCombo;

class FormBinding {
public:
    // Binds the controls the state declares; names the form lacks are listed by missing().
    FormBinding(QWidget& form, const FormState& declared);

    FormState capture() const;
    // Writes what differs. groupChanged runs once for each option group in which an option
    // became selected, after the whole state is written (a group cleared to none runs nothing,
    // as setting an option off runs no handler).
    void apply(const FormState& state, const std::function<void(const QString&)>& groupChanged);

    QStringList missing() const { return m_missing; }
    // The group name of a QButtonGroup ("Frame3" for "Frame3Group").
    static QString groupName(const QButtonGroup& group);

    // An exclusive group with none of its options selected.
    static void clearGroup(QButtonGroup& group);

private:
    FormState m_declared;
    QHash<QString, QPointer<LimitedLineEdit>> m_edits;
    QHash<QString, QPointer<QPlainTextEdit>> m_plain;
    QHash<QString, QPointer<ListCombo>> m_lists;
    QHash<QString, QButtonGroup*> m_groups;
    QHash<QString, QPointer<QPushButton>> m_buttons;
    QStringList m_missing;
};

} // namespace kn
