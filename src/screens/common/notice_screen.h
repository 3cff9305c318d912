#pragma once
// What the four notice screens share: the load, the commands (Update, Delete, next and
// previous notice, Print, Close), antenna-section stepping, the target guard, the option
// groups, the repeated-value lists and the one dispatcher that runs every field check as the
// operator leaves a control. A screen is a Designer form plus a subclass that declares its
// controls and supplies its own showing and copying (see t11_screen.h).
//
// Contract with the main window (fieldchecks/screen_registry.h): the screen registers itself
// under its notice type while it exists, reads the working-database path from its "CurrPath"
// property, and when it steps onto a notice of another type that has a screen it sets
// "nextNoticeType" and closes; it never opens another screen itself.

#include "records/notice.h"
#include "screens/common/antenna_stepping.h"
#include "screens/common/field_rules.h"
#include "screens/common/focus_dispatcher.h"
#include "screens/common/form_state.h"
#include "screens/common/list_editor.h"

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>

class QAbstractButton;
class QPushButton;

namespace kn {

class FormBinding;

inline constexpr char kMsgOnlyTarget[] = "Only allowed for Mod/Sup/Wdraw notices";
inline constexpr char kMsgNoNotice[] = "No notice - This should not happen";
inline constexpr char kMsgNotReady[] = "Sorry, screens aren't ready yet!!";
inline constexpr char kMsgCantPrint[] = "The form can't be printed.";

class NoticeScreen : public QDialog {
    Q_OBJECT
public:
    ~NoticeScreen() override;

    const QString& noticeType() const { return m_type; }
    // The working database, as the opener set it.
    QString CurrPath() const;

    // What the controls show now, as the screen's procedures see it.
    FormState formState() const;

    // The form is laid out for its design size, which is also the least it can be. Made larger,
    // it is drawn larger as a whole: every control's place and size and every font follow the
    // smaller of the two factors by which the window outgrows its design size, so the form keeps
    // its proportions and stays in its upper left corner.
    QSize designSize() const { return m_designSize; }
    qreal formScale() const { return m_scale; }

protected:
    NoticeScreen(const QString& noticeType, QWidget* parent);

    // Call at the end of the subclass constructor, after setupUi: binds the declared controls
    // and wires the commands, options, lists and the dispatcher. firstTabStop is the control
    // that takes the focus first when it can.
    void finishSetup(const FormState& declared, const QString& firstTabStop);

    // The screen's own procedures, on the form state and the record.
    virtual void fillScreen(FormState& form, Notice& ntc) = 0;   // the notice onto the screen
    virtual CopyResult copyScreen(FormState& form, Notice& ntc) = 0;   // the screen into the record
    virtual SectionProcedures sectionProcedures() = 0;
    // An option of the group became selected (by the operator, or by the screen's procedures).
    virtual void optionGroupChanged(const QString& group) = 0;
    virtual CheckContext checkContext() const { return {}; }

    // The screen's checks. A departure check runs as the operator leaves the control.
    void addCheck(const QString& control, const DepartureCheck& check);
    void addDeparture(const QString& control, FocusDispatcher::Departure departure);
    // The target boxes refuse the focus (to fallback) unless a Mod, Sup or Wdraw notice is shown.
    void addTargetGuard(const QStringList& boxes, const QString& fallback);
    void addList(const QString& list, const ListRules& rules);

    // Runs a procedure on the screen: the controls are read into a form state, the procedure
    // changes it, and the result is put back, without any of it counting as the operator
    // leaving a control. A procedure that shows a notice places the text of every checked box;
    // one that shows another section (a step, an intent that shows the first section) places
    // the text of the section's boxes. What was placed is the screen's own text there, which
    // the copies take without checking it again.
    enum class Placed { Section, Every };
    void onForm(const std::function<void(FormState&)>& procedure, Placed placed = Placed::Section);
    // Around each procedure on the screen: a screen whose boxes show something other than what
    // the procedures read puts that back before they read the controls (formRead), and shows it
    // again once their result is on the controls (formWritten).
    virtual void formRead() {}
    virtual void formWritten() {}
    // The text of a box as the procedures read it (what formRead puts back, else what it shows).
    virtual QString textRead(const QString& box) const;
    // The result of a procedure is being put on the controls (option handlers run from it).
    bool applying() const { return m_applying; }
    // The option that opens the control to input when the intent chosen has closed it (an own
    // box under Sup or Wdraw); empty when the control takes input as it is.
    virtual QString optionOpening(const QString& control) const
    {
        Q_UNUSED(control);
        return {};
    }
    // Update and Delete act only on the notice the boxes show.
    bool showsCurrentNotice() const;
    QWidget* control(const QString& name) const;
    bool isOptionSet(const QString& option) const;
    // A Mod, Sup or Wdraw option is selected.
    bool targetAllowed() const;

