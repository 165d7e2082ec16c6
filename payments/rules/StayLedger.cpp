/*
 * Turns a guest's check-in record, rate history and payment log into the ledger entries of a stay,
 * and works out which nights are still to be posted. Both ways of getting a book, from the ledger
 * or by adoption, end in the same Book, which nightsDue then reads without writing anything.
 * ensure, open and postNights do the writing, and a stay must be opened before its entries, since
 * opening gives the id they carry. Voided nights stay among the entries and are worked around,
 * both in finding the nights due and in numbering their keys.
 */
#include "payments/rules/StayLedger.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "payments/rules/Folio.h"
#include "payments/rules/PaymentLog.h"
#include "store/Action.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlQuery>

namespace StayLedger {

namespace {

// The rate in force on `night`: the old rate of the first change made after it, or the rate
// of the table now when none was.
Money rateInForceOn(const QString& roomType, const QDate& night, Money present)
{
    // A change made on the night itself counts as already in force, because the comparison is
    // strict. With 80 raised to 90 on the 10th and to 100 on the 20th, the 15th finds the second
    // change and gets its old rate, 90; the 10th gets 90 too, and the 25th finds no row and gets
    // the present rate.
    const auto row = store::firstRowNow(
        QStringLiteral("SELECT OldRate FROM RateChanges WHERE RoomType = ? AND ChangedOn > ? "
                       "ORDER BY ChangeID LIMIT 1"),
        {roomType, DateText::storedDate(night)});
    return row ? PaymentLog::amountOf(row->value(0)) : present;
}

QString nightDescription(const QString& roomType, const QString& roomNo, const QDate& night)
{
    // The three texts go in with one arg call, so a percent sign and digit inside a room's name is
    // not taken for a marker. Trimming drops the leading space an empty room type leaves.
    return QStringLiteral("%1 %2, night of %3")
        .arg(roomType, roomNo, DateText::shortDate(night))
        .trimmed();
}

// What the ledger of a stay an older version began holds once adopted: its advance and the
// payments the payment log holds since the entry that opened the account.
std::vector<Ledger::Entry> adoptedEntries(const Guest& guest, const Ledger::Stay& stay)
{
    std::vector<Ledger::Entry> entries;
    const Money advance = PaymentLog::amountOf(guest.advance);
    // A zero advance makes no entry. A real one is dated and marked as posted on the check-in day,
    // not on the day of adoption.
    if (!advance.isZero()) {
        Ledger::Entry e;
        e.stayId = stay.stayId;
        e.guestId = guest.guestId;
        e.kind = Ledger::Kind::Advance;
        e.entryDate = stay.checkIn;
        e.description = QStringLiteral("Advance");
        e.amount = advance;
        e.postedOn = DateText::storedDate(stay.checkIn);
        entries.push_back(e);
    }
    // Payments are gathered apart from the advance so that an opening entry can discard them
    // without losing it.
    std::vector<Ledger::Entry> payments;
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT Room_Type, Room_No, payment, Payment_Date, Payment_Type, "
                       "User_Name FROM Payment_log WHERE GuestID = ? ORDER BY rowid"),
        {guest.guestId});
    while (q.next()) {
        // The log can hold several accounts under one guest ID, so each opening entry throws away
        // what was read before it. Rows of 50, an opening entry, then 30 leave only the 30. This
        // depends on reading the rows in rowid order.
        if (PaymentLog::isOpeningEntry(q.value(0).toString(), q.value(1).toString())) {
            payments.clear();
            continue;
        }
        const QString type = q.value(4).toString();
        Ledger::Entry e;
        e.stayId = stay.stayId;
        e.guestId = guest.guestId;
        e.kind = Ledger::Kind::Payment;
        // A payment logged on a day an older version wrote in another form counts from the
        // first day of the stay.
        const QDate paidOn = DateText::fromStoredDate(q.value(3).toString());
        e.entryDate = paidOn.isValid() ? paidOn : stay.checkIn;
        e.description =
            type.isEmpty() ? QStringLiteral("Payment") : QStringLiteral("Payment (%1)").arg(type);
        e.amount = PaymentLog::amountOf(q.value(2));
        e.postedOn = DateText::storedDate(e.entryDate);
        e.postedBy = q.value(5).toString();
        payments.push_back(e);
    }
    entries.insert(entries.end(), payments.begin(), payments.end());
    return entries;
}

