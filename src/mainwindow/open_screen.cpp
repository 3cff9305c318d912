#include "mainwindow/open_screen.h"

#include "database/notice_db.h"
#include "fieldchecks/screen_registry.h"
#include "mainwindow/about_dlg.h"
#include "mainwindow/error_msg.h"
#include "mainwindow/rcv_date.h"
#include "mainwindow/screen_router.h"
#include "operations/app_info.h"
#include "operations/operations.h"
#include "operations/text_files.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "records/globals.h"
#include "records/helpers.h"
#include "records/notice_reader.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace kn {

namespace {
const char kTxtFilter[] = "Text Files (*.txt *.TXT);;Updated Files (*.upd *.UPD)";
const char kMdbFilter[] = "Microsoft Access Database (*.mdb *.MDB)";
const char kOpenTitle[] = "Open";
const char kWorkingPrefix[] = "WORKING DATABASE : ";
// A grid without rows has no notice to open: the failure the database layer gives a read
// without a current row.
constexpr int kErrNoCurrentRecord = 3021;
const char kNoCurrentRecord[] = "No current record.";
// The rows whose cells the columns of a listing are fitted to.
constexpr int kFittedRows = 100;

QAction* addCommand(QMenu* menu, const char* name, const char* caption,
                    const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QMenu* addMenu(QMenuBar* bar, QMenu* under, const char* name, const char* caption)
{
    QMenu* menu = under ? under->addMenu(QString::fromLatin1(caption))
                        : bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}
} // namespace

OpenScreen::OpenScreen(QWidget* parent) : OpenScreen(Options{}, parent) {}

OpenScreen::OpenScreen(Options options, QWidget* parent)
    : QMainWindow(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("OpenScreen"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    if (m_options.logPath.isEmpty())
        m_options.logPath = LogFilePath();
    if (m_options.templatePath.isEmpty())
        m_options.templatePath = MasterTemplatePath();
    if (m_options.aboutPath.isEmpty())
        m_options.aboutPath = ProgramFile(QString::fromLatin1(kAboutFileName));
    buildMenus();
    buildCentre();
    // Wide enough to show every column of the listing, never larger than the screen.
    QSize size(1280, 760);
    if (const QScreen* s = screen())
        size = size.boundedTo(s->availableGeometry().size() * 0.9);
    resize(size);
    Form_Load();
}

OpenScreen::~OpenScreen() = default;

// --- Building the window --------------------------------------------------------------------

void OpenScreen::buildMenus()
{
    QMenuBar* bar = menuBar();

    mnuFile = addMenu(bar, nullptr, "mnuFile", "File");
    connect(addCommand(mnuFile, "mnuOpenMDB", "Open&MDB", QKeySequence(Qt::CTRL | Qt::Key_M)),
            &QAction::triggered, this, &OpenScreen::mnuOpenMDB_Click);
    connect(addCommand(mnuFile, "mnuOpenTxt", "&OpenTxt", QKeySequence(Qt::CTRL | Qt::Key_T)),
            &QAction::triggered, this, &OpenScreen::mnuOpenTxt_Click);
    connect(addCommand(mnuFile, "mnuClose", "&Close"), &QAction::triggered, this,
            &OpenScreen::mnuClose_Click);

    mnuNtc = addMenu(bar, nullptr, "mnuNtc", "Notice");
    mnuFind = addMenu(bar, mnuNtc, "mnuFind", "&Find");
    mnuSuppress = addMenu(bar, mnuFind, "mnuSuppress", "Sitename for Suppress/Withdraw");
    connect(addCommand(mnuSuppress, "mnuOneSuppress", "One notice "), &QAction::triggered, this,
            &OpenScreen::mnuOneSuppress_Click);
    connect(addCommand(mnuSuppress, "mnuAllSuppress", "All notices"), &QAction::triggered, this,
            &OpenScreen::mnuAllSuppress_Click);

    mnuDB = addMenu(bar, nullptr, "mnuDB", "Database");
    connect(addCommand(mnuDB, "mnuLink", "&Link", QKeySequence(Qt::CTRL | Qt::Key_L)),
            &QAction::triggered, this, &OpenScreen::mnuLink_Click);
    mnuTrgIndex = addMenu(bar, mnuDB, "mnuTrgIndex", "&Index");
    connect(addCommand(mnuTrgIndex, "mnuTrgIndexInfo", "Info"), &QAction::triggered, this,
            &OpenScreen::mnuTrgIndexInfo_Click);
    connect(addCommand(mnuTrgIndex, "mnuTrgIndexCreate", "Create"), &QAction::triggered, this,
            &OpenScreen::mnuTrgIndexCreate_Click);
    connect(addCommand(mnuTrgIndex, "mnuTrgIndexDelete", "Delete"), &QAction::triggered, this,
            &OpenScreen::mnuTrgIndexDelete_Click);

    mnuTools = addMenu(bar, nullptr, "mnuTools", "Tools");
    mnuSort = addMenu(bar, mnuTools, "mnuSort", "Sort Order");
    mnuSortIndex = addCommand(mnuSort, "mnuSortIndex", "by Index");
    mnuSortAdmFreq = addCommand(mnuSort, "mnuSortAdmFreq", "by Adm/Freq");
    auto* sortGroup = new QActionGroup(this);
    sortGroup->setExclusive(true);
    for (QAction* a : {mnuSortIndex, mnuSortAdmFreq}) {
        a->setCheckable(true);
        sortGroup->addAction(a);
    }
    mnuSortIndex->setChecked(true);
    connect(mnuSortIndex, &QAction::triggered, this, &OpenScreen::mnuSortIndex_Click);
    connect(mnuSortAdmFreq, &QAction::triggered, this, &OpenScreen::mnuSortAdmFreq_Click);
    connect(addCommand(mnuTools, "mnuFilter", "&Filter", QKeySequence(Qt::CTRL | Qt::Key_F)),
            &QAction::triggered, this, &OpenScreen::mnuFilter_Click);

    // About and Exit act when chosen on the bar itself.
    QAction* about = bar->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, &OpenScreen::mnuAbout_Click);
    QAction* exit = bar->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("mnuFileExit"));
    connect(exit, &QAction::triggered, this, &OpenScreen::mnuFileExit_Click);
}

