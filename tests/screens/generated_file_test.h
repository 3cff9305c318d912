#pragma once
// The fixture of the properties over a generated notice file: the four screens registered, a
// notice file written by the notice benchmark's generator (every case a screen must carry, a
// fixed seed) and loaded into a working database in memory-backed storage, its keys as the grid
// key list; and the visit of one notice on its screen as the grid opens it, with the operator's
// script run on the screen.

#include "database/notice_db.h"
#include "every_screen.h"
#include "fieldchecks/screen_registry.h"
#include "operations/operations.h"
#include "mainwindow/screen_router.h"
#include "notice_file_generator.h"
#include "platform/scripted_dialogs.h"
#include "records/globals.h"
#include "records/notice_reader.h"
#include "screen_test_support.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kn::test {

// The seed and size of the generated file the properties run over.
inline constexpr int kGeneratedNotices = 180;
inline constexpr quint64 kGeneratedSeed = 20250611;

class GeneratedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        ClearScreenFactories();
        RegisterEveryScreen();
        // The working database is opened and closed some thousand times: in memory-backed
        // storage where the system has some, so that the test takes seconds.
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        dir = shm.isDir() && shm.isWritable()
                  ? std::make_unique<QTemporaryDir>(shm.filePath() + QStringLiteral("/kn-generated-XXXXXX"))
                  : std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        path = dir->filePath(QStringLiteral("generated.mdb"));
    }
    void TearDown() override
    {
        ClearScreenFactories();
        ResetGlobals();
    }

    // Generates the file and loads it.
    void generate(int notices, quint64 seed)
    {
        const QString file = dir->filePath(QStringLiteral("generated.txt"));
        QString error;
        const auto summary = bench::WriteNoticeFile(file, {notices, seed, true}, error);
        ASSERT_TRUE(summary) << qPrintable(error);
        ASSERT_GT(summary->planned, 0);
        load(file, notices);
    }

    // Loads the file; the keys in order become the grid key list.
    void load(const QString& file, int notices)
    {
        NoticeReader reader;
        ASSERT_TRUE(reader.OpenNtcFile(gNotice, file)) << qPrintable(reader.errorString());
        ASSERT_TRUE(CopyMasterDB(path));
        ClearNtc(gNotice);
        gNotice.d_rcv = QStringLiteral("2025-03-07");
        LoadSink sink;
        sink.listLine = [](const QString&) {};
        sink.addFailed = [](int no) { ADD_FAILURE() << "notice " << no << " was not stored"; };
        const LoadOutcome loaded = LoadNtcFile(reader, gNotice, file, path, QDateTime(QDate(2025, 3, 7), QTime(9, 0)), sink);
        ASSERT_EQ(loaded.stored, notices);
        QString db;
        ASSERT_TRUE(OpenDB(true, path, db));
        {
            QSqlQuery q(QSqlDatabase::database(db, false));
            q.exec(QStringLiteral("SELECT zarnokey FROM ktl_zarno ORDER BY zarnokey"));
            while (q.next())
                gKeys.append(q.value(0).toInt());
        }
        CloseDB(db);
        gKeyCount = int(gKeys.size());
    }

    // Opens the notice at pos on its screen as the grid does and runs the operator's script on
    // it; returns the message boxes shown other than the update question, and a line when the
    // question was never asked.
    QStringList visit(int pos, const std::function<void(QDialog&)>& script)
    {
        ScriptedDialogs dialogs;
        QStringList unexpected;
        dialogs.onUnexpected = [&](const QString& what) { unexpected << what; };
        ScopedDialogs scope(dialogs);
        gDBChanged = false;
        gKeyPos = pos;
        gZarnoKey = gKeys[pos];
        ReadNoticeForScreen(path, gZarnoKey, gNotice);
        dialogs.answerModal([&](QDialog& screen) {
            dialogs.answerMessage(MsgAnswer::Yes);  // the update question
            script(screen);
        });
        if (!RunNoticeScreens(gNotice.notice_typ, path, nullptr))
            unexpected << QStringLiteral("no screen for ") + gNotice.notice_typ;
        const QString question = UpdateQuestion(gKeys[pos]);
        QStringList shown;
        for (const QString& m : dialogs.messages()) {
            if (m != question)
                shown << m;
        }
        if (!dialogs.done())
            shown << QStringLiteral("the update question was never asked");
        // Other calls the script did not expect.
        for (const QString& u : std::as_const(unexpected)) {
            if (!u.startsWith(QLatin1String("message: ")))
                shown << u;
        }
        return shown;
    }

    static void click(QDialog& screen, const char* name)
    {
        auto* b = screen.findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    static bool enabled(QDialog& screen, const char* name)
    {
        auto* b = screen.findChild<QPushButton*>(QLatin1String(name));
        return b && b->isEnabled();
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString path;
};

} // namespace kn::test
