#pragma once
// What the load and corrected-file tests do to a working database from outside: another
// program's connection, a damaged table, a value read on a connection of its own.

#include "database/notice_db.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

namespace kn::test {

// A connection of the test's own, as another program would hold one: not known to the
// database layer, and never waiting for a lock.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path)
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        c.setDatabaseName(path);
        EXPECT_TRUE(c.open());
    }
    ~OtherProgram()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool exec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        const bool ok = q.exec(sql);
        EXPECT_TRUE(ok) << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
        return ok;
    }
    QString value(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
    }

private:
    static int next()
    {
        static int n = 0;
        return ++n;
    }
    QString m_name = QStringLiteral("other_program_%1").arg(next());
};

// The first column of the first row of sql, read through the database layer.
inline QVariant scalar(const QString& dbPath, const QString& sql)
{
    QString db;
    if (!OpenDB(true, dbPath, db))
        return {};
    QVariant v;
    {
        QSqlQuery q(QSqlDatabase::database(db, false));
        if (q.exec(sql) && q.next())
            v = q.value(0);
    }
    CloseDB(db);
    return v;
}

// Zeroes the first page of table (its root): every read that reaches it fails.
inline void damageTable(const QString& dbPath, const char* table)
{
    const int root =
        scalar(dbPath, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(table)))
            .toInt();
    const int pageSize = scalar(dbPath, QStringLiteral("PRAGMA page_size")).toInt();
    ASSERT_GT(root, 1);
    QFile f(dbPath);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(qint64(root - 1) * pageSize));
    ASSERT_EQ(f.write(QByteArray(pageSize, '\0')), pageSize);
}

} // namespace kn::test
