#pragma once
// Small reference sets and working databases for the link, index and target-check tests.
//
// A notice of the working database and the reference assignment it refers to share one
// "station": the same administration, frequency, hours, classes, emission, bandwidth and first
// point. Stations differ by frequency.

#include "database/notice_db.h"
#include "operations/reference_db.h"
#include "reference_set.h"
#include "operations_fixture.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

namespace kn::test {

// The notice of station freq (a whole number of MHz) with its site "OLD SITE" in "XXX".
inline Notice StationNotice(int freq, const QString& intent, const QString& zone = {})
{
    Notice n;
    n.adm = QStringLiteral("F");
    n.freq_assgn = QString::number(freq);
    n.op_hh_fr = QStringLiteral("0000");
    n.op_hh_to = QStringLiteral("2400");
    n.stn_cls = QStringLiteral("FX");
    n.emi_cls = QStringLiteral("F3E");
    n.bdwdth_cde = QStringLiteral("8K00");
    n.notice_typ = QStringLiteral("T11");
    n.stn_type = QStringLiteral("TX");
    n.intent = intent;
    n.geo.isSet = true;
    n.geo.site_name = QStringLiteral("OLD SITE");
    n.geo.ctry = QStringLiteral("XXX");
    n.geo.zone_id = zone;
    NtcPoint& p = n.geo.pt[0];
    p.isSet = true;
    p.long_deg = QStringLiteral("002");
    p.long_min = QStringLiteral("20");
    p.long_sec = QStringLiteral("30");
    p.long_ew = QStringLiteral("E");
    p.lat_deg = QStringLiteral("48");
    p.lat_min = QStringLiteral("51");
    p.lat_sec = QStringLiteral("10");
    p.lat_ns = QStringLiteral("N");
    return n;
}

// Adds one reference assignment of station freq (with its own site and point) to a set.
inline void AddStation(ReferenceSetWriter& w, qint32 key, int freq, const QString& isNotice,
                       const QString& site, const QString& ctry, const QString& zone = {})
{
    w.addSite({key, QStringLiteral("POINT"), ctry, site, zone});
    w.addPoint({key, 1, 2, 20, 30, QStringLiteral("E"), 48, 51, 10, QStringLiteral("N")});
    RefAssignment a;
    a.zarnokey = key;
    a.geo_key = key;
    a.adm = QStringLiteral("F");
    a.freq_assgn = freq;
    a.op_hh_fr = 0;
    a.op_hh_to = 2400;
    a.stn_cls = QStringLiteral("FX");
    a.emi_cls = QStringLiteral("F3E--");
    a.bdwdth_cde = QStringLiteral("8K00");
    a.notice_typ = QStringLiteral("T11");
    a.is_notice = isNotice;
    w.addAssignment(a);
}

// Runs one statement on a file of ours, outside the program's own connections.
inline bool ExecOnFile(const QString& path, const QString& sql)
{
    static int serial = 0;
    const QString name = QStringLiteral("kn_test_file_%1").arg(++serial);
    bool ok = false;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        c.setDatabaseName(SqliteFileUri(path, false));
        if (c.open()) {
            QSqlQuery q(c);
            ok = q.exec(sql);
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

inline QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class ReferenceTest : public OperationsTestBase {
protected:
    void TearDown() override { EXPECT_TRUE(script.done()) << script.pending() << " scripted answers left"; }

    // A reference set in dir/<sub>/<name> filled by fill; returns the linked file's path.
    QString makeReferenceSet(const std::function<void(ReferenceSetWriter&)>& fill,
                             const QString& sub = QStringLiteral("ref"),
                             const QString& name = QString::fromLatin1(kReferenceDefaultName))
    {
        QDir(dir.path()).mkpath(sub);
        const QString ref = QDir(dir.filePath(sub)).filePath(name);
        ReferenceSetWriter w(ref);
        if (fill)
            fill(w);
        const DbResult done = w.finish();
        EXPECT_TRUE(done.ok) << qPrintable(done.error.message());
        return ref;
    }

    // A working database holding the notices, in order (keys 1, 2, ...).
    QString makeWorkingDb(const QList<Notice>& notices)
    {
        const QString work = path(QStringLiteral("work.mdb"));
        EXPECT_TRUE(CopyMasterDB(work));
        QString db;
        QString ws;
        EXPECT_TRUE(OpenDB(false, work, db));
        OpenWS(ws);
        for (const Notice& n : notices)
            EXPECT_TRUE(AddNtcToDB(n, ws, db).ok);
        CloseDB(db);
        CloseWS(ws);
        return work;
    }

    // Site name and country of notice key as stored.
    static QString storedSite(const QString& work, qint32 key)
    {
        QString db;
        if (!OpenDB(true, work, db))
            return QStringLiteral("<not open>");
        QString out;
        {
            QSqlQuery q(QSqlDatabase::database(db, false));
            q.prepare(QStringLiteral("SELECT ktl_geo.site_name, ktl_geo.ctry FROM ktl_zarno "
                                     "JOIN ktl_geo ON ktl_geo.geo_key = ktl_zarno.geo_key "
                                     "WHERE zarnokey = ?"));
            q.addBindValue(key);
            if (q.exec() && q.next())
                out = q.value(0).toString() + u'/' + q.value(1).toString();
        }
        CloseDB(db);
        return out;
    }
};

} // namespace kn::test
