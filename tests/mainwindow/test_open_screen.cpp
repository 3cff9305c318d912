#include "database/notice_db.h"
#include "load_test_support.h"
#include "mainwindow/open_screen.h"
#include "operations/operations.h"
#include "mw_fixture.h"
#include "notice_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace kn;
using namespace kn::test;

namespace {

const char kOpenLine[] = "14/03/2025 -  09:26:53 Nalt(1.6.1) Successful OPEN   by tester\r\n";
const char kExitLine[] = "14/03/2025 -  09:26:53 Nalt. Successful EXIT   by tester\r\n";
const char kUnloadLine[] = "14/03/2025 -  09:26:53 Nalt. Successful UNLOAD by tester\r\n";
const char kOffer[] = "message: Save to electronic file | Do you want to save changes to an electronic (*.upd) file? ";

class OpenScreenTest : public MainWindowTest {
protected:
    OpenScreenTest() : options(windowOptions()) {}

    OpenScreen& window()
    {
        if (!m_window)
            m_window = std::make_unique<OpenScreen>(options);
        return *m_window;
    }
    QAction* action(const char* name) { return window().findChild<QAction*>(name); }
    void trigger(const char* name) { action(name)->trigger(); }
    // Whether the menu of that name takes a click, as the operator finds it.
    bool menuOn(const char* name) { return window().findChild<QMenu*>(name)->menuAction()->isEnabled(); }
    template <typename T>
    T* child(const char* name) { return window().findChild<T*>(name); }
    QTableView* grid() { return child<QTableView>("DBGridView"); }
    QStringList column(int c)
    {
        QStringList out;
        QAbstractItemModel* m = grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }
    QString log() { return QString::fromLatin1(readFile(options.logPath)); }

    // The message list shown after a load: its lines are kept, then it is closed.
    ScriptedDialogs::ModalScript readList()
    {
        return [this](QDialog& dlg) {
            EXPECT_EQ(dlg.objectName(), "ErrorMsg");
            shownList = dlg.findChild<QListWidget*>("ListErrors")->count();
            dlg.findChild<QPushButton*>("ButtonClose")->click();
        };
    }

    // Opens the three-notice file through the menu, as an operator does.
    void loadThreeNotices()
    {
        const QString file = writeFile("notices.txt", kThreeNotices);
        script.answerOpenFile(file).answerModal(giveDate("7", "3", "2025")).answerModal(readList());
        trigger("mnuOpenTxt");
        ASSERT_TRUE(script.done());
    }

    QList<qint32> keysInGrid()
    {
        QList<qint32> keys;
        for (const QString& k : column(0))
            keys << k.toInt();
        return keys;
    }

    // A notice screen stand-in for type: its modal script runs `visit`, then closes it.
    void registerScreen(const QString& type)
    {
        RegisterScreenFactory(type, [type](QWidget* parent) -> QDialog* {
            auto* d = new QDialog(parent);
            d->setObjectName(type + QStringLiteral("Screen"));
            return d;
        });
    }
    void visitScreen(std::function<void(QDialog&)> visit)
    {
        script.answerModal([visit](QDialog& d) {
            if (visit)
                visit(d);
            d.reject();
        });
    }
    void doubleClickRow(int row)
    {
        emit grid()->doubleClicked(grid()->model()->index(row, 0));
    }
    // Loads the file and corrects its first notice on a (stand-in) T11 screen.
    void correctFirstNotice()
    {
        registerScreen("T11");
        loadThreeNotices();
        visitScreen([](QDialog&) { gDBChanged = true; });
        doubleClickRow(0);
    }
    // Removes a stored notice, as a screen's Delete does.
    static void removeStored(const QString& dbPath, qint32 key)
    {
        QString db, ws;
        ASSERT_TRUE(OpenDB(false, dbPath, db));
        OpenWS(ws);
        EXPECT_TRUE(RemoveNtcFromDB(key, ws, db));
        CloseWS(ws);
        CloseDB(db);
    }

    OpenScreen::Options options;
    int shownList = -1;

private:
    std::unique_ptr<OpenScreen> m_window;
};

} // namespace

