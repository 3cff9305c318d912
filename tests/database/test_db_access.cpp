// The template copy, opening and closing, the statements against the template, and the
// refusal of values a number column cannot take.

#include "db_fixture.h"
#include "notice_samples.h"

#include "database/db_session.h"

#include <QFile>
#include <QFileInfo>

using namespace kn;
using namespace kn::test;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST_F(DbTest, TheTemplateHoldsOnlyTheKeyRow)
{
    EXPECT_EQ(dump(db), QStringList{"ktl_keys|1|1|1"});
    EXPECT_TRUE(QFileInfo(MasterTemplatePath()).isFile());
}

TEST_F(DbTest, CopyMasterDBReplacesAClosedDatabaseAndItsStaleJournal)
{
    ASSERT_TRUE(AddNtcToDB(FullNotice(QStringLiteral("T11"), QStringLiteral("ADD")), ws, db));
    CloseDB(db);
    writeFile(path + QStringLiteral("-journal"), QByteArray(4096, 'x'));
    ASSERT_TRUE(CopyMasterDB(path));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    ASSERT_TRUE(OpenDB(false, path, db));
    EXPECT_EQ(dump(db), QStringList{"ktl_keys|1|1|1"});
}

TEST_F(DbTest, CopyMasterDBFailuresLeaveTheDestinationAlone)
{
    ASSERT_TRUE(AddNtcToDB(FullNotice(QStringLiteral("T11"), QStringLiteral("ADD")), ws, db));
    const QStringList before = dump(db);

    const QString missing = dir.filePath(QStringLiteral("nowhere/MasterKTL_XAV.mdb"));
    QString shown = oneMessage([&] { EXPECT_FALSE(CopyMasterDB(path, missing)); });
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error 3024 : Could not find file '"))) << qPrintable(shown);

    shown = oneMessage([&] { EXPECT_FALSE(CopyMasterDB(path)); });
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error 3045 : Could not use '"))) << "still open";

    shown = oneMessage([&] { EXPECT_FALSE(CopyMasterDB(dir.filePath(QStringLiteral("no/such/folder.mdb")))); });
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error 76 : "))) << qPrintable(shown);
    EXPECT_EQ(dump(db), before);
}

TEST_F(DbTest, OpenDBNeverCreatesAFile)
{
    const QString missing = dir.filePath(QStringLiteral("missing.mdb"));
    QString name = QStringLiteral("unchanged");
    const QString shown = oneMessage([&] { EXPECT_FALSE(OpenDB(false, missing, name)); });
    EXPECT_TRUE(shown.startsWith(QLatin1String("Error 3024 : Could not find file '")));
    EXPECT_EQ(name, "unchanged");
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString text = dir.filePath(QStringLiteral("notes.mdb"));
    writeFile(text, QByteArray("not a database, just text\n").repeated(100));
    const QString refused = oneMessage([&] { EXPECT_FALSE(OpenDB(true, text, name)); });
    EXPECT_TRUE(refused.contains(QLatin1String("not a database"))) << qPrintable(refused);
}

TEST_F(DbTest, AReadOnlyDatabaseIsReadButNotChanged)
{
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
    execSql(refDB, QStringLiteral("ALTER TABLE ktl_zarno ADD COLUMN is_notice TEXT COLLATE NOCASE"));
    for (int i = 0; i < dbi::kStmtCount; ++i) {
        const auto s = dbi::Stmt(i);
        QSqlQuery q(QSqlDatabase::database(dbi::isReferenceStatement(s) ? refDB : db, false));
        EXPECT_TRUE(q.prepare(QString::fromLatin1(dbi::statementText(s))))
            << dbi::statementText(s) << "\n" << qPrintable(q.lastError().text());
    }
    CloseDB(refDB);
}

TEST_F(DbTest, TheSearchesAndReadsAreIndexLookups)
{
    using dbi::Stmt;
    for (Stmt s : {Stmt::PotByPoint, Stmt::PotByPointOpCls, Stmt::PotByZone, Stmt::ReadMain,
                   Stmt::ReadGeoPts, Stmt::ReadAntennas, Stmt::ReadRot, Stmt::ReadRx, Stmt::ReadTx,
                   Stmt::ReadCallSign, Stmt::ReadCoord, Stmt::DelStationGeoPts, Stmt::DelRx,
                   Stmt::DelPubHist}) {
        QSqlQuery q(QSqlDatabase::database(db, false));
        ASSERT_TRUE(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(dbi::statementText(s))));
        ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
        while (q.next()) {
            const QString step = q.value(3).toString();
            EXPECT_FALSE(step.startsWith(QLatin1String("SCAN"))) << dbi::statementText(s) << "\n" << qPrintable(step);
        }
    }
}

struct Refused {
    const char* freq;
    const char* hours;
    int number;
};

class RefusedValue : public DbTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedValue, FailsTheAdd)
{
    Notice n;
    n.adm = QStringLiteral("ABC");
    n.freq_assgn = QLatin1String(GetParam().freq);
    n.op_hh_fr = QLatin1String(GetParam().hours);
    DbResult result;
    oneMessage([&] { result = AddNtcToDB(n, ws, db); });
    EXPECT_EQ(result.error.number, GetParam().number);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM ktl_zarno")), 0);
}

INSTANTIATE_TEST_SUITE_P(Numbers, RefusedValue,
                         ::testing::Values(Refused{"12,5", "", 3421}, Refused{"abc", "", 3421},
                                           Refused{"inf", "", 3421}, Refused{"nan", "", 3421},
                                           Refused{"1e", "", 3421}, Refused{"", "8:30", 3421},
                                           Refused{"", "0A2", 3421},
                                           Refused{"", "99999999999", 3349}));

TEST_F(DbTest, ClosingFlushesAndForgetsTheConnection)
{
    ASSERT_TRUE(AddNtcToDB(FullNotice(QStringLiteral("T12"), QStringLiteral("ADD")), ws, db));
    const QString name = db;
    CloseDB(db);
    EXPECT_TRUE(db.isEmpty());
    EXPECT_FALSE(QSqlDatabase::contains(name));
    CloseDB(db);  // nothing open: nothing happens
    ASSERT_TRUE(OpenDB(true, path, db));
    Notice n;
    EXPECT_EQ(ReadNtcFromDB(1, n, db), NtcRead::Complete);
    EXPECT_EQ(OpenDBPath(db), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(ws, "kn_workspace");
}

} // namespace
