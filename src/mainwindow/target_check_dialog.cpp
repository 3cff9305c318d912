/*
 * Shows one line edit for an index number next to an OK button. OK takes the number the text
 * begins with through LeadingInt32. When it fits, OK writes it through the caller's reference and
 * accepts the dialog. When it does not fit, OK beeps, shows a message under the program's title
 * and puts the focus back in the field, so the dialog stays open.
 */
#include "mainwindow/target_check_dialog.h"

#include "platform/dialogs.h"
#include "records/leading_number.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kn {

SelectIndexDlg::SelectIndexDlg(qint32& selectIndex, QWidget* parent)
    : QDialog(parent), m_selectIndex(selectIndex)
{
    setObjectName(QStringLiteral("SelectIndexDlg"));
    setWindowTitle(QStringLiteral("Select Index"));

    auto* label = new QLabel(QStringLiteral("Index number"), this);
    label->setObjectName(QStringLiteral("LblIndexNo"));
    m_index = new QLineEdit(this);
    m_index->setObjectName(QStringLiteral("TxtIndex"));
    label->setBuddy(m_index);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // As the default button, OK is what Enter in the line edit presses.
    ok->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_index, 0, 1);
    layout->addWidget(ok, 0, 2);
    setTabOrder(m_index, ok);

    connect(ok, &QPushButton::clicked, this, &SelectIndexDlg::OKButton_Click);
}

SelectIndexDlg::~SelectIndexDlg() = default;

void SelectIndexDlg::OKButton_Click()
{
    const std::optional<qint32> key = LeadingInt32(m_index->text());
    if (!key) {
        dialogs().beep();
        dialogs().message(QString::fromLatin1(kProgramTitle), QStringLiteral("The index number %1 is too large").arg(m_index->text()));
        m_index->setFocus();
        return;
    }
    // The caller's variable is written only here, so a refused entry leaves the value from the
    // previous showing untouched.
    m_selectIndex = *key;
    accept();
}

} // namespace kn
