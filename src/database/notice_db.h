#pragma once
// The working database and the reference database: the template copy, opening and closing,
// reading, adding, replacing and removing one notice, key allocation, and the searches.
//
// Databases are SQLite files reached through QtSql. A database is named by its QtSql
// connection name (the QString kept in gDB / gRefDB); OpenDB makes the connection, CloseDB
// removes it (pass only names OpenDB gave). While a database is open, every statement of
// this layer is prepared once on that connection and reused with new bound values, so a whole
// load (10,000 searches and adds on one open database) never prepares a statement twice, and
// each search is an index lookup. Use the connection name with
// QSqlDatabase::database(db, false) for your own queries (the grid, the index upkeep), and
// finish() every query of your own before the next add, replace or remove.
//
// Failures: every failure message is "Error <number> : <description>" through kn::dialogs(),
// OK only, with the program's title, unless a DbFailureCapture takes it. Add, replace and remove are all-or-nothing: a failure anywhere
// rolls the whole notice back and is reported once. Each operation returns its own outcome;
// gDBStatus is still set to "ERROR_DB" at each failure as a session-wide "something failed"
// flag, but nothing needs to read it.
//
// Transactions: add, replace and remove each run in one transaction of their own on the
// database's connection (BEGIN IMMEDIATE ... COMMIT, or ROLLBACK). The workspace argument is
// kept for the callers' shape and names no connection.
//
// Durability: a database opened read-write keeps a write-ahead log beside it (<file>-wal)
// while it is open, and a commit does not wait for the disk. A crash of the program never
// loses a committed notice; a power cut may lose the last commits but never damages the
// file. A log left by a crash is read by the next opening, read-only or not. CloseDB writes
// every committed change into the file itself, removes the log and flushes the file to disk,
// so the closed file is whole on its own (while another connection still has the file open,
// the log stays beside it until a later read-write close, but the file holds everything).

#include "records/notice.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kn {

// ---------------------------------------------------------------------------------------------
// Outcomes
// ---------------------------------------------------------------------------------------------

// A database failure: the number and description shown as "Error <number> : <description>".
// Engine failures carry SQLite's result code and text; failures this layer detects use
// 3021 "No current record.", 3421 "Data type conversion error.", 3349 "Numeric field
// overflow.", 6 "Overflow" (key allocation), 3024 "Could not find file '<path>'.",
// 3045 "Could not use '<path>'; file already in use.". The description may end with where
// it happened (table.column, value, notice).
struct DbError {
    int number = 0;
    QString description;
    // "Error <number> : <description>"
    QString message() const;
};

// The outcome of an add, replace, remove, key allocation or row writer.
struct DbResult {
    bool ok = true;
    DbError error;  // meaningful when !ok
    explicit operator bool() const { return ok; }
    static DbResult success() { return {}; }
    static DbResult failure(DbError e) { return {false, std::move(e)}; }
};

// The outcome of reading one notice.
enum class NtcRead {
    NotFound,  // no ktl_zarno row for the key; the record is as the caller cleared it
    Complete,  // the notice and every part of it read
    Partial,   // the main row read, but a part failed (reported); never write such a record back
    Failed,    // the main row could not be read, or db is not open (reported)
};
// True for Complete and Partial: a notice row was found (a read that "found the notice").
inline bool NtcFound(NtcRead r) { return r == NtcRead::Complete || r == NtcRead::Partial; }

// The outcome of a target search in the reference database.
enum class TrgOutcome {
    One,      // exactly one reference notice: text is its site name (trimmed, may be empty)
    None,     // no reference notice matches: text is "ERROR_0"
    Several,  // two or more match: text is "ERROR_N"
    Failed,   // the search could not run (reported when it is a query failure); text is
              // "ERROR_DB". Never write anything of a failed search into the notice.
};
struct TrgSearch {
    TrgOutcome outcome = TrgOutcome::Failed;
    QString text;   // "ERROR_0", "ERROR_N", the site name, or "ERROR_DB"
    DbError error;  // why, when outcome is Failed
};

// ---------------------------------------------------------------------------------------------
// Template, databases and workspace
// ---------------------------------------------------------------------------------------------

