// Writes a reference set (ZARNOBASEBETA.mdb, ZARNOKTL1.mdb, ZARNOKTL3.mdb) and a notice file
// (notices.txt) whose suppress and withdraw notices refer to it, into a new folder.
//
//   kn_gen_reference --out FOLDER [--assignments N] [--notices M] [--share S] [--seed X]

#include "figures.h"
#include "reference_generator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

// Parses the command line, creates the output folder, hands the options to GenerateReferenceSet
// and prints what it wrote: the paths, the counts of rows, sites and points, the notices split by
// kind, and the time taken. Exit status is 2 when --out is missing, 1 when the folder cannot be
// made or generation fails, and 0 otherwise.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Generates a reference set and a notice file."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder to create."), QStringLiteral("folder"));
    const QCommandLineOption assignments(QStringLiteral("assignments"), QStringLiteral("Assignments (default 1000000)."),
                                         QStringLiteral("n"), QStringLiteral("1000000"));
    const QCommandLineOption notices(QStringLiteral("notices"), QStringLiteral("Notices in the file (default 10000)."),
                                     QStringLiteral("m"), QStringLiteral("10000"));
    const QCommandLineOption share(QStringLiteral("share"), QStringLiteral("Share of suppress and withdraw notices (default 0.5)."),
                                   QStringLiteral("s"), QStringLiteral("0.5"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed."), QStringLiteral("x"), QStringLiteral("20250314"));
    parser.addOptions({out, assignments, notices, share, seed});
    parser.process(app);
    if (!parser.isSet(out)) {
        std::fprintf(stderr, "--out FOLDER is required\n");
        return 2;
    }
    const QString folder = parser.value(out);
    // mkpath also succeeds when the folder already exists; the writer then refuses if any of the
    // three database files is already in it.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    kn::bench::GeneratorOptions o;
    // A value that does not parse becomes 0: the generator raises 0 assignments to 1, and 0
    // notices gives a file that holds only its tail.
    o.assignments = parser.value(assignments).toInt();
    o.notices = parser.value(notices).toInt();
    o.targetShare = parser.value(share).toDouble();
    o.seed = parser.value(seed).toULongLong();

    QElapsedTimer t;
    t.start();
    QString error;
    const auto set = kn::bench::GenerateReferenceSet(folder, o, error);
    if (!set) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("reference set   %s (+ ZARNOKTL1.mdb, ZARNOKTL3.mdb)\n", qPrintable(set->refPath));
    std::printf("notice file     %s\n", qPrintable(set->noticeFile));
    std::printf("assignments     %d in %d sites with %d points\n", set->rows, set->sites, set->points);
    std::printf("notices         %d: %d with one target, %d with several, %d with none, %d add/modify\n",
                o.notices, set->single, set->several, set->none, set->others);
    // elapsed() counts milliseconds, so dividing by 1000.0 gives seconds for Fixed to print with
    // one decimal.
    std::printf("written in      %s s\n", kn::bench::Fixed(t.elapsed() / 1000.0, 1).constData());
    return 0;
}
