#pragma once
// What the load and corrected-file tests do to a working database from outside: another
// program's connection, a damaged table, a full disk, a value read on a connection of its
// own; the files they load, and the fixture that loads them.

#include "database/notice_db.h"
#include "mainwindow/operations.h"
#include "mw_fixture.h"
#include "notice_fixtures.h"
#include "records/notice_reader.h"

#include <QDir>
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
class LoadTest : public MainWindowTest {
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
