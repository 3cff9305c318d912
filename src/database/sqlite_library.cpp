// One SQLite library in the process: the program's and the driver's compared.

#include "database/sqlite_library.h"

#include "platform/dialogs.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <dlfcn.h>

namespace kn {

namespace {

// The loaded object that holds address, and its file.
struct LoadedObject {
    const void* base = nullptr;
    QString file;
};

// Asks dladdr which loaded object contains the address and returns that object's load address and
// file. A null address, or one that dladdr cannot place, gives an empty LoadedObject: a null base
// and an empty file. Callers treat that as "not found".
LoadedObject objectAt(const void* address)
{
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0)
        return {};
    return {info.dli_fbase, QString::fromLocal8Bit(info.dli_fname)};
}

// The driver's side: its SQLite version through a query, its plugin from where the driver's
// class lives, and the object the plugin takes sqlite3_* from: what the plugin and its own
// dependencies define, as the plugin's handle sees them.
void readDriver(SqliteLibraries& out)
{
    // The probe uses a connection name of its own, so adding and removing it leaves the program's
    // other connections alone.
    const QString name = QStringLiteral("kn_sqlite_library_check");
    {
        // The inner scope destroys this QSqlDatabase handle before removeDatabase runs below. Qt
        // wants no handle to a connection alive when that connection is removed.
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        c.setDatabaseName(QStringLiteral(":memory:"));
        if (!c.isValid() || !c.open()) {
            out.failure = c.lastError().text().trimmed();
            // A driver that fails without error text still leaves a reason, so
            // SqliteLibraryMismatch reports a failure.
            if (out.failure.isEmpty())
                out.failure = QStringLiteral("Qt's SQLite driver (QSQLITE) is not available");
        } else {
            QSqlQuery q(c);
            // sqlite_source_id() runs inside the driver's SQLite. Its result is compared with the
            // sqlite3_sourceid() that the program calls.
            if (q.exec(QStringLiteral("SELECT sqlite_source_id()")) && q.next())
                out.driverSourceId = q.value(0).toString();
            else
                out.failure = q.lastError().text().trimmed();
            q.finish();
            // The driver's meta-object lives in the plugin's own data, so the object that holds it
            // is the plugin file.
            out.driverPlugin = objectAt(c.driver()->metaObject()).file;
            c.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (out.driverPlugin.isEmpty())
        return;
    // With RTLD_NOLOAD, dlopen only returns the plugin that is already loaded and never loads a
    // second copy. dlsym on that handle then finds sqlite3_sourceid the way the plugin and its
    // dependencies resolve it.
    if (void* plugin = dlopen(QFile::encodeName(out.driverPlugin).constData(), RTLD_LAZY | RTLD_NOLOAD)) {
        const LoadedObject used = objectAt(dlsym(plugin, "sqlite3_sourceid"));
        out.driverObject = used.base;
        out.driverFile = used.file;
        // dlclose drops only the reference that this dlopen added.
        dlclose(plugin);
    }
}

const QString kConsequence = QStringLiteral(
    "Two SQLite libraries in one program would make it crash and can damage a database file, so "
    "Krem_Nalt does not start. Install it with a Qt whose SQLite driver uses the system's SQLite "
    "library (on Debian the packages libqt6sql6-sqlite and libsqlite3-0), and build it against "
    "that library.");

// A function-local static computes the verdict on the first call, running the whole check once.
// ScopedSqliteLibraryProblem writes through this same reference.
std::optional<QString>& verdict()
{
    static std::optional<QString> problem = SqliteLibraryMismatch(CurrentSqliteLibraries());
    return problem;
}

} // namespace

SqliteLibraries CurrentSqliteLibraries()
{
    SqliteLibraries out;
    out.programSourceId = QString::fromLatin1(sqlite3_sourceid());
    // The address of sqlite3_sourceid, as this program links it, locates the library that the
    // program calls.
    const LoadedObject program = objectAt(reinterpret_cast<const void*>(&sqlite3_sourceid));
    out.programObject = program.base;
    out.programFile = program.file;
    readDriver(out);
    return out;
}

// The checks run in order: an unreadable driver first, then differing source ids, then one version
// held in two objects. A null driverObject means the SQLite copy is built into the plugin, so the
// message names the plugin.
std::optional<QString> SqliteLibraryMismatch(const SqliteLibraries& l)
{
    if (!l.failure.isEmpty())
        return QStringLiteral("Qt's SQLite driver could not be checked: %1.\n\n%2").arg(l.failure, kConsequence);
    const QString driverCopy =
        l.driverObject ? QStringLiteral("the library %1").arg(l.driverFile)
                       : QStringLiteral("a copy built into %1").arg(l.driverPlugin);
    if (l.driverSourceId != l.programSourceId)
        return QStringLiteral("Qt's SQLite driver runs SQLite %1 (%2), but this program calls SQLite %3 (%4).\n\n%5")
            .arg(l.driverSourceId, driverCopy, l.programSourceId, l.programFile, kConsequence);
    // Matching source ids are not enough. Two copies of the same version still count as two
    // libraries.
    if (l.driverObject == nullptr || l.driverObject != l.programObject)
        return QStringLiteral("Qt's SQLite driver runs its own copy of SQLite (%1), not the one this program "
                              "calls (%2).\n\n%3")
            .arg(driverCopy, l.programFile, kConsequence);
    return std::nullopt;
}

const std::optional<QString>& SqliteLibraryProblem()
{
    return verdict();
}

bool ConfirmOneSqliteLibrary()
{
    const std::optional<QString>& problem = SqliteLibraryProblem();
    if (problem)
        dialogs().message(QString::fromLatin1(kProgramTitle), *problem, MsgIcon::Critical);
    return !problem;
}

// Calling verdict() here runs the real check first, including opening the in-memory database, if
// it has not run yet. The scoped value then stands in for it.
ScopedSqliteLibraryProblem::ScopedSqliteLibraryProblem(std::optional<QString> problem)
    : m_verdict(verdict(), std::move(problem))
{
}

} // namespace kn