// The stay an older version began, as adoption would open it.
Book adoptionOf(const Guest& guest)
{
    Book book;
    const QDate checkIn = DateText::readStoredShortDate(guest.checkInDate);
    const std::optional<Money> present = Folio::currentRate(guest.roomType);
    // The date is checked before the rate, so a guest failing on both is reported as
    // UnreadableDate. Either way the book comes back without stay or entries, and callers must ask
    // ok() first.
    if (!checkIn.isValid()) {
        book.status = Book::Status::UnreadableDate;
        return book;
    }
    if (!present) {
        book.status = Book::Status::UnknownRoomType;
        return book;
    }
    book.stay.guestId = guest.guestId;
    book.stay.checkIn = checkIn;
    book.stay.roomType = guest.roomType;
    book.stay.roomNo = guest.roomNo;
    book.stay.agreedRate = rateInForceOn(guest.roomType, checkIn, *present);
    book.stay.openedOn = DateText::storedDate(checkIn);
    // The entries carry the stay id held now, which is not yet a ledger id; ensure replaces it
    // once the stay is opened. No quotes are filled in, so the plan prices each night of an
    // adopted stay.
    book.entries = adoptedEntries(guest, book.stay);
    book.plan = NightRates::planOver(book.stay.roomType, book.stay.agreedRate);
    return book;
}

// How many night entries the stay has for `night`, taken back or not: the next posting of
// that night gets its own key.
int postingsOf(const std::vector<Ledger::Entry>& entries, const QDate& night)
{
    int count = 0;
    for (const Ledger::Entry& e : entries)
        if (e.kind == Ledger::Kind::Night && e.entryDate == night)
            ++count;
    return count;
}

QString nightKey(qint64 stayId, const QDate& night, int posting)
{
    // For stay 12, the first posting of a night ends in ":0"; after a void the count is 1 and the
    // new posting ends in ":1". Two desks that read the same entries build the same key, which
    // lets the second posting be recognised.
    return QStringLiteral("%1:%2:%3")
        .arg(QString::number(stayId), DateText::storedDate(night), QString::number(posting));
}

} // namespace

Book bookOfStay(const Ledger::Stay& stay)
{
    Book book;
    book.stay = stay;
    book.entries = Ledger::ofStay(stay.stayId);
    book.quotes = RatePlans::stayQuotes(stay.stayId);
    book.plan = NightRates::planOver(stay.roomType, stay.agreedRate);
    return book;
}

Money rateOfNight(const Book& book, const QDate& night)
{
    // The presence of a quote decides, not its value, so a night quoted at zero is charged at
    // zero.
    const auto quoted = book.quotes.find(night);
    return quoted != book.quotes.end() ? quoted->second : NightRates::rateOn(book.plan, night);
}

bool isTakenBack(const Ledger::Entry& night, const std::vector<Ledger::Entry>& entries)
{
    // An entry not yet in the ledger has id 0, as does the corrects field of an entry that
    // corrects nothing; the test for 0 keeps these two from matching. Unlike nightsDue, this
    // counts a complimentary night as taken back.
    for (const Ledger::Entry& e : entries)
        if (e.corrects == night.entryId && night.entryId != 0 &&
            (e.kind == Ledger::Kind::Void || e.kind == Ledger::Kind::Complimentary))
            return true;
    return false;
}

Book bookOf(const Guest& guest)
{
    if (std::optional<Ledger::Stay> stay = Ledger::openStayOf(guest.guestId)) {
        return bookOfStay(*stay);
    }
    return adoptionOf(guest);
}

std::optional<Ledger::Stay> ensure(const Guest& guest)
{
    // An open stay is returned untouched, so calling this again adds no second stay or repeated
    // entries.
    if (std::optional<Ledger::Stay> stay = Ledger::openStayOf(guest.guestId))
        return stay;
    Book book = adoptionOf(guest);
    // Returning here leaves the ledger unwritten for a guest whose stay cannot be adopted.
    if (!book.ok())
        return std::nullopt;
    book.stay.stayId = Ledger::openStay(book.stay);
    for (Ledger::Entry& e : book.entries) {
        e.stayId = book.stay.stayId;
        Ledger::append(e);
    }
    return book.stay;
}

