#pragma once
// What the load and corrected-file tests do to a working database from outside: another
// program's connection, a value read on a connection of its own, rows that fill an index, a
// file size the system refuses to pass; the damage itself is in support/damaged_file.h.

#include "database/notice_db.h"
#include "support/damaged_file.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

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

// While alive, no file of this process grows beyond bytes: a write past that fails as on a full
// disk, with the system's "File too large" (the signal the system also sends is ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
};

// Rows of 2,000 other notices (keys from 100,001 on) in table, each with its notice key in
// keyColumn, so that the table's index by notice spans several pages, as it does in a working
// database of some thousand notices (what emptyIndexRoot needs).
inline void fillWithOtherNotices(const QString& dbPath, const char* table, const char* keyColumn)
{
    OtherProgram other(dbPath);
    other.exec(QStringLiteral("WITH RECURSIVE n(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM n WHERE n < 2000) "
                              "INSERT INTO %1 (%2) SELECT 100000 + n FROM n")
                   .arg(QLatin1String(table), QLatin1String(keyColumn)));
}

} // namespace kn::test
