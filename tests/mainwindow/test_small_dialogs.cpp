#include "mainwindow/about_dlg.h"
#include "mainwindow/error_msg.h"
#include "mw_fixture.h"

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

TEST_F(AboutTest, ShowsEveryLineOfTheDescriptionAndClosesOnAClick)
{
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

    EXPECT_EQ(NaltAbout(writeFile("empty.txt", "")).text(), "");
}

TEST_F(AboutTest, AMissingDescriptionShowsTheErrorText)
{
    const QString text = AboutText(path("Krem_NaltAbout.txt"));
    EXPECT_TRUE(text.startsWith("Error 2 : \n\rFile Krem_NaltAbout.txt containing short description "
                                "of the software was not found\r\n\r\nKrem_Nalt version 1.6.1 ("));
}

TEST_F(AboutTest, TheProgramsDescriptionIsBesideTheProgram)
{
    EXPECT_TRUE(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(kAboutFileName)));
}
