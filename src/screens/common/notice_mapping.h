#pragma once
// The rules every notice screen follows between the notice record and its boxes: frequencies
// and dates, the repeated-value lists, the intent, provision and resubmission options, and the
// rule that ties each target field to the notice's own field. Pure: FormState and Notice only.

#include "fieldchecks/messages.h"
#include "records/notice.h"
#include "screens/common/antenna_stepping.h"
#include "screens/common/form_state.h"

#include <functional>
#include <span>

namespace kn {

// The option groups every notice screen has, named after their frames.
inline constexpr char kIntentGroup[] = "Frame3";
inline constexpr char kProvisionGroup[] = "Frame4";
inline constexpr char kResubGroup[] = "Frame5";
inline constexpr char kReceivingGroup[] = "Frame6";

inline constexpr char kMsgTooMany[] = "Too many multi-values, contact the administrator";

// A text field of the record, reached from the notice.
using NoticeField = QString& (*)(Notice&);

enum class Intent { None, Add, Modify, Suppress, Withdraw };

// The intent option selected ("Int_Add" ...), the first one set.
Intent SelectedIntent(const FormState& form);
// Selects the option of the record's intent (exact text); any other intent selects none.
void ShowIntent(FormState& form, const QString& intent);

// One provision option: the fragment and provision it stands for, and the record values it
// is shown for. The first option of a table whose values match is selected.
struct ProvisionOption {
    const char* option;
    const char* fragment;
    const char* prov;
    QStringList fragmentsShown;
    QStringList provsShown;
};
void ShowProvision(FormState& form, const Notice& ntc, std::span<const ProvisionOption> options);
// The fragment always; the provision for ADD and MODIFY, none for SUPPRESS and WITHDRAW, and
// as read with no intent chosen. No option selected: the record's values stay as they were.
void CopyProvision(const FormState& form, Notice& ntc, std::span<const ProvisionOption> options,
                   Intent intent, const Notice& asRead);

// Resubmission: FirstNtf "FALSE", Re_Sub "TRUE"; any other value selects neither.
void ShowResubmission(FormState& form, const QString& isResub);
void CopyResubmission(const FormState& form, Notice& ntc, const Notice& asRead);

// Frequencies: the number the box's text begins with, in MHz by its unit box, written as the
// record holds frequencies: a leading blank (or minus sign), "." as decimal point, no zero before
// the point, at most 15 significant digits, no point for a whole number.
QString FrequencyText(const QString& boxText, const QString& unit);
QString NumberText(double value);

// Dates: the record's "year-month-day" as typed in the three boxes, when all three are filled.
QString DateText(const QString& year, const QString& month, const QString& day);
// A stored date split for the three boxes, each part as a plain number (03 shows as 3).
// shown is false when the text reads as no date at all; the boxes then stay empty.
struct DateBoxes {
    QString year, month, day;
    bool shown = false;
};
DateBoxes SplitStoredDate(const QString& stored);
// The date of reception as the screens show it: dd-mm-yyyy (the stored text when it reads as
// no date).
QString ReceptionDateText(const QString& stored);

// The three date boxes of one date: shown from the record, copied back. A date the boxes could
// not show keeps its stored value when the boxes are still empty at the copy.
struct DateField {
    const char* dayBox;
    const char* monthBox;
    const char* yearBox;
    NoticeField field;
};
// Returns false when the stored date could not be shown.
bool ShowDate(FormState& form, const DateField& date, Notice& ntc);
void CopyDate(const FormState& form, const DateField& date, Notice& ntc, const QString& stored,
              bool storedDateUnshown);

// Lists of repeated values: the non-empty entries, in order, the first shown and selected.
void ShowList(ListState& list, const std::array<QString, kListMax>& values);
// Copies the items into the six slots; more items than slots are refused with a beep and the
// message, nothing copied, and false returned.
bool CopyList(const ListState& list, std::array<QString, kListMax>& values);

// The intent from its options, as an update stores it: ADD has no target (its target boxes,
// targetBoxes, are emptied), MODIFY, SUPPRESS and WITHDRAW have one; with no option selected the
// intent and the target's presence stay as read.
Intent CopyIntent(FormState& form, Notice& ntc, const Notice& asRead, const QStringList& targetBoxes);

// The administration's reference and the target's (admRefID, trgadmRefID): each box when filled.
// A MODIFY notice's empty target reference stays empty; a SUPPRESS or WITHDRAW notice gets one
// reference in both, the target's when there is one, else its own.
void ShowReferencePair(FormState& form, const Notice& ntc);
void CopyReferencePair(const FormState& form, Notice& ntc, Intent intent);

// The coordination: coordProv (hidden) and cAdm1 to cAdm11 for the eleven administrations,
// slot by slot. cAdm12 and cAdm13 show no field: what is typed there is refused
// (RefuseNoticePart).
void ShowCoordination(FormState& form, const Notice& ntc);
void CopyCoordination(const FormState& form, Notice& ntc);

// What an update refuses before anything changes, with its message and the focus on the
// control: a frequency whose text is no number or whose unit box holds none of k, M, G (or
// whose value in MHz is beyond a number); a list of more values than the record's six slots;
// the sector lists of a rotating antenna ("R" in rot) that do not pair up or exceed six.
CopyResult RefuseFrequency(const FormState& form, const char* box, const char* unit,
                           MessageStyle style, const QString& unitMessage);
CopyResult RefuseLongList(const FormState& form, const char* list);
// The sector lists also hold nothing while rot is not "R": sectors are kept only for a rotating
// antenna, and a section that is none neither shows nor stores any.
inline constexpr char kMsgSectorsOnlyRotating[] =
    "Sectors are kept only for a rotating antenna: type R in its box or empty the sector lists";
CopyResult RefuseSectors(const FormState& form);

// A refusal of the copy: beep, the message (English, under the language's title) and the
// control that gets the focus. The sections' copies (sectors, receiving rows, areas) refuse
// through it.
CopyResult RefuseWith(const QString& message, const QString& focus);

// A notice field with a target field beside it. For a frequency pair the unit boxes are named.
struct TargetPair {
    const char* ownBox;
    const char* targetBox;
    NoticeField own;
    NoticeField target;
    const char* ownUnit = nullptr;
    const char* targetUnit = nullptr;
};
// Shows the pair, each box only when its field is filled; a frequency's unit box shows "M". The
// own boxes show the notice's own values whatever its intent: what a notice of another intent
// holds there is what an update stores once ADD or MODIFY is chosen.
void ShowPair(FormState& form, const TargetPair& pair, Notice& ntc);
// Shows the target box alone, when its field is filled.
void ShowTargetBox(FormState& form, const TargetPair& pair, Notice& ntc);
// The own field takes its box; the target field its box, or when that is empty and the notice
// has a target (MODIFY, SUPPRESS, WITHDRAW), the own value; a SUPPRESS or WITHDRAW notice then
// gets the target value in both. With no intent chosen the target takes its box alone.
void CopyPair(const FormState& form, const TargetPair& pair, Notice& ntc, Intent intent);
// The value of a pair's box as the record holds it (frequencies converted).
QString PairBoxValue(const FormState& form, const char* box, const char* unit);

// The boxes every notice screen has for these fields.
extern const DateField kNoticeDate;      // dNtcDD, dNtcMM, dNtcYY
extern const DateField kInUseDate;       // dUseDD, dUseMM, dUseYY
extern const TargetPair kReferencePair;  // admRefID, trgadmRefID (copied by CopyReferencePair)
extern const TargetPair kFrequencyPair;  // freq with Units1, trgFreq with Unit
extern const TargetPair kStationClassPair;
// Emission, bandwidth, hours from, hours to.
extern const std::array<TargetPair, 4> kCharacteristicPairs;
// The first point of the notice's site and the target's point: degrees, minutes, seconds and
// hemisphere of the longitude, then of the latitude.
extern const std::array<TargetPair, 8> kCoordinatePairs;

// Declares the option groups and section buttons of a screen's form: the four intents, the
// screen's provisions, the first notification (and the resubmission when the screen has it),
// the screen's kinds of receiving area, then the next and previous section buttons.
void AddNoticeOptions(FormState& form, std::span<const ProvisionOption> provisions, bool resubmission,
                      std::span<const char* const> receivingOptions);

// The pairs after the notice's opening: the reference pair (shown here; copied with the
// opening), the frequency, the national services and then the screen's characteristic pairs.
void ShowNoticePairs(FormState& form, Notice& ntc, std::span<const TargetPair* const> pairs);
void CopyNoticePairs(const FormState& form, Notice& ntc, Intent intent, std::span<const TargetPair* const> pairs);
// The characteristic pairs of the screens that show no class of operation: the class of
// station, then emission, bandwidth, hours from and hours to.
extern const std::array<const TargetPair*, 5> kStationCharacteristics;

// The notice's site: name, country and the first point's coordinates (own boxes only when the
// site is set; each target box when filled), with the site altitude on the screens that have it.
void ShowNoticeSite(FormState& form, Notice& ntc, bool altitude);
void CopyNoticeSite(const FormState& form, Notice& ntc, const Notice& asRead, Intent intent, bool altitude);
// Any own coordinate box (deg ... NS1) holds text.
bool OwnCoordinatesFilled(const FormState& form);
// The notice's own site and its first point after a copy: each as read, and there when the
// boxes give it something (siteFilled: a box of the site itself, pointFilled: one of the point);
// a site the boxes make anew comes with its first point. A notice read without a site whose
// site boxes stay empty gets none.
void CopySitePresence(Notice& ntc, const Notice& asRead, bool siteFilled, bool pointFilled);

// A box of the notice shown and copied as it stands, when filled.
struct PlainBox {
    const char* box;
    NoticeField field;
};
// The closing of every screen's fill and copy: the carrier frequency, the date of bringing into
// use, the call signs (when the screen has them), the screen's plain boxes, the operating
// agencies and the coordination. The fill returns false when the in-use date could not be shown.
bool ShowNoticeClosing(FormState& form, Notice& ntc, std::span<const PlainBox> boxes, bool callSigns);
void CopyNoticeClosing(const FormState& form, Notice& ntc, const Notice& asRead, bool inUseDateUnshown,
                       std::span<const PlainBox> boxes, bool callSigns);

// The opening of every screen's fill, after its parts are emptied: the section buttons at the
// first section, the date of reception, remarks, notice date, administration and intent.
// Returns false when the notice date could not be shown.
bool ShowNoticeOpening(FormState& form, Notice& ntc);
// The opening of every screen's copy: empties the notice (its antennas stay), then takes back
// remarks, notice date, administration, intent, provision, resubmission and the reference pair
// from the boxes, asRead supplying what the boxes leave as read. Returns the intent copied.
Intent CopyNoticeOpening(FormState& form, Notice& ntc, const Notice& asRead, bool noticeDateUnshown,
                         std::span<const ProvisionOption> provisions, const QStringList& targetBoxes);

} // namespace kn