TEST_F(OpenScreenTest, StartsWithNothingBoundAndLogsTheStart)
{
    OpenScreen& w = window();
    EXPECT_EQ(w.windowTitle(), "Krem_Nalt");
    EXPECT_EQ(w.objectName(), "OpenScreen");
    for (const char* name : {"txtFileName", "LblLoadDB", "LblCount"})
        EXPECT_TRUE(child<QWidget>(name)->isHidden()) << name;
    EXPECT_TRUE(grid()->isHidden());
    EXPECT_TRUE(w.boundDatabase().isEmpty());
    EXPECT_TRUE(action("mnuSortIndex")->isChecked());
    EXPECT_FALSE(action("mnuSortAdmFreq")->isChecked());
    EXPECT_EQ(log(), kOpenLine);

    // Menu bar order and captions.
    QStringList bar;
    for (QAction* a : w.menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, QStringList({"File", "Notice", "Database", "Tools", "&About", "Exit"}));
    EXPECT_EQ(action("mnuOpenTxt")->shortcut(), QKeySequence("Ctrl+T"));
    EXPECT_EQ(action("mnuOpenMDB")->shortcut(), QKeySequence("Ctrl+M"));
    EXPECT_EQ(action("mnuLink")->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(action("mnuFilter")->shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_EQ(action("mnuOneSuppress")->text(), "One notice ");
}

TEST_F(OpenScreenTest, ExitLogsExitThenUnloadTheFrameOnlyUnload)
{
    trigger("mnuFileExit");
    EXPECT_EQ(log(), QString(kOpenLine) + kExitLine + kUnloadLine);
    EXPECT_FALSE(window().isVisible());

    QFile::remove(options.logPath);
    OpenScreen second(options);
    second.close();
    EXPECT_EQ(log(), QString(kOpenLine) + kUnloadLine);
}

TEST_F(OpenScreenTest, ALogThatCannotBeWrittenCostsOnlyItsLine)
{
    options.logPath = path("no-such-folder/krem-nalt.log");
    trigger("mnuFileExit");
    EXPECT_FALSE(QFile::exists(options.logPath));
    EXPECT_TRUE(script.transcript().isEmpty());
}

TEST_F(OpenScreenTest, OpeningANoticeFileLoadsListsAndShowsTheMessages)
{
    loadThreeNotices();
    OpenScreen& w = window();
    const QString db = path("notices.mdb");
    EXPECT_EQ(w.boundDatabase(), db);
    EXPECT_EQ(gDBPath, db);
    EXPECT_EQ(child<QLineEdit>("txtFileName")->text(), "WORKING DATABASE : " + db);
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_EQ(child<QLabel>("LblCount")->text(), "3 record(s)");
    EXPECT_EQ(gKeyCount, 3);
    EXPECT_EQ(grid()->currentIndex().row(), 0);  // the first notice is the current one
    EXPECT_EQ(shownList, 1);
    EXPECT_EQ(w.listErrors(), QStringList({PotentialTargetLine(2, gKeys[0])}));
    EXPECT_EQ(w.dateRcv(), "2025-3-7");
    EXPECT_TRUE(menuOn("mnuDB"));
    EXPECT_TRUE(menuOn("mnuTools"));
    EXPECT_FALSE(menuOn("mnuNtc"));
    // The grid: its columns named after the fields, the key first, numbers as plain text.
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(), "zarnokey");
    EXPECT_EQ(grid()->model()->headerData(18, Qt::Horizontal).toString(), "lat_ns");
    EXPECT_EQ(column(4), QStringList({"7450.5", "7450.5", "162.45"}));
    EXPECT_EQ(column(6), QStringList({"T11", "T11", "T12"}));
    EXPECT_EQ(script.transcript().filter("openFile").first(),
              "openFile: Open | Text Files (*.txt *.TXT);;Updated Files (*.upd *.UPD) | ");

    // Choosing no other file leaves the listing as it was.
    script.answerOpenFile(std::nullopt);
    trigger("mnuOpenTxt");
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_EQ(grid()->model()->rowCount(), 3);
    EXPECT_EQ(child<QLabel>("LblCount")->text(), "3 record(s)");
    EXPECT_FALSE(child<QLabel>("LblCount")->isHidden());
}

TEST_F(OpenScreenTest, CancellingTheFileOrTheDateDialogLoadsNothing)
{
    script.answerOpenFile(std::nullopt);
    trigger("mnuOpenTxt");
    EXPECT_TRUE(child<QWidget>("txtFileName")->isHidden());
    EXPECT_FALSE(menuOn("mnuDB"));

    const QString file = writeFile("notices.txt", kThreeNotices);
    // Cancel, then the window frame: each time nothing is created.
    for (auto close : {+[](QDialog& d) { d.findChild<QPushButton*>("ButtonCancel")->click(); },
                       +[](QDialog& d) { d.close(); }}) {
        script.answerOpenFile(file).answerModal(close);
        trigger("mnuOpenTxt");
        EXPECT_TRUE(child<QWidget>("txtFileName")->isHidden());
        EXPECT_TRUE(grid()->isHidden());
        EXPECT_FALSE(QFile::exists(path("notices.mdb")));
        EXPECT_EQ(window().dateRcv(), "");
    }
    // The dialog offers the file chosen last.
    script.answerOpenFile(std::nullopt);
    trigger("mnuOpenMDB");
    EXPECT_TRUE(script.transcript().last().endsWith(" | " + file));
    EXPECT_TRUE(script.done());
}

TEST_F(OpenScreenTest, AMissingTemplateStopsTheCommand)
{
    options.templatePath = path("MasterKTL_XAV.mdb");
    const QString file = writeFile("notices.txt", kThreeNotices);
    script.answerOpenFile(file).answerMessage();
    trigger("mnuOpenTxt");
    EXPECT_EQ(script.messages(), QStringList({"Error 2 : \n\rMasterKTL_XAV.mdb file not found"}));
    EXPECT_FALSE(QFile::exists(path("notices.mdb")));
}

// The working database is made beside the chosen file, never from a cut of its folder, and
// never over the chosen file itself; a template copy that fails loads nothing.
TEST_F(OpenScreenTest, TheWorkingDatabaseIsNeverMadeOverAnotherFile)
{
    const QString mdb = writeFile("old.mdb", "keep me");
    script.answerOpenFile(mdb).answerModal(giveDate("7", "3", "2025")).answerMessage();
    trigger("mnuOpenTxt");
    EXPECT_EQ(readFile(mdb), "keep me");
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith("No working database can be made for "));

    QDir(dir.path()).mkpath("j.doe");
    const QString dotted = writeFile("j.doe/n.txt", kThreeNotices);
    const QString outside = writeFile("j.mdb", "not mine");
    script.answerOpenFile(dotted).answerModal(giveDate("7", "3", "2025")).answerModal(readList());
    trigger("mnuOpenTxt");
    EXPECT_EQ(readFile(outside), "not mine");
    EXPECT_EQ(window().boundDatabase(), path("j.doe/n.mdb"));

    // A folder in the way of the working database: the copy fails, nothing is loaded.
    QDir(dir.path()).mkpath("blocked.mdb");
    const QString blocked = writeFile("blocked.txt", kThreeNotices);
    script.answerOpenFile(blocked).answerModal(giveDate("7", "3", "2025")).answerMessage();
    trigger("mnuOpenTxt");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(window().boundDatabase(), path("j.doe/n.mdb"));
    EXPECT_TRUE(grid()->isHidden());
}

