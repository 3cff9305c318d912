#include "mainwindow/error_msg.h"

#include "operations/operations.h"
#include "platform/dialogs.h"
#include "records/globals.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace kn {

namespace {

// The list lays its lines out as rows of one size, which it asks of one line only; without
// that it measured every line again at each layout, so that each line added cost as much as
// the whole list. The size answered is the widest line's, so that no line is cut short.
class WidestLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QPersistentModelIndex widest;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, widest.isValid() ? QModelIndex(widest) : index);
    }
};

} // namespace

ErrorMsg::ErrorMsg(QWidget* parent)
    : QDialog(parent), m_now([] { return QDateTime::currentDateTime(); }), m_paceMs([this] { return m_steady.elapsed(); })
{
    m_steady.start();
    setObjectName(QStringLiteral("ErrorMsg"));
    setWindowTitle(QStringLiteral("Messages"));
    resize(620, 360);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListErrors"));
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new WidestLineDelegate(m_list));
    connect(m_list->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { linesAdded(first, last); });
    connect(m_list->model(), &QAbstractItemModel::modelReset, this, &ErrorMsg::measureAllLines);
    connect(m_list->model(), &QAbstractItemModel::rowsRemoved, this, &ErrorMsg::measureAllLines);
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

// The widest line is followed as lines come, by its text's advance in the list's font.
void ErrorMsg::linesAdded(int first, int last)
{
    auto* delegate = static_cast<WidestLineDelegate*>(m_list->itemDelegate());
    const QFontMetrics metrics = m_list->fontMetrics();
    for (int row = first; row <= last; ++row) {
        const int advance = metrics.horizontalAdvance(m_list->item(row)->text());
        if (advance > m_widestAdvance) {
            m_widestAdvance = advance;
            delegate->widest = m_list->model()->index(row, 0);
        }
    }
}

void ErrorMsg::measureAllLines()
{
    m_widestAdvance = -1;
    static_cast<WidestLineDelegate*>(m_list->itemDelegate())->widest = QPersistentModelIndex();
    if (m_list->count() > 0)
        linesAdded(0, m_list->count() - 1);
}

void ErrorMsg::showLastLine()
{
    if (const int n = m_list->count(); n > 0) {
        m_list->setCurrentRow(n - 1);
        m_list->scrollToItem(m_list->item(n - 1));
    }
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_lastShown = m_paceMs();
}

void ErrorMsg::showLastLineWhenDue()
{
    if (m_paceMs() - m_lastShown >= kRepaintMs)
        showLastLine();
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
