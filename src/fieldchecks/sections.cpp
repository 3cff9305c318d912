/*
 * Shows or hides named boxes of a registered notice screen according to which option buttons are
 * checked. The box names are built by numbered from a prefix and a range and kept in
 * function-local static lists, except the target list, which varies with the notice type.
 * isSelected and setShown look controls up by object name among the screen's descendants, so a
 * missing option counts as unchecked and a missing box is skipped.
 */
#include "fieldchecks/sections.h"

#include "fieldchecks/screen_registry.h"

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

namespace kn {

namespace {

// Inclusive at both ends: numbered("Rzone", 1, 3) gives Rzone1, Rzone2, Rzone3; first above last
// gives an empty list.
QStringList numbered(const QString& prefix, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << prefix + QString::number(i);
    return names;
}

// All numbers of one prefix come before the next prefix: Rsite1..Rsite6, then Rctry1..Rctry6.
QStringList numbered(const QStringList& prefixes, int first, int last)
{
    QStringList names;
    for (const QString& prefix : prefixes)
        names << numbered(prefix, first, last);
    return names;
}

// T11: site name, country and noise temperature of the receiving rows (row 1 has no noise box here).
const QStringList& t11SiteBoxes()
{
    // Holds 17 names: 12 site and country boxes, then noisTmp2..noisTmp6.
    static const QStringList names = numbered(QStringList{"Rsite", "Rctry"}, 1, 6) + numbered("noisTmp", 2, 6);
    return names;
}

const QStringList& zoneBoxes()
{
    static const QStringList names = numbered("Rzone", 1, 24);
    return names;
}

const QStringList& circleBoxes()
{
    static const QStringList names{"RCDeg", "RCMin", "RCsec", "RCEW", "RCLdeg", "RCLMin", "RCLsec", "RCNS", "Rradius"};
    return names;
}

const QStringList& pointBoxes()
{
    static const QStringList names =
        numbered(QStringList{"RDeg", "RMin", "Rsec", "REW", "RLdeg", "RLMin", "RLsec", "RNS"}, 1, 6);
    return names;
}

// Sixteen boxes shared by every type, plus trgOpCls for T11 or trgZoneID for T14.
QStringList targetBoxes(const QString& formName)
{
    QStringList names{"trgFreq", "Unit",   "trgOphhFr", "trgOphhTo", "trgStnCls", "trgEmi",
                      "trgBdwdth", "trgDeg", "trgMin",  "trgsec",    "EW",        "trgLdeg",
                      "trgLMin", "trgLsec", "NS",      "trgadmRefID"};
    if (formName == u"T11")
        names << QStringLiteral("trgOpCls");
    else if (formName == u"T14")
        names << QStringLiteral("trgZoneID");
    return names;
}

bool isSelected(const QWidget& screen, const char* option)
{
    const auto* button = screen.findChild<QAbstractButton*>(QLatin1String(option));
    return button && button->isChecked();
}

void setShown(QWidget& screen, const QStringList& names, bool shown)
{
    for (const QString& name : names) {
        if (QWidget* box = screen.findChild<QWidget*>(name))
            box->setVisible(shown);
    }
}

} // namespace

void ShowReceivingKind(const QString& formName)
{
    QWidget* screen = LiveNoticeScreen(formName);
    if (!screen || formName == u"T14")
        return;
    if (formName == u"T11") {
        setShown(*screen, t11SiteBoxes(), !isSelected(*screen, "multipt"));
    } else if (formName == u"T12") {
        // The four blocks are not exclusive: if several options were checked, the later block
        // would win, so Rcircle overrides multipt, which overrides zone.
        if (!isSelected(*screen, "zone") && !isSelected(*screen, "multipt") && !isSelected(*screen, "Rcircle")) {
            // No kind chosen: every kind's boxes are shown.
            setShown(*screen, zoneBoxes(), true);
            setShown(*screen, circleBoxes(), true);
            setShown(*screen, pointBoxes(), true);
        }
        if (isSelected(*screen, "zone")) {
            setShown(*screen, zoneBoxes(), true);
            setShown(*screen, circleBoxes(), false);
            setShown(*screen, pointBoxes(), false);
        }
        if (isSelected(*screen, "multipt")) {
            setShown(*screen, zoneBoxes(), false);
            setShown(*screen, circleBoxes(), false);
            setShown(*screen, pointBoxes(), true);
        }
        if (isSelected(*screen, "Rcircle")) {
            setShown(*screen, zoneBoxes(), false);
            setShown(*screen, pointBoxes(), false);
            setShown(*screen, circleBoxes(), true);
        }
    } else {
        // Reached for T13 only: a missing or unchecked Tcircle shows the zone boxes, and the point
        // boxes are never touched.
        const bool circle = isSelected(*screen, "Tcircle");
        setShown(*screen, zoneBoxes(), !circle);
        setShown(*screen, circleBoxes(), circle);
    }
}

void ShowTargetFields(const QString& formName)
{
    // Nothing happens when no screen of that type lives or the type has no screen.
    if (QWidget* screen = LiveNoticeScreen(formName))
        setShown(*screen, targetBoxes(formName), !isSelected(*screen, "Int_Add"));
}

} // namespace kn
