// Times the main window's commands through the real window (offscreen, the dialogs answered by
// the scripted seam) against the same work done by the operations the window calls, without
// any window, in the same run and on equivalent fresh inputs:
//
//   File > OpenTxt        the load (template check, LoadNtcFile) and the grid's listing
//   File > Open MDB       the damage check, the unfinished-load check and the grid's listing
//   File > Close          the corrected file (WriteNtcFile of the listed keys), offered and accepted
//   Database > Link       the index check of a set unchanged since it was found whole
//   All notices           CheckAllTargets
//   One notice            CheckOneTarget
//   Save (message list)   WriteReportFile of the list of All notices
//   Index > Create        the check of the set (changed since) and RebuildTargetIndexes
//
// Where the window lists the working database again (OpenTxt, Open MDB and the two checks), the
// operation includes that listing (GridBinding::bind), which the line shows apart.
//
// Each command runs --runs times in turns (the operation first in odd rounds, the window first in
// even ones), a command that takes less than a tenth of a second at least ten times, and the
// fastest of each is kept. The window's time runs from the menu command (or the click) to its
// return, with every repaint it makes meanwhile and the dialogs it runs; the repaint the event
// loop then makes of the windows the command changed (one frame, whatever the size) is printed
// after it and not counted in the ratio. For every size of notice file it prints each
// command's window time, operation time and their ratio; then the growth of each from the first
// size to the last.
//
//   kn_bench_window [--assignments N] [--notices 1500,6000] [--runs R] [--dir FOLDER] [--keep]
//
// The files: a reference set of N assignments with its notice file (kn_gen_reference's
// generator, made for the largest size; each size takes the first notices of its file) for
// Link, the target checks, Save and Create; a notice file of each size from kn_bench_notices'
// generator for OpenTxt, Open MDB and Close. --dir takes the folder of an earlier run made with
// --keep (its reference set is used again; the notice files are made anew).
//
// The platform is offscreen unless QT_QPA_PLATFORM names another (xcb under xvfb-run, say).
// Exit status: 0 when every command did in the window what its operation did (the same lines,
// no unexpected box); 1 otherwise; 2 for a wrong command line. The goals are printed, not
// enforced.

#include "figures.h"
#include "notice_file_generator.h"
#include "reference_generator.h"

#include "database/notice_db.h"
#include "mainwindow/open_screen.h"
#include "operations/grid_binding.h"
#include "operations/index_upkeep.h"
#include "operations/operations.h"
#include "operations/reference_check.h"
#include "operations/reference_db.h"
#include "operations/target_check.h"
#include "platform/scripted_dialogs.h"
#include "records/globals.h"
#include "records/notice_reader.h"
#include "records/notice_writer.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace kn;

constexpr double kRatioGoal = 2.0;
constexpr double kGrowthGoal = 5.0;

double seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// Lets the window do what the command left for its event loop (repaints), as the operator's
// event loop would before the next command; returns the time it took.
double settle()
{
    QElapsedTimer t;
    t.start();
    QCoreApplication::processEvents();
    return seconds(t);
}

