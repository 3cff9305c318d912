// The T14 screen in the program: the sample notice file loaded through the main window, its
// T14 notice opened from the grid, corrected and updated on the screen, and the corrected file
// written when the working database is closed, with what the screen has no box for intact.

#include "database/notice_db.h"
#include "fieldchecks/screen_registry.h"
#include "mainwindow/open_screen.h"
#include "operations/operations.h"
#include "screen_test_support.h"
#include "screens/common/limited_line_edit.h"
#include "screens/t14/t14_screen.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace kn::test {
namespace {

TEST(T14WithMainWindow, ACorrectionReachesTheCorrectedFile)
{
    ResetGlobals();
    ClearScreenFactories();
    RegisterT14Screen();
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

    // The grid row of the file's T14 notice.
    int row = -1;
    {
        QString db;
        ASSERT_TRUE(OpenDB(true, window.boundDatabase(), db));
        for (int i = 0; i < gKeys.size() && row < 0; ++i) {
            Notice n;
            ReadNtcFromDB(gKeys[i], n, db);
            if (n.notice_typ == u"T14")
                row = i;
        }
        CloseDB(db);
    }
    ASSERT_GE(row, 0);

    ui.dialogs.answerModal([](QDialog& screen) {
        EXPECT_EQ(screen.objectName(), QStringLiteral("T14Screen"));
        auto* zone = screen.findChild<LimitedLineEdit*>(QStringLiteral("zoneID"));
        EXPECT_EQ(zone->text(), QStringLiteral("XYZ"));
        zone->setFocus();
        QTest::keyClick(zone, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(zone, QStringLiteral("ABC"));
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("ButtonUpdate")), Qt::LeftButton);
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("ButtonCancel")), Qt::LeftButton);
    });
    ui.dialogs.answerMessage(MsgAnswer::Yes);  // the Update question
    auto* grid = window.findChild<QTableView*>(QStringLiteral("DBGridView"));
    emit grid->doubleClicked(grid->model()->index(row, 0));
    ASSERT_TRUE(ui.dialogs.done());
    EXPECT_TRUE(window.correctionsPending());

    const QString corrected = CorrectedFilePath(window.boundDatabase());
    ui.dialogs.answerMessage(MsgAnswer::Yes).answerMessage(MsgAnswer::Ok);
    window.findChild<QAction*>(QStringLiteral("mnuClose"))->trigger();
    QFile out(corrected);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << qPrintable(corrected);
    const QByteArray text = out.readAll();
    const qsizetype at = text.indexOf("t_notice_type=T14");
    ASSERT_GE(at, 0);
    const QByteArray notice = text.mid(at, text.indexOf("</NOTICE>", at) - at);
    EXPECT_TRUE(notice.contains("t_zone_id=ABC")) << notice.constData();
    // The antenna's directivity, polarisation and receiving station have no box on this screen.
    EXPECT_TRUE(notice.contains("t_ant_dir=ND")) << notice.constData();
    EXPECT_TRUE(notice.contains("t_polar=V")) << notice.constData();
    EXPECT_TRUE(notice.contains("t_radius=25")) << notice.constData();
    ClearScreenFactories();
    ResetGlobals();
}

} // namespace
} // namespace kn::test
