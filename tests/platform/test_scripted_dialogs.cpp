/*
 * Tests the dialog layer that code reaches through dialogs(). A ScriptedDialogs object holds
 * queued answers and is installed for a scope with ScopedDialogs; it answers each call from the
 * front of its queue and records one transcript line per call. A call of the wrong kind is
 * reported through onUnexpected. With nothing installed, dialogs() gives a ConsoleDialogs that
 * answers every box as if it were closed.
 */
#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

using namespace kn;

TEST(ScriptedDialogs, AnswersInOrderAndKeepsATranscript)
{
    ScriptedDialogs script;
    QStringList unexpected;
    script.onUnexpected = [&](const QString& w) { unexpected << w; };
    // The answers are queued in the order the calls must come; the calls chain on the returned
    // script.
    script.answerMessage(MsgAnswer::Yes).answerOpenFile(QStringLiteral("/tmp/a.txt"));
    ScopedDialogs installed(script);

    // The title as given, so a box that names nothing shows in the transcript.
    EXPECT_EQ(dialogs().message("", "Save?", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
    dialogs().beep();
    EXPECT_EQ(dialogs().openFile("Open", "Text (*.txt)", "x.txt"), QStringLiteral("/tmp/a.txt"));
    // done() turns true here because both queued answers have been used; the unused answer in the
    // next test keeps it false.
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(unexpected.isEmpty());
    // Each call gives one line, the beep included: its kind, a colon, then its arguments joined by
    // " | ". The empty title leaves two spaces in "message:  | Save?". messages() keeps only the
    // text of message boxes.
    EXPECT_EQ(script.transcript(),
              QStringList({"message:  | Save?", "beep", "openFile: Open | Text (*.txt) | x.txt"}));
    EXPECT_EQ(script.messages(), QStringList({"Save?"}));
}

TEST(ScriptedDialogs, AnUnexpectedCallIsReportedAndCancels)
{
    ScriptedDialogs script;
    QStringList unexpected;
    script.onUnexpected = [&](const QString& w) { unexpected << w; };
    script.answerOpenFile(std::nullopt);
    ScopedDialogs installed(script);

    // The queue expects openFile, so this message box is a mismatch. It is answered No, the
    // cancelling answer of YesNo, and reported once, and the unused openFile answer keeps done()
    // false.
    EXPECT_EQ(dialogs().message("T", "Delete?", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
    ASSERT_EQ(unexpected.size(), 1);
    EXPECT_TRUE(unexpected[0].contains("expected openFile"));
    EXPECT_FALSE(script.done());
}

TEST(ScriptedDialogs, ModalScriptDrivesTheDialog)
{
    ScriptedDialogs script;
    ScopedDialogs installed(script);
    QDialog dlg;
    dlg.setObjectName("RcvDate");
    auto* ok = new QPushButton("OK", &dlg);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);

    // The answer gets the dialog while it runs. Clicking its only button accepts it, so execModal
    // returns Accepted and the dialog is hidden afterwards.
    script.answerModal([](QDialog& d) { d.findChild<QPushButton*>()->click(); });
    EXPECT_EQ(dialogs().execModal(dlg), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());

    // An answer that leaves the dialog open still ends the run: the frame closes it and execModal
    // gives Rejected. The transcript names the dialog by its objectName.
    script.answerModal([](QDialog&) {});  // left open: closed by its frame
    EXPECT_EQ(dialogs().execModal(dlg), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(script.transcript(), QStringList({"modal: RcvDate", "modal: RcvDate"}));
}

// With nothing installed (a tool or a benchmark), nothing waits for an operator: a box is
// written to the error output and answered as if closed, and nothing is run, chosen or printed.
TEST(ConsoleDialogs, StandInWhenNothingIsInstalled)
{
    // The object that was installed before is kept and put back at the end, so later tests still
    // see their own dialogs.
    Dialogs* const installed = setDialogs(nullptr);
    ASSERT_NE(dynamic_cast<ConsoleDialogs*>(&dialogs()), nullptr);
    // shown() counts the boxes written to the error output; comparing with the count taken before
    // keeps the check independent of earlier tests.
    const int before = static_cast<ConsoleDialogs&>(dialogs()).shown();
    // Each button set is answered with its closing choice: Ok for a lone Ok button, Cancel
    // wherever a Cancel button exists, otherwise No.
    const std::pair<MsgButtons, MsgAnswer> cases[] = {{MsgButtons::Ok, MsgAnswer::Ok},
                                                      {MsgButtons::OkCancel, MsgAnswer::Cancel},
                                                      {MsgButtons::YesNo, MsgAnswer::No},
                                                      {MsgButtons::YesNoCancel, MsgAnswer::Cancel}};
    for (const auto& [buttons, answer] : cases)
        EXPECT_EQ(dialogs().message("", "Replace it?", MsgIcon::Question, buttons), answer);
    EXPECT_EQ(static_cast<ConsoleDialogs&>(dialogs()).shown(), before + 4);
    // No file is chosen, a modal dialog is rejected, a modeless one is never shown, and printing
    // reports failure.
    EXPECT_EQ(dialogs().openFile("Open", "Text (*.txt)", "x.txt"), std::nullopt);
    QDialog dlg;
    EXPECT_EQ(dialogs().execModal(dlg), QDialog::Rejected);
    dialogs().showModeless(dlg);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dialogs().printWidget(dlg));
    setDialogs(installed);
}
