// The main window's commands of the reference database: Link, the Index menu (Info, Create,
// Delete) and the target check of suppress and withdraw notices (One notice, All notices).
// The work itself is done without any window by the index upkeep and the target check; these
// handlers ask, show the wait box and the message list, and keep the window's state.

#include "mainwindow/error_msg.h"
#include "mainwindow/frm_waiting.h"
#include "mainwindow/open_screen.h"
#include "mainwindow/target_check_dialog.h"
#include "operations/index_upkeep.h"
#include "operations/reference_db.h"
#include "operations/target_check.h"
#include "platform/dialogs.h"
#include "records/globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace kn {

namespace {

const char kLinkFilter[] = "Microsoft Access Database (*.mdb *.MDB)";
const char kLinkTitle[] = "Open";

// Builds both indexes with the wait box shown; the box is gone before anything is reported.
DbResult rebuildWithWaitBox(OpenScreen& window, const IndexFilePaths& files, const QDateTime& changed)
{
    FrmWaiting box(&window);
    dialogs().showModeless(box);
    box.refresh();
    return RebuildTargetIndexes(files, changed, [&box] { box.refresh(); });
}

// The offer to build both indexes anew in place of a damaged one, naming it and its file; true
// when the operator takes it.
bool offerNewIndexes(const DbError& damage)
{
    return dialogs().message(QStringLiteral("Create index"),
                             damage.message() + QStringLiteral("\nDo you want to create the indexes now ?"),
                             MsgIcon::None, MsgButtons::YesNo)
           == MsgAnswer::Yes;
}

} // namespace

