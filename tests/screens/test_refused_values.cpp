// A value its box refuses never reaches the store, whatever way the operator leaves the box: an
// intent, the kind of area, a section step either way, Update, Print or Close. On each screen,
// every box with a check of its own that the sample notice lets the operator type in is given a
// value its check refuses and left that way; then Update is tried. The notice stored stays as it
// was and the refusal is told once as the box is left; doing what the last message says (Mod
// where the intent closed the box, the box corrected, the intent of before again) stores the
// notice. The same holds for a refused value the notice's file brought, once the operator has
// stored another or stands in another section; and where an option hides or closes the box
// refused as it is left, that refusal already says how to reach it.

#include "database/notice_db.h"
#include "every_screen.h"
#include "fieldchecks/messages.h"
#include "fieldchecks/screen_registry.h"
#include "records/globals.h"
#include "screen_fixture.h"
#include "screen_test_support.h"
#include "screens/common/field_rules.h"
#include "screens/t11/t11_checks.h"
#include "screens/t12/t12_checks.h"
#include "screens/t13/t13_checks.h"
#include "screens/t14/t14_checks.h"
#include "support/case_name.h"
#include "t11_samples.h"
#include "test_t12_samples.h"
#include "test_t13_samples.h"
#include "test_t14_samples.h"

#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <ostream>

namespace kn::test {
namespace {

// The operator answers every question Yes and every box OK; what was shown is kept.
class Operator final : public Dialogs {
public:
    MsgAnswer message(const QString&, const QString& text, MsgIcon, MsgButtons buttons) override
    {
        shown << text;
        return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
    }
    void beep() override {}
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override { return {}; }
    int execModal(QDialog&) override { return 0; }
    void showModeless(QDialog&) override {}
    std::unique_ptr<BusyGuard> busy() override { return std::make_unique<BusyGuard>(); }
    bool printWidget(QWidget&) override
    {
        ++printed;
        return true;
    }

    QStringList shown;
    int printed = 0;
};

// The messages a check shows for a text, without showing them.
QStringList RefusalOf(const DepartureCheck& check, const QString& text, const CheckContext& context)
{
    Operator silent;
    ScopedDialogs scope(silent);
    return RunDeparture(check, text, context).passed ? QStringList{} : silent.shown;
}

enum class Route { Intent, AreaKind, NextSection, PrevSection, Update, Print, Close };

struct ScreenOf {
    const char* type;
    Notice (*sample)();
    const QHash<QString, DepartureCheck>& (*checks)();
    QStringList areaOptions;  // the options of the kind of area (none: the boxes tell it)
};

const ScreenOf kScreens[] = {
    {"T11", [] { return sampleT11(); }, &t11::BoxChecks, {QStringLiteral("Rpoint"), QStringLiteral("multipt")}},
    {"T12", [] { return t12samples::sampleT12(); }, &t12::BoxChecks,
     {QStringLiteral("Rcircle"), QStringLiteral("zone"), QStringLiteral("multipt")}},
    {"T13", [] { return sampleT13(); }, &t13::BoxChecks, {QStringLiteral("Tcircle"), QStringLiteral("zone")}},
    {"T14", [] { return sampleT14(); }, &t14::BoxChecks, {}},
};

struct RouteCase {
    const ScreenOf* screen;
    Route route;
    const char* name;
};

void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.screen->type << '_' << c.name;
}

QList<RouteCase> AllRoutes()
{
    const std::pair<Route, const char*> routes[] = {
        {Route::Intent, "Intent"}, {Route::AreaKind, "AreaKind"}, {Route::NextSection, "NextSection"},
        {Route::PrevSection, "PrevSection"}, {Route::Update, "Update"}, {Route::Print, "Print"},
        {Route::Close, "Close"}};
    QList<RouteCase> out;
    for (const ScreenOf& s : kScreens) {
        for (const auto& [route, name] : routes) {
            if (route != Route::AreaKind || !s.areaOptions.isEmpty())
                out.append({&s, route, name});
        }
    }
    return out;
}

// A refused value is looked for among these, in order, as the box takes them when typed.
const char* const kRefusable[] = {"abc", "99", "13", "2501", "F1", "9999", "1"};

class RefusedValues : public ScreenTestBase, public ::testing::WithParamInterface<RouteCase> {
protected:
    void SetUp() override
    {
        ScreenTestBase::SetUp();
        RegisterEveryScreen();
        store({GetParam().screen->sample()});
        key = gKeys[0];
    }