void OpenScreen::buildCentre()
{
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("centre"));

    txtFileName = new QLineEdit(centre);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setReadOnly(true);
    txtFileName->setFocusPolicy(Qt::ClickFocus);
    LblCount = new QLabel(centre);
    LblCount->setObjectName(QStringLiteral("LblCount"));
    LblLoadDB = new QLabel(QStringLiteral("Loading database ... Please wait"), centre);
    LblLoadDB->setObjectName(QStringLiteral("LblLoadDB"));
    LblCheckRef = new QLabel(centre);
    LblCheckRef->setObjectName(QStringLiteral("LblCheckRef"));

    DBGridView = new QTableView(centre);
    DBGridView->setObjectName(QStringLiteral("DBGridView"));
    DBGridView->setModel(DataNtcPub.model());
    DBGridView->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridView->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridView->setAlternatingRowColors(true);
    // Row numbers beside the keys would read as keys: the rows are told apart by their key.
    DBGridView->verticalHeader()->hide();
    DBGridView->verticalHeader()->setDefaultSectionSize(DBGridView->fontMetrics().height() + 6);
    DBGridView->horizontalHeader()->setHighlightSections(false);
    // Each listing fits the columns to their header and to the first rows listed, a screen or
    // two (kFittedRows), rather than to a thousand rows: measuring each cell of a thousand rows
    // took longer than listing thousands of notices, at every listing.
    DBGridView->horizontalHeader()->setResizeContentsPrecision(kFittedRows);
    connect(DBGridView, &QTableView::doubleClicked, this, &OpenScreen::DBGridView_DblClick);
    // Enter on a row opens it as a double-click does; a double-click off the rows of an
    // empty listing is answered too (eventFilter).
    DBGridView->installEventFilter(this);
    DBGridView->viewport()->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(txtFileName, 1);
    top->addWidget(LblCount);
    auto* layout = new QVBoxLayout(centre);
    layout->addLayout(top);
    layout->addWidget(LblLoadDB);
    layout->addWidget(LblCheckRef);
    layout->addWidget(DBGridView, 1);
    setCentralWidget(centre);
}

