/*
 * Keeps the hotel's over-booking switch as a Yes or No text in the settings, and lets an
 * administrator change it as one logged action.
 */
#include "bookings/rules/Overbooking.h"

#include "store/HotelSettings.h"
#include "store/SessionRights.h"
#include "store/UserLog.h"

namespace Overbooking {

namespace {
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");
} // namespace

bool allowed()
{
    // Any stored text other than "Yes" counts as not allowed, as does a missing entry.
    return HotelSettings::value(SettingName, No) == Yes;
}

store::ActionResult setAllowed(bool allow)
{
    return store::runAction([&] {
        if (!SessionRights::isAdministratorNow())
            return store::ActionResult::refused(store::Refusal::NotAllowed,
                                                SessionRights::administratorOnlyText());
        // Setting the present value again succeeds without a log row.
        if (allowed() == allow)
            return store::ActionResult{};
        HotelSettings::setValue(SettingName, allow ? Yes : No);
        UserLog::append(allow ? AllowedActivity : NotAllowedActivity);
        return store::ActionResult{};
    });
}

} // namespace Overbooking
