// A disk that fills up or fails to sync under the files the program writes (a failure injected
// below the program, as write_fault.h describes): the corrected file keeps the earlier one and
// gives the system's reason.

#include "load_test_support.h"
#include "write_fault.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

using namespace kn;
using namespace kn::test;

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The corrected file of a working database of 400 notices (about 700 KB of text), written into
// a folder of its own whose files the failure is injected under.
class CorrectedFileFaultTest : public LoadTest {
protected:
    void SetUp() override
    {
        dbPath = path("w.mdb");
        ASSERT_TRUE(load(ManyNotices(400), dbPath).replaced);
        ASSERT_TRUE(QDir(dir.path()).mkpath("out"));
        upd = path("out/w.upd");
        QFile earlier(upd);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier corrected file");
        folder = QFile::encodeName(QDir(path("out")).canonicalPath() + u'/');
        for (int key = 1; key <= 400; ++key)
            keys << key;
    }
    ~CorrectedFileFaultTest() override { kn_write_fault_disarm(); }

    WriteOutcome write()
    {
        QString db;
        EXPECT_TRUE(OpenDB(true, dbPath, db));
        Notice record;
        const WriteOutcome out = WriteNtcFile(upd, db, keys, int(keys.size()), kNow, record);
        kn_write_fault_disarm();
        CloseDB(db);
        return out;
    }
    // What the folder of the corrected file holds: the earlier file alone, unchanged.
    void expectTheEarlierFileAlone()
    {
        EXPECT_EQ(readFile(upd), "an earlier corrected file");
        EXPECT_EQ(QDir(path("out")).entryList(QDir::Files | QDir::Hidden), QStringList("w.upd"));
    }

    QString dbPath;
    QString upd;
    QByteArray folder;
    QList<qint32> keys;
};

// A disk that fills up part-way through the file: the write stops with the system's reason
// and the file's name, and the earlier file stays.
TEST_F(CorrectedFileFaultTest, AFullDiskPartWayIsToldWithItsReason)
{
    kn_disk_full_arm(folder.constData(), 300 * 1000);
    const WriteOutcome out = write();
    EXPECT_GT(kn_write_fault_failures(), 0);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error, QStringLiteral("Error 4 : %1 ('%2')\nThe file : %2 has not been created; the earlier one "
                                        "stays as it was.").arg(systemReason(ENOSPC), upd));
    expectTheEarlierFileAlone();
}

// The system's sync of the file fails (a failing disk): the file is not on the disk, so it is
// not created, and the message gives the system's reason.
TEST_F(CorrectedFileFaultTest, AFailedSyncIsAFailure)
{
    kn_sync_fault_arm(folder.constData());
    const WriteOutcome out = write();
    EXPECT_GT(kn_write_fault_failures(), 0);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error, QStringLiteral("Error 2 : %1 ('%2')\nThe file : %2 has not been created; the earlier one "
                                        "stays as it was.").arg(systemReason(EIO), upd));
    expectTheEarlierFileAlone();
}

// The file goes to the disk in large pieces, not a write per notice.
TEST_F(CorrectedFileFaultTest, TheFileIsWrittenInLargePieces)
{
    kn_disk_full_arm(folder.constData(), 1LL << 40);  // room enough: the writes are only counted
    const int before = kn_write_fault_writes();
    ASSERT_EQ(before, 0);
    const QString written = path("out/w.upd");
    QString db;
    ASSERT_TRUE(OpenDB(true, dbPath, db));
    Notice record;
    const WriteOutcome out = WriteNtcFile(written, db, keys, int(keys.size()), kNow, record);
    const int writes = kn_write_fault_writes();
    kn_write_fault_disarm();
    CloseDB(db);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.notices, 400);
    const qint64 bytes = QFileInfo(written).size();
    EXPECT_GT(bytes, 600 * 1000);
    EXPECT_LE(writes, bytes / (256 * 1024) + 1) << bytes << " bytes";
}

} // namespace
