#pragma once
// Running a field check the way a screen does when the operator leaves a field: an empty
// field is not checked; a failed check beeps and shows the field's message in its style.
// Putting the focus back on the field is left to the screen's dispatcher, which also guards
// against two refusals answering each other.
//
//   FieldCheckTable checks;
//   checks.add("RDeg1", {NumberTest(IsValidLongDeg), MessageStyle::ErrorTitle, kMsgLongDegRange});
//   ...
//   if (!checks.check(*leftControl)) leftControl->setFocus();

#include "fieldchecks/field_checks.h"
#include "fieldchecks/messages.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace kn {

// True when the field's text passes.
using FieldTest = std::function<bool(const QString& text)>;

// A numeric check on the field's text (see PassesNumberCheck: outside 16 bits fails).
FieldTest NumberTest(NumberCheck check);
// A letter check on the field's text as it stands.
FieldTest TextTest(TextCheck check);

struct FieldCheck {
    FieldTest test;
    MessageStyle style = MessageStyle::Language;
    QString message;  // English; LanguageMessage finds the French text itself
};

// Runs the check on the text: true when the text is empty or passes; otherwise beeps,
// shows the message and returns false.
bool RunFieldCheck(const FieldCheck& check, const QString& text);

// The text a control holds: line edit, drop-down list (its current text), plain or rich text
// box, spin box. Empty for any other kind.
QString ControlText(const QWidget& control);

// The checks of one screen by control name. A control may have several checks; they run in
// the order added and stop at the first failure, so only one message is shown.
class FieldCheckTable {
public:
    FieldCheckTable& add(const QString& objectName, FieldCheck check);
    bool has(const QString& objectName) const { return m_checks.contains(objectName); }
    // Runs the checks of the named control on a text; true when it has none or all pass.
    bool check(const QString& objectName, const QString& text) const;
    // The same on a control's own name and text.
    bool check(const QWidget& control) const;

private:
    QHash<QString, QList<FieldCheck>> m_checks;
};

} // namespace kn
