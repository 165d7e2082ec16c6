/*
 * Keeps the staff records: it offers free numbers, checks the enrolment form, and adds, corrects
 * and removes rows of PresentEmp_Table. An Employee travels as twelve texts in table order;
 * columns() and fieldsOf() convert between fields and positions, so the SQL column lists and the
 * captions depend on that order. add, update and remove run inside store::runAction, read the file
 * again there, and return a refusal before their first write. numbers and lastMatch instead walk a
 * snapshot passed by the caller and move its cursor.
 */
#include "staff/rules/Employees.h"

#include "staff/rules/StaffLists.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <iterator>

namespace Employees {

namespace {

using store::ActionResult;
using store::Refusal;

// PresentEmp_Table's columns; an Employee's fields follow their order.
constexpr int ColumnCount = Columns::at(Columns::PresentEmp::Count);

// The texts by column position, the counterpart of fieldsOf. changedFields pairs them with
// captions, and update skips position 0 as the key, so an entry moved here would shift values into
// other columns.
QStringList columns(const Employee& e)
{
    return {e.empId, e.name, e.address,   e.city,        e.state,      e.pin,
            e.phone, e.doj,  e.education, e.designation, e.department, e.exp};
}

// Points into `e`, so the pointer lasts as long as that object. `column` must lie in 0 to
// ColumnCount - 1, as the array access is unchecked.
QString* fieldsOf(Employee& e, int column)
{
    QString* fields[] = {&e.empId, &e.name, &e.address,   &e.city,        &e.state,      &e.pin,
                         &e.phone, &e.doj,  &e.education, &e.designation, &e.department, &e.exp};
    // Catches a field added or dropped, but not two fields swapped; the order has to be kept by
    // hand.
    static_assert(std::size(fields) == ColumnCount);
    return fields[column];
}

// The employee from twelve columns of a query, starting at `first`.
Employee fromQuery(const QSqlQuery& q, int first = 0)
{
    Employee e;
    for (int column = 0; column < ColumnCount; ++column)
        *fieldsOf(e, column) = q.value(first + column).toString();
    return e;
}

// The trailing space matters: rowNow appends its ORDER BY clause straight after it. The columns
// are named in field order because fromQuery reads them by position.
const QString SelectEmployee =
    QStringLiteral("SELECT EmpID, Name, Address, City, State, Pin, Phone, DOJ, Education, "
                   "Designation, Department, Exp FROM PresentEmp_Table WHERE EmpID = ? ");

// The employee's row as the file holds it now: the first (`first`) or the last in table order.
std::optional<Employee> rowNow(const QString& empId, bool first)
{
    // If rows 4 and 9 carry the same number, `first` gives row 4 and otherwise the result is row
    // 9.
    QSqlQuery q =
        store::readNow(SelectEmployee + (first ? QStringLiteral("ORDER BY rowid LIMIT 1")
                                               : QStringLiteral("ORDER BY rowid DESC LIMIT 1")),
                       {empId});
    if (!q.next())
        return std::nullopt;
    return fromQuery(q);
}

// The captions of the fields whose texts differ, as the screens label them.
QStringList changedFields(const Employee& before, const Employee& now)
{
    // QT_TRANSLATE_NOOP only marks the captions for translation; the lookup happens below at run
    // time. The position in the array is the column number.
    static const char* const captions[ColumnCount] = {
        QT_TRANSLATE_NOOP("Employees", "Employee No."),
        QT_TRANSLATE_NOOP("Employees", "Name"),
        QT_TRANSLATE_NOOP("Employees", "Address"),
        QT_TRANSLATE_NOOP("Employees", "City"),
        QT_TRANSLATE_NOOP("Employees", "State"),
        QT_TRANSLATE_NOOP("Employees", "Pin Code"),
        QT_TRANSLATE_NOOP("Employees", "Phone/Mobile"),
        QT_TRANSLATE_NOOP("Employees", "Date Of Joining"),
        QT_TRANSLATE_NOOP("Employees", "Edu. Qualification"),
        QT_TRANSLATE_NOOP("Employees", "Appointed As"),
        QT_TRANSLATE_NOOP("Employees", "Department"),
        QT_TRANSLATE_NOOP("Employees", "Experience Summary")};
    const QStringList a = columns(before);
    const QStringList b = columns(now);
    QStringList changed;
    for (int column = 0; column < ColumnCount; ++column) {
        if (a[column] != b[column])
            changed << QCoreApplication::translate("Employees", captions[column]);
    }
    return changed;
}

// Runs an INSERT of text values, each stored as a text (an empty one as an empty text).
void insertTexts(const QString& sql, const QStringList& texts)
{
    QVariantList values;
    for (const QString& text : texts)
        values << StaffLists::stored(text);
    Database::cnHotel->execute(sql, values);
}

ActionResult gone(const QString& empId)
{
    return ActionResult::refused(
        Refusal::NotFound,
        QCoreApplication::translate(
            "Employees", "Employee %1 is no longer on the staff list: the record was removed since "
                         "this screen showed it. Nothing was filed.")
            .arg(empId));
}

} // namespace

// Reads by position, so the snapshot must hold the table's columns in their own order. The cursor
// stays where it is.
Employee Employee::fromRow(const store::Recordset& row)
{
    Employee e;
    for (int column = 0; column < ColumnCount; ++column)
        *fieldsOf(e, column) = row.text(column);
    return e;
}

QString numberText(int month, int sequence)
{
    return QStringLiteral("EmpID%1-%2").arg(month).arg(sequence);
}

bool numberInUse(const QString& number)
{
    // The number is bound once for each of the four tables. Removed employees and payroll rows
    // count too, since a reused number would attach their records to a new person. The OR yields 1
    // or 0.
    return store::numberNow(
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM PresentEmp_Table WHERE EmpID = ?)"
                              " OR EXISTS (SELECT 1 FROM DeletedEmp_Table WHERE EmpID = ?)"
                              " OR EXISTS (SELECT 1 FROM Payroll_Table WHERE EmpID = ?)"
                              " OR EXISTS (SELECT 1 FROM Payroll_log WHERE EmpID = ?)"),
               {number, number, number, number}) != 0;
}