void OpenScreen::setMenuEnabled(QMenu* menu, bool enabled)
{
    m_menuOn[menu] = enabled;
    applyMenuState();
}

// A menu's commands run only while the menu and every menu above it are enabled: an
// action keeps its shortcut working even when the menu holding it is greyed out, so each
// action's own enabled state follows its menus.
void OpenScreen::applyMenuState()
{
    for (QMenu* top : {mnuFile, mnuNtc, mnuDB, mnuTools})
        applyMenuState(top, true);
}

void OpenScreen::applyMenuState(QMenu* menu, bool parentOn)
{
    const bool on = parentOn && m_menuOn.value(menu, true);
    menu->menuAction()->setEnabled(on);
    for (QAction* a : menu->actions()) {
        if (QMenu* sub = a->menu())
            applyMenuState(sub, on);
        else
            a->setEnabled(on);
    }
}

QDateTime OpenScreen::now() const
{
    return m_options.now ? m_options.now() : QDateTime::currentDateTime();
}

void OpenScreen::log(LogEvent event)
{
    AppendLogLine(m_options.logPath, event, now());
}

void OpenScreen::showError(const QString& text)
{
    dialogs().message(QString::fromLatin1(kProgramTitle), text);
}

bool OpenScreen::correctionsPending() const
{
    return gDBChanged || m_unsavedCorrections;
}

// --- Start, Exit, unload ---------------------------------------------------------------------

void OpenScreen::Form_Load()
{
    gridPath.clear();
    keysLoaded = false;
    txtFileName->hide();
    DBGridView->hide();
    DataNtcPub.release(/*giveUp=*/true);
    LblLoadDB->hide();
    LblCheckRef->hide();
    LblCount->hide();
    gDBChanged = false;
    m_unsavedCorrections = false;
    for (QMenu* m : {mnuNtc, mnuDB, mnuTrgIndex, mnuTools})
        m_menuOn[m] = false;
    applyMenuState();
    log(LogEvent::Open);
}

void OpenScreen::mnuFileExit_Click()
{
    if (DataNtcPub.holdsDatabase())
        releaseBinding(/*giveUp=*/true);
    log(LogEvent::Exit);
    close();
}

void OpenScreen::closeEvent(QCloseEvent* event)
{
    if (m_working) {
        event->ignore();
        return;
    }
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    event->accept();
}

void OpenScreen::Form_Unload()
{
    offerIfChanged();
    log(LogEvent::Unload);
    // A message list left open by a check goes with the window.
    if (m_checkList)
        m_checkList->close();
}

// --- The grid --------------------------------------------------------------------------------

void OpenScreen::releaseBinding(bool giveUp)
{
    DataNtcPub.release(giveUp);
}

bool OpenScreen::BindGrid()
{
    LblLoadDB->show();
    DBGridView->hide();
    repaint();
    {
        const auto busy = dialogs().busy();
        if (!DataNtcPub.bind(gridPath, BuildGridQuery(m_filter.sqlSelection, mnuSortAdmFreq->isChecked()))) {
            LblLoadDB->hide();
            return false;
        }
        if (!keysLoaded || gDBChanged)
            FillKeyList();
    }
    LblLoadDB->hide();
    DBGridView->show();
    DBGridView->resizeColumnsToContents();
    // The first row is the current one, and the keys work on the listing at once.
    if (DataNtcPub.rowCount() > 0)
        DBGridView->setCurrentIndex(DataNtcPub.model()->index(0, 0));
    DBGridView->setFocus();
    setMenuEnabled(mnuTools, true);
    return true;
}

void OpenScreen::FillKeyList()
{
    keysLoaded = true;
    gKeyCount = 0;
    const int rows = DataNtcPub.rowCount();
    if (rows > 0) {
        gKeys.resize(rows);
        for (int r = 0; r < rows; ++r)
            gKeys[r] = DataNtcPub.keyAt(r);
        gKeyCount = rows;
    }
    LblCount->setText(QString::number(gKeyCount) + QStringLiteral(" record(s)"));
    LblCount->show();
}