    const ScreenOf& of() const { return *GetParam().screen; }

    // The notice opened from the grid; its second antenna section shown for a step back.
    void openNotice()
    {
        const ScreenFactory factory = ScreenFactoryFor(QLatin1String(of().type));
        ASSERT_TRUE(factory);
        op.shown.clear();
        ScopedDialogs scope(op);
        openOn(0, [&] { return factory(nullptr); });
        if (GetParam().route == Route::PrevSection && stored(key).ant[1].isSet)
            click("ButtonNextAnt");
        ASSERT_TRUE(op.shown.isEmpty()) << qPrintable(op.shown.join(u'|'));
    }

    bool typable(const char* box) const
    {
        QWidget* b = screen->findChild<QWidget*>(QLatin1String(box));
        return b && b->isEnabled() && b->isVisibleTo(screen.get()) && (b->focusPolicy() & Qt::ClickFocus);
    }

    CheckContext context() const
    {
        CheckContext c;
        const auto* multipoint = screen->findChild<QRadioButton*>(QStringLiteral("multipt"));
        c.multipoint = of().type == QLatin1String("T11") && multipoint && multipoint->isChecked();
        return c;
    }

    // Types into the box a value its check refuses, as the box takes it; false when no value of
    // the list is refused (the box is left as it was).
    bool typeRefused(const char* box, const DepartureCheck& check, const QString& shown)
    {
        for (const char* value : kRefusable) {
            retype(box, QLatin1String(value));
            if (!RefusalOf(check, text(box), context()).isEmpty())
                return true;
        }
        retype(box, shown);
        return false;
    }

    QString checkedAreaOption() const
    {
        for (const QString& o : of().areaOptions) {
            if (const auto* b = screen->findChild<QRadioButton*>(o); b && b->isChecked())
                return o;
        }
        return {};
    }

    QString otherAreaOption() const
    {
        for (const QString& o : of().areaOptions) {
            const auto* b = screen->findChild<QRadioButton*>(o);
            if (b && !b->isChecked() && b->isEnabled() && b->isVisibleTo(screen.get()))
                return o;
        }
        return {};
    }

    // The box is left the route's way.
    void leave(Route route, const QString& otherArea)
    {
        switch (route) {
        case Route::Intent: click("Int_Wdraw"); break;
        case Route::AreaKind: click(qPrintable(otherArea)); break;
        case Route::NextSection:
            ASSERT_TRUE(w("ButtonNextAnt")->isEnabled());
            click("ButtonNextAnt");
            break;
        case Route::PrevSection:
            ASSERT_TRUE(w("ButtonPrevAnt")->isEnabled());
            click("ButtonPrevAnt");
            break;
        case Route::Update: click("ButtonUpdate"); break;
        case Route::Print: click("ButtonPrint"); break;
        case Route::Close: click("ButtonCancel"); break;
        }
    }

    QString question() const { return UpdateQuestion(key); }