inline constexpr const char* kMasterTemplateName = "MasterKTL_XAV.mdb";

// Where the template is: beside the program, else in the installed data folders
// (kn::ProgramFile).
QString MasterTemplatePath();

// Copies the template over dest (a new working database): NewWorkingDb put in place at once.
// Refuses a template that is no working database (CheckTemplate) and a dest that this program
// (close it first) or another one has open (DbFileHold); a failure leaves dest as it was.
// On failure: the message, and false. templatePath empty = MasterTemplatePath().
bool CopyMasterDB(const QString& dest, const QString& templatePath = {});

// Opens the SQLite file at path, read-only or read-write, and sets db to the connection name.
// A missing file fails: nothing is ever created. On failure: the message, db unchanged, false.
bool OpenDB(bool readOnly, const QString& path, QString& db);

// Closes the database and removes its connection (flushing a read-write database to disk);
// db becomes empty. An empty or unknown name is ignored.
void CloseDB(QString& db);

// The workspace of the notice transactions: OpenWS names it, CloseWS clears the name.
void OpenWS(QString& ws);
void CloseWS(QString& ws);

// The path the connection was opened on (empty when db is not open through OpenDB).
QString OpenDBPath(const QString& db);

// Shows "Error <number> : <description>" through kn::dialogs() (OK only, the program's title), or hands
// it to the DbFailureCapture in force.
void ShowDbError(const DbError& error);

// While one is alive, every failure this layer would show goes to it instead of a box (the
// newest capture takes them), so an operation of many database calls, a load or the corrected
// file, decides itself what the operator is told, and tells it once.
class DbFailureCapture {
public:
    DbFailureCapture();
    ~DbFailureCapture();
    DbFailureCapture(const DbFailureCapture&) = delete;
    DbFailureCapture& operator=(const DbFailureCapture&) = delete;
    // The failures reported since the capture began or was last taken, oldest first.
    QList<DbError> take();

private:
    friend void ShowDbError(const DbError& error);
    DbFailureCapture* m_outer = nullptr;
    QList<DbError> m_failures;
};

// True when the failure is about a value of one notice that its column refuses (a text that
// is no number, a number out of range, a value of the wrong type or too large): the next
// notice can still be stored. Any other failure (a full disk, a lock held too long, a missing
// table, a damaged file, the keys run out) fails every notice after it as well.
bool IsRefusedValue(const DbError& error);
// True when the failure is a file that another connection is using (3045).
bool IsFileInUse(const DbError& error);
// True when the failure is the file's content: a damaged database image, or a file that is
// no database (extended codes too).
bool IsDamagedFile(const DbError& error);
// True when the file cannot serve: damaged, or a read or write of it that the system refused
// (a failing or full disk; extended codes too). Every later use of it fails as well.
bool IsFileFailure(const DbError& error);

// How far CheckDatabaseFiles looks. Quick: every page is read once and must parse, and every
// page must be reached from the schema; an index whose entries no longer match its table's rows
// goes unseen (an emptied one-page index, a page of entries replaced by another well-formed one).
// Full: the quick check, and every row is looked up in every index of its table, and each index
// must hold exactly as many entries as its table has rows. About twice the quick check's time
// (0.8 s for 100,000 notices, 70 MB).
enum class FileCheck { Full, Quick };

// Checks every file of the open database db, its own and those attached to it. nullopt when
// every file is whole; otherwise the failure (11) names the first damaged file and says what
// the check found there. A check that cannot run for another reason (a lock held past its
// wait) gives that failure, naming the file. Nothing is shown.
std::optional<DbError> CheckDatabaseFiles(const QString& db, FileCheck depth = FileCheck::Full);

// A table of a reference set to check, with the columns the searches read of it.
struct TableToCheck {
    QString path;          // the SQLite file that holds it (as main)
    QString table;
    QStringList columns;   // read from every row, so that a value no row can give is found
    bool ifPresent = false;  // a file without such a table is whole (otherwise it fails)
};

