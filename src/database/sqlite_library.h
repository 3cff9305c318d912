#pragma once
// One SQLite library in the process. The hot reads run sqlite3_* calls straight on the handle
// that Qt's SQLite driver opened, which is sound only while the driver runs the very SQLite
// library the program calls: a handle of one copy passed to another crashes, and two copies
// on one file can corrupt it (each copy's POSIX locks go when the other closes the file).
// The build checks the driver's dependencies; this checks the process as it runs.

#include "platform/scoped_value.h"

#include <QString>

#include <optional>

namespace kn {

// What the check compares: the SQLite the program calls and the SQLite the driver runs.
struct SqliteLibraries {
    QString programSourceId;            // sqlite3_sourceid() as the program calls it
    const void* programObject = nullptr;  // load address of the object that holds it
    QString programFile;                // that object's file
    QString driverSourceId;             // SELECT sqlite_source_id() through the driver
    QString driverPlugin;               // the driver's plugin file
    const void* driverObject = nullptr;  // load address of the object the plugin takes its
                                         // sqlite3_* from; nullptr when it exports none (a
                                         // copy built into the plugin)
    QString driverFile;                 // that object's file
    QString failure;                    // why the driver's side could not be read, if so
};

// The two sides as this process has them (opens an in-memory database through the driver).
SqliteLibraries CurrentSqliteLibraries();

// nullopt when both sides are one library; otherwise the message that says what differs and
// what to do.
std::optional<QString> SqliteLibraryMismatch(const SqliteLibraries& libraries);

// The verdict for this process, measured on the first call and kept. Every raw use of a
// driver's handle asks it first.
const std::optional<QString>& SqliteLibraryProblem();

// At the program's start: true when both sides are one library; otherwise shows why through
// the dialog seam and returns false (the program then does not start).
bool ConfirmOneSqliteLibrary();

// For tests: replaces the verdict for as long as it lives.
class ScopedSqliteLibraryProblem {
public:
    explicit ScopedSqliteLibraryProblem(std::optional<QString> problem);

private:
    ScopedValue<std::optional<QString>> m_verdict;
};

} // namespace kn