    // The load: captions, notice buttons, key box, one screen at a time, the notice.
    void Form_Load();
    void SetNavigationButtons();
    // Shows gNotice (the subclass's fill procedure) and marks it the notice shown.
    void showNotice(bool writable = true);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public:
    void done(int result) override;

private:
    void ButtonUpdate_Click();
    void ButtonDelete_Click();
    void ButtonNextNtc_Click();
    void ButtonPrevNtc_Click();
    void ButtonPrint_Click();
    void ButtonCancel_Click();
    void ButtonNextAnt_Click();
    void ButtonPrevAnt_Click();

    void stepNotice(int direction);
    void stepSection(int direction);
    // Runs a copy of the screen (Update, a section step) on the form. What it reports is shown
    // once its result is on the controls; a refusal of a control the intent chosen has closed
    // also says how to reach it, and the focus goes to the option that opens it. Returns the
    // control to focus after a refusal, empty when the copy went through.
    QString copyOnForm(const std::function<CopyResult(FormState&)>& copy);
    // What a copy refuses before it stores anything: a box whose own check refuses the text the
    // operator left in it, greyed boxes included (a refusal as the box was left does not keep
    // the value out once an intent has closed the box). The text the screen itself placed in a
    // box (the value the notice holds there, in the section shown) is not checked again, so a
    // notice nobody touched updates to itself; a hidden box is stored by no copy.
    CopyResult refuseCheckedBoxes(const FormState& form) const;
    // The checked box holds a text its check refuses (one the check replaced or emptied is
    // refused no more).
    bool stillRefused(const QString& name) const;
    // Records, for the checked boxes the procedure placed, the text it put there.
    void notePlaced(const FormState& before, const FormState& after, Placed placed);
    // Records every checked box's text as placed: the form shows a notice, or Update has just
    // stored what it shows.
    void notePlaced(const FormState& shown);
    // The checked boxes in the order of the form's tab chain, so the first refused is the one
    // the operator meets first; and those of them that belong to the section part.
    void listCheckedBoxes();
    // Where the refused value stands and how to reach it: the option that opens the control,
    // and the option whose choice closed it.
    QString wayTo(const QString& control, const QString& opening, const QString& closing) const;
    // The option of the intent chosen (empty when none is).
    QString chosenIntent() const;
    void focusControl(const QString& name);
    void focusFirst();
    void updateCommandStates();
    QPushButton* button(const char* name) const;
    // Update and the section steps copy the boxes into the record.
    bool copiesScreen(const QWidget* w) const;
    // Records the design places and fonts, then draws the form at a scale.
    void recordDesign();
    void scaleForm(qreal scale);

    QString m_type;
    std::unique_ptr<FormBinding> m_binding;
    FocusDispatcher* m_dispatcher = nullptr;
    QString m_firstTabStop;
    struct DesignedControl {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
        bool ownFont = false;
    };
    QList<DesignedControl> m_design;
    // The boxes with a check of their own (in the order of the tab chain once the form is loaded),
    // those of the section part, their checks, and the text the screen placed in each: what the
    // notice holds there, in the section shown, as it was shown or last stored.
    QStringList m_checkedBoxes;
    QStringList m_sectionBoxes;
    QHash<QString, DepartureCheck> m_boxChecks;
    QHash<QString, QString> m_placed;
    // The option just turned off by the choice of another of its group.
    QPointer<QAbstractButton> m_optionLeft;
    QSize m_designSize;
    QFont m_designFont;
    qreal m_scale = 1.0;
    bool m_loaded = false;
    bool m_applying = false;
    bool m_closing = false;
    // The notice the boxes show (key), whether one is shown, and whether it may be written back.
    qint32 m_shownKey = 0;
    bool m_showing = false;
    bool m_writable = false;
};

} // namespace kn