void removeDatabase(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

bool copyDatabase(const QString& from, const QString& to)
{
    removeDatabase(to);
    return QFile::copy(from, to);
}

// The first `count` notices of a notice file, written as its generator writes them: a header
// whenever the administration changes, the notices, the tail.
bool CutNoticeFile(const QString& from, const QString& to, int count, QString& error)
{
    Notice ntc;
    NoticeReader reader;
    if (!reader.OpenNtcFile(ntc, from)) {
        error = reader.errorString();
        return false;
    }
    QSaveFile file(to);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    NoticeTextWriter text(file);
    QString adm;
    int written = 0;
    while (written < count) {
        const NoticeRead read = reader.readNotice(ntc);
        if (read.status == NoticeRead::Status::EndOfFile)
            break;
        if (read.status != NoticeRead::Status::Complete) {
            error = QStringLiteral("notice %1 of %2 could not be read").arg(read.number).arg(from);
            return false;
        }
        if (ntc.adm != adm) {
            adm = ntc.adm;
            text.writeBlock(ElectHead(ntc));
        }
        text.writeBlock(ElectNotice(ntc));
        ++written;
    }
    text.writeBlock(ElectTail(written));
    if (!text.flush() || !file.commit()) {
        error = text.ok() ? file.errorString() : text.errorString();
        return false;
    }
    if (written < count) {
        error = QStringLiteral("%1 holds only %2 notices").arg(from).arg(written);
        return false;
    }
    return true;
}

// A command in the window: its own time, and the repaint the event loop made after it.
struct WindowRun {
    double command = 0;
    double repaint = 0;
};

// The fastest window and operation time of one command at one size.
struct Figure {
    double window = std::numeric_limits<double>::infinity();
    double operation = std::numeric_limits<double>::infinity();
    double repaint = 0;  // after the fastest window run
    double listing = 0;  // the listing's share of the fastest operation run, where there is one
    int runs = 0;
    double ratio() const { return window / operation; }
    void take(const WindowRun& w)
    {
        if (w.command < window) {
            window = w.command;
            repaint = w.repaint;
        }
    }
};

// The operation's time, and the listing's share of it (0 where the command lists nothing).
struct OperationRun {
    double total = 0;
    double listing = 0;
};

const char* const kCommands[] = {"File > OpenTxt",  "File > Open MDB", "File > Close (corrected file)",
                                 "Database > Link", "All notices",     "One notice",
                                 "Save (message list)", "Index > Create"};

class WindowBench {
public:
    WindowBench(const QString& folder, const QString& refPath, int runs)
        : m_ref(refPath), m_runs(runs)
    {
        m_script.onUnexpected = [this](const QString& what) { fail(QStringLiteral("unexpected dialog call: ") + what); };
        OpenScreen::Options options;
        options.logPath = QDir(folder).filePath(QStringLiteral("krem-nalt.log"));
        m_window = std::make_unique<OpenScreen>(options);
        m_window->show();
        settle();
    }

    bool failed() const { return m_failed; }
    // The set was just made or changed: it is recorded as checked only once that lies 3.5 s back.
    void setChangedNow() { m_setChanged.start(); }
    const std::map<int, std::map<QString, Figure>>& figures() const { return m_figures; }

    // Every command at one size. loadFile: a notice file of kn_bench_notices' generator;
    // refFile: the reference set's notice file cut to the same size.
    void measure(int size, const QString& loadFile, const QString& refFile)
    {
        m_size = size;
        const QString sizeFolder = QFileInfo(loadFile).absolutePath();
        const QString opFolder = QDir(sizeFolder).filePath(QStringLiteral("operation"));
        QDir().mkpath(opFolder);
        measureLoad(loadFile, opFolder);
        if (m_failed)
            return;
        measureReference(refFile, opFolder);
    }

private:
    void fail(const QString& why)
    {
        m_failed = true;
        std::fprintf(stderr, "FAILED (%d notices): %s\n", m_size, qPrintable(why));
    }

    void trigger(const char* name)
    {
        QAction* action = m_window->findChild<QAction*>(QLatin1String(name));
        if (!action || !action->isEnabled()) {
            fail(QStringLiteral("the command %1 is not there or not enabled").arg(QLatin1String(name)));
            return;
        }
        action->trigger();
    }

    // A command in the window: from the menu command to its return, then the events it left.
    WindowRun windowTime(const char* name)
    {
        m_script.clearTranscript();
        QElapsedTimer t;
        t.start();
        trigger(name);
        const WindowRun run{seconds(t), settle()};
        if (!m_script.done()) {
            fail(QStringLiteral("%1: %2 scripted answers left: %3")
                     .arg(QLatin1String(name))
                     .arg(m_script.pending())
                     .arg(m_script.transcript().join(QStringLiteral("; "))));
            while (!m_script.done())  // the queue must not feed the next command
                m_script.answerMessage();
        }
        return run;
    }

    // Runs one command's pair in turns and keeps the fastest of each.
    void pair(const char* command, const std::function<OperationRun()>& operation,
              const std::function<WindowRun()>& window)
    {
        Figure& f = m_figures[m_size][QLatin1String(command)];
        const auto runOperation = [&] {
            const OperationRun o = operation();
            if (o.total < f.operation) {
                f.operation = o.total;
                f.listing = o.listing;
            }
        };
        int rounds = m_runs;
        for (int r = 0; r < rounds && !m_failed; ++r) {
            if (r % 2 == 0) {
                runOperation();
                f.take(window());
            } else {
                f.take(window());
                runOperation();
            }
            ++f.runs;
            if (r == 0 && f.window < 0.1 && f.operation < 0.1)
                rounds = std::max(rounds, 10);
        }
        if (!m_failed)
            print(command, f);
    }

    void print(const char* command, const Figure& f, const QString& more = {})
    {
        QString notes = QStringLiteral("%1 runs; then repainted in %2 ms")
                            .arg(f.runs)
                            .arg(QString::fromLatin1(bench::Fixed(f.repaint * 1000, 1)));
        if (f.listing > 0)
            notes += QStringLiteral("; listing %1 s of the operation").arg(QString::fromLatin1(bench::Fixed(f.listing, 4)));
        if (!more.isEmpty())
            notes += QStringLiteral("; ") + more;
        std::printf("%6d notices  %-30s window %s s  operation %s s  ratio %s  (%s)\n", m_size, command,
                    bench::Fixed(f.window, 4, 7).constData(), bench::Fixed(f.operation, 4, 7).constData(),
                    bench::Fixed(f.ratio(), 2, 5).constData(), qPrintable(notes));
        std::fflush(stdout);
    }

    // The grid's listing of a working database, as BindGrid runs it.
    double listing(const QString& db)
    {
        QElapsedTimer t;
        t.start();
        GridBinding grid;
        if (!grid.bind(db, BuildGridQuery(QString(), false)))
            fail(QStringLiteral("%1 could not be listed").arg(db));
        return seconds(t);
    }

    template <typename T>
    T* listChild(const char* name)
    {
        auto* list = m_window->findChild<QDialog*>(QStringLiteral("ErrorMsg"));
        return list && list->isVisible() ? list->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    QStringList listLines()
    {
        QStringList out;
        if (auto* lines = listChild<QListWidget>("ListErrors"))
            for (int i = 0; i < lines->count(); ++i)
                out << lines->item(i)->text();
        return out;
    }

    void closeList()
    {
        if (auto* close = listChild<QPushButton>("ButtonClose"))
            close->click();
        settle();
    }

    // A message list run modally: shown and painted once, then closed, as the operator would.
    static ScriptedDialogs::ModalScript readAndClose()
    {
        return [](QDialog& d) {
            d.repaint();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            d.findChild<QPushButton*>(QStringLiteral("ButtonClose"))->click();
        };
    }

    // Lists a working database through File > Open MDB (not timed).
    void openDatabase(const QString& db)
    {
        gDBChanged = false;
        m_script.answerOpenFile(db);
        windowTime("mnuOpenMDB");
    }

    // OpenTxt, Open MDB and Close with the corrected file, on a file of kn_bench_notices'
    // generator.
    void measureLoad(const QString& loadFile, const QString& opFolder)
    {
        const QString templatePath = MasterTemplatePath();
        const QString windowDb = *WorkingDbPathFor(loadFile);
        const QString opDb = QDir(opFolder).filePath(QStringLiteral("notices.mdb"));
        const QDateTime now = QDateTime::currentDateTime();
        int loadLines = -1;

        pair("File > OpenTxt",
             [&] {
                 removeDatabase(opDb);
                 QStringList lines;
                 QElapsedTimer t;
                 t.start();
                 Notice ntc;
                 ntc.d_rcv = QStringLiteral("2025-3-14");
                 NoticeReader reader;
                 LoadSink sink;
                 sink.listLine = [&lines](const QString& line) { lines << line; };
                 LoadOutcome loaded;
                 if (TemplateProblem(templatePath).isEmpty() && reader.OpenNtcFile(ntc, loadFile))
                     loaded = LoadNtcFile(reader, ntc, loadFile, opDb, now, sink, templatePath);
                 if (!loaded.replaced || !loaded.problem.isEmpty())
                     fail(QStringLiteral("the load without the window: %1").arg(loaded.problem));
                 const double listed = listing(opDb);
                 loadLines = int(lines.size());
                 return OperationRun{seconds(t), listed};
             },
             [&] {
                 removeDatabase(windowDb);
                 gDBChanged = false;
                 m_script.answerOpenFile(loadFile).answerModal([](QDialog& d) {
                     for (auto [box, text] : {std::pair{"TxtDay", "14"}, {"TxtMonth", "3"}, {"TxtYear", "2025"}})
                         d.findChild<QLineEdit*>(QLatin1String(box))->setText(QLatin1String(text));
                     d.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
                 });
                 if (loadLines > 0)
                     m_script.answerModal(readAndClose());
                 return windowTime("mnuOpenTxt");
             });
        if (m_failed)
            return;

        pair("File > Open MDB",
             [&] {
                 QElapsedTimer t;
                 t.start();
                 if (!DamagedDatabaseMessage(windowDb).isEmpty() || !UnfinishedLoadMessage(windowDb).isEmpty())
                     fail(QStringLiteral("Open MDB without the window"));
                 const double listed = listing(windowDb);
                 return OperationRun{seconds(t), listed};
             },
             [&] {
                 gDBChanged = false;
                 m_script.answerOpenFile(windowDb);
                 return windowTime("mnuOpenMDB");
             });
        if (m_failed)
            return;

        // Close offers the corrected file of the listed notices (a notice changed on a screen).
        const QString opFile = QDir(opFolder).filePath(QStringLiteral("notices.upd"));
        int leftOut = -1;
        pair("File > Close (corrected file)",
             [&] {
                 const QList<qint32> keys(gKeys.begin(), gKeys.begin() + gKeyCount);
                 QElapsedTimer t;
                 t.start();
                 Notice ntc;
                 QString db;
                 WriteOutcome written;
                 if (OpenDB(/*readOnly=*/true, windowDb, db)) {
                     written = WriteNtcFile(opFile, db, keys, int(keys.size()), now, ntc);
                     CloseDB(db);
                 }
                 const double s = seconds(t);
                 if (!written.ok || written.notices == 0)
                     fail(QStringLiteral("the corrected file without the window: %1").arg(written.error));
                 leftOut = int(written.leftOut.size());
                 return OperationRun{s, 0};
             },
             [&] {
                 openDatabase(windowDb);
                 gDBChanged = true;
                 m_script.answerMessage(MsgAnswer::Yes).answerMessage();
                 if (leftOut > 0)
                     m_script.answerModal(readAndClose());
                 const WindowRun run = windowTime("mnuClose");
                 if (QFile(CorrectedFilePath(windowDb)).size() != QFile(opFile).size())
                     fail(QStringLiteral("the corrected files differ in size"));
                 return run;
             });
    }

    // Link, the two target checks, Save and Create, on the reference set.
    void measureReference(const QString& refFile, const QString& opFolder)
    {
        const QDateTime now = QDateTime::currentDateTime();
        // The working database of the reference notices, copied fresh for every check.
        const QString master = QDir(opFolder).filePath(QStringLiteral("reference_master.mdb"));
        {
            Notice ntc;
            ntc.d_rcv = QStringLiteral("2025-3-14");
            NoticeReader reader;
            const LoadOutcome loaded = reader.OpenNtcFile(ntc, refFile)
                ? LoadNtcFile(reader, ntc, refFile, master, now, LoadSink{[](const QString&) {}, {}, {}, {}})
                : LoadOutcome{};
            if (!loaded.replaced) {
                fail(QStringLiteral("the reference notices could not be loaded: %1").arg(loaded.problem));
                return;
            }
        }
        const QString windowDb = QDir(QFileInfo(refFile).absolutePath()).filePath(QStringLiteral("work.mdb"));
        const QString opDb = QDir(opFolder).filePath(QStringLiteral("work.mdb"));
        copyDatabase(master, windowDb);
        openDatabase(windowDb);

        // The set as Link finds it on a working day: unchanged since a check found it whole.
        settleReferenceSet();
        pair("Database > Link",
             [&] {
                 QElapsedTimer t;
                 t.start();
                 const IndexCheck check = CheckTargetIndexes(m_ref, Recheck::WhenChanged);
                 const double s = seconds(t);
                 if (!check.result.ok || !check.bothPresent() || check.tableDamage || check.indexDamage)
                     fail(QStringLiteral("Link without the window"));
                 return OperationRun{s, 0};
             },
             [&] {
                 m_script.answerOpenFile(m_ref);
                 const WindowRun run = windowTime("mnuLink");
                 if (gRefDBPath != m_ref)
                     fail(QStringLiteral("Link in the window linked nothing"));
                 return run;
             });
        if (m_failed)
            return;

        // A check without the window on a fresh copy of the working database, its lines kept as
        // the window's must be, then the listing the window makes after it.
        QStringList expected;
        using Check = std::function<TargetCheckOutcome(Notice&, const TargetCheckSink&)>;
        const auto checkWithoutWindow = [&](const char* command, const Check& check) {
            copyDatabase(master, opDb);
            QStringList lines;
            TargetCheckSink sink;
            sink.countLine = [](const QString&) {};
            sink.pleaseWait = [] {};
            sink.listLine = [&lines](const QString& line) { lines << line; };
            sink.select = [](int) {};
            Notice ntc;
            QElapsedTimer t;
            t.start();
            if (!check(ntc, sink).done)
                fail(QStringLiteral("%1 without the window did not end").arg(QLatin1String(command)));
            const double listed = listing(opDb);
            expected = lines;
            return OperationRun{seconds(t), listed};
        };
        // Save is timed on the list each check leaves, against the report of the same lines.
        QStringList windowLines;
        Figure& save = m_figures[m_size][QStringLiteral("Save (message list)")];
        pair("All notices",
             [&] {
                 const OperationRun run = checkWithoutWindow("All notices", [&](Notice& ntc, const TargetCheckSink& sink) {
                     return CheckAllTargets(opDb, m_ref, ntc, sink);
                 });
                 QElapsedTimer t;
                 t.start();
                 const QString error = WriteReportFile(QDir(opFolder).filePath(QStringLiteral("work.rpt")), expected, now);
                 save.operation = std::min(save.operation, seconds(t));
                 if (!error.isEmpty())
                     fail(error);
                 return run;
             },
             [&] {
                 copyDatabase(master, windowDb);
                 openDatabase(windowDb);
                 const WindowRun run = windowTime("mnuAllSuppress");
                 windowLines = listLines();
                 if (!expected.isEmpty() && windowLines != expected)
                     fail(QStringLiteral("All notices: the window listed %1 lines, the operation %2")
                              .arg(windowLines.size())
                              .arg(expected.size()));
                 auto* saveButton = listChild<QPushButton>("ButtonSave");
                 if (!saveButton) {
                     fail(QStringLiteral("All notices left no message list to save"));
                     return run;
                 }
                 QElapsedTimer t;
                 t.start();
                 saveButton->click();
                 save.take(WindowRun{seconds(t), settle()});
                 ++save.runs;
                 if (listChild<QListWidget>("ListErrors"))
                     fail(QStringLiteral("Save left the message list open"));
                 return run;
             });
        if (m_failed)
            return;
        print("Save (message list)", save, QStringLiteral("%1 lines").arg(windowLines.size()));

        // One notice: a suppress or withdraw notice from the middle of the file.
        QList<qint32> keys;
        {
            QString db;
            if (OpenDB(true, master, db))
                CollectKeys(keys, db);
            CloseDB(db);
        }
        if (keys.isEmpty()) {
            fail(QStringLiteral("no suppress or withdraw notice to check"));
            return;
        }
        const qint32 key = keys[keys.size() / 2];
        pair("One notice",
             [&] {
                 return checkWithoutWindow("One notice", [&](Notice& ntc, const TargetCheckSink& sink) {
                     return CheckOneTarget(key, opDb, m_ref, ntc, sink);
                 });
             },
             [&] {
                 copyDatabase(master, windowDb);
                 openDatabase(windowDb);
                 m_script.answerModal([key](QDialog& d) {
                     d.findChild<QLineEdit*>(QStringLiteral("TxtIndex"))->setText(QString::number(key));
                     d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
                 });
                 const WindowRun run = windowTime("mnuOneSuppress");
                 if (listLines() != expected)
                     fail(QStringLiteral("One notice: the window listed %1").arg(listLines().join(QStringLiteral("; "))));
                 closeList();
                 return run;
             });
        if (m_failed)
            return;

        // Create: each build changes the index files, so the check it begins with reads the set
        // in every run, the window's and the operation's alike (a first build makes it so).
        const IndexFilePaths files = TargetIndexFiles(m_ref);
        if (const DbResult built = RebuildTargetIndexes(files, now); !built.ok) {
            fail(built.error.message());
            return;
        }
        pair("Index > Create",
             [&] {
                 QElapsedTimer t;
                 t.start();
                 const ReferenceCheck set = CheckReferenceSet(m_ref, Recheck::WhenChanged);
                 const DbResult built = set.whole() ? RebuildTargetIndexes(files, QDateTime::currentDateTime()) : DbResult{};
                 const double s = seconds(t);
                 if (!set.whole() || !built.ok || set.filesChecked == 0)
                     fail(QStringLiteral("Create without the window"));
                 return OperationRun{s, 0};
             },
             [&] { return windowTime("mnuTrgIndexCreate"); });
        m_setChanged.start();
    }

    // Waits until the set's last change lies far enough back for a check to record it, and
    // checks it, so that Link and the target checks find it unchanged (not timed).
    void settleReferenceSet()
    {
        if (m_setChanged.isValid()) {
            while (m_setChanged.elapsed() < 3500)
                QThread::msleep(50);
        }
        const ReferenceCheck check = CheckReferenceSet(m_ref, Recheck::Always);
        if (!check.whole())
            fail(QStringLiteral("the reference set is not whole"));
        if (CheckReferenceSet(m_ref, Recheck::WhenChanged).filesChecked != 0)
            fail(QStringLiteral("the reference set was not recorded as checked"));
    }

    QString m_ref;
    int m_runs;
    int m_size = 0;
    bool m_failed = false;
    QElapsedTimer m_setChanged;
    ScriptedDialogs m_script;
    ScopedDialogs m_installed{m_script};
    std::unique_ptr<OpenScreen> m_window;
    std::map<int, std::map<QString, Figure>> m_figures;
};

// The offscreen platform says at every dialog shown that it does not pass size hints on: noise.
QtMessageHandler g_defaultHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(QLatin1String("propagateSizeHints")))
        g_defaultHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    g_defaultHandler = qInstallMessageHandler(quietHandler);
    // The window runs offscreen, unless another platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The record of the reference files found whole goes to a settings folder of the run's own.
    QTemporaryDir configFolder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder.path()));
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The main window's commands against their work without a window."));
    parser.addHelpOption();
    const QCommandLineOption assignments(QStringLiteral("assignments"), QStringLiteral("Assignments (default 200000)."),
                                         QStringLiteral("n"), QStringLiteral("200000"));
    const QCommandLineOption notices(QStringLiteral("notices"), QStringLiteral("Sizes of the notice files (default 1500,6000)."),
                                     QStringLiteral("list"), QStringLiteral("1500,6000"));
    const QCommandLineOption runs(QStringLiteral("runs"),
                                  QStringLiteral("Runs of each command, ten at least of one under a tenth of a second; "
                                                 "the fastest counts (default 5)."),
                                  QStringLiteral("r"), QStringLiteral("5"));
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Folder of an earlier run kept with --keep."),
                                       QStringLiteral("folder"));
    const QCommandLineOption keep(QStringLiteral("keep"), QStringLiteral("Keep the files."));
    parser.addOptions({assignments, notices, runs, dirOption, keep});
    parser.process(app);

    std::vector<int> sizes;
    for (const QString& s : parser.value(notices).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = s.trimmed().toInt(&ok);
        if (!ok || n < 1) {
            std::fprintf(stderr, "--notices: %s is no number of notices\n", qPrintable(s));
            return 2;
        }
        sizes.push_back(n);
    }
    const int runCount = parser.value(runs).toInt();
    if (sizes.empty() || runCount < 1) {
        std::fprintf(stderr, "--notices and --runs need at least one\n");
        return 2;
    }
    std::sort(sizes.begin(), sizes.end());

    QTemporaryDir temp;
    temp.setAutoRemove(!parser.isSet(keep));
    const QString folder = parser.isSet(dirOption) ? parser.value(dirOption) : temp.path();
    const QString setFolder = QDir(folder).filePath(QStringLiteral("reference"));
    const QString ref = QDir(setFolder).filePath(QString::fromLatin1(kReferenceDefaultName));
    const QString refNotices = QDir(setFolder).filePath(QStringLiteral("notices.txt"));
    QElapsedTimer t;
    bool made = false;
    if (!QFileInfo::exists(ref)) {
        QDir().mkpath(setFolder);
        bench::GeneratorOptions o;
        o.assignments = parser.value(assignments).toInt();
        o.notices = sizes.back();
        t.start();
        QString error;
        const auto set = bench::GenerateReferenceSet(setFolder, o, error);
        if (!set) {
            std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("generated %d assignments and %d notices in %s s\n", set->rows, o.notices,
                    bench::Fixed(seconds(t), 1).constData());
        made = true;
    }
    if (!CheckTargetIndexes(ref, Recheck::Always).bothPresent()) {
        t.start();
        if (const DbResult built = RebuildTargetIndexes(TargetIndexFiles(ref), QDateTime::currentDateTime()); !built.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(built.error.message()));
            return 1;
        }
        std::printf("indexes built in %s s\n", bench::Fixed(seconds(t), 1).constData());
        made = true;
    }
    if (parser.isSet(keep))
        std::printf("files in %s\n", qPrintable(folder));
    std::printf("platform %s, %d runs of each command at least, the fastest kept\n\n",
                qPrintable(QGuiApplication::platformName()), runCount);

    WindowBench bench(folder, ref, runCount);
    if (made)
        bench.setChangedNow();
    for (int size : sizes) {
        const QString sizeFolder = QDir(folder).filePath(QStringLiteral("n%1").arg(size));
        QDir().mkpath(sizeFolder);
        const QString loadFile = QDir(sizeFolder).filePath(QStringLiteral("notices.txt"));
        const QString refFile = QDir(sizeFolder).filePath(QStringLiteral("reference/notices.txt"));
        QDir().mkpath(QFileInfo(refFile).absolutePath());
        QString error;
        bench::NoticeFileOptions o;
        o.notices = size;
        if (!bench::WriteNoticeFile(loadFile, o, error) || !CutNoticeFile(refNotices, refFile, size, error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        bench.measure(size, loadFile, refFile);
        if (bench.failed())
            return 1;
        std::printf("\n");
    }

    // The figures once more, with the goals.
    const auto& figures = bench.figures();
    const int first = sizes.front();
    const int last = sizes.back();
    std::printf("%-30s %8s %10s %11s %7s\n", "command", "notices", "window s", "operation s", "ratio");
    bool ratiosMet = true;
    for (const char* command : kCommands) {
        for (int size : sizes) {
            const Figure& f = figures.at(size).at(QLatin1String(command));
            std::printf("%-30s %8d %10s %11s %7s\n", command, size, bench::Fixed(f.window, 4).constData(),
                        bench::Fixed(f.operation, 4).constData(), bench::Fixed(f.ratio(), 2).constData());
            if (size == last && f.ratio() > kRatioGoal)
                ratiosMet = false;
        }
    }
    bool growthMet = true;
    if (first != last) {
        std::printf("\n%-39s %10s %11s\n",
                    qPrintable(QStringLiteral("growth %1 -> %2 notices (x%3)")
                                   .arg(first)
                                   .arg(last)
                                   .arg(QString::fromLatin1(bench::Fixed(double(last) / first, 1)))),
                    "window", "operation");
        for (const char* command : kCommands) {
            const Figure& a = figures.at(first).at(QLatin1String(command));
            const Figure& b = figures.at(last).at(QLatin1String(command));
            std::printf("%-39s %10s %11s\n", command, bench::Fixed(b.window / a.window, 2).constData(),
                        bench::Fixed(b.operation / a.operation, 2).constData());
            if (b.window / a.window > kGrowthGoal)
                growthMet = false;
        }
    }
    std::printf("\nwindow/operation ratio at %d notices <= %s for every command: %s\n", last,
                bench::Fixed(kRatioGoal, 1).constData(), ratiosMet ? "yes" : "NO");
    if (first != last)
        std::printf("window growth %d -> %d <= %s for every command: %s\n", first, last,
                    bench::Fixed(kGrowthGoal, 1).constData(), growthMet ? "yes" : "NO");
    return 0;
}
