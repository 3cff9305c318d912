// An Update never changes what the operator did not touch. A generated notice file that holds
// every case the screens must carry (every type with every intent, every kind of receiving
// area, sections holding only a receiving area or only sectors, lists of six, coordinations,
// remarks, stations of a kind their screen cannot show) is loaded, and beside it notices no file
// brings (every type and intent without an own site, sections, coordination or remarks); each
// notice is opened on its
// screen as the grid opens it and (a) updated untouched, then (b) stepped through every antenna
// section forward and back and updated. After each, every row the notice owns in the working
// database is compared with the rows before, except for the forms listed below, each with its
// reason.

#include "generated_file_test.h"
#include "notice_rows.h"
#include "read_back.h"
#include "records/notice_reader.h"
#include "screen_test_support.h"
#include "screens/common/notice_mapping.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <iostream>
#include <utility>

namespace kn::test {
namespace {

// What the rows of a notice looked like before, for the exceptions that depend on it.
struct NoticeContext {
    QString type;
    QString intent;  // as stored
    const NoticeRow* main = nullptr;
    const NoticeRow* target = nullptr;
};

const NoticeRow* findRow(const QList<NoticeRow>& rows, const QString& table)
{
    for (const NoticeRow& r : rows) {
        if (r.table == table)
            return &r;
    }
    return nullptr;
}

// A frequency as the screens store it: the number of the stored text, written with a leading
// blank (or its minus sign), "." as decimal point and no zero before the point.
bool isFrequencyText(const QString& before, const QString& after)
{
    bool ok = false;
    const double value = before.trimmed().toDouble(&ok);
    return ok && after == NumberText(value);
}

// A date joined as the three boxes hold it: year, month and day without leading zeros.
bool isUnpaddedDate(const QString& before, const QString& after)
{
    static const QRegularExpression date(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = date.match(before);
    return m.hasMatch()
           && after == QStringLiteral("%1-%2-%3").arg(m.captured(1).toInt()).arg(m.captured(2).toInt()).arg(m.captured(3).toInt());
}

// The provision options of each screen, in the order the screen tries them: the fragment and
// provision each stands for and the stored values that select it.
struct Provision {
    const char* fragment;
    const char* prov;
    QStringList fragmentsShown;
    QStringList provsShown;
};
QList<Provision> provisionsOf(const QString& type)
{
    if (type == u"T11" || type == u"T12") {
        QList<Provision> p = {{"NTFD_RR", "RR11.2", {QStringLiteral("NTFD_RR")}, {QStringLiteral("S11.2"), QStringLiteral("RR11.2")}},
                              {"Req_agrt", "RR9.21", {QStringLiteral("Req_agrt")}, {QStringLiteral("RR9.21"), QStringLiteral("S9.21")}}};
        if (type == u"T12")
            p.append({"GE85N", "GE85N", {QStringLiteral("GE85N")}, {QStringLiteral("GE85N")}});
        return p;
    }
    if (type == u"T13")
        return {{"NTFD_RR", "RR11.9", {QStringLiteral("NTFD_RR")}, {QStringLiteral("S11.9")}},
                {"Req_agrt", "RR9.21", {QStringLiteral("Req_agrt")}, {QStringLiteral("S9.21")}}};
    // T14: its one option is always set.
    return {{"NTFD_RR", "RR11.17", {}, {}}};
}

// The fragment and provision an update stores from the option the screen shows: the option's
// fragment, and its provision for an ADD or MODIFY notice, none for a SUPPRESS or WITHDRAW one.
// No option shown (nor an intent the options name): what was stored stays.
std::optional<QPair<QString, QString>> provisionStored(const NoticeContext& c)
{
    const QString fragment = c.main->value(QStringLiteral("fragment"));
    const QString prov = c.main->value(QStringLiteral("prov"));
    for (const Provision& p : provisionsOf(c.type)) {
        const bool always = p.fragmentsShown.isEmpty();
        if (always || p.fragmentsShown.contains(fragment) || p.provsShown.contains(prov)) {
            QString stored = prov;
            if (c.intent == u"ADD" || c.intent == u"MODIFY")
                stored = QLatin1String(p.prov);
            else if (c.intent == u"SUPPRESS" || c.intent == u"WITHDRAW")
                stored = QStringLiteral("NULL");
            return QPair<QString, QString>{QLatin1String(p.fragment), stored};
        }
    }
    return std::nullopt;
}

// The own field of a notice and its target's, for SUPPRESS and WITHDRAW notices.
const QHash<QString, QString>& ownFromTarget()
{
    static const QHash<QString, QString> pairs = {
        {QStringLiteral("freq_assgn"), QStringLiteral("trg_freq_assgn")},
        {QStringLiteral("stn_cls"), QStringLiteral("trg_stn_cls")},
        {QStringLiteral("emi_cls"), QStringLiteral("trg_emi_cls")},
        {QStringLiteral("bdwdth_cde"), QStringLiteral("trg_bdwdth_cde")},
        {QStringLiteral("op_cls"), QStringLiteral("trg_op_cls")},
        {QStringLiteral("op_hh_fr"), QStringLiteral("trg_op_hh_fr")},
        {QStringLiteral("op_hh_to"), QStringLiteral("trg_op_hh_to")},
        {QStringLiteral("adm_ref_id"), QStringLiteral("trg_adm_ref_id")},
        {QStringLiteral("zone_id"), QStringLiteral("trg_zone_id")},
        {QStringLiteral("geo_type"), QStringLiteral("trg_geo_type")},
        {QStringLiteral("long_deg"), QStringLiteral("trg_long_deg")},
        {QStringLiteral("long_min"), QStringLiteral("trg_long_min")},
        {QStringLiteral("long_sec"), QStringLiteral("trg_long_sec")},
        {QStringLiteral("long_ew"), QStringLiteral("trg_long_ew")},
        {QStringLiteral("lat_deg"), QStringLiteral("trg_lat_deg")},
        {QStringLiteral("lat_min"), QStringLiteral("trg_lat_min")},
        {QStringLiteral("lat_sec"), QStringLiteral("trg_lat_sec")},
        {QStringLiteral("lat_ns"), QStringLiteral("trg_lat_ns")},
    };
    return pairs;
}

// The forms an update writes whatever the operator did, each with its reason. Returns the
// reason when the change is one of them.
QString allowedChange(const NoticeContext& c, const RowChange& change)
{
    const QString& t = change.table;
    const QString& col = change.column;
    if (col.isEmpty())
        return QString();
    if (t == u"ktl_zarno" && (col == u"d_updated" || col == u"src_update"))
        return QStringLiteral("the replace stamps who updated the notice and when");
    if (((t == u"ktl_target" && col == u"trg_freq_assgn") || (t == u"ktl_zarno" && col == u"freq_carr"))
        && isFrequencyText(change.before, change.after))
        return QStringLiteral("a frequency is stored as the number its box holds, in MHz, as text");
    if (t == u"ktl_zarno" && (col == u"d_inuse" || col == u"d_adm_ntc") && isUnpaddedDate(change.before, change.after))
        return QStringLiteral("a date is stored as its three boxes hold it");
    if (t == u"ktl_zarno" && (col == u"fragment" || col == u"prov")) {
        const auto stored = provisionStored(c);
        if (stored && change.after == (col == u"fragment" ? stored->first : stored->second))
            return QStringLiteral("the fragment and provision are those of the provision option shown");
    }
    if (c.type == u"T14" && t == u"ktl_zarno" && col == u"is_resub" && change.after == u"FALSE")
        return QStringLiteral("the T14 screen's one resubmission option, first notification, is always set");
    if ((c.intent == u"SUPPRESS" || c.intent == u"WITHDRAW") && c.target
        && (t == u"ktl_zarno" || t == u"ktl_geo of the notice" || t == u"ktl_geo_pt of the notice")) {
        const QString targetColumn = ownFromTarget().value(col);
        // A target without the value gives none: the own one stays.
        if (!targetColumn.isEmpty() && c.target->value(targetColumn) != u"NULL") {
            const QString targetValue = c.target->value(targetColumn);
            const bool same = col == u"freq_assgn" ? change.after.toDouble() == targetValue.toDouble()
                                                   : change.after == targetValue;
            if (same)
                return QStringLiteral("a suppression or withdrawal takes its own characteristics from its target");
        }
    }
    if ((c.intent == u"SUPPRESS" || c.intent == u"WITHDRAW") && t == u"ktl_target" && col == u"trg_adm_ref_id"
        && change.before == u"NULL" && change.after == c.main->value(QStringLiteral("adm_ref_id")))
        return QStringLiteral("a suppression or withdrawal written as its target keeps its reference there");
    return QString();
}

// The rows of a notice, read on a connection of their own.
QList<NoticeRow> rowsOf(const QString& path, qint32 key)
{
    QString db;
    if (!OpenDB(true, path, db))
        return {};
    QList<NoticeRow> rows = NoticeRows(db, key);
    CloseDB(db);
    return rows;
}

// What the generated file must hold for the property to mean something: each case, as a
// query that counts its rows in the working database.
struct Case {
    QString what;
    QString sql;
    QVariantList values;
};
QList<Case> casesCovered()
{
    QList<Case> cases;
    const QString noFields = QStringLiteral(
        "pwr_xyz IS NULL AND pwr_ant IS NULL AND pwr_dbw IS NULL AND pwr_eiv IS NULL AND ant_dir IS NULL "
        "AND azm_max_e IS NULL AND gain_max IS NULL AND gain_type IS NULL AND bmwdth IS NULL AND ant_ref IS NULL "
        "AND elev IS NULL AND polar IS NULL AND hgt_agl IS NULL AND dist_max IS NULL AND pwr_dens IS NULL");
    for (const char* type : {"T11", "T12", "T13", "T14"}) {
        const QString t = QLatin1String(type);
        for (const char* intent : {"ADD", "MODIFY", "SUPPRESS", "WITHDRAW", "ODD"})
            cases.append({t + QStringLiteral(" ") + QLatin1String(intent),
                          QStringLiteral("SELECT count(*) FROM ktl_zarno WHERE notice_typ = ? AND intent = ?"),
                          {t, QLatin1String(intent)}});
        cases.append({t + QStringLiteral(" without t_action"),
                      QStringLiteral("SELECT count(*) FROM ktl_zarno WHERE notice_typ = ? AND intent IS NULL"), {t}});
        cases.append({t + QStringLiteral(" section holding only its receiving area"),
                      QStringLiteral("SELECT count(*) FROM ktl_ant a JOIN ktl_zarno z ON z.zarnokey = a.zarnokey "
                                     "WHERE z.notice_typ = ? AND ") + noFields
                          + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ktl_rot r WHERE r.zarnokey = a.zarnokey "
                                           "AND r.ant_key = a.ant_key) AND (EXISTS (SELECT 1 FROM ktl_rx s WHERE "
                                           "s.zarnokey = a.zarnokey AND s.ant_key = a.ant_key) OR EXISTS (SELECT 1 "
                                           "FROM ktl_tx s WHERE s.zarnokey = a.zarnokey AND s.ant_key = a.ant_key))"),
                      {t}});
        cases.append({t + QStringLiteral(" section holding only its sectors"),
                      QStringLiteral("SELECT count(*) FROM ktl_ant a JOIN ktl_zarno z ON z.zarnokey = a.zarnokey "
                                     "WHERE z.notice_typ = ? AND ") + noFields
                          + QStringLiteral(" AND EXISTS (SELECT 1 FROM ktl_rot r WHERE r.zarnokey = a.zarnokey AND "
                                           "r.ant_key = a.ant_key) AND NOT EXISTS (SELECT 1 FROM ktl_rx s WHERE "
                                           "s.zarnokey = a.zarnokey AND s.ant_key = a.ant_key) AND NOT EXISTS (SELECT "
                                           "1 FROM ktl_tx s WHERE s.zarnokey = a.zarnokey AND s.ant_key = a.ant_key)"),
                      {t}});
        cases.append({t + QStringLiteral(" with five antenna sections"),
                      QStringLiteral("SELECT count(*) FROM ktl_zarno z WHERE z.notice_typ = ? AND (SELECT count(*) "
                                     "FROM ktl_ant a WHERE a.zarnokey = z.zarnokey) >= 5"),
                      {t}});
    }
    const auto stationsOf = [&](const char* type, const char* table, const char* kind) {
        cases.append({QStringLiteral("%1 %2 station").arg(QLatin1String(type), QLatin1String(kind)),
                      QStringLiteral("SELECT count(*) FROM %1 s JOIN ktl_zarno z ON z.zarnokey = s.zarnokey JOIN "
                                     "ktl_geo g ON g.geo_key = s.geo_key WHERE z.notice_typ = ? AND g.geo_type = ?")
                          .arg(QLatin1String(table)),
                      {QLatin1String(type), QLatin1String(kind)}});
    };
    for (const char* kind : {"POINT", "MULTIPOINT", "CIRCLE", "ZONE"}) {
        stationsOf("T11", "ktl_rx", kind);
        stationsOf("T12", "ktl_rx", kind);
        stationsOf("T13", "ktl_tx", kind);
    }
    stationsOf("T14", "ktl_rx", "CIRCLE");
    for (const char* kind : {"POINT", "CIRCLE", "ZONE"})
        cases.append({QStringLiteral("T14 area of kind ") + QLatin1String(kind),
                      QStringLiteral("SELECT count(*) FROM ktl_zarno z JOIN ktl_geo g ON g.geo_key = z.geo_key "
                                     "WHERE z.notice_typ = 'T14' AND g.geo_type = ?"),
                      {QLatin1String(kind)}});
    cases.append({QStringLiteral("T13 multipoint station first in a section that also has a circle"),
                  QStringLiteral("SELECT count(*) FROM ktl_tx s JOIN ktl_geo g ON g.geo_key = s.geo_key WHERE "
                                 "g.geo_type = 'MULTIPOINT' AND s.id = (SELECT min(f.id) FROM ktl_tx f WHERE "
                                 "f.zarnokey = s.zarnokey AND f.ant_key = s.ant_key) AND EXISTS (SELECT 1 FROM ktl_tx "
                                 "c JOIN ktl_geo cg ON cg.geo_key = c.geo_key WHERE c.zarnokey = s.zarnokey AND "
                                 "c.ant_key = s.ant_key AND cg.geo_type = 'CIRCLE')"),
                  {}});
    cases.append({QStringLiteral("T11 section of more than five point stations"),
                  QStringLiteral("SELECT count(*) FROM (SELECT s.zarnokey, s.ant_key FROM ktl_rx s JOIN ktl_zarno z ON "
                                 "z.zarnokey = s.zarnokey WHERE z.notice_typ = 'T11' GROUP BY s.zarnokey, s.ant_key "
                                 "HAVING count(*) > 5)"),
                  {}});
    cases.append({QStringLiteral("six rotation sectors"),
                  QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM ktl_rot GROUP BY zarnokey, ant_key HAVING count(*) = 6)"),
                  {}});
    for (const char* list : {"ktl_call_sign", "ktl_nat_serv", "ktl_op_agcy"})
        cases.append({QStringLiteral("six entries in ") + QLatin1String(list),
                      QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 GROUP BY zarnokey HAVING count(*) = 6)")
                          .arg(QLatin1String(list)),
                      {}});
    cases.append({QStringLiteral("coordination with eleven administrations"),
                  QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM ktl_coord GROUP BY zarnokey HAVING count(*) = 11)"),
                  {}});
    cases.append({QStringLiteral("remarks"), QStringLiteral("SELECT count(*) FROM ktl_rmks"), {}});
    for (const char* type : {"T11", "T12", "T13", "T14"})
        cases.append({QLatin1String(type) + QStringLiteral(" without an own site, sections, coordination or remarks"),
                      QStringLiteral("SELECT count(*) FROM ktl_zarno z WHERE z.notice_typ = ? "
                                     "AND NOT EXISTS (SELECT 1 FROM ktl_geo g WHERE g.geo_key = z.geo_key) "
                                     "AND NOT EXISTS (SELECT 1 FROM ktl_geo_pt p WHERE p.geo_key = z.geo_key) "
                                     "AND NOT EXISTS (SELECT 1 FROM ktl_ant a WHERE a.zarnokey = z.zarnokey) "
                                     "AND NOT EXISTS (SELECT 1 FROM ktl_coord c WHERE c.zarnokey = z.zarnokey) "
                                     "AND NOT EXISTS (SELECT 1 FROM ktl_rmks r WHERE r.zarnokey = z.zarnokey)"),
                      {QLatin1String(type)}});
    return cases;
}

