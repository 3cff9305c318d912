// The reference commands of the main window, driven through its menus as an operator does:
// Link with its index check, Index > Info / Create / Delete, and the two target checks with
// their message list.

#include "mw_fixture.h"
#include "test_reference_fixture.h"

#include "load_test_support.h"
#include "notice_fixtures.h"

#include "mainwindow/frm_waiting.h"
#include "operations/index_upkeep.h"
#include "mainwindow/open_screen.h"
#include "operations/operations.h"
#include "operations/reference_check.h"
#include "support/case_name.h"
#include "support/damaged_file.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>

#include <memory>

namespace kn::test {
namespace {

const char kOffer[] = "message: Create index | Index not available, do you want to create now ?";

class ReferenceWindowTest : public ReferenceTest {
protected:
    WindowTestState windowState;  // it makes a window
    ReferenceWindowTest()
    {
        options.logPath = path(QStringLiteral("krem-nalt.log"));
        options.now = [this] { return clock; };
    }

    OpenScreen& window()
    {
        if (!m_window)
            m_window = std::make_unique<OpenScreen>(options);
        return *m_window;
    }
    void trigger(const char* name) { window().findChild<QAction*>(QLatin1String(name))->trigger(); }
    bool enabled(const char* name) { return window().findChild<QAction*>(QLatin1String(name))->isEnabled(); }
    template <typename T>
    T* listChild(const char* name)
    {
        auto* list = window().findChild<QDialog*>(QStringLiteral("ErrorMsg"));
        return list ? list->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    QStringList listLines()
    {
        QStringList out;
        if (auto* list = listChild<QListWidget>("ListErrors"))
            for (int i = 0; i < list->count(); ++i)
                out << list->item(i)->text();
        return out;
    }

    // Binds a working database to the grid through Open MDB.
    void openWorkingDb(const QString& work)
    {
        script.answerOpenFile(work);
        trigger("mnuOpenMDB");
        ASSERT_FALSE(window().findChild<QTableView*>(QStringLiteral("DBGridView"))->isHidden());
    }
    // Links ref through the menu; answer is the reply to the offer to build the indexes
    // (none when the indexes are there).
    void link(const QString& ref, std::optional<MsgAnswer> answer = std::nullopt)
    {
        script.answerOpenFile(ref);
        if (answer)
            script.answerMessage(*answer);
        trigger("mnuLink");
    }
    QString info()
    {
        script.clearTranscript();
        script.answerMessage();
        trigger("mnuTrgIndexInfo");
        return script.transcript().value(0);
    }
    // The standard case: station 101 has one suppress target, 102 none, 103 two.
    QString standardReference(const QString& sub = QStringLiteral("ref"))
    {
        return makeReferenceSet([](ReferenceSetWriter& w) {
            AddStation(w, 11, 101, QStringLiteral("FALSE"), QStringLiteral("PARIS"), QStringLiteral("F"));
            AddStation(w, 13, 103, QStringLiteral("TRUE"), QStringLiteral("LYON"), QStringLiteral("F"));
            AddStation(w, 14, 103, QStringLiteral("TRUE"), QStringLiteral("LILLE"), QStringLiteral("F"));
        }, sub);
    }
    // A reference set large enough for its tables to span a root page and leaves below it: the
    // targets of the standard case come first, ahead of 3,000 other assignments, each with its
    // own site and point.
    QString largeReference(const QString& sub)
    {
        return makeReferenceSet([](ReferenceSetWriter& w) {
            AddStation(w, 11, 101, QStringLiteral("FALSE"), QStringLiteral("PARIS"), QStringLiteral("F"));
            AddStation(w, 13, 103, QStringLiteral("TRUE"), QStringLiteral("LYON"), QStringLiteral("F"));
            AddStation(w, 14, 103, QStringLiteral("TRUE"), QStringLiteral("LILLE"), QStringLiteral("F"));
            for (int i = 0; i < 3000; ++i)
                AddStation(w, 100 + i, 1000 + i, QStringLiteral("TRUE"), QStringLiteral("S%1").arg(i), QStringLiteral("F"));
        }, sub);
    }
    QString standardWork()
    {
        return makeWorkingDb({StationNotice(101, QStringLiteral("SUPPRESS")),
                              StationNotice(102, QStringLiteral("SUPPRESS")),
                              StationNotice(103, QStringLiteral("WITHDRAW"))});
    }
    // Types the text into the key dialog and presses OK.
    static ScriptedDialogs::ModalScript typeKey(const char* text)
    {
        return [text](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("SelectIndexDlg"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Index"));
            EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("TxtIndex"))->text().isEmpty());
            QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("TxtIndex")), QLatin1String(text));
            d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        };
    }

    OpenScreen::Options options;
    QDateTime clock = kNow;

private:
    std::unique_ptr<OpenScreen> m_window;
};