TEST_F(OpenScreenTest, FilterAndSortRelistTheNotices)
{
    loadThreeNotices();
    const QList<qint32> all = keysInGrid();

    script.answerModal([](QDialog& d) {
        d.findChild<QCheckBox*>("ChkT12")->click();
        d.findChild<QPushButton*>("OKButton")->click();
    });
    trigger("mnuFilter");
    EXPECT_EQ(column(6), QStringList({"T12"}));
    EXPECT_EQ(gKeyCount, 1);
    EXPECT_EQ(gKeys[0], all[2]);
    EXPECT_EQ(child<QLabel>("LblCount")->text(), "1 record(s)");

    script.answerModal([](QDialog& d) { d.close(); });  // the frame: all notices again
    trigger("mnuFilter");
    EXPECT_EQ(gKeyCount, 3);

    trigger("mnuSortAdmFreq");
    EXPECT_TRUE(action("mnuSortAdmFreq")->isChecked());
    EXPECT_FALSE(action("mnuSortIndex")->isChecked());
    EXPECT_EQ(keysInGrid(), QList<qint32>({all[2], all[0], all[1]}));
    EXPECT_EQ(gKeys.mid(0, 3), keysInGrid());
    trigger("mnuSortIndex");
    EXPECT_EQ(keysInGrid(), all);
}

TEST_F(OpenScreenTest, OpeningANoticeFromTheGridAndWritingTheCorrectedFile)
{
    registerScreen("T11");
    loadThreeNotices();
    const QList<qint32> keys = keysInGrid();
    QString currPath;
    // The operator updates the notice, steps to the next one and closes the screen.
    visitScreen([&](QDialog& d) {
        currPath = d.property("CurrPath").toString();
        EXPECT_EQ(gZarnoKey, keys[0]);
        EXPECT_EQ(gKeyPos, 0);
        EXPECT_EQ(gNotice.notice_typ, "T11");
        EXPECT_TRUE(grid()->model()->rowCount() == 0);  // the grid is lent to the screen
        gDBChanged = true;
        ASSERT_TRUE(NextKey(gKeyPos));
        gZarnoKey = gKeys[gKeyPos];
    });
    doubleClickRow(0);
    EXPECT_EQ(currPath, window().boundDatabase());
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_EQ(grid()->currentIndex().row(), 1);  // the notice shown last
    EXPECT_TRUE(window().correctionsPending());

    script.answerMessage(MsgAnswer::Yes).answerMessage();
    trigger("mnuClose");
    const QString upd = path("notices.upd");
    EXPECT_EQ(script.messages().mid(script.messages().size() - 2),
              QStringList({"Do you want to save changes to an electronic (*.upd) file? ",
                           "The file : " + upd + " has been created"}));
    const QString text = QString::fromLatin1(readFile(upd));
    EXPECT_EQ(text.count("<NOTICE>"), 3);
    EXPECT_TRUE(text.contains("t_num_notices =  3"));
    EXPECT_FALSE(window().correctionsPending());
    EXPECT_TRUE(grid()->isHidden());
    for (const char* m : {"mnuNtc", "mnuDB", "mnuTrgIndex", "mnuTools"})
        EXPECT_FALSE(menuOn(m)) << m;

    trigger("mnuClose");  // a second Close does nothing
    EXPECT_TRUE(script.done());
}

