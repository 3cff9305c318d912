// What a load records and tells when it ends or stops: the refused values it lists, the time
// it finished, the potential targets of notices it kept (and only those), how many notices it
// read when it kept none, the working database (not the file the load fills) in its failures,
// what killed loads left beside it, and the window it keeps alive meanwhile.

#include "database/notice_db.h"
#include "load_test_support.h"
#include "mainwindow/open_screen.h"
#include "operations/operations.h"
#include "mw_fixture.h"
#include "notice_fixtures.h"
#include "records/notice_reader.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

using namespace kn;
using namespace kn::test;

namespace {

class LoadReportTest : public LoadTest {
protected:
    WindowTestState windowState;  // it makes a window
    // A copy of the template changed by sql.
    QString templateWith(const char* name, const QString& sql)
    {
        const QString t = path(QLatin1String(name));
        EXPECT_TRUE(QFile::copy(MasterTemplatePath(), t));
        OtherProgram(t).exec(sql);
        return t;
    }
    // The notice numbers of the potential-target lines.
    QList<int> targetLines() const
    {
        static const QRegularExpression line(QStringLiteral("^Notice No: (\\d+) is a potential target"));
        QList<int> numbers;
        for (const QString& l : lines) {
            if (const QRegularExpressionMatch m = line.match(l); m.hasMatch())
                numbers << m.captured(1).toInt();
        }
        return numbers;
    }
};

} // namespace

// A number its column cannot take, one beyond the range of a double included, is refused like
// a text that is no number: the notice listed and not stored, the load going on.
TEST_F(LoadReportTest, ANumberBeyondItsColumnIsListedAndTheLoadGoesOn)
{
    const struct {
        const char* from;
        const char* to;
        const char* value;
        const char* column;
    } cases[] = {
        {"t_freq_assgn=162.45", "t_freq_assgn=1e400", "1e400", "ktl_zarno.freq_assgn"},
        {"t_freq_assgn=162.45", "t_freq_assgn=-1e400", "-1e400", "ktl_zarno.freq_assgn"},
        {"t_freq_assgn=162.45", "t_freq_assgn=1797693134862315799999e288", "1797693134862315799999e288",
         "ktl_zarno.freq_assgn"},
        {"t_long=+0140512", "t_long=+9e99999", "9e9", "ktl_geo_pt.long_deg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        QByteArray file = kThreeNotices;
        file.replace(c.from, c.to);
        const LoadOutcome out = load(file, path("w.mdb"));
        EXPECT_TRUE(out.replaced);
        EXPECT_EQ(out.stored, 2);
        EXPECT_EQ(out.failed, 1);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Notice No: 3 (line 34): Error 3349 : Numeric field overflow. "
                                                       "(%1 = \"%2\")").arg(QLatin1String(c.column), QLatin1String(c.value))))
            << lines[1].toStdString();
        EXPECT_EQ(scalar(path("w.mdb"), "SELECT count(*) FROM ktl_zarno").toInt(), 2);
    }
}

// The record of a load says when it began and when it finished.
TEST_F(LoadReportTest, TheLoadRecordsTheTimeItFinished)
{
    NoticeReader reader;
    reader.openBytes(gNotice, kThreeNotices);
    LoadSink finishing = sink();
    finishing.clock = [] { return kNow.addSecs(600); };
    ASSERT_TRUE(LoadNtcFile(reader, gNotice, noticeFile(), path("w.mdb"), kNow, finishing).replaced);
    EXPECT_EQ(scalar(path("w.mdb"), "SELECT started || ' ' || finished FROM ktl_load").toString(),
              "2025-03-14T09:26:53 2025-03-14T09:36:53");
}

// A full disk that takes the open group with it: the notices of that group were never stored,
// so none of them is listed as a potential target; those of the committed groups are.
TEST_F(LoadReportTest, ALostGroupListsNoneOfItsNoticesAsPotentialTargets)
{
    QString db;
    const LoadOutcome out = loadOntoAFullDisk(ManyNotices(60, 1500, /*same=*/true), db);
    CloseDB(db);
    ASSERT_TRUE(out.stopped);
    EXPECT_EQ(out.stopError.number, 13) << out.stopError.message().toStdString();
    ASSERT_GT(out.stored, 0);
    ASSERT_GT(out.notices, out.stored + 1) << "the lost group held notices listed before it was lost";
    QList<int> stored;
    for (int n = 2; n <= out.stored; ++n)
        stored << n;
    EXPECT_EQ(targetLines(), stored);
}

