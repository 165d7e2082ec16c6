/*
 * Carries out the desk's actions on a stay, admit(), changeDeparture() and update(), each as one
 * lambda inside store::runAction. The latter two read the guest and plannedNow() afresh, compare
 * that with the departure the screen showed, check the new date, have StayCheck::settle judge the
 * nights promised, and write the departure last. A helper that returns an ActionResult stops the
 * action with it, while an empty optional lets it go on. update() stores the guest's data first
 * and may still refuse afterwards, so it counts on the transaction to take that back.
 */
#include "bookings/rules/StayActions.h"

#include "bookings/rules/Booking.h"
#include "bookings/rules/Departure.h"
#include "bookings/rules/StayCheck.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "payments/rules/Quotes.h"
#include "store/Ledger.h"
#include "store/StayDepartures.h"
#include "store/UserLog.h"

#include <QCoreApplication>

namespace StayActions {

using store::ActionResult;
using store::Refusal;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("StayActions", text);
}

QString shown(const QDate& date)
{
    return DateText::shortDate(date);
}

ActionResult gone(const QString& guestId)
{
    return ActionResult::refused(Refusal::NotFound, GuestActions::goneText(guestId, false));
}

// Why the guest cannot be due to leave on `departure`, or nothing.
std::optional<ActionResult> checkDeparture(const GuestRecord& guest, const QDate& departure)
{
    const QDate today = Clock::today();
    const QDate arrived = DateText::readStoredShortDate(guest.checkInDate);
    if (!departure.isValid() || departure < today)
        return ActionResult::refused(Refusal::InvalidInput,
                                     tr("Nights: guest %1 can leave today (%2) at the earliest.")
                                         .arg(guest.guestId, shown(today)),
                                     NightsBox);
    // An arrival text that cannot be read gives no valid date and skips this test. It matters on
    // the day of arrival: with arrival and today both 10 July, a departure on 10 July passes the
    // test above but is refused here, and 11 July is the earliest.
    if (arrived.isValid() && departure <= arrived)
        return ActionResult::refused(
            Refusal::InvalidInput,
            tr("Nights: guest %1 stays at least one night after arriving on %2.")
                .arg(guest.guestId, shown(arrived)),
            NightsBox);
    // Counted from today, not from the arrival; the limit day itself is still accepted.
    if (departure > today.addDays(LongestStayDays))
        return ActionResult::refused(
            Refusal::InvalidInput,
            tr("Nights: a stay is planned a year ahead at most (until %1).")
                .arg(shown(today.addDays(LongestStayDays))),
            NightsBox);
    return std::nullopt;
}

// The nights a new departure adds to what the guest keeps now, as a promise to check; nothing
// when it adds none.
std::optional<StayCheck::Wanted> nightsAdded(const GuestRecord& guest, const QDate& planned,
                                             const QDate& departure)
{
    const QDate heldUntil = Departure::heldUntil(planned, Clock::today());
    if (departure <= heldUntil)
        return std::nullopt;
    // Only the added nights are put to the check. Held until 12 July with a new departure on 14
    // July, the promise covers the nights of the 12th and 13th. The guest's ID goes along so that
    // the stay already held does not count against its own extension.
    return StayCheck::Wanted{StayCheck::Kind::Extension,
                             guest.roomType,
                             guest.roomNo,
                             heldUntil,
                             departure,
                             0,
                             guest.guestId,
                             NightsBox};
}

void writeDeparture(const GuestRecord& guest, const QDate& planned, const QDate& departure)
{
    if (departure == planned)
        return;
    StayDepartures::set(guest.guestId, departure);
    // Nights added to the stay are quoted now, as the nights it was checked in for were; the
    // nights it keeps keep their quotes.
    if (departure > planned) {
        // An over-staying guest is quoted from today, not from the departure already past: planned
        // 10 July, today 12 July, new departure 14 July quotes 12 to 14 July. Without an open stay
        // in the ledger nothing is quoted, but the new date is still stored and logged.
        if (const std::optional<Ledger::Stay> stay = Ledger::openStayOf(guest.guestId))
            Quotes::quoteStay(stay->stayId, stay->roomType, std::max(planned, Clock::today()),
                              departure);
    }
    UserLog::append(QStringLiteral("Departure of guest %1 changed from %2 to %3")
                        .arg(guest.guestId, shown(planned), shown(departure)));
}

// Compares the date the screen showed with the one the file holds now, so that a clerk does not
// overwrite a change made elsewhere. An invalid `shownDate` leaves nothing to compare and passes.
std::optional<ActionResult> changedMeanwhile(const QString& guestId, const QDate& shownDate,
                                             const QDate& planned)
{
    if (!shownDate.isValid() || shownDate == planned)
        return std::nullopt;
    return ActionResult::refused(
        Refusal::Changed,
        tr("The departure of guest %1 was changed on another screen to %2 since this screen "
           "showed %3. Nothing was stored.")
            .arg(guestId, shown(planned), shown(shownDate)));
}

} // namespace

