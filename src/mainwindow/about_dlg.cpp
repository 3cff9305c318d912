/*
 * Builds the about text from the description file, or a failure text ending in the version line,
 * and shows it in a read-only box filling the dialog. The constructor makes the dialog filter the
 * box's viewport before Form_Load fills it, and a mouse release there accepts the dialog.
 */
#include "mainwindow/about_dlg.h"

#include "operations/app_info.h"
#include "operations/text_files.h"
#include "platform/dialogs.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kn {

QString AboutText(const QString& path)
{
    const TextRead read = ReadTextLines(path);
    if (!read.ok) {
        // The break after the number is LF then CR, not CR LF: Form_Load turns each of the two
        // into its own line break, so it shows as an empty line.
        return QStringLiteral("Error %1 : \n\r").arg(read.errorNumber)
               + QStringLiteral("File Krem_NaltAbout.txt containing short description of the "
                                "software was not found\r\n\r\n")
               + VersionLine();
    }
    QString text;
    for (const QString& line : read.lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

NaltAbout::NaltAbout(const QString& aboutFilePath, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NaltAbout"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    resize(480, 320);

    m_box = new QPlainTextEdit(this);
    m_box->setObjectName(QStringLiteral("TxtAbout"));
    m_box->setReadOnly(true);
    m_box->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);

    Form_Load(aboutFilePath);
}

void NaltAbout::Form_Load(const QString& aboutFilePath)
{
    m_text = AboutText(aboutFilePath);
    // The box separates lines itself; a CR left in would show as a stray mark.
    QString shown = m_text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one trailing break is dropped, the CR LF added after the last line, which by now is a
    // single LF.
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    m_box->setPlainText(shown);
}

bool NaltAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box->viewport() && event->type() == QEvent::MouseButtonRelease) {
        TxtAbout_Click();
        // The release is consumed here, so the box does not also act on it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kn