QString nextNumber(int month)
{
    // Counting gives a starting guess, not a free number: with 3 employees in month 7 the first
    // try is EmpID7-103, and if that is in use EmpID7-104 follows. Nothing is reserved, so add
    // checks the number again.
    qint64 sequence =
        100 + store::numberNow(QStringLiteral("SELECT count(*) FROM PresentEmp_Table"));
    while (numberInUse(numberText(month, int(sequence))))
        ++sequence;
    return numberText(month, int(sequence));
}

ActionResult checkEnrolment(const Employee& e)
{
    // The first empty box in the screen's reading order is named, so that the clerk is taken
    // to it.
    const std::pair<const QString*, const char*> required[] = {
        {&e.name, "txtemployeename"},
        {&e.address, "txtaddress"},
        {&e.city, "txtcity"},
        {&e.state, "txtstate"},
        {&e.pin, "txtpin"},
        {&e.phone, "txtphone"},
        {&e.education, "txteduqualification"},
        {&e.exp, "txtExp"}};
    // The pairs hold pointers to the fields of `e`, which outlives the loop. The box name goes
    // back as the refusal's field.
    for (const auto& [text, box] : required) {
        if (text->isEmpty())
            return ActionResult::refused(
                Refusal::MissingInput,
                QCoreApplication::translate("Employees", "Fill Complete Information"),
                QString::fromLatin1(box));
    }
    if (e.department.isEmpty())
        return ActionResult::refused(
            Refusal::MissingInput,
            QCoreApplication::translate("Employees", "Select the department"),
            QStringLiteral("cboDepartment"));
    return {};
}

