#pragma once

#include "store/Action.h"

#include <QString>

// Whether the hotel takes more stays of a room type for a night than it has rooms of the type
// (counting on cancellations), after asking. Off unless an Administrator switches it on.
namespace Overbooking {

// The HotelSettings entry: "Yes" allows it.
inline const QString SettingName = QStringLiteral("AllowOverbooking");
inline const QString AllowedActivity = QStringLiteral("Over-booking allowed");
inline const QString NotAllowedActivity = QStringLiteral("Over-booking not allowed");

// As the file holds it now.
bool allowed();
// An Administrator's action, logged.
store::ActionResult setAllowed(bool allow);

} // namespace Overbooking
