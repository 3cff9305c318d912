#pragma once
// Inside the database layer: the open databases with their prepared statements, the
// statement catalogue, value binding and reading, transactions, and the failure type.
// Not for use outside src/database (and its tests).

#include "database/notice_db.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSqlError;
struct sqlite3;
struct sqlite3_stmt;

namespace kn::dbi {

// A failure inside the layer; the public routines turn it into a DbError.
struct DbFailure {
    DbError error;
};
[[noreturn]] void fail(int number, const QString& description);
DbError errorFrom(const QSqlError& error);

// Numbers and texts of the failures the layer detects itself.
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrSubscript = 9;
inline constexpr int kErrNoCurrentRecord = 3021;
inline constexpr int kErrFileNotFound = 3024;
inline constexpr int kErrFileInUse = 3045;
inline constexpr int kErrFieldOverflow = 3349;
inline constexpr int kErrNotOpen = 3420;
inline constexpr int kErrConversion = 3421;

// Every statement of the layer. The text of each is fixed; values are bound.
enum class Stmt : int {
    Begin, BeginRead, Commit, Rollback, Savepoint, Release, RollbackTo,
    // reading a notice
    ReadMain, ReadGeo, ReadGeoPts, ReadTarget, ReadRmks, ReadCallSign, ReadNatSrv, ReadOpAgcy,
    ReadCoord, ReadAntennas, ReadRot, ReadRx, ReadTx,
    // keys
    KeyRow, KeySet,
    // inserts
    InsMain, InsTarget, InsGeo, InsGeoPt, InsCoord, InsRmks, InsCallSign, InsNatSrv, InsOpAgcy,
    InsAnt, InsRot, InsRx, InsTx,
    // edits
    MainKeys, UpdMain, UpdGeo, UpdTarget,
    // deletions
    DelMain, DelGeo, DelGeoPts, DelTarget, DelRmks, DelCallSign, DelNatSrv, DelOpAgcy, DelCoord,
    DelPubHist, DelRot, DelStationGeoPts, DelStationGeos, DelRx, DelTx, DelAnt,
    // searches
    PotByPoint, PotByPointOpCls, PotByZone, CollectKeys,
    // the record of loads
    LoadBegin, LoadFinish,
    // reference database (which has ktl_zarno.is_notice)
    TrgByPoint, TrgByPointOpCls, TrgByZone,
    Count
};
inline constexpr int kStmtCount = int(Stmt::Count);
const char* statementText(Stmt s);
// True for the statements that run on a reference database.
bool isReferenceStatement(Stmt s);

// A statement prepared straight on the SQLite handle, with what binding it needs, by position:
// its parameters' names, the name text a caller last found there (compared by address first),
// and a buffer for the text bound there (held until the parameter is bound again).
struct RawStatement {
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> names;
    std::vector<const char*> found;
    std::vector<std::string> texts;
};

// The first row of ktl_keys: its rowid and its values of zarnokey, geo_key and Target as the
// SQL module reads them, with which of them were handed out since they were read.
struct KeyRow {
    qint64 rowid = 0;
    std::array<QVariant, 3> values;
    std::array<bool, 3> changed{};
};

// One open database: its connection and its statements, each prepared on first use.
class Session {
public:
    Session(const QString& connection, const QString& path, bool readOnly);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The statement, prepared (forward-only) on first use. Throws DbFailure.
    QSqlQuery& query(Stmt s);
    // The statement prepared straight on the connection's SQLite handle, on first use (see
    // RawRun). Throws DbFailure.
    RawStatement& raw(Stmt s);
    // Whether raw statements stay prepared between runs: only on a connection opened by
    // OpenDB, which finalizes them before it closes; on any other connection a raw statement
    // is finalized after its run, so it never keeps that connection from closing.
    bool keepsRaw() const { return !m_path.isEmpty(); }
    void forgetRaw(Stmt s);
    // True when the connection is inside a transaction.
    bool inTransaction();
    const QString& path() const { return m_path; }
    bool readOnly() const { return m_readOnly; }
    // Forgets every prepared statement (before the connection goes).
    void clearStatements();
    // Inside a group of notice operations (BeginNoticeGroup): each Transaction is then a
    // savepoint of the group's transaction.
    bool grouped() const { return m_grouped; }
    void setGrouped(bool grouped)
    {
        m_grouped = grouped;
        m_groupKeys.reset();
    }
    // The key row as the open group's notice operations left it: read at the group's first key,
    // written back as the group ends (storeGroupKeys). Empty outside a group.
    std::optional<KeyRow>& groupKeys() { return m_groupKeys; }

private:
    QString m_connection;
    QString m_path;
    bool m_readOnly;
    bool m_grouped = false;
    std::optional<KeyRow> m_groupKeys;
    std::array<std::unique_ptr<QSqlQuery>, kStmtCount> m_queries;
    std::array<RawStatement, kStmtCount> m_raw{};
};

// Writes back the key row the open group of notice operations changed, inside the group's
// transaction; nothing when the group changed none, or when its transaction is gone (a failure
// ended it: its keys went with it). Throws DbFailure.
void storeGroupKeys(Session& s);

// The session of an open connection; a connection opened elsewhere gets one on first use.
// Throws DbFailure (3420) when no such connection is open.
Session& session(const QString& connection);
// Registers a session for a connection just opened by OpenDB.
void addSession(const QString& connection, const QString& path, bool readOnly);
// Forgets the session of a connection (its statements first); no-op when unknown.
void dropSession(const QString& connection);
// True when a session is open on the file at path.
bool isPathOpen(const QString& path);

// A name (a schema, table, column or index read from the engine's own lists) as an SQL
// identifier: in double quotes, a double quote inside doubled.
inline QString QuotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(u'"', QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The SQLite handle beneath an open QtSql connection. Never taken when the driver runs
// another SQLite library than the program: the handle would not be this library's. Throws
// DbFailure (3420) when the connection is not open or its handle cannot be taken.
sqlite3* handleOf(const QString& connection);

// A statement whose text is made as it runs (from names the engine's own lists give, each
// quoted), prepared straight on a handle and finalized when this goes: the checks of a file's
// tables and indexes. The notice statements of the catalogue run through Run and RawRun.
class HandleStatement {
public:
    HandleStatement(sqlite3* handle, const QString& sql);
    ~HandleStatement();
    HandleStatement(const HandleStatement&) = delete;
    HandleStatement& operator=(const HandleStatement&) = delete;

    bool prepared() const { return m_stmt != nullptr; }
    void bind(int position, const QString& text);
    // The next row; false after the last row or on a failure (code() tells which).
    bool next();
    // SQLITE_OK while no step failed; otherwise the failure's extended code.
    int code() const { return m_code; }
    DbError error() const;
    sqlite3_stmt* get() const { return m_stmt; }
    QString text(int column) const;

private:
    sqlite3* m_handle;
    sqlite3_stmt* m_stmt = nullptr;
    int m_code = 0;
};

// Runs one statement: exec() throws DbFailure on failure, and the statement is reset
// (finish()) when the Run goes out of scope, so no read stays open.
class Run {
public:
    Run(Session& s, Stmt st) : q(s.query(st)) {}
    ~Run() { q.finish(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    void exec();
    bool next() { return q.next(); }
    int rowsAffected() const { return q.numRowsAffected(); }
    QSqlQuery& q;
};

// Runs one statement straight on the SQLite handle beneath the connection, for the statements
// that run many times per second (every notice of a load or of a corrected file): QtSql
// describes every column anew at each execution, copies each value twice, finds each
// parameter by its name and binds texts as UTF-16 for SQLite to convert, which costs more
// than the work itself. Values are bound as the SQL module binds them (the same SQL types,
// the same refusals), columns read as columnText and columnKey read them. Throws DbFailure
// (SQLite's result code and message); the statement is reset when the RawRun goes out of
// scope, so no read stays open.
class RawRun {
public:
    RawRun(Session& s, Stmt st);
    ~RawRun();
    RawRun(const RawRun&) = delete;
    RawRun& operator=(const RawRun&) = delete;

    // Binding by name (":Key", a string literal: it is compared by its address before its
    // text). A name is looked for first where the one bound before it stands, so binding in the
    // order of the statement's text finds each name at once; a name the statement does not
    // have fails (SQLite's "column index out of range"). Every parameter is bound at each run:
    // a value not bound again stays from the run before.
    void bindInt(const char* name, qint64 value);
    void bindNull(const char* name);
    void bindDouble(const char* name, double value);
    // A stored text: NULL when empty.
    void bindText(const char* name, const QString& text);
    // A text never NULL: an empty one is stored or compared as "".
    void bindParam(const char* name, const QString& text);
    // A record text stored in an INTEGER (REAL) column: NULL when empty; otherwise it must be a
    // number (3421 otherwise); integers are rounded half to even and must fit 32 bits (3349).
    // `column` names the column for failure messages ("ktl_geo_pt.long_deg").
    void bindIntegerText(const char* name, const QString& text, const char* column);
    void bindRealText(const char* name, const QString& text, const char* column);

    // Runs a statement that gives no rows.
    void exec();
    // The next row; false after the last.
    bool next();
    // Rows changed by the statement that ran last on the connection.
    int rowsAffected() const;
    // A column as the record takes it: nullopt when NULL or empty; numbers as their shortest
    // decimal text with ".".
    std::optional<QString> text(int column) const;
    // A key column: 0 when NULL; 3421 when it holds no whole number, 3349 beyond 32 bits.
    qint32 key(int column, const char* where) const;
    // True when the column holds NULL or an empty text (what text() gives nullopt for,
    // without making the text).
    bool isEmpty(int column) const;
    // True when the column holds a number equal to value (SQL's equality: a text or a NULL
    // equals no number).
    bool numberEquals(int column, qint64 value) const;

private:
    int position(const char* name);
    void bound(int code) const;
    [[noreturn]] void failed(int code) const;
    Session& m_session;
    Stmt m_stmt;
    RawStatement& m_statement;
    sqlite3_stmt* m_raw;
    int m_next = 0;  // where the next name is looked for first (0-based)
};

// One transaction on a session: BEGIN IMMEDIATE now, ROLLBACK unless commit() ran. Inside a
// group of notice operations it is a savepoint instead: RELEASE on commit(), otherwise ROLLBACK
// TO it (what the group holds from before it stays).
class Transaction {
public:
    explicit Transaction(Session& s);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Session& m_session;
    bool m_open = false;
    bool m_savepoint = false;
};

// A read of several statements as one: they share one lock of the file and see one state of
// it. Does nothing when the connection is already inside a transaction.
class ReadTransaction {
public:
    explicit ReadTransaction(Session& s);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Session& m_session;
    bool m_open = false;
};

// Binding through the SQL module.
void bindInt(QSqlQuery& q, const QString& name, qint64 value);
void bindNull(QSqlQuery& q, const QString& name);
// A stored text: NULL when empty.
void bindText(QSqlQuery& q, const QString& name, const QString& text);

// The whole text (blanks and tabs around it aside, and one line feed at its very end) is one
// decimal number: [+-]digits[.[digits]] or [+-].digits, then an exponent [eE][+-]digits if any;
// digits are 0-9 only. What a number column takes.
bool isNumberText(QStringView text);

// Reading: a column as the record takes it, nullopt when NULL or empty.
std::optional<QString> columnText(const QSqlQuery& q, int column);
// A key column: 0 when NULL; 3421 when it holds no whole number.
qint32 columnKey(const QSqlQuery& q, int column, const char* where);

// Runs body and turns a DbFailure into a failed DbResult (nothing reported).
template <typename F>
DbResult guarded(F&& body)
{
    try {
        body();
        return DbResult::success();
    } catch (const DbFailure& f) {
        return DbResult::failure(f.error);
    }
}

// Marks the session-wide status and shows the message.
void reportFailure(const DbError& error);

} // namespace kn::dbi
