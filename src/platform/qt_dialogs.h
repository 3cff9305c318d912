/*
 * Declares the Dialogs implementation the program installs, which answers each call through real
 * Qt widgets, the override cursor and the default printer, while the code using Dialogs can run
 * unchanged with another implementation installed.
 */
#pragma once
#include "platform/dialogs.h"

namespace kn {

// The real thing: QMessageBox, QFileDialog, QDialog::exec, override cursor, QPrinter.
class QtDialogs final : public Dialogs {
public:
    MsgAnswer message(const QString& title, const QString& text, MsgIcon icon,
                      MsgButtons buttons) override;
    void beep() override;
    std::optional<QString> openFile(const QString& title, const QString& filter,
                                    const QString& initialName) override;
    int execModal(QDialog& dialog) override;
    void showModeless(QDialog& dialog) override;
    std::unique_ptr<BusyGuard> busy() override;
    bool printWidget(QWidget& widget) override;
};

} // namespace kn
