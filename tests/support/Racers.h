#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Copies of the program acting at the same moment. Each racer is a program and its arguments;
// it opens the database, writes "ready", and acts once a line arrives on its stdin. Every
// racer is told to go only when all are ready.
struct RaceOutcome {
    QStringList said; // what each racer wrote after "ready", trimmed, in the racers' order
    QString problem;  // why the race could not be run (a racer that never got ready, hung, ...)
};
RaceOutcome race(const std::vector<std::pair<QString, QStringList>>& racers);
