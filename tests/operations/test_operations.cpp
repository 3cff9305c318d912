#include "database/notice_db.h"
#include "operations/operations.h"
#include "operations_fixture.h"
#include "notice_file_generator.h"
#include "notice_fixtures.h"
#include "records/notice_reader.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

using namespace kn;
using namespace kn::test;

namespace {

class OperationsTest : public OperationsTestBase {
protected:
    // A fresh working database from the template.
    QString workingDb()
    {
        const QString db = path("w.mdb");
        EXPECT_TRUE(CopyMasterDB(db));
        return db;
    }

    LoadOutcome load(const QByteArray& file, const QString& db)
    {
        NoticeReader reader;
        reader.openBytes(gNotice, file);
        gNotice.d_rcv = QStringLiteral("2025-3-7");
        LoadSink sink;
        sink.listLine = [this](const QString& l) { lines << l; };
        sink.addFailed = [this](int n) { failedNotices << n; };
        return LoadNtcFile(reader, gNotice, path("notices.txt"), db, kNow, sink);
    }

    QList<qint32> storedKeys(const QString& dbPath)
    {
        QList<qint32> keys;
        QString db;
        EXPECT_TRUE(OpenDB(true, dbPath, db));
        {
            QSqlQuery q(QSqlDatabase::database(db, false));
            q.exec(QStringLiteral("SELECT zarnokey FROM ktl_zarno ORDER BY zarnokey"));
            while (q.next())
                keys << q.value(0).toInt();
        }
        CloseDB(db);
        return keys;
    }

    QString write(const QString& dbPath, const QList<qint32>& keys, const QString& out, WriteOutcome* outcome = nullptr)
    {
        QString db;
        EXPECT_TRUE(OpenDB(false, dbPath, db));
        Notice record;
        const WriteOutcome w = WriteNtcFile(out, db, keys, int(keys.size()), kNow, record);
        CloseDB(db);
        if (outcome)
            *outcome = w;
        return QFile::exists(out) ? QString::fromLatin1(readFile(out)) : QString();
    }

    QStringList lines;
    QList<int> failedNotices;
};

} // namespace

TEST(WorkingPaths, TheWorkingDatabaseStaysBesideTheChosenFile)
{
    struct Case {
        QString chosen;
        std::optional<QString> db;
    };
    const QList<Case> cases = {
        {"/data/notices.txt", QString("/data/notices.mdb")},
        {"/data/notices.upd", QString("/data/notices.mdb")},
        {"/data/a.b.txt", QString("/data/a.mdb")},
        {" /data/notices.txt ", QString("/data/notices.mdb")},
        {"/data/notices", QString("/data/notices.mdb")},
        // a dot in a folder name never cuts the path
        {"/home/j.doe/n.txt", QString("/home/j.doe/n.mdb")},
        {"/home/ana/.work/a.txt", QString("/home/ana/.work/a.mdb")},
        // no name before the first dot, or the chosen file itself: refused
        {"/data/.txt", std::nullopt},
        {"/data/notices.mdb", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkingDbPathFor(c.chosen), c.db) << c.chosen.toStdString();
    EXPECT_EQ(CorrectedFilePath("/data/notices.mdb"), "/data/notices.upd");
    EXPECT_EQ(ReportFilePath("/data/notices.mdb"), "/data/notices.rpt");
    EXPECT_EQ(CorrectedFilePath("/data/a.b.mdb"), "/data/a.b.upd");
}

TEST_F(OperationsTest, LoadStoresEveryNoticeAndListsPotentialTargets)
{
    const QString db = workingDb();
    const LoadOutcome out = load(kThreeNotices, db);
    EXPECT_TRUE(out.opened);
    EXPECT_EQ(out.notices, 3);
    EXPECT_EQ(out.stored, 3);
    const QList<qint32> keys = storedKeys(db);
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(lines, QStringList({PotentialTargetLine(2, keys[0])}));
    EXPECT_EQ(lines[0], QString("Notice No: 2 is a potential target to the notice no : %1").arg(keys[0]));

    // Every notice carries the date of reception, the operator and the day of the load.
    Notice n;
    const auto read = ReadNoticeForScreen(db, keys[2], n);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, NtcRead::Complete);
    EXPECT_EQ(n.adm, "XYZ");
    EXPECT_EQ(n.notice_typ, "T12");
    EXPECT_EQ(n.d_rcv, "2025-3-7");
    EXPECT_EQ(n.src_update, "tester");
    EXPECT_EQ(n.d_updated, "14/03/2025");
}

