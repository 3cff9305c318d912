#pragma once
// What every test of the window's work without a window starts from: fresh globals, a scripted
// dialog seam that fails the test on a call it did not expect, a fixed user, date and time
// formats and clock, and a temporary folder.

#include "platform/regional.h"
#include "platform/regional_time.h"
#include "platform/scripted_dialogs.h"
#include "platform/user_name.h"
#include "records/globals.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kn::test {

inline const QDateTime kNow(QDate(2025, 3, 14), QTime(9, 26, 53));

class OperationsTestBase : public ::testing::Test {
protected:
    OperationsTestBase()
        : m_user(QStringLiteral("tester")),
          m_date(RegionalDate{QStringLiteral("/"), QStringLiteral("dd/MM/yyyy")}),
          m_time(QStringLiteral("HH:mm:ss")),
          m_installed(script)
    {
        ResetGlobals();
        script.onUnexpected = [](const QString& what) { ADD_FAILURE() << "unexpected dialog call: " << what.toStdString(); };
    }
    ~OperationsTestBase() override { ResetGlobals(); }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path(name);
    }
    static QByteArray readFile(const QString& p)
    {
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    ScriptedDialogs script;
    QTemporaryDir dir;

private:
    ScopedUserName m_user;
    ScopedRegionalDate m_date;
    ScopedRegionalTime m_time;
    ScopedDialogs m_installed;
};

} // namespace kn::test