TEST_F(ReferenceWindowTest, LinkWithoutIndexesBuildsThemOnYes)
{
    const QString ref = standardReference();
    openWorkingDb(standardWork());
    EXPECT_FALSE(enabled("mnuAllSuppress"));
    script.clearTranscript();

    link(ref, MsgAnswer::Yes);

    EXPECT_EQ(script.transcript(),
              (QStringList{QStringLiteral("openFile: Open | Microsoft Access Database (*.mdb *.MDB) | %1")
                               .arg(QFileInfo(path(QStringLiteral("work.mdb"))).dir().filePath(QStringLiteral("ZARNOBASEBETA.mdb"))),
                           QStringLiteral("busy"), QLatin1String(kOffer), QStringLiteral("modeless: FrmWaiting")}));
    EXPECT_EQ(gRefDBPath, ref);
    EXPECT_TRUE(CheckTargetIndexes(ref).bothPresent());
    EXPECT_EQ(window().findChild<FrmWaiting*>(), nullptr);  // the wait box is gone
    for (const char* command : {"mnuOneSuppress", "mnuAllSuppress", "mnuTrgIndexInfo", "mnuTrgIndexCreate", "mnuTrgIndexDelete"})
        EXPECT_TRUE(enabled(command)) << command;
    EXPECT_EQ(info(), QStringLiteral("message: Index creation | Indexes on ZarnoKtl1 and ZarnoKtl3 were updated on 14/03/2025 09:26:53"));
}

TEST_F(ReferenceWindowTest, LinkAnsweredNoLinksWithoutIndexes)
{
    const QString ref = standardReference();
    openWorkingDb(standardWork());
    link(ref, MsgAnswer::No);
    EXPECT_EQ(gRefDBPath, ref);
    EXPECT_TRUE(enabled("mnuAllSuppress"));
    EXPECT_FALSE(CheckTargetIndexes(ref).geoIndex);
    EXPECT_EQ(info(), QStringLiteral("message: Index creation | No index available"));
}

TEST_F(ReferenceWindowTest, LinkWithOnlyOneIndexOffersToBuildBoth)
{
    const QString ref = standardReference();
    ASSERT_TRUE(ExecOnFile(TargetIndexFiles(ref).dblnk3path, ZarnoIndexStatement(QStringLiteral("main"), kNow)));
    openWorkingDb(standardWork());
    link(ref, MsgAnswer::Yes);
    EXPECT_TRUE(CheckTargetIndexes(ref).bothPresent());
    EXPECT_EQ(gRefDBPath, ref);
}

TEST_F(ReferenceWindowTest, LinkWithIndexesAsksNothingAndShowsTheirTime)
{
    const QString ref = standardReference();
    ASSERT_TRUE(RebuildTargetIndexes(TargetIndexFiles(ref), QDateTime(QDate(2024, 12, 24), QTime(18, 0, 5))).ok);
    openWorkingDb(standardWork());
    link(ref);
    EXPECT_EQ(info(), QStringLiteral("message: Index creation | Indexes on ZarnoKtl1 and ZarnoKtl3 were updated on 24/12/2024 18:00:05"));
}

TEST_F(ReferenceWindowTest, FailedOrCancelledLinkKeepsTheEarlierLink)
{
    const QString ref = standardReference();
    openWorkingDb(standardWork());
    link(ref, MsgAnswer::No);

    // Another file whose folder holds no index files: refused, nothing created there.
    QDir(dir.path()).mkpath(QStringLiteral("lone"));
    const QString lone = writeFile(QStringLiteral("lone/reference_copy.mdb"), QByteArray());
    script.clearTranscript();
    script.answerOpenFile(lone).answerMessage();
    trigger("mnuLink");
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Error 3024 : Could not find file '%1'.")
                              .arg(QFileInfo(lone).dir().filePath(QStringLiteral("ZARNOKTL1.mdb")))});
    EXPECT_EQ(FolderEntries(QFileInfo(lone).absolutePath()), QStringList{QStringLiteral("reference_copy.mdb")});

    // A set whose indexes cannot be built: the wait box goes, the link is not made.
    const QString bad = standardReference(QStringLiteral("bad"));
    ASSERT_TRUE(ExecOnFile(TargetIndexFiles(bad).dblnk3path, QStringLiteral("CREATE TABLE other (x)")));
    ASSERT_TRUE(ExecOnFile(TargetIndexFiles(bad).dblnk3path, QStringLiteral("CREATE INDEX ZarnoIndex ON other (x)")));
    script.clearTranscript();
    script.answerOpenFile(bad).answerMessage(MsgAnswer::Yes).answerMessage();
    trigger("mnuLink");
    EXPECT_EQ(script.messages().size(), 2);
    EXPECT_TRUE(script.messages().value(1).startsWith(QStringLiteral("Error 1 : index ZarnoIndex already exists")))
        << qPrintable(script.messages().value(1));
    EXPECT_EQ(window().findChild<FrmWaiting*>(), nullptr);

    // A cancelled dialog.
    script.answerOpenFile(std::nullopt);
    trigger("mnuLink");

    EXPECT_EQ(gRefDBPath, ref);
    EXPECT_TRUE(enabled("mnuAllSuppress"));
    EXPECT_EQ(info(), QStringLiteral("message: Index creation | No index available"));
}

