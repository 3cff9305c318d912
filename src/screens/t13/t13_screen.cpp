#include "screens/t13/t13_screen.h"

#include "fieldchecks/screen_registry.h"
#include "fieldchecks/sections.h"
#include "screens/common/form_look.h"
#include "screens/common/notice_mapping.h"
#include "screens/t13/t13_checks.h"
#include "ui_t13_screen.h"

namespace kn {

T13Screen::T13Screen(QWidget* parent)
    : NoticeScreen(QLatin1String(t13::kType), parent)
    , m_ui(std::make_unique<Ui::T13Screen>())
{
    m_ui->setupUi(this);
    // Label13 is in the boxes' font.
    ApplyFormFonts(*this, {{QStringLiteral("Label13")}, {}});
    finishSetup(t13::DeclaredForm(), QStringLiteral("ButtonNextNtc"));

    const QHash<QString, DepartureCheck>& checks = t13::BoxChecks();
    for (auto it = checks.cbegin(); it != checks.cend(); ++it)
        addCheck(it.key(), it.value());
    const QHash<QString, ListRules>& lists = t13::ListEditing();
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        addList(it.key(), it.value());
    addTargetGuard(t13::TargetBoxes(), QStringLiteral("freq"));
    ShowAreaBoxesWhenNoneChosen(*this, noticeType(), t13::Area());
}

T13Screen::~T13Screen() = default;

void T13Screen::InitalizeNotice()
{
    onForm([](FormState& form) { t13::InitalizeNotice(form); });
}

void T13Screen::fillT13Screen()
{
    showNotice();
}

void T13Screen::InitalizeAntenna()
{
    onForm([](FormState& form) { t13::InitalizeAntenna(form); });
}

void T13Screen::fillScreen(FormState& form, Notice& ntc)
{
    m_shown = t13::FillScreen(form, ntc);
}

CopyResult T13Screen::copyScreen(FormState& form, Notice& ntc)
{
    return t13::CopyScreen(form, ntc, m_shown);
}

SectionProcedures T13Screen::sectionProcedures()
{
    return t13::Sections();
}

void T13Screen::optionGroupChanged(const QString& group)
{
    if (group == QLatin1String(kIntentGroup))
        ShowTargetFields(noticeType());
    else if (group == QLatin1String(kReceivingGroup))
        ShowAreaBoxes(*this, noticeType(), t13::Area());
}

void RegisterT13Screen()
{
    RegisterScreenFactory(QLatin1String(t13::kType),
                          [](QWidget* parent) -> QDialog* { return new T13Screen(parent); });
}

} // namespace kn
