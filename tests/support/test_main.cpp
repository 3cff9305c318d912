#include "platform/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    // ctest's discovery runs the binary without the test environment: force offscreen here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As in the program; a test that expects boxes installs its ScriptedDialogs over it.
    kn::QtDialogs qtDialogs;
    kn::ScopedDialogs installed(qtDialogs);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
