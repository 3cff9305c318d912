#pragma once
// The screens the captions and section routines act on: stand-ins for the four notice
// screens (a dialog holding controls of the kinds and names the screens give them, registered
// under its notice type while it lives), and the real screens that exist so far, so that the
// same scenarios run on both. Each control starts with a design text ("design <name>"), a
// design tooltip ("design tip <name>") and each text box with a text ("text <name>"), so a
// test can tell what the routines changed.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QAbstractButton;

namespace kn {
class ScriptedDialogs;
class ScopedDialogs;
}

namespace kn::test {

// The controls whose texts the captions set, by kind, as each screen offers them.
struct CaptionedControls {
    QStringList labels;
    QStringList options;
    QStringList buttons;
    QStringList textBoxes;
    QStringList lists;
    QStringList captioned() const { return labels + options + buttons; }
    QStringList tooltipped() const { return textBoxes + lists; }
};
const CaptionedControls& CaptionedControlsOf(const QString& type);

// The boxes the section routines show and hide.
QStringList TargetBoxesOf(const QString& type);
QStringList T11SiteRowBoxes();
QStringList ZoneBoxes();
QStringList CircleBoxes();
QStringList T12PointBoxes();
// T11 coordinate boxes of the receiving rows: in no section.
QStringList T11RowCoordinateBoxes();

// A screen to run the routines on: the stand-in or the real screen of a notice type.
struct ScreenKind {
    QString type;
    bool real = false;
    std::string name() const { return (real ? "real " : "stand-in ") + type.toStdString(); }
};
// The four stand-ins, then the real screens the program has so far.
QList<ScreenKind> ScreenKinds();
// The stand-in of a notice type, and its real screen when there is one.
QList<ScreenKind> KindsOf(const QString& type);

class ScreenForm {
public:
    // The stand-in of a notice type.
    explicit ScreenForm(const QString& type);
    // The stand-in or the real screen, made by the screen factory the program registers.
    // A real screen registers itself; any message box or beep it raises fails the test.
    explicit ScreenForm(const ScreenKind& kind);
    ~ScreenForm();
    QDialog& dialog() { return *m_dialog; }
    // The one control of that name; a test failure (and a detached stand-in) when there is not one.
    QWidget* control(const QString& name) const;
    QAbstractButton* option(const QString& name) const;
    // Selects one option of its choice (the others of the choice clear).
    void select(const QString& option);
    // Clears every option of the choice the option belongs to.
    void clearChoice(const QString& option);

private:
    void build();
    QString m_type;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<ScopedDialogs> m_installed;
    std::unique_ptr<QDialog> m_dialog;
    std::unique_ptr<QAbstractButton> m_missing;
};

} // namespace kn::test
