#pragma once

#include "store/Transaction.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace store {
class Recordset;
}

// Employee records: numbers, enrolment, correction and removal.
namespace Employees {

// One PresentEmp_Table row, its twelve columns in table order.
struct Employee {
    QString empId;
    QString name;
    QString address;
    QString city;
    QString state;
    QString pin;
    QString phone;
    QString doj;
    QString education;
    QString designation;
    QString department;
    QString exp;

    // The current row of a PresentEmp_Table snapshot.
    static Employee fromRow(const store::Recordset& row);
};

// The longest postal code the screens accept.
inline constexpr int PinLength = 6;

// "EmpID" + month + "-" + sequence, as EmpID7-103.
QString numberText(int month, int sequence);

// Whether the number names a row of PresentEmp_Table, DeletedEmp_Table, Payroll_Table or
// Payroll_log as the file holds them now.
bool numberInUse(const QString& number);

// The number to offer: the sequence is 100 plus the number of employees, moved on to the next
// sequence number that no employee, removed employee or payroll row carries.
QString nextNumber(int month, int employeeCount);

// Why an enrolment is refused, in the order the checks are made.
enum class Refusal {
    None,
    Incomplete,   // a required box is empty
    NoDepartment, // no department chosen
};
Refusal checkEnrolment(const Employee& employee);

// Adds the employee through rsEmployee1 as one transaction. Refused, writing nothing, when
// the number is already in use.
store::WriteResult add(const Employee& employee);

// Rewrites columns 1 to 11 of the rows of employee.empId; `rows` is how many were changed.
struct Update {
    store::WriteResult result;
    int rows = 0;
};
Update update(const Employee& employee);

// Files the first row of empId found in rsEmployee2 in DeletedEmp_Table, with the removal
// date text, and removes it, as one transaction. `found` is false (nothing written) when the
// snapshot holds no such row.
struct Removal {
    store::WriteResult result;
    bool found = false;
};
Removal remove(const QString& empId, const QString& removalDate);

// The employee numbers of a snapshot, in its order.
QStringList numbers(store::Recordset& snapshot);
// The last row of the snapshot whose column `column` equals `value`.
std::optional<Employee> lastMatch(store::Recordset& snapshot, int column, const QString& value);

} // namespace Employees