TEST_F(ReferenceWindowTest, CreateReplacesAndDeleteRemovesTheIndexes)
{
    const QString ref = standardReference();
    const IndexFilePaths files = TargetIndexFiles(ref);
    openWorkingDb(standardWork());
    link(ref, MsgAnswer::Yes);

    clock = kNow.addDays(1);
    script.clearTranscript();
    trigger("mnuTrgIndexCreate");  // asks nothing; the set's tables are checked first
    EXPECT_EQ(script.transcript(), (QStringList{QStringLiteral("busy"), QStringLiteral("modeless: FrmWaiting")}));
    EXPECT_EQ(CheckTargetIndexes(ref).zarnoChanged, clock);
    EXPECT_EQ(info(), QStringLiteral("message: Index creation | Indexes on ZarnoKtl1 and ZarnoKtl3 were updated on 15/03/2025 09:26:53"));

    trigger("mnuTrgIndexDelete");
    EXPECT_FALSE(CheckTargetIndexes(ref).geoIndex);
    EXPECT_FALSE(CheckTargetIndexes(ref).zarnoIndex);
    EXPECT_EQ(info(), QStringLiteral("message: Index creation | No indexes on ZarnoKtl1 and ZarnoKtl3"));

    // Nothing left to delete: the text stays.
    ASSERT_TRUE(ExecOnFile(files.dblnk1path, QStringLiteral("PRAGMA user_version = 0")));
    trigger("mnuTrgIndexDelete");
    EXPECT_EQ(info(), QStringLiteral("message: Index creation | No indexes on ZarnoKtl1 and ZarnoKtl3"));
}

TEST_F(ReferenceWindowTest, AllNoticesShowsTheListWithoutBlockingAndSavesTheReport)
{
    const QString ref = standardReference();
    const QString work = standardWork();
    openWorkingDb(work);
    link(ref, MsgAnswer::Yes);
    script.clearTranscript();

    trigger("mnuAllSuppress");

    EXPECT_TRUE(script.transcript().contains(QStringLiteral("modeless: ErrorMsg")));
    auto* list = window().findChild<QDialog*>(QStringLiteral("ErrorMsg"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Sitename for SUPPRESS and WITHDRAW in ") + ref);
    EXPECT_EQ(listChild<QLineEdit>("TxtNbNtcs")->text(), QStringLiteral("3 notice(s) to be checked. Please wait...."));
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Notice No: 1 target found"), QStringLiteral("Notice No: 2 has no target"),
                                       QStringLiteral("Notice No: 3 has more than one target"), QStringLiteral("DONE")}));
    EXPECT_EQ(listChild<QListWidget>("ListErrors")->currentRow(), 3);
    EXPECT_FALSE(listChild<QPushButton>("ButtonClose")->isHidden());
    EXPECT_FALSE(listChild<QPushButton>("ButtonSave")->isHidden());
    // The grid is listed again, with the new site name; the corrected file is not offered for it.
    EXPECT_FALSE(window().findChild<QTableView*>(QStringLiteral("DBGridView"))->isHidden());
    EXPECT_EQ(storedSite(work, 1), QStringLiteral("PARIS/F"));
    EXPECT_FALSE(window().correctionsPending());

    listChild<QPushButton>("ButtonSave")->click();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(readFile(ReportFilePath(work)),
              QByteArray("Report created on 14/03/2025-09:26:53\r\nProcessed by tester\r\n"
                         "Notice No: 1 target found\r\nNotice No: 2 has no target\r\n"
                         "Notice No: 3 has more than one target\r\nDONE\r\n"));
}

TEST_F(ReferenceWindowTest, OneNoticeTakesTheTypedKeyAndAddsToAnOpenList)
{
    const QString ref = standardReference();
    openWorkingDb(standardWork());
    link(ref, MsgAnswer::No);
    script.answerModal(typeKey("2abc"));
    trigger("mnuOneSuppress");
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Notice No: 2 has no target"), QStringLiteral("DONE")}));
    EXPECT_EQ(listChild<QLineEdit>("TxtNbNtcs")->text(), QStringLiteral(" 1 notice to be checked. Please wait...."));

    // While the next check runs, Close is hidden (Save stays); the open list keeps its lines.
    QStringList buttonsAtEachLine;
    QObject::connect(listChild<QListWidget>("ListErrors")->model(), &QAbstractItemModel::rowsInserted, [&] {
        buttonsAtEachLine << QStringLiteral("close %1 save %2")
                                 .arg(listChild<QPushButton>("ButtonClose")->isHidden() ? "hidden" : "shown",
                                      listChild<QPushButton>("ButtonSave")->isHidden() ? "hidden" : "shown");
    });
    script.answerModal(typeKey("1"));
    trigger("mnuOneSuppress");
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Notice No: 2 has no target"), QStringLiteral("DONE"),
                                       QStringLiteral("Notice No: 1 target found"), QStringLiteral("DONE")}));
    EXPECT_EQ(buttonsAtEachLine, (QStringList{QStringLiteral("close hidden save shown"), QStringLiteral("close hidden save shown")}));
    EXPECT_FALSE(listChild<QPushButton>("ButtonClose")->isHidden());
    EXPECT_EQ(listChild<QListWidget>("ListErrors")->currentRow(), 3);  // the second check's "DONE"

    // Closed, the list starts empty the next time.
    listChild<QPushButton>("ButtonClose")->click();
    script.answerModal(typeKey("99"));
    trigger("mnuOneSuppress");
    EXPECT_EQ(listLines(), QStringList{QStringLiteral("Make sure that the selected notice is in the database")});
}