void OpenScreen::FindCurrentKeyPosition()
{
    const int n = std::min<int>(gKeyCount, int(gKeys.size()));
    for (int i = 0; i < n; ++i) {
        if (gKeys[i] == gZarnoKey) {
            gKeyPos = i;
            return;
        }
    }
}

void OpenScreen::selectKey(qint32 key)
{
    const int row = DataNtcPub.firstRowOfKey(key);
    if (row < 0)
        return;
    const QModelIndex index = DataNtcPub.model()->index(row, 0);
    DBGridView->setCurrentIndex(index);
    DBGridView->selectRow(row);
    DBGridView->scrollTo(index);
}

void OpenScreen::mnuSortIndex_Click()
{
    mnuSortIndex->setChecked(true);
    keysLoaded = false;
    BindGrid();
}

void OpenScreen::mnuSortAdmFreq_Click()
{
    mnuSortAdmFreq->setChecked(true);
    keysLoaded = false;
    BindGrid();
}

void OpenScreen::mnuFilter_Click()
{
    {
        SelectDlg dialog(m_filter, this);
        dialogs().execModal(dialog);
    }
    keysLoaded = false;
    BindGrid();
}

// --- The corrected file ---------------------------------------------------------------------

void OpenScreen::offerIfChanged()
{
    if (!correctionsPending())
        return;
    OfferSaveUpdateFile();
    gDBChanged = false;
    m_unsavedCorrections = false;
}

void OpenScreen::OfferSaveUpdateFile()
{
    const MsgAnswer answer = dialogs().message(
        QStringLiteral("Save to electronic file"),
        QStringLiteral("Do you want to save changes to an electronic (*.upd) file? "), MsgIcon::None,
        MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes)
        return;
    const QString path = CorrectedFilePath(gridPath);
    WriteOutcome written;
    {
        const auto busy = dialogs().busy();
        QString db;
        DbFailureCapture unopened;
        // The write only reads: opened read-only, the database serves while another program
        // writes it, and also where this program may not change it.
        if (OpenDB(/*readOnly=*/true, gridPath, db)) {
            written = WriteNtcFile(path, db, gKeys, gKeyCount, now(), gNotice);
            CloseDB(db);
        } else {
            // No file is written from a database that did not open.
            const QList<DbError> failures = unopened.take();
            written.error = (failures.isEmpty() ? QString() : failures.first().message() + QLatin1Char('\n'))
                            + QStringLiteral("The file : %1 has not been created.").arg(path);
        }
    }
    if (!written.ok) {
        showError(written.error);
        return;
    }
    QString created = QStringLiteral("The file : ") + path + QStringLiteral(" has been created");
    if (written.notices == 0)
        created += QStringLiteral("; it holds no notice (0 notices written)");
    dialogs().message(QStringLiteral("Update file"), created, MsgIcon::Information);
    // What the file leaves out is listed, never dropped without a word.
    showLines(written.leftOut);
}

// --- File commands ---------------------------------------------------------------------------

