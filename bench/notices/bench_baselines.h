#pragma once
// The yardsticks the notice benchmark measures in the same run as the steps it times, so that
// its figures are ratios that hold on a busy machine:
//
//  - a bulk insert of exactly the rows a load stored, into a fresh copy of the template, in
//    one transaction, through the SQLite C API with statements prepared once with positional
//    parameters, on a connection with the journal the load keeps while it fills its database
//    (NewWorkingDb::kFillingPragmas);
//  - the reader alone and the writer's formatting alone over a notice file, one core, no
//    database and no file written.

#include <QString>

namespace kn::bench {

// Wall time and processor time (user + system) of the process, in seconds.
struct Seconds {
    double wall = 0;
    double cpu = 0;
};
// Processor time (user + system) of the process so far, in seconds.
double CpuSeconds();

struct BulkInsert {
    bool ok = false;
    QString error;       // why, when !ok
    qint64 rows = 0;     // rows inserted, every table together
    int tables = 0;
    Seconds time;        // opening, the transaction and closing; reading the source rows is not counted
};

// Copies the template to bulkDb (replacing it) and inserts into it every row of every table of
// sourceDb, table by table in rowid order, in one transaction, with the load's own journal
// settings. The source rows are read in chunks outside the timed stretches, so memory stays
// small whatever the size.
BulkInsert BulkInsertRows(const QString& sourceDb, const QString& bulkDb);

struct ReadAndFormat {
    bool ok = false;
    QString error;
    int notices = 0;
    qint64 fileBytes = 0;       // the notice file's size
    qint64 formattedBytes = 0;  // the notice blocks as the corrected file would hold them
    double readSeconds = 0;     // opening the file and reading every notice
    double formatSeconds = 0;   // formatting and encoding every notice block
    Seconds pass;               // the whole pass: a processor time well below the wall time
                                // says the machine was busy and the two figures above low
};

// Reads every notice of the file with the notice reader and formats each one as a block of the
// corrected file (into nothing): the reader and the writer timed apart, each call on its own.
ReadAndFormat ReadAndFormatFile(const QString& path);

// The peak memory of one step, apart from the steps before it (the generator's): gives the
// memory freed before back to the system and starts the process's peak afresh (Linux). False
// where the peak cannot be started afresh; the peak is then the process's since its start.
bool StartMemoryPeak();
// The peak resident memory since StartMemoryPeak (or since the start), in MiB.
double PeakResidentMiB();
// The peak resident memory of the whole run, in MiB.
double RunPeakMiB();

// Megabytes (10^6 bytes) per second.
inline double MBPerSecond(qint64 bytes, double seconds)
{
    return seconds > 0 ? double(bytes) / 1e6 / seconds : 0.0;
}

} // namespace kn::bench
