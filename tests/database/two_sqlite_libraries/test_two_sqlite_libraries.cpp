// A program with a second SQLite: this test program carries SQLite linked in statically, while
// Qt's SQLite driver loads the system's shared library. The same version twice, so only the
// loaded objects tell them apart; the check must find them and refuse the start.

#include "database/sqlite_library.h"
#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace kn;

namespace {

TEST(TwoSqliteLibraries, TheSecondCopyIsFoundAndTheStartRefused)
{
    const SqliteLibraries l = CurrentSqliteLibraries();
    ASSERT_TRUE(l.failure.isEmpty()) << qPrintable(l.failure);
    EXPECT_EQ(l.driverSourceId, l.programSourceId) << "the same version on both sides";
    EXPECT_NE(l.driverObject, nullptr);
    EXPECT_NE(l.driverObject, l.programObject);
    const std::optional<QString> mismatch = SqliteLibraryMismatch(l);
    ASSERT_TRUE(mismatch);
    EXPECT_TRUE(mismatch->contains(QLatin1String("runs its own copy of SQLite"))) << qPrintable(*mismatch);

    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
    dialogs.onUnexpected = [](const QString& what) { ADD_FAILURE() << qPrintable(what); };
    dialogs.answerMessage();
    EXPECT_FALSE(ConfirmOneSqliteLibrary());
    EXPECT_EQ(dialogs.messages(), QStringList{*mismatch});
}

} // namespace
