// Loads an electronic notice file into a fresh working database and writes the corrected file
// back, as the main window's commands do but without the window, and times each step:
//
//   kn_bench_notices --generate N [--out DIR] [--seed S] [--keep]
//       generates a file of N notices (DIR/notices.txt), loads it into DIR/notices.mdb, lists
//       it as the grid does, writes DIR/notices.upd and reads that back; prints notices per
//       second for each step, the file sizes and the peak memory. Without --out everything
//       happens in a temporary folder that is removed at the end (unless --keep).
//       In the same run it measures its yardsticks and prints the figures as ratios: the rows
//       the load stored, bulk-inserted into a fresh copy of the template (DIR/bulk.mdb) in one
//       transaction through the SQLite C API, with the journal the load keeps while it fills
//       its database ("load/bulk ratio: R"); the write step against the load ("write/load
//       ratio: R"); the write step a write per notice against the writer's buffer ("write
//       unbuffered/buffered ratio: R"); the reader alone and the writer's formatting alone over the generated file
//       (MB/s, one core); and the peak memory after the load and over the whole run.
//
//   kn_bench_notices --input FILE [--out DIR]
//       loads a copy of any notice file (made in DIR, or in a new temporary folder that is
//       kept) into a fresh working database beside the copy and writes the corrected file
//       there; prints the paths and the load's message-list lines. The original is only read.
//
// Exit status: 0 when every step worked: the file held notices and the load stored every one
// of them (none refused, none the file ended inside, no stop, no read error), the corrected file left none
// out and reads back with as many notices as were written (and, for a generated file, the load
// listed exactly the planned potential targets); 1 otherwise, with the counts printed; 2 for a
// wrong command line.

#include "bench_baselines.h"
#include "figures.h"
#include "notice_file_generator.h"

#include "database/notice_db.h"
#include "operations/grid_binding.h"
#include "operations/operations.h"
#include "platform/dialogs.h"
#include "records/notice_reader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>


#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace kn;

