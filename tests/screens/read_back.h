#pragma once
// A notice as a screen receives it: stored into a working database made from the template and
// read back, so that its stations, points and sectors stand in the slots the database gives
// them. And notices stored into a working database as the grid lists them.

#include "database/notice_db.h"
#include "records/globals.h"
#include "records/notice.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kn::test {

// Stores the notices in the working database at path; their keys join the grid key list.
inline void storeNotices(const QString& path, const QList<Notice>& notices)
{
    QString ws, db;
    OpenWS(ws);
    ASSERT_TRUE(OpenDB(false, path, db));
    for (const Notice& n : notices) {
        ASSERT_TRUE(AddNtcToDB(n, ws, db).ok);
        gKeys.append(gZarnoKey);
    }
    CloseDB(db);
    CloseWS(ws);
    gKeyCount = int(gKeys.size());
}

inline Notice readBack(const Notice& n)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("work.mdb"));
    Notice out;
    EXPECT_TRUE(CopyMasterDB(path));
    QString ws, db;
    OpenWS(ws);
    EXPECT_TRUE(OpenDB(false, path, db));
    EXPECT_TRUE(AddNtcToDB(n, ws, db).ok);
    EXPECT_EQ(ReadNtcFromDB(gZarnoKey, out, db), NtcRead::Complete);
    CloseDB(db);
    CloseWS(ws);
    return out;
}

} // namespace kn::test
