// The reference connection, the index files beside the linked file, and building, finding
// and deleting the two search indexes.

#include "test_reference_fixture.h"
#include "support/case_name.h"

#include "database/db_session.h"
#include "operations/index_upkeep.h"

#include <QRegularExpression>
#include <QSqlError>

namespace kn::test {
namespace {

// Fixture holding one small reference set per test: SetUp writes it, and the two helpers below
// read what the index files and the query planner make of it.
class ReferenceIndexTest : public ReferenceTest {
protected:
    QString ref;
    IndexFilePaths files;

    // Each test starts from a fresh set with one station (key 1, frequency 101, is_notice FALSE,
    // site PARIS) and no indexes; files holds the paths of the two index files found beside it.
    void SetUp() override
    {
        ref = makeReferenceSet([](ReferenceSetWriter& w) {
            AddStation(w, 1, 101, QStringLiteral("FALSE"), QStringLiteral("PARIS"), QStringLiteral("F"));
        });
        files = TargetIndexFiles(ref);
    }

    // The CREATE INDEX text of an index in a file ("" when it is not there).
    static QString indexSql(const QString& file, const char* index)
    {
        QString db;
        // "<not open>" differs from the empty result of a missing index, so a failed open is never
        // taken for an absent index.
        if (!OpenDB(true, file, db))
            return QStringLiteral("<not open>");
        QString sql;
        {
            QSqlQuery q(QSqlDatabase::database(db, false));
            q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"));
            q.addBindValue(QString::fromLatin1(index));
            if (q.exec() && q.next())
                sql = q.value(0).toString();
        }
        CloseDB(db);
        return sql;
    }

    // The query plan of one of the target statements on the linked reference set.
    QString plan(dbi::Stmt statement)
    {
        QString db;
        EXPECT_TRUE(OpenReferenceDB(ref, db));
        QString out;
        {
            QSqlQuery q(QSqlDatabase::database(db, false));
            const QString sql = QString::fromLatin1(dbi::statementText(statement));
            EXPECT_TRUE(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) << qPrintable(q.lastError().text());
            // Every named parameter, for example ":freq", gets the value 1. captured() includes
            // the colon, which is the form bindValue accepts. A name that appears twice is simply
            // bound twice.
            static const QRegularExpression param(QStringLiteral(":[A-Za-z]+"));
            for (auto it = param.globalMatch(sql); it.hasNext();)
                q.bindValue(it.next().captured(), 1);
            EXPECT_TRUE(q.exec()) << qPrintable(q.lastError().text());
            // Column 3 of EXPLAIN QUERY PLAN is SQLite's detail text, such as "SEARCH ktl_zarno
            // USING INDEX ZarnoIndex (...)". One line is kept per step.
            while (q.next())
                out += q.value(3).toString() + u'\n';
        }
        CloseDB(db);
        return out;
    }
};

TEST_F(ReferenceIndexTest, IndexFilesLieInTheFolderOfTheLinkedFileWhateverItsName)
{
    // Cutting a fixed 17 characters off the path gave the root folder or a mangled name for
    // any file not called ZARNOBASEBETA.mdb.
    const QString folder = QFileInfo(ref).absolutePath();
    // The names are fixed, so even a one-letter linked file "a" gives folder/ZARNOKTL1.mdb and
    // folder/ZARNOKTL3.mdb.
    const IndexFilePaths expected{folder + QStringLiteral("/ZARNOKTL1.mdb"), folder + QStringLiteral("/ZARNOKTL3.mdb")};
    for (const char* name : {"ZARNOBASEBETA.mdb", "ref.mdb", "reference_copy.mdb", "a"})
        EXPECT_EQ(TargetIndexFiles(QDir(folder).filePath(QLatin1String(name))), expected) << name;
    // Written by another system, the files' letter case may differ.
    ASSERT_TRUE(QFile::rename(files.dblnk3path, folder + QStringLiteral("/zarnoktl3.MDB")));
    EXPECT_EQ(TargetIndexFiles(ref).dblnk3path, folder + QStringLiteral("/zarnoktl3.MDB"));
}

TEST_F(ReferenceIndexTest, ReferenceConnectionFindsTheTablesOfTheIndexFiles)
{
    QString db;
    ASSERT_TRUE(OpenReferenceDB(ref, db));
    {
        QSqlQuery q(QSqlDatabase::database(db, false));
        // ktl_geo_pt lies in the first index file and ktl_zarno in the third, so this one join
        // only succeeds if both files are reachable through the one connection.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "SELECT ktl_geo.site_name, ktl_geo_pt.long_deg, ktl_zarno.is_notice FROM ktl_geo "
            "JOIN ktl_geo_pt ON ktl_geo_pt.geo_key = ktl_geo.geo_key "
            "JOIN ktl_zarno ON ktl_zarno.geo_key = ktl_geo.geo_key")))
            << qPrintable(q.lastError().text());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("PARIS"));
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("FALSE"));
        // Read-only: the reference set is never written by the check.
        EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM ktl_zarno")));
    }
    CloseDB(db);
}

