#include "screens/common/notice_screen.h"

#include "database/notice_db.h"
#include "fieldchecks/captions.h"
#include "fieldchecks/messages.h"
#include "fieldchecks/screen_registry.h"
#include "platform/dialogs.h"
#include "records/globals.h"
#include "screens/common/form_binding.h"
#include "screens/common/form_label.h"
#include "screens/common/form_look.h"
#include "screens/common/limited_line_edit.h"
#include "screens/common/list_combo.h"
#include "screens/common/notice_mapping.h"
#include "screens/common/seen_name.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QtDebug>

#include <optional>
#include <utility>

namespace kn {

namespace {
constexpr char kKeyBox[] = "TxtZarnokey";
// The date of reception is only shown: no update stores it.
constexpr char kReceptionDateBox[] = "TxtDateRcv";
const QColor kSectionNumberColour(0x00, 0x00, 0xFF);
// The text of a disabled control: the style's own grey would vanish into the form's grey.
const QColor kDisabledTextColour(0x80, 0x80, 0x80);

QFont scaledFont(QFont font, qreal scale)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

// Holds the messages and beeps of a procedure, to be shown once it is done; everything else
// goes to the dialogs it stands for.
class HeldDialogs final : public Dialogs {
public:
    explicit HeldDialogs(Dialogs& shown) : m_shown(shown) {}

    MsgAnswer message(const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) override
    {
        m_held.append({title, text, icon, buttons, false});
        return CancelAnswer(buttons);  // the copies only inform: their boxes have OK alone
    }
    void beep() override { m_held.append({{}, {}, MsgIcon::None, MsgButtons::Ok, true}); }
    std::optional<QString> openFile(const QString& title, const QString& filter, const QString& initialName) override
    {
        return m_shown.openFile(title, filter, initialName);
    }
    int execModal(QDialog& dialog) override { return m_shown.execModal(dialog); }
    void showModeless(QDialog& dialog) override { m_shown.showModeless(dialog); }
    std::unique_ptr<BusyGuard> busy() override { return m_shown.busy(); }
    bool printWidget(QWidget& widget) override { return m_shown.printWidget(widget); }

