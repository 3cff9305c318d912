#pragma once
// A notice screen over its form procedures: the showing, copying and stepping of the screen's
// namespace (kn::t11 ...) run on the widgets, its checks and lists are added, and the target
// boxes guarded. A screen class adds only its Designer form and what is its own (the look of
// its receiving area, its own departures).

#include "screens/common/field_rules.h"
#include "screens/common/list_editor.h"
#include "screens/common/notice_form.h"
#include "screens/common/notice_screen.h"

#include <QHash>

namespace kn {

// The procedures of one screen's form and checks (see KN_NOTICE_FORM_PROCEDURES).
struct ScreenProcedures {
    const char* type;
    FormState (*declaredForm)();
    ShownNotice (*fill)(FormState&, const Notice&);
    CopyResult (*copy)(FormState&, Notice&, const ShownNotice&);
    SectionProcedures (*sections)();
    void (*initalizeNotice)(FormState&);
    void (*initalizeAntenna)(FormState&);
    QStringList (*targetBoxes)();
    const QHash<QString, DepartureCheck>& (*boxChecks)();
    const QHash<QString, ListRules>& (*listEditing)();
    IntentInputs (*inputs)();
};

// The procedures of the screen whose form and checks live in namespace kn::ns.
#define KN_SCREEN_PROCEDURES(ns)                                                                  \
    ::kn::ScreenProcedures{::kn::ns::kType,         &::kn::ns::DeclaredForm,  &::kn::ns::FillScreen,     \
                           &::kn::ns::CopyScreen,   &::kn::ns::Sections,      &::kn::ns::InitalizeNotice, \
                           &::kn::ns::InitalizeAntenna, &::kn::ns::TargetBoxes, &::kn::ns::BoxChecks,   \
                           &::kn::ns::ListEditing,  &::kn::ns::Inputs}

class FormScreen : public NoticeScreen {
    Q_OBJECT
public:
    // The screen's public procedures; only the screen itself calls them.
    void InitalizeNotice();
    void InitalizeAntenna();

protected:
    FormScreen(const ScreenProcedures& procedures, QWidget* parent);

    // Call at the end of the subclass constructor, after setupUi: binds the declared controls
    // and adds the screen's checks, lists and target guard.
    void finishFormSetup();

    void fillScreen(FormState& form, Notice& ntc) override;
    CopyResult copyScreen(FormState& form, Notice& ntc) override;
    SectionProcedures sectionProcedures() override;
    // The intent shows or hides the target boxes; the receiving kind is the screen's own.
    void optionGroupChanged(const QString& group) override;
    virtual void receivingKindChanged() {}

    // What showing the notice left for the copy back.
    const ShownNotice& shownNotice() const { return m_shown; }

private:
    // Enables the controls that take input for the form's intent and section (IntentInputs).
    void enableInputs(const FormState& form);

    ScreenProcedures m_procedures;
    ShownNotice m_shown;
    IntentInputs m_inputs;
};

} // namespace kn