TEST_F(ReferenceIndexTest, PathsWithQuotesAndBlanksAreBoundNotSpliced)
{
    const QString odd = makeReferenceSet([](ReferenceSetWriter& w) {
        AddStation(w, 1, 101, QStringLiteral("TRUE"), QStringLiteral("ODD"), QStringLiteral("F"));
    }, QStringLiteral("it's a #1 folder"));
    QString db;
    ASSERT_TRUE(OpenReferenceDB(odd, db));
    {
        QSqlQuery q(QStringLiteral("SELECT site_name FROM ktl_geo JOIN ktl_zarno USING (geo_key)"),
                    QSqlDatabase::database(db, false));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("ODD"));
    }
    CloseDB(db);
    EXPECT_TRUE(RebuildTargetIndexes(TargetIndexFiles(odd), kNow).ok);
    EXPECT_TRUE(CheckTargetIndexes(odd).bothPresent());
}

TEST_F(ReferenceIndexTest, MissingIndexFileFailsAndCreatesNothing)
{
    ASSERT_TRUE(QFile::remove(files.dblnk1path));
    // Listing the folder first catches an open that would quietly create the missing file as a new
    // empty database.
    const QStringList before = FolderEntries(QFileInfo(ref).absolutePath());

    script.answerMessage();
    QString db;
    EXPECT_FALSE(OpenReferenceDB(ref, db));
    // A failed open leaves no connection name, so the caller has nothing to close.
    EXPECT_TRUE(db.isEmpty());
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Error 3024 : Could not find file '%1'.").arg(files.dblnk1path)});

    const IndexCheck check = CheckTargetIndexes(ref);
    EXPECT_FALSE(check.result.ok);
    EXPECT_EQ(check.result.error.number, 3024);
    // Rebuild and delete get the same missing file and must fail, not create it.
    EXPECT_FALSE(RebuildTargetIndexes(files, kNow).ok);
    EXPECT_FALSE(DeleteTargetIndexes(files).result.ok);
    // Neither the missing file nor anything else appeared.
    EXPECT_EQ(FolderEntries(QFileInfo(ref).absolutePath()), before);
}

TEST_F(ReferenceIndexTest, IndexFileWithoutItsTableIsReported)
{
    // Dropping the table leaves the file in place, so the error comes from the schema, not from
    // opening.
    ASSERT_TRUE(ExecOnFile(files.dblnk1path, QStringLiteral("DROP TABLE ktl_geo_pt")));
    const IndexCheck check = CheckTargetIndexes(ref);
    EXPECT_FALSE(check.result.ok);
    EXPECT_TRUE(check.result.error.message().startsWith(QStringLiteral("Error 1 : no such table: main.ktl_geo_pt")))
        << qPrintable(check.result.error.message());
    EXPECT_TRUE(check.result.error.message().contains(files.dblnk1path));
}

