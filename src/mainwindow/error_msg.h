#pragma once
// The message list: the outcome of a load (or of a target check), one line each, which the
// operator reads and closes or saves as the report file beside the working database.

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kn {

class ErrorMsg final : public QDialog {
    Q_OBJECT
public:
    explicit ErrorMsg(QWidget* parent = nullptr);

    // The list's lines (ListErrors).
    void setLines(const QStringList& lines);
    void addLine(const QString& line);
    void clear();
    QStringList lines() const;

    // The clock of the report's first line (tests fix it).
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

private:
    void ButtonClose_Click() { accept(); }
    void ButtonSave_Click();

    QListWidget* m_list = nullptr;
    QLineEdit* m_count = nullptr;
    std::function<QDateTime()> m_now;
};

} // namespace kn
