#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The morning each guest in the house is due to leave, one StayDepartures row per guest ID,
// written by the check-in and changed when the stay is extended or shortened. Stays begun
// before departures were kept have no row. Every function runs inside the running action
// (store::runAction) or reads the file as it is now; all throw StoreError.
namespace StayDepartures {

// The planned departure of the guest, when one was set.
std::optional<QDate> of(const QString& guestId);
// Sets it (replacing one left by an earlier guest with the same ID).
void set(const QString& guestId, const QDate& departure);
// Forgets it: the guest has left.
void remove(const QString& guestId);

// A column for a query over CheckIn_Table under the alias `c`: the stored planned departure
// of that guest, NULL when none was set.
QString plannedColumn();

} // namespace StayDepartures