TEST_F(ReferenceWindowTest, KeyDialogClosedByItsFrameCancelsTheCheck)
{
    const QString ref = standardReference();
    const QString work = standardWork();
    openWorkingDb(work);
    link(ref, MsgAnswer::No);
    // OK first (key 1 is kept), then the frame: no check runs with the kept key.
    script.answerModal(typeKey("3"));
    trigger("mnuOneSuppress");
    listChild<QPushButton>("ButtonClose")->click();
    script.clearTranscript();
    script.answerModal([](QDialog&) {});  // closed without OK
    trigger("mnuOneSuppress");
    EXPECT_EQ(script.transcript().filter(QStringLiteral("ErrorMsg")), QStringList());
    EXPECT_FALSE(window().findChild<QDialog*>(QStringLiteral("ErrorMsg"))->isVisible());
    EXPECT_FALSE(window().findChild<QTableView*>(QStringLiteral("DBGridView"))->isHidden());

    // A key beyond 32 bits is refused and the dialog stays open.
    script.clearTranscript();
    script.answerModal([](QDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("TxtIndex")), QStringLiteral("99999999999"));
        d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        EXPECT_TRUE(d.isVisible());
    }).answerMessage();
    trigger("mnuOneSuppress");
    EXPECT_EQ(script.transcript().filter(QStringLiteral("beep")).size(), 1);
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("The index number 99999999999 is too large")});
    EXPECT_EQ(storedSite(work, 3), QStringLiteral("OLD SITE/XXX"));
}

// The list a check left open belongs to the working database a load replaces: the load
// closes it, and the next check starts a list of its own.
TEST_F(ReferenceWindowTest, LoadingAFileClosesTheListOfAnEarlierCheck)
{
    const QString ref = standardReference();
    openWorkingDb(standardWork());
    link(ref, MsgAnswer::No);
    trigger("mnuAllSuppress");
    auto* checkList = window().findChild<QDialog*>(QStringLiteral("ErrorMsg"));
    ASSERT_NE(checkList, nullptr);
    ASSERT_TRUE(checkList->isVisible());

    script.answerOpenFile(writeFile(QStringLiteral("notices.txt"), kThreeNotices))
        .answerModal([](QDialog& d) {
            for (auto [box, text] : {std::pair{"TxtDay", "7"}, {"TxtMonth", "3"}, {"TxtYear", "2025"}})
                QTest::keyClicks(d.findChild<QLineEdit*>(QLatin1String(box)), QLatin1String(text));
            d.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        })
        .answerModal([checkList](QDialog& d) {
            EXPECT_NE(&d, checkList);
            EXPECT_FALSE(checkList->isVisible());
            EXPECT_EQ(d.findChild<QListWidget*>(QStringLiteral("ListErrors"))->count(), 1);
            d.findChild<QPushButton*>(QStringLiteral("ButtonClose"))->click();
        });
    trigger("mnuOpenTxt");
    EXPECT_FALSE(checkList->isVisible());

    trigger("mnuAllSuppress");  // the new working database holds no suppress notice
    EXPECT_EQ(listLines(), QStringList{QStringLiteral("DONE")});
}

// A check with more lines than the list shows ends with its last line, "DONE", selected and in
// view.
TEST_F(ReferenceWindowTest, TheEndOfACheckIsInView)
{
    const QString ref = standardReference();
    QList<Notice> notices;
    for (int freq = 201; freq <= 240; ++freq)
        notices << StationNotice(freq, QStringLiteral("SUPPRESS"));
    openWorkingDb(makeWorkingDb(notices));
    link(ref, MsgAnswer::No);
    trigger("mnuAllSuppress");

    auto* lines = listChild<QListWidget>("ListErrors");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->count(), 41);
    EXPECT_EQ(lines->item(40)->text(), QStringLiteral("DONE"));
    const QRect done = lines->visualItemRect(lines->item(40));
    EXPECT_TRUE(lines->viewport()->rect().contains(done)) << "DONE at y " << done.y() << ", viewport "
                                                         << lines->viewport()->height() << " high";
    EXPECT_FALSE(lines->viewport()->rect().intersects(lines->visualItemRect(lines->item(0))));
    EXPECT_EQ(lines->currentRow(), 40);
}

// The message list follows a check at the pace a person can see, however many lines it writes:
// it is repainted while the check runs as the clock says, not at each line, and at each of its
// repaints the last line written is selected and in view (of a list still open from an earlier
// check too, whose lines it follows). The fake clock moves msPerLine with each line written,
// so the test does not depend on how fast the machine is.
struct ListPaceCase {
    const char* name;
    qint64 msPerLine;
    bool appended;           // the check follows an earlier one whose list is still open
    QList<int> repaintedAt;  // the line counts the list was repainted at while the check ran
};

void PrintTo(const ListPaceCase& c, std::ostream* os)
{
    *os << c.name;
}

QList<int> Counts(int from, int to, int step = 1)
{
    QList<int> out;
    for (int n = from; n <= to; n += step)
        out << n;
    return out;
}

