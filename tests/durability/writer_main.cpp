// durability_writer <program folder> <seed>
//
// Runs the hotel's writing actions one after another, for ever, on the database of the
// program folder: check-ins, guest payments, check-outs, employee enrolments and payroll
// saves, chosen by a random generator started from <seed>. After each action has returned
// it writes one line to stdout:
//   done checkin <guest id> | done pay <guest id> <amount> | done checkout <guest id>
//   done emp <employee number> | done payroll <employee number> <month>
// and "failed <what> <why>" when an action did not store what it was asked to. "ready" is
// written once the database is open. The durability test kills it at random moments.

#include "../support/OnGuestAccount.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "frontdesk/rules/GuestActions.h"
#include "frontdesk/rules/GuestRecord.h"
#include "frontdesk/rules/Rooms.h"
#include "frontdesk/rules/RoomTypes.h"
#include "payments/rules/GuestPayments.h"
#include "staff/rules/Employees.h"
#include "staff/rules/Payroll.h"
#include "staff/rules/StaffLists.h"
#include "store/Action.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlQuery>

#include <cstdio>
#include <random>

namespace {

std::mt19937 rng;

int pick(int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(rng);
}

QString number(int low, int high)
{
    return QString::number(std::uniform_int_distribution<int>(low, high)(rng));
}

void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

bool checkIn(GuestIds::Sequence& ids)
{
    QList<const RoomTypes::RoomType*> withRooms;
    for (const RoomTypes::RoomType& type : RoomTypes::all()) {
        if (Rooms::freeCount(type) > 0)
            withRooms << &type;
    }
    if (withRooms.isEmpty())
        return false;
    const RoomTypes::RoomType& type = *withRooms[pick(int(withRooms.size()))];
    const QStringList free = Rooms::freeRoomNumbers(type);
    GuestRecord guest;
    guest.checkInDate =
        DateText::storedShortDate(Clock::today()); // as the check-in screen stores it
    guest.name = QStringLiteral("Guest ") + number(1, 99999);
    guest.address = QStringLiteral("12 Harbour Road");
    guest.city = QStringLiteral("Leeds");
    guest.state = QStringLiteral("Yorkshire");
    guest.country = QStringLiteral("England");
    guest.checkInTime = QStringLiteral("10:00:00 AM");
    guest.company = QStringLiteral("Arden Ltd");
    guest.designation = QStringLiteral("Buyer");
    guest.phone = number(1000000, 9999999);
    guest.roomType = type.text;
    guest.roomNo = free[pick(int(free.size()))];
    guest.advance = number(0, 2000);
    const QString id = ids.current();
    const store::ActionResult result = GuestActions::admit(ids, GuestIds::Series::CheckIn, guest);
    say(result.done() ? QStringLiteral("done checkin %1").arg(id)
                      : QStringLiteral("failed checkin %1").arg(result.message));
    return true;
}

bool pay(const QStringList& inHouse)
{
    if (inHouse.isEmpty())
        return false;
    const QString id = inHouse[pick(int(inHouse.size()))];
    const auto statement = GuestPayments::statementOf(id);
    if (!statement) {
        say(QStringLiteral("failed pay %1 not found").arg(id));
        return true;
    }
    const QStringList& types = GuestPayments::paymentTypes();
    const QString amount = number(1, 900);
    const store::ActionResult saved =
        GuestPayments::recordPayment({id, statement, types[pick(int(types.size()))], amount});
    say(saved.done() ? QStringLiteral("done pay %1 %2").arg(id, amount)
                     : QStringLiteral("failed pay %1 %2").arg(id, saved.message));
    return true;
}

bool checkOut(const QStringList& inHouse)
{
    if (inHouse.isEmpty())
        return false;
    const QString id = inHouse[pick(int(inHouse.size()))];
    const auto stay = Guests::stayNow(id);
    if (!stay) {
        say(QStringLiteral("failed checkout %1 not found").arg(id));
        return true;
    }
    const store::ActionResult result =
        GuestActions::checkOut({*stay, QStringLiteral("07/16/2009"), QStringLiteral("11:00:00 AM"),
                                onGuestAccount(*stay)});
    say(result.done() ? QStringLiteral("done checkout %1").arg(id)
                      : QStringLiteral("failed checkout %1 %2").arg(id, result.message));
    return true;
}

bool enrol()
{
    Employees::Employee employee;
    employee.empId = Employees::nextNumber(7);
    employee.name = QStringLiteral("Employee ") + number(1, 99999);
    employee.address = QStringLiteral("3 Mill Lane");
    employee.city = QStringLiteral("York");
    employee.state = QStringLiteral("Yorkshire");
    employee.pin = number(100000, 999999);
    employee.phone = number(1000000, 9999999);
    employee.doj = QStringLiteral("07/15/2009");
    employee.education = QStringLiteral("Diploma");
    employee.designation = QStringLiteral("Porter");
    employee.department = StaffLists::departments()[pick(int(StaffLists::departments().size()))];
    employee.exp = number(0, 20);
    const store::ActionResult written = Employees::add(employee);
    say(written.done() ? QStringLiteral("done emp %1").arg(employee.empId)
                       : QStringLiteral("failed emp %1 %2").arg(employee.empId, written.message));
    return true;
}

bool savePayroll()
{
    QStringList staff;
    for (QSqlQuery rows = store::readNow(QStringLiteral("SELECT EmpID FROM PresentEmp_Table"));
         rows.next();)
        staff << rows.value(0).toString();
    if (staff.isEmpty())
        return false;
    for (int attempt = 0; attempt < 8; ++attempt) {
        Payroll::Entry entry;
        entry.empId = staff[pick(int(staff.size()))];
        entry.month = StaffLists::months()[pick(12)];
        if (Payroll::find(entry.empId, entry.month))
            continue;
        entry.inputs.hours = number(80, 200);
        entry.inputs.rate = number(5, 40);
        entry.inputs.transport = number(0, 300);
        entry.inputs.medical = number(0, 300);
        entry.inputs.pension = number(0, 200);
        const store::ActionResult result = Payroll::save(entry);
        say(result.done() ? QStringLiteral("done payroll %1 %2").arg(entry.empId, entry.month)
                          : QStringLiteral("failed payroll %1 %2 %3")
                                .arg(entry.empId, entry.month, result.message));
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: durability_writer <program folder> <seed>\n", stderr);
        return 2;
    }
    ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    rng.seed(std::stoul(argv[2]));
    // The locale the tests fix, so that dates are written and read back in one form.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Clock::set(QDateTime(QDate(2009, 7, 15), QTime(10, 0, 0)));
    Session::CurrentUserName = QStringLiteral("admin");
    Session::CurrentAccessType = Session::Administrator;
    try {
        Database::OpenDatabase();
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, Clock::today());
        say(QStringLiteral("ready"));
        for (;;) {
            // Each action starts from the file as it is now, as a screen opened afresh does.
            Database::OpenDatabase();
            const QStringList inHouse = GuestPayments::guestIds();
            // Keep some rooms free and some guests in the house, so every action stays possible.
            const int weights[] = {inHouse.size() < 70 ? 4 : 0, 4, inHouse.size() > 10 ? 3 : 1, 1,
                                   2};
            std::discrete_distribution<int> action(std::begin(weights), std::end(weights));
            switch (action(rng)) {
            case 0:
                checkIn(ids);
                break;
            case 1:
                pay(inHouse);
                break;
            case 2:
                checkOut(inHouse);
                break;
            case 3:
                enrol();
                break;
            default:
                savePayroll();
                break;
            }
        }
    } catch (const store::StoreError& error) {
        say(QStringLiteral("failed store %1").arg(error.reason()));
        return 1;
    }
}