TEST_F(OperationsTest, EntriesBeyondTheRecordsLimitsAreListedAndTheRestStored)
{
    const QString db = workingDb();
    QByteArray crowded = kThreeNotices;
    QByteArray signs;
    for (int i = 0; i < 8; ++i)
        signs += "t_call_sign=CS" + QByteArray::number(i) + "\r\n";
    crowded.replace("t_stn_cls=FB\r\n", "t_stn_cls=FB\r\n" + signs);
    const LoadOutcome out = load(crowded, db);
    EXPECT_EQ(out.stored, 3);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("Notice No: 3 ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("t_call_sign")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("dropped")) << lines[1].toStdString();
}

TEST_F(OperationsTest, ANoticeTheFileEndsInsideIsListedAndNotStored)
{
    const QString db = workingDb();
    QByteArray cut = kThreeNotices;
    cut.truncate(cut.lastIndexOf("</NOTICE>"));
    const LoadOutcome out = load(cut, db);
    EXPECT_EQ(out.stored, 2);
    EXPECT_EQ(out.incomplete, 1);
    EXPECT_EQ(storedKeys(db).size(), 2);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("Notice No: 3 ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("incomplete"));
}

// Each notice is judged by its own add: an earlier failure anywhere in the session does not
// make every later notice report a failure, and one bad notice does not stop the others.
TEST_F(OperationsTest, EachAddIsJudgedByItsOwnOutcome)
{
    gDBStatus = QStringLiteral("ERROR_DB");
    const QString db = workingDb();
    load(kThreeNotices, db);
    EXPECT_TRUE(failedNotices.isEmpty());

    QByteArray bad = kThreeNotices;
    bad.replace("t_freq_assgn=162.45", "t_freq_assgn=16x");
    const QString db2 = path("w2.mdb");
    ASSERT_TRUE(CopyMasterDB(db2));
    const LoadOutcome out = load(bad, db2);  // listed, never a box
    EXPECT_EQ(failedNotices, QList<int>({3}));
    EXPECT_EQ(out.stored, 2);
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(storedKeys(db2).size(), 2);
}

TEST_F(OperationsTest, TheCorrectedFileFollowsTheKeyListOnceEach)
{
    const QString db = workingDb();
    load(kThreeNotices, db);
    const QList<qint32> k = storedKeys(db);
    WriteOutcome outcome;
    // third, first twice (two grid rows), the second removed on a screen
    const QString text = write(db, {k[2], k[0], k[0], kRemovedKey}, path("w.upd"), &outcome);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.notices, 2);
    EXPECT_TRUE(text.startsWith("File corrected on 14/03/2025-09:26:53\r\nProcessed by tester\r\n"
                                "<HEAD>\r\nt_adm=XYZ\r\n</HEAD>\r\n\r\n<NOTICE>\r\n"));
    EXPECT_EQ(text.count("<NOTICE>"), 2);
    EXPECT_LT(text.indexOf("t_freq_assgn=162.45"), text.indexOf("t_freq_assgn=7450.5"));
    EXPECT_TRUE(text.endsWith("<TAIL>\r\nt_num_notices =  2\r\n</TAIL>\r\n\r\n")) << text.right(60).toStdString();

    // No notice: the two first lines and the tail, no header.
    EXPECT_EQ(write(db, {}, path("empty.upd")),
              "File corrected on 14/03/2025-09:26:53\r\nProcessed by tester\r\n"
              "<TAIL>\r\nt_num_notices =  0\r\n</TAIL>\r\n\r\n");

    // A corrected file loads like any other.
    const QString again = path("again.mdb");
    ASSERT_TRUE(CopyMasterDB(again));
    NoticeReader reader;
    ASSERT_TRUE(reader.OpenNtcFile(gNotice, path("w.upd")));
    const LoadOutcome reloaded = LoadNtcFile(reader, gNotice, path("w.upd"), again, kNow, {});
    EXPECT_EQ(reloaded.stored, 2);
}

// Notices of two administrations keep their own administration through the corrected file.
TEST_F(OperationsTest, EachAdministrationKeepsItsHeaderInTheCorrectedFile)
{
    const QByteArray file =
        "<HEAD>\r\nt_adm=AAA\r\n</HEAD>\r\n"
        "<NOTICE>\r\nt_notice_type=T17\r\nt_action=ADD\r\nt_freq_assgn=1\r\n</NOTICE>\r\n"
        "<NOTICE>\r\nt_notice_type=T17\r\nt_action=ADD\r\nt_freq_assgn=2\r\n</NOTICE>\r\n"
        "<HEAD>\r\nt_adm=BBB\r\n</HEAD>\r\n"
        "<NOTICE>\r\nt_notice_type=T17\r\nt_action=ADD\r\nt_freq_assgn=3\r\n</NOTICE>\r\n"
        "<TAIL>\r\nt_num_notices = 3\r\n</TAIL>\r\n";
    const QString db = workingDb();
    load(file, db);
    const QList<qint32> k = storedKeys(db);
    ASSERT_EQ(k.size(), 3);
    const QString text = write(db, {k[0], k[1], k[2], k[0]}, path("two.upd"));
    EXPECT_EQ(text.count("<HEAD>"), 2);
    EXPECT_TRUE(text.contains("<HEAD>\r\nt_adm=AAA\r\n</HEAD>\r\n\r\n<NOTICE>"));
    EXPECT_LT(text.indexOf("t_freq_assgn=2"), text.indexOf("t_adm=BBB"));
    EXPECT_LT(text.indexOf("t_adm=BBB"), text.indexOf("t_freq_assgn=3"));

    // Reloaded, every notice has its own administration again.
    const QString again = path("two.mdb");
    ASSERT_TRUE(CopyMasterDB(again));
    NoticeReader reader;
    ASSERT_TRUE(reader.OpenNtcFile(gNotice, path("two.upd")));
    EXPECT_EQ(LoadNtcFile(reader, gNotice, path("two.upd"), again, kNow, {}).stored, 3);
    QString c;
    ASSERT_TRUE(OpenDB(true, again, c));
    {
        QSqlQuery q(QSqlDatabase::database(c, false));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT adm FROM ktl_zarno ORDER BY freq_assgn")));
        QStringList adms;
        while (q.next())
            adms << q.value(0).toString();
        EXPECT_EQ(adms, QStringList({"AAA", "AAA", "BBB"}));
    }
    CloseDB(c);
}

TEST_F(OperationsTest, ACorrectedFileThatCannotBeWrittenIsReported)
{
    const QString db = workingDb();
    WriteOutcome outcome;
    write(db, {}, path("no-such-folder/w.upd"), &outcome);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.startsWith("Error ")) << outcome.error.toStdString();
}

