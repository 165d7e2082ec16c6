#pragma once

#include "frontdesk/rules/ActionResult.h"
#include "frontdesk/rules/RoomTypes.h"

#include <QString>

// The nightly rate of each room type: the first Rate_Table row, one column per type.
namespace Rates {

inline const QString ChangeActivity = QStringLiteral("Change Hotel Rate");
inline const QString EmptyRateText =
    QStringLiteral("Type the new rate before pressing Change. The rate stays as it is.");

// The type's rate as stored in the first row of rsRate; empty when there is no row.
QString rate(const RoomTypes::RoomType& type);
// The same after re-reading rsRate from the file.
QString latestRate(const RoomTypes::RoomType& type);

// Sets the type's column of every Rate_Table row to `newRate` (a digit string, stored as
// typed) and logs the change, in one transaction. Refused when `newRate` is empty or the
// table holds no row.
Frontdesk::ActionResult change(const RoomTypes::RoomType& type, const QString& newRate);

} // namespace Rates
