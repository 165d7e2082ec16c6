#include "staff/rules/Employees.h"

#include "staff/rules/StaffLists.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/StoreError.h"

namespace Employees {

namespace {

store::Connection& connection() {
    if (!Database::cnHotel)
        Database::OpenDatabase();
    return *Database::cnHotel;
}

QStringList columns(const Employee& e) {
    return {e.empId, e.name, e.address,   e.city,        e.state,      e.pin,
            e.phone, e.doj,  e.education, e.designation, e.department, e.exp};
}

} // namespace

Employee Employee::fromRow(const store::Recordset& row) {
    Employee e;
    QString* fields[] = {&e.empId, &e.name, &e.address,   &e.city,        &e.state,      &e.pin,
                         &e.phone, &e.doj,  &e.education, &e.designation, &e.department, &e.exp};
    for (int column = 0; column < 12; ++column)
        *fields[column] = row.text(column);
    return e;
}

QString numberText(int month, int sequence) {
    return QStringLiteral("EmpID%1-%2").arg(month).arg(sequence);
}

bool numberInUse(const QString& number) {
    QSqlQuery q = connection().executeOnWriter(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM PresentEmp_Table WHERE EmpID = ?)"
                       " OR EXISTS (SELECT 1 FROM DeletedEmp_Table WHERE EmpID = ?)"
                       " OR EXISTS (SELECT 1 FROM Payroll_Table WHERE EmpID = ?)"
                       " OR EXISTS (SELECT 1 FROM Payroll_log WHERE EmpID = ?)"),
        {number, number, number, number});
    return q.next() && q.value(0).toInt() != 0;
}

QString nextNumber(int month, int employeeCount) {
    int sequence = 100 + employeeCount;
    while (numberInUse(numberText(month, sequence)))
        ++sequence;
    return numberText(month, sequence);
}

Refusal checkEnrolment(const Employee& e) {
    for (const QString* required :
         {&e.exp, &e.education, &e.phone, &e.pin, &e.state, &e.city, &e.address, &e.name}) {
        if (required->isEmpty())
            return Refusal::Incomplete;
    }
    if (e.department.isEmpty())
        return Refusal::NoDepartment;
    return Refusal::None;
}

store::WriteResult add(const Employee& employee) {
    return store::atomically([&] {
        if (numberInUse(employee.empId))
            throw store::StoreError(
                connection().file(),
                QStringLiteral("The employee number %1 is already in use.").arg(employee.empId));
        store::Recordset& rs = *Database::rsEmployee1;
        rs.addNew();
        const QStringList values = columns(employee);
        for (int column = 0; column < values.size(); ++column)
            rs.setValue(column, StaffLists::stored(values[column]));
        rs.update();
    });
}

Update update(const Employee& e) {
    Update done;
    done.result = store::atomically([&] {
        QVariantList values;
        const QStringList all = columns(e);
        for (int column = 1; column < all.size(); ++column)
            values << StaffLists::stored(all[column]);
        values << e.empId;
        done.rows = connection().execute(
            QStringLiteral("UPDATE PresentEmp_Table SET Name = ?, Address = ?, City = ?, "
                           "State = ?, Pin = ?, Phone = ?, DOJ = ?, Education = ?, "
                           "Designation = ?, Department = ?, Exp = ? WHERE EmpID = ?"),
            values);
    });
    if (!done.result)
        done.rows = 0;
    return done;
}

Removal remove(const QString& empId, const QString& removalDate) {
    Removal done;
    done.result = store::atomically([&] {
        store::Recordset& present = *Database::rsEmployee2;
        for (present.moveFirst(); !present.eof(); present.moveNext()) {
            if (present.text(0) != empId)
                continue;
            const Employee e = Employee::fromRow(present);
            // The removal record keeps the date of joining after the experience summary.
            const QStringList filed = {e.empId, e.name,  e.address,   e.city,        e.state,
                                       e.pin,   e.phone, e.education, e.designation, e.department,
                                       e.exp,   e.doj,   removalDate};
            store::Recordset& deleted = *Database::rsDeletedEmp;
            deleted.addNew();
            for (int column = 0; column < filed.size(); ++column)
                deleted.setValue(column, StaffLists::stored(filed[column]));
            deleted.update();
            present.deleteCurrent();
            done.found = true;
            return;
        }
    });
    if (!done.result)
        done.found = false;
    return done;
}

QStringList numbers(store::Recordset& snapshot) {
    QStringList list;
    for (snapshot.moveFirst(); !snapshot.eof(); snapshot.moveNext())
        list << snapshot.text(0);
    return list;
}

std::optional<Employee> lastMatch(store::Recordset& snapshot, int column, const QString& value) {
    std::optional<Employee> found;
    for (snapshot.moveFirst(); !snapshot.eof(); snapshot.moveNext()) {
        if (snapshot.text(column) == value)
            found = Employee::fromRow(snapshot);
    }
    return found;
}

} // namespace Employees
