#include "screen_forms.h"

#include "fieldchecks/screen_registry.h"
#include "platform/scripted_dialogs.h"
#include "screens/t11/t11_screen.h"
#include "screens/t12/t12_screen.h"
#include "screens/t13/t13_screen.h"
#include "screens/t14/t14_screen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace kn::test {

namespace {

// Splits on spaces and drops empty parts, so runs of blanks or a trailing blank add no name: "a  b
// " gives a and b.
QStringList names(const char* spaced)
{
    return QString::fromLatin1(spaced).split(u' ', Qt::SkipEmptyParts);
}

// Numbers each prefix in turn over the inclusive range, so {"Rsite", "Rctry"}, 1, 6 gives Rsite1
// to Rsite6 and then Rctry1 to Rctry6; first greater than last gives an empty list.
QStringList numbered(const QStringList& prefixes, int first, int last)
{
    QStringList out;
    for (const QString& p : prefixes)
        for (int i = first; i <= last; ++i)
            out << p + QString::number(i);
    return out;
}

// The option buttons of one choice share a button group.
const QList<QStringList>& choices(const QString& type)
{
    // Each inner list becomes one exclusive button group in build(), so selecting one of its
    // options clears the others of that list.
    static const QList<QStringList> t11{{"multipt", "Rpoint"}, {"Int_Add", "Int_Mod", "Int_Sup", "Int_Wdraw"}, {"FirstNtf", "Re_Sub"}};
    static const QList<QStringList> t12{{"zone", "multipt", "Rcircle"}, {"Int_Add", "Int_Mod", "Int_Sup", "Int_Wdraw"}, {"FirstNtf", "Re_Sub"}};
    static const QList<QStringList> t13{{"Tcircle", "zone"}, {"Int_Add", "Int_Mod", "Int_Sup", "Int_Wdraw"}, {"FirstNtf", "Re_Sub"}};
    static const QList<QStringList> t14{{"Int_Add", "Int_Mod", "Int_Sup", "Int_Wdraw"}, {"FirstNtf"}};
    // Any type other than T11, T12 or T13, including an unknown one, gets the T14 choices.
    return type == "T11" ? t11 : type == "T12" ? t12 : type == "T13" ? t13 : t14;
}

} // namespace

// Returns a reference to a function-local static, so it stays valid for the whole run; as with the
// choices, any type not T11, T12 or T13 falls to T14.
const CaptionedControls& CaptionedControlsOf(const QString& type)
{
    // Members in declaration order: labels, options, buttons, textBoxes, lists; every option name
    // here also appears in the choices of the same type, which is where build() creates it.
    static const CaptionedControls t11{
        names("Label1 Label2 Label3 Label4 Label5 Label12 Label13 Label27 Label33 Label40 Label51 Label67 Label69 "
              "LblAntennaCnt LblDateRcv LblRemarks"),
        names("FirstNtf Int_Wdraw multipt Re_Sub Rpoint"),
        names("ButtonCancel ButtonDelete ButtonNTC"),
        names("addr_cde antDir antRef azmMax bdwdth beamwdth clsOp ctry distMax dUseDD elev emi engDisp freq "
              "freqCarr freqDev gainMax gainType hgtAgl noisTmp1 ophhFr ophhTo polar pwr_eiv pwrant pwrDens pwrMax "
              "pwrtype radiated Rctry1 rot siteName st_Alt stnCls trgBdwdth trgEmi trgFreq trgOpCls trgOphhFr "
              "trgOphhTo trgStnCls Unit Units1"),
        names("callSign max_fr max_to natsrv opAgcy")};
    static const CaptionedControls t12{
        names("CircRxArea Label1 Label2 Label3 Label4 Label5 Label7 Label12 Label13 Label27 Label33 Label40 Label51 "
              "Label67 Label69 LblAntennaCnt LblDateRcv LblRemarks"),
        names("FirstNtf Int_Wdraw multipt Rcircle Re_Sub zone"),
        names("ButtonCancel ButtonDelete ButtonNTC"),
        names("addr_cde antDir antRef azmMax bdwdth beamwdth ctry distMax dUseDD elev emi freq freqCarr gainMax "
              "gainType hgtAgl ophhFr ophhTo pwr_eiv pwrant pwrMax pwrtype radiated rot siteName st_Alt stnCls "
              "trgBdwdth trgEmi trgFreq trgOphhFr trgOphhTo trgStnCls Unit Units1"),
        names("callSign max_fr max_to natsrv opAgcy")};
    static const CaptionedControls t13{
        names("CircRxArea Label1 Label2 Label3 Label4 Label5 Label7 Label12 Label13 Label33 Label40 Label67 "
              "LblAntennaCnt LblDateRcv LblRemarks"),
        names("FirstNtf Int_Wdraw Re_Sub Tcircle zone"),
        names("ButtonCancel ButtonDelete ButtonNTC"),
        names("addr_cde bdwdth dUseDD emi freq freqCarr ophhFr ophhTo pwr_eiv pwrant pwrtype radiated stnCls "
              "trgBdwdth trgEmi trgFreq trgOphhFr trgOphhTo trgStnCls Unit Units1"),
        names("natsrv opAgcy")};
    static const CaptionedControls t14{
        names("Label1 Label2 Label3 Label4 Label5 Label12 Label13 Label31 Label33 Label40 LblAntennaCnt "
              "LblCentreRxArea LblDateRcv LblRemarks"),
        names("FirstNtf Int_Wdraw"),
        names("ButtonCancel ButtonDelete ButtonNTC"),
        names("addr_cde bdwdth dUseDD emi freq freqCarr ophhFr ophhTo pwr_eiv pwrant pwrtype radiated stnCls "
              "trgBdwdth trgEmi trgFreq trgOphhFr trgOphhTo trgStnCls Unit Units1"),
        names("natsrv opAgcy")};
    return type == "T11" ? t11 : type == "T12" ? t12 : type == "T13" ? t13 : t14;
}

