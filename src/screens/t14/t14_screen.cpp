#include "screens/t14/t14_screen.h"

#include "fieldchecks/screen_registry.h"
#include "screens/common/form_look.h"
#include "screens/t14/t14_checks.h"
#include "ui_t14_screen.h"

namespace kn {

T14Screen::T14Screen(QWidget* parent)
    : FormScreen({t14::kType, t14::Form(), t14::BoxChecks(), t14::ListEditing()}, parent)
    , m_ui(std::make_unique<Ui::T14Screen>())
{
    m_ui->setupUi(this);
    // Label13 is in the boxes' font.
    ApplyFormFonts(*this, {{QStringLiteral("Label13")}, {}});
    m_ui->Label27->setToolTip(QStringLiteral("DAte de mise en service"));
    // The provision and the first notification are each alone in their group and start set.
    m_ui->Prov1->setChecked(true);
    m_ui->FirstNtf->setChecked(true);
    finishFormSetup();
}

T14Screen::~T14Screen() = default;

void RegisterT14Screen()
{
    RegisterScreenFactory(QLatin1String(t14::kType),
                          [](QWidget* parent) -> QDialog* { return new T14Screen(parent); });
}

} // namespace kn
