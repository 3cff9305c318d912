#pragma once
// Damage as a disk or another program may leave it in a database file: a root page written
// over while no connection of the program has the file open.

#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

namespace kn::test {

// Writes page(pageSize) over the root page of the table or index `name` of the file at path.
inline void replaceRootPage(const QString& path, const QString& name, const std::function<QByteArray(int)>& page)
{
    static int serial = 0;
    const QString connection = QStringLiteral("kn_test_damage_%1").arg(++serial);
    qint64 root = 0;
    int pageSize = 0;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        c.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
        if (c.open()) {
            QSqlQuery q(c);
            q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
            q.addBindValue(name);
            if (q.exec() && q.next())
                root = q.value(0).toLongLong();
            if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
                pageSize = q.value(0).toInt();
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(connection);
    ASSERT_GT(root, 1) << qPrintable(name);
    ASSERT_GT(pageSize, 0);
    const QByteArray bytes = page(pageSize);
    ASSERT_EQ(bytes.size(), pageSize);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((root - 1) * pageSize));
    ASSERT_EQ(f.write(bytes), pageSize);
}

// Zeroes the root page of table: every read that reaches it fails ("database disk image is
// malformed").
inline void damageTable(const QString& path, const char* table)
{
    replaceRootPage(path, QLatin1String(table), [](int pageSize) { return QByteArray(pageSize, '\0'); });
}

// Replaces the root page of index by an empty leaf page: the engine then finds nothing through
// that index, without an error, and the pages the index had are left over. The index must span
// more than one page, or nothing is left over and the file is merely out of step with itself.
inline void emptyIndexRoot(const QString& path, const char* index)
{
    replaceRootPage(path, QLatin1String(index), [](int pageSize) {
        QByteArray leaf(pageSize, '\0');
        leaf[0] = 0x0a;                           // a leaf page of an index
        leaf[5] = char((pageSize >> 8) & 0xff);  // its cells start at the end: it has none
        leaf[6] = char(pageSize & 0xff);
        return leaf;
    });
}

} // namespace kn::test
