#pragma once
// Opening notices on their screens from the grid. The screen of the notice's type is created
// through its registered factory, gets the working-database path as its "CurrPath" property
// and runs modally. A screen that steps onto a notice of another type records that type in
// its "nextNoticeType" property and closes; the screen of that type is then shown in turn,
// until a screen closes without one. Only one notice screen exists at a time, and no screen
// is deleted while one of its handlers runs.

#include <QString>

class QWidget;

namespace kn {

// False when noticeType has no screen (nothing shown; the caller tells the operator).
// A later type without a screen ends the chain with a beep and
// "Sorry, screens aren't ready yet!!".
bool RunNoticeScreens(const QString& noticeType, const QString& currPath, QWidget* parent);

} // namespace kn
