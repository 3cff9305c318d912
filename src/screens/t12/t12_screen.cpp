#include "screens/t12/t12_screen.h"

#include "fieldchecks/screen_registry.h"
#include "fieldchecks/sections.h"
#include "screens/common/form_look.h"
#include "screens/common/notice_mapping.h"
#include "screens/t12/t12_checks.h"
#include "ui_t12_screen.h"

namespace kn {

T12Screen::T12Screen(QWidget* parent)
    : NoticeScreen(QLatin1String(t12::kType), parent)
    , m_ui(std::make_unique<Ui::T12Screen>())
{
    m_ui->setupUi(this);
    // Label13 is in the boxes' font.
    ApplyFormFonts(*this, {{QStringLiteral("Label13")}, {}});
    finishSetup(t12::DeclaredForm(), QStringLiteral("ButtonNextNtc"));

    const QHash<QString, DepartureCheck>& checks = t12::BoxChecks();
    for (auto it = checks.cbegin(); it != checks.cend(); ++it)
        addCheck(it.key(), it.value());
    const QHash<QString, ListRules>& lists = t12::ListEditing();
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        addList(it.key(), it.value());
    addTargetGuard(t12::TargetBoxes(), QStringLiteral("freq"));
    ShowAreaBoxesWhenNoneChosen(*this, noticeType(), t12::Area());
}

T12Screen::~T12Screen() = default;

void T12Screen::InitalizeNotice()
{
    onForm([](FormState& form) { t12::InitalizeNotice(form); });
}

void T12Screen::fillT12Screen()
{
    showNotice();
}

void T12Screen::InitalizeAntenna()
{
    onForm([](FormState& form) { t12::InitalizeAntenna(form); });
}

void T12Screen::fillScreen(FormState& form, Notice& ntc)
{
    m_shown = t12::FillScreen(form, ntc);
}

CopyResult T12Screen::copyScreen(FormState& form, Notice& ntc)
{
    return t12::CopyScreen(form, ntc, m_shown);
}

SectionProcedures T12Screen::sectionProcedures()
{
    return t12::Sections();
}

void T12Screen::optionGroupChanged(const QString& group)
{
    if (group == QLatin1String(kIntentGroup))
        ShowTargetFields(noticeType());
    else if (group == QLatin1String(kReceivingGroup))
        ShowAreaBoxes(*this, noticeType(), t12::Area());
}

void RegisterT12Screen()
{
    RegisterScreenFactory(QLatin1String(t12::kType),
                          [](QWidget* parent) -> QDialog* { return new T12Screen(parent); });
}

} // namespace kn