void OpenScreen::mnuOpenTxt_Click()
{
    const bool wasBound = DataNtcPub.holdsDatabase();
    releaseBinding(/*giveUp=*/true);
    offerIfChanged();
    LblCount->hide();

    const std::optional<QString> chosen = dialogs().openFile(
        QString::fromLatin1(kOpenTitle), QString::fromLatin1(kTxtFilter), m_lastChosenPath);
    if (!chosen) {
        // The working database listed before is listed again.
        if (wasBound) {
            keysLoaded = false;
            BindGrid();
        }
        return;
    }
    m_lastChosenPath = *chosen;
    keysLoaded = false;
    txtFileName->show();
    DBGridView->hide();
    txtFileName->clear();
    gNtcFile = *chosen;
    txtFileName->setText(gNtcFile);

    if (const int error = OpenForReadingError(m_options.templatePath); error != 0) {
        showError(QStringLiteral("Error %1 : \n\r%2 file not found").arg(error).arg(QLatin1String(kMasterTemplateName)));
        return;
    }
    // A template that is no working database is refused before anything is asked or made.
    if (const QString problem = TemplateProblem(m_options.templatePath); !problem.isEmpty()) {
        showError(problem);
        return;
    }

    ClearNtcRcvDate(gNotice);
    {
        RcvDate dialog(m_dateRcv, this);
        if (dialogs().execModal(dialog) != QDialog::Accepted)
            m_dateRcv.clear();
    }
    if (m_dateRcv.isEmpty()) {
        txtFileName->hide();
        return;
    }
    gNotice.d_rcv = m_dateRcv;

    auto busy = dialogs().busy();
    txtFileName->setText(TrimStr(txtFileName->text()));
    const std::optional<QString> dbPath = WorkingDbPathFor(txtFileName->text());
    auto stop = [&](const QString& message) {
        busy.reset();
        if (!message.isEmpty())
            showError(message);
        txtFileName->hide();
    };
    if (!dbPath) {
        stop(QStringLiteral("No working database can be made for %1: it would replace the file "
                            "itself, or the name has nothing before its first \".\".")
                 .arg(txtFileName->text()));
        return;
    }
    // The file is read before anything is created, so an unreadable file replaces nothing.
    NoticeReader reader;
    if (!reader.OpenNtcFile(gNotice, gNtcFile)) {
        stop(reader.errorString());
        return;
    }
    // A message list a target check left open belongs to the database about to be replaced.
    if (m_checkList)
        m_checkList->close();
    m_listErrors.clear();
    // The load runs here, on the window's own thread; the window shows that it waits and
    // repaints (the closed date dialog gone) as the load begins and after each group of notices
    // is stored, taking no input meanwhile.
    const auto repaintWhileLoading = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    LblLoadDB->show();
    m_working = true;
    repaintWhileLoading();
    LoadSink sink;
    sink.listLine = [this](const QString& line) { m_listErrors << line; };
    sink.clock = [this] { return now(); };
    sink.groupStored = repaintWhileLoading;
    // The new working database is made beside the old one and replaces it only when it holds
    // notices; every failure comes back as one message.
    const LoadOutcome loaded =
        LoadNtcFile(reader, gNotice, gNtcFile, *dbPath, now(), sink, m_options.templatePath);
    m_working = false;
    LblLoadDB->hide();
    busy.reset();
    if (!loaded.problem.isEmpty())
        showError(loaded.problem);
    if (!loaded.replaced) {
        // A file that could not be read is to be read again: nothing of this load was kept.
        if (!loaded.unreadable)
            showListErrors();
        stop(QString());
        return;
    }
    gDBPath = *dbPath;

    txtFileName->setText(QLatin1String(kWorkingPrefix) + gDBPath);
    gridPath = gDBPath;
    m_filter.sqlSelection.clear();
    BindGrid();
    showListErrors();
    setMenuEnabled(mnuDB, true);
}

void OpenScreen::showListErrors()
{
    showLines(m_listErrors);
}

void OpenScreen::showLines(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    ErrorMsg list(this);
    list.setClock([this] { return now(); });
    list.setLines(lines);
    dialogs().execModal(list);
}

