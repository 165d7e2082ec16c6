/*
 * Connects the rate rules of NightRates with the quotes stored by RatePlans: each storing function
 * reads the current plan, works out a map of nights to rates and hands it to RatePlans under a
 * booking or stay id. Earlier quotes are passed in as `kept` wherever a promised price must
 * outlast a change of plan. describe only formats such a map and relies on its date order.
 */
#include "payments/rules/Quotes.h"

#include "core/DateText.h"

#include <QCoreApplication>
#include <QStringList>

namespace Quotes {

RatePlans::NightQuotes forBooking(const QString& roomType, const QDate& arrival,
                                  const QDate& departure, const RatePlans::NightQuotes& kept)
{
    const std::optional<NightRates::Plan> plan = NightRates::planNow(roomType);
    // A text that is not a room type has no plan and gives no quotes, even for nights in `kept`.
    if (!plan)
        return {};
    return NightRates::requote(kept, *plan, arrival, departure);
}

void quoteBooking(qint64 bookingId, const QString& roomType, const QDate& arrival,
                  const QDate& departure, bool keepQuoted)
{
    // Read before the new quotes are stored. When the room type changed the caller passes false,
    // and each night is priced afresh.
    const RatePlans::NightQuotes kept =
        keepQuoted ? RatePlans::bookingQuotes(bookingId) : RatePlans::NightQuotes{};
    RatePlans::setBookingQuotes(bookingId, forBooking(roomType, arrival, departure, kept));
}

void quoteStay(qint64 stayId, const QString& roomType, const QDate& first, const QDate& end)
{
    // Without a plan nothing is stored, unlike quoteBooking, which then hands over an empty set.
    if (const std::optional<NightRates::Plan> plan = NightRates::planNow(roomType))
        RatePlans::setStayQuotes(stayId, NightRates::quote(*plan, first, end));
}

void carryToStay(qint64 bookingId, const QString& bookedType, const QDate& departure, qint64 stayId,
                 const QString& stayType, const QDate& first)
{
    // With another room type the booked set is empty, so forBooking prices each night by the stay
    // type's plan.
    const RatePlans::NightQuotes booked =
        stayType == bookedType ? RatePlans::bookingQuotes(bookingId) : RatePlans::NightQuotes{};
    // A stay begun on the day of departure (a late arrival) still has its first night.
    const QDate end = departure > first ? departure : first.addDays(1);
    RatePlans::setStayQuotes(stayId, forBooking(stayType, first, end, booked));
}

void requoteStayFrom(qint64 stayId, const QString& roomType, const QDate& from)
{
    const RatePlans::NightQuotes quoted = RatePlans::stayQuotes(stayId);
    // The map is sorted by night, so its last key tells whether any quoted night is left to
    // change. With nights 3 to 5 and `from` on the 6th there is none.
    if (quoted.empty() || quoted.rbegin()->first < from)
        return;
    const std::optional<NightRates::Plan> plan = NightRates::planNow(roomType);
    if (!plan)
        return;
    RatePlans::NightQuotes again;
    // Walks the nights already quoted, not a date range, so the stay gains no nights here.
    for (auto night = quoted.lower_bound(from); night != quoted.end(); ++night)
        again[night->first] = NightRates::rateOn(*plan, night->first);
    RatePlans::setStayQuotes(stayId, again);
}

QString describe(const RatePlans::NightQuotes& quotes, int mostRuns)
{
    if (quotes.empty())
        return {};
    const auto tr = [](const char* text) { return QCoreApplication::translate("Quotes", text); };
    QStringList runs;
    auto start = quotes.begin();
    while (start != quotes.end()) {
        auto end = std::next(start);
        int nights = 1;
        // A run ends at a new rate or at a gap in the dates. Nights 1 and 2 at 150 and night 3 at
        // 200 make two runs; nights 1 and 3 at 150 also make two.
        while (end != quotes.end() && end->second == start->second &&
               end->first == std::prev(end)->first.addDays(1)) {
            ++end;
            ++nights;
        }
        const QDate last = std::prev(end)->first;
        runs << (nights == 1
                     ? tr("%1: %2").arg(DateText::shortDate(start->first), start->second.shown())
                     : tr("%1 to %2: %3 x %4")
                           .arg(DateText::shortDate(start->first), DateText::shortDate(last),
                                QString::number(nights), start->second.shown()));
        start = end;
    }
    // A long stay of many weekends would not fit the screen: its first runs stand for it.
    if (runs.size() > mostRuns) {
        // Counted before the list is cut: 11 runs with `mostRuns` 8 show 8 and "3 more".
        const int more = int(runs.size()) - mostRuns;
        runs.resize(mostRuns);
        runs << QCoreApplication::translate("Quotes", "and %n more rate(s)", nullptr, more);
    }
    // The total covers all nights, including those in runs cut from the list.
    const std::optional<Money> sum = NightRates::total(quotes);
    const QString head =
        sum ? QCoreApplication::translate("Quotes", "Quoted: %n night(s), %1 in all", nullptr,
                                          int(quotes.size()))
                  .arg(sum->shown())
            : tr("Quoted: more than the largest amount");
    return head + u'\n' + runs.join(u'\n');
}

} // namespace Quotes
