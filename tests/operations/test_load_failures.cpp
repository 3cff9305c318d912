// The load and the corrected file when the file, the template, the disk or another program
// fails them: what is stored, what the operator is told (once), and what stays as it was.

#include "database/notice_db.h"
#include "load_test_support.h"
#include "operations/operations.h"
#include "operations_fixture.h"
#include "notice_fixtures.h"
#include "records/notice_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>

using namespace kn;
using namespace kn::test;

namespace {

using LoadFailureTest = LoadTest;

QByteArray utf16(const QByteArray& text)
{
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return toUtf16(QString::fromLatin1(text));
}

} // namespace

// A file in which no notice is found is told once, naming the file, and replaces nothing.
TEST_F(LoadFailureTest, AFileWithoutANoticeReplacesNothing)
{
    QByteArray random(4096, '\0');
    QRandomGenerator gen(20250314);
    for (char& c : random)
        c = char(gen.bounded(256));
    QByteArray binary = QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(64, '\0') + "<\0H\0E\0A\0D\0>";
    struct Case {
        const char* kind;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"random bytes", random},
        {"binary", binary},
        {"UTF-16", utf16(kThreeNotices)},
        {"text without tags", "Notices of March\r\nt_adm=XYZ\r\nt_freq_assgn=7450.5\r\n"},
        {"only a header", "<HEAD>\r\nt_adm=XYZ\r\n</HEAD>\r\n<TAIL>\r\nt_num_notices = 0\r\n</TAIL>\r\n"},
    };
    const QString db = earlierDb();
    const QByteArray before = readFile(db);
    const QStringList folder = files();
    const QString expected = QStringLiteral("No notice was found in %1. Nothing was loaded. The working database %2 "
                                            "stays as it was.").arg(noticeFile(), db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const LoadOutcome out = load(c.bytes, db);
        EXPECT_EQ(out.notices, 0);
        EXPECT_EQ(out.stored, 0);
        EXPECT_FALSE(out.replaced);
        EXPECT_EQ(out.problem, expected);
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains("was not stored")) << line.toStdString();
        EXPECT_EQ(readFile(db), before);
        EXPECT_EQ(files(), folder) << "nothing made beside it";
    }
    // Without an earlier working database, none is made.
    const LoadOutcome none = load("", path("new.mdb"));
    EXPECT_EQ(none.problem, QStringLiteral("No notice was found in %1. Nothing was loaded.").arg(noticeFile()));
    EXPECT_FALSE(QFile::exists(path("new.mdb")));
    EXPECT_EQ(files(), folder);
}

// A notice the database refuses is listed and the others stored; none of it is a box.
TEST_F(LoadFailureTest, ARefusedNoticeIsListedAndTheLoadGoesOn)
{
    QByteArray bad = kThreeNotices;
    bad.replace("t_freq_assgn=162.45", "t_freq_assgn=16x");
    const LoadOutcome out = load(bad, path("w.mdb"));
    EXPECT_TRUE(out.replaced);
    EXPECT_FALSE(out.stopped);
    EXPECT_EQ(out.stored, 2);
    EXPECT_EQ(out.failed, 1);
    EXPECT_TRUE(out.problem.isEmpty());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("Notice No: 3 (line 34): Error 3421 : Data type conversion error."))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("16x"));
    EXPECT_TRUE(lines[1].endsWith("was not stored")) << lines[1].toStdString();

    // Every notice refused: nothing to keep, so nothing replaced.
    const QByteArray before = readFile(path("w.mdb"));
    QByteArray allBad = kThreeNotices;
    allBad.replace("t_op_hh_fr=00:00", "t_op_hh_fr=ab:cd").replace("t_freq_assgn=162.45", "t_freq_assgn=16x");
    const LoadOutcome refused = load(allBad, path("w.mdb"));
    EXPECT_EQ(refused.failed, 3);
    EXPECT_FALSE(refused.replaced);
    EXPECT_TRUE(refused.problem.startsWith(QStringLiteral("No notice of %1 could be stored").arg(noticeFile())))
        << refused.problem.toStdString();
    EXPECT_EQ(readFile(path("w.mdb")), before);
}

