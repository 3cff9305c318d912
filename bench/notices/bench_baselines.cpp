/*
 * Measures the benchmark's yardsticks next to the steps it times. BulkInsertRows copies the
 * template and refills it from a loaded database through the raw SQLite C API, and Stretches sums
 * the wall and processor time of the destination-side work only, so reading the source is not
 * counted. ReadAndFormatFile runs the notice reader and the text writer over a file into a
 * NullDevice, timing reading and formatting apart. Connection, Statement and Values release their
 * SQLite handles and duplicated values when they go, so early returns leave none behind. The
 * memory helpers read /proc/self and getrusage, and StartMemoryPeak must run before
 * PeakResidentMiB for the peak to cover only what follows.
 */
#include "bench_baselines.h"

#include "database/notice_db.h"
#include "records/notice_reader.h"
#include "records/notice_writer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QIODevice>
#include <QList>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <malloc.h>
#include <sys/resource.h>

#include <vector>

namespace kn::bench {

namespace {

// Wall and processor time summed over the stretches between start() and stop().
class Stretches {
public:
    // Each start needs one stop after it; a stop without a fresh start adds the old stretch again.
    void start()
    {
        m_wall.start();
        m_cpu = CpuSeconds();
    }
    void stop()
    {
        // Stretches add up: 0.4 s and then 0.6 s of wall time give a total wall of 1.0 s.
        m_total.wall += double(m_wall.nsecsElapsed()) / 1e9;
        m_total.cpu += CpuSeconds() - m_cpu;
    }
    Seconds total() const { return m_total; }

private:
    QElapsedTimer m_wall;
    double m_cpu = 0;
    Seconds m_total;
};

// A connection of the yardstick's own, straight on the SQLite C API; closed when it goes.
class Connection {
public:
    Connection(const QString& path, int flags)
    {
        // SQLite still hands back a handle on most failures, so error() can read its message, and
        // the destructor closes it.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, flags, nullptr) != SQLITE_OK)
            m_error = QStringLiteral("%1: %2").arg(path, error());
    }
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool ok() const { return m_error.isEmpty(); }
    sqlite3* handle() const { return m_handle; }
    // The open failure, when there was one; otherwise the connection's latest SQLite message.
    QString error() const { return m_error.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : m_error; }
    bool exec(const char* sql) { return sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    void close()
    {
        sqlite3_close_v2(m_handle);
        // Nulling the handle makes the destructor's second close harmless after an explicit
        // close().
        m_handle = nullptr;
    }

private:
    sqlite3* m_handle = nullptr;
    QString m_error;
};

// A prepared statement; finalized when it goes.
class Statement {
public:
    Statement(Connection& c, const QString& sql)
    {
        // When preparing fails, SQLite leaves m_stmt null, so operator bool is false and
        // finalizing it does nothing.
        sqlite3_prepare_v2(c.handle(), sql.toUtf8().constData(), -1, &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Values of source rows, kept beyond their row's step; freed when cleared.
class Values {
public:
    Values() = default;
    ~Values() { clear(); }
    Values(const Values&) = delete;
    Values& operator=(const Values&) = delete;
    // The value is duplicated because a column's value is only good until the statement steps
    // again.
    void add(sqlite3_value* v) { m_values.push_back(sqlite3_value_dup(v)); }
    std::size_t size() const { return m_values.size(); }
    // Rows held so far: 40000 values of 2 columns give 20000 rows, which fills a chunk.
    int rows(int columns) const { return columns > 0 ? int(m_values.size() / std::size_t(columns)) : 0; }
    sqlite3_value* at(std::size_t i) const { return m_values[i]; }
    void clear()
    {
        for (sqlite3_value* v : m_values)
            sqlite3_value_free(v);
        m_values.clear();
    }

private:
    std::vector<sqlite3_value*> m_values;
};

// The tables of a database (its own, not SQLite's), in name order.
QStringList tablesOf(Connection& c)
{
    QStringList tables;
    // The 'sqlite_%' test leaves out SQLite's internal tables.
    Statement q(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                  "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (q && sqlite3_step(q.get()) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0)));
    return tables;
}

// The most source rows held at once between an untimed read and its timed insert.
constexpr int kChunkRows = 20000;

} // namespace

BulkInsert BulkInsertRows(const QString& sourceDb, const QString& bulkDb)
{
    BulkInsert out;
    // Records the reason and returns with ok still false.
    const auto failed = [&out](const QString& why) {
        out.error = why;
        return out;
    };
    if (!CopyMasterDB(bulkDb))
        return failed(QStringLiteral("the template could not be copied"));
    Connection from(sourceDb, SQLITE_OPEN_READONLY);
    if (!from.ok())
        return failed(QStringLiteral("the loaded database did not open: ") + from.error());

    Stretches timed;
    timed.start();
    Connection to(bulkDb, SQLITE_OPEN_READWRITE);
    // The journal as the load keeps it while it builds its database.
    bool ok = to.ok();
    // Each step runs only while ok holds, so error() reports the first statement that failed.
    for (const char* pragma : NewWorkingDb::kFillingPragmas)
        ok = ok && to.exec(pragma);
    // One write transaction for every table, taken at once and committed only at the end.
    ok = ok && to.exec("BEGIN IMMEDIATE");
    timed.stop();
    if (!ok)
        return failed(to.error());
    Values chunk;
    for (const QString& table : tablesOf(from)) {
        // Names come from the schema itself. The template's own rows (the key row) are
        // replaced by the loaded ones, so the copy ends up as the loaded database.
        Statement read(from, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        if (!read) {
            out.error = from.error();
            ok = false;
            break;
        }
        // Column names come from the read statement, so the insert's column list matches SELECT *
        // position by position.
        const int columns = sqlite3_column_count(read.get());
        QStringList names;
        for (int i = 0; i < columns; ++i)
            names << QString::fromUtf8(sqlite3_column_name(read.get(), i));
        timed.start();
        ok = to.exec(QStringLiteral("DELETE FROM %1").arg(table).toUtf8().constData());
        // A table t of columns a, b, c gives INSERT INTO t (a, b, c) VALUES (?, ?, ?).
        Statement insert(to, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(table, names.join(QStringLiteral(", ")),
                                      QStringList(columns, QStringLiteral("?")).join(QStringLiteral(", "))));
        timed.stop();
        if (!ok || !insert) {
            out.error = to.error();
            ok = false;
            break;
        }
        ++out.tables;
        int step = SQLITE_ROW;
        // Alternates an untimed fill of up to kChunkRows rows with a timed insert of them, until
        // the read stops returning rows.
        while (ok && step == SQLITE_ROW) {
            chunk.clear();
            // The size is tested before stepping, so a full chunk never takes a row it cannot
            // hold; on SQLITE_DONE the last partial chunk is still inserted.
            while (chunk.rows(columns) < kChunkRows && (step = sqlite3_step(read.get())) == SQLITE_ROW) {
                for (int i = 0; i < columns; ++i)
                    chunk.add(sqlite3_column_value(read.get(), i));
            }
            if (step != SQLITE_ROW && step != SQLITE_DONE) {
                out.error = from.error();
                ok = false;
                break;
            }
            timed.start();
            // Values are stored row by row: column i of row r sits at r*columns + i.
            for (std::size_t row = 0; row < chunk.size(); row += std::size_t(columns)) {
                for (int i = 0; i < columns; ++i)
                    sqlite3_bind_value(insert.get(), i + 1, chunk.at(row + std::size_t(i)));
                if (sqlite3_step(insert.get()) != SQLITE_DONE) {
                    out.error = to.error();
                    ok = false;
                    break;
                }
                // Reset lets the one prepared statement take the next row's bindings.
                sqlite3_reset(insert.get());
                ++out.rows;
            }
            timed.stop();
        }
    }
    // Frees the duplicated values outside the timed stretches.
    chunk.clear();
    timed.start();
    if (ok && !to.exec("COMMIT")) {
        out.error = to.error();
        ok = false;
    }
    if (!ok)
        to.exec("ROLLBACK");
    // Closing falls inside the last timed stretch, as the header's time includes it.
    to.close();
    timed.stop();
    out.ok = ok;
    out.time = timed.total();
    return out;
}

namespace {

// A "Vm...:   1234 kB" line of /proc/self/status, in MiB; -1 when there is none.
double statusMiB(const char* field)
{
    // Only Linux has this file; elsewhere opening fails and the result is -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

} // namespace

bool StartMemoryPeak()
{
    // Returns the heap's freed memory to the system first, so the new peak starts from a lower
    // resident size.
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" to clear_refs resets the process's VmHWM on Linux; true only when that one byte
    // was written.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

double PeakResidentMiB()
{
    const double peak = statusMiB("VmHWM");
    // Without /proc, falls back to the peak of the whole run.
    return peak >= 0 ? peak : RunPeakMiB();
}

double RunPeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A timeval of 2 s and 500000 µs gives 2.5 s.
    const auto s = [](const timeval& v) { return double(v.tv_sec) + double(v.tv_usec) / 1e6; };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

namespace {

// A device that takes every byte and keeps none.
class NullDevice final : public QIODevice {
public:
    // Opened at once, so the writer can write to it from the start.
    NullDevice() { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Only counts the bytes, so formattedBytes is measured without keeping them.
    qint64 writeData(const char*, qint64 len) override
    {
        written += len;
        return len;
    }
};

} // namespace

ReadAndFormat ReadAndFormatFile(const QString& path)
{
    ReadAndFormat out;
    // Taken from the file's size on disk, not from the bytes the reader consumed.
    out.fileBytes = QFileInfo(path).size();
    NullDevice sink;
    // The sink is declared before the writer, so it outlives it.
    NoticeTextWriter writer(sink);
    Notice ntc;
    QString line;
    NoticeReader reader(line);
    Stretches whole;
    whole.start();
    // t is restarted around each call and its time goes to readNs or formatNs, while whole also
    // covers the loop between the calls.
    QElapsedTimer t;
    qint64 readNs = 0;
    qint64 formatNs = 0;
    t.start();
    const bool opened = reader.OpenNtcFile(ntc, path);
    readNs += t.nsecsElapsed();
    if (!opened) {
        out.error = reader.errorString();
        return out;
    }
    for (;;) {
        t.start();
        const NoticeRead read = reader.readNotice(ntc);
        readNs += t.nsecsElapsed();
        // Any status other than Complete ends the pass, so notices after an incomplete one are
        // neither read nor counted.
        if (read.status != NoticeRead::Status::Complete)
            break;
        ++out.notices;
        t.start();
        writer.writeBlock(ElectNotice(ntc));
        formatNs += t.nsecsElapsed();
    }
    t.start();
    // The flush counts as formatting, since it writes the last buffered bytes.
    writer.flush();
    formatNs += t.nsecsElapsed();
    t.start();
    // Closing counts as reading, as opening does.
    reader.close();
    readNs += t.nsecsElapsed();
    whole.stop();
    out.pass = whole.total();
    // Read after the flush, so every byte of every block is included.
    out.formattedBytes = sink.written;
    out.readSeconds = double(readNs) / 1e9;
    out.formatSeconds = double(formatNs) / 1e9;
    // Only the writer's state decides ok; a read that stops early just ends the loop.
    out.ok = writer.ok();
    return out;
}

} // namespace kn::bench
