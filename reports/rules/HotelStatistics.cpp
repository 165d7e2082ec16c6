/*
 * Fills the figures of a span in steps: one entry per day is laid out first, occupancy and takings
 * are then written into those entries, and the months are summed from the finished days. Occupancy
 * is a running balance of arrivals less departures, fed by the day sums kept in the file, the
 * check-outs filed after them and the guests still in the house. Days are compared and looked up
 * as stored date text, so that text has to sort in date order.
 */
#include "reports/rules/HotelStatistics.h"

#include "core/DateText.h"
#include "core/HotelDate.h"
#include "store/Connection.h"
#include "store/StoreError.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>

namespace HotelStatistics {

namespace {

// Stay dates are stored as text in the hotel's date form; each text is read once.
class StayDates {
public:
    QDate read(const QString& text)
    {
        // A text that gave an invalid date is remembered too, so it is not parsed again.
        if (const auto seen = m_seen.constFind(text); seen != m_seen.cend())
            return *seen;
        const QDate date = DateText::readStoredShortDate(text);
        m_seen.insert(text, date);
        return date;
    }

private:
    QHash<QString, QDate> m_seen;
};

// Arrivals and departures by day (stored date text).
using Changes = QMap<QString, std::pair<qint64, qint64>>;

// Check-outs filed after `after`, counted by the days of arrival and departure. A stay whose
// dates cannot be read is left out.
Changes filedSince(store::Connection& connection, qint64 after, qint64& last, StayDates& dates)
{
    Changes changes;
    // One row comes back per pair of dates, with the number of stays that share it and the highest
    // row id among them.
    QSqlQuery stays = connection.selectPinned(
        QStringLiteral("SELECT max(rowid), DOChk, DOChkOut, count(*) FROM CheckOut_Table "
                       "WHERE rowid > ? GROUP BY DOChk, DOChkOut"),
        {after});
    last = after;
    while (stays.next()) {
        // Raised before the dates are checked, so a stay that is left out still counts as read and
        // does not hold the mark back.
        last = std::max(last, stays.value(0).toLongLong());
        const QDate arrival = dates.read(stays.value(1).toString());
        const QDate departure = dates.read(stays.value(2).toString());
        if (!arrival.isValid() || !departure.isValid() || departure < arrival)
            continue;
        const qint64 count = stays.value(3).toLongLong();
        // A stay from the 3rd to the 5th adds an arrival on the 3rd and a departure on the 5th,
        // which makes the nights of the 3rd and 4th. Arrival and departure on the same day cancel
        // out and make no night.
        changes[DateText::storedDate(arrival)].first += count;
        changes[DateText::storedDate(departure)].second += count;
    }
    return changes;
}

// How far the kept day sums reach (the last check-out row added) and the generation they belong
// to. Zeros stand for nothing kept yet, and filedSince then starts from the first positive row id.
struct Kept {
    qint64 upTo = 0;
    qint64 generation = 0;
};

Kept keptState(store::Connection& connection)
{
    QSqlQuery row = connection.selectPinned(
        QStringLiteral("SELECT UpToStay, Generation FROM StatisticsKept WHERE Id = 1"));
    if (!row.next())
        return {};
    return {row.value(0).toLongLong(), row.value(1).toLongLong()};
}

// Adds the check-outs filed since to what the file keeps, unless another desk has changed
// what is kept in the meantime. Best effort: the figures shown stand either way.
void keep(store::Connection& connection, const Kept& seen, qint64 upTo, const Changes& changes)
{
    try {
        connection.beginTransaction();
        // Read again inside the transaction, because `seen` came from the read view and may be
        // older than what the file holds now.
        QSqlQuery now = connection.executeOnWriter(
            QStringLiteral("SELECT UpToStay, Generation FROM StatisticsKept WHERE Id = 1"));
        const Kept current =
            now.next() ? Kept{now.value(0).toLongLong(), now.value(1).toLongLong()} : Kept{};
        now.finish();
        // If the mark has moved, another desk may have added the same check-outs already, and
        // adding them here would count them twice.
        if (current.upTo != seen.upTo || current.generation != seen.generation) {
            connection.rollback();
            return;
        }
        for (auto change = changes.cbegin(); change != changes.cend(); ++change)
            connection.execute(
                QStringLiteral("INSERT INTO StatisticsStayDays (Day, Arrivals, Departures) "
                               "VALUES (?, ?, ?) ON CONFLICT (Day) DO UPDATE SET "
                               "Arrivals = StatisticsStayDays.Arrivals + excluded.Arrivals, "
                               "Departures = StatisticsStayDays.Departures + excluded.Departures"),
                {change.key(), change->first, change->second});
        // The mark moves in the same transaction as the sums, so a check-out is never in the sums
        // without being covered by the mark, or the reverse. The generation goes back as it was
        // read.
        connection.execute(QStringLiteral("INSERT INTO StatisticsKept (Id, UpToStay, Generation) "
                                          "VALUES (1, ?, ?) ON CONFLICT (Id) DO UPDATE SET "
                                          "UpToStay = excluded.UpToStay, "
                                          "Generation = excluded.Generation"),
                           {upTo, seen.generation});
        connection.commit();
    } catch (const store::StoreError&) {
        // Nothing is lost by giving up: the mark stays where it was, and the next reading sums the
        // same check-outs again.
        connection.rollback();
    }
}

// Rooms taken each night of the span.
void occupancy(store::Connection& connection, Figures& figures, const QDate& from, const QDate& to,
               const QDate& today)
{
    StayDates dates;
    const Kept kept = keptState(connection);
    qint64 last = kept.upTo;
    const Changes fresh = filedSince(connection, kept.upTo, last, dates);
    // Only what a reading found is added; a few check-outs since are summed again next time.
    constexpr int KeepAfter = 200;
    // The distance is in row ids, not in stays counted: with the mark at 1000, a last row of 1150
    // is left for later and 1200 is kept. `fresh` is still added below after keep(), which is
    // right only as long as the pinned reads go on showing the sums as they were before it.
    if (last > kept.upTo && fresh.size() >= 1 && last - kept.upTo >= KeepAfter)
        keep(connection, kept, last, fresh);

    const QString first = DateText::storedDate(from);
    const QString end = DateText::storedDate(to);
    // Stays that arrived before the span and had not left by its first night.
    qint64 before = 0;
    // The first day's own changes belong to the opening balance, hence `<=`. total() gives 0 when
    // no row matches, where sum() would give null.
    QSqlQuery earlier = connection.selectPinned(
        QStringLiteral("SELECT total(Arrivals) - total(Departures) FROM StatisticsStayDays "
                       "WHERE Day <= ?"),
        {first});
    if (earlier.next())
        before = earlier.value(0).toLongLong();
    Changes changes;
    // Starts strictly after the first day, whose changes are already in `before`.
    QSqlQuery inSpan = connection.selectPinned(
        QStringLiteral("SELECT Day, Arrivals, Departures FROM StatisticsStayDays "
                       "WHERE Day > ? AND Day <= ?"),
        {first, end});
    while (inSpan.next())
        changes[inSpan.value(0).toString()] = {inSpan.value(1).toLongLong(),
                                               inSpan.value(2).toLongLong()};
    // The fresh check-outs are split at the same borders as the kept sums: up to the first day
    // into the balance, later ones into their day, and those past the end are dropped.
    for (auto change = fresh.cbegin(); change != fresh.cend(); ++change) {
        if (change.key() <= first)
            before += change->first - change->second;
        else if (change.key() <= end) {
            // A day without kept changes is created here with zeros.
            changes[change.key()].first += change->first;
            changes[change.key()].second += change->second;
        }
    }
    // Guests in the house: arrived, not left; they count up to today.
    QSqlQuery inHouse = connection.selectPinned(
        QStringLiteral("SELECT DOChk, count(*) FROM CheckIn_Table GROUP BY DOChk"));
    // A guest in the house is treated as leaving tomorrow. With today the 10th, an arrival on the
    // 8th counts for the nights of the 8th, 9th and 10th and is gone from the 11th.
    const QString leaving = DateText::storedDate(today.addDays(1));
    while (inHouse.next()) {
        const QDate arrival = dates.read(inHouse.value(0).toString());
        if (!arrival.isValid() || arrival > today)
            continue;
        const qint64 count = inHouse.value(1).toLongLong();
        const QString arrived = DateText::storedDate(arrival);
        if (arrived <= first)
            before += count;
        else if (arrived <= end)
            changes[arrived].first += count;
        // When the span starts after today, this takes back the count added just above, so guests
        // in the house do not show on future nights.
        if (leaving <= first)
            before -= count;
        else if (leaving <= end)
            changes[leaving].second += count;
    }

    qint64 occupied = before;
    for (Day& day : figures.days) {
        const QString stored = DateText::storedDate(day.day);
        // The first day shows the opening balance as it is; its changes must not be applied again.
        // With a balance of 5, a second day of 3 arrivals and 1 departure shows 7.
        if (day.day > from)
            if (const auto change = changes.constFind(stored); change != changes.cend())
                occupied += change->first - change->second;
        // Only the figure shown is held at zero; the running balance keeps its sign, so later days
        // still add up.
        day.occupied = static_cast<int>(std::max<qint64>(occupied, 0));
    }
}

void add(Takings& takings, int kind, Money money)
{
    (kind == 0 ? takings.accommodation : kind == 1 ? takings.bar : takings.other).add(money);
}

// Money taken each day of the span, by kind: the amounts written as plain numbers are summed
// by the engine in millionths, any other text is read one entry at a time as the report
// reads it.
void revenue(store::Connection& connection, Figures& figures, const QDate& from, const QDate& to)
{
    // An entry with a room type or room number takes its amount from Advance, any other from
    // payment. The kinds 0, 1 and 2 are the ones add() sorts by.
    const QString entries = QStringLiteral(
        "SELECT substr(Payment_Date, 1, 10) AS day, "
        "CASE WHEN Payment_Type = 'Accomodation' COLLATE NOCASE THEN 0 "
        "WHEN Payment_Type = 'Bar' COLLATE NOCASE THEN 1 ELSE 2 END AS kind, "
        "CASE WHEN length(Room_Type) > 0 OR length(Room_No) > 0 THEN Advance ELSE payment END "
        "AS amount FROM Payment_log WHERE Payment_Date BETWEEN ? AND ?");
    // Plain means a number by type, or a text that starts with a digit and holds only digits and
    // at most one point. The text 120.50 passes; the texts 1,200 and -20 do not and are read by
    // Money::readStored.
    const QString plain =
        QStringLiteral("(typeof(amount) IN ('integer', 'real') OR (amount GLOB '[0-9]*' AND "
                       "amount NOT GLOB '*[^0-9.]*' AND amount NOT GLOB '*.*.*'))");
    // The '~' sorts after digits, spaces and colons in ASCII, so entries of the last day whose
    // text goes on after the date, with a time for instance, still fall inside BETWEEN.
    const QVariantList span{DateText::storedDate(from), DateText::storedDate(to) + u'~'};
    QHash<QString, qsizetype> dayIndex;
    for (qsizetype i = 0; i < figures.days.size(); ++i)
        dayIndex.insert(DateText::storedDate(figures.days[i].day), i);

    // A server holds every amount as text and has neither typeof nor GLOB: there every entry
    // is read one at a time.
    const bool onServer = connection.onServer();
    if (!onServer) {
        // Each amount is rounded to whole millionths before summing, so the sum is made of
        // integers and does not drift: ten entries of 0.1 give exactly 1000000 units.
        QSqlQuery summed = connection.selectPinned(
            QStringLiteral(
                "SELECT day, kind, sum(CAST(round(amount * 1000000) AS INTEGER)) FROM (") +
                entries + QStringLiteral(") AS entry WHERE ") + plain +
                QStringLiteral(" GROUP BY day, kind"),
            span);
        while (summed.next()) {
            const auto at = dayIndex.constFind(summed.value(0).toString());
            if (at == dayIndex.cend())
                continue;
            const auto money = Money::fromUnits(summed.value(2).toLongLong());
            add(figures.days[*at].takings, summed.value(1).toInt(), money.value_or(Money()));
        }
    }
    // Takes exactly the entries the summed query left out, so no amount is counted twice. The two
    // must keep sharing `plain`; on a server the condition falls away and every amount that is not
    // null comes through here.
    QSqlQuery odd =
        connection.selectPinned(QStringLiteral("SELECT day, kind, amount FROM (") + entries +
                                    QStringLiteral(") AS entry WHERE amount IS NOT NULL") +
                                    (onServer ? QString() : QStringLiteral(" AND NOT ") + plain),
                                span);
    while (odd.next()) {
        const auto at = dayIndex.constFind(odd.value(0).toString());
        if (at != dayIndex.cend())
            add(figures.days[*at].takings, odd.value(1).toInt(),
                Money::readStored(odd.value(2).toString()));
    }
}

int roomsOfTheHotel(store::Connection& connection)
{
    // Check-ins are added to the four room tables, which gives the hotel's total as long as a
    // taken room is absent from those tables and has one check-in row.
    QSqlQuery rooms = connection.selectPinned(QStringLiteral(
        "SELECT (SELECT count(*) FROM SingleRoom_Table) + (SELECT count(*) FROM DoubleRoom_Table) "
        "+ (SELECT count(*) FROM SuiteRoom_Table) + (SELECT count(*) FROM DeluxeSuite_Table) "
        "+ (SELECT count(*) FROM CheckIn_Table)"));
    return rooms.next() ? rooms.value(0).toInt() : 0;
}

} // namespace

Figures read(store::Connection& connection, const QDate& from, const QDate& to, const QDate& today)
{
    Figures figures;
    // An invalid or reversed span gives empty lists and a room count of 0, without touching the
    // store.
    if (!from.isValid() || !to.isValid() || to < from)
        return figures;
    // Has to come before occupancy() and revenue(), which fill existing days and add none.
    for (QDate day = from; day <= to; day = day.addDays(1))
        figures.days.append({day, 0, {}});
    occupancy(connection, figures, from, to, today);
    revenue(connection, figures, from, to);
    for (const Day& day : figures.days) {
        const QDate first(day.day.year(), day.day.month(), 1);
        // The days are in order, so a new month begins whenever the first of the month differs
        // from the last one appended. A span from 30 January to 2 February gives two months of two
        // days each.
        if (figures.months.isEmpty() || figures.months.last().first != first)
            figures.months.append({first, {}});
        Takings& month = figures.months.last().takings;
        // A day's total that yields no value adds nothing to its month.
        for (auto [total, part] : {std::pair{&month.accommodation, &day.takings.accommodation},
                                   {&month.bar, &day.takings.bar},
                                   {&month.other, &day.takings.other}})
            if (const auto value = part->value())
                total->add(*value);
    }
    figures.rooms = roomsOfTheHotel(connection);
    return figures;
}

} // namespace HotelStatistics