// A visit that changes nothing keeps the mark of an earlier visit's corrections.
TEST_F(OpenScreenTest, AnUnchangedVisitDoesNotLoseEarlierCorrections)
{
    correctFirstNotice();
    visitScreen({});
    doubleClickRow(1);
    EXPECT_FALSE(gDBChanged);
    script.answerMessage(MsgAnswer::No);
    trigger("mnuClose");
    EXPECT_EQ(script.transcript().last(), kOffer);
    EXPECT_FALSE(QFile::exists(path("notices.upd")));
}

TEST_F(OpenScreenTest, RemovingANoticeOnAScreenRefillsTheList)
{
    registerScreen("T11");
    loadThreeNotices();
    const QList<qint32> keys = keysInGrid();
    visitScreen([&](QDialog& d) {
        removeStored(d.property("CurrPath").toString(), keys[0]);
        gDBChanged = true;
        gKeys[gKeyPos] = kRemovedKey;
        ASSERT_TRUE(NextKey(gKeyPos));
        gZarnoKey = gKeys[gKeyPos];
    });
    doubleClickRow(0);
    EXPECT_EQ(keysInGrid(), keys.mid(1));
    EXPECT_EQ(gKeys.mid(0, gKeyCount), keys.mid(1));
    EXPECT_EQ(grid()->currentIndex().row(), 0);
}

TEST_F(OpenScreenTest, ANoticeWithoutAScreenOrWithoutARowIsReportedAndTheGridComesBack)
{
    loadThreeNotices();  // no screen registered
    script.answerMessage();
    doubleClickRow(2);
    EXPECT_EQ(script.messages().last(), "Sorry! T15, T16 and T17 screens aren't ready yet");
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_EQ(grid()->model()->rowCount(), 3);

    // The notice disappears behind the grid's back: reported, and the grid is listed again.
    const qint32 gone = keysInGrid()[0];
    removeStored(window().boundDatabase(), gone);
    script.answerMessage();
    doubleClickRow(0);
    EXPECT_EQ(script.messages().last(), "No notice this should never happen");
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_EQ(grid()->model()->rowCount(), 2);
}

// A corrected file that cannot be written is reported, never announced as created, and an
// earlier one stays as it was.
TEST_F(OpenScreenTest, TheOfferWritesNothingWhenTheDatabaseCannotBeOpened)
{
    correctFirstNotice();
    writeFile("notices.upd", "an earlier corrected file");
    QFile::remove(path("notices.mdb"));
    script.answerMessage(MsgAnswer::Yes).answerMessage();  // the offer, then the failure
    trigger("mnuClose");
    EXPECT_EQ(readFile(path("notices.upd")), "an earlier corrected file");
    EXPECT_FALSE(script.messages().last().contains("has been created"));
    EXPECT_TRUE(script.done());
}

TEST_F(OpenScreenTest, ACorrectedFileThatCannotBeWrittenIsReportedNotAnnounced)
{
    correctFirstNotice();
    ASSERT_TRUE(QDir(dir.path()).mkdir("notices.upd"));  // in the way of the file
    script.answerMessage(MsgAnswer::Yes).answerMessage();
    trigger("mnuClose");
    const QString failure = script.messages().last();
    EXPECT_TRUE(failure.startsWith("Error ")) << failure.toStdString();
    EXPECT_FALSE(failure.contains("has been created"));
    EXPECT_TRUE(QFileInfo(path("notices.upd")).isDir());
    EXPECT_FALSE(window().correctionsPending());
    EXPECT_TRUE(script.done());
}

TEST_F(OpenScreenTest, ExitOffersTheCorrectedFileBetweenItsTwoLogLines)
{
    correctFirstNotice();
    script.answerMessage(MsgAnswer::No);
    trigger("mnuFileExit");
    EXPECT_EQ(script.transcript().last(), kOffer);
    EXPECT_EQ(log(), QString(kOpenLine) + kExitLine + kUnloadLine);
}

TEST_F(OpenScreenTest, OpeningAWorkingDatabase)
{
    loadThreeNotices();
    trigger("mnuClose");
    script.answerOpenFile(std::nullopt);
    trigger("mnuOpenMDB");
    EXPECT_TRUE(grid()->isHidden());
    EXPECT_FALSE(menuOn("mnuDB"));

    script.answerOpenFile(path("notices.mdb"));
    trigger("mnuOpenMDB");
    EXPECT_EQ(grid()->model()->rowCount(), 3);
    EXPECT_TRUE(menuOn("mnuDB"));
    EXPECT_TRUE(menuOn("mnuTools"));
    EXPECT_EQ(script.transcript().filter("openFile").last(),
              "openFile: Open | Microsoft Access Database (*.mdb *.MDB) | " + path("notices.txt"));

    // Not a working database: reported, the Database menu stays as it was.
    trigger("mnuClose");
    script.answerOpenFile(writeFile("other.mdb", "this is no database")).answerMessage();
    trigger("mnuOpenMDB");
    EXPECT_TRUE(script.messages().last().startsWith("Error "));
    EXPECT_FALSE(menuOn("mnuDB"));
    EXPECT_TRUE(script.done());
}

