#pragma once
// The checks of the T12 screen as data: what each box does when the operator leaves it, and
// how each drop-down list takes Enter, Backspace and being left.

#include "screens/common/field_rules.h"
#include "screens/common/list_editor.h"

#include <QHash>

namespace kn::t12 {

// Box name -> its departure check (boxes without a check are absent).
const QHash<QString, DepartureCheck>& BoxChecks();
// List name -> its editing rules.
const QHash<QString, ListRules>& ListEditing();

} // namespace kn::t12
