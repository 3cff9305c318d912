#pragma once
// The one door to everything modal or visible that the operator answers or notices:
// message boxes, beeps, file dialogs, modal runs of our own dialogs, the busy pointer
// and printing. The program installs QtDialogs; tests install ScriptedDialogs (both in
// kn_platform, with the widgets). This interface needs no widgets: the data libraries and the
// operations reach the operator through it.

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

    // A message box. Every box of the program gives its title (the program's own, kProgramTitle,
    // when it has none of its own); an empty one shows the program's title all the same.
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

// The answer of a box closed without a choice: OK when OK is its only button, No for Yes/No,
// otherwise Cancel.
MsgAnswer CancelAnswer(MsgButtons buttons);

// Where no operator is present (a tool or benchmark, or nothing installed yet): a message goes
// to the error output and gets CancelAnswer; no file is chosen, no dialog is run or shown, and
// nothing is printed.
class ConsoleDialogs final : public Dialogs {
public:
    MsgAnswer message(const QString& title, const QString& text, MsgIcon icon,
                      MsgButtons buttons) override;
    void beep() override {}
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    int execModal(QDialog&) override { return 0; }  // QDialog::Rejected
    void showModeless(QDialog&) override {}
    std::unique_ptr<BusyGuard> busy() override { return std::make_unique<BusyGuard>(); }
    bool printWidget(QWidget&) override { return false; }

    // The messages written so far.
    int shown() const { return m_shown; }

private:
    int m_shown = 0;
};

// The installed implementation: the one the program or the test installed, ConsoleDialogs
// while none is.
Dialogs& dialogs();
// Installs d (not owned) and returns the one it replaces; nullptr restores ConsoleDialogs.
Dialogs* setDialogs(Dialogs* d);

// Installs d for the lifetime of this object.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs& d) : m_previous(setDialogs(&d)) {}
    ~ScopedDialogs() { setDialogs(m_previous); }
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* m_previous;
};

// The program's title, shown by message boxes that give none.
inline const char* const kProgramTitle = "Krem_Nalt";

} // namespace kn
