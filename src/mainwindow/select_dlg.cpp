/*
 * Builds the notice filter dialog and turns its checked boxes into WHERE clause text. Every box
 * toggle goes through one type handler or one intent handler. These keep FilterState's flags and
 * the intent boxes' enabled state in step, and clear the stored clause. Form_Load restores the
 * boxes from those flags through the same handlers. OK writes the clause through BuildSelection,
 * while Cancel and Select All leave it empty.
 */
#include "mainwindow/select_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kn {

namespace {

// The five tables are indexed alike: index i names the same type or intent in each. It also
// matches typeFlag(i), intentFlag(i) and the handler tables in the constructor.
const char* const kTypeNames[4] = {"T11", "T12", "T13", "T14"};
const char* const kTypeBoxes[4] = {"chkT11", "ChkT12", "ChkT13", "ChkT14"};
const char* const kIntentBoxes[4] = {"ChkAdd", "ChkMod", "ChkSup", "ChkWdraw"};
const char* const kIntentCaptions[4] = {"Add", "Modify", "Suppress", "Withdraw"};
const char* const kIntentValues[4] = {"ADD", "MODIFY", "SUPPRESS", "WITHDRAW"};

QString typeCondition(int i)
{
    // Each condition ends in a blank so that conditions can be joined directly. For example, index
    // 1 gives "ktl_zarno.notice_typ = 'T12' ".
    return QStringLiteral("ktl_zarno.notice_typ = '%1' ").arg(QLatin1String(kTypeNames[i]));
}

QString intentCondition(int i)
{
    return QStringLiteral("ktl_zarno.intent = '%1' ").arg(QLatin1String(kIntentValues[i]));
}

// Conditions of one group joined with OR. The T12 condition after another one ends with two
// blanks: that is its text.
QString orGroup(const QStringList& conditions, const QList<int>& which, bool types)
{
    QString out;
    for (int k = 0; k < conditions.size(); ++k) {
        if (k > 0) {
            out += QStringLiteral("OR ");
            out += conditions[k];
            // which[k] is the box index of conditions[k], since unchecked boxes leave gaps in the
            // list of conditions.
            if (types && which[k] == 1)
                out += QLatin1Char(' ');
        } else {
            out += conditions[k];
        }
    }
    return out;
}

// A frame of four check boxes, top to bottom.
QGroupBox* makeFrame(QWidget* parent, const char* name, const char* caption,
                     const char* const (&boxNames)[4], const char* const (&captions)[4],
                     std::array<QCheckBox*, 4>& boxes)
{
    // The boxes are children of the frame but are also written into the caller's array, so the
    // dialog reaches them directly.
    auto* frame = new QGroupBox(QLatin1String(caption), parent);
    frame->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(frame);
    for (int i = 0; i < 4; ++i) {
        boxes[i] = new QCheckBox(QLatin1String(captions[i]), frame);
        boxes[i]->setObjectName(QLatin1String(boxNames[i]));
        layout->addWidget(boxes[i]);
    }
    return frame;
}

} // namespace

QString BuildSelection(const std::array<bool, 4>& types, const std::array<bool, 4>& intents)
{
    QStringList typeConds, intentConds;
    QList<int> typeIdx, intentIdx;
    for (int i = 0; i < 4; ++i) {
        if (types[i]) {
            typeConds << typeCondition(i);
            typeIdx << i;
        }
        if (intents[i]) {
            intentConds << intentCondition(i);
            intentIdx << i;
        }
    }
    // No box checked gives empty text, the same result as all notices.
    if (typeConds.isEmpty() && intentConds.isEmpty())
        return {};
    const QString typePart = orGroup(typeConds, typeIdx, true);
    const QString intentPart = orGroup(intentConds, intentIdx, false);
    if (intentConds.isEmpty())
        return QStringLiteral("WHERE ") + typePart;
    if (typeConds.isEmpty())
        return QStringLiteral("WHERE ") + intentPart;
    // Only a group of two or more conditions gets parentheses, because AND binds tighter than OR.
    // For example, T11 and T13 with Add give "WHERE (…'T11' OR …'T13' ) AND …'ADD' ".
    auto grouped = [](const QString& part, qsizetype n) {
        return n > 1 ? QStringLiteral("(") + part + QStringLiteral(") ") : part;
    };
    return QStringLiteral("WHERE ") + grouped(typePart, typeConds.size()) + QStringLiteral("AND ")
           + grouped(intentPart, intentConds.size());
}

