#pragma once
// A Dialogs for tests: every call that needs an answer takes the next one from a queue
// (in the order the test expects the calls), every call is written to a transcript, and a
// call the script did not expect is reported through onUnexpected.

#include "platform/dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace kn {

class ScriptedDialogs final : public Dialogs {
public:
    // Drives a dialog that the code under test runs modally: the dialog is shown, the
    // script types and clicks in it; execModal returns the dialog's result. A dialog the
    // script leaves open is closed as if by its frame (result Rejected).
    using ModalScript = std::function<void(QDialog&)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    ScriptedDialogs& answerMessage(MsgAnswer answer = MsgAnswer::Ok);
    ScriptedDialogs& answerOpenFile(std::optional<QString> path);
    ScriptedDialogs& answerModal(ModalScript script);
    ScriptedDialogs& answerPrint(bool printed);

    // Every call in order: "message: <title> | <text>", "beep", "openFile: <title> | <filter> | <initial>",
    // "modal: <objectName>", "modeless: <objectName>", "busy", "print: <objectName>".
    const QStringList& transcript() const { return m_transcript; }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;
    void clearTranscript() { m_transcript.clear(); }
    // True when every scripted answer was used.
    bool done() const { return m_queue.empty(); }
    int pending() const { return int(m_queue.size()); }
    // True while a busy pointer it handed out is alive.
    bool busyShown() const { return m_busy > 0; }

    // Called with a description of any call the script did not expect; the call then
    // answers as a cancel would. Default: qWarning.
    std::function<void(const QString&)> onUnexpected;

    MsgAnswer message(const QString& title, const QString& text, MsgIcon icon,
                      MsgButtons buttons) override;
    void beep() override;
    std::optional<QString> openFile(const QString& title, const QString& filter,
                                    const QString& initialName) override;
    int execModal(QDialog& dialog) override;
    void showModeless(QDialog& dialog) override;
    std::unique_ptr<BusyGuard> busy() override;
    bool printWidget(QWidget& widget) override;

private:
    enum class Kind { Message, OpenFile, Modal, Print };
    struct Step {
        explicit Step(Kind k) : kind(k) {}
        Kind kind;
        MsgAnswer answer = MsgAnswer::Ok;
        std::optional<QString> path;
        ModalScript script;
        bool printed = false;
    };
    bool take(Kind kind, const QString& call, Step& step);

    std::deque<Step> m_queue;
    QStringList m_transcript;
    int m_busy = 0;
};

} // namespace kn