TEST_F(ReferenceIndexTest, BuildRecordsTheChangeTimeAndTheTargetQueriesUseTheIndexes)
{
    IndexCheck check = CheckTargetIndexes(ref);
    ASSERT_TRUE(check.result.ok) << qPrintable(check.result.error.message());
    EXPECT_FALSE(check.geoIndex);
    EXPECT_FALSE(check.zarnoIndex);
    // Without GeoIndex, the plan of the point search cannot name it; this is the baseline for the
    // later checks.
    EXPECT_FALSE(plan(dbi::Stmt::TrgByPoint).contains(QStringLiteral("GeoIndex")));

    int steps = 0;
    const QDateTime changed(QDate(2024, 11, 5), QTime(8, 7, 6));
    ASSERT_TRUE(RebuildTargetIndexes(files, changed, [&steps] { ++steps; }).ok);
    // The progress callback runs three times for one build.
    EXPECT_EQ(steps, 3);

    check = CheckTargetIndexes(ref);
    EXPECT_TRUE(check.bothPresent());
    EXPECT_EQ(check.zarnoChanged, changed);
    // The date is written day first, and the time follows the regional format. The scope below
    // switches that format to 12-hour, so 08:07:06 becomes 8:07:06 AM.
    EXPECT_EQ(IndexUpdatedText(check.zarnoChanged),
              QStringLiteral("Indexes on ZarnoKtl1 and ZarnoKtl3 were updated on 05/11/2024 08:07:06"));
    {
        ScopedRegionalTime twelveHour(QStringLiteral("h:mm:ss AP"));
        EXPECT_EQ(IndexUpdatedText(check.zarnoChanged),
                  QStringLiteral("Indexes on ZarnoKtl1 and ZarnoKtl3 were updated on 05/11/2024 8:07:06 AM"));
    }
    // The fields, in the order the target queries compare them.
    EXPECT_TRUE(indexSql(files.dblnk1path, "GeoIndex").startsWith(QStringLiteral(
        "CREATE INDEX GeoIndex ON ktl_geo_pt (geo_key, long_deg, long_min, long_sec, long_ew, "
        "lat_deg, lat_min, lat_sec, lat_ns)")));
    // startsWith leaves out the rest of the text. ZarnoIndex carries more there, since
    // IndexChangeTime reads its recorded time back from the index text.
    EXPECT_TRUE(indexSql(files.dblnk3path, "ZarnoIndex").startsWith(QStringLiteral(
        "CREATE INDEX ZarnoIndex ON ktl_zarno (freq_assgn, op_hh_fr, op_hh_to, op_cls, emi_cls, "
        "bdwdth_cde, stn_cls, is_notice")));

    const QString byPoint = plan(dbi::Stmt::TrgByPoint);
    EXPECT_TRUE(byPoint.contains(QStringLiteral("USING INDEX ZarnoIndex"))) << qPrintable(byPoint);
    // "COVERING" means the point columns are read from GeoIndex alone, without visiting the rows
    // of ktl_geo_pt.
    EXPECT_TRUE(byPoint.contains(QStringLiteral("USING COVERING INDEX GeoIndex"))) << qPrintable(byPoint);
    const QString byClass = plan(dbi::Stmt::TrgByPointOpCls);
    EXPECT_TRUE(byClass.contains(QStringLiteral("ZarnoIndex"))) << qPrintable(byClass);
    EXPECT_TRUE(byClass.contains(QStringLiteral("GeoIndex"))) << qPrintable(byClass);
    const QString byZone = plan(dbi::Stmt::TrgByZone);
    EXPECT_TRUE(byZone.contains(QStringLiteral("ZarnoIndex"))) << qPrintable(byZone);
}

TEST_F(ReferenceIndexTest, RebuildReplacesExistingIndexes)
{
    // The 2020 time must not survive: the second build replaces both indexes and records
    // 2025-02-03 04:05:06.
    ASSERT_TRUE(RebuildTargetIndexes(files, QDateTime(QDate(2020, 1, 1), QTime(0, 0))).ok);
    const QDateTime later(QDate(2025, 2, 3), QTime(4, 5, 6));
    ASSERT_TRUE(RebuildTargetIndexes(files, later).ok);
    const IndexCheck check = CheckTargetIndexes(ref);
    EXPECT_TRUE(check.bothPresent());
    EXPECT_EQ(check.zarnoChanged, later);
}