TEST_F(OpenScreenTest, TheAboutBox)
{
    script.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "NaltAbout");
        QTest::mouseClick(d.findChild<QPlainTextEdit*>("TxtAbout")->viewport(), Qt::LeftButton);
    });
    trigger("mnuAbout");
    EXPECT_TRUE(script.done());
}

// Which menus a command sequence leaves enabled, and whether their shortcuts then run.
TEST_F(OpenScreenTest, MenusAndShortcutsFollowTheState)
{
    OpenScreen& w = window();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto enabled = [&] {
        QStringList on;
        for (const char* m : {"mnuFile", "mnuNtc", "mnuDB", "mnuTrgIndex", "mnuTools"})
            if (w.findChild<QMenu*>(m)->menuAction()->isEnabled())
                on << m;
        return on;
    };

    EXPECT_EQ(enabled(), QStringList({"mnuFile"}));
    // Tools is disabled: Ctrl+F opens nothing (the script would report the dialog).
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(action("mnuFilter")->isEnabled());
    // File is enabled: Ctrl+T runs OpenTxt.
    script.answerOpenFile(std::nullopt);
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(script.done());

    loadThreeNotices();
    EXPECT_EQ(enabled(), QStringList({"mnuFile", "mnuDB", "mnuTools"}));
    EXPECT_FALSE(action("mnuTrgIndexInfo")->isEnabled());  // Index waits for a link
    // The window repaints while it loads, which takes the closing of the date dialog in: the
    // offscreen platform, having no window manager, then activates no window in its place.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    script.answerModal([](QDialog& d) { d.findChild<QPushButton*>("CancelButton")->click(); });
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(script.done());

    trigger("mnuClose");
    EXPECT_EQ(enabled(), QStringList({"mnuFile"}));
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(action("mnuLink")->isEnabled());
    EXPECT_EQ(script.transcript().filter("SelectDlg").size(), 1);
}

// --- Loads and corrected files that cannot finish: told once, and what was there stays -------

TEST_F(OpenScreenTest, AFileWithoutANoticeIsToldOnceAndReplacesNothing)
{
    loadThreeNotices();
    const QString db = path("notices.mdb");
    const QByteArray before = readFile(db);
    const QString empty = writeFile("notices.upd", "");  // same working database
    script.answerOpenFile(empty).answerModal(giveDate("8", "3", "2025")).answerMessage();
    trigger("mnuOpenTxt");
    EXPECT_EQ(script.messages().last(),
              QStringLiteral("No notice was found in %1. Nothing was loaded. The working database %2 stays as it was.")
                  .arg(empty, db));
    EXPECT_EQ(readFile(db), before);
    EXPECT_TRUE(grid()->isHidden());
    EXPECT_TRUE(script.done());
}

TEST_F(OpenScreenTest, ATemplateThatIsNoWorkingDatabaseIsNamedBeforeTheDateIsAsked)
{
    options.templatePath = writeFile("MasterKTL_XAV.mdb", QByteArray("no database\n").repeated(400));
    const QString file = writeFile("notices.txt", kThreeNotices);
    script.answerOpenFile(file).answerMessage();
    trigger("mnuOpenTxt");
    EXPECT_EQ(script.messages(), QStringList({"Error 26 : The template '" + options.templatePath
                                              + "' cannot be used: file is not a database"}));
    EXPECT_FALSE(QFile::exists(path("notices.mdb")));
    EXPECT_TRUE(script.done());
}

TEST_F(OpenScreenTest, ANoticeThatCannotBeReadStopsTheCorrectedFileWithOneMessage)
{
    correctFirstNotice();
    writeFile("notices.upd", "an earlier corrected file");
    // Seven call signs: one more than the record holds, so the first notice reads only in part.
    OtherProgram(path("notices.mdb"))
        .exec(QStringLiteral("WITH RECURSIVE n(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM n WHERE n < 7) "
                             "INSERT INTO ktl_call_sign (zarnokey, call_sign) SELECT %1, 'CS' || n FROM n")
                  .arg(gKeys[0]));
    script.answerMessage(MsgAnswer::Yes).answerMessage();  // the offer, then one failure
    trigger("mnuClose");
    const QString failure = script.messages().last();
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Notice %1 could not be read: Error 9 : ").arg(gKeys[0])))
        << failure.toStdString();
    EXPECT_TRUE(failure.endsWith(" has not been created; the earlier one stays as it was.")) << failure.toStdString();
    EXPECT_EQ(readFile(path("notices.upd")), "an earlier corrected file");
    EXPECT_TRUE(script.done());
}