// What the message list's view showed at each of its repaints.
class ListPaints : public QObject {
public:
    struct Paint {
        int lines;
        int current;
        bool currentInView;
    };
    QList<Paint> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->parent()
            && watched->parent()->objectName() == QLatin1String("ListErrors")) {
            auto* view = static_cast<QListWidget*>(watched->parent());
            const QRect current = view->visualItemRect(view->currentItem());
            paints << Paint{view->count(), view->currentRow(),
                            current.isValid() && current.top() >= 0 && current.bottom() < view->viewport()->height()};
        }
        return false;
    }
};

class ListPaceTest : public ReferenceWindowTest, public ::testing::WithParamInterface<ListPaceCase> {};

TEST_P(ListPaceTest, TheListFollowsTheCheckAtThePaceOfItsClock)
{
    const ListPaceCase c = GetParam();
    options.paceClock = [this, c] {
        auto* lines = window().findChild<QListWidget*>(QStringLiteral("ListErrors"));
        return lines ? lines->count() * c.msPerLine : 0;
    };
    const QString ref = standardReference();
    QList<Notice> notices;
    for (int freq = 201; freq <= 240; ++freq)  // no target: a line each
        notices << StationNotice(freq, QStringLiteral("SUPPRESS"));
    openWorkingDb(makeWorkingDb(notices));
    link(ref, MsgAnswer::No);
    if (c.appended)
        trigger("mnuAllSuppress");
    const int before = int(listLines().size());

    ListPaints seen;
    qApp->installEventFilter(&seen);
    trigger("mnuAllSuppress");
    qApp->removeEventFilter(&seen);

    const int after = before + 41;
    ASSERT_EQ(listLines().size(), after);
    EXPECT_EQ(listLines().last(), QStringLiteral("DONE"));
    QList<int> repaintedAt;
    for (const ListPaints::Paint& p : seen.paints) {
        if (p.lines > before && p.lines < after && !repaintedAt.contains(p.lines))
            repaintedAt << p.lines;
        if (p.lines > 0) {
            EXPECT_EQ(p.current, p.lines - 1) << "at " << p.lines << " lines";
            EXPECT_TRUE(p.currentInView) << "at " << p.lines << " lines";
        }
    }
    EXPECT_EQ(repaintedAt, c.repaintedAt);
    // The end of the check is shown: "DONE" selected and in view.
    ASSERT_FALSE(seen.paints.isEmpty());
    EXPECT_EQ(seen.paints.last().lines, after);
    EXPECT_EQ(seen.paints.last().current, after - 1);
    EXPECT_TRUE(seen.paints.last().currentInView);
}

INSTANTIATE_TEST_SUITE_P(, ListPaceTest,
                         ::testing::Values(ListPaceCase{"ClockStill", 0, false, {}},
                                           ListPaceCase{"ClockPastThePaceAtEachLine", 100, false, Counts(1, 40)},
                                           ListPaceCase{"ClockAtAThirdOfThePace", 30, false, Counts(4, 40, 4)},
                                           ListPaceCase{"AppendedToAnOpenList", 100, true, Counts(42, 81)}),
                         CaseName());

// A damaged index is never searched. Link says so, naming it and its file, and offers to build
// both indexes anew; refused, nothing is linked. Damaged after the link, the check offers the
// same before it begins; refused, nothing is checked.
TEST_F(ReferenceWindowTest, ADamagedIndexIsBuiltAnewOrNothingIsSearched)
{
    const QString ref = standardReference();
    const IndexFilePaths files = TargetIndexFiles(ref);
    ASSERT_TRUE(RebuildTargetIndexes(files, kNow).ok);
    emptyIndexRoot(files.dblnk3path, kZarnoIndexName);
    const QString work = standardWork();
    openWorkingDb(work);
    const auto offer = [](const char* index, const QString& file) {
        return QStringLiteral("message: Create index | Error 11 : The index %1 in '%2' is damaged (")
            .arg(QLatin1String(index), file);
    };
    const auto offered = [this](const QString& start) {
        const QStringList boxes = script.transcript().filter(QStringLiteral("message: "));
        return boxes.size() == 1 && boxes[0].startsWith(start)
               && boxes[0].endsWith(QStringLiteral(")\nDo you want to create the indexes now ?"));
    };

    script.clearTranscript();
    link(ref, MsgAnswer::No);
    EXPECT_TRUE(offered(offer(kZarnoIndexName, files.dblnk3path))) << qPrintable(script.transcript().join(u'\n'));
    EXPECT_TRUE(gRefDBPath.isEmpty());
    EXPECT_FALSE(enabled("mnuAllSuppress"));

    clock = kNow.addDays(1);
    script.clearTranscript();
    link(ref, MsgAnswer::Yes);
    EXPECT_TRUE(script.transcript().contains(QStringLiteral("modeless: FrmWaiting")));
    EXPECT_EQ(gRefDBPath, ref);
    EXPECT_FALSE(CheckTargetIndexes(ref).indexDamage);
    EXPECT_EQ(info(), QStringLiteral("message: Index creation | Indexes on ZarnoKtl1 and ZarnoKtl3 were updated on 15/03/2025 09:26:53"));

    emptyIndexRoot(files.dblnk1path, kGeoIndexName);
    script.clearTranscript();
    script.answerMessage(MsgAnswer::No);
    trigger("mnuAllSuppress");
    EXPECT_TRUE(offered(offer(kGeoIndexName, files.dblnk1path))) << qPrintable(script.transcript().join(u'\n'));
    EXPECT_EQ(script.transcript().filter(QStringLiteral("ErrorMsg")), QStringList());
    EXPECT_EQ(storedSite(work, 1), QStringLiteral("OLD SITE/XXX"));
    EXPECT_FALSE(window().findChild<QTableView*>(QStringLiteral("DBGridView"))->isHidden());

    clock = kNow.addDays(2);
    script.clearTranscript();
    script.answerMessage(MsgAnswer::Yes);
    trigger("mnuAllSuppress");
    EXPECT_TRUE(offered(offer(kGeoIndexName, files.dblnk1path))) << qPrintable(script.transcript().join(u'\n'));
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Notice No: 1 target found"), QStringLiteral("Notice No: 2 has no target"),
                                       QStringLiteral("Notice No: 3 has more than one target"), QStringLiteral("DONE")}));
    EXPECT_EQ(storedSite(work, 1), QStringLiteral("PARIS/F"));
    EXPECT_EQ(info(), QStringLiteral("message: Index creation | Indexes on ZarnoKtl1 and ZarnoKtl3 were updated on 16/03/2025 09:26:53"));
}

