/*
 * Works out the program's folder afresh on each path() call: the setPath() override first, then
 * TESMAR_HOME, then the executable's folder. The file functions build on path(), so a changed
 * override moves them too.
 */
#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace ProgramFolder {

namespace {
QString& replaced()
{
    static QString folder;
    return folder;
}
} // namespace

QString path()
{
    if (!replaced().isEmpty())
        return replaced();
    const QString fromEnvironment = qEnvironmentVariable("TESMAR_HOME");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    return QCoreApplication::applicationDirPath();
}

void setPath(const QString& folder)
{
    // An empty folder removes the override instead of meaning the current directory.
    replaced() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString databaseFile()
{
    return QDir(path()).filePath(QStringLiteral("Database/Tesmar.mdb"));
}

QString tipsFile()
{
    return QDir(path()).filePath(QStringLiteral("TIPOFDAY.TXT"));
}

QString settingsFile()
{
    return QDir(path()).filePath(QStringLiteral("Tesmar.ini"));
}

} // namespace ProgramFolder