SelectDlg::SelectDlg(FilterState& state, QWidget* parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("SelectDlg"));
    setWindowTitle(QStringLiteral("Select notices"));

    m_selectAll = new QCheckBox(QStringLiteral("Select All"), this);
    m_selectAll->setObjectName(QStringLiteral("ChkSelectAll"));

    auto* typeFrame = makeFrame(this, "FrmNoticeTpe", "Notice type ", kTypeBoxes, kTypeNames, m_types);

    auto* andLabel = new QLabel(QStringLiteral("AND"), this);
    andLabel->setObjectName(QStringLiteral("Lbl"));
    andLabel->setAlignment(Qt::AlignCenter);

    auto* intentFrame = makeFrame(this, "FrmIntent", "Intent", kIntentBoxes, kIntentCaptions, m_intents);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // Enter confirms the choice: OK is the default button.
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    ok->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_selectAll, 0, 0, 1, 3);
    grid->addWidget(typeFrame, 1, 0);
    grid->addWidget(andLabel, 1, 1);
    grid->addWidget(intentFrame, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 2, 1);

    // toggled: a change made by the dialog's own code runs the handler as a click does.
    connect(m_selectAll, &QCheckBox::toggled, this, &SelectDlg::ChkSelectAll_Click);
    using Handler = void (SelectDlg::*)(bool);
    // Ordered like m_types and m_intents, so box i is wired to the handler for index i.
    const Handler typeHandlers[4] = {&SelectDlg::chkT11_Click, &SelectDlg::ChkT12_Click,
                                     &SelectDlg::ChkT13_Click, &SelectDlg::ChkT14_Click};
    const Handler intentHandlers[4] = {&SelectDlg::ChkAdd_Click, &SelectDlg::ChkMod_Click,
                                       &SelectDlg::ChkSup_Click, &SelectDlg::ChkWdraw_Click};
    for (int i = 0; i < 4; ++i) {
        connect(m_types[i], &QCheckBox::toggled, this, typeHandlers[i]);
        connect(m_intents[i], &QCheckBox::toggled, this, intentHandlers[i]);
    }
    connect(ok, &QPushButton::clicked, this, &SelectDlg::OKButton_Click);
    connect(cancel, &QPushButton::clicked, this, &SelectDlg::CancelButton_Click);

    // Runs after every connection is made, so restoring the boxes goes through the handlers and
    // updates the flags and the intent boxes' enabled state.
    Form_Load();
}

// Maps a box index to its flag in the shared FilterState. Any index other than 0, 1 or 2 gives
// selT14.
qint16& SelectDlg::typeFlag(int i)
{
    switch (i) {
    case 0: return m_state.selT11;
    case 1: return m_state.selT12;
    case 2: return m_state.selT13;
    default: return m_state.selT14;
    }
}

qint16& SelectDlg::intentFlag(int i)
{
    switch (i) {
    case 0: return m_state.selAdd;
    case 1: return m_state.selMod;
    case 2: return m_state.selSup;
    default: return m_state.selWdraw;
    }
}

void SelectDlg::setIntentsEnabled(bool enabled)
{
    for (QCheckBox* box : m_intents)
        box->setEnabled(enabled);
}

void SelectDlg::Form_Load()
{
    // With no stored clause the dialog opens on Select All. Its handler then unchecks every box
    // and zeroes every flag.
    if (m_state.sqlSelection.isEmpty()) {
        m_selectAll->setChecked(true);
        m_state.firstSel = false;
        return;
    }
    // The flags still hold the whole previous choice while the boxes are restored, so the
    // handlers leave the intent boxes enabled or disabled as they were.
    for (int i = 0; i < 4; ++i) {
        if (typeFlag(i) == 1)
            m_types[i]->setChecked(true);
    }
    for (int i = 0; i < 4; ++i) {
        if (intentFlag(i) == 1)
            m_intents[i]->setChecked(true);
    }
}

// Any toggle of Select All clears the stored clause. Checking it also unchecks each box, and each
// box that goes from checked to unchecked runs its own handler as well.
void SelectDlg::ChkSelectAll_Click(bool checked)
{
    m_state.sqlSelection.clear();
    if (!checked)
        return;
    for (int i = 0; i < 4; ++i) {
        m_types[i]->setChecked(false);
        typeFlag(i) = 0;
    }
    for (int i = 0; i < 4; ++i) {
        m_intents[i]->setChecked(false);
        intentFlag(i) = 0;
    }
}

void SelectDlg::typeBoxClicked(int i, bool checked)
{
    m_state.sqlSelection.clear();
    // otherType is read from the flags before this box's own flag changes. For example, with T11
    // picked, checking T12 finds otherType true and disables the intent boxes.
    bool otherType = false;
    for (int j = 0; j < 4; ++j) {
        if (j != i && typeFlag(j) != 0)
            otherType = true;
    }
    if (checked) {
        m_selectAll->setChecked(false);
        typeFlag(i) = 1;
    } else {
        typeFlag(i) = 0;
    }
    // Two types or more: the intents do not apply.
    setIntentsEnabled(!otherType);
}

void SelectDlg::intentBoxClicked(int i, bool checked)
{
    m_state.sqlSelection.clear();
    if (checked)
        m_selectAll->setChecked(false);
    // Checking one intent disables the other three, and unchecking it enables them again, so at
    // most one intent is picked through clicks.
    for (int j = 0; j < 4; ++j) {
        if (j != i)
            m_intents[j]->setEnabled(!checked);
    }
    intentFlag(i) = checked ? 1 : 0;
}

void SelectDlg::OKButton_Click()
{
    // With Select All checked the clause is empty, whatever the boxes hold.
    if (m_selectAll->isChecked()) {
        m_state.sqlSelection.clear();
    } else {
        // A box counts when it is checked, enabled or not.
        std::array<bool, 4> types{}, intents{};
        for (int i = 0; i < 4; ++i) {
            types[i] = m_types[i]->isChecked();
            intents[i] = m_intents[i]->isChecked();
        }
        m_state.sqlSelection = BuildSelection(types, intents);
    }
    // firstSel is cleared on OK and when the dialog opens on Select All, but Cancel leaves it as
    // it was.
    m_state.firstSel = false;
    accept();
}

void SelectDlg::CancelButton_Click()
{
    // Cancel hands back an empty clause, the same as all notices.
    m_state.sqlSelection.clear();
    reject();
}

} // namespace kn
