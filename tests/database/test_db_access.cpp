// The template copy, opening and closing, the statements against the template, and the
// refusal of values a number column cannot take.

#include "db_fixture.h"
#include "notice_samples.h"
#include "support/case_name.h"

#include "database/db_session.h"

#include <QFile>
#include <QFileInfo>

using namespace kn;
using namespace kn::test;

namespace {

// Creates or truncates path; the QFile destructor closes it, and a failed open returns from this
// helper only, so the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The database files as a crash would leave them: the file and its log, copied as they
// stand while the database is open.
void copyAsLeftByACrash(const QString& from, const QString& to)
{
    // Only the main file and its -wal are copied, and any -shm is left behind; QFile::copy refuses
    // to overwrite an existing target, hence the remove first.
    for (const char* suffix : {"", "-wal"}) {
        const QString target = to + QLatin1String(suffix);
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(from + QLatin1String(suffix), target)) << suffix;
    }
}

// How notice 1 reads from a copy of the file alone, without anything that lies beside it.
NtcRead readFromTheFileAlone(const QString& path)
{
    // Only the main file is copied, so a -wal beside the original is never seen; the earlier copy
    // is removed because QFile::copy will not overwrite it.
    const QString alone = path + QStringLiteral(".alone");
    QFile::remove(alone);
    EXPECT_TRUE(QFile::copy(path, alone));
    QString db;
    // A failed open is returned as Failed, which keeps it distinct from an absent notice.
    if (!OpenDB(true, alone, db))
        return NtcRead::Failed;
    Notice n;
    const NtcRead read = ReadNtcFromDB(1, n, db);
    CloseDB(db);
    return read;
}

// The file says it has no log to be read with it (its header's format bytes say so).
bool keepsNoLog(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Bytes 18 and 19 of an SQLite header are the file-format write and read versions, and 1 in
    // both means rollback journalling rather than WAL; an unreadable or short file returns false.
    const QByteArray header = f.read(20);
    return header.size() == 20 && header[18] == 1 && header[19] == 1
           && !QFileInfo::exists(path + QStringLiteral("-wal"));
}

TEST_F(DbTest, TheTemplateHoldsOnlyTheKeyRow)
{
    // A freshly copied template dumps as the single key row, in the form "table|values".
    EXPECT_EQ(dump(db), QStringList{"ktl_keys|1|1|1"});
    EXPECT_TRUE(QFileInfo(MasterTemplatePath()).isFile());
}

TEST_F(DbTest, CopyMasterDBReplacesAClosedDatabaseAndItsStaleJournals)
{
    // The notice is committed while the database is open, so the crash copy taken next carries it
    // in its -wal.
    ASSERT_TRUE(AddNtcToDB(FullNotice(QStringLiteral("T11"), QStringLiteral("ADD")), ws, db));
    // A log left by a crash would be played back into the new file.
    const QString crashed = dir.filePath(QStringLiteral("crashed.mdb"));
    copyAsLeftByACrash(path, crashed);
    CloseDB(db);
    // A stale 4096-byte -journal now sits beside the closed working file; after CopyMasterDB both
    // targets must have no journal of any kind and must dump as the bare template.
    writeFile(path + QStringLiteral("-journal"), QByteArray(4096, 'x'));
    for (const QString& target : {path, crashed}) {
        ASSERT_TRUE(CopyMasterDB(target));
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFileInfo::exists(target + QLatin1String(suffix))) << qPrintable(target) << suffix;
        QString copy;
        ASSERT_TRUE(OpenDB(false, target, copy));
        EXPECT_EQ(dump(copy), QStringList{"ktl_keys|1|1|1"}) << qPrintable(target);
        CloseDB(copy);
    }
}

TEST_F(DbTest, ALogLeftByACrashIsReadAndThenFoldedIntoTheFile)
{
    const Notice n = FullNotice(QStringLiteral("T12"), QStringLiteral("MODIFY"));
    ASSERT_TRUE(AddNtcToDB(n, ws, db));
    const QString crashed = dir.filePath(QStringLiteral("crashed.mdb"));
    copyAsLeftByACrash(path, crashed);
    // The crash copy's main file on its own lacks the notice, which shows the notice sits only in
    // the log.
    ASSERT_EQ(readFromTheFileAlone(crashed), NtcRead::NotFound) << "the notice is in the log only";

    // A read-only opening sees what the log holds.
    QString reader;
    ASSERT_TRUE(OpenDB(true, crashed, reader));
    Notice out;
    EXPECT_EQ(ReadNtcFromDB(1, out, reader), NtcRead::Complete);
    EXPECT_TRUE(out == n);
    CloseDB(reader);

    // The next read-write opening closes with the file whole on its own.
    QString writer;
    // Opening read-write and then closing must fold the log into the file: the header then shows
    // no WAL, no -wal remains, and the file alone holds the notice.
    ASSERT_TRUE(OpenDB(false, crashed, writer));
    CloseDB(writer);
    EXPECT_TRUE(keepsNoLog(crashed));
    EXPECT_EQ(readFromTheFileAlone(crashed), NtcRead::Complete);
}