    FixedToday today;
    Operator op;
    qint32 key = 0;
};

TEST_P(RefusedValues, NeverReachTheStoreAndTheMessageLeadsToAStoredNotice)
{
    const Route route = GetParam().route;
    QStringList boxes = of().checks().keys();
    boxes.sort();
    int tried = 0;
    for (const QString& name : std::as_const(boxes)) {
        const QByteArray box = name.toLatin1();
        // Each box on the notice as stored, whatever the box before left behind.
        screen.reset();
        openNotice();
        // A box of the antenna part on the first section that shows it.
        while (!typable(box.constData()) && w<QPushButton>("ButtonNextAnt")->isEnabled())
            click("ButtonNextAnt");
        if (!typable(box.constData()))
            continue;
        // A section step the notice has no room for leaves nothing.
        if ((route == Route::PrevSection && !w<QPushButton>("ButtonPrevAnt")->isEnabled())
            || (route == Route::NextSection && !w<QPushButton>("ButtonNextAnt")->isEnabled()))
            continue;
        const QString otherArea = otherAreaOption();
        if (route == Route::AreaKind && otherArea.isEmpty())
            continue;
        ScopedDialogs scope(op);
        const Notice before = stored(key);
        const QString shown = text(box.constData());
        const QString area = checkedAreaOption();
        if (!typeRefused(box.constData(), of().checks().value(name), shown))
            continue;
        ++tried;
        const QString typed = text(box.constData());
        gDBChanged = false;
        op.shown.clear();
        const int printed = op.printed;

        leave(route, otherArea);
        if (route == Route::Close) {
            EXPECT_EQ(screen->result(), QDialog::Rejected) << qPrintable(name);
            EXPECT_TRUE(op.shown.isEmpty()) << qPrintable(name) << ": Close runs no check and stores nothing";
            screen.reset();
            EXPECT_EQ(noticeDiff(stored(key), before), QStringList{}) << qPrintable(name);
            continue;
        }
        // The refusal is told once, as the box is left (under the kind of area chosen: a T11
        // row left for Multipoint must be blank). Where the option just chosen closed the box,
        // the last message also says how to reach it: the kind of area of before opens it, or
        // Mod.
        const DepartureCheck& check = of().checks().value(name);
        const QStringList told = RefusalOf(check, typed, context());
        ASSERT_FALSE(told.isEmpty()) << qPrintable(name);
        ASSERT_EQ(op.shown.size(), told.size()) << qPrintable(name) << ": " << qPrintable(op.shown.join(u'|'));
        EXPECT_EQ(op.shown.mid(0, told.size() - 1), told.mid(0, told.size() - 1)) << qPrintable(name);
        const bool emptied = check.emptyOnRefusal || (!check.blankMessage.isEmpty() && context().multipoint);
        const bool closed = !typable(box.constData());
        if (closed && !emptied && (route == Route::Intent || !area.isEmpty()))
            EXPECT_TRUE(TellsTheWay(op.shown.last(), told.last(), name)) << qPrintable(name);
        else
            EXPECT_EQ(op.shown.last(), told.last()) << qPrintable(name);
        EXPECT_EQ(op.printed, printed) << qPrintable(name) << ": nothing is printed past a refusal";
        if (emptied) {
            // A box that empties what it refuses does so at once, in sight: Update stores what
            // the boxes show.
            EXPECT_NE(text(box.constData()), typed) << qPrintable(name);
            continue;
        }

        // Update, its question answered Yes, stores nothing and says why.
        op.shown.clear();
        click("ButtonUpdate");
        EXPECT_FALSE(gDBChanged) << qPrintable(name);
        EXPECT_EQ(noticeDiff(stored(key), before), QStringList{}) << qPrintable(name);
        ASSERT_FALSE(op.shown.isEmpty()) << qPrintable(name);
        ASSERT_NE(op.shown.last(), question()) << qPrintable(name) << ": a refusal follows the question";

        // The way the message gives: Mod where the intent closed the box, the kind of area of
        // before, the box corrected, the intent chosen again; then Update stores the notice.
        const bool closedByIntent = op.shown.last().contains(QStringLiteral("choose Mod"));
        if (closedByIntent)
            click("Int_Mod");
        if (route == Route::AreaKind)
            click(qPrintable(area));
        ASSERT_TRUE(typable(box.constData())) << qPrintable(name) << ": " << qPrintable(op.shown.last());
        // The value shown again, or none when the check refuses that one too (a stored year the
        // check finds too old).
        const bool shownPasses = RefusalOf(of().checks().value(name), shown, context()).isEmpty();
        retype(box.constData(), shownPasses ? shown : QString());
        if (closedByIntent)
            click("Int_Wdraw");
        op.shown.clear();
        click("ButtonUpdate");
        EXPECT_EQ(op.shown, QStringList{question()}) << qPrintable(name);
        EXPECT_TRUE(gDBChanged) << qPrintable(name);
        if (route == Route::Intent) {
            EXPECT_EQ(stored(key).intent, QStringLiteral("WITHDRAW")) << qPrintable(name);
            // Back to the notice's own intent for the next box.
            click("Int_Mod");
            op.shown.clear();
            click("ButtonUpdate");
            EXPECT_EQ(op.shown, QStringList{question()}) << qPrintable(name);
        }
    }
    EXPECT_GT(tried, 0);
}

// An ADD notice given Sup: the antenna power refused as its box is left for Sup is refused again
// by Update, which names the way (Add, the power corrected, Sup again), and the notice is then
// stored with the corrected power.
// A notice of each screen's type, opened on its screen.
class EachScreenTest : public ScreenTestBase, public ::testing::WithParamInterface<ScreenOf> {
protected:
    void SetUp() override
    {
        ScreenTestBase::SetUp();
        RegisterEveryScreen();
    }
    void openStored(const Notice& notice)
    {
        store({notice});
        const QString type = QLatin1String(GetParam().type);
        openOn(0, [&] { return ScreenFactoryFor(type)(nullptr); });
    }
};

class AddGivenSup : public EachScreenTest {};

TEST_P(AddGivenSup, StoresNoRefusedPower)
{
    const Notice sample = [] {
        Notice n = GetParam().sample();
        n.intent = QStringLiteral("ADD");
        n.trg = {};
        return n;
    }();
    openStored(sample);
    const qint32 key = gKeys[0];
    const Notice before = stored(key);
    const QString question = UpdateQuestion(key);
    Operator op;
    ScopedDialogs scope(op);

    retype("pwrant", QStringLiteral("abc"));
    click("Int_Sup");
    ASSERT_EQ(op.shown.size(), 1) << qPrintable(op.shown.join(u'|'));
    EXPECT_TRUE(TellsTheWay(op.shown[0], QLatin1String(kMsgNumerical), QStringLiteral("pwrant")));
    op.shown.clear();
    click("ButtonUpdate");
    ASSERT_EQ(op.shown.size(), 2) << qPrintable(op.shown.join(u'|'));
    EXPECT_TRUE(op.shown[1].startsWith(QLatin1String(kMsgNumerical)));
    EXPECT_TRUE(op.shown[1].contains(QStringLiteral("(pwrant)"))) << qPrintable(op.shown[1]);
    EXPECT_EQ(noticeDiff(stored(key), before), QStringList{});
    EXPECT_FALSE(gDBChanged);

    click("Int_Add");
    retype("pwrant", QStringLiteral("7"));
    click("Int_Sup");
    op.shown.clear();
    click("ButtonUpdate");
    EXPECT_EQ(op.shown, QStringList{question});
    const Notice after = stored(key);
    EXPECT_EQ(after.intent, QStringLiteral("SUPPRESS"));
    EXPECT_EQ(after.ant[0].pwr_ant, QStringLiteral("7"));
}

INSTANTIATE_TEST_SUITE_P(EachScreen, AddGivenSup, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenOf>& info) { return std::string(info.param.type); });

