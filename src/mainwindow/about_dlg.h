#pragma once
// The about box: the program's description, read from Krem_NaltAbout.txt in the program's
// folder, in one read-only text box; a click into the text closes it.

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace kn {

inline constexpr char kAboutFileName[] = "Krem_NaltAbout.txt";

// The text the about box shows for the file at path: every line followed by CR LF; when the
// file cannot be read, "Error N : " LF CR, the not-found sentence, CR LF CR LF and the
// version line, N being the system's error number for the failure.
QString AboutText(const QString& path);

class NaltAbout final : public QDialog {
    Q_OBJECT
public:
    NaltAbout(const QString& aboutFilePath, QWidget* parent = nullptr);
    // The text as built, CR LF line ends included.
    const QString& text() const { return m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load(const QString& aboutFilePath);
    void TxtAbout_Click() { accept(); }

    QString m_text;
    QPlainTextEdit* m_box = nullptr;
};

} // namespace kn