TEST_F(DbTest, ClosingWhileAnotherConnectionReadsLeavesTheFileWhole)
{
    QString reader;
    // The reader opens and reads before the write, so it still holds the file when the writer
    // closes.
    ASSERT_TRUE(OpenDB(true, path, reader));
    Notice n;
    EXPECT_EQ(ReadNtcFromDB(1, n, reader), NtcRead::NotFound);
    ASSERT_TRUE(AddNtcToDB(FullNotice(QStringLiteral("T11"), QStringLiteral("ADD")), ws, db));
    CloseDB(db);
    CloseDB(reader);
    // The log may stay beside the file, but the file holds every committed notice.
    EXPECT_EQ(readFromTheFileAlone(path), NtcRead::Complete);
    // This later read-write open and close is what must leave no log beside the file.
    ASSERT_TRUE(OpenDB(false, path, db));
    CloseDB(db);
    EXPECT_TRUE(keepsNoLog(path));
}

TEST_F(DbTest, CopyMasterDBFailuresLeaveTheDestinationAlone)
{
    ASSERT_TRUE(AddNtcToDB(FullNotice(QStringLiteral("T11"), QStringLiteral("ADD")), ws, db));
    // The stored notice makes the dump a real check that each failure leaves the destination
    // untouched.
    const QStringList before = dump(db);

    // A template path that does not exist, in a folder that does not exist, passed as the second
    // argument.
    const QString missing = dir.filePath(QStringLiteral("nowhere/MasterKTL_XAV.mdb"));
    QString shown = oneMessage([&] { EXPECT_FALSE(CopyMasterDB(path, missing)); });
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error 3024 : Could not find file '"))) << qPrintable(shown);

    // The destination is the fixture's own database, which is still open, so the copy is refused.
    shown = oneMessage([&] { EXPECT_FALSE(CopyMasterDB(path)); });
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error 3045 : Could not use '"))) << "still open";

    shown = oneMessage([&] { EXPECT_FALSE(CopyMasterDB(dir.filePath(QStringLiteral("no/such/folder.mdb")))); });
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error 76 : "))) << qPrintable(shown);
    EXPECT_EQ(dump(db), before);
}

TEST_F(DbTest, OpenDBNeverCreatesAFile)
{
    const QString missing = dir.filePath(QStringLiteral("missing.mdb"));
    // The preset name shows that a failed OpenDB leaves its output argument as it was.
    QString name = QStringLiteral("unchanged");
    const QString shown = oneMessage([&] { EXPECT_FALSE(OpenDB(false, missing, name)); });
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error 3024 : Could not find file '")));
    EXPECT_EQ(name, "unchanged");
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString text = dir.filePath(QStringLiteral("notes.mdb"));
    writeFile(text, QByteArray("not a database, just text\n").repeated(100));
    // A text file with a database extension is refused, and the message must give its path with
    // native separators inside " ('...')".
    const QString refused = oneMessage([&] { EXPECT_FALSE(OpenDB(true, text, name)); });
    EXPECT_TRUE(refused.contains(QLatin1String("not a database"))) << qPrintable(refused);
    EXPECT_TRUE(refused.contains(QStringLiteral(" ('%1')").arg(QDir::toNativeSeparators(text)))) << qPrintable(refused);
}

TEST_F(DbTest, AReadOnlyDatabaseIsReadButNotChanged)
{
    // The notice is written read-write, then the file is reopened read-only: reading works, but
    // the removal fails with a message that mentions readonly.
    ASSERT_TRUE(AddNtcToDB(FullNotice(QStringLiteral("T14"), QStringLiteral("MODIFY")), ws, db));
    CloseDB(db);
    ASSERT_TRUE(OpenDB(true, path, db));
    Notice n;
    EXPECT_EQ(ReadNtcFromDB(1, n, db), NtcRead::Complete);
    EXPECT_TRUE(n == FullNotice(QStringLiteral("T14"), QStringLiteral("MODIFY")));
    const QString shown = oneMessage([&] { EXPECT_FALSE(RemoveNtcFromDB(1, ws, db)); });
    EXPECT_TRUE(shown.contains(QLatin1String("readonly"))) << qPrintable(shown);
}

