// A notice screen in the program: the sample notice file loaded through the main window, the
// file's first notice of a type opened from the grid, a box of it corrected and updated on its
// screen, and the corrected file written when the working database is closed, holding the
// correction and what the screen has no box for intact. What differs between the screens is the
// box corrected and what the corrected file then holds.

#include "database/notice_db.h"
#include "every_screen.h"
#include "fieldchecks/screen_registry.h"
#include "mainwindow/open_screen.h"
#include "operations/operations.h"
#include "screen_test_support.h"
#include "screens/common/limited_line_edit.h"
#include "support/case_name.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace kn::test {
namespace {

struct MainWindowCase {
    const char* name;   // the notice type
    const char* box;    // the box corrected
    const char* shown;  // what it shows of the file
    const char* typed;
    QList<const char*> written;  // what the corrected notice holds
    QList<const char*> gone;     // what the corrected file holds nowhere
};

// A failing case names its screen.
void PrintTo(const MainWindowCase& c, std::ostream* os)
{
    *os << c.name;
}

const MainWindowCase kCorrections[] = {
    {"T11", "stateID", "ST-101", "ST-999", {"ST-999"}, {"ST-101"}},
    // The antenna's directivity, polarisation and receiving station have no box on the T14 screen.
    {"T14", "zoneID", "XYZ", "ABC", {"t_zone_id=ABC", "t_ant_dir=ND", "t_polar=V", "t_radius=25"}, {}},
};

// Every screen registered, as at start-up.
class WithMainWindow : public ::testing::TestWithParam<MainWindowCase> {
protected:
    void SetUp() override
    {
        ResetGlobals();
        ClearScreenFactories();
        RegisterEveryScreen();
    }
    void TearDown() override
    {
        ClearScreenFactories();
        ResetGlobals();
    }
};

INSTANTIATE_TEST_SUITE_P(EachType, WithMainWindow, ::testing::ValuesIn(kCorrections), CaseName());

TEST_P(WithMainWindow, ACorrectionReachesTheCorrectedFile)
{
    const MainWindowCase& c = GetParam();
    const QString type = QLatin1String(c.name);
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

    // The grid row of the file's first notice of the type.
    int row = -1;
    {
        QString db;
        ASSERT_TRUE(OpenDB(true, window.boundDatabase(), db));
        for (int i = 0; i < gKeys.size() && row < 0; ++i) {
            Notice n;
            ReadNtcFromDB(gKeys[i], n, db);
            if (n.notice_typ == type)
                row = i;
        }
        CloseDB(db);
    }
    ASSERT_GE(row, 0);

    ui.dialogs.answerModal([&](QDialog& screen) {
        EXPECT_EQ(screen.objectName(), type + QStringLiteral("Screen"));
        auto* box = screen.findChild<LimitedLineEdit*>(QLatin1String(c.box));
        ASSERT_NE(box, nullptr) << c.box;
        EXPECT_EQ(box->text(), QLatin1String(c.shown));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QLatin1String(c.typed));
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
    const qsizetype at = text.indexOf("t_notice_type=" + type.toLatin1());
    ASSERT_GE(at, 0);
    const QByteArray notice = text.mid(at, text.indexOf("</NOTICE>", at) - at);
    for (const char* line : c.written)
        EXPECT_TRUE(notice.contains(line)) << line << " in\n" << notice.constData();
    for (const char* old : c.gone)
        EXPECT_FALSE(text.contains(old)) << old;
}

} // namespace
} // namespace kn::test
