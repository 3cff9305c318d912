#pragma once
// The fixture of the screen tests: a working database made from the template, a screen
// opened on a notice of the key list as the main window opens it, and the operator's
// moves (focus, typing, clicks), with every dialog answered by the script.

#include "database/notice_db.h"
#include "fieldchecks/screen_registry.h"
#include "read_back.h"
#include "records/globals.h"
#include "screen_test_support.h"
#include "screens/common/limited_line_edit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kn::test {

// What the working database at path holds for a key (adm empty when nothing).
inline Notice StoredNotice(const QString& path, qint32 key)
{
    Notice n;
    QString db;
    EXPECT_TRUE(OpenDB(true, path, db));
    ReadNtcFromDB(key, n, db);
    CloseDB(db);
    return n;
}

// The operator on a screen: the control of that name, the focus put on it (a click or a tab
// that lands there), a box or a list's text field typed over, a click.
inline QWidget* widget(QDialog& screen, const QString& name)
{
    QWidget* w = screen.findChild<QWidget*>(name);
    EXPECT_NE(w, nullptr) << qPrintable(name);
    return w;
}

inline void focusOn(QDialog& screen, const QString& name)
{
    if (QWidget* w = widget(screen, name))
        w->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

// Types over what the box or the list's text field holds.
inline void retype(QDialog& screen, const QString& name, const QString& typed)
{
    focusOn(screen, name);
    QWidget* w = widget(screen, name);
    if (!w)
        return;
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, typed);
}

inline void clickOn(QDialog& screen, const QString& name)
{
    if (QWidget* w = widget(screen, name))
        QTest::mouseClick(w, Qt::LeftButton);
    QCoreApplication::processEvents();
}

class ScreenTestBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        ClearScreenFactories();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("work.mdb"));
        ASSERT_TRUE(CopyMasterDB(path));
    }

    void TearDown() override
    {
        screen.reset();
        ClearScreenFactories();
        ResetGlobals();
        EXPECT_TRUE(ui.dialogs.done()) << ui.dialogs.pending() << " scripted answers left";
    }

    // Stores the notices; their keys become the grid key list.
    void store(const QList<Notice>& notices) { storeNotices(path, notices); }

    // What the database holds for a key (adm empty when nothing).
    Notice stored(qint32 key) { return StoredNotice(path, key); }

    // Opens the notice at position pos of the key list on the screen make creates, as the main
    // window does.
    void openOn(int pos, const std::function<QDialog*()>& make)
    {
        gKeyPos = pos;
        gZarnoKey = gKeys[pos];
        gNotice = stored(gZarnoKey);
        screen.reset(make());
        screen->setProperty(kCurrPathProperty, path);
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        settle();
    }

    void settle() { QCoreApplication::processEvents(); }

    template <typename W = QWidget>
    W* w(const char* name) const
    {
        W* found = screen->template findChild<W*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* box) const { return w<LimitedLineEdit>(box)->text(); }

    // The operator puts the focus on a control (a click or a tab that lands there).
    void focus(const char* name) { focusOn(*screen, QLatin1String(name)); }
    void type(const char* name, const QString& typed)
    {
        focus(name);
        QTest::keyClicks(w(name), typed);
    }
    // Types over what the box holds.
    void retype(const char* name, const QString& typed) { test::retype(*screen, QLatin1String(name), typed); }
    void click(const char* name) { clickOn(*screen, QLatin1String(name)); }
    QWidget* focused() const { return screen->focusWidget(); }

    QTemporaryDir dir;
    QString path;
    Scripted ui;
    std::unique_ptr<QDialog> screen;
};

// The same on the screen of one type.
template <typename Screen>
class ScreenTest : public ScreenTestBase {
protected:
    void open(int pos)
    {
        openOn(pos, [] { return new Screen(); });
    }
};

} // namespace kn::test
