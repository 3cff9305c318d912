#pragma once
// The wait box shown while the target indexes are built: a caption, two labels and the
// turning-book picture from the program folder. It takes no input and has no buttons; the
// operator cannot close it, its owner does (by destroying it).

#include <QDialog>

class QLabel;
class QMovie;

namespace kn {

class FrmWaiting final : public QDialog {
    Q_OBJECT
public:
    explicit FrmWaiting(QWidget* parent = nullptr);
    ~FrmWaiting() override;

    // Repaints the box now; the work that follows does not give the event loop a turn.
    void refresh();
    // The picture's path (empty when the file is missing: the box then shows no picture).
    QString picturePath() const { return m_picturePath; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QLabel* m_picture = nullptr;
    QMovie* m_movie = nullptr;
    QString m_picturePath;
};

} // namespace kn