// A full disk stops the load at the notice it meets: one outcome, the notices of the groups
// committed before it whole and consistent, the load recorded as unfinished.
TEST_F(LoadFailureTest, AFullDiskStopsTheLoadAtTheNoticeItMeets)
{
    // Groups of 10: the full disk ends the transaction of the group it meets, whose notices go
    // with it; the groups committed before it stay.
    QString db;
    const LoadOutcome out = loadOntoAFullDisk(ManyNotices(60), db);
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(out.stopError.number, 13) << out.stopError.message().toStdString();
    EXPECT_GT(out.stored, 0);
    EXPECT_LT(out.stored, 60);
    EXPECT_EQ(out.stored % 10, 0);
    EXPECT_EQ(out.stoppedAt, out.stored + 1) << "the stop is at the first notice not stored";
    EXPECT_GT(out.notices, out.stored);
    EXPECT_LE(out.notices, out.stored + 10) << "nothing read after the stop";
    EXPECT_EQ(out.failed, 0);
    {
        QSqlQuery q(QSqlDatabase::database(db, false));
        ASSERT_TRUE(q.exec("PRAGMA integrity_check") && q.next());
        EXPECT_EQ(q.value(0).toString(), "ok");
        ASSERT_TRUE(q.exec("SELECT count(*), (SELECT zarnokey FROM ktl_keys) FROM ktl_zarno") && q.next());
        EXPECT_EQ(q.value(0).toInt(), out.stored);
        EXPECT_EQ(q.value(1).toInt(), out.stored + 1) << "the keys of the refused add rolled back";
    }
    for (int key = 1; key <= out.stored; ++key) {
        Notice n;
        EXPECT_EQ(ReadNtcFromDB(key, n, db), NtcRead::Complete);
        EXPECT_EQ(n.rmk_text.size(), 1500);
    }
    CloseDB(db);
    const std::optional<UnfinishedLoad> unfinished = FindUnfinishedLoad(path("full.mdb"));
    ASSERT_TRUE(unfinished);
    EXPECT_EQ(unfinished->noticeFile, noticeFile());
    EXPECT_EQ(unfinished->started, "2025-03-14T09:26:53");
}

// A lock held past the wait for it is the same: the load stops at once, not notice by notice.
TEST_F(LoadFailureTest, ALockHeldTooLongStopsTheLoadOnce)
{
    const QString dbPath = path("locked.mdb");
    ASSERT_TRUE(CopyMasterDB(dbPath));
    QString db;
    ASSERT_TRUE(OpenDB(false, dbPath, db));
    OtherProgram other(dbPath);
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    NoticeReader reader;
    reader.openBytes(gNotice, kThreeNotices);
    const LoadOutcome out = LoadNtcFileInto(reader, gNotice, noticeFile(), db, kNow, {});
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(out.stopError.number, 5) << out.stopError.message().toStdString();
    EXPECT_EQ(out.stored, 0);
    EXPECT_EQ(out.notices, 0);
    other.exec("ROLLBACK");
    CloseDB(db);
}

// The whole load with a failure of the database midway (here a trigger of the template that
// fails the sixth notice): the notices stored so far become the working database, the operator
// is told once how many, and the database says its load did not finish.
TEST_F(LoadFailureTest, AStoppedLoadKeepsWhatItStoredAndSaysSo)
{
    const QString stopping = path("stopping.mdb");
    ASSERT_TRUE(QFile::copy(MasterTemplatePath(), stopping));
    {
        OtherProgram edit(stopping);
        edit.exec("CREATE TRIGGER fails_the_sixth AFTER INSERT ON ktl_zarno "
                  "WHEN (SELECT count(*) FROM ktl_zarno) > 5 BEGIN SELECT RAISE(FAIL, 'disk I/O error'); END");
    }
    const QString db = earlierDb();
    const LoadOutcome out = load(ManyNotices(9), db, stopping);
    EXPECT_TRUE(out.stopped);
    EXPECT_TRUE(out.replaced);
    EXPECT_EQ(out.stored, 5);
    EXPECT_EQ(out.problem, QStringLiteral("The load of %1 stopped at notice No: 6: %2\n5 of its notices were stored "
                                          "in %3; the rest of the file was not loaded.")
                               .arg(noticeFile(), out.stopError.message(), db));
    EXPECT_EQ(notices(db), 5);
    EXPECT_EQ(scalar(db, "PRAGMA integrity_check").toString(), "ok");
    EXPECT_TRUE(FindUnfinishedLoad(db));
    EXPECT_TRUE(UnfinishedLoadMessage(db).startsWith(QStringLiteral("The load of %1 into %2 (begun 2025-03-14 09:26:53) "
                                                                    "did not finish").arg(noticeFile(), db)));

    // A load that ends with its file finishes its record.
    load(kThreeNotices, db);
    EXPECT_FALSE(FindUnfinishedLoad(db));
    EXPECT_TRUE(UnfinishedLoadMessage(db).isEmpty());
    // A database made before loads were recorded has nothing to say.
    OtherProgram(db).exec("DROP TABLE ktl_load");
    EXPECT_TRUE(UnfinishedLoadMessage(db).isEmpty());
}

