/*
 * Writes made-up bookings straight into an existing hotel file through SQLite. The room list is
 * read first, then one prepared insert is bound and stepped per booking inside a single
 * transaction, while a date kept for each room remembers where its last stay ended, so stays in
 * one room do not overlap. The random numbers come from a fixed seed, so the draws repeat from run
 * to run.
 */
#include "bench/FutureBookings.h"

#include "bookings/rules/Booking.h"
#include "core/DateText.h"
#include "frontdesk/rules/RoomTypes.h"

#include <sqlite3.h>

#include <QRandomGenerator>

#include <memory>
#include <utility>
#include <vector>

namespace FutureBookings {

namespace {

// Finalizing in the destructor covers the early returns too; a null statement is a harmless no-op.
// In add() it is declared after the connection, so it goes first: sqlite3_close refuses to close
// while a statement is still open.
struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

using Room = std::pair<QByteArray, QByteArray>; // type, number

// Every room of the hotel: the free ones and those guests keep.
std::vector<Room> rooms(sqlite3* db)
{
    QStringList parts;
    for (const RoomTypes::RoomType& type : RoomTypes::all())
        parts << QStringLiteral("SELECT '%1', RoomNo FROM %2").arg(type.text, type.freeRoomTable);
    // UNION drops duplicate rows, so a room listed twice with the same type and number is booked
    // as one room.
    parts << QStringLiteral("SELECT RoomType, RoomNo FROM CheckIn_Table");
    std::vector<Room> found;
    Statement select;
    if (sqlite3_prepare_v2(db, parts.join(QStringLiteral(" UNION ")).toUtf8().constData(), -1,
                           &select.s, nullptr) != SQLITE_OK)
        return found;
    // SQLite's text pointers last only until the next step, so the byte arrays take copies.
    while (sqlite3_step(select.s) == SQLITE_ROW)
        found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select.s, 0)),
                           reinterpret_cast<const char*>(sqlite3_column_text(select.s, 1)));
    return found;
}

} // namespace

QString add(const QString& file, const QDate& from, int count)
{
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // A failed open can still hand back a handle that holds the message and must be closed, so it
    // is owned before the result is checked.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (opened != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(raw));
    const std::vector<Room> hotelRooms = rooms(db.get());
    if (hotelRooms.empty())
        return QStringLiteral("the hotel has no rooms");

    Statement insert;
    if (sqlite3_prepare_v2(
            db.get(),
            "INSERT INTO Bookings (Name, Phone, RoomType, RoomNo, Arrival, Departure, "
            "Guests, Deposit, Status, CreatedOn, CreatedBy) "
            "VALUES (?, ?, ?, ?, ?, ?, 1, '0', ?, ?, 'bench')",
            -1, &insert.s, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db.get()));
    const QByteArray booked = BookingStatusText::Booked.toUtf8();
    const QByteArray createdOn = DateText::storedDate(from).toUtf8();
    QRandomGenerator random(20261216);
    // The first day each room may be taken, starting the day after `from`.
    std::vector<QDate> nextFree(hotelRooms.size(), from.addDays(1));
    sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr);
    for (int made = 0; made < count; ++made) {
        // Rooms take turns: with 3 rooms, bookings 0, 1 and 2 go to rooms 0, 1 and 2, and booking
        // 3 returns to room 0.
        const size_t r = size_t(made) % hotelRooms.size();
        // The upper bound is exclusive: about one stay in three starts 1 or 2 days late, the
        // others on the first free day.
        const QDate arrival =
            nextFree[r].addDays(random.bounded(3) == 0 ? random.bounded(1, 3) : 0);
        // One to four nights. A room free from 2 March and taken for 3 nights is left on 5 March,
        // and its next guest may arrive that same day.
        const QDate departure = arrival.addDays(random.bounded(1, 5));
        nextFree[r] = departure;
        const QByteArray name = QStringLiteral("Booked Guest %1").arg(made).toUtf8();
        const QByteArray phone = QByteArray::number(5550000 + made);
        const QByteArray in = DateText::storedDate(arrival).toUtf8();
        const QByteArray out = DateText::storedDate(departure).toUtf8();
        const QByteArray* texts[] = {
            &name,   &phone,    &hotelRooms[r].first, &hotelRooms[r].second, &in, &out,
            &booked, &createdOn};
        // Parameters count from 1, and the order of `texts` must match the question marks in the
        // insert.
        for (int i = 0; i < 8; ++i)
            sqlite3_bind_text(insert.s, i + 1, texts[i]->constData(), int(texts[i]->size()),
                              SQLITE_TRANSIENT);
        if (sqlite3_step(insert.s) != SQLITE_DONE) {
            const QString error = QString::fromUtf8(sqlite3_errmsg(db.get()));
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return error;
        }
        // A stepped statement must be reset before it accepts new bindings.
        sqlite3_reset(insert.s);
    }
    if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db.get()));
    return {};
}

} // namespace FutureBookings
