// The tables of a reference set checked without trusting them or their indexes (CheckTables).
//
// Each table is checked by three readers of its own, side by side: the engine's quick check of
// the table's pages (and of its indexes' pages), and a comparison of each index with the table
// that needs no sort: one reader reads the table once in its own order, giving for each index
// an order-free digest of the entries the index should hold (its key columns and the row id of
// every row); the other reads each index once in its own order, its entries checked to follow
// one another as its collations and directions say and digested the same way. Equal counts and
// digests, and an index read in order, mean the index holds exactly the table's rows, each where
// a search looks for it.

#include "database/db_session.h"
#include "database/notice_db.h"
#include "database/sqlite_library.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <string>
#include <variant>
#include <vector>

namespace kn {

using namespace dbi;

namespace {

// A read-only connection of one reader, on its own thread.
class ReadHandle {
public:
    explicit ReadHandle(const QString& path)
    {
        const QByteArray uri = (QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                                + QStringLiteral("?mode=ro"))
                                   .toUtf8();
        // One thread uses it: no mutex around each call.
        const int code = sqlite3_open_v2(uri.constData(), &m_handle,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (code != SQLITE_OK)
            m_failure = DbError{sqlite3_extended_errcode(m_handle), QString::fromUtf8(sqlite3_errmsg(m_handle))};
        else {
            sqlite3_busy_timeout(m_handle, 2000);
            // A quoted name that names no column is an error, never a text of that name.
            sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        }
    }
    ~ReadHandle() { sqlite3_close_v2(m_handle); }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    sqlite3* get() const { return m_handle; }
    const std::optional<DbError>& failure() const { return m_failure; }

private:
    sqlite3* m_handle = nullptr;
    std::optional<DbError> m_failure;
};

// Whether the reader has nothing to check: a view stands for the table (the searches read it,
// whatever it is made of), or an optional table is not there. A table that must be there and
// is not fails as the reader reads it.
bool nothingToCheck(sqlite3* handle, const TableToCheck& t)
{
    HandleStatement q(handle, QStringLiteral("SELECT type FROM main.sqlite_master WHERE type IN ('table', 'view') "
                                             "AND name = ?1 COLLATE NOCASE"));
    q.bind(1, t.table);
    if (!q.next())
        return t.ifPresent;
    return q.text(0) == QLatin1String("view");
}

// What one reader found: nothing, damage (11, its description), or a failure to read that is
// not damage (a lock held past its wait, a read the system refused).
struct Finding {
    enum Kind { Whole, Damage, Failure } kind = Whole;
    DbError error;
    QString index;  // the index the damage is in; empty for the table itself
};

Finding damageOf(const QString& what, const QString& index = {})
{
    return {Finding::Damage, DbError{SQLITE_CORRUPT, what}, index};
}

// A failed read: the file itself unreadable as a database is damage; anything else is not.
Finding readFailure(const DbError& error, const QString& index = {})
{
    const int primary = error.number & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return damageOf(error.description, index);
    return {Finding::Failure, error, {}};
}

// What the engine's quick or integrity check found, read to its end: up to three findings, then
// how many more; empty when it found nothing. A row may hold several findings, one a line,
// under a heading of the file's own.
QString findingsOf(HandleStatement& check)
{
    QStringList found;
    int more = 0;
    while (check.next()) {
        for (const QString& line : check.text(0).split(u'\n', Qt::SkipEmptyParts)) {
            if (line == QLatin1String("ok") || line.startsWith(QLatin1String("***")))
                continue;
            if (found.size() < 3)
                found << line;
            else
                ++more;
        }
    }
    if (more > 0)
        found << QStringLiteral("and %1 more").arg(more);
    return found.join(QStringLiteral("; "));
}

// --- The structure of the table's pages ------------------------------------------------------

// The engine's quick check of the table and its indexes: every page parses, every cell fits
// its page, every row id of the table stands in order below the keys that lead to it. A table
// leaf written over by its neighbour shows here as row ids out of order.
Finding checkPages(const TableToCheck& t)
{
    ReadHandle handle(t.path);
    if (handle.failure())
        return readFailure(*handle.failure());
    if (nothingToCheck(handle.get(), t))
        return {};
    HandleStatement check(handle.get(), QStringLiteral("PRAGMA main.quick_check(%1)").arg(QuotedName(t.table)));
    const QString found = findingsOf(check);
    if (check.code() != SQLITE_OK)
        return readFailure(check.error());
    return found.isEmpty() ? Finding{} : damageOf(found);
}

// --- Entries and their digest -----------------------------------------------------------------

quint64 mix(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

quint64 hashBytes(const unsigned char* p, int n, quint64 h)
{
    h = mix(h ^ quint64(n));
    for (; n >= 8; p += 8, n -= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        h = mix(h ^ word);
    }
    quint64 tail = 0;
    std::memcpy(&tail, p, std::size_t(n));
    return mix(h ^ tail ^ 0x9e3779b97f4a7c15ULL);
}

// A number as a digest takes it: the same for an integer and a real of the same value, since
// the table and its index may keep a whole real either way.
quint64 numberHash(qint64 integer)
{
    return mix(quint64(integer) ^ 0x243f6a8885a308d3ULL);
}
quint64 realHash(double value)
{
    if (value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return numberHash(qint64(value));
    quint64 bits;
    std::memcpy(&bits, &value, 8);
    return mix(bits ^ 0x13198a2e03707344ULL);
}

// One value of the row a statement stands on, read once: what the digest and the order take.
struct Value {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    const char* bytes = nullptr;
    std::size_t size = 0;

    static Value at(sqlite3_stmt* s, int column)
    {
        Value v;
        v.type = sqlite3_column_type(s, column);
        switch (v.type) {
        case SQLITE_INTEGER:
            v.integer = sqlite3_column_int64(s, column);
            break;
        case SQLITE_FLOAT:
            v.real = sqlite3_column_double(s, column);
            break;
        case SQLITE_TEXT:
            v.bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            v.size = std::size_t(sqlite3_column_bytes(s, column));
            break;
        case SQLITE_BLOB:
            v.bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
            v.size = std::size_t(sqlite3_column_bytes(s, column));
            break;
        default:
            break;
        }
        return v;
    }
};

quint64 valueHash(const Value& v)
{
    switch (v.type) {
    case SQLITE_INTEGER:
        return numberHash(v.integer);
    case SQLITE_FLOAT:
        return realHash(v.real);
    case SQLITE_TEXT:
        return hashBytes(reinterpret_cast<const unsigned char*>(v.bytes), int(v.size), 0xa4093822299f31d0ULL);
    case SQLITE_BLOB:
        return hashBytes(reinterpret_cast<const unsigned char*>(v.bytes), int(v.size), 0x082efa98ec4e6c89ULL);
    default:
        return 0x452821e638d01377ULL;
    }
}

// An order-free digest of a set of entries: their count and two sums of a hash of each.
struct Digest {
    qint64 count = 0;
    quint64 sum = 0;
    quint64 sum2 = 0;
    void add(quint64 entry)
    {
        ++count;
        sum += entry;
        sum2 += mix(entry ^ 0xbe5466cf34e90c6cULL);
    }
    bool operator==(const Digest&) const = default;
};

// The entry of a row: the values at positions of row, in that order, then the row id.
quint64 entryHash(const std::vector<Value>& row, const std::vector<int>& positions, qint64 rowid)
{
    quint64 h = 0x3f84d5b5b5470917ULL;
    for (int at : positions)
        h = mix(h * 0x100000001b3ULL + valueHash(row[std::size_t(at)]));
    return mix(h * 0x100000001b3ULL + quint64(rowid));
}

// --- Index order ------------------------------------------------------------------------------

enum class Collation { Binary, NoCase, RTrim };

std::optional<Collation> collationNamed(const QString& name)
{
    if (name.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0)
        return Collation::Binary;
    if (name.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0)
        return Collation::NoCase;
    if (name.compare(QLatin1String("RTRIM"), Qt::CaseInsensitive) == 0)
        return Collation::RTrim;
    return std::nullopt;
}

struct KeyColumn {
    QString name;
    Collation collation = Collation::Binary;
    bool descending = false;
};

// One value of the entry before, kept to compare the next entry with.
struct KeptValue {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    std::string bytes;

    void keep(const Value& v)
    {
        type = v.type;
        integer = v.integer;
        real = v.real;
        if (v.bytes)
            bytes.assign(v.bytes, v.size);
    }
};

int sign(long double d)
{
    return (d > 0) - (d < 0);
}

int typeRank(int type)
{
    switch (type) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return 1;
    case SQLITE_TEXT:
        return 2;
    default:
        return 3;
    }
}

int compareBytes(const char* a, std::size_t na, const char* b, std::size_t nb, Collation collation)
{
    if (collation == Collation::RTrim) {
        while (na > 0 && a[na - 1] == ' ')
            --na;
        while (nb > 0 && b[nb - 1] == ' ')
            --nb;
    }
    const std::size_t n = std::min(na, nb);
    int r = 0;
    if (collation == Collation::NoCase) {
        // Letters of ASCII only, as the engine folds them.
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : int(c); };
        for (std::size_t i = 0; i < n && r == 0; ++i)
            r = lower(uchar(a[i])) - lower(uchar(b[i]));
    } else if (n > 0) {
        r = std::memcmp(a, b, n);
    }
    return r != 0 ? r : sign((long double)na - (long double)nb);
}

// How the kept value compares with v, as the engine orders them: NULL, then numbers, then
// texts by their collation, then blobs.
int compareWith(const KeptValue& kept, const Value& v, Collation collation)
{
    if (typeRank(kept.type) != typeRank(v.type))
        return typeRank(kept.type) - typeRank(v.type);
    switch (v.type) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        if (kept.type == SQLITE_INTEGER && v.type == SQLITE_INTEGER)
            return (kept.integer > v.integer) - (kept.integer < v.integer);
        const long double a = kept.type == SQLITE_INTEGER ? (long double)kept.integer : (long double)kept.real;
        const long double b = v.type == SQLITE_INTEGER ? (long double)v.integer : (long double)v.real;
        return sign(a - b);
    }
    case SQLITE_TEXT:
        return compareBytes(kept.bytes.data(), kept.bytes.size(), v.bytes, v.size, collation);
    default:
        return compareBytes(kept.bytes.data(), kept.bytes.size(), v.bytes, v.size, Collation::Binary);
    }
}

// --- The indexes compared with the table --------------------------------------------------------

struct IndexPlan {
    QString name;
    std::vector<KeyColumn> keys;
};

// The indexes of the table as both readers of the comparison plan them: those that can be read
// as columns of the table (plain), and every other one (on an expression, partial, under a
// collation this check does not know; all of them in a table without row ids or a file not in
// UTF-8), left to the engine's integrity check of the table.
struct IndexPlans {
    std::vector<IndexPlan> plain;
    QStringList others;
};

std::variant<IndexPlans, DbError> planIndexes(sqlite3* handle, const QString& table)
{
    IndexPlans plans;
    HandleStatement list(handle, QStringLiteral("SELECT name, \"partial\" FROM pragma_index_list(?1) ORDER BY name"));
    list.bind(1, table);
    std::vector<std::pair<QString, bool>> indexes;
    while (list.next())
        indexes.emplace_back(list.text(0), sqlite3_column_int(list.get(), 1) != 0);
    if (list.code() != SQLITE_OK)
        return list.error();
    HandleStatement encoding(handle, QStringLiteral("PRAGMA main.encoding"));
    bool byColumns = encoding.next() && encoding.text(0) == QLatin1String("UTF-8");
    HandleStatement rowids(handle, QStringLiteral("SELECT rowid FROM main.%1 LIMIT 0").arg(QuotedName(table)));
    byColumns = byColumns && rowids.prepared();
    for (const auto& [name, partial] : indexes) {
        IndexPlan plan{name, {}};
        bool plain = byColumns && !partial;
        HandleStatement info(handle, QStringLiteral("SELECT cid, name, \"desc\", coll FROM pragma_index_xinfo(?1) "
                                                    "WHERE key = 1 ORDER BY seqno"));
        info.bind(1, name);
        while (info.next()) {
            const std::optional<Collation> collation = collationNamed(info.text(3));
            if (sqlite3_column_int(info.get(), 0) < 0 || !collation) {
                plain = false;
                continue;
            }
            plan.keys.push_back({info.text(1), *collation, sqlite3_column_int(info.get(), 2) != 0});
        }
        if (info.code() != SQLITE_OK)
            return info.error();
        if (plain && !plan.keys.empty())
            plans.plain.push_back(std::move(plan));
        else
            plans.others << name;
    }
    return plans;
}

// What a reader of the comparison found: a failure, or a digest (and the order) per plain index.
struct Reading {
    Finding finding;
    QStringList indexes;           // the plain indexes, in the order of the digests
    std::vector<Digest> digests;
    std::vector<qint64> outOfOrder;  // the first entry out of order (1-based), 0 for none
};

// A reader of its own on the table, in one read transaction (one state of the file).
template <typename Read>
Reading readInTransaction(const TableToCheck& t, Read&& read)
{
    ReadHandle handle(t.path);
    if (handle.failure())
        return {readFailure(*handle.failure()), {}, {}, {}};
    sqlite3* h = handle.get();
    if (nothingToCheck(h, t))
        return {};
    if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return {readFailure(DbError{sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h))}), {}, {}, {}};
    Reading reading;
    std::variant<IndexPlans, DbError> plans = planIndexes(h, t.table);
    if (const DbError* failed = std::get_if<DbError>(&plans))
        reading.finding = readFailure(*failed);
    else
        read(h, std::get<IndexPlans>(plans), reading);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return reading;
}

