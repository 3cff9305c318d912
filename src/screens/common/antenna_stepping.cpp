/*
 * Helpers the notice screens share for antenna sections. They move one section between the form's
 * boxes and lists and one NtcAntenna of the notice, and they step the section number. StepSection
 * stores the shown section through the screen's store procedure before asking its show procedure
 * for the neighbour, and changes the number only after that succeeds, so form.section and the
 * boxes stay in step. SectionHoldsData and SectionStays decide whether a copied section still
 * counts as present.
 */
#include "screens/common/antenna_stepping.h"

#include <algorithm>

namespace kn {

void SetSection(FormState& form, int n)
{
    form.section = n;
    form.setText(QLatin1String(kSectionBox), QString::number(n));
}

void SetSectionButtons(FormState& form, const Notice& ntc, int n)
{
    // Section n is element n-1, so the previous one is ant[n-2] and the next ant[n]; the range
    // tests keep both indexes within the array, e.g. n = 1 disables Previous without reading
    // ant[-1].
    form.setEnabled(QLatin1String(kPrevAntButton), n >= 2 && n <= kAntennaMax && ntc.ant[n - 2].isSet);
    form.setEnabled(QLatin1String(kNextAntButton), n >= 1 && n < kAntennaMax && ntc.ant[n].isSet);
}

void ShowFirstSection(FormState& form, const Notice& ntc, const SectionProcedures& p)
{
    if (ntc.intent == u"SUPPRESS") {
        SetSection(form, 0);
        form.setEnabled(QLatin1String(kNextAntButton), false);
        form.setEnabled(QLatin1String(kPrevAntButton), false);
        return;
    }
    SetSection(form, 1);
    p.show(form, ntc, 1);
}

void ShowAntennaBoxes(FormState& form, std::span<const AntennaBox> boxes, const NtcAntenna& ant)
{
    for (const AntennaBox& a : boxes) {
        // Only filled fields are written, so an empty field leaves whatever its box already holds.
        if (!(ant.*a.field).isEmpty())
            form.setText(QLatin1String(a.box), ant.*a.field);
    }
}

void CopyAntennaBoxes(const FormState& form, std::span<const AntennaBox> boxes, NtcAntenna& ant)
{
    for (const AntennaBox& a : boxes) {
        const QString text = form.text(QLatin1String(a.box));
        if (!text.isEmpty()) {
            // isSet is only ever raised here, never cleared; an emptied box leaves both isSet and
            // the field's previous value as they were.
            ant.isSet = true;
            ant.*a.field = text;
        }
    }
}

namespace {
constexpr char kRotBox[] = "rot";
constexpr char kFromList[] = "max_fr";
constexpr char kToList[] = "max_to";
} // namespace

void ShowRotation(FormState& form, const NtcAntenna& ant)
{
    ListState& from = form.list(QLatin1String(kFromList));
    ListState& to = form.list(QLatin1String(kToList));
    // Only the exact text TRUE fills the lists; sectors with isSet false are skipped, so sectors 0
    // and 2 set give items 0 and 1 in each list.
    if (ant.is_rot == u"TRUE") {
        form.setText(QLatin1String(kRotBox), QStringLiteral("R"));
        for (const NtcRot& r : ant.rot) {
            if (!r.isSet)
                continue;
            from.items.append(r.azm_fr);
            to.items.append(r.azm_to);
        }
    }
    from.selectFirst();
    to.selectFirst();
}

void CopyRotation(const FormState& form, NtcAntenna& ant)
{
    if (form.text(QLatin1String(kRotBox)) != u"R")
        return;
    ant.is_rot = QStringLiteral("TRUE");
    const ListState& from = form.list(QLatin1String(kFromList));
    const ListState& to = form.list(QLatin1String(kToList));
    // Stops at the end of from's items or at kRotMax; item i becomes rot[i], so sectors closed up
    // by ShowRotation come back renumbered from 0, and a skipped position leaves rot[i] untouched.
    for (int i = 0; i < from.items.size() && i < kRotMax; ++i) {
        if (from.items.at(i).isEmpty() && to.item(i).isEmpty())
            continue;
        ant.rot[i].isSet = true;
        ant.rot[i].azm_fr = from.items.at(i);
        ant.rot[i].azm_to = to.item(i);
    }
}

CopyResult StepSection(FormState& form, Notice& ntc, int direction, const SectionProcedures& p)
{
    const int n = form.section;
    if (n >= 1 && n <= kAntennaMax) {
        // On a refusal this returns before any button or the number changes, so the screen stays
        // on the section; section 0 (a SUPPRESS notice) stores nothing.
        const CopyResult stored = p.store(form, ntc.ant[n - 1]);
        if (!stored.ok)
            return stored;
    }
    const int target = n + direction;
    const char* button = direction > 0 ? kNextAntButton : kPrevAntButton;
    const char* back = direction > 0 ? kPrevAntButton : kNextAntButton;
    // Example: on section 1 with direction -1 the target is 0, so Previous goes off, Next comes
    // on, and nothing else changes.
    if (target < 1 || target > kAntennaMax) {
        // No number past the ends: this direction goes off, the other comes on, nothing sounds.
        form.setEnabled(QLatin1String(button), false);
        form.setEnabled(QLatin1String(back), true);
        return {};
    }
    // A step that finds no section there (the showing beeps) leaves the way back open.
    form.setEnabled(QLatin1String(back), true);
    // When show fails, the number stays at n and only this direction's button goes off.
    if (!p.show(form, ntc, target)) {
        form.setEnabled(QLatin1String(button), false);
        return {};
    }
    SetSection(form, target);
    return {};
}

bool SectionHoldsData(const NtcAntenna& a)
{
    for (const QString* f : {&a.pwr_xyz, &a.pwr_ant, &a.pwr_dbw, &a.pwr_eiv, &a.ant_dir, &a.azm_max_e,
                             &a.gain_max, &a.gain_type, &a.bmwdth, &a.ant_ref, &a.elev, &a.polar,
                             &a.hgt_agl, &a.dist_max, &a.pwr_dens}) {
        if (!f->isEmpty())
            return true;
    }
    return a.is_rot == u"TRUE"
           || std::any_of(a.rot.cbegin(), a.rot.cend(), [](const NtcRot& r) { return r.isSet; })
           || std::any_of(a.stn.cbegin(), a.stn.cend(), [](const NtcStation& s) { return s.isSet; });
}

bool SectionStays(const NtcAntenna& copied, const NtcAntenna& asRead)
{
    // Example: copied empty but read with a power field filled gives false, so the operator's
    // emptying removes it; read already empty with isSet true gives true.
    return SectionHoldsData(copied) || (asRead.isSet && !SectionHoldsData(asRead));
}

} // namespace kn
