// The check of a table and its indexes without trusting either (CheckTables): a whole table is
// found whole whatever its values, collations and directions; damage to an index is the
// index's (building it anew mends it), damage to the table's pages is the table's.

#include "database/notice_db.h"
#include "support/case_name.h"
#include "support/damaged_file.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <random>

namespace kn::test {
namespace {

class TableCheckTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("t.db"));

    // Runs statements on the file, made if need be, on a connection of their own.
    void exec(const QStringList& statements, const std::function<void(QSqlQuery&)>& more = {})
    {
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kn_test_tables"));
            c.setDatabaseName(file);
            ASSERT_TRUE(c.open());
            QSqlQuery q(c);
            for (const QString& sql : statements)
                ASSERT_TRUE(q.exec(sql)) << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
            if (more)
                more(q);
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kn_test_tables"));
    }
    TableCheck check(const QString& table = QStringLiteral("t"))
    {
        const QList<TableCheck> found = CheckTables({TableToCheck{file, table, {}, false}});
        EXPECT_EQ(found.size(), 1);
        return found.value(0);
    }
};

// Values of every kind the engine orders (NULL, integers and reals that compare as numbers,
// a whole real beside the integer of its value, texts that differ only in case or in trailing
// blanks, texts beyond ASCII, blobs) under indexes of every collation and direction it knows:
// the table and each index are found whole.
TEST_F(TableCheckTest, AWholeTableIsFoundWholeWhateverItsValuesCollationsAndDirections)
{
    std::mt19937 random(20261215);
    const auto value = [&random]() -> QVariant {
        static const QStringList texts{"a", "A", "a ", "ab", "AB", "b", "\u00e9t\u00e9", "\u00c9T\u00c9", "z  ", "Z", "", " "};
        switch (random() % 7) {
        case 0:
            return QVariant(QMetaType(QMetaType::QString));  // NULL
        case 1:
            return qint64(random() % 9) - 4;
        case 2:
            return double(int(random() % 9) - 4) / (random() % 2 ? 1.0 : 2.0);  // whole reals among them
        case 3:
            return qint64(random() % 2 ? 9223372036854775807LL : -9223372036854775807LL - 1);
        case 4:
            return QByteArray(1, char(random() % 3));
        default:
            return texts[int(random() % texts.size())];
        }
    };
    exec({QStringLiteral("CREATE TABLE t (a, b, c, d REAL)")}, [&](QSqlQuery& q) {
        q.exec(QStringLiteral("BEGIN"));
        q.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < 4000; ++i) {
            for (int c = 0; c < 3; ++c)
                q.addBindValue(value());
            q.addBindValue(double(int(random() % 7)) / 2);
            ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
        }
        q.exec(QStringLiteral("COMMIT"));
    });
    exec({QStringLiteral("CREATE INDEX plain ON t (a)"), QStringLiteral("CREATE INDEX nocase ON t (b COLLATE NOCASE DESC, a)"),
          QStringLiteral("CREATE INDEX rtrim ON t (c COLLATE RTRIM, d DESC)"),
          QStringLiteral("CREATE INDEX mixed ON t (d, c COLLATE NOCASE, b DESC)")});
    const TableCheck found = check();
    EXPECT_FALSE(found.failure) << qPrintable(found.failure->message());
    EXPECT_FALSE(found.tableDamage) << qPrintable(found.tableDamage->message());
    EXPECT_FALSE(found.indexDamage) << qPrintable(found.indexDamage->message());
}

// A column the searches read that the table lacks is a failure to read, named, and neither
// damage nor a text of the column's name.
TEST_F(TableCheckTest, AColumnTheTableLacksIsAFailureNotDamage)
{
    exec({QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, name TEXT)"), QStringLiteral("INSERT INTO t VALUES (1, 'a')"),
          QStringLiteral("CREATE INDEX ix ON t (name)")});
    const QList<TableCheck> found =
        CheckTables({TableToCheck{file, QStringLiteral("t"), {QStringLiteral("name"), QStringLiteral("site_name")}, false}});
    ASSERT_EQ(found.size(), 1);
    ASSERT_TRUE(found[0].failure);
    EXPECT_EQ(found[0].failure->message(), QStringLiteral("Error 1 : no such column: site_name"));
    EXPECT_FALSE(found[0].tableDamage);
    EXPECT_FALSE(found[0].indexDamage);
}

struct DamageCase {
    const char* name;
    void (*damage)(const QString& path);
    bool table;        // the table's damage; otherwise the index's
    const char* what;  // how the message begins after the name and file
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

class TableDamageKinds : public TableCheckTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(TableDamageKinds, AreToldAsTheTablesOrTheIndexs)
{
    const DamageCase c = GetParam();
    exec({QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE, n INTEGER)"),
          QStringLiteral("WITH RECURSIVE i(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM i WHERE i < 3000) "
                         "INSERT INTO t SELECT i, 'site ' || (i * 7919 % 3000), i % 13 FROM i"),
          QStringLiteral("CREATE INDEX ix ON t (name, n)")});
    ASSERT_NO_FATAL_FAILURE(c.damage(file));
    const TableCheck found = check();
    EXPECT_FALSE(found.failure) << qPrintable(found.failure->message());
    const std::optional<DbError>& told = c.table ? found.tableDamage : found.indexDamage;
    EXPECT_FALSE(c.table ? found.indexDamage : found.tableDamage);
    ASSERT_TRUE(told);
    const QString start = c.table ? QStringLiteral("Error 11 : The table t in '%1' is damaged (").arg(file)
                                  : QStringLiteral("Error 11 : The index ix in '%1' is damaged (").arg(file);
    EXPECT_TRUE(told->message().startsWith(start + QLatin1String(c.what))) << qPrintable(told->message());
}

INSTANTIATE_TEST_SUITE_P(
    , TableDamageKinds,
    ::testing::Values(
        DamageCase{"IndexLeavesSwapped", [](const QString& p) { swapIndexLeaves(p, "ix"); }, false, "its entry "},
        DamageCase{"IndexLeafWrittenOver", [](const QString& p) { replaceLeafByNeighbour(p, "ix"); }, false, ""},
        DamageCase{"IndexRootEmptied", [](const QString& p) { emptyIndexRoot(p, "ix"); }, false, "it holds 0 entries for the 3000 rows"},
        DamageCase{"TableLeavesWrittenOver", [](const QString& p) { replaceTableLeavesByNeighbours(p, "t"); }, true, ""},
        DamageCase{"TableRootZeroed", [](const QString& p) { damageTable(p, "t"); }, true, ""}),
    CaseName());

} // namespace
} // namespace kn::test