// The table read once in its own order: every column the searches read, and for each plain
// index the digest of the entries it should hold.
Reading digestRows(const TableToCheck& t)
{
    return readInTransaction(t, [&t](sqlite3* h, const IndexPlans& plans, Reading& reading) {
        QStringList columns;  // after the row id, at 1, 2 ...
        const auto columnOf = [&columns](const QString& name) {
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                    return int(i) + 1;
            }
            columns << name;
            return int(columns.size());
        };
        for (const QString& name : t.columns)
            columnOf(name);
        std::vector<std::vector<int>> tableColumns;
        for (const IndexPlan& plan : plans.plain) {
            std::vector<int>& positions = tableColumns.emplace_back();
            for (const KeyColumn& key : plan.keys)
                positions.push_back(columnOf(key.name));
            reading.indexes << plan.name;
        }
        reading.digests.resize(plans.plain.size());
        QStringList quoted{QStringLiteral("rowid")};
        for (const QString& name : columns)
            quoted << QuotedName(name);
        HandleStatement rows(h, QStringLiteral("SELECT %1 FROM main.%2 NOT INDEXED")
                                    .arg(quoted.join(QStringLiteral(", ")), QuotedName(t.table)));
        std::vector<Value> row(std::size_t(columns.size()) + 1);
        while (rows.next()) {
            for (std::size_t c = 0; c < row.size(); ++c)
                row[c] = Value::at(rows.get(), int(c));
            for (std::size_t i = 0; i < tableColumns.size(); ++i)
                reading.digests[i].add(entryHash(row, tableColumns[i], row[0].integer));
        }
        if (rows.code() != SQLITE_OK)
            reading.finding = readFailure(rows.error());
    });
}

