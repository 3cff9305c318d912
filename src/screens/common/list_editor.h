#pragma once
// Editing a drop-down list of repeated values: Enter appends the typed value once the list's
// tests accept it, Backspace removes the selected item (or empties the text field when none
// is selected), and leaving the list checks a value typed but not appended and shows the
// first item again. The lists differ only in data (ListRules). Messages go through the
// dialog seam; the outcome says where the focus goes.

#include "screens/common/field_rules.h"
#include "screens/common/form_state.h"

#include <QHash>

namespace kn {

struct ListRules {
    QList<FieldCheck> tests;       // on Enter and on leaving, in order
    bool appendUpper = false;      // the value is appended in upper case
    bool upperOnKey = false;       // the text field is upper-cased at every key
    bool upperOnLeave = false;     // the text field is upper-cased when the list is left
    bool warnDuplicates = false;   // "Duplicate value" once per equal item (exact, as typed)
    bool appendOnLeave = false;    // a value that passes is appended when the list is left
    // Item j stands for the j-th station of its row, in every list of the row alike: removing an
    // item empties it (the last item goes), so no other item changes its station.
    bool itemsArePlaces = false;
    QString focusWhenEmpty;        // leaving with an empty text field sends the focus there
    // Under multipoint a typed value is refused when the list is left: this message and
    // style, the text field emptied, the focus to blankFocus.
    QString blankMessage;
    MessageStyle blankStyle = MessageStyle::LanguageTitle;
    QString blankFocus;
};

struct ListOutcome {
    bool refused = false;
    QString focus;  // where the focus goes: empty = stays (on the list after a refusal)
};

inline constexpr char kMsgDuplicate[] = "Duplicate value";

ListOutcome ListEnter(ListState& list, const ListRules& rules);
void ListBackspace(ListState& list, const ListRules& rules);
// A character key, before the text field takes it.
void ListKey(ListState& list, const ListRules& rules);
ListOutcome ListLeave(ListState& list, const ListRules& rules, const CheckContext& context = {});
// Leaving the list for a command that copies the screen (Update, a section step) with a value
// typed and not appended: the value is the operator's entry, appended or refused as on Enter
// (a refused value stays in the text field); once appended, the list is left as usual.
ListOutcome ListLeaveForCopy(ListState& list, const ListRules& rules, const CheckContext& context = {});

// Appends a value as the list's rules append it (used by Enter and by leaving noisTmp6).
void ListAppend(ListState& list, const ListRules& rules);

// The rules every notice screen has alike. The coordination boxes cAdm1 to cAdm13 run check,
// an empty one sending the focus on to the operating agencies; the lists of national services
// (two characters, appended in upper case) and operating agencies (three characters, an empty
// text field sending the focus to addr_cde) warn of duplicates.
void AddCoordinationChecks(QHash<QString, DepartureCheck>& table, DepartureCheck check);
void AddNoticeLists(QHash<QString, ListRules>& table);
// The list table of a screen whose only lists are the notice's.
inline QHash<QString, ListRules> NoticeListsOnly()
{
    QHash<QString, ListRules> table;
    AddNoticeLists(table);
    return table;
}

// A table made by build on first use and kept (each screen's BoxChecks and ListEditing).
template <auto build>
const auto& BuiltOnce()
{
    static const auto table = build();
    return table;
}

} // namespace kn
