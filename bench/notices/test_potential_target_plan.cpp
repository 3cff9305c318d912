// The generator's plan of potential targets against the load itself. The cases are those
// where the notice the reader hands over differs from the lines written for it: the reader
// completes a modify notice's own values from its target where the notice leaves them out,
// so a modify notice sent with a point site but a zone target is searched, and stored, by the
// target's zone, and one sent with a zone but a point target is stored with that point too.

#include "notice_file_generator.h"

#include "database/notice_db.h"
#include "operations/operations.h"
#include "platform/scripted_dialogs.h"
#include "records/notice_reader.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kn;

namespace {

// Lines of one notice of type T14 (class of station ML, 12K5F3E, all day) in administration F.
QByteArray notice(const char* action, const QByteArray& targetLines, const QByteArray& ownLines)
{
    return QByteArray("<NOTICE>\r\nt_notice_type=T14\r\nt_action=") + action + "\r\n" + targetLines + ownLines
           + "</NOTICE>\r\n";
}

QByteArray ownAt(const char* freq, const QByteArray& where, const char* opCls = "")
{
    QByteArray lines = QByteArray("t_freq_assgn=") + freq + "\r\n" + where
                       + "t_op_hh_fr=00:00\r\nt_op_hh_to=24:00\r\nt_stn_cls=ML\r\nt_emi_cls=12K5F3E\r\n"
                         "t_bdwdth_cde=12K5\r\n";
    if (*opCls)
        lines += QByteArray("t_op_cls=") + opCls + "\r\n";
    return lines;
}

QByteArray zone(const char* id)
{
    return QByteArray("t_geo_type=ZONE\r\nt_zone_id=") + id + "\r\n";
}

QByteArray point(const char* lon, const char* lat)
{
    return QByteArray("t_geo_type=POINT\r\nt_site_name=HILL\r\nt_ctry=F\r\nt_long=") + lon + "\r\nt_lat=" + lat
           + "\r\n";
}

// A target somewhere else entirely, but for its zone or its point.
QByteArray targetAt(const QByteArray& where)
{
    return "t_trg_freq_assgn=451.5\r\nt_trg_stn_cls=ML\r\nt_trg_bdwdth_cde=25K0\r\nt_trg_emi_cls=25K0F3E\r\n"
           "t_trg_op_hh_fr=06:00\r\nt_trg_op_hh_to=22:00\r\n"
           + where;
}

TEST(PotentialTargetPlan, AgreesWithTheLoadWhereTheReaderCompletesTheTarget)
{
    const QByteArray file =
        "<HEAD>\r\nt_adm=F\r\n</HEAD>\r\n"
        // 1: an area.
        + notice("ADD", {}, ownAt("150", zone("F1")))
        // 2: a point site, but its target's zone is that area: found by zone.
        + notice("MODIFY", targetAt("t_trg_geo_type=ZONE\r\nt_trg_zone_id=F1\r\n"),
                 ownAt("150", point("+0020000", "+480000")))
        // 3: a point site.
        + notice("ADD", {}, ownAt("160", point("+0030000", "+470000")))
        // 4: an area whose target is a point: stored with that point too.
        + notice("MODIFY", targetAt("t_trg_geo_type=POINT\r\nt_trg_long=+0040000\r\nt_trg_lat=+460000\r\n"),
                 ownAt("170", zone("F2")))
        // 5: at that point: finds 4.
        + notice("ADD", {}, ownAt("170", point("+0040000", "+460000")))
        // 6: at the point of 3 with a class of operation that 3 has not: found by nothing.
        + notice("ADD", {}, ownAt("160", point("+0030000", "+470000"), "A"));

    ScriptedDialogs dialogs;
    dialogs.onUnexpected = [](const QString& what) { ADD_FAILURE() << qPrintable(what); };
    ScopedDialogs scoped(dialogs);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("plan.mdb"));

    Notice ntc;
    NoticeReader loading;
    loading.openBytes(ntc, file);
    QStringList lines;
    LoadSink sink;
    sink.listLine = [&lines](const QString& line) { lines << line; };
    const LoadOutcome loaded = LoadNtcFile(loading, ntc, dir.filePath(QStringLiteral("plan.txt")), db,
                                           QDateTime(QDate(2025, 6, 11), QTime(12, 0)), sink);
    ASSERT_EQ(loaded.stored, 6);
    EXPECT_EQ(lines, QStringList({PotentialTargetLine(2, 1), PotentialTargetLine(5, 4)}));

    QSet<int> listed;
    static const QRegularExpression number(QStringLiteral("^Notice No: (\\d+) is a potential target"));
    for (const QString& line : lines)
        listed << number.match(line).captured(1).toInt();
    bench::PotentialTargetPlan plan;
    NoticeReader reading;
    reading.openBytes(ntc, file);
    for (;;) {
        const NoticeRead read = reading.readNotice(ntc);
        if (read.status != NoticeRead::Status::Complete)
            break;
        EXPECT_EQ(plan.finds(ntc), listed.contains(read.number)) << "notice " << read.number;
        EXPECT_EQ(plan.comesNear(ntc), read.number == 2 || read.number == 5 || read.number == 6)
            << "notice " << read.number;
        plan.store(ntc);
    }
}

} // namespace
