#pragma once

#include "store/Action.h"

#include <QString>

#include <optional>

// What a Front Office account may do with a guest's money beyond taking payments: give
// discounts (and complimentary nights) and refund money. The Administrator always may, and
// gives these rights to Front Office, for every desk, in the hotel's settings.
namespace CashierRights {

enum class Right { Discount, Refund };

// The names the rights are kept under in the hotel's settings ("yes" or "no").
inline const QString FrontOfficeMayDiscount = QStringLiteral("Rights.FrontOfficeMayDiscount");
inline const QString FrontOfficeMayRefund = QStringLiteral("Rights.FrontOfficeMayRefund");

inline const QString RightsActivity = QStringLiteral("Change Front Office Rights");

// The access type of the account as Password_Table holds it now (the later row when the name
// is there twice); empty for a name with no account.
QString accessTypeNow(const QString& userName);

// Whether Front Office has the right, as the settings hold it now.
bool frontOfficeHas(Right right);

// Inside the running action: none when the signed-in user may use the right now (their
// account is an Administrator's, or a Front Office account while Front Office has the right);
// otherwise the refusal that says so.
std::optional<store::ActionResult> refusalUnlessAllowed(Right right);

// Gives or takes the rights (one action with its user-log row). Refused unless the signed-in
// user's account is an Administrator's now.
store::ActionResult setFrontOfficeRights(bool mayDiscount, bool mayRefund);

} // namespace CashierRights
