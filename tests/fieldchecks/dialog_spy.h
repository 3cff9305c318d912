#pragma once
// Records every message box and beep with its title, text, icon and buttons; answers OK.
// Anything else the code under test asks of the dialog seam fails the test.

#include "platform/dialogs.h"
#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace kn::test {

struct ShownMessage {
    QString title;
    QString text;
    MsgIcon icon;
    MsgButtons buttons;
    bool operator==(const ShownMessage&) const = default;
};

class DialogSpy final : public Dialogs {
public:
    DialogSpy() : m_installed(*this) {}

    QList<ShownMessage> shown;
    QStringList calls;  // "beep" and "message" in order

    MsgAnswer message(const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) override
    {
        shown.append({title, text, icon, buttons});
        calls << "message";
        return MsgAnswer::Ok;
    }
    void beep() override { calls << "beep"; }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override
    {
        ADD_FAILURE() << "unexpected file dialog";
        return std::nullopt;
    }
    int execModal(QDialog&) override
    {
        ADD_FAILURE() << "unexpected modal dialog";
        return 0;
    }
    void showModeless(QDialog&) override { ADD_FAILURE() << "unexpected modeless dialog"; }
    std::unique_ptr<BusyGuard> busy() override
    {
        ADD_FAILURE() << "unexpected busy pointer";
        return std::make_unique<BusyGuard>();
    }
    bool printWidget(QWidget&) override
    {
        ADD_FAILURE() << "unexpected print";
        return false;
    }

private:
    ScopedDialogs m_installed;
};

} // namespace kn::test
