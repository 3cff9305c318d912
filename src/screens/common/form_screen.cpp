/*
 * Runs a screen's form procedures on its widgets. finishFormSetup binds the declared controls and
 * adds the checks, lists and target guard. fillScreen keeps the ShownNotice that the form returns
 * so that copyScreen can pass it back. While Int_Sup or Int_Wdraw is set, showOwnValuesStored puts
 * the target values into the own boxes and keeps what those boxes held in m_ownHeld, and
 * releaseOwnValues puts the held text back; textRead answers from m_ownHeld, so reads see the own
 * values rather than the target values on show.
 */
#include "screens/common/form_screen.h"

#include "fieldchecks/sections.h"
#include "records/globals.h"
#include "screens/common/limited_line_edit.h"

#include <QLineEdit>

#include <utility>

namespace kn {

FormScreen::FormScreen(const ScreenProcedures& procedures, QWidget* parent)
    : NoticeScreen(QLatin1String(procedures.type), parent)
    , m_procedures(procedures)
{
}

void FormScreen::finishFormSetup()
{
    finishSetup(m_procedures.form.own.declaredForm(), QStringLiteral("ButtonNextNtc"));
    const QHash<QString, DepartureCheck>& checks = m_procedures.boxChecks;
    for (auto it = checks.cbegin(); it != checks.cend(); ++it)
        addCheck(it.key(), it.value());
    const QHash<QString, ListRules>& lists = m_procedures.listEditing;
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        addList(it.key(), it.value());
    addTargetGuard(m_procedures.form.own.targetBoxes(), QStringLiteral("freq"));
    m_inputs = m_procedures.form.Inputs();
    // A target box typed into, or set by its check, shows at once in its own box.
    for (const TargetPair& p : std::as_const(m_inputs.fromTarget)) {
        for (const char* box : {p.targetBox, p.targetUnit}) {
            // A pair may lack a unit, so a null name is skipped, as is a control that is no line
            // edit.
            if (auto* edit = box ? qobject_cast<QLineEdit*>(control(QLatin1String(box))) : nullptr) {
                // Every edit of a target box refreshes the own boxes, but only while values are
                // held, that is while Sup or Wdraw is shown.
                connect(edit, &QLineEdit::textChanged, this, [this] {
                    if (m_ownHeld)
                        showOwnValuesStored();
                });
            }
        }
    }
}

void FormScreen::fillScreen(FormState& form, Notice& ntc)
{
    m_shown = m_procedures.form.FillScreen(form, ntc);
    enableInputs(form);
}

CopyResult FormScreen::copyScreen(FormState& form, Notice& ntc)
{
    return m_procedures.form.CopyScreen(form, ntc, m_shown);
}

SectionProcedures FormScreen::sectionProcedures()
{
    return m_procedures.form.Sections();
}

void FormScreen::optionGroupChanged(const QString& group)
{
    if (group == QLatin1String(kIntentGroup)) {
        // enableInputs runs before showOwnValuesStored; the latter then either holds and refills
        // the own boxes or releases them, depending on the intent now set.
        ShowTargetFields(noticeType());
        // Chosen by the operator (a notice being shown chose its own sections).
        if (!applying() && showsCurrentNotice())
            onForm([this](FormState& form) { m_procedures.form.ShowSectionForIntent(form, gNotice); });
        enableInputs(formState());
        showOwnValuesStored();
    } else if (group == QLatin1String(kReceivingGroup)) {
        receivingKindChanged();
    }
}

void FormScreen::formRead()
{
    releaseOwnValues();
}

void FormScreen::formWritten()
{
    showOwnValuesStored();
}

QString FormScreen::textRead(const QString& box) const
{
    // An own box whose widget shows a target value answers with the text it held before.
    return m_ownHeld && m_ownHeld->contains(box) ? m_ownHeld->value(box) : NoticeScreen::textRead(box);
}

QString FormScreen::optionOpening(const QString& control) const
{
    const bool closed = m_inputs.own.contains(control) || m_inputs.notice.contains(control)
                        || m_inputs.section.contains(control);
    // Only controls in one of the three input lists are closed, and only while values come from
    // the target; an empty result means nothing has to be opened.
    return closed && ownFromTarget() ? QStringLiteral("Int_Mod") : QString();
}

bool FormScreen::ownFromTarget() const
{
    return isOptionSet(QStringLiteral("Int_Sup")) || isOptionSet(QStringLiteral("Int_Wdraw"));
}

QString FormScreen::boxText(const QString& box) const
{
    const auto* edit = qobject_cast<const QLineEdit*>(control(box));
    return edit ? edit->text() : QString();
}

void FormScreen::setBoxText(const QString& box, const QString& text)
{
    // Skipped when the text is already equal, so the cursor is not moved back to the start; a
    // control that is no LimitedLineEdit is left alone.
    if (auto* edit = qobject_cast<LimitedLineEdit*>(control(box)); edit && edit->text() != text)
        edit->setText(text);
}

void FormScreen::showOwnValuesStored()
{
    if (!ownFromTarget()) {
        releaseOwnValues();
        return;
    }
    // The held text is taken only on the first call. A later call would otherwise store the target
    // values already on show as the own ones.
    if (!m_ownHeld) {
        QHash<QString, QString> held;
        for (const TargetPair& p : std::as_const(m_inputs.fromTarget)) {
            for (const char* box : {p.ownBox, p.ownUnit}) {
                if (box)
                    held.insert(QLatin1String(box), boxText(QLatin1String(box)));
            }
        }
        m_ownHeld = held;
    }
    // A frequency and its unit go together: the update reads the unit only with its number.
    for (const TargetPair& p : std::as_const(m_inputs.fromTarget)) {
        const QString target = boxText(QLatin1String(p.targetBox));
        const auto show = [&](const char* own, const char* fromTarget) {
            const QString box = QLatin1String(own);
            // With target freq "145.5" the own box shows "145.5"; with the target empty it shows
            // its held text. The unit follows its number, even when the target's unit is filled.
            setBoxText(box, target.isEmpty() ? m_ownHeld->value(box) : boxText(QLatin1String(fromTarget)));
        };
        show(p.ownBox, p.targetBox);
        if (p.ownUnit)
            show(p.ownUnit, p.targetUnit);
    }
}

void FormScreen::releaseOwnValues()
{
    if (!m_ownHeld)
        return;
    // m_ownHeld is cleared before the boxes are set, so textRead reads the widgets again and a
    // repeated call returns at once.
    const QHash<QString, QString> held = *std::exchange(m_ownHeld, std::nullopt);
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        setBoxText(it.key(), it.value());
}

void FormScreen::enableInputs(const FormState& form)
{
    const auto enable = [this](const QStringList& names, bool on) {
        for (const QString& name : names) {
            if (QWidget* w = control(name))
                w->setEnabled(on);
        }
    };
    // The own and notice lists both follow OwnInputAllowed; only the section list has its own
    // rule.
    enable(m_inputs.own, OwnInputAllowed(form));
    enable(m_inputs.notice, OwnInputAllowed(form));
    enable(m_inputs.section, SectionInputAllowed(form));
}

} // namespace kn
