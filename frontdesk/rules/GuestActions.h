#pragma once

#include "frontdesk/rules/GuestIds.h"
#include "frontdesk/rules/GuestRecord.h"
#include "payments/rules/OpenBalances.h"
#include "store/Action.h"

#include <QString>

#include <variant>

// The writing actions of the front desk on guests. Each runs as one transaction, its
// user-log row included, reads again inside it every row it depends on, and returns done or
// why nothing was written. A refusal's `field` names the box at fault, by its control name.
namespace GuestActions {

inline const QString CheckInActivity = QStringLiteral("Add Guest Record");
inline const QString ReservationActivity = QStringLiteral("Add Guest Record(Reservation)");
inline const QString CheckOutActivity = QStringLiteral("Check Out");

inline constexpr const char* IncompleteEntryText =
    QT_TRANSLATE_NOOP("GuestActions", "Fill The Complete Information");
inline constexpr const char* NoRoomTypeText = QT_TRANSLATE_NOOP("GuestActions", "Select Room Type");
inline constexpr const char* NoRoomNumberText =
    QT_TRANSLATE_NOOP("GuestActions", "Select Room No.");
inline constexpr const char* RoomChoiceIncompleteText =
    QT_TRANSLATE_NOOP("GuestActions", "Select Room Type & Room No");

// The captions of the advance box, which name it in a refusal.
inline constexpr const char* CheckInAdvanceCaption =
    QT_TRANSLATE_NOOP("GuestActions", "Advance(If Any)");
inline constexpr const char* ReservationAdvanceCaption =
    QT_TRANSLATE_NOOP("GuestActions", "50% Advance");
inline constexpr const char* EditAdvanceCaption = QT_TRANSLATE_NOOP("GuestActions", "Advance");

// How an advance may be typed: an amount of money, not negative, in cents at most.
const Money::Options& advanceOptions();

// Check-in or reservation of `guest` (its guestId is ignored): the guest gets ids.current()
// and the room; writes the Payment_Table, Payment_log and CheckIn_Table rows, takes the room
// from its free-room table and logs the action. Refusals, in this order: an empty entry box
// (the nine boxes and the advance), an advance that is not an amount, no room type, no room
// number, the ID on show taken meanwhile (ids moves on to the next free one), the room no
// longer free. The advance is stored in the file's form. When done, ids shows the next
// guest's ID. The guest is due to leave on the morning of `departure` (kept in
// StayDepartures); an invalid date: after one night.
store::ActionResult admit(GuestIds::Sequence& ids, GuestIds::Series series,
                          const GuestRecord& guest, const QDate& departure = {});

// A guest's record as the editing screen read it and as it was edited, and the room chosen to
// move to (no type, or "None", for none).
struct GuestChange {
    GuestRecord shown;  // as the screen read it; guestId names the guest
    GuestRecord edited; // the boxes; the room fields are ignored (the room is the one held now)
    QString newRoomType;
    QString newRoomNo;
    // On a move: whether the guest takes the new room type's rate instead of the rate agreed.
    bool takeNewRoomRate = false;
};
inline const QString NoRoomChange = QStringLiteral("None");

// Rewrites every CheckIn_Table row of the guest; a move also takes the new room and frees the
// room the guest holds. Refusals: a room type without a room number, an advance changed to
// a text that is not an amount, a check-in date changed to a text that is not a date or to a
// day after today, the guest no longer in the house, the record changed since the screen read
// it (another move, another edit), the new room no longer free.
// What touches money never rewrites the stay's ledger: a move posts the nights so far at the
// room the guest leaves first (and sets the agreed rate to the new room type's when asked,
// quoting the nights quoted from tonight on again by the new type's rate plan); a
// changed advance files a correcting entry and a payment-log row for the difference; a later
// check-in date takes back the nights posted before it. Each with a user-log row naming the
// guest, the old and the new value.
store::ActionResult update(const GuestChange& change);

// The question the editing screen asks before it files a change of the advance or of the
// check-in date of a guest in the house; empty when the change touches neither.
QString moneyChangeQuestion(const GuestChange& change);
// The question the editing screen asks on a move: keep the agreed rate (Yes) or take the new
// room type's rate (No); empty when there is nothing to choose (no move, the same rate, or a
// stay that cannot be read).
QString moveRateQuestion(const GuestChange& change);

// A check-out as the screen asks for it: the stay it showed (and the clerk confirmed), and
// the date and time the screen was opened.
struct CheckOutRequest {
    Stay shown;
    QString checkOutDate;
    QString checkOutTime;
    // What becomes of an amount still owed or in credit; a stay with either leaves only so.
    OpenBalances::Settlement settlement = {};
};

// Files the stay in CheckOut_Table as the file holds it now (record, room, bill, paid and
// balance of the folio up to the check-out date), frees the room the guest holds now, deletes
// the guest's first CheckIn_Table row, issues the stay's invoice, settles what is still owed or
// in credit as the request chooses (OpenBalances::settleStay) and logs the action. Refused,
// writing nothing, when the guest has left the house, when the stay the file holds is not
// the one the screen showed (a move, a payment, a charge, an edit), or when a balance remains
// and the request chose nothing for it. `invoice` receives the
// invoice's number when done.
store::ActionResult checkOut(const CheckOutRequest& request, qint64* invoice = nullptr);

// Why a stay the screen showed cannot be acted on as it stands: the message for a stay the
// file holds differently now ("Guest GUID7-104-2009 was moved to Double Room 12 since this
// screen showed the stay; ..."), or for a guest no longer in the house.
QString changedText(const Stay& shown, const Stay& now);
QString goneText(const QString& guestId, bool checkedOut);

} // namespace GuestActions