void adoptAll()
{
    std::vector<Guest> guests;
    QSqlQuery q = store::readNow(QStringLiteral(
        "SELECT GuID, DOChk, RoomType, RoomNo, Advance FROM CheckIn_Table c WHERE NOT EXISTS "
        "(SELECT 1 FROM Stays s WHERE s.GuestID = c.GuID AND s.ClosedOn IS NULL) ORDER BY "
        "rowid"));
    // All guests are read into a list before the first one is adopted, because ensure adds to the
    // Stays table this query tests. The columns are selected in the order of Guest's fields, which
    // are filled by position.
    while (q.next())
        guests.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString()});
    for (const Guest& guest : guests)
        ensure(guest);
}

Ledger::Stay open(const Guest& guest, const QDate& checkIn, qint64 bookingId)
{
    Ledger::Stay stay;
    stay.guestId = guest.guestId;
    stay.checkIn = checkIn;
    stay.roomType = guest.roomType;
    stay.roomNo = guest.roomNo;
    // A room type without a rate opens at a zero agreed rate here, whereas ensure returns nothing.
    stay.agreedRate = Folio::currentRate(guest.roomType).value_or(Money());
    stay.bookingId = bookingId;
    stay.stayId = Ledger::openStay(stay);
    if (const Money advance = PaymentLog::amountOf(guest.advance); !advance.isZero()) {
        Ledger::Entry e;
        e.stayId = stay.stayId;
        e.guestId = guest.guestId;
        e.kind = Ledger::Kind::Advance;
        // The advance is dated today even when the check-in date given is another day; adoption
        // uses the check-in date instead.
        e.entryDate = Clock::today();
        e.description = QStringLiteral("Advance");
        e.amount = advance;
        e.method = Ledger::Method::Cash;
        Ledger::append(e);
    }
    return stay;
}

std::vector<Ledger::Entry> nightsDue(const Book& book, const QDate& lastNight)
{
    std::vector<Ledger::Entry> due;
    if (!book.ok())
        return due;
    // A night posted and not voided is held (a complimentary night too: it stays posted).
    QSet<qint64> voided;
    // Only voids free a night. If night entry 7 is corrected by a void, 7 is in this set, its date
    // is not held, and the night comes due again.
    for (const Ledger::Entry& e : book.entries)
        if (e.kind == Ledger::Kind::Void && e.corrects)
            voided.insert(e.corrects);
    QSet<QDate> held;
    for (const Ledger::Entry& e : book.entries)
        if (e.kind == Ledger::Kind::Night && !voided.contains(e.entryId))
            held.insert(e.entryDate);
    // A last night before check-in gives an empty list, which is how a stay with nothing to charge
    // is expressed.
    for (QDate night = book.stay.checkIn; night <= lastNight; night = night.addDays(1)) {
        if (held.contains(night))
            continue;
        Ledger::Entry e;
        e.stayId = book.stay.stayId;
        e.guestId = book.stay.guestId;
        e.kind = Ledger::Kind::Night;
        e.entryDate = night;
        e.roomType = book.stay.roomType;
        e.roomNo = book.stay.roomNo;
        e.description = nightDescription(e.roomType, e.roomNo, night);
        e.quantity = QStringLiteral("1");
        e.unitPrice = rateOfNight(book, night);
        e.amount = e.unitPrice;
        e.taxClass = Ledger::TaxClass::Rooms;
        e.nightKey = nightKey(book.stay.stayId, night, postingsOf(book.entries, night));
        due.push_back(e);
    }
    return due;
}

int postNights(const Ledger::Stay& stay, const QDate& lastNight)
{
    // The book is read afresh from the ledger, so calling this twice for the same last night posts
    // nothing the second time.
    const Book book = bookOfStay(stay);
    int posted = 0;
    for (const Ledger::Entry& night : nightsDue(book, lastNight))
        posted += Ledger::appendNight(night) ? 1 : 0;
    return posted;
}

QDate lastNightLeaving(const QDate& checkIn, const QDate& leaving)
{
    // Arriving on the 3rd: leaving on the 5th gives the 4th, leaving on the 3rd gives the 3rd, and
    // leaving on the 2nd gives the 2nd, a day before the first night, so that nightsDue finds
    // none.
    return leaving > checkIn ? leaving.addDays(-1) : checkIn.addDays(checkIn == leaving ? 0 : -1);
}

} // namespace StayLedger