    // Shows what was held, in its order; the last message ends with more (a new paragraph).
    void show(const QString& more)
    {
        qsizetype last = -1;
        for (qsizetype i = 0; i < m_held.size(); ++i) {
            if (!m_held[i].beep)
                last = i;
        }
        for (qsizetype i = 0; i < m_held.size(); ++i) {
            const Held& h = m_held[i];
            if (h.beep)
                m_shown.beep();
            else
                m_shown.message(h.title, i == last && !more.isEmpty() ? h.text + QStringLiteral("\n\n") + more : h.text,
                                h.icon, h.buttons);
        }
        if (last < 0 && !more.isEmpty())
            PlainMessage(more);
        m_held.clear();
    }

private:
    struct Held {
        QString title;
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
        bool beep;
    };
    Dialogs& m_shown;
    QList<Held> m_held;
};

QRect scaledRect(const QRect& r, qreal scale)
{
    // Edges are scaled, not sizes, so controls that touch at the design size still touch.
    const int left = qRound(r.x() * scale);
    const int top = qRound(r.y() * scale);
    return {left, top, qRound((r.x() + r.width()) * scale) - left, qRound((r.y() + r.height()) * scale) - top};
}
} // namespace

NoticeScreen::NoticeScreen(const QString& noticeType, QWidget* parent)
    : QDialog(parent)
    , m_type(noticeType)
{
    RegisterScreen(m_type, this);
}

NoticeScreen::~NoticeScreen()
{
    if (m_dispatcher)
        m_dispatcher->stop();  // no check runs while the controls go
    UnregisterScreen(m_type, this);
}

QString NoticeScreen::CurrPath() const
{
    return property(kCurrPathProperty).toString();
}

QWidget* NoticeScreen::control(const QString& name) const
{
    return name.isEmpty() ? nullptr : findChild<QWidget*>(name);
}

QPushButton* NoticeScreen::button(const char* name) const
{
    return findChild<QPushButton*>(QLatin1String(name));
}

bool NoticeScreen::copiesScreen(const QWidget* w) const
{
    return w && (w == button("ButtonUpdate") || w == button(kNextAntButton) || w == button(kPrevAntButton));
}

bool NoticeScreen::isOptionSet(const QString& option) const
{
    const auto* b = findChild<QAbstractButton*>(option);
    return b && b->isChecked();
}

bool NoticeScreen::targetAllowed() const
{
    return isOptionSet(QStringLiteral("Int_Mod")) || isOptionSet(QStringLiteral("Int_Sup"))
           || isOptionSet(QStringLiteral("Int_Wdraw"));
}

void NoticeScreen::finishSetup(const FormState& declared, const QString& firstTabStop)
{
    m_firstTabStop = firstTabStop;
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    recordDesign();
    // A box placed wholly outside the form cannot be seen: Tab never takes the operator there.
    const QRect form(QPoint(0, 0), m_designSize);
    for (const DesignedControl& c : std::as_const(m_design)) {
        if (c.widget && !form.intersects(c.geometry))
            c.widget->setFocusPolicy(Qt::NoFocus);
    }

    QPalette disabled = palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        disabled.setColor(QPalette::Disabled, role, kDisabledTextColour);
    setPalette(disabled);
    for (LimitedLineEdit* e : findChildren<LimitedLineEdit*>())
        e->adoptTypingLimit();
    for (ListCombo* c : findChildren<ListCombo*>())
        c->finishSetup();
    // No button is a default button: Enter never presses one behind the operator's back.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    for (const char* shownOnly : {kKeyBox, kReceptionDateBox}) {
        if (auto* box = findChild<QLineEdit*>(QLatin1String(shownOnly)))
            box->setReadOnly(true);
    }
    // The section number shows the section the boxes hold; only stepping changes it.
    if (auto* section = findChild<QLineEdit*>(QLatin1String(kSectionBox))) {
        section->setReadOnly(true);
        // The number is drawn in blue like its label, also while the box is disabled.
        QPalette blue = section->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            blue.setColor(group, QPalette::Text, kSectionNumberColour);
        section->setPalette(blue);
    }

    m_binding = std::make_unique<FormBinding>(*this, declared);
    if (!m_binding->missing().isEmpty())
        qWarning().noquote() << m_type << "screen: controls missing from the form:" << m_binding->missing().join(u' ');
    m_dispatcher = new FocusDispatcher(*this);

    const auto connectButton = [this](const char* name, void (NoticeScreen::*handler)()) {
        if (QPushButton* b = button(name))
            connect(b, &QPushButton::clicked, this, handler);
    };
    connectButton("ButtonUpdate", &NoticeScreen::ButtonUpdate_Click);
    connectButton("ButtonDelete", &NoticeScreen::ButtonDelete_Click);
    connectButton("ButtonNextNtc", &NoticeScreen::ButtonNextNtc_Click);
    connectButton("ButtonPrevNtc", &NoticeScreen::ButtonPrevNtc_Click);
    connectButton("ButtonPrint", &NoticeScreen::ButtonPrint_Click);
    connectButton("ButtonCancel", &NoticeScreen::ButtonCancel_Click);
    connectButton(kNextAntButton, &NoticeScreen::ButtonNextAnt_Click);
    connectButton(kPrevAntButton, &NoticeScreen::ButtonPrevAnt_Click);

