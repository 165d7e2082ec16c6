/*
 * Gives the time from one shared moment while that is valid, otherwise from the system clock;
 * today() and timeOfDay() both go through now().
 */
#include "core/Clock.h"

namespace Clock {

namespace {
QDateTime& frozen()
{
    static QDateTime moment;
    return moment;
}
} // namespace

QDateTime now()
{
    return frozen().isValid() ? frozen() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

QTime timeOfDay()
{
    return now().time();
}

void set(const QDateTime& moment)
{
    frozen() = moment;
}

void advance(qint64 milliseconds)
{
    if (frozen().isValid())
        frozen() = frozen().addMSecs(milliseconds);
}

bool isFrozen()
{
    return frozen().isValid();
}

} // namespace Clock
