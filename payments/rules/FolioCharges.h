#pragma once

#include "store/Action.h"

#include <QString>

// Charges posted to a guest's room. Each posting is one action with its user-log row; a posted
// line is never changed: a correction is a new line that takes the amount back, with a reason.
namespace FolioCharges {

inline const QString BarOrderActivity = QStringLiteral("Post Bar Order To Room");
inline const QString ChargeActivity = QStringLiteral("Post Charge To Room");
inline const QString CorrectionActivity = QStringLiteral("Correct Room Charge");

// Whether an account of this access type may post to guests' bills and see who is in the
// house: the payment screens' users, Administrator and Front Office. Every posting below
// checks it against the account as the file holds it now.
bool mayPostToRooms(const QString& accessType);

// A drinks order for a guest in the house, as the bar screen shows it: the drink, its price
// as shown and the quantity typed.
struct BarOrder {
    QString guestId;
    QString drink;
    QString shownPrice;
    QString quantity;
};

// Posts the order to the guest's room at the drink's price. Refused, writing nothing, when the
// user may not post to rooms, when no guest or drink is chosen, when the quantity is not a number
// of drinks greater than 0, when the guest is no longer in the house, or when the drink's price is
// not the one shown (Refusal::Changed). `posted` receives the line's number when done.
store::ActionResult postBarOrder(const BarOrder& order, qint64* posted = nullptr);

// Posts another charge (a description and an amount greater than 0) to a guest's room.
store::ActionResult postCharge(const QString& guestId, const QString& description,
                               const QString& amount, qint64* posted = nullptr);

// Takes a posted line of the guest's current stay back: a new line of the opposite amount
// that names the line and the reason. Refused without a reason, for a line of another guest
// or stay, for a correction, and for a line corrected before.
store::ActionResult correct(const QString& guestId, qint64 chargeId, const QString& reason,
                            qint64* posted = nullptr);

} // namespace FolioCharges
