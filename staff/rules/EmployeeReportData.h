#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace store {
class Connection;
class Recordset;
} // namespace store

// The rows the employee report prints: every column of PresentEmp_Table by its name.
namespace EmployeeReportData {

using Row = QHash<QString, QString>;

// Every employee, each once, in table order, read through a connection of its own.
QList<Row> allEmployees();

// A cursor on `own` over the employees whose number is `empId` (bound as a parameter).
std::shared_ptr<store::Recordset> employeeCursor(std::shared_ptr<store::Connection> own,
                                                 const QString& empId);

// The rows of a cursor, from its first.
QList<Row> rows(store::Recordset& cursor);

} // namespace EmployeeReportData
