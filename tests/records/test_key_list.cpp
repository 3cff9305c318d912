/*
 * Checks how NextKey and PrevKey step a position through the global key list gKeys. Each case
 * loads the list and gKeyCount into freshly reset globals, steps once from a starting index, and
 * compares both the returned flag and where the position ended. Entries equal to kRemovedKey are
 * passed over, and only indices below gKeyCount are visited. A failed step leaves the position
 * where it was.
 */
#include "records/globals.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace kn;

namespace {
struct StepCase {
    const char* name;
    QList<qint32> keys;
    int count;  // gKeyCount
    int from;
    bool next;  // NextKey, else PrevKey
    bool moved;
    int to;
};

// Found by argument-dependent lookup, so a failing case prints its direction, start and sizes
// rather than raw bytes.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << (c.next ? "NextKey" : "PrevKey") << " from " << c.from << " over " << c.keys.size()
        << " keys (" << c.count << " counted)";
}

class KeyStepping : public ::testing::TestWithParam<StepCase> {};
} // namespace

TEST_P(KeyStepping, SkipsRemovedNoticesAndKeepsThePositionWhenNoneIsLeft)
{
    const StepCase& c = GetParam();
    // Reset first so that nothing another test left in the globals changes the walk.
    ResetGlobals();
    gKeys = c.keys;
    gKeyCount = c.count;
    int pos = c.from;
    EXPECT_EQ(c.next ? NextKey(pos) : PrevKey(pos), c.moved);
    EXPECT_EQ(pos, c.to);
}

// For example, in NextSkipsARemovedNotice the step starts at index 0 and index 1 holds
// kRemovedKey, so it lands on 2 and returns true.
INSTANTIATE_TEST_SUITE_P(
    GridKeyList, KeyStepping,
    ::testing::Values(
        // 5, 7 (removed), 9
        StepCase{"NextSkipsARemovedNotice", {5, kRemovedKey, 9}, 3, 0, true, true, 2},
        StepCase{"PrevSkipsARemovedNotice", {5, kRemovedKey, 9}, 3, 2, false, true, 0},
        StepCase{"PrevFromTheFirst", {5, kRemovedKey, 9}, 3, 0, false, false, 0},
        StepCase{"NextFromTheLast", {5, kRemovedKey, 9}, 3, 2, true, false, 2},
        // everything after the current entry removed
        StepCase{"NextWithOnlyRemovedAfter", {5, 6, kRemovedKey, kRemovedKey}, 4, 1, true, false, 1},
        // an empty listing keeps old entries beyond gKeyCount: they are not visited
        StepCase{"NextInAnEmptyListing", {5, 6, 7}, 0, 0, true, false, 0},
        StepCase{"NextNotBeyondTheCount", {5, 6, 7}, 2, 1, true, false, 1},
        // a notice listed twice is visited twice
        StepCase{"NextToTheSameNoticeListedTwice", {5, 5, 9}, 3, 0, true, true, 1}),
    kn::test::CaseName());
