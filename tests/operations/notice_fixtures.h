#pragma once
// Small electronic notice files for the main-window tests.

#include <QByteArray>

namespace kn::test {

inline QByteArray crlf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

// Three notices; the second repeats the first one's administration, frequency, classes,
// bandwidth, hours and site point, so it is a potential target of the first.
inline const QByteArray kThreeNotices = crlf(R"(<HEAD>
t_adm=XYZ
</HEAD>
<NOTICE>
t_notice_type=T11
t_action=ADD
t_freq_assgn=7450.5
t_site_name=North Hill
t_long=+0123456
t_lat=+452010
t_op_hh_fr=00:00
t_op_hh_to=24:00
t_stn_cls=FX
t_op_cls=A
t_emi_cls=28M0G7W
t_bdwdth_cde=28M0
t_station_id=ST-101
</NOTICE>
<NOTICE>
t_notice_type=T11
t_action=ADD
t_freq_assgn=7450.5
t_site_name=North Hill
t_long=+0123456
t_lat=+452010
t_op_hh_fr=00:00
t_op_hh_to=24:00
t_stn_cls=FX
t_op_cls=A
t_emi_cls=28M0G7W
t_bdwdth_cde=28M0
t_station_id=ST-102
</NOTICE>
<NOTICE>
t_notice_type=T12
t_action=ADD
t_freq_assgn=162.45
t_site_name=Harbour
t_long=+0140512
t_lat=+443005
t_stn_cls=FB
</NOTICE>
)");

} // namespace kn::test