// The administration emptied: Update keeps the one the notice has (a notice cannot lose it), and
// the box shows it again, so that what the screen shows is what is stored.
class EmptiedAdministration : public EachScreenTest {};

TEST_P(EmptiedAdministration, ShowsAfterUpdateTheAdministrationKept)
{
    const Notice sample = GetParam().sample();
    openStored(sample);
    retype("nAdm", QString());
    ui.dialogs.answerMessage(MsgAnswer::Yes);
    click("ButtonUpdate");
    EXPECT_EQ(ui.messages(), QStringList{UpdateQuestion(gKeys[0])});
    EXPECT_EQ(stored(gKeys[0]).adm, sample.adm);
    EXPECT_EQ(text("nAdm"), sample.adm);
}

INSTANTIATE_TEST_SUITE_P(EachScreen, EmptiedAdministration, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenOf>& info) { return std::string(info.param.type); });

// A value its box refuses that the notice's file brought: the box shows it and an untouched
// Update stores it again, but once the operator has stored another value, or stands in another
// section, the text passes unchecked only where it is what the notice holds there now. Each case
// brings the value, goes one way back to it (after an Update; in the next or the previous section;
// after stepping away and back; after the intent that shows the section; on the next notice, which
// holds another value there), types it again and leaves the box for Wdraw: told once with the way
// to the box, refused by Update under Wdraw and under Mod, and stored once corrected the way the
// message gives.
struct FileValue {
    const char* type;
    Notice (*sample)(const QString& intent);
    const QHash<QString, DepartureCheck>& (*checks)();
    const char* box;
    const char* refused;    // what the file brings
    const char* valid;      // what the operator stores first
    const char* corrected;  // what the operator corrects the refused value to
    bool section;           // the box is one of the antenna section's
    bool own;               // an own box that Wdraw fills from the target
    // The value into the notice, in antenna section s where the box is a section's; and back.
    void (*bring)(Notice&, int s, const QString& value);
    QString (*read)(const Notice&, int s);
};

