/*
 * Fills the room board from one combined query whose rows start with a letter: R for a free room,
 * S for a guest in the house, B for a booking, C for a cleaning status. A first pass gathers
 * rooms, stays and statuses; the rooms are then sorted, and only after that can the stays be laid
 * over the cells, because row numbers are not final before the sort. Cells refer to stays by index
 * into Board::stays, so that list must not be reordered afterwards.
 */
#include "bookings/rules/RoomBoard.h"

#include "bookings/rules/Availability.h"
#include "bookings/rules/Booking.h"
#include "bookings/rules/Departure.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "frontdesk/rules/RoomTypes.h"
#include "store/Action.h"
#include "store/StayDepartures.h"

#include <QCollator>
#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace RoomBoard {

namespace {

// A type the hotel does not list sorts after all the listed ones.
int typeOrder(const QString& roomType)
{
    const QStringList types = RoomTypes::texts();
    const qsizetype at = types.indexOf(roomType);
    return at < 0 ? int(types.size()) : int(at);
}

bool before(const Room& a, const Room& b)
{
    const int ta = typeOrder(a.roomType);
    const int tb = typeOrder(b.roomType);
    if (ta != tb)
        return ta < tb;
    if (a.roomNo.isEmpty() != b.roomNo.isEmpty())
        return b.roomNo.isEmpty(); // the row of bookings without a room comes last
    // Numeric mode puts room 9 before room 10, which plain text order would not. The collator is
    // built once, as the sort calls this function many times.
    static const QCollator numbers = [] {
        QCollator c;
        c.setNumericMode(true);
        return c;
    }();
    return numbers.compare(a.roomNo, b.roomNo) < 0;
}

QString roomKey(const QString& roomType, const QString& roomNo)
{
    // The line break keeps the two parts apart; without it, type "A1" with room "2" and type "A"
    // with room "12" would share a key.
    return roomType + u'\n' + roomNo;
}

// Every room of the hotel (free or taken), every guest in the house, the cleaning status of
// each room, and the bookings that keep a night of the window: one statement. The number
// columns are typed in the first part, as a database server types a union by it.
QString boardQuery()
{
    // The parts must give the same number of columns in the same order, since load() reads them by
    // position. The placeholders are numbered by where they stand in the joined text, so
    // reordering the parts means reordering the values bound in load().
    QStringList parts;
    for (const RoomTypes::RoomType& type : RoomTypes::all())
        parts << QStringLiteral("SELECT 'R', '%1', RoomNo, NULL, NULL, NULL, NULL, "
                                "CAST(NULL AS INTEGER), CAST(NULL AS INTEGER) FROM %2")
                     .arg(type.text, type.freeRoomTable);
    // The stay's own planned departure wins; otherwise the latest departure among the guest's
    // checked-in bookings is taken.
    parts
        << QStringLiteral(
               "SELECT 'S', c.RoomType, c.RoomNo, c.DOChk, coalesce(%1, (SELECT max(b.Departure) FROM "
               "Bookings b WHERE b.GuestID = c.GuID AND b.Status = ?)), c.GuID, c.Name, NULL, NULL "
               "FROM CheckIn_Table c")
               .arg(StayDepartures::plannedColumn());
    // Just bookings still marked as booked are read here, so a guest who has checked in appears
    // once, through the S row.
    parts << QStringLiteral(
        "SELECT 'B', RoomType, RoomNo, Arrival, Departure, NULL, Name, BookingID, Version "
        "FROM Bookings WHERE Status = ? AND Arrival < ? AND Arrival >= ? AND Departure > ?");
    parts << QStringLiteral(
        "SELECT 'C', RoomType, RoomNo, Status, NULL, NULL, NULL, NULL, NULL FROM RoomCleaning");
    return parts.join(QStringLiteral(" UNION ALL "));
}

} // namespace

QString Room::label() const
{
    return roomNo.isEmpty() ? roomType + QCoreApplication::translate("RoomBoard", " (no room yet)")
                            : roomNo + QStringLiteral(" ") + roomType;
}

int Board::rowOf(const QString& roomType, const QString& roomNo) const
{
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (rooms[i].roomType == roomType && rooms[i].roomNo == roomNo)
            return int(i);
    }
    return -1;
}