// A load whose first group is lost at its commit kept nothing: it says how many notices it
// read, and that none could be kept.
TEST_F(LoadReportTest, ALoadThatKeptNothingSaysHowManyNoticesItRead)
{
    // The sixth add ends the whole transaction, as a full disk does.
    const QString losing = templateWith("losing.mdb", "CREATE TRIGGER loses_the_group AFTER INSERT ON ktl_zarno "
                                                      "WHEN (SELECT count(*) FROM ktl_zarno) > 5 BEGIN "
                                                      "SELECT RAISE(ROLLBACK, 'database or disk is full'); END");
    const QString db = path("w.mdb");
    ASSERT_TRUE(load(kThreeNotices, db).replaced);
    const QByteArray before = readFile(db);
    const LoadOutcome out = load(ManyNotices(9, 0, /*same=*/true), db, losing);
    EXPECT_TRUE(out.stopped);
    EXPECT_FALSE(out.replaced);
    EXPECT_EQ(out.stored, 0);
    EXPECT_EQ(out.notices, 6);
    EXPECT_EQ(out.problem, QStringLiteral("The load of %1 stopped at notice No: 1: %2\n6 notices were read and none "
                                          "could be kept. Nothing was loaded. The working database %3 stays as it was.")
                               .arg(noticeFile(), out.stopError.message(), db));
    EXPECT_EQ(targetLines(), QList<int>());
    EXPECT_EQ(readFile(db), before);
}

// A template copy that cannot be used names the working database it was to become, never the
// file the load fills beside it.
TEST_F(LoadReportTest, AFailedTemplateCopyNamesTheWorkingDatabase)
{
    // A template whose header allows reading only: it is read as a template, but its copy
    // cannot be written.
    const QString readOnly = path("read_only.mdb");
    ASSERT_TRUE(QFile::copy(MasterTemplatePath(), readOnly));
    {
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(18));  // the file format's write version
        ASSERT_EQ(f.write("\x03", 1), 1);
    }
    const QString db = path("w.mdb");
    const LoadOutcome out = load(kThreeNotices, db, readOnly);
    EXPECT_FALSE(out.replaced);
    EXPECT_FALSE(out.problem.contains(QLatin1String(".loading-"))) << out.problem.toStdString();
    EXPECT_EQ(out.problem, QStringLiteral("Error 8 : attempt to write a readonly database (the template's copy for '%1')\n"
                                          "Nothing was loaded.").arg(db));
    EXPECT_EQ(files(), QStringList({"read_only.mdb"}));
}

// A killed load leaves the file it was filling; the next load of that name removes it,
// whether or not a working database of that name exists, but never the file of a live load.
TEST_F(LoadReportTest, FilesLeftByKilledLoadsGoWithTheNextLoad)
{
    writeFile("new.mdb.loading-Ab12Cd", "a load killed midway");
    writeFile("new.mdb.loading-Ab12Cd-journal", "its journal");
    writeFile("new.mdb.loading-Ef34Gh-wal", "a log whose file is gone");
    EXPECT_TRUE(load(kThreeNotices, path("new.mdb")).replaced);
    EXPECT_EQ(files(), QStringList({"new.mdb"}));

    NewWorkingDb live(path("other.mdb"));
    ASSERT_FALSE(live.failure());
    EXPECT_TRUE(load(kThreeNotices, path("other.mdb")).replaced);
    EXPECT_TRUE(QFile::exists(live.path())) << "a live load's file stays";
}

// A long load keeps the window alive: it shows the wait label and the busy pointer from the
// start, and repaints between its groups of notices, while a request to close it waits for
// the load to end.
TEST_F(LoadReportTest, TheWindowStaysAliveWhileItLoads)
{
    const OpenScreen::Options options = WindowOptions(dir);
    OpenScreen window(options);
    QTimer tick;  // stands for the paint and timer events the window must still receive
    int ticks = 0;
    bool labelShown = false;
    bool busyShown = false;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (++ticks > 1)
            return;
        labelShown = !window.findChild<QLabel*>("LblLoadDB")->isHidden();
        busyShown = script.busyShown();
        window.close();  // refused while the load runs
    });
    const QString file = writeFile("notices.txt", ManyNotices(2 * kLoadGroupNotices + 100, 0));
    script.answerOpenFile(file).answerModal([&](QDialog& d) {
        tick.start(0);
        GiveDate("7", "3", "2025")(d);
    });
    window.findChild<QAction*>("mnuOpenTxt")->trigger();
    tick.stop();
    EXPECT_TRUE(script.done());
    EXPECT_GE(ticks, 3) << "as the load began and after its groups";
    EXPECT_TRUE(labelShown);
    EXPECT_TRUE(busyShown);
    EXPECT_TRUE(window.findChild<QLabel*>("LblLoadDB")->isHidden());
    EXPECT_EQ(window.findChild<QLabel*>("LblCount")->text(), QStringLiteral("%1 record(s)").arg(2 * kLoadGroupNotices + 100));
    EXPECT_FALSE(QString::fromLatin1(readFile(options.logPath)).contains("UNLOAD")) << "the window was not closed";
}
