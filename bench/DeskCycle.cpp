/*
 * Times a guest's stay through the rules layer against the database in use, and gathers the
 * figures over several hotels. run() admits a made-up guest to a free single room, records the
 * payments and checks the guest out, all tied together by the guest number, so the order is fixed.
 * runInterleaved() repeats that stay hotel by hotel and reduces the samples to medians; a failure
 * at any point ends the whole run.
 */
#include "bench/DeskCycle.h"

#include "bench/Figures.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "frontdesk/rules/GuestActions.h"
#include "frontdesk/rules/GuestIds.h"
#include "frontdesk/rules/Rooms.h"
#include "frontdesk/rules/RoomTypes.h"
#include "payments/rules/GuestPayments.h"
#include "store/Database.h"

#include <exception>

namespace DeskCycle {

std::optional<Times> run(QString& error, int payments)
{
    Times times;
    Database::OpenDatabase();
    const RoomTypes::RoomType& type = *RoomTypes::find(RoomTypes::Single);
    const QStringList free = Rooms::freeRoomNumbers(type);
    if (free.isEmpty()) {
        error = QStringLiteral("no single room is free");
        return {};
    }
    GuestIds::Sequence ids(GuestIds::Series::CheckIn, Clock::today());
    const QString checkInDate = DateText::storedShortDate(Clock::today());
    GuestRecord guest{checkInDate,
                      {},
                      QStringLiteral("Bench Guest"),
                      QStringLiteral("1 Quay"),
                      QStringLiteral("Tesmar"),
                      QStringLiteral("Coast"),
                      QStringLiteral("Land"),
                      QStringLiteral("10:00:00 AM"),
                      QStringLiteral("Company"),
                      QStringLiteral("Buyer"),
                      QStringLiteral("555 0102"),
                      type.text,
                      free.first(),
                      QStringLiteral("500")};
    // The payments and the check-out look the stay up by this number, so it is set before the
    // guest is admitted.
    guest.guestId = ids.current();
    store::ActionResult admitted;
    times.checkIn = Figures::timeMs(
        [&] { admitted = GuestActions::admit(ids, GuestIds::Series::CheckIn, guest); });
    // A refusal ends the run here, since the later steps need an admitted guest.
    if (!admitted.done()) {
        error = QStringLiteral("check-in refused: ") + admitted.message;
        return {};
    }

    for (int payment = 0; payment < payments; ++payment) {
        // Reopened outside the timed part, so that opening the store does not count towards the
        // payment.
        Database::OpenDatabase();
        store::ActionResult paid;
        const double ms = Figures::timeMs([&] {
            // What the payment screen showed when the amount was typed.
            const auto shown = GuestPayments::statementOf(guest.guestId);
            paid = GuestPayments::recordPayment({guest.guestId, shown,
                                                 GuestPayments::paymentTypes().first(),
                                                 QStringLiteral("1000")});
        });
        // Adds up to the mean: three payments of 6, 9 and 12 ms add 2 + 3 + 4 = 9 ms. With
        // `payments` at 0 the loop is skipped and the time stays 0.
        times.payment += ms / payments;
        if (!paid.done()) {
            error = QStringLiteral("payment not saved: ") + paid.message;
            return {};
        }
    }

    Database::OpenDatabase();
    // This refusal stands if the lookup below finds no stay, so a missing guest is reported like
    // any other refusal.
    store::ActionResult left = store::ActionResult::refused(
        store::Refusal::NotFound, QStringLiteral("the guest is not in the house"));
    times.checkOut = Figures::timeMs([&] {
        // The check-out screen shows the guest's stay when the guest is chosen.
        if (const auto stay = Guests::stayNow(guest.guestId)) {
            // What is still owed goes on an account in the guest's name, as at the desk.
            OpenBalances::Settlement onAccount;
            onAccount.way = OpenBalances::Settlement::Way::ToAccount;
            onAccount.account = {0, stay->guest.name, stay->guest.company, stay->guest.guestId};
            // Uses the same check-in date text that the guest was admitted with.
            left = GuestActions::checkOut(
                {*stay, checkInDate, QStringLiteral("11:00:00 AM"), onAccount});
        }
    });
    if (!left.done()) {
        error = QStringLiteral("check-out refused: ") + left.message;
        return {};
    }
    return times;
}

std::optional<Medians> runInterleaved(size_t hotels, int rounds,
                                      const std::function<void(size_t)>& use, size_t& failed,
                                      QString& error)
{
    std::vector<std::vector<double>> checkIn(hotels), payment(hotels), checkOut(hotels);
    // One pass more than asked for: with `rounds` at 5 there are six, of which the last five are
    // kept.
    for (int round = 0; round < rounds + 1; ++round) {
        for (size_t i = 0; i < hotels; ++i) {
            // With three hotels, even rounds go 0, 1, 2 and odd rounds 2, 1, 0.
            const size_t h = round % 2 ? hotels - 1 - i : i;
            std::optional<Times> times;
            // An exception leaves `times` empty, so it takes the same way out as a refusal, with
            // its text in `error`.
            try {
                use(h);
                times = run(error);
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
            if (!times) {
                failed = h;
                return std::nullopt;
            }
            // Skipped only after the failure check, so a failure in the uncounted round ends the
            // run too.
            if (round == 0)
                continue;
            checkIn[h].push_back(times->checkIn);
            payment[h].push_back(times->payment);
            checkOut[h].push_back(times->checkOut);
        }
    }
    Medians medians;
    // Entry h of each list belongs to hotel h. With `rounds` at 0 there are no samples and the
    // medians are 0.
    for (size_t h = 0; h < hotels; ++h) {
        medians.checkIn.push_back(Figures::median(checkIn[h]));
        medians.payment.push_back(Figures::median(payment[h]));
        medians.checkOut.push_back(Figures::median(checkOut[h]));
    }
    return medians;
}

} // namespace DeskCycle