// What the check of one table found; all empty when the table and its indexes are whole.
struct TableCheck {
    // The check could not run to its end, for another reason than damage (a lock held past
    // its wait, a read the system refused, a table or column missing): the engine's failure,
    // for the caller to tell with the table's file.
    std::optional<DbError> failure;
    // 11 "The table <table> in '<file>' is damaged (<what>)": the table's pages (or those of
    // its indexes) do not hold together, or its rows cannot be read. An index built anew over
    // it would be built from what the damage left: the file must be replaced.
    std::optional<DbError> tableDamage;
    // 11 "The index <index> in '<file>' is damaged (<what>)": its pages are sound but it does
    // not hold exactly the table's rows in its order, so a search through it misses targets or
    // finds some twice, without an error. Building it anew mends it.
    std::optional<DbError> indexDamage;
};

// Checks each table and every index on it, without trusting either, and waits for all of them.
// Each table has two readers of its own, on threads of their own and read-only connections,
// all side by side: the engine's quick check of the table (its pages and its indexes' pages),
// and a comparison of each index with the table that needs no sort (the table read once in
// its own order, each index read once in its own order and checked to follow it, compared by
// count and an order-free digest of their entries). At a million rows this takes less than
// building the indexes; the engine's integrity check (each row looked up in each index) takes
// twice that. An index this cannot read as columns of its table (an expression, a partial
// index, an unknown collation) is left to the engine's integrity check of its table. waiting
// runs on the calling thread as the readers start, then every tenth of a second until they are
// done (the window repaints). Nothing is shown. One outcome per table, in order.
QList<TableCheck> CheckTables(const QList<TableToCheck>& tables, const std::function<void()>& waiting = {});

// ---------------------------------------------------------------------------------------------
// A new working database
// ---------------------------------------------------------------------------------------------

// Why the file at templatePath cannot serve as the template, or nullopt when it can: it must
// be a database with every table and column this program uses, exactly one row in ktl_keys,
// no row in a notice table and no record of a load (ktl_load). The description names the
// template. Nothing is shown.
std::optional<DbError> CheckTemplate(const QString& templatePath = {});

// Exclusive use of a database file that is about to be replaced, taken at once or not at all:
// refused (3045, "file already in use") while another connection, of this program or of
// another, is writing it, reading it, or has it open with a write-ahead log. A journal or log
// left by a crash is played back and removed by taking the hold; none that belongs to a live
// connection is ever touched. A path without a file needs no hold and is always held.
class DbFileHold {
public:
    explicit DbFileHold(const QString& path);
    ~DbFileHold();  // lets go
    DbFileHold(const DbFileHold&) = delete;
    DbFileHold& operator=(const DbFileHold&) = delete;
    bool held() const { return !m_failure; }
    const std::optional<DbError>& failure() const { return m_failure; }
    bool fileExisted() const { return m_existed; }

private:
    QString m_connection;
    std::optional<DbError> m_failure;
    bool m_existed = false;
};

// Undoes a change that a program stopped in the middle of it left in the file at path: its
// rollback journal (<path>-journal) is played back into the file and removed, so that the file
// is as it was before that change and a read-only connection can read it (a read-only
// connection cannot play a journal back, and fails with 776 while one is there). Nothing is
// done without a journal, or to a journal of a change still being made (the engine sees the
// lock of the connection making it). A file that cannot be opened for writing cannot be played
// back: the failure says so, for the caller to tell with the file's name. Nothing is shown.
std::optional<DbError> RollBackUnfinishedChange(const QString& path);

// A new working database, made from the template beside dest and put in place of dest only
// when putInPlace() is called; until then dest stays exactly as it was, held against other
// programs (DbFileHold). A new file never put in place is removed. Used by the load: a file
// that holds nothing to keep, or a template or disk that fails, replaces nothing.
// The new file (<dest>.loading-XXXXXX) is locked (flock) while this object lives, and making
// one removes the new files for dest that no live load holds, left by loads that were killed.
// Failures name dest, the file the operator knows.
class NewWorkingDb {
public:
    // Checks the template (CheckTemplate), takes the hold of dest, and copies the template to
    // a new file beside it. failure() says why not; nothing is shown.
    explicit NewWorkingDb(const QString& dest, const QString& templatePath = {});
    ~NewWorkingDb();
    NewWorkingDb(const NewWorkingDb&) = delete;
    NewWorkingDb& operator=(const NewWorkingDb&) = delete;

