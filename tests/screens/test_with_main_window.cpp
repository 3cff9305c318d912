// A notice screen in the program: the sample notice file loaded through the main window, the
// file's first notice of a type opened from the grid, a box of it corrected and updated on its
// screen, and the corrected file written when the working database is closed, holding the
// correction and what the screen has no box for intact. What differs between the screens is the
// box corrected and what the corrected file then holds.

#include "database/notice_db.h"
#include "fieldchecks/messages.h"
#include "every_screen.h"
#include "fieldchecks/screen_registry.h"
#include "mainwindow/open_screen.h"
#include "operations/operations.h"
#include "screen_fixture.h"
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

#include <functional>
#include <memory>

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

// The program as at start-up, every screen registered, with the sample notice file loaded.
class MainWindowTestBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        ClearScreenFactories();
        RegisterEveryScreen();
        ASSERT_TRUE(dir.isValid());
        options.logPath = dir.filePath(QStringLiteral("krem-nalt.log"));
        window = std::make_unique<OpenScreen>(options);
    }
    void TearDown() override
    {
        window.reset();
        ClearScreenFactories();
        ResetGlobals();
    }

    // File > OpenTxt of the sample file (as edit changes it, when given), its date of receipt
    // typed.
    void loadSample(const std::function<QByteArray(QByteArray)>& edit = {})
    {
        const QString file = dir.filePath(QStringLiteral("notices.txt"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KN_SAMPLE_NOTICES), file));
        if (edit) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray edited = edit(f.readAll());
            f.close();
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(edited), edited.size());
        }
        ui.dialogs.answerOpenFile(file).answerModal([](QDialog& dlg) {
            QTest::keyClicks(dlg.findChild<QLineEdit*>(QStringLiteral("TxtDay")), QStringLiteral("7"));
            QTest::keyClicks(dlg.findChild<QLineEdit*>(QStringLiteral("TxtMonth")), QStringLiteral("3"));
            QTest::keyClicks(dlg.findChild<QLineEdit*>(QStringLiteral("TxtYear")), QStringLiteral("2025"));
            dlg.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        });
        ui.dialogs.answerModal([](QDialog& list) { list.reject(); });  // the load's message list
        window->findChild<QAction*>(QStringLiteral("mnuOpenTxt"))->trigger();
        ASSERT_TRUE(ui.dialogs.done());
    }

    // The grid row of the file's first notice of the type and intent (any intent when empty).
    int firstRowOf(const QString& type, const QString& intent = {})
    {
        QString db;
        EXPECT_TRUE(OpenDB(true, window->boundDatabase(), db));
        int row = -1;
        for (int i = 0; i < gKeys.size() && row < 0; ++i) {
            Notice n;
            ReadNtcFromDB(gKeys[i], n, db);
            if (n.notice_typ == type && (intent.isEmpty() || n.intent == intent))
                row = i;
        }
        CloseDB(db);
        return row;
    }

    // A double-click on the row: the screen it opens runs the script answered first.
    void doubleClick(int row)
    {
        auto* grid = window->findChild<QTableView*>(QStringLiteral("DBGridView"));
        emit grid->doubleClicked(grid->model()->index(row, 0));
    }

    // File > Close, the corrected file offered and taken; what it holds.
    QByteArray closeWithCorrectedFile()
    {
        const QString corrected = CorrectedFilePath(window->boundDatabase());
        ui.dialogs.answerMessage(MsgAnswer::Yes).answerMessage(MsgAnswer::Ok);
        window->findChild<QAction*>(QStringLiteral("mnuClose"))->trigger();
        QFile out(corrected);
        EXPECT_TRUE(out.open(QIODevice::ReadOnly)) << qPrintable(corrected);
        return out.readAll();
    }

    QTemporaryDir dir;
    Scripted ui;
    OpenScreen::Options options;
    std::unique_ptr<OpenScreen> window;
};

// The notice block of the corrected file from the first place that reads begin.
QByteArray NoticeOf(const QByteArray& file, const QByteArray& begin)
{
    const qsizetype at = file.indexOf(begin);
    EXPECT_GE(at, 0) << begin.constData();
    return at < 0 ? QByteArray() : file.mid(at, file.indexOf("</NOTICE>", at) - at);
}

class WithMainWindow : public MainWindowTestBase, public ::testing::WithParamInterface<MainWindowCase> {};

INSTANTIATE_TEST_SUITE_P(EachType, WithMainWindow, ::testing::ValuesIn(kCorrections), CaseName());

TEST_P(WithMainWindow, ACorrectionReachesTheCorrectedFile)
{
    const MainWindowCase& c = GetParam();
    const QString type = QLatin1String(c.name);
    loadSample();
    const int row = firstRowOf(type);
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
    doubleClick(row);
    ASSERT_TRUE(ui.dialogs.done());
    EXPECT_TRUE(window->correctionsPending());

    const QByteArray text = closeWithCorrectedFile();
    const QByteArray notice = NoticeOf(text, "t_notice_type=" + type.toLatin1());
    for (const char* line : c.written)
        EXPECT_TRUE(notice.contains(line)) << line << " in\n" << notice.constData();
    for (const char* old : c.gone)
        EXPECT_FALSE(text.contains(old)) << old;
}

