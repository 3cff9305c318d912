#pragma once
// The message list: the outcome of a load (or of a target check), one line each, which the
// operator reads and closes or saves as the report file beside the working database.
//
// A check fills it line by line while the operator watches: adding a line costs the same
// however long the list is (its lines are laid out as rows of one size, the widest line's), and
// the list is repainted at the pace a person can follow, not at each line.

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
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

    // While an operation fills the list: the last line selected and in view, and the list
    // repainted (the operator's input waits). showLastLineWhenDue does it only once kRepaintMs
    // have passed on the pace clock since it was last done, however many lines came meanwhile.
    static constexpr qint64 kRepaintMs = 100;
    void showLastLine();
    void showLastLineWhenDue();
    // Milliseconds on a clock that never goes back (tests drive it); a steady clock otherwise.
    void setPaceClock(std::function<qint64()> ms) { m_paceMs = std::move(ms); }

private:
    void ButtonClose_Click() { accept(); }
    void ButtonSave_Click();
    void linesAdded(int first, int last);
    void measureAllLines();

    QListWidget* m_list = nullptr;
    QLineEdit* m_count = nullptr;
    std::function<QDateTime()> m_now;
    QElapsedTimer m_steady;
    std::function<qint64()> m_paceMs;
    qint64 m_lastShown = 0;
    int m_widestAdvance = -1;  // the widest line's advance in the list's font (-1: no line)
};

} // namespace kn
