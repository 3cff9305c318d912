// Each notice screen's form as built, before any load, against the control table it is
// generated from: every control where the table puts it, with its typing limit, its tab order
// and what the table hides or disables; the starting state; the controls the procedures
// address; and the controls the caption catalogue names.

#include "fieldchecks/captions.h"
#include "screen_fixture.h"
#include "screens/common/form_state.h"
#include "screens/common/limited_line_edit.h"
#include "screens/common/list_combo.h"
#include "screens/t11/t11_form.h"
#include "screens/t11/t11_screen.h"
#include "screens/t12/t12_form.h"
#include "screens/t12/t12_screen.h"
#include "screens/t13/t13_form.h"
#include "screens/t13/t13_screen.h"
#include "screens/t14/t14_form.h"
#include "screens/t14/t14_screen.h"
#include "support/case_name.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kn::test {
namespace {

// One screen's form and what its table and design give it.
struct FormCase {
    const char* name;  // the notice type
    QDialog* (*make)();
    FormState (*declared)();
    QSize size;
    int controls;        // the rows of the table
    int tabStops;        // of them with a tab index
    QStringList hidden;  // the controls the table flags hidden, and disabled
    QStringList disabled;
    QStringList checked;  // the options chosen before any notice is shown
    int optionGroups;
    int captionTexts;  // the catalogue's captions and tooltips of the form, in all languages
    QString printCaption;
    QList<std::pair<const char*, int>> limits;  // a few typing limits, spelled out
};

// A failing case names its screen.
void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.name;
}

const FormCase kForms[] = {
    {"T11", []() -> QDialog* { return new T11Screen; }, &t11::DeclaredForm, QSize(792, 566), 210, 175,
     {"ButtonNTC", "Label39", "coordProv"}, {"ButtonNTC"}, {}, 4, 3 * 72, "Print Screen", {}},
    {"T12", []() -> QDialog* { return new T12Screen; }, &t12::DeclaredForm, QSize(792, 566), 226, 186,
     {"ButtonNTC", "Label39", "coordProv"}, {"ButtonNTC", "TxtAntennaCnt"}, {}, 4, 3 * 67, "&Print Screen", {}},
    {"T13", []() -> QDialog* { return new T13Screen; }, &t13::DeclaredForm, QSize(792, 566), 153, 121,
     {"ButtonNTC", "Label39", "coordProv"}, {"ButtonNTC", "TxtAntennaCnt"}, {}, 4, 3 * 46, "&Print Sreen",
     // The zone boxes' own limits.
     {{"Rzone5", 5}, {"Rzone6", 30}, {"Rzone7", 3}, {"Rzone8", 3}, {"Rzone11", 3}, {"Rzone24", 5}}},
    {"T14", []() -> QDialog* { return new T14Screen; }, &t14::DeclaredForm, QSize(791, 563), 113, 87,
     {"Label39", "coordProv"}, {"TxtAntennaCnt"}, {"Prov1", "FirstNtf"}, 3, 3 * 42, "&Print Screen", {}},
};

// A row of the control table: the name, the kind, the place in pixels (the table gives twips),
// the tab index (-1: none), the typing limit and the flags.
struct TableRow {
    QString name, kind;
    QRect rect;
    int tab = -1;
    int max = 0;
    QStringList flags;
};

QList<TableRow> formTable(const QString& type)
{
    const QString t = type.toLower();
    QFile f(QStringLiteral(KN_SOURCE_DIR "/src/screens/%1/%1_screen.tsv").arg(t));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
    QList<TableRow> rows;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList c = line.split(u'\t');
        auto px = [](const QString& twips) { return int(std::floor(twips.toInt() / 15.0 + 0.5)); };
        rows.append({c[0], c[1], QRect(px(c[2]), px(c[3]), px(c[4]), px(c[5])), c[6].isEmpty() ? -1 : c[6].toInt(),
                     c[7].toInt(), c.value(11).split(u',', Qt::SkipEmptyParts)});
    }
    return rows;
}

class FormTables : public ScreenTestBase, public ::testing::WithParamInterface<FormCase> {
protected:
    void SetUp() override
    {
        ScreenTestBase::SetUp();
        form.reset(GetParam().make());
    }
    void TearDown() override
    {
        form.reset();
        ScreenTestBase::TearDown();
    }
    std::unique_ptr<QDialog> form;  // as built, before any load
};

INSTANTIATE_TEST_SUITE_P(EachType, FormTables, ::testing::ValuesIn(kForms), CaseName());

