#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The one clock every screen reads for "today" and "now". Tests set it.
namespace Clock {

QDateTime now();
QDate today();
QTime timeOfDay();

// Freezes the clock at the given moment (tests); an invalid value returns to the real clock.
void set(const QDateTime& moment);
// Moves a frozen clock on; does nothing to the real clock.
void advance(qint64 milliseconds);
bool isFrozen();

} // namespace Clock
