#pragma once
// How the rest of the program reaches the notice screens without depending on them.
//
// Live instances: each notice screen registers itself under its notice type ("T11".."T14")
// while it exists, so captions and section visibility can act on "the T12 screen".
//
// Factories: the program registers one factory per notice type at start-up; the main
// window's open-from-grid loop creates the screen of a notice's type through it, sets the
// working-database path as the dynamic property "CurrPath", and runs it modally. A screen
// that steps onto a notice of another type sets the property "nextNoticeType" to that type
// and closes; the loop then opens the screen of that type. A screen closed by the operator
// leaves "nextNoticeType" empty.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace kn {

inline constexpr char kCurrPathProperty[] = "CurrPath";
inline constexpr char kNextTypeProperty[] = "nextNoticeType";

// Live instances. A registered screen is forgotten automatically when it is destroyed.
void RegisterScreen(const QString& noticeType, QWidget* screen);
void UnregisterScreen(const QString& noticeType, QWidget* screen);
QWidget* RegisteredScreen(const QString& noticeType);  // nullptr when there is none
// True for the notice types that have a screen: "T11", "T12", "T13", "T14" (exact case).
bool IsScreenType(const QString& noticeType);
// The registered screen of one of those types; nullptr for any other text or when none lives.
QWidget* LiveNoticeScreen(const QString& noticeType);

// Factories. The caller owns the dialog it gets.
using ScreenFactory = std::function<QDialog*(QWidget* parent)>;
void RegisterScreenFactory(const QString& noticeType, ScreenFactory factory);
void ClearScreenFactories();
ScreenFactory ScreenFactoryFor(const QString& noticeType);  // empty when the type has no screen

} // namespace kn
