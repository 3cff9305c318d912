// The target check of suppress and withdraw notices, without the window: what it lists, in
// which order, and what it writes into the working database.

#include "test_reference_fixture.h"

#include "database/db_fixture.h"

#include "operations/index_upkeep.h"
#include "operations/target_check.h"
#include "support/damaged_file.h"

#include <QFile>
#include <QThread>

namespace kn::test {
namespace {

class TargetCheckTest : public ReferenceTest {
protected:
    // Everything the check told the message list, in order.
    QStringList events;
    TargetCheckSink sink = [this] {
        TargetCheckSink s;
        s.countLine = [this](const QString& text) { events << QStringLiteral("count:") + text; };
        s.pleaseWait = [this] { events << QStringLiteral("wait"); };
        s.listLine = [this](const QString& line) { events << line; };
        s.select = [this](int line) { events << QStringLiteral("select:%1").arg(line); };
        return s;
    }();
    Notice ntc;

    // Reference: station 101 once as a suppress target (is_notice FALSE); station 103 twice as
    // a withdraw target; station 104 once with is_notice TRUE; nothing for station 102.
    QString standardReference()
    {
        return makeReferenceSet([](ReferenceSetWriter& w) {
            AddStation(w, 11, 101, QStringLiteral("FALSE"), QStringLiteral("  PARIS "), QStringLiteral(" F "));
            AddStation(w, 12, 101, QStringLiteral("TRUE"), QStringLiteral("WRONG"), QStringLiteral("W"));
            AddStation(w, 13, 103, QStringLiteral("TRUE"), QStringLiteral("LYON"), QStringLiteral("F"));
            AddStation(w, 14, 103, QStringLiteral("TRUE"), QStringLiteral("LILLE"), QStringLiteral("F"));
            AddStation(w, 15, 104, QStringLiteral("TRUE"), QStringLiteral("NANTES"), QString());
        });
    }
    // Runs a check of one notice (key 1) or of all, on a fresh transcript whose one message
    // box is answered.
    TargetCheckOutcome checkAnsweringOneBox(bool one, const QString& work, const QString& ref)
    {
        events.clear();
        script.clearTranscript();
        script.answerMessage();
        return one ? CheckOneTarget(1, work, ref, ntc, sink) : CheckAllTargets(work, ref, ntc, sink);
    }
    QString standardWork()
    {
        return makeWorkingDb({StationNotice(101, QStringLiteral("SUPPRESS")),
                              StationNotice(102, QStringLiteral("SUPPRESS")),
                              StationNotice(103, QStringLiteral("WITHDRAW")),
                              StationNotice(104, QStringLiteral("ADD"))});
    }
};

TEST_F(TargetCheckTest, AllNoticesListsEachOutcomeAndWritesOnlyASingleTarget)
{
    const QString ref = standardReference();
    const QString work = standardWork();

    const TargetCheckOutcome out = CheckAllTargets(work, ref, ntc, sink);

    EXPECT_EQ(events, (QStringList{
                          QStringLiteral("count:3 notice(s) to be checked. "),
                          QStringLiteral("wait"),
                          QStringLiteral("Notice No: 1 target found"),
                          QStringLiteral("select:0"),
                          QStringLiteral("Notice No: 2 has no target"),
                          QStringLiteral("select:1"),
                          QStringLiteral("Notice No: 3 has more than one target"),
                          QStringLiteral("select:2"),
                          QStringLiteral("DONE"),
                      }));
    EXPECT_TRUE(out.opened);
    EXPECT_EQ(out.found, 1);
    EXPECT_EQ(out.none, 1);
    EXPECT_EQ(out.several, 1);
    EXPECT_TRUE(out.done);
    // The suppress notice takes the site of the is_notice FALSE row, trimmed.
    EXPECT_EQ(storedSite(work, 1), QStringLiteral("PARIS/F"));
    EXPECT_EQ(storedSite(work, 2), QStringLiteral("OLD SITE/XXX"));
    EXPECT_EQ(storedSite(work, 3), QStringLiteral("OLD SITE/XXX"));
    EXPECT_EQ(storedSite(work, 4), QStringLiteral("OLD SITE/XXX"));
    // The reference set is only read.
    EXPECT_FALSE(QFileInfo::exists(ref + QStringLiteral("-journal")));
}

TEST_F(TargetCheckTest, AllNoticesWithoutSuppressOrWithdrawListsOnlyDone)
{
    const QString ref = standardReference();
    const QString work = makeWorkingDb({StationNotice(104, QStringLiteral("ADD"))});
    CheckAllTargets(work, ref, ntc, sink);
    EXPECT_EQ(events, (QStringList{QStringLiteral("count:0 notice(s) to be checked. "), QStringLiteral("DONE")}));
}

TEST_F(TargetCheckTest, OneNoticeChecksANoticeOfAnyIntent)
{
    const QString ref = standardReference();
    const QString work = standardWork();
    // An ADD notice is looked up among the rows whose is_notice is TRUE; an empty reference
    // country empties the notice's.
    const TargetCheckOutcome out = CheckOneTarget(4, work, ref, ntc, sink);
    EXPECT_EQ(events, (QStringList{QStringLiteral("count: 1 notice to be checked. "), QStringLiteral("wait"),
                                   QStringLiteral("Notice No: 4 target found"), QStringLiteral("select:0"),
                                   QStringLiteral("DONE")}));
    EXPECT_EQ(out.found, 1);
    EXPECT_EQ(storedSite(work, 4), QStringLiteral("NANTES/"));
}

TEST_F(TargetCheckTest, OneNoticeWithAnUnknownKeyEndsWithoutDone)
{
    const QString ref = standardReference();
    const QString work = standardWork();
    for (qint32 key : {0, 99}) {
        events.clear();
        const TargetCheckOutcome out = CheckOneTarget(key, work, ref, ntc, sink);
        EXPECT_EQ(events, (QStringList{QStringLiteral("count: 1 notice to be checked. "), QStringLiteral("wait"),
                                       QStringLiteral("Make sure that the selected notice is in the database")}))
            << key;
        EXPECT_FALSE(out.done);
    }
}

TEST_F(TargetCheckTest, NoticeNotReadWholeIsListedAndNeverOverwritten)
{
    const QString ref = standardReference();
    const QString work = standardWork();
    // Seven call signs: more than the record holds, so the read of notice 1 is partial. Its
    // single target must not be written over the stored notice from a partial record.
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(ExecOnFile(work, QStringLiteral("INSERT INTO ktl_call_sign (zarnokey, call_sign) VALUES (1, 'CS%1')").arg(i)));
    QString before;
    {
        QString db;
        ASSERT_TRUE(OpenDB(true, work, db));
        before = dump(db).join(u'\n');
        CloseDB(db);
    }
    script.answerMessage().answerMessage();  // the layer reports the partial read, each time

    CheckAllTargets(work, ref, ntc, sink);
    EXPECT_EQ(events.mid(2, 2), (QStringList{QStringLiteral("Notice No: 1 could not be read"), QStringLiteral("select:0")}));
    events.clear();
    CheckOneTarget(1, work, ref, ntc, sink);
    EXPECT_EQ(events.mid(2), (QStringList{QStringLiteral("Notice No: 1 could not be read"), QStringLiteral("select:0"),
                                          QStringLiteral("DONE")}));

    QString db;
    ASSERT_TRUE(OpenDB(true, work, db));
    const QString after = dump(db).join(u'\n');
    CloseDB(db);
    EXPECT_EQ(after, before);
    EXPECT_EQ(script.messages().size(), 2);
}

TEST_F(TargetCheckTest, FailedSearchIsListedAndNeverOverwritten)
{
    // The search of station 101 meets a row it cannot compare (an integer overflow while the
    // query runs): it fails, reported by the search.
    const QString ref = standardReference();
    const QString k3 = TargetIndexFiles(ref).dblnk3path;
    ASSERT_TRUE(ExecOnFile(k3, QStringLiteral("ALTER TABLE ktl_zarno RENAME TO rows")));
    ASSERT_TRUE(ExecOnFile(k3, QStringLiteral(
        "CREATE VIEW ktl_zarno AS SELECT zarnokey, geo_key, adm, op_hh_fr, op_hh_to, stn_cls, "
        "op_cls, emi_cls, bdwdth_cde, is_notice, CASE WHEN zarnokey = 11 "
        "THEN abs(-9223372036854775807 - 1) ELSE freq_assgn END AS freq_assgn FROM rows")));
    const QString work = makeWorkingDb({StationNotice(101, QStringLiteral("SUPPRESS"))});
    script.answerMessage();

    const TargetCheckOutcome out = CheckAllTargets(work, ref, ntc, sink);
    ASSERT_EQ(events.size(), 5) << qPrintable(events.join(u'\n'));
    EXPECT_EQ(events[2], QStringLiteral("Notice No: 1 could not be checked (Error 1 : integer overflow)"));
    EXPECT_EQ(events[4], QStringLiteral("DONE"));
    EXPECT_EQ(out.skipped, 1);
    EXPECT_EQ(storedSite(work, 1), QStringLiteral("OLD SITE/XXX"));
}

// A damaged reference table is found before any notice is checked: one message names the
// table and its file and says the set must be replaced; nothing is listed or written.
TEST_F(TargetCheckTest, ADamagedReferenceTableIsFoundBeforeAnyNoticeIsChecked)
{
    const QString ref = standardReference();
    const QString k3 = TargetIndexFiles(ref).dblnk3path;
    damageTable(k3, "ktl_zarno");
    const QString work = standardWork();
    for (const bool one : {false, true}) {
        SCOPED_TRACE(one ? "one notice" : "all notices");
        const TargetCheckOutcome out = checkAnsweringOneBox(one, work, ref);
        EXPECT_FALSE(out.opened);
        EXPECT_FALSE(out.done);
        EXPECT_TRUE(events.isEmpty()) << qPrintable(events.join(u'\n'));
        ASSERT_EQ(script.messages().size(), 1);
        const QString message = script.messages()[0];
        EXPECT_TRUE(message.startsWith(QStringLiteral("Error 11 : The table ktl_zarno in '%1' is damaged (").arg(k3)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("The reference set must be replaced"))) << message.toStdString();
        EXPECT_EQ(storedSite(work, 1), QStringLiteral("OLD SITE/XXX"));
    }
}

// A damaged target index answers every search without an error: the entries it lost are simply
// not found, so notices that have a target were listed as having none, then DONE. Nothing is
// checked against it: the check ends before its first notice, hands the damage (naming the index
// and its file) to its caller, shows nothing and changes nothing. So also when the index is
// damaged after a check found it whole.
TEST_F(TargetCheckTest, NothingIsCheckedAgainstADamagedIndex)
{
    struct Case {
        const char* name;
        const char* index;
        bool inFile3;
        void (*damage)(const QString&, const char*);
    };
    const Case cases[] = {
        {"zarno_root", kZarnoIndexName, true, emptyIndexRoot},
        {"zarno_leaf", kZarnoIndexName, true, replaceLeafByNeighbour},
        {"geo_root", kGeoIndexName, false, emptyIndexRoot},
        {"geo_leaf", kGeoIndexName, false, replaceLeafByNeighbour},
    };
    const ScopedSettleTime settled(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The targets come first in both indexes, ahead of 3,000 other assignments.
        const QString ref = makeReferenceSet([](ReferenceSetWriter& w) {
            AddStation(w, 11, 101, QStringLiteral("FALSE"), QStringLiteral("PARIS"), QStringLiteral("F"));
            AddStation(w, 13, 103, QStringLiteral("TRUE"), QStringLiteral("LYON"), QStringLiteral("F"));
            for (int i = 0; i < 3000; ++i)
                AddStation(w, 100 + i, 1000 + i, QStringLiteral("TRUE"), QStringLiteral("S%1").arg(i), QStringLiteral("F"));
        }, QLatin1String(c.name));
        const IndexFilePaths files = TargetIndexFiles(ref);
        const QString file = c.inFile3 ? files.dblnk3path : files.dblnk1path;
        ASSERT_TRUE(RebuildTargetIndexes(files, kNow).ok);
        const QString work = makeWorkingDb({StationNotice(101, QStringLiteral("SUPPRESS")),
                                            StationNotice(103, QStringLiteral("WITHDRAW"))});
        const auto stored = [&work] {
            QString db;
            EXPECT_TRUE(OpenDB(true, work, db));
            const QString rows = dump(db).join(u'\n');
            CloseDB(db);
            return rows;
        };
        if (c.damage == replaceLeafByNeighbour) {
            // Found whole first (and not compared again while its file stays as it was); the
            // damage comes later.
            QThread::msleep(20);
            EXPECT_TRUE(CheckAllTargets(work, ref, ntc, sink).done);
            ASSERT_TRUE(ExecOnFile(work, QStringLiteral("UPDATE ktl_geo SET site_name = 'OLD SITE', ctry = 'XXX'")));
        }
        const QString before = stored();
        c.damage(file, c.index);
        for (const bool one : {false, true}) {
            SCOPED_TRACE(one ? "one notice" : "all notices");
            events.clear();
            script.clearTranscript();
            const TargetCheckOutcome out = one ? CheckOneTarget(1, work, ref, ntc, sink) : CheckAllTargets(work, ref, ntc, sink);
            EXPECT_FALSE(out.opened);
            EXPECT_TRUE(events.isEmpty()) << qPrintable(events.join(u'\n'));
            EXPECT_TRUE(script.transcript().isEmpty()) << qPrintable(script.transcript().join(u'\n'));
            ASSERT_TRUE(out.indexDamage);
            EXPECT_TRUE(out.indexDamage->message().startsWith(
                QStringLiteral("Error 11 : The index %1 in '%2' is damaged (").arg(QLatin1String(c.index), file)))
                << out.indexDamage->message().toStdString();
        }
        EXPECT_EQ(stored(), before);
        // Built anew, the indexes serve again.
        ASSERT_TRUE(RebuildTargetIndexes(files, kNow).ok);
        events.clear();
        const TargetCheckOutcome out = CheckAllTargets(work, ref, ntc, sink);
        EXPECT_FALSE(out.indexDamage);
        EXPECT_EQ(out.found, 2) << qPrintable(events.join(u'\n'));
    }
}

// A working database damaged after it was opened: one message names it, and nothing is checked
// or replaced (notice by notice, each read would fail with a box of its own).
TEST_F(TargetCheckTest, ADamagedWorkingDatabaseIsNotCheckedAndSaysSoOnce)
{
    const QString ref = standardReference();
    const QString work = standardWork();
    damageTable(work, "ktl_geo");
    for (const bool one : {false, true}) {
        SCOPED_TRACE(one ? "one notice" : "all notices");
        const TargetCheckOutcome out = checkAnsweringOneBox(one, work, ref);
        EXPECT_FALSE(out.opened);
        EXPECT_TRUE(events.isEmpty()) << qPrintable(events.join(u'\n'));
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].startsWith(QStringLiteral("Error 11 : The database '%1' is damaged (").arg(work)))
            << script.messages()[0].toStdString();
    }
}

