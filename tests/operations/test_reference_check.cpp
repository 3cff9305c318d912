// The check of a reference set and its record: a set found whole is not read again, in this run
// of the program or the next, until one of its files changes.

#include "load_test_support.h"
#include "test_reference_fixture.h"

#include "operations/index_upkeep.h"
#include "operations/reference_check.h"
#include "support/damaged_file.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

namespace kn::test {
namespace {

class ReferenceCheckTest : public ReferenceTest {
protected:
    void SetUp() override
    {
        ref = makeReferenceSet([](ReferenceSetWriter& w) {
            for (int i = 0; i < 300; ++i)
                AddStation(w, 10 + i, 100 + i, QStringLiteral("TRUE"), QStringLiteral("S%1").arg(i), QStringLiteral("F"));
        });
        ASSERT_TRUE(RebuildTargetIndexes(TargetIndexFiles(ref), kNow).ok);
        QThread::msleep(20);  // the files' last change lies behind the checks
    }
    QString ref;
};

TEST_F(ReferenceCheckTest, ASetFoundWholeIsReadAgainOnlyOnceAFileOfItChanged)
{
    const IndexFilePaths files = TargetIndexFiles(ref);
    {
        // A change too close to the check to be told from a later one in the same tick of the
        // file system's clock: the set is read every time.
        const ScopedSettleTime settle(60'000'000'000);
        EXPECT_EQ(CheckReferenceSet(ref).filesChecked, 3);
        EXPECT_EQ(CheckReferenceSet(ref).filesChecked, 3);
    }
    const ScopedSettleTime settled(0);
    ReferenceCheck check = CheckReferenceSet(ref);
    EXPECT_TRUE(check.whole());
    EXPECT_EQ(check.filesChecked, 3);
    EXPECT_EQ(CheckReferenceSet(ref).filesChecked, 0);
    EXPECT_EQ(CheckReferenceSet(ref, Recheck::Always).filesChecked, 3);

    // One file changed: that file is read again, and its damage found.
    emptyIndexRoot(files.dblnk3path, kZarnoIndexName);
    check = CheckReferenceSet(ref);
    EXPECT_EQ(check.filesChecked, 1);
    ASSERT_TRUE(check.indexDamage);
    EXPECT_TRUE(check.indexDamage->message().startsWith(
        QStringLiteral("Error 11 : The index ZarnoIndex in '%1' is damaged (").arg(files.dblnk3path)));
    // Found damaged, it is not recorded: read again, and found again.
    check = CheckReferenceSet(ref);
    EXPECT_EQ(check.filesChecked, 1);
    EXPECT_TRUE(check.indexDamage);

    ASSERT_TRUE(RebuildTargetIndexes(files, kNow).ok);
    QThread::msleep(20);
    EXPECT_EQ(CheckReferenceSet(ref).filesChecked, 2);
    EXPECT_EQ(CheckReferenceSet(ref).filesChecked, 0);
    // A change waiting in the file's write-ahead log is a change too.
    {
        OtherProgram other(files.dblnk1path);
        other.exec("PRAGMA journal_mode = WAL");
        other.exec("PRAGMA wal_autocheckpoint = 0");
        other.exec("PRAGMA user_version = 7");
        EXPECT_EQ(CheckReferenceSet(ref).filesChecked, 1);
    }
}

#ifdef KN_REFERENCE_CHILD
// Two runs of the program sharing one settings folder: the second does not read the set the
// first found whole; a change of one file is read again by the next.
TEST_F(ReferenceCheckTest, TheRecordOutlivesTheProgramsRun)
{
    QTemporaryDir config;
    const auto run = [&config, this] {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(KN_REFERENCE_CHILD), {QStringLiteral("check"), ref});
        EXPECT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(run(), QStringLiteral("checked 3"));
    EXPECT_EQ(run(), QStringLiteral("checked 0"));
    EXPECT_TRUE(QFileInfo::exists(config.filePath(QStringLiteral("krem-nalt/krem-nalt.conf"))));
    ASSERT_TRUE(ExecOnFile(TargetIndexFiles(ref).dblnk1path, QStringLiteral("PRAGMA user_version = 3")));
    QThread::msleep(20);
    EXPECT_EQ(run(), QStringLiteral("checked 1"));
    EXPECT_EQ(run(), QStringLiteral("checked 0"));
}
#endif

} // namespace
} // namespace kn::test
