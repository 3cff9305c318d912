#pragma once
// What every main-window test starts from: fresh globals, a scripted dialog seam that fails
// the test on a call it did not expect, a fixed user, date and time formats and clock, a
// temporary folder, and no screen factories.

#include "fieldchecks/field_checks.h"
#include "fieldchecks/screen_registry.h"
#include "mainwindow/open_screen.h"
#include "platform/regional.h"
#include "platform/regional_time.h"
#include "platform/scripted_dialogs.h"
#include "platform/user_name.h"
#include "records/globals.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kn::test {

inline const QDateTime kNow(QDate(2025, 3, 14), QTime(9, 26, 53));

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
        : m_user(QStringLiteral("tester")),
          m_date(RegionalDate{QStringLiteral("/"), QStringLiteral("dd/MM/yyyy")}),
          m_time(QStringLiteral("HH:mm:ss")),
          m_installed(script)
    {
        ResetGlobals();
        ClearScreenFactories();
        SetTodayForChecks([] { return kNow.date(); });
        script.onUnexpected = [](const QString& what) { ADD_FAILURE() << "unexpected dialog call: " << what.toStdString(); };
    }
    ~MainWindowTest() override
    {
        ClearScreenFactories();
        SetTodayForChecks({});
        ResetGlobals();
    }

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
    // What a main window of the test starts from: its log in the test's folder, the fixed clock.
    OpenScreen::Options windowOptions() const
    {
        QDir(dir.path()).mkpath(QStringLiteral("log"));
        OpenScreen::Options options;
        options.logPath = path(QStringLiteral("log/krem-nalt.log"));
        options.now = [] { return kNow; };
        return options;
    }
    // The date dialog answered with day, month and year and OK.
    static ScriptedDialogs::ModalScript giveDate(const char* d, const char* m, const char* y)
    {
        return [=](QDialog& dlg) {
            EXPECT_EQ(dlg.objectName(), "RcvDate");
            QTest::keyClicks(dlg.findChild<QLineEdit*>("TxtDay"), d);
            QTest::keyClicks(dlg.findChild<QLineEdit*>("TxtMonth"), m);
            QTest::keyClicks(dlg.findChild<QLineEdit*>("TxtYear"), y);
            dlg.findChild<QPushButton*>("ButtonOK")->click();
        };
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