// A power refused as its box is left for Wdraw reaches neither the store nor the corrected file:
// Update refuses it under Wdraw and under Mod alike, and the notice is stored and written once
// the box is corrected.
class RefusalWithMainWindow : public MainWindowTestBase {
protected:
    // Update on the screen, its question answered Yes: the messages met start as listed.
    void update(QDialog& screen, const QStringList& shown)
    {
        ui.dialogs.clearTranscript();
        ui.dialogs.answerMessage(MsgAnswer::Yes);  // the question
        if (shown.size() > 1)
            ui.ok();
        clickOn(screen, QStringLiteral("ButtonUpdate"));
        EXPECT_EQ(ui.messages().size(), shown.size()) << qPrintable(ui.messages().join(u'|'));
        for (qsizetype i = 0; i < std::min(shown.size(), ui.messages().size()); ++i)
            EXPECT_TRUE(ui.messages()[i].startsWith(shown[i])) << qPrintable(ui.messages()[i]);
    }
};

TEST_F(RefusalWithMainWindow, ARefusedValueLeftForAnIntentNeverReachesTheCorrectedFile)
{
    loadSample();
    const int row = firstRowOf(QStringLiteral("T12"), QStringLiteral("MODIFY"));
    ASSERT_GE(row, 0);
    const QString numerical = QLatin1String(kMsgNumerical);
    ui.dialogs.answerModal([&](QDialog& screen) {
        const auto click = [&](const char* name) { clickOn(screen, QLatin1String(name)); };
        const auto retype = [&](const char* name, const char* typed) {
            test::retype(screen, QLatin1String(name), QLatin1String(typed));
        };
        const QString question = UpdateQuestion(gZarnoKey);

        retype("pwrant", "abc");
        ui.ok();
        click("Int_Wdraw");
        ASSERT_EQ(ui.messages().size(), 1) << "told once: " << qPrintable(ui.messages().join(u'|'));
        EXPECT_TRUE(TellsTheWay(ui.messages()[0], numerical, QStringLiteral("pwrant")));
        update(screen, {question, numerical});
        EXPECT_TRUE(ui.messages().last().contains(QStringLiteral("choose Mod")));
        click("Int_Mod");
        update(screen, {question, numerical});
        EXPECT_EQ(widget(screen, QStringLiteral("pwrant")), screen.focusWidget());
        EXPECT_FALSE(gDBChanged);
        retype("pwrant", "7");
        update(screen, {question});
        EXPECT_TRUE(gDBChanged);
        click("ButtonCancel");
    });
    doubleClick(row);
    ASSERT_TRUE(ui.dialogs.done()) << ui.dialogs.pending();

    const QByteArray notice = NoticeOf(closeWithCorrectedFile(), "t_notice_type=T12\r\nt_action=MODIFY");
    EXPECT_TRUE(notice.contains("t_pwr_ant=7\r\n")) << notice.constData();
    EXPECT_FALSE(notice.contains("abc")) << notice.constData();
}

// The file's power, which its box refuses, typed back after another was stored and left for
// Wdraw: Update refuses it under Wdraw and under Mod, and the corrected file sends the power
// stored.
TEST_F(RefusalWithMainWindow, ARefusedFileValueTypedBackAfterAnUpdateNeverReachesTheCorrectedFile)
{
    const QByteArray begin = "t_notice_type=T12\r\nt_action=MODIFY";
    loadSample([&](QByteArray text) {
        const QByteArray power = "t_pwr_ant=5\r\n";
        const qsizetype at = text.indexOf(power, text.indexOf(begin));
        EXPECT_GE(at, 0);
        return text.replace(at, power.size(), "t_pwr_ant=abc\r\n");
    });
    const int row = firstRowOf(QStringLiteral("T12"), QStringLiteral("MODIFY"));
    ASSERT_GE(row, 0);
    const QString numerical = QLatin1String(kMsgNumerical);
    ui.dialogs.answerModal([&](QDialog& screen) {
        const auto click = [&](const char* name) { clickOn(screen, QLatin1String(name)); };
        const QString question = UpdateQuestion(gZarnoKey);
        const QString box = QStringLiteral("pwrant");
        EXPECT_EQ(qobject_cast<QLineEdit*>(widget(screen, box))->text(), QStringLiteral("abc"));

        retype(screen, box, QStringLiteral("12"));
        update(screen, {question});
        retype(screen, box, QStringLiteral("abc"));
        ui.dialogs.clearTranscript();
        ui.ok();
        click("Int_Wdraw");
        ASSERT_EQ(ui.messages().size(), 1) << "told once: " << qPrintable(ui.messages().join(u'|'));
        EXPECT_TRUE(TellsTheWay(ui.messages()[0], numerical, box));
        update(screen, {question, numerical});
        EXPECT_TRUE(ui.messages().last().contains(QStringLiteral("choose Mod")));
        click("Int_Mod");
        update(screen, {question, numerical});
        EXPECT_EQ(widget(screen, box), screen.focusWidget());
        click("ButtonCancel");
    });
    doubleClick(row);
    ASSERT_TRUE(ui.dialogs.done()) << ui.dialogs.pending();

    const QByteArray notice = NoticeOf(closeWithCorrectedFile(), begin);
    EXPECT_TRUE(notice.contains("t_action=MODIFY\r\n")) << notice.constData();
    EXPECT_TRUE(notice.contains("t_pwr_ant=12\r\n")) << notice.constData();
    EXPECT_FALSE(notice.contains("abc")) << notice.constData();
}

} // namespace
} // namespace kn::test