TEST_F(OperationsTest, ReadingANoticeForItsScreen)
{
    const QString db = workingDb();
    load(kThreeNotices, db);
    Notice n;
    n.d_rcv = QStringLiteral("kept");
    n.adm = QStringLiteral("old");
    const auto none = ReadNoticeForScreen(db, 999, n);
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, NtcRead::NotFound);
    EXPECT_TRUE(n.adm.isEmpty());
    EXPECT_EQ(n.d_rcv, "kept");

    script.answerMessage();  // the missing database is reported by the database layer
    EXPECT_FALSE(ReadNoticeForScreen(path("missing.mdb"), 1, n));
    EXPECT_FALSE(QFile::exists(path("missing.mdb")));
}

// A corrected file keeps what the notice file gave, and is settled: loaded again and written
// again it comes back byte for byte, and every notice of it is stored as the notice file
// stored it, but for what the file format leaves out: a suppress or withdraw notice is
// written as its target alone, and a T14 notice has no resubmission line. Any field that
// the database, the reader or the writer changes, drops or moves on the way shows here.
TEST_F(OperationsTest, ACorrectedFileLoadsAndWritesBackTheSame)
{
    bench::NoticeFileOptions options;
    options.notices = 700;
    options.everyCase = true;
    QString error;
    const QString generated = path("generated.txt");
    ASSERT_TRUE(bench::WriteNoticeFile(generated, options, error)) << error.toStdString();

    // Loads the file into a fresh working database and writes its corrected file.
    const auto loadAndWrite = [&](const QString& file, const QString& name) {
        const QString db = path(name + ".mdb");
        EXPECT_TRUE(CopyMasterDB(db));
        const LoadOutcome out = load(readFile(file), db);
        EXPECT_EQ(out.stored, out.notices) << name.toStdString();
        EXPECT_EQ(out.failed + out.incomplete, 0) << name.toStdString();
        write(db, storedKeys(db), path(name + ".upd"));
        return db;
    };
    const QString fromNotices = loadAndWrite(generated, "first");
    const QString fromCorrected = loadAndWrite(path("first.upd"), "second");
    const QByteArray first = readFile(path("first.upd"));
    ASSERT_GT(first.count("<NOTICE>"), 600);
    EXPECT_TRUE(first == readFile(path("second.upd"))) << "the corrected file changed when loaded and written again";

    const QList<qint32> keys = storedKeys(fromNotices);
    ASSERT_EQ(storedKeys(fromCorrected), keys);
    for (const qint32 key : keys) {
        auto asLoaded = std::make_unique<Notice>();
        auto again = std::make_unique<Notice>();
        ASSERT_TRUE(ReadNoticeForScreen(fromNotices, key, *asLoaded));
        ASSERT_TRUE(ReadNoticeForScreen(fromCorrected, key, *again));
        const Notice& n = *asLoaded;
        if (n.intent != QLatin1String("ADD") && n.intent != QLatin1String("MODIFY")) {
            EXPECT_TRUE(n.trg == again->trg) << "the target of notice " << key;
            EXPECT_EQ(n.intent, again->intent) << key;
            continue;
        }
        if (n.notice_typ == QLatin1String("T14"))
            asLoaded->is_resub.clear();
        EXPECT_TRUE(*asLoaded == *again) << "notice " << key << " is stored otherwise from its corrected file";
    }
}