// Each plain index read once in its own order: the digest of its entries, and whether they
// follow one another as its collations and directions say. Then the engine's integrity check of
// the table for any other index.
Reading readIndexes(const TableToCheck& t)
{
    return readInTransaction(t, [&t](sqlite3* h, const IndexPlans& plans, Reading& reading) {
        for (const IndexPlan& plan : plans.plain) {
            QStringList quoted;
            std::vector<int> keyColumns;
            for (const KeyColumn& key : plan.keys) {
                keyColumns.push_back(int(quoted.size()));
                quoted << QuotedName(key.name);
            }
            const int rowidColumn = int(quoted.size());
            quoted << QStringLiteral("rowid");
            // A scan of the index alone: it holds every column read.
            HandleStatement entries(h, QStringLiteral("SELECT %1 FROM main.%2 INDEXED BY %3")
                                           .arg(quoted.join(QStringLiteral(", ")), QuotedName(t.table), QuotedName(plan.name)));
            std::vector<KeptValue> before(plan.keys.size());
            std::vector<Value> entry(plan.keys.size());
            qint64 rowidBefore = 0;
            Digest found;
            qint64 outOfOrder = 0;
            while (entries.next()) {
                sqlite3_stmt* s = entries.get();
                for (std::size_t i = 0; i < entry.size(); ++i)
                    entry[i] = Value::at(s, int(i));
                const qint64 rowid = sqlite3_column_int64(s, rowidColumn);
                if (found.count > 0 && outOfOrder == 0) {
                    int order = 0;
                    for (std::size_t i = 0; i < plan.keys.size() && order == 0; ++i) {
                        order = compareWith(before[i], entry[i], plan.keys[i].collation);
                        if (plan.keys[i].descending)
                            order = -order;
                    }
                    if (order > 0 || (order == 0 && rowidBefore >= rowid))
                        outOfOrder = found.count + 1;
                }
                for (std::size_t i = 0; i < entry.size(); ++i)
                    before[i].keep(entry[i]);
                rowidBefore = rowid;
                found.add(entryHash(entry, keyColumns, rowid));
            }
            if (entries.code() != SQLITE_OK) {
                reading.finding = readFailure(entries.error(), plan.name);
                return;
            }
            reading.indexes << plan.name;
            reading.digests.push_back(found);
            reading.outOfOrder.push_back(outOfOrder);
        }
        if (plans.others.isEmpty())
            return;
        HandleStatement check(h, QStringLiteral("PRAGMA main.integrity_check(%1)").arg(QuotedName(t.table)));
        const QString found = findingsOf(check);
        if (check.code() != SQLITE_OK)
            reading.finding = readFailure(check.error(), plans.others.first());
        else if (!found.isEmpty())
            reading.finding = damageOf(found, plans.others.first());
    });
}

