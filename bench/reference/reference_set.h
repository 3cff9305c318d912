#pragma once
// Writing a reference set in the layout the program links: the linked file with the sites
// (ktl_geo), ZARNOKTL1.mdb beside it with their points (ktl_geo_pt) and ZARNOKTL3.mdb with the
// assignments (ktl_zarno with is_notice), typed like the working database (numbers as numbers,
// text compared without regard to case), without the two search indexes. The benchmark's
// generator and the tests build their reference sets with it.

#include "database/notice_db.h"
#include "operations/reference_db.h"

#include <QString>

#include <memory>

namespace kn {

struct RefSite {
    qint32 geo_key = 0;
    QString geo_type;
    QString ctry;
    QString site_name;
    QString zone_id;
};

struct RefPoint {
    qint32 geo_key = 0;
    int geo_pt = 1;
    qint32 long_deg = 0, long_min = 0, long_sec = 0;
    QString long_ew;
    qint32 lat_deg = 0, lat_min = 0, lat_sec = 0;
    QString lat_ns;
};

struct RefAssignment {
    qint32 zarnokey = 0;
    qint32 geo_key = 0;
    QString adm;
    double freq_assgn = 0;
    qint32 op_hh_fr = 0;
    qint32 op_hh_to = 0;
    QString stn_cls;
    QString op_cls;
    QString emi_cls;
    QString bdwdth_cde;
    QString notice_typ;
    QString adm_ref_id;
    QString is_notice;  // "TRUE" or "FALSE"
};

// Creates the three files of a reference set whose linked file is refDBPath (none of them may
// exist yet) and adds rows to them in one transaction; finish() commits. Empty texts are
// stored as NULL.
class ReferenceSetWriter {
public:
    explicit ReferenceSetWriter(const QString& refDBPath);
    ~ReferenceSetWriter();
    ReferenceSetWriter(const ReferenceSetWriter&) = delete;
    ReferenceSetWriter& operator=(const ReferenceSetWriter&) = delete;

    // The first failure so far (creating the files, adding a row, committing).
    const DbResult& result() const;
    const IndexFilePaths& indexFiles() const;

    void addSite(const RefSite& site);
    void addPoint(const RefPoint& point);
    void addAssignment(const RefAssignment& assignment);
    DbResult finish();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace kn
