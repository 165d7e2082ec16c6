#pragma once

#include "store/Transaction.h"

#include <QString>

// The hotel's own details, kept in the Company_Table row.
namespace Company {

struct Details {
    QString name;
    QString address;
    QString phone;
    QString email;
    QString website;
};

// The details of the company row (the current row of rsCompany), or empty texts when the
// table holds no row.
Details current();

// Stores the five details exactly as given, with today's date as the date of change, in the
// company row; makes the row when the table has none.
store::WriteResult save(const Details& details);

} // namespace Company