TEST_F(DbTest, EveryStatementPreparesAgainstTheTemplate)
{
    QString refDB;
    const QString refPath = dir.filePath(QStringLiteral("ref.mdb"));
    ASSERT_TRUE(CopyMasterDB(refPath));
    ASSERT_TRUE(OpenDB(false, refPath, refDB));
    // Reference statements are prepared against this copy, which has the extra is_notice column;
    // all other statements go to the working database.
    execSql(refDB, QStringLiteral("ALTER TABLE ktl_zarno ADD COLUMN is_notice TEXT COLLATE NOCASE"));
    for (int i = 0; i < dbi::kStmtCount; ++i) {
        const auto s = dbi::Stmt(i);
        QSqlQuery q(QSqlDatabase::database(dbi::isReferenceStatement(s) ? refDB : db, false));
        EXPECT_TRUE(q.prepare(QString::fromLatin1(dbi::statementText(s))))
            << dbi::statementText(s) << "\n" << qPrintable(q.lastError().text());
    }
    // Each target-search kind must prepare on the reference copy and must contain the :IsNotice
    // placeholder.
    for (TrgSearchKind kind : {TrgSearchKind::ByPoint, TrgSearchKind::ByPointOpCls, TrgSearchKind::ByZone}) {
        QSqlQuery q(QSqlDatabase::database(refDB, false));
        EXPECT_TRUE(q.prepare(TargetSearchSql(kind))) << qPrintable(TargetSearchSql(kind));
        EXPECT_TRUE(TargetSearchSql(kind).contains(QLatin1String(":IsNotice")));
    }
    CloseDB(refDB);
}

TEST_F(DbTest, TheSearchesAndReadsAreIndexLookups)
{
    using dbi::Stmt;
    for (Stmt s : {Stmt::PotByPoint, Stmt::PotByPointOpCls, Stmt::PotByZone, Stmt::ReadMain,
                   Stmt::ReadGeo, Stmt::ReadGeoPts, Stmt::ReadAntennas, Stmt::ReadRot, Stmt::ReadRx, Stmt::ReadTx,
                   Stmt::ReadCallSign, Stmt::ReadCoord, Stmt::DelStationGeoPts, Stmt::DelRx,
                   Stmt::DelPubHist}) {
        QSqlQuery q(QSqlDatabase::database(db, false));
        // EXPLAIN QUERY PLAN returns one row per step with its detail in column 3; a detail
        // starting with SCAN is a full table scan, while an index lookup reads as SEARCH.
        ASSERT_TRUE(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(dbi::statementText(s))));
        ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
        while (q.next()) {
            const QString step = q.value(3).toString();
            EXPECT_FALSE(step.startsWith(QLatin1String("SCAN"))) << dbi::statementText(s) << "\n" << qPrintable(step);
        }
    }
}

// One refused value: freq goes into freq_assgn, hours goes into op_hh_fr, and number is the
// expected error number.
struct Refused {
    const char* name;
    const char* freq;
    const char* hours;
    int number;
};

class RefusedValue : public DbTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedValue, FailsTheAdd)
{
    // Apart from adm, only the value under test is set, so the refusal can only come from that
    // value.
    Notice n;
    n.adm = QStringLiteral("ABC");
    n.freq_assgn = QLatin1String(GetParam().freq);
    n.op_hh_fr = QLatin1String(GetParam().hours);
    DbResult result;
    oneMessage([&] { result = AddNtcToDB(n, ws, db); });
    EXPECT_EQ(result.error.number, GetParam().number);
    // Nothing of the refused notice may remain in the main table.
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_zarno")), 0);
}

// Text that a number column cannot parse expects 3421, while well-formed numbers out of range
// expect 3349: 99999999999 is above 2147483647, and 1e400 is beyond the largest double (about
// 1.8e308).
INSTANTIATE_TEST_SUITE_P(Numbers, RefusedValue,
                         ::testing::Values(Refused{"FrequencyWithComma", "12,5", "", 3421},
                                           Refused{"FrequencyText", "abc", "", 3421},
                                           Refused{"FrequencyInfinite", "inf", "", 3421},
                                           Refused{"FrequencyNotANumber", "nan", "", 3421},
                                           Refused{"FrequencyExponentWithoutDigits", "1e", "", 3421},
                                           Refused{"HoursWithColon", "", "8:30", 3421},
                                           Refused{"HoursWithLetter", "", "0A2", 3421},
                                           Refused{"HoursTooLarge", "", "99999999999", 3349},
                                           Refused{"FrequencyBeyondADouble", "1e400", "", 3349},
                                           Refused{"FrequencyBeyondADoubleNegative", "-1e400", "", 3349}),
                         CaseName());

TEST_F(DbTest, ClosingFlushesAndForgetsTheConnection)
{
    ASSERT_TRUE(AddNtcToDB(FullNotice(QStringLiteral("T12"), QStringLiteral("ADD")), ws, db));
    const QString name = db;
    // CloseDB empties the name, drops the Qt connection and leaves no log; a second call with the
    // empty name does nothing.
    CloseDB(db);
    EXPECT_TRUE(db.isEmpty());
    EXPECT_TRUE(keepsNoLog(path));
    EXPECT_FALSE(QSqlDatabase::contains(name));
    CloseDB(db);  // nothing open: nothing happens
    ASSERT_TRUE(OpenDB(true, path, db));
    Notice n;
    EXPECT_EQ(ReadNtcFromDB(1, n, db), NtcRead::Complete);
    // OpenDBPath maps the connection name back to the absolute path of its file.
    EXPECT_EQ(OpenDBPath(db), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(ws, "kn_workspace");
}

} // namespace
