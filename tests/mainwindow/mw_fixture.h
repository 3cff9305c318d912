#pragma once
// What every main-window test starts from: what a test of the window's work starts from
// (operations_fixture.h), and no screen factories and a fixed today for the date checks.

#include "fieldchecks/field_checks.h"
#include "fieldchecks/screen_registry.h"
#include "mainwindow/open_screen.h"
#include "operations_fixture.h"
#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace kn::test {

// What a window needs of a test beside its operations: no notice screen of another test, and
// today fixed for the checks of dates. Held by every fixture that makes a window.
class WindowTestState {
public:
    WindowTestState()
    {
        ClearScreenFactories();
        SetTodayForChecks([] { return kNow.date(); });
    }
    ~WindowTestState()
    {
        ClearScreenFactories();
        SetTodayForChecks({});
    }
    WindowTestState(const WindowTestState&) = delete;
    WindowTestState& operator=(const WindowTestState&) = delete;
};

// What a main window of the test starts from: its log in the test's folder, the fixed clock.
inline OpenScreen::Options WindowOptions(const QTemporaryDir& dir)
{
    QDir(dir.path()).mkpath(QStringLiteral("log"));
    OpenScreen::Options options;
    options.logPath = dir.filePath(QStringLiteral("log/krem-nalt.log"));
    options.now = [] { return kNow; };
    return options;
}

// The date dialog answered with day, month and year and OK.
inline ScriptedDialogs::ModalScript GiveDate(const char* d, const char* m, const char* y)
{
    return [=](QDialog& dlg) {
        EXPECT_EQ(dlg.objectName(), "RcvDate");
        QTest::keyClicks(dlg.findChild<QLineEdit*>("TxtDay"), d);
        QTest::keyClicks(dlg.findChild<QLineEdit*>("TxtMonth"), m);
        QTest::keyClicks(dlg.findChild<QLineEdit*>("TxtYear"), y);
        dlg.findChild<QPushButton*>("ButtonOK")->click();
    };
}

class MainWindowTest : public OperationsTestBase {
protected:
    OpenScreen::Options windowOptions() const { return WindowOptions(dir); }
    static ScriptedDialogs::ModalScript giveDate(const char* d, const char* m, const char* y) { return GiveDate(d, m, y); }

private:
    WindowTestState m_window;
};

} // namespace kn::test
