// An edit changes what it names and nothing else. The notices of the generated file the
// unchanged-Update property runs over (same generator, same seed) are opened on their screens as
// the grid opens them, and an operator's action is tried on each: a box typed over, a box
// emptied, a list item removed with Backspace, a list value typed and Update clicked without
// Enter, the other receiving kind chosen (also with the boxes of the kind shown emptied first, or
// the boxes of the kind chosen typed into), a noise temperature typed alone, sectors typed on a
// section that does not rotate. Then Update. Either the notice stored is the notice
// before with exactly the change the action names, or a message refused the action and the
// notice stored is as before. Every notice is first updated once untouched, without widgets,
// so that the forms every update writes (see UnchangedUpdate) are in place beforehand.
//
// Each notice gets two actions, their kinds taken in turn along the file and their boxes and
// lists chosen by the notice's place; one screen per type steps from notice to notice, as the
// operator does, so the run stays within seconds.
//
// Over the notices of the same file that have a target (EditingPropertyOfTargets), what the
// boxes show is what Update stores and the corrected file sends: a SUPPRESS or WITHDRAW notice
// given Mod or Add, target boxes emptied, and every box such a notice takes typing in.

#include "generated_file_test.h"
#include "records/notice_reader.h"
#include "records/notice_writer.h"
#include "records/windows1252.h"
#include "screen_fixture.h"
#include "screen_test_support.h"
#include "screens/common/list_combo.h"
#include "screens/common/station_area.h"
#include "screens/t11/t11_form.h"
#include "screens/t12/t12_form.h"
#include "screens/t13/t13_form.h"
#include "screens/t14/t14_form.h"
#include "test_t13_samples.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QLineEdit>
#include <QMap>

#include <iostream>
#include <memory>
#include <optional>

