#pragma once
// The T11 screen without widgets: its controls as a FormState, and its procedures between the
// notice record and the controls: showing a notice and an antenna section, emptying them, and
// copying them back into the record. T11Screen runs these on its widgets; tests run them alone.

#include "records/notice.h"
#include "screens/common/antenna_stepping.h"
#include "screens/common/form_state.h"
#include "screens/common/notice_form.h"

#include <QList>

#include <array>

namespace kn::t11 {

inline constexpr char kType[] = "T11";

// The receiving-row columns, in the order of the rows: site name, country, the eight
// coordinate parts, noise temperature. Rows 1 to 5 are text boxes, row 6 lists (Rsite6 ...).
inline constexpr const char* kRowColumns[] = {"Rsite", "Rctry", "RDeg", "RMin", "Rsec", "REW",
                                              "RLdeg", "RLMin", "RLsec", "RNS", "noisTmp"};
inline constexpr int kRows = 6;
// The receiving rows still hold stations of the kind the section showed, or what the kind
// chosen has no place for.
inline constexpr char kMsgEmptyRowsFirst[] =
    "Empty the receiving rows and update before changing between POINT and MULTIPOINT";
// A receiving row holds a noise temperature and nothing that places the station.
inline constexpr char kMsgNoiseAlone[] =
    "A receiving station needs a site name, a country or coordinates besides its noise temperature";

// The form's description with its own procedures below; the procedures every screen shares
// are its members (Form().FillScreen, CopyNotice, CopyScreen, Sections, InitalizeNotice).
const NoticeForm& Form();

// The target boxes, which an ADD notice empties and the guard refuses.
QStringList TargetBoxes();
// Every control the screen's procedures read or write, by kind.
FormState DeclaredForm();
// The name of a receiving-row control: column stem and row (1..6).
QString RowControl(const char* stem, int row);

// Empties the antenna part (not the section number, the receiving kind or the step buttons).
void InitalizeAntenna(FormState& form);

// Empties the site, country and noise boxes of the receiving rows (not noisTmp1).
void ClearReceivingSites(FormState& form);

// A receiving row holds something: any of its ten parts (site, country, eight coordinates),
// or any of its eight coordinates.
bool IsPointRowFilled(const std::array<QString, 10>& parts);
bool IsPointCoordFilled(const std::array<QString, 8>& coords);

// Which stations of a section the receiving rows show. A first station of kind "MULTIPOINT"
// is shown alone: its points fill the rows. Otherwise the rows show the point stations: the
// first five places in rows 1 to 5, the others as the items of row 6. A station of another
// kind, or in another place, is not shown.
struct SectionLayout {
    bool multipoint = false;
    std::array<int, 5> rowSlot{-1, -1, -1, -1, -1};  // rows 1 to 5: the place shown, -1 none
    QList<int> sixthSlots;                          // row-6 items: the places shown, in order
};
SectionLayout LayoutOf(const NtcAntenna& ant);

// Antenna section n onto the screen; false (with a beep, the form unchanged) when the record
// has no such section.
bool FillAntenna(FormState& form, const Notice& ntc, int n);
// The antenna part of the screen into the section's element, which holds the section as shown.
// The stations the rows showed are rebuilt from them (a row still showing what it showed keeps
// its station as read; what a station has no box for stays); stations the rows did not show
// keep their places; a row that showed none takes a free place. A section is present while it
// holds anything (a box, sectors, a station); one that held nothing when shown stays as it
// was, so only the operator's emptying takes a section away. Sector lists that do not pair up or
// hold more sectors than the record has, and more new rows than free places, are refused with
// their message before anything changes.
// The kind chosen keeps every station the rows show: a change between points and multipoint is
// refused while the rows still hold the stations of the kind shown, and Multipoint is refused
// while the rows hold what one multipoint station has no place for (site names, countries,
// noise temperatures after the first, a second value in a row-6 list). Under Multipoint the
// row-6 lists hold the sixth point: its value is a list's one filled item, wherever it stands.
// A multipoint station whose boxes (points and noise temperature) the operator emptied goes;
// one shown with nothing in them and left so stays. Under Points a row holding a noise
// temperature alone is refused (kMsgNoiseAlone), unless it is a station left as shown.
CopyResult CopyAntenna(FormState& form, NtcAntenna& ant);

} // namespace kn::t11
