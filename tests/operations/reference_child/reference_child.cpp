// A run of the program's reference-set work in a process of its own, for the tests that need a
// second run of the program or a process killed in the middle of its work:
//
//   kn_test_reference_child check REF       checks the reference set linked as REF as Link
//                                           does, with its record of the files found whole
//                                           (in the settings file of XDG_CONFIG_HOME); prints
//                                           "checked N" (the files read, not found unchanged)
//                                           and exits 0 when the set is whole, 1 otherwise
//   kn_test_reference_child build REF STEP  builds both indexes anew; at each step of the build
//                                           it prints "step N", and at step STEP it waits for a
//                                           line on its standard input (or to be killed). Its
//                                           memory is kept small, so that the build writes into
//                                           the files before it commits, as a large build does.
//
// A change time is taken as settled at once (the files of a test are seconds old).

#include "operations/index_upkeep.h"
#include "operations/reference_check.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    using namespace kn;
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString ref = QFile::decodeName(argv[2]);
    const ScopedSettleTime settled(0);
    if (command == QLatin1String("check")) {
        const ReferenceCheck check = CheckReferenceSet(ref);
        std::printf("checked %d\n", check.filesChecked);
        if (!check.whole()) {
            const DbError& why = check.tableDamage ? *check.tableDamage : check.indexDamage ? *check.indexDamage : check.result.error;
            std::printf("%s\n", qPrintable(why.message()));
        }
        return check.whole() ? 0 : 1;
    }
    if (command == QLatin1String("build") && argc == 4) {
        const int stopAt = std::atoi(argv[3]);
        sqlite3_soft_heap_limit64(64 * 1024);
        int step = 0;
        const DbResult built = RebuildTargetIndexes(TargetIndexFiles(ref), QDateTime::currentDateTime(), [&] {
            std::printf("step %d\n", ++step);
            std::fflush(stdout);
            if (step == stopAt) {
                char line[16];
                if (!std::fgets(line, sizeof line, stdin))
                    std::fputs("no line to go on at\n", stderr);
            }
        });
        std::printf("%s\n", built ? "built" : qPrintable(built.error.message()));
        return built ? 0 : 1;
    }
    return 2;
}