// A damaged working database is not written out: the offer ends in one message naming it, and
// the earlier corrected file stays.
TEST_F(OpenScreenTest, ADamagedDatabaseIsNotWrittenToTheCorrectedFile)
{
    correctFirstNotice();
    const QString db = path("notices.mdb");
    fillWithOtherNotices(db, "ktl_geo_pt", "geo_key");
    emptyIndexRoot(db, "ktl_geo_pt_by_geo");
    writeFile("notices.upd", "an earlier corrected file");
    script.answerMessage(MsgAnswer::Yes).answerMessage();  // the offer, then one failure
    trigger("mnuClose");
    ASSERT_EQ(script.messages().size(), 2);
    const QString failure = script.messages().last();
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Error 11 : The database '%1' is damaged (").arg(db)))
        << failure.toStdString();
    EXPECT_TRUE(failure.endsWith(QStringLiteral("\nThe file : %1 has not been created; the earlier one stays as it "
                                                "was.").arg(path("notices.upd"))))
        << failure.toStdString();
    EXPECT_EQ(readFile(path("notices.upd")), "an earlier corrected file");
    EXPECT_TRUE(script.done());
}

// Open MDB does not list a damaged database: one message names it, and the window keeps the
// working database of before.
TEST_F(OpenScreenTest, ADamagedDatabaseIsNotOpened)
{
    loadThreeNotices();
    const QString db = path("notices.mdb");
    const QString damaged = path("damaged.mdb");
    ASSERT_TRUE(QFile::copy(db, damaged));
    fillWithOtherNotices(damaged, "ktl_rmks", "zarnokey");
    emptyIndexRoot(damaged, "ktl_rmks_by_notice");
    script.answerOpenFile(damaged).answerMessage();
    trigger("mnuOpenMDB");
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith(QStringLiteral("Error 11 : The database '%1' is damaged (").arg(damaged)))
        << script.messages()[0].toStdString();
    EXPECT_TRUE(script.messages()[0].contains("\nIt was not opened"));
    EXPECT_EQ(gDBPath, db);
    EXPECT_EQ(window().boundDatabase(), db);
    EXPECT_EQ(child<QLineEdit>("txtFileName")->text(), "WORKING DATABASE : " + db);
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_EQ(grid()->model()->rowCount(), 3);
    EXPECT_TRUE(script.done());
}

// A listing that meets damage the opening did not see (the file damaged since) is told under
// the program's title, naming the file, and the grid stays empty.
TEST_F(OpenScreenTest, AListingThatMeetsDamageNamesTheFile)
{
    loadThreeNotices();
    const QString db = path("notices.mdb");
    damageTable(db, "ktl_geo");
    script.clearTranscript();
    script.answerMessage();
    trigger("mnuSortAdmFreq");
    EXPECT_EQ(script.transcript().filter("message: "),
              QStringList{QStringLiteral("message: Krem_Nalt | Error 11 : database disk image is malformed ('%1')\n"
                                         "The notices of %1 could not be listed.").arg(db)});
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_TRUE(script.done());
}

// The corrected file only reads the working database: it is written while another program
// holds the database's write lock, which it keeps.
TEST_F(OpenScreenTest, TheCorrectedFileIsWrittenWhileAnotherProgramWritesTheDatabase)
{
    correctFirstNotice();
    OtherProgram other(path("notices.mdb"));
    other.exec("BEGIN IMMEDIATE");
    other.exec("INSERT INTO ktl_pub_hist (zarnokey, pub_no) VALUES (1, 'P-1')");
    script.answerMessage(MsgAnswer::Yes).answerMessage();
    trigger("mnuClose");
    EXPECT_EQ(script.messages().last(), "The file : " + path("notices.upd") + " has been created");
    EXPECT_EQ(QString::fromLatin1(readFile(path("notices.upd"))).count("<NOTICE>"), 3);
    EXPECT_TRUE(other.exec("COMMIT"));
    EXPECT_TRUE(script.done());
}

// A corrected file that holds no notice says so in the box that announces it.
TEST_F(OpenScreenTest, ACorrectedFileWithoutANoticeSaysSo)
{
    correctFirstNotice();
    script.answerModal([](QDialog& d) {
        d.findChild<QCheckBox*>("ChkT14")->click();  // the file has no T14 notice
        d.findChild<QPushButton*>("OKButton")->click();
    });
    trigger("mnuFilter");
    ASSERT_EQ(gKeyCount, 0);
    script.answerMessage(MsgAnswer::Yes).answerMessage();
    trigger("mnuClose");
    EXPECT_EQ(script.messages().last(),
              "The file : " + path("notices.upd") + " has been created; it holds no notice (0 notices written)");
    EXPECT_TRUE(QString::fromLatin1(readFile(path("notices.upd"))).contains("t_num_notices =  0"));
    EXPECT_TRUE(script.done());
}

