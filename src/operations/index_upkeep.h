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
#include "operations/reference_db.h"
#include "platform/scoped_value.h"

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
    DbResult result;          // a file that would not open, a table or column missing
    bool geoIndex = false;    // GeoIndex on ktl_geo_pt of ZARNOKTL1.mdb
    bool zarnoIndex = false;  // ZarnoIndex on ktl_zarno of ZARNOKTL3.mdb
    // When ktl_zarno's design last changed: the time recorded in ZarnoIndex, or, for an index
    // built by other means, the time ZARNOKTL3.mdb was last written.
    QDateTime zarnoChanged;
    // The first index found damaged: its name, its file and what is wrong (11). A search
    // through it would miss targets, or find some twice, without an error.
    std::optional<DbError> damage;
    bool bothPresent() const { return geoIndex && zarnoIndex; }
};

// Whether CheckTargetIndexes compares an index it finds with its table once more.
enum class IndexVerify {
    Always,
    // Not when its file (and the file's write-ahead log) is unchanged since a comparison found
    // it whole: the same device, inode, size, modification and change times. A change time
    // within a few seconds of that comparison is not taken as unchanged, since a later write
    // in the same tick of the file system's clock would leave it as it was.
    UnlessUnchanged,
};

// For tests: while one lives, a file's change time counts as settled that long after it
// (three seconds otherwise).
class ScopedIndexSettleTime {
public:
    explicit ScopedIndexSettleTime(qint64 ns);

private:
    ScopedValue<qint64> m_settle;
};

// Opens both index files read-only and looks for the two indexes (names compared without
// regard to case). The tables must hold every column the indexes cover. Each index found is
// compared with its table (CheckIndexAgainstTable): about the time of building it.
IndexCheck CheckTargetIndexes(const IndexFilePaths& files, IndexVerify verify = IndexVerify::Always);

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