    const std::optional<DbError>& failure() const { return m_failure; }
    const QString& dest() const { return m_dest; }
    bool destExisted() const { return m_hold && m_hold->fileExisted(); }
    // The new file while it is being filled.
    const QString& path() const { return m_path; }
    // Opens the new file read-write (OpenDB) for filling: its rollback journal stays in memory
    // and commits do not wait for the disk (kFillingPragmas), since a crash only loses this
    // unfinished file. Failure: returned, nothing shown.
    std::optional<DbError> open(QString& db);
    static constexpr const char* kFillingPragmas[] = {"PRAGMA journal_mode = MEMORY",
                                                      "PRAGMA synchronous = OFF"};
    // Puts the new file, closed by then (CloseDB), in place of dest: flushed to the disk, then
    // renamed over dest in one step. Where no file was at dest when this began, a file that
    // appeared there meanwhile (another load's) is not replaced: refused (3045, "file already
    // in use"). On failure dest is as it was.
    std::optional<DbError> putInPlace();

private:
    DbError aboutDest(DbError error) const;

    QString m_dest;
    QString m_path;
    std::unique_ptr<DbFileHold> m_hold;
    std::optional<DbError> m_failure;
    bool m_placed = false;
    int m_lockFd = -1;  // holds the lock of the new file
};

// ---------------------------------------------------------------------------------------------
// The record of loads (table ktl_load)
// ---------------------------------------------------------------------------------------------

// A load writes a row when it begins and marks it finished when every notice of the file has
// been handled; a row left unfinished is a load that stopped or was killed.
// Begins the row of a load of noticeFile; id receives its id.
DbResult BeginLoadRecord(const QString& noticeFile, const QDateTime& started, const QString& db,
                         qint64& id);
DbResult FinishLoadRecord(qint64 id, const QDateTime& finished, const QString& db);

// A group of notice operations on db, for a load: one transaction begins (BEGIN IMMEDIATE) and
// every notice operation until EndNoticeGroup runs in a savepoint of it, so that one that fails
// still rolls back alone, while the group costs one commit. Nothing is shown.
DbResult BeginNoticeGroup(const QString& db);
// Commits the group and ends it. When the commit fails, nothing of the group is stored (the
// transaction is rolled back) and the failure is returned.
DbResult EndNoticeGroup(const QString& db);

struct UnfinishedLoad {
    QString noticeFile;
    QString started;  // as stored: yyyy-MM-ddTHH:mm:ss
};
// The first load into the database at dbPath that never finished; nullopt when every load
// finished, the database keeps no record of loads, or it cannot be read (nothing is shown).
std::optional<UnfinishedLoad> FindUnfinishedLoad(const QString& dbPath);

// ---------------------------------------------------------------------------------------------
// Reading a notice
// ---------------------------------------------------------------------------------------------

namespace dbi {
class ReadTransaction;
}

// While alive, the notices read from db are read as one reading of the database: they share
// one lock of the file and see one state of it, and each read saves taking and leaving the
// lock. For a run of reads such as the corrected file's. Does nothing when db is not open
// or is inside a transaction already.
class NoticeReads {
public:
    explicit NoticeReads(const QString& db);
    ~NoticeReads();
    NoticeReads(const NoticeReads&) = delete;
    NoticeReads& operator=(const NoticeReads&) = delete;

private:
    std::unique_ptr<dbi::ReadTransaction> m_reading;
};

// Reads notice key into ntc. The caller clears ntc first (ClearNtcAdm, ClearNtc). Values come
// back trimmed; stn_cls, op_cls, notice_typ, stn_type, intent, is_resub and site kinds
// upper-cased; hours padded to 4 digits, longitude degrees to 3, other coordinate parts to 2;
// numbers as their shortest decimal text with "." (800 -> "0800", 12.50 -> "12.5").
// Lists and sections fill their slots from the first in stored order (empty values take no
// slot); each section gets the sectors and stations of its own stored antenna number.
// A part that fails (or exceeds a record limit) is reported, sets gDBStatus, and makes the
// result Partial; the other parts are still read.
NtcRead ReadNtcFromDB(qint32 key, Notice& ntc, const QString& db);