void BringPower(Notice& n, int s, const QString& v)
{
    n.ant[s].pwr_ant = v;
}
QString ReadPower(const Notice& n, int s)
{
    return n.ant[s].pwr_ant;
}
void BringLongitude(Notice& n, int, const QString& v)
{
    n.geo.pt[0].long_deg = v;
}
QString ReadLongitude(const Notice& n, int)
{
    return n.geo.pt[0].long_deg;
}
void BringDay(Notice& n, int, const QString& v)
{
    n.d_adm_ntc = QStringLiteral("2024-5-") + v;
}
QString ReadDay(const Notice& n, int)
{
    return QString::number(n.d_adm_ntc.section(u'-', -1).toInt());
}
// A circle in section s: the first section's stations, the radius given.
void BringRadius(Notice& n, int s, const QString& v)
{
    if (s > 0) {
        n.ant[s].stn = n.ant[0].stn;
        n.ant[s].isSet = true;
    }
    n.ant[s].stn[0].geo.radius = v;
}
QString ReadRadius(const Notice& n, int s)
{
    return n.ant[s].stn[0].geo.radius;
}

const FileValue kFileValues[] = {
    {"T11", &sampleT11, &t11::BoxChecks, "deg", "199", "002", "003", false, true, &BringLongitude, &ReadLongitude},
    {"T11", &sampleT11, &t11::BoxChecks, "pwrant", "abc", "12", "7", true, false, &BringPower, &ReadPower},
    {"T12", &t12samples::sampleT12, &t12::BoxChecks, "pwrant", "abc", "12", "7", true, false, &BringPower, &ReadPower},
    {"T12", &t12samples::sampleT12, &t12::BoxChecks, "dNtcDD", "99", "5", "6", false, false, &BringDay, &ReadDay},
    {"T13", &sampleT13, &t13::BoxChecks, "Rradius", "abc", "60", "70", true, false, &BringRadius, &ReadRadius},
    {"T14", &sampleT14, &t14::BoxChecks, "dNtcDD", "99", "5", "6", false, false, &BringDay, &ReadDay},
    {"T14", &sampleT14, &t14::BoxChecks, "pwrant", "abc", "12", "7", true, false, &BringPower, &ReadPower},
};

enum class WayBack { AfterUpdate, AfterSteppingAway, AfterIntent, InNextSection, InPrevSection, AtNextNotice };

struct FileValueCase {
    const FileValue* value;
    WayBack way;
    const char* name;
};

