#pragma once
// The property that a screen keeps what the operator did not touch, at the level of the record:
// a notice as the working database gives it back, shown and copied back without an edit, is
// the notice as read; so is it after stepping through its sections to the last and back. The
// cases are antenna sections of odd shapes: an area or sectors without characteristics,
// stations of several kinds in one section, stations of kinds the screen cannot show, empty
// values the boxes cannot tell from absent ones.

#include "read_back.h"
#include "screen_fixture.h"
#include "records/notice_reader.h"
#include "screen_test_support.h"
#include "screens/common/antenna_stepping.h"
#include "screens/common/form_state.h"
#include "screens/common/notice_form.h"

#include <QFile>
#include <QPushButton>

#include <functional>
#include <memory>
#include <vector>

namespace kn::test::untouched {

inline NtcPoint at(int i, const char* ew = "E", const char* ns = "N")
{
    NtcPoint p;
    p.isSet = true;
    p.long_deg = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
    p.long_min = QStringLiteral("%1").arg(10 + i);
    p.long_sec = QStringLiteral("%1").arg(20 + i);
    p.long_ew = QLatin1String(ew);
    p.lat_deg = QStringLiteral("%1").arg(40 + i);
    p.lat_min = QStringLiteral("%1").arg(30 + i);
    p.lat_sec = QStringLiteral("%1").arg(15 + i);
    p.lat_ns = QLatin1String(ns);
    return p;
}

// A station of the kind, with values in the fields that no box shows.
inline NtcStation station(const char* kind, const char* tag = "A")
{
    NtcStation s;
    s.isSet = true;
    s.noise_temp = QStringLiteral("290");
    s.geo.isSet = true;
    s.geo.geo_type = QLatin1String(kind);
    s.geo.site_name = QLatin1String(tag);
    s.geo.ctry = QStringLiteral("F");
    const QString k = s.geo.geo_type;
    if (k == u"CIRCLE") {
        s.geo.radius = QStringLiteral("25");
        s.geo.pt[0] = at(1);
    } else if (k == u"ZONE") {
        s.geo.zone_id = QLatin1String(tag);
        s.geo.pt[0].isSet = true;
    } else if (k == u"MULTIPOINT") {
        for (int p = 0; p < 3; ++p)
            s.geo.pt[p] = at(p, p == 1 ? "W" : "E");
        s.geo.pt[1].site_alt = QStringLiteral("120");
    } else {
        s.geo.pt[0] = at(5);
    }
    return s;
}

inline NtcAntenna section(std::initializer_list<NtcStation> stations, const char* power = nullptr)
{
    NtcAntenna a;
    a.isSet = true;
    if (power)
        a.pwr_ant = QLatin1String(power);
    int k = 0;
    for (const NtcStation& s : stations)
        a.stn[k++] = s;
    return a;
}

struct SectionCase {
    const char* name;
    std::vector<NtcAntenna> sections;
};

inline std::vector<SectionCase> oddSections()
{
    std::vector<SectionCase> cases;
    cases.push_back({"zones alone, then a circle",
                     {section({station("ZONE", "EUR"), station("ZONE", "AFR"), station("ZONE", "ASI")}),
                      section({station("CIRCLE")}, "10")}});
    NtcAntenna sectors = section({});
    sectors.is_rot = QStringLiteral("TRUE");
    sectors.rot[0] = {QStringLiteral("10"), QStringLiteral("90"), true};
    sectors.rot[1] = {QStringLiteral("200"), QStringLiteral("300"), true};
    cases.push_back({"sectors alone, then zones", {sectors, section({station("ZONE", "EUR")}, "11")}});
    NtcAntenna oddSectors = section({station("CIRCLE")}, "12");
    oddSectors.is_rot = QStringLiteral("TRUE");
    oddSectors.rot[0] = {QString(), QStringLiteral("90"), true};
    oddSectors.rot[1] = {QString(), QString(), true};
    cases.push_back({"sectors without an azimuth", {oddSectors}});
    cases.push_back({"a circle alone", {section({station("CIRCLE")})}});
    cases.push_back({"a multipoint station alone", {section({station("MULTIPOINT")})}});
    cases.push_back({"a point, then a circle", {section({station("POINT"), station("CIRCLE", "C")}, "13")}});
    cases.push_back({"two circles", {section({station("CIRCLE", "C1"), station("CIRCLE", "C2")}, "14")}});
    cases.push_back({"a multipoint station, then a circle",
                     {section({station("MULTIPOINT"), station("CIRCLE")}, "15")}});
    cases.push_back({"a point, then a multipoint station",
                     {section({station("POINT"), station("MULTIPOINT")}, "16")}});
    cases.push_back({"two multipoint stations",
                     {section({station("MULTIPOINT", "M1"), station("MULTIPOINT", "M2")}, "16")}});
    cases.push_back({"a multipoint station, then zones",
                     {section({station("MULTIPOINT"), station("ZONE", "EUR"), station("ZONE", "AFR")}, "16")}});
    cases.push_back({"zones, then a circle", {section({station("ZONE", "EUR"), station("CIRCLE")}, "17")}});
    cases.push_back({"a circle, then zones",
                     {section({station("CIRCLE"), station("ZONE", "EUR"), station("ZONE", "AFR")}, "18")}});
    NtcStation noZone = station("ZONE");
    noZone.geo.zone_id.clear();
    cases.push_back({"a zone without its identifier", {section({noZone, station("ZONE", "EUR")}, "19")}});
    NtcStation pointWithZone = station("POINT");
    pointWithZone.geo.zone_id = QStringLiteral("XYZ");
    cases.push_back({"a point station holding a zone", {section({pointWithZone, station("ZONE", "EUR")}, "20")}});
    NtcStation blankPoint = station("MULTIPOINT");
    blankPoint.geo.pt[2] = NtcPoint{};
    blankPoint.geo.pt[2].isSet = true;
    blankPoint.geo.pt[2].site_alt = QStringLiteral("7");
    cases.push_back({"a multipoint station with a point without coordinates", {section({blankPoint}, "21")}});
    cases.push_back({"an empty section between two",
                     {section({station("ZONE", "EUR")}, "22"), section({}), section({station("CIRCLE")}, "23")}});
    NtcAntenna full = section({}, "24");
    for (int k = 0; k < kStationMax - 1; ++k)
        full.stn[k] = station("POINT");
    full.stn[kStationMax - 1] = station("CIRCLE");
    cases.push_back({"fifteen stations", {full}});
    cases.push_back({"no section at all", {}});
    return cases;
}

// The fields that differ from the notice as read after an untouched copy, and after stepping to
// the last section and back, each prefixed by which of the two. The screen showed the previous
// notice before, as when the operator steps from one notice to the next.
inline QStringList untouchedChanges(const Notice& previous, const Notice& asRead, const NoticeForm& f)
{
    QStringList changes;
    const SectionProcedures sections = f.Sections();
    for (const bool stepping : {false, true}) {
        FormState form = f.own.declaredForm();
        f.FillScreen(form, previous);
        Notice n = asRead;
        const ShownNotice shown = f.FillScreen(form, n);
        if (stepping) {
            for (int guard = 0; form.enabled(QLatin1String(kNextAntButton)) && guard < kAntennaMax; ++guard)
                EXPECT_TRUE(StepSection(form, n, +1, sections).ok);
            for (int guard = 0; form.enabled(QLatin1String(kPrevAntButton)) && guard < kAntennaMax; ++guard)
                EXPECT_TRUE(StepSection(form, n, -1, sections).ok);
        }
        EXPECT_TRUE(f.CopyScreen(form, n, shown).ok);
        for (const QString& field : noticeDiff(withoutFrequencyBlanks(n), asRead)) {
            // The one form an update always writes here: the provision is stored as the
            // provision option chosen for the fragment names it (an empty one, or "11.2",
            // becomes "RR11.2").
            if (field == u"prov" && n.prov.startsWith(u"RR"))
                continue;
            changes << (stepping ? QStringLiteral("stepped: ") : QStringLiteral("untouched: ")) + field;
        }
    }
    return changes;
}

// The notices of the type in the example notice file.
inline std::vector<Notice> exampleNotices(const QString& type)
{
    std::vector<Notice> out;
    QFile file(QStringLiteral(KN_SAMPLE_NOTICES));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString line;
    NoticeReader reader(line);
    auto ntc = std::make_unique<Notice>();
    reader.openBytes(*ntc, file.readAll());
    while (reader.readNotice(*ntc).status != NoticeRead::Status::EndOfFile) {
        if (ntc->notice_typ == type)
            out.push_back(*ntc);
    }
    EXPECT_FALSE(out.empty()) << qPrintable(type);
    return out;
}

// The notices of the type in the example file, the screen's sample of each intent, and every
// odd case on the sample.
inline void expectUntouchedNoticesKept(const QString& type, const std::function<Notice(const QString&)>& sample,
                                       const NoticeForm& f)
{
    Scripted ui;  // no message, no beep
    // Shown before each: a notice whose first section is a circle.
    Notice previous = sample(QStringLiteral("MODIFY"));
    previous.ant = {};
    previous.ant[0] = section({station("CIRCLE")}, "1");
    for (const Notice& n : exampleNotices(type)) {
        const Notice asRead = readBack(n);
        EXPECT_EQ(untouchedChanges(previous, asRead, f), QStringList()) << "example key " << qPrintable(n.adm_ref_id);
    }
    for (const char* intent : {"ADD", "MODIFY", "SUPPRESS", "WITHDRAW"}) {
        const Notice asRead = readBack(sample(QLatin1String(intent)));
        EXPECT_EQ(untouchedChanges(previous, asRead, f), QStringList()) << intent;
    }
    for (const SectionCase& c : oddSections()) {
        Notice n = sample(QStringLiteral("MODIFY"));
        n.ant = {};
        for (std::size_t i = 0; i < c.sections.size(); ++i)
            n.ant[i] = c.sections[i];
        const Notice asRead = readBack(n);
        EXPECT_EQ(untouchedChanges(previous, asRead, f), QStringList()) << c.name;
    }
    // A notice without a first section beeps as it is shown; nothing else sounds or shows.
    EXPECT_EQ(ui.dialogs.transcript().count(QStringLiteral("beep")), ui.dialogs.transcript().size())
        << qPrintable(ui.dialogs.transcript().join(u'\n'));
}

// The screen tests' fixture, with the same cases through the real screen and the database.
template <typename Screen>
class ScreenKeepsUntouched : public ScreenTest<Screen> {
protected:
    // The fields of the notice stored at pos that differ from before, but for the two an update
    // always sets (its user and date).
    QStringList storedChanges(int pos, const Notice& before)
    {
        return noticeDiff(unstamped(this->stored(gKeys[pos]), before), before);
    }