    // Option handlers run whenever an option becomes selected, by a click or from code.
    for (QButtonGroup* g : findChildren<QButtonGroup*>()) {
        const QString group = FormBinding::groupName(*g);
        connect(g, &QButtonGroup::buttonToggled, this, [this, g, group](QAbstractButton* option, bool on) {
            if (m_applying || m_closing)
                return;
            if (!on) {
                // The option of the group that was chosen (its group turns it off first).
                m_optionLeft = option;
                return;
            }
            const QPointer<QAbstractButton> left = std::exchange(m_optionLeft, nullptr);
            // The check of the control the operator left for the option runs first; it sees
            // the options as they now are. A refusal keeps the option chosen: what the box
            // holds is refused again by any copy that would store it. Its message waits until
            // the option has taken effect, so that it can say how to reach a box the option
            // closes.
            HeldDialogs held(dialogs());
            bool passed = true;
            {
                ScopedDialogs scope(held);
                passed = m_dispatcher->flush();
            }
            QWidget* const refusedIn = passed ? nullptr : focusWidget();
            {
                // Boxes the option closes or hides give up the focus: that is not the operator
                // leaving them, and a box just refused is not refused a second time.
                FocusDispatcher::Suppress quiet(*m_dispatcher);
                optionGroupChanged(group);
            }
            QString way;
            if (refusedIn && !(refusedIn->isEnabled() && refusedIn->isVisibleTo(this))) {
                // A refused box the option has closed cannot take the focus back: the option
                // does, and where the box still holds what was refused, the message says which
                // option opens it again: the one the intent's boxes open under, or the kind of
                // area chosen before.
                m_dispatcher->moveFocus(option);
                const QString name = stillRefused(refusedIn->objectName()) ? refusedIn->objectName() : QString();
                const QString opening = !refusedIn->isEnabled() ? optionOpening(name)
                                        : left && left->group() == g ? left->objectName()
                                                                     : QString();
                if (!name.isEmpty() && !opening.isEmpty())
                    way = wayTo(name, opening, option->objectName());
            }
            held.show(way);
        });
    }
}

void NoticeScreen::recordDesign()
{
    m_designSize = size();
    m_designFont = font();
    setMinimumSize(m_designSize);
    // The form's controls are the dialog's own children; what lies inside them (a list's edit
    // box and button) follows its control.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        m_design.append({w, w->geometry(), w->font(), w->testAttribute(Qt::WA_SetFont)});
}

void NoticeScreen::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_designSize.isEmpty())
        return;
    const qreal scale = std::max(1.0, std::min(qreal(width()) / m_designSize.width(),
                                                qreal(height()) / m_designSize.height()));
    if (!qFuzzyCompare(scale, m_scale))
        scaleForm(scale);
}

void NoticeScreen::scaleForm(qreal scale)
{
    // Places and fonts only: nothing is shown, hidden, enabled or focused, so no field check
    // runs and none is disturbed.
    m_scale = scale;
    setUpdatesEnabled(false);
    setFont(scaledFont(m_designFont, scale));
    for (const DesignedControl& c : std::as_const(m_design)) {
        if (!c.widget)
            continue;
        const QRect at = scaledRect(c.geometry, scale);
        c.widget->setGeometry(at);
        if (!c.ownFont)
            continue;
        if (auto* label = qobject_cast<QLabel*>(c.widget.data()); label && IsItemLabel(*label))
            label->setFont(FittedItemLabelFont(*label, scaledFont(c.font, scale), at.size(),
                                               qRound(kLeastItemLabelPixels * scale)));
        else
            c.widget->setFont(scaledFont(c.font, scale));
    }
    for (FormLabel* label : findChildren<FormLabel*>())
        label->setFormScale(scale);
    FitEmissionBoxes(*this);
    setUpdatesEnabled(true);
}

FormState NoticeScreen::formState() const
{
    return m_binding->capture();
}

void NoticeScreen::onForm(const std::function<void(FormState&)>& procedure, Placed placed)
{
    FocusDispatcher::Suppress quiet(*m_dispatcher);
    formRead();
    FormState form = m_binding->capture();
    const FormState before = form;
    procedure(form);
    notePlaced(before, form, placed);
    m_applying = true;
    m_binding->apply(form, [this](const QString& group) { optionGroupChanged(group); });
    m_applying = false;
    formWritten();
}

// --- Checks ---------------------------------------------------------------------------------

