/*
 * Checks that ShowReceivingKind and ShowTargetFields, given only a screen type, hide or show box
 * groups on the forms built here according to the option selected. state takes a snapshot of each
 * named control's hidden flag and line-edit text. expectOnly compares a later snapshot with an
 * earlier one in which only the listed groups' visibility is changed, so any other hide, show or
 * text change fails. Each test restores the boxes by selecting another option or clearing the
 * choice.
 */
#include "fieldchecks/sections.h"
#include "screen_forms.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMap>

using namespace kn;
using namespace kn::test;

namespace {

// Hidden state and text of every named control of the form.
QMap<QString, QPair<bool, QString>> state(QDialog& d)
{
    QMap<QString, QPair<bool, QString>> out;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        // Unnamed widgets are skipped because the snapshot is keyed by object name.
        if (w->objectName().isEmpty())
            continue;
        auto* e = qobject_cast<QLineEdit*>(w);
        // Controls other than line edits record an empty text, so only their hidden flags are
        // compared.
        out[w->objectName()] = {w->isHidden(), e ? e->text() : QString()};
    }
    return out;
}

// Checks that the named boxes have the given visibility and that nothing else changed.
void expectOnly(ScreenForm& form, const QMap<QString, QPair<bool, QString>>& before,
                const QList<QPair<QStringList, bool>>& groups, const char* what)
{
    // Starting from the earlier snapshot makes every control not listed in groups expected to be
    // unchanged.
    QMap<QString, QPair<bool, QString>> expected = before;
    for (const auto& [names, shown] : groups)
        for (const QString& n : names)
            expected[n].first = !shown;
    const auto after = state(form.dialog());
    // Only keys of the expected map are compared. A control missing afterwards reads as a default
    // pair (shown, no text) and fails unless that was its state before.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << what << ": " << it.key().toStdString();
}

// Each own box an update fills from a target box, with that box.
QList<QPair<QString, QString>> OwnBoxesFromTarget()
{
    // Pairs of own box and target box. On a real screen with SUPPRESS or WITHDRAW chosen, the own
    // box shows the target box's text, e.g. freq shows trgFreq's text.
    return {{"admRefID", "trgadmRefID"}, {"freq", "trgFreq"}, {"Units1", "Unit"},   {"stnCls", "trgStnCls"},
            {"emi", "trgEmi"},           {"bdwdth", "trgBdwdth"}, {"clsOp", "trgOpCls"}, {"ophhFr", "trgOphhFr"},
            {"ophhTo", "trgOphhTo"},     {"deg", "trgDeg"},     {"min", "trgMin"},     {"sec", "trgsec"},
            {"EW1", "EW"},               {"Ldeg", "trgLdeg"},   {"LMin", "trgLMin"},   {"Lsec", "trgLsec"},
            {"NS1", "NS"},               {"zoneID", "trgZoneID"}};
}

} // namespace

TEST(ShowReceivingKind, T11MultipointHidesTheRowSiteBoxesAndPointShowsThemAgain)
{
    EXPECT_EQ(T11SiteRowBoxes().size(), 17);
    for (const ScreenKind& kind : KindsOf("T11")) {
        SCOPED_TRACE(kind.name());
        ScreenForm t11(kind);
        // Rpoint comes first so that the snapshot holds the row boxes shown, as the loop below
        // asserts.
        t11.select("Rpoint");
        ShowReceivingKind("T11");
        auto before = state(t11.dialog());
        for (const QString& n : T11SiteRowBoxes() + T11RowCoordinateBoxes() + QStringList{"noisTmp1"})
            EXPECT_FALSE(t11.control(n)->isHidden()) << n.toStdString();

        t11.select("multipt");
        ShowReceivingKind("T11");
        // multipt hides the 17 site row boxes only. The row coordinate boxes and noisTmp1 stay
        // shown.
        expectOnly(t11, before, {{T11SiteRowBoxes(), false}}, "multipt");

        t11.select("Rpoint");
        ShowReceivingKind("T11");
        expectOnly(t11, before, {}, "Rpoint shows them with their texts");

        t11.select("multipt");
        ShowReceivingKind("T11");
        // With no option selected, the boxes are shown again.
        t11.clearChoice("multipt");
        ShowReceivingKind("T11");
        expectOnly(t11, before, {}, "no option shows them");
    }
}

TEST(ShowReceivingKind, T12ShowsOnlyTheGroupOfTheSelectedKind)
{
    const struct {
        const char* option;
        bool zones, circle, points;
    } cases[] = {
        {"zone", true, false, false},
        {"multipt", false, false, true},
        {"Rcircle", false, true, false},
    };
    for (const auto& c : cases) {
        // A new form for each case, so no earlier selection carries over.
        ScreenForm t12("T12");
        const auto before = state(t12.dialog());
        t12.select(c.option);
        ShowReceivingKind("T12");
        // Each option shows its own group and hides the other two.
        expectOnly(t12, before, {{ZoneBoxes(), c.zones}, {CircleBoxes(), c.circle}, {T12PointBoxes(), c.points}},
                   c.option);
    }

    // No option selected: every kind's boxes are shown again, whatever was chosen before.
    ScreenForm t12("T12");
    const auto before = state(t12.dialog());
    t12.select("multipt");
    ShowReceivingKind("T12");
    t12.clearChoice("multipt");
    ShowReceivingKind("T12");
    // Unlike T13 below, T12 with no option shows all three groups.
    expectOnly(t12, before, {{ZoneBoxes(), true}, {CircleBoxes(), true}, {T12PointBoxes(), true}},
               "no option selected");
}

