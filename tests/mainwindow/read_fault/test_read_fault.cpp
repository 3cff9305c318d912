// A notice file that cannot be read to its end: the disk fails a read part-way through (an
// I/O error injected below the program, as read_fault.h describes). That is not the end of
// the file: the load stops with one message naming the file, the line and the system's error,
// and nothing of it replaces the earlier working database.

#include "database/notice_db.h"
#include "load_test_support.h"
#include "mainwindow/open_screen.h"
#include "operations/operations.h"
#include "mw_fixture.h"
#include "notice_fixtures.h"
#include "read_fault.h"
#include "records/notice_reader.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

using namespace kn;
using namespace kn::test;

namespace {

class ReadFaultTest : public LoadTest {
protected:
    WindowTestState windowState;  // it makes a window
    ~ReadFaultTest() override { kn_read_fault_disarm(); }

    // The file, whose reads fail from the middle of a line past the reader's first piece on.
    QString failingFile(const QString& name)
    {
        const QString file = writeFile(name, bytes);
        kn_read_fault_arm(QFile::encodeName(QFileInfo(file).canonicalFilePath()).constData(), failsAt);
        return file;
    }
    // The line the first byte not read lies in.
    int failingLine() const { return int(bytes.left(failsAt).count('\n')) + 1; }
    static QString ioError() { return QString::fromLocal8Bit(std::strerror(EIO)); }
    // Loads the file the reader has open into a new working database at db.
    LoadOutcome loadFrom(NoticeReader& reader, const QString& file, const QString& db)
    {
        gNotice.d_rcv = QStringLiteral("2025-3-7");
        return LoadNtcFile(reader, gNotice, file, db, kNow, sink());
    }

    const QByteArray bytes = ManyNotices(400, 200);
    const qsizetype failsAt = bytes.indexOf("t_site_name=Site 300") + 5;
};

} // namespace

// The reader tells a read that failed from the end of the file, once, with the line and the
// system's reason.
TEST_F(ReadFaultTest, TheReaderSaysWhereTheFileCouldNotBeRead)
{
    const QString file = failingFile("notices.txt");
    Notice ntc;
    QString line;
    NoticeReader reader(line);
    ASSERT_TRUE(reader.OpenNtcFile(ntc, file));
    int complete = 0;
    NoticeRead read;
    while ((read = reader.readNotice(ntc)).status == NoticeRead::Status::Complete)
        ++complete;
    EXPECT_GT(kn_read_fault_failures(), 0);
    EXPECT_EQ(read.status, NoticeRead::Status::Unreadable);
    EXPECT_EQ(read.error, ioError());
    EXPECT_EQ(read.endLine, failingLine());
    EXPECT_EQ(complete, 299);
    EXPECT_EQ(read.number, 300);
    EXPECT_EQ(reader.readNotice(ntc).status, NoticeRead::Status::EndOfFile) << "said once";
}

// The load stops there: one message names the file, the line and the error; the earlier
// working database stays as it was, and nothing is left beside it.
TEST_F(ReadFaultTest, ALoadThatCannotReadItsFileReplacesNothing)
{
    const QString db = path("notices.mdb");
    ASSERT_TRUE(load(kThreeNotices, db).replaced);
    const QByteArray before = readFile(db);
    const QString file = failingFile("notices.upd");
    const QStringList folder = files();
    NoticeReader reader;
    ASSERT_TRUE(reader.OpenNtcFile(gNotice, file));
    const LoadOutcome out = loadFrom(reader, file, db);
    EXPECT_TRUE(out.unreadable);
    EXPECT_FALSE(out.stopped);
    EXPECT_FALSE(out.replaced);
    EXPECT_EQ(out.notices, 300);
    EXPECT_EQ(out.problem, QStringLiteral("The file %1 could not be read at line %2: %3\nNothing was loaded. The working "
                                          "database %4 stays as it was.")
                               .arg(file).arg(failingLine()).arg(ioError(), db));
    EXPECT_EQ(readFile(db), before);
    EXPECT_EQ(files(), folder);
    EXPECT_FALSE(FindUnfinishedLoad(db)) << "the earlier load finished, and no other is recorded";
}

// Through the window: one box, no message list of the load that was given up, and the
// earlier working database on the disk as it was.
TEST_F(ReadFaultTest, TheWindowShowsOneMessage)
{
    const OpenScreen::Options options = WindowOptions(dir);
    OpenScreen window(options);
    const QString db = path("notices.mdb");
    script.answerOpenFile(writeFile("notices.txt", ManyNotices(3, 0))).answerModal(GiveDate("7", "3", "2025"));
    window.findChild<QAction*>("mnuOpenTxt")->trigger();
    ASSERT_TRUE(script.done());
    const QByteArray before = readFile(db);

    const QString file = failingFile("notices.upd");
    script.answerOpenFile(file).answerModal(GiveDate("8", "3", "2025")).answerMessage();
    window.findChild<QAction*>("mnuOpenTxt")->trigger();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.messages(), QStringList(QStringLiteral("The file %1 could not be read at line %2: %3\nNothing was "
                                                            "loaded. The working database %4 stays as it was.")
                                                 .arg(file).arg(failingLine()).arg(ioError(), db)));
    EXPECT_EQ(readFile(db), before);
}
