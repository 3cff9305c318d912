#include "mainwindow/rcv_date.h"

#include "fieldchecks/field_checks.h"
#include "fieldchecks/messages.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kn {

namespace {
const char kMsgYearRange[] = "Invalid year in date of bringing to use (2c)";
const char kMsgEnterDate[] = "Please enter the date of reception";
const char kMsgNotADate[] = "The date of reception is not a valid date";

QLineEdit* makeBox(QWidget* parent, const char* name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    box->setFixedWidth(maxLength == 4 ? 56 : 36);
    return box;
}

QLabel* makeLabel(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

RcvDate::RcvDate(QString& dateRcv, QWidget* parent) : QDialog(parent), m_dateRcv(dateRcv)
{
    setObjectName(QStringLiteral("RcvDate"));
    setWindowTitle(QStringLiteral("Received Date"));

    m_day = makeBox(this, "TxtDay", 2);
    m_month = makeBox(this, "TxtMonth", 2);
    m_year = makeBox(this, "TxtYear", 4);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Enter confirms: OK is the default button, whichever box has the focus. OK checks every
    // box itself, so a value typed last is checked although its box was never left.
    for (QPushButton* b : {m_ok, cancel})
        b->setAutoDefault(false);
    m_ok->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(makeLabel(this, "LabeDay", "dd"), 0, 0);
    fields->addWidget(makeLabel(this, "LabelMonth", "mm"), 0, 1);
    fields->addWidget(makeLabel(this, "LabelYY", "yyyy"), 0, 2);
    fields->addWidget(m_day, 1, 0);
    fields->addWidget(m_month, 1, 1);
    fields->addWidget(m_year, 1, 2);
    fields->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeLabel(this, "LabelDateRcv", "Date of Receipt"));
    layout->addLayout(fields);
    layout->addLayout(buttons);

    setTabOrder(m_day, m_month);
    setTabOrder(m_month, m_year);
    setTabOrder(m_year, m_ok);
    setTabOrder(m_ok, cancel);
    m_day->setFocus();

    m_checks.add(m_day->objectName(), {NumberTest(IsValidDay), MessageStyle::Language,
                                       QString::fromLatin1(kMsgDayRange)});
    m_checks.add(m_month->objectName(), {NumberTest(IsValidMonth), MessageStyle::Language,
                                         QString::fromLatin1(kMsgMonthRange)});
    m_checks.add(m_year->objectName(),
                 {[](const QString& text) { return text.size() == 4; }, MessageStyle::Language,
                  QString::fromLatin1(kMsgYearFormat)});
    m_checks.add(m_year->objectName(), {NumberTest(IsValidYear), MessageStyle::LanguageTitle,
                                        QString::fromLatin1(kMsgYearRange)});

    connect(qApp, &QApplication::focusChanged, this, &RcvDate::onFocusChanged);
    connect(m_ok, &QPushButton::clicked, this, &RcvDate::ButtonOK_Click);
    connect(cancel, &QPushButton::clicked, this, &RcvDate::ButtonCancel_Click);
}

RcvDate::~RcvDate()
{
    // The boxes lose the focus while the base class destroys them: no check may run then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void RcvDate::onFocusChanged(QWidget* old, QWidget* now)
{
    // Only a move from one of the boxes to another control of this dialog is a leave; the
    // focus going to a message box or another window is not.
    if (m_refusing || !now || (now != this && !isAncestorOf(now)))
        return;
    if (old == m_day)
        TxtDay_LostFocus();
    else if (old == m_month)
        TxtMonth_LostFocus();
    else if (old == m_year)
        TxtYear_LostFocus();
}

bool RcvDate::refuse(QLineEdit* box)
{
    m_refusing = true;
    const bool passed = m_checks.check(*box);
    if (!passed)
        box->setFocus();
    m_refusing = false;
    return passed;
}

void RcvDate::leftBox(QLineEdit* box)
{
    refuse(box);
    // OK follows the box left last: enabled when it holds text.
    m_ok->setEnabled(!box->text().isEmpty());
}

void RcvDate::ButtonOK_Click()
{
    if (m_day->text().isEmpty() && m_month->text().isEmpty() && m_year->text().isEmpty()) {
        PlainMessage(QString::fromLatin1(kMsgEnterDate));
        return;
    }
    // Only a whole, valid date is taken: each part must be there and pass its check, and
    // the three must make a day of the calendar.
    auto refuseWith = [this](QLineEdit* box, const char* text) {
        m_refusing = true;
        dialogs().beep();
        PlainMessage(QString::fromLatin1(text));
        box->setFocus();
        m_refusing = false;
    };
    int part[3] = {};
    int i = 0;
    for (QLineEdit* box : {m_day, m_month, m_year}) {
        if (box->text().isEmpty()) {
            refuseWith(box, kMsgEnterDate);
            return;
        }
        if (!refuse(box))
            return;
        bool digits = false;
        part[i++] = box->text().toInt(&digits);
        if (!digits || box->text().startsWith(QLatin1Char('+'))) {
            refuseWith(box, kMsgNotADate);
            return;
        }
    }
    if (!QDate(part[2], part[1], part[0]).isValid()) {
        refuseWith(m_day, kMsgNotADate);
        return;
    }
    m_dateRcv = m_year->text() + QLatin1Char('-') + m_month->text() + QLatin1Char('-') + m_day->text();
    accept();
}

void RcvDate::reject()
{
    m_dateRcv.clear();
    QDialog::reject();
}

} // namespace kn