void OpenScreen::mnuOpenMDB_Click()
{
    // The offer comes while the listing is still bound: the grid holds no connection.
    offerIfChanged();
    // What a database that cannot be listed puts back: the window as it was before.
    const QString dbPathBefore = gDBPath;
    const QString gridPathBefore = gridPath;
    const QString selectionBefore = m_filter.sqlSelection;
    const QString nameBefore = txtFileName->text();
    const bool boundBefore = DataNtcPub.holdsDatabase();
    const bool gridShown = !DBGridView->isHidden();
    const bool countShown = !LblCount->isHidden();
    const bool nameShown = !txtFileName->isHidden();
    LblCount->hide();
    txtFileName->show();
    DBGridView->hide();

    const std::optional<QString> chosen = dialogs().openFile(
        QString::fromLatin1(kOpenTitle), QString::fromLatin1(kMdbFilter), m_lastChosenPath);
    if (!chosen)
        return;  // the grid stays hidden; the database listed before is still bound
    m_lastChosenPath = *chosen;
    // A damaged database is not opened: what the damage hides would be missing without a word.
    QString damaged;
    {
        const auto busy = dialogs().busy();
        damaged = DamagedDatabaseMessage(*chosen);
    }
    if (!damaged.isEmpty()) {
        showError(damaged);
    } else {
        // A database whose load stopped midway is opened all the same, once the operator knows.
        if (const QString unfinished = UnfinishedLoadMessage(*chosen); !unfinished.isEmpty())
            showError(unfinished);
        keysLoaded = false;
        gDBPath = *chosen;
        txtFileName->setText(QLatin1String(kWorkingPrefix) + *chosen);
        gridPath = gDBPath;
        m_filter.sqlSelection.clear();
        if (BindGrid()) {
            setMenuEnabled(mnuDB, true);
            return;
        }
    }
    // Refused or reported by the binding. The chosen file replaces nothing: the working
    // database, the filter and the listing are those of before, and the menus never changed.
    gDBPath = dbPathBefore;
    gridPath = gridPathBefore;
    m_filter.sqlSelection = selectionBefore;
    txtFileName->setText(nameBefore);
    keysLoaded = false;
    if (boundBefore)
        BindGrid();
    else
        releaseBinding(/*giveUp=*/true);
    DBGridView->setVisible(gridShown);
    LblCount->setVisible(countShown);
    txtFileName->setVisible(nameShown);
}

void OpenScreen::mnuClose_Click()
{
    if (!DataNtcPub.holdsDatabase())
        return;
    releaseBinding(/*giveUp=*/true);
    offerIfChanged();
    txtFileName->clear();
    DBGridView->hide();
    for (QMenu* m : {mnuNtc, mnuDB, mnuTrgIndex, mnuTools})
        m_menuOn[m] = false;
    applyMenuState();
}

void OpenScreen::mnuAbout_Click()
{
    NaltAbout about(m_options.aboutPath, this);
    dialogs().execModal(about);
}

// --- Opening a notice from the grid ------------------------------------------------------------

bool OpenScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGridView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            DBGridView_DblClick(DBGridView->currentIndex());
            return true;
        }
    } else if (watched == DBGridView->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // A double-click on a row is the view's own (doubleClicked); off the rows it opens
        // nothing, and an empty listing says it has no notice to open.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!DBGridView->indexAt(at).isValid() && DataNtcPub.rowCount() == 0) {
            DBGridView_DblClick(QModelIndex());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void OpenScreen::DBGridView_DblClick(const QModelIndex& index)
{
    // This visit starts with a clear change mark; corrections of an earlier visit are kept
    // apart so the corrected file is still offered for them.
    m_unsavedCorrections = m_unsavedCorrections || gDBChanged;
    gDBChanged = false;
    if (!index.isValid() || index.row() >= DataNtcPub.rowCount()) {
        // No current row: nothing is opened and the listing stays as it is.
        showError(DbError{kErrNoCurrentRecord, QString::fromLatin1(kNoCurrentRecord)}.message());
        return;
    }
    {
        auto busy = dialogs().busy();
        gZarnoKey = DataNtcPub.keyAt(index.row());
        releaseBinding(/*giveUp=*/false);
        FindCurrentKeyPosition();
        const std::optional<NtcRead> read = ReadNoticeForScreen(gridPath, gZarnoKey, gNotice);
        busy.reset();
        if (read) {  // a database that did not open has been reported
            if (gNotice.adm.isEmpty()) {
                showError(QStringLiteral("No notice this should never happen"));
            } else if (!IsScreenType(gNotice.notice_typ)
                       || !RunNoticeScreens(gNotice.notice_typ, gridPath, this)) {
                showError(QStringLiteral("Sorry! T15, T16 and T17 screens aren't ready yet"));
            }
        }
    }
    // Whatever happened, the listing comes back, on the notice shown last.
    repaint();
    DBGridView->hide();
    if (BindGrid())
        selectKey(gZarnoKey);
}

// --- Reference database and target check --------------------------------------------------------
// Link, Index > Info / Create / Delete and the two target checks: reference_commands.cpp.

} // namespace kn
