#pragma once
// A notice screen over its form: the showing, copying and stepping of the screen's form
// (kn::t11::Form() ...) run on the widgets, its checks and lists are added, and the target
// boxes guarded. A screen class adds only its Designer form and what is its own (the look of
// its receiving area, its own departures).

#include "screens/common/field_rules.h"
#include "screens/common/list_editor.h"
#include "screens/common/notice_form.h"
#include "screens/common/notice_screen.h"

#include <QHash>

#include <optional>

namespace kn {

// One screen's form and checks: its type, its form with the form's procedures, what each box
// checks when it is left, and how each list takes editing (kn::t11::Form(), BoxChecks() ...).
struct ScreenProcedures {
    const char* type;
    const NoticeForm& form;
    const QHash<QString, DepartureCheck>& boxChecks;
    const QHash<QString, ListRules>& listEditing;
};

class FormScreen : public NoticeScreen {
    Q_OBJECT
protected:
    FormScreen(const ScreenProcedures& procedures, QWidget* parent);

    // Call at the end of the subclass constructor, after setupUi: binds the declared controls
    // and adds the screen's checks, lists and target guard.
    void finishFormSetup();

    // fillT11Screen ... fillT14Screen: the screen's form shows the notice here.
    void fillScreen(FormState& form, Notice& ntc) override;
    // fillNtcFromT11Screen ... fillNtcFromT14Screen: the screen's form copies the screen here.
    CopyResult copyScreen(FormState& form, Notice& ntc) override;
    SectionProcedures sectionProcedures() override;
    // The intent shows or hides the target boxes; the receiving kind is the screen's own.
    void optionGroupChanged(const QString& group) override;
    virtual void receivingKindChanged() {}

    void formRead() override;
    void formWritten() override;
    QString textRead(const QString& box) const override;
    // Under Sup or Wdraw the own boxes, the notice's other boxes and the antenna part take no
    // input: Mod opens them.
    QString optionOpening(const QString& control) const override;

private:
    // Enables the controls that take input for the form's intent and section (IntentInputs).
    void enableInputs(const FormState& form);
    // While SUPPRESS or WITHDRAW is chosen, each own box an update fills from its target shows
    // what the update stores: the target box's value when that is filled, else its own. What
    // the own boxes held is kept and shown again when another intent is chosen, and it is what
    // the screen's procedures read.
    void showOwnValuesStored();
    // The own boxes show what they held again.
    void releaseOwnValues();
    bool ownFromTarget() const;
    QString boxText(const QString& box) const;
    void setBoxText(const QString& box, const QString& text);

    ScreenProcedures m_procedures;
    ShownNotice m_shown;
    IntentInputs m_inputs;
    // What the own boxes held when the target's values took their place (box -> text).
    std::optional<QHash<QString, QString>> m_ownHeld;
};

} // namespace kn
