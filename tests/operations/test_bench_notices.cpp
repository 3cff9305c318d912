// kn_bench_notices --input tells by its exit status whether every notice of the file went
// through the load and the corrected file, and prints the counts either way.

#include "operations_fixture.h"
#include "notice_fixtures.h"

#include <QDir>
#include <QProcess>

using namespace kn::test;

#ifdef KN_BENCH_NOTICES

// Runs the bench program as a child process; it is built only when KN_BENCH_NOTICES gives the
// program's path.
TEST(BenchNoticesInput, FailsUnlessEveryNoticeIsStoredAndWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A frequency that is not a number makes the database refuse the third notice.
    QByteArray refused = kThreeNotices;
    refused.replace("t_freq_assgn=162.45", "t_freq_assgn=16x");
    // A notice before any header is stored, but the corrected file leaves it out, so the failure
    // shows only in the write counts.
    const QByteArray headless = "<NOTICE>\r\nt_notice_type=T17\r\nt_action=ADD\r\nt_freq_assgn=1\r\n</NOTICE>\r\n"
                                + kThreeNotices;
    QByteArray beyond = kThreeNotices;
    // 1e400 is beyond a double's range, so the notice is refused just as the bad text is.
    beyond.replace("t_freq_assgn=162.45", "t_freq_assgn=1e400");
    struct Case {
        const char* kind;
        QByteArray file;
        int exitCode;
        const char* counts;
        // -1 means no read fault is injected.
        qsizetype readFailsAt = -1;  // the copy loaded cannot be read from this byte on
    };
    // In the read-error case the search starts at byte 200, so it skips the first notice's site
    // line and lands inside the second notice. Only one notice is stored, and two are counted.
    const Case cases[] = {
        {"every notice", kThreeNotices, 0, "load: 3 notices in the file, 3 stored, 0 refused, 0 incomplete\n"},
        {"no notice", "just text\r\n", 1, "load: 0 notices in the file, 0 stored, 0 refused, 0 incomplete\n"},
        {"a refused notice", refused, 1, "load: 3 notices in the file, 2 stored, 1 refused, 0 incomplete\n"},
        {"a number beyond a double", beyond, 1, "load: 3 notices in the file, 2 stored, 1 refused, 0 incomplete\n"},
        {"a notice the corrected file leaves out", headless, 1, "write: 3 notices written, 1 left out; read back 3\n"},
        {"a read error", kThreeNotices, 1,
         "load: 2 notices in the file, 1 stored, 0 refused, 0 incomplete, the file could not be read\n",
         kThreeNotices.indexOf("t_site_name=North Hill", 200)},
    };
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString name = QStringLiteral("in%1.txt").arg(++n);
        const QString input = dir.filePath(name);
        QFile f(input);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
        f.close();
        QProcess bench;
        // Only the read-error case preloads the fault library; the other cases run with the plain
        // environment.
        if (c.readFailsAt >= 0) {
            // The disk fails the copy's reads part-way through (read_fault.h).
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KN_READ_FAULT_LIB));
            // The fault targets the copy of the input under the output folder, named by the
            // folder's canonical path and the input's file name.
            env.insert(QStringLiteral("KN_READ_FAULT_PATH"), QDir(QDir(out).canonicalPath()).filePath(name));
            env.insert(QStringLiteral("KN_READ_FAULT_AFTER"), QString::number(c.readFailsAt));
            bench.setProcessEnvironment(env);
        }
        bench.start(QStringLiteral(KN_BENCH_NOTICES), {QStringLiteral("--input"), input, QStringLiteral("--out"), out});
        ASSERT_TRUE(bench.waitForFinished(60000));
        // This out shadows the folder path; the folder was already passed to start.
        const QString out = QString::fromLocal8Bit(bench.readAllStandardOutput());
        EXPECT_EQ(bench.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(bench.exitCode(), c.exitCode) << out.toStdString();
        // The count line is looked for with contains, since the bench prints other lines too.
        EXPECT_TRUE(out.contains(QLatin1String(c.counts))) << out.toStdString();
    }
}

#endif
