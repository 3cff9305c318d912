#include "fieldchecks/captions.h"
#include "fieldchecks/screen_registry.h"
#include "records/globals.h"
#include "screen_forms.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

using namespace kn;
using kn::test::CaptionedControlsOf;
using kn::test::KindsOf;
using kn::test::ScreenForm;
using kn::test::ScreenKind;
using kn::test::ScreenKinds;

namespace {

// kLanguages and kCodes are read with the same index: 0 is English with the empty code, 1 French
// with F, 2 Spanish with S.
const QStringList kTypes{"T11", "T12", "T13", "T14"};
const Language kLanguages[] = {Language::English, Language::French, Language::Spanish};
const char* kCodes[] = {"", "F", "S"};

// Order matters: radio and push buttons both match QAbstractButton; a drop-down list gives its
// current text, and any other widget an empty string.
QString captionOf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    return {};
}

// Every text on the form: title, and the caption and tooltip of each named control.
QMap<QString, QString> snapshot(QDialog& d)
{
    // Keys are "name.caption" and "name.tooltip" plus "(title)"; as a QMap, two snapshots compare
    // equal regardless of widget order, and of two widgets sharing a name only the last found
    // counts.
    QMap<QString, QString> out{{"(title)", d.windowTitle()}};
    for (QWidget* w : d.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty())
            continue;
        out[w->objectName() + ".caption"] = captionOf(w);
        out[w->objectName() + ".tooltip"] = w->toolTip();
    }
    return out;
}

class Captions : public ::testing::Test {
protected:
    // Reset on both sides because tests here assign gLanguage.
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

} // namespace

TEST_F(Captions, EnglishIsShownWithTheLanguageCodeAsItStarts)
{
    for (const ScreenKind& kind : KindsOf("T11")) {
        SCOPED_TRACE(kind.name());
        ScreenForm t11(kind);
        SetScreenCaptions("T11");
        EXPECT_EQ(t11.dialog().windowTitle(),
                  "T11 Terrestrial Transmitting Station (TX) in the Fixed Service (Appendix 4, Annexes 1A and 1B)");
        EXPECT_EQ(captionOf(t11.control("Label1")), "Notifying Administration");
        EXPECT_EQ(t11.control("freq")->toolTip(), "Assigned frequency");
        EXPECT_EQ(captionOf(t11.control("ButtonCancel")), "&Close Screen");
        // The run of blanks is part of the catalogue text and is compared exactly.
        EXPECT_EQ(captionOf(t11.control("Label67")),
                  "5a Name of the location of the receiving station(s)                              5b");
    }
}

// The screen registers itself under its type, and every catalogue row of its type names
// exactly one control of it, of the kind the row's property fits: a label, option button or
// command button for a caption, a text box or drop-down list for a tooltip.
TEST_F(Captions, EveryCatalogueRowNamesOneControlOfItsKind)
{
    for (const ScreenKind& kind : ScreenKinds()) {
        SCOPED_TRACE(kind.name());
        ScreenForm form(kind);
        EXPECT_EQ(LiveNoticeScreen(kind.type), &form.dialog());
        const auto& offered = CaptionedControlsOf(kind.type);
        // Pairs each offered list with the widget class its controls must be; inherits() lets a
        // subclass pass.
        const QList<QPair<const QStringList*, const QMetaObject*>> kinds{
            {&offered.labels, &QLabel::staticMetaObject},       {&offered.options, &QRadioButton::staticMetaObject},
            {&offered.buttons, &QPushButton::staticMetaObject}, {&offered.textBoxes, &QLineEdit::staticMetaObject},
            {&offered.lists, &QComboBox::staticMetaObject}};
        int rows = 0;
        for (const CaptionRow& row : CaptionCatalogue()) {
            // Title rows name no control, so they are left out of the count.
            if (kind.type != row.screen || row.property == CaptionProperty::Title)
                continue;
            ++rows;
            const QList<QWidget*> found = form.dialog().findChildren<QWidget*>(row.control);
            ASSERT_EQ(found.size(), 1) << row.control;
            const QMetaObject* expected = nullptr;
            // If a name were in several lists, the last match would decide.
            for (const auto& [list, meta] : kinds)
                if (list->contains(row.control))
                    expected = meta;
            ASSERT_NE(expected, nullptr) << row.control << " is offered by no kind";
            EXPECT_TRUE(found[0]->metaObject()->inherits(expected))
                << row.control << " is a " << found[0]->metaObject()->className() << ", not a " << expected->className();
            EXPECT_EQ(row.property, offered.captioned().contains(row.control) ? CaptionProperty::Caption
                                                                              : CaptionProperty::ToolTip)
                << row.control;
        }
        // Rows of all three languages are counted: T14 offers 14 labels, 2 options, 3 buttons, 21
        // text boxes and 2 lists, so its 42 controls give 126 rows.
        EXPECT_EQ(rows, 3 * (offered.captioned().size() + offered.tooltipped().size()));
    }
}

