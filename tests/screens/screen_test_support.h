#pragma once
// Helpers for the screen tests: scripted dialogs that fail the test on any call the test did
// not expect, and the notice comparison that allows for the forms the screen writes
// (frequencies with their leading blank).

#include "fieldchecks/field_checks.h"
#include "platform/scripted_dialogs.h"
#include "records/globals.h"
#include "records/notice.h"

#include <QDate>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kn::test {

// The fields in which two notices differ, by path ("trg.trg_stn_cls", "ant[0].stn[2].geo.ctry").
inline QStringList noticeDiff(const Notice& a, const Notice& b)
{
    QStringList out;
    auto cmp = [&](const QString& path, const auto& x, const auto& y) {
        if (!(x == y))
            out << path;
    };
#define KN_F(path, field) cmp(QStringLiteral(path #field), a.field, b.field)
    KN_F("", fragment); KN_F("", adm); KN_F("", addr_code); KN_F("", freq_assgn); KN_F("", op_hh_fr);
    KN_F("", op_hh_to); KN_F("", stn_cls); KN_F("", op_cls); KN_F("", emi_cls); KN_F("", bdwdth_cde);
    KN_F("", freq_carr); KN_F("", d_inuse); KN_F("", notice_typ); KN_F("", stn_id); KN_F("", stn_type);
    KN_F("", intent); KN_F("", prov); KN_F("", is_resub); KN_F("", adm_ref_id); KN_F("", d_adm_ntc);
    KN_F("", band_pref); KN_F("", freq_dev); KN_F("", energy_dsp); KN_F("", d_rcv); KN_F("", src_update);
    KN_F("", d_updated); KN_F("", rmk_text); KN_F("", call_sign); KN_F("", nat_srv); KN_F("", op_agcy);
    KN_F("", trg.isSet); KN_F("", trg.trg_freq_assgn); KN_F("", trg.trg_op_hh_fr); KN_F("", trg.trg_op_hh_to);
    KN_F("", trg.trg_stn_cls); KN_F("", trg.trg_op_cls); KN_F("", trg.trg_emi_cls); KN_F("", trg.trg_bdwdth_cde);
    KN_F("", trg.trg_geo_type); KN_F("", trg.trg_zone_id); KN_F("", trg.trg_long_deg); KN_F("", trg.trg_long_min);
    KN_F("", trg.trg_long_sec); KN_F("", trg.trg_long_ew); KN_F("", trg.trg_lat_deg); KN_F("", trg.trg_lat_min);
    KN_F("", trg.trg_lat_sec); KN_F("", trg.trg_lat_ns); KN_F("", trg.trg_adm_ref_id);
    KN_F("", geo.geo_type); KN_F("", geo.ctry); KN_F("", geo.site_name); KN_F("", geo.zone_id);
    KN_F("", geo.radius); KN_F("", geo.isSet); KN_F("", coord);
#undef KN_F
    for (int p = 0; p < kPointMax; ++p)
        cmp(QStringLiteral("geo.pt[%1]").arg(p), a.geo.pt[p], b.geo.pt[p]);
    for (int i = 0; i < kAntennaMax; ++i) {
        const NtcAntenna& x = a.ant[i];
        const NtcAntenna& y = b.ant[i];
        if (x == y)
            continue;
        const QString at = QStringLiteral("ant[%1]").arg(i);
        NtcAntenna xs = x, ys = y;
        xs.rot = ys.rot = {};
        xs.stn = ys.stn = {};
        cmp(at + QStringLiteral(" fields"), xs, ys);
        for (int r = 0; r < kRotMax; ++r)
            cmp(at + QStringLiteral(".rot[%1]").arg(r), x.rot[r], y.rot[r]);
        for (int s = 0; s < kStationMax; ++s)
            cmp(at + QStringLiteral(".stn[%1]").arg(s), x.stn[s], y.stn[s]);
    }
    return out;
}

// The notice as stored after an Update, with the stamp of the update (its user and date) put
// back as it was before.
inline Notice unstamped(Notice after, const Notice& before)
{
    after.src_update = before.src_update;
    after.d_updated = before.d_updated;
    return after;
}

// The eight coordinates of a point, in the order the screens show them.
inline QString NtcPoint::* const kPointCoordinates[] = {&NtcPoint::long_deg, &NtcPoint::long_min, &NtcPoint::long_sec,
                                                        &NtcPoint::long_ew,  &NtcPoint::lat_deg,  &NtcPoint::lat_min,
                                                        &NtcPoint::lat_sec,  &NtcPoint::lat_ns};

// The value a T11 receiving-row column shows of a point station: site name, country, the eight
// coordinates of its point, noise temperature.
inline QString& ReceivingRowValue(NtcStation& stn, int column)
{
    if (column == 0)
        return stn.geo.site_name;
    if (column == 1)
        return stn.geo.ctry;
    if (column == 10)
        return stn.noise_temp;
    return stn.geo.pt[0].*kPointCoordinates[column - 2];
}

// The question Update asks before it stores the notice of the key.
inline QString UpdateQuestion(qint32 key)
{
    return QStringLiteral("Update No : %1 in the database? ").arg(key);
}

// A box's refusal where the option just chosen closed the box: the check's message, then a
// paragraph that names the box as the screen shows it, with its name, and the option to choose to
// correct it.
inline ::testing::AssertionResult TellsTheWay(const QString& shown, const QString& refusal, const QString& box)
{
    const QString way = shown.mid(refusal.size() + 2);
    if (!shown.startsWith(refusal + QStringLiteral("\n\n")))
        return ::testing::AssertionFailure() << "not the refusal, then a paragraph: " << qPrintable(shown);
    if (!way.contains(QStringLiteral(" (%1) ").arg(box)) || way.startsWith(u'('))
        return ::testing::AssertionFailure() << "the box is not named as seen and by its name: " << qPrintable(way);
    if (!way.contains(QStringLiteral(": choose ")))
        return ::testing::AssertionFailure() << "no option to choose: " << qPrintable(way);
    return ::testing::AssertionSuccess();
}

// Installs scripted dialogs for the test's lifetime; unexpected calls fail the test.
struct Scripted {
    ScriptedDialogs dialogs;
    ScopedDialogs scope{dialogs};
    Scripted()
    {
        dialogs.onUnexpected = [](const QString& what) { ADD_FAILURE() << "unexpected dialog call: " << qPrintable(what); };
    }
    // Answers the next n message boxes with OK.
    Scripted& ok(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            dialogs.answerMessage(MsgAnswer::Ok);
        return *this;
    }
    QStringList messages() const { return dialogs.messages(); }
    int beeps() const { return int(dialogs.transcript().count(QStringLiteral("beep"))); }
};

// The year checks see 1 June 2026 while alive.
struct FixedToday {
    FixedToday() { SetTodayForChecks([] { return QDate(2026, 6, 1); }); }
    ~FixedToday() { SetTodayForChecks({}); }
};

// A frequency as the screen writes it carries a leading blank; the database reads it back
// without one.
inline Notice withoutFrequencyBlanks(Notice n)
{
    for (QString* f : {&n.freq_assgn, &n.trg.trg_freq_assgn, &n.freq_carr})
        *f = f->trimmed();
    return n;
}

} // namespace kn::test
