#pragma once

#include <QString>
#include <QStringList>

// The fixed lists of the staff screens.
namespace StaffLists {

// The seven departments, in the order the enrolment screen offers them.
const QStringList& departments();

// "January" to "December": the payroll period, stored as the month's name.
const QStringList& months();

// An empty text that the engine stores as an empty text, not as a missing value.
QString stored(const QString& text);

} // namespace StaffLists
