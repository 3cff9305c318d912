#pragma once
// The notice filter dialog: the operator picks notice types and intents, and OK turns the
// picked boxes into the WHERE clause the grid query inserts before its ORDER BY. Enter presses
// OK.

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;

namespace kn {

// What the filter dialog hands back and restores its boxes from; it outlives the dialog.
struct FilterState {
    QString sqlSelection;  // "" (all notices) or "WHERE ... " ending in a blank
    qint16 selT11 = 0;
    qint16 selT12 = 0;
    qint16 selT13 = 0;
    qint16 selT14 = 0;
    qint16 selAdd = 0;
    qint16 selMod = 0;
    qint16 selSup = 0;
    qint16 selWdraw = 0;
    bool firstSel = false;
};

// The filter text for the checked boxes, in the order T11, T12, T13, T14 and Add, Modify,
// Suppress, Withdraw. Types are joined with OR, intents with OR, and the two groups with
// AND; a group of several conditions is put in parentheses when the other group is there.
// No box checked gives "".
QString BuildSelection(const std::array<bool, 4>& types, const std::array<bool, 4>& intents);

class SelectDlg final : public QDialog {
    Q_OBJECT
public:
    explicit SelectDlg(FilterState& state, QWidget* parent = nullptr);

private:
    void Form_Load();
    void ChkSelectAll_Click(bool checked);
    // Each type box and each intent box follows the one rule of its group.
    void chkT11_Click(bool checked) { typeBoxClicked(0, checked); }
    void ChkT12_Click(bool checked) { typeBoxClicked(1, checked); }
    void ChkT13_Click(bool checked) { typeBoxClicked(2, checked); }
    void ChkT14_Click(bool checked) { typeBoxClicked(3, checked); }
    void ChkAdd_Click(bool checked) { intentBoxClicked(0, checked); }
    void ChkMod_Click(bool checked) { intentBoxClicked(1, checked); }
    void ChkSup_Click(bool checked) { intentBoxClicked(2, checked); }
    void ChkWdraw_Click(bool checked) { intentBoxClicked(3, checked); }
    void typeBoxClicked(int i, bool checked);
    void intentBoxClicked(int i, bool checked);
    void OKButton_Click();
    void CancelButton_Click();
    qint16& typeFlag(int i);
    qint16& intentFlag(int i);
    void setIntentsEnabled(bool enabled);

    FilterState& m_state;
    QCheckBox* m_selectAll = nullptr;
    std::array<QCheckBox*, 4> m_types{};
    std::array<QCheckBox*, 4> m_intents{};
};

} // namespace kn