template <typename Check>
auto OpenScreen::whileCheckingReference(const QString& refPath, Check&& check)
{
    const auto busy = dialogs().busy();
    const auto waiting = [this, refPath] {
        if (LblCheckRef->isHidden()) {
            LblCheckRef->setText(QStringLiteral("Checking the tables and indexes of the reference set %1 ... Please wait")
                                     .arg(QDir::toNativeSeparators(refPath)));
            LblCheckRef->show();
            m_working = true;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    auto result = check(std::function<void()>(waiting));
    referenceChecked();
    return result;
}

void OpenScreen::referenceChecked()
{
    if (LblCheckRef->isHidden())
        return;
    LblCheckRef->hide();
    m_working = false;
}

// The target check, as both commands run it: refusal of the working database itself, the grid
// lent, the check with its message list shown without blocking, the grid bound again.
// oneNotice: the key dialog first; closing it without OK cancels the check.
void OpenScreen::runTargetCheck(bool oneNotice)
{
    const auto clock = [this] { return now(); };
    if (SameDatabaseFile(gDBPath, gRefDBPath)) {
        showError(SameDatabaseRefusal(gDBPath, gRefDBPath));
        return;
    }
    releaseBinding(/*giveUp=*/false);
    const auto rebind = [this] {
        keysLoaded = true;
        BindGrid();
    };
    if (oneNotice) {
        SelectIndexDlg keyDialog(selectIndex, this);
        if (dialogs().execModal(keyDialog) != QDialog::Accepted) {
            rebind();
            return;
        }
    }

    // A list still open from an earlier check keeps its lines; a closed one starts empty.
    if (!m_checkList) {
        m_checkList = new ErrorMsg(this);
        m_checkList->setClock(clock);
        if (m_options.paceClock)
            m_checkList->setPaceClock(m_options.paceClock);
    } else if (!m_checkList->isVisible()) {
        m_checkList->clear();
    }
    ErrorMsg& list = *m_checkList;
    auto* count = list.findChild<QLineEdit*>(QStringLiteral("TxtNbNtcs"));
    auto* close = list.findChild<QPushButton*>(QStringLiteral("ButtonClose"));
    auto* save = list.findChild<QPushButton*>(QStringLiteral("ButtonSave"));

    TargetCheckSink sink;
    sink.countLine = [&](const QString& text) {
        count->setText(text);
        close->hide();
        if (!oneNotice)
            save->hide();
        list.setWindowTitle(TargetCheckCaption(gRefDBPath));
        dialogs().showModeless(list);
        list.showLastLine();
    };
    sink.pleaseWait = [&] {
        count->setText(count->text() + QLatin1String(kPleaseWait));
        list.showLastLine();
    };
    sink.listLine = [&](const QString& line) { list.addLine(line); };
    // After each notice the list follows the check at the pace a person can see: the last line
    // written selected and in view, repainted every tenth of a second rather than at each line.
    sink.select = [&](int) { list.showLastLineWhenDue(); };

    const auto check = [&] {
        return whileCheckingReference(gRefDBPath, [&](const std::function<void()>& waiting) {
            sink.waiting = waiting;
            sink.referenceChecked = [this] { referenceChecked(); };
            return oneNotice ? CheckOneTarget(selectIndex, gDBPath, gRefDBPath, gNotice, sink)
                             : CheckAllTargets(gDBPath, gRefDBPath, gNotice, sink);
        });
    };
    TargetCheckOutcome out = check();
    // Nothing is checked against a damaged index: built anew first, or no check.
    if (out.indexDamage && offerNewIndexes(*out.indexDamage)) {
        const QDateTime changed = clock();
        if (const DbResult built = rebuildWithWaitBox(*this, TargetIndexFiles(gRefDBPath), changed); !built) {
            showError(built.error.message());
        } else {
            msgIndex = IndexUpdatedText(changed);
            out = check();
            if (out.indexDamage)
                showError(out.indexDamage->message());
        }
    }
    if (out.opened) {
        close->show();
        save->show();
        // The end of the check is selected and in view: its last line ("DONE").
        list.showLastLine();
    }
    // A damaged working database, told once, is not listed again (its listing would fail with
    // a box of its own): the grid stays empty.
    if (out.workingDatabaseDamaged)
        DBGridView->hide();
    else
        rebind();
}

void OpenScreen::mnuLink_Click()
{
    // The shared file dialog starts from the default reference name in the folder used last.
    m_lastChosenPath = m_lastChosenPath.isEmpty()
        ? QString::fromLatin1(kReferenceDefaultName)
        : QFileInfo(m_lastChosenPath).dir().filePath(QString::fromLatin1(kReferenceDefaultName));
    const std::optional<QString> chosen = dialogs().openFile(
        QString::fromLatin1(kLinkTitle), QString::fromLatin1(kLinkFilter), m_lastChosenPath);
    if (!chosen)
        return;
    m_lastChosenPath = *chosen;

    // Nothing of the link takes effect until it has succeeded: a failed link leaves the
    // earlier one in force.
    const IndexFilePaths files = TargetIndexFiles(*chosen);
    const IndexCheck check = whileCheckingReference(*chosen, [&](const std::function<void()>& waiting) {
        return CheckTargetIndexes(*chosen, Recheck::WhenChanged, waiting);
    });
    if (!check.result) {
        showError(check.result.error.message());
        return;
    }
    // A damaged table is never searched, nor an index built over it: nothing is linked.
    if (check.tableDamage) {
        showError(check.tableDamage->message());
        return;
    }
    QString status;
    bool build = false;
    if (check.indexDamage) {
        // A damaged index is never searched: both are built anew, or nothing is linked.
        if (!offerNewIndexes(*check.indexDamage))
            return;
        build = true;
    } else if (check.bothPresent()) {
        status = IndexUpdatedText(check.zarnoChanged);
    } else {
        build = dialogs().message(QStringLiteral("Create index"),
                                  QStringLiteral("Index not available, do you want to create now ?"),
                                  MsgIcon::None, MsgButtons::YesNo)
                == MsgAnswer::Yes;
        if (!build)
            status = QString::fromLatin1(kNoIndexAvailable);
    }
    if (build) {
        const QDateTime changed = now();
        if (const DbResult built = rebuildWithWaitBox(*this, files, changed); !built) {
            showError(built.error.message());
            return;
        }
        status = IndexUpdatedText(changed);
    }
    gRefDBPath = *chosen;
    msgIndex = status;
    for (QMenu* menu : {mnuNtc, mnuSuppress, mnuTrgIndex})
        setMenuEnabled(menu, true);
}

void OpenScreen::mnuTrgIndexInfo_Click()
{
    dialogs().message(QStringLiteral("Index creation"), msgIndex, MsgIcon::Information);
}

void OpenScreen::mnuTrgIndexCreate_Click()
{
    // No index is built over a damaged table.
    const ReferenceCheck set = whileCheckingReference(gRefDBPath, [](const std::function<void()>& waiting) {
        return CheckReferenceSet(gRefDBPath, Recheck::WhenChanged, waiting);
    });
    if (!set.result || set.tableDamage) {
        showError(set.tableDamage ? set.tableDamage->message() : set.result.error.message());
        return;
    }
    const QDateTime changed = now();
    if (const DbResult built = rebuildWithWaitBox(*this, TargetIndexFiles(gRefDBPath), changed); !built) {
        showError(built.error.message());
        return;
    }
    msgIndex = IndexUpdatedText(changed);
}

void OpenScreen::mnuTrgIndexDelete_Click()
{
    IndexDrop drop;
    {
        const auto busy = dialogs().busy();
        drop = DeleteTargetIndexes(TargetIndexFiles(gRefDBPath));
    }
    if (!drop.result) {
        showError(drop.result.error.message());
        return;
    }
    if (drop.dropped)
        msgIndex = QString::fromLatin1(kNoIndexes);
}

void OpenScreen::mnuOneSuppress_Click()
{
    runTargetCheck(/*oneNotice=*/true);
}

void OpenScreen::mnuAllSuppress_Click()
{
    runTargetCheck(/*oneNotice=*/false);
}

} // namespace kn