std::optional<QDate> plannedNow(const QString& guestId)
{
    if (!Guests::recordNow(guestId, Guests::Pick::Last))
        return std::nullopt;
    // max() without GROUP BY gives a row even when no booking matches, with NULL in it, so the
    // text read below can be empty.
    const auto booked = store::firstRowNow(
        QStringLiteral("SELECT max(Departure) FROM Bookings WHERE GuestID = ? AND Status = ?"),
        {guestId, BookingStatusText::CheckedIn});
    return Departure::planned(
        StayDepartures::of(guestId).value_or(QDate()),
        booked ? DateText::fromStoredDate(booked->value(0).toString()) : QDate(), Clock::today());
}

ActionResult admit(GuestIds::Sequence& ids, GuestIds::Series series, const GuestRecord& guest,
                   const QDate& departure, const QString& agreed)
{
    return store::runAction([&] {
        const QDate today = Clock::today();
        if (!guest.roomType.isEmpty() && !guest.roomNo.isEmpty()) {
            // The promise covers at least one night: a departure of today or an invalid date
            // becomes tomorrow here, since StayCheck looks at no nights when the departure is not
            // after the arrival. GuestActions::admit below still gets `departure` as it was passed
            // in.
            const StayCheck::Wanted wanted{StayCheck::Kind::Arrival,
                                           guest.roomType,
                                           guest.roomNo,
                                           today,
                                           std::max(departure, today.addDays(1)),
                                           0,
                                           {},
                                           QStringLiteral("cboRoomNo")};
            if (auto stop = StayCheck::settle(wanted, agreed))
                return *stop;
        }
        return GuestActions::admit(ids, series, guest, departure);
    });
}

ActionResult changeDeparture(const QString& guestId, const QDate& shownDate, const QDate& departure,
                             const QString& agreed)
{
    return store::runAction([&] {
        const std::optional<GuestRecord> guest = Guests::recordNow(guestId, Guests::Pick::Last);
        if (!guest)
            return gone(guestId);
        const QDate planned = plannedNow(guestId).value_or(Clock::today());
        if (auto changed = changedMeanwhile(guestId, shownDate, planned))
            return *changed;
        if (auto wrong = checkDeparture(*guest, departure))
            return *wrong;
        if (const auto added = nightsAdded(*guest, planned, departure)) {
            if (auto stop = StayCheck::settle(*added, agreed))
                return *stop;
        }
        writeDeparture(*guest, planned, departure);
        return ActionResult{};
    });
}

ActionResult update(const GuestActions::GuestChange& change, const QDate& shownDate,
                    const QDate& departure, const QString& agreed)
{
    return store::runAction([&] {
        const QString& guestId = change.shown.guestId;
        // Read before GuestActions::update, so it is the departure as it stood before this action
        // touched anything.
        const std::optional<QDate> before = plannedNow(guestId);
        const ActionResult updated = GuestActions::update(change);
        if (!updated.done())
            return updated;
        // Read again after the update, so that the room compared below with the one the screen
        // showed is the new one.
        const std::optional<GuestRecord> guest = Guests::recordNow(guestId, Guests::Pick::Last);
        if (!guest || !before)
            return gone(guestId);
        // A departure left as the screen showed it is no change, even if the file has moved on:
        // shown 12 July, file 14 July, box still 12 July keeps the 14th, which staysUntil below
        // then takes.
        const bool newDeparture = departure.isValid() && departure != shownDate;
        if (newDeparture) {
            if (auto changed = changedMeanwhile(guestId, shownDate, *before))
                return *changed;
        }
        if (newDeparture) {
            if (auto wrong = checkDeparture(*guest, departure))
                return *wrong;
        }
        std::vector<StayCheck::Wanted> promised;
        const QDate staysUntil = newDeparture ? departure : *before;
        const QDate today = Clock::today();
        // A move is checked for every night the guest keeps the new room; a longer stay in the
        // same room for the nights it adds.
        if (guest->roomNo != change.shown.roomNo || guest->roomType != change.shown.roomType) {
            // The range is worked out from the new departure if there is one, so added nights need
            // no promise of their own.
            promised.push_back({StayCheck::Kind::Move, guest->roomType, guest->roomNo, today,
                                Departure::heldUntil(staysUntil, today), 0, guestId,
                                QStringLiteral("cboRoomNo")});
        } else if (newDeparture) {
            if (const auto added = nightsAdded(*guest, *before, departure))
                promised.push_back(*added);
        }
        if (auto stop = StayCheck::settle(promised, agreed))
            return *stop;
        if (newDeparture)
            writeDeparture(*guest, *before, departure);
        return ActionResult{};
    });
}

} // namespace StayActions