TEST(ShowReceivingKind, T13CircleOrZones)
{
    ScreenForm t13("T13");
    const auto before = state(t13.dialog());
    t13.select("Tcircle");
    ShowReceivingKind("T13");
    expectOnly(t13, before, {{ZoneBoxes(), false}, {CircleBoxes(), true}}, "Tcircle");
    // Labels are in no group and stay shown.
    EXPECT_EQ(t13.control("LblSectionHeading")->isHidden(), false) << "labels stay";

    t13.select("zone");
    ShowReceivingKind("T13");
    expectOnly(t13, before, {{ZoneBoxes(), true}, {CircleBoxes(), false}}, "zone");

    t13.select("Tcircle");
    ShowReceivingKind("T13");
    t13.clearChoice("Tcircle");
    ShowReceivingKind("T13");
    // With no option, T13 falls back to the zone layout: zones shown, circle hidden.
    expectOnly(t13, before, {{ZoneBoxes(), true}, {CircleBoxes(), false}}, "none");
}

TEST(ShowReceivingKind, OtherTypesChangeNothing)
{
    for (const ScreenKind& kind : KindsOf("T11")) {
        SCOPED_TRACE(kind.name());
        ScreenForm t11(kind), t12("T12"), t13("T13"), t14("T14");
        t11.select("multipt");
        t12.select("zone");
        t13.select("Tcircle");
        // Every form has an option selected that would change it if its type were acted on.
        ScreenForm* all[] = {&t11, &t12, &t13, &t14};
        QList<QMap<QString, QPair<bool, QString>>> before;
        for (ScreenForm* f : all)
            before << state(f->dialog());
        // Type names must match exactly, so lower case, an unknown type and "" do nothing. T14 has
        // no receiving kinds to show.
        for (const char* type : {"T14", "t11", "t12", "T15", ""})
            ShowReceivingKind(type);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(state(all[i]->dialog()), before[i]) << i;
    }
}

TEST(ShowTargetFields, AnAddNoticeHidesTheTargetBoxesOfItsScreen)
{
    // Sizes of the target box lists. The loop checks TargetBoxesOf returns exactly this many for
    // each type.
    const QMap<QString, int> sizes{{"T11", 17}, {"T12", 16}, {"T13", 16}, {"T14", 17}};
    for (const ScreenKind& kind : ScreenKinds()) {
        SCOPED_TRACE(kind.name());
        const QString& type = kind.type;
        ScreenForm form(kind);
        const QStringList target = TargetBoxesOf(type);
        EXPECT_EQ(target.size(), sizes[type]);
        const auto before = state(form.dialog());

        form.select("Int_Add");
        ShowTargetFields(type);
        expectOnly(form, before, {{target, false}}, "Int_Add");

        for (const char* other : {"Int_Mod", "Int_Sup", "Int_Wdraw"}) {
            form.select("Int_Add");
            ShowTargetFields(type);
            form.select(other);
            ShowTargetFields(type);
            // Shown again, with their texts; on a real screen the own boxes an update fills
            // from the target show the target's texts while SUPPRESS or WITHDRAW is chosen.
            auto expected = before;
            // Int_Mod restores the texts unchanged. On a screen that is not real, no type copies
            // target texts.
            if (kind.real && QByteArray(other) != "Int_Mod") {
                for (const auto& [own, target] : OwnBoxesFromTarget()) {
                    // Only pairs whose two boxes both exist on this form are expected to copy.
                    if (before.contains(own) && before.contains(target))
                        expected[own].second = before.value(target).second;
                }
            }
            expectOnly(form, expected, {}, other);
        }

        form.select("Int_Add");
        ShowTargetFields(type);
        form.clearChoice("Int_Add");
        ShowTargetFields(type);
        expectOnly(form, before, {}, "no intent");
    }
}

TEST(ShowTargetFields, ActsOnlyOnTheScreenNamedExactly)
{
    for (const ScreenKind& kind : KindsOf("T11")) {
        SCOPED_TRACE(kind.name());
        ScreenForm t11(kind), t14("T14");
        t11.select("Int_Add");
        t14.select("Int_Add");
        const auto before11 = state(t11.dialog());
        const auto before14 = state(t14.dialog());
        // No T12 form exists here, so "T12" must leave both forms alone too.
        for (const char* type : {"t11", "T15", "", "T12"})
            ShowTargetFields(type);
        EXPECT_EQ(state(t11.dialog()), before11);
        EXPECT_EQ(state(t14.dialog()), before14);
        ShowTargetFields("T14");
        expectOnly(t14, before14, {{TargetBoxesOf("T14"), false}}, "T14");
        // Acting on T14 leaves the T11 form as it was.
        EXPECT_EQ(state(t11.dialog()), before11);
    }
}

// A screen calls the routine from its options' toggled handlers, so a selection made by code
// (as when a notice is filled in) moves the sections too.
TEST(ShowTargetFields, FollowsAnOptionSetFromCode)
{
    ScreenForm t12("T12");
    for (const char* o : {"Int_Add", "Int_Mod", "Int_Sup", "Int_Wdraw"})
        QObject::connect(t12.option(o), &QAbstractButton::toggled, [] { ShowTargetFields("T12"); });
    t12.option("Int_Add")->setChecked(true);
    EXPECT_TRUE(t12.control("trgFreq")->isHidden());
    t12.option("Int_Sup")->setChecked(true);
    EXPECT_FALSE(t12.control("trgFreq")->isHidden());
    // Shown again, the box keeps the text it had.
    EXPECT_EQ(qobject_cast<QLineEdit*>(t12.control("trgFreq"))->text(), "text trgFreq");
}