void PrintTo(const FileValueCase& c, std::ostream* os)
{
    *os << c.value->type << '_' << c.value->box << '_' << c.name;
}

QList<FileValueCase> AllWaysBack()
{
    const std::pair<WayBack, const char*> ways[] = {{WayBack::AfterUpdate, "AfterUpdate"},
                                                    {WayBack::AfterSteppingAway, "AfterSteppingAway"},
                                                    {WayBack::AfterIntent, "AfterIntent"},
                                                    {WayBack::InNextSection, "InNextSection"},
                                                    {WayBack::InPrevSection, "InPrevSection"},
                                                    {WayBack::AtNextNotice, "AtNextNotice"}};
    QList<FileValueCase> out;
    for (const FileValue& v : kFileValues) {
        for (const auto& [way, name] : ways) {
            if (v.section || (way != WayBack::InNextSection && way != WayBack::InPrevSection))
                out.append({&v, way, name});
        }
    }
    return out;
}

class FileValuesTest : public ScreenTestBase {
protected:
    void SetUp() override
    {
        ScreenTestBase::SetUp();
        RegisterEveryScreen();
    }

    // The notices stored and the first opened on its screen; every message answered by the
    // operator.
    void openStored(const char* type, const QList<Notice>& notices)
    {
        store(notices);
        key = gKeys[0];
        question = UpdateQuestion(key);
        ScopedDialogs scope(op);
        openOn(0, [&] { return ScreenFactoryFor(QLatin1String(type))(nullptr); });
        ASSERT_TRUE(op.shown.isEmpty()) << qPrintable(op.shown.join(u'|'));
    }

    // What the operator meets on the command.
    QStringList after(const char* command)
    {
        ScopedDialogs scope(op);
        op.shown.clear();
        click(command);
        return op.shown;
    }
    void retypeBox(const char* box, const char* typed)
    {
        ScopedDialogs scope(op);
        retype(box, QLatin1String(typed));
    }
    void retypeBox(const FileValue& v, const char* typed) { retypeBox(v.box, typed); }

    FixedToday today;
    Operator op;
    qint32 key = 0;
    QString question;
};

class RefusedFileValues : public FileValuesTest, public ::testing::WithParamInterface<FileValueCase> {};

