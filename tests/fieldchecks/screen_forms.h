#pragma once
// Stand-ins for the notice screens until the real ones exist: a dialog holding controls of
// the kinds and names the screens give them, registered under its notice type while it
// lives. Each control starts with a design text ("design <name>") and a design tooltip
// ("design tip <name>") so a test can tell what the routines changed.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QAbstractButton;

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

class ScreenForm {
public:
    explicit ScreenForm(const QString& type);
    ~ScreenForm();
    QDialog& dialog() { return *m_dialog; }
    QWidget* control(const QString& name) const;
    QAbstractButton* option(const QString& name) const;
    // Selects one option of its choice (the others of the choice clear).
    void select(const QString& option);
    // Clears every option of the choice the option belongs to.
    void clearChoice(const QString& option);

private:
    QString m_type;
    std::unique_ptr<QDialog> m_dialog;
};

} // namespace kn::test
