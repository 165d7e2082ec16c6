#include "staff/rules/Payroll.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "staff/rules/StaffLists.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "store/UserLog.h"

#include <QStringList>

namespace Payroll {

namespace {

store::Connection& connection() {
    if (!Database::cnHotel)
        Database::OpenDatabase();
    return *Database::cnHotel;
}

// Name, department and designation of the employee, or none when no employee has the number.
std::optional<QStringList> employeeDetails(const QString& empId) {
    QSqlQuery q = connection().executeOnWriter(
        QStringLiteral("SELECT Name, Department, Designation FROM PresentEmp_Table "
                       "WHERE EmpID = ? ORDER BY rowid DESC LIMIT 1"),
        {empId});
    if (!q.next())
        return std::nullopt;
    return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

bool hasRow(const QString& empId, const QString& month) {
    QSqlQuery q = connection().executeOnWriter(
        QStringLiteral(
            "SELECT EXISTS (SELECT 1 FROM Payroll_Table WHERE EmpID = ? AND PayMonth = ?)"),
        {empId, month});
    return q.next() && q.value(0).toInt() != 0;
}

QStringList figures(const Entry& e) {
    return {e.hours, e.rate, e.basic, e.transport, e.medical, e.gross, e.tax, e.pension, e.net};
}

bool complete(const Entry& e) {
    for (const QString* required : {&e.medical, &e.transport, &e.rate, &e.hours}) {
        if (required->isEmpty())
            return false;
    }
    return !e.empId.isEmpty() && StaffLists::months().contains(e.month);
}

Result failed(const store::WriteResult& write) {
    return {Outcome::StoreFailed, write.error};
}

} // namespace

std::optional<double> basicSalary(const QString& hours, const QString& rate) {
    if (hours.isEmpty() || rate.isEmpty())
        return std::nullopt;
    return Numbers::leading(hours) * Numbers::leading(rate);
}

Figures process(const QString& basic, const QString& transport, const QString& medical,
                const QString& pension) {
    const double basicPay = Numbers::leading(basic);
    Figures f;
    f.gross = basicPay + Numbers::leading(transport) + Numbers::leading(medical);
    f.tax = basicPay / 100 * 5;
    f.net = f.gross - f.tax - Numbers::leading(pension);
    return f;
}

Result save(const Entry& entry) {
    if (!complete(entry))
        return {Outcome::MissingFields, {}};
    Outcome refusal = Outcome::Done;
    const store::WriteResult write = store::atomically([&] {
        const auto details = employeeDetails(entry.empId);
        if (!details) {
            refusal = Outcome::MissingFields;
            return;
        }
        if (hasRow(entry.empId, entry.month)) {
            refusal = Outcome::AlreadyProcessed;
            return;
        }
        QStringList values = {entry.empId};
        values << *details << entry.month << figures(entry) << DateText::storedDate(Clock::today())
               << Session::CurrentUserName;
        store::Recordset& rs = *Database::rsPayroll;
        rs.addNew();
        for (int column = 0; column < values.size(); ++column)
            rs.setValue(column, StaffLists::stored(values[column]));
        rs.update();
    });
    if (!write)
        return failed(write);
    return {refusal, {}};
}

Result update(const Entry& entry) {
    if (!complete(entry))
        return {Outcome::MissingFields, {}};
    Outcome refusal = Outcome::Done;
    const store::WriteResult write = store::atomically([&] {
        const auto details = employeeDetails(entry.empId);
        if (!details) {
            refusal = Outcome::MissingFields;
            return;
        }
        QVariantList values;
        for (const QString& value : *details)
            values << StaffLists::stored(value);
        for (const QString& value : figures(entry))
            values << StaffLists::stored(value);
        values << DateText::storedDate(Clock::today())
               << StaffLists::stored(Session::CurrentUserName) << entry.empId << entry.month;
        const int rows = connection().execute(
            QStringLiteral("UPDATE Payroll_Table SET Name = ?, Department = ?, Designation = ?, "
                           "HoursWorked = ?, HourlyRate = ?, BasicSalary = ?, "
                           "TransportAllowance = ?, MedicalAllowance = ?, GrossPay = ?, Tax = ?, "
                           "Pension = ?, NetPay = ?, DateProcessed = ?, ProcessedBy = ? "
                           "WHERE EmpID = ? AND PayMonth = ?"),
            values);
        if (rows == 0)
            refusal = Outcome::NoRecord;
    });
    if (!write)
        return failed(write);
    return {refusal, {}};
}

std::optional<Entry> find(const QString& empId, const QString& month) {
    QSqlQuery q = connection().executeOnWriter(
        QStringLiteral("SELECT HoursWorked, HourlyRate, BasicSalary, TransportAllowance, "
                       "MedicalAllowance, GrossPay, Tax, Pension, NetPay FROM Payroll_Table "
                       "WHERE EmpID = ? AND PayMonth = ? ORDER BY rowid DESC LIMIT 1"),
        {empId, month});
    if (!q.next())
        return std::nullopt;
    Entry e;
    e.empId = empId;
    e.month = month;
    QString* fields[] = {&e.hours, &e.rate, &e.basic,   &e.transport, &e.medical,
                         &e.gross, &e.tax,  &e.pension, &e.net};
    for (int i = 0; i < 9; ++i)
        *fields[i] = q.value(i).toString();
    return e;
}

Reset resetMonth(const QString& month) {
    Reset done;
    done.result = store::atomically([&] {
        const QStringList copied =
            Schema::find(QStringLiteral("Payroll_Table"))->columnNames().mid(0, 14);
        QStringList logColumns = Schema::find(QStringLiteral("Payroll_log"))->columnNames();
        auto quoted = [](QStringList names) {
            for (QString& name : names)
                name = QLatin1Char('"') + name + QLatin1Char('"');
            return names.join(QStringLiteral(", "));
        };
        connection().execute(
            QStringLiteral("INSERT INTO Payroll_log (%1) SELECT %2, ?, ? FROM Payroll_Table "
                           "WHERE PayMonth = ? ORDER BY rowid")
                .arg(quoted(logColumns), quoted(copied)),
            {DateText::storedDate(Clock::today()), StaffLists::stored(Session::CurrentUserName),
             month});
        done.rows = connection().execute(
            QStringLiteral("DELETE FROM Payroll_Table WHERE PayMonth = ?"), {month});
        UserLog::append(QStringLiteral("Reset Payroll Records"));
    });
    if (!done.result)
        done.rows = 0;
    return done;
}

} // namespace Payroll
