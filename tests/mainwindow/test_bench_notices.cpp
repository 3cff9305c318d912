// kn_bench_notices --input tells by its exit status whether every notice of the file went
// through the load and the corrected file, and prints the counts either way.

#include "mw_fixture.h"
#include "notice_fixtures.h"

#include <QProcess>

using namespace kn::test;

#ifdef KN_BENCH_NOTICES

// Each case writes its bytes to its own input file, runs the bench on it, and checks that the exit
// code and one line of counts match.
TEST(BenchNoticesInput, FailsUnlessEveryNoticeIsStoredAndWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray refused = kThreeNotices;
    // Notice 3 gets a frequency that is not a number, so the load refuses it: 3 in the file, 2
    // stored, 1 refused.
    refused.replace("t_freq_assgn=162.45", "t_freq_assgn=16x");
    // A T17 notice with no t_adm comes first, so the corrected file cannot give it a header and
    // leaves it out.
    const QByteArray headless = "<NOTICE>\r\nt_notice_type=T17\r\nt_action=ADD\r\nt_freq_assgn=1\r\n</NOTICE>\r\n"
                                + kThreeNotices;
    struct Case {
        const char* kind;
        QByteArray file;
        int exitCode;
        const char* counts;
    };
    const Case cases[] = {
        {"every notice", kThreeNotices, 0, "load: 3 notices in the file, 3 stored, 0 refused, 0 incomplete\n"},
        {"no notice", "just text\r\n", 1, "load: 0 notices in the file, 0 stored, 0 refused, 0 incomplete\n"},
        {"a refused notice", refused, 1, "load: 3 notices in the file, 2 stored, 1 refused, 0 incomplete\n"},
        {"a notice the corrected file leaves out", headless, 1, "write: 3 notices written, 1 left out; read back 3\n"},
    };
    // Numbers the input files in1.txt, in2.txt and so on, one per case.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString input = dir.filePath(QStringLiteral("in%1.txt").arg(++n));
        QFile f(input);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
        f.close();
        QProcess bench;
        bench.start(QStringLiteral(KN_BENCH_NOTICES),
                    {QStringLiteral("--input"), input, QStringLiteral("--out"), dir.filePath(QStringLiteral("out"))});
        // A bench that runs past 60 seconds fails this case instead of blocking the test.
        ASSERT_TRUE(bench.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(bench.readAllStandardOutput());
        EXPECT_EQ(bench.exitStatus(), QProcess::NormalExit);
        // The bench's output is attached so that a failure shows the counts it printed.
        EXPECT_EQ(bench.exitCode(), c.exitCode) << out.toStdString();
        EXPECT_TRUE(out.contains(QLatin1String(c.counts))) << out.toStdString();
    }
}

#endif