TEST_F(TargetCheckTest, ReferenceSetWithoutASearchedColumnIsRefusedOnce)
{
    const QString ref = standardReference();
    ASSERT_TRUE(ExecOnFile(TargetIndexFiles(ref).dblnk3path, QStringLiteral("ALTER TABLE ktl_zarno DROP COLUMN is_notice")));
    const QString work = standardWork();
    script.answerMessage();
    const TargetCheckOutcome out = CheckAllTargets(work, ref, ntc, sink);
    EXPECT_FALSE(out.opened);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Error 1 : no such column: is_notice ('%1')").arg(ref)});
}

TEST_F(TargetCheckTest, ZoneNoticeIsSearchedByZone)
{
    const QString ref = makeReferenceSet([](ReferenceSetWriter& w) {
        AddStation(w, 21, 105, QStringLiteral("FALSE"), QStringLiteral("ZONE SITE"), QStringLiteral("F"), QStringLiteral("Z7"));
    });
    Notice zone = StationNotice(105, QStringLiteral("SUPPRESS"), QStringLiteral("z7"));
    zone.geo.pt[0].long_deg = QStringLiteral("010");  // points play no part in a zone search
    const QString work = makeWorkingDb({zone});
    ASSERT_TRUE(RebuildTargetIndexes(TargetIndexFiles(ref), kNow).ok);
    CheckAllTargets(work, ref, ntc, sink);
    EXPECT_TRUE(events.contains(QStringLiteral("Notice No: 1 target found"))) << qPrintable(events.join(u'\n'));
    EXPECT_EQ(storedSite(work, 1), QStringLiteral("ZONE SITE/F"));
}