TEST_F(ReferenceWindowTest, WorkingDatabaseLinkedUnderAnotherNameIsRefused)
{
    // The reference set's files lie beside the working database, which is linked through a
    // link of its own name.
    const QString work = standardWork();
    makeReferenceSet({}, QStringLiteral("."));
    const QString alias = path(QStringLiteral("alias.mdb"));
    ASSERT_TRUE(QFile::link(work, alias));
    openWorkingDb(work);
    link(alias, MsgAnswer::No);
    script.clearTranscript();
    script.answerMessage();
    trigger("mnuAllSuppress");
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Cannot look for the target as both tables are the same : %1 = %2").arg(work, alias)});
    EXPECT_EQ(window().findChild<QDialog*>(QStringLiteral("ErrorMsg")), nullptr);
    EXPECT_FALSE(window().findChild<QTableView*>(QStringLiteral("DBGridView"))->isHidden());
}

// A damaged reference table answers every search without an error: rows it lost are not found,
// rows it holds twice are found twice, and an index built over it holds the same faults. So
// the tables are checked before anything is looked up in them or built over them, whether the
// set has indexes or not: one message names the table and its file and says the set must be
// replaced. No index is built, nothing is checked, nothing listed or written, nothing linked.
struct TableDamageCase {
    const char* name;
    const char* table;
    int file;  // 0: the linked file, 1: ZARNOKTL1.mdb, 3: ZARNOKTL3.mdb
    bool indexed;
};

void PrintTo(const TableDamageCase& c, std::ostream* os)
{
    *os << c.name;
}

class TableDamageTest : public ReferenceWindowTest, public ::testing::WithParamInterface<TableDamageCase> {};

TEST_P(TableDamageTest, IsFoundBeforeAnySearchOrBuild)
{
    const TableDamageCase c = GetParam();
    const QString ref = largeReference(QLatin1String(c.name));
    const IndexFilePaths files = TargetIndexFiles(ref);
    const QString file = c.file == 0 ? ref : c.file == 1 ? files.dblnk1path : files.dblnk3path;
    if (c.indexed) {
        ASSERT_TRUE(RebuildTargetIndexes(files, kNow).ok);
    }
    const QString work = standardWork();
    openWorkingDb(work);
    link(ref, c.indexed ? std::nullopt : std::optional(MsgAnswer::No));
    ASSERT_EQ(gRefDBPath, ref);
    const QString info = this->info();
    const QByteArray sound = readFile(file);

    replaceTableLeavesByNeighbours(file, c.table);
    const QString told = QStringLiteral("Error 11 : The table %1 in '%2' is damaged (").arg(QLatin1String(c.table), file);
    const auto toldOnce = [&] {
        const QStringList messages = script.messages();
        return messages.size() == 1 && messages[0].startsWith(told)
               && messages[0].contains(QStringLiteral("The reference set must be replaced"));
    };
    for (const char* command : {"mnuAllSuppress", "mnuTrgIndexCreate", "mnuLink"}) {
        SCOPED_TRACE(command);
        script.clearTranscript();
        if (qstrcmp(command, "mnuLink") == 0)
            script.answerOpenFile(ref);
        script.answerMessage();
        trigger(command);
        EXPECT_TRUE(toldOnce()) << qPrintable(script.transcript().join(u'\n'));
        EXPECT_EQ(script.transcript().filter(QStringLiteral("ErrorMsg")), QStringList());
        EXPECT_EQ(script.transcript().filter(QStringLiteral("FrmWaiting")), QStringList());
        EXPECT_EQ(storedSite(work, 1), QStringLiteral("OLD SITE/XXX"));
        EXPECT_EQ(CheckTargetIndexes(ref).indexDamage, std::nullopt);
        EXPECT_EQ(this->info(), info);
    }
    EXPECT_EQ(CheckTargetIndexes(ref).bothPresent(), c.indexed);
    EXPECT_FALSE(window().findChild<QTableView*>(QStringLiteral("DBGridView"))->isHidden());

    // As the message says: the damaged file replaced by a sound copy, the set links and serves.
    {
        QFile replaced(file);
        ASSERT_TRUE(replaced.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(replaced.write(sound), sound.size());
    }
    script.clearTranscript();
    link(ref, c.indexed ? std::nullopt : std::optional(MsgAnswer::No));
    EXPECT_EQ(script.messages().filter(QStringLiteral("Error")), QStringList());
    trigger("mnuAllSuppress");
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Notice No: 1 target found"), QStringLiteral("Notice No: 2 has no target"),
                                       QStringLiteral("Notice No: 3 has more than one target"), QStringLiteral("DONE")}));
    EXPECT_EQ(storedSite(work, 1), QStringLiteral("PARIS/F"));
}

