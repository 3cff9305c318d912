#pragma once
// The main window: its menus, the grid listing the working database, and the commands that
// open an electronic notice file or a working database, close it, sort and filter the
// listing, open a notice on its screen and show the about box. Start, Exit and the window's
// unloading each write a line to the program log.

#include "mainwindow/select_dlg.h"
#include "operations/grid_binding.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QTableView;

namespace kn {

class ErrorMsg;
enum class LogEvent;

class OpenScreen final : public QMainWindow {
    Q_OBJECT
public:
    struct Options {
        QString logPath;                   // "" = LogFilePath()
        QString templatePath;              // "" = MasterTemplatePath()
        QString aboutPath;                 // "" = Krem_NaltAbout.txt in the program folder
        std::function<QDateTime()> now;    // empty = the system clock
        // Milliseconds on a clock that never goes back: the pace at which the message list of a
        // target check is repainted (empty = a steady clock).
        std::function<qint64()> paceClock;
    };

    explicit OpenScreen(QWidget* parent = nullptr);
    explicit OpenScreen(Options options, QWidget* parent = nullptr);
    ~OpenScreen() override;

    // The working database bound to the grid and handed to the notice screens (gridPath).
    const QString& boundDatabase() const { return gridPath; }
    // The message list of the last load.
    const QStringList& listErrors() const { return m_listErrors; }
    // The date of reception last given.
    const QString& dateRcv() const { return m_dateRcv; }
    // A notice was changed on a screen and the corrected file has not been offered since.
    bool correctionsPending() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildCentre();
    // Enables or disables a menu (mnuNtc, mnuSuppress, mnuDB, mnuTrgIndex, mnuTools). The
    // commands inside a disabled menu are disabled too, shortcuts included.
    void setMenuEnabled(QMenu* menu, bool enabled);
    void applyMenuState();
    void applyMenuState(QMenu* menu, bool parentOn);
    // Binds the grid to gridPath with the current filter and sort order, fills the key list
    // when it is stale, shows the grid and enables Tools. False (reported, grid hidden) on
    // a failure.
    bool BindGrid();
    // Empties the grid. Giving the binding up (giveUp) also forgets the bound database;
    // lending it keeps the name for the next BindGrid.
    void releaseBinding(bool giveUp);
    QDateTime now() const;
    void log(LogEvent event);
    void showError(const QString& text);
    // The message list of the last load, when it holds lines.
    void showListErrors();
    // Lines in the message list window, when there are any.
    void showLines(const QStringList& lines);

    void Form_Load();
    void Form_Unload();
    void mnuFileExit_Click();
    void mnuOpenTxt_Click();
    void mnuOpenMDB_Click();
    void mnuClose_Click();
    void mnuSortIndex_Click();
    void mnuSortAdmFreq_Click();
    void mnuFilter_Click();
    void mnuAbout_Click();
    void mnuLink_Click();
    void mnuOneSuppress_Click();
    void mnuAllSuppress_Click();
    void mnuTrgIndexInfo_Click();
    void mnuTrgIndexCreate_Click();
    void mnuTrgIndexDelete_Click();
    void DBGridView_DblClick(const QModelIndex& index);
    // Runs check with the busy pointer; from check's first call of the waiting it is handed on,
    // the window says that the reference set refPath is being checked and repaints at each
    // call (a request to close it is refused meanwhile). The pointer and the text go when check
    // returns.
    template <typename Check>
    auto whileCheckingReference(const QString& refPath, Check&& check);
    // The check of the reference set has ended: its text goes (before anything is told).
    void referenceChecked();
    // The target check, as both commands run it (oneNotice: the key dialog first).
    void runTargetCheck(bool oneNotice);

    void OfferSaveUpdateFile();
    void offerIfChanged();
    void FillKeyList();
    void FindCurrentKeyPosition();
    void selectKey(qint32 key);

    Options m_options;
    // The working database bound to the grid and handed to the notice screens.
    QString gridPath;
    // The reference indexes' status text, shown by Index > Info.
    QString msgIndex;
    // The key list matches the grid's rows (cleared: the next BindGrid fills it again).
    bool keysLoaded = false;
    // The key the target check of one notice took last, kept from one showing of its dialog to
    // the next.
    qint32 selectIndex = 0;
    // The message list of the target checks, while the window has one.
    QPointer<ErrorMsg> m_checkList;
    bool m_unloaded = false;
    // A load, or a check of the reference set, is running: the window repaints meanwhile, but
    // a request to close it then is refused.
    bool m_working = false;
    // Corrections made on a screen during an earlier visit and not offered yet: a later
    // visit that changes nothing must not lose them.
    bool m_unsavedCorrections = false;
    QString m_lastChosenPath;  // the file dialog starts from the name chosen last
    QString m_dateRcv;
    FilterState m_filter;
    QStringList m_listErrors;

    QLineEdit* txtFileName = nullptr;
    QLabel* LblLoadDB = nullptr;
    QLabel* LblCheckRef = nullptr;  // what the check of a reference set is checking
    QLabel* LblCount = nullptr;
    QTableView* DBGridView = nullptr;
    GridBinding DataNtcPub;

    QMenu* mnuFile = nullptr;
    QMenu* mnuNtc = nullptr;
    QMenu* mnuFind = nullptr;
    QMenu* mnuSuppress = nullptr;
    QMenu* mnuDB = nullptr;
    QMenu* mnuTrgIndex = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuSort = nullptr;
    QAction* mnuSortIndex = nullptr;
    QAction* mnuSortAdmFreq = nullptr;
    QHash<QMenu*, bool> m_menuOn;  // each menu's own enabled state
};

} // namespace kn
