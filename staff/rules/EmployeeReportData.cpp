/*
 * Reads PresentEmp_Table for the employee report, whole or for one number, and turns a cursor into
 * rows keyed by column name. Both queries hand their connection to the recordset, which rows()
 * then walks.
 */
#include "staff/rules/EmployeeReportData.h"

#include "store/Location.h"
#include "store/Connection.h"
#include "store/Recordset.h"

namespace EmployeeReportData {

QList<Row> allEmployees()
{
    auto own = store::Connection::open(store::hotelLocation());
    auto cursor = store::Recordset::openQuery(
        own, QStringLiteral("SELECT * FROM PresentEmp_Table ORDER BY rowid"));
    return rows(*cursor);
}

std::shared_ptr<store::Recordset> employeeCursor(std::shared_ptr<store::Connection> own,
                                                 const QString& empId)
{
    return store::Recordset::openQuery(
        std::move(own),
        QStringLiteral("SELECT * FROM PresentEmp_Table WHERE EmpID = ? ORDER BY rowid"), {empId});
}

QList<Row> rows(store::Recordset& cursor)
{
    QList<Row> all;
    // The walk begins with moveFirst, so a cursor that was already moved still gives its rows from
    // the top.
    for (cursor.moveFirst(); !cursor.eof(); cursor.moveNext()) {
        Row row;
        for (int column = 0; column < cursor.fieldCount(); ++column)
            row.insert(cursor.fieldName(column), cursor.text(column));
        all << row;
    }
    return all;
}

} // namespace EmployeeReportData