INSTANTIATE_TEST_SUITE_P(, TableDamageTest,
                         ::testing::Values(TableDamageCase{"AssignmentsIndexed", "ktl_zarno", 3, true},
                                           TableDamageCase{"AssignmentsWithoutIndexes", "ktl_zarno", 3, false},
                                           TableDamageCase{"PointsIndexed", "ktl_geo_pt", 1, true},
                                           TableDamageCase{"SitesWithoutIndexes", "ktl_geo", 0, false}),
                         CaseName());

// While the set is checked (seconds at a million assignments) the window shows the busy pointer
// and says what it checks, and repaints. A set unchanged since it was found whole is not read
// again: Link then says nothing of a check.
TEST_F(ReferenceWindowTest, LinkSaysWhatItChecksAndDoesNotCheckAnUnchangedSetAgain)
{
    const ScopedSettleTime settled(0);
    const QString ref = standardReference();
    ASSERT_TRUE(RebuildTargetIndexes(TargetIndexFiles(ref), kNow).ok);
    openWorkingDb(standardWork());
    auto* label = window().findChild<QLabel*>(QStringLiteral("LblCheckRef"));
    ASSERT_NE(label, nullptr);
    QStringList seen;  // what the window showed while Link ran, as the first repaint found it
    const auto watch = [&] {
        QTimer::singleShot(0, label, [&] { seen << (!label->isHidden() ? label->text() : QStringLiteral("(nothing)")); });
    };
    QThread::msleep(20);  // the files' last change lies behind the check

    watch();
    script.clearTranscript();
    link(ref);
    EXPECT_EQ(script.transcript().filter(QStringLiteral("busy")), QStringList{QStringLiteral("busy")});
    EXPECT_EQ(seen, QStringList{QStringLiteral("Checking the tables and indexes of the reference set %1 ... Please wait").arg(ref)});
    EXPECT_TRUE(label->isHidden());

    // The same set again: nothing is read, so nothing repaints for it.
    seen.clear();
    watch();
    link(ref);
    EXPECT_EQ(gRefDBPath, ref);
    EXPECT_EQ(seen, QStringList());
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, QStringList{QStringLiteral("(nothing)")});
}

// Another window (or program) building the indexes of the set: Link says so in plain words,
// once, and links nothing, whether the other build is writing its file (Link cannot read it)
// or has only begun (Link reads the set as it was, and its own build is refused); once the
// other has finished, Link works.
TEST_F(ReferenceWindowTest, ASetLockedByAnotherWindowIsToldInPlainWords)
{
    const QString ref = standardReference();
    const IndexFilePaths files = TargetIndexFiles(ref);
    openWorkingDb(standardWork());
    const auto plainWords = [](const QString& file) {
        return QStringLiteral("Error 5 : %1 is locked by another window or program, which may be building the indexes "
                              "of the reference set: try again once it has finished")
            .arg(file);
    };
    {
        OtherProgram other(files.dblnk3path);
        other.exec("BEGIN EXCLUSIVE");
        script.clearTranscript();
        script.answerOpenFile(ref).answerMessage();
        trigger("mnuLink");
        ASSERT_EQ(script.messages().size(), 1) << qPrintable(script.transcript().join(u'\n'));
        EXPECT_TRUE(script.messages()[0].startsWith(plainWords(QStringLiteral("'%1'").arg(files.dblnk3path))))
            << qPrintable(script.messages()[0]);
        EXPECT_TRUE(gRefDBPath.isEmpty());
    }
    {
        OtherProgram other(files.dblnk1path);
        other.exec("BEGIN IMMEDIATE");
        other.exec(GeoIndexStatement(QStringLiteral("main")));
        script.clearTranscript();
        script.answerOpenFile(ref).answerMessage(MsgAnswer::Yes).answerMessage();
        trigger("mnuLink");
        EXPECT_TRUE(script.transcript().contains(QLatin1String(kOffer)));
        ASSERT_EQ(script.messages().size(), 2) << qPrintable(script.transcript().join(u'\n'));
        EXPECT_TRUE(script.messages()[1].startsWith(
            plainWords(QStringLiteral("'%1' or '%2'").arg(files.dblnk1path, files.dblnk3path))))
            << qPrintable(script.messages()[1]);
        EXPECT_TRUE(gRefDBPath.isEmpty());
    }
    link(ref, MsgAnswer::No);
    EXPECT_EQ(gRefDBPath, ref);
}

