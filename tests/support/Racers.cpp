/*
 * Starts each racer as a child process, holds them all at their "ready" line, then sends "go" to
 * every one and collects the rest of their output in the order given. The first failure returns at
 * once with its reason in problem. The local vector owns the processes, so returning destroys
 * them, and QProcess kills one that is still running.
 */
#include "Racers.h"

#include <QProcess>

#include <memory>

RaceOutcome race(const std::vector<std::pair<QString, QStringList>>& racers)
{
    RaceOutcome outcome;
    std::vector<std::unique_ptr<QProcess>> running;
    for (const auto& [program, arguments] : racers) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, arguments);
        if (!process->waitForStarted()) {
            outcome.problem = process->errorString();
            return outcome;
        }
        running.push_back(std::move(process));
    }
    for (auto& process : running) {
        while (!process->canReadLine()) {
            // Output can arrive in pieces, so the loop waits until a whole line is buffered; the
            // 30 seconds apply to each wait, not to the race.
            if (!process->waitForReadyRead(30000)) {
                outcome.problem = QStringLiteral("a racer did not open the database");
                return outcome;
            }
        }
        const QByteArray first = process->readLine().trimmed();
        if (first != "ready") {
            outcome.problem = QStringLiteral("a racer said %1").arg(QString::fromUtf8(first));
            return outcome;
        }
    }
    // QProcess writes when waited on: every "go" is sent before any racer is waited for.
    for (auto& process : running)
        process->write("go\n");
    for (auto& process : running)
        process->waitForBytesWritten(10000);
    for (auto& process : running) {
        if (!process->waitForFinished(60000)) {
            outcome.problem = QStringLiteral("a racer did not finish");
            return outcome;
        }
        outcome.said << QString::fromUtf8(process->readAllStandardOutput()).trimmed();
    }
    return outcome;
}