Board load(const QDate& first, int days)
{
    Board board;
    board.first = first;
    board.days = std::max(days, 0);
    // The end is exclusive: 7 days from 1 May give 8 May, so a booking arriving on 8 May is left
    // out, as is one departing on 1 May.
    const QDate end = first.addDays(board.days);
    const QDate today = Clock::today();

    // A booking keeps a night of the window only if it arrives within a longest stay before
    // it, so the arrival index bounds the rows read however many bookings the file holds.
    QSqlQuery rows = store::readNow(
        boardQuery(),
        {BookingStatusText::CheckedIn, BookingStatusText::Booked, DateText::storedDate(end),
         DateText::storedDate(first.addDays(-LongestStayDays)), DateText::storedDate(first)});

    QHash<QString, int> roomRow;
    QHash<QString, Housekeeping::Cleaning> cleaning;
    struct Placed {
        QString key;
        Stay stay;
    };
    std::vector<Placed> placed;
    QHash<QString, QDate> checkInDates; // guests share check-in days; reading a date is slow
    const auto checkInDate = [&](const QString& text) {
        auto known = checkInDates.constFind(text);
        if (known == checkInDates.cend())
            known = checkInDates.insert(text, DateText::readStoredShortDate(text));
        return *known;
    };
    // Adds a room once, whichever row names it first. A taken room is not in the free-room table
    // and gets its row through its guest, and a booking without a room number creates the "no room
    // yet" row of its type. The -1 stands until the sort has settled the row numbers.
    const auto addRoom = [&](const QString& roomType, const QString& roomNo) {
        const QString key = roomKey(roomType, roomNo);
        if (!roomRow.contains(key)) {
            roomRow.insert(key, -1);
            board.rooms.push_back({roomType, roomNo, Housekeeping::Cleaning::Clean});
        }
        return key;
    };
    while (rows.next()) {
        const QString kind = rows.value(0).toString();
        const QString roomType = rows.value(1).toString();
        const QString roomNo = rows.value(2).toString();
        if (kind == u'R') {
            addRoom(roomType, roomNo);
        } else if (kind == u'S') {
            Stay stay;
            stay.inHouse = true;
            stay.from = checkInDate(rows.value(3).toString());
            // The booked departure is passed as empty because the query has already chosen between
            // the two. With today 5 May and 3 May planned, the stay is held until 6 May and counts
            // as over-staying; with 5 May planned it is held until 6 May too, but does not
            // over-stay.
            stay.planned =
                Departure::planned(DateText::fromStoredDate(rows.value(4).toString()), {}, today);
            stay.until = Departure::heldUntil(stay.planned, today);
            stay.overStaying = Departure::overStaying(stay.planned, today);
            stay.guestId = rows.value(5).toString();
            stay.name = rows.value(6).toString();
            placed.push_back({addRoom(roomType, roomNo), stay});
        } else if (kind == u'B') {
            Stay stay;
            stay.from = DateText::fromStoredDate(rows.value(3).toString());
            stay.until = DateText::fromStoredDate(rows.value(4).toString());
            stay.name = rows.value(6).toString();
            stay.bookingId = rows.value(7).toLongLong();
            stay.version = rows.value(8).toLongLong();
            placed.push_back({addRoom(roomType, roomNo), stay});
        } else if (kind == u'C') {
            // A cleaning row is only remembered, not turned into a room, so a status left for a
            // room that no other row names adds nothing to the board.
            cleaning.insert(roomKey(roomType, roomNo),
                            Housekeeping::fromText(rows.value(3).toString())
                                .value_or(Housekeeping::Cleaning::Clean));
        }
    }

    std::sort(board.rooms.begin(), board.rooms.end(), before);
    for (size_t i = 0; i < board.rooms.size(); ++i) {
        Room& room = board.rooms[i];
        const QString key = roomKey(room.roomType, room.roomNo);
        roomRow[key] = int(i);
        room.cleaning = cleaning.value(key, Housekeeping::Cleaning::Clean);
    }
    board.cells.assign(board.rooms.size(), std::vector<Cell>(size_t(board.days)));
    for (const Placed& p : placed) {
        // Each key here came from addRoom(), so its row is known by now.
        const int row = roomRow.value(p.key, -1);
        const int index = int(board.stays.size());
        board.stays.push_back(p.stay);
        const Availability::Holding span{{}, p.stay.from, p.stay.until, 0, {}, {}};
        for (int day = 0; day < board.days; ++day) {
            const QDate night = first.addDays(day);
            if (!span.holds(night))
                continue;
            Cell& cell = board.cells[size_t(row)][size_t(day)];
            // Counted before the stay to show is chosen, so stays hidden behind another are
            // included.
            ++cell.count;
            if (cell.stay >= 0 && !board.rooms[size_t(row)].roomNo.isEmpty() &&
                board.stays[size_t(cell.stay)].inHouse)
                continue; // the guest in the room shows before a booking over it
            cell.stay = index;
            // Over-staying colours every night the guest holds. Otherwise the last night before
            // the planned departure is marked: with 8 May planned, the night of 7 May is
            // Departing. A booking that began before the window shows as Booked from the first
            // column, since its arrival night is not on the board.
            if (p.stay.inHouse && p.stay.overStaying)
                cell.kind = CellKind::OverStaying;
            else if (p.stay.inHouse)
                cell.kind =
                    night.addDays(1) == p.stay.planned ? CellKind::Departing : CellKind::InHouse;
            else
                cell.kind = night == p.stay.from ? CellKind::Arriving : CellKind::Booked;
        }
    }
    return board;
}

std::vector<Room> rooms()
{
    // A window of no days still reads the free rooms and the guests in the house, so taken rooms
    // are listed too, just without cells.
    return load(Clock::today(), 0).rooms;
}

} // namespace RoomBoard
