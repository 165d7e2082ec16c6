#pragma once

#include <QString>
#include <QHash>
#include <QStringList>

// Finding employees by name. Each search reads through a connection of its own, opened for
// the search and closed after it, and leaves the shared snapshots alone. Store failures
// throw store::StoreError.
namespace EmployeeSearch {

// Names of the employees whose name begins with `prefix`, letter case ignored, in table
// order. The text is matched literally: quotes, "%" and "_" are ordinary characters.
QStringList namesBeginningWith(const QString& prefix);

// The name of every employee, in table order.
QStringList allNames();

// Each present employee by number, shown as "number – name", for the lists that pick an
// employee by number.
QHash<QString, QString> pickerLines();

} // namespace EmployeeSearch
