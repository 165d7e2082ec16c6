#pragma once

#include "store/Action.h"
#include "store/Columns.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace store {
class Recordset;
}

// Employee records: numbers, enrolment, correction and removal.
//
// Every writing action runs as one store action: it reads the employee again inside its
// transaction and files what the file holds at that moment, or refuses (writing nothing) with
// a message that names what changed since the screen read it.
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
    bool operator==(const Employee&) const = default;
};

// The longest postal code the screens accept.
inline constexpr int PinLength = 6;

// "EmpID" + month + "-" + sequence, as EmpID7-103.
QString numberText(int month, int sequence);

// Whether the number names a row of PresentEmp_Table, DeletedEmp_Table, Payroll_Table or
// Payroll_log as the file holds them now.
bool numberInUse(const QString& number);

// The number to offer: the sequence is 100 plus the number of employees the file holds now,
// moved on to the next sequence number that no employee, removed employee or payroll row
// carries.
QString nextNumber(int month);

// The enrolment form's own checks, in the order the screen makes them: a required box left
// empty ("Fill Complete Information", field txtemployeename, where the screen puts the
// focus), then no department ("Select the department", field cboDepartment).
store::ActionResult checkEnrolment(const Employee& employee);

// Adds the employee. Refused, writing nothing, when the form is incomplete or when the
// number was taken since the screen offered it.
store::ActionResult add(const Employee& employee);

// The employee numbers as the file holds them now, in table order.
QStringList numbersNow();
// The last row of the employee as the file holds it now (the one the screens show).
std::optional<Employee> current(const QString& empId);

// Rewrites columns 1 to 11 of the rows of edited.empId with the edited texts, provided the
// employee's record still reads as `shown` (what the screen showed when the user began).
// Refused (nothing written) when the employee is gone, or when another user changed the
// record meanwhile; the message names the changed fields.
store::ActionResult update(const Employee& shown, const Employee& edited);

// Files the first row of empId, as the file holds it now, in DeletedEmp_Table with the
// removal date text, and removes it. Refused when no such employee is left.
store::ActionResult remove(const QString& empId, const QString& removalDate);

// The employee numbers of a snapshot, in its order.
QStringList numbers(store::Recordset& snapshot);
// The last row of the snapshot whose column `column` equals `value`.
std::optional<Employee> lastMatch(store::Recordset& snapshot, Columns::PresentEmp column,
                                  const QString& value);

} // namespace Employees
