/*
 * Resolves the program's file locations from its own folder, a data path relative to it, and Qt's
 * standard locations; KN_LOG_PATH and KN_DATA_FROM_BIN get defaults here when the build does not
 * define them.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef KN_LOG_PATH
#define KN_LOG_PATH ""
#endif
#ifndef KN_DATA_FROM_BIN
#define KN_DATA_FROM_BIN "../share/krem-nalt"
#endif

namespace kn {

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString InstalledDataFolder()
{
    // cleanPath folds the "..": a program in /usr/bin gives /usr/bin/../share/krem-nalt, cleaned
    // to /usr/share/krem-nalt.
    return QDir::cleanPath(QDir(ProgramFolder()).filePath(QStringLiteral(KN_DATA_FROM_BIN)));
}

QString ProgramFile(const QString& name)
{
    const QString beside = QDir(ProgramFolder()).filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = QDir(InstalledDataFolder()).filePath(name);
    if (QFileInfo::exists(installed))
        return installed;
    const QString located = QStandardPaths::locate(QStandardPaths::AppDataLocation, name);
    // When every lookup fails, the path beside the program is returned even though no file is
    // there, so a caller can get a path that does not exist.
    return located.isEmpty() ? beside : located;
}

QString LogFilePath()
{
    const QString fixed = QStringLiteral(KN_LOG_PATH);
    if (!fixed.isEmpty())
        return fixed;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("krem-nalt.log"));
}

QString SettingsFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("krem-nalt/krem-nalt.conf"));
}

} // namespace kn
