#include "screens/t14/t14_screen.h"

#include "fieldchecks/screen_registry.h"
#include "fieldchecks/sections.h"
#include "records/globals.h"
#include "screens/common/form_look.h"
#include "screens/common/notice_mapping.h"
#include "screens/t14/t14_checks.h"
#include "ui_t14_screen.h"

namespace kn {

T14Screen::T14Screen(QWidget* parent)
    : NoticeScreen(QLatin1String(t14::kType), parent)
    , m_ui(std::make_unique<Ui::T14Screen>())
{
    m_ui->setupUi(this);
    // Label13 is in the boxes' font.
    ApplyFormFonts(*this, {{QStringLiteral("Label13")}, {}});
    m_ui->Label27->setToolTip(QStringLiteral("DAte de mise en service"));
    // The provision and the first notification are each alone in their group and start set.
    m_ui->Prov1->setChecked(true);
    m_ui->FirstNtf->setChecked(true);
    finishSetup(t14::DeclaredForm(), QStringLiteral("ButtonNextNtc"));

    const QHash<QString, DepartureCheck>& checks = t14::BoxChecks();
    for (auto it = checks.cbegin(); it != checks.cend(); ++it)
        addCheck(it.key(), it.value());
    const QHash<QString, ListRules>& lists = t14::ListEditing();
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        addList(it.key(), it.value());
    addTargetGuard(t14::TargetBoxes(), QStringLiteral("freq"));
}

T14Screen::~T14Screen() = default;

void T14Screen::InitalizeNotice()
{
    onForm([](FormState& form) { t14::InitalizeNotice(form); });
}

void T14Screen::fillT14Screen()
{
    showNotice();
}

void T14Screen::InitalizeAntenna()
{
    onForm([](FormState& form) { t14::InitalizeAntenna(form); });
}

void T14Screen::fillNtcFromT14Screen()
{
    onForm([this](FormState& form) { t14::CopyNotice(form, gNotice, m_shown); });
}

void T14Screen::fillScreen(FormState& form, Notice& ntc)
{
    m_shown = t14::FillScreen(form, ntc);
}

CopyResult T14Screen::copyScreen(FormState& form, Notice& ntc)
{
    return t14::CopyScreen(form, ntc, m_shown);
}

SectionProcedures T14Screen::sectionProcedures()
{
    return t14::Sections();
}

void T14Screen::optionGroupChanged(const QString& group)
{
    if (group == QLatin1String(kIntentGroup))
        ShowTargetFields(noticeType());
}

void RegisterT14Screen()
{
    RegisterScreenFactory(QLatin1String(t14::kType),
                          [](QWidget* parent) -> QDialog* { return new T14Screen(parent); });
}

} // namespace kn