void NoticeScreen::addCheck(const QString& name, const DepartureCheck& check)
{
    auto* edit = findChild<LimitedLineEdit*>(name);
    if (!edit)
        return;
    m_boxChecks.insert(name, check);
    m_dispatcher->setDeparture(edit, [this, edit, check](QWidget*, QWidget*) {
        const DepartureOutcome out = RunDeparture(check, edit->text(), checkContext());
        if (edit->text() != out.text)
            edit->setText(out.text);
        return FocusDispatcher::Result{out.passed, control(out.focus)};
    });
}

void NoticeScreen::addDeparture(const QString& name, FocusDispatcher::Departure departure)
{
    if (QWidget* w = control(name))
        m_dispatcher->setDeparture(w, std::move(departure));
}

void NoticeScreen::addTargetGuard(const QStringList& boxes, const QString& fallback)
{
    for (const QString& name : boxes) {
        QWidget* box = control(name);
        if (!box)
            continue;
        m_dispatcher->setArrival(box, [this, fallback](QWidget*) {
            if (targetAllowed())
                return FocusDispatcher::Result{};
            dialogs().beep();
            PlainMessage(QString::fromLatin1(kMsgOnlyTarget));
            return FocusDispatcher::Result{false, control(fallback)};
        });
    }
}

void NoticeScreen::addList(const QString& name, const ListRules& rules)
{
    auto* combo = findChild<ListCombo*>(name);
    if (!combo)
        return;
    connect(combo, &ListCombo::enterPressed, this, [this, combo, rules] {
        ListState s = combo->state();
        const ListOutcome out = ListEnter(s, rules);
        combo->setState(s);
        if (out.refused)
            m_dispatcher->moveFocus(combo);
    });
    connect(combo, &ListCombo::backspacePressed, this, [combo, rules] {
        ListState s = combo->state();
        ListBackspace(s, rules);
        combo->setState(s);
    });
    if (rules.upperOnKey) {
        connect(combo, &ListCombo::characterKey, this, [combo, rules] {
            QLineEdit* edit = combo->lineEdit();
            const int caret = edit->cursorPosition();
            ListState s = combo->state();
            ListKey(s, rules);
            if (s.text != edit->text()) {
                edit->setText(s.text);
                edit->setCursorPosition(caret);
            }
        });
    }
    m_dispatcher->setDeparture(combo, [this, combo, rules](QWidget*, QWidget* entered) {
        // A value typed and not appended is the operator's entry for a command that copies the
        // screen: it is appended, or refused as on Enter, before the command runs.
        const bool entry = combo->hasTypedText() && copiesScreen(entered);
        ListState s = combo->state();
        const ListOutcome out =
            entry ? ListLeaveForCopy(s, rules, checkContext()) : ListLeave(s, rules, checkContext());
        combo->setState(s);
        return FocusDispatcher::Result{!out.refused, control(out.focus)};
    });
}

// --- Load -----------------------------------------------------------------------------------

void NoticeScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

void NoticeScreen::Form_Load()
{
    FocusDispatcher::Suppress quiet(*m_dispatcher);
    listCheckedBoxes();
    SetScreenCaptions(m_type);
    scaleForm(m_scale);  // the item labels fitted to their captions
    SetNavigationButtons();
    if (auto* key = findChild<QLineEdit*>(QLatin1String(kKeyBox))) {
        key->setText(QString::number(gZarnoKey));
        key->setReadOnly(true);
    }
    // One notice screen at a time: the one of another type shown last goes.
    if (IsScreenType(gCurrentScreen) && gCurrentScreen != m_type) {
        if (QWidget* other = RegisteredScreen(gCurrentScreen); other && other != this)
            other->close();
    }
    gCurrentScreen = m_type;
    showNotice();
    focusFirst();
}

void NoticeScreen::SetNavigationButtons()
{
    int pos = gKeyPos;
    if (QPushButton* next = button("ButtonNextNtc"))
        next->setEnabled(NextKey(pos));
    pos = gKeyPos;
    if (QPushButton* prev = button("ButtonPrevNtc"))
        prev->setEnabled(PrevKey(pos));
}

void NoticeScreen::showNotice(bool writable)
{
    onForm([this](FormState& form) { fillScreen(form, gNotice); }, Placed::Every);
    m_shownKey = gZarnoKey;
    m_showing = true;
    m_writable = writable;
    updateCommandStates();
}