    // Each odd case on the sample: an untouched Update, then steps to the last section and
    // back and another Update, leave every stored field as it was.
    void expectOddSectionsKept(const std::function<Notice(const QString&)>& sample)
    {
        QList<Notice> notices;
        QStringList names;
        for (const SectionCase& c : oddSections()) {
            Notice n = sample(QStringLiteral("MODIFY"));
            n.ant = {};
            for (std::size_t i = 0; i < c.sections.size(); ++i)
                n.ant[i] = c.sections[i];
            notices << n;
            names << QLatin1String(c.name);
        }
        this->store(notices);
        for (int i = 0; i < notices.size(); ++i) {
            SCOPED_TRACE(qPrintable(names[i]));
            this->open(i);
            const Notice before = this->stored(gKeys[i]);
            this->ui.dialogs.answerMessage(MsgAnswer::Yes);
            this->click("ButtonUpdate");
            for (const char* step : {"ButtonNextAnt", "ButtonPrevAnt"}) {
                for (int guard = 0; this->template w<QPushButton>(step)->isEnabled() && guard < kAntennaMax; ++guard)
                    this->click(step);
            }
            this->ui.dialogs.answerMessage(MsgAnswer::Yes);
            this->click("ButtonUpdate");
            EXPECT_EQ(storedChanges(i, before), QStringList());
            this->screen.reset();
        }
    }
};

} // namespace kn::test::untouched