// The outcome of one table from what its three readers found: damage to the pages or the rows
// is the table's (an index built anew over them would be built from what the damage left);
// then a failure to read; then an index that differs from the table.
TableCheck judged(const TableToCheck& t, const Finding& pages, const Reading& rows, const Reading& entries)
{
    const QString file = QDir::toNativeSeparators(QFileInfo(t.path).absoluteFilePath());
    TableCheck out;
    const Finding* tableDamage = pages.kind == Finding::Damage ? &pages
                                 : rows.finding.kind == Finding::Damage ? &rows.finding
                                 : entries.finding.kind == Finding::Damage && entries.finding.index.isEmpty() ? &entries.finding
                                                                                                               : nullptr;
    if (tableDamage) {
        out.tableDamage = DbError{SQLITE_CORRUPT, QStringLiteral("The table %1 in '%2' is damaged (%3)")
                                                      .arg(t.table, file, tableDamage->error.description)};
        return out;
    }
    for (const Finding* f : {&pages, &rows.finding, &entries.finding}) {
        if (f->kind == Finding::Failure) {
            out.failure = f->error;
            return out;
        }
    }
    const auto indexDamage = [&](const QString& index, const QString& what) {
        out.indexDamage = DbError{SQLITE_CORRUPT, QStringLiteral("The index %1 in '%2' is damaged (%3)").arg(index, file, what)};
    };
    if (entries.finding.kind == Finding::Damage) {
        indexDamage(entries.finding.index, entries.finding.error.description);
        return out;
    }
    // Both readers planned the same indexes, unless the file changed between them.
    if (rows.indexes != entries.indexes) {
        out.failure = DbError{SQLITE_SCHEMA, QStringLiteral("The indexes of %1 changed while they were checked").arg(t.table)};
        return out;
    }
    for (qsizetype i = 0; i < entries.indexes.size(); ++i) {
        const Digest& expected = rows.digests[std::size_t(i)];
        const Digest& found = entries.digests[std::size_t(i)];
        if (found.count != expected.count)
            indexDamage(entries.indexes[i], QStringLiteral("it holds %1 entries for the %2 rows of %3").arg(found.count).arg(expected.count).arg(t.table));
        else if (entries.outOfOrder[std::size_t(i)] > 0)
            indexDamage(entries.indexes[i], QStringLiteral("its entry %1 is out of order").arg(entries.outOfOrder[std::size_t(i)]));
        else if (!(found == expected))
            indexDamage(entries.indexes[i], QStringLiteral("its entries are not the rows of %1").arg(t.table));
        if (out.indexDamage)
            return out;
    }
    return out;
}

} // namespace