// A template that cannot serve is named, and nothing is made or replaced.
TEST_F(LoadFailureTest, TheTemplateIsCheckedBeforeAnythingIsReplaced)
{
    const auto templateFrom = [this](const char* name, const char* change) {
        const QString t = path(name);
        EXPECT_TRUE(QFile::copy(MasterTemplatePath(), t));
        OtherProgram(t).exec(QString::fromLatin1(change));
        return t;
    };
    QDir(dir.path()).mkdir("templates");
    struct Case {
        const char* kind;
        QString path;
        const char* why;
    };
    const Case cases[] = {
        {"empty", writeFile("templates/empty.mdb", ""), "no such table"},
        {"not a database", writeFile("templates/text.mdb", QByteArray("not a database\n").repeated(300)),
         "file is not a database"},
        {"missing table", templateFrom("templates/no_rot.mdb", "DROP TABLE ktl_rot"), "no such table: ktl_rot"},
        {"other schema", templateFrom("templates/other.mdb", "ALTER TABLE ktl_zarno RENAME COLUMN freq_assgn TO freq"),
         "freq_assgn"},
        {"no keys", templateFrom("templates/no_keys.mdb", "DELETE FROM ktl_keys"), "ktl_keys holds 0 rows"},
        {"a notice", templateFrom("templates/notice.mdb", "INSERT INTO ktl_zarno (zarnokey, adm) VALUES (7, 'XYZ')"),
         "ktl_zarno holds rows; a template holds no notice"},
        {"a notice's row", templateFrom("templates/pub.mdb", "INSERT INTO ktl_pub_hist (zarnokey, pub_no) VALUES (7, 'P')"),
         "ktl_pub_hist holds rows"},
        {"a load's record",
         templateFrom("templates/load.mdb",
                      "INSERT INTO ktl_load (notice_file, started) VALUES ('n.txt', '2025-03-07T10:00:00')"),
         "ktl_load holds rows; a template holds no record of a load"},
        {"missing", path("templates/none.mdb"), "Could not find file"},
    };
    const QString db = earlierDb();
    const QByteArray before = readFile(db);
    const QStringList folder = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::optional<DbError> problem = CheckTemplate(c.path);
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->description.contains(QLatin1String(c.why))) << problem->message().toStdString();
        EXPECT_TRUE(problem->description.contains(c.path)) << "names the template";
        EXPECT_EQ(TemplateProblem(c.path), problem->message());
        const LoadOutcome out = load(kThreeNotices, db, c.path);
        EXPECT_FALSE(out.opened);
        EXPECT_FALSE(out.replaced);
        EXPECT_TRUE(out.problem.startsWith(problem->message())) << out.problem.toStdString();
        EXPECT_EQ(readFile(db), before);
        EXPECT_EQ(files(), folder);
    }
    EXPECT_FALSE(CheckTemplate());
}

// A working database that another program uses is never replaced under it, and its journal
// or log stays, so that program goes on.
TEST_F(LoadFailureTest, ADatabaseAnotherProgramUsesIsNotReplaced)
{
    struct Case {
        const char* kind;
        QStringList statements;  // what the other program does and leaves open
        const char* journal;     // what it has beside the file meanwhile
    };
    const Case cases[] = {
        {"writing", {"BEGIN IMMEDIATE", "INSERT INTO ktl_pub_hist (zarnokey, pub_no) VALUES (1, 'P-1')"}, "-journal"},
        {"reading", {"BEGIN", "SELECT count(*) FROM ktl_zarno"}, nullptr},
        {"open with a log", {"PRAGMA journal_mode = WAL", "INSERT INTO ktl_pub_hist (zarnokey, pub_no) VALUES (1, 'P-1')"},
         "-wal"},
    };
    const QString db = earlierDb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        {
            OtherProgram other(db);
            for (const QString& sql : c.statements)
                other.exec(sql);
            const QByteArray before = readFile(db);
            const LoadOutcome out = load(ManyNotices(2), db);
            EXPECT_FALSE(out.replaced);
            EXPECT_TRUE(out.problem.startsWith(QStringLiteral("Error 3045 : Could not use '%1'; file already in use.\n"
                                                              "Another program is using %1: it was not replaced")
                                                   .arg(db)))
                << out.problem.toStdString();
            EXPECT_EQ(readFile(db), before);
            if (c.journal) {
                EXPECT_TRUE(QFile::exists(db + QLatin1String(c.journal)));
            }
            if (c.statements.first().startsWith("BEGIN")) {
                EXPECT_TRUE(other.exec("COMMIT")) << "the other program goes on";
            }
            EXPECT_EQ(other.value("SELECT count(*) FROM ktl_zarno"), "3");
        }
        // Once it has let go, the file is replaced.
        EXPECT_TRUE(load(kThreeNotices, db).replaced);
        EXPECT_EQ(notices(db), 3);
        EXPECT_EQ(scalar(db, "SELECT count(*) FROM ktl_pub_hist").toInt(), 0);
        for (const char* suffix : {"-journal", "-wal"})
            EXPECT_FALSE(QFile::exists(db + QLatin1String(suffix)));
    }
}

