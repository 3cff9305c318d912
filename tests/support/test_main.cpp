#include "platform/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    // ctest's discovery runs the binary without the test environment: force offscreen here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the program keeps between runs (its settings file) goes to a folder of this run's
    // own, never to the user's configuration folder.
    QTemporaryDir configFolder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder.path()));
    QApplication app(argc, argv);
    // As in the program; a test that expects boxes installs its ScriptedDialogs over it.
    kn::QtDialogs qtDialogs;
    kn::ScopedDialogs installed(qtDialogs);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
