/*
 * Free functions that apply one list's ListRules to its ListState. Enter checks the typed text
 * with the rules' tests and appends it. Backspace removes or blanks the selected item, or empties
 * the text field. The key and leave hooks upper-case the text, and leaving decides the outcome's
 * focus. ListAppend is the one path from the text field into the items, and it empties the text
 * field afterwards. The two table builders fill per-screen tables keyed by control name.
 */
#include "screens/common/list_editor.h"

#include "fieldchecks/messages.h"
#include "platform/dialogs.h"

namespace kn {

void ListAppend(ListState& list, const ListRules& rules)
{
    // Upper-casing touches only the stored item, so ListEnter's duplicate check, which compares
    // the text as typed, can miss a lower-case retype of an upper-cased item.
    list.items.append(rules.appendUpper ? list.text.toUpper() : list.text);
    list.text.clear();
}

ListOutcome ListEnter(ListState& list, const ListRules& rules)
{
    ListOutcome out;
    // Empty text is neither refused nor appended, and the default outcome leaves the focus where
    // it is.
    if (list.text.isEmpty())
        return out;
    if (!RunTests(rules.tests, list.text)) {
        out.refused = true;
        return out;
    }
    if (rules.warnDuplicates) {
        // A duplicate only warns: the loop neither stops nor refuses, so each equal item gives one
        // beep and message and the value is still appended.
        for (const QString& item : std::as_const(list.items)) {
            if (item == list.text) {
                dialogs().beep();
                LanguageTitleMessage(QString::fromLatin1(kMsgDuplicate));
            }
        }
    }
    ListAppend(list, rules);
    return out;
}

void ListBackspace(ListState& list, const ListRules& rules)
{
    if (list.selected >= 0 && list.selected < list.items.size()) {
        // On place lists every item but the last is blanked in place, so later items keep their
        // index; with three items, index 1 is blanked but index 2 is removed.
        if (rules.itemsArePlaces && list.selected < list.items.size() - 1)
            list.items[list.selected].clear();
        else
            list.items.removeAt(list.selected);
        // The removed item no longer exists, so the selection is reset before the next Backspace.
        list.selected = -1;
    } else {
        list.text.clear();
    }
}

void ListKey(ListState& list, const ListRules& rules)
{
    if (rules.upperOnKey)
        list.text = list.text.toUpper();
}

ListOutcome ListLeave(ListState& list, const ListRules& rules, const CheckContext& context)
{
    ListOutcome out;
    if (rules.upperOnLeave)
        list.text = list.text.toUpper();
    // The branches are tried in order: empty text, the multipoint refusal, failed tests, then the
    // append.
    if (list.text.isEmpty()) {
        out.focus = rules.focusWhenEmpty;
    } else if (!rules.blankMessage.isEmpty() && context.multipoint) {
        dialogs().beep();
        ShowMessage(rules.blankStyle, rules.blankMessage);
        list.text.clear();
        out.refused = true;
        out.focus = rules.blankFocus;
        return out;
    } else if (!RunTests(rules.tests, list.text)) {
        out.refused = true;
        if (rules.appendOnLeave)
            return out;  // the refused text stays for the operator to correct
    } else if (rules.appendOnLeave) {
        ListAppend(list, rules);
        return out;
    }
    if (!rules.appendOnLeave)
        list.showFirst();
    return out;
}

ListOutcome ListLeaveForCopy(ListState& list, const ListRules& rules, const CheckContext& context)
{
    const ListOutcome entered = ListEnter(list, rules);
    // A refused Enter returns at once, leaving the typed text in place, so ListLeave never sees
    // it.
    if (entered.refused)
        return entered;
    return ListLeave(list, rules, context);
}

void AddCoordinationChecks(QHash<QString, DepartureCheck>& table, DepartureCheck check)
{
    check.focusWhenEmpty = QStringLiteral("opAgcy");
    // The same check, with its focus target overridden, is stored under each of the thirteen
    // coordination box names.
    for (int k = 1; k <= 13; ++k)
        table.insert(QStringLiteral("cAdm%1").arg(k), check);
}

void AddNoticeLists(QHash<QString, ListRules>& table)
{
    ListRules natsrv;
    natsrv.tests = {Refuse(MaxLengthTest(2), MessageStyle::LanguageTitle, QStringLiteral("Max 2 characters"))};
    natsrv.appendUpper = true;
    natsrv.warnDuplicates = true;
    ListRules opAgcy;
    opAgcy.tests = {Refuse(MaxLengthTest(3), MessageStyle::LanguageTitle, QStringLiteral("Max 3 characters"))};
    opAgcy.warnDuplicates = true;
    opAgcy.focusWhenEmpty = QStringLiteral("addr_cde");
    table.insert(QStringLiteral("natsrv"), natsrv);
    table.insert(QStringLiteral("opAgcy"), opAgcy);
}

} // namespace kn
