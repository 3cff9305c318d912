#include "screens/t11/t11_screen.h"

#include "fieldchecks/screen_registry.h"
#include "fieldchecks/sections.h"
#include "records/globals.h"
#include "screens/common/form_look.h"
#include "screens/common/notice_mapping.h"
#include "screens/t11/t11_checks.h"
#include "ui_t11_screen.h"

namespace kn {

T11Screen::T11Screen(QWidget* parent)
    : FormScreen({t11::kType, t11::Form(), t11::BoxChecks(), t11::ListEditing()}, parent)
    , m_ui(std::make_unique<Ui::T11Screen>())
{
    m_ui->setupUi(this);
    // Label13 is in the boxes' font; the receiving-kind options are smaller than the others.
    ApplyFormFonts(*this, {{QStringLiteral("Label13")}, {QStringLiteral("Rpoint"), QStringLiteral("multipt")}});
    finishFormSetup();
    // Leaving the administration's reference on a notice without a target skips the target
    // boxes, wherever the operator was going.
    QWidget* freq = m_ui->freq;
    addDeparture(QStringLiteral("admRefID"), [this, freq](QWidget*, QWidget*) {
        if (targetAllowed())
            return FocusDispatcher::Result{};
        return FocusDispatcher::Result{true, freq};
    });
}

T11Screen::~T11Screen() = default;

void T11Screen::receivingKindChanged()
{
    ShowReceivingKind(noticeType());
}

CheckContext T11Screen::checkContext() const
{
    CheckContext context;
    context.multipoint = m_ui->multipt->isChecked();
    return context;
}

void RegisterT11Screen()
{
    RegisterScreenFactory(QLatin1String(t11::kType),
                          [](QWidget* parent) -> QDialog* { return new T11Screen(parent); });
}

} // namespace kn
