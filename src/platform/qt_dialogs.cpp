/*
 * Implements Dialogs with Qt widgets: boxes and the open dialog are parented to the active window
 * and run modally, the busy pointer is an override cursor held by a guard, and printing grabs the
 * widget into a pixmap scaled onto one landscape page.
 */
#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kn {

namespace {

// Qt stacks override cursors, so each guard pushes one wait cursor and pops one, and nested guards
// keep the wait cursor until the last of them ends.
class CursorGuard final : public BusyGuard {
public:
    CursorGuard() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorGuard() override { QApplication::restoreOverrideCursor(); }
};

QMessageBox::Icon toQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MsgAnswer QtDialogs::message(const QString& title, const QString& text, MsgIcon icon,
                             MsgButtons buttons)
{
    // An empty title becomes kProgramTitle, so no box shows without one.
    QMessageBox box(toQt(icon), title.isEmpty() ? QString::fromLatin1(kProgramTitle) : title,
                    text, QMessageBox::NoButton, QApplication::activeWindow());
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: break;
    }
    // A box closed by its frame answers like its cancelling button.
    if (buttons == MsgButtons::YesNo && box.clickedButton() == nullptr)
        return MsgAnswer::No;
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

void QtDialogs::beep()
{
    QApplication::beep();
}

std::optional<QString> QtDialogs::openFile(const QString& title, const QString& filter,
                                           const QString& initialName)
{
    QFileDialog dlg(QApplication::activeWindow(), title, QString(), filter);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    if (!initialName.isEmpty()) {
        QFileInfo info(initialName);
        if (info.isAbsolute())
            dlg.setDirectory(info.absolutePath());
        // An absolute initialName sets the starting folder; a relative one keeps only its file
        // name, preselected in whatever folder Qt starts in.
        dlg.selectFile(info.fileName());
    }
    // An accepted dialog with no selection still counts as cancelled.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().constFirst();
}

int QtDialogs::execModal(QDialog& dialog)
{
    return dialog.exec();
}

void QtDialogs::showModeless(QDialog& dialog)
{
    dialog.setModal(false);
    dialog.show();
    // raise brings an already visible window to the front, which show alone does not do.
    dialog.raise();
}

std::unique_ptr<BusyGuard> QtDialogs::busy()
{
    return std::make_unique<CursorGuard>();
}

bool QtDialogs::printWidget(QWidget& widget)
{
    // Without a default printer nothing is grabbed or printed.
    if (QPrinterInfo::defaultPrinter().isNull())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    const QPixmap image = widget.grab();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    // Worked: a 1000x500 grab on a 9000x6000 page scales to 9000x4500; the viewport shrinks to
    // that and setWindow maps the pixmap's coordinates onto it, so the image fills the page width
    // undistorted.
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawPixmap(0, 0, image);
    return painter.end();
}

} // namespace kn
