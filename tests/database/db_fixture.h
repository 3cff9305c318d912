#pragma once
// A fresh working database per test: the built template copied into a temporary folder and
// opened read-write, with scripted dialogs that fail the test on any message not expected.

#include "database/notice_db.h"
#include "platform/scripted_dialogs.h"
#include "records/globals.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace kn::test {

// Runs one statement on an open connection; the query is gone when this returns.
inline void execSql(const QString& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(QSqlDatabase::database(db, false));
    ASSERT_TRUE(q.prepare(sql)) << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
    for (const QVariant& v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
}

// The first column of the first row (an invalid QVariant when there is none).
inline QVariant scalar(const QString& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(QSqlDatabase::database(db, false));
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0);
}

inline int count(const QString& db, const QString& sql, const QVariantList& values = {})
{
    return scalar(db, sql, values).toInt();
}

// Every row of every table, in a stable order: two equal dumps mean an unchanged database.
inline QStringList dump(const QString& db)
{
    QStringList out;
    QSqlDatabase c = QSqlDatabase::database(db, false);
    QStringList tables;
    {
        QSqlQuery q(c);
        q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        while (q.next())
            tables << q.value(0).toString();
    }
    for (const QString& table : tables) {
        QSqlQuery q(c);
        // Table names come from the schema itself.
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (q.next()) {
            QStringList row{table};
            for (int i = 0; i < q.record().count(); ++i)
                row << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            out << row.join(u'|');
        }
    }
    return out;
}

// Rows that belong to notice key, table by table (0 everywhere after a clean removal).
inline int rowsOfNotice(const QString& db, qint32 key)
{
    int rows = 0;
    for (const char* table : {"ktl_zarno", "ktl_ant", "ktl_rot", "ktl_rx", "ktl_tx", "ktl_rmks",
                              "ktl_call_sign", "ktl_nat_serv", "ktl_op_agcy", "ktl_coord",
                              "ktl_pub_hist"})
        rows += count(db, QStringLiteral("SELECT count(*) FROM %1 WHERE zarnokey = ?")
                              .arg(QLatin1String(table)), {key});
    return rows;
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        dialogs.onUnexpected = [](const QString& what) { ADD_FAILURE() << qPrintable(what); };
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("work.mdb"));
        ASSERT_TRUE(CopyMasterDB(path));
        ASSERT_TRUE(OpenDB(false, path, db));
        OpenWS(ws);
    }
    void TearDown() override
    {
        CloseDB(db);
        CloseWS(ws);
        EXPECT_TRUE(dialogs.done()) << dialogs.pending() << " scripted answers left";
    }

    // Expects exactly one message box during f and returns its text.
    template <typename F>
    QString oneMessage(F&& f)
    {
        dialogs.clearTranscript();
        dialogs.answerMessage();
        f();
        const QStringList shown = dialogs.messages();
        EXPECT_EQ(shown.size(), 1) << qPrintable(shown.join(u'\n'));
        return shown.value(0);
    }

    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
    QTemporaryDir dir;
    QString path;
    QString db;
    QString ws;
};

} // namespace kn::test