// Sixteen names common to every type, plus trgOpCls for T11 and trgZoneID for T14; several also
// appear in textBoxes, which build() tolerates by skipping names already present.
QStringList TargetBoxesOf(const QString& type)
{
    QStringList boxes = names("trgFreq Unit trgOphhFr trgOphhTo trgStnCls trgEmi trgBdwdth trgDeg trgMin trgsec EW "
                              "trgLdeg trgLMin trgLsec NS trgadmRefID");
    if (type == "T11")
        boxes << "trgOpCls";
    if (type == "T14")
        boxes << "trgZoneID";
    return boxes;
}

// Seventeen names: Rsite1-6, Rctry1-6 and noisTmp2-6; Rctry1 is already a T11 text box, and the
// three ending in 6 become editable drop-down lists in build().
QStringList T11SiteRowBoxes() { return numbered({"Rsite", "Rctry"}, 1, 6) + numbered({"noisTmp"}, 2, 6); }
// Rzone1 to Rzone24.
QStringList ZoneBoxes() { return numbered({"Rzone"}, 1, 24); }
QStringList CircleBoxes() { return names("RCDeg RCMin RCsec RCEW RCLdeg RCLMin RCLsec RCNS Rradius"); }
QStringList T12PointBoxes()
{
    // Eight prefixes times six rows gives 48 names, grouped by prefix (RDeg1 to RDeg6, then RMin1
    // onwards).
    return numbered({"RDeg", "RMin", "Rsec", "REW", "RLdeg", "RLMin", "RLsec", "RNS"}, 1, 6);
}
// The same names as the T12 point boxes.
QStringList T11RowCoordinateBoxes() { return T12PointBoxes(); }

QList<ScreenKind> ScreenKinds()
{
    return {{"T11"}, {"T12"}, {"T13"}, {"T14"}, {"T11", true}, {"T12", true}, {"T13", true}, {"T14", true}};
}

QList<ScreenKind> KindsOf(const QString& type)
{
    QList<ScreenKind> kinds;
    for (const ScreenKind& kind : ScreenKinds())
        if (kind.type == type)
            kinds << kind;
    return kinds;
}

ScreenForm::ScreenForm(const QString& type) : ScreenForm(ScreenKind{type}) {}

// m_missing is made for every form, real or not, and has no parent, so it belongs to no dialog and
// to no button group.
ScreenForm::ScreenForm(const ScreenKind& kind) : m_type(kind.type), m_missing(std::make_unique<QRadioButton>())
{
    if (kind.real) {
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_dialogs->onUnexpected = [](const QString& what) { ADD_FAILURE() << "unexpected " << qPrintable(what); };
        // The scripted dialogs stay installed for the form's life; members are destroyed in
        // reverse order, so the dialog goes before m_installed, which goes before the m_dialogs it
        // refers to.
        m_installed = std::make_unique<ScopedDialogs>(*m_dialogs);
        // as the program does at start-up
        RegisterT11Screen();
        RegisterT12Screen();
        RegisterT13Screen();
        RegisterT14Screen();
        // An empty factory, for a type with none registered, leaves m_dialog null; the failure is
        // then recorded and an empty dialog takes its place so the stamping below and the test's
        // lookups still run.
        const ScreenFactory factory = ScreenFactoryFor(m_type);
        m_dialog.reset(factory ? factory(nullptr) : nullptr);
        if (!m_dialog) {
            ADD_FAILURE() << "no screen of type " << qPrintable(m_type);
            m_dialog = std::make_unique<QDialog>();
        }
    } else {
        build();
    }
    // The design texts the routines may replace, and a text in every box.
    QDialog* d = m_dialog.get();
    d->setWindowTitle("design title");
    // findChildren searches recursively, so controls inside frames or group boxes are stamped too.
    for (QWidget* w : d->findChildren<QWidget*>()) {
        const QString n = w->objectName();
        // Unnamed widgets and Qt's own internal children, named with the qt_ prefix, keep their
        // texts.
        if (n.isEmpty() || n.startsWith(u"qt_"))
            continue;
        w->setToolTip("design tip " + n);
        // Labels and buttons get a design text and line edits a text; drop-down lists get only the
        // tooltip. For "freq" the tooltip is "design tip freq" and the text "text freq".
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText("design " + n);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText("design " + n);
        else if (auto* box = qobject_cast<QLineEdit*>(w))
            box->setText("text " + n);
    }
}

