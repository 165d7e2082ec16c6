#pragma once

#include "frontdesk/rules/RoomTypes.h"
#include "store/Action.h"

#include <QString>

// The nightly rate of each room type: the first Rate_Table row, one column per type.
namespace Rates {

inline const QString ChangeActivity = QStringLiteral("Change Hotel Rate");
inline constexpr const char* RateCaption = QT_TRANSLATE_NOOP("Rates", "Change Rate");
inline constexpr const char* EmptyRateText = QT_TRANSLATE_NOOP(
    "Rates", "Type the new rate before pressing Change. The rate stays as it is.");

// The type's rate in the first row of rsRate, in the file's form ("1200"); empty when there
// is no row.
QString rate(const RoomTypes::RoomType& type);
// The same after re-reading rsRate from the file.
QString latestRate(const RoomTypes::RoomType& type);

// Sets the type's column of every Rate_Table row to `newRate` (a whole amount, stored in the
// file's form) and logs the change, in one transaction. `shownRate` is the present rate the
// screen showed: when the file holds another rate now, nothing is written. Refused also when
// `newRate` is empty or not an amount, and when the table holds no row.
// A new rate is for stays that begin after the change: the guests in the house keep the rate
// agreed with them, unless `applyToGuestsInHouse`: then their nights so far are posted at the
// agreed rate and the nights from tonight are charged at the new one (nights quoted from
// tonight on are quoted again by the type's rate plan over the new base rate).
store::ActionResult change(const RoomTypes::RoomType& type, const QString& newRate,
                           const QString& shownRate, bool applyToGuestsInHouse = false);

// How many guests in the house hold a room of the type at another rate than `newRate` (typed,
// read as the change reads it; 0 when it is not an amount).
int guestsAtOtherRate(const RoomTypes::RoomType& type, const QString& newRate);

} // namespace Rates
