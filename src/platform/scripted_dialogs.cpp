/*
 * Scripts the Dialogs calls for tests: the answer methods append steps to a first-in, first-out
 * queue, and each answering call records its line in the transcript, then takes the front step
 * only if its kind matches. beep, busy and showModeless only record. A mismatch or an empty queue
 * goes to onUnexpected and the call returns what a cancel would.
 */
#include "platform/scripted_dialogs.h"

#include <QDialog>
#include <QtDebug>

namespace kn {

namespace {
const char* kindName(int kind)
{
    // Indexed by the Kind value, so the order must follow the Kind enumeration: Message, OpenFile,
    // Modal, Print.
    static const char* const names[] = {"message", "openFile", "modal", "print"};
    return names[kind];
}
} // namespace

// The default hook only warns, so an unexpected call does not stop a test unless the test replaces
// onUnexpected.
ScriptedDialogs::ScriptedDialogs()
    : onUnexpected([](const QString& what) { qWarning().noquote() << "unexpected dialog call:" << what; })
{
}

ScriptedDialogs::~ScriptedDialogs() = default;

ScriptedDialogs& ScriptedDialogs::answerMessage(MsgAnswer answer)
{
    Step s(Kind::Message);
    s.answer = answer;
    m_queue.push_back(std::move(s));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerOpenFile(std::optional<QString> path)
{
    Step s(Kind::OpenFile);
    s.path = std::move(path);
    m_queue.push_back(std::move(s));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerModal(ModalScript script)
{
    Step s(Kind::Modal);
    s.script = std::move(script);
    m_queue.push_back(std::move(s));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrint(bool printed)
{
    Step s(Kind::Print);
    s.printed = printed;
    m_queue.push_back(std::move(s));
    return *this;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const QString& line : m_transcript) {
        if (!line.startsWith(QLatin1String("message: ")))
            continue;
        const int bar = line.indexOf(QLatin1String(" | "));
        // The text is what follows the first " | ": "message: Save | Done" gives "Done".
        out << line.mid(bar + 3);
    }
    return out;
}

bool ScriptedDialogs::take(Kind kind, const QString& call, Step& step)
{
    // A mismatched step stays at the front, so later calls are judged against the same
    // expectation.
    if (m_queue.empty() || m_queue.front().kind != kind) {
        const QString expected = m_queue.empty()
            ? QStringLiteral("nothing")
            : QString::fromLatin1(kindName(int(m_queue.front().kind)));
        onUnexpected(QStringLiteral("%1 (script expected %2)").arg(call, expected));
        return false;
    }
    step = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
}

MsgAnswer ScriptedDialogs::message(const QString& title, const QString& text, MsgIcon,
                                   MsgButtons buttons)
{
    // The title as given: every box of the program names itself.
    const QString call = QStringLiteral("message: %1 | %2").arg(title, text);
    m_transcript << call;
    Step step(Kind::Message);
    if (!take(Kind::Message, call, step))
        return CancelAnswer(buttons);
    return step.answer;
}

void ScriptedDialogs::beep()
{
    m_transcript << QStringLiteral("beep");
}

std::optional<QString> ScriptedDialogs::openFile(const QString& title, const QString& filter,
                                                 const QString& initialName)
{
    const QString call = QStringLiteral("openFile: %1 | %2 | %3").arg(title, filter, initialName);
    m_transcript << call;
    Step step(Kind::OpenFile);
    if (!take(Kind::OpenFile, call, step))
        return std::nullopt;
    return step.path;
}

int ScriptedDialogs::execModal(QDialog& dialog)
{
    const QString call = QStringLiteral("modal: %1").arg(dialog.objectName());
    m_transcript << call;
    Step step(Kind::Modal);
    if (!take(Kind::Modal, call, step))
        return QDialog::Rejected;
    // The result is reset to Rejected first, so a script that closes the dialog without accepting
    // yields Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    if (step.script)
        step.script(dialog);
    // Accepting or rejecting hides the dialog, so visibility tells whether the script closed it;
    // one left open is hidden and answers Rejected.
    if (dialog.isVisible()) {
        dialog.hide();
        return QDialog::Rejected;
    }
    return dialog.result();
}

void ScriptedDialogs::showModeless(QDialog& dialog)
{
    m_transcript << QStringLiteral("modeless: %1").arg(dialog.objectName());
    dialog.setModal(false);
    dialog.show();
}

std::unique_ptr<BusyGuard> ScriptedDialogs::busy()
{
    m_transcript << QStringLiteral("busy");
    struct Counted final : BusyGuard {
        // The guard counts itself in m_busy for as long as it lives, so nested busy calls keep
        // busyShown true until the last guard is destroyed; a guard must not outlive this object.
        explicit Counted(int& count) : m_count(count) { ++m_count; }
        ~Counted() override { --m_count; }
        int& m_count;
    };
    return std::make_unique<Counted>(m_busy);
}

bool ScriptedDialogs::printWidget(QWidget& widget)
{
    const QString call = QStringLiteral("print: %1").arg(widget.objectName());
    m_transcript << call;
    Step step(Kind::Print);
    if (!take(Kind::Print, call, step))
        return false;
    return step.printed;
}

} // namespace kn
