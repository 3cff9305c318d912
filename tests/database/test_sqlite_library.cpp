// One SQLite library: what the check compares, this process's verdict, and what a mismatch
// stops.

#include "db_fixture.h"

#include "database/sqlite_library.h"

using namespace kn;
using namespace kn::test;

namespace {

// Two objects at made-up load addresses.
const char kLibrary[1] = {};
// Only the two distinct addresses matter here. A driverObject different from programObject is
// reported as another loaded copy, even with the same version.
const char kOtherLibrary[1] = {};

// The program and the driver share the source id, the loaded object and the file. This is the one
// state that passes the check.
SqliteLibraries oneLibrary()
{
    SqliteLibraries l;
    l.programSourceId = l.driverSourceId = QStringLiteral("2022-12-28 14:03:47 df5c253c0b3d");
    l.programObject = l.driverObject = kLibrary;
    l.programFile = l.driverFile = QStringLiteral("/usr/lib/libsqlite3.so.0");
    l.driverPlugin = QStringLiteral("/usr/lib/qt6/plugins/sqldrivers/libqsqlite.so");
    return l;
}

TEST(SqliteLibrary, OnlyOneLoadedLibraryOfOneVersionPasses)
{
    EXPECT_EQ(SqliteLibraryMismatch(oneLibrary()), std::nullopt);

    struct Case {
        const char* what;
        void (*change)(SqliteLibraries&);
        // The fragment must appear in the message, including the version, the file paths and their
        // wording.
        const char* said;  // a part of the message
    };
    const Case cases[] = {
        {"another version in the driver",
         [](SqliteLibraries& l) { l.driverSourceId = QStringLiteral("2024-01-30 16:01:20 e876e51a0ed5"); },
         "runs SQLite 2024-01-30 16:01:20 e876e51a0ed5 (the library /usr/lib/libsqlite3.so.0), but this "
         "program calls SQLite 2022-12-28 14:03:47 df5c253c0b3d"},
        {"the same version, another loaded copy",
         [](SqliteLibraries& l) {
             l.driverObject = kOtherLibrary;
             l.driverFile = QStringLiteral("/opt/qt/lib/libsqlite3.so.0");
         },
         "runs its own copy of SQLite (the library /opt/qt/lib/libsqlite3.so.0), not the one this program "
         "calls (/usr/lib/libsqlite3.so.0)"},
        {"a copy built into the plugin",
         [](SqliteLibraries& l) {
             // A null driver object with no file is reported as a copy built into the driver
             // plugin, named by its path.
             l.driverObject = nullptr;
             l.driverFile.clear();
         },
         "runs its own copy of SQLite (a copy built into /usr/lib/qt6/plugins/sqldrivers/libqsqlite.so)"},
        {"a driver that did not answer",
         [](SqliteLibraries& l) {
             // An empty source id together with a failure text is reported as a driver that could
             // not be checked, with the failure text quoted.
             l.driverSourceId.clear();
             l.failure = QStringLiteral("Driver not loaded");
         },
         "Qt's SQLite driver could not be checked: Driver not loaded."},
    };
    for (const Case& c : cases) {
        SqliteLibraries l = oneLibrary();
        c.change(l);
        const std::optional<QString> message = SqliteLibraryMismatch(l);
        ASSERT_TRUE(message) << c.what;
        EXPECT_TRUE(message->contains(QLatin1String(c.said))) << c.what << ": " << qPrintable(*message);
        // Every kind of mismatch also says that the program does not start.
        EXPECT_TRUE(message->contains(QLatin1String("does not start"))) << c.what;
    }
}

// The Qt the tests run on (Debian's) has a driver that uses the program's own SQLite.
TEST(SqliteLibrary, ThisProcessHasOneLibrary)
{
    const SqliteLibraries l = CurrentSqliteLibraries();
    EXPECT_EQ(SqliteLibraryMismatch(l), std::nullopt) << qPrintable(SqliteLibraryMismatch(l).value_or(QString()));
    EXPECT_TRUE(l.failure.isEmpty()) << qPrintable(l.failure);
    EXPECT_FALSE(l.programSourceId.isEmpty());
    EXPECT_NE(l.programObject, nullptr);
    EXPECT_TRUE(l.driverPlugin.contains(QLatin1String("qsqlite"))) << qPrintable(l.driverPlugin);
    // The process-wide verdict agrees with checking this process's libraries directly.
    EXPECT_EQ(SqliteLibraryProblem(), std::nullopt);
}

class SqliteMismatch : public DbTest {};

// A driver on another SQLite: no raw statement runs on its handle; the read fails with the
// reason instead of crashing, and the start is refused with that reason.
TEST_F(SqliteMismatch, NoRawReadTouchesTheDriversHandleAndTheStartIsRefused)
{
    // The row is written with plain SQL, so the only way it can be read back is through
    // ReadNtcFromDB, which is the read under test.
    execSql(db, QStringLiteral("INSERT INTO ktl_zarno (zarnokey, adm) VALUES (1, 'ABC')"));
    const QString reason = QStringLiteral("Qt's SQLite driver runs its own copy of SQLite.");
    {
        // The problem is reported only while this object is in scope. After the block the same
        // read succeeds and the confirmation passes again.
        ScopedSqliteLibraryProblem mismatch(reason);
        Notice n;
        const QString shown = oneMessage([&] { EXPECT_EQ(ReadNtcFromDB(1, n, db), NtcRead::Failed); });
        // The read fails with error 3420 and the reason, and leaves the notice's fields empty.
        EXPECT_EQ(shown, QStringLiteral("Error 3420 : ") + reason);
        EXPECT_TRUE(n.adm.isEmpty());

        // The refused start shows the reason as it is, with no error number in front.
        EXPECT_EQ(oneMessage([] { EXPECT_FALSE(ConfirmOneSqliteLibrary()); }), reason);
    }
    Notice n;
    EXPECT_EQ(ReadNtcFromDB(1, n, db), NtcRead::Complete);
    EXPECT_EQ(n.adm, "ABC");
    EXPECT_TRUE(ConfirmOneSqliteLibrary());
}

} // namespace
