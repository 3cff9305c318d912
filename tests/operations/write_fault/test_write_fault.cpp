// A disk that fills up or fails to sync under the files the program writes (a failure injected
// below the program, as write_fault.h describes): the corrected file keeps the earlier one and
// gives the system's reason; the target check stops at the first notice it cannot change.

#include "load_test_support.h"
#include "test_reference_fixture.h"
#include "write_fault.h"

#include "operations/target_check.h"

#include <QFileInfo>

#include <cerrno>

using namespace kn;
using namespace kn::test;

namespace {

// The corrected file of a working database of 400 notices (about 700 KB of text), written into
// a folder of its own whose files the failure is injected under.
class CorrectedFileFaultTest : public LoadTest {
protected:
    void SetUp() override
    {
        dbPath = path("w.mdb");
        ASSERT_TRUE(load(ManyNotices(400), dbPath).replaced);
        ASSERT_TRUE(QDir(dir.path()).mkpath("out"));
        upd = path("out/w.upd");
        QFile earlier(upd);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier corrected file");
        folder = QFile::encodeName(QDir(path("out")).canonicalPath() + u'/');
        for (int key = 1; key <= 400; ++key)
            keys << key;
    }
    ~CorrectedFileFaultTest() override { kn_write_fault_disarm(); }

    // Writes the corrected file of every notice, then lets the disk be (the counts stay).
    WriteOutcome write()
    {
        QString db;
        EXPECT_TRUE(OpenDB(true, dbPath, db));
        Notice record;
        const WriteOutcome out = WriteNtcFile(upd, db, keys, int(keys.size()), kNow, record);
        kn_write_fault_disarm();
        CloseDB(db);
        return out;
    }
    // What the folder of the corrected file holds: the earlier file alone, unchanged.
    void expectTheEarlierFileAlone()
    {
        EXPECT_EQ(readFile(upd), "an earlier corrected file");
        EXPECT_EQ(QDir(path("out")).entryList(QDir::Files | QDir::Hidden), QStringList("w.upd"));
    }

    QString dbPath;
    QString upd;
    QByteArray folder;
    QList<qint32> keys;
};

// A disk that fills up part-way through the file, or a sync of the file that the system fails
// (a failing disk): the file is not written whole, or not on the disk, so it is not created.
// One message gives the system's reason and the file's name, and the earlier file stays.
TEST_F(CorrectedFileFaultTest, AFullDiskOrAFailedSyncKeepsTheEarlierFileAndGivesTheReason)
{
    struct Case {
        const char* kind;
        void (*arm)(const QByteArray& folder);
        int number;       // the file's error number in the message
        int systemError;  // whose reason the message gives, as the file gives it
    };
    const Case cases[] = {
        {"a full disk", [](const QByteArray& f) { kn_disk_full_arm(f.constData(), 300 * 1000); }, 4, ENOSPC},
        {"a failed sync", [](const QByteArray& f) { kn_sync_fault_arm(f.constData()); }, 2, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        c.arm(folder);
        const WriteOutcome out = write();
        EXPECT_GT(kn_write_fault_failures(), 0);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.error, QStringLiteral("Error %1 : %2 ('%3')\nThe file : %3 has not been created; the earlier "
                                            "one stays as it was.")
                                 .arg(c.number)
                                 .arg(qt_error_string(c.systemError), upd));
        expectTheEarlierFileAlone();
    }
}

// The file goes to the disk in large pieces, not a write per notice.
TEST_F(CorrectedFileFaultTest, TheFileIsWrittenInLargePieces)
{
    kn_disk_full_arm(folder.constData(), 1LL << 40);  // room enough: the writes are only counted
    const WriteOutcome out = write();
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.notices, 400);
    const qint64 bytes = QFileInfo(upd).size();
    EXPECT_GT(bytes, 600 * 1000);
    EXPECT_LE(kn_write_fault_writes(), bytes / (256 * 1024) + 1) << bytes << " bytes";
}

// The working database's disk fills up while All notices (or one notice) is checked: the check
// stops at the first notice it cannot change, with one message naming the working database and
// the notice. What it listed before stays true, no "DONE" follows, and the database is whole.
class TargetCheckFaultTest : public ReferenceTest {
protected:
    ~TargetCheckFaultTest() override { kn_write_fault_disarm(); }

    QStringList events;
    Notice ntc;
};