TEST_F(Captions, TheCodeSelectsFrenchOrSpanishExactly)
{
    ScreenForm t11("T11"), t12("T12"), t14("T14");
    gLanguage = "F";
    for (const char* type : {"T11", "T12", "T14"})
        SetScreenCaptions(type);
    EXPECT_EQ(t14.dialog().windowTitle(),
              "T14 Station Type d'Émission des Services de Terre (TP)  (Appendice 4, annexes 1a et 1b)");
    for (ScreenForm* f : {&t11, &t12}) {
        EXPECT_EQ(f->control("max_fr")->toolTip(), "Secteur de rotation");
        EXPECT_EQ(f->control("max_to")->toolTip(), "Secteur de rotation");
    }
    EXPECT_EQ(captionOf(t12.control("LblAntennaCnt")), "Numéro de séction d'antenne");
    // The same control name gets a different text on T11 and T12, so rows are chosen by screen as
    // well as by name.
    EXPECT_EQ(captionOf(t11.control("LblAntennaCnt")), "Séction d'antenne numéro");

    gLanguage = "S";
    SetScreenCaptions("T14");
    SetScreenCaptions("T12");
    EXPECT_EQ(t14.dialog().windowTitle(), "T14 Estación Transmisora Típica Terrenal (TP) (Apéndice 4, anexos 1A y 1B");
    EXPECT_EQ(captionOf(t14.control("Label31")), "4e                                              ó");
    EXPECT_EQ(captionOf(t12.control("Label13")), "N° Indice");
    EXPECT_EQ(captionOf(t12.control("Int_Wdraw")), "Retirar");

    // Only the exact codes F and S choose a translation: lower case, E and FR all give the English
    // title.
    for (const char* code : {"f", "s", "E", "FR"}) {
        gLanguage = code;
        SetScreenCaptions("T14");
        EXPECT_EQ(t14.dialog().windowTitle(),
                  "T14 Terrestrial Typical Transmitting Station (TP)  (Appendix 4, Annexes 1A and 1B)")
            << code;
    }
}

// Every control the screens offer to the captions gets exactly the text of its catalogue
// row, as a caption or a tooltip by its kind, in each language; the catalogue names nothing else.
TEST_F(Captions, TheCatalogueCoversEveryOfferedControlInEveryLanguage)
{
    for (const QString& type : kTypes) {
        const auto& offered = CaptionedControlsOf(type);
        // i picks the language and its code together from kLanguages and kCodes.
        for (int i = 0; i < 3; ++i) {
            QMap<QString, const CaptionRow*> rows;
            int titles = 0;
            for (const CaptionRow& row : CaptionCatalogue()) {
                if (type != row.screen || row.language != kLanguages[i])
                    continue;
                if (row.property == CaptionProperty::Title) {
                    ++titles;
                    EXPECT_STREQ(row.control, "");
                    continue;
                }
                // A control may have only one row per screen and language.
                EXPECT_FALSE(rows.contains(row.control)) << type.toStdString() << " " << row.control << " twice";
                rows[row.control] = &row;
                EXPECT_NE(QString::fromUtf8(row.text), "") << row.control;
            }
            EXPECT_EQ(titles, 1) << type.toStdString();
            QStringList named = rows.keys();
            QStringList expected = offered.captioned() + offered.tooltipped();
            // Sorted on both sides so the comparison ignores catalogue order.
            named.sort();
            expected.sort();
            EXPECT_EQ(named, expected) << type.toStdString() << " language " << i;
            for (const QString& n : offered.captioned())
                EXPECT_EQ(rows.value(n) ? rows.value(n)->property : CaptionProperty::Title, CaptionProperty::Caption) << n.toStdString();
            for (const QString& n : offered.tooltipped())
                EXPECT_EQ(rows.value(n) ? rows.value(n)->property : CaptionProperty::Title, CaptionProperty::ToolTip) << n.toStdString();

            for (const ScreenKind& kind : KindsOf(type)) {
                SCOPED_TRACE(kind.name());
                ScreenForm form(kind);
                // The language is set after the form stamps its design texts, so every change seen
                // below comes from SetScreenCaptions.
                gLanguage = kCodes[i];
                SetScreenCaptions(type);
                for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
                    const QWidget* w = form.control(it.key());
                    const QString text = QString::fromUtf8(it.value()->text);
                    if (it.value()->property == CaptionProperty::Caption) {
                        EXPECT_EQ(captionOf(w), text) << it.key().toStdString();
                        // A caption row leaves the design tooltip in place.
                        EXPECT_EQ(w->toolTip(), "design tip " + it.key()) << "a caption sets no tooltip";
                    } else {
                        EXPECT_EQ(w->toolTip(), text) << it.key().toStdString();
                    }
                }
            }
        }
    }
    // Per language the four types offer 72, 67, 46 and 42 controls, 227 rows, plus one title each,
    // 231; three languages give 693.
    EXPECT_EQ(CaptionCatalogue().size(), std::size_t(231 * 3));
}