// Wall time and processor time (user + system) of one step.
class StepTimer {
public:
    void start()
    {
        m_wall.start();
        m_cpu = bench::CpuSeconds();
    }
    using Elapsed = bench::Seconds;
    Elapsed elapsed() const { return {double(m_wall.nsecsElapsed()) / 1e9, bench::CpuSeconds() - m_cpu}; }

private:
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

double fileMiB(const QString& path)
{
    return double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

void printStep(const char* step, int notices, const StepTimer::Elapsed& t, const QString& extra = {})
{
    const double s = t.wall;
    std::printf("%-10s %7d notices in %s s (cpu %s s) %s notices/s   peak so far %s MiB%s%s\n", step, notices,
                bench::Fixed(s, 3, 8).constData(), bench::Fixed(t.cpu, 3, 7).constData(),
                bench::Fixed(s > 0 ? notices / s : 0.0, 0, 9).constData(), bench::Fixed(bench::RunPeakMiB(), 1, 6).constData(),
                extra.isEmpty() ? "" : "   ", qPrintable(extra));
}

// A path with its folder resolved (links, "..") so two spellings of one file compare equal.
QString normalPath(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

struct Places {
    QString noticeFile;  // the file loaded (the copy, for --input)
    QString db;          // the working database beside it
    QString corrected;   // the corrected file beside that
};

// Where the copy of an input file goes in folder: under its own name, or with ".input" before
// its extensions when that name would make the working database or the corrected file land
// on the copy or on the original (n.upd, n.mdb, or folder being the original's own folder).
std::optional<Places> placesForCopy(const QString& original, const QDir& folder)
{
    const QFileInfo in(original);
    const QString stem = in.baseName().isEmpty() ? QStringLiteral("input") : in.baseName();
    const QString suffix = in.completeSuffix().isEmpty() ? QString() : QLatin1Char('.') + in.completeSuffix();
    const QString source = normalPath(original);
    for (const QString& name : {stem + suffix, stem + QStringLiteral(".input") + suffix}) {
        Places p;
        p.noticeFile = folder.filePath(name);
        const std::optional<QString> db = WorkingDbPathFor(p.noticeFile);
        if (!db)
            continue;
        p.db = *db;
        p.corrected = CorrectedFilePath(p.db);
        const QString copy = normalPath(p.noticeFile);
        if (copy == source || normalPath(p.db) == source || normalPath(p.corrected) == source
            || normalPath(p.corrected) == copy)
            continue;
        return p;
    }
    return std::nullopt;
}

struct ReadBack {
    int complete = 0;
    int incomplete = 0;
    int warnings = 0;
};

ReadBack readBack(const QString& path, QString& error)
{
    ReadBack out;
    Notice ntc;
    QString line;
    NoticeReader reader(line);
    if (!reader.OpenNtcFile(ntc, path)) {
        error = reader.errorString();
        return out;
    }
    for (;;) {
        const NoticeRead read = reader.readNotice(ntc);
        out.warnings += int(read.warnings.size());
        if (read.status == NoticeRead::Status::EndOfFile)
            break;
        ++(read.status == NoticeRead::Status::Complete ? out.complete : out.incomplete);
    }
    reader.close();
    return out;
}

bool isPotentialTargetLine(const QString& line)
{
    return line.contains(QLatin1String(" is a potential target to the notice no : "));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Loads an electronic notice file into a fresh working database and writes the corrected file, "
        "without the window, timing each step.\n"
        "  --generate N [--out DIR]   a generated file of N notices (temporary folder unless --out)\n"
        "  --input FILE [--out DIR]   a copy of FILE, in DIR or in a new temporary folder that is kept;\n"
        "                             the original is only read"));
    parser.addHelpOption();
    const QCommandLineOption generate(QStringLiteral("generate"), QStringLiteral("Generate a file of n notices."),
                                      QStringLiteral("n"));
    const QCommandLineOption input(QStringLiteral("input"), QStringLiteral("Load a copy of this notice file."),
                                   QStringLiteral("file"));
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("Folder for the files (created if missing; files of the same "
                                                      "names in it are replaced)."),
                                       QStringLiteral("dir"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the generated file."),
                                  QStringLiteral("s"), QStringLiteral("20250611"));
    const QCommandLineOption keep(QStringLiteral("keep"), QStringLiteral("Keep the temporary folder of --generate."));
    parser.addOptions({generate, input, outOption, seed, keep});
    parser.process(app);

    const bool generating = parser.isSet(generate);
    if (generating == parser.isSet(input)) {
        std::fprintf(stderr, "Give either --generate N or --input FILE (see --help).\n");
        return 2;
    }
    bool countOk = true;
    const int count = generating ? parser.value(generate).toInt(&countOk) : 0;
    if (!countOk || count < 0) {
        std::fprintf(stderr, "--generate needs a number of notices.\n");
        return 2;
    }
    bool seedOk = false;
    const quint64 seedValue = parser.value(seed).toULongLong(&seedOk);
    if (!seedOk) {
        std::fprintf(stderr, "--seed needs a number.\n");
        return 2;
    }

    // No window: a box the operations would show is printed instead (and answered as a cancel).
    ConsoleDialogs console;
    ScopedDialogs scoped(console);

    if (!generating && !QFileInfo(parser.value(input)).isFile()) {
        std::fprintf(stderr, "No such file: %s\n", qPrintable(parser.value(input)));
        return 1;
    }

    // The folder.
    std::unique_ptr<QTemporaryDir> temp;
    QString folder = parser.value(outOption);
    if (folder.isEmpty()) {
        temp = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("kn_bench_notices-XXXXXX")));
        if (!temp->isValid()) {
            std::fprintf(stderr, "Cannot create a temporary folder: %s\n", qPrintable(temp->errorString()));
            return 1;
        }
        temp->setAutoRemove(generating && !parser.isSet(keep));
        folder = temp->path();
    } else if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Cannot create the folder %s\n", qPrintable(folder));
        return 1;
    }
    folder = QDir(folder).absolutePath();
    const QDir dir(folder);

    // The notice file.
    Places places;
    std::optional<bench::NoticeFileSummary> planned;
    StepTimer t;
    if (generating) {
        places.noticeFile = dir.filePath(QStringLiteral("notices.txt"));
        places.db = *WorkingDbPathFor(places.noticeFile);
        places.corrected = CorrectedFilePath(places.db);
        QString error;
        t.start();
        planned = bench::WriteNoticeFile(places.noticeFile, {count, seedValue}, error);
        if (!planned) {
            std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(places.noticeFile), qPrintable(error));
            return 1;
        }
        const auto& p = *planned;
        printStep("generate", p.notices, t.elapsed());
        std::printf("  T11 %d, T12 %d, T13 %d, T14 %d; ADD %d, MODIFY %d, SUPPRESS %d, WITHDRAW %d; %d headers\n",
                    p.byType[0], p.byType[1], p.byType[2], p.byType[3], p.byIntent[0], p.byIntent[1],
                    p.byIntent[2], p.byIntent[3], p.headers);
        std::printf("  %d antenna sections, %d rotational sectors, %d stations, %d station points, "
                    "%d coordinations, %d call signs, %d remarks; %d planned potential targets\n",
                    p.antennas, p.sectors, p.stations, p.points, p.coordinations, p.callSigns, p.remarks,
                    p.plannedMatches);
    } else {
        const QString original = parser.value(input);
        const std::optional<Places> p = placesForCopy(original, dir);
        if (!p) {
            std::fprintf(stderr, "The working database or the corrected file of a copy in %s would replace %s; "
                                 "give another --out folder.\n", qPrintable(folder), qPrintable(original));
            return 1;
        }
        places = *p;
        if (QFileInfo(folder).canonicalFilePath() == QFileInfo(original).absoluteDir().canonicalPath())
            std::printf("note: --out is the original's own folder; the copy, the working database and the corrected "
                        "file are written beside the original\n");
        QFile::remove(places.noticeFile);
        QFile source(original);
        if (!source.copy(places.noticeFile)) {
            std::fprintf(stderr, "Cannot copy %s to %s: %s\n", qPrintable(original), qPrintable(places.noticeFile),
                         qPrintable(source.errorString()));
            return 1;
        }
        std::printf("original          %s (only read)\n", qPrintable(QFileInfo(original).absoluteFilePath()));
        std::printf("copy loaded       %s\n", qPrintable(places.noticeFile));
    }
    std::printf("folder            %s%s\n", qPrintable(folder),
                temp && temp->autoRemove() ? " (temporary, removed at the end)" : "");
    std::printf("working database  %s\n", qPrintable(places.db));
    std::printf("corrected file    %s\n", qPrintable(places.corrected));

    // The load: reading the file and storing its notices in a fresh working database.
    Notice ntc;
    NoticeReader reader;
    bench::StartMemoryPeak();  // the generator's freed memory given back, the peak reset
    t.start();
    if (!reader.OpenNtcFile(ntc, places.noticeFile)) {
        std::fprintf(stderr, "%s\n", qPrintable(reader.errorString()));
        return 1;
    }
    ntc.d_rcv = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QStringList lines;
    LoadSink sink;
    sink.listLine = [&lines](const QString& line) { lines << line; };
    sink.addFailed = [](int number) { std::fprintf(stderr, "  notice %d could not be stored\n", number); };
    const LoadOutcome loaded =
        LoadNtcFile(reader, ntc, places.noticeFile, places.db, QDateTime::currentDateTime(), sink);
    const StepTimer::Elapsed loadTime = t.elapsed();
    const auto printLoadCounts = [&] {
        std::printf("load: %d notices in the file, %d stored, %d refused, %d incomplete%s%s\n", loaded.notices,
                    loaded.stored, loaded.failed, loaded.incomplete, loaded.stopped ? ", stopped" : "",
                    loaded.unreadable ? ", the file could not be read" : "");
    };
    if (!loaded.problem.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(loaded.problem));
    if (!loaded.replaced) {
        for (const QString& line : lines)
            std::printf("  %s\n", qPrintable(line));
        printLoadCounts();
        std::printf("FAILED: nothing was loaded\n");
        return 1;
    }
    int targetLines = 0;
    for (const QString& line : lines)
        targetLines += isPotentialTargetLine(line) ? 1 : 0;
    printStep("load", loaded.notices, loadTime,
              QStringLiteral("stored %1, failed %2, incomplete %3; %4 message-list lines (%5 potential targets)")
                  .arg(loaded.stored).arg(loaded.failed).arg(loaded.incomplete).arg(lines.size()).arg(targetLines));
    const double loadPeak = bench::RunPeakMiB();
    std::printf("load peak memory: %s MiB (the load alone, from its start)\n", bench::Fixed(bench::PeakResidentMiB(), 1).constData());

    // The yardstick of the load: the rows it stored, inserted in bulk in the same run.
    if (generating) {
        const bench::BulkInsert bulk = bench::BulkInsertRows(places.db, dir.filePath(QStringLiteral("bulk.mdb")));
        if (!bulk.ok) {
            std::fprintf(stderr, "The bulk insert failed: %s\n", qPrintable(bulk.error));
            return 1;
        }
        std::printf("%-10s %7lld rows    in %s s (cpu %s s) %s rows/s      %d tables, one transaction, C API, "
                    "the load's journal\n",
                    "bulk", bulk.rows, bench::Fixed(bulk.time.wall, 3, 8).constData(),
                    bench::Fixed(bulk.time.cpu, 3, 7).constData(),
                    bench::Fixed(bulk.time.wall > 0 ? double(bulk.rows) / bulk.time.wall : 0.0, 0, 9).constData(),
                    bulk.tables);
        std::printf("load/bulk ratio: %s\n",
                    bench::Fixed(bulk.time.wall > 0 ? loadTime.wall / bulk.time.wall : 0.0, 2).constData());
    }

    if (!generating) {
        std::printf("message list (%lld lines)\n", qlonglong(lines.size()));
        for (const QString& line : lines)
            std::printf("  %s\n", qPrintable(line));
    }

    // The grid's listing gives the key list the corrected file follows (by index, no filter).
    t.start();
    GridBinding grid;
    if (!grid.bind(places.db, BuildGridQuery(QString(), /*byAdmFreq=*/false)))
        return 1;
    QList<qint32> keys;
    keys.reserve(grid.rowCount());
    for (int r = 0; r < grid.rowCount(); ++r)
        keys << grid.keyAt(r);
    grid.release(/*giveUp=*/true);
    printStep("listing", loaded.stored, t.elapsed(), QStringLiteral("%1 grid rows").arg(keys.size()));

    // The corrected file.
    t.start();
    QString db;
    if (!OpenDB(/*readOnly=*/false, places.db, db))
        return 1;
    const WriteOutcome written =
        WriteNtcFile(places.corrected, db, keys, int(keys.size()), QDateTime::currentDateTime(), ntc);
    CloseDB(db);
    if (!written.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(written.error));
        printLoadCounts();
        return 1;
    }
    const StepTimer::Elapsed writeTime = t.elapsed();
    printStep("write", written.notices, writeTime, QStringLiteral("%1 left out").arg(written.leftOut.size()));
    for (const QString& line : written.leftOut)
        std::printf("  %s\n", qPrintable(line));
    std::printf("write/load ratio: %s\n",
                bench::Fixed(loadTime.wall > 0 ? writeTime.wall / loadTime.wall : 0.0, 2).constData());

    // The pair of the write step: the same file written a write per notice (the writer without
    // its buffer) and through the writer's buffer, five times each, after the write above and
    // in turns (one, other, other, one, ...), so that neither meets colder caches or a busier
    // machine than the other. The fastest of each is printed: what a busy machine adds to a
    // time is left out, and the two differ by less than it adds.
    if (generating) {
        std::vector<double> walls[2];
        std::vector<double> cpus[2];
        for (const int kind : {0, 1, 1, 0, 0, 1, 1, 0, 0, 1}) {
            StepTimer pairTimer;
            pairTimer.start();
            QString pairDb;
            if (!OpenDB(/*readOnly=*/false, places.db, pairDb))
                return 1;
            const QString pairFile = dir.filePath(QStringLiteral("pair.upd"));
            const WriteOutcome out = WriteNtcFile(pairFile, pairDb, keys, int(keys.size()), QDateTime::currentDateTime(),
                                                  ntc, kind == 0 ? 0 : NoticeTextWriter::kBufferBytes);
            CloseDB(pairDb);
            const StepTimer::Elapsed elapsed = pairTimer.elapsed();
            QFile::remove(pairFile);
            if (!out.ok) {
                std::fprintf(stderr, "%s\n", qPrintable(out.error));
                return 1;
            }
            walls[kind].push_back(elapsed.wall);
            cpus[kind].push_back(elapsed.cpu);
        }
        const auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
        const StepTimer::Elapsed unbuffered{fastest(walls[0]), fastest(cpus[0])};
        const StepTimer::Elapsed buffered{fastest(walls[1]), fastest(cpus[1])};
        printStep("write unbuffered", written.notices, unbuffered, QStringLiteral("a write per notice, fastest of 5"));
        printStep("write buffered", written.notices, buffered,
                  QStringLiteral("%1 KiB a write, fastest of 5").arg(NoticeTextWriter::kBufferBytes / 1024));
        std::printf("write unbuffered/buffered ratio: %s\n",
                    bench::Fixed(buffered.wall > 0 ? unbuffered.wall / buffered.wall : 0.0, 2).constData());
    }
    // The check of the working database the write begins with, alone, and the quick check.
    {
        QString checked;
        if (!OpenDB(/*readOnly=*/true, places.db, checked))
            return 1;
        for (const auto& [name, depth] : {std::pair{"integrity check", FileCheck::Full}, std::pair{"quick check", FileCheck::Quick}}) {
            t.start();
            const std::optional<DbError> damaged = CheckDatabaseFiles(checked, depth);
            const double wall = t.elapsed().wall;
            std::printf("%-15s %s s: %s %% of the write%s\n", name, bench::Fixed(wall, 3, 7).constData(),
                        bench::Fixed(writeTime.wall > 0 ? 100.0 * wall / writeTime.wall : 0.0, 1).constData(),
                        damaged ? qPrintable(QStringLiteral(" (%1)").arg(damaged->message())) : "");
        }
        CloseDB(checked);
    }

    // Reading the corrected file back.
    t.start();
    QString readError;
    const ReadBack back = readBack(places.corrected, readError);
    if (!readError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(readError));
        return 1;
    }
    printStep("read back", back.complete, t.elapsed(),
              QStringLiteral("incomplete %1, reader warnings %2").arg(back.incomplete).arg(back.warnings));

    std::printf("sizes: notice file %s MiB, working database %s MiB, corrected file %s MiB\n",
                bench::Fixed(fileMiB(places.noticeFile), 2).constData(), bench::Fixed(fileMiB(places.db), 2).constData(),
                bench::Fixed(fileMiB(places.corrected), 2).constData());

    // The reader alone and the writer's formatting alone, over the file that was loaded.
    if (generating) {
        const bench::ReadAndFormat alone = bench::ReadAndFormatFile(places.noticeFile);
        if (!alone.ok) {
            std::fprintf(stderr, "Reading and formatting %s failed: %s\n", qPrintable(places.noticeFile),
                         qPrintable(alone.error));
            return 1;
        }
        std::printf("reader alone: %s MB/s (%s MB in %s s, %d notices)\n",
                    bench::Fixed(bench::MBPerSecond(alone.fileBytes, alone.readSeconds), 1).constData(),
                    bench::Fixed(double(alone.fileBytes) / 1e6, 2).constData(),
                    bench::Fixed(alone.readSeconds, 3).constData(), alone.notices);
        std::printf("writer formatting alone: %s MB/s (%s MB of notice blocks in %s s)\n",
                    bench::Fixed(bench::MBPerSecond(alone.formattedBytes, alone.formatSeconds), 1).constData(),
                    bench::Fixed(double(alone.formattedBytes) / 1e6, 2).constData(),
                    bench::Fixed(alone.formatSeconds, 3).constData());
        std::printf("reader and writer pass: %s s (cpu %s s)\n", bench::Fixed(alone.pass.wall, 3).constData(),
                    bench::Fixed(alone.pass.cpu, 3).constData());
        std::printf("peak memory after the load: %s MiB\n", bench::Fixed(loadPeak, 1).constData());
    }
    const int boxes = console.shown();
    std::printf("peak memory %s MiB; boxes shown %d\n", bench::Fixed(bench::RunPeakMiB(), 1).constData(), boxes);

    printLoadCounts();
    std::printf("write: %d notices written, %d left out; read back %d\n", written.notices,
                int(written.leftOut.size()), back.complete);
    bool ok = back.complete == written.notices && back.incomplete == 0;
    if (!ok)
        std::printf("FAILED: the corrected file reads back with %d notices, %d were written\n", back.complete,
                    written.notices);
    // Every notice of the file stored and written: none refused, cut off, stopped or left out.
    const bool whole = loaded.notices > 0 && !loaded.stopped && loaded.failed == 0 && loaded.incomplete == 0
                       && loaded.stored == loaded.notices && written.leftOut.isEmpty();
    if (!whole)
        std::printf("FAILED: not every notice of the file was stored and written\n");
    ok = ok && whole;
    if (planned) {
        const bool asPlanned = loaded.stored == planned->notices && lines.size() == targetLines && targetLines == planned->plannedMatches
                               && written.notices == loaded.stored && back.warnings == 0 && boxes == 0;
        if (!asPlanned)
            std::printf("FAILED: expected %d notices stored and written, %d potential targets, no other line, "
                        "warning or box\n", planned->notices, planned->plannedMatches);
        ok = ok && asPlanned;
    }
    return ok ? 0 : 1;
}
