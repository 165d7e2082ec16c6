/*
 * Gathers the bookings still to arrive and the guests in the house for one day, and turns them
 * into a printable HTML page. read() fills the three lists from two queries, the departures being
 * copies of in-house lines picked out on the way. document() passes each list to table(), which
 * writes a heading with the count and one row per line. The Column values index both
 * columnTitles() and cells(), which keeps titles and texts in step.
 */
#include "bookings/rules/TodayLists.h"

#include "bookings/rules/Booking.h"
#include "bookings/rules/Departure.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "store/Action.h"
#include "store/StayDepartures.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace TodayLists {

namespace {

QString table(const QString& title, const QList<Line>& lines)
{
    QString html = QStringLiteral("<h3>%1: %2</h3>").arg(title.toHtmlEscaped()).arg(lines.size());
    if (lines.isEmpty())
        return html + QCoreApplication::translate("TodayLists", "<p>None.</p>");
    html += QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    for (const QString& heading : columnTitles())
        html += QStringLiteral("<th>%1</th>").arg(heading.toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (const Line& line : lines) {
        html += QStringLiteral("<tr>");
        // Names and notes are free text, so they are escaped; a note such as "<late>" would
        // otherwise be taken for a tag and not be shown.
        for (const QString& cell : cells(line))
            html += QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

QStringList columnTitles()
{
    QStringList titles(ColumnCount);
    titles[Room] = QCoreApplication::translate("TodayLists", "Room");
    titles[Name] = QCoreApplication::translate("TodayLists", "Name");
    titles[Phone] = QCoreApplication::translate("TodayLists", "Telephone/Mobile");
    titles[Arrival] = QCoreApplication::translate("TodayLists", "Arrival");
    titles[Departure] = QCoreApplication::translate("TodayLists", "Departure");
    titles[Guests] = QCoreApplication::translate("TodayLists", "Guests");
    titles[Note] = QCoreApplication::translate("TodayLists", "Note");
    return titles;
}

QStringList cells(const Line& line)
{
    const auto date = [](const QDate& d) {
        return d.isValid() ? DateText::shortDate(d)
                           : QCoreApplication::translate("TodayLists", "at check-out");
    };
    QStringList texts(ColumnCount);
    // A booking for any room of a type has no number yet and shows the type alone.
    texts[Room] = line.roomNo.isEmpty() ? line.roomType : line.roomNo + u' ' + line.roomType;
    texts[Name] = line.name;
    texts[Phone] = line.phone;
    texts[Arrival] = date(line.arrival);
    texts[Departure] = line.overStaying
                           ? QCoreApplication::translate("TodayLists", "%1 (over-staying)")
                                 .arg(date(line.departure))
                           : date(line.departure);
    // Zero stands for a number not known, as for a guest without a booking, and is left blank.
    texts[Guests] = line.guests > 0 ? QString::number(line.guests) : QString();
    texts[Note] = line.note;
    return texts;
}

Lists read(const QDate& day)
{
    Lists lists;
    lists.day = day;
    // Bookings from earlier days that were never checked in stay on the list. The comparison and
    // the sorting work on the stored form of the date, so that form has to sort by day.
    QSqlQuery arriving = store::readNow(
        QStringLiteral("SELECT BookingID, Name, Phone, RoomType, RoomNo, Arrival, Departure, "
                       "Guests, Note FROM Bookings WHERE Status = ? AND Arrival <= ? "
                       "ORDER BY Arrival, Name"),
        {BookingStatusText::Booked, DateText::storedDate(day)});
    while (arriving.next()) {
        Line line;
        line.bookingId = arriving.value(0).toLongLong();
        line.name = arriving.value(1).toString();
        line.phone = arriving.value(2).toString();
        line.roomType = arriving.value(3).toString();
        line.roomNo = arriving.value(4).toString();
        line.arrival = DateText::fromStoredDate(arriving.value(5).toString());
        line.departure = DateText::fromStoredDate(arriving.value(6).toString());
        line.guests = arriving.value(7).toInt();
        line.note = arriving.value(8).toString();
        lists.arrivals << line;
    }
    // The inner max(BookingID) picks a single checked-in booking, so a guest with two of them is
    // not listed twice for it. LEFT JOIN keeps guests without any: their booking columns are NULL
    // and read as ID 0, zero guests and an empty note. The planned column is put in for %1 and
    // comes last, at index 10.
    QSqlQuery inHouse = store::readNow(
        QStringLiteral("SELECT c.GuID, c.Name, c.Phone, c.RoomType, c.RoomNo, c.DOChk, "
                       "b.BookingID, b.Departure, b.Guests, b.Note, %1 FROM CheckIn_Table c "
                       "LEFT JOIN Bookings b ON b.BookingID = (SELECT max(BookingID) FROM "
                       "Bookings WHERE GuestID = c.GuID AND Status = ?) ORDER BY c.rowid")
            .arg(StayDepartures::plannedColumn()),
        {BookingStatusText::CheckedIn});
    while (inHouse.next()) {
        Line line;
        line.guestId = inHouse.value(0).toString();
        line.name = inHouse.value(1).toString();
        line.phone = inHouse.value(2).toString();
        line.roomType = inHouse.value(3).toString();
        line.roomNo = inHouse.value(4).toString();
        line.arrival = DateText::readStoredShortDate(inHouse.value(5).toString());
        line.bookingId = inHouse.value(6).toLongLong();
        // Before `::` the compiler looks only for namespaces and types, so this Departure is not
        // the column of that name. StayActions::plannedNow works out its date from Clock::today(),
        // so `day` has to be today for the two to agree.
        line.departure =
            Departure::planned(DateText::fromStoredDate(inHouse.value(10).toString()),
                               DateText::fromStoredDate(inHouse.value(7).toString()), day);
        line.overStaying = Departure::overStaying(line.departure, day);
        line.guests = inHouse.value(8).toInt();
        line.note = inHouse.value(9).toString();
        lists.inHouse << line;
        // For 10 July, a guest planned to leave on the 8th or the 10th is listed, one leaving on
        // the 11th is not.
        if (line.departure <= day)
            lists.departures << line;
    }
    return lists;
}

QString document(const Lists& lists, const QString& hotelName)
{
    // The tags are part of the translated text, so a translation has to carry them and both
    // placeholders.
    return QCoreApplication::translate("TodayLists", "<h2>%1</h2><p>Front desk lists for %2</p>")
               .arg(hotelName.toHtmlEscaped(), DateText::shortDate(lists.day)) +
           table(QCoreApplication::translate("TodayLists", "Arrivals"), lists.arrivals) +
           table(QCoreApplication::translate("TodayLists", "Departures"), lists.departures) +
           table(QCoreApplication::translate("TodayLists", "Guests in the house"), lists.inHouse);
}

} // namespace TodayLists
