/*
 * Decides whether the signed-in user may give discounts or refund money, and lets an Administrator
 * switch these two rights for Front Office. refusalUnlessAllowed looks the account's type up anew,
 * and only for a Front Office account goes on to the setting. setFrontOfficeRights writes the same
 * two settings that frontOfficeHas reads.
 */
#include "payments/rules/CashierRights.h"

#include "core/Session.h"
#include "store/HotelSettings.h"
#include "store/SessionRights.h"
#include "store/UserLog.h"

#include <QCoreApplication>

namespace CashierRights {

namespace {

using store::ActionResult;
using store::Refusal;

const QString Yes = QStringLiteral("yes");
const QString No = QStringLiteral("no");

const QString& settingOf(Right right)
{
    return right == Right::Discount ? FrontOfficeMayDiscount : FrontOfficeMayRefund;
}

// Fills %2 of the refusal, so it has to read on from "may not", as in "may not refund money".
QString whatOf(Right right)
{
    return right == Right::Discount
               ? QCoreApplication::translate("CashierRights", "give discounts or complimentary "
                                                              "nights")
               : QCoreApplication::translate("CashierRights", "refund money");
}

} // namespace

QString accessTypeNow(const QString& userName)
{
    return SessionRights::accessTypeOf(userName);
}

bool frontOfficeHas(Right right)
{
    // Only the exact text "yes" grants the right; "Yes" or "1" would count as no.
    return HotelSettings::value(settingOf(right), No) == Yes;
}

std::optional<ActionResult> refusalUnlessAllowed(Right right)
{
    const QString access = accessTypeNow(Session::CurrentUserName);
    // Any other access type is refused even while the setting is "yes", and so is the empty one of
    // a missing account.
    if (access == Session::Administrator ||
        (access == Session::FrontOffice && frontOfficeHas(right)))
        return std::nullopt;
    return ActionResult::refused(
        Refusal::NotAllowed,
        QCoreApplication::translate("CashierRights",
                                    "User %1 may not %2: the Administrator gives Front Office "
                                    "this right. Nothing was saved.")
            .arg(Session::CurrentUserName, whatOf(right)));
}

ActionResult setFrontOfficeRights(bool mayDiscount, bool mayRefund)
{
    return store::runAction([&]() -> ActionResult {
        if (accessTypeNow(Session::CurrentUserName) != Session::Administrator)
            return ActionResult::refused(
                Refusal::NotAllowed,
                QCoreApplication::translate("CashierRights",
                                            "Only an Administrator gives Front Office its rights. "
                                            "Nothing was saved."));
        // Both settings are written on each call, so a caller changing one right must pass the
        // other's present value.
        HotelSettings::setValue(FrontOfficeMayDiscount, mayDiscount ? Yes : No);
        HotelSettings::setValue(FrontOfficeMayRefund, mayRefund ? Yes : No);
        UserLog::append(QStringLiteral("%1: discounts %2, refunds %3")
                            .arg(RightsActivity, mayDiscount ? Yes : No, mayRefund ? Yes : No));
        return {};
    });
}

} // namespace CashierRights
