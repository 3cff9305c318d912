/*
 * Builds the T13 notice screen on FormScreen from the T13 type, form, box checks and list rules,
 * and shows the area boxes once built; receivingKindChanged redoes that with the same area
 * options, and RegisterT13Screen adds a factory keyed by the type.
 */
#include "screens/t13/t13_screen.h"

#include "fieldchecks/screen_registry.h"
#include "screens/common/form_look.h"
#include "screens/common/notice_mapping.h"
#include "screens/t13/t13_checks.h"
#include "ui_t13_screen.h"

namespace kn {

T13Screen::T13Screen(QWidget* parent)
    : FormScreen({t13::kType, t13::Form(), t13::BoxChecks(), t13::ListEditing()}, parent)
    , m_ui(std::make_unique<Ui::T13Screen>())
{
    m_ui->setupUi(this);
    // Label13 is in the boxes' font.
    ApplyFormFonts(*this, {{QStringLiteral("Label13")}, {}});
    // Called only after setupUi has created the designer widgets.
    finishFormSetup();
    ShowAreaBoxesWhenNoneChosen(*this, noticeType(), t13::Area());
}

T13Screen::~T13Screen() = default;

void T13Screen::receivingKindChanged()
{
    ShowAreaBoxes(*this, noticeType(), t13::Area());
}

void RegisterT13Screen()
{
    RegisterScreenFactory(QLatin1String(t13::kType),
                          [](QWidget* parent) -> QDialog* { return new T13Screen(parent); });
}

} // namespace kn