#ifdef KN_LOAD_CHILD
// Two loads that make the same working database (n.txt and n.v2.txt of one folder, say in two
// windows) when there was none as they began: the one that finishes second, here in a process
// of its own, does not replace the database the other made meanwhile. It says so once and
// leaves nothing of its own behind.
TEST_F(LoadFailureTest, ALoadDoesNotReplaceTheDatabaseAnotherLoadMadeMeanwhile)
{
    const QString second = writeFile("n.v2.txt", ManyNotices(5, 0));
    const QString db = path("n.mdb");
    QProcess later;
    later.start(QStringLiteral(KN_LOAD_CHILD), {second});
    ASSERT_TRUE(later.waitForStarted(30000));
    while (!later.canReadLine() && later.waitForReadyRead(30000)) {
    }
    ASSERT_EQ(later.readLine(), "stored\n") << later.readAllStandardError().toStdString();
    ASSERT_FALSE(QFileInfo::exists(db));

    // The other load begins after it and finishes first.
    NoticeReader reader;
    ASSERT_TRUE(reader.OpenNtcFile(gNotice, writeFile("n.txt", kThreeNotices)));
    gNotice.d_rcv = QStringLiteral("2025-3-7");
    ASSERT_TRUE(LoadNtcFile(reader, gNotice, path("n.txt"), db, kNow, sink()).replaced);
    const QByteArray made = readFile(db);

    later.write("\n");
    later.closeWriteChannel();
    ASSERT_TRUE(later.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(later.readAllStandardOutput());
    EXPECT_EQ(later.exitCode(), 1) << said.toStdString();
    EXPECT_EQ(said, QStringLiteral("Error 3045 : Could not use '%1'; file already in use: another load made it while "
                                   "this one ran. It was not replaced.\nThe notices of %2 could not be put in place. "
                                   "Nothing was loaded.\n")
                        .arg(db, second));
    EXPECT_EQ(readFile(db), made);
    EXPECT_EQ(notices(db), 3);
    EXPECT_EQ(files(), QStringList({"n.mdb", "n.txt", "n.v2.txt"}));
}
#endif

// What a load killed midway left beside the working database goes with the next load.
TEST_F(LoadFailureTest, AnAbandonedLoadIsClearedByTheNext)
{
    const QString db = earlierDb();
    const QStringList folder = files();
    writeFile("w.mdb.loading-Ab12Cd", "a load killed midway");
    ASSERT_TRUE(load(kThreeNotices, db).replaced);
    EXPECT_EQ(files(), folder);
}

// The corrected file is never written from a notice read in part: the write stops there, the
// earlier file stays, and the failure names the notice.
TEST_F(LoadFailureTest, TheCorrectedFileIsNotWrittenFromAPartialRead)
{
    const QString dbPath = earlierDb();
    // Seven call signs: one more than the record holds, so notice 3 reads only in part.
    OtherProgram(dbPath).exec("WITH RECURSIVE n(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM n WHERE n < 7) "
                              "INSERT INTO ktl_call_sign (zarnokey, call_sign) SELECT 3, 'CS' || n FROM n");
    const QString upd = writeFile("w.upd", "an earlier corrected file");
    QString db;
    ASSERT_TRUE(OpenDB(false, dbPath, db));
    Notice record;
    const WriteOutcome out = WriteNtcFile(upd, db, {3, 1, 2}, 3, kNow, record);
    CloseDB(db);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.error.startsWith("Notice 3 could not be read: Error 9 : Subscript out of range")) << out.error.toStdString();
    EXPECT_TRUE(out.error.endsWith(QStringLiteral("\nThe file : %1 has not been created; the earlier one stays as it "
                                                  "was.").arg(upd)))
        << out.error.toStdString();
    EXPECT_EQ(readFile(upd), "an earlier corrected file");
    EXPECT_EQ(files(), QStringList({"w.mdb", "w.upd"}));
}