TEST_F(ReferenceIndexTest, FailedBuildLeavesTheFilesAsTheyWere)
{
    // An old GeoIndex, and a ZarnoIndex name already taken by an index of another table:
    // building GeoIndex works, building ZarnoIndex fails, and everything is rolled back.
    ASSERT_TRUE(ExecOnFile(files.dblnk1path,
                           QStringLiteral("CREATE INDEX GeoIndex ON ktl_geo_pt (geo_key /* old */)")));
    ASSERT_TRUE(ExecOnFile(files.dblnk3path, QStringLiteral("CREATE TABLE other (x)")));
    // ZarnoIndex is taken by an index of another table. Building it fails after GeoIndex in the
    // first file was already rebuilt, so the first file must be rolled back too.
    ASSERT_TRUE(ExecOnFile(files.dblnk3path, QStringLiteral("CREATE INDEX ZarnoIndex ON other (x)")));

    const DbResult result = RebuildTargetIndexes(files, kNow);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.description.contains(QStringLiteral("ZarnoIndex")))
        << qPrintable(result.error.message());
    EXPECT_TRUE(result.error.description.contains(files.dblnk3path));
    EXPECT_EQ(indexSql(files.dblnk1path, "GeoIndex"),
              QStringLiteral("CREATE INDEX GeoIndex ON ktl_geo_pt (geo_key /* old */)"));
    // No journal left beside the first file means its transaction was finished by the rollback.
    EXPECT_FALSE(QFileInfo::exists(files.dblnk1path + QStringLiteral("-journal")));
}

TEST_F(ReferenceIndexTest, IndexWithoutRecordedTimeShowsWhenItsFileChanged)
{
    // Both indexes are created without a recorded time, so the check has nothing to read from
    // their text.
    ASSERT_TRUE(ExecOnFile(files.dblnk1path, GeoIndexStatement(QStringLiteral("main"))));
    ASSERT_TRUE(ExecOnFile(files.dblnk3path,
                           QStringLiteral("CREATE INDEX ZarnoIndex ON ktl_zarno (freq_assgn)")));
    const IndexCheck check = CheckTargetIndexes(ref);
    EXPECT_TRUE(check.bothPresent());
    // In that case the change time falls back to the last change of the third index file.
    EXPECT_EQ(check.zarnoChanged, QFileInfo(files.dblnk3path).lastModified());
}

// One row of the delete table: name labels the test instance, and geo and zarno say which index
// exists before the delete.
struct DeleteCase {
    const char* name;
    bool geo;
    bool zarno;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeleteIndexesTest : public ReferenceIndexTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteIndexesTest, DropsWhicheverIndexExists)
{
    const DeleteCase c = GetParam();
    if (c.geo) {
        ASSERT_TRUE(ExecOnFile(files.dblnk1path, GeoIndexStatement(QStringLiteral("main"))));
    }
    if (c.zarno) {
        ASSERT_TRUE(ExecOnFile(files.dblnk3path, ZarnoIndexStatement(QStringLiteral("main"), kNow)));
    }
    const IndexDrop drop = DeleteTargetIndexes(files);
    EXPECT_TRUE(drop.result.ok) << qPrintable(drop.result.error.message());
    // dropped is true when at least one index existed. In the "None" case the delete still
    // succeeds but drops nothing.
    EXPECT_EQ(drop.dropped, c.geo || c.zarno);
    const IndexCheck check = CheckTargetIndexes(ref);
    EXPECT_FALSE(check.geoIndex);
    EXPECT_FALSE(check.zarnoIndex);
}

// The empty first argument gives the instances no prefix; CaseName names each one after
// DeleteCase::name.
INSTANTIATE_TEST_SUITE_P(, DeleteIndexesTest,
                         ::testing::Values(DeleteCase{"Both", true, true}, DeleteCase{"GeoOnly", true, false},
                                           DeleteCase{"ZarnoOnly", false, true}, DeleteCase{"None", false, false}),
                         CaseName());

TEST(IndexChangeTimeTest, ReadsTheTimeRecordedInTheIndexText)
{
    // The time is given in UTC, so it round-trips without any local offset.
    const QDateTime t(QDate(2023, 6, 7), QTime(1, 2, 3), Qt::UTC);
    EXPECT_EQ(IndexChangeTime(ZarnoIndexStatement(QStringLiteral("ktl3"), t)), t);
    // An index text with no recorded time gives an invalid QDateTime, which is the case that leads
    // to the file time used at 480.
    EXPECT_FALSE(IndexChangeTime(QStringLiteral("CREATE INDEX ZarnoIndex ON ktl_zarno (freq_assgn)")).isValid());
}

} // namespace
} // namespace kn::test
