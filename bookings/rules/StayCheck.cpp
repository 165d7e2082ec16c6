/*
 * Judges whether a room can be promised for a span of nights and answers with a refusal, a
 * question for the clerk, or nothing. find() examines one promise and gathers a Finding; settle()
 * runs it over the promises in turn, stops at the first refusal and otherwise joins the reasons
 * into one question text. The clerk's yes comes back as `agreed` on a repeated call, which reads
 * everything afresh.
 */
#include "bookings/rules/StayCheck.h"

#include "bookings/rules/AskFirst.h"
#include "bookings/rules/Availability.h"
#include "bookings/rules/Housekeeping.h"
#include "bookings/rules/Overbooking.h"
#include "core/DateText.h"

#include <QCoreApplication>
#include <QStringList>

namespace StayCheck {

using store::ActionResult;
using store::Refusal;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("StayCheck", text);
}

QString cleaningReason(const Wanted& wanted)
{
    // Only these two put a guest into the room now, so only they depend on its cleaning.
    if (wanted.kind != Kind::Arrival && wanted.kind != Kind::Move)
        return {};
    switch (Housekeeping::statusNow(wanted.roomType, wanted.roomNo)) {
    case Housekeeping::Cleaning::Dirty:
        return QCoreApplication::translate(
                   "CheckInQuestion",
                   "Room %1 (%2) has not been cleaned since its last guest left.")
            .arg(wanted.roomNo, wanted.roomType);
    case Housekeeping::Cleaning::OutOfOrder:
        return QCoreApplication::translate("CheckInQuestion", "Room %1 (%2) is out of order.")
            .arg(wanted.roomNo, wanted.roomType);
    case Housekeeping::Cleaning::Clean:
        break;
    }
    return {};
}

// The texts start with a space because settle() appends them straight to the reasons.
QString goAheadText(Kind kind)
{
    switch (kind) {
    case Kind::Arrival:
        return QCoreApplication::translate("CheckInQuestion",
                                           " Check the guest into this room all the same?");
    case Kind::Booking:
        return tr(" Take the booking all the same?");
    case Kind::Move:
        return tr(" Move the guest into this room all the same?");
    case Kind::Extension:
        return tr(" Keep the guest longer all the same?");
    }
    return {};
}

ActionResult refusedWith(const Wanted& wanted, const QString& why)
{
    return ActionResult::refused(Refusal::Taken, why + tr(" Nothing was stored."), wanted.field);
}

// What stands in the way of one promise: a refusal, or the reasons to ask about.
struct Finding {
    std::optional<ActionResult> refusal;
    QStringList reasons;
};

Finding find(const Wanted& wanted)
{
    Finding found;
    if (!wanted.roomNo.isEmpty()) {
        const QString cleaning = cleaningReason(wanted);
        if (!cleaning.isEmpty())
            found.reasons << cleaning;
    }
    // No night to check, as with arrival and departure both on 10 July: only the cleaning reason,
    // if there is one, is left to ask about.
    if (wanted.departure <= wanted.arrival)
        return found;
    const Availability::Request request{wanted.roomNo, wanted.arrival, wanted.departure,
                                        wanted.bookingId, wanted.guestId};
    const Availability::TypeState state =
        Availability::readNow(wanted.roomType, wanted.arrival, wanted.departure);
    // A guest's own arrival or move takes the room from the free rooms in the same transaction,
    // which refuses a room taken meanwhile in its own words; a booking has no such step.
    const bool takesTheRoom = wanted.kind == Kind::Arrival || wanted.kind == Kind::Move;
    if (!Availability::roomOfType(request, state) && !takesTheRoom) {
        found.refusal = refusedWith(
            wanted, tr("Room %1 is not a %2 of the hotel.").arg(wanted.roomNo, wanted.roomType));
        return found;
    }
    const Availability::Holding* holding = Availability::roomHeld(request, state);
    // Clearing the holding leaves a room with a guest in it to that later step; the test for a
    // full type below still runs.
    if (holding && !holding->guestId.isEmpty() && takesTheRoom)
        holding = nullptr;
    if (holding) {
        // A booking can be moved to another room; a guest in the room, or a room kept by
        // a booking for another booking, cannot be had.
        if (!holding->guestId.isEmpty() || wanted.kind == Kind::Booking) {
            found.refusal = refusedWith(
                wanted, tr("Room %1 (%2) is not free for every night %3: %4.")
                            .arg(wanted.roomNo, wanted.roomType, Availability::stayText(request),
                                 Availability::describe(*holding)));
            return found;
        }
        // Only a booking's hold on the room gets here, and only against an arrival, a move or an
        // extension, so the clerk may decide.
        found.reasons << tr("Room %1 is booked for %2 from %3 to %4.")
                             .arg(wanted.roomNo, holding->who, DateText::shortDate(holding->from),
                                  DateText::shortDate(holding->until));
    }
    // An invalid date means that no night is full. This is judged for the whole type, so it can
    // stop a promise whose own room is free.
    if (const QDate night = Availability::fullNight(request, state); night.isValid()) {
        const QString full = Availability::fullText(request, state, night);
        if (!Overbooking::allowed()) {
            found.refusal = refusedWith(wanted, full);
            return found;
        }
        found.reasons << full + tr(" The hotel is over-booked that night.");
    }
    return found;
}

} // namespace

std::optional<ActionResult> settle(const std::vector<Wanted>& wanted, const QString& agreed)
{
    QStringList questions;
    for (const Wanted& one : wanted) {
        const Finding found = find(one);
        // A refusal wins over questions already gathered from earlier promises, as no yes could
        // get past it.
        if (found.refusal)
            return found.refusal;
        if (!found.reasons.isEmpty())
            questions << found.reasons.join(u' ') + goAheadText(one.kind);
    }
    if (questions.isEmpty())
        return std::nullopt;
    const QString question = questions.join(QStringLiteral("\n\n"));
    // The whole text is compared, so a yes covers just what was asked. Say the clerk agreed to an
    // uncleaned room and a booking has taken it since: the text now holds two reasons, differs
    // from `agreed`, and is asked anew.
    if (question == agreed)
        return std::nullopt;
    return AskFirst::ask(question);
}

std::optional<ActionResult> settle(const Wanted& wanted, const QString& agreed)
{
    return settle(std::vector<Wanted>{wanted}, agreed);
}

} // namespace StayCheck
