/*
 * Keeps the one installed Dialogs pointer and falls back to a ConsoleDialogs built on first use
 * while none is installed; ConsoleDialogs prints each message to stderr, counts it and answers as
 * a closed box would.
 */
#include "platform/dialogs.h"

#include <cstdio>

namespace kn {

namespace {

Dialogs* gInstalled = nullptr;

ConsoleDialogs& consoleDialogs()
{
    static ConsoleDialogs instance;
    return instance;
}

} // namespace

MsgAnswer CancelAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: break;
    }
    return MsgAnswer::Cancel;
}

MsgAnswer ConsoleDialogs::message(const QString&, const QString& text, MsgIcon, MsgButtons buttons)
{
    ++m_shown;
    std::fprintf(stderr, "  message: %s\n", qPrintable(text));
    return CancelAnswer(buttons);
}

Dialogs& dialogs()
{
    // The pointer is read on every call, so setDialogs takes effect at once and a nullptr brings
    // back the console fallback.
    return gInstalled ? *gInstalled : consoleDialogs();
}

Dialogs* setDialogs(Dialogs* d)
{
    Dialogs* previous = gInstalled;
    gInstalled = d;
    return previous;
}

} // namespace kn
