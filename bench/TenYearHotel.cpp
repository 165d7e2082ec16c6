/*
 * Builds a large hotel database with invented but repeatable history. create lets NewHotel make
 * the empty hotel, then opens its file and has fill write everything in one transaction, so a
 * failed insert leaves none of the history behind. fill walks day by day to a fixed last date,
 * writing accounts, check-outs, log entries and monthly payroll through one prepared Inserter per
 * table. Guests of the last two days are held back in a list and checked in after the walk, when
 * their rooms are also taken off the free-room tables.
 */
#include "bench/TenYearHotel.h"

#include "core/DateText.h"
#include "core/HotelDate.h"
#include "security/Security.h"
#include "tools/NewHotel.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace TenYearHotel {

namespace {

// Shares its order with roomTables: the index of a type here is the index of its free-room table
// there.
const char* const roomTypes[] = {"Single Room", "Double Room", "Suite Room", "Deluxe Suite"};
const char* const roomTables[] = {"SingleRoom_Table", "DoubleRoom_Table", "SuiteRoom_Table",
                                  "DeluxeSuite_Table"};
const char* const months[] = {"January",   "February", "March",    "April",
                              "May",       "June",     "July",     "August",
                              "September", "October",  "November", "December"};
const char* const activities[] = {"Log In", "Add Guest Record", "Check Out", "Log Out",
                                  "Add Guest Record(Reservation)"};

// One prepared INSERT for a table, run again for each row. Values are bound by position, so their
// number and order must match the table's columns. A failure is thrown as a QString, which create
// catches to roll back.
class Inserter {
public:
    Inserter(QSqlDatabase& db, const QString& table, int columns) : m_query(db)
    {
        QStringList marks;
        for (int i = 0; i < columns; ++i)
            marks << QStringLiteral("?");
        m_query.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(u',')));
    }
    void insert(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values[i]);
        if (!m_query.exec())
            throw m_query.lastError().text();
    }

private:
    QSqlQuery m_query;
};

