// Loads an electronic notice file through the main window as an operator does (OpenTxt, a date
// of reception, the message list closed), with the template, the about text and the picture
// found where the running program finds them. Run from an installed program's folder, it shows
// that the installed program finds its files and loads a file with them.
//
//   kn_install_check NOTICE_FILE DATA_FOLDER
//
// Every file must come from DATA_FOLDER. Prints what it found and loaded; exit status 0 when
// the file loaded with every notice listed, 1 otherwise.

#include "database/notice_db.h"
#include "mainwindow/about_dlg.h"
#include "mainwindow/open_screen.h"
#include "platform/paths.h"
#include "platform/scripted_dialogs.h"
#include "records/globals.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <cstdio>

namespace {

int gFailures = 0;

void fail(const QString& what)
{
    std::fprintf(stderr, "FAILED: %s\n", qPrintable(what));
    ++gFailures;
}

int noticesIn(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(f.readAll().count("<NOTICE>"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("krem-nalt"));
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: kn_install_check NOTICE_FILE DATA_FOLDER\n");
        return 2;
    }
    const QString noticeFile = QFileInfo(args[1]).absoluteFilePath();
    const QString dataFolder = QFileInfo(args[2]).canonicalFilePath();

    // Each shipped file is found in the installation's data folder.
    const QString files[] = {kn::MasterTemplatePath(),
                             kn::ProgramFile(QString::fromLatin1(kn::kAboutFileName)),
                             kn::ProgramFile(QStringLiteral("turnbook.gif"))};
    for (const QString& found : files) {
        const QFileInfo info(found);
        std::printf("found     %s\n", qPrintable(found));
        if (!info.exists() || info.canonicalPath() != dataFolder)
            fail(QStringLiteral("%1 is not in %2").arg(found, dataFolder));
    }

    kn::ResetGlobals();
    kn::ScriptedDialogs script;
    script.onUnexpected = [](const QString& what) { fail(QStringLiteral("unexpected dialog: ") + what); };
    kn::ScopedDialogs installed(script);
    int listed = -1;
    script.answerOpenFile(noticeFile)
        .answerModal([](QDialog& d) {
            QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("TxtDay")), QStringLiteral("14"));
            QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("TxtMonth")), QStringLiteral("3"));
            QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("TxtYear")), QStringLiteral("2025"));
            d.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        })
        .answerModal([&listed](QDialog& d) {  // the message list of the load
            listed = d.findChild<QWidget*>(QStringLiteral("ListErrors")) ? 1 : 0;
            d.findChild<QPushButton*>(QStringLiteral("ButtonClose"))->click();
        });

    kn::OpenScreen::Options options;
    options.logPath = QDir(QFileInfo(noticeFile).absolutePath()).filePath(QStringLiteral("krem-nalt.log"));
    kn::OpenScreen window(options);
    window.findChild<QAction*>(QStringLiteral("mnuOpenTxt"))->trigger();

    const int expected = noticesIn(noticeFile);
    const int rows = window.findChild<QTableView*>(QStringLiteral("DBGridView"))->model()->rowCount();
    // A notice is listed once per site point: count the notices, not the rows.
    const int notices = int(QSet<qint32>(kn::gKeys.begin(), kn::gKeys.begin() + kn::gKeyCount).size());
    std::printf("loaded    %s: %d notices in the file, %d listed on %d rows, working database %s\n",
                qPrintable(noticeFile), expected, notices, rows, qPrintable(window.boundDatabase()));
    if (!script.done())
        fail(QStringLiteral("the load did not ask for the date and show its message list"));
    if (listed != 1)
        fail(QStringLiteral("no message list after the load"));
    if (expected <= 0 || notices != expected || rows != kn::gKeyCount)
        fail(QStringLiteral("%1 notices in the file, %2 listed, %3 keys, %4 grid rows")
                 .arg(expected).arg(notices).arg(kn::gKeyCount).arg(rows));
    if (!QFileInfo::exists(window.boundDatabase()))
        fail(QStringLiteral("no working database at %1").arg(window.boundDatabase()));
    return gFailures == 0 ? 0 : 1;
}