TEST_F(OpenScreenTest, TheNoticesTheCorrectedFileLeavesOutAreListed)
{
    registerScreen("T11");
    const QString file = writeFile("notices.txt", "<NOTICE>\r\nt_notice_type=T17\r\nt_action=ADD\r\n"
                                                  "t_freq_assgn=1\r\n</NOTICE>\r\n" + kThreeNotices);
    script.answerOpenFile(file).answerModal(giveDate("7", "3", "2025")).answerModal(readList());
    trigger("mnuOpenTxt");
    visitScreen([](QDialog&) { gDBChanged = true; });
    doubleClickRow(1);
    QStringList listed;
    script.answerMessage(MsgAnswer::Yes).answerMessage().answerModal([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "ErrorMsg");
        QListWidget* list = d.findChild<QListWidget*>("ListErrors");
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
    });
    trigger("mnuClose");
    EXPECT_TRUE(script.messages().last().endsWith(" has been created"));
    EXPECT_EQ(listed, QStringList({"Notice 1 left out: it has no administration (t_adm), so no header can name it"}));
    EXPECT_EQ(QString::fromLatin1(readFile(path("notices.upd"))).count("<NOTICE>"), 3);
    EXPECT_TRUE(script.done());
}

TEST_F(OpenScreenTest, ADatabaseWhoseLoadDidNotFinishSaysSoOnceThenOpens)
{
    loadThreeNotices();
    trigger("mnuClose");
    OtherProgram(path("notices.mdb")).exec("UPDATE ktl_load SET finished = NULL");
    script.answerOpenFile(path("notices.mdb")).answerMessage();
    trigger("mnuOpenMDB");
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith(
        QStringLiteral("The load of %1 into %2 (begun 2025-03-14 09:26:53) did not finish")
            .arg(path("notices.txt"), path("notices.mdb"))))
        << script.messages()[0].toStdString();
    EXPECT_EQ(grid()->model()->rowCount(), 3);
    EXPECT_TRUE(menuOn("mnuDB"));
    EXPECT_TRUE(script.done());
}

// Everything from the keyboard: Ctrl+T, the date typed box by box and confirmed with Enter,
// the message list closed with Escape, Enter on a row opens that notice, and the filter is
// ticked with Space and confirmed with Enter.
TEST_F(OpenScreenTest, AKeyboardOnlyOperatorLoadsOpensAndFilters)
{
    registerScreen("T11");
    registerScreen("T12");
    OpenScreen& w = window();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QString file = writeFile("notices.txt", kThreeNotices);
    script.answerOpenFile(file)
        .answerModal([](QDialog& d) {
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; }));
            for (const char* text : {"7", "3"}) {
                QTest::keyClicks(QApplication::focusWidget(), text);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QTest::keyClicks(QApplication::focusWidget(), "2025");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        })
        .answerModal([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(script.done());
    EXPECT_EQ(w.dateRcv(), "2025-3-7");
    ASSERT_EQ(grid()->model()->rowCount(), 3);
    EXPECT_EQ(w.focusWidget(), grid());

    // Down twice and Enter: the third notice opens on its screen, and is current afterwards.
    const QList<qint32> keys = keysInGrid();
    QString shown;
    visitScreen([&](QDialog& d) { shown = d.objectName() + QStringLiteral(" %1").arg(gZarnoKey); });
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(shown, QStringLiteral("T12Screen %1").arg(keys[2]));
    EXPECT_EQ(grid()->currentIndex().row(), 2);
    EXPECT_TRUE(script.done());

    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    script.answerModal([](QDialog& d) {
        auto* t12 = d.findChild<QCheckBox*>("ChkT12");
        QTest::keyClick(t12, Qt::Key_Space);
        QTest::keyClick(t12, Qt::Key_Return);
    });
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(column(6), QStringList({"T12"}));
}

// With no notice listed there is nothing to open: a double-click in the grid or Enter says
// so, and the listing stays. With notices listed, a double-click below the rows opens none, and
// one on a row opens that notice.
TEST_F(OpenScreenTest, ADoubleClickOrEnterWithoutARowOpensNothing)
{
    const QString empty = path("empty.mdb");
    ASSERT_TRUE(CopyMasterDB(empty));
    script.answerOpenFile(empty);
    trigger("mnuOpenMDB");
    ASSERT_FALSE(grid()->isHidden());
    ASSERT_EQ(grid()->model()->rowCount(), 0);
    script.clearTranscript();
    script.answerMessage().answerMessage();
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(script.transcript(), QStringList(2, "message: Krem_Nalt | Error 3021 : No current record."));
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_EQ(window().boundDatabase(), empty);

    registerScreen("T11");
    loadThreeNotices();
    script.clearTranscript();
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    const QPoint below(20, grid()->viewport()->height() - 5);
    ASSERT_FALSE(grid()->indexAt(below).isValid());
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, below);
    EXPECT_TRUE(script.transcript().isEmpty());

    // On a row, the double-click opens that notice.
    QString shown;
    visitScreen([&](QDialog& d) { shown = d.objectName(); });
    const QPoint onRow = grid()->visualRect(grid()->model()->index(1, 0)).center();
    // The first click of the two as the desktop sends it (QTest sends only the second).
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, onRow);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_EQ(shown, "T11Screen");
    EXPECT_EQ(gZarnoKey, keysInGrid()[1]);
    EXPECT_TRUE(script.done());
}