void fill(QSqlDatabase& db, const Size& size)
{
    // The fixed seed gives the same hotel on each build. Adding, removing or reordering a draw
    // changes the values that follow it.
    QRandomGenerator random(20091215);
    Inserter checkIn(db, QStringLiteral("CheckIn_Table"), 14);
    Inserter checkOut(db, QStringLiteral("CheckOut_Table"), 18);
    Inserter payment(db, QStringLiteral("Payment_Table"), 13);
    Inserter paymentLog(db, QStringLiteral("Payment_log"), 12);
    Inserter userLog(db, QStringLiteral("userlog_Table"), 5);
    Inserter employee(db, QStringLiteral("PresentEmp_Table"), 12);
    Inserter payroll(db, QStringLiteral("Payroll_Table"), 16);
    Inserter payrollLog(db, QStringLiteral("Payroll_log"), 16);

    const QDate last(2026, 12, 14);
    // Both ends are included: ten years run from 14 December 2016 to 14 December 2026, which is
    // 3,653 days and, at 30 check-ins a day, 109,590 stays.
    const QDate first = last.addYears(-size.years);
    int serial = 100;
    QList<QVariantList> inHouse;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const QString shortDay = DateText::storedShortDate(day);
        const QString storedDay = DateText::storedDate(day);
        for (int n = 0; n < size.checkInsPerDay; ++n) {
            const int type = static_cast<int>(random.bounded(4));
            const QString guid =
                QStringLiteral("GUID%1-%2-%3").arg(day.month()).arg(++serial).arg(day.year());
            const QString name = QStringLiteral("Guest %1").arg(serial);
            // Each type has its own hundred and twenty rooms: type 2 gives 301 to 320.
            const QString room = QString::number((type + 1) * 100 + random.bounded(1, 21));
            // The advance is 500 to 2,500 and the smallest bill is one night at 2,500, so bill -
            // advance below is never negative.
            const int advance = 500 * static_cast<int>(random.bounded(1, 6));
            const int nights = static_cast<int>(random.bounded(1, 6));
            const int bill = nights * 2500;
            payment.insert({guid, name, shortDay, "Accomodation", roomTypes[type], room, advance,
                            bill - advance, bill, bill, storedDay, storedDay, "frontdesk"});
            // A stay leaves two entries: the first names the room and has 0 after the advance, the
            // second leaves the room blank and has the rest of the bill. With an advance of 1,000
            // and two nights these are 1,000 and 4,000, together the bill of 5,000.
            paymentLog.insert({guid, name, shortDay, "Accomodation", roomTypes[type], room, advance,
                               0, 0, 0, storedDay, "frontdesk"});
            paymentLog.insert({guid, name, shortDay, "Accomodation", "", "", advance,
                               bill - advance, bill, bill, storedDay, "frontdesk"});
            if (serial % 3 == 0) // a bar bill paid on the account
                paymentLog.insert({guid, name, shortDay, "Bar", "", "", advance, 120, bill + 120,
                                   bill, storedDay, "frontdesk"});
            const QVariantList stay{shortDay,  guid,      name,       "1 Main Street",
                                    "Tesmar",  "Coast",   "Land",     "9:30:00 AM",
                                    "Company", "Manager", "555 0101", roomTypes[type],
                                    room,      advance};
            // daysTo(last) is 0 or 1 here, so up to 30 guests of each of the last two days stay in
            // the house, 60 at the default size. They have their account rows from above but get
            // no check-out row.
            if (day.daysTo(last) < 2 && n < 30) {
                inHouse << stay;
                continue;
            }
            checkOut.insert({DateText::storedShortDate(day.addDays(nights)), "11:00:00 AM", guid,
                             name, "1 Main Street", "Tesmar", "Coast", "Land", "Company", "Manager",
                             "555 0101", roomTypes[type], room, bill, shortDay, "9:30:00 AM", 0,
                             bill});
        }
        // Hours run from 08 to 19 and minutes follow n: entry 75 is stamped 11:15:00.
        for (int n = 0; n < 110; ++n)
            userLog.insert({"frontdesk", activities[random.bounded(5)], storedDay,
                            QStringLiteral("%1:%2:00")
                                .arg(8 + n % 12, 2, 10, QLatin1Char('0'))
                                .arg(n % 60, 2, 10, QLatin1Char('0')),
                            "Successful"});
        if (day.day() == 28) {
            for (int e = 0; e < size.employees; ++e) {
                // The sums agree with each other: 160 * 12.5 = 2000, plus 300 and 150 is 2450,
                // less 100 twice is 2250.
                const QVariantList row{
                    QStringLiteral("EmpID1-%1").arg(100 + e),
                    QStringLiteral("Employee %1").arg(e),
                    "Housekeeping",
                    "Attendant",
                    months[day.month() - 1],
                    160,
                    12.5,
                    2000,
                    300,
                    150,
                    2450,
                    100,
                    100,
                    2250,
                    storedDay,
                    "personnel",
                };
                // 28 November is 16 days before the last date and goes to the current payroll; 28
                // October is 47 days before it and goes to the log, as do the earlier months.
                if (day.daysTo(last) < 31)
                    payroll.insert(row);
                else
                    payrollLog.insert(row);
            }
        }
    }
    for (const QVariantList& stay : inHouse) {
        checkIn.insert(stay);
        // stay[11] is the room type and stay[12] the room number, by their places in the list
        // above. The type was taken from roomTypes, so the search finds it.
        const int type = static_cast<int>(
            std::find_if(std::begin(roomTypes), std::end(roomTypes),
                         [&](const char* t) { return stay[11].toString() == QLatin1String(t); }) -
            std::begin(roomTypes));
        // Rooms are drawn at random, so two guests can hold the same one; the second DELETE then
        // matches no row.
        QSqlQuery take(db);
        take.prepare(QStringLiteral("DELETE FROM %1 WHERE RoomNo = ?")
                         .arg(QString::fromLatin1(roomTables[type])));
        take.addBindValue(stay[12]);
        take.exec();
    }
    for (int e = 0; e < size.employees; ++e)
        employee.insert({QStringLiteral("EmpID1-%1").arg(100 + e),
                         QStringLiteral("Employee %1").arg(e), "2 Staff Lane", "Tesmar", "Coast",
                         "123456", "555 0199", DateText::shortDate(first), "Diploma", "Attendant",
                         "Housekeeping", "Five years"});
}

} // namespace

QString create(const QString& folder, const Size& size)
{
    QString error = NewHotel::create(
        folder, {QStringLiteral("admin"), Security::EncodePassword(QStringLiteral("bench"))});
    if (!error.isEmpty())
        return error;
    const QString name = QStringLiteral("tesmar-tenyear");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("Database/Tesmar.mdb")));
        if (!db.open())
            return db.lastError().text();
        // Without a transaction around the whole fill, SQLite would commit each insert on its own,
        // which is far slower.
        db.transaction();
        try {
            fill(db, size);
            db.commit();
        } catch (const QString& cause) {
            db.rollback();
            error = cause;
        }
        // Moves what is still in the write-ahead log into the database file and cuts the log to
        // nothing.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
    }
    // Stands outside the block because Qt wants no QSqlDatabase or query of the connection left
    // alive when it is removed.
    QSqlDatabase::removeDatabase(name);
    return error;
}

} // namespace TenYearHotel