bool NoticeScreen::showsCurrentNotice() const
{
    return m_showing && m_shownKey == gZarnoKey;
}

void NoticeScreen::updateCommandStates()
{
    const bool current = showsCurrentNotice();
    if (QPushButton* b = button("ButtonUpdate"))
        b->setEnabled(current && m_writable);
    if (QPushButton* b = button("ButtonDelete"))
        b->setEnabled(current);
    if (!current) {
        // The boxes hold another notice than the record: no section of it can be stepped to.
        if (QPushButton* b = button(kNextAntButton))
            b->setEnabled(false);
        if (QPushButton* b = button(kPrevAntButton))
            b->setEnabled(false);
    }
}

void NoticeScreen::focusFirst()
{
    QWidget* first = control(m_firstTabStop);
    QWidget* w = first;
    while (w) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)
            && w->window() == this) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        w = w->nextInFocusChain();
        if (w == first)
            return;
    }
}

void NoticeScreen::focusControl(const QString& name)
{
    if (QWidget* w = control(name))
        m_dispatcher->moveFocus(w);
}

// --- Commands -------------------------------------------------------------------------------

void NoticeScreen::ButtonUpdate_Click()
{
    if (!m_dispatcher->flush() || !showsCurrentNotice() || !m_writable)
        return;
    const QString key = QString::number(gZarnoKey);
    if (dialogs().message(QStringLiteral("Update notice in the database"),
                          QStringLiteral("Update No : ") + key + QStringLiteral(" in the database? "),
                          MsgIcon::None, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    // The copy works on the record as read: a refusal leaves the record and the database as
    // they were.
    Notice work = gNotice;
    FormState stored;
    const QString refused = copyOnForm([&](FormState& form) {
        FormState attempt = form;
        const CopyResult copied = copyScreen(attempt, work);
        if (copied.ok)
            form = stored = attempt;
        return copied;
    });
    if (!refused.isEmpty()) {
        focusControl(refused);
        return;
    }
    OpenWS(gWS);
    if (!OpenDB(false, CurrPath(), gDB)) {
        CloseWS(gWS);
        return;
    }
    gDBChanged = true;
    gNotice = work;
    if (ReplaceNtcInDB(gZarnoKey, gNotice, gWS, gDB))
        notePlaced(stored);
    CloseDB(gDB);
    CloseWS(gWS);
}

void NoticeScreen::ButtonDelete_Click()
{
    if (!m_dispatcher->flush() || !showsCurrentNotice())
        return;
    const QString key = QString::number(gZarnoKey);
    if (dialogs().message(QStringLiteral("Delete notice from database"),
                          QStringLiteral("Delete No : ") + key + QStringLiteral(" from the database? "),
                          MsgIcon::None, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    OpenWS(gWS);
    if (!OpenDB(false, CurrPath(), gDB)) {
        CloseWS(gWS);
        return;
    }
    gDBChanged = true;
    const DbResult removed = RemoveNtcFromDB(gZarnoKey, gWS, gDB);
    CloseDB(gDB);
    CloseWS(gWS);
    if (!removed)
        return;  // the removal showed its message; the notice is still there and still shown
    if (gKeyPos >= 0 && gKeyPos < gKeys.size() && gKeys[gKeyPos] == gZarnoKey)
        gKeys[gKeyPos] = kRemovedKey;
    m_showing = false;  // the boxes hold a notice that no longer exists
    updateCommandStates();
    int pos = gKeyPos;
    if (NextKey(pos)) {
        stepNotice(+1);
        return;
    }
    pos = gKeyPos;
    if (PrevKey(pos)) {
        stepNotice(-1);
        return;
    }
    ButtonCancel_Click();
}

void NoticeScreen::ButtonNextNtc_Click()
{
    if (m_dispatcher->flush())
        stepNotice(+1);
}

void NoticeScreen::ButtonPrevNtc_Click()
{
    if (m_dispatcher->flush())
        stepNotice(-1);
}

void NoticeScreen::stepNotice(int direction)
{
    int pos = gKeyPos;
    if (!(direction > 0 ? NextKey(pos) : PrevKey(pos))) {
        SetNavigationButtons();
        return;
    }
    gKeyPos = pos;
    gZarnoKey = gKeys[pos];
    if (auto* key = findChild<QLineEdit*>(QLatin1String(kKeyBox)))
        key->setText(QString::number(gZarnoKey));
    NtcRead read = NtcRead::Failed;
    {
        const auto busy = dialogs().busy();
        ClearNtcAdm(gNotice);
        ClearNtc(gNotice);
        if (OpenDB(true, CurrPath(), gDB)) {
            read = ReadNtcFromDB(gZarnoKey, gNotice, gDB);
            CloseDB(gDB);
        }
    }
    if (gNotice.adm.isEmpty()) {
        PlainMessage(QString::fromLatin1(kMsgNoNotice));
        SetNavigationButtons();
        updateCommandStates();
        return;
    }
    const QString type = gNotice.notice_typ;
    if (type == m_type) {
        // A notice read only in part is shown but never written back over the stored one.
        showNotice(read == NtcRead::Complete);
        SetNavigationButtons();
        return;
    }
    if (IsScreenType(type) && ScreenFactoryFor(type)) {
        setProperty(kNextTypeProperty, type);
        done(QDialog::Accepted);
        return;
    }
    dialogs().beep();
    PlainMessage(QString::fromLatin1(kMsgNotReady));
    SetNavigationButtons();
    updateCommandStates();
}

void NoticeScreen::ButtonPrint_Click()
{
    if (!m_dispatcher->flush())
        return;
    if (!dialogs().printWidget(*this))
        PlainMessage(QString::fromLatin1(kMsgCantPrint));
}

void NoticeScreen::ButtonCancel_Click()
{
    // Closing asks nothing and stores nothing: a check still pending for the control the
    // operator left is dropped with the screen.
    done(QDialog::Rejected);
}

void NoticeScreen::ButtonNextAnt_Click()
{
    if (m_dispatcher->flush())
        stepSection(+1);
}

void NoticeScreen::ButtonPrevAnt_Click()
{
    if (m_dispatcher->flush())
        stepSection(-1);
}

void NoticeScreen::stepSection(int direction)
{
    if (!showsCurrentNotice())
        return;
    const SectionProcedures procedures = sectionProcedures();
    const QString refused =
        copyOnForm([&](FormState& form) { return StepSection(form, gNotice, direction, procedures); });
    if (!refused.isEmpty())
        focusControl(refused);
}

QString NoticeScreen::copyOnForm(const std::function<CopyResult(FormState&)>& copy)
{
    HeldDialogs held(dialogs());
    CopyResult copied;
    onForm([&](FormState& form) {
        ScopedDialogs scope(held);
        copied = refuseCheckedBoxes(form);
        if (copied.ok)
            copied = copy(form);
    });
    if (copied.ok) {
        held.show({});
        return {};
    }
    // A value the operator cannot reach where it stands: the message says where it stands and
    // which option opens it, and the focus goes to that option.
    const QString option = optionOpening(copied.focus);
    held.show(option.isEmpty() ? QString() : wayTo(copied.focus, option, chosenIntent()));
    return option.isEmpty() ? copied.focus : option;
}

CopyResult NoticeScreen::refuseCheckedBoxes(const FormState& form) const
{
    const CheckContext context = checkContext();
    for (const QString& name : m_checkedBoxes) {
        const auto* box = findChild<const QLineEdit*>(name);
        if (!box || !box->isVisibleTo(this))
            continue;
        const QString text = form.hasText(name) ? form.text(name) : box->text();
        if (text == m_placed.value(name))
            continue;
        if (!RunDeparture(m_boxChecks.value(name), text, context).passed)
            return CopyResult::refused(name);
    }
    return {};
}

QString NoticeScreen::textRead(const QString& box) const
{
    const auto* edit = findChild<const QLineEdit*>(box);
    return edit ? edit->text() : QString();
}

bool NoticeScreen::stillRefused(const QString& name) const
{
    if (!m_boxChecks.contains(name))
        return false;
    HeldDialogs unshown(dialogs());
    ScopedDialogs scope(unshown);
    return !RunDeparture(m_boxChecks.value(name), textRead(name), checkContext()).passed;
}

void NoticeScreen::notePlaced(const FormState& before, const FormState& after, Placed placed)
{
    if (placed == Placed::Every) {
        notePlaced(after);
        return;
    }
    // Another section shown: its boxes hold what the record holds there, whether or not the
    // text differs from what the section before showed.
    if (after.section == before.section)
        return;
    for (const QString& name : std::as_const(m_sectionBoxes))
        m_placed.insert(name, after.text(name));
}

void NoticeScreen::notePlaced(const FormState& shown)
{
    m_placed.clear();
    for (const QString& name : std::as_const(m_checkedBoxes)) {
        if (shown.hasText(name))
            m_placed.insert(name, shown.text(name));
    }
}

void NoticeScreen::listCheckedBoxes()
{
    m_checkedBoxes.clear();
    QWidget* w = nextInFocusChain();
    while (w && w != this) {
        if (m_boxChecks.contains(w->objectName()) && !m_checkedBoxes.contains(w->objectName()))
            m_checkedBoxes << w->objectName();
        w = w->nextInFocusChain();
    }
    QStringList rest;
    for (auto it = m_boxChecks.cbegin(); it != m_boxChecks.cend(); ++it) {
        if (!m_checkedBoxes.contains(it.key()))
            rest << it.key();
    }
    rest.sort();
    m_checkedBoxes << rest;

    // The section part: the checked boxes that emptying the section empties.
    m_sectionBoxes.clear();
    const SectionProcedures procedures = sectionProcedures();
    if (!procedures.clear)
        return;
    FormState probe = m_binding->capture();
    for (const QString& name : std::as_const(m_checkedBoxes)) {
        if (probe.hasText(name))
            probe.setText(name, QStringLiteral("?"));
    }
    procedures.clear(probe);
    for (const QString& name : std::as_const(m_checkedBoxes)) {
        if (probe.hasText(name) && probe.isEmpty(name))
            m_sectionBoxes << name;
    }
}

QString NoticeScreen::chosenIntent() const
{
    for (const char* intent : {"Int_Add", "Int_Mod", "Int_Sup", "Int_Wdraw"}) {
        if (isOptionSet(QLatin1String(intent)))
            return QLatin1String(intent);
    }
    return {};
}

QString NoticeScreen::wayTo(const QString& control, const QString& opening, const QString& closing) const
{
    const auto caption = [this](const QString& name) {
        const auto* b = findChild<QAbstractButton*>(name);
        return b ? b->text().remove(u'&') : name;
    };
    const QWidget* w = this->control(control);
    const QString seen = w ? SeenName(*this, *w) : QString();
    const QString where = seen.isEmpty() ? control : QStringLiteral("%1 (%2)").arg(seen, control);
    const auto* open = findChild<QAbstractButton*>(opening);
    if (open && open->group() && FormBinding::groupName(*open->group()) == QLatin1String(kIntentGroup)) {
        return QStringLiteral("%1 takes no input under %2: choose %3 (or %4) to correct it, then %2 again.")
            .arg(where, caption(closing), caption(opening), caption(QStringLiteral("Int_Add")));
    }
    return QStringLiteral("%1 is not shown under %2: choose %3 to correct it.")
        .arg(where, caption(closing), caption(opening));
}

// --- Keys and closing -----------------------------------------------------------------------

void NoticeScreen::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // The screen has no cancel button: Escape does not close it.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No button is a default button: Enter presses none.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void NoticeScreen::closeEvent(QCloseEvent* event)
{
    m_dispatcher->stop();
    QDialog::closeEvent(event);
}

void NoticeScreen::done(int result)
{
    m_closing = true;
    m_dispatcher->stop();
    QDialog::done(result);
}

} // namespace kn
