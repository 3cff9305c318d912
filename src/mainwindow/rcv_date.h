#pragma once
// The date-of-reception dialog: day, month and year in three boxes, each checked as the
// operator leaves it. OK (or Enter) hands the date back as year-month-day exactly as typed;
// Cancel, Escape and the window frame hand back "" (the load is cancelled).

#include "fieldchecks/control_checks.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace kn {

class RcvDate final : public QDialog {
    Q_OBJECT
public:
    // dateRcv is the dialog's result (DateRcv); it outlives the dialog.
    explicit RcvDate(QString& dateRcv, QWidget* parent = nullptr);
    ~RcvDate() override;

    void reject() override;

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    void TxtDay_LostFocus() { leftBox(m_day); }
    void TxtMonth_LostFocus() { leftBox(m_month); }
    void TxtYear_LostFocus() { leftBox(m_year); }
    void leftBox(QLineEdit* box);
    void ButtonOK_Click();
    void ButtonCancel_Click() { reject(); }
    bool refuse(QLineEdit* box);

    QString& m_dateRcv;
    QLineEdit* m_day = nullptr;
    QLineEdit* m_month = nullptr;
    QLineEdit* m_year = nullptr;
    QPushButton* m_ok = nullptr;
    FieldCheckTable m_checks;
    bool m_refusing = false;  // a refusal is putting the focus back: leaving checks wait
};

} // namespace kn
