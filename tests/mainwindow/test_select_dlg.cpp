/*
 * Tests the selection dialog and the filter text behind it. BuildSelection turns four notice-type
 * flags and four intent flags into a WHERE clause. SelectDlg is driven by clicking its check
 * boxes, which are found by object name. The dialog reads and writes the FilterState held by the
 * fixture. An accepted dialog therefore leaves its flags and SQL there, and the next dialog built
 * on that same state restores its boxes from them.
 */
#include "mainwindow/select_dlg.h"
#include "mw_fixture.h"

#include <QCheckBox>
#include <QPushButton>

using namespace kn;
using namespace kn::test;

namespace {
// Each fragment ends in a space, so the "OR " and "AND " that the expected strings append after a
// fragment are separated from it by that one space.
const QString kT11 = QStringLiteral("ktl_zarno.notice_typ = 'T11' ");
const QString kT12 = QStringLiteral("ktl_zarno.notice_typ = 'T12' ");
const QString kT13 = QStringLiteral("ktl_zarno.notice_typ = 'T13' ");
const QString kAdd = QStringLiteral("ktl_zarno.intent = 'ADD' ");
const QString kMod = QStringLiteral("ktl_zarno.intent = 'MODIFY' ");
const QString kSup = QStringLiteral("ktl_zarno.intent = 'SUPPRESS' ");
const QString kWdr = QStringLiteral("ktl_zarno.intent = 'WITHDRAW' ");

// From the cases below, types index 0 to 2 are T11 to T13, and intents run Add, Modify, Suppress,
// Withdraw. With no flag set, the expected text is an empty QString.
struct FilterCase {
    std::array<bool, 4> types, intents;
    QString sql;
};
} // namespace

// One type, several types, one intent, one type with one intent: the filter's own text.
// Otherwise the intents are joined with OR and each group of several is parenthesised, so
// the filter lists what the boxes say.
TEST(FilterText, TypesOrIntentsOrBothGroupsAnd)
{
    // Trace of the seventh case: T11 and T12 with Add gives "WHERE (" + kT11 + "OR " + kT12 + " )
    // AND " + kAdd. The type group closes with " ) ", while the intent group in the last case
    // closes with ") ", so the spacing must match exactly.
    const QList<FilterCase> cases = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, QString()},
        {{0, 1, 0, 0}, {0, 0, 0, 0}, "WHERE " + kT12},
        {{1, 1, 0, 0}, {0, 0, 0, 0}, "WHERE " + kT11 + "OR " + kT12 + " "},
        {{0, 0, 1, 0}, {0, 0, 1, 0}, "WHERE " + kT13 + "AND " + kSup},
        {{0, 0, 0, 0}, {0, 0, 0, 1}, "WHERE " + kWdr},
        {{0, 0, 0, 0}, {1, 1, 0, 0}, "WHERE " + kAdd + "OR " + kMod},
        {{1, 1, 0, 0}, {1, 0, 0, 0}, "WHERE (" + kT11 + "OR " + kT12 + " ) AND " + kAdd},
        {{1, 0, 0, 0}, {1, 1, 0, 0}, "WHERE " + kT11 + "AND (" + kAdd + "OR " + kMod + ") "},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(BuildSelection(c.types, c.intents), c.sql);
}

class SelectDlgTest : public MainWindowTest {
protected:
    // The lookup is by exact object name, so "chkT11" with a lower-case c and "ChkT12" are used as
    // written.
    QCheckBox* box(SelectDlg& d, const char* name) { return d.findChild<QCheckBox*>(name); }
    // The result is always in the order Add, Modify, Suppress, Withdraw, which is the order the
    // expected lists below use.
    QList<bool> intentsEnabled(SelectDlg& d)
    {
        QList<bool> out;
        for (const char* n : {"ChkAdd", "ChkMod", "ChkSup", "ChkWdraw"})
            out << box(d, n)->isEnabled();
        return out;
    }
    // A fresh state for each test, shared by every dialog that the test builds.
    FilterState state;
};

TEST_F(SelectDlgTest, InterlocksFollowTheCheckedBoxes)
{
    SelectDlg d(state);
    EXPECT_TRUE(box(d, "ChkSelectAll")->isChecked());  // no filter yet
    box(d, "ChkAdd")->click();
    EXPECT_FALSE(box(d, "ChkSelectAll")->isChecked());
    // One checked intent disables the other three but stays enabled itself, so it can be
    // unchecked.
    EXPECT_EQ(intentsEnabled(d), QList<bool>({true, false, false, false}));
    box(d, "ChkAdd")->click();
    EXPECT_EQ(intentsEnabled(d), QList<bool>({true, true, true, true}));

    // Two checked types disable every intent.
    box(d, "chkT11")->click();
    box(d, "ChkT12")->click();
    EXPECT_EQ(intentsEnabled(d), QList<bool>({false, false, false, false}));
    box(d, "ChkT12")->click();  // T11 alone still checked: the intents stay disabled
    EXPECT_EQ(intentsEnabled(d), QList<bool>({false, false, false, false}));
    box(d, "chkT11")->click();
    EXPECT_EQ(intentsEnabled(d), QList<bool>({true, true, true, true}));

    // Clicking "Select All" must also zero the state's flags, which the sum of the two T flags
    // checks.
    box(d, "chkT11")->click();
    box(d, "ChkT12")->click();
    box(d, "ChkSelectAll")->click();  // clears every box and flag
    EXPECT_FALSE(box(d, "chkT11")->isChecked());
    EXPECT_FALSE(box(d, "ChkT12")->isChecked());
    EXPECT_EQ(intentsEnabled(d), QList<bool>({true, true, true, true}));
    EXPECT_EQ(state.selT11 + state.selT12, 0);
}

TEST_F(SelectDlgTest, OkKeepsTheFilterAndTheNextOpeningRestoresIt)
{
    {
        SelectDlg d(state);
        box(d, "ChkAdd")->click();
        box(d, "chkT11")->click();
        box(d, "ChkT12")->click();  // Add stays checked, disabled: it still counts
        d.findChild<QPushButton*>("OKButton")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // The stored SQL is the same text that BuildSelection gives for the seventh filter case.
    EXPECT_EQ(state.sqlSelection, "WHERE (" + kT11 + "OR " + kT12 + " ) AND " + kAdd);
    EXPECT_EQ(state.selT11, 1);
    EXPECT_EQ(state.selAdd, 1);
    {
        SelectDlg d(state);
        // The second dialog restores every box from the state left by the accepted one, including
        // the interlocks.
        EXPECT_TRUE(box(d, "chkT11")->isChecked());
        EXPECT_TRUE(box(d, "ChkT12")->isChecked());
        EXPECT_TRUE(box(d, "ChkAdd")->isChecked());
        EXPECT_FALSE(box(d, "ChkSelectAll")->isChecked());
        EXPECT_EQ(intentsEnabled(d), QList<bool>({false, false, false, false}));
        EXPECT_TRUE(state.sqlSelection.isEmpty());  // restoring ran the handlers
        d.findChild<QPushButton*>("CancelButton")->click();
    }
    // The cancel leaves the state without SQL and with its flags cleared, so the third opening
    // shows no filter.
    EXPECT_TRUE(state.sqlSelection.isEmpty());
    SelectDlg d(state);  // after a cancel only "Select All" is checked
    EXPECT_TRUE(box(d, "ChkSelectAll")->isChecked());
    EXPECT_FALSE(box(d, "chkT11")->isChecked());
    EXPECT_EQ(state.selT11, 0);
}