ActionResult add(const Employee& employee)
{
    if (const ActionResult form = checkEnrolment(employee); !form.done())
        return form;
    return store::runAction([&] {
        if (numberInUse(employee.empId))
            return ActionResult::refused(
                Refusal::Taken,
                QCoreApplication::translate(
                    "Employees", "The employee number %1 was given to another employee since this "
                                 "screen offered it. Nothing was filed; the screen now offers the "
                                 "next free number.")
                    .arg(employee.empId));
        // Column names, placeholders and columns() each give twelve entries in the same order.
        insertTexts(QStringLiteral("INSERT INTO PresentEmp_Table (EmpID, Name, Address, City, "
                                   "State, Pin, Phone, DOJ, Education, Designation, Department, "
                                   "Exp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    columns(employee));
        return ActionResult{};
    });
}

QStringList numbersNow()
{
    QStringList list;
    QSqlQuery q =
        store::readNow(QStringLiteral("SELECT EmpID FROM PresentEmp_Table ORDER BY rowid"));
    while (q.next())
        list << q.value(0).toString();
    return list;
}

std::optional<Employee> current(const QString& empId)
{
    return rowNow(empId, false);
}

ActionResult update(const Employee& shown, const Employee& edited)
{
    return store::runAction([&] {
        const std::optional<Employee> now = rowNow(edited.empId, false);
        if (!now)
            return gone(edited.empId);
        // The whole record is compared, so a change to a field the user left alone refuses the
        // update too. Without this the UPDATE, which writes eleven columns, would overwrite the
        // other user's texts.
        if (*now != shown)
            return ActionResult::refused(
                Refusal::Changed,
                QCoreApplication::translate(
                    "Employees", "Another user changed the record of employee %1 since this "
                                 "screen showed it (%2). The screen now shows the current record. "
                                 "Nothing was filed.")
                    .arg(edited.empId, changedFields(shown, *now).join(QStringLiteral(", "))));
        QVariantList values;
        const QStringList all = columns(edited);
        // Column 0 is the key and is not rewritten; it is bound last for the WHERE clause, giving
        // 11 + 1 values for 12 placeholders.
        for (int column = 1; column < all.size(); ++column)
            values << StaffLists::stored(all[column]);
        values << edited.empId;
        Database::cnHotel->execute(
            QStringLiteral("UPDATE PresentEmp_Table SET Name = ?, Address = ?, City = ?, "
                           "State = ?, Pin = ?, Phone = ?, DOJ = ?, Education = ?, "
                           "Designation = ?, Department = ?, Exp = ? WHERE EmpID = ?"),
            values);
        return ActionResult{};
    });
}

ActionResult remove(const QString& empId, const QString& removalDate)
{
    return store::runAction([&] {
        // The first row of the number goes, as the file holds it now.
        QSqlQuery q = store::readNow(
            QStringLiteral("SELECT rowid, EmpID, Name, Address, City, State, Pin, Phone, DOJ, "
                           "Education, Designation, Department, Exp FROM PresentEmp_Table "
                           "WHERE EmpID = ? ORDER BY rowid LIMIT 1"),
            {empId});
        if (!q.next())
            return gone(empId);
        // The rowid comes first in this query, so the employee's columns start at 1.
        const qint64 rowid = q.value(0).toLongLong();
        const Employee e = fromQuery(q, 1);
        // The removal record keeps the date of joining after the experience summary.
        const QStringList filed = {e.empId, e.name,  e.address,   e.city,        e.state,
                                   e.pin,   e.phone, e.education, e.designation, e.department,
                                   e.exp,   e.doj,   removalDate};
        // The copy is filed before the delete, both within one action. The thirteen texts follow
        // the column list here, not the order of columns().
        insertTexts(QStringLiteral("INSERT INTO DeletedEmp_Table (EmpID, Name, Address, City, "
                                   "State, Pin, Phone, Education, Designation, Department, Exp, "
                                   "DOJ, DOL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    filed);
        // Deleting by rowid takes just the row that was copied; other rows with the same number
        // stay.
        Database::cnHotel->execute(QStringLiteral("DELETE FROM PresentEmp_Table WHERE rowid = ?"),
                                   {rowid});
        return ActionResult{};
    });
}

QStringList numbers(store::Recordset& snapshot)
{
    QStringList list;
    for (snapshot.moveFirst(); !snapshot.eof(); snapshot.moveNext())
        list << snapshot.text(Columns::at(Columns::PresentEmp::EmpID));
    return list;
}

std::optional<Employee> lastMatch(store::Recordset& snapshot, Columns::PresentEmp column,
                                  const QString& value)
{
    std::optional<Employee> found;
    // There is no early exit: a later match replaces an earlier one, just as current() takes the
    // last row. With no match the result is empty, and the cursor ends past the last row.
    for (snapshot.moveFirst(); !snapshot.eof(); snapshot.moveNext()) {
        if (snapshot.text(Columns::at(column)) == value)
            found = Employee::fromRow(snapshot);
    }
    return found;
}

} // namespace Employees
