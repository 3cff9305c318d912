#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef KN_LOG_PATH
#define KN_LOG_PATH ""
#endif

namespace kn {

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString ProgramFile(const QString& name)
{
    const QString beside = QDir(ProgramFolder()).filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = QStandardPaths::locate(QStandardPaths::AppDataLocation, name);
    return installed.isEmpty() ? beside : installed;
}

QString LogFilePath()
{
    const QString fixed = QStringLiteral(KN_LOG_PATH);
    if (!fixed.isEmpty())
        return fixed;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("krem-nalt.log"));
}

} // namespace kn
