#pragma once

#include "frontdesk/rules/ActionResult.h"
#include "frontdesk/rules/GuestIds.h"
#include "frontdesk/rules/GuestRecord.h"

#include <QString>

// The writing actions of the front desk on guests. Each runs as one transaction, its
// user-log row included, and returns done or why nothing was written.
namespace GuestActions {

inline const QString CheckInActivity = QStringLiteral("Add Guest Record");
inline const QString ReservationActivity = QStringLiteral("Add Guest Record(Reservation)");
inline const QString CheckOutActivity = QStringLiteral("Check Out");

inline const QString IncompleteEntryText = QStringLiteral("Fill The Complete Information");
inline const QString NoRoomTypeText = QStringLiteral("Select Room Type");
inline const QString NoRoomNumberText = QStringLiteral("Select Room No.");
inline const QString RoomChoiceIncompleteText = QStringLiteral("Select Room Type & Room No");

// Check-in or reservation of `guest` (its guestId is ignored): the guest gets ids.current()
// and the room; writes the Payment_Table, Payment_log and CheckIn_Table rows, takes the room
// from its free-room table and logs the action. Refusals, in this order: an empty entry box
// (the nine boxes and the advance), no room type, no room number, the ID on show taken
// meanwhile (ids moves on to the next free one), the room no longer free. When done, ids
// shows the next guest's ID.
Frontdesk::ActionResult admit(GuestIds::Sequence& ids, GuestIds::Series series,
                              const GuestRecord& guest);

// A guest's record as edited, and the room chosen to move to (no type, or "None", for none).
struct GuestChange {
    GuestRecord edited; // guestId names the guest; roomType and roomNo are the present room
    QString newRoomType;
    QString newRoomNo;
};
inline const QString NoRoomChange = QStringLiteral("None");

// Rewrites every CheckIn_Table row of the guest; a move also takes the new room and frees the
// old one. Refusals: a room type without a room number, the guest no longer in the house, the
// new room no longer free.
Frontdesk::ActionResult update(const GuestChange& change);

// A stay as filed at check-out.
struct CheckOutRecord {
    QString checkOutDate;
    QString checkOutTime;
    GuestRecord guest;
    QString previousPayment;
    QString balance;
    QString totalBill;
};

// Files the stay in CheckOut_Table, frees the room, deletes the guest's first CheckIn_Table
// row (through rsCheckIn2) and logs the action. Refused when the guest is no longer in the
// house.
Frontdesk::ActionResult checkOut(const CheckOutRecord& stay);

} // namespace GuestActions
