/*
 * Checks the three clearing functions on a notice filled in every part, each of which keeps a
 * different set of fields. Also checks StationTypeFor, which maps a notice type to a station kind.
 */
#include "records/notice.h"

#include <gtest/gtest.h>

using namespace kn;

namespace {
// A notice with something in every part.
Notice fullNotice()
{
    // Entries are set in late slots (pt[5], ant[14], stn[14], coord.adm[10]) rather than the
    // first, so a clear that reset only the first entries would fail these tests.
    Notice n;
    n.adm = "F";
    n.d_rcv = "01.02.2003";
    n.freq_assgn = "12.5";
    n.notice_typ = "T11";
    n.stn_type = "TX";
    n.rmk_text = "a;b";
    n.trg.isSet = true;
    n.trg.trg_freq_assgn = "12";
    n.geo.isSet = true;
    n.geo.site_name = "PARIS";
    n.geo.pt[5].isSet = true;
    n.geo.pt[5].lat_deg = "48";
    n.coord.isSet = true;
    n.coord.adm[10] = "D";
    n.call_sign[5] = "ABC";
    n.nat_srv[0] = "CP";
    n.op_agcy[5] = "001";
    NtcAntenna& a = n.ant[14];
    a.isSet = true;
    a.pwr_dens = "3";
    a.is_rot = "TRUE";
    a.rot[5] = {"10", "20", true};
    a.stn[14].isSet = true;
    a.stn[14].noise_temp = "290";
    a.stn[14].geo.isSet = true;
    a.stn[14].geo.pt[5].isSet = true;
    return n;
}
} // namespace

// Comparing the whole record with a default notice that holds only adm and d_rcv shows that
// nothing else survives. The loop adds that each antenna's is_rot reads as the text FALSE after
// clearing, not as empty text.
TEST(ClearNotice, ClearNtcKeepsOnlyAdmAndReceptionDate)
{
    Notice n = fullNotice();
    ClearNtc(n);
    Notice expected;
    expected.adm = "F";
    expected.d_rcv = "01.02.2003";
    EXPECT_EQ(n, expected);
    for (const NtcAntenna& a : n.ant)
        EXPECT_EQ(a.is_rot, "FALSE");
}

TEST(ClearNotice, ClearNtcExceptAntKeepsTypeAndAntennas)
{
    Notice n = fullNotice();
    const Notice before = n;
    ClearNtcExceptAnt(n);
    EXPECT_EQ(n.ant, before.ant);
    EXPECT_EQ(n.notice_typ, "T11");
    EXPECT_EQ(n.stn_type, "TX");
    EXPECT_EQ(n.adm, "F");
    EXPECT_TRUE(n.freq_assgn.isEmpty());
    EXPECT_FALSE(n.trg.isSet);
    EXPECT_FALSE(n.geo.isSet);
    EXPECT_FALSE(n.coord.isSet);
    EXPECT_TRUE(n.call_sign[5].isEmpty());
    EXPECT_TRUE(n.rmk_text.isEmpty());
}

// ClearNtcMain resets the top-level texts but not notice_typ, the target, the lists or the
// antennas.
TEST(ClearNotice, ClearNtcMainLeavesNestedRecords)
{
    Notice n = fullNotice();
    ClearNtcMain(n);
    EXPECT_TRUE(n.freq_assgn.isEmpty());
    EXPECT_TRUE(n.rmk_text.isEmpty());
    EXPECT_EQ(n.notice_typ, "T11");
    EXPECT_TRUE(n.trg.isSet);
    EXPECT_EQ(n.call_sign[5], "ABC");
    EXPECT_TRUE(n.ant[14].isSet);
}

TEST(ClearNotice, StationTypeFollowsNoticeType)
{
    EXPECT_EQ(StationTypeFor("T13"), "RX");
    EXPECT_EQ(StationTypeFor("T11"), "TX");
    EXPECT_EQ(StationTypeFor("T17"), "TX");
    EXPECT_EQ(StationTypeFor(""), "");
}
