#pragma once
// The check of a reference set before a target is looked up in it or an index is built over
// it. A damaged table answers the target search without an error: rows it lost are not found,
// rows it holds twice are found twice, and an index built over it holds the same faults. So
// every table the search and the index build read (ktl_geo of the linked file, ktl_geo_pt and
// ktl_zarno of the index files, and those of the linked file when it holds them itself) is
// checked with every index on it (CheckTables), each file's tables side by side.
//
// The check takes seconds at a million assignments, and a reference set changes a few times a
// year while it is linked every working day: a file found whole is recorded in the program's
// settings file (SettingsFilePath) with its state then (device, inode, size, modification and
// change times, and those of its write-ahead log), and while it stays in that state it is not
// checked again, in this run of the program or a later one. Any change of the file or its log
// checks it again.

#include "database/notice_db.h"
#include "platform/scoped_value.h"

#include <QString>

#include <functional>
#include <optional>

namespace kn {

// Whether a file found whole before, and unchanged since, is checked again.
enum class Recheck {
    Always,
    // Not when the file and its write-ahead log are as they were when a check found it whole. A
    // change time within a few seconds of that check is not taken as settled, since a later
    // write in the same tick of the file system's clock would leave it as it was: such a file
    // is checked again next time.
    WhenChanged,
};

struct ReferenceCheck {
    // A file that could not be checked (missing, locked by another program, unreadable); the
    // description names the file.
    DbResult result;
    // A damaged table (11): nothing may be looked up in it or built over it. Its description
    // names the table and its file, says what is wrong, and that the set must be replaced.
    std::optional<DbError> tableDamage;
    // An index that differs from its table (the tables being whole): building the indexes anew
    // mends it.
    std::optional<DbError> indexDamage;
    // How many files were read this time, rather than found unchanged since they were found whole.
    int filesChecked = 0;
    bool whole() const { return result.ok && !tableDamage && !indexDamage; }
};

// Undoes, in each file of the reference set, a change that a program stopped in the middle of
// it left there (a build of the indexes killed before it ended: RollBackUnfinishedChange). The
// files are then as before that change, and read-only connections can read them.
DbResult RollBackUnfinishedChanges(const QString& refDBPath);

// Checks the reference set linked as refDBPath (after RollBackUnfinishedChanges), file by file
// as recheck says, and records the files found whole. waiting runs on the calling thread every
// tenth of a second while files are read (the window repaints); never when every file is found
// unchanged. Nothing is shown.
ReferenceCheck CheckReferenceSet(const QString& refDBPath, Recheck recheck = Recheck::WhenChanged,
                                 const std::function<void()>& waiting = {});

// For tests: while one lives, a file's change time counts as settled that long after it
// (three seconds otherwise).
class ScopedSettleTime {
public:
    explicit ScopedSettleTime(qint64 ns);

private:
    ScopedValue<qint64> m_settle;
};

} // namespace kn
