#pragma once
// Damage as a disk or another program may leave it in a database file: a root page or a leaf
// written over while no connection of the program has the file open.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

namespace kn::test {

// The root page and the page size of the table or index `name` of the file at path.
struct RootPage {
    qint64 root = 0;
    int pageSize = 0;
};
inline RootPage rootPageOf(const QString& path, const QString& name)
{
    static int serial = 0;
    const QString connection = QStringLiteral("kn_test_damage_%1").arg(++serial);
    RootPage out;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        c.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
        if (c.open()) {
            QSqlQuery q(c);
            q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
            q.addBindValue(name);
            if (q.exec() && q.next())
                out.root = q.value(0).toLongLong();
            if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
                out.pageSize = q.value(0).toInt();
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return out;
}

inline QByteArray readPage(QFile& f, qint64 page, int pageSize)
{
    if (!f.seek((page - 1) * pageSize))
        return {};
    return f.read(pageSize);
}

// Writes bytes (one page) over page number `page` of the open file.
inline void writePage(QFile& f, qint64 page, const QByteArray& bytes)
{
    ASSERT_TRUE(f.seek((page - 1) * bytes.size()));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Writes page(pageSize) over the root page of the table or index `name` of the file at path.
inline void replaceRootPage(const QString& path, const QString& name, const std::function<QByteArray(int)>& page)
{
    const RootPage at = rootPageOf(path, name);
    ASSERT_GT(at.root, 1) << qPrintable(name);
    ASSERT_GT(at.pageSize, 0);
    const QByteArray bytes = page(at.pageSize);
    ASSERT_EQ(bytes.size(), at.pageSize);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    writePage(f, at.root, bytes);
}

// The leaves below the root page of the table or index `name`, in order: each cell of the root
// opens with its child, and the right-most child follows them. The root must be an interior page
// of its kind (a table's 0x05, an index's 0x02) whose children are leaves (0x0d, 0x0a).
inline void leavesBelowRoot(QFile& f, const QString& path, const char* name, bool table, QList<qint64>& leaves,
                            int& pageSize)
{
    const RootPage at = rootPageOf(path, QLatin1String(name));
    ASSERT_GT(at.root, 1) << name;
    pageSize = at.pageSize;
    const QByteArray root = readPage(f, at.root, at.pageSize);
    ASSERT_EQ(root.size(), at.pageSize);
    const auto u16 = [](const QByteArray& b, int at) { return (uchar(b[at]) << 8) | uchar(b[at + 1]); };
    const auto u32 = [](const QByteArray& b, int at) {
        return (quint32(uchar(b[at])) << 24) | (quint32(uchar(b[at + 1])) << 16) | (quint32(uchar(b[at + 2])) << 8)
               | quint32(uchar(b[at + 3]));
    };
    ASSERT_EQ(uchar(root[0]), table ? 0x05 : 0x02) << name << ": its root is no interior page";
    for (int cell = 0; cell < u16(root, 3); ++cell)
        leaves << u32(root, u16(root, 12 + 2 * cell));
    leaves << u32(root, 8);
    for (qint64 leaf : leaves)
        ASSERT_EQ(uchar(readPage(f, leaf, at.pageSize)[0]), table ? 0x0d : 0x0a) << name << ": the root's children are no leaves";
}

// Opens the file at path and hands change the first two leaves of index (page numbers) with
// the page size.
inline void onFirstTwoLeaves(const QString& path, const char* index,
                             const std::function<void(QFile&, qint64 first, qint64 second, int pageSize)>& change)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QList<qint64> leaves;
    int pageSize = 0;
    ASSERT_NO_FATAL_FAILURE(leavesBelowRoot(f, path, index, false, leaves, pageSize));
    ASSERT_GE(leaves.size(), 2) << index << ": too few leaves";
    change(f, leaves[0], leaves[1], pageSize);
}

// Writes the second of two neighbouring leaf pages of index over the first, as a write that
// went to the wrong place leaves them: both pages are well formed and each is reached once, so
// the quick check sees nothing, but the entries of the first are gone and those of the second
// are there twice.
inline void replaceLeafByNeighbour(const QString& path, const char* index)
{
    onFirstTwoLeaves(path, index, [](QFile& f, qint64 first, qint64 second, int pageSize) {
        writePage(f, first, readPage(f, second, pageSize));
    });
}

// Swaps the first two leaf pages of index: every entry is still there once, but the second
// leaf's entries now come before the first's, so a search that goes by the order misses them.
inline void swapIndexLeaves(const QString& path, const char* index)
{
    onFirstTwoLeaves(path, index, [](QFile& f, qint64 first, qint64 second, int pageSize) {
        const QByteArray a = readPage(f, first, pageSize);
        writePage(f, first, readPage(f, second, pageSize));
        writePage(f, second, a);
    });
}

// Writes over every third leaf of table (the first, the fourth ...) the leaf after it, as
// writes that went to the wrong place leave them: every page is well formed and reached once,
// but the rows of the leaves written over are gone and those of their neighbours are there
// twice. Searches answer without an error, and an index built over the table holds the same
// faults; only the row ids, out of order below the keys that lead to them, tell. The table must
// span a root page and leaves below it.
inline void replaceTableLeavesByNeighbours(const QString& path, const char* table)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QList<qint64> leaves;
    int pageSize = 0;
    ASSERT_NO_FATAL_FAILURE(leavesBelowRoot(f, path, table, true, leaves, pageSize));
    ASSERT_GE(leaves.size(), 4) << table << ": too few leaves";
    for (qsizetype i = 0; i + 1 < leaves.size(); i += 3)
        writePage(f, leaves[i], readPage(f, leaves[i + 1], pageSize));
}

// Zeroes the root page of table: every read that reaches it fails ("database disk image is
// malformed").
inline void damageTable(const QString& path, const char* table)
{
    replaceRootPage(path, QLatin1String(table), [](int pageSize) { return QByteArray(pageSize, '\0'); });
}

// Replaces the root page of index by an empty leaf page: the engine then finds nothing through
// that index, without an error. The pages a larger index had below its root are left over,
// which the quick check sees; an index of one page leaves nothing over, and only a comparison of
// the index with its table sees the damage.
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
