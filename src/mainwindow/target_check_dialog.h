#pragma once
// The key dialog of the check of one notice: the operator types the key of the notice to
// check. OK takes the number the text begins with (12abc gives 12, 7.5 gives 8, nothing gives
// 0) as selectIndex and closes; a number beyond the 32-bit range is refused and the dialog
// stays open. Closing the dialog any other way cancels the check.

#include <QDialog>

class QLineEdit;

namespace kn {

class SelectIndexDlg final : public QDialog {
    Q_OBJECT
public:
    // selectIndex is the dialog's result; it outlives the dialog and is kept from one showing
    // to the next.
    explicit SelectIndexDlg(qint32& selectIndex, QWidget* parent = nullptr);
    ~SelectIndexDlg() override;

private:
    void OKButton_Click();

    qint32& m_selectIndex;
    QLineEdit* m_index = nullptr;
};

} // namespace kn
