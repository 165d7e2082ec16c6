#pragma once

#include <QDate>
#include <QString>

// Fills a hotel file with bookings still to come, as a hotel that takes most guests weeks
// ahead holds them: each room booked night after night from `from` on, stays of one to four
// nights with a free night or two between some, until `count` bookings are kept in all.
namespace FutureBookings {

// Returns the error, if any.
QString add(const QString& file, const QDate& from, int count);

} // namespace FutureBookings