TEST_P(RefusedFileValues, AreStoredOnlyWhereTheOperatorLeftThemUntouched)
{
    const FileValue& v = *GetParam().value;
    const WayBack way = GetParam().way;
    const QString refused = QLatin1String(v.refused);
    const QString valid = QLatin1String(v.valid);
    Notice notice = v.sample(way == WayBack::AfterIntent ? QStringLiteral("SUPPRESS") : QStringLiteral("MODIFY"));
    v.bring(notice, 0, way == WayBack::InPrevSection ? valid : refused);
    if (way == WayBack::InNextSection || way == WayBack::InPrevSection)
        v.bring(notice, 1, way == WayBack::InPrevSection ? refused : valid);
    // The next notice: the same but for the value the operator met on the first.
    Notice next = notice;
    v.bring(next, 0, valid);
    openStored(v.type, way == WayBack::AtNextNotice ? QList<Notice>{notice, next} : QList<Notice>{notice});

    // The way back: the file's value shown, then another in its place where the notice holds
    // it now.
    if (way == WayBack::AfterIntent) {
        EXPECT_EQ(after("Int_Mod"), QStringList{});
    }
    if (way == WayBack::InPrevSection) {
        EXPECT_EQ(after("ButtonNextAnt"), QStringList{});
    }
    EXPECT_EQ(text(v.box), refused);
    if (way != WayBack::AtNextNotice)
        retypeBox(v, v.valid);
    switch (way) {
    case WayBack::AfterUpdate:
    case WayBack::AfterIntent:
        EXPECT_EQ(after("ButtonUpdate"), QStringList{question});
        EXPECT_EQ(v.read(stored(key), 0), valid);
        break;
    case WayBack::AfterSteppingAway:
        EXPECT_EQ(after("ButtonUpdate"), QStringList{question});
        EXPECT_EQ(after("ButtonNextAnt"), QStringList{});
        EXPECT_EQ(after("ButtonPrevAnt"), QStringList{});
        break;
    case WayBack::InNextSection: EXPECT_EQ(after("ButtonNextAnt"), QStringList{}); break;
    case WayBack::InPrevSection: EXPECT_EQ(after("ButtonPrevAnt"), QStringList{}); break;
    case WayBack::AtNextNotice:
        EXPECT_EQ(after("ButtonNextNtc"), QStringList{});
        key = gKeys[1];
        question = UpdateQuestion(key);
        break;
    }
    const int section = way == WayBack::InNextSection ? 1 : 0;
    ASSERT_EQ(text("TxtAntennaCnt"), QString::number(section + 1));
    ASSERT_EQ(text(v.box), valid);
    const Notice before = stored(key);

    // The file's value typed again and left for Wdraw: told once, with the way to the box.
    retypeBox(v, v.refused);
    const QStringList told = RefusalOf(v.checks().value(QLatin1String(v.box)), refused, {});
    ASSERT_FALSE(told.isEmpty());
    QStringList shown = after("Int_Wdraw");
    ASSERT_EQ(shown.size(), told.size()) << qPrintable(shown.join(u'|'));
    EXPECT_TRUE(TellsTheWay(shown.last(), told.last(), QLatin1String(v.box)));

    // Update refuses it under Wdraw, and again under Mod where the box is open.
    gDBChanged = false;
    shown = after("ButtonUpdate");
    ASSERT_EQ(shown.size(), 1 + told.size()) << qPrintable(shown.join(u'|'));
    EXPECT_EQ(shown.first(), question);
    EXPECT_TRUE(TellsTheWay(shown.last(), told.last(), QLatin1String(v.box)));
    EXPECT_TRUE(shown.last().contains(QStringLiteral("choose Mod"))) << qPrintable(shown.last());
    EXPECT_EQ(after("Int_Mod"), QStringList{});
    EXPECT_EQ(after("ButtonUpdate"), QStringList{question} + told);
    EXPECT_EQ(focused(), w(v.box));
    EXPECT_FALSE(gDBChanged);
    EXPECT_EQ(noticeDiff(stored(key), before), QStringList{});
    EXPECT_EQ(text(v.box), refused);

    // The way the message gives: Mod (chosen), the box corrected, Wdraw again, Update.
    retypeBox(v, v.corrected);
    EXPECT_EQ(after("Int_Wdraw"), QStringList{});
    EXPECT_EQ(after("ButtonUpdate"), QStringList{question});
    EXPECT_TRUE(gDBChanged);
    const Notice corrected = stored(key);
    EXPECT_EQ(corrected.intent, QStringLiteral("WITHDRAW"));
    EXPECT_NE(v.read(corrected, section), refused);
    if (!v.own) {
        EXPECT_EQ(v.read(corrected, section), QLatin1String(v.corrected));
    }
}

INSTANTIATE_TEST_SUITE_P(EachScreen, RefusedFileValues, ::testing::ValuesIn(AllWaysBack()),
                         [](const ::testing::TestParamInfo<FileValueCase>& info) {
                             return std::string(info.param.value->type) + "_" + info.param.value->box + "_"
                                    + info.param.name;
                         });

// The file's value typed back over another is the notice's own again: left for Wdraw it is told
// as any refusal is, and Update then stores the notice with it, as it would the untouched box.
class TypedBackFileValues : public FileValuesTest, public ::testing::WithParamInterface<FileValue> {};

