#pragma once

#include "bookings/rules/Housekeeping.h"
#include "store/Action.h"

// What a clerk does about a room's cleaning status.
namespace CleaningActions {

// Sets the room's status: one action with its user-log row. Refused when the room is not a
// room of the hotel, or when the file no longer holds `seen` (another desk changed it).
store::ActionResult mark(const QString& roomType, const QString& roomNo,
                         Housekeeping::Cleaning status, Housekeeping::Cleaning seen);

// The user-log activity of mark().
QString activity(Housekeeping::Cleaning status);

} // namespace CleaningActions