TEST_P(FormTables, FormHasEveryControlWhereTheTableSays)
{
    const FormCase& c = GetParam();
    EXPECT_EQ(form->size(), c.size);
    const QList<TableRow> rows = formTable(QLatin1String(c.name));
    ASSERT_EQ(rows.size(), c.controls);
    QList<QPair<int, QString>> tabStops;
    QStringList hidden, disabled;
    for (const TableRow& r : rows) {
        const QList<QWidget*> found = form->findChildren<QWidget*>(r.name);
        ASSERT_EQ(found.size(), 1) << qPrintable(r.name);
        EXPECT_EQ(found[0]->geometry(), r.rect) << qPrintable(r.name);
        if (r.kind == u"text") {
            EXPECT_EQ(qobject_cast<LimitedLineEdit*>(found[0])->typingLimit(), r.max) << qPrintable(r.name);
        }
        EXPECT_EQ(found[0]->isHidden(), r.flags.contains(u"hidden")) << qPrintable(r.name);
        EXPECT_EQ(found[0]->isEnabled(), !r.flags.contains(u"disabled")) << qPrintable(r.name);
        if (r.flags.contains(u"hidden"))
            hidden << r.name;
        if (r.flags.contains(u"disabled"))
            disabled << r.name;
        if (r.tab >= 0)
            tabStops.append({r.tab, r.name});
    }
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_EQ(disabled, c.disabled);
    for (const auto& [box, max] : c.limits)
        EXPECT_EQ(form->findChild<LimitedLineEdit*>(QLatin1String(box))->typingLimit(), max) << box;
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("ButtonPrint"))->text(), c.printCaption);

    // The focus chain follows the table's tab order.
    std::sort(tabStops.begin(), tabStops.end());
    ASSERT_EQ(tabStops.size(), c.tabStops);
    QSet<QString> named;
    for (const auto& stop : std::as_const(tabStops))
        named.insert(stop.second);
    for (int i = 1; i < tabStops.size(); ++i) {
        QWidget* at = form->findChild<QWidget*>(tabStops[i - 1].second);
        do
            at = at->nextInFocusChain();
        while (!named.contains(at->objectName()));
        EXPECT_EQ(at->objectName(), tabStops[i].second) << "after " << qPrintable(tabStops[i - 1].second);
    }

    // Starting state: empty, only the options of the design chosen, no default button.
    for (LimitedLineEdit* e : form->findChildren<LimitedLineEdit*>())
        EXPECT_TRUE(e->text().isEmpty()) << qPrintable(e->objectName());
    for (ListCombo* l : form->findChildren<ListCombo*>())
        EXPECT_EQ(l->count(), 0) << qPrintable(l->objectName());
    for (QRadioButton* o : form->findChildren<QRadioButton*>())
        EXPECT_EQ(o->isChecked(), c.checked.contains(o->objectName())) << qPrintable(o->objectName());
    for (QPushButton* b : form->findChildren<QPushButton*>())
        EXPECT_FALSE(b->autoDefault() || b->isDefault()) << qPrintable(b->objectName());
    // One option group per frame.
    EXPECT_EQ(form->findChildren<QButtonGroup*>().size(), c.optionGroups);

    // The procedures address exactly the controls of the form.
    const FormState declared = c.declared();
    for (const QString& name : declared.textNames())
        EXPECT_TRUE(form->findChild<LimitedLineEdit*>(name) || form->findChild<QPlainTextEdit*>(name)) << qPrintable(name);
    for (const QString& name : declared.listNames())
        EXPECT_TRUE(form->findChild<ListCombo*>(name)) << qPrintable(name);
    QStringList undeclared;
    for (QWidget* box : form->findChildren<QWidget*>()) {
        if ((qobject_cast<LimitedLineEdit*>(box) || qobject_cast<ListCombo*>(box) || qobject_cast<QPlainTextEdit*>(box))
            && !declared.hasText(box->objectName()) && !declared.hasList(box->objectName()))
            undeclared << box->objectName();
    }
    EXPECT_EQ(undeclared, QStringList()) << "pwrMax, which shows no field, is declared to be refused";
}

// Every control the catalogue gives a caption or a tooltip is one control of its kind.
TEST_P(FormTables, EveryCaptionCatalogueNameIsOneControlOfItsKind)
{
    const FormCase& c = GetParam();
    int texts = 0;
    for (const CaptionRow& row : CaptionCatalogue()) {
        if (QLatin1String(row.screen) != QLatin1String(c.name) || row.property == CaptionProperty::Title)
            continue;
        ++texts;
        const QList<QWidget*> found = form->findChildren<QWidget*>(QLatin1String(row.control));
        ASSERT_EQ(found.size(), 1) << row.control;
        if (row.property == CaptionProperty::Caption)
            EXPECT_TRUE(qobject_cast<QLabel*>(found[0]) || qobject_cast<QAbstractButton*>(found[0])) << row.control;
        else
            EXPECT_TRUE(qobject_cast<LimitedLineEdit*>(found[0]) || qobject_cast<ListCombo*>(found[0])) << row.control;
    }
    EXPECT_EQ(texts, c.captionTexts);
}

} // namespace
} // namespace kn::test