TEST_F(TargetCheckFaultTest, AFullDiskStopsTheCheckAtTheFirstNoticeItCannotChange)
{
    // Each of the three suppress notices has a single target.
    const QString ref = makeReferenceSet([](ReferenceSetWriter& w) {
        AddStation(w, 11, 101, QStringLiteral("FALSE"), QStringLiteral("PARIS"), QStringLiteral("F"));
        AddStation(w, 12, 102, QStringLiteral("FALSE"), QStringLiteral("LYON"), QStringLiteral("F"));
        AddStation(w, 13, 103, QStringLiteral("FALSE"), QStringLiteral("LILLE"), QStringLiteral("F"));
    });
    for (const bool one : {false, true}) {
        SCOPED_TRACE(one ? "one notice" : "all notices");
        const QString work = makeWorkingDb({StationNotice(101, QStringLiteral("SUPPRESS")),
                                            StationNotice(102, QStringLiteral("SUPPRESS")),
                                            StationNotice(103, QStringLiteral("SUPPRESS"))});
        const QByteArray files = QFile::encodeName(QFileInfo(work).canonicalFilePath());  // its log too
        // The disk fills up once the databases are open for the check of one notice, and once
        // the first notice is checked (its line selected) for all.
        events.clear();
        script.clearTranscript();
        script.answerMessage();
        TargetCheckSink sink;
        sink.countLine = [&](const QString& text) {
            events << QStringLiteral("count:") + text;
            if (one)
                kn_disk_full_arm(files.constData(), 0);
        };
        sink.pleaseWait = [this] { events << QStringLiteral("wait"); };
        sink.listLine = [this](const QString& line) { events << line; };
        sink.select = [&](int line) {
            events << QStringLiteral("select:%1").arg(line);
            if (line == 0)
                kn_disk_full_arm(files.constData(), 0);
        };
        const TargetCheckOutcome out = one ? CheckOneTarget(2, work, ref, ntc, sink) : CheckAllTargets(work, ref, ntc, sink);
        EXPECT_GT(kn_write_fault_failures(), 0);
        kn_write_fault_disarm();

        const QStringList expected = one ? QStringList{"count: 1 notice to be checked. ", "wait",
                                                       "Notice No: 2 could not be changed"}
                                         : QStringList{"count:3 notice(s) to be checked. ", "wait",
                                                       "Notice No: 1 target found", "select:0",
                                                       "Notice No: 2 could not be changed", "select:1"};
        EXPECT_EQ(events, expected);
        EXPECT_TRUE(out.stopped);
        EXPECT_FALSE(out.done);
        EXPECT_EQ(out.found, one ? 0 : 1);
        EXPECT_EQ(script.messages(),
                  QStringList(QStringLiteral("Error 13 : database or disk is full - notice 2 was not changed in the "
                                             "working database '%1'. The check stopped at notice No: 2; the targets "
                                             "listed as found before it are stored.")
                                  .arg(work)));
        EXPECT_EQ(storedSite(work, 1), one ? QStringLiteral("OLD SITE/XXX") : QStringLiteral("PARIS/F"));
        EXPECT_EQ(storedSite(work, 2), QStringLiteral("OLD SITE/XXX"));
        EXPECT_EQ(storedSite(work, 3), QStringLiteral("OLD SITE/XXX"));
        QString db;
        ASSERT_TRUE(OpenDB(true, work, db));
        EXPECT_FALSE(CheckDatabaseFiles(db));
        {
            QSqlQuery q(QSqlDatabase::database(db, false));
            ASSERT_TRUE(q.exec("PRAGMA integrity_check") && q.next());
            EXPECT_EQ(q.value(0).toString(), "ok");
        }
        CloseDB(db);
    }
}

// The disk is full as the check begins: the working database's write-ahead index cannot grow
// (4874). That is told once as a full or failing disk of that file, never as damage; nothing is
// checked, and the database is whole.
TEST_F(TargetCheckFaultTest, AFullDiskAsTheCheckBeginsIsToldAsAFullDisk)
{
    const QString ref = makeReferenceSet([](ReferenceSetWriter& w) {
        AddStation(w, 11, 101, QStringLiteral("FALSE"), QStringLiteral("PARIS"), QStringLiteral("F"));
    });
    const QString work = makeWorkingDb({StationNotice(101, QStringLiteral("SUPPRESS"))});
    // Left in write-ahead-log mode (as another connection open on it keeps it): opening it makes
    // its write-ahead index first.
    ASSERT_TRUE(ExecOnFile(work, QStringLiteral("PRAGMA journal_mode = WAL")));
    const QByteArray files = QFile::encodeName(QFileInfo(work).canonicalFilePath());  // its log and index too
    TargetCheckSink sink;
    sink.countLine = [this](const QString& text) { events << text; };
    sink.pleaseWait = [] {};
    sink.listLine = [this](const QString& line) { events << line; };
    sink.select = [](int) {};
    script.answerMessage();
    kn_disk_full_arm(files.constData(), 0);
    const TargetCheckOutcome out = CheckAllTargets(work, ref, ntc, sink);
    EXPECT_GT(kn_write_fault_failures(), 0);
    kn_write_fault_disarm();
    EXPECT_FALSE(out.opened);
    EXPECT_TRUE(events.isEmpty()) << qPrintable(events.join(u'\n'));
    ASSERT_EQ(script.messages().size(), 1);
    const QString told = script.messages()[0];
    EXPECT_TRUE(told.startsWith(QStringLiteral("Error 4874 : disk I/O error"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(work)) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("the disk may be full or failing"))) << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("damaged"))) << qPrintable(told);
    EXPECT_EQ(storedSite(work, 1), QStringLiteral("OLD SITE/XXX"));
}

} // namespace
