#pragma once
// The two search indexes of a reference set: GeoIndex on the points (ktl_geo_pt of
// ZARNOKTL1.mdb) and ZarnoIndex on the assignments (ktl_zarno of ZARNOKTL3.mdb). Looking for
// them, building them and deleting them, without any window: each function opens the index
// files for itself, closes them before it returns, reports nothing and returns what happened.
//
// When the indexes are built, the date and time of that change of the assignment table's
// design is recorded inside ZarnoIndex itself (a comment in its CREATE INDEX text, which the
// database keeps), so it goes with the index and reads back on a read-only connection.

#include "database/notice_db.h"
#include "operations/reference_check.h"
#include "operations/reference_db.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace kn {

inline constexpr const char* kGeoIndexName = "GeoIndex";
inline constexpr const char* kZarnoIndexName = "ZarnoIndex";

// The texts of msgIndex.
inline constexpr const char* kNoIndexAvailable = "No index available";
inline constexpr const char* kNoIndexes = "No indexes on ZarnoKtl1 and ZarnoKtl3";
// "Indexes on ZarnoKtl1 and ZarnoKtl3 were updated on " and the date and time, in the
// regional date and time formats.
QString IndexUpdatedText(const QDateTime& changed);

// The statements that build the two indexes; the change time goes into ZarnoIndex's text.
QString GeoIndexStatement(const QString& schema);
QString ZarnoIndexStatement(const QString& schema, const QDateTime& changed);
// The change time recorded in an index's CREATE INDEX text; invalid when there is none.
QDateTime IndexChangeTime(const QString& createIndexSql);

struct IndexCheck {
    DbResult result;          // a file that would not open or be checked, a table or column missing
    bool geoIndex = false;    // GeoIndex on ktl_geo_pt of ZARNOKTL1.mdb
    bool zarnoIndex = false;  // ZarnoIndex on ktl_zarno of ZARNOKTL3.mdb
    // When ktl_zarno's design last changed: the time recorded in ZarnoIndex, or, for an index
    // built by other means, the time ZARNOKTL3.mdb was last written.
    QDateTime zarnoChanged;
    // What the check of the set found (CheckReferenceSet): a damaged table (the set must be
    // replaced), or an index that differs from its table (building the indexes anew mends it).
    std::optional<DbError> tableDamage;
    std::optional<DbError> indexDamage;
    bool bothPresent() const { return geoIndex && zarnoIndex; }
};

// The check after a link: undoes a build of the indexes that was stopped before it ended
// (RollBackUnfinishedChanges), opens both index files read-only and looks for the two indexes
// (names compared without regard to case; the tables must hold every column the indexes
// cover), then checks the set's tables and indexes (CheckReferenceSet, as recheck says;
// waiting runs while files are read).
IndexCheck CheckTargetIndexes(const QString& refDBPath, Recheck recheck = Recheck::WhenChanged,
                              const std::function<void()>& waiting = {});

// Deletes whichever index exists and builds both again, all in one transaction over the two
// files: afterwards both exist, or (on failure) the files are exactly as they were. step runs
// before and after each index is built (the wait box repaints). changed is the time recorded.
DbResult RebuildTargetIndexes(const IndexFilePaths& files, const QDateTime& changed,
                              const std::function<void()>& step = {});

struct IndexDrop {
    DbResult result;
    bool dropped = false;  // at least one index was there and is gone
};
// Deletes GeoIndex and ZarnoIndex where they exist, in one transaction.
IndexDrop DeleteTargetIndexes(const IndexFilePaths& files);

} // namespace kn
