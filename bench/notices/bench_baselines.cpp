#include "bench_baselines.h"

#include "database/notice_db.h"
#include "records/notice_reader.h"
#include "records/notice_writer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QIODevice>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <QFile>

#include <malloc.h>
#include <sys/resource.h>

namespace kn::bench {

namespace {

// Wall and processor time summed over the stretches between start() and stop().
class Stretches {
public:
    void start()
    {
        m_wall.start();
        m_cpu = CpuSeconds();
    }
    void stop()
    {
        m_total.wall += double(m_wall.nsecsElapsed()) / 1e9;
        m_total.cpu += CpuSeconds() - m_cpu;
    }
    Seconds total() const { return m_total; }

private:
    QElapsedTimer m_wall;
    double m_cpu = 0;
    Seconds m_total;
};

// The tables of a database (its own, not SQLite's), in name order.
QStringList tablesOf(const QSqlDatabase& c)
{
    QStringList tables;
    QSqlQuery q(c);
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                          "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (q.next())
        tables << q.value(0).toString();
    return tables;
}

QString sqlError(const QSqlQuery& q)
{
    return q.lastError().text();
}

constexpr int kChunkRows = 20000;

} // namespace

BulkInsert BulkInsertRows(const QString& sourceDb, const QString& bulkDb)
{
    BulkInsert out;
    const auto failed = [&out](const QString& why) {
        out.error = why;
        return out;
    };
    if (!CopyMasterDB(bulkDb))
        return failed(QStringLiteral("the template could not be copied"));
    QString src;
    if (!OpenDB(/*readOnly=*/true, sourceDb, src))
        return failed(QStringLiteral("the loaded database did not open"));

    Stretches timed;
    QString dst;
    timed.start();
    const bool opened = OpenDB(/*readOnly=*/false, bulkDb, dst);
    timed.stop();
    if (!opened) {
        CloseDB(src);
        return failed(QStringLiteral("the copy of the template did not open"));
    }
    {
        const QSqlDatabase from = QSqlDatabase::database(src, false);
        const QSqlDatabase to = QSqlDatabase::database(dst, false);
        QSqlQuery control(to);
        timed.start();
        bool ok = control.exec(QStringLiteral("BEGIN IMMEDIATE"));
        timed.stop();
        if (!ok)
            out.error = sqlError(control);
        for (const QString& table : tablesOf(from)) {
            if (!ok)
                break;
            // Names come from the schema itself. The template's own rows (the key row) are
            // replaced by the loaded ones, so the copy ends up as the loaded database.
            QSqlQuery read(from);
            read.setForwardOnly(true);
            if (!read.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
                out.error = sqlError(read);
                ok = false;
                break;
            }
            const QSqlRecord record = read.record();
            QStringList columns;
            for (int i = 0; i < record.count(); ++i)
                columns << record.fieldName(i);
            QSqlQuery insert(to);
            timed.start();
            ok = control.exec(QStringLiteral("DELETE FROM %1").arg(table))
                 && insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(table, columns.join(QStringLiteral(", ")),
                                            QStringList(columns.size(), QStringLiteral("?"))
                                                .join(QStringLiteral(", "))));
            timed.stop();
            if (!ok) {
                out.error = control.lastError().isValid() ? sqlError(control) : sqlError(insert);
                break;
            }
            ++out.tables;
            QList<QVariantList> chunk;
            chunk.reserve(kChunkRows);
            bool more = true;
            while (ok && more) {
                chunk.clear();
                while (chunk.size() < kChunkRows && (more = read.next())) {
                    QVariantList row;
                    row.reserve(columns.size());
                    for (int i = 0; i < columns.size(); ++i)
                        row << read.value(i);
                    chunk << row;
                }
                timed.start();
                for (const QVariantList& row : std::as_const(chunk)) {
                    for (int i = 0; i < row.size(); ++i)
                        insert.bindValue(i, row[i]);
                    if (!insert.exec()) {
                        out.error = sqlError(insert);
                        ok = false;
                        break;
                    }
                    ++out.rows;
                }
                timed.stop();
            }
            insert.finish();
        }
        timed.start();
        if (ok && !control.exec(QStringLiteral("COMMIT"))) {
            out.error = sqlError(control);
            ok = false;
        }
        if (!ok)
            control.exec(QStringLiteral("ROLLBACK"));
        timed.stop();
        out.ok = ok;
    }
    timed.start();
    CloseDB(dst);
    timed.stop();
    CloseDB(src);
    out.time = timed.total();
    return out;
}

namespace {

// A "Vm...:   1234 kB" line of /proc/self/status, in MiB; -1 when there is none.
double statusMiB(const char* field)
{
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
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

double PeakResidentMiB()
{
    const double peak = statusMiB("VmHWM");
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
    const auto s = [](const timeval& v) { return double(v.tv_sec) + double(v.tv_usec) / 1e6; };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

namespace {

// A device that takes every byte and keeps none.
class NullDevice final : public QIODevice {
public:
    NullDevice() { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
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
    out.fileBytes = QFileInfo(path).size();
    NullDevice sink;
    NoticeTextWriter writer(sink);
    Notice ntc;
    QString line;
    NoticeReader reader(line);
    Stretches whole;
    whole.start();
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
        if (read.status != NoticeRead::Status::Complete)
            break;
        ++out.notices;
        t.start();
        writer.writeBlock(ElectNotice(ntc));
        formatNs += t.nsecsElapsed();
    }
    t.start();
    reader.close();
    readNs += t.nsecsElapsed();
    whole.stop();
    out.pass = whole.total();
    out.formattedBytes = sink.written;
    out.readSeconds = double(readNs) / 1e9;
    out.formatSeconds = double(formatNs) / 1e9;
    out.ok = writer.ok();
    return out;
}

} // namespace kn::bench