// Notices no file brings, since the reader gives every notice its own site: every type with
// every intent, without an own site, antenna sections, coordination or remarks. A notice with a
// target holds what the reader would give it, its own characteristics and its target's alike;
// beside each SUPPRESS and WITHDRAW one, one whose target has no reference (the reader would give
// it the own one) while the notice has its own.
QList<Notice> bareNotices()
{
    // What every one holds besides its type, intent and reference.
    const std::pair<QString Notice::*, const char*> common[] = {
        {&Notice::adm, "F"},            {&Notice::d_rcv, "2025-03-07"}, {&Notice::fragment, "NTFD_RR"},
        {&Notice::freq_assgn, "123.5"}, {&Notice::stn_cls, "FB"},       {&Notice::emi_cls, "16K0F3E"},
        {&Notice::bdwdth_cde, "16K0"},  {&Notice::op_hh_fr, "0000"},    {&Notice::op_hh_to, "2400"},
    };
    Notice bare;
    for (const auto& [field, value] : common)
        bare.*field = QLatin1String(value);
    bare.nat_srv[0] = QStringLiteral("CP");
    QList<Notice> out;
    int ref = 0;
    for (const char* type : {"T11", "T12", "T13", "T14"}) {
        for (const char* intent : {"ADD", "MODIFY", "SUPPRESS", "WITHDRAW"}) {
            Notice n = bare;
            n.notice_typ = QLatin1String(type);
            n.stn_type = StationTypeFor(n.notice_typ);
            n.intent = QLatin1String(intent);
            n.adm_ref_id = QStringLiteral("F-BARE-%1").arg(++ref);
            if (n.intent != u"ADD") {
                n.trg.isSet = true;
                CompleteTarget(n);
            }
            out.append(n);
            if (n.intent == u"SUPPRESS" || n.intent == u"WITHDRAW") {
                n.adm_ref_id = QStringLiteral("F-BARE-%1").arg(++ref);
                n.trg.trg_adm_ref_id.clear();
                out.append(n);
            }
        }
    }
    return out;
}

