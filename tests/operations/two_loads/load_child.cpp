// A load of one notice file into its working database, in a process of its own, that waits
// once its notices are stored, before its new database is put in place:
//
//   kn_test_load_child FILE
//
// It prints "stored" as it begins to wait and goes on at a line on its standard input; then it
// prints "replaced" or the load's message, and exits 0 when its database was put in place,
// 1 when not, 2 when the file cannot be loaded at all.

#include "operations/operations.h"
#include "records/notice_reader.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace kn;
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString file = QFile::decodeName(argv[1]);
    const std::optional<QString> db = WorkingDbPathFor(file);
    Notice ntc;
    NoticeReader reader;
    if (!db || !reader.OpenNtcFile(ntc, file))
        return 2;
    ntc.d_rcv = QStringLiteral("2025-3-7");
    LoadSink sink;
    sink.groupStored = [] {
        std::puts("stored");
        std::fflush(stdout);
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            std::fputs("no line to go on at\n", stderr);
    };
    const LoadOutcome out = LoadNtcFile(reader, ntc, file, *db, QDateTime::currentDateTime(), sink);
    std::printf("%s\n", out.replaced ? "replaced" : qPrintable(out.problem));
    return out.replaced ? 0 : 1;
}
