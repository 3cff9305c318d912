#include "database/sqlite_library.h"
#include "mainwindow/open_screen.h"
#include "platform/qt_dialogs.h"
#include "records/globals.h"
#include "screens/t11/t11_screen.h"
#include "screens/t12/t12_screen.h"
#include "screens/t13/t13_screen.h"
#include "screens/t14/t14_screen.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>

#include <cstdio>
#include <cstring>

namespace {

// The windowing system chosen by QT_QPA_PLATFORM or -platform.
bool PlatformChosen(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

// Whether Qt's Wayland platform plugin is installed where Qt looks for plugins.
bool HasWaylandPlugin()
{
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& folder : folders) {
        if (!QDir(folder + QStringLiteral("/platforms")).entryList({QStringLiteral("*wayland*")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Checked before the application object exists: without a display it would abort.
    if (!PlatformChosen(argc, argv) && qEnvironmentVariableIsEmpty("DISPLAY")) {
        if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            std::fputs("krem-nalt needs a graphical desktop session, and no display was found "
                       "(neither DISPLAY nor WAYLAND_DISPLAY is set).\n",
                       stderr);
            return 1;
        }
        if (!HasWaylandPlugin()) {
            std::fputs("krem-nalt cannot show its window: the desktop session is Wayland only "
                       "(WAYLAND_DISPLAY is set, DISPLAY is not) and Qt's Wayland support is not "
                       "installed. Install the Debian package qt6-wayland, or start the program "
                       "where DISPLAY is set.\n",
                       stderr);
            return 1;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("krem-nalt"));
    kn::QtDialogs qtDialogs;
    kn::ScopedDialogs installed(qtDialogs);
    // Before any database is opened: the hot reads need Qt's SQLite driver to run the program's
    // own SQLite library.
    if (!kn::ConfirmOneSqliteLibrary())
        return 1;
    kn::ResetGlobals();
    // The notice screens the program has; a notice of any other type is answered with a
    // message when it is opened from the grid.
    kn::RegisterT11Screen();
    kn::RegisterT12Screen();
    kn::RegisterT13Screen();
    kn::RegisterT14Screen();
    kn::OpenScreen window;
    window.show();
    return app.exec();
}
