#pragma once
// Showing and hiding the sections of a notice screen that depend on its options. Each
// screen calls these from the toggled handlers of the options with its own notice type;
// they act on the registered screen of that type (compared exactly) and change only the
// visibility of the boxes of the sections: labels, texts and every other control stay.
//
// ShowReceivingKind:
//   T11  multipt: the per-row site, country and noise boxes hidden; Rpoint or none: shown
//   T12  zone / multipt / Rcircle: only the zone / point / circle boxes shown; none: all shown
//   T13  Tcircle: circle boxes shown, zone boxes hidden; zone or none: the other way round
//   T14 and anything else: nothing
// ShowTargetFields (T11..T14): Int_Add selected hides the target boxes; otherwise shows them.

#include <QString>

namespace kn {

void ShowReceivingKind(const QString& formName);
void ShowTargetFields(const QString& formName);

} // namespace kn