// Which table holds a notice's stations: ktl_tx (true) for a receiving notice (stnType
// "RX"), ktl_rx for a transmitting one ("TX"). A notice of neither kind (no notice type in its
// file) has them where the add put them: ktl_tx for a "T13" notice, ktl_rx for any other.
// The reader and the replace both choose by it.
bool StationsInTxTable(const QString& stnType, const QString& noticeTyp);

// Leading zeros: a non-empty text shorter than the width gets "0"s in front; any other text
// comes back unchanged. PadLeft2Var is PadLeft2.
QString PadLeft4(const QString& s);
QString PadLeft3(const QString& s);
QString PadLeft2(const QString& s);
QString PadLeft2Var(const QString& s);

// ---------------------------------------------------------------------------------------------
// Keys and adding a notice
// ---------------------------------------------------------------------------------------------

// Hands out the next notice key of ktl_keys (zarnokey) into gZarnoKey and advances the stored
// value; the add hands out site and target keys (geo_key, Target) the same way (NewGeoKey,
// NewTargetKey). At 2147483647 the allocation fails (6 "Overflow") and nothing changes. It
// reports nothing itself: the operation that called it does.
DbResult NewZarnoKey(const QString& db);

// Stores ntc as a new notice, all or nothing. Afterwards gZarnoKey is its key, gGeoKey the
// site key handed out last, gTargetKey its target key (not "ADD" notices). Empty fields are
// stored as NULL; stn_cls, op_cls, notice_typ, stn_type, intent, is_resub and site kinds are
// stored upper-cased; numbers are stored as numbers (a text that is no number fails the add).
// A target row is stored for every intent other than exactly "ADD". Stations of a "T13"
// notice go to ktl_tx (no noise temperature), others to ktl_rx; each station gets its own
// site key. On failure: everything of this notice rolled back, the message once (naming the
// notice), gDBStatus set, and the failure returned.
DbResult AddNtcToDB(const Notice& ntc, const QString& ws, const QString& db);

// ---------------------------------------------------------------------------------------------
// Replacing a notice
// ---------------------------------------------------------------------------------------------

// Overwrites stored notice key with ntc, all or nothing. First sets ntc.src_update (the
// logged-on user name) and ntc.d_updated (today in the regional short date form); these
// stay even on failure.
// Main, site and target rows are edited (empty fields become NULL, nothing upper-cased);
// remarks, lists, coordination and sections with sectors, stations and station sites are
// replaced wholesale (stations get new site keys). A missing main row fails (3021).
// The target: a non-"ADD" notice without a stored target key gets a new one; an "ADD"
// notice's target key becomes NULL and its old target row, which nothing refers to any more,
// is deleted whatever ntc.trg.isSet says.
// On failure: rollback, the message once, gDBStatus set, the failure returned.
DbResult ReplaceNtcInDB(qint32 key, Notice& ntc, const QString& ws, const QString& db);

// ---------------------------------------------------------------------------------------------
// Removing a notice
// ---------------------------------------------------------------------------------------------

// Removes notice key and every row that belongs to it, all or nothing: site and points,
// target, remarks, sections with sectors, stations (from both station tables) and station
// sites, call signs, natures of service, operating agencies, coordination, publication
// history. A NULL geo_key or stn_type is no obstacle. A missing main row fails (3021), and
// nothing changes. On failure: rollback, the message once, gDBStatus set, the failure returned.
DbResult RemoveNtcFromDB(qint32 key, const QString& ws, const QString& db);

// ---------------------------------------------------------------------------------------------
// Potential targets among the stored notices (an index lookup each)
// ---------------------------------------------------------------------------------------------

// True when a stored notice matches (text compared without regard to case, numbers as
// numbers, a NULL column matches nothing); gZarnoKey then holds the lowest matching key and
// is untouched otherwise. A query failure shows the message and returns false.
bool FindPotTrgByPoint(const QString& Adm, double Freq, const QString& Stn, const QString& Emi,
                       const QString& BDCde, qint32 OpFrom, qint32 OpTo, qint32 LDeg,
                       qint32 LMin, qint32 LSec, const QString& LEW, qint32 LaDeg, qint32 LaMin,
                       qint32 LaSec, const QString& LNS, const QString& db);
