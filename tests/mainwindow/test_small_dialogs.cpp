/*
 * Tests the message list (ErrorMsg) and the about dialog (NaltAbout, AboutText). Saving the list
 * writes a report beside the working database named by gDBPath; the list closes on success and
 * stays open with its lines after a failure. The layout test checks that no list row is narrower
 * than its text. The about tests cover reading the description file, its line endings, the click
 * that closes the dialog, and the error text shown when the file is absent.
 */
#include "mainwindow/about_dlg.h"
#include "mainwindow/error_msg.h"
#include "mw_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kn;
using namespace kn::test;

using MessageListTest = MainWindowTest;
using AboutTest = MainWindowTest;

// The report takes the database's name with the extension .rpt, and an existing report is
// overwritten, not appended to. The clock is fixed through setClock, so the header time is exact.
// Every line ends in CRLF.
TEST_F(MessageListTest, SaveWritesTheReportBesideTheWorkingDatabaseAndCloses)
{
    gDBPath = path("notices.mdb");
    writeFile("notices.rpt", "an older report");
    ErrorMsg list;
    EXPECT_EQ(list.windowTitle(), "Messages");
    list.setClock([] { return kNow; });
    list.setLines({"Notice No: 2 is a potential target to the notice no : 1"});
    list.show();
    list.findChild<QPushButton*>("ButtonSave")->click();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(readFile(path("notices.rpt")),
              "Report created on 14/03/2025-09:26:53\r\n"
              "Processed by tester\r\n"
              "Notice No: 2 is a potential target to the notice no : 1\r\n");
}

// The folder does not exist, so the write fails. The one error box is answered by the script, and
// the list keeps its lines and stays shown.
TEST_F(MessageListTest, AReportThatCannotBeWrittenIsReportedAndTheListStaysOpen)
{
    gDBPath = path("missing-folder/notices.mdb");
    ErrorMsg list;
    list.setLines({"a line"});
    list.show();
    script.answerMessage();
    list.findChild<QPushButton*>("ButtonSave")->click();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith("Error "));
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.lines(), QStringList({"a line"}));
}

// The list's lines are laid out as rows of one size, so that a line added costs the same however
// long the list is: that size is the widest line's, wherever the widest line comes, and no line
// is cut short. After the list is emptied, the lines it then holds decide.
TEST_F(MessageListTest, EveryLineIsShownWhole)
{
    const QString wide = "Notice No: 7 could not be checked (Error 11 : database disk image is malformed "
                         "('/a/folder/with/a/rather/long/name/of/its/own/ZARNOKTL3.mdb'))";
    ErrorMsg list;
    list.show();
    auto* view = list.findChild<QListWidget*>("ListErrors");
    // The events are processed first so the view has laid out its rows. A row whose visual width
    // is less than its text's horizontal advance counts as cut.
    const auto cutLines = [view] {
        QCoreApplication::processEvents();
        QStringList cut;
        for (int i = 0; i < view->count(); ++i) {
            const QListWidgetItem* item = view->item(i);
            if (view->visualItemRect(item).width() < view->fontMetrics().horizontalAdvance(item->text()))
                cut << item->text();
        }
        return cut;
    };
    // The widest line comes second, not last, so the row size must follow the widest line wherever
    // it is.
    for (const QString& line : {QString("Notice No: 5 has no target"), wide, QString("Notice No: 9 target found"),
                                QString("DONE")})
        list.addLine(line);
    EXPECT_EQ(cutLines(), QStringList());

    list.clear();
    // After clear the widest line is now last and longer than before, so the row size must be
    // taken again from the new lines.
    list.setLines({"DONE", "Notice No: 12 has more than one target", wide + " and more"});
    EXPECT_EQ(cutLines(), QStringList());
}

TEST_F(AboutTest, ShowsEveryLineOfTheDescriptionAndClosesOnAClick)
{
    // The file mixes LF and CRLF endings. text() gives CRLF for each line, while the read-only box
    // shows LF without the final newline.
    const QString file = writeFile("about.txt", "Krem_Nalt\r\nline two\nline three\r\n");
    NaltAbout about(file);
    EXPECT_EQ(about.windowTitle(), "Krem_Nalt");
    EXPECT_EQ(about.text(), "Krem_Nalt\r\nline two\r\nline three\r\n");
    auto* box = about.findChild<QPlainTextEdit*>("TxtAbout");
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->toPlainText(), "Krem_Nalt\nline two\nline three");
    about.show();
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());

    // An empty description file gives empty text, not the error text.
    EXPECT_EQ(NaltAbout(writeFile("empty.txt", "")).text(), "");
}

TEST_F(AboutTest, AMissingDescriptionShowsTheErrorText)
{
    // Only the start is checked, since the text goes on after "(".
    const QString text = AboutText(path("Krem_NaltAbout.txt"));
    EXPECT_TRUE(text.startsWith("Error 2 : \n\rFile Krem_NaltAbout.txt containing short description "
                                "of the software was not found\r\n\r\nKrem_Nalt version 1.6.1 ("));
}

TEST_F(AboutTest, TheProgramsDescriptionIsBesideTheProgram)
{
    EXPECT_TRUE(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(kAboutFileName)));
}
