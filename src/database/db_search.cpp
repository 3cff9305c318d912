// The potential-target searches among stored notices, the target searches in a reference
// database, and the keys the target check visits.

#include "database/db_session.h"
#include "database/notice_db.h"

#include "records/globals.h"
#include "records/helpers.h"
#include "records/leading_number.h"

#include <functional>

namespace kn {

using namespace dbi;

namespace {

// The values every search compares, whatever locates the station.
struct Common {
    // The string members are references to the caller's strings. Callers build a Common in a
    // braced temporary inside the bind call, so the strings only have to live for that call.
    const QString& adm;
    double freq;
    const QString& stn;
    const QString& emi;
    const QString& bdCde;
    qint32 opFrom;
    qint32 opTo;
};

// The first point of a site in degrees, minutes and seconds, with its east/west and north/south
// letters as text. It holds references under the same rule as Common.
struct Point {
    qint32 lDeg, lMin, lSec;
    const QString& lEW;
    qint32 laDeg, laMin, laSec;
    const QString& lNS;
};

// Binds in the order the parameters appear in KN_POT_WHERE, :Freq first and :OpTo last, so
// RawRun::position finds each name right after the previous one instead of scanning.
void bindCommon(RawRun& r, const Common& c)
{
    r.bindDouble(":Freq", c.freq);
    r.bindParam(":Adm", c.adm);
    r.bindParam(":Stn", c.stn);
    r.bindParam(":Emi", c.emi);
    r.bindParam(":BDCde", c.bdCde);
    r.bindInt(":OpFrom", c.opFrom);
    r.bindInt(":OpTo", c.opTo);
}

// Follows the order of KN_POINT_WHERE for the same reason; callers bind :OpCls between the common
// values and the point, where the statements place it.
void bindPoint(RawRun& r, const Point& p)
{
    r.bindInt(":LDeg", p.lDeg);
    r.bindInt(":LMin", p.lMin);
    r.bindInt(":LSec", p.lSec);
    r.bindParam(":LEW", p.lEW);
    r.bindInt(":LaDeg", p.laDeg);
    r.bindInt(":LaMin", p.laMin);
    r.bindInt(":LaSec", p.laSec);
    r.bindParam(":LNS", p.lNS);
}

using Binder = std::function<void(RawRun&)>;

// Runs the statement on connection db with the parameters set by bind. Each statement orders by
// key and keeps one row, so the lowest matching key is stored in gZarnoKey. No row and a failure
// both return false; a failure is shown or captured, and gZarnoKey keeps its earlier value.
bool findPotential(Stmt stmt, const Binder& bind, const QString& db)
{
    try {
        RawRun r(session(db), stmt);
        bind(r);
        if (!r.next())
            return false;
        // r.key throws DbFailure when the key is no 32-bit number; the catch below handles that
        // like any other failure.
        gZarnoKey = r.key(0, "ktl_zarno.zarnokey");
        return true;
    } catch (const DbFailure& f) {
        ShowDbError(f.error);
        return false;
    }
}

// Counts every row of the reference search: one row gives One with its site name, none gives None
// with "ERROR_0", and several give Several with "ERROR_N". ctry keeps its value unless some row
// carries a country; then the last such row's country is written back, also for Several.
TrgSearch findTarget(Stmt stmt, const Binder& bind, const QString& intent, const QString& refDB,
                     QString& ctry)
{
    // A suppress notice looks among the rows that are no notices.
    const QString isNotice = intent == QLatin1String("SUPPRESS") ? QStringLiteral("FALSE")
                                                                 : QStringLiteral("TRUE");
    try {
        RawRun r(session(refDB), stmt);
        bind(r);
        // The intent test above is case-sensitive, so only exactly "SUPPRESS" binds FALSE.
        // :IsNotice comes last in each target statement, after everything bind sets.
        r.bindParam(":IsNotice", isNotice);
        int rows = 0;
        QString site;
        QString country = ctry;
        while (r.next()) {
            ++rows;
            // With several rows, site and country end up from the last row read; a NULL or empty
            // column keeps the earlier value.
            if (const std::optional<QString> name = r.text(1))
                site = *name;
            if (const std::optional<QString> c = r.text(2))
                country = *c;
        }
        ctry = country;
        if (rows == 0)
            return {TrgOutcome::None, QStringLiteral("ERROR_0"), {}};
        if (rows > 1)
            return {TrgOutcome::Several, QStringLiteral("ERROR_N"), {}};
        return {TrgOutcome::One, site, {}};
    } catch (const DbFailure& f) {
        ShowDbError(f.error);
        return {TrgOutcome::Failed, QStringLiteral("ERROR_DB"), f.error};
    }
}

// The search parameters of a notice: hours and point parts as leading numbers rounded half
// to even; nullopt when one does not fit 32 bits (the notice cannot be searched).
struct NoticeNumbers {
    double freq;
    qint32 opFrom, opTo;
    qint32 lDeg, lMin, lSec, laDeg, laMin, laSec;
};

// Reads the two hour fields and, when withPoint is set, the six point fields of the first point,
// in the order of texts. The first field LeadingInt32 cannot give as a 32-bit value ends the
// reading with nullopt. The frequency comes from LeadingNumber and is never refused.
std::optional<NoticeNumbers> noticeNumbers(const Notice& ntc, bool withPoint)
{
    const NtcPoint& p = ntc.geo.pt[0];
    const QString* texts[] = {&ntc.op_hh_fr, &ntc.op_hh_to, &p.long_deg, &p.long_min,
                              &p.long_sec,   &p.lat_deg,    &p.lat_min,  &p.lat_sec};
    qint32 values[8] = {};
    // Zone searches read only the hours, and the point values stay 0.
    const int count = withPoint ? 8 : 2;
    for (int i = 0; i < count; ++i) {
        const std::optional<qint32> v = LeadingInt32(*texts[i]);
        if (!v)
            return std::nullopt;
        values[i] = *v;
    }
    return NoticeNumbers{LeadingNumber(ntc.freq_assgn), values[0], values[1], values[2],
                         values[3], values[4], values[5], values[6], values[7]};
}

} // namespace

// --- potential targets ----------------------------------------------------------------------

bool FindPotTrgByPoint(const QString& Adm, double Freq, const QString& Stn, const QString& Emi,
                       const QString& BDCde, qint32 OpFrom, qint32 OpTo, qint32 LDeg,
                       qint32 LMin, qint32 LSec, const QString& LEW, qint32 LaDeg, qint32 LaMin,
                       qint32 LaSec, const QString& LNS, const QString& db)
{
    return findPotential(Stmt::PotByPoint, [&](RawRun& r) {
        bindCommon(r, {Adm, Freq, Stn, Emi, BDCde, OpFrom, OpTo});
        bindPoint(r, {LDeg, LMin, LSec, LEW, LaDeg, LaMin, LaSec, LNS});
    }, db);
}

bool FindPotTrgByPointOpCls(const QString& Adm, double Freq, const QString& Stn,
                            const QString& Emi, const QString& BDCde, qint32 OpFrom, qint32 OpTo,
                            const QString& OpCls, qint32 LDeg, qint32 LMin, qint32 LSec,
                            const QString& LEW, qint32 LaDeg, qint32 LaMin, qint32 LaSec,
                            const QString& LNS, const QString& db)
{
    return findPotential(Stmt::PotByPointOpCls, [&](RawRun& r) {
        bindCommon(r, {Adm, Freq, Stn, Emi, BDCde, OpFrom, OpTo});
        r.bindParam(":OpCls", OpCls);
        bindPoint(r, {LDeg, LMin, LSec, LEW, LaDeg, LaMin, LaSec, LNS});
    }, db);
}

bool FindPotTrgByZone(const QString& Adm, double Freq, const QString& Stn, const QString& Emi,
                      const QString& BDCde, qint32 OpFrom, qint32 OpTo, const QString& ZoneID,
                      const QString& db)
{
    return findPotential(Stmt::PotByZone, [&](RawRun& r) {
        bindCommon(r, {Adm, Freq, Stn, Emi, BDCde, OpFrom, OpTo});
        r.bindParam(":ZoneID", ZoneID);
    }, db);
}

// A non-empty zone id searches by zone; otherwise the search is by point, with the operating class
// added only when op_cls is non-empty. A notice whose numbers do not fit returns false without a
// query, the same answer as "no potential target".
bool FindPotTrg(const Notice& ntc, const QString& db)
{
    const bool byZone = !ntc.geo.zone_id.isEmpty();
    const std::optional<NoticeNumbers> n = noticeNumbers(ntc, !byZone);
    if (!n)
        return false;
    const NtcPoint& p = ntc.geo.pt[0];
    if (byZone)
        return FindPotTrgByZone(ntc.adm, n->freq, ntc.stn_cls, ntc.emi_cls, ntc.bdwdth_cde,
                                n->opFrom, n->opTo, ntc.geo.zone_id, db);
    if (ntc.op_cls.isEmpty())
        return FindPotTrgByPoint(ntc.adm, n->freq, ntc.stn_cls, ntc.emi_cls, ntc.bdwdth_cde,
                                 n->opFrom, n->opTo, n->lDeg, n->lMin, n->lSec, p.long_ew,
                                 n->laDeg, n->laMin, n->laSec, p.lat_ns, db);
    return FindPotTrgByPointOpCls(ntc.adm, n->freq, ntc.stn_cls, ntc.emi_cls, ntc.bdwdth_cde,
                                  n->opFrom, n->opTo, ntc.op_cls, n->lDeg, n->lMin, n->lSec,
                                  p.long_ew, n->laDeg, n->laMin, n->laSec, p.lat_ns, db);
}

// --- reference targets ----------------------------------------------------------------------

QString PadEmi5(const QString& s)
{
    // For example "A3E" becomes "A3E--", and texts of five or more characters pass unchanged. Only
    // the target searches pad; the potential-target searches bind the emission class as given.
    return s.size() >= 5 ? s : s + QString(5 - s.size(), u'-');
}

QString TargetSearchSql(TrgSearchKind kind)
{
    // ByZone, and any value outside the three enumerators, falls through to the zone statement.
    switch (kind) {
    case TrgSearchKind::ByPoint: return QString::fromLatin1(statementText(Stmt::TrgByPoint));
    case TrgSearchKind::ByPointOpCls: return QString::fromLatin1(statementText(Stmt::TrgByPointOpCls));
    case TrgSearchKind::ByZone: break;
    }
    return QString::fromLatin1(statementText(Stmt::TrgByZone));
}

// Like FindPotTrgByPoint, but the emission class is padded, the search runs on refDB and the rows
// become a TrgSearch instead of setting gZarnoKey.
TrgSearch FindTrgByPoint(const QString& Adm, double Freq, const QString& Stn, const QString& Emi,
                         const QString& BDCde, qint32 OpFrom, qint32 OpTo, qint32 LDeg,
                         qint32 LMin, qint32 LSec, const QString& LEW, qint32 LaDeg,
                         qint32 LaMin, qint32 LaSec, const QString& LNS, const QString& intent,
                         const QString& refDB, QString& ctry)
{
    const QString emi = PadEmi5(Emi);
    return findTarget(Stmt::TrgByPoint, [&](RawRun& r) {
        bindCommon(r, {Adm, Freq, Stn, emi, BDCde, OpFrom, OpTo});
        bindPoint(r, {LDeg, LMin, LSec, LEW, LaDeg, LaMin, LaSec, LNS});
    }, intent, refDB, ctry);
}

TrgSearch FindTrgByPointOpCls(const QString& Adm, double Freq, const QString& Stn,
                              const QString& Emi, const QString& BDCde, qint32 OpFrom,
                              qint32 OpTo, const QString& OpCls, qint32 LDeg, qint32 LMin,
                              qint32 LSec, const QString& LEW, qint32 LaDeg, qint32 LaMin,
                              qint32 LaSec, const QString& LNS, const QString& intent,
                              const QString& refDB, QString& ctry)
{
    const QString emi = PadEmi5(Emi);
    return findTarget(Stmt::TrgByPointOpCls, [&](RawRun& r) {
        bindCommon(r, {Adm, Freq, Stn, emi, BDCde, OpFrom, OpTo});
        r.bindParam(":OpCls", OpCls);
        bindPoint(r, {LDeg, LMin, LSec, LEW, LaDeg, LaMin, LaSec, LNS});
    }, intent, refDB, ctry);
}

TrgSearch FindTrgByZone(const QString& Adm, double Freq, const QString& Stn, const QString& Emi,
                        const QString& BDCde, qint32 OpFrom, qint32 OpTo, const QString& ZoneID,
                        const QString& intent, const QString& refDB, QString& ctry)
{
    const QString emi = PadEmi5(Emi);
    return findTarget(Stmt::TrgByZone, [&](RawRun& r) {
        bindCommon(r, {Adm, Freq, Stn, emi, BDCde, OpFrom, OpTo});
        r.bindParam(":ZoneID", ZoneID);
    }, intent, refDB, ctry);
}

// The search is chosen as in FindPotTrg. Numbers that do not fit give Failed with kErrOverflow;
// this error is returned but not shown, and ctry is left as it was.
TrgSearch SearchTarget(const Notice& ntc, const QString& refDB, QString& ctry)
{
    const bool byZone = !ntc.geo.zone_id.isEmpty();
    const std::optional<NoticeNumbers> n = noticeNumbers(ntc, !byZone);
    if (!n)
        return {TrgOutcome::Failed, QStringLiteral("ERROR_DB"),
                DbError{kErrOverflow, QStringLiteral("Overflow (an hour or coordinate of the "
                                                     "notice is beyond the 32-bit range)")}};
    const NtcPoint& p = ntc.geo.pt[0];
    TrgSearch result;
    if (byZone)
        result = FindTrgByZone(ntc.adm, n->freq, ntc.stn_cls, ntc.emi_cls, ntc.bdwdth_cde,
                               n->opFrom, n->opTo, ntc.geo.zone_id, ntc.intent, refDB, ctry);
    else if (!ntc.op_cls.isEmpty())
        result = FindTrgByPointOpCls(ntc.adm, n->freq, ntc.stn_cls, ntc.emi_cls, ntc.bdwdth_cde,
                                     n->opFrom, n->opTo, ntc.op_cls, n->lDeg, n->lMin, n->lSec,
                                     p.long_ew, n->laDeg, n->laMin, n->laSec, p.lat_ns,
                                     ntc.intent, refDB, ctry);
    else
        result = FindTrgByPoint(ntc.adm, n->freq, ntc.stn_cls, ntc.emi_cls, ntc.bdwdth_cde,
                                n->opFrom, n->opTo, n->lDeg, n->lMin, n->lSec, p.long_ew,
                                n->laDeg, n->laMin, n->laSec, p.lat_ns, ntc.intent, refDB, ctry);
    // Only results that came from the database are trimmed. A Failed result keeps "ERROR_DB", and
    // ctry was not written in that case.
    if (result.outcome != TrgOutcome::Failed) {
        result.text = TrimStr(result.text);
        ctry = TrimStr(ctry);
    }
    return result;
}

// Lists, in ascending key order, the notices whose intent is SUPPRESS or WITHDRAW in any letter
// case, and returns the row count or nullopt on failure. TrgKeys is replaced only when at least
// one row came back; with none, it keeps its old contents and 0 is returned.
std::optional<int> CollectKeys(QList<qint32>& TrgKeys, const QString& db)
{
    try {
        Run r(session(db), Stmt::CollectKeys);
        r.exec();
        int rows = 0;
        QList<qint32> keys;
        while (r.next()) {
            ++rows;
            // A row without a key is passed over; its place stays 0 at the end.
            if (columnText(r.q, 0))
                keys.append(columnKey(r.q, 0, "ktl_zarno.zarnokey"));
        }
        if (rows > 0) {
            // This adds one extra place after the rows, filled with 0. For example 3 rows, one of
            // them without a key, give two keys, which are then padded to 4 places with the last
            // two 0.
            keys.resize(rows + 1, 0);
            TrgKeys = keys;
        }
        return rows;
    } catch (const DbFailure& f) {
        // Unlike the searches above, this also sets gDBStatus to "ERROR_DB". TrgKeys is left
        // untouched.
        reportFailure(f.error);
        return std::nullopt;
    }
}

} // namespace kn