class UnchangedUpdate : public GeneratedFileTest {
protected:
    // The generated file, then the notices no file brings (bareNotices).
    void generate(int notices, quint64 seed)
    {
        ASSERT_NO_FATAL_FAILURE(GeneratedFileTest::generate(notices, seed));
        ASSERT_NO_FATAL_FAILURE(storeNotices(path, bareNotices()));
    }

    // Opens every notice of the key list as the grid does, (a) updates it untouched, (b) steps
    // through its antenna sections forward and back and updates it; after each, compares every
    // row of the notice with the rows before. Returns the notices seen by type.
    QHash<QString, int> checkEveryNotice()
    {
        QStringList failures;
        QHash<QString, int> byType;
        QMap<QString, int> allowed;  // the changes an update always makes, by reason
        for (int pos = 0; pos < gKeys.size(); ++pos) {
            const qint32 key = gKeys[pos];
            const QList<NoticeRow> original = rowsOf(path, key);
            if (original.isEmpty()) {
                ADD_FAILURE() << "no notice " << key;
                continue;
            }
            NoticeContext c;
            c.main = findRow(original, QStringLiteral("ktl_zarno"));
            c.target = findRow(original, QStringLiteral("ktl_target"));
            c.type = c.main->value(QStringLiteral("notice_typ"));
            c.intent = c.main->value(QStringLiteral("intent"));
            ++byType[c.type];

            QList<NoticeRow> before = original;
            const std::pair<const char*, void (*)(QDialog&)> passes[] = {
                {"update untouched", &UnchangedUpdate::updateOnly},
                {"sections stepped forward and back, then update", &UnchangedUpdate::stepThenUpdate},
            };
            for (const auto& [name, script] : passes) {
                const QStringList messages = visit(pos, script);
                const QList<NoticeRow> after = rowsOf(path, key);
                QStringList changed;
                for (const QString& m : messages)
                    changed << QStringLiteral("message: ") + m;
                for (const RowChange& change : RowChanges(before, after)) {
                    if (const QString reason = allowedChange(c, change); !reason.isEmpty()) {
                        ++allowed[reason];
                        continue;
                    }
                    changed << change.describe();
                }
                const auto report = [&](const QStringList& lines) {
                    return QStringLiteral("notice %1 (%2 %3, key %4), %5:\n    %6")
                        .arg(pos + 1)
                        .arg(c.type, c.intent)
                        .arg(key)
                        .arg(QLatin1String(name), lines.join(QStringLiteral("\n    ")));
                };
                if (!changed.isEmpty())
                    failures << report(changed);
                before = after;
            }
        }
        std::cout << "Changes every update makes:\n";
        for (auto it = allowed.cbegin(); it != allowed.cend(); ++it)
            std::cout << "  " << it.value() << " x " << qPrintable(it.key()) << "\n";
        EXPECT_TRUE(failures.isEmpty()) << failures.size() << " updates changed rows:\n"
                                        << qPrintable(failures.join(u'\n'));
        return byType;
    }

