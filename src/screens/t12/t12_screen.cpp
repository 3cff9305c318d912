/*
 * Builds the T12 notice screen on the shared FormScreen, handing it the T12 type, form, box checks
 * and list rules, then shows the area boxes; receivingKindChanged shows them again, and
 * RegisterT12Screen adds a factory keyed by the type.
 */
#include "screens/t12/t12_screen.h"

#include "fieldchecks/screen_registry.h"
#include "screens/common/form_look.h"
#include "screens/common/notice_mapping.h"
#include "screens/t12/t12_checks.h"
#include "ui_t12_screen.h"

namespace kn {

T12Screen::T12Screen(QWidget* parent)
    : FormScreen({t12::kType, t12::Form(), t12::BoxChecks(), t12::ListEditing()}, parent)
    , m_ui(std::make_unique<Ui::T12Screen>())
{
    m_ui->setupUi(this);
    // Label13 is in the boxes' font.
    ApplyFormFonts(*this, {{QStringLiteral("Label13")}, {}});
    // Called only after setupUi has created the designer widgets.
    finishFormSetup();
    ShowAreaBoxesWhenNoneChosen(*this, noticeType(), t12::Area());
}

T12Screen::~T12Screen() = default;

void T12Screen::receivingKindChanged()
{
    ShowAreaBoxes(*this, noticeType(), t12::Area());
}

void RegisterT12Screen()
{
    RegisterScreenFactory(QLatin1String(t12::kType),
                          [](QWidget* parent) -> QDialog* { return new T12Screen(parent); });
}

} // namespace kn
