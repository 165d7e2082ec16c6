#pragma once

#include "frontdesk/rules/GuestActions.h"
#include "frontdesk/rules/GuestIds.h"
#include "frontdesk/rules/GuestRecord.h"
#include "store/Action.h"

#include <QDate>
#include <QString>

#include <optional>

// The front desk's actions on stays with their nights: each checks the nights it promises
// inside its own transaction (StayCheck), asking through AskFirst, with `agreed` the question
// the clerk last said yes to (empty at first).
namespace StayActions {

inline const QString DepartureActivity = QStringLiteral("Change Departure");
// Name of the box that holds the nights on the check-in, reservation and editing screens.
inline const QString NightsBox = QStringLiteral("spnNights");

// The morning the guest in the house is due to leave as the file holds it now (see
// Departure::planned), or nothing when the guest is not in the house.
std::optional<QDate> plannedNow(const QString& guestId);

// A walk-in or a reservation leaving on the morning of `departure`.
store::ActionResult admit(GuestIds::Sequence& ids, GuestIds::Series series,
                          const GuestRecord& guest, const QDate& departure, const QString& agreed);

// Extends or shortens the stay: the guest leaves on the morning of `departure` instead of
// `shown` (the departure the screen showed; refused as changed when the file holds another).
// The new departure is after the check-in date and not before today; the nights added are
// checked as every promised night is. Logged with the old and the new date.
store::ActionResult changeDeparture(const QString& guestId, const QDate& shown,
                                    const QDate& departure, const QString& agreed);

// The editing screen's update (GuestActions::update) and, when `departure` differs from
// `shown`, the new departure, in one transaction; a move checks the new room for every night
// up to the departure.
store::ActionResult update(const GuestActions::GuestChange& change, const QDate& shown,
                           const QDate& departure, const QString& agreed);

} // namespace StayActions
