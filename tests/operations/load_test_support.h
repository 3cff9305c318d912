#pragma once
// What the load and corrected-file tests do to a working database from outside: another
// program's connection, a value read on a connection of its own, rows that fill an index, a
// file size the system refuses to pass, a full disk; the files they load, and the fixture that
// loads them. The damage itself is in support/damaged_file.h.

#include "database/notice_db.h"
#include "operations/operations.h"
#include "operations_fixture.h"
#include "notice_fixtures.h"
#include "records/notice_reader.h"
#include "support/damaged_file.h"

#include <QDir>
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

// n notices of one administration. Each has its own frequency and site unless `same`: then
// every notice after the first is a potential target of the first. A remark of `remark`
// characters makes a few of them fill a page.
inline QByteArray ManyNotices(int n, int remark = 1500, bool same = false)
{
    QByteArray file = "<HEAD>\r\nt_adm=XYZ\r\n</HEAD>\r\n";
    for (int i = 1; i <= n; ++i) {
        const QByteArray k = QByteArray::number(same ? 1 : i);
        file += "<NOTICE>\r\nt_notice_type=T12\r\nt_action=ADD\r\nt_freq_assgn=" + QByteArray::number(same ? 100 : 100 + i)
                + "\r\nt_site_name=Site " + k + "\r\nt_stn_cls=FB\r\nt_emi_cls=16K0F3E\r\nt_bdwdth_cde=16K0\r\n"
                + "t_op_hh_fr=00:00\r\nt_op_hh_to=24:00\r\nt_long=+0140512\r\nt_lat=+443005\r\n"
                + (remark > 0 ? "t_remarks=" + QByteArray(remark, 'r') + "\r\n" : QByteArray()) + "</NOTICE>\r\n";
    }
    return file;
}

// The disk of the open database db holds only `pages` more pages: a write past them fails
// as a full disk does (Error 13).
inline void FillDiskBut(const QString& db, int pages)
{
    QSqlQuery q(QSqlDatabase::database(db, false));
    ASSERT_TRUE(q.exec("PRAGMA page_count") && q.next());
    const int used = q.value(0).toInt();
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(used + pages)));
}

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

// Loads as Open electronic file does, without the window.
class LoadTest : public OperationsTestBase {
protected:
    // Loads file (as bytes) into a new working database at db; the lines go to `lines`.
    LoadOutcome load(const QByteArray& file, const QString& db, const QString& templatePath = {})
    {
        NoticeReader reader;
        reader.openBytes(gNotice, file);
        gNotice.d_rcv = QStringLiteral("2025-3-7");
        lines.clear();
        return LoadNtcFile(reader, gNotice, noticeFile(), db, kNow, sink(), templatePath);
    }
    LoadSink sink()
    {
        LoadSink s;
        s.listLine = [this](const QString& l) { lines << l; };
        return s;
    }
    QString noticeFile() const { return path("notices.txt"); }

    // An earlier working database at w.mdb holding the three notices.
    QString earlierDb()
    {
        const QString db = path("w.mdb");
        EXPECT_TRUE(load(kThreeNotices, db).replaced);
        return db;
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    static int notices(const QString& dbPath) { return scalar(dbPath, "SELECT count(*) FROM ktl_zarno").toInt(); }

    // Loads file in groups of 10 into a new working database at full.mdb, on a disk that holds
    // only 12 more pages; db is left open for the test to look at (and close).
    LoadOutcome loadOntoAFullDisk(const QByteArray& file, QString& db)
    {
        const QString dbPath = path("full.mdb");
        LoadOutcome out;
        [&] {
            ASSERT_TRUE(CopyMasterDB(dbPath));
            ASSERT_TRUE(OpenDB(false, dbPath, db));
            FillDiskBut(db, 12);
            NoticeReader reader;
            reader.openBytes(gNotice, file);
            lines.clear();
            out = LoadNtcFileInto(reader, gNotice, noticeFile(), db, kNow, sink(), 10);
        }();
        return out;
    }

    QStringList lines;
};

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