TEST_P(TypedBackFileValues, AreStoredAsTheNoticeHoldsThem)
{
    const FileValue& v = GetParam();
    Notice notice = v.sample(QStringLiteral("MODIFY"));
    v.bring(notice, 0, QLatin1String(v.refused));
    openStored(v.type, {notice});
    retypeBox(v, v.valid);
    retypeBox(v, v.refused);
    EXPECT_EQ(after("Int_Wdraw").size(), 1);
    gDBChanged = false;
    EXPECT_EQ(after("ButtonUpdate"), QStringList{question});
    EXPECT_TRUE(gDBChanged);
    const Notice updated = stored(key);
    EXPECT_EQ(updated.intent, QStringLiteral("WITHDRAW"));
    if (!v.own) {
        EXPECT_EQ(v.read(updated, 0), QLatin1String(v.refused));
    }
}

INSTANTIATE_TEST_SUITE_P(EachScreen, TypedBackFileValues, ::testing::ValuesIn(kFileValues),
                         [](const ::testing::TestParamInfo<FileValue>& info) {
                             return std::string(info.param.type) + "_" + info.param.box;
                         });

// A box the kind of area just chosen hides, holding what its check refused as it was left: the
// refusal says to choose the kind shown before to correct it. Update refuses the kind chosen
// while the boxes of the kind shown hold anything, and the kind of before with the box corrected
// stores.
struct AreaWay {
    const char* type;
    Notice (*sample)(const QString& intent);
    int section;            // the section whose area is a circle
    const char* shownKind;  // its option
    const char* otherKind;
};

void PrintTo(const AreaWay& a, std::ostream* os)
{
    *os << a.type;
}

const AreaWay kAreaWays[] = {
    {"T12", &t12samples::sampleT12, 1, "Rcircle", "multipt"},
    {"T13", &sampleT13, 0, "Tcircle", "zone"},
};

class AreaKindWay : public FileValuesTest, public ::testing::WithParamInterface<AreaWay> {};

TEST_P(AreaKindWay, TheKindShownBeforeOpensTheBox)
{
    const AreaWay& a = GetParam();
    openStored(a.type, {a.sample(QStringLiteral("MODIFY"))});
    for (int s = 0; s < a.section; ++s)
        EXPECT_EQ(after("ButtonNextAnt"), QStringList{});
    ASSERT_TRUE(w<QRadioButton>(a.shownKind)->isChecked());
    const Notice before = stored(key);
    const QString numerical = QLatin1String(kMsgNumerical);

    retypeBox("RCDeg", "abc");
    QStringList shown = after(a.otherKind);
    ASSERT_EQ(shown.size(), 1) << qPrintable(shown.join(u'|'));
    EXPECT_TRUE(TellsTheWay(shown[0], numerical, QStringLiteral("RCDeg")));
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral(": choose Circle to correct it."))) << qPrintable(shown[0]);
    EXPECT_FALSE(w("RCDeg")->isVisible());

    gDBChanged = false;
    shown = after("ButtonUpdate");
    ASSERT_EQ(shown.size(), 2) << qPrintable(shown.join(u'|'));
    EXPECT_EQ(shown[0], question);
    EXPECT_FALSE(gDBChanged);
    EXPECT_EQ(noticeDiff(stored(key), before), QStringList{});

    EXPECT_EQ(after(a.shownKind), QStringList{});
    EXPECT_EQ(text("RCDeg"), QStringLiteral("abc"));
    retypeBox("RCDeg", "005");
    EXPECT_EQ(after("ButtonUpdate"), QStringList{question});
    EXPECT_TRUE(gDBChanged);
    const NtcStation& circle = stored(key).ant[a.section].stn[0];
    EXPECT_EQ(circle.geo.geo_type, QStringLiteral("CIRCLE"));
    EXPECT_EQ(circle.geo.pt[0].long_deg, QStringLiteral("005"));
}

INSTANTIATE_TEST_SUITE_P(EachScreen, AreaKindWay, ::testing::ValuesIn(kAreaWays),
                         [](const ::testing::TestParamInfo<AreaWay>& info) { return std::string(info.param.type); });

INSTANTIATE_TEST_SUITE_P(EachScreen, RefusedValues, ::testing::ValuesIn(AllRoutes()),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             return std::string(info.param.screen->type) + "_" + info.param.name;
                         });

} // namespace
} // namespace kn::test