void ScreenForm::build()
{
    m_dialog = std::make_unique<QDialog>();
    QDialog* d = m_dialog.get();
    // The object name is the type plus Screen, for example T12Screen.
    d->setObjectName(m_type + "Screen");
    auto has = [d](const QString& name) { return d->findChild<QWidget*>(name) != nullptr; };
    auto add = [](QWidget* w, const QString& name) { w->setObjectName(name); };
    // Skips names already present because the lists overlap (trgFreq is both a T11 text box and a
    // target box), and control() expects exactly one widget per name.
    auto addLineEdits = [&](const QStringList& list) {
        for (const QString& n : list)
            if (!has(n))
                add(new QLineEdit(d), n);
    };

    // Option buttons are created here from the choices rather than from c.options, so each one
    // belongs to a group.
    for (const QStringList& choice : choices(m_type)) {
        auto* group = new QButtonGroup(d);
        for (const QString& n : choice) {
            auto* b = new QRadioButton(d);
            add(b, n);
            group->addButton(b);
        }
    }
    const CaptionedControls& c = CaptionedControlsOf(m_type);
    for (const QString& n : c.labels)
        add(new QLabel(d), n);
    // These six extra command buttons carry no catalogue row, so tests can check that the captions
    // leave them alone.
    for (const QString& n : c.buttons + names("ButtonUpdate ButtonPrint ButtonNextNtc ButtonPrevNtc ButtonNextAnt ButtonPrevAnt"))
        add(new QPushButton(d), n);
    for (const QString& n : c.lists)
        add(new QComboBox(d), n);
    // LblSectionHeading and, below, Units2 are in no caption list either.
    add(new QLabel(d), "LblSectionHeading");
    addLineEdits(c.textBoxes);
    addLineEdits(TargetBoxesOf(m_type));
    addLineEdits({"Units2"});
    if (m_type == "T11") {
        for (const QString& n : T11SiteRowBoxes()) {
            if (has(n))
                continue;
            // Rsite6, Rctry6 and noisTmp6 become editable drop-down lists; the other site-row
            // names are line edits.
            if (n.endsWith('6')) {
                auto* list = new QComboBox(d);
                list->setEditable(true);
                add(list, n);
            } else {
                add(new QLineEdit(d), n);
            }
        }
        addLineEdits(T11RowCoordinateBoxes());
    }
    // T12 and T13 get the zone and circle boxes, only T12 the point boxes, and T14 neither.
    if (m_type == "T12" || m_type == "T13")
        addLineEdits(ZoneBoxes() + CircleBoxes());
    if (m_type == "T12")
        addLineEdits(T12PointBoxes());
    // Registered only after every child exists, so a routine that looks the screen up finds it
    // complete.
    RegisterScreen(m_type, d);
}

// Runs before the members are destroyed, so the pointer handed to UnregisterScreen is still the
// live dialog; real screens are unregistered under their type here too.
ScreenForm::~ScreenForm()
{
    UnregisterScreen(m_type, m_dialog.get());
}

// A missing or duplicated name fails the test but does not stop it: none returns m_missing,
// several return the first found.
QWidget* ScreenForm::control(const QString& name) const
{
    const QList<QWidget*> found = m_dialog->findChildren<QWidget*>(name);
    EXPECT_EQ(found.size(), 1) << name.toStdString();
    return found.isEmpty() ? m_missing.get() : found[0];
}

// A widget that is not a button, such as a line edit, fails and yields m_missing; m_missing itself
// is a radio button, so a failed control() lookup passes the cast.
QAbstractButton* ScreenForm::option(const QString& name) const
{
    auto* button = qobject_cast<QAbstractButton*>(control(name));
    EXPECT_NE(button, nullptr) << name.toStdString() << " is no option";
    return button ? button : m_missing.get();
}

void ScreenForm::select(const QString& name)
{
    // In an exclusive group, checking one button unchecks the one checked before.
    option(name)->setChecked(true);
}

void ScreenForm::clearChoice(const QString& name)
{
    QButtonGroup* group = option(name)->group();
    // ASSERT_NE returns only from clearChoice; m_missing has no group, so an unknown name ends
    // here.
    ASSERT_NE(group, nullptr) << name.toStdString() << " belongs to no choice";
    // An exclusive group refuses to uncheck its checked button, so exclusivity is switched off
    // while all are cleared and back on afterwards.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

} // namespace kn::test
