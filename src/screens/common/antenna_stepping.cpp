#include "screens/common/antenna_stepping.h"

#include "platform/dialogs.h"

namespace kn {

void SetSection(FormState& form, int n)
{
    form.section = n;
    form.setText(QLatin1String(kSectionBox), QString::number(n));
}

void SetSectionButtons(FormState& form, const Notice& ntc, int n)
{
    form.setEnabled(QLatin1String(kPrevAntButton), n >= 2 && n <= kAntennaMax && ntc.ant[n - 2].isSet);
    form.setEnabled(QLatin1String(kNextAntButton), n >= 1 && n < kAntennaMax && ntc.ant[n].isSet);
}

CopyResult StepSection(FormState& form, Notice& ntc, int direction, const SectionProcedures& p)
{
    const int n = form.section;
    if (n >= 1 && n <= kAntennaMax) {
        const CopyResult stored = p.store(form, ntc.ant[n - 1]);
        if (!stored.ok)
            return stored;
    }
    const int target = n + direction;
    const char* button = direction > 0 ? kNextAntButton : kPrevAntButton;
    if (target < 1 || target > kAntennaMax) {
        dialogs().beep();
        form.setEnabled(QLatin1String(button), false);
        return {};
    }
    if (!p.show(form, ntc, target)) {
        form.setEnabled(QLatin1String(button), false);
        return {};
    }
    SetSection(form, target);
    return {};
}

} // namespace kn
