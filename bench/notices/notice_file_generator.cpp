#include "notice_file_generator.h"

#include "operations/text_files.h"
#include "records/helpers.h"
#include "records/leading_number.h"
#include "records/notice.h"
#include "records/notice_reader.h"
#include "records/notice_writer.h"


#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <cstdlib>
#include <initializer_list>
#include <tuple>
#include <vector>

namespace kn::bench {

namespace {

// splitmix64: small, fast, and the same sequence on every platform.
class Rng {
public:
    explicit Rng(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % quint64(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(double p) { return double(next() >> 11) / double(1ULL << 53) < p; }
    // An index drawn with the given weights.
    int weighted(std::initializer_list<int> weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        int x = below(total);
        int i = 0;
        for (int w : weights) {
            if ((x -= w) < 0)
                return i;
            ++i;
        }
        return i - 1;
    }
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& values)
    {
        return values[std::size_t(below(int(N)))];
    }

private:
    quint64 m_state;
};

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

const std::array<const char*, 4> kTypes = {"T11", "T12", "T13", "T14"};
const std::array<const char*, 4> kIntents = {"ADD", "MODIFY", "SUPPRESS", "WITHDRAW"};
enum Intent { Add, Modify, Suppress, Withdraw };

const std::array<const char*, 24> kAdms = {"AUT", "BEL", "BUL", "CZE", "D",   "DNK", "E",   "EST",
                                           "F",   "FIN", "G",   "GRC", "HNG", "HOL", "I",   "IRL",
                                           "LTU", "NOR", "POL", "POR", "ROU", "S",   "SUI", "SVN"};

struct Emission {
    const char* emi;
    const char* bdw;
};
const std::array<Emission, 6> kMicrowave = {{{"28M0G7W", "28M0"}, {"14M0G7W", "14M0"}, {"7M00G7W", "7M00"},
                                             {"56M0G7W", "56M0"}, {"40M0D7W", "40M0"}, {"3M50G7W", "3M50"}}};
const std::array<Emission, 6> kMobile = {{{"11K0F3E", "11K0"}, {"12K5F3E", "12K5"}, {"16K0F3E", "16K0"},
                                          {"8K50F3E", "8K50"}, {"25K0F3E", "25K0"}, {"6K00F1E", "6K00"}}};

// Bands in Hz with their channel raster.
struct Band {
    qint64 low;
    qint64 high;
    qint64 raster;
};
const std::array<Band, 10> kMicrowaveBands = {{{1427000000, 1525000000, 250000},
                                               {5925000000, 6425000000, 500000},
                                               {6425000000, 7125000000, 500000},
                                               {7125000000, 8500000000, 500000},
                                               {10700000000, 11700000000, 500000},
                                               {12750000000, 13250000000, 250000},
                                               {14400000000, 15350000000, 250000},
                                               {17700000000, 19700000000, 500000},
                                               {21200000000, 23600000000, 500000},
                                               {37000000000, 39500000000, 1000000}}};
const std::array<Band, 5> kMobileBands = {{{68000000, 87500000, 12500},
                                           {146000000, 174000000, 12500},
                                           {380000000, 400000000, 25000},
                                           {406100000, 430000000, 12500},
                                           {440000000, 470000000, 12500}}};

struct Hours {
    const char* from;
    const char* to;
};
const std::array<Hours, 5> kHours = {{{"00:00", "24:00"}, {"06:00", "22:00"}, {"07:00", "19:00"},
                                      {"08:30", "17:30"}, {"00:00", "12:00"}}};

// Site names in the code page of the files, accents included.
const std::array<const char*, 8> kNamePrefixes = {"", "", "", "MONT ", "Saint-", "Bad ", "Val ", "Puerto "};
const std::array<const char*, 20> kNameStems = {
    "Aigüe",  "Höhenberg", "Ærøskøbing", "Fjällhöjd", "Šumava",   "Mølleby",  "Étang-Noir",
    "Peñalara", "Kuusamo", "Castelo",    "Brunnwald", "Ravnsborg", "Ostrava", "Žabljak",
    "Gorna",  "Lindholm",  "Montjoie",   "Tårnby",    "Siebenstein", "Coruña"};
const std::array<const char*, 8> kNameSuffixes = {"", "", "", " Nord", " Sud", " Hill", " Tower", " 2"};

const std::array<const char*, 12> kRemarks = {
    "Link to the regional switching centre",
    "Replaces the analogue link",
    "Coordination with neighbouring administrations completed",
    "Antenna shared with the broadcasting tower",
    "Fréquence de réserve pour la sécurité publique",
    "Übertragungsstrecke für Rettungsdienste",
    "Temporary use during works (6 months)",
    "Station operated by the railway company",
    "Power reduced after the measurement campaign",
    "Estación repetidora en la cumbre",
    "Second path planned for next year",
    "Hop 2 of 3 on the coastal route"};

const std::array<const char*, 5> kNatSrv = {"CP", "CV", "CR", "CO", "OT"};
const std::array<const char*, 4> kNoiseTemps = {"500", "550", "600", "750"};

struct Site {
    QString name;
    QString ctry;
    QString lon;  // as the file writes it: +DDDMMSS
    QString lat;  // +DDMMSS
    QString alt;
};

// What identifies a notice to the potential-target search, plus what its target lines need.
struct Assignment {
    int type = 0;
    QString freq;
    QString stnCls;
    QString opCls;
    QString emi;
    QString bdw;
    QString hhFr;
    QString hhTo;
    QString geoType;
    QString zone;
    QString radius;  // an own site of kind CIRCLE
    Site site;
    QString admRefId;
};

// --- Planned cases (everyCase) ----------------------------------------------------------------

// The receiving stations of a planned antenna section.
enum class Rx {
    Drawn,                 // as the notice type draws them
    None,                  // no station
    Points,                // count point stations
    Multipoint,            // one multipoint station of count points
    Circle,                // one circular area
    Zones,                 // count zones
    Point,                 // one point station
    CircleFirst,           // a circle, then count point stations
    PointThenMultipoint,   // a point station, then a multipoint station of count points
    MultipointThenCircle,  // a multipoint station of count points, then a circle
};

struct SectionPlan {
    bool fields = true;  // the antenna characteristics (all fifteen when the notice is full)
    int sectors = 0;
    Rx rx = Rx::Drawn;
    int count = 1;
};

enum class OwnSite { Drawn, Point, Circle, Zone };

struct Plan {
    int type = 0;
    const char* action = "ADD";  // nullptr: the notice has no t_action line
    bool ownLines = true;        // its own characteristics, whatever the intent
    bool full = false;           // every optional field, lists of six, a coordination of eleven
    OwnSite site = OwnSite::Drawn;
    std::vector<SectionPlan> sections;
};

enum StationKind { PointStation, CircleStation, ZoneStation, MultipointStation };

struct AdmState {
    std::array<std::vector<Assignment>, 4> sent;  // ADD and MODIFY notices sent, by type
    std::vector<Site> sites;
    int centreLon = 0;  // seconds of arc
    int centreLat = 0;
};

QString frequencyText(qint64 hz)
{
    QString text = QString::number(hz / 1000000);
    if (const qint64 fraction = hz % 1000000; fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return text;
}

// +DDDMMSS / +DDMMSS from seconds of arc.
QString coordinateText(int seconds, int degreeDigits, char positive, char negative)
{
    const int a = std::abs(seconds);
    return QStringLiteral("%1%2%3%4")
        .arg(QLatin1Char(seconds < 0 ? negative : positive))
        .arg(a / 3600, degreeDigits, 10, QLatin1Char('0'))
        .arg(a / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(a % 60, 2, 10, QLatin1Char('0'));
}

class Generator {
public:
    Generator(NoticeTextWriter& out, const NoticeFileOptions& options, NoticeFileSummary& summary)
        : m_out(out), m_r(options.seed), m_summary(summary)
    {
    }

    void run(int notices, bool everyCase)
    {
        m_everyCase = everyCase;
        m_out.writeLine(QStringLiteral("Electronic notice file generated for the load benchmark."));
        m_out.writeLine(QStringLiteral("Every administration's station, site and call sign below is made up."));
        m_out.writeLine(QString());
        QString adm;
        int runLeft = 0;
        for (int j = 0; j < notices && m_out.ok(); ++j) {
            if (runLeft == 0) {
                const QString next = QString::fromLatin1(m_r.pick(kAdms));
                runLeft = m_r.between(20, 400);
                if (next != adm) {
                    adm = next;
                    Notice head;
                    head.adm = adm;
                    m_out.writeBlock(ElectHead(head));
                    ++m_summary.headers;
                }
            }
            --runLeft;
            if (everyCase && m_planIndex < plans().size()) {
                m_out.writeBlock(notice(adm, &plans()[m_planIndex++]));
                ++m_summary.planned;
            } else {
                m_out.writeBlock(notice(adm, nullptr));
            }
        }
        m_out.writeBlock(ElectTail(notices));
    }

private:
    AdmState& state(const QString& adm)
    {
        auto it = m_states.find(adm);
        if (it == m_states.end()) {
            it = m_states.insert(adm, AdmState{});
            it->centreLon = m_r.between(-9 * 3600, 28 * 3600);
            it->centreLat = m_r.between(37 * 3600, 66 * 3600);
        }
        return *it;
    }

    QString siteName()
    {
        return u8(m_r.pick(kNamePrefixes)) + u8(m_r.pick(kNameStems)) + u8(m_r.pick(kNameSuffixes));
    }

    QString ctryNear(const QString& adm)
    {
        return m_r.chance(0.9) ? adm : QString::fromLatin1(m_r.pick(kAdms));
    }

    // A point within about three degrees of the administration's centre.
    std::pair<QString, QString> point(const AdmState& st)
    {
        const int lon = st.centreLon + m_r.between(-3 * 3600, 3 * 3600);
        const int lat = st.centreLat + m_r.between(-2 * 3600, 2 * 3600);
        return {coordinateText(lon, 3, '+', '-'), coordinateText(lat, 2, '+', '-')};
    }

    Site newSite(const QString& adm, AdmState& st)
    {
        Site s;
        s.name = siteName();
        s.ctry = ctryNear(adm);
        std::tie(s.lon, s.lat) = point(st);
        if (m_r.chance(0.5))
            s.alt = QString::number(m_r.between(5, 2400));
        st.sites.push_back(s);
        return s;
    }

    // A fresh assignment of the type; sites are shared now and then (several links leave the
    // same hilltop).
    Assignment fresh(int type, const QString& adm, AdmState& st)
    {
        Assignment a;
        a.type = type;
        const bool microwave = type == 0;
        const Band& band = microwave ? m_r.pick(kMicrowaveBands) : m_r.pick(kMobileBands);
        a.freq = frequencyText(band.low + band.raster * m_r.below(int((band.high - band.low) / band.raster)));
        const Emission& e = microwave ? m_r.pick(kMicrowave) : m_r.pick(kMobile);
        a.emi = QString::fromLatin1(e.emi);
        a.bdw = QString::fromLatin1(e.bdw);
        const Hours& h = m_r.weighted({70, 10, 10, 5, 5}) == 0 ? kHours[0] : m_r.pick(kHours);
        a.hhFr = QString::fromLatin1(h.from);
        a.hhTo = QString::fromLatin1(h.to);
        static const std::array<const char*, 4> stnClasses = {"FX", "FB", "FB", "ML"};
        a.stnCls = QString::fromLatin1(stnClasses[std::size_t(type)]);
        if (m_r.chance(microwave ? 0.5 : 0.1))
            a.opCls = QString::fromLatin1(std::array<const char*, 3>{"A", "B", "C"}[std::size_t(m_r.below(3))]);
        if (type == 3 && m_r.chance(0.75)) {
            a.geoType = QStringLiteral("ZONE");
            a.zone = m_r.chance(0.5) ? adm : adm + QString::number(m_r.between(1, 3));
        } else {
            a.geoType = QStringLiteral("POINT");
            a.site = (!st.sites.empty() && m_r.chance(0.3)) ? st.sites[std::size_t(m_r.below(int(st.sites.size())))]
                                                            : newSite(adm, st);
        }
        a.admRefId = QStringLiteral("%1-%2").arg(adm).arg(++m_refCounter, 7, 10, QLatin1Char('0'));
        return a;
    }

    // --- Text ----------------------------------------------------------------------------------

    static void key(QString& t, const char* k, const QString& value)
    {
        if (value.isEmpty())
            return;
        t += QLatin1String(k) + QLatin1Char('=') + value + QLatin1String(kCrLf);
    }
    static void tag(QString& t, const char* tagText)
    {
        t += QLatin1String(tagText) + QLatin1String(kCrLf);
    }

    void targetLines(QString& t, const Assignment& a)
    {
        key(t, "t_trg_freq_assgn", a.freq);
        key(t, "t_trg_stn_cls", a.stnCls);
        key(t, "t_trg_bdwdth_cde", a.bdw);
        key(t, "t_trg_emi_cls", a.emi);
        key(t, "t_trg_op_hh_fr", a.hhFr);
        key(t, "t_trg_op_hh_to", a.hhTo);
        key(t, "t_trg_op_cls", a.opCls);
        key(t, "t_trg_zone_id", a.zone);
        key(t, "t_trg_geo_type", a.geoType);
        if (a.zone.isEmpty()) {
            key(t, "t_trg_long", a.site.lon);
            key(t, "t_trg_lat", a.site.lat);
        }
        key(t, "t_trg_adm_ref_id", a.admRefId);
    }

    // A date as the files write it, its month and day with two digits; the year drawn when a
    // range is given.
    QString dateText(int fromYear, int toYear)
    {
        return QStringLiteral("20%1-%2-%3")
            .arg(fromYear == toYear ? fromYear : m_r.between(fromYear, toYear))
            .arg(m_r.between(1, 12), 2, 10, QLatin1Char('0'))
            .arg(m_r.between(1, 28), 2, 10, QLatin1Char('0'));
    }

    void ownLines(QString& t, const Assignment& a, const QString& adm, const Plan* plan)
    {
        const bool full = plan ? plan->full : m_everyCase && m_r.chance(0.15);
        key(t, "t_freq_assgn", a.freq);
        key(t, "t_geo_type", a.geoType);
        if (a.zone.isEmpty()) {
            key(t, "t_site_name", a.site.name);
            key(t, "t_ctry", a.site.ctry);
            key(t, "t_long", a.site.lon);
            key(t, "t_lat", a.site.lat);
            key(t, "t_site_alt", a.site.alt);
            key(t, "t_radius", a.radius);
        } else {
            key(t, "t_zone_id", a.zone);
        }
        key(t, "t_op_hh_fr", a.hhFr);
        key(t, "t_op_hh_to", a.hhTo);
        key(t, "t_stn_cls", a.stnCls);
        key(t, "t_op_cls", a.opCls);
        key(t, "t_emi_cls", a.emi);
        key(t, "t_bdwdth_cde", a.bdw);
        const int natSrv = full ? 6 : 1 + m_r.weighted({80, 15, 5});
        for (int i = 0; i < natSrv; ++i)
            key(t, "t_nat_srv", QString::fromLatin1(m_r.pick(kNatSrv)));
        if (full || m_r.chance(0.6))
            key(t, "t_d_inuse", dateText(15, 26));
        if (full || m_r.chance(0.2))
            key(t, "t_d_adm_ntc", dateText(25, 25));
        const int callSigns = full ? 6 : m_r.weighted({40, 35, 15, 7, 3});
        for (int i = 0; i < callSigns; ++i) {
            QString cs = adm.left(2);
            cs += QChar(u'A' + m_r.below(26));
            cs += QString::number(m_r.between(10, 999));
            key(t, "t_call_sign", cs);
        }
        m_summary.callSigns += callSigns;
        key(t, "t_station_id", QStringLiteral("ST-%1").arg(m_r.between(1, 99999)));
        key(t, "t_adm_ref_id", a.admRefId);
        if (a.type != 3 || full)
            key(t, "t_is_resub", m_r.chance(full ? 0.5 : 0.1) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        const int agencies = full ? 6 : m_r.weighted({50, 40, 10});
        for (int i = 0; i < agencies; ++i)
            key(t, "t_op_agcy", QString::number(m_r.between(1, 99)));  // one or two digits, as sent
        if (full || m_r.chance(0.3))
            key(t, "t_prov", m_r.chance(0.5) ? QStringLiteral("11.2") : QStringLiteral("9.21"));
        if (full) {
            // The fields no screen has a box for, and the carrier frequency, in MHz.
            key(t, "t_band_pref", QStringLiteral("B%1").arg(m_r.between(1, 9)));
            key(t, "t_freq_dev", QString::number(m_r.between(1, 99)));
            key(t, "t_energy_dsp", QString::number(m_r.between(1, 999)));
            key(t, "t_freq_carr", a.freq + QStringLiteral("5"));
        }
        const int remarks = full ? 3 : m_r.weighted({55, 30, 10, 5});
        for (int i = 0; i < remarks; ++i) {
            if (m_r.chance(0.02)) {
                // A remark holding a comma arrives quoted.
                t += QStringLiteral("\"t_remarks=See annex %1, table %2\"").arg(m_r.between(1, 9)).arg(m_r.between(1, 9))
                     + QLatin1String(kCrLf);
            } else {
                t += QStringLiteral("t_remarks = ") + u8(m_r.pick(kRemarks)) + QLatin1String(kCrLf);
            }
        }
        m_summary.remarks += remarks;
        if (full || m_r.chance(0.25)) {
            const bool longTag = m_r.chance(0.2);
            tag(t, longTag ? "<COORDINATION>" : "<COORD>");
            key(t, "t_coord_prov", QStringLiteral("9.21"));
            const int adms = full ? 11 : 1 + m_r.weighted({40, 30, 15, 10, 5});
            for (int i = 0; i < adms; ++i)
                key(t, "t_adm", QString::fromLatin1(m_r.pick(kAdms)));
            tag(t, longTag ? "</COORDINATION>" : "</COORD>");
            ++m_summary.coordinations;
        }
        antennas(t, a, adm, plan, full);
    }

    void antennas(QString& t, const Assignment& a, const QString& adm, const Plan* plan, bool full)
    {
        if (plan) {
            for (const SectionPlan& section : plan->sections)
                antenna(t, a, adm, &section, full);
            m_summary.antennas += int(plan->sections.size());
            return;
        }
        const int antennas = a.type == 0 ? 1 + m_r.weighted({55, 30, 10, 4, 1})
                                         : 1 + m_r.weighted({80, 15, 5});
        for (int i = 0; i < antennas; ++i)
            antenna(t, a, adm, nullptr, full);
        m_summary.antennas += antennas;
    }

    void antenna(QString& t, const Assignment& a, const QString& adm, const SectionPlan* plan, bool full)
    {
        AdmState& st = state(adm);
        tag(t, "<ANTENNA>");
        const bool microwave = a.type == 0;
        const bool fields = plan ? plan->fields : !(m_everyCase && m_r.chance(0.08));
        if (fields) {
            key(t, "t_pwr_xyz", microwave ? QStringLiteral("X") : QStringLiteral("Y"));
            key(t, "t_pwr_ant", QString::number(m_r.between(microwave ? -10 : 0, microwave ? 30 : 20)));
            if (full || (!microwave && m_r.chance(0.2)))
                key(t, "t_pwr_dbw", QString::number(m_r.between(0, 30)));
            const bool directional = microwave || m_r.chance(0.3);
            key(t, "t_ant_dir", directional ? QStringLiteral("D") : QStringLiteral("ND"));
            if (directional) {
                key(t, "t_azm_max_e", QString::number(m_r.between(0, 359)));
                key(t, "t_bmwdth", QStringLiteral("%1.%2").arg(m_r.between(0, 9)).arg(m_r.between(1, 9)));
            }
            key(t, "t_gain_type", m_r.chance(0.8) ? QStringLiteral("I") : QStringLiteral("D"));
            key(t, "t_gain_max", QString::number(microwave ? m_r.between(25, 46) : m_r.between(0, 12)));
            if (full || m_r.chance(0.2))
                key(t, "t_elev", QString::number(m_r.between(-5, 5)));
            key(t, "t_polar", microwave && m_r.chance(0.5) ? QStringLiteral("H") : QStringLiteral("V"));
            key(t, "t_hgt_agl", QString::number(m_r.between(5, 80)));
            if (full || (a.type == 3 && m_r.chance(0.5)))
                key(t, "t_dist_max", QString::number(m_r.between(5, 60)));
            if (full) {
                key(t, "t_pwr_eiv", QStringLiteral("E"));
                key(t, "t_pwr_dens", QString::number(m_r.between(-60, -10)));
                key(t, "t_ant_ref", QStringLiteral("REF-%1").arg(m_r.between(1, 999)));
            }
        }
        int sectors = 0;
        if (plan)
            sectors = plan->sectors;
        else if ((!microwave || m_everyCase) && m_r.chance(m_everyCase ? 0.2 : 0.12))
            sectors = 1 + m_r.weighted({60, 30, 10});
        for (int i = 0; i < sectors; ++i) {
            tag(t, "<ROTATIONAL>");
            const int from = m_r.between(0, 300);
            key(t, "t_azm_fr", QString::number(from));
            key(t, "t_azm_to", QString::number(from + m_r.between(10, 59)));
            tag(t, "</ROTATIONAL>");
        }
        m_summary.sectors += sectors;
        if (plan && plan->rx != Rx::Drawn) {
            plannedStations(t, a.type, adm, st, *plan);
        } else {
            int stations = 1;
            switch (a.type) {
            case 0: stations = 1 + m_r.weighted({50, 22, 12, 6, 4, 3, 2, 1}); break;
            case 1: stations = 1 + m_r.weighted({70, 20, 10}); break;
            case 2: stations = 1 + m_r.weighted({60, 25, 15}); break;
            default: stations = 1 + m_r.weighted({85, 15}); break;
            }
            if (m_everyCase && a.type == 0 && m_r.chance(0.1))
                stations = m_r.between(9, kStationMax);
            for (int i = 0; i < stations; ++i)
                station(t, a.type, adm, st);
            m_summary.stations += stations;
        }
        tag(t, "</ANTENNA>");
    }

    void plannedStations(QString& t, int type, const QString& adm, AdmState& st, const SectionPlan& plan)
    {
        std::vector<std::pair<StationKind, int>> stations;  // kind and number of points
        switch (plan.rx) {
        case Rx::Drawn:
        case Rx::None: break;
        case Rx::Points:
            for (int i = 0; i < plan.count; ++i)
                stations.emplace_back(PointStation, 1);
            break;
        case Rx::Multipoint: stations.emplace_back(MultipointStation, plan.count); break;
        case Rx::Circle: stations.emplace_back(CircleStation, 1); break;
        case Rx::Zones:
            for (int i = 0; i < plan.count; ++i)
                stations.emplace_back(ZoneStation, 1);
            break;
        case Rx::Point: stations.emplace_back(PointStation, 1); break;
        case Rx::CircleFirst:
            stations.emplace_back(CircleStation, 1);
            for (int i = 0; i < plan.count; ++i)
                stations.emplace_back(PointStation, 1);
            break;
        case Rx::PointThenMultipoint:
            stations.emplace_back(PointStation, 1);
            stations.emplace_back(MultipointStation, plan.count);
            break;
        case Rx::MultipointThenCircle:
            stations.emplace_back(MultipointStation, plan.count);
            stations.emplace_back(CircleStation, 1);
            break;
        }
        const bool transmitting = type == 2;
        int zone = 0;
        for (const auto& [kind, points] : stations) {
            tag(t, transmitting ? "<TX_STATION>" : "<RX_STATION>");
            if (!transmitting)
                key(t, "t_nois_tmp", QString::fromLatin1(m_r.pick(kNoiseTemps)));
            stationBody(t, kind, points, adm, st, ++zone);
            tag(t, transmitting ? "</TX_STATION>" : "</RX_STATION>");
        }
        m_summary.stations += int(stations.size());
    }

    void station(QString& t, int type, const QString& adm, AdmState& st)
    {
        const bool transmitting = type == 2;  // the stations of a receiving-station notice
        tag(t, transmitting ? "<TX_STATION>" : "<RX_STATION>");
        if (!transmitting)
            key(t, "t_nois_tmp", QString::fromLatin1(m_r.pick(kNoiseTemps)));
        // T11: point (or a few points); T12: zone, circle or points; T13: point or circle; T14: circle.
        StationKind kind = PointStation;
        switch (type) {
        case 0: kind = m_r.chance(0.92) ? PointStation : MultipointStation; break;
        case 1:
            kind = std::array<StationKind, 3>{ZoneStation, CircleStation,
                                              MultipointStation}[std::size_t(m_r.weighted({40, 40, 20}))];
            break;
        case 2: kind = m_r.chance(0.5) ? PointStation : CircleStation; break;
        default: kind = CircleStation; break;
        }
        if (m_everyCase && m_r.chance(0.1))
            kind = std::array<StationKind, 4>{PointStation, CircleStation, ZoneStation,
                                              MultipointStation}[std::size_t(m_r.below(4))];
        stationBody(t, kind, kind == MultipointStation ? m_r.between(2, 6) : 1, adm, st, 0);
        tag(t, transmitting ? "</TX_STATION>" : "</RX_STATION>");
    }

    // The site of a station; zone numbers a zone (0: the administration's own).
    void stationBody(QString& t, StationKind kind, int points, const QString& adm, AdmState& st, int zone)
    {
        if (kind == MultipointStation) {
            key(t, "t_geo_type", QStringLiteral("MULTIPOINT"));
            for (int i = 0; i < points; ++i) {
                tag(t, "<POINT>");
                const auto [lon, lat] = point(st);
                key(t, "t_long", lon);
                key(t, "t_lat", lat);
                tag(t, "</POINT>");
            }
            m_summary.points += points;
        } else if (kind == ZoneStation) {
            key(t, "t_geo_type", QStringLiteral("ZONE"));
            key(t, "t_zone_id", zone <= 1 ? adm : adm.left(3) + QString::number(zone));
        } else {
            key(t, "t_geo_type", kind == CircleStation ? QStringLiteral("CIRCLE") : QStringLiteral("POINT"));
            if (kind == PointStation) {
                key(t, "t_site_name", siteName());
                key(t, "t_ctry", ctryNear(adm));
            } else {
                key(t, "t_radius", QString::number(m_r.between(5, 80)));
            }
            const auto [lon, lat] = point(st);
            key(t, "t_long", lon);
            key(t, "t_lat", lat);
        }
    }

    // The intent of a drawn notice: one of the four, and with everyCase now and then one that
    // is none of them (an unknown action, or no action line at all).
    int drawIntent()
    {
        if (!m_everyCase)
            return m_r.weighted({60, 20, 10, 10});
        return m_r.weighted({58, 20, 9, 9, 2, 2});
    }

    QString notice(const QString& adm, const Plan* plan)
    {
        AdmState& st = state(adm);
        const int type = plan ? plan->type : m_r.weighted({50, 20, 15, 15});
        // 0..3 the four intents, 4 an unknown one, 5 no t_action line.
        int intent = 0;
        if (plan) {
            intent = 4;
            if (!plan->action)
                intent = 5;
            for (int i = 0; i < 4; ++i) {
                if (plan->action && qstrcmp(plan->action, kIntents[std::size_t(i)]) == 0)
                    intent = i;
            }
        } else {
            intent = drawIntent();
        }
        const bool known = intent < 4;
        auto& earlier = st.sent[std::size_t(type)];
        const Assignment* referred = nullptr;
        if (!plan && known && !earlier.empty() && m_r.chance(intent == Add ? 0.02 : 0.2))
            referred = &earlier[std::size_t(m_r.below(int(earlier.size())))];

        Assignment own;
        QString t;
        const bool ownLinesToo = plan ? plan->ownLines : m_everyCase && m_r.chance(0.3);
        const NoticeFileSummary counted = m_summary;
        for (int attempt = 0;; ++attempt) {
            Assignment target;
            if (referred) {
                // A second link on the same path (new identifier), a change of power or antenna
                // that keeps frequency and site, or the suppression or withdrawal of that notice.
                own = *referred;
                if (intent == Add)
                    own.admRefId = QStringLiteral("%1-%2").arg(adm).arg(++m_refCounter, 7, 10, QLatin1Char('0'));
                target = *referred;
            } else {
                target = fresh(type, adm, st);  // a recorded assignment outside this file
                own = intent == Suppress || intent == Withdraw ? target : fresh(type, adm, st);
                if (plan)
                    shapeSite(own, plan->site, adm, st);
            }
            m_summary = counted;  // a notice drawn again counts once
            t = noticeText(type, intent, own, target, adm, plan, ownLinesToo);
            // Unplanned notices stay clear of every earlier one (a rare chance hit is drawn
            // again). The reader completes a modify notice's own zone, point, hours or class
            // of operation from its target where the notice leaves them out, so what the
            // search compares is taken from the notice as read, not from the drawn values.
            if (referred || !m_plan.comesNear(asRead(t, adm)) || attempt > 100)
                break;
        }
        if (referred)
            asRead(t, adm);  // an unplanned notice was read by the last test; a planned one here
        if (m_plan.finds(m_read))
            ++m_summary.plannedMatches;
        m_plan.store(m_read);
        if (intent == Add || intent == Modify)
            earlier.push_back(own);
        ++m_summary.notices;
        ++m_summary.byType[std::size_t(type)];
        if (known)
            ++m_summary.byIntent[std::size_t(intent)];
        return t;
    }

    // The notice's text; intent 4 is an unknown action, 5 no t_action line.
    QString noticeText(int type, int intent, const Assignment& own, const Assignment& target, const QString& adm,
                       const Plan* plan, bool ownLinesToo)
    {
        QString t;
        t.reserve(4096);
        tag(t, "<NOTICE>");
        key(t, "t_notice_type", QString::fromLatin1(kTypes[std::size_t(type)]));
        if (intent < 4)
            key(t, "t_action", QString::fromLatin1(kIntents[std::size_t(intent)]));
        else if (intent == 4)
            key(t, "t_action", QStringLiteral("ODD"));
        key(t, "t_fragment", QStringLiteral("NTFD_RR"));
        if (intent != Add)
            targetLines(t, target);
        if (intent == Add || intent == Modify || ownLinesToo)
            ownLines(t, own, adm, plan);
        tag(t, "</NOTICE>");
        return t;
    }

    // The own site a plan asks for.
    void shapeSite(Assignment& a, OwnSite site, const QString& adm, AdmState& st)
    {
        switch (site) {
        case OwnSite::Drawn: return;
        case OwnSite::Zone:
            a.geoType = QStringLiteral("ZONE");
            a.zone = adm + QString::number(m_r.between(1, 3));
            a.site = Site{};
            a.radius.clear();
            return;
        case OwnSite::Point:
        case OwnSite::Circle:
            a.geoType = site == OwnSite::Point ? QStringLiteral("POINT") : QStringLiteral("CIRCLE");
            a.zone.clear();
            a.site = newSite(adm, st);
            a.radius = site == OwnSite::Circle ? QString::number(m_r.between(5, 80)) : QString();
            return;
        }
    }

    // Every case a notice screen has to carry through an update, in a few dozen notices.
    static const std::vector<Plan>& plans()
    {
        static const std::vector<Plan> all = [] {
            std::vector<Plan> out;
            // Per type: the receiving areas its screen shows, and one it cannot show.
            struct TypeCases {
                Rx main;
                int mainCount;
                Rx second;
                int secondCount;
                Rx onlyArea;
                int onlyAreaCount;
                Rx unshowable;
                int unshowableCount;
            };
            const TypeCases cases[4] = {
                {Rx::Points, 12, Rx::Multipoint, 6, Rx::Points, 2, Rx::CircleFirst, 3},      // T11
                {Rx::Zones, 3, Rx::Circle, 1, Rx::Zones, 3, Rx::Point, 1},                  // T12
                {Rx::Circle, 1, Rx::Zones, 4, Rx::Circle, 1, Rx::MultipointThenCircle, 6},  // T13
                {Rx::None, 0, Rx::None, 0, Rx::Circle, 1, Rx::Zones, 2},                    // T14
            };
            const char* actions[] = {"ADD", "MODIFY", "SUPPRESS", "WITHDRAW", "ODD", nullptr};
            for (int type = 0; type < 4; ++type) {
                const TypeCases& c = cases[type];
                for (const char* action : actions) {
                    Plan p;
                    p.type = type;
                    p.action = action;
                    p.full = true;
                    // The receiving area first, then more sections: a full one with six sectors,
                    // one holding only its receiving area, one holding only its sectors, and one
                    // with stations of a kind the screen cannot show.
                    p.sections = {
                        {true, 6, c.main, c.mainCount},
                        {true, 0, c.second, c.secondCount},
                        {false, 0, c.onlyArea, c.onlyAreaCount},
                        {false, 3, Rx::None, 0},
                        {true, 2, c.unshowable, c.unshowableCount},
                    };
                    out.push_back(p);
                }
                // The first section holding only its receiving area, the second a circle.
                Plan first;
                first.type = type;
                first.action = "MODIFY";
                first.sections = {{false, 0, c.onlyArea, c.onlyAreaCount}, {true, 0, Rx::Circle, 1}};
                out.push_back(first);
                // The first section holding only its sectors.
                Plan sectors;
                sectors.type = type;
                sectors.sections = {{false, 4, Rx::None, 0}, {true, 0, c.main, c.mainCount}};
                out.push_back(sectors);
                // A first section that holds nothing at all.
                Plan empty;
                empty.type = type;
                empty.sections = {{false, 0, Rx::None, 0}, {true, 1, c.second, c.secondCount}};
                out.push_back(empty);
            }
            // Stations of a kind their screen cannot show, and areas of every kind.
            out.push_back(Plan{0, "ADD", true, false, OwnSite::Drawn,
                               {{true, 0, Rx::PointThenMultipoint, 4}, {true, 0, Rx::Zones, 2}}});
            out.push_back(Plan{0, "MODIFY", true, false, OwnSite::Drawn, {{true, 0, Rx::Points, 15}}});
            out.push_back(Plan{1, "ADD", true, false, OwnSite::Drawn,
                               {{true, 0, Rx::Multipoint, 6}, {true, 0, Rx::Zones, 15}}});
            out.push_back(Plan{2, "ADD", true, false, OwnSite::Drawn,
                               {{true, 0, Rx::MultipointThenCircle, 3}, {true, 0, Rx::Point, 1}}});
            out.push_back(Plan{2, "MODIFY", true, false, OwnSite::Drawn, {{true, 0, Rx::Zones, 15}}});
            // The own receiving area of a T14 notice: a zone, a circle, a point.
            for (const OwnSite site : {OwnSite::Zone, OwnSite::Circle, OwnSite::Point}) {
                for (const char* action : {"ADD", "MODIFY", "ODD"}) {
                    out.push_back(Plan{3, action, true, false, site, {{true, 0, Rx::None, 0}}});
                }
            }
            return out;
        }();
        return all;
    }

    // The notice as the reader hands it to the load, in m_read.
    const Notice& asRead(const QString& block, const QString& adm)
    {
        m_reader.openBytes(m_read, EncodeNoticeText(block));
        m_reader.readNotice(m_read);
        m_read.adm = adm;
        return m_read;
    }

    NoticeTextWriter& m_out;
    Rng m_r;
    NoticeFileSummary& m_summary;
    QHash<QString, AdmState> m_states;
    PotentialTargetPlan m_plan;  // what the search finds, of every notice written so far
    QString m_line;
    NoticeReader m_reader{m_line};
    Notice m_read;  // the notice drawn last, as read back
    int m_refCounter = 0;
    bool m_everyCase = false;
    std::size_t m_planIndex = 0;
};

// --- The potential-target plan ------------------------------------------------------------

// A text as the search compares it: without regard to case, for ASCII letters as the
// database folds them.
QString folded(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return out;
}

QString numberText(double value)
{
    return QString::number(value, 'g', 17);
}

// What every search compares of a notice. `probe`: the values the search passes for the
// notice being loaded (an empty hour as 0), nullopt when a compared text is empty (nothing
// stored equals it); otherwise as a stored notice holds them, nullopt when any is empty
// (stored as nothing, which equals nothing). nullopt too when an hour does not fit (the load
// does not search).
std::optional<QString> commonText(const Notice& n, bool probe)
{
    for (const QString* v : {&n.adm, &n.stn_cls, &n.emi_cls, &n.bdwdth_cde})
        if (v->isEmpty())
            return std::nullopt;
    if (!probe && (n.freq_assgn.isEmpty() || n.op_hh_fr.isEmpty() || n.op_hh_to.isEmpty()))
        return std::nullopt;
    const std::optional<qint32> from = LeadingInt32(n.op_hh_fr);
    const std::optional<qint32> to = LeadingInt32(n.op_hh_to);
    if (!from || !to)
        return std::nullopt;
    return QStringList{folded(n.adm), numberText(LeadingNumber(n.freq_assgn)),
                       folded(probe ? n.stn_cls : UCaseStr(n.stn_cls)), folded(n.emi_cls), folded(n.bdwdth_cde),
                       QString::number(*from), QString::number(*to)}
        .join(u'|');
}

// A point as compared: its six numbers and two hemisphere letters. `probe`: the values the
// search passes (an empty number as 0); otherwise as stored (an empty part equals nothing).
std::optional<QString> pointText(const NtcPoint& p, bool probe)
{
    QStringList parts;
    for (const QString* v : {&p.long_deg, &p.long_min, &p.long_sec, &p.lat_deg, &p.lat_min, &p.lat_sec}) {
        if (!probe && v->isEmpty())
            return std::nullopt;
        const std::optional<qint32> number = LeadingInt32(*v);
        if (!number)
            return std::nullopt;
        parts << QString::number(*number);
    }
    if (p.long_ew.isEmpty() || p.lat_ns.isEmpty())
        return std::nullopt;
    parts << folded(p.long_ew) << folded(p.lat_ns);
    return QStringLiteral("P:") + parts.join(u'|');
}

// What the search for n looks up, class of operation aside.
std::optional<QString> probeOf(const Notice& n)
{
    const std::optional<QString> common = commonText(n, /*probe=*/true);
    if (!common)
        return std::nullopt;
    if (!n.geo.zone_id.isEmpty())
        return *common + QStringLiteral("|Z:") + folded(n.geo.zone_id);
    const std::optional<QString> point = pointText(n.geo.pt[0], /*probe=*/true);
    if (!point)
        return std::nullopt;
    return *common + u'|' + *point;
}

} // namespace

bool PotentialTargetPlan::comesNear(const Notice& ntc) const
{
    const std::optional<QString> probe = probeOf(ntc);
    return probe && m_stored.contains(*probe);
}

bool PotentialTargetPlan::finds(const Notice& ntc) const
{
    const std::optional<QString> probe = probeOf(ntc);
    if (!probe)
        return false;
    const auto it = m_stored.constFind(*probe);
    if (it == m_stored.cend())
        return false;
    // By zone, or by point without a class of operation: any stored class. Otherwise the
    // stored class must be the same.
    if (!ntc.geo.zone_id.isEmpty() || ntc.op_cls.isEmpty())
        return true;
    return it->contains(folded(ntc.op_cls));
}

void PotentialTargetPlan::store(const Notice& ntc)
{
    // The search reaches a notice's points and zone through its site row.
    const std::optional<QString> common = commonText(ntc, /*probe=*/false);
    if (!common || !ntc.geo.isSet)
        return;
    const QString opCls = folded(UCaseStr(ntc.op_cls));
    const auto add = [&](const QString& identity) {
        QStringList& classes = m_stored[*common + u'|' + identity];
        if (!classes.contains(opCls))
            classes << opCls;
    };
    if (!ntc.geo.zone_id.isEmpty())
        add(QStringLiteral("Z:") + folded(ntc.geo.zone_id));
    for (const NtcPoint& p : ntc.geo.pt) {
        if (!p.isSet)
            continue;
        if (const std::optional<QString> point = pointText(p, /*probe=*/false))
            add(*point);
    }
}

std::optional<NoticeFileSummary> WriteNoticeFile(const QString& path, const NoticeFileOptions& options,
                                                 QString& error)
{
    NoticeFileSummary summary;
    error = SaveTextFile(path, [&](NoticeTextWriter& out) { Generator(out, options, summary).run(options.notices, options.everyCase); });
    if (!error.isEmpty())
        return std::nullopt;
    summary.bytes = QFileInfo(path).size();
    return summary;
}

} // namespace kn::bench