QList<TableCheck> CheckTables(const QList<TableToCheck>& tables, const std::function<void()>& waiting)
{
    QList<TableCheck> out;
    // Every reader runs on the program's own SQLite, which must be the one beneath the
    // program's other connections to these files.
    if (const std::optional<QString>& problem = SqliteLibraryProblem()) {
        for (qsizetype i = 0; i < tables.size(); ++i)
            out.append(TableCheck{DbError{kErrNotOpen, *problem}, {}, {}});
        return out;
    }
    struct Readers {
        std::future<Finding> pages;
        std::future<Reading> rows;
        std::future<Reading> entries;
    };
    std::vector<Readers> readers;
    for (const TableToCheck& t : tables) {
        readers.push_back({std::async(std::launch::async, checkPages, t), std::async(std::launch::async, digestRows, t),
                           std::async(std::launch::async, readIndexes, t)});
    }
    if (waiting && !tables.isEmpty())
        waiting();
    const auto wait = [&waiting](auto& f) {
        while (f.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            if (waiting)
                waiting();
        }
        return f.get();
    };
    for (qsizetype i = 0; i < tables.size(); ++i) {
        Readers& r = readers[std::size_t(i)];
        const Finding pages = wait(r.pages);
        const Reading rows = wait(r.rows);
        const Reading entries = wait(r.entries);
        out.append(judged(tables[i], pages, rows, entries));
    }
    return out;
}

} // namespace kn
