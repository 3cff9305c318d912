#pragma once
// The one door to everything modal or visible that the operator answers or notices:
// message boxes, beeps, file dialogs, modal runs of our own dialogs, the busy pointer
// and printing. The program installs QtDialogs; tests install ScriptedDialogs.

#include <QString>

#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace kn {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Shows the busy pointer for as long as it lives.
class BusyGuard {
public:
    virtual ~BusyGuard() = default;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box. An empty title shows the program's title.
    virtual MsgAnswer message(const QString& title, const QString& text,
                              MsgIcon icon = MsgIcon::None,
                              MsgButtons buttons = MsgButtons::Ok) = 0;
    virtual void beep() = 0;
    // The file-open dialog: the chosen file must exist. nullopt when cancelled.
    virtual std::optional<QString> openFile(const QString& title, const QString& filter,
                                            const QString& initialName) = 0;
    // Runs one of our own dialogs modally and returns its result code.
    virtual int execModal(QDialog& dialog) = 0;
    // Shows one of our own dialogs without blocking (progress windows).
    virtual void showModeless(QDialog& dialog) = 0;
    [[nodiscard]] virtual std::unique_ptr<BusyGuard> busy() = 0;
    // Prints the widget as an image, landscape, on the default printer.
    // False when there is no printer or the print failed.
    virtual bool printWidget(QWidget& widget) = 0;
};

// The installed implementation (QtDialogs unless a test installed another).
Dialogs& dialogs();
// Installs d (not owned) and returns the one it replaces; nullptr restores QtDialogs.
Dialogs* setDialogs(Dialogs* d);

// The program's title, shown by message boxes that give none.
inline const char* const kProgramTitle = "Krem_Nalt";

} // namespace kn
