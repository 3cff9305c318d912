#include "mainwindow/error_msg.h"

#include "operations/operations.h"
#include "platform/dialogs.h"
#include "records/globals.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kn {

ErrorMsg::ErrorMsg(QWidget* parent) : QDialog(parent), m_now([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("ErrorMsg"));
    setWindowTitle(QStringLiteral("Messages"));
    resize(620, 360);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListErrors"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("ButtonClose"));
    m_count = new QLineEdit(this);
    m_count->setObjectName(QStringLiteral("TxtNbNtcs"));
    m_count->setReadOnly(true);  // only the target check writes its count line here
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("ButtonSave"));
    for (QPushButton* b : {close, save})
        b->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(close);
    bottom->addWidget(m_count, 1);
    bottom->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    setTabOrder(m_list, close);
    setTabOrder(close, m_count);
    setTabOrder(m_count, save);

    connect(close, &QPushButton::clicked, this, &ErrorMsg::ButtonClose_Click);
    connect(save, &QPushButton::clicked, this, &ErrorMsg::ButtonSave_Click);
}

void ErrorMsg::setLines(const QStringList& lines)
{
    m_list->clear();
    m_list->addItems(lines);
}

void ErrorMsg::addLine(const QString& line)
{
    m_list->addItem(line);
}

void ErrorMsg::clear()
{
    m_list->clear();
}

QStringList ErrorMsg::lines() const
{
    QStringList out;
    out.reserve(m_list->count());
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

void ErrorMsg::ButtonSave_Click()
{
    const QString error = WriteReportFile(ReportFilePath(gDBPath), lines(), m_now());
    if (!error.isEmpty()) {
        // Nothing is lost: the list stays open for another try.
        dialogs().message(QString::fromLatin1(kProgramTitle), error);
        return;
    }
    accept();
}

} // namespace kn
