#include "screens/common/form_screen.h"

#include "fieldchecks/sections.h"

namespace kn {

FormScreen::FormScreen(const ScreenProcedures& procedures, QWidget* parent)
    : NoticeScreen(QLatin1String(procedures.type), parent)
    , m_procedures(procedures)
{
}

void FormScreen::finishFormSetup()
{
    finishSetup(m_procedures.form.own.declaredForm(), QStringLiteral("ButtonNextNtc"));
    const QHash<QString, DepartureCheck>& checks = m_procedures.boxChecks;
    for (auto it = checks.cbegin(); it != checks.cend(); ++it)
        addCheck(it.key(), it.value());
    const QHash<QString, ListRules>& lists = m_procedures.listEditing;
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        addList(it.key(), it.value());
    addTargetGuard(m_procedures.form.own.targetBoxes(), QStringLiteral("freq"));
    m_inputs = m_procedures.form.Inputs();
}

void FormScreen::fillScreen(FormState& form, Notice& ntc)
{
    m_shown = m_procedures.form.FillScreen(form, ntc);
    enableInputs(form);
}

CopyResult FormScreen::copyScreen(FormState& form, Notice& ntc)
{
    return m_procedures.form.CopyScreen(form, ntc, m_shown);
}

SectionProcedures FormScreen::sectionProcedures()
{
    return m_procedures.form.Sections();
}

void FormScreen::optionGroupChanged(const QString& group)
{
    if (group == QLatin1String(kIntentGroup)) {
        ShowTargetFields(noticeType());
        enableInputs(formState());
    } else if (group == QLatin1String(kReceivingGroup)) {
        receivingKindChanged();
    }
}

void FormScreen::enableInputs(const FormState& form)
{
    const auto enable = [this](const QStringList& names, bool on) {
        for (const QString& name : names) {
            if (QWidget* w = control(name))
                w->setEnabled(on);
        }
    };
    enable(m_inputs.own, OwnInputAllowed(form));
    enable(m_inputs.section, SectionInputAllowed(form));
}

} // namespace kn