// A file that cannot be listed replaces nothing: the working database, its filter, the
// listing and the menus are those of before the command.
TEST_F(OpenScreenTest, AFailedOpenMdbLeavesTheWindowAsItWas)
{
    loadThreeNotices();
    script.answerModal([](QDialog& d) {
        d.findChild<QCheckBox*>("ChkT12")->click();
        d.findChild<QPushButton*>("OKButton")->click();
    });
    trigger("mnuFilter");
    const QString db = path("notices.mdb");

    script.answerOpenFile(writeFile("other.mdb", "this is no database")).answerMessage();
    trigger("mnuOpenMDB");
    EXPECT_TRUE(script.messages().last().startsWith("Error "));
    EXPECT_EQ(window().boundDatabase(), db);
    EXPECT_EQ(gDBPath, db);
    EXPECT_EQ(child<QLineEdit>("txtFileName")->text(), "WORKING DATABASE : " + db);
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_EQ(column(6), QStringList({"T12"}));
    EXPECT_EQ(child<QLabel>("LblCount")->text(), "1 record(s)");
    EXPECT_FALSE(child<QLabel>("LblCount")->isHidden());
    EXPECT_TRUE(menuOn("mnuDB"));
    EXPECT_TRUE(menuOn("mnuTools"));
    EXPECT_TRUE(script.done());

    // With nothing bound before, nothing is bound after: Close has nothing to close.
    trigger("mnuClose");
    script.answerOpenFile(path("other.mdb")).answerMessage();
    trigger("mnuOpenMDB");
    EXPECT_TRUE(grid()->isHidden());
    EXPECT_FALSE(menuOn("mnuDB"));
    EXPECT_EQ(window().boundDatabase(), db);
    EXPECT_EQ(child<QLineEdit>("txtFileName")->text(), "");
    script.clearTranscript();
    trigger("mnuClose");
    EXPECT_TRUE(script.transcript().isEmpty());
    EXPECT_TRUE(script.done());
}

// Cancelling the file dialog of Open MDB leaves the grid hidden; the database listed before
// is still bound, and the next listing shows it again.
TEST_F(OpenScreenTest, ACancelledOpenMdbLeavesTheGridHidden)
{
    loadThreeNotices();
    script.answerOpenFile(std::nullopt);
    trigger("mnuOpenMDB");
    EXPECT_TRUE(grid()->isHidden());
    EXPECT_TRUE(child<QLabel>("LblCount")->isHidden());
    EXPECT_FALSE(child<QLineEdit>("txtFileName")->isHidden());
    EXPECT_EQ(child<QLineEdit>("txtFileName")->text(), "WORKING DATABASE : " + path("notices.mdb"));
    EXPECT_TRUE(menuOn("mnuDB"));
    EXPECT_TRUE(menuOn("mnuTools"));

    trigger("mnuSortAdmFreq");
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_EQ(grid()->model()->rowCount(), 3);
}

// The log, the corrected file and the report stamp the time in the regional time format.
TEST_F(OpenScreenTest, TimesFollowTheRegionalTimeFormat)
{
    ScopedRegionalTime twelveHour(QStringLiteral("h:mm:ss AP"));
    options.now = [] { return QDateTime(kNow.date(), QTime(14, 5, 9)); };
    registerScreen("T11");
    const QString file = writeFile("notices.txt", kThreeNotices);
    script.answerOpenFile(file).answerModal(giveDate("7", "3", "2025")).answerModal([](QDialog& d) {
        d.findChild<QPushButton*>("ButtonSave")->click();
    });
    trigger("mnuOpenTxt");
    visitScreen([](QDialog&) { gDBChanged = true; });
    doubleClickRow(0);
    script.answerMessage(MsgAnswer::Yes).answerMessage();
    trigger("mnuFileExit");
    EXPECT_TRUE(script.done());

    EXPECT_TRUE(log().startsWith("14/03/2025 -  2:05:09 PM Nalt(1.6.1) Successful OPEN   by tester\r\n"
                                 "14/03/2025 -  2:05:09 PM Nalt. Successful EXIT   by tester\r\n"))
        << log().toStdString();
    EXPECT_TRUE(readFile(path("notices.upd")).startsWith("File corrected on 14/03/2025-2:05:09 PM\r\n"));
    EXPECT_TRUE(readFile(path("notices.rpt")).startsWith("Report created on 14/03/2025-2:05:09 PM\r\n"));
}
