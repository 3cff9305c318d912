// The T11 screen in the program: the sample notice file loaded through the main window, a T11
// notice opened from the grid, corrected and updated on the screen, and the corrected file
// written when the working database is closed.

#include "fieldchecks/screen_registry.h"
#include "mainwindow/open_screen.h"
#include "operations/operations.h"
#include "screen_test_support.h"
#include "screens/common/limited_line_edit.h"
#include "screens/t11/t11_screen.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace kn::test {
namespace {

TEST(T11WithMainWindow, ACorrectionReachesTheCorrectedFile)
{
    ResetGlobals();
    ClearScreenFactories();
    RegisterT11Screen();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("notices.txt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KN_SAMPLE_NOTICES), file));
    Scripted ui;
    OpenScreen::Options options;
    options.logPath = dir.filePath(QStringLiteral("krem-nalt.log"));
    OpenScreen window(options);

    ui.dialogs.answerOpenFile(file).answerModal([](QDialog& dlg) {
        QTest::keyClicks(dlg.findChild<QLineEdit*>(QStringLiteral("TxtDay")), QStringLiteral("7"));
        QTest::keyClicks(dlg.findChild<QLineEdit*>(QStringLiteral("TxtMonth")), QStringLiteral("3"));
        QTest::keyClicks(dlg.findChild<QLineEdit*>(QStringLiteral("TxtYear")), QStringLiteral("2025"));
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
    });
    ui.dialogs.answerModal([](QDialog& list) { list.reject(); });  // the load's message list
    window.findChild<QAction*>(QStringLiteral("mnuOpenTxt"))->trigger();
    ASSERT_TRUE(ui.dialogs.done());

    // The first notice of the file is a T11 notice: correct its station identification.
    ui.dialogs.answerModal([](QDialog& screen) {
        EXPECT_EQ(screen.objectName(), QStringLiteral("T11Screen"));
        auto* id = screen.findChild<LimitedLineEdit*>(QStringLiteral("stateID"));
        EXPECT_EQ(id->text(), QStringLiteral("ST-101"));
        id->setFocus();
        QTest::keyClick(id, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(id, QStringLiteral("ST-999"));
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("ButtonUpdate")), Qt::LeftButton);
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("ButtonCancel")), Qt::LeftButton);
    });
    ui.dialogs.answerMessage(MsgAnswer::Yes);  // the Update question
    auto* grid = window.findChild<QTableView*>(QStringLiteral("DBGridView"));
    emit grid->doubleClicked(grid->model()->index(0, 0));
    ASSERT_TRUE(ui.dialogs.done());
    EXPECT_TRUE(window.correctionsPending());

    const QString corrected = CorrectedFilePath(window.boundDatabase());
    ui.dialogs.answerMessage(MsgAnswer::Yes).answerMessage(MsgAnswer::Ok);
    window.findChild<QAction*>(QStringLiteral("mnuClose"))->trigger();
    QFile out(corrected);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << qPrintable(corrected);
    const QByteArray text = out.readAll();
    EXPECT_TRUE(text.contains("ST-999"));
    EXPECT_FALSE(text.contains("ST-101"));
    ClearScreenFactories();
    ResetGlobals();
}

} // namespace
} // namespace kn::test
