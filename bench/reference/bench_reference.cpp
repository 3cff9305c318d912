// Times the target indexes and the target check against a large reference set:
//   1. generates a reference set of N assignments and a notice file of M notices (or takes the
//      folder of an earlier run with --dir),
//   2. loads the notice file into a fresh working database,
//   3. times a sample of target lookups without the indexes,
//   4. times building both indexes,
//   5. times the first check of the set (its tables and both indexes) against building the
//      indexes, and every suppress and withdraw notice's lookup with the indexes,
//   6. times the check of all notices (read, lookup, replace, list), first with the check of
//      the set it begins with, then again with the set unchanged, and compares its outcome
//      with what the generator planned,
//   7. times Link of the set unchanged since it was found whole.
//
// The record of the files found whole goes to a settings folder of the run's own.
//
//   kn_bench_reference [--assignments N] [--notices M] [--dir FOLDER] [--sample K] [--keep]

#include "figures.h"
#include "reference_generator.h"

#include "database/notice_db.h"
#include "operations/index_upkeep.h"
#include "operations/operations.h"
#include "operations/reference_check.h"
#include "operations/reference_db.h"
#include "operations/target_check.h"
#include "platform/dialogs.h"
#include "records/notice_reader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace kn;

double seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

void printLookups(const char* title, std::vector<qint64> ns)
{
    if (ns.empty())
        return;
    std::sort(ns.begin(), ns.end());
    double total = 0;
    for (qint64 v : ns)
        total += double(v);
    const auto at = [&ns](double q) { return double(ns[std::min(ns.size() - 1, std::size_t(q * double(ns.size())))]) / 1000.0; };
    std::printf("%-34s %6zu lookups: mean %s us, median %s us, p99 %s us, max %s us\n", title, ns.size(),
                bench::Fixed(total / double(ns.size()) / 1000.0, 1, 9).constData(),
                bench::Fixed(at(0.5), 1, 9).constData(), bench::Fixed(at(0.99), 1, 9).constData(),
                bench::Fixed(double(ns.back()) / 1000.0, 1, 9).constData());
}

// Times the lookup of the target of each suppress and withdraw notice of the working database
// (at most limit of them); reading the notices is not timed.
std::vector<qint64> timeLookups(const QString& work, const QString& ref, std::size_t limit)
{
    std::vector<qint64> ns;
    QString db;
    QString refDb;
    if (OpenDB(true, work, db) && OpenReferenceDB(ref, refDb)) {
        QList<qint32> keys;
        const int n = CollectKeys(keys, db).value_or(0);
        Notice ntc;
        for (int i = 0; i < n && std::size_t(i) < limit; ++i) {
            ClearNtcAdm(ntc);
            ClearNtc(ntc);
            if (ReadNtcFromDB(keys[i], ntc, db) != NtcRead::Complete)
                continue;
            QString ctry;
            QElapsedTimer t;
            t.start();
            SearchTarget(ntc, refDb, ctry);
            ns.push_back(t.nsecsElapsed());
        }
    }
    CloseDB(db);
    CloseDB(refDb);
    return ns;
}

long peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir configFolder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder.path()));
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Target index and target check benchmark."));
    parser.addHelpOption();
    const QCommandLineOption assignments(QStringLiteral("assignments"), QStringLiteral("Assignments (default 1000000)."),
                                         QStringLiteral("n"), QStringLiteral("1000000"));
    const QCommandLineOption notices(QStringLiteral("notices"), QStringLiteral("Notices in the file (default 10000)."),
                                     QStringLiteral("m"), QStringLiteral("10000"));
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Folder of an earlier kn_gen_reference run."),
                                       QStringLiteral("folder"));
    const QCommandLineOption sample(QStringLiteral("sample"), QStringLiteral("Lookups timed without indexes (default 20)."),
                                    QStringLiteral("k"), QStringLiteral("20"));
    const QCommandLineOption keep(QStringLiteral("keep"), QStringLiteral("Keep the generated files."));
    parser.addOptions({assignments, notices, dirOption, sample, keep});
    parser.process(app);

    // No window here: whatever the program would show in a box goes to the error output.
    ConsoleDialogs console;
    setDialogs(&console);

    QTemporaryDir temp;
    temp.setAutoRemove(!parser.isSet(keep));
    QString folder = parser.value(dirOption);
    std::optional<bench::GeneratedSet> planned;
    QElapsedTimer t;
    if (folder.isEmpty()) {
        folder = temp.path();
        bench::GeneratorOptions o;
        o.assignments = parser.value(assignments).toInt();
        o.notices = parser.value(notices).toInt();
        t.start();
        QString error;
        planned = bench::GenerateReferenceSet(folder, o, error);
        if (!planned) {
            std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("generated %d assignments (%d sites, %d points) and %d notices in %s s%s%s\n",
                    planned->rows, planned->sites, planned->points, o.notices, bench::Fixed(seconds(t), 1).constData(),
                    parser.isSet(keep) ? " in " : "", parser.isSet(keep) ? qPrintable(folder) : "");
    }
    const QString ref = QDir(folder).filePath(QString::fromLatin1(kReferenceDefaultName));
    const QString noticeFile = QDir(folder).filePath(QStringLiteral("notices.txt"));
    const QString work = QDir(folder).filePath(QStringLiteral("bench_work.mdb"));
    const IndexFilePaths files = TargetIndexFiles(ref);

    // The working database.
    QFile::remove(work);
    Notice ntc;
    NoticeReader reader;
    if (!reader.OpenNtcFile(ntc, noticeFile)) {
        std::fprintf(stderr, "%s\n", qPrintable(reader.errorString()));
        return 1;
    }
    t.start();
    int loadLines = 0;
    LoadSink loadSink;
    loadSink.listLine = [&loadLines](const QString&) { ++loadLines; };
    const LoadOutcome loaded = LoadNtcFile(reader, ntc, noticeFile, work, QDateTime::currentDateTime(), loadSink);
    if (!loaded.replaced) {
        std::fprintf(stderr, "%s\n", qPrintable(loaded.problem));
        return 1;
    }
    std::printf("loaded %d notices into the working database in %s s\n", loaded.stored,
                bench::Fixed(seconds(t), 2).constData());

    std::printf("\n");

    // Without the indexes.
    if (const IndexDrop dropped = DeleteTargetIndexes(files); !dropped.result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(dropped.result.error.message()));
        return 1;
    }
    printLookups("lookup without indexes", timeLookups(work, ref, std::size_t(parser.value(sample).toInt())));

    // Building the indexes.
    t.start();
    int steps = 0;
    const DbResult built = RebuildTargetIndexes(files, QDateTime::currentDateTime(), [&steps] { ++steps; });
    if (!built.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(built.error.message()));
        return 1;
    }
    const double buildSeconds = seconds(t);
    QElapsedTimer sinceBuild;
    sinceBuild.start();
    std::printf("index creation (GeoIndex + ZarnoIndex) %s s\n", bench::Fixed(buildSeconds, 2).constData());

    // The first check of the set (its tables and both indexes) against building the indexes.
    t.start();
    const ReferenceCheck first = CheckReferenceSet(ref, Recheck::Always);
    const double checkSeconds = seconds(t);
    if (!first.whole()) {
        std::fprintf(stderr, "check of the set: %s\n",
                     qPrintable(first.tableDamage   ? first.tableDamage->message()
                                : first.indexDamage ? first.indexDamage->message()
                                                    : first.result.error.message()));
        return 1;
    }
    std::printf("first check of the set (tables and both indexes, %d files) %s s; check/index creation ratio: %s\n",
                first.filesChecked, bench::Fixed(checkSeconds, 2).constData(),
                bench::Fixed(checkSeconds / buildSeconds, 2).constData());

    printLookups("lookup with indexes", timeLookups(work, ref, std::size_t(-1)));

    // The whole check of all notices, twice: the first begins by checking the set (its files
    // changed since the last check found them whole) and records it; the second finds the files
    // as that check left them and does not check them again. A check is recorded only once the
    // files' last change lies a few seconds back: the first waits for that.
    while (sinceBuild.elapsed() < 3500)
        QThread::msleep(50);
    int lines = 0;
    TargetCheckSink sink;
    sink.countLine = [](const QString&) {};
    sink.pleaseWait = [] {};
    sink.listLine = [&lines](const QString&) { ++lines; };
    sink.select = [](int) {};
    double checkedSeconds = 0;
    for (const char* title : {"check of all notices (the set checked first)", "check of all notices again (set unchanged)"}) {
        t.start();
        const TargetCheckOutcome out = CheckAllTargets(work, ref, ntc, sink);
        const double checkAllSeconds = seconds(t);
        std::printf("%s: %d notices in %s s (%s ms per notice): %d found, %d none, "
                    "%d several, %d skipped, %d not stored\n",
                    title, out.toCheck, bench::Fixed(checkAllSeconds, 2).constData(),
                    bench::Fixed(out.toCheck ? checkAllSeconds * 1000.0 / out.toCheck : 0.0, 2).constData(), out.found,
                    out.none, out.several, out.skipped, out.notStored);
        if (checkedSeconds == 0)
            checkedSeconds = checkAllSeconds;
        else
            std::printf("check with the set checked / check of an unchanged set ratio: %s\n",
                        bench::Fixed(checkedSeconds / checkAllSeconds, 2).constData());
        if (planned) {
            const bool asPlanned = out.found == planned->single && out.several == planned->several
                                   && out.none == planned->none && out.skipped == 0;
            std::printf("outcome as planned by the generator (%d / %d / %d): %s\n", planned->single, planned->none,
                        planned->several, asPlanned ? "yes" : "NO");
            if (!asPlanned)
                return 1;
        }
    }

    // What Link does with a set unchanged since a check found it whole: it finds the indexes,
    // and finds each file as recorded, without reading it.
    t.start();
    const IndexCheck linked = CheckTargetIndexes(ref);
    const double linkMs = seconds(t) * 1000.0;
    t.start();
    const ReferenceCheck recorded = CheckReferenceSet(ref);
    const double recordMs = seconds(t) * 1000.0;
    if (!linked.result.ok || linked.tableDamage || linked.indexDamage || !linked.bothPresent() || recorded.filesChecked != 0) {
        std::fprintf(stderr, "link of the unchanged set: %s (%d files read again)\n",
                     qPrintable(linked.result.error.message()), recorded.filesChecked);
        return 1;
    }
    std::printf("link of the unchanged set %s ms (finding its files as recorded: %s ms)\n",
                bench::Fixed(linkMs, 1).constData(), bench::Fixed(recordMs, 1).constData());
    std::printf("messages shown: %d; peak memory %ld MiB\n", console.shown(), peakRssMiB());
    setDialogs(nullptr);
    return 0;
}