// A damaged working database answers what it still finds without an error: an index whose
// root page was emptied hides every row it led to. The corrected file is not written from it:
// one failure names the database, and the earlier file stays.
TEST_F(LoadFailureTest, TheCorrectedFileIsNotWrittenFromADamagedDatabase)
{
    struct Case {
        const char* table;
        const char* keyColumn;
        const char* index;
    };
    for (const Case& c : {Case{"ktl_rmks", "zarnokey", "ktl_rmks_by_notice"},
                          Case{"ktl_geo_pt", "geo_key", "ktl_geo_pt_by_geo"}}) {
        SCOPED_TRACE(c.index);
        const QString dbPath = path("w.mdb");
        ASSERT_TRUE(load(ManyNotices(3), dbPath).replaced);
        fillWithOtherNotices(dbPath, c.table, c.keyColumn);
        emptyIndexRoot(dbPath, c.index);
        const QString upd = writeFile("w.upd", "an earlier corrected file");
        QString db;
        ASSERT_TRUE(OpenDB(true, dbPath, db));
        Notice record;
        EXPECT_EQ(ReadNtcFromDB(1, record, db), NtcRead::Complete) << "the damage gives no error of its own";
        const WriteOutcome out = WriteNtcFile(upd, db, {1, 2, 3}, 3, kNow, record);
        CloseDB(db);
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(out.error.startsWith(QStringLiteral("Error 11 : The database '%1' is damaged (").arg(dbPath)))
            << out.error.toStdString();
        EXPECT_TRUE(out.error.endsWith(QStringLiteral(")\nThe file : %1 has not been created; the earlier one stays "
                                                      "as it was.").arg(upd)))
            << out.error.toStdString();
        EXPECT_EQ(readFile(upd), "an earlier corrected file");
        QFile::remove(upd);
    }
}

// n notices, each with a remark, a call sign and one antenna section with one receiving station,
// so every index the corrected file reads through holds an entry per notice.
QByteArray NoticesWithEveryPart(int n)
{
    QByteArray file = "<HEAD>\r\nt_adm=XYZ\r\n</HEAD>\r\n";
    for (int i = 1; i <= n; ++i) {
        const QByteArray k = QByteArray::number(i);
        file += "<NOTICE>\r\nt_notice_type=T11\r\nt_action=ADD\r\nt_freq_assgn=" + QByteArray::number(1000 + i)
                + "\r\nt_site_name=Site " + k + "\r\nt_long=+0123456\r\nt_lat=+452010\r\nt_stn_cls=FX\r\n"
                + "t_emi_cls=28M0G7W\r\nt_bdwdth_cde=28M0\r\nt_op_hh_fr=00:00\r\nt_op_hh_to=24:00\r\n"
                + "t_call_sign=CS" + k + "\r\nt_remarks=Remark " + k + "\r\n"
                + "<ANTENNA>\r\nt_pwr_xyz=X\r\nt_pwr_ant=13\r\nt_ant_dir=ND\r\nt_gain_type=I\r\nt_gain_max=20\r\n"
                + "t_polar=V\r\nt_hgt_agl=25\r\n<RX_STATION>\r\nt_nois_tmp=500\r\nt_geo_type=POINT\r\n"
                + "t_site_name=Far " + k + "\r\nt_ctry=XYZ\r\nt_long=+0130210\r\nt_lat=+451505\r\n"
                + "</RX_STATION>\r\n</ANTENNA>\r\n</NOTICE>\r\n";
    }
    return file;
}