#ifdef KN_REFERENCE_CHILD
// A build of the indexes killed before it ended (the program killed, the machine stopped)
// leaves its journals beside the index files, which a read-only connection cannot play back.
// The next Link undoes the build: the files are as before it, both indexes there or neither,
// and Link offers to build them again where there were none.
struct KilledBuildCase {
    const char* name;
    bool indexesBefore;
    int killedAtStep;  // 2: GeoIndex built, ZarnoIndex not yet; 3: both built, not committed
};

void PrintTo(const KilledBuildCase& c, std::ostream* os)
{
    *os << c.name;
}

class KilledBuildTest : public ReferenceWindowTest, public ::testing::WithParamInterface<KilledBuildCase> {};

TEST_P(KilledBuildTest, IsUndoneByTheNextLink)
{
    const KilledBuildCase c = GetParam();
    const QString ref = largeReference(QStringLiteral("ref"));
    const IndexFilePaths files = TargetIndexFiles(ref);
    const QDateTime before(QDate(2024, 2, 3), QTime(4, 5, 6));
    if (c.indexesBefore) {
        ASSERT_TRUE(RebuildTargetIndexes(files, before).ok);
    }
    QProcess build;
    build.start(QStringLiteral(KN_REFERENCE_CHILD), {QStringLiteral("build"), ref, QString::number(c.killedAtStep)});
    ASSERT_TRUE(build.waitForStarted(30000));
    QByteArray said;
    while (!said.contains(QByteArray("step ") + QByteArray::number(c.killedAtStep)) && build.waitForReadyRead(30000))
        said += build.readAllStandardOutput();
    ASSERT_TRUE(said.endsWith(QByteArray("step ") + QByteArray::number(c.killedAtStep) + '\n')) << said.toStdString();
    ::kill(pid_t(build.processId()), SIGKILL);
    ASSERT_TRUE(build.waitForFinished(30000));
    // Journals the build wrote into the files with: a read-only connection cannot read them.
    ASSERT_TRUE(QFileInfo::exists(files.dblnk1path + QStringLiteral("-journal")));
    {
        QString db;
        script.answerMessage();
        EXPECT_FALSE(OpenDB(true, files.dblnk1path, db));
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].startsWith(QStringLiteral("Error 776 : attempt to write a readonly database")))
            << qPrintable(script.messages()[0]);
    }

    const QString work = standardWork();
    openWorkingDb(work);
    script.clearTranscript();
    link(ref, c.indexesBefore ? std::nullopt : std::optional(MsgAnswer::Yes));
    EXPECT_EQ(script.messages().filter(QStringLiteral("Error")), QStringList());
    EXPECT_EQ(script.transcript().contains(QLatin1String(kOffer)), !c.indexesBefore);
    ASSERT_EQ(gRefDBPath, ref);
    EXPECT_FALSE(QFileInfo::exists(files.dblnk1path + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(files.dblnk3path + QStringLiteral("-journal")));
    EXPECT_TRUE(CheckTargetIndexes(ref).bothPresent());
    if (c.indexesBefore) {
        EXPECT_EQ(CheckTargetIndexes(ref).zarnoChanged, before);
    }
    trigger("mnuAllSuppress");
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Notice No: 1 target found"), QStringLiteral("Notice No: 2 has no target"),
                                       QStringLiteral("Notice No: 3 has more than one target"), QStringLiteral("DONE")}));
}

INSTANTIATE_TEST_SUITE_P(, KilledBuildTest,
                         ::testing::Values(KilledBuildCase{"FirstIndexBuilt", false, 2},
                                           KilledBuildCase{"BothBuiltNotCommitted", false, 3},
                                           KilledBuildCase{"RebuildOfIndexesThatWereThere", true, 3}),
                         CaseName());
#endif

// A working database damaged after it was listed: the check says so once, in one box, and the
// window lists nothing of it.
TEST_F(ReferenceWindowTest, AWorkingDatabaseFoundDamagedAsACheckBeginsGivesOneBox)
{
    const QString ref = standardReference();
    const QString work = standardWork();
    openWorkingDb(work);
    link(ref, MsgAnswer::No);
    damageTable(work, "ktl_geo");
    script.clearTranscript();
    script.answerMessage();
    trigger("mnuAllSuppress");
    ASSERT_EQ(script.messages().size(), 1) << qPrintable(script.transcript().join(u'\n'));
    EXPECT_TRUE(script.messages()[0].startsWith(QStringLiteral("Error 11 : The database '%1' is damaged (").arg(work)))
        << qPrintable(script.messages()[0]);
    EXPECT_EQ(script.transcript().filter(QStringLiteral("ErrorMsg")), QStringList());
    EXPECT_TRUE(window().findChild<QTableView*>(QStringLiteral("DBGridView"))->isHidden());
}

} // namespace
} // namespace kn::test

namespace kn::test {
namespace {

TEST(FrmWaitingTest, ShowsItsTextsAndPictureAndCannotBeClosedByTheOperator)
{
    FrmWaiting box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Creating Indexes"));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("LblWaiting"))->text(), QStringLiteral("Please wait.... "));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("LblTimeEstimate"))->text(), QStringLiteral("Estimated time: 10-15 minutes"));
    // The picture ships beside the program.
    EXPECT_TRUE(box.picturePath().endsWith(QStringLiteral("/turnbook.gif"))) << qPrintable(box.picturePath());
    box.show();
    box.close();
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
}

} // namespace
} // namespace kn::test