TEST_F(Captions, ControlsOutsideTheCatalogueKeepTheirDesignTexts)
{
    for (const char* code : kCodes) {
        gLanguage = code;
        for (const ScreenKind& kind : ScreenKinds()) {
            SCOPED_TRACE(kind.name());
            const QString& type = kind.type;
            ScreenForm form(kind);
            const QMap<QString, QString> before = snapshot(form.dialog());
            SetScreenCaptions(type);
            const QMap<QString, QString> after = snapshot(form.dialog());
            const auto& offered = CaptionedControlsOf(type);
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                // The part before the first dot is the control name; "(title)" has no dot and
                // stays whole.
                const QString name = it.key().section('.', 0, 0);
                const bool captioned = it.key().endsWith(".caption") && offered.captioned().contains(name);
                const bool tooltipped = it.key().endsWith(".tooltip") && offered.tooltipped().contains(name);
                // The title and the offered captions and tooltips may change; every other entry
                // must match the snapshot taken before.
                if (it.key() == "(title)" || captioned || tooltipped)
                    continue;
                EXPECT_EQ(after.value(it.key()), it.value()) << type.toStdString() << " " << it.key().toStdString();
            }
            // Int_Add, Int_Mod and Int_Sup are option buttons in a choice but not offered to the
            // captions, and these three command buttons have no row either.
            for (const char* n : {"Int_Add", "Int_Mod", "Int_Sup", "ButtonUpdate", "ButtonPrint", "ButtonNextAnt"})
                EXPECT_EQ(captionOf(form.control(n)), QStringLiteral("design ") + n);
            EXPECT_EQ(form.control("Units2")->toolTip(), "design tip Units2");
        }
    }
}

TEST_F(Captions, OtherNoticeTypesChangeNothingAndRepeatingChangesNothing)
{
    gLanguage = "F";
    for (const ScreenKind& kind : KindsOf("T11")) {
        SCOPED_TRACE(kind.name());
        ScreenForm t11(kind), t12("T12"), t13("T13"), t14("T14");
        ScreenForm* all[] = {&t11, &t12, &t13, &t14};
        QList<QMap<QString, QString>> before;
        for (ScreenForm* f : all)
            before << snapshot(f->dialog());
        // Type names must match exactly: wrong case, an unknown type, an empty string and
        // surrounding blanks all change nothing.
        for (const char* type : {"t11", "T15", "", " T11", "T11 "})
            SetScreenCaptions(type);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(snapshot(all[i]->dialog()), before[i]) << i;

        // The second call must leave the snapshot taken after the first unchanged.
        for (const auto& [type, form] : {std::pair{"T13", &t13}, std::pair{"T11", &t11}}) {
            SetScreenCaptions(type);
            const QMap<QString, QString> once = snapshot(form->dialog());
            SetScreenCaptions(type);
            EXPECT_EQ(snapshot(form->dialog()), once) << type;
        }
        // t12 was never named, so it still matches its first snapshot after the T13 and T11 calls.
        EXPECT_EQ(snapshot(t12.dialog()), before[1]) << "only the named screen changes";
    }
}

TEST_F(Captions, NoRegisteredScreenIsNoFailure)
{
    { ScreenForm gone("T12"); }
    // ~ScreenForm unregisters the dialog when the block above closes, so the lookup by type finds
    // nothing to caption.
    SetScreenCaptions("T12");  // the screen of that type no longer exists
    // The test passes as long as SetScreenCaptions returns without a failure or a crash.
    SUCCEED();
}
