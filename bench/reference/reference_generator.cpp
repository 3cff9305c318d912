/*
 * Builds a reference set and a matching notice file from one seed without keeping rows in memory:
 * each site, point, assignment and notice comes from a function that seeds its own Rng from the
 * seed, a stream number and an index, so any row can be rebuilt where it is needed.
 * GenerateReferenceSet first plans each notice's kind and target, then writes sites, points,
 * assignments and a second copy of each "several" target through ReferenceSetWriter, then rebuilds
 * each planned assignment to write its notice. noticeFor rebuilds the site and a point so the
 * notice's location is one the set holds.
 */
#include "reference_generator.h"

#include "database/notice_db.h"
#include "reference_set.h"
#include "records/notice.h"
#include "records/notice_reader.h"
#include "records/notice_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <array>
#include <cmath>
#include <vector>

namespace kn::bench {

namespace {

// A small, fast generator; each row draws from its own stream, so any row can be made again.
class Rng {
public:
    // The stream and index are mixed into the seed with separate multipliers, so rows of different
    // kinds or indexes start from different states; the first output is discarded.
    Rng(quint64 seed, quint64 stream, quint64 index)
        : m_state(seed ^ (stream * 0xD1B54A32D192ED03ULL) ^ ((index + 1) * 0x9E3779B97F4A7C15ULL))
    {
        next();
    }
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    double unit() { return double(next() >> 11) / double(1ULL << 53); }
    // Uses the remainder, so n must be at least 1; below(3) returns 0, 1 or 2.
    int below(int n) { return int(next() % quint64(n)); }

private:
    quint64 m_state;
};

// The stream numbers keep rows of different kinds with the same index, such as site 5 and
// assignment 5, from drawing the same sequence.
enum Stream : quint64 { SiteStream = 1, PointStream, AssignmentStream, NoticeStream };

// Administrations with a few large ones and many small ones (weights fall with rank).
const std::array<const char*, 48> kAdms = {
    "F", "D", "G", "I", "E", "USA", "CAN", "AUS", "J", "CHN", "IND", "B", "RUS", "POL", "HOL", "BEL",
    "SUI", "AUT", "S", "NOR", "FIN", "DNK", "POR", "GRC", "TUR", "EGY", "MRC", "ALG", "TUN", "NIG",
    "KEN", "AFS", "ARG", "MEX", "CHL", "CLM", "PRU", "INS", "MLA", "THA", "VTN", "PHL", "KOR", "NZL",
    "IRN", "ARS", "UAE", "ISR"};

// Picks a value with probability proportional to its weight by subtracting weights from a point
// drawn in [0, total): with the station weights (sum 100), a draw of 50 leaves 10 after the first
// weight and -10 after the second, so the second class is chosen. The last value is the fallback
// if rounding leaves x at or above zero.
template <typename T, std::size_t N>
const T& weighted(Rng& r, const std::array<T, N>& values, const std::array<double, N>& weights)
{
    double total = 0;
    for (double w : weights)
        total += w;
    double x = r.unit() * total;
    for (std::size_t i = 0; i < N; ++i) {
        if ((x -= weights[i]) < 0)
            return values[i];
    }
    return values[N - 1];
}

// Builds the running sums of weights 1/rank^0.9 once (rank 1 weighs 1, rank 2 about 0.54) and
// returns the first administration whose running sum exceeds the draw, so earlier entries of kAdms
// come up most often.
QString pickAdm(Rng& r)
{
    static const std::vector<double> cumulative = [] {
        std::vector<double> c;
        double sum = 0;
        for (std::size_t i = 0; i < kAdms.size(); ++i)
            c.push_back(sum += 1.0 / std::pow(double(i + 1), 0.9));
        return c;
    }();
    const double x = r.unit() * cumulative.back();
    for (std::size_t i = 0; i < cumulative.size(); ++i) {
        if (x < cumulative[i])
            return QString::fromLatin1(kAdms[i]);
    }
    return QString::fromLatin1(kAdms.back());
}

QString siteName(Rng& r)
{
    static const std::array<const char*, 16> syllables = {"BA", "RO", "VEN", "TA", "LI", "MOR", "SAN",
                                                          "KE", "DRA", "NO", "VIL", "PE", "LUN", "OS",
                                                          "GAR", "TI"};
    QString name;
    // Two to four syllables, then in about three cases of ten a space and a number from 1 to 9.
    const int n = 2 + r.below(3);
    for (int i = 0; i < n; ++i)
        name += QLatin1String(syllables[std::size_t(r.below(int(syllables.size())))]);
    if (r.unit() < 0.3)
        name += QStringLiteral(" %1").arg(1 + r.below(9));
    return name;
}

struct Site {
    qint32 geo_key = 0;
    QString ctry;
    QString name;
    QString zone;         // a zone site has no points
    int points = 0;
};

// About one site in ten is a zone with an id from 01 to 90 and no points; of the others, 85 in 100
// have one point and the rest two to six.
Site makeSite(quint64 seed, qint32 geoKey)
{
    Rng r(seed, SiteStream, quint64(geoKey));
    Site s;
    s.geo_key = geoKey;
    s.ctry = pickAdm(r);
    s.name = siteName(r);
    if (r.unit() < 0.1)
        s.zone = QStringLiteral("%1").arg(1 + r.below(90), 2, 10, QLatin1Char('0'));
    else
        s.points = r.unit() < 0.85 ? 1 : 2 + r.below(5);
    return s;
}

RefPoint makePoint(quint64 seed, qint32 geoKey, int k)
{
    // A site has at most six points, so the index geoKey*8+k never lets the points of two sites
    // share a stream index.
    Rng r(seed, PointStream, quint64(geoKey) * 8 + quint64(k));
    RefPoint p;
    p.geo_key = geoKey;
    p.geo_pt = k + 1;
    p.long_deg = r.below(180);
    p.long_min = r.below(60);
    p.long_sec = r.below(60);
    p.long_ew = r.unit() < 0.7 ? QStringLiteral("E") : QStringLiteral("W");
    p.lat_deg = r.below(72);
    p.lat_min = r.below(60);
    p.lat_sec = r.below(60);
    p.lat_ns = r.unit() < 0.75 ? QStringLiteral("N") : QStringLiteral("S");
    return p;
}

// A frequency on the raster of its band, as the notice text gives it.
QString frequencyText(Rng& r)
{
    const double u = r.unit();
    double mhz;
    // The step counts keep every frequency on its band's raster: for VHF, 2400 steps of 12.5 kHz
    // give 30 MHz and the largest count, 23999, gives 299.9875 MHz.
    if (u < 0.3)
        mhz = (3200 + r.below(56800)) * 0.0005;  // HF 1.6-30 MHz, 0.5 kHz steps
    else if (u < 0.7)
        mhz = (2400 + r.below(21600)) * 0.0125;  // VHF 30-300 MHz, 12.5 kHz steps
    else
        mhz = (12000 + r.below(108000)) * 0.025;  // UHF 300-3000 MHz, 25 kHz steps
    QString text = QString::number(mhz, 'f', 4);
    // Trailing zeros and then a bare point are removed, so 30.0000 becomes 30 while 29.9995 stays
    // as it is.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

struct Assignment {
    RefAssignment row;
    QString freqText;
    QString emi;  // as a notice gives it (the reference row holds it filled out to 5)
};

Assignment makeAssignment(quint64 seed, int index, int siteCount)
{
    static const std::array<QString, 10> stnClasses = {
        QStringLiteral("FX"), QStringLiteral("FB"), QStringLiteral("ML"), QStringLiteral("MO"),
        QStringLiteral("FL"), QStringLiteral("BC"), QStringLiteral("BT"), QStringLiteral("FA"),
        QStringLiteral("MA"), QStringLiteral("FC")};
    static const std::array<double, 10> stnWeights = {40, 20, 15, 5, 5, 5, 3, 3, 2, 2};
    static const std::array<QString, 10> emissions = {
        QStringLiteral("F3E"), QStringLiteral("G1D"), QStringLiteral("J3E"), QStringLiteral("A1A"),
        QStringLiteral("F1B"), QStringLiteral("G7W"), QStringLiteral("D7W"), QStringLiteral("F3EJN"),
        QStringLiteral("G1WTW"), QStringLiteral("A3E")};
    static const std::array<double, 10> emiWeights = {30, 15, 10, 5, 10, 8, 7, 8, 4, 3};
    static const std::array<QString, 10> bandwidths = {
        QStringLiteral("16K0"), QStringLiteral("12K5"), QStringLiteral("8K50"), QStringLiteral("2K70"),
        QStringLiteral("3K00"), QStringLiteral("200K"), QStringLiteral("25K0"), QStringLiteral("6M00"),
        QStringLiteral("1M25"), QStringLiteral("11K0")};
    static const std::array<double, 10> bdwWeights = {25, 20, 15, 10, 8, 6, 6, 4, 3, 3};
    static const std::array<QString, 6> opClasses = {QStringLiteral("A"), QStringLiteral("B"),
                                                     QStringLiteral("C"), QStringLiteral("H"),
                                                     QStringLiteral("HJ"), QStringLiteral("HN")};
    static const std::array<QString, 4> types = {QStringLiteral("T11"), QStringLiteral("T12"),
                                                 QStringLiteral("T13"), QStringLiteral("T14")};
    static const std::array<double, 4> typeWeights = {60, 20, 10, 10};

    // All draws of the assignment come from its own stream, so calling this again with the same
    // index rebuilds the same row for the twin and for the notice.
    Rng r(seed, AssignmentStream, quint64(index));
    Assignment a;
    RefAssignment& row = a.row;
    row.zarnokey = index + 1;
    // geo_key falls in 1..siteCount, the keys of the sites the generator writes; the site is
    // rebuilt here to take its country.
    row.geo_key = 1 + r.below(siteCount);
    const Site site = makeSite(seed, row.geo_key);
    row.adm = r.unit() < 0.9 ? site.ctry : pickAdm(r);
    a.freqText = frequencyText(r);
    row.freq_assgn = a.freqText.toDouble();
    if (r.unit() < 0.85) {
        row.op_hh_fr = 0;
        row.op_hh_to = 2400;
    } else {
        // Limited hours start at one of 0000..2200 and end between an hour later and 2400; a start
        // of 22 gives an end of 2300 or 2400.
        const int from = r.below(23);
        row.op_hh_fr = from * 100;
        row.op_hh_to = (from + 1 + r.below(24 - from)) * 100;
    }
    row.stn_cls = weighted(r, stnClasses, stnWeights);
    if (r.unit() < 0.3)
        row.op_cls = opClasses[std::size_t(r.below(int(opClasses.size())))];
    a.emi = weighted(r, emissions, emiWeights);
    row.emi_cls = PadEmi5(a.emi);
    row.bdwdth_cde = weighted(r, bandwidths, bdwWeights);
    row.notice_typ = weighted(r, types, typeWeights);
    // Joins the administration with 100000 plus the index, so index 7 under F gives F-100007.
    row.adm_ref_id = QStringLiteral("%1-%2").arg(row.adm).arg(100000 + index);
    row.is_notice = r.unit() < 0.8 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return a;
}

QString pad(qint32 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// The notice that refers to assignment a: its own fields and its target lines equal the
// assignment's, at the site's zone or at one of the site's points.
Notice noticeFor(quint64 seed, const Assignment& a, const QString& intent, Rng& r)
{
    // Everything but the site name and the choice of point comes from the assignment and its site;
    // those two use r, which the caller seeds once per notice.
    const RefAssignment& row = a.row;
    const Site site = makeSite(seed, row.geo_key);
    Notice n;
    n.adm = row.adm;
    n.notice_typ = row.notice_typ;
    n.stn_type = StationTypeFor(n.notice_typ);
    n.intent = intent;
    n.freq_assgn = a.freqText;
    n.op_hh_fr = pad(row.op_hh_fr, 4);
    n.op_hh_to = pad(row.op_hh_to, 4);
    n.stn_cls = row.stn_cls;
    n.op_cls = row.op_cls;
    n.emi_cls = a.emi;
    n.bdwdth_cde = row.bdwdth_cde;
    n.adm_ref_id = row.adm_ref_id;
    n.geo.isSet = true;
    n.geo.site_name = siteName(r);
    n.geo.ctry = row.adm;
    if (!site.zone.isEmpty()) {
        n.geo.geo_type = QStringLiteral("ZONE");
        n.geo.zone_id = site.zone;
    } else {
        // site.points is at least 1 here, since a site without a zone always has points, so
        // below() never gets 0.
        const RefPoint p = makePoint(seed, row.geo_key, r.below(site.points));
        n.geo.geo_type = QStringLiteral("POINT");
        NtcPoint& pt = n.geo.pt[0];
        pt.isSet = true;
        pt.long_deg = pad(p.long_deg, 3);
        pt.long_min = pad(p.long_min, 2);
        pt.long_sec = pad(p.long_sec, 2);
        pt.long_ew = p.long_ew;
        pt.lat_deg = pad(p.lat_deg, 2);
        pt.lat_min = pad(p.lat_min, 2);
        pt.lat_sec = pad(p.lat_sec, 2);
        pt.lat_ns = p.lat_ns;
    }
    // The target lines repeat the notice's own characteristics, as the reader completes them.
    n.trg.isSet = true;
    CompleteTarget(n);
    return n;
}

} // namespace

std::optional<GeneratedSet> GenerateReferenceSet(const QString& folder, const GeneratorOptions& o,
                                                 QString& error)
{
    GeneratedSet out;
    const QDir dir(folder);
    out.refPath = dir.filePath(QString::fromLatin1(kReferenceDefaultName));
    out.noticeFile = dir.filePath(QStringLiteral("notices.txt"));
    // At least one assignment and one site, so below(n) and below(siteCount) never get 0; 10
    // assignments give 5 sites.
    const int n = std::max(1, o.assignments);
    const int siteCount = std::max(1, n / 2);

    // The notices first: which assignments they refer to, and which assignments are recorded
    // twice.
    enum class Kind { Single, Several, None, Other };
    struct Planned {
        Kind kind;
        int assignment;  // index of the assignment referred to (or modelled on)
    };
    std::vector<Planned> plan;
    plan.reserve(std::size_t(o.notices));
    QSet<int> used;
    for (int j = 0; j < o.notices; ++j) {
        // Each notice plans from its own stream: the kind stays Other (add or modify) unless a
        // draw falls under targetShare, and is then Single, Several or None in 60, 15 and 25 cases
        // of 100.
        Rng r(o.seed, NoticeStream, quint64(j));
        Planned p{Kind::Other, r.below(n)};
        if (r.unit() < o.targetShare) {
            const double u = r.unit();
            p.kind = u < 0.6 ? Kind::Single : u < 0.75 ? Kind::Several : Kind::None;
            // Each assignment is referred to once, so a single stays single.
            while (p.kind != Kind::None && used.contains(p.assignment) && used.size() < n)
                p.assignment = (p.assignment + 1) % n;
            // A None notice is not moved but still marks its index as used. The probe above stops
            // once every index is used, so with more targeted notices than assignments an index
            // repeats rather than the loop running forever.
            used.insert(p.assignment);
        }
        plan.push_back(p);
    }

    ReferenceSetWriter writer(out.refPath);
    // Sites are numbered 1..siteCount, the range makeAssignment draws geo_key from; the loops stop
    // at the writer's first failure, which finish() then reports.
    for (qint32 s = 1; s <= siteCount && writer.result().ok; ++s) {
        const Site site = makeSite(o.seed, s);
        writer.addSite({s, site.zone.isEmpty() ? QStringLiteral("POINT") : QStringLiteral("ZONE"),
                        site.ctry, site.name, site.zone});
        for (int k = 0; k < site.points; ++k)
            writer.addPoint(makePoint(o.seed, s, k));
        out.points += site.points;
    }
    out.sites = siteCount;
    for (int i = 0; i < n && writer.result().ok; ++i)
        writer.addAssignment(makeAssignment(o.seed, i, siteCount).row);
    out.rows = n;
    for (const Planned& p : plan) {
        if (p.kind != Kind::Several)
            continue;
        // The same assignment recorded a second time under another key.
        RefAssignment twin = makeAssignment(o.seed, p.assignment, siteCount).row;
        // Twins take keys n+1, n+2 and onward, so rows ends as n plus the number of Several
        // notices.
        twin.zarnokey = ++out.rows;
        writer.addAssignment(twin);
    }
    if (const DbResult done = writer.finish(); !done.ok) {
        error = done.error.message();
        return std::nullopt;
    }

    // The notice file: a header whenever the administration changes, the notices, the tail.
    QSaveFile file(out.noticeFile);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    NoticeTextWriter text(file);
    QString adm;
    for (std::size_t j = 0; j < plan.size(); ++j) {
        const Planned& p = plan[j];
        // The write stream is offset from the planning stream of the same notice, so its draws do
        // not repeat those that chose the kind and the target.
        Rng r(o.seed, NoticeStream, quint64(j) + (1ULL << 40));
        Assignment a = makeAssignment(o.seed, p.assignment, siteCount);
        QString intent;
        switch (p.kind) {
        case Kind::Single: ++out.single; break;
        case Kind::Several: ++out.several; break;
        case Kind::None:
            ++out.none;
            // Off every band's raster: no assignment has this frequency.
            a.freqText = QString::number(a.row.freq_assgn + 0.0001, 'f', 4);
            break;
        case Kind::Other:
            ++out.others;
            intent = r.unit() < 0.8 ? QStringLiteral("ADD") : QStringLiteral("MODIFY");
            break;
        }
        // Notices aimed at an assignment get SUPPRESS when its is_notice is FALSE and WITHDRAW
        // otherwise.
        if (intent.isEmpty())
            intent = a.row.is_notice == QLatin1String("FALSE") ? QStringLiteral("SUPPRESS")
                                                                : QStringLiteral("WITHDRAW");
        const Notice notice = noticeFor(o.seed, a, intent, r);
        if (notice.adm != adm) {
            adm = notice.adm;
            text.writeBlock(ElectHead(notice));
        }
        text.writeBlock(ElectNotice(notice));
    }
    text.writeBlock(ElectTail(int(plan.size())));
    // The error names the writer's failure if it had one, else the file's; returning before
    // commit() leaves no notices.txt behind.
    if (!text.flush() || !file.commit()) {
        error = text.ok() ? file.errorString() : text.errorString();
        return std::nullopt;
    }
    return out;
}

} // namespace kn::bench
