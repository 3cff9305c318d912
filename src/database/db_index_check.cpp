// An index compared with its table without trusting the index (CheckIndexAgainstTable).

#include "database/db_session.h"
#include "database/notice_db.h"

#include <QDir>
#include <QStringList>

#include <sqlite3.h>

#include <cstring>

namespace kn {

using namespace dbi;

namespace {

class Statement {
public:
    Statement(sqlite3* handle, const QString& sql) : m_handle(handle)
    {
        m_code = sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return m_code == SQLITE_OK; }
    void bind(int position, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // The next row; false after the last row or on a failure (code() says which).
    bool next()
    {
        m_code = sqlite3_step(m_stmt);
        return m_code == SQLITE_ROW;
    }
    int code() const { return m_code == SQLITE_ROW || m_code == SQLITE_DONE ? SQLITE_OK : m_code; }
    DbError error() const { return DbError{sqlite3_extended_errcode(m_handle), QString::fromUtf8(sqlite3_errmsg(m_handle))}; }
    sqlite3_stmt* get() const { return m_stmt; }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)));
    }

private:
    sqlite3* m_handle;
    sqlite3_stmt* m_stmt = nullptr;
    int m_code = SQLITE_OK;
};

// The same value in column i of both rows: numbers as numbers, texts and blobs byte for byte.
bool sameValue(sqlite3_stmt* a, sqlite3_stmt* b, int i)
{
    const int ta = sqlite3_column_type(a, i);
    const int tb = sqlite3_column_type(b, i);
    const auto number = [](int type) { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; };
    if (number(ta) && number(tb)) {
        if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER)
            return sqlite3_column_int64(a, i) == sqlite3_column_int64(b, i);
        return sqlite3_column_double(a, i) == sqlite3_column_double(b, i);
    }
    if (ta != tb)
        return false;
    if (ta == SQLITE_NULL)
        return true;
    const void* va = ta == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(a, i)) : sqlite3_column_blob(a, i);
    const void* vb = tb == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(b, i)) : sqlite3_column_blob(b, i);
    const int na = sqlite3_column_bytes(a, i);
    const int nb = sqlite3_column_bytes(b, i);
    return na == nb && (na == 0 || std::memcmp(va, vb, std::size_t(na)) == 0);
}

// The engine's integrity check of the table and its indexes: for an index that cannot be read
// as columns of its table (an expression, a partial index, a table without row ids).
std::optional<QString> integrityOfTable(sqlite3* handle, const QString& schema, const QString& table, DbError& failure)
{
    Statement check(handle, QStringLiteral("PRAGMA %1.integrity_check(%2)").arg(QuotedName(schema), QuotedName(table)));
    QStringList found;
    while (check.prepared() && check.next()) {
        const QString line = check.text(0);
        if (line != QLatin1String("ok"))
            found << line;
    }
    if (check.code() != SQLITE_OK) {
        failure = check.error();
        return std::nullopt;
    }
    return found.join(QStringLiteral("; "));
}

} // namespace

std::optional<DbError> CheckIndexAgainstTable(const QString& connection, const QString& schema,
                                              const QString& table, const QString& index)
{
    sqlite3* handle = nullptr;
    try {
        handle = handleOf(connection);
    } catch (const DbFailure& f) {
        return f.error;
    }
    const QString file = QDir::toNativeSeparators(QString::fromUtf8(sqlite3_db_filename(handle, schema.toUtf8().constData())));
    const auto damaged = [&](const QString& what) {
        return DbError{SQLITE_CORRUPT, QStringLiteral("The index %1 in '%2' is damaged (%3)").arg(index, file, what)};
    };
    const auto judged = [&](const DbError& error) {
        if (IsDamagedFile(error))
            return damaged(error.description);
        return DbError{error.number, error.description + QStringLiteral(" ('%1')").arg(file)};
    };

    // The index's key columns in its order, each with its collation and direction; the row id
    // follows them in every index of a table with row ids.
    QStringList columns;
    QStringList order;
    bool plainColumns = true;
    {
        Statement info(handle, QStringLiteral("SELECT cid, name, \"desc\", coll FROM pragma_index_xinfo(?1, ?2) "
                                              "WHERE key = 1 ORDER BY seqno"));
        if (!info.prepared())
            return judged(info.error());
        info.bind(1, index);
        info.bind(2, schema);
        while (info.next()) {
            if (sqlite3_column_int(info.get(), 0) < 0) {
                plainColumns = false;
                continue;
            }
            const QString column = QuotedName(info.text(1));
            columns << column;
            order << column + QStringLiteral(" COLLATE ") + QuotedName(info.text(3))
                         + (sqlite3_column_int(info.get(), 2) ? QStringLiteral(" DESC") : QString());
        }
        if (info.code() != SQLITE_OK)
            return judged(info.error());
    }
    {
        Statement partial(handle, QStringLiteral("SELECT \"partial\" FROM pragma_index_list(?1, ?2) WHERE name = ?3"));
        if (!partial.prepared())
            return judged(partial.error());
        partial.bind(1, table);
        partial.bind(2, schema);
        partial.bind(3, index);
        if (partial.next() && sqlite3_column_int(partial.get(), 0) != 0)
            plainColumns = false;
        if (partial.code() != SQLITE_OK)
            return judged(partial.error());
    }
    if (columns.isEmpty())
        plainColumns = false;

    const QString from = QuotedName(schema) + QLatin1Char('.') + QuotedName(table);
    const QString selected = columns.join(QStringLiteral(", ")) + QStringLiteral(", rowid");
    // The entries as the index holds them, in its own order: a scan of the index alone.
    Statement entries(handle, QStringLiteral("SELECT %1 FROM %2 INDEXED BY %3").arg(selected, from, QuotedName(index)));
    // The rows of the table, read without any index and sorted as the index sorts them.
    Statement rows(handle, QStringLiteral("SELECT %1 FROM %2 NOT INDEXED ORDER BY %3, rowid")
                               .arg(selected, from, order.join(QStringLiteral(", "))));
    if (!plainColumns || !entries.prepared() || !rows.prepared()) {
        DbError failure;
        const std::optional<QString> found = integrityOfTable(handle, schema, table, failure);
        if (!found)
            return judged(failure);
        if (!found->isEmpty())
            return damaged(*found);
        return std::nullopt;
    }

    // Both read to their ends, so that what is told of a difference says how far it goes.
    const int n = int(columns.size()) + 1;
    qint64 entryCount = 0;
    qint64 rowCount = 0;
    qint64 firstDifference = 0;
    bool moreEntries = true;
    bool moreRows = true;
    while (moreEntries || moreRows) {
        if (moreEntries && (moreEntries = entries.next()))
            ++entryCount;
        if (entries.code() != SQLITE_OK)
            return judged(entries.error());
        if (moreRows && (moreRows = rows.next()))
            ++rowCount;
        if (rows.code() != SQLITE_OK)
            return judged(rows.error());
        if (firstDifference == 0 && moreEntries && moreRows) {
            for (int i = 0; i < n; ++i) {
                if (!sameValue(entries.get(), rows.get(), i)) {
                    firstDifference = entryCount;
                    break;
                }
            }
        }
    }
    if (entryCount != rowCount)
        return damaged(QStringLiteral("it holds %1 entries for the %2 rows of %3").arg(entryCount).arg(rowCount).arg(table));
    if (firstDifference > 0)
        return damaged(QStringLiteral("its entry %1 is not the row of %2 it should be").arg(firstDifference).arg(table));
    return std::nullopt;
}

} // namespace kn
