/*
 * Turns a NoticeForm description into a declared FormState and runs the shared fill, check and
 * copy of a notice screen. FillScreen empties the screen and shows the notice part by part, and
 * returns the dates it could not show. CopyScreen checks everything first, then copies the notice
 * part through CopyNotice and the antenna section through the screen's own procedure into a
 * scratch record, and commits it only on success. CopyNotice rebuilds the shown fields from the
 * boxes and restores the fields that have no box from a snapshot taken before the rebuild.
 */
#include "screens/common/notice_form.h"

#include "platform/dialogs.h"

namespace kn {

namespace {

QString L(const char* s)
{
    return QLatin1String(s);
}

QString coordAdmBox(int k)
{
    return QStringLiteral("cAdm%1").arg(k);
}

// A box without a field that holds text: beep and the message, the focus on the box.
CopyResult refuseFilled(const FormState& form, const QString& box, const char* message)
{
    // An empty box is accepted; only a filled one is refused, with the focus placed on it.
    if (form.isEmpty(box))
        return {};
    dialogs().beep();
    LanguageTitleMessage(QString::fromLatin1(message));
    return CopyResult::refused(box);
}

// After the copy: a target box left empty whose field took the own value shows that value, so
// the screen shows what the update stores (a frequency as the number it is, in MHz).
void showTargetsFilled(FormState& form, Notice& ntc, const NoticeForm& f)
{
    // With no target set, no target field is shown, so nothing is filled back.
    if (!ntc.trg.isSet)
        return;
    const auto show = [&](const TargetPair& p) {
        const QString& value = p.target(ntc);
        // A box the operator filled, or a target value that is empty, is left as it is.
        if (!form.isEmpty(L(p.targetBox)) || value.isEmpty())
            return;
        // Frequency values are NumberText output with a leading space for positive numbers, so
        // they are trimmed for display (" 100" shows as "100"), and the unit box is set to M
        // because the stored text is in MHz.
        form.setText(L(p.targetBox), p.targetUnit ? value.trimmed() : value);
        if (p.targetUnit)
            form.setText(L(p.targetUnit), QStringLiteral("M"));
    };
    for (const TargetPair& p : TargetPairsOf(f))
        show(p);
}

} // namespace

FormState DeclareNoticeForm(const NoticeForm& f)
{
    FormState form;
    for (const char* b : f.noticeBoxes)
        form.addText(L(b));
    for (const char* b : f.otherBoxes)
        form.addText(L(b));
    for (int k = 1; k <= kCoordAdmBoxes; ++k)
        form.addText(coordAdmBox(k));
    form.addText(L(kMaxPowerBox));
    for (const AntennaBox& a : f.antennaBoxes)
        form.addText(L(a.box));
    // "rot" is declared only on screens with sector lists, matching ClearAntennaBoxes and
    // IntentInputsOf.
    if (!f.sectorLists.empty())
        form.addText(QStringLiteral("rot"));
    for (const char* l : f.noticeLists)
        form.addList(L(l));
    for (const char* l : f.sectorLists)
        form.addList(L(l));
    AddNoticeOptions(form, f.provisions, f.resubmission, f.receivingOptions);
    return form;
}

void NoticeForm::InitalizeNotice(FormState& form) const
{
    SetSection(form, 1);
    for (const char* b : noticeBoxes)
        form.setText(L(b), QString());
    for (int k = 1; k <= kCoordAdmBoxes; ++k)
        form.setText(coordAdmBox(k), QString());
    // The resubmission group is cleared only when this screen declares its options.
    if (resubmission)
        form.clearGroup(L(kResubGroup));
    for (const char* l : noticeLists)
        form.list(L(l)).clear();
}

void ClearAntennaBoxes(FormState& form, const NoticeForm& f)
{
    for (const AntennaBox& a : f.antennaBoxes)
        form.setText(L(a.box), QString());
    if (!f.sectorLists.empty())
        form.setText(QStringLiteral("rot"), QString());
    for (const char* l : f.sectorLists)
        form.list(L(l)).clear();
}

void ClearBoxes(FormState& form, const QStringList& boxes)
{
    for (const QString& box : boxes)
        form.setText(box, QString());
}

CopyResult RefuseNoticePart(const FormState& form, const NoticeForm& f)
{
    const auto frequency = [&](const char* box, const char* unit, const char* unitMessage) {
        return RefuseFrequency(form, box, unit, f.unitStyle, QString::fromLatin1(unitMessage));
    };
    // Checks run in the order the copy reads the boxes, and the first refusal is returned with its
    // focus; the frequency is checked before its unit is read for conversion.
    if (CopyResult r = frequency("freq", "Units1", kUnitMessage); !r.ok)
        return r;
    // An ADD notice has no target: its target boxes are emptied, not stored.
    if (!form.isSet(QStringLiteral("Int_Add"))) {
        if (CopyResult r = frequency("trgFreq", "Unit", f.targetUnitMessage); !r.ok)
            return r;
    }
    if (CopyResult r = RefuseLongList(form, "natsrv"); !r.ok)
        return r;
    if (CopyResult r = frequency("freqCarr", "Units2", kUnitMessage); !r.ok)
        return r;
    if (f.callSigns) {
        if (CopyResult r = RefuseLongList(form, "callSign"); !r.ok)
            return r;
    }
    if (CopyResult r = RefuseLongList(form, "opAgcy"); !r.ok)
        return r;
    // Boxes past kCoordAdmMax have no record slot, so a value in any of them is refused rather
    // than dropped.
    for (int k = kCoordAdmMax + 1; k <= kCoordAdmBoxes; ++k) {
        if (CopyResult r = refuseFilled(form, coordAdmBox(k), kMsgTooManyCoordAdms); !r.ok)
            return r;
    }
    return refuseFilled(form, L(kMaxPowerBox), kMsgMaxPowerNotStored);
}

ShownNotice NoticeForm::FillScreen(FormState& form, const Notice& read) const
{
    // The field accessors return non-const references, so showing works on a local copy of the
    // record.
    Notice ntc = read;  // the field accessors hand out references
    ShownNotice shown;
    // The notice and antenna parts are emptied first, so boxes the new notice leaves blank do not
    // keep the previous notice's values.
    InitalizeNotice(form);
    own.initalizeAntenna(form);
    // The kind of area the notice shown before chose is not this notice's: when its first
    // section is not there (or not shown), an update would store that kind into it.
    if (forgetsAreaKind)
        form.clearGroup(L(kReceivingGroup));
    // False from ShowNoticeOpening means the stored date could not be split into boxes; the flag
    // lets CopyNotice keep that stored value.
    shown.noticeDateUnshown = !ShowNoticeOpening(form, ntc);
    // Fixed options replace the provision and resubmission read from the record.
    if (fixedOptions.empty()) {
        ShowProvision(form, ntc, provisions);
        ShowResubmission(form, ntc.is_resub);
    } else {
        for (const char* option : fixedOptions)
            form.select(L(option));
    }

    ShowNoticePairs(form, ntc, characteristics);
    if (showSite)
        showSite(form, ntc);
    else
        ShowNoticeSite(form, ntc, altitude);
    shown.inUseDateUnshown = !ShowNoticeClosing(form, ntc, laterBoxes, callSigns);
    ShowFirstSection(form, ntc, Sections());
    return shown;
}

const NtcAntenna* SectionToShow(const Notice& ntc, int n)
{
    // n is 1-based; ant is indexed from 0, so n must lie between 1 and kAntennaMax and name a set
    // section.
    if (n < 1 || n > kAntennaMax || !ntc.ant[n - 1].isSet) {
        dialogs().beep();
        return nullptr;
    }
    return &ntc.ant[n - 1];
}

CopyResult NoticeForm::CopyNotice(FormState& form, Notice& ntc, const ShownNotice& shown) const
{
    if (CopyResult refused = RefuseNoticePart(form, *this); !refused.ok)
        return refused;

    // The snapshot is taken before CopyNoticeOpening rebuilds ntc, so the restores below and the
    // empty-box fallbacks in the copy helpers read the notice as it was.
    Notice asRead = ntc;
    const Intent intent =
        CopyNoticeOpening(form, ntc, asRead, shown.noticeDateUnshown, provisions, own.targetBoxes());
    CopyNoticePairs(form, ntc, intent, characteristics);
    if (copySite)
        copySite(form, ntc, asRead, intent);
    else
        CopyNoticeSite(form, ntc, asRead, intent, altitude);
    CopyNoticeClosing(form, ntc, asRead, shown.inUseDateUnshown, laterBoxes, callSigns);

    // Fields the screen has no box for keep what the notice held.
    ntc.band_pref = asRead.band_pref;
    ntc.src_update = asRead.src_update;
    ntc.d_updated = asRead.d_updated;
    for (NoticeField field : keptFields)
        field(ntc) = field(asRead);
    if (!callSigns)
        ntc.call_sign = asRead.call_sign;
    if (!altitude)
        ntc.geo.pt[0].site_alt = asRead.geo.pt[0].site_alt;
    // Only point 0 has boxes; the later points are restored whole.
    for (int p = 1; p < kPointMax; ++p)
        ntc.geo.pt[p] = asRead.geo.pt[p];
    // Runs last, after the pairs have filled empty target fields from the own values.
    showTargetsFilled(form, ntc, *this);
    return {};
}

CopyResult NoticeForm::CopyScreen(FormState& form, Notice& ntc, const ShownNotice& shown) const
{
    // Section 0 means no antenna section is shown, so only the notice part is copied.
    const int n = form.section;
    const bool section = n >= 1 && n <= kAntennaMax;
    // Every refusal happens before anything is copied, so a refused update leaves both the record
    // and the screen's checks untouched.
    if (CopyResult r = RefuseNoticePart(form, *this); !r.ok)
        return r;
    if (section && refuseSection) {
        if (CopyResult r = refuseSection(form, ntc.ant[n - 1]); !r.ok)
            return r;
    }
    // The copy goes into a scratch record; ntc changes only when the antenna copy also succeeds.
    Notice copied = ntc;
    CopyNotice(form, copied, shown);
    if (section) {
        if (CopyResult r = own.copyAntenna(form, copied.ant[n - 1]); !r.ok)
            return r;
    }
    ntc = copied;
    return {};
}

SectionProcedures NoticeForm::Sections() const
{
    return {own.copyAntenna, own.fillAntenna, own.initalizeAntenna};
}

void NoticeForm::ShowSectionForIntent(FormState& form, const Notice& ntc) const
{
    // Acts only when no section is shown and the new intent is not SUPPRESS, which shows no
    // sections.
    if (form.section != 0 || SelectedIntent(form) == Intent::Suppress)
        return;
    SetSection(form, 1);
    form.setEnabled(L(kNextAntButton), true);
    form.setEnabled(L(kPrevAntButton), false);
    // FillAntenna beeps on a missing section, so it is called only when section 1 exists.
    if (ntc.ant[0].isSet)
        own.fillAntenna(form, ntc, 1);
}

IntentInputs NoticeForm::Inputs() const
{
    return IntentInputsOf(*this, own.declaredForm());
}

QList<TargetPair> TargetPairsOf(const NoticeForm& f)
{
    // The order is the reference, the frequency, the screen's characteristics, the eight
    // coordinate pairs, then the screen's area pairs.
    QList<TargetPair> pairs{kReferencePair, kFrequencyPair};
    for (const TargetPair* p : f.characteristics)
        pairs << *p;
    for (const TargetPair& p : kCoordinatePairs)
        pairs << p;
    for (const TargetPair* p : f.areaPairs)
        pairs << *p;
    return pairs;
}

IntentInputs IntentInputsOf(const NoticeForm& f, const FormState& declared)
{
    IntentInputs inputs;
    for (const TargetPair& p : TargetPairsOf(f)) {
        inputs.own << L(p.ownBox);
        if (p.ownUnit)
            inputs.own << L(p.ownUnit);
        inputs.fromTarget << p;
    }
    for (const char* b : f.ownAreaBoxes) {
        // Area boxes that also appear in a pair are not listed twice.
        if (!inputs.own.contains(L(b)))
            inputs.own << L(b);
    }

    const QStringList targets = f.own.targetBoxes();
    for (const char* b : f.noticeBoxes) {
        // Target boxes and own boxes are left out of the notice list, since they are handled under
        // their own rules.
        if (!targets.contains(L(b)) && !inputs.own.contains(L(b)))
            inputs.notice << L(b);
    }
    for (int k = 1; k <= kCoordAdmBoxes; ++k)
        inputs.notice << coordAdmBox(k);
    for (const char* l : f.noticeLists)
        inputs.notice << L(l);
    // With fixed options the resubmission controls are not the operator's to choose, so they are
    // not listed.
    if (f.fixedOptions.empty()) {
        inputs.notice << QStringLiteral("FirstNtf");
        if (f.resubmission)
            inputs.notice << QStringLiteral("Re_Sub");
    }

    for (const AntennaBox& a : f.antennaBoxes)
        inputs.section << L(a.box);
    if (!f.sectorLists.empty())
        inputs.section << QStringLiteral("rot");
    for (const char* l : f.sectorLists)
        inputs.section << L(l);
    for (const char* o : f.receivingOptions)
        inputs.section << L(o);
    // The area: what the screen declares beyond its description.
    const FormState described = DeclareNoticeForm(f);
    // Controls the screen declares beyond the shared description are its area, counted with the
    // section.
    for (const QString& name : declared.textNames()) {
        if (!described.hasText(name))
            inputs.section << name;
    }
    for (const QString& name : declared.listNames()) {
        if (!described.hasList(name))
            inputs.section << name;
    }
    return inputs;
}

bool OwnInputAllowed(const FormState& form)
{
    const Intent intent = SelectedIntent(form);
    // ADD, MODIFY and no intent at all allow input; only SUPPRESS and WITHDRAW lock the own
    // controls.
    return intent != Intent::Suppress && intent != Intent::Withdraw;
}

bool SectionInputAllowed(const FormState& form)
{
    // Section controls also need a shown section between 1 and kAntennaMax.
    return OwnInputAllowed(form) && form.section >= 1 && form.section <= kAntennaMax;
}

QStringList TargetBoxesWith(std::initializer_list<const char*> own)
{
    QStringList boxes{QStringLiteral("trgadmRefID"), QStringLiteral("trgBdwdth"), QStringLiteral("trgDeg"),
                      QStringLiteral("trgEmi"),      QStringLiteral("trgFreq"),   QStringLiteral("trgLdeg"),
                      QStringLiteral("trgLMin"),     QStringLiteral("trgLsec"),   QStringLiteral("trgMin"),
                      QStringLiteral("trgOphhFr"),   QStringLiteral("trgOphhTo"), QStringLiteral("trgsec"),
                      QStringLiteral("trgStnCls"),   QStringLiteral("Unit"),      QStringLiteral("EW"),
                      QStringLiteral("NS")};
    for (const char* box : own)
        boxes << QLatin1String(box);
    return boxes;
}

} // namespace kn