bool FindPotTrgByPointOpCls(const QString& Adm, double Freq, const QString& Stn,
                            const QString& Emi, const QString& BDCde, qint32 OpFrom, qint32 OpTo,
                            const QString& OpCls, qint32 LDeg, qint32 LMin, qint32 LSec,
                            const QString& LEW, qint32 LaDeg, qint32 LaMin, qint32 LaSec,
                            const QString& LNS, const QString& db);
bool FindPotTrgByZone(const QString& Adm, double Freq, const QString& Stn, const QString& Emi,
                      const QString& BDCde, qint32 OpFrom, qint32 OpTo, const QString& ZoneID,
                      const QString& db);

// What the loader does for each notice before adding it: by zone when ntc.geo.zone_id is not
// empty, else by point (ntc.geo.pt[0]) with or without the class of operation; frequency as
// its leading number, hours and point parts as leading numbers rounded half to even.
// A number beyond the 32-bit range means the notice cannot be searched: false, no message.
bool FindPotTrg(const Notice& ntc, const QString& db);

// ---------------------------------------------------------------------------------------------
// Targets in the reference database
// ---------------------------------------------------------------------------------------------

// Looks up the target of ntc in the reference database refDB (opened read-only): by zone when
// geo.zone_id is set, else by point with or without the class of operation. Suppress notices
// ("SUPPRESS" exactly) search the rows whose is_notice is "FALSE", all others those whose
// is_notice is "TRUE"; the emission class is compared filled out with "-" to 5 characters.
// ctry receives the non-empty country of each matching row (the last one wins), trimmed;
// on Failed it is left unchanged. A number beyond the 32-bit range gives Failed, no message.
TrgSearch SearchTarget(const Notice& ntc, const QString& refDB, QString& ctry);

TrgSearch FindTrgByPoint(const QString& Adm, double Freq, const QString& Stn, const QString& Emi,
                         const QString& BDCde, qint32 OpFrom, qint32 OpTo, qint32 LDeg,
                         qint32 LMin, qint32 LSec, const QString& LEW, qint32 LaDeg,
                         qint32 LaMin, qint32 LaSec, const QString& LNS, const QString& intent,
                         const QString& refDB, QString& ctry);
TrgSearch FindTrgByPointOpCls(const QString& Adm, double Freq, const QString& Stn,
                              const QString& Emi, const QString& BDCde, qint32 OpFrom,
                              qint32 OpTo, const QString& OpCls, qint32 LDeg, qint32 LMin,
                              qint32 LSec, const QString& LEW, qint32 LaDeg, qint32 LaMin,
                              qint32 LaSec, const QString& LNS, const QString& intent,
                              const QString& refDB, QString& ctry);
TrgSearch FindTrgByZone(const QString& Adm, double Freq, const QString& Stn, const QString& Emi,
                        const QString& BDCde, qint32 OpFrom, qint32 OpTo, const QString& ZoneID,
                        const QString& intent, const QString& refDB, QString& ctry);

// s with "-" appended up to 5 characters; 5 or more characters unchanged.
QString PadEmi5(const QString& s);

// The SQL text of each reference target search as it is prepared, with its named parameters
// (:Adm, :Freq, :Stn, :Emi, :BDCde, :OpFrom, :OpTo, :IsNotice, then :OpCls, the point's
// :LDeg ... :LNS or :ZoneID), for looking at how a reference database runs it (its query plan).
enum class TrgSearchKind { ByPoint, ByPointOpCls, ByZone };
QString TargetSearchSql(TrgSearchKind kind);

// The keys of the working database's suppress and withdraw notices (intent "SUPPRESS" or
// "WITHDRAW", any case), in key order. With n >= 1 rows TrgKeys becomes the n keys followed
// by one 0 and n is returned; with no row TrgKeys is left as it was and 0 is returned.
// On a failure: the message, gDBStatus set, TrgKeys unchanged, nullopt.
std::optional<int> CollectKeys(QList<qint32>& TrgKeys, const QString& db);

} // namespace kn
