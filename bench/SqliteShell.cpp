/*
 * Runs SQL through the sqlite3 program found on the search path, read-only and with its output
 * discarded.
 */
#include "bench/SqliteShell.h"

#include <QProcess>
#include <QStandardPaths>

namespace SqliteShell {

namespace {

QString program()
{
    static const QString path = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    return path;
}

} // namespace

bool available()
{
    return !program().isEmpty();
}

bool run(const QString& file, const QString& sql, QString* error)
{
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.start(program(), {QStringLiteral("-readonly"), file, sql});
    // waitForFinished is also false when the program never started, so one test covers a failed
    // start, two minutes without an end, a crash and an error code.
    const bool ok = shell.waitForFinished(120000) && shell.exitStatus() == QProcess::NormalExit &&
                    shell.exitCode() == 0;
    if (!ok && error)
        *error = QStringLiteral("sqlite3 failed: %1 %2")
                     .arg(shell.errorString(), QString::fromLocal8Bit(shell.readAllStandardError()));
    return ok;
}

} // namespace SqliteShell