    // Update, untouched.
    static void updateOnly(QDialog& screen)
    {
        click(screen, "ButtonUpdate");
        click(screen, "ButtonCancel");
    }
    // Every section forward, then back, then Update.
    static void stepThenUpdate(QDialog& screen)
    {
        for (int i = 0; i < kAntennaMax + 1 && enabled(screen, "ButtonNextAnt"); ++i)
            click(screen, "ButtonNextAnt");
        for (int i = 0; i < kAntennaMax + 1 && enabled(screen, "ButtonPrevAnt"); ++i)
            click(screen, "ButtonPrevAnt");
        updateOnly(screen);
    }
};

TEST_F(UnchangedUpdate, EveryNoticeKeepsEveryRowItWasNotChangedIn)
{
    ASSERT_NO_FATAL_FAILURE(generate(kGeneratedNotices, kGeneratedSeed));
    {
        QString db;
        ASSERT_TRUE(OpenDB(true, path, db));
        for (const Case& c : casesCovered()) {
            QSqlQuery q(QSqlDatabase::database(db, false));
            ASSERT_TRUE(q.prepare(c.sql)) << qPrintable(c.what);
            for (const QVariant& v : c.values)
                q.addBindValue(v);
            ASSERT_TRUE(q.exec() && q.next()) << qPrintable(c.what);
            EXPECT_GT(q.value(0).toInt(), 0) << "the generated file has no " << qPrintable(c.what);
        }
        CloseDB(db);
    }
    // Every type was there to be tried.
    const QHash<QString, int> byType = checkEveryNotice();
    for (const char* type : {"T11", "T12", "T13", "T14"})
        EXPECT_GT(byType.value(QLatin1String(type)), 20) << type;
}

// The sample file as well, every notice of it.
TEST_F(UnchangedUpdate, EveryNoticeOfTheSampleFileKeepsEveryRow)
{
    QFile sample(QStringLiteral(KN_SAMPLE_NOTICES));
    const QString file = dir->filePath(QStringLiteral("notices.txt"));
    ASSERT_TRUE(sample.copy(file));
    ASSERT_NO_FATAL_FAILURE(load(file, 8));
    const QHash<QString, int> byType = checkEveryNotice();
    for (const char* type : {"T11", "T12", "T13", "T14"})
        EXPECT_GT(byType.value(QLatin1String(type)), 0) << type;
}

} // namespace
} // namespace kn::test