namespace kn::test {
namespace {

// --- The notice as stored --------------------------------------------------------------------

// The notice as the database gives it back: sections, sectors, stations and points closed up in
// their order, since the rows keep no places of their own.
template <typename T, std::size_t N>
void closeUp(std::array<T, N>& places)
{
    std::array<T, N> out{};
    std::size_t next = 0;
    for (const T& s : places) {
        if (s.isSet)
            out[next++] = s;
    }
    places = out;
}

Notice storedForm(Notice n)
{
    closeUp(n.geo.pt);
    closeUp(n.ant);
    for (NtcAntenna& a : n.ant) {
        closeUp(a.rot);
        closeUp(a.stn);
        for (NtcStation& s : a.stn)
            closeUp(s.geo.pt);
    }
    return n;
}

// What differs between two notices once the stamp of the update is put aside.
QStringList differences(Notice after, const Notice& expected)
{
    after.src_update = expected.src_update;
    after.d_updated = expected.d_updated;
    return noticeDiff(after, expected);
}

// --- The operator on the screen ----------------------------------------------------------------

// Chooses item j of the list (the first is chosen when the list is shown) and presses Backspace.
void removeItem(QDialog& screen, const QString& list, int j)
{
    focusOn(screen, list);
    auto* combo = qobject_cast<ListCombo*>(widget(screen, list));
    if (!combo)
        return;
    for (int i = 0; i < j; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->listIndex(), j) << qPrintable(list);
    QTest::keyClick(combo, Qt::Key_Backspace);
}

// --- Actions -----------------------------------------------------------------------------------

enum class Kind { Edit, Empty, Remove, Add, Switch, KindChange, Noise, Sectors, Intent };
constexpr Kind kKinds[] = {Kind::Edit,   Kind::Empty,      Kind::Remove, Kind::Add,     Kind::Switch,
                           Kind::KindChange, Kind::Noise, Kind::Sectors, Kind::Intent};
const char* kindName(Kind k)
{
    static const char* const names[] = {"edit a box",
                                        "empty a box",
                                        "remove a list item",
                                        "type a list value, no Enter",
                                        "choose another kind",
                                        "choose another kind, the boxes filled or emptied",
                                        "type a noise temperature alone",
                                        "type sectors on a section that does not rotate",
                                        "switch the intent after typing"};
    return names[int(k)];
}

// What is wrong with the notice after the action (before: as stored before; refused: a message
// was shown other than the update question, or the question was not asked).
using Judge = std::function<QStringList(const Notice& before, const Notice& after, bool refused)>;

struct Action {
    QString what;
    std::function<void(QDialog&)> operate;
    Judge judge;
};

// The action goes through and stores the notice before with this change.
Judge storing(std::function<void(Notice&)> change)
{
    return [change](const Notice& before, const Notice& after, bool refused) {
        QStringList wrong;
        if (refused)
            wrong << QStringLiteral("refused, though the change has a place in the notice");
        Notice expected = before;
        change(expected);
        for (const QString& d : differences(after, storedForm(expected)))
            wrong << QStringLiteral("field ") + d;
        return wrong;
    };
}

// The action is refused with a message and nothing is stored.
Judge refusing()
{
    return [](const Notice& before, const Notice& after, bool refused) {
        QStringList wrong;
        if (!refused)
            wrong << QStringLiteral("not refused, though the change has no place in the notice");
        for (const QString& d : differences(after, before))
            wrong << QStringLiteral("field ") + d;
        return wrong;
    };
}

Judge storingOrRefusing(bool stored, std::function<void(Notice&)> change)
{
    return stored ? storing(std::move(change)) : refusing();
}

// The corrected file writes a SUPPRESS or WITHDRAW notice as its target alone: but for its
// target boxes and its administration, its boxes and lists take no input.
bool writtenWhole(const Notice& n)
{
    return n.intent != u"SUPPRESS" && n.intent != u"WITHDRAW";
}

bool editsSectionOf(const Notice& n)
{
    return writtenWhole(n) && n.ant[0].isSet;
}

// The notice without its first section: the sections after it move up a place.
Notice withoutFirstSection(Notice n)
{
    std::move(std::next(std::begin(n.ant)), std::end(n.ant), std::begin(n.ant));
    n.ant[kAntennaMax - 1] = NtcAntenna{};
    return n;
}

// The action changes nothing and asks nothing: the box takes no input.
Judge unchanged()
{
    return [](const Notice& before, const Notice& after, bool refused) {
        QStringList wrong;
        if (refused)
            wrong << QStringLiteral("refused, though the box takes no input");
        for (const QString& d : differences(after, before))
            wrong << QStringLiteral("field ") + d;
        return wrong;
    };
}

bool isType(const Notice& n, const char* type)
{
    return n.notice_typ == QLatin1String(type);
}


constexpr int kRowColumnCount = 11;  // site name, country, eight coordinates, noise temperature

bool rowEmpty(NtcStation& stn)
{
    for (int c = 0; c < kRowColumnCount; ++c) {
        if (!ReceivingRowValue(stn, c).isEmpty())
            return false;
    }
    return true;
}

// A point station whose row the operator emptied goes.
void emptyRowValue(NtcStation& stn, int column)
{
    ReceivingRowValue(stn, column).clear();
    if (rowEmpty(stn))
        stn = NtcStation{};
}

bool coordsEmpty(const NtcPoint& p)
{
    return std::all_of(std::begin(kPointCoordinates), std::end(kPointCoordinates), [&](auto f) { return (p.*f).isEmpty(); });
}

// A multiset of the values a section's stations hold, by what they are.
QMap<QString, int> stationValues(const NtcAntenna& ant)
{
    QMap<QString, int> values;
    const auto add = [&](const char* what, const QString& v) {
        if (!v.isEmpty())
            ++values[QLatin1String(what) + u'=' + v];
    };
    for (const NtcStation& s : ant.stn) {
        if (!s.isSet)
            continue;
        add("site", s.geo.site_name);
        add("country", s.geo.ctry);
        add("noise", s.noise_temp);
        for (const NtcPoint& p : s.geo.pt) {
            if (!p.isSet)
                continue;
            for (int c = 0; c < 8; ++c)
                add(t11::kRowColumns[c + 2], p.*kPointCoordinates[c]);
        }
    }
    return values;
}

// --- The actions a notice offers -------------------------------------------------------------

struct Box {
    const char* name;
    QString& (*field)(Notice&);
    const char* value;  // as the box's check leaves it
    bool antenna;
    std::initializer_list<const char*> types;
};
const Box kBoxes[] = {
    {"addr_cde", [](Notice& n) -> QString& { return n.addr_code; }, "ZQ", false, {"T11", "T12", "T13", "T14"}},
    {"siteName", [](Notice& n) -> QString& { return n.geo.site_name; }, "EDITED SITE", false, {"T11", "T12", "T13"}},
    {"pwrant", [](Notice& n) -> QString& { return n.ant[0].pwr_ant; }, "12.5", true, {"T11", "T12", "T13", "T14"}},
};

// A box of the notice and the field it shows, typed over or emptied.
void addBoxActions(const Notice& n, Kind kind, QList<Action>& out)
{
    const bool empty = kind == Kind::Empty;
    for (const Box& b : kBoxes) {
        if (std::none_of(b.types.begin(), b.types.end(), [&](const char* t) { return isType(n, t); }))
            continue;
        const QString value = empty ? QString() : QLatin1String(b.value);
        const QString name = QLatin1String(b.name);
        const QString what = QStringLiteral("%1 %2").arg(empty ? u"empty" : u"type into", name);
        const auto operate = [name, value](QDialog& s) { retype(s, name, value); };
        if (!writtenWhole(n)) {
            out.append({what, operate, unchanged()});
            continue;
        }
        auto field = b.field;
        const bool antenna = b.antenna;
        // A section not there becomes one when a box of it is typed into; a section the
        // operator left with nothing goes, and the sections after it move up.
        const auto change = [field, value, antenna](Notice& m) {
            const bool held = SectionHoldsData(m.ant[0]);
            field(m) = value;
            if (antenna && !value.isEmpty())
                m.ant[0].isSet = true;
            if (antenna && held && !SectionHoldsData(m.ant[0]))
                m = withoutFirstSection(m);
        };
        out.append({what, operate, storing(change)});
    }

    if (!editsSectionOf(n))
        return;
    const NtcAntenna& ant = n.ant[0];
    if (isType(n, "T11")) {
        // The site name of the station in receiving row 1.
        const t11::SectionLayout layout = t11::LayoutOf(ant);
        const int slot = layout.rowSlot[0];
        if (!layout.multipoint && slot >= 0) {
            const QString value = empty ? QString() : QStringLiteral("EDITED RX SITE");
            out.append({QStringLiteral("%1 Rsite1").arg(empty ? u"empty" : u"type into"),
                        [value](QDialog& s) { retype(s, QStringLiteral("Rsite1"), value); },
                        storing([slot, value](Notice& m) {
                            if (value.isEmpty())
                                emptyRowValue(m.ant[0].stn[slot], 0);
                            else
                                m.ant[0].stn[slot].geo.site_name = value;
                        })});
        }
    }
    if (isType(n, "T12") || isType(n, "T13")) {
        // The radius of the circle shown.
        const ShownArea area = AreaShown(ant, isType(n, "T12") ? t12::Area() : t13::Area());
        if (area.kind == AreaKind::Circle) {
            const int slot = area.station;
            const QString value = empty ? QString() : QStringLiteral("25");
            out.append({QStringLiteral("%1 Rradius").arg(empty ? u"empty" : u"type into"),
                        [value](QDialog& s) { retype(s, QStringLiteral("Rradius"), value); },
                        storing([slot, value](Notice& m) { m.ant[0].stn[slot].geo.radius = value; })});
        }
    }
}

// The repeated values of the notice: the list, the record's entries it shows, a value to type.
struct NoticeList {
    const char* name;
    std::array<QString, kListMax>& (*entries)(Notice&);
    const char* typed;
    bool upper;
    std::initializer_list<const char*> types;
};
const NoticeList kNoticeLists[] = {
    {"natsrv", [](Notice& n) -> std::array<QString, kListMax>& { return n.nat_srv; }, "QZ", true,
     {"T11", "T12", "T13", "T14"}},
    {"opAgcy", [](Notice& n) -> std::array<QString, kListMax>& { return n.op_agcy; }, "qz9", false,
     {"T11", "T12", "T13", "T14"}},
    {"callSign", [](Notice& n) -> std::array<QString, kListMax>& { return n.call_sign; }, "QZCALL", true,
     {"T11", "T12"}},
};

QStringList entriesOf(std::array<QString, kListMax>& entries)
{
    QStringList out;
    for (const QString& e : entries) {
        if (!e.isEmpty())
            out << e;
    }
    return out;
}

void setEntries(std::array<QString, kListMax>& entries, const QStringList& values)
{
    for (int i = 0; i < kListMax; ++i)
        entries[i] = i < values.size() ? values[i] : QString();
}

// Removes one item (Backspace), or types a value and clicks Update without Enter.
void addListActions(const Notice& n, Kind kind, int pick, QList<Action>& out)
{
    const bool remove = kind == Kind::Remove;
    for (const NoticeList& l : kNoticeLists) {
        if (std::none_of(l.types.begin(), l.types.end(), [&](const char* t) { return isType(n, t); }))
            continue;
        if (!writtenWhole(n)) {
            const QString name = QLatin1String(l.name);
            out.append({QStringLiteral("type into %1").arg(name),
                        [name](QDialog& s) { retype(s, name, QStringLiteral("QZ")); }, unchanged()});
            continue;
        }
        Notice copy = n;
        const QStringList items = entriesOf(l.entries(copy));
        const QString name = QLatin1String(l.name);
        auto entries = l.entries;
        if (remove) {
            if (items.isEmpty())
                continue;
            const int j = pick % int(items.size());
            out.append({QStringLiteral("remove item %1 of %2").arg(j).arg(name),
                        [name, j](QDialog& s) { removeItem(s, name, j); },
                        storing([entries, j](Notice& m) {
                            QStringList values = entriesOf(entries(m));
                            values.removeAt(j);
                            setEntries(entries(m), values);
                        })});
        } else {
            const QString typed = QLatin1String(l.typed);
            const QString stored = l.upper ? typed.toUpper() : typed;
            if (items.contains(typed))
                continue;  // a duplicate is warned of
            out.append({QStringLiteral("type %1 in %2").arg(typed, name),
                        [name, typed](QDialog& s) { retype(s, name, typed); },
                        storingOrRefusing(items.size() < kListMax, [entries, stored](Notice& m) {
                            QStringList values = entriesOf(entries(m));
                            values << stored;
                            setEntries(entries(m), values);
                        })});
        }
    }

    if (!editsSectionOf(n))
        return;
    const NtcAntenna& ant = n.ant[0];
    // The sector lists pair up: one of them alone changed is refused by the copy. (Sectors typed
    // on a section that is no rotating antenna: addSectorActions.)
    if ((isType(n, "T11") || isType(n, "T12")) && ant.is_rot == u"TRUE") {
        const int sectors = int(std::count_if(ant.rot.cbegin(), ant.rot.cend(), [](const NtcRot& r) { return r.isSet; }));
        const QString list = pick % 2 ? QStringLiteral("max_to") : QStringLiteral("max_fr");
        if (remove && sectors > 0) {
            const int j = pick % sectors;
            out.append({QStringLiteral("remove item %1 of %2").arg(j).arg(list),
                        [list, j](QDialog& s) { removeItem(s, list, j); }, refusing()});
        } else if (!remove) {
            out.append({QStringLiteral("type 123 in %1").arg(list),
                        [list](QDialog& s) { retype(s, list, QStringLiteral("123")); }, refusing()});
        }
    }
    if (!isType(n, "T11"))
        return;

    // The sixth receiving row: item j of every list is one station.
    const t11::SectionLayout layout = t11::LayoutOf(ant);
    if (layout.multipoint) {
        // The lists hold the sixth point of the multipoint station.
        const int c = 2 + pick % 8;
        const QString list = t11::RowControl(t11::kRowColumns[c], t11::kRows);
        const auto field = kPointCoordinates[c - 2];
        const NtcPoint sixth = ant.stn[0].geo.pt[5];
        if (remove) {
            out.append({QStringLiteral("remove the item of %1").arg(list),
                        [list](QDialog& s) { removeItem(s, list, 0); }, storing([field](Notice& m) {
                            NtcPoint& p = m.ant[0].stn[0].geo.pt[5];
                            p.*field = QString();
                            if (coordsEmpty(p))
                                p = NtcPoint{};
                        })});
        } else if (c == 2) {
            // Longitude degrees: a value the list accepts. A list that holds one already refuses a second.
            out.append({QStringLiteral("type 012 in %1").arg(list),
                        [list](QDialog& s) { retype(s, list, QStringLiteral("012")); },
                        storingOrRefusing((sixth.*field).isEmpty(), [field](Notice& m) {
                            NtcPoint& p = m.ant[0].stn[0].geo.pt[5];
                            p.*field = QStringLiteral("012");
                            p.isSet = true;
                        })});
        }
        return;
    }
    const int stations = int(layout.sixthSlots.size());
    if (remove && stations > 0) {
        const int c = pick % kRowColumnCount;
        const int j = pick % stations;
        const int slot = layout.sixthSlots[j];
        const QString list = t11::RowControl(t11::kRowColumns[c], t11::kRows);
        out.append({QStringLiteral("remove item %1 of %2").arg(j).arg(list),
                    [list, j](QDialog& s) { removeItem(s, list, j); },
                    storing([slot, c](Notice& m) { emptyRowValue(m.ant[0].stn[slot], c); })});
    } else if (!remove) {
        // A new station with a site name alone, in its own place when free, else the first free.
        const int own = 5 + stations;
        int place = -1;
        if (own < kStationMax && !ant.stn[own].isSet)
            place = own;
        for (int i = 0; place < 0 && i < kStationMax; ++i) {
            if (!ant.stn[i].isSet)
                place = i;
        }
        out.append({QStringLiteral("type a site in Rsite6"),
                    [](QDialog& s) { retype(s, QStringLiteral("Rsite6"), QStringLiteral("TYPED SITE")); },
                    storingOrRefusing(place >= 0, [place](Notice& m) {
                        NtcStation& stn = m.ant[0].stn[place];
                        stn = NtcStation{};
                        stn.isSet = true;
                        stn.geo.isSet = true;
                        stn.geo.geo_type = QStringLiteral("POINT");
                        stn.geo.site_name = QStringLiteral("TYPED SITE");
                        stn.geo.pt[0].isSet = true;
                    })});
    }
}

// Nothing but the stations of the section shown changed.
QStringList outsideTheStations(const Notice& before, const Notice& after)
{
    Notice b = before;
    Notice a = after;
    b.ant[0].stn = {};
    a.ant[0].stn = {};
    QStringList wrong;
    for (const QString& d : differences(a, b))
        wrong << QStringLiteral("field ") + d;
    return wrong;
}

// Chooses another receiving kind: the stations the area showed are the ones the choice names.
void addSwitchActions(const Notice& n, int pick, QList<Action>& out)
{
    if (!editsSectionOf(n))
        return;
    const NtcAntenna& ant = n.ant[0];
    if (isType(n, "T11")) {
        // The rows never lose a value they showed: it is kept, or the choice is refused.
        const bool multipoint = t11::LayoutOf(ant).multipoint;
        const QString option = multipoint ? QStringLiteral("Rpoint") : QStringLiteral("multipt");
        out.append({QStringLiteral("choose ") + option, [option](QDialog& s) { clickOn(s, option); },
                    [](const Notice& before, const Notice& after, bool refused) {
                        if (refused)
                            return differences(after, before);
                        QStringList wrong = outsideTheStations(before, after);
                        const QMap<QString, int> kept = stationValues(after.ant[0]);
                        const QMap<QString, int> shown = stationValues(before.ant[0]);
                        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
                            if (kept.value(it.key()) < it.value())
                                wrong << QStringLiteral("lost %1").arg(it.key());
                        }
                        return wrong;
                    }});
        return;
    }
    if (!isType(n, "T12") && !isType(n, "T13"))
        return;
    const AreaOptions& options = isType(n, "T12") ? t12::Area() : t13::Area();
    const ShownArea area = AreaShown(ant, options);
    QStringList others;
    for (const char* o : {options.circle, options.zone, options.multipoint}) {
        if (o)
            others << QLatin1String(o);
    }
    const char* shownOption = area.kind == AreaKind::Circle ? options.circle
                              : area.kind == AreaKind::Zone ? options.zone
                              : area.kind == AreaKind::Multipoint ? options.multipoint
                                                                  : nullptr;
    if (shownOption)
        others.removeAll(QLatin1String(shownOption));
    const QString option = others[pick % others.size()];
    // The area's stations give way to the kind chosen; every other station stays.
    out.append({QStringLiteral("choose ") + option, [option](QDialog& s) { clickOn(s, option); },
                [area](const Notice& before, const Notice& after, bool refused) {
                    if (refused)
                        return differences(after, before);
                    // The area's stations were all the section held, and the kind chosen has
                    // nothing in its boxes: the section goes, and the sections after it move up.
                    Notice rest = before;
                    for (int k = 0; k < kStationMax; ++k) {
                        if (area.shown[k])
                            rest.ant[0].stn[k] = NtcStation{};
                    }
                    if (!SectionHoldsData(rest.ant[0]) && differences(after, withoutFirstSection(before)).isEmpty())
                        return QStringList();
                    QStringList wrong = outsideTheStations(before, after);
                    QList<NtcStation> remaining(after.ant[0].stn.cbegin(), after.ant[0].stn.cend());
                    for (int k = 0; k < kStationMax; ++k) {
                        const NtcStation& s = before.ant[0].stn[k];
                        if (!s.isSet || area.shown[k])
                            continue;
                        if (!remaining.removeOne(s))
                            wrong << QStringLiteral("lost station %1 (%2)").arg(k + 1).arg(s.geo.geo_type);
                    }
                    return wrong;
                }});
}

// --- Switching the intent after typing --------------------------------------------------------
// A value typed into an own box of an ADD or MODIFY notice, then SUPPRESS or WITHDRAW chosen (and
// perhaps the intent of before again); a value typed into a target box of a SUPPRESS or WITHDRAW
// notice, then another intent chosen (and perhaps its own again). A SUPPRESS or WITHDRAW notice
// stores one value in each own field and its target field: the target's, or the own one where
// the target has none. What is typed is stored, or the own box shows at once, before Update, the
// target's value that replaces it.

// The form of the notice's screen.
const NoticeForm& formOf(const Notice& n)
{
    return isType(n, "T11") ? t11::Form() : isType(n, "T12") ? t12::Form() : isType(n, "T13") ? t13::Form() : t14::Form();
}

// The own boxes an update fills from the target, with their target boxes and the fields behind
// both, as the screen declares them.
QList<TargetPair> pairsOf(const Notice& n)
{
    return formOf(n).Inputs().fromTarget;
}

const char* intentOption(const QString& intent)
{
    if (intent == u"ADD")
        return "Int_Add";
    if (intent == u"MODIFY")
        return "Int_Mod";
    return intent == u"SUPPRESS" ? "Int_Sup" : "Int_Wdraw";
}

QString intentOf(const QString& option)
{
    static const QHash<QString, QString> intents = {{"Int_Add", "ADD"}, {"Int_Mod", "MODIFY"},
                                                    {"Int_Sup", "SUPPRESS"}, {"Int_Wdraw", "WITHDRAW"}};
    return intents.value(option);
}

QString boxText(QDialog& screen, const char* box)
{
    auto* edit = qobject_cast<QLineEdit*>(widget(screen, QLatin1String(box)));
    return edit ? edit->text() : QString();
}

// A frequency as the number it stands for, whichever text the record holds it in.
void frequenciesAsNumbers(Notice& n)
{
    for (QString* f : {&n.freq_assgn, &n.trg.trg_freq_assgn})
        *f = f->isEmpty() ? QString() : NumberText(f->toDouble());
}

// What the screen showed when the intent was chosen, for the judge.
struct IntentSwitchSeen {
    QStringList wrong;  // own boxes that did not show at once what Update stores
    QString provision;  // the provision option shown, empty when none
};

// The notice as an update stores it for the intent: the provision of the option shown (none for
// SUPPRESS and WITHDRAW), a target, and for SUPPRESS and WITHDRAW one value in each pair.
void storedWithIntent(Notice& m, const QString& intent, const QString& provisionOption)
{
    m.intent = intent;
    m.trg.isSet = intent != u"ADD";
    const bool fromTarget = intent == u"SUPPRESS" || intent == u"WITHDRAW";
    if (!provisionOption.isEmpty()) {
        for (const ProvisionOption& o : formOf(m).provisions) {
            if (provisionOption == QLatin1String(o.option)) {
                m.fragment = QLatin1String(o.fragment);
                m.prov = fromTarget ? QString() : QLatin1String(o.prov);
            }
        }
    }
    if (!fromTarget)
        return;
    const auto oneValue = [&m](NoticeField own, NoticeField target) {
        if (target(m).isEmpty())
            target(m) = own(m);
        own(m) = target(m);
    };
    for (const TargetPair& p : pairsOf(m))
        oneValue(p.own, p.target);
    // The kind of the T14 receiving area has no box; it follows its target's as the rest does.
    if (isType(m, "T14"))
        oneValue([](Notice& n) -> QString& { return n.geo.geo_type; }, [](Notice& n) -> QString& { return n.trg.trg_geo_type; });
}

// Types value into box, chooses each option in turn; while SUPPRESS or WITHDRAW is chosen every own
// box (and unit) whose target box is filled must show that box's text (and unit), the others what
// they held.
std::function<void(QDialog&)> typeThenChoose(const QList<TargetPair>& pairs, const char* box, const QString& value,
                                             const QStringList& options, const std::shared_ptr<IntentSwitchSeen>& seen)
{
    return [=](QDialog& s) {
        retype(s, QLatin1String(box), value);
        for (const QString& option : options) {
            QHash<const char*, QString> held;
            for (const TargetPair& p : pairs) {
                for (const char* own : {p.ownBox, p.ownUnit}) {
                    if (own)
                        held.insert(own, boxText(s, own));
                }
            }
            clickOn(s, option);
            if (option != u"Int_Sup" && option != u"Int_Wdraw")
                continue;
            for (const TargetPair& p : pairs) {
                const bool fromTarget = !boxText(s, p.targetBox).isEmpty();
                const auto check = [&](const char* own, const char* target) {
                    const QString wanted = fromTarget ? boxText(s, target) : held.value(own);
                    if (boxText(s, own) != wanted)
                        seen->wrong << QStringLiteral("%1 showed \"%2\" under %3, not \"%4\"")
                                           .arg(QLatin1String(own), boxText(s, own), option, wanted);
                };
                check(p.ownBox, p.targetBox);
                if (p.ownUnit)
                    check(p.ownUnit, p.targetUnit);
            }
        }
        const auto* provisions = s.findChild<QButtonGroup*>(QStringLiteral("Frame4Group"));
        if (provisions && provisions->checkedButton())
            seen->provision = provisions->checkedButton()->objectName();
    };
}

void addIntentActions(const Notice& n, QList<Action>& out)
{
    const bool own = n.intent == u"ADD" || n.intent == u"MODIFY";
    if (!own && n.intent != u"SUPPRESS" && n.intent != u"WITHDRAW")
        return;
    struct Typed {
        const char* box;
        const char* value;  // as the box's check leaves it
        NoticeField field;
    };
    QList<Typed> typed;
    const QList<TargetPair> pairs = pairsOf(n);
    const auto fieldOf = [&pairs](const char* box, bool target) {
        for (const TargetPair& p : pairs) {
            if (QLatin1String(box) == QLatin1String(target ? p.targetBox : p.ownBox))
                return target ? p.target : p.own;
        }
        ADD_FAILURE() << "no pair for " << box;
        return pairs.first().own;
    };
    if (own) {
        typed = {{"admRefID", "TYPED-REF", fieldOf("admRefID", false)}, {"ophhFr", "0130", fieldOf("ophhFr", false)}};
        if (!n.freq_assgn.isEmpty())  // its unit box shows M
            typed.append({"freq", "999", fieldOf("freq", false)});
        // (On T14 a coordinate typed into a zone alone also makes the area a circle.)
        if (n.geo.isSet && !isType(n, "T14"))
            typed.append({"deg", "012", fieldOf("deg", false)});
    } else {
        typed = {{"trgadmRefID", "TYPED-REF", fieldOf("trgadmRefID", true)},
                 {"trgOphhFr", "0130", fieldOf("trgOphhFr", true)}};
    }
    const QString before = QLatin1String(intentOption(n.intent));
    const QStringList others = own ? QStringList{"Int_Sup", "Int_Wdraw"}
                                   : QStringList{"Int_Mod", n.intent == u"SUPPRESS" ? "Int_Wdraw" : "Int_Sup"};
    for (const Typed& t : typed) {
        for (const QString& other : others) {
            for (const bool back : {false, true}) {
                const QStringList options = back ? QStringList{other, before} : QStringList{other};
                auto seen = std::make_shared<IntentSwitchSeen>();
                const QString value = QLatin1String(t.value);
                const NoticeField field = t.field;
                const bool frequency = QLatin1String(t.box) == u"freq";
                const QString intent = intentOf(options.last());
                Judge judge = [=](const Notice& was, const Notice& after, bool refused) {
                    QStringList wrong = seen->wrong;
                    if (refused)
                        wrong << QStringLiteral("refused, though every box holds a value it takes");
                    Notice expected = was;
                    field(expected) = frequency ? FrequencyText(value, QStringLiteral("M")) : value;
                    storedWithIntent(expected, intent, seen->provision);
                    Notice stored = after;
                    frequenciesAsNumbers(expected);
                    frequenciesAsNumbers(stored);
                    for (const QString& d : differences(stored, storedForm(expected)))
                        wrong << QStringLiteral("field ") + d;
                    return wrong;
                };
                out.append({QStringLiteral("type %1 in %2, choose %3").arg(value, QLatin1String(t.box), options.join(u", ")),
                            typeThenChoose(pairs, t.box, value, options, seen), judge});
            }
        }
    }
}

// --- A change of kind with the boxes filled or emptied, a noise temperature alone, sectors on a
// section that does not rotate -------------------------------------------------------------------

// Empties the boxes that hold text (a box takes the focus only while it is shown).
void emptyBoxes(QDialog& screen, const QStringList& boxes)
{
    for (const QString& name : boxes) {
        const auto* box = qobject_cast<QLineEdit*>(widget(screen, name));
        if (box && !box->text().isEmpty())
            retype(screen, name, QString());
    }
}

// Types a value into the list and presses Enter.
void appendTo(QDialog& screen, const QString& list, const QString& value)
{
    retype(screen, list, value);
    if (QWidget* w = widget(screen, list))
        QTest::keyClick(w, Qt::Key_Return);
}

// Another kind chosen: the stations the boxes showed give way, every other station stays (its
// place may change) and added, when given, joins them; or, where a refusal is expected, the
// choice is refused with a message and nothing changes.
Judge kindChanged(bool refusalExpected, const std::array<bool, kStationMax>& shown,
                  const std::optional<NtcStation>& added)
{
    if (refusalExpected)
        return refusing();
    return [shown, added](const Notice& before, const Notice& after, bool refused) {
        QStringList wrong;
        if (refused)
            wrong << QStringLiteral("refused, though the boxes of the kind shown were empty");
        NtcAntenna rest = before.ant[0];
        for (int k = 0; k < kStationMax; ++k) {
            if (shown[k])
                rest.stn[k] = NtcStation{};
        }
        if (!SectionHoldsData(rest) && !added) {
            // Nothing is left of the section: it goes, and the sections after it move up.
            for (const QString& d : differences(after, withoutFirstSection(before)))
                wrong << QStringLiteral("field ") + d;
            return wrong;
        }
        wrong << outsideTheStations(before, after);
        QList<NtcStation> remaining;
        for (const NtcStation& s : after.ant[0].stn) {
            if (s.isSet)
                remaining << s;
        }
        for (const NtcStation& s : rest.stn) {
            if (s.isSet && !remaining.removeOne(s))
                wrong << QStringLiteral("lost a %1 station").arg(s.geo.geo_type);
        }
        if (added && !remaining.removeOne(*added))
            wrong << QStringLiteral("the %1 station typed is not stored as typed").arg(added->geo.geo_type);
        for (const NtcStation& s : std::as_const(remaining))
            wrong << QStringLiteral("a %1 station appeared").arg(s.geo.geo_type);
        return wrong;
    };
}

// One box of a kind typed into, and the station the copy makes of it.
struct TypedBox {
    const char* geoType;
    const char* box;
    const char* value;
    QString& (*field)(NtcStation&);
};
const TypedBox kTypedBoxes[] = {
    {"POINT", "Rsite1", "TYPED RX", [](NtcStation& s) -> QString& { return s.geo.site_name; }},
    {"MULTIPOINT", "RDeg1", "007", [](NtcStation& s) -> QString& { return s.geo.pt[0].long_deg; }},
    {"CIRCLE", "Rradius", "30", [](NtcStation& s) -> QString& { return s.geo.radius; }},
    {"ZONE", "Rzone1", "QZ", [](NtcStation& s) -> QString& { return s.geo.zone_id; }},
};

const TypedBox& typedBoxOf(const char* geoType)
{
    return *std::find_if(std::begin(kTypedBoxes), std::end(kTypedBoxes),
                         [&](const TypedBox& t) { return QLatin1String(t.geoType) == QLatin1String(geoType); });
}

// Chooses the other kind, with the boxes of the kind shown as shown or emptied first, and the
// boxes of the kind chosen left empty or one of them typed. While the boxes of the kind shown
// hold anything the choice is refused; emptied, their stations go. On T11 the rows are shared
// by the two kinds, so rows typed after emptying still stand for the kind shown (the change
// needs an update in between), but for a site name, which only points have.
void addKindChangeActions(const Notice& n, int pick, QList<Action>& out)
{
    if (!editsSectionOf(n))
        return;
    const bool emptyFirst = pick % 2;
    const bool fill = pick / 2 % 2;
    const NtcAntenna& ant = n.ant[0];
    const QString how = QStringLiteral("%1, the new boxes %2")
                            .arg(emptyFirst ? u"the boxes shown emptied first" : u"the boxes shown as shown",
                                 fill ? u"typed into" : u"left empty");
    std::array<bool, kStationMax> shown{};
    QStringList shownBoxes;
    QStringList shownLists;  // emptied with Backspace on their one item
    QString option;
    const char* kindChosen = nullptr;
    bool showsSomething = false;
    bool refusedWhenEmptied = false;

    if (isType(n, "T11")) {
        const t11::SectionLayout layout = t11::LayoutOf(ant);
        if (layout.multipoint) {
            shown[0] = true;
            const NtcStation& mp = ant.stn[0];
            showsSomething = !mp.noise_temp.isEmpty()
                             || std::any_of(mp.geo.pt.cbegin(), mp.geo.pt.cend(), [](const NtcPoint& p) { return !coordsEmpty(p); });
            for (int row = 1; row < t11::kRows; ++row) {
                for (int c = 2; c < 10; ++c)
                    shownBoxes << t11::RowControl(t11::kRowColumns[c], row);
            }
            shownBoxes << QStringLiteral("noisTmp1");
            for (int c = 2; c < 10; ++c)
                shownLists << t11::RowControl(t11::kRowColumns[c], t11::kRows);
            option = QStringLiteral("Rpoint");
            kindChosen = "POINT";
        } else {
            // Emptying a row-6 station takes more than one Backspace: only rows 1 to 5 here.
            if (emptyFirst && !layout.sixthSlots.isEmpty())
                return;
            for (int r = 1; r < t11::kRows; ++r) {
                const int slot = layout.rowSlot[r - 1];
                if (slot < 0)
                    continue;
                shown[slot] = true;
                NtcStation stn = ant.stn[slot];  // rowEmpty reads through a reference
                showsSomething = showsSomething || !rowEmpty(stn);
                for (const char* stem : t11::kRowColumns)
                    shownBoxes << t11::RowControl(stem, r);
            }
            for (int slot : layout.sixthSlots) {
                shown[slot] = true;
                NtcStation stn = ant.stn[slot];
                showsSomething = showsSomething || !rowEmpty(stn);
            }
            option = QStringLiteral("multipt");
            kindChosen = "MULTIPOINT";
            refusedWhenEmptied = layout.rowSlot[0] >= 0;  // row 1 now holds a coordinate again
        }
    } else if (isType(n, "T12") || isType(n, "T13")) {
        const AreaOptions& options = isType(n, "T12") ? t12::Area() : t13::Area();
        const ShownArea area = AreaShown(ant, options);
        shown = area.shown;
        QStringList others;
        for (const char* o : {options.circle, options.zone, options.multipoint}) {
            if (o)
                others << QLatin1String(o);
        }
        if (area.kind != AreaKind::None) {
            shownBoxes = AreaBoxes(area.kind);
            const char* shownOption = area.kind == AreaKind::Circle ? options.circle
                                      : area.kind == AreaKind::Zone ? options.zone
                                                                    : options.multipoint;
            others.removeAll(QLatin1String(shownOption));
            for (int k = 0; k < kStationMax; ++k) {
                const NtcGeo& g = ant.stn[k].geo;
                showsSomething = showsSomething
                                 || (area.shown[k] && (!g.zone_id.isEmpty() || !g.radius.isEmpty()
                                                       || std::any_of(g.pt.cbegin(), g.pt.cend(),
                                                                      [](const NtcPoint& p) { return !coordsEmpty(p); })));
            }
        }
        option = others[(pick / 4) % others.size()];
        kindChosen = option == QLatin1String(options.circle) ? "CIRCLE"
                     : option == QLatin1String(options.zone) ? "ZONE"
                                                             : "MULTIPOINT";
    } else {
        return;
    }
    const TypedBox& typed = typedBoxOf(kindChosen);
    const QString box = QLatin1String(typed.box);
    const QString value = QLatin1String(typed.value);
    std::optional<NtcStation> added;
    if (fill) {
        added = areaStation(typed.geoType);
        typed.field(*added) = value;
    }
    const bool refusal = showsSomething && (!emptyFirst || (fill && refusedWhenEmptied));
    out.append({QStringLiteral("choose %1, %2").arg(option, how),
                [=](QDialog& s) {
                    if (emptyFirst) {
                        emptyBoxes(s, shownBoxes);
                        for (const QString& list : shownLists) {
                            if (auto* combo = qobject_cast<ListCombo*>(widget(s, list)); combo && combo->count() > 0)
                                removeItem(s, list, 0);
                        }
                    }
                    clickOn(s, option);
                    if (fill)
                        retype(s, box, value);
                },
                kindChanged(refusal, shown, added)});
}

// A noise temperature typed into a receiving row that shows no station: refused, since a
// receiving station needs a site name, a country or coordinates.
void addNoiseActions(const Notice& n, int pick, QList<Action>& out)
{
    if (!editsSectionOf(n) || !isType(n, "T11"))
        return;
    const t11::SectionLayout layout = t11::LayoutOf(n.ant[0]);
    if (layout.multipoint)
        return;
    QList<int> free;
    for (int r = 1; r < t11::kRows; ++r) {
        if (layout.rowSlot[r - 1] < 0)
            free << r;
    }
    if (!free.isEmpty() && pick % 2 == 0) {
        const QString box = t11::RowControl("noisTmp", free[pick / 2 % free.size()]);
        out.append({QStringLiteral("type 444 in %1").arg(box), [box](QDialog& s) { retype(s, box, QStringLiteral("444")); },
                    refusing()});
    } else {
        out.append({QStringLiteral("type 444 and Enter in noisTmp6"),
                    [](QDialog& s) { appendTo(s, QStringLiteral("noisTmp6"), QStringLiteral("444")); }, refusing()});
    }
}

// Sectors typed on a section that does not rotate: refused, since only a rotating antenna keeps
// sectors; with R typed in rot too they are stored.
void addSectorActions(const Notice& n, int pick, QList<Action>& out)
{
    if (!editsSectionOf(n) || !(isType(n, "T11") || isType(n, "T12")) || n.ant[0].is_rot == u"TRUE")
        return;
    const bool rotate = pick % 2;
    out.append({rotate ? QStringLiteral("type sectors 10-20 and R in rot") : QStringLiteral("type sectors 10-20"),
                [rotate](QDialog& s) {
                    appendTo(s, QStringLiteral("max_fr"), QStringLiteral("10"));
                    appendTo(s, QStringLiteral("max_to"), QStringLiteral("20"));
                    if (rotate)
                        retype(s, QStringLiteral("rot"), QStringLiteral("R"));
                },
                storingOrRefusing(rotate, [](Notice& m) {
                    NtcAntenna& a = m.ant[0];
                    a.is_rot = QStringLiteral("TRUE");
                    a.rot = {};
                    a.rot[0].isSet = true;
                    a.rot[0].azm_fr = QStringLiteral("10");
                    a.rot[0].azm_to = QStringLiteral("20");
                })});
}

// Whether a screen offers a kind of action at all.
bool offeredOn(Kind kind, const QString& type)
{
    switch (kind) {
    case Kind::Switch:
    case Kind::KindChange: return type != u"T14";
    case Kind::Noise: return type == u"T11";
    case Kind::Sectors: return type == u"T11" || type == u"T12";
    default: return true;
    }
}

QList<Action> actionsOf(const Notice& n, Kind kind, int pick)
{
    QList<Action> out;
    switch (kind) {
    case Kind::Edit:
    case Kind::Empty:
        addBoxActions(n, kind, out);
        break;
    case Kind::Remove:
    case Kind::Add:
        addListActions(n, kind, pick, out);
        break;
    case Kind::Switch:
        addSwitchActions(n, pick, out);
        break;
    case Kind::KindChange:
        addKindChangeActions(n, pick, out);
        break;
    case Kind::Noise:
        addNoiseActions(n, pick, out);
        break;
    case Kind::Sectors:
        addSectorActions(n, pick, out);
        break;
    case Kind::Intent:
        addIntentActions(n, out);
        break;
    }
    return out;
}

// --- The property ------------------------------------------------------------------------------

class EditingProperty : public GeneratedFileTest {
protected:
    // Updates every notice once untouched through its screen's procedures (no widgets), as a
    // visit to its screen would.
    void settleEveryNotice()
    {
        Scripted ui;
        OpenWS(gWS);
        ASSERT_TRUE(OpenDB(false, path, gDB));
        for (const qint32 key : std::as_const(gKeys)) {
            Notice n;
            ReadNtcFromDB(key, n, gDB);
            FormState form;
            CopyResult copied;
            Notice copy = n;
            if (isType(n, "T11")) {
                form = t11::DeclaredForm();
                copied = t11::Form().CopyScreen(form, copy, t11::Form().FillScreen(form, n));
            } else if (isType(n, "T12")) {
                form = t12::DeclaredForm();
                copied = t12::Form().CopyScreen(form, copy, t12::Form().FillScreen(form, n));
            } else if (isType(n, "T13")) {
                form = t13::DeclaredForm();
                copied = t13::Form().CopyScreen(form, copy, t13::Form().FillScreen(form, n));
            } else if (isType(n, "T14")) {
                form = t14::DeclaredForm();
                copied = t14::Form().CopyScreen(form, copy, t14::Form().FillScreen(form, n));
            } else {
                continue;
            }
            ASSERT_TRUE(copied.ok) << "notice " << key;
            gZarnoKey = key;
            ASSERT_TRUE(ReplaceNtcInDB(key, copy, gWS, gDB)) << "notice " << key;
        }
        CloseDB(gDB);
        CloseWS(gWS);
    }
};

TEST_F(EditingProperty, AnEditChangesWhatItNamesOrIsRefusedWithAMessage)
{
    ASSERT_NO_FATAL_FAILURE(generate(kGeneratedNotices, kGeneratedSeed));
    ASSERT_NO_FATAL_FAILURE(settleEveryNotice());
    const QList<qint32> file = gKeys;
    QStringList types;
    for (const qint32 key : file)
        types << StoredNotice(path, key).notice_typ;

    QStringList failures;
    QMap<QString, int> tried;  // "type: kind, stored|refused"
    // One screen per type steps through the notices of that type, each listed twice, so each
    // notice gets two actions; each action is tried on the notice as just read from the database.
    for (const char* type : {"T11", "T12", "T13", "T14"}) {
        QList<int> places;  // the notices' places in the file
        for (int pos = 0; pos < file.size(); ++pos) {
            if (types[pos] == QLatin1String(type))
                places << pos << pos;
        }
        gKeys.clear();
        for (const int pos : std::as_const(places))
            gKeys << file[pos];
        gKeyCount = int(gKeys.size());
        if (gKeys.isEmpty())
            continue;

        const auto act = [&](QDialog& screen, int i) {
            const int pos = places[i];
            const qint32 key = gKeys[i];
            const Notice before = StoredNotice(path, key);
            // The kinds in turn along the file, the second action two kinds on; a kind the notice
            // offers nothing for gives way to the next.
            const int turn = pos + (i % 2) * 2;
            const int pick = pos / int(std::size(kKinds));
            std::optional<Action> action;
            Kind kind = Kind::Edit;
            for (int k = 0; k < int(std::size(kKinds)) && !action; ++k) {
                kind = kKinds[(turn + k) % std::size(kKinds)];
                const QList<Action> offered = actionsOf(before, kind, pick);
                if (!offered.isEmpty())
                    action = offered[pick % offered.size()];
            }
            if (!action)
                return;
            ScriptedDialogs dialogs;
            QStringList shown;
            dialogs.onUnexpected = [&](const QString& what) {
                if (!what.startsWith(QLatin1String("message: ")))
                    shown << what;
            };
            {
                ScopedDialogs scope(dialogs);
                dialogs.answerMessage(MsgAnswer::Yes);  // the update question
                action->operate(screen);
                click(screen, "ButtonUpdate");
            }
            const QString question = QStringLiteral("Update No : %1 in the database? ").arg(key);
            for (const QString& m : dialogs.messages()) {
                if (m != question)
                    shown << m;
            }
            if (!dialogs.done())
                shown << QStringLiteral("the update question was never asked");
            const Notice after = StoredNotice(path, key);
            const bool refused = !shown.isEmpty();
            ++tried[QStringLiteral("%1: %2, %3").arg(QLatin1String(type), QLatin1String(kindName(kind)),
                                                     refused ? u"refused" : u"stored")];
            const QStringList wrong = action->judge(before, after, refused);
            if (!wrong.isEmpty()) {
                failures << QStringLiteral("notice %1 (%2 %3, key %4), %5%6:\n    %7")
                                .arg(pos + 1)
                                .arg(before.notice_typ, before.intent)
                                .arg(key)
                                .arg(action->what,
                                     refused ? QStringLiteral(" [messages: ") + shown.join(QStringLiteral("; ")) + u']'
                                             : QString(),
                                     wrong.join(QStringLiteral("\n    ")));
            }
        };

        ScriptedDialogs dialogs;
        dialogs.onUnexpected = [&](const QString& what) { failures << QStringLiteral("%1: %2").arg(QLatin1String(type), what); };
        ScopedDialogs scope(dialogs);
        gKeyPos = 0;
        gZarnoKey = gKeys[0];
        ReadNoticeForScreen(path, gZarnoKey, gNotice);
        dialogs.answerModal([&](QDialog& screen) {
            for (int i = 0; i < gKeys.size(); ++i) {
                if (i > 0)
                    click(screen, "ButtonNextNtc");
                if (gKeyPos != i || !screen.isVisible()) {
                    failures << QStringLiteral("%1: the screen did not step onto notice %2").arg(QLatin1String(type)).arg(places[i] + 1);
                    break;
                }
                act(screen, i);
            }
            click(screen, "ButtonCancel");
        });
        EXPECT_TRUE(RunNoticeScreens(QLatin1String(type), path, nullptr)) << type;
    }
    std::cout << "Actions tried:\n";
    for (auto it = tried.cbegin(); it != tried.cend(); ++it)
        std::cout << "  " << it.value() << " x " << qPrintable(it.key()) << "\n";
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " actions went wrong:\n" << qPrintable(failures.join(u'\n'));
    // Each kind of action was tried on every screen that has it.
    for (const char* type : {"T11", "T12", "T13", "T14"}) {
        for (const Kind kind : kKinds) {
            if (!offeredOn(kind, QLatin1String(type)))
                continue;
            const QString prefix = QStringLiteral("%1: %2").arg(QLatin1String(type), QLatin1String(kindName(kind)));
            const bool any = std::any_of(tried.keyBegin(), tried.keyEnd(), [&](const QString& k) { return k.startsWith(prefix); });
            EXPECT_TRUE(any) << qPrintable(prefix) << " was never tried";
        }
    }
}


// --- What the boxes show, what Update stores and what the corrected file sends ---------------
// Over the same generated file: the notices with a target, each opened as the grid opens it.

// The text of a box as the record holds it: a frequency through its unit box. A hidden box
// shows nothing.
QString storedFormOf(QDialog& s, const char* box, const char* unit)
{
    const QWidget* w = widget(s, QLatin1String(box));
    const QString text = w && w->isVisibleTo(&s) ? boxText(s, box) : QString();
    return unit && !text.isEmpty() ? FrequencyText(text, boxText(s, unit)).trimmed() : text;
}

// A box shown and a field stored hold the same value (frequencies as numbers).
bool sameValue(const QString& shown, const QString& stored, bool frequency)
{
    if (!frequency || shown.isEmpty() || stored.isEmpty())
        return shown == stored;
    return shown.toDouble() == stored.toDouble();
}

// What the own and target boxes of every pair show (T14: its radius too), as the record holds it.
struct ShownPairs {
    QList<TargetPair> pairs;
    QHash<QString, QString> values;  // box -> value
};

ShownPairs shownPairs(QDialog& s, const Notice& n)
{
    ShownPairs out{pairsOf(n), {}};
    for (const TargetPair& p : std::as_const(out.pairs)) {
        out.values.insert(QLatin1String(p.ownBox), storedFormOf(s, p.ownBox, p.ownUnit));
        out.values.insert(QLatin1String(p.targetBox), storedFormOf(s, p.targetBox, p.targetUnit));
    }
    if (isType(n, "T14"))
        out.values.insert(QStringLiteral("radius"), boxText(s, "radius"));
    return out;
}

// The notice as its boxes show it: the stored notice with every pair's fields as its boxes
// show them (a frequency keeps the stored text of the same number).
Notice asShown(const ShownPairs& shown, Notice n)
{
    const auto put = [&](const char* box, QString& field, bool frequency) {
        const QString value = shown.values.value(QLatin1String(box));
        if (!sameValue(value, field, frequency))
            field = value;
    };
    for (const TargetPair& p : shown.pairs) {
        put(p.ownBox, p.own(n), p.ownUnit != nullptr);
        put(p.targetBox, p.target(n), p.targetUnit != nullptr);
    }
    if (shown.values.contains(QStringLiteral("radius")))
        put("radius", n.geo.radius, false);
    return n;
}

// The boxes that show another value than the notice stored.
QStringList shownButNotStored(const ShownPairs& shown, const Notice& stored)
{
    QStringList wrong;
    const Notice expected = asShown(shown, stored);
    for (const QString& d : noticeDiff(expected, stored))
        wrong << QStringLiteral("%1 shows what is not stored").arg(d);
    return wrong;
}

// The notice's block in the corrected file written from the working database.
QString correctedBlock(const QString& path, const QString& dir, qint32 key)
{
    const QString upd = dir + QStringLiteral("/one.upd");
    QString db;
    EXPECT_TRUE(OpenDB(true, path, db));
    Notice record;
    const WriteOutcome out = WriteNtcFile(upd, db, {key}, 1, QDateTime(QDate(2025, 3, 8), QTime(9, 0)), record);
    CloseDB(db);
    EXPECT_TRUE(out.ok) << qPrintable(out.error);
    QFile file(upd);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = DecodeWindows1252(file.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("<NOTICE>"));
    const QString end = QStringLiteral("</NOTICE>\r\n");
    const qsizetype to = text.indexOf(end, from);
    return from < 0 || to < 0 ? QString() : text.mid(from, to + end.size() - from);
}

// The notice read back from the corrected file, as a receiver of the file reads it.
Notice sentNotice(const QString& path, const QString& dir, qint32 key)
{
    const QString upd = dir + QStringLiteral("/one.upd");
    correctedBlock(path, dir, key);
    QFile file(upd);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    NoticeReader reader;
    Notice n;
    reader.openBytes(n, file.readAll());
    EXPECT_EQ(reader.readNotice(n).status, NoticeRead::Status::Complete);
    return n;
}

class EditingPropertyOfTargets : public EditingProperty {
protected:
    void SetUp() override
    {
        EditingProperty::SetUp();
        ASSERT_NO_FATAL_FAILURE(generate(kGeneratedNotices, kGeneratedSeed));
        ASSERT_NO_FATAL_FAILURE(settleEveryNotice());
    }