// Damage the quick check does not see, as it leaves an index out of step with its table: the
// only page of a small index emptied, or a leaf of a larger one replaced by its neighbour. The
// file answers without an error what the index still leads to, so a corrected file written from
// it lost remarks, call signs or antenna sections as if whole. Neither the corrected file nor
// the opening of the database takes it: one failure names the database, the earlier corrected
// file stays.
TEST_F(LoadFailureTest, IndexDamageTheQuickCheckMissesIsFound)
{
    struct Case {
        int notices;
        const char* index;
        void (*damage)(const QString&, const char*);
    };
    const Case cases[] = {
        {60, "ktl_rmks_by_notice", emptyIndexRoot},
        {60, "ktl_call_sign_by_notice", emptyIndexRoot},
        {60, "ktl_ant_by_notice", emptyIndexRoot},
        {60, "ktl_geo_pt_by_geo", emptyIndexRoot},
        {2000, "ktl_call_sign_by_notice", replaceLeafByNeighbour},
        {2000, "ktl_ant_by_notice", replaceLeafByNeighbour},
    };
    QMap<int, QString> whole;  // a working database of n notices, loaded once
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 notices, %2").arg(c.notices).arg(QLatin1String(c.index)).toStdString());
        if (!whole.contains(c.notices)) {
            whole[c.notices] = path(QStringLiteral("whole%1.mdb").arg(c.notices));
            ASSERT_TRUE(load(NoticesWithEveryPart(c.notices), whole[c.notices]).replaced);
        }
        const QString dbPath = path("w.mdb");
        QFile::remove(dbPath);
        ASSERT_TRUE(QFile::copy(whole[c.notices], dbPath));
        c.damage(dbPath, c.index);
        ASSERT_EQ(scalar(dbPath, "PRAGMA quick_check").toString(), "ok") << "damage the quick check sees";

        const QString upd = writeFile("w.upd", "an earlier corrected file");
        QList<qint32> keys;
        for (int k = 1; k <= c.notices; ++k)
            keys << k;
        QString db;
        ASSERT_TRUE(OpenDB(true, dbPath, db));
        Notice record;
        const WriteOutcome out = WriteNtcFile(upd, db, keys, c.notices, kNow, record);
        CloseDB(db);
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(out.error.startsWith(QStringLiteral("Error 11 : The database '%1' is damaged (").arg(dbPath)))
            << out.error.toStdString();
        EXPECT_TRUE(out.error.contains(QLatin1String(c.index))) << out.error.toStdString();
        EXPECT_EQ(out.error.count(QStringLiteral("Error ")), 1) << out.error.toStdString();
        EXPECT_EQ(readFile(upd), "an earlier corrected file");

        const QString opening = DamagedDatabaseMessage(dbPath);
        EXPECT_TRUE(opening.startsWith(QStringLiteral("Error 11 : The database '%1' is damaged (").arg(dbPath)))
            << opening.toStdString();
    }
    // The whole databases are taken.
    for (const QString& dbPath : std::as_const(whole))
        EXPECT_EQ(DamagedDatabaseMessage(dbPath), QString());
}

// A write the system refuses midway (a full disk; here the limit of a file's size) is told with
// the system's own reason and the file's name, and the earlier file stays.
TEST_F(LoadFailureTest, AWriteTheSystemRefusesIsToldWithItsReason)
{
    const QString dbPath = earlierDb();
    const QString upd = writeFile("w.upd", "an earlier corrected file");
    QString db;
    ASSERT_TRUE(OpenDB(true, dbPath, db));
    Notice record;
    WriteOutcome out;
    {
        const FileSizeLimit limit(400);
        out = WriteNtcFile(upd, db, {1, 2, 3}, 3, kNow, record);
    }
    CloseDB(db);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error, QStringLiteral("Error 2 : %1 ('%2')\nThe file : %2 has not been created; the earlier one "
                                        "stays as it was.").arg(QString::fromLocal8Bit(std::strerror(EFBIG)), upd));
    EXPECT_EQ(readFile(upd), "an earlier corrected file");
    EXPECT_EQ(files(), QStringList({"w.mdb", "w.upd"}));
}

// Every notice the corrected file leaves out is listed with its key and the reason.
TEST_F(LoadFailureTest, TheCorrectedFileListsWhatItLeavesOut)
{
    // Notices before any header have no administration to write them under.
    const QByteArray noHead = "<NOTICE>\r\nt_notice_type=T17\r\nt_action=ADD\r\nt_freq_assgn=1\r\n</NOTICE>\r\n"
                              + kThreeNotices;
    ASSERT_TRUE(load(noHead, path("w.mdb")).replaced);
    QString db;
    ASSERT_TRUE(OpenDB(false, path("w.mdb"), db));
    Notice record;
    const WriteOutcome out = WriteNtcFile(path("w.upd"), db, {1, 2, 99, kRemovedKey, 3, 4, 2}, 7, kNow, record);
    CloseDB(db);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.notices, 3);
    EXPECT_EQ(out.leftOut, QStringList({"Notice 1 left out: it has no administration (t_adm), so no header can name it",
                                        "Notice 99 left out: it is not in the working database"}));
}