TEST_F(TargetCheckTest, ReferenceSetThatCannotBeOpenedChecksNothing)
{
    const QString ref = standardReference();
    const QString work = standardWork();
    ASSERT_TRUE(QFile::remove(TargetIndexFiles(ref).dblnk3path));
    script.answerMessage();
    const TargetCheckOutcome out = CheckAllTargets(work, ref, ntc, sink);
    EXPECT_FALSE(out.opened);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(script.messages().value(0).startsWith(QStringLiteral("Error 3024 : Could not find file")));
}

TEST_F(TargetCheckTest, SameDatabaseIsRecognisedHoweverItsPathIsSpelt)
{
    const QString work = standardWork();
    const QString folder = QFileInfo(work).absolutePath();
    ASSERT_TRUE(QFile::link(work, path(QStringLiteral("link.mdb"))));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
    EXPECT_TRUE(SameDatabaseFile(work, work));
    EXPECT_TRUE(SameDatabaseFile(work, folder + QStringLiteral("/./work.mdb")));
    EXPECT_TRUE(SameDatabaseFile(work, folder + QStringLiteral("/sub/../work.mdb")));
    EXPECT_TRUE(SameDatabaseFile(work, path(QStringLiteral("link.mdb"))));
    // Letter case makes another file here.
    EXPECT_FALSE(SameDatabaseFile(work, folder + QStringLiteral("/WORK.mdb")));
    EXPECT_FALSE(SameDatabaseFile(work, QString()));
    EXPECT_EQ(SameDatabaseRefusal(QStringLiteral("/a/w.mdb"), QStringLiteral("/a/./w.mdb")),
              QStringLiteral("Cannot look for the target as both tables are the same : /a/w.mdb = /a/./w.mdb"));
}

} // namespace
} // namespace kn::test