    // The places in the generated file of the notices whose intent is one of intents.
    QList<int> placesOf(const QStringList& intents)
    {
        QList<int> out;
        for (int pos = 0; pos < gKeys.size(); ++pos) {
            if (intents.contains(StoredNotice(path, gKeys[pos]).intent))
                out << pos;
        }
        return out;
    }

    // Opens the notice, runs the script, clicks Update; what the pair boxes showed before and
    // after Update, and the messages shown.
    struct Visit {
        ShownPairs before, after;
        QStringList messages;
    };
    Visit visitAndUpdate(int pos, const Notice& n, const std::function<void(QDialog&)>& script)
    {
        Visit v;
        v.messages = visit(pos, [&](QDialog& s) {
            script(s);
            v.before = shownPairs(s, n);
            click(s, "ButtonUpdate");
            v.after = shownPairs(s, n);
            click(s, "ButtonCancel");
        });
        return v;
    }

    // The boxes showed what Update stored (before Update too, unless the Update fills boxes
    // left empty), and the corrected file's block is the block of the notice as the boxes show
    // it.
    QStringList judge(const QString& what, int pos, const Notice& was, const Visit& v, bool before)
    {
        const qint32 key = gKeys[pos];
        const Notice stored = StoredNotice(path, key);
        QStringList wrong;
        if (!v.messages.isEmpty())
            wrong << QStringLiteral("messages: ") + v.messages.join(QStringLiteral("; "));
        if (before) {
            for (const QString& d : shownButNotStored(v.before, stored))
                wrong << QStringLiteral("before Update, ") + d;
        }
        for (const QString& d : shownButNotStored(v.after, stored))
            wrong << QStringLiteral("after Update, ") + d;
        const QString block = correctedBlock(path, dir->path(), key);
        const QString shown = ElectNotice(asShown(v.after, stored));
        if (block != shown)
            wrong << QStringLiteral("the corrected file sends what the boxes do not show:\n%1\nwhere they show\n%2").arg(block, shown);
        if (wrong.isEmpty())
            return {};
        return {QStringLiteral("notice %1 (%2 %3), %4:\n    %5")
                    .arg(pos + 1)
                    .arg(was.notice_typ, was.intent, what, wrong.join(QStringLiteral("\n    ")))};
    }
};

// A SUPPRESS or WITHDRAW notice given Mod or Add: its own boxes show what the notice holds,
// which is what Update stores and the corrected file then sends, box by box, as for a MODIFY
// notice opened so.
TEST_F(EditingPropertyOfTargets, ASuppressOrWithdrawNoticeGivenModOrAddShowsWhatIsStoredAndSent)
{
    const QList<int> places = placesOf({QStringLiteral("SUPPRESS"), QStringLiteral("WITHDRAW")});
    QStringList failures;
    QMap<QString, int> tried;
    for (const int pos : places) {
        const Notice n = StoredNotice(path, gKeys[pos]);
        const char* option = tried.value(n.notice_typ + QStringLiteral(" Int_Mod")) > tried.value(n.notice_typ + QStringLiteral(" Int_Add"))
                                 ? "Int_Add"
                                 : "Int_Mod";
        ++tried[n.notice_typ + u' ' + QLatin1String(option)];
        const Visit v = visitAndUpdate(pos, n, [&](QDialog& s) { clickOn(s, QLatin1String(option)); });
        failures << judge(QStringLiteral("%1 chosen").arg(QLatin1String(option)), pos, n, v, true);
    }
    for (const char* type : {"T11", "T12", "T13", "T14"}) {
        for (const char* option : {"Int_Mod", "Int_Add"})
            EXPECT_GT(tried.value(QStringLiteral("%1 %2").arg(QLatin1String(type), QLatin1String(option))), 0) << type << " " << option;
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " notices:\n" << qPrintable(failures.join(u'\n'));
}

// The target boxes of a notice with a target emptied, then Update: each target field keeps a
// value (its own field's), and each box shows it once Update has stored it.
TEST_F(EditingPropertyOfTargets, TargetBoxesEmptiedShowWhatUpdateStoredInThem)
{
    const QList<int> places =
        placesOf({QStringLiteral("MODIFY"), QStringLiteral("SUPPRESS"), QStringLiteral("WITHDRAW")});
    QStringList failures;
    QMap<QString, int> tried;
    for (const int pos : places) {
        const Notice n = StoredNotice(path, gKeys[pos]);
        ++tried[n.notice_typ + u' ' + n.intent];
        const Visit v = visitAndUpdate(pos, n, [&](QDialog& s) {
            for (const TargetPair& p : pairsOf(n)) {
                if (!boxText(s, p.targetBox).isEmpty())
                    retype(s, QLatin1String(p.targetBox), QString());
            }
        });
        // Update gives an emptied target box the own value: the box shows it once stored.
        failures << judge(QStringLiteral("the target boxes emptied"), pos, n, v, false);
    }
    for (const char* type : {"T11", "T12", "T13", "T14"}) {
        for (const char* intent : {"SUPPRESS", "WITHDRAW"})
            EXPECT_GT(tried.value(QStringLiteral("%1 %2").arg(QLatin1String(type), QLatin1String(intent))), 0) << type << " " << intent;
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " notices:\n" << qPrintable(failures.join(u'\n'));
}

// On a SUPPRESS or WITHDRAW notice, which the corrected file writes as its target, only the
// boxes the file carries take typing: the target boxes and the administration (and of the
// options, the intent and the provision). Every box that takes typing is typed into, Update
// stores it, and the corrected file read back holds each value typed.
TEST_F(EditingPropertyOfTargets, EveryBoxASuppressOrWithdrawNoticeTakesReachesTheCorrectedFile)
{
    // A value each box takes, and where the file read back holds it.
    using Field = QString (*)(const Notice&);
    const QHash<QString, std::pair<QString, Field>> sent = {
        {"nAdm", {"QZA", [](const Notice& n) { return n.adm; }}},
        {"trgadmRefID", {"TYPED-REF", [](const Notice& n) { return n.trg.trg_adm_ref_id; }}},
        {"trgFreq", {"123.5", [](const Notice& n) { return NumberText(n.trg.trg_freq_assgn.toDouble()).trimmed(); }}},
        {"Unit", {"M", [](const Notice&) { return QStringLiteral("M"); }}},
        {"trgStnCls", {"FC", [](const Notice& n) { return n.trg.trg_stn_cls; }}},
        {"trgEmi", {"16K0F", [](const Notice& n) { return n.trg.trg_emi_cls; }}},
        {"trgBdwdth", {"16K0", [](const Notice& n) { return n.trg.trg_bdwdth_cde; }}},
        {"trgOpCls", {"B", [](const Notice& n) { return n.trg.trg_op_cls; }}},
        {"trgOphhFr", {"0130", [](const Notice& n) { return n.trg.trg_op_hh_fr; }}},
        {"trgOphhTo", {"2200", [](const Notice& n) { return n.trg.trg_op_hh_to; }}},
        {"trgZoneID", {"QZ", [](const Notice& n) { return n.trg.trg_zone_id; }}},
        {"trgDeg", {"012", [](const Notice& n) { return n.trg.trg_long_deg; }}},
        {"trgMin", {"34", [](const Notice& n) { return n.trg.trg_long_min; }}},
        {"trgsec", {"56", [](const Notice& n) { return n.trg.trg_long_sec; }}},
        {"EW", {"E", [](const Notice& n) { return n.trg.trg_long_ew; }}},
        {"trgLdeg", {"45", [](const Notice& n) { return n.trg.trg_lat_deg; }}},
        {"trgLMin", {"12", [](const Notice& n) { return n.trg.trg_lat_min; }}},
        {"trgLsec", {"30", [](const Notice& n) { return n.trg.trg_lat_sec; }}},
        {"NS", {"N", [](const Notice& n) { return n.trg.trg_lat_ns; }}},
    };
    // Boxes that take typing on every notice and refuse it on Update (no field stands behind).
    const QStringList refusedEverywhere = {QLatin1String(kMaxPowerBox)};
    const QList<int> places = placesOf({QStringLiteral("SUPPRESS"), QStringLiteral("WITHDRAW")});
    QStringList failures;
    QMap<QString, int> tried;
    for (const int pos : places) {
        const Notice n = StoredNotice(path, gKeys[pos]);
        ++tried[n.notice_typ];
        QStringList typed;
        QStringList wrong = visit(pos, [&](QDialog& s) {
            QStringList open;
            // The options but the intent and provision (which the file carries) take no click.
            QStringList carried = {"Int_Add", "Int_Mod", "Int_Sup", "Int_Wdraw"};
            for (const ProvisionOption& o : formOf(n).provisions)
                carried << QLatin1String(o.option);
            for (const char* o : formOf(n).fixedOptions)
                carried << QLatin1String(o);  // chosen whatever the notice holds
            for (const QRadioButton* b : s.findChildren<QRadioButton*>()) {
                if (b->isEnabled() && b->isVisibleTo(&s) && !carried.contains(b->objectName()))
                    failures << QStringLiteral("notice %1 (%2 %3): %4 takes a choice the corrected file does not carry")
                                    .arg(pos + 1)
                                    .arg(n.notice_typ, n.intent, b->objectName());
            }
            for (QWidget* w : s.findChildren<QWidget*>()) {
                const auto* edit = qobject_cast<QLineEdit*>(w);
                const auto* lines = qobject_cast<QPlainTextEdit*>(w);
                const bool box = (edit && !edit->isReadOnly() && !qobject_cast<QComboBox*>(w->parentWidget()))
                                 || (lines && !lines->isReadOnly()) || qobject_cast<QComboBox*>(w);
                if (box && w->isEnabled() && w->isVisibleTo(&s) && w->focusPolicy() != Qt::NoFocus
                    && !refusedEverywhere.contains(w->objectName()))
                    open << w->objectName();
            }
            open.sort();
            // The frequency before its unit, which is checked against it.
            if (open.contains(QStringLiteral("Unit")) && open.contains(QStringLiteral("trgFreq")))
                open.move(open.indexOf(QStringLiteral("Unit")), open.size() - 1);
            for (const QString& box : std::as_const(open)) {
                if (!sent.contains(box)) {
                    failures << QStringLiteral("notice %1 (%2 %3): %4 takes typing the corrected file does not carry")
                                    .arg(pos + 1)
                                    .arg(n.notice_typ, n.intent, box);
                    continue;
                }
                retype(s, box, sent.value(box).first);
                typed << box;
            }
            click(s, "ButtonUpdate");
            click(s, "ButtonCancel");
        });
        if (!typed.contains(QStringLiteral("trgFreq")) || !typed.contains(QStringLiteral("nAdm")))
            wrong << QStringLiteral("the target frequency or the administration took no typing");
        const Notice file = sentNotice(path, dir->path(), gKeys[pos]);
        for (const QString& box : std::as_const(typed)) {
            const auto& [value, field] = sent.value(box);
            if (field(file) != value)
                wrong << QStringLiteral("%1 typed %2, the file sends \"%3\"").arg(box, value, field(file));
        }
        if (!wrong.isEmpty())
            failures << QStringLiteral("notice %1 (%2 %3):\n    %4")
                            .arg(pos + 1)
                            .arg(n.notice_typ, n.intent, wrong.join(QStringLiteral("\n    ")));
    }
    for (const char* type : {"T11", "T12", "T13", "T14"})
        EXPECT_GT(tried.value(QLatin1String(type)), 0) << type;
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failures:\n" << qPrintable(failures.join(u'\n'));
}

} // namespace
} // namespace kn::test
